#include "receivables/CtrRecebSeguradora.h"

#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

namespace {

// The FROM and WHERE parts of the filter with their values: receipts whose insurer is registered.
QString condicoesCtrRecebSeguradora(const TFiltroRecebSeg& f, QVariantList& valores)
{
    QString w = QStringLiteral(" FROM TAB_RECEB_SEG R JOIN TAB_CAD_SEG S ON S.CM_COD_SEG = R.CM_COD_SEG WHERE R.CM_COD_SEG > 0");
    if (f.iCodSeg > 0) {
        w += QStringLiteral(" AND R.CM_COD_SEG = ?");
        valores << f.iCodSeg;
    }
    using S = TFiltroRecebSeg::TSituacao;
    if (f.situacao != S::Ambos) {
        w += QStringLiteral(" AND R.CM_STA_TUS = ?");
        valores << Codigo(f.situacao == S::EmAberto ? TStatusDocumento::EmAberto : TStatusDocumento::Quitada);
    }
    if (!f.bSemPeriodo) {
        w += QStringLiteral(" AND R.CM_DATA BETWEEN ? AND ?");
        valores << f.dIni << f.dFim;
    }
    return w;
}

QString textoCtrRecebSeguradora(const QSqlQuery& q, int i)
{
    return q.value(i).toString().trimmed();
}

} // namespace

TCtrRecebSeguradora::TConsulta TCtrRecebSeguradora::Lista(const TFiltroRecebSeg& f)
{
    TConsulta c;
    c.sSql = QStringLiteral("SELECT R.CM_COD_RECEB_SEG, R.CM_DATA, CAST('+' AS VARCHAR(1)) AS ORDENS, "
                            "CAST('+' AS VARCHAR(1)) AS RECEBIMENTOS, R.CM_STA_TUS, "
                            "(SELECT SUM(L.CM_VALOR) FROM TAB_CTR_RECEB_OS_SEG L WHERE L.CM_COD_RECEB_SEG = R.CM_COD_RECEB_SEG) "
                            "AS SUBTOTAL, R.CM_ACR_CMO, R.CM_DES_CNT, R.CM_TOTAL, S.CM_NOM_SEG, R.CM_COD_SEG")
             + condicoesCtrRecebSeguradora(f, c.valores) + QStringLiteral(" ORDER BY R.CM_DATA, R.CM_COD_RECEB_SEG");
    return c;
}

QSqlQuery TCtrRecebSeguradora::AbreLista(const TFiltroRecebSeg& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCentavos TCtrRecebSeguradora::Total(const TFiltroRecebSeg& f)
{
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT SUM(R.CM_TOTAL)") + condicoesCtrRecebSeguradora(f, valores);
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), sql, valores));
}

QString TCtrRecebSeguradora::NomeSeguradora(int iCodSeg)
{
    if (iCodSeg <= 0)
        return s("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {iCodSeg})
        .toString()
        .trimmed();
}

QList<TOrdemCtrRecebSeg> TCtrRecebSeguradora::Ordens(int iCodReceb)
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT O.CM_NUM_OS, O.CM_DAT_ENT, O.CM_VAL_TOT, O.CM_VEC, O.CM_PLC_VEC, O.CM_APO_LIC, O.CM_SINS_TRO, "
                       "O.CM_FRAN_QUIA, O.CM_TOT_SEG FROM TAB_CTR_RECEB_OS_SEG L JOIN TAB_CAD_OS O ON O.CM_COD_OS = L.CM_COD_OS "
                       "WHERE L.CM_COD_RECEB_SEG = ? ORDER BY L.CM_COD_CTR_RECEB_OS_SEG"),
        {iCodReceb});
    QList<TOrdemCtrRecebSeg> r;
    while (q.next()) {
        TOrdemCtrRecebSeg o;
        o.sNumOs = textoCtrRecebSeguradora(q, 0);
        o.entrada = q.value(1).toDate();
        o.iValTot = TCentavos::DeColuna(q.value(2));
        o.sVeiculo = textoCtrRecebSeguradora(q, 3);
        o.sPlaca = textoCtrRecebSeguradora(q, 4);
        o.sApolice = textoCtrRecebSeguradora(q, 5);
        o.sSinistro = textoCtrRecebSeguradora(q, 6);
        o.iFranquia = TCentavos::DeColuna(q.value(7));
        o.iTotSeg = TCentavos::DeColuna(q.value(8));
        r << o;
    }
    return r;
}

QList<TEntradaRecebSeg> TCtrRecebSeguradora::Entradas(int iCodReceb)
{
    TRecebSeguradora receb(m_p);
    receb.iCodReceb = iCodReceb;
    receb.LeEntradas();
    return receb.Entradas;
}
