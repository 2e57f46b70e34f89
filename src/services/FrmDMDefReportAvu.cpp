/*
 * Fills the "Defeito" layout for the document iCodOs. Visualiza and GeraPDF differ only in the
 * output step they hand to emite; prepara does the reading, taking the document first because its
 * vehicle link selects the vehicle row, then supplying the defects as detail rows and the rest as
 * parameters. The caller's public texts must be set before either call.
 */
#include "services/FrmDMDefReportAvu.h"

#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The first row of a bound query as name/value pairs; empty when there is none.
QSqlRecord primeira(QSqlQuery& q)
{
    Executa(q);
    // Without a row the result is an empty record, whose values are all null, so a missing
    // document or company prints as blank fields.
    return q.next() ? q.record() : QSqlRecord();
}
} // namespace

TFrmDMDefReportAvu::TFrmDMDefReportAvu(TDMPrincipal& principal) : m_p(principal) {}

bool TFrmDMDefReportAvu::prepara(TRelatorio& r)
{
    // A report that is not valid is refused before any query runs, and its error becomes this
    // object's.
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    QSqlQuery os(m_p.DBAUTO());
    os.prepare(s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = :CODOS"));
    os.bindValue(s(":CODOS"), iCodOs);
    const QSqlRecord doc = primeira(os);

    QSqlQuery aut(m_p.DBAUTO());
    aut.prepare(s("SELECT * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const QSqlRecord empresa = primeira(aut);

    QSqlQuery vec(m_p.DBAUTO());
    vec.prepare(s("SELECT * FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = :CODCTR"));
    // The key -1 replaces a null link, which covers both a document without a vehicle link and a
    // document that was not found.
    vec.bindValue(s(":CODCTR"), doc.value(s("CM_CTR_VEC")).isNull() ? QVariant(-1) : doc.value(s("CM_CTR_VEC")));
    const QSqlRecord veiculo = primeira(vec);

    QSqlQuery def(m_p.DBAUTO());
    // The mode has to be set before the statement is prepared; the rows can then only be read
    // forwards.
    def.setForwardOnly(true);
    def.prepare(s("SELECT CM_COD_DEF, CM_OBS_OS FROM TAB_CAD_DEF WHERE CM_COD_OS = :CODOS ORDER BY CM_COD_DEF"));
    def.bindValue(s(":CODOS"), iCodOs);
    Executa(def);
    r.DefineDados(TDadosRelatorio::DaConsulta(def));

    r.DefineParametro(s("empresa"), empresa.value(s("CM_FAN_TAS")));
    r.DefineParametro(s("lblCqrlOS"), sCqrlOS);
    r.DefineParametro(s("numero"), doc.value(s("CM_NUM_OS")));
    // The customer name is the caller's only for "Avulso", matched with its case after trimming;
    // otherwise it is the document's own. The phones line comes from the caller in both cases.
    const bool avulso = sTipoImp.trimmed() == s("Avulso");
    r.DefineParametro(s("lblCliente"), avulso ? QVariant(snomcli) : doc.value(s("CM_NOM_CLI")));
    r.DefineParametro(s("lblTel"), sTel);
    for (const char* c : {"CM_VEC", "CM_PLC_VEC", "CM_COR_VEC", "CM_CMB_VEC", "CM_ANO_VEC", "CM_MTR_VEC"})
        r.DefineParametro(s(c), doc.value(s(c)));
    r.DefineParametro(s("CM_CHA_VEC"), veiculo.value(s("CM_CHA_VEC")));
    return true;
}

bool TFrmDMDefReportAvu::emite(const std::function<bool(TRelatorio&)>& saida)
{
    return TRelatorio::Emite(m_p, s("Defeito"), [this](TRelatorio& r) { return prepara(r); }, saida, m_erro);
}

bool TFrmDMDefReportAvu::Visualiza(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmDMDefReportAvu::GeraPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
