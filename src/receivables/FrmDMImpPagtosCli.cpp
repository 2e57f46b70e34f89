/*
 * Builds the customer payments report from a registry lookup, rows computed by TRelatPgtCli and
 * totals supplied by the caller. CarregaDados() does all the loading and returns null with m_erro
 * filled when the layout is invalid or the database throws TErroBanco. Imprimir() and GerarPDF()
 * both start from it, then copy the report's own error text into m_erro.
 */
#include "receivables/FrmDMImpPagtosCli.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "receivables/RelatPgtCli.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QFileInfo>

TFrmDMImpPagtosCli::TFrmDMImpPagtosCli(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpPagtosCli::~TFrmDMImpPagtosCli() = default;

std::unique_ptr<TRelatorio> TFrmDMImpPagtosCli::CarregaDados()
{
    // Cleared first, so that Erro() does not repeat the failure of an earlier print.
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("PagtosCli"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    try {
        // The columns are read by position below, so their order in the SELECT must not change on
        // its own. CM_PES_SOA is not printed; MascaraDocumento() needs it beside the number.
        QSqlQuery cli = Sql::Consulta(m_p.DBAUTO(),
                                      QStringLiteral("SELECT CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_PES_SOA FROM TAB_CAD_CLI "
                                                     "WHERE CM_COD_CLI = ?"),
                                      {iCodCli});
        // A code without a registered customer is not an error: the customer's parameters become
        // empty strings and the payments are still looked up.
        const bool tem = cli.next();
        r->DefineParametro(QStringLiteral("CM_COD_CLI"), tem ? cli.value(0).toString() : QString());
        r->DefineParametro(QStringLiteral("CM_RAZ_SOC"), tem ? cli.value(1).toString().trimmed() : QString());
        r->DefineParametro(QStringLiteral("CM_FAN_TAS"), tem ? cli.value(2).toString().trimmed() : QString());
        r->DefineParametro(QStringLiteral("CM_CNPJ_CLI"),
                           tem ? TRelatPgtCli::MascaraDocumento(cli.value(3).toString(), cli.value(4).toString()) : QString());
        TFiltroPgtCli f;
        f.iCodCli = iCodCli;
        f.bSemPeriodo = bIgnorar;
        f.dIni = dateini;
        f.dFim = datefim;
        f.bQuitados = bQuitados;
        f.bAberto = bAberto;
        f.bAtraso = bAtraso;
        // The payment rules get their "today" from DataServidor(), while the emission stamp
        // further down uses this machine's clock.
        f.hoje = m_p.DataServidor();
        QList<QVariantMap> linhas;
        for (const TLinhaPgtCli& l : TRelatPgtCli(m_p).Linhas(f))
            linhas << QVariantMap{{QStringLiteral("TipoPgt"), l.sTipoPgt},
                                  {QStringLiteral("DATA"), l.dData},
                                  {QStringLiteral("BOMPARA"), l.dBomPara.isValid() ? QVariant(l.dBomPara) : QVariant()},
                                  {QStringLiteral("situacao"), l.sSituacao},
                                  {QStringLiteral("VALOR"), l.iValor.Reais()}};
        r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return nullptr;
    }
    // The four totals are the caller's figures, not sums of the rows above, so they must belong to
    // the same customer and filter.
    r->DefineParametro(QStringLiteral("TextRelatorio"), dGrade.Texto());
    r->DefineParametro(QStringLiteral("TextQuitado"), dQuitado.Texto());
    r->DefineParametro(QStringLiteral("TextAberto"), dAberto.Texto());
    r->DefineParametro(QStringLiteral("TextAtraso"), dAtraso.Texto());
    // The period line shows the pickers' dates even without a period.
    r->DefineParametro(QStringLiteral("TextPeriodo"), s("PERÍODO DE: ") + dateini.toString(QStringLiteral("dd/MM/yyyy")) + s(" ATÉ ")
                                                          + datefim.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpPagtosCli::Imprimir(QWidget* pai)
{
    std::unique_ptr<TRelatorio> r = CarregaDados();
    if (!r)
        return false;
    const bool ok = r->Visualiza(pai);
    // Copied after success too, because the report is destroyed when this method ends and Erro()
    // must still be able to answer.
    m_erro = r->Erro();
    return ok;
}

bool TFrmDMImpPagtosCli::GerarPDF(const QString& sCaminho)
{
    std::unique_ptr<TRelatorio> r = CarregaDados();
    if (!r)
        return false;
    const bool ok = r->GeraPDF(sCaminho);
    m_erro = r->Erro();
    // The file is looked for under the name CaminhoPDF() derives, since an extension may have been
    // added to sCaminho.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
