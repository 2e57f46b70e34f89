/*
 * Checks the typed count, dates and amount of a receipt in instalments, and writes its payment
 * rows. LeParcelamento runs the three readers in a fixed order and stops at the first refusal;
 * TParcelasCortadas::Le builds on it and adds the split. GravaPagamentos takes rows holding only
 * the launch's own columns, completes them from the mode, and inserts them in one unit of work. In
 * invoice mode it also posts each one to finance.
 */
#include "receivables/Parcelamento.h"

#include "invoicing/ItensAvulsos.h"
#include "invoicing/LancPrevisto.h"
#include "cash/LancamentosFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QStringList>

int Parcelamento::Cliente(TDMPrincipal& principal, const TModoParcela& modo)
{
    if (modo.bFatura)
        return modo.iCodCli;
    const QVariant v =
        Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {modo.iCodOs});
    // A missing order and an order without a customer both end here as -1.
    return v.isNull() ? -1 : v.toInt();
}

int Parcelamento::ContaInterna(TDMPrincipal& principal)
{
    const QVariant v = Sql::Primeiro(principal.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE TRIM(CM_CTA_INT) IN ('S', '1') "
                                               "ORDER BY CM_COD_BCO"));
    return v.isNull() ? -1 : v.toInt();
}

int Parcelamento::LeParcelas(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm)
{
    bool ok = false;
    // toInt also fails on an empty text, on "2,5" and on a number too large for an int, so these
    // get the invalid-number notice; "0" and "-3" parse and get sMenorQueUm.
    const int n = sParcelas.trimmed().toInt(&ok);
    if (!ok) {
        principal.Mensagens().Informacao(
            s("O número de parcelas digitado é inválido. Utilize um número inteiro maior que zero."), kInformacao);
        return -1;
    }
    if (n < 1) {
        principal.Mensagens().Aviso(sMenorQueUm, kAviso);
        return -1;
    }
    return n;
}

TCentavos Parcelamento::LeTotal(TDMPrincipal& principal, const QString& sValor, const QString& sVazio,
                             const QString& sInvalido, const QString& sTituloInvalido)
{
    IMensagens& msg = principal.Mensagens();
    if (!sVazio.isEmpty() && sValor.trimmed().isEmpty()) {
        msg.Aviso(sVazio, kAviso);
        return TCentavos::DeCentavos(-1);
    }
    TCentavos iTotal;
    if (!LancamentosFatura::LeCentavos(sValor, iTotal)) {
        // The caption also picks the kind of notice: kInformacao shows an information, any other
        // caption a warning.
        if (sTituloInvalido == kInformacao)
            msg.Informacao(sInvalido, sTituloInvalido);
        else
            msg.Aviso(sInvalido, sTituloInvalido);
        return TCentavos::DeCentavos(-1);
    }
    if (!iTotal.Positivo()) {
        msg.Aviso(s("O TOTAL A SER PARCELADO deve ser maior que zero."), kAviso);
        return TCentavos::DeCentavos(-1);
    }
    // An accepted total is at least one cent, so the -1 cent of a refusal can't be mistaken for an
    // amount.
    return iTotal;
}

bool Parcelamento::DatasEmOrdem(TDMPrincipal& principal, const QDate& data, const QDate& bomPara)
{
    // The same day is accepted. A missing or invalid date gets the same notice as dates in the
    // wrong order.
    if (data.isValid() && bomPara.isValid() && data <= bomPara)
        return true;
    principal.Mensagens().Informacao(s("A data: BOM PARA - não pode ser menor que a data da parcela."), kInformacao);
    return false;
}

bool Parcelamento::LeParcelamento(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm,
                                  const QDate& data, const QDate& bomPara, const QString& sValor, const QString& sVazio,
                                  const QString& sInvalido, const QString& sTituloInvalido, int& n, TCentavos& iTotal,
                                  TCampo& campo)
{
    // n and iTotal are written even when a later check refuses, so callers pass locals and copy
    // them only on success. campo is set only on a refusal and must be reset by the caller
    // beforehand.
    n = LeParcelas(principal, sParcelas, sMenorQueUm);
    if (n < 0) {
        campo = TCampo::Parcelas;
        return false;
    }
    if (!DatasEmOrdem(principal, data, bomPara)) {
        campo = TCampo::Datas;
        return false;
    }
    iTotal = LeTotal(principal, sValor, sVazio, sInvalido, sTituloInvalido);
    if (iTotal.Negativo()) {
        campo = TCampo::Valor;
        return false;
    }
    return true;
}

