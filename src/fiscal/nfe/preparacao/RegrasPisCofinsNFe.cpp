#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"

#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/PadroesPreenchimento.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "taxes/TransicaoTributos.h"


// The names of one group: its line columns, the flag that picks the standard register, the
// registers and their columns, and its place among the fill-in defaults.
struct TRegrasPisCofinsNFe::TGrupo {
    TPadraoPreenchimento::Grupo padrao;
    bool bCofins;
    const char* sCst; // nullptr: an ST group, which has no code of its own
    const char* sTipo;
    const char* sBase;
    const char* sAliq;
    const char* sQtd;
    const char* sAliqReais;
    const char* sTot;
    const char* sFlag;
    const char* sTabProd;
    const char* sTabPdr;
    const char* sTabSv;
    const char* sTabPdrSv;
    const char* sChavePdr;
    const char* sRegPercent;
    const char* sRegReais;
};

namespace {

QString NomePisCofins(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

// Each fill-in first gives the line what the registers and defaults give (the code a Simples
// shop's notes carried keeps its CST once the contributions end), then the day's rule.
void TRegrasPisCofinsNFe::PreenchePIS(TRegistroNFe& linha)
{
    Produto(linha, Grupo(0), Grupo(1));
    Extintos(linha, Grupo(0), NFCe() ? nullptr : &Grupo(1));
}

void TRegrasPisCofinsNFe::PreencheCOFINS(TRegistroNFe& linha)
{
    Produto(linha, Grupo(2), Grupo(3));
    Extintos(linha, Grupo(2), NFCe() ? nullptr : &Grupo(3));
}

void TRegrasPisCofinsNFe::PreenchePISSV(TRegistroNFe& linha)
{
    Servico(linha, Grupo(0), Grupo(1));
    Extintos(linha, Grupo(0), NFCe() ? nullptr : &Grupo(1));
}

void TRegrasPisCofinsNFe::PreencheCOFINSSV(TRegistroNFe& linha)
{
    Servico(linha, Grupo(2), Grupo(3));
    Extintos(linha, Grupo(2), NFCe() ? nullptr : &Grupo(3));
}

void TRegrasPisCofinsNFe::PreenchePisPadrao(TRegistroNFe& linha)
{
    AplicaPadrao(linha, Grupo(0));
    Extintos(linha, Grupo(0));
}

void TRegrasPisCofinsNFe::PreencheCofinsPadrao(TRegistroNFe& linha)
{
    AplicaPadrao(linha, Grupo(2));
    Extintos(linha, Grupo(2));
}

void TRegrasPisCofinsNFe::PreenchePisSTPadrao(TRegistroNFe& linha)
{
    if (NFCe())
        return;
    AplicaPadrao(linha, Grupo(1));
    Extintos(linha, Grupo(1));
}

void TRegrasPisCofinsNFe::PreencheCofinsSTPadrao(TRegistroNFe& linha)
{
    if (NFCe())
        return;
    AplicaPadrao(linha, Grupo(3));
    Extintos(linha, Grupo(3));
}

bool TRegrasPisCofinsNFe::Extingue(TRegistroNFe& linha)
{
    const bool bExtintos = Extintos(linha, Grupo(0), NFCe() ? nullptr : &Grupo(1));
    if (bExtintos)
        Extintos(linha, Grupo(2), NFCe() ? nullptr : &Grupo(3));
    return bExtintos;
}

bool TRegrasPisCofinsNFe::Simples() const
{
    if (m_prep.iRegTriEmpresa == 0)
        m_prep.CarregaEmpresa();
    return m_prep.iRegTriEmpresa == 1 || m_prep.iRegTriEmpresa == 2 || m_prep.iRegTriEmpresa == 4;
}

bool TRegrasPisCofinsNFe::NFCe() const
{
    return m_prep.Documento().NFCe();
}

bool TRegrasPisCofinsNFe::Extintos(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo* grupoST) const
{
    const QDate dEmissao = m_prep.Documento().Cabecalho().Valor(QStringLiteral("CM_DAT_EMI")).toDate();
    const QString sDocumento = NFCe() ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    if (!TransicaoTributos::PisCofinsExtintos(dEmissao, sDocumento))
        return false;
    for (const TGrupo* g : {&grupo, grupoST}) {
        if (!g)
            continue;
        if (g->sCst) {
            const QString sColuna = NomePisCofins(g->sCst);
            const TransicaoTributos::TContribuicaoExtinta c =
                TransicaoTributos::ContribuicaoExtinta(dEmissao, sDocumento, !NFCe() && Simples(), linha.Texto(sColuna).trimmed());
            // A calendar's code of another form is told by the emission, which stops on it.
            if (c.sErro.isEmpty())
                linha.Define(sColuna, c.sCst.isEmpty() ? QVariant() : QVariant(c.sCst));
        }
        linha.Define(NomePisCofins(g->sTipo), QVariant());
        for (const char* sColuna : {g->sBase, g->sAliq, g->sQtd, g->sAliqReais, g->sTot})
            linha.DefineNumero(NomePisCofins(sColuna), 0);
    }
    return true;
}

void TRegrasPisCofinsNFe::Produto(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo& grupoST)
{
    const int iCodEST = linha.Inteiro(QStringLiteral("CM_COD_EST"));
    const bool bST = !NFCe();
    const QVariantMap prod = iCodEST < 1 ? QVariantMap()
        : m_prep.LinhaCadastro(QStringLiteral("SELECT CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR "
                                                         "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                             {iCodEST});
    if (prod.isEmpty()) {
        AplicaPadrao(linha, grupo);
        if (bST)
            AplicaPadrao(linha, grupoST);
        return;
    }
    if (!AplicaRegistro(linha, grupo, false, iCodEST, prod.value(NomePisCofins(grupo.sFlag)).toString()))
        AplicaPadrao(linha, grupo);
    if (bST && !AplicaRegistro(linha, grupoST, false, iCodEST, prod.value(NomePisCofins(grupoST.sFlag)).toString()))
        AplicaPadrao(linha, grupoST);
}

void TRegrasPisCofinsNFe::Servico(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo& grupoST)
{
    const int iCodSV = linha.Inteiro(QStringLiteral("CM_COD_EST"));
    if (iCodSV <= 0)
        return;
    const QVariantMap sv =
        m_prep.LinhaCadastro(QStringLiteral("SELECT CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR "
                                                       "FROM TAB_CAD_SV WHERE CM_COD_SV = ?"),
                           {iCodSV});
    if (sv.isEmpty())
        return;
    // Services have no fill-in defaults: without a row the line's PIS stays as it is.
    AplicaRegistro(linha, grupo, true, iCodSV, sv.value(NomePisCofins(grupo.sFlag)).toString());
    if (!NFCe())
        AplicaRegistro(linha, grupoST, true, iCodSV, sv.value(NomePisCofins(grupoST.sFlag)).toString());
}

bool TRegrasPisCofinsNFe::AplicaRegistro(TRegistroNFe& linha, const TGrupo& g, bool bServico, int iCodigo, const QString& sFlag)
{
    const bool bPadrao = sFlag.trimmed() == QLatin1String("S");
    const QString sColunas = QStringLiteral("CM_COD_SITU, CM_TIP_CALC, %1 AS PERCENT, %2 AS REAIS")
                                 .arg(NomePisCofins(g.sRegPercent), NomePisCofins(g.sRegReais));
    QVariantMap reg;
    if (bPadrao) {
        reg = m_prep.LinhaCadastro(QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY %3")
                                                  .arg(sColunas, NomePisCofins(bServico ? g.sTabPdrSv : g.sTabPdr), NomePisCofins(g.sChavePdr)));
    } else {
        reg = m_prep.LinhaCadastro(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = ?")
                                                  .arg(sColunas, NomePisCofins(bServico ? g.sTabSv : g.sTabProd),
                                                       bServico ? QStringLiteral("CM_COD_SV") : QStringLiteral("CM_COD_EST")),
                                 {iCodigo});
    }
    if (reg.isEmpty())
        return false;

    if (g.sCst)
        linha.Define(NomePisCofins(g.sCst), reg.value(QStringLiteral("CM_COD_SITU")).toString().trimmed());
    // Any kind but "PR" is a value per unit of the quantity sold.
    const bool bPorValor = reg.value(QStringLiteral("CM_TIP_CALC")).toString().trimmed() != QLatin1String("PR");
    // COFINS has always taken the percentage kind from its own row before looking at the rate.
    if (!bPorValor && g.bCofins && !bPadrao)
        linha.Define(NomePisCofins(g.sTipo), 1);
    Calcula(linha, g, bPorValor, TCentavos::DeColuna(reg.value(QStringLiteral("REAIS"))), reg.value(QStringLiteral("PERCENT")).toDouble());
    return true;
}

void TRegrasPisCofinsNFe::Calcula(TRegistroNFe& linha, const TGrupo& g, bool bPorValor, TCentavos valor, double dAliq)
{
    if (bPorValor) {
        const double dQtd = linha.Numero(QStringLiteral("CM_QTD_VND"));
        if (valor.Positivo() && dQtd > 0) {
            linha.Define(NomePisCofins(g.sTipo), 2);
            linha.DefineCentavos(NomePisCofins(g.sAliqReais), valor);
            linha.DefineNumero(NomePisCofins(g.sQtd), dQtd);
            linha.DefineNumero(NomePisCofins(g.sTot), dQtd * valor.Reais());
            return;
        }
    } else {
        const TCentavos base = BaseLinhaNFe(linha);
        if (dAliq > 0 && base.Positivo()) {
            linha.Define(NomePisCofins(g.sTipo), 1);
            linha.DefineCentavos(NomePisCofins(g.sBase), base);
            linha.DefineNumero(NomePisCofins(g.sAliq), dAliq);
            linha.DefineNumero(NomePisCofins(g.sTot), base.Reais() * dAliq / 100.0);
            return;
        }
    }
    // Nothing to work on: no amount either, rather than the one of an earlier fill-in.
    linha.DefineNumero(NomePisCofins(g.sTot), 0);
}

void TRegrasPisCofinsNFe::AplicaPadrao(TRegistroNFe& linha, const TGrupo& g)
{
    std::shared_ptr<const TPadraoPreenchimento> padrao;
    if (NFCe()) {
        padrao = m_prep.PadraoPreenchimento(TTipoPadrao::NFCe, QString());
    } else {
        if (!m_prep.CarregaPadrao())
            return;
        padrao = m_prep.PadraoPreenchimento(TTipoPadrao::NFe, m_prep.sPadrao);
    }
    if (!padrao)
        return;
    const TPadraoPreenchimento& p = *padrao;
    if (g.sCst) {
        const QString sCst = g.bCofins ? p.cstCofins : p.cstPis;
        // The NFC-e's "-1" is a situation not informed: no default at all.
        if (NFCe() && sCst == QLatin1String("-1"))
            return;
        linha.Define(NomePisCofins(g.sCst), sCst);
    }
    const TCalculoPadrao& calc = p.grupos[g.padrao];
    if (calc.calculo == TPadroesPreenchimento::NaoCalcular())
        return;
    Calcula(linha, g, calc.calculo == TPadroesPreenchimento::kValor, calc.valor, calc.percentual);
}

TPaineisCalculoNFe PaineisCalculoNFe(const TRegistroNFe* linha, const QString& sColunaTipo)
{
    TPaineisCalculoNFe p;
    if (!linha)
        return p;
    p.bTotal = true;
    p.bReais = linha->Inteiro(sColunaTipo) == 2;
    p.bPercentual = !p.bReais;
    return p;
}

TPaineisPisCofinsNFe TRegrasPisCofinsNFe::CarregaPIS(const TRegistroNFe* linha, bool bNFCe)
{
    TPaineisPisCofinsNFe p;
    p.normal = PaineisCalculoNFe(linha, QStringLiteral("CM_TIP_CALC_PIS"));
    if (!bNFCe)
        p.st = PaineisCalculoNFe(linha, QStringLiteral("CM_TIP_CALC_PIS_ST"));
    return p;
}

TPaineisPisCofinsNFe TRegrasPisCofinsNFe::CarregaCOFINS(const TRegistroNFe* linha, bool bNFCe)
{
    TPaineisPisCofinsNFe p;
    p.normal = PaineisCalculoNFe(linha, QStringLiteral("CM_TIP_CALC_COFINS"));
    if (!bNFCe)
        p.st = PaineisCalculoNFe(linha, QStringLiteral("CM_TIP_CALC_COFINS_ST"));
    return p;
}

const TRegrasPisCofinsNFe::TGrupo& TRegrasPisCofinsNFe::Grupo(int i)
{
    using G = TPadraoPreenchimento;
    static const TRegrasPisCofinsNFe::TGrupo grupos[4] = {
        {G::PIS, false, "CM_CST_PIS", "CM_TIP_CALC_PIS", "CM_BC_PIS", "CM_ALQ_PIS", "CM_QTD_PIS", "CM_ALQ_REAIS_PIS", "CM_TOT_PIS",
         "CM_PIS_PDR", "TAB_PIS_PROD", "TAB_PIS_PDR", "TAB_PIS_SV", "TAB_PIS_PDR_SV", "CM_COD_PIS_PDR", "CM_ALQ_PIS_PER_CENT",
         "CM_ALQ_PIS_REAIS"},
        {G::PISST, false, nullptr, "CM_TIP_CALC_PIS_ST", "CM_BC_PIS_ST", "CM_ALQ_PIS_ST", "CM_QTD_PIS_ST", "CM_ALQ_REAIS_PIS_ST",
         "CM_TOT_PIS_ST", "CM_PIS_ST_PDR", "TAB_PIS_ST_PROD", "TAB_PIS_ST_PDR", "TAB_PIS_ST_SV", "TAB_PIS_ST_PDR_SV",
         "CM_COD_PIS_ST_PDR", "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS"},
        {G::COFINS, true, "CM_CST_COFINS", "CM_TIP_CALC_COFINS", "CM_BC_COFINS", "CM_ALQ_COFINS", "CM_QTD_COFINS",
         "CM_ALQ_REAIS_COFINS", "CM_TOT_COFINS", "CM_COFINS_PDR", "TAB_COFINS_PROD", "TAB_COFINS_PDR", "TAB_COFINS_SV",
         "TAB_COFINS_PDR_SV", "CM_COD_COFINS_PDR", "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS"},
        {G::COFINSST, true, nullptr, "CM_TIP_CALC_COFINS_ST", "CM_BC_COFINS_ST", "CM_ALQ_COFINS_ST", "CM_QTD_CONFIS_ST",
         "CM_ALQ_REAIS_COFINS_ST", "CM_TOT_COFINS_ST", "CM_COFINS_ST_PDR", "TAB_COFINS_ST_PROD", "TAB_COFINS_ST_PDR",
         "TAB_COFINS_ST_SV", "TAB_COFINS_ST_PDR_SV", "CM_COD_COFINS_ST_PDR", "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS"},
    };
    return grupos[i];
}
