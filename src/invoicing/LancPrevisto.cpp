/*
 * Splits a promised amount into monthly instalments and writes one unsettled payment row for each.
 * Previsto applies the entry rule and opens the dialog; Lanca checks the typed texts one by one,
 * then gets amounts from CalcParc and due dates from Vencimentos. Both lists have one entry per
 * instalment and are paired by index in the insert loop. The checks finish before the unit of work
 * starts, so a refusal never holds the invoice. No finance entry is made here.
 */
#include "invoicing/LancPrevisto.h"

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
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QVariant>

bool TLancPrevisto::PermitePrevisto(TDMPrincipal& principal, bool bSinal, bool bFaturaSemCaixa)
{
    // The deposit test comes first, so an invoice that is both a deposit and without cash gets
    // only the SINAL notice.
    if (bSinal) {
        principal.Mensagens().Aviso(s("Não é possível lançar um recebimento previsto em caráter de SINAL."), kAviso);
        return false;
    }
    if (principal.bSemCaixa || bFaturaSemCaixa) {
        principal.Mensagens().Aviso(s("Não é possível lançar um recebimento previsto com a opção: SEM CAIXA ativada."), kAviso);
        return false;
    }
    return true;
}

bool TLancPrevisto::Previsto(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCli, int iCodCxa,
                             int iCodDiaCxa, bool bSinal, bool bFaturaSemCaixa, TCentavos dValorSugest)
{
    if (!PermitePrevisto(principal, bSinal, bFaturaSemCaixa))
        return false;
    return Janelas::AbreModalEsmaecido(QStringLiteral("TFrmLancPrevisto"), principal, janela,
                                       {{"iCodFatura", iCodFatura},
                                        {"iCodCli", iCodCli},
                                        {"iCodCxa", iCodCxa},
                                        {"iCodDiaCxa", iCodDiaCxa},
                                        {"dValorSugest", dValorSugest.Reais()}}) == QDialog::Accepted;
}

QList<TCentavos> TLancPrevisto::CalcParc(TCentavos iTotal, int iNumParc)
{
    // Reparte cuts the share towards zero and gives the rest to the last part.
    const std::vector<TCentavos> partes = iTotal.Reparte(iNumParc);
    return QList<TCentavos>(partes.begin(), partes.end());
}

// Each date is derived from the one before it, so a day lost to a short month does not come back:
// 31/01 gives 28/02 and then 28/03 in a common year. Adding i months to the first date would give
// 31/03 instead.
QList<QDate> TLancPrevisto::Vencimentos(const QDate& primeiro, int iNumParc)
{
    QList<QDate> r;
    QDate d = primeiro;
    for (int i = 0; i < iNumParc; ++i) {
        r << d;
        d = d.addMonths(1); // the same day, or the last one of a shorter month
    }
    return r;
}

// Records the field for the window's focus, shows the notice in the style its title asks for, and
// returns -1 so that Lanca can refuse in a single statement.
int TLancPrevisto::recusa(TCampo campo, const QString& sTexto, const QString& sTitulo)
{
    campoRecusado = campo;
    if (sTitulo == kInformacao)
        m_p.Mensagens().Informacao(sTexto, sTitulo);
    else
        m_p.Mensagens().Aviso(sTexto, sTitulo);
    return -1;
}

