#include "customers/FrmDMImpCarteira.h"

#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString semBrancosImpCarteira(const QVariant& v)
{
    return v.toString().trimmed();
}

QVariantMap linhaImpCarteira(const QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    QVariantMap linha;
    for (int i = 0; i < r.count(); ++i)
        linha.insert(r.fieldName(i), r.value(i).typeId() == QMetaType::QString ? QVariant(r.value(i).toString().trimmed()) : r.value(i));
    return linha;
}

// The customer and period conditions of one document table, with their binds.
QString filtroImpCarteira(const char* tabela, const char* data, int iCodCli, bool bSemFiltro, const QDate& de, const QDate& ate,
                          QVariantList& v)
{
    QString f;
    if (iCodCli > 1) {
        f += QStringLiteral(" AND %1.CM_COD_CLI = ?").arg(QLatin1String(tabela));
        v << iCodCli;
    }
    if (!bSemFiltro) {
        f += QStringLiteral(" AND CAST(%1.%2 AS DATE) BETWEEN ? AND ?").arg(QLatin1String(tabela), QLatin1String(data));
        v << de << ate;
    }
    return f;
}

} // namespace

TFrmDMImpCarteira::TFrmDMImpCarteira(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCarteira::~TFrmDMImpCarteira() = default;

void TFrmDMImpCarteira::CarregaInfos()
{
    m_empresa = semBrancosImpCarteira(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")));
    m_cliente.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCliente});
    if (!q.next())
        return;
    QSqlRecord r = q.record();
    r.remove(r.indexOf(QStringLiteral("CM_DIG_TAL")));
    for (int i = 0; i < r.count(); ++i)
        m_cliente.insert(r.fieldName(i), semBrancosImpCarteira(r.value(i)));
    QString end = m_cliente.value(QStringLiteral("CM_END_CLI")).toString();
    const QString numero = m_cliente.value(QStringLiteral("CM_NUM_END")).toString();
    const QString complemento = m_cliente.value(QStringLiteral("CM_COM_PLE")).toString();
    if (!numero.isEmpty())
        end += QStringLiteral(", ") + numero;
    if (!complemento.isEmpty())
        end += QStringLiteral("- ") + complemento;
    m_cliente.insert(QStringLiteral("End"), end);
    QStringList tel;
    for (const char* c : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TCM_CLI"}) {
        const QString t = m_cliente.value(QString::fromLatin1(c)).toString();
        if (!t.isEmpty())
            tel << t;
    }
    m_cliente.insert(QStringLiteral("Tel"), tel.join(QStringLiteral(" / ")));
    m_cliente.insert(QStringLiteral("CPFCNPJCLI"),
                     Texto::ColocaMascaraCPFCNPJ(m_cliente.value(QStringLiteral("CM_CNPJ_CLI")).toString()));
}

TCentavos TFrmDMImpCarteira::SaldoCliente(int iCodCli) const
{
    const QString st = Codigo(TStatusDocumento::Carteira);
    QVariantList vo{st, iCodCli}, vv{st, iCodCli};
    QString fo, fv;
    if (!bSemFiltro) {
        fo = QStringLiteral(" AND CAST(CM_DAT_SAI AS DATE) BETWEEN ? AND ?");
        fv = QStringLiteral(" AND CAST(CM_DAT_VND AS DATE) BETWEEN ? AND ?");
        vo << dDataIni << dDataFim;
        vv << dDataIni << dDataFim;
    }
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             // An insured order is owed by its customer for the deductible alone.
                                             QStringLiteral("SELECT COALESCE(SUM(IIF(COALESCE(CM_COD_SEG, 0) > 0, CM_FRAN_QUIA, "
                                                            "CM_VAL_TOT)), 0) FROM TAB_CAD_OS WHERE CM_STA_TUS = ? AND CM_COD_CLI = ?")
                                                 + fo,
                                             vo))
           + TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                               QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_VND_BAL WHERE CM_STA_TUS = ? "
                                                              "AND CM_COD_CLI = ?")
                                                   + fv,
                                               vv));
}

