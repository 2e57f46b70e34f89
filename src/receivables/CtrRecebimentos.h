#pragma once
// What the cheque control (TFrmNovoCtrChq, TCtrChq) and the card control (TFrmNovoCtrCard,
// TCtrCard) share over the receivables of one payment kind in TAB_PGT_VND: the customer, status
// and period filter, the sort, the invoice number or the orders' and sales' numbers, and the
// actions on one receivable, each one unit of work holding the row, its finance entry
// (TFrmQuerys1::LancaRecebimento) and, for a cheque passed on, its expense:
// - DaBaixa settles a receivable only while it is still unsettled, by a conditional update: of
//   two stations settling one row the second is told and changes nothing;
// - MarcaFluxo puts it in the cash flow;
// - AlteraBaixa and AlteraFluxo are the grid's "Baixa" and "Fluxo" boxes: a cheque used in a
//   supplier payment keeps its flag; unsettling asks, needs the right of screen 9 and keeps the
//   settlement date; a cheque passed on loses its destination with its expense first.
// Lists and totals only read; every typed value is bound.
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class IMensagens;
class TDMPrincipal;

struct TFiltroRecebimentos {
    int iCodCli = 0; // 0: every customer
    bool bTodos = true, bBaixados = true, bPendentes = true, bVencidos = true;
    bool bSemPeriodo = false;
    bool bPorBomPara = false; // the period on "Bom para"; otherwise on "Lançado em"
    QDate dIni, dFim;
    bool bNumeros = false; // NUMERO holds the invoice's orders and sales, not its number
    QString sOrdem;        // the sort column; CM_DAT_PGT when empty or not sortable
};

// A list's statement and its bound values, in order.
struct TConsultaRecebimentos {
    QString sSql;
    QVariantList valores;
};

class TCtrRecebimentos {
public:
    TCtrRecebimentos(TDMPrincipal& principal, const QString& sTipo);

    // The status boxes as Filtra leaves them: none of the three ticked tells "É necessário
    // selecionar alguma opção de FILTRO." under "Aviso" and ticks all four; the three ticked tick
    // "Todos"; "Todos" ticks the three. True when it changed a box.
    static bool Normaliza(TFiltroRecebimentos& f, IMensagens& msg);

    // The notice of a row another station changed meanwhile.
    static QString AlteradoEmOutraEstacao();
    // The right to undo a settlement.
    static constexpr int kTelaCancelaBaixa = 9;

    // Settles the receivable on the server's date (its "bom para" too with bHojeBomPara), only
    // while it is not settled (bSoN: only while its flag is exactly "N"), with its finance
    // entry. True when this call settled it.
    bool DaBaixa(int iCodPgt, bool bHojeBomPara, bool bSoN = false);
    // "Fluxo" ticked, with its finance entry.
    void MarcaFluxo(int iCodPgt);
    // The grid's boxes on one row, asked as the list shows the row. True when the stored flag
    // changed (the list is then built again).
    bool AlteraBaixa(int iCodPgt, bool bBaixa);
    bool AlteraFluxo(int iCodPgt, bool bFluxo);
    // "Marcar baixa (Todos da grade)": the listed rows whose flag is exactly "N" settled, each in
    // a unit of its own; "Marcar Lançar no fluxo (Todos da grade)": every listed row in the cash
    // flow. The keys are those of the list, iLinhas its size (none: sNenhum under "Aviso").
    void MarcaBaixaTodos(int iLinhas, const QList<int>& codigos, const QString& sNenhum);
    void MarcaFluxoTodos(int iLinhas, const QList<int>& codigos, const QString& sNenhum);

protected:
    // The list of the kind: every column of the payment, NUMERO, BCOCONTA (the account's name),
    // VALOR_FATURA (the invoice's total) and CLIENTE (the customer's name), then sColunas; only
    // receivables with an invoice row (and an account, while m_bSoComConta); the filter's conditions, then `onde` with
    // its values; sorted by the filter's column when it is in `ordens`.
    TConsultaRecebimentos lista(const TFiltroRecebimentos& f, const QString& sColunas, const QString& sJuntas,
                                const QStringList& onde, const QVariantList& valores, const QStringList& ordens) const;
    // The condition of the "Banco/Conta" filter: the account of exactly that name; an empty name,
    // or one no account has, adds none.
    void filtraConta(const QString& sBcoConta, QStringList& onde, QVariantList& valores) const;
    // The sums of the columns over the same rows.
    QList<TCentavos> somas(const TConsultaRecebimentos& c, const QStringList& colunas) const;
    // A cheque's destination and its expense gone, the cheque unsettled (inside the caller's unit).
    // False when the row was used in a supplier payment.
    bool apagaDestino(int iCodPgt);
    // The payment's finance entry in line with its row (inside the caller's unit).
    void lanca(int iCodPgt);

    struct TLido {
        bool bExiste = false;
        QVariant vBaixa; // CM_BAX_PGT as stored
        bool bChqPgt = false;
        QString sDestino;
        QDate bomPara;
        int iCodBco = 0;
        QString sBcoConta;
        TCentavos valor;
    };
    TLido le(int iCodPgt) const;
    // A batch over the listed rows under the wait window, which comes down however it ends.
    void comAguarde(const std::function<void()>& lote);

    TDMPrincipal& m_p;
    QString m_sTipo;
    bool m_bSoComConta = true;
    // Each change also moves the invoice's documents between "FATURADA" and "QUITADA"
    // (TFrmQuerys1::VerificaQuitados), in the same unit.
    bool m_bVerificaQuitados = false;
};