int TLancPrevisto::Lanca(const QString& sParcelas, const QDate& bomPara, const QString& sValor)
{
    // Cleared on each launch, or the field of an earlier refusal would still be reported after a
    // success.
    campoRecusado = TCampo::Nenhum;
    const QString sInvalido = s("O número de parcelas digitado é inválido. Utilize um número inteiro maior que zero.");
    bool ok = false;
    // toInt fails for an empty text, for "2,5" and for a number too large for an int; "0" and "-3"
    // do convert and are caught by the next test.
    const int n = sParcelas.trimmed().toInt(&ok);
    if (!ok)
        return recusa(TCampo::Parcelas, sInvalido, kInformacao);
    if (n < 1)
        return recusa(TCampo::Parcelas, sInvalido, kAviso);
    // The server's date is read once and serves both as the lower limit for the due date and as
    // the entry date of the rows, whatever the station's clock says.
    const QDate hoje = m_p.DataServidor();
    // Today itself is accepted. The validity test is needed because an empty date has no
    // meaningful order against another.
    if (!bomPara.isValid() || bomPara < hoje)
        return recusa(TCampo::BomPara, s("A data: BOM PARA - não pode ser menor que a data de hoje."), kInformacao);
    // Tested ahead of the number reading so that an empty box gets its own message rather than
    // "Valor incorreto".
    if (sValor.trimmed().isEmpty())
        return recusa(TCampo::Valor, s("O TOTAL A SER PARCELADO deve ser preenchido."), kAviso);
    TCentavos iTotal;
    if (!LancamentosFatura::LeCentavos(sValor, iTotal))
        return recusa(TCampo::Valor, s("Valor incorreto"), kInformacao);
    if (!iTotal.Positivo())
        return recusa(TCampo::Valor, s("O TOTAL A SER PARCELADO deve ser maior que zero."), kAviso);
    // From here on the result fields change even when the limit refuses; dParc and dUltParc then
    // still hold the figures of the previous launch.
    iNumParc = n;
    dTotal = iTotal;
    double dDigitado = 0;
    Texto::LeNumero(sValor, dDigitado);
    dValor = TCentavos::DeReais(dDigitado);
    // The limit is asked once for the whole total, not per instalment. This path does not go
    // through recusa, so the field is set by hand.
    if (!LancamentosFatura::TemLimite(m_p, iCodCli, Codigo(TFormaPagamento::Previsto), dTotal)) {
        campoRecusado = TCampo::Valor;
        return -1;
    }
    const QList<TCentavos> parcelas = CalcParc(iTotal, n);
    const QList<QDate> vencimentos = Vencimentos(bomPara, n);
    // n is at least 1 here, so neither list is empty. For 100,01 in 4, dParc is 25,00 and dUltParc
    // 25,01; with a single instalment both equal the total.
    dParc = parcelas.first();
    dUltParc = parcelas.last();

    // One unit surrounds the whole loop: if the third insert throws, the first two go with it.
    TUnitOfWork u(m_p.DBAUTO());
    TotaisFatura::Prende(m_p, iCodFatura);
    const int iCodDia = LancamentosFatura::DiaDoPagamento(m_p, iCodFatura, iCodCxa, iCodDiaCxa);
    // All rows share this entry date at midnight; what moves from row to row is the due date.
    const QDateTime entrada(hoje, QTime(0, 0));
    for (int i = 0; i < n; ++i) {
        // CM_PAR_CEL counts from 1, so three parts read "1/3", "2/3" and "3/3". The reminder date
        // CM_DAT_LMB starts equal to the due date, and CM_COD_BCO is -1 because no account has
        // received the money.
        TPagamentosVenda(m_p).Insere({{QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Previsto)},
                                      {QStringLiteral("CM_VAL_PGT"), parcelas.at(i).ParaColuna()},
                                      {QStringLiteral("CM_PAR_CEL"), QStringLiteral("%1/%2").arg(i + 1).arg(n)},
                                      {QStringLiteral("CM_COD_FATURA"), iCodFatura},
                                      {QStringLiteral("CM_COD_CLI"), iCodCli},
                                      {QStringLiteral("CM_LAN_FLX"), QStringLiteral("N")},
                                      {QStringLiteral("CM_BAX_PGT"), QStringLiteral("N")},
                                      {QStringLiteral("CM_DAT_PGT"), entrada},
                                      {QStringLiteral("CM_BOM_PAR"), vencimentos.at(i)},
                                      {QStringLiteral("CM_DAT_LMB"), vencimentos.at(i)},
                                      {QStringLiteral("CM_COD_BCO"), -1},
                                      {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                      {QStringLiteral("CM_COD_DIA_CAIXA"), iCodDia},
                                      {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}});
    }
    u.Confirma();
    return n;
}