void TFrmDMImpCarteira::completaLinha(QVariantMap& linha, int iCodCli, const QString& sNomeDoc, const QString& sCpfDoc)
{
    if (!m_porCliente.contains(iCodCli)) {
        QVariantMap c;
        c.insert(QStringLiteral("SALDO"), SaldoCliente(iCodCli).ParaColuna());
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
        const bool achou = q.next();
        const QString fan = achou ? semBrancosImpCarteira(q.value(1)) : QString();
        c.insert(QStringLiteral("NOME"), fan.isEmpty() ? (achou ? semBrancosImpCarteira(q.value(0)) : QString()) : fan);
        c.insert(QStringLiteral("CPFCNPJ"), achou ? Texto::ColocaMascaraCPFCNPJ(semBrancosImpCarteira(q.value(2))) : QString());
        m_porCliente.insert(iCodCli, c);
    }
    const QVariantMap& c = m_porCliente[iCodCli];
    linha.insert(QStringLiteral("SALDO"), c.value(QStringLiteral("SALDO")));
    if (iCodCli == 1) {
        // The counter customer: the name and CPF written on the document.
        linha.insert(QStringLiteral("NOME"), sNomeDoc);
        linha.insert(QStringLiteral("CPFCNPJ"), sCpfDoc.isEmpty() ? QString() : Texto::ColocaMascaraCPFCNPJ(sCpfDoc));
        return;
    }
    linha.insert(QStringLiteral("NOME"), c.value(QStringLiteral("NOME")));
    linha.insert(QStringLiteral("CPFCNPJ"), c.value(QStringLiteral("CPFCNPJ")));
}

