/*
 * Takes a cash receipt for an invoice, from the menu entry to the committed payment. Dinheiro asks
 * PermiteDinheiro and opens the dialog, handing it the invoice, register and day codes. Lanca then
 * turns the typed text into cents, and inside one unit of work it holds the invoice, repeats the
 * rule, inserts the payment and posts it to finance. The key returned by the insert links these
 * last two steps, so their order is fixed.
 */
#include "invoicing/LancDin.h"

#include "invoicing/ItensAvulsos.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QSqlQuery>
#include <QVariant>


// Counts the cash rows still marked CM_PRO_CES = 'N'; once a row carries another mark, it no
// longer blocks a new receipt.
bool TLancDin::temDinheiro(TDMPrincipal& principal, int iCodFatura)
{
    return Sql::Primeiro(principal.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? "
                                        "AND CM_PRO_CES = 'N'"),
                         {iCodFatura, Codigo(TFormaPagamento::Dinheiro)})
               .toInt() > 0;
}

bool TLancDin::PermiteDinheiro(TDMPrincipal& principal, int iCodFatura)
{
    // No-cash mode is tested first, so the count is not even queried there.
    if (principal.bSemCaixa || !temDinheiro(principal, iCodFatura))
        return true;
    principal.Mensagens().Aviso(s("Só é permitido 1(um) recebimento em dinheiro por fatura. Você pode remover o atual e lançar "
                                  "um novo recebimento."),
                                kAviso);
    return false;
}

bool TLancDin::Dinheiro(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCxa, int iCodDiaCxa, bool bAltData,
                        TCentavos dValorSugest)
{
    if (!PermiteDinheiro(principal, iCodFatura))
        return false;
    // The amount travels as a plain number in reais, and the dialog reports a written receipt by
    // closing as Accepted.
    return Janelas::AbreModalEsmaecido(QStringLiteral("TFrmLancDin"), principal, janela,
                                       {{"bPgtFatura", true},
                                        {"bAltData", bAltData},
                                        {"iCodCxa", iCodCxa},
                                        {"iCodDiaCxa", iCodDiaCxa},
                                        {"icodFatura", iCodFatura},
                                        {"dValorSugest", dValorSugest.Reais()}}) == QDialog::Accepted;
}

int TLancDin::Lanca(const QString& sValor, const QDate& dataPgt)
{
    IMensagens& msg = m_p.Mensagens();
    TCentavos valor;
    if (!LancamentosFatura::LeCentavos(sValor, valor)) {
        msg.Aviso(s("O valor informado está incorreto."), kAviso);
        return -1;
    }
    // The test runs on cents, so a typed 0,004 has become 0,00 by now and is refused here.
    if (!valor.Positivo()) {
        msg.Aviso(s("O valor informado deve ser maior que zero."), kAviso);
        return -1;
    }
    // Any return or exception before Confirma leaves this unit unconfirmed, and nothing written
    // inside it is kept.
    TUnitOfWork u(m_p.DBAUTO());
    // Must come before the check below: if the row were held only afterwards, two stations could
    // both count zero receipts and both insert one.
    TotaisFatura::Prende(m_p, icodFatura);
    if (!PermiteDinheiro(m_p, icodFatura))
        return -1;
    // The customer is read from the invoice itself, as this class is given no customer code by its
    // opener.
    const QVariant cli =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura});
    // A null or missing setting becomes 0 through toInt, which the insert below turns into account
    // 1.
    const int contaSangria =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_BCO_CTA_SANGRIA FROM TAB_CON_FIG")).toInt();
    const int iCodDia = LancamentosFatura::DiaDoPagamento(m_p, icodFatura, iCodCxa, iCodDiaCxa);
    // The row is born settled (CM_BAX_PGT 'S') with the server's date and time as settlement,
    // while CM_DAT_PGT holds the chosen date at midnight. Accounts from 2 up are taken from the
    // setting and anything lower falls back to 1: a setting of 5 books to 5, a setting of 0 to 1.
    const int iCodPgt = TPagamentosVenda(m_p).Insere({{QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Dinheiro)},
                                                       {QStringLiteral("CM_VAL_PGT"), valor.ParaColuna()},
                                                       {QStringLiteral("CM_COD_FATURA"), icodFatura},
                                                       {QStringLiteral("CM_COD_CLI"), cli},
                                                       {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                                       {QStringLiteral("CM_LAN_FLX"), QStringLiteral("N")},
                                                       {QStringLiteral("CM_BAX_PGT"), QStringLiteral("S")},
                                                       {QStringLiteral("CM_DAT_BXA"), m_p.DataHoraServidor()},
                                                       {QStringLiteral("CM_DAT_PGT"), QDateTime(dataPgt, QTime(0, 0))},
                                                       {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                                       {QStringLiteral("CM_COD_BCO"), contaSangria >= 2 ? contaSangria : 1},
                                                       {QStringLiteral("CM_COD_DIA_CAIXA"), iCodDia},
                                                       {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}});
    // DM1 is created on first need and kept in m_p, so later postings reuse it.
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    // Needs the key of the row just inserted, and runs before Confirma so that a failure here also
    // undoes the payment.
    m_p.DM1->LancaRecebimento(iCodPgt);
    u.Confirma();
    return iCodPgt;
}
