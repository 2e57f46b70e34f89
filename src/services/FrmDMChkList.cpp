/*
 * Gathers company, customer and vehicle rows into three maps and prints them as the parameters of
 * an inspection sheet. AbreEmpresa, AbreCliente and AbreVeiculo, or CarregaDados for a walk-in
 * budget, fill the maps first. Imprimir and GeraPDF then both pass through emite, which picks the
 * layout from TipoImp and lets prepara copy the maps into the report. A map nobody loaded yields
 * empty texts, which is what makes a blank sheet; a loaded one keeps its content until it is
 * loaded again.
 */
#include "services/FrmDMChkList.h"

#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "services/DesenhosChkList.h"
#include "services/FrmImpCheckLandFrente.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QImage>

namespace {
// The kinds of the Land Rover front sheet, in the order of the models 1 to 7.
const char* const kTiposLand[7] = {"TipoDef90", "TipoDef110", "TipoDisco3", "TipoFree1", "TipoFree2", "TipoSport", "TipoVogue"};
} // namespace

TFrmDMChkList::TFrmDMChkList(TDMPrincipal& principal) : m_p(principal) {}

int TFrmDMChkList::ModeloLand(const QString& sTipo)
{
    // The number is the table index plus one: "TipoDef90" at index 0 gives 1, "TipoVogue" at index
    // 6 gives 7. The match is exact, case included.
    for (int i = 0; i < 7; ++i)
        if (sTipo == QLatin1String(kTiposLand[i]))
            return i + 1;
    return 0;
}

QString TFrmDMChkList::Layout(const QString& sTipo)
{
    // Car and truck share one layout; what tells their sheets apart is the drawing that Desenho
    // supplies.
    if (sTipo == s("TipoCarro") || sTipo == s("TipoTruck"))
        return s("CheckList");
    if (sTipo == s("TipoMoto"))
        return s("CheckListMoto");
    if (ModeloLand(sTipo) > 0)
        return s("CheckListLandFrente");
    if (sTipo == s("TipoVerso"))
        return s("CheckListLandVerso");
    return {};
}

QImage TFrmDMChkList::Desenho(const QString& sTipo)
{
    if (sTipo == s("TipoCarro"))
        return DesenhosChkList::Carro();
    if (sTipo == s("TipoTruck"))
        return DesenhosChkList::Caminhao();
    if (sTipo == s("TipoMoto"))
        return DesenhosChkList::Moto();
    // ModeloLand's 0 counts as false here, so "TipoVerso" and unknown kinds fall through to the
    // null image.
    if (const int modelo = ModeloLand(sTipo))
        return TFrmImpCheckLandFrente::DesenhoModelo(modelo);
    return {};
}

void TFrmDMChkList::AbreEmpresa()
{
    m_empresa = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
}

void TFrmDMChkList::AbreCliente(int iCodCliente)
{
    iCodCli = iCodCliente;
    m_cliente = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCliente});
}

void TFrmDMChkList::AbreVeiculo(int iCodDocumento)
{
    // The key is kept because CarregaDados reads the document through iCodOS.
    iCodOS = iCodDocumento;
    const QVariantMap doc = Sql::PrimeiraLinha(
        m_p.DBAUTO(), s("SELECT CM_VEC, CM_COR_VEC, CM_PLC_VEC, CM_ANO_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodDocumento});
    // The document's columns are renamed to the parameter names prepara looks up. When no document
    // has the key, the four entries exist but hold no value and print empty.
    m_veiculo = {{s("VEICULO"), doc.value(s("CM_VEC"))},
                 {s("COR"), doc.value(s("CM_COR_VEC"))},
                 {s("PLACA"), doc.value(s("CM_PLC_VEC"))},
                 {s("ANO"), doc.value(s("CM_ANO_VEC"))}};
}

void TFrmDMChkList::CarregaDados()
{
    const QVariantMap doc = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    // For an ordinary document the customer and vehicle already loaded stay as they are.
    if (!bOrcAvulso)
        return;
    // With the flag cleared, a second call changes nothing until the caller sets it again.
    bOrcAvulso = false;
    // The budget keeps its walk-in customer on itself: the sheet reads it from there, so no
    // stand-in row is written to the shared customer table (two stations printing at once would
    // print each other's customer).
    m_cliente = {{s("CM_COD_CLI"), iCodCli},
                 {s("CM_RAZ_SOC"), doc.value(s("CM_NOM_CLI"))},
                 {s("CM_PES_SOA"), doc.value(s("CM_PES_SOA"))},
                 {s("CM_TEL1_CLI"), doc.value(s("CM_TEL_CLI"))},
                 {s("CM_TC1_CLI"), doc.value(s("CM_CEL_CLI"))},
                 {s("CM_MAIL_CLI"), doc.value(s("CM_MAIL_CLI"))},
                 {s("CM_CNPJ_CLI"), doc.value(s("CM_CNPJ_CLI"))}};
    // The vehicle comes from the same budget, so the customer and vehicle maps describe one
    // document.
    AbreVeiculo(iCodOS);
}

bool TFrmDMChkList::emite(const std::function<bool(TRelatorio&)>& saida)
{
    // The kind is checked before the report is started, so an unknown TipoImp ends here with its
    // own message and Emite is not called.
    const QString layout = Layout(TipoImp);
    if (layout.isEmpty()) {
        m_erro = s("Tipo de check-list desconhecido: %1.").arg(TipoImp);
        return false;
    }
    return TRelatorio::Emite(m_p, layout, [this](TRelatorio& r) { return prepara(r); }, saida, m_erro);
}

bool TFrmDMChkList::prepara(TRelatorio& r)
{
    r.DefineParametro(s("CM_FAN_TAS"), m_empresa.value(s("CM_FAN_TAS")).toString().trimmed());
    // A name the map does not hold still defines its parameter, as an empty text.
    for (const char* c : {"CM_RAZ_SOC", "CM_END_CLI", "CM_TEL1_CLI", "CM_TCM_CLI", "CM_IE_CLI", "CM_CNPJ_CLI"})
        r.DefineParametro(s(c), m_cliente.value(s(c)).toString().trimmed());
    for (const char* c : {"VEICULO", "COR", "PLACA", "ANO"})
        r.DefineParametro(s(c), m_veiculo.value(s(c)).toString().trimmed());
    r.DefineParametro(s("ImgCarro"), Desenho(TipoImp));
    // Outside the Land Rover front sheets the model number passed here is 0.
    r.DefineParametro(s("MODELO"), TFrmImpCheckLandFrente::NomeModelo(ModeloLand(TipoImp)));
    return true;
}

bool TFrmDMChkList::Imprimir(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmDMChkList::GeraPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
