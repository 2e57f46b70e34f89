#pragma once
// The planned receipts of an invoice in receiving ("RECEBIMENTO PREVISTO", TFrmLancPrevisto):
// money promised for later dates, one "PRV" row per instalment, unsettled and never posted to
// finance. The total is split in whole cents: every instalment gets the total divided by the
// count, cut to the cent, and the last one the rest (100,00 in 3: 33,33 33,33 33,34). The first
// due date is the one chosen; each next one is a calendar month after the previous, clamped to
// the end of a shorter month (31/01, then the last day of February, then 28 or 29/03). All the
// instalments are written together or not at all, holding the invoice's row.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;
class TDMPrincipal;

class TLancPrevisto {
public:
    explicit TLancPrevisto(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    int iCodFatura = -1;
    int iCodCli = -1; // the invoice's customer: the limit's and the rows'
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    TCentavos dValorSugest;

    // what the last launch worked out
    int iNumParc = 0;
    TCentavos dValor;   // the total typed
    TCentavos dTotal;   // the total split, to the cent
    TCentavos dParc;    // each instalment but the last
    TCentavos dUltParc; // the last instalment

    // The field a refusal concerns, for the window's focus.
    enum class TCampo { Nenhum, Parcelas, BomPara, Valor };
    TCampo campoRecusado = TCampo::Nenhum;

    // "Previsto" of invoice receiving: false after "Não é possível lançar um recebimento previsto
    // em caráter de SINAL." for a deposit invoice, or "Não é possível lançar um recebimento
    // previsto com a opção: SEM CAIXA ativada." in no-cash mode (the main module's bSemCaixa or
    // the invoice's own).
    static bool PermitePrevisto(TDMPrincipal& principal, bool bSinal, bool bFaturaSemCaixa);
    // The "Previsto" entry: the rule above, then the dialog by class name over `janela`. True
    // when instalments were written.
    static bool Previsto(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCli, int iCodCxa,
                         int iCodDiaCxa, bool bSinal, bool bFaturaSemCaixa, TCentavos dValorSugest);

    // The instalments of a total: the share cut to the cent, the rest to the last one. Empty for a
    // count below 1.
    static QList<TCentavos> CalcParc(TCentavos iTotal, int iNumParc);
    // The due dates of iNumParc instalments from the first one.
    static QList<QDate> Vencimentos(const QDate& primeiro, int iNumParc);

    // "F2 - Lançar parcelas" with the typed count and value and the first good-for date. The
    // refusals, in this order, each with its notice and campoRecusado: a count that is no whole
    // number ("Informação") or below 1 ("Aviso"); a date before the server's; an empty value; a
    // value that is no number ("Valor incorreto", "Informação") or not above 0 once rounded to
    // the cent; the customer's receiving limit for "PRV" (TFrmQuerys1::TemLimite) not released.
    // Then the rows, in one unit of work. The number of instalments written, -1 after a refusal.
    // Throws TErroBanco; nothing stays then.
    int Lanca(const QString& sParcelas, const QDate& bomPara, const QString& sValor);

private:
    int recusa(TCampo campo, const QString& sTexto, const QString& sTitulo);
    TDMPrincipal& m_p;
};