void TFrmDMImpCarteira::FiltroCarteira()
{
    Linhas.clear();
    m_porCliente.clear();
    const QString st = Codigo(TStatusDocumento::Carteira);
    QVariantList v{st};
    QString sql = QStringLiteral(
        "SELECT CAST('OS' AS VARCHAR(5)) AS TIPO, D.CM_COD_OS AS CODPK, D.CM_COD_CLI AS CODCLI, "
        "CAST(D.CM_NUM_OS AS VARCHAR(20)) AS NUMERO, D.CM_NOM_CLI AS CLIENTE, "
        "CAST(COALESCE(D.CM_VEC, '') || ' ' || COALESCE(D.CM_PLC_VEC, '') AS VARCHAR(265)) AS COMPLEMENTO, "
        "CAST(D.CM_DAT_SAI AS DATE) AS DATA, "
        "CAST(IIF(COALESCE(D.CM_COD_SEG, 0) > 0, D.CM_FRAN_QUIA, D.CM_VAL_TOT) AS NUMERIC(18,2)) AS TOTAL, "
        "CAST(0 AS NUMERIC(18,2)) AS VALENTRE, CAST(COALESCE(D.CM_VAL_DES, 0) AS NUMERIC(18,2)) AS VALDESC, "
        "CAST('' AS VARCHAR(20)) AS CPF FROM TAB_CAD_OS D WHERE D.CM_STA_TUS = ?");
    sql += filtroImpCarteira("D", "CM_DAT_SAI", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    sql += QStringLiteral(
        " UNION ALL SELECT CAST('VENDA' AS VARCHAR(5)), D.CM_COD_VND, D.CM_COD_CLI, CAST(D.CM_NUM_ORC AS VARCHAR(20)), "
        "D.CM_NOM_CLI, CAST('CPF:' || COALESCE(D.CM_CPF_CLI, '') AS VARCHAR(265)), CAST(D.CM_DAT_VND AS DATE), "
        "CAST(D.CM_VAL_TOT AS NUMERIC(18,2)), CAST(COALESCE(D.CM_VAL_ENTREGA, 0) AS NUMERIC(18,2)), "
        "CAST(COALESCE(D.CM_VAL_DES, 0) AS NUMERIC(18,2)), CAST(COALESCE(D.CM_CPF_CLI, '') AS VARCHAR(20)) "
        "FROM TAB_VND_BAL D WHERE D.CM_STA_TUS = ?");
    v << st;
    sql += filtroImpCarteira("D", "CM_DAT_VND", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    sql += QStringLiteral(" ORDER BY 3, 7, 1, 2");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        QVariantMap l = linhaImpCarteira(q);
        completaLinha(l, l.value(QStringLiteral("CODCLI")).toInt(), l.value(QStringLiteral("CLIENTE")).toString(),
                      l.value(QStringLiteral("CPF")).toString());
        Linhas << l;
    }
}

void TFrmDMImpCarteira::FiltroCarteira2()
{
    Linhas.clear();
    m_porCliente.clear();
    const QString st = Codigo(TStatusDocumento::Carteira);
    QVariantList v{st};
    const QString osCampos = QStringLiteral(
        "CAST(O.CM_DAT_SAI AS DATE) AS DATA, CAST(O.CM_NUM_OS AS VARCHAR(20)) AS NUMERO, CAST('OS' AS VARCHAR(5)) AS TIPO, "
        "O.CM_COD_OS AS CODPK, O.CM_COD_CLI AS CODCLI, "
        "CAST(IIF(COALESCE(O.CM_COD_SEG, 0) > 0, O.CM_FRAN_QUIA, O.CM_VAL_TOT) AS NUMERIC(18,2)) AS TOTAL, "
        "CAST(COALESCE(O.CM_VAL_DES, 0) AS NUMERIC(18,2)) AS VALDES, CAST(0 AS NUMERIC(18,2)) AS VALENTRE, "
        "O.CM_NOM_CLI AS CLIENTE, CAST('' AS VARCHAR(20)) AS CPF, "
        "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(265)) AS COMPLEMENTO");
    QString sql = QStringLiteral("SELECT CAST(V.CM_COD_ITE AS VARCHAR(50)) AS CODIGO, V.CM_COD_ITE_VND AS CODITE, "
                                 "CAST(V.CM_QTD_ITE AS NUMERIC(18,2)) AS QTDE, CAST(V.CM_UNI_ADE AS VARCHAR(10)) AS UNID, "
                                 "CAST(V.CM_DES_ITE AS VARCHAR(200)) AS DESCRICAO, CAST(V.CM_VAL_UNI AS NUMERIC(18,2)) AS VALUNI, "
                                 "CAST(V.CM_VAL_TOT AS NUMERIC(18,2)) AS VALTOT, CAST(NULL AS NUMERIC(18,2)) AS VALLIQ, "
                                 "D.CM_COD_FUN AS CODFUN, CAST('PROD' AS VARCHAR(5)) AS PRODSV, "
                                 "CAST(D.CM_DAT_VND AS DATE) AS DATA, CAST(D.CM_NUM_ORC AS VARCHAR(20)) AS NUMERO, "
                                 "CAST('VENDA' AS VARCHAR(5)) AS TIPO, D.CM_COD_VND AS CODPK, D.CM_COD_CLI AS CODCLI, "
                                 "CAST(D.CM_VAL_TOT AS NUMERIC(18,2)) AS TOTAL, CAST(COALESCE(D.CM_VAL_DES, 0) AS NUMERIC(18,2)) AS VALDES, "
                                 "CAST(COALESCE(D.CM_VAL_ENTREGA, 0) AS NUMERIC(18,2)) AS VALENTRE, D.CM_NOM_CLI AS CLIENTE, "
                                 "CAST(COALESCE(D.CM_CPF_CLI, '') AS VARCHAR(20)) AS CPF, "
                                 "CAST('CPF:' || COALESCE(D.CM_CPF_CLI, '') AS VARCHAR(265)) AS COMPLEMENTO "
                                 "FROM TAB_VND_BAL D LEFT JOIN TAB_ITE_VND V ON V.CM_COD_VND = D.CM_COD_VND WHERE D.CM_STA_TUS = ?");
    sql += filtroImpCarteira("D", "CM_DAT_VND", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    v << st;
    sql += QStringLiteral(" UNION ALL SELECT CAST(P.CM_COD_PEC AS VARCHAR(50)), P.CM_COD_POS, CAST(P.CM_QTD_POS AS NUMERIC(18,2)), "
                          "CAST(P.CM_UNI_PEC AS VARCHAR(10)), CAST(P.CM_DES_PEC AS VARCHAR(200)), CAST(P.CM_VAL_UNI AS NUMERIC(18,2)), "
                          "CAST(P.CM_VAL_TOT AS NUMERIC(18,2)), CAST(P.CM_VAL_LIQ AS NUMERIC(18,2)), P.CM_COD_FUN, "
                          "CAST('PROD' AS VARCHAR(5)), ")
           + osCampos
           + QStringLiteral(" FROM TAB_CAD_OS O JOIN TAB_PEC_OS P ON P.CM_COD_OS = O.CM_COD_OS WHERE O.CM_STA_TUS = ?");
    sql += filtroImpCarteira("O", "CM_DAT_SAI", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    v << st;
    sql += QStringLiteral(" UNION ALL SELECT CAST(S.CM_COD_SVS AS VARCHAR(50)), S.CM_COD_SOS, CAST(S.CM_QTD_SV AS NUMERIC(18,2)), "
                          "CAST('SV' AS VARCHAR(10)), CAST(S.CM_DES_SOS AS VARCHAR(200)), CAST(S.CM_VAL_SVS AS NUMERIC(18,2)), "
                          "CAST(S.CM_VAL_TOT AS NUMERIC(18,2)), CAST(S.CM_VAL_LIQ AS NUMERIC(18,2)), S.CM_COD_FUN, "
                          "CAST('SV' AS VARCHAR(5)), ")
           + osCampos + QStringLiteral(" FROM TAB_CAD_OS O JOIN TAB_SVC_OS S ON S.CM_COD_OS = O.CM_COD_OS WHERE O.CM_STA_TUS = ?");
    sql += filtroImpCarteira("O", "CM_DAT_SAI", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    // An order with neither parts nor services still shows, with its total.
    v << st;
    sql += QStringLiteral(" UNION ALL SELECT CAST(NULL AS VARCHAR(50)), CAST(NULL AS INTEGER), CAST(NULL AS NUMERIC(18,2)), "
                          "CAST(NULL AS VARCHAR(10)), CAST(NULL AS VARCHAR(200)), CAST(NULL AS NUMERIC(18,2)), "
                          "CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS INTEGER), CAST('PROD' AS VARCHAR(5)), ")
           + osCampos
           + QStringLiteral(" FROM TAB_CAD_OS O WHERE O.CM_STA_TUS = ? AND NOT EXISTS (SELECT 1 FROM TAB_PEC_OS P WHERE "
                            "P.CM_COD_OS = O.CM_COD_OS) AND NOT EXISTS (SELECT 1 FROM TAB_SVC_OS S WHERE S.CM_COD_OS = O.CM_COD_OS)");
    sql += filtroImpCarteira("O", "CM_DAT_SAI", iCodCliente, bSemFiltro, dDataIni, dDataFim, v);
    // By customer and date; a document's items together, products before services.
    sql += QStringLiteral(" ORDER BY 15, 11, 13, 14, 10, 2");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        QVariantMap l = linhaImpCarteira(q);
        l.insert(QStringLiteral("DOCUMENTO"), l.value(QStringLiteral("TIPO")).toString() + QLatin1Char(':')
                                                   + l.value(QStringLiteral("CODPK")).toString());
        completaLinha(l, l.value(QStringLiteral("CODCLI")).toInt(), l.value(QStringLiteral("CLIENTE")).toString(),
                      l.value(QStringLiteral("CPF")).toString());
        Linhas << l;
    }
}

void TFrmDMImpCarteira::AbreClientes()
{
    Linhas.clear();
    const QString st = Codigo(TStatusDocumento::Carteira);
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_CLI AS CODCLI, C.CM_RAZ_SOC AS RAZSOC, C.CM_FAN_TAS AS FANTASIA, C.CM_CNPJ_CLI AS CNPJ, "
                       "CAST(COALESCE(C.CM_LIM_CSG, 0) AS NUMERIC(18,2)) AS LIMITE FROM TAB_CAD_CLI C WHERE "
                       "EXISTS (SELECT 1 FROM TAB_CAD_OS O WHERE O.CM_COD_CLI = C.CM_COD_CLI AND O.CM_STA_TUS = ?) OR "
                       "EXISTS (SELECT 1 FROM TAB_VND_BAL V WHERE V.CM_COD_CLI = C.CM_COD_CLI AND V.CM_STA_TUS = ?) "
                       "ORDER BY C.CM_RAZ_SOC, C.CM_COD_CLI"),
        {st, st});
    const bool semFiltro = bSemFiltro;
    bSemFiltro = true; // a balance has no period
    while (q.next()) {
        QVariantMap l = linhaImpCarteira(q);
        l.insert(QStringLiteral("SALDO"), SaldoCliente(l.value(QStringLiteral("CODCLI")).toInt()).ParaColuna());
        l.insert(QStringLiteral("CNPJMASK"), Texto::ColocaMascaraCPFCNPJ(l.value(QStringLiteral("CNPJ")).toString()));
        Linhas << l;
    }
    bSemFiltro = semFiltro;
}

QString TFrmDMImpCarteira::Layout() const
{
    if (bCtrCarteira)
        return bDetalhada2 || bDetalhada ? QStringLiteral("ImpCtrCarteiraDetalhadaCli") : QStringLiteral("ImpCtrCarteira");
    return bDetalhada ? QStringLiteral("ImpCtrCarteiraDetalhadaCli") : QStringLiteral("ImpCtrCarteiraCli");
}

QVariantMap TFrmDMImpCarteira::Parametros() const
{
    QVariantMap p = m_cliente;
    p.insert(QStringLiteral("empresa"), m_empresa);
    p.insert(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (bSaldo) {
        if (!sTotalCarteira.trimmed().isEmpty())
            p.insert(QStringLiteral("lblValorPagar"), sTotalCarteira);
        return p;
    }
    p.insert(QStringLiteral("lblIni"), dDataIni.toString(QStringLiteral("dd/MM/yyyy")));
    p.insert(QStringLiteral("lblFim"), dDataFim.toString(QStringLiteral("dd/MM/yyyy")));
    if (bCtrCarteira) {
        if (!sTotalCarteira.trimmed().isEmpty()) {
            p.insert(QStringLiteral("lblLimite"), sTotal);
            p.insert(QStringLiteral("lblDisp"), sDisponivel);
            p.insert(QStringLiteral("lblUtilizado"), sUtilizado);
            p.insert(QStringLiteral("lblValorPeriodo"), sTotalCarteira);
        }
        return p;
    }
    p.insert(QStringLiteral("lblLimite"), sTotal);
    p.insert(QStringLiteral("lblDisp"), sDisponivel);
    p.insert(QStringLiteral("lblUtilizado"), sUtilizado);
    if (!bDetalhada)
        p.insert(QStringLiteral("lblValorPagar"), sUtilizado);
    p.insert(QStringLiteral("lblValorPeriodo"), sTotalPeriodo);
    return p;
}

std::unique_ptr<TRelatorio> TFrmDMImpCarteira::relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, Layout());
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(Linhas));
    const QVariantMap p = Parametros();
    for (auto i = p.cbegin(); i != p.cend(); ++i)
        r->DefineParametro(i.key(), i.value());
    return r;
}

bool TFrmDMImpCarteira::Imprimir(QWidget* pai)
{
    std::unique_ptr<TRelatorio> r = relatorio();
    if (!r)
        return false;
    const bool ok = r->Visualiza(pai, 1);
    m_erro = r->Erro();
    return ok;
}

bool TFrmDMImpCarteira::GerarPDF(const QString& sCaminho)
{
    std::unique_ptr<TRelatorio> r = relatorio();
    if (!r)
        return false;
    const bool ok = r->GeraPDF(sCaminho);
    m_erro = r->Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
