#include "receivables/RelatPgtCli.h"

#include "core/FormaPagamento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QVariant>

QList<TLinhaPgtCli> TRelatPgtCli::todas(const TFiltroPgtCli& f)
{
    QString sql = QStringLiteral(
        "SELECT P.CODPGT, P.TIPO, P.VALOR, P.PARCELA, P.BAIXA, P.FLUXO, P.DATA, P.BOMPARA, P.BCOCTA, P.CODCLI, P.CODFATURA FROM ("
        "SELECT CM_COD_PGT AS CODPGT, CM_TIP_PGT AS TIPO, CM_VAL_PGT AS VALOR, CM_PAR_CEL AS PARCELA, CM_BAX_PGT AS BAIXA, "
        "CM_LAN_FLX AS FLUXO, CAST(CM_DAT_PGT AS DATE) AS DATA, "
        "CASE WHEN CM_TIP_PGT = ? THEN CAST(CM_DAT_PGT AS DATE) ELSE CM_BOM_PAR END AS BOMPARA, CM_COD_BCO AS BCOCTA, "
        "CM_COD_CLI AS CODCLI, CM_COD_FATURA AS CODFATURA FROM TAB_PGT_VND "
        "WHERE CM_COD_CLI = ? AND CM_TIP_PGT IS DISTINCT FROM ?) P");
    QVariantList v{Codigo(TFormaPagamento::Dinheiro), f.iCodCli, Codigo(TFormaPagamento::Duplicata)};
    if (!f.bSemPeriodo) {
        sql += QStringLiteral(" WHERE P.DATA BETWEEN ? AND ?");
        v << f.dIni << f.dFim;
    }
    sql += QStringLiteral(" ORDER BY P.DATA, P.BOMPARA, P.CODPGT");
    QList<TLinhaPgtCli> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinhaPgtCli l;
        l.iCodPgt = q.value(0).toInt();
        l.sTipo = q.value(1).toString().trimmed();
        l.iValor = TCentavos::DeColuna(q.value(2));
        l.sParcela = q.value(3).toString().trimmed();
        l.sBaixa = q.value(4).toString().trimmed();
        l.sFluxo = q.value(5).toString().trimmed();
        l.dData = q.value(6).toDate();
        l.dBomPara = q.value(7).toDate();
        l.iCodBco = q.value(8).isNull() ? -1 : q.value(8).toInt();
        l.iCodCli = q.value(9).toInt();
        l.iCodFatura = q.value(10).isNull() ? -1 : q.value(10).toInt();
        l.sTipoPgt = TipoPgt(l.sTipo);
        l.sSituacao = Situacao(l.sBaixa, l.dBomPara, f.hoje);
        r << l;
    }
    return r;
}

bool TRelatPgtCli::Mostra(const TLinhaPgtCli& l, const TFiltroPgtCli& f)
{
    const bool todos = (f.bQuitados && f.bAberto && f.bAtraso) || (!f.bQuitados && !f.bAberto && !f.bAtraso);
    if (todos)
        return true;
    if (f.bQuitados && l.Quitado())
        return true;
    const bool aberto = !l.Quitado() && (l.sBaixa.isEmpty() || l.sBaixa == QLatin1String("N"));
    // With both open choices every unsettled row counts, one without a good-for date included.
    if (f.bAberto && aberto && (f.bAtraso || (l.dBomPara.isValid() && l.dBomPara >= f.hoje)))
        return true;
    if (f.bAtraso && !f.bAberto && aberto && l.dBomPara.isValid() && l.dBomPara < f.hoje)
        return true;
    return false;
}

QList<TLinhaPgtCli> TRelatPgtCli::Linhas(const TFiltroPgtCli& f)
{
    return Le(f).linhas;
}

TTotaisPgtCli TRelatPgtCli::Totais(const TFiltroPgtCli& f)
{
    return Le(f).totais;
}

TRelatorioPgtCli TRelatPgtCli::Le(const TFiltroPgtCli& f)
{
    TRelatorioPgtCli r;
    TTotaisPgtCli& t = r.totais;
    for (const TLinhaPgtCli& l : todas(f)) {
        const bool aberto = !l.Quitado() && (l.sBaixa.isEmpty() || l.sBaixa == QLatin1String("N"));
        if (Mostra(l, f)) {
            t.iGrade += l.iValor;
            r.linhas << l;
        }
        if (f.bQuitados && l.Quitado())
            t.iQuitado += l.iValor;
        if (f.bAberto && aberto)
            t.iAberto += l.iValor;
        if (f.bAtraso && aberto && l.dBomPara.isValid() && l.dBomPara < f.hoje)
            t.iAtraso += l.iValor;
    }
    return r;
}

QString TRelatPgtCli::TipoPgt(const QString& sCodigo)
{
    using F = TFormaPagamento;
    static const QList<QPair<F, const char*>> nomes{{F::Dinheiro, "DINHEIRO"}, {F::Cartao, "CARTÃO"},       {F::Cheque, "CHEQUE"},
                                                    {F::Boleto, "BOLETO"},     {F::Vale, "VALE COMPRA"},    {F::Previsto, "PREVISTO"},
                                                    {F::Deposito, "DEP. DOC. TED."}};
    const QString c = sCodigo.trimmed();
    for (const auto& [forma, nome] : nomes)
        if (Codigo(forma) == c)
            return QString::fromUtf8(nome);
    return QString();
}

QString TRelatPgtCli::Situacao(const QString& sBaixa, const QDate& bomPara, const QDate& hoje)
{
    if (sBaixa.trimmed() == QLatin1String("S"))
        return s("QUITADO");
    // No good-for date counts as the earliest of all.
    if (!bomPara.isValid() || hoje > bomPara)
        return s("EM ATRASO");
    return s("EM ABERTO");
}

QString TRelatPgtCli::MascaraDocumento(const QString& sDoc, const QString& sPessoa)
{
    // A CPF's digits, or a CNPJ's letters and digits (the alphanumeric CNPJ printed as registered).
    const QString d = Texto::NumeroCnpjCpf(sDoc);
    const QString pessoa = sPessoa.trimmed();
    if (pessoa == QLatin1String("F") && d.size() == 11)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
    if (!pessoa.isEmpty() && pessoa != QLatin1String("F") && d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4)
               + QLatin1Char('-') + d.mid(12);
    return sDoc.trimmed();
}