bool Parcelamento::TParcelasCortadas::Le(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm,
                                         const QDate& data, const QDate& bomPara, const QString& sValor)
{
    campoRecusado = TCampo::Nenhum;
    int n = 0;
    TCentavos iTotal;
    if (!LeParcelamento(principal, sParcelas, sMenorQueUm, data, bomPara, sValor,
                        s("O TOTAL A SER PARCELADO deve ser preenchido."), s("Valor incorreto"), kInformacao, n, iTotal,
                        campoRecusado))
        return false;
    iNumParc = n;
    dTotal = iTotal;
    // n is at least 1 here, so first and last have an element to read; with one parcel both are
    // the whole amount. 50,00 in 3 gives 16,66, 16,66 and 16,68.
    parcelas = TLancPrevisto::CalcParc(iTotal, n);
    dParc = parcelas.first();
    dUltParc = parcelas.last();
    return true;
}

QStringList Parcelamento::NumerosSeguidos(const QString& sPrimeiro, int n, bool bMantemZeros)
{
    QStringList r;
    bool ok = false;
    const qint64 iPrimeiro = sPrimeiro.trimmed().toLongLong(&ok);
    // Without the zeros the number is printed afresh, so "000123" starts at 123, and a signed
    // number counts up too.
    if (!bMantemZeros) {
        for (int i = 0; i < n; ++i)
            r << (ok ? QString::number(iPrimeiro + i) : sPrimeiro);
        return r;
    }
    const QString primeiro = sPrimeiro.trimmed();
    // Here only plain digits count as a number, so a text with a sign is repeated as typed instead
    // of counted.
    ok = !primeiro.isEmpty();
    for (QChar c : primeiro)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // The width is a minimum, not a limit: "0999" is followed by 1000, and "9" by 10.
    for (int i = 0; i < n; ++i)
        r << (ok ? QString::number(iPrimeiro + i).rightJustified(primeiro.size(), QLatin1Char('0')) : sPrimeiro);
    return r;
}

QList<int> Parcelamento::GravaPagamentos(TDMPrincipal& principal, const TModoParcela& modo, const QList<TColunas>& linhas,
                                         const std::function<void()>& antes)
{
    QList<int> chaves;
    const int iCodCli = Cliente(principal, modo);
    // Without the Confirma at the end nothing written after this point stays, so an exception from
    // any step undoes the plan stored by antes as well as the rows.
    TUnitOfWork u(principal.DBAUTO());
    int iCodDia = modo.iCodDiaCxa;
    if (modo.bFatura) {
        // The invoice is held before the cash day is worked out and before any row is written, and
        // stays held for the whole launch.
        TotaisFatura::Prende(principal, modo.iCodFatura);
        iCodDia = LancamentosFatura::DiaDoPagamento(principal, modo.iCodFatura, modo.iCodCxa, modo.iCodDiaCxa);
    }
    if (antes)
        antes();
    if (modo.bFatura && !principal.DM1)
        principal.DM1 = new TFrmQuerys1(principal, &principal);
    for (const TColunas& linha : linhas) {
        // Works on a copy, so the caller's rows don't receive the key and the mode's columns.
        TColunas c = linha;
        const int iCodPgt = TPagamentosVenda(principal).NovaChave();
        c.prepend({QStringLiteral("CM_COD_PGT"), iCodPgt});
        c << qMakePair(QStringLiteral("CM_COD_CLI"), QVariant(iCodCli)) << qMakePair(QStringLiteral("CM_BAX_PGT"), QVariant(QStringLiteral("N")));
        if (modo.bFatura) {
            c << qMakePair(QStringLiteral("CM_COD_FATURA"), QVariant(modo.iCodFatura))
              << qMakePair(QStringLiteral("CM_COD_CXA"), QVariant(modo.iCodCxa))
              << qMakePair(QStringLiteral("CM_COD_DIA_CAIXA"), QVariant(iCodDia))
              << qMakePair(QStringLiteral("CM_PRO_CES"), QVariant(QStringLiteral("N")));
        } else {
            c << qMakePair(QStringLiteral("CM_COD_OS"), QVariant(modo.iCodOs));
        }
        TLinhaDinheiro pagamento;
        for (const auto& [nome, valor] : c)
            pagamento.Define(nome, valor);
        // LancaRecebimento is given only the key, so the row has to be inserted before it is
        // posted.
        TPagamentosVenda(principal).Insere(pagamento);
        if (modo.bFatura)
            principal.DM1->LancaRecebimento(iCodPgt);
        chaves << iCodPgt;
    }
    u.Confirma();
    // The keys come back in the order of linhas.
    return chaves;
}
