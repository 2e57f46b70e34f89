#pragma once
// Invoice receiving without its widgets (TFrmPgtFatura shows it): one invoice, its documents and
// its payments, the totals of what is still to be entered and of the change, the entry menu, the
// removal of one payment, "Cancelar", the deletion of an emitted invoice, and the conclusion
// (TConcluiFatura, ConcluiFatura.h).
//
// Totals are kept in cents: launched = every payment of the invoice minus the change given earlier
// (dTrocoAnt); to enter = total + defined change - launched; a negative "to enter" is the change,
// unless the invoice holds planned receipts, which never turn an excess into change.
//
// Every action that writes is one unit of work. The document of an invoice made here is taken by
// the cash screen's conditional claim from "EM ABERTO" (TCaixa::Reivindica), so a document another
// station took meanwhile makes no invoice. Payments of a deposit that "Receber" moved into this
// invoice (CM_COD_FATURA_SINAL) go back to their deposit invoice when receiving is cancelled: a
// deposit is never deleted with the unprocessed payments.
#include "invoicing/Fatura.h"
#include "core/Dinheiro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class QSqlDatabase;
class QWidget;
class TMovFatura;

// One payment row of the invoice as the payments grid shows it.
struct TPagamentoFatura {
    int iCodPgt = -1;
    QString sTipo;      // "DIN", "CAR", "CHQ", "BLT", "VAL", "PRV", "DEP", "DPL", "TRC"
    QString sTipoTexto; // "DINHEIRO", "CARTÃO", ...
    QDate dataPgt, bomPara, lembrete;
    TCentavos iValor;
    QString sParcela, sObs;
    bool bBaixa = false, bLanFlx = false, bProcessado = false, bChqPgt = false, bTef = false;
    int iCodCxa = -1, iCodDiaCxa = -1;
    // details
    QString sBandeira, sTipoCard, sNumApr, sBanco, sAgencia, sNumero, sNosNum;
    double dTarifa = 0;
};

// Which buttons the window shows in its mode.
struct TBotoesPgtFatura {
    bool bAdicionar = true, bLancar = true, bCorrigir = false, bImprimirFatura = true, bImprimirRecibo = false,
         bFiscal = false, bReabrir = false, bRemover = true, bImprimirItens = true, bConcluir = true,
         bCancelar = true, bFechar = false, bEstornar = false, bMaisAcreDesc = true;
};

// A window that returns its choice, opened through an opener's hooks: escolhe when it is given;
// an abre given alone stands in for the window and chooses nothing; neither, the window itself,
// dimmed over pai. Invalid when nothing was chosen.
QVariant EscolhePelosGanchos(const std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)>& escolhe,
                             const std::function<int(const QString& sClasse, const Janelas::Propriedades& props)>& abre,
                             TDMPrincipal& principal, QWidget* pai, const QString& sClasse, const Janelas::Propriedades& props);

class TPgtFatura {
public:
    explicit TPgtFatura(TDMPrincipal& principal);

