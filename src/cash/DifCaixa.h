#pragma once
// The closing differences (TFrmDifDin, TFrmDifCard, TFrmDifChq, TFrmdifCarteira show them) and
// the value correction of a receipt at closing (TFrmAlteraValorPgts): each records adjustment
// rows of one cash day in TAB_CTR_PGT_DIF, which the closing adds to the count of their kind.
//
// A loss (missing cash, a card receipt "Perdido", a missing cheque) is booked against the
// internal cash (account 1) as a settled payable of the older ledger (TAB_CAD_CTA) and a paid
// expense "CAIXA" / "PERDAS DO CAIXA" of kind 3 (TAB_CONTAS). Loss bookings and the value
// correction book only after the cashier confirms and the closing right (screen 4) is given,
// each confirmation in one unit of work: a refusal leaves nothing. Card and cheque rows are
// born pending ("PD") when picked and settled ("OK") at confirmation; the pending ones of a
// dialog go when it closes. A payment or document already in the table (any day) is not
// picked again.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

// One row of the grid of a dialog.
struct TLinhaDif {
    int iCodCtrPgtDif = -1;
    int iCodPgt = -1;
    QString sTipo;
    TCentavos iValor;
    QDate data, bomPara;
    QString sSolucao; // "Perdido", "Localizado", "'", "OS Nr.: ..."
    QString sStatus;  // "PD" or "OK"
};

// One payment of the day as the pickers list it.
struct TPgtDia {
    int iCodPgt = -1;
    TCentavos iValor;
    QString sParcela;
    QDate data, bomPara;
    QString sInformacoes;
    int iCodFatura = -1;
    bool bUsado = false; // CM_CHQ_PGT "S": passed on as a payment
};

// One order or sale the register sent to the portfolio.
struct TEnvioDif {
    QString sOrigem; // "OS" or "VENDA"
    int iCodPK = -1;
    QString sNumero;
    TCentavos iTotal;
    QString sCliente;
    QString sInfo;
};

class TDifCaixa {
public:
    TDifCaixa(TDMPrincipal& principal, int iCodCxa, int iCodDiaCxa, const QString& sDesCxa);

    // The register's description, upper case (empty when there is none).
    static QString DescricaoCaixa(TDMPrincipal& principal, int iCodCxa);

    // The rows of the grid: the pending ones of the kind ("CAR", "CHQ"), or for the portfolio
    // ("OS") every "OS" and "VND" row of the day.
    QList<TLinhaDif> Linhas(const QString& sTipo);
    // dTotSel: every row of the kind and day, pending and settled (portfolio: "OS" and "VND").
    TCentavos TotalGrade(const QString& sTipo);

    // "Ajustar" of the cash dialog: confirmation, right 4, then the settled "DIN" row, the
    // payable and the expense. True when booked.
    bool AjustaDinheiro(TCentavos iDiferenca, const QString& sObs);

    // "Adicionar" of the card and cheque dialogs: the payment keys of the picker's text
    // ("12;15;"), each added pending unless it is already in the table; entries that are no
    // number or no payment are skipped. How many were added.
    int AdicionaPagamentos(const QString& sTipo, const QString& sCodigos);
    void MarcaSolucao(int iCodCtrPgtDif, const QString& sSolucao);
    void Remove(int iCodCtrPgtDif);
    // "Ajustar Diferença": the grid total must cover the difference; confirmation, right 4; then
    // every pending row whose payment exists is settled, its loss booked ("Perdido" cards, every
    // cheque: the payment turns into cash). True when booked.
    bool Ajusta(const QString& sTipo, TCentavos iDiferenca, const QString& sObs);
    // The dialog closes: its pending rows go.
    void ApagaPendentes(const QString& sTipo);

    // The payment picker's list (the day's payments of the kind, by value) and its "Concluído":
    // the keys of the marked ones not yet in the table, each followed by ";" (those already there
    // are told and left out); empty with the notice when nothing is marked.
    QList<TPgtDia> Pagamentos(const QString& sTipo);
    QString SelecionaPagamentos(const QString& sTipo, const QList<TPgtDia>& marcados);

    // The portfolio picker's list and its "Concluído": each marked document not yet in the table
    // is recorded settled. How many were recorded; -1 with the notice when nothing is marked.
    QList<TEnvioDif> Envios();
    int AdicionaEnvios(const QList<TEnvioDif>& marcados);

    // "Alterar valor" of the value correction on one receipt of the kind: refused for a
    // receipt passed on as a payment; the new value, asked, must be above 0 and below the
    // current one (a cancelled prompt stops); confirmation and right 4; then the receipt
    // lowered (cards: their net value too), its movements set to the new value, a settled cash
    // receipt of the rest on the same invoice and its movement "DIN", all in one unit of work.
    // True when corrected.
    bool AlteraValor(const QString& sTipo, int iCodPgt);

private:
    void lancaPerda(const QString& sRefRen, TCentavos iValor, const QString& sObs);
    bool jaRelacionado(const QString& sTipo, int iCodPgt);
    TDMPrincipal& m_p;
    int m_iCodCxa;
    int m_iCodDiaCxa;
    QString m_sDesCxa;
};
