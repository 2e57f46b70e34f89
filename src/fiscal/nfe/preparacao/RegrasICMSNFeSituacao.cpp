// The situation code of a product line and the values each code takes from the product's ICMS
// rows; ST from the tax standard; the interstate sharing data; the NFC-e's ICMS row.
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RecalculoNFe.h"
#include "fiscal/nfe/preparacao/StRetidoNFe.h"

#include <algorithm>

namespace {

double BaseSituacaoICMS(const TRegistroNFe& linha)
{
    return BaseLinhaNFe(linha).Reais();
}

QString NomeProdutoSituacaoICMS(const TRegistroNFe& linha)
{
    const QString sDes = linha.Texto(s("CM_DES_PROD")).trimmed();
    const QString sCod = linha.Texto(s("CM_COD_PROD")).trimmed();
    if (sDes.isEmpty())
        return sCod.isEmpty() ? QString::number(linha.Inteiro(s("CM_COD_EST"))) : sCod;
    return sCod.isEmpty() ? sDes : sCod + s(" - ") + sDes;
}

// The CSOSN of a Simples line as text, else its CST.
QString CodigoSituacaoICMS(const TRegistroNFe& linha)
{
    if (linha.Texto(s("CM_REG_TRI")) == QLatin1String("S"))
        return linha.Nulo(s("CM_CSOSN")) ? QString() : QString::number(linha.Inteiro(s("CM_CSOSN")));
    return linha.Texto(s("CM_CST")).trimmed();
}

// Own ICMS: the base (reduced by the register's percentage when bReducao), the rate and the
// amount; no base or no rate gives no ICMS, not the amount of a former rate.
void BaseEIcmsSituacao(TRegistroNFe& linha, const QVariantMap& reg, bool bReducao)
{
    const double dBase = BaseSituacaoICMS(linha);
    if (bReducao) {
        linha.DefineNumero(s("CM_PER_REDU_BC_ICMS"), reg.value(s("CM_PER_REDU_BC_ICMS")).toDouble());
        const double dRed = linha.Numero(s("CM_PER_REDU_BC_ICMS"));
        linha.DefineNumero(s("CM_BC_ICMS"), dRed > 0 ? dBase - dBase * dRed / 100 : dBase);
    } else {
        linha.DefineNumero(s("CM_BC_ICMS"), dBase);
    }
    linha.DefineNumero(s("CM_ALQ_ICMS"), reg.value(s("CM_ALQ_ICMS")).toDouble());
    const double dBc = linha.Numero(s("CM_BC_ICMS"));
    const double dAlq = linha.Numero(s("CM_ALQ_ICMS"));
    linha.DefineNumero(s("CM_TOT_ICMS"), dBc > 0 && dAlq > 0 ? dBc * dAlq / 100 : 0.0);
}

} // namespace

void TRegrasICMSNFe::PreencheICMS(TRegistroNFe& linha)
{
    if (m_prep.Documento().NFCe()) {
        PreencheICMSNFCe(linha);
        return;
    }
    const TSituacaoPadrao reg = SituacaoPadraoProduto(linha.Inteiro(s("CM_COD_EST")));
    if (!reg.bExiste) {
        PreencheICMSPadrao(linha);
        return;
    }
    const QString sCodSitu = reg.sCodigo;
    if (reg.sTipo == QLatin1String("SIMPLES")) {
        linha.Define(s("CM_REG_TRI"), s("S"));
        bool ok = false;
        const int iCSOSN = sCodSitu.toInt(&ok);
        linha.Define(s("CM_CSOSN"), ok ? QVariant(iCSOSN) : QVariant());
    } else {
        linha.Define(s("CM_REG_TRI"), s("N"));
        linha.Define(s("CM_CST"), sCodSitu);
    }
    m_prep.GravaProduto(linha);
    CarregaSituTrib(linha, sCodSitu);
    m_prep.GravaProduto(linha);
}