    // The window's way to open another window by class name; returns the dialog's result, -1
    // when the class is not built. By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The same for a window that returns its choice (invalid for none). By default
    // Janelas::AbreEscolhaEsmaecido over `pai`; an AbreJanela given alone stands in for such a window
    // too, and then nothing is chosen.
    std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)> EscolheJanela;
    QWidget* pai = nullptr;

    // ---- mode fields (the opener's) ----
    int icodFatura = -1;
    int iCodCxa = -1, iCodDiaCxa = -1;
    int iCodPK = -1;
    QString sTipo; // "OS", "FRANQUIA", "VENDA", "RECIBO" or "AVULSA"
    TCentavos dTrocoAnt;
    bool bVisualizar = false, bCaixaAuto = false, bCriaFatura = false, bCriaSinal = false, bSinal = false,
         bPrevisto = false, bPgtDevolucao = false, bReabrir = false, bReabrirCorrige = false, bApagarFatura = false,
         bAvulsa = false, bNovaAvulsa = false;
    // Opened at start to conclude a card payment the terminal confirmed after a stop: it can be
    // concluded, added to or have a payment removed, not cancelled, corrected or reopened.
    bool bPendenteTEF = false;
    // ---- state ----
    bool bCorrecao = false, bDiaFechado = false;
    QDate dataCorrecao;
    bool bFaturaSemCaixa = false;
    bool bAltData = false;
    bool bCriouFatura = false; // this window made the invoice (its "Cancelar" stays)
    bool bMostraReabrir = false; // an item reversal offered "Reabrir" (shown even while correcting)

    // ---- totals, cents ----
    TCentavos iTotalLancar, iTotalLancado, iTroco, iTrocoDefinido;
    bool bTemPrevisto = false;
    bool bTemProcessado = false;

    TFatura Fatura; // header and items
    QList<TPagamentoFatura> Pagamentos;

    // No-cash mode: the settings' "SEMCAIXA" or an invoice made in it.
    bool SemCaixa() const;

    // On show: the right to change dates, the invoice made or opened, its payments, the totals.
    // False when there is no invoice to work on (the window closes by its timer).
    bool Mostra();
    TBotoesPgtFatura Botoes() const;

    // Makes the invoice of iCodPK/sTipo: the document claimed from "EM ABERTO" (a deposit leaves
    // it there), the "RC" invoice and its one item, in one unit of work. False and told when the
    // document is gone or another station took it.
    bool CriaFatura();

    // Reads the invoice (and bSinal, bFaturaSemCaixa), its items and payments.
    bool AbreFatura();
    void AbrePagamentos();
    // The totals of what is entered (and the defined change); nothing is stored.
    void RecalcFatura();
    // The invoice's subtotal and total stored again from its items, then RecalcFatura.
    void RecalcFaturaTotal();

    // ---- items ----
    // "Adicionar" entries; each refuses with its notice and otherwise opens its list, then reads
    // everything again. True when something may have changed.
    bool CarteiraDoCliente();
    bool OsVendaEmAberto();
    bool OutraFatura();
    bool EnviadosAoCaixa();
    bool ItemAvulso();
    // Every document of the invoice back to "EM ABERTO" or the portfolio (short codes), inside the
    // caller's unit of work.
    void ItensParaEmAberto();

    // ---- payment entry ("Lançar Recebimento") ----
    bool Dinheiro();
    bool CartaoManual();
    bool Cheque();
    bool BoletoEmitir();
    bool BoletoRegistrar();
    bool ValeCompra();
    bool Deposito();
    bool Previsto();
    // "Cartão (sitef)": a debit (2) or credit (3) card payment through the card terminal, and the
    // terminal's administrative functions. True when the payments may have changed.
    bool RealizaTEF(int iTipo);
    bool TEFAdm();

    // ---- one payment ----
    // "Remover" > "Selecionado" of the payment at iLinha. bPedeCorrecao is set when the user
    // answered Yes to correcting first. True when removed.
    bool RemoveSelecionado(int iLinha, bool* bPedeCorrecao = nullptr);
    // The payment record dialogs: note, good-for date, reminder date. True when changed.
    bool AlteraObservacao(int iLinha);
    bool AlteraBomPara(int iLinha);
    bool AlteraLembrete(int iLinha);

    // "Cancelar": the question, the unprocessed payments deleted (deposits handed back), and in
    // automatic mode or for a deposit invoice the documents back and the invoice gone. True when
    // the window closes.
    bool Cancelar();
    // The deletion of an emitted invoice: its payments with their movements undone, its documents
    // back, its items and the row gone, in one unit of work. True when deleted.
    bool ApagarFatura();

    // ---- surcharge, discount, the issue date ----
    bool Acrescimo();
    bool Desconto();
    bool MudaData();

    // The change text the prints show: the change plus the defined change, "#,##0.00".
    QString TextoTroco() const;
    // "Imprimir recibo": the receipt of the invoice with the forced option.
    void ImprimirRecibo();
    // "Imprimir fatura": refused for an invoice without number.
    void ImprimirFatura();

    // "Concluir recebimento": see TConcluiFatura. True when the invoice was concluded (the window
    // closes with OK).
    bool Concluir();

    // The payment kind as shown ("DIN" -> "DINHEIRO").
    static QString TextoTipo(const QString& sTipo);
    // Why payment iCodPgt, read now, may be neither removed nor changed here: a slip the bank
    // paid (settled by its return file or by hand) is settled outside the invoice. Names how and
    // when; empty when it is no settled slip.
    static QString RecusaBoletoPago(TDMPrincipal& principal, int iCodPgt);
    // Why the payment at iLinha shows no details; empty when it has some.
    QString RecusaDetalhe(int iLinha) const;

    TDMPrincipal& Principal() { return m_p; }
    // The cash movements' writer in this window's mode (register, day, correction).
    TMovFatura Movimentos() const;
    QSqlDatabase db() const;
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    QVariant escolhe(const QString& sClasse, const Janelas::Propriedades& props);

private:
    bool claim(const QString& sTipoDoc, int iCodDoc);
    void devolveSinais();
    bool recusaCliente(int iMinimo, const QString& sMensagem);
    bool recusaConcluida();
    bool alteraData(int iLinha, bool bLembrete);
    QString recusaAlterarData(const TPagamentoFatura& p, bool bLembrete) const;
    Janelas::Propriedades contextoParcela() const;

    TDMPrincipal& m_p;
};
