#include "customers/FrmDMImpCtrVndCli.h"

#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QHash>
#include <QSqlRecord>
#include <QStringList>

namespace {

// A paid sale: "QUITADA", and "PGO" as older databases stored it.
const QString kPagoAntigoImpCtrVndCli = QStringLiteral("PGO");

QString textoImpCtrVndCli(const QSqlRecord& r, const char* campo)
{
    return r.value(QString::fromLatin1(campo)).toString().trimmed();
}

} // namespace

TFrmDMImpCtrVndCli::TFrmDMImpCtrVndCli(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrVndCli::~TFrmDMImpCtrVndCli() = default;

QVariantMap TFrmDMImpCtrVndCli::Cliente()
{
    QVariantMap c;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    if (!q.next())
        throw TErroBanco(s("Cliente não encontrado."));
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i) != QLatin1String("CM_DIG_TAL"))
            c.insert(r.fieldName(i), r.value(i));
    QString end = textoImpCtrVndCli(r, "CM_END_CLI");
    if (!textoImpCtrVndCli(r, "CM_NUM_END").isEmpty())
        end += QStringLiteral(", ") + textoImpCtrVndCli(r, "CM_NUM_END");
    if (!textoImpCtrVndCli(r, "CM_COM_PLE").isEmpty())
        end += QStringLiteral("- ") + textoImpCtrVndCli(r, "CM_COM_PLE");
    c.insert(QStringLiteral("End"), end);
    QStringList tel;
    for (const char* campo : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TCM_CLI"})
        if (r.indexOf(QString::fromLatin1(campo)) >= 0 && !textoImpCtrVndCli(r, campo).isEmpty())
            tel << textoImpCtrVndCli(r, campo);
    c.insert(QStringLiteral("tel"), tel.join(QStringLiteral(" / ")));
    c.insert(QStringLiteral("CLIENTE"), textoImpCtrVndCli(r, "CM_RAZ_SOC"));
    return c;
}

TDadosRelatorio TFrmDMImpCtrVndCli::QryRepresentantes()
{
    QList<QVariantMap> linhas;
    if (!m_p.TemTabela(QStringLiteral("TAB_CAD_REP")))
        return TDadosRelatorio::DasLinhas(linhas);
    // One pass for the totals of every representative of the customer in the period.
    QHash<int, TCentavos> totais;
    QSqlQuery t = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_USR_CLI, SUM(CM_VAL_TOT) FROM TAB_VND_BAL WHERE CM_COD_CLI = ? "
                                               "AND CM_TIPO = 'VENDA' AND CM_STA_TUS IN (?, ?) AND CM_DAT_VND >= ? AND CM_DAT_VND < ? "
                                               "GROUP BY CM_COD_USR_CLI"),
                                {iCodCli, Codigo(TStatusDocumento::Quitada), kPagoAntigoImpCtrVndCli, QDateTime(dataIni, QTime(0, 0)),
                                 QDateTime(dataFim.addDays(1), QTime(0, 0))});
    while (t.next())
        if (!t.value(0).isNull())
            totais.insert(t.value(0).toInt(), TCentavos::DeColuna(t.value(1)));
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_REP, CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? ORDER BY CM_COD_REP"),
                                {iCodCli});
    while (q.next()) {
        QVariantMap l;
        l.insert(QStringLiteral("CM_COD_REP"), q.value(0));
        l.insert(QStringLiteral("CM_NOM_REP"), q.value(1).toString().trimmed());
        l.insert(QStringLiteral("CM_CPF_REP"), q.value(2).toString().trimmed());
        const auto it = totais.constFind(q.value(0).toInt());
        l.insert(QStringLiteral("TOTAL"), it == totais.constEnd() ? QVariant() : QVariant(it->Reais()));
        linhas << l;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrVndCli::Relatorio()
{
    m_erro.clear();
    const bool det = TipoImpressao == ImpCtrVndCli::CtrVndDet;
    auto r = std::make_unique<TRelatorio>(m_p, det ? QStringLiteral("VndCliDet") : QStringLiteral("VndCli"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    try {
        const QVariantMap cli = Cliente();
        for (auto it = cli.constBegin(); it != cli.constEnd(); ++it)
            r->DefineParametro(it.key(), it.value());
        r->DefineParametro(QStringLiteral("EMPRESA"),
                           Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")));
        // The sales each carry the name of the representative who bought.
        QHash<int, QString> representantes;
        if (!det && m_p.TemTabela(QStringLiteral("TAB_CAD_REP"))) {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_REP, CM_NOM_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ?"),
                                        {iCodCli});
            while (q.next())
                representantes.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
        }
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sSqlVendas, valoresVendas);
        QList<QVariantMap> linhas = TDadosRelatorio::MapasDaConsulta(q);
        if (!det)
            for (QVariantMap& l : linhas)
                l.insert(QStringLiteral("Representrante"), representantes.value(l.value(QStringLiteral("CM_COD_USR_CLI")).toInt()));
        r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
        r->DefineDados(QStringLiteral("Representantes"), QryRepresentantes());
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return nullptr;
    }
    r->DefineParametro(QStringLiteral("lblDataIni"), dataIni.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("lblDataFim"), dataFim.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("lblTotal1"), dTotal.Texto());
    if (det) {
        const auto marca = [](bool b) { return b ? QStringLiteral("X") : QString(); };
        r->DefineParametro(QStringLiteral("lblEmAberto"), marca(bEmAberto));
        r->DefineParametro(QStringLiteral("lblEmCarteira"), marca(bEmCarteira));
        r->DefineParametro(QStringLiteral("lblFaturadas"), marca(bFaturadas));
        r->DefineParametro(QStringLiteral("lblCanceladas"), marca(bCanceladas));
        r->DefineParametro(QStringLiteral("lblQuitada"), marca(bQuitada));
        r->DefineParametro(QStringLiteral("lblCaixa"), marca(bNoCaixa));
        r->DefineParametro(QStringLiteral("lblSituacao"), sSituacao);
    } else {
        r->DefineParametro(QStringLiteral("lblTotal2"), dTotal.Texto());
    }
    r->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrVndCli::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMImpCtrVndCli::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