void TRegrasICMSNFe::PreencheICMSPadrao(TRegistroNFe& linha)
{
    const QVariantMap padrao = LinhaPadrao();
    if (padrao.isEmpty())
        return;
    const QString sCodigo = padrao.value(s("CM_CST_CSOSN")).toString();
    bool ok = false;
    const int iCodigo = sCodigo.trimmed().toInt(&ok);
    const bool bSimples = ok ? iCodigo >= 100 : ValidaCSOSN(sCodigo);
    if (bSimples) {
        linha.Define(s("CM_REG_TRI"), s("S"));
        linha.Define(s("CM_CSOSN"), ok ? QVariant(iCodigo) : QVariant());
    } else {
        linha.Define(s("CM_REG_TRI"), s("N"));
        linha.Define(s("CM_CST"), sCodigo.trimmed());
    }
    m_prep.GravaProduto(linha);
}

void TRegrasICMSNFe::AbreTribProd(int iCodEst, const QString& sCodSitu)
{
    m_tribProd = m_prep.LinhaCadastro(s("SELECT FIRST 1 * FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? AND CM_COD_SITU = ? "
                                                   "ORDER BY CM_COD_TRIB_PROD"),
                                    {iCodEst, sCodSitu});
}

std::optional<int> TRegrasICMSNFe::InteiroDoRegistro(const TRegistroNFe& linha, const QVariantMap& reg, const QString& sColuna,
                                                     const QString& sCampo)
{
    const QString sTexto = reg.value(sColuna).toString().trimmed();
    if (sTexto.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int i = sTexto.toInt(&ok);
    if (ok)
        return i;
    m_prep.Mensagens().Informacao(s("O ICMS do produto %1 (situação %2) tem %3 inválida: \"%4\". "
                                    "O campo ficou em branco na NF-e; corrija o cadastro do produto.")
                                      .arg(NomeProdutoSituacaoICMS(linha), reg.value(s("CM_COD_SITU")).toString().trimmed(), sCampo,
                                           sTexto),
                                  kAviso);
    return std::nullopt;
}

void TRegrasICMSNFe::DefineInteiroDoRegistro(TRegistroNFe& linha, const QString& sColunaLinha, const QVariantMap& reg,
                                             const QString& sColuna, const QString& sCampo)
{
    const std::optional<int> i = InteiroDoRegistro(linha, reg, sColuna, sCampo);
    linha.Define(sColunaLinha, i ? QVariant(*i) : QVariant());
}

void TRegrasICMSNFe::IcmsProprio(TRegistroNFe& linha, const QVariantMap& reg, bool bReducao)
{
    DefineInteiroDoRegistro(linha, s("CM_MOD_BC"), reg, s("CM_MOD_BC_ICMS"), s("a modalidade da base de cálculo"));
    BaseEIcmsSituacao(linha, reg, bReducao);
}

void TRegrasICMSNFe::CreditoSimples(TRegistroNFe& linha, const QVariantMap& reg)
{
    linha.DefineNumero(s("CM_ALQ_CRED_SN"), reg.value(s("CM_ALQ_CRED")).toDouble());
    const double dBase = BaseSituacaoICMS(linha);
    const double dAlq = linha.Numero(s("CM_ALQ_CRED_SN"));
    linha.DefineNumero(s("CM_VAL_CRED_ICMS_SN"), dBase > 0 && dAlq > 0 ? dBase * dAlq / 100 : 0.0);
}

void TRegrasICMSNFe::RetidoAnteriormente(TRegistroNFe& linha, const QVariantMap& reg)
{
    const double dBase = (linha.Centavos(s("CM_VAL_TOT")) + linha.Centavos(s("CM_TOT_FRETE"))).Reais();
    linha.DefineNumero(s("CM_BC_ICMS_ST_RET_ANT"), dBase + linha.Numero(s("CM_VAL_IVA")) * dBase / 100);
    // CM_BC_ICMS_OPE_PROP is, for this code, the rate of the supplier's own operation.
    const double dProprio = Texto::RoundTo2(dBase * reg.value(s("CM_BC_ICMS_OPE_PROP")).toDouble() / 100);
    const double dAlqST = reg.value(s("CM_ALQ_ICMS_ST")).toDouble();
    const double dRetido = Texto::RoundTo2(linha.Numero(s("CM_BC_ICMS_ST_RET_ANT")) * dAlqST / 100 - dProprio);
    linha.DefineNumero(s("CM_TOT_ICMS_ST_RET_ANT"), std::max(dRetido, 0.0));
    linha.DefineNumero(s("CM_ALQ_ICMS_ST_RET_ANT"), dAlqST);
    linha.DefineNumero(s("CM_VAL_ICMS_SUBSTITUTO"), std::max(dProprio, 0.0));
}

bool TRegrasICMSNFe::RetidoDaCompra(TRegistroNFe& linha)
{
    const double dQtd = linha.Numero(s("CM_QTD_VND"));
    const std::optional<TStRetidoNFe> r = dQtd > 0 ? StRetidoNFe::DaCompra(m_prep.Db(), linha.Inteiro(s("CM_COD_EST")))
                                                   : std::nullopt;
    if (!r)
        return false;
    linha.DefineNumero(s("CM_BC_ICMS_ST_RET_ANT"), Texto::RoundTo2(r->dBase * dQtd));
    linha.DefineNumero(s("CM_ALQ_ICMS_ST_RET_ANT"), r->dAliquota);
    linha.DefineNumero(s("CM_VAL_ICMS_SUBSTITUTO"), Texto::RoundTo2(r->dSubstituto * dQtd));
    linha.DefineNumero(s("CM_TOT_ICMS_ST_RET_ANT"), Texto::RoundTo2(r->dRetido * dQtd));
    return true;
}

void TRegrasICMSNFe::CarregaSituTrib(TRegistroNFe& linha)
{
    CarregaSituTrib(linha, CodigoSituacaoICMS(linha));
}

void TRegrasICMSNFe::CarregaSituTrib(TRegistroNFe& linha, const QString& sCodSitu)
{
    if (linha.Nulo(s("CM_COD_EST"))) {
        m_prep.Mensagens().Informacao(s("Função não disponível em notas antigas."), kAviso);
        return;
    }
    const int iCodEst = linha.Inteiro(s("CM_COD_EST"));
    if (iCodEst <= 0)
        return;
    const QString sCod = sCodSitu.trimmed();
    // Goods whose ST was paid before carry what their purchase says of it; the product's row
    // estimates it (CSOSN 500) only when no purchase does.
    if ((sCod == QLatin1String("60") || sCod == QLatin1String("500")) && RetidoDaCompra(linha))
        return;
    AbreTribProd(iCodEst, sCod);
    if (m_tribProd.isEmpty())
        return;
    const QVariantMap reg = m_tribProd;

    auto e = [&](std::initializer_list<const char*> codigos) {
        return std::any_of(codigos.begin(), codigos.end(), [&](const char* c) { return sCod == QLatin1String(c); });
    };
    auto propria = [&](bool bReducao) { IcmsProprio(linha, reg, bReducao); };
    auto operacaoPropria = [&] { linha.DefineNumero(s("CM_PER_BC_OPE_PROPRIA"), reg.value(s("CM_BC_ICMS_OPE_PROP")).toDouble()); };
    auto ufST = [&] { linha.Define(s("CM_UF_DEV_ICMS_ST"), reg.value(s("CM_UF_ICMS_ST")).toString().trimmed()); };
    auto st = [&] { CalculaICMSST(linha); };

    if (e({"101"})) {
        CreditoSimples(linha, reg);
    } else if (e({"201"})) {
        CreditoSimples(linha, reg);
        st();
    } else if (e({"202", "203"})) {
        st();
    } else if (e({"500"})) {
        RetidoAnteriormente(linha, reg);
    } else if (e({"900"})) {
        linha.DefineNumero(s("CM_ALQ_CRED_SN"), reg.value(s("CM_ALQ_CRED")).toDouble());
        propria(true);
        st();
    } else if (e({"00"})) {
        propria(false);
    } else if (e({"10"})) {
        propria(false);
        st();
    } else if (e({"010"})) {
        propria(false);
        operacaoPropria();
        st();
        ufST();
    } else if (e({"20", "51"})) {
        propria(true);
    } else if (e({"30"})) {
        st();
    } else if (e({"40", "41", "50"})) {
        DefineInteiroDoRegistro(linha, s("CM_MOT_DESON_ICMS"), reg, s("CM_MOT_IVO_DESO_ICMS"), s("o motivo da desoneração"));
    } else if (e({"70", "090"})) {
        propria(true);
        st();
    } else if (e({"90"})) {
        propria(true);
        operacaoPropria();
        st();
        ufST();
    }
    // "102", "103", "300", "400", "041", "60": the code carries no values.
}

void TRegrasICMSNFe::CalculaICMSST(TRegistroNFe& linha)
{
    const int iCodEst = linha.Inteiro(s("CM_COD_EST"));
    if (m_tribProd.isEmpty() || m_tribProd.value(s("CM_COD_EST")).toInt() != iCodEst)
        AbreTribProd(iCodEst, CodigoSituacaoICMS(linha));
    if (m_tribProd.isEmpty())
        return;
    const QVariantMap& reg = m_tribProd;

    const double dBase = BaseSituacaoICMS(linha);
    const double dAlqInter = DevolveAlqIcmsInterEstadual(linha);
    double dBaseST = dBase + linha.Numero(s("CM_TOT_IPI"));
    auto grava = [&](double dBc, double dAlq, double dValor) {
        linha.DefineNumero(s("CM_BC_ICMS_ST"), dBc);
        linha.DefineNumero(s("CM_ALQ_ICMS_ST"), dAlq);
        // The layout takes no negative tax: own ICMS above the ST ICMS leaves no ST due.
        linha.DefineNumero(s("CM_TOT_ICMS_ST"), std::max(dValor, 0.0));
    };

    if (linha.Texto(s("CM_SEM_MVA")) == QLatin1String("S")) {
        const double dAlqST = DevolveAlqIcmsST(linha);
        grava(dBaseST, dAlqST, dBaseST * dAlqST / 100 - dBaseST * dAlqInter / 100);
        return;
    }

    const double dProprio = dBase * dAlqInter / 100;
    // The standard's reduction is the one this ST is computed with (and the one stored).
    linha.DefineNumero(s("CM_PER_REDU_BC_ICMS_ST"), reg.value(s("CM_PER_REDU_BC_ICMS_ST")).toDouble());
    const double dRedST = linha.Numero(s("CM_PER_REDU_BC_ICMS_ST"));
    if (dBase > 0 && dRedST > 0)
        dBaseST -= dBaseST * dRedST / 100;

    QString sUF = UFEmpresa();
    if (const QString sParte = UFParte(); !sParte.isEmpty())
        sUF = sParte;
    m_prep.sUFDestinatario = sUF;
    const double dMVA = m_prep.ValorCadastro(s("SELECT FIRST 1 CM_ALQ_MVA FROM TAB_MVA_PROD WHERE CM_COD_EST = ? AND CM_UF = ? "
                                                     "ORDER BY CM_COD_MVA"),
                                      {iCodEst, sUF})
                            .toDouble();
    linha.DefineNumero(s("CM_PER_MRG_ICMS_ST"), dMVA > 0 ? dMVA : reg.value(s("CM_PER_ADI_BC_ICMS_ST")).toDouble());
    const double dMargem = linha.Numero(s("CM_PER_MRG_ICMS_ST"));
    if (dBaseST > 0 && dMargem > 0)
        dBaseST += dBaseST * dMargem / 100;

    const double dAlqST = DevolveAlqIcmsST(linha);
    DefineInteiroDoRegistro(linha, s("CM_MOD_BC_ST"), reg, s("CM_MOD_BC_ICMS_ST"), s("a modalidade da base de cálculo do ICMS ST"));
    grava(dBaseST, dAlqST, dBaseST > 0 && dAlqST > 0 ? dBaseST * dAlqST / 100 - dProprio : 0.0);
}

void TRegrasICMSNFe::PreencheICMSInter(TRegistroNFe& linha)
{
    const QString sUF = m_prep.sUFDestinatario;
    const int iCodEst = linha.Inteiro(s("CM_COD_EST"));
    if (iCodEst > 0) {
        const QVariantMap prod = m_prep.LinhaCadastro(s("SELECT CM_FCP, CM_ICMS_INTER FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                                    {iCodEst});
        if (!prod.isEmpty()) {
            const QString sFCP = prod.value(s("CM_FCP")).toString().trimmed();
            QVariant fcp;
            if (sFCP == QLatin1String("PADRAO"))
                fcp = m_prep.ValorCadastro(s("SELECT FIRST 1 CM_FCP FROM TAB_FCP_UF WHERE CM_UF = ? ORDER BY CM_COD_FCP"), {sUF});
            else if (sFCP != QLatin1String("ISENTO"))
                fcp = m_prep.ValorCadastro(s("SELECT FIRST 1 CM_FCP FROM TAB_FCP_UF_PROD WHERE CM_COD_EST = ? AND CM_UF = ? "
                                                   "ORDER BY CM_COD_FCP_PROD"),
                                    {iCodEst, sUF});
            if (fcp.isValid())
                linha.DefineNumero(s("CM_PERC_FCP"), fcp.toDouble());

            const bool bTabelaGeral = prod.value(s("CM_ICMS_INTER")).toString().trimmed() == QLatin1String("PADRAO");
            const QVariantMap inter =
                bTabelaGeral
                    ? m_prep.LinhaCadastro(s("SELECT FIRST 1 CM_ALQ_ICMS_INTER, CM_PERC_PARTILHA_INTER FROM TAB_ICMS_INTER "
                                                        "WHERE CM_UF_DEST = ? ORDER BY CM_COD_ICMS_INTER"),
                                         {sUF})
                    : m_prep.LinhaCadastro(s("SELECT FIRST 1 CM_ALQ_ICMS_INTER, CM_PERC_PARTILHA_INTER FROM TAB_ICMS_INTER_PROD "
                                                        "WHERE CM_COD_EST = ? AND CM_UF_DEST = ? ORDER BY CM_COD_ICMS_INTER_PROD"),
                                         {iCodEst, sUF});
            if (!inter.isEmpty()) {
                // The general table holds the rate by state: imported goods take their own.
                const std::optional<double> alqImportado =
                    bTabelaGeral ? AlqInterestadualImportado(linha, UFEmpresa(), sUF) : std::nullopt;
                linha.DefineNumero(s("CM_ALQ_ICMS_INTER"), alqImportado ? *alqImportado : inter.value(s("CM_ALQ_ICMS_INTER")).toDouble());
                linha.DefineNumero(s("CM_PERC_PARTILHA_INTER"), inter.value(s("CM_PERC_PARTILHA_INTER")).toDouble());
            }
        }
    }
    linha.DefineCentavos(s("CM_BC_ICMS_INTER"), BaseLinhaNFe(linha));
    linha.DefineNumero(s("CM_ALQ_ICMS_INTERNA_INTER"), DevolveAlqIcmsST(linha));
    m_prep.Recalculo().RecalcICMSInter(linha);
}

void TRegrasICMSNFe::PreencheICMSNFCe(TRegistroNFe& linha)
{
    const int iCodEst = linha.Inteiro(s("CM_COD_EST"));
    if (iCodEst <= 0)
        return;
    const QVariant pdr = m_prep.ValorCadastro(s("SELECT CM_ICMS_NFCE_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    if (!pdr.isValid())
        return;
    const QVariantMap reg =
        pdr.toString().trimmed() == QLatin1String("S")
            ? m_prep.LinhaCadastro(s("SELECT FIRST 1 CM_MOD_BC, CM_PER_REDU_BC_ICMS, CM_ALQ_ICMS FROM TAB_ICMS_NFCE_PDR"))
            : m_prep.LinhaCadastro(s("SELECT CM_MOD_BC, CM_PER_REDU_BC_ICMS, CM_ALQ_ICMS FROM TAB_ICMS_NFCE_PROD WHERE CM_COD_EST = ?"),
                                 {iCodEst});
    if (reg.isEmpty())
        return;
    linha.Define(s("CM_MOD_BC"), reg.value(s("CM_MOD_BC")));
    BaseEIcmsSituacao(linha, reg, true);
}
