#pragma once
// The defined change of an invoice ("DEFINIÇÃO DO TROCO", TFrmDefTroco). When the payments of an
// invoice exceed its total, part of the change can be given back in another way than cash before
// the invoice is concluded; each way is one row of TAB_TROCO_FATURA (CM_MEIO):
// - "FINANCEIRO SAÍDA": a paid outflow of the finance module (TAB_CONTAS, TTrocoFinancSaida),
//   linked both ways (CM_COD_CONTA here, CM_COD_TROCO_FATURA there);
// - "VALE COMPRA": a new purchase voucher (TAB_VALE_COMPRA, issued in TFrmNovoValeCompra);
// - "NÃO PAGO": an amount the customer leaves with the shop.
// What is not defined is handed back in cash at the conclusion. Receiving counts the sum of the
// rows (TrocoDefinido) as owed on top of the invoice total, so defining change takes it out of the
// cash change; a definition above the change is accepted and leaves an amount still to enter.
//
// Every action writes in one unit of work. The options act on one row, read again inside their
// unit: a row another station already removed is told and nothing is done. Cancelling the voucher
// of a "VALE COMPRA" row takes it from "EMITIDO" by a conditional update, so a voucher spent
// meanwhile (on this or another station) is refused and keeps its row.
#include <QDate>
#include <QList>
#include <QString>
#include "core/Dinheiro.h"

class QWidget;
class TDMPrincipal;

// One row of TAB_TROCO_FATURA as the grid shows it.
struct TTrocoDefinido {
    int iCod = -1;
    QDate data;
    QString sMeio;
    TCentavos iValor;
    int iCodConta = -1;
    int iCodVale = -1;
    QString sObs;
    QString sDetalhes; // the "Detalhes" column
};

class TDefTroco {
public:
    explicit TDefTroco(TDMPrincipal& principal) : m_p(principal) {}

    // The ways of CM_MEIO.
    static const QString kValeCompra;      // "VALE COMPRA"
    static const QString kFinanceiroSaida; // "FINANCEIRO SAÍDA"
    static const QString kNaoPago;         // "NÃO PAGO"

    // set by the opener
    int iCodFatura = -1;
    int iCodCli = -1;
    TCentavos dTroco;         // the whole change of the invoice: its cash change plus what is defined
    bool bVisualizar = false; // the invoice is only being viewed (concluded)
    QWidget* pai = nullptr;   // over which the dialogs open

    // The recomputation: the rows' sum, and what is left of the change (never below 0).
    TCentavos iDefinido;
    TCentavos iDefinir;

    QList<TTrocoDefinido> Trocos; // the invoice's rows, oldest first

    // Reads the rows with their details and recomputes. Throws TErroBanco.
    void Recarrega();
    void Recalcula();

    // The guard of every adding and option entry: in view mode outside no-cash mode, the notice
    // (the voucher entry's shorter text with bVale) and false.
    bool Permite(bool bVale = false);

    // "Financeiro (Saída)": the outflow dialog TFrmTrocoFinancSaida with what is still to define.
    void FinanceiroSaida();
    // "Vale compra": right 161, then the voucher issue window TFrmNovoValeCompra (by class name)
    // with the customer and what is still to define, value editable; the voucher it issued is
    // recorded. True when a row was written.
    bool ValeCompra();
    // Records an issued voucher as change of this invoice: its value and issue date. One unit of
    // work; throws TErroBanco.
    void GravaValeCompra(int iCodVale);
    // One row of TAB_TROCO_FATURA (the links not given -1, the remark sObs), its key from
    // Incrementa, inside the caller's unit of work (refused outside one). Throws TErroBanco.
    static int GravaLinha(TDMPrincipal& principal, int iCodFatura, const QString& sMeio, TCentavos iValor, int iCodConta,
                          int iCodVale, const QDate& data, const QString& sObs = QString());
    // "Não pago": the value prompt with what is still to define; nothing above 0 (the prompt left
    // without confirming too) is "Informe um valor maior que zero." and writes nothing.
    bool NaoPago();

    // The three options and what each does by the row's CM_MEIO.
    enum class TOpcao { Apagar, Desvincular, CancelarValeCompra };
    enum class TAcao {
        Recusa,             // the notice of the row's way
        ApagaLinha,         // the row goes
        ApagaSaida,         // the outflow and the row go (logged "APAGOU CONTA")
        DesvinculaSaida,    // the outflow stays unlinked, the row goes
        CancelaVale,        // the voucher is cancelled and the row goes
    };
    struct TRegra {
        TAcao acao;
        QString sTexto; // the refusal, or the notice of success
    };
    static TRegra Regra(const QString& sMeio, TOpcao opcao);
    // The option on the row of the grid (iLinha into Trocos; -1 for none). True when it wrote.
    bool Opcao(TOpcao opcao, int iLinha);
    bool Apagar(int iLinha) { return Opcao(TOpcao::Apagar, iLinha); }
    bool Desvincular(int iLinha) { return Opcao(TOpcao::Desvincular, iLinha); }
    bool CancelarValeCompra(int iLinha) { return Opcao(TOpcao::CancelarValeCompra, iLinha); }

    // The "Detalhes" text of a row (up to 150 characters): its remark; a voucher's number and
    // status (with the date and the invoice of its use once "UTILIZADO"); an outflow's payment
    // means and debited account. bTratamento is the form of the reopening's treatment: no remark,
    // and the invoice of any voucher that was used.
    static QString Detalhes(TDMPrincipal& principal, const TTrocoDefinido& troco, bool bTratamento = false);
    // The invoice's defined change: the sum of its rows (what receiving adds to the total).
    static TCentavos TrocoDefinido(TDMPrincipal& principal, int iCodFatura);

private:
    void gravaLinha(const QString& sMeio, TCentavos iValor, int iCodConta, int iCodVale, const QDate& data);
    bool cancelaVale(const TTrocoDefinido& t, const QString& sSucesso);
    TDMPrincipal& m_p;
};

namespace DefTroco {
// The "+" of receiving's "TROCO": refused on a deposit invoice or while one is being created
// (bSinal) with "No lançamento de SINAL essa operação não é permitida."; otherwise TFrmDefTroco,
// opened by class name over `pai` with the properties iCodFatura, iCodCli, dTroco and
// bVisualizar. True when the window was shown (the caller then recomputes the invoice).
bool Abre(TDMPrincipal& principal, QWidget* pai, int iCodFatura, int iCodCli, TCentavos dTroco, bool bVisualizar,
          bool bSinal);
} // namespace DefTroco
