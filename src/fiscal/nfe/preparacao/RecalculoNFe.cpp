#include "fiscal/nfe/preparacao/RecalculoNFe.h"

#include "core/Calendario.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "taxes/TransicaoTributos.h"

#include <QDate>
#include <QStringList>

#include <initializer_list>

namespace {

const QString kSimRecalculoNFe = QStringLiteral("S");

// 0 into a column that holds something else; a null one stays null.
void ZeraRecalculoNFe(TRegistroNFe& linha, const QString& sColuna)
{
    if (linha.Numero(sColuna) != 0.0)
        linha.DefineNumero(sColuna, 0.0);
}

void ZeraVariasRecalculoNFe(TRegistroNFe& linha, const QStringList& colunas)
{
    for (const QString& c : colunas)
        ZeraRecalculoNFe(linha, c);
}

// The CFOPs of goods coming back (indicated as returns in the CFOP table): sent for repair,
// consignment, storage, exhibition, demonstration and the like, in every direction.
bool CFOPDeRetornoRecalculoNFe(const QString& sCFOP)
{
    static const QStringList finais = {QStringLiteral("902"), QStringLiteral("903"), QStringLiteral("906"), QStringLiteral("907"),
                                       QStringLiteral("909"), QStringLiteral("913"), QStringLiteral("916"), QStringLiteral("919"),
                                       QStringLiteral("921"), QStringLiteral("925"), QStringLiteral("415"), QStringLiteral("665")};
    return sCFOP.size() == 4 && QStringLiteral("1256").contains(sCFOP.at(0)) && finais.contains(sCFOP.mid(1));
}

double BaseRecalculoNFe(const TRegistroNFe& linha)
{
    return BaseLinhaNFe(linha).Reais();
}

// One of PIS, PIS ST, COFINS, COFINS ST: its percentage, per-unit rate, kind, quantity and amount.
struct TColunasImpostoRecalculoNFe {
    const char* percentual;
    const char* porUnidade;
    const char* tipo;
    const char* quantidade;
    const char* valor;
};

// CM_QTD_CONFIS_ST is spelled so in the table.
constexpr TColunasImpostoRecalculoNFe kPisCofinsRecalculoNFe[] = {
    {"CM_ALQ_PIS", "CM_ALQ_REAIS_PIS", "CM_TIP_CALC_PIS", "CM_QTD_PIS", "CM_TOT_PIS"},
    {"CM_ALQ_PIS_ST", "CM_ALQ_REAIS_PIS_ST", "CM_TIP_CALC_PIS_ST", "CM_QTD_PIS_ST", "CM_TOT_PIS_ST"},
    {"CM_ALQ_COFINS", "CM_ALQ_REAIS_COFINS", "CM_TIP_CALC_COFINS", "CM_QTD_COFINS", "CM_TOT_COFINS"},
    {"CM_ALQ_COFINS_ST", "CM_ALQ_REAIS_COFINS_ST", "CM_TIP_CALC_COFINS_ST", "CM_QTD_CONFIS_ST", "CM_TOT_COFINS_ST"},
};

// Clean-up groups of the ICMS columns.
const QStringList kGrupoARecalculoNFe = {QStringLiteral("CM_PER_REDU_BC_ICMS"), QStringLiteral("CM_BC_ICMS"),
                                         QStringLiteral("CM_ALQ_ICMS"), QStringLiteral("CM_TOT_ICMS")};
const QStringList kGrupoBRecalculoNFe = {QStringLiteral("CM_PER_BC_OPE_PROPRIA")};
const QStringList kGrupoCRecalculoNFe = {QStringLiteral("CM_PER_REDU_BC_ICMS_ST"), QStringLiteral("CM_PER_MRG_ICMS_ST"),
                                         QStringLiteral("CM_BC_ICMS_ST"), QStringLiteral("CM_ALQ_ICMS_ST"),
                                         QStringLiteral("CM_TOT_ICMS_ST")};
const QStringList kGrupoDRecalculoNFe = {QStringLiteral("CM_BC_ICMS_ST_RET_UF_REM"), QStringLiteral("CM_TOT_ICMS_ST_RET_UF_REM"),
                                         QStringLiteral("CM_BC_ICMS_ST_RET_UF_DEST"), QStringLiteral("CM_TOT_ICMS_ST_RET_UF_DEST")};
// The ST retained earlier, as the purchase carried it: base, amount, the consumer's rate, the
// substitute's own ICMS.
const QStringList kGrupoERecalculoNFe = {QStringLiteral("CM_BC_ICMS_ST_RET_ANT"), QStringLiteral("CM_TOT_ICMS_ST_RET_ANT"),
                                         QStringLiteral("CM_ALQ_ICMS_ST_RET_ANT"), QStringLiteral("CM_VAL_ICMS_SUBSTITUTO")};
const QStringList kGrupoFRecalculoNFe = {QStringLiteral("CM_ALQ_CRED_SN"), QStringLiteral("CM_VAL_CRED_ICMS_SN")};

} // namespace

QString TRecalculoNFe::SituacaoICMS(const TRegistroNFe& linha) const
{
    if (linha.Texto(QStringLiteral("CM_REG_TRI")) != kSimRecalculoNFe)
        return linha.Texto(QStringLiteral("CM_CST"));
    if (m_prep.Documento().NFCe() && linha.Nulo(QStringLiteral("CM_CSOSN")))
        return linha.Texto(QStringLiteral("CM_CST")).trimmed();
    return linha.Nulo(QStringLiteral("CM_CSOSN")) ? QString() : QString::number(linha.Inteiro(QStringLiteral("CM_CSOSN")));
}

void TRecalculoNFe::RecalculaPisCofins(TRegistroNFe& linha, double dBase)
{
    const double dQtd = linha.Numero(QStringLiteral("CM_QTD_VND"));
    for (const TColunasImpostoRecalculoNFe& c : kPisCofinsRecalculoNFe) {
        const QString sValor = QString::fromLatin1(c.valor);
        const double dPerc = linha.Numero(QString::fromLatin1(c.percentual));
        const double dPorUnidade = linha.Numero(QString::fromLatin1(c.porUnidade));
        if (dPerc <= 0 && dPorUnidade <= 0) {
            ZeraRecalculoNFe(linha, sValor);
            continue;
        }
        if (linha.Inteiro(QString::fromLatin1(c.tipo)) != 1) {
            linha.DefineNumero(QString::fromLatin1(c.quantidade), dQtd);
            if (dQtd > 0 && dPorUnidade > 0)
                linha.DefineNumero(sValor, dQtd * dPorUnidade);
            else
                ZeraRecalculoNFe(linha, sValor);
        } else if (dBase > 0 && dPerc > 0) {
            linha.DefineNumero(sValor, dBase * dPerc / 100);
        } else {
            ZeraRecalculoNFe(linha, sValor);
        }
    }
}

void TRecalculoNFe::ICMSProprio(TRegistroNFe& linha)
{
    const double dBC = linha.Numero(QStringLiteral("CM_BC_ICMS"));
    const double dAlq = linha.Numero(QStringLiteral("CM_ALQ_ICMS"));
    if (dBC > 0 && dAlq > 0)
        linha.DefineNumero(QStringLiteral("CM_TOT_ICMS"), dBC * dAlq / 100);
    else
        ZeraRecalculoNFe(linha, QStringLiteral("CM_TOT_ICMS"));
}

void TRecalculoNFe::RetidoNaQuantidade(TRegistroNFe& linha)
{
    // The ST retained earlier belongs to the goods: a quantity changed takes it along, unless the
    // same edit typed the retained values themselves.
    const QString sQtd = QStringLiteral("CM_QTD_VND");
    const double dAntes = linha.Gravado(sQtd).toDouble();
    const double dAgora = linha.Numero(sQtd);
    if (linha.Novo() || dAntes <= 0 || dAgora <= 0 || dAntes == dAgora)
        return;
    const QStringList valores = {QStringLiteral("CM_BC_ICMS_ST_RET_ANT"), QStringLiteral("CM_VAL_ICMS_SUBSTITUTO"),
                                 QStringLiteral("CM_TOT_ICMS_ST_RET_ANT")};
    for (const QString& c : valores)
        if (linha.Alteradas().contains(c))
            return;
    for (const QString& c : valores)
        linha.DefineNumero(c, Texto::RoundTo2(linha.Numero(c) * dAgora / dAntes));
}

void TRecalculoNFe::ICMSDiferido(TRegistroNFe& linha)
{
    // The operation's ICMS on the base, the deferred share of it, and what is due now: the
    // difference, never the operation's whole ICMS (the authority refuses that, 353).
    const double dBC = linha.Numero(QStringLiteral("CM_BC_ICMS"));
    const double dAlq = linha.Numero(QStringLiteral("CM_ALQ_ICMS"));
    const double dOperacao = dBC > 0 && dAlq > 0 ? Texto::RoundTo2(dBC * dAlq / 100) : 0.0;
    const double dPercDif = linha.Numero(QStringLiteral("CM_PERC_ICMS_DIF"));
    const double dDiferido = dPercDif > 0 ? Texto::RoundTo2(dOperacao * dPercDif / 100) : 0.0;
    linha.DefineNumero(QStringLiteral("CM_VAL_ICMS_OPE"), dOperacao);
    linha.DefineNumero(QStringLiteral("CM_VAL_ICMS_DIF"), dDiferido);
    linha.DefineNumero(QStringLiteral("CM_TOT_ICMS"), dOperacao - dDiferido);
}

void TRecalculoNFe::BaseReduzida(TRegistroNFe& linha, double dBase)
{
    const double dRed = linha.Numero(QStringLiteral("CM_PER_REDU_BC_ICMS"));
    linha.DefineNumero(QStringLiteral("CM_BC_ICMS"), dRed > 0 ? dBase - dBase * dRed / 100 : dBase);
}

bool TRecalculoNFe::IpiZonaFranca(const TRegistroNFe& linha)
{
    const int iCodEST = linha.Inteiro(QStringLiteral("CM_COD_EST"));
    // A service line's code is the service's.
    if (iCodEST <= 0 || linha.Texto(QStringLiteral("CM_PC_SV")).trimmed() != QLatin1String("PC"))
        return false;
    return m_prep
               .ValorCadastro(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD P JOIN TAB_IPI_PROD I ON I.CM_COD_EST = P.CM_COD_EST "
                                             "WHERE P.CM_COD_EST = ? AND COALESCE(P.CM_IPI_PDR, 'N') <> 'S' AND I.CM_IPI_ZFM = 'S'"),
                              {iCodEST})
               .toInt()
           > 0;
}

QString TRecalculoNFe::TributosDoDia(TRegistroNFe& linha)
{
    const QDate dEmissao = m_prep.Documento().Cabecalho().Valor(QStringLiteral("CM_DAT_EMI")).toDate();
    const bool bNFCe = m_prep.Documento().NFCe();
    // What the user typed or the line kept: a rate, a value per unit or an amount.
    const auto algum = [&](std::initializer_list<const char*> colunas) {
        for (const char* c : colunas)
            if (linha.Numero(QString::fromLatin1(c)) != 0)
                return true;
        return false;
    };
    const bool bPisCofins = algum({"CM_ALQ_PIS", "CM_ALQ_REAIS_PIS", "CM_TOT_PIS", "CM_ALQ_COFINS", "CM_ALQ_REAIS_COFINS", "CM_TOT_COFINS",
                                   "CM_ALQ_PIS_ST", "CM_ALQ_REAIS_PIS_ST", "CM_TOT_PIS_ST", "CM_ALQ_COFINS_ST",
                                   "CM_ALQ_REAIS_COFINS_ST", "CM_TOT_COFINS_ST"});
    QStringList avisos;
    if (m_prep.PisCofins().Extingue(linha) && bPisCofins)
        avisos << s("o PIS e a COFINS saíram: extintos desde %1 (%2)")
                      .arg(Calendario::Inicio(TransicaoTributos::kPisCofinsExtintos, QStringLiteral("*"), QStringLiteral("1"))
                               .toString(QStringLiteral("dd/MM/yyyy")),
                           Calendario::Ato(TransicaoTributos::kPisCofinsExtintos, QStringLiteral("*"), dEmissao));
    const bool bIpi = algum({"CM_ALQ_IPI", "CM_VAL_UNI_IPI", "CM_TOT_IPI"});
    if (!bNFCe && bIpi && TransicaoTributos::IpiZero(dEmissao, QStringLiteral("NFe")) && !IpiZonaFranca(linha)) {
        linha.DefineNumero(QStringLiteral("CM_ALQ_IPI"), 0);
        linha.DefineNumero(QStringLiteral("CM_VAL_UNI_IPI"), 0);
        linha.DefineNumero(QStringLiteral("CM_TOT_IPI"), 0);
        avisos << s("o IPI foi zerado: alíquotas zero desde %1 (%2), salvo o produto de industrialização incentivada na "
                    "Zona Franca de Manaus, marcado no cadastro de IPI do produto")
                      .arg(Calendario::Inicio(TransicaoTributos::kIpiZero, QStringLiteral("*"), QStringLiteral("1"))
                               .toString(QStringLiteral("dd/MM/yyyy")),
                           Calendario::Ato(TransicaoTributos::kIpiZero, QStringLiteral("*"), dEmissao));
    }
    if (avisos.isEmpty())
        return {};
    return s("Item %1 (%2): %3.").arg(linha.Texto(QStringLiteral("CM_COD_PROD")).trimmed(),
                                      linha.Texto(QStringLiteral("CM_DES_PROD")).trimmed(), avisos.join(s("; ")));
}

void TRecalculoNFe::RecalculaProd(TRegistroNFe& linha)
{
    if (m_prep.bNaoRecalcProd)
        return;
    TributosDoDia(linha);
    linha.DefineNumero(QStringLiteral("CM_VAL_TOT"),
                       linha.Numero(QStringLiteral("CM_VAL_UNI")) * linha.Numero(QStringLiteral("CM_QTD_VND")));
    const double dBase = BaseRecalculoNFe(linha);
    const double dQtd = linha.Numero(QStringLiteral("CM_QTD_VND"));

    RecalculaPisCofins(linha, dBase);

    if (linha.Texto(QStringLiteral("CM_PROD_COMB")) == kSimRecalculoNFe) {
        const double dQtdComb = linha.Numero(QStringLiteral("CM_QTD_COMB"));
        linha.DefineNumero(QStringLiteral("CM_BC_CIDE"), dQtdComb > 0 ? dQtdComb : dQtd);
        linha.DefineCentavos(QStringLiteral("CM_VAL_CIDE"), ValorCIDELinhaNFe(linha));
    }

    const double dAlqIPI = linha.Numero(QStringLiteral("CM_ALQ_IPI"));
    const double dUniIPI = linha.Numero(QStringLiteral("CM_VAL_UNI_IPI"));
    if (dAlqIPI <= 0 && dUniIPI <= 0) {
        ZeraRecalculoNFe(linha, QStringLiteral("CM_TOT_IPI"));
    } else if (linha.Inteiro(QStringLiteral("CM_TIP_CALC_IPI")) != 1) {
        if (dQtd > 0 && dUniIPI > 0) {
            linha.DefineNumero(QStringLiteral("CM_QTD_IPI"), dQtd);
            linha.DefineNumero(QStringLiteral("CM_TOT_IPI"), dQtd * dUniIPI);
        } else {
            ZeraRecalculoNFe(linha, QStringLiteral("CM_TOT_IPI"));
        }
    } else if (dBase > 0 && dAlqIPI > 0) {
        linha.DefineNumero(QStringLiteral("CM_TOT_IPI"), dBase * dAlqIPI / 100);
    } else {
        ZeraRecalculoNFe(linha, QStringLiteral("CM_TOT_IPI"));
    }

    linha.DefineNumero(QStringLiteral("CM_BC_ICMS_INTER"), dBase);
    linha.DefineNumero(QStringLiteral("CM_ALQ_ICMS_INTERNA_INTER"), m_prep.ICMS().DevolveAlqIcmsST(linha));
    if (m_prep.Documento().Cabecalho().Inteiro(QStringLiteral("CM_DES_TINO")) == 2)
        RecalcICMSInter(linha);
    else
        ZeraVariasRecalculoNFe(linha, {QStringLiteral("CM_TOT_PART_ORIG_INTER"), QStringLiteral("CM_TOT_PART_DEST_INTER"),
                                       QStringLiteral("CM_TOT_FCP_INTER")});

    const QString sCodigo = SituacaoICMS(linha);
    if (sCodigo == QLatin1String("60") || sCodigo == QLatin1String("500"))
        RetidoNaQuantidade(linha);
    if (linha.Texto(QStringLiteral("CM_REG_TRI")) == kSimRecalculoNFe) {
        const int iCSOSN = sCodigo.toInt();
        if (iCSOSN == 101 || iCSOSN == 201) {
            const double dAlqCred = linha.Numero(QStringLiteral("CM_ALQ_CRED_SN"));
            if (dBase > 0 && dAlqCred > 0)
                linha.DefineNumero(QStringLiteral("CM_VAL_CRED_ICMS_SN"), dBase * dAlqCred / 100);
            else
                ZeraRecalculoNFe(linha, QStringLiteral("CM_VAL_CRED_ICMS_SN"));
        }
        if (iCSOSN == 900) {
            BaseReduzida(linha, dBase);
            ICMSProprio(linha);
        }
        if (iCSOSN == 201 || iCSOSN == 202 || iCSOSN == 203 || iCSOSN == 900)
            ReCalculaICMSST(linha, dBase);
        return;
    }
    if (sCodigo == QLatin1String("00") || sCodigo == QLatin1String("10") || sCodigo == QLatin1String("010")) {
        linha.DefineNumero(QStringLiteral("CM_BC_ICMS"), dBase);
        ICMSProprio(linha);
    } else if (sCodigo == QLatin1String("51")) {
        BaseReduzida(linha, dBase);
        ICMSDiferido(linha);
    } else if (sCodigo == QLatin1String("20") || sCodigo == QLatin1String("70") || sCodigo == QLatin1String("90")
               || sCodigo == QLatin1String("090")) {
        BaseReduzida(linha, dBase);
        ICMSProprio(linha);
    }
    if (sCodigo == QLatin1String("10") || sCodigo == QLatin1String("010") || sCodigo == QLatin1String("30")
        || sCodigo == QLatin1String("70") || sCodigo == QLatin1String("90") || sCodigo == QLatin1String("090"))
        ReCalculaICMSST(linha, dBase);
}

void TRecalculoNFe::RecalculaSV(TRegistroNFe& linha)
{
    // The NFC-e recomputes a service line only when it follows its values; the NF-e always does.
    if (m_prep.Documento().NFCe() && linha.Texto(QStringLiteral("CM_CALC_AUTO")) != kSimRecalculoNFe)
        return;
    TributosDoDia(linha);
    linha.DefineNumero(QStringLiteral("CM_VAL_TOT"),
                       linha.Numero(QStringLiteral("CM_VAL_UNI")) * linha.Numero(QStringLiteral("CM_QTD_VND")));
    const double dBase = BaseRecalculoNFe(linha);
    RecalculaPisCofins(linha, dBase);
    const double dAlqISS = linha.Numero(QStringLiteral("CM_ALQ_ISSQN"));
    if (dBase > 0 && dAlqISS > 0) {
        linha.DefineNumero(QStringLiteral("CM_BC_ISSQN"), dBase);
        linha.DefineNumero(QStringLiteral("CM_TOT_ISSQN"), dBase * dAlqISS / 100);
    } else {
        // No base or no rate: no tax, rather than the amount of the line's former value.
        linha.DefineNumero(QStringLiteral("CM_TOT_ISSQN"), 0.0);
    }
}

void TRecalculoNFe::ReCalculaICMSST(TRegistroNFe& linha, double dBase)
{
    ReCalculaICMSST(linha, dBase, m_prep.ICMS().DevolveAlqIcmsST(linha), m_prep.ICMS().DevolveAlqIcmsInterEstadual(linha));
}

void TRecalculoNFe::ReCalculaICMSST(TRegistroNFe& linha, double dBase, double dAlqST, double dAlqInter)
{
    const double dIPI = linha.Numero(QStringLiteral("CM_TOT_IPI"));
    double dBaseST = dBase + dIPI;
    double dValST = 0;
    if (linha.Texto(QStringLiteral("CM_SEM_MVA")) == kSimRecalculoNFe) {
        // Without margin the own operation's ICMS is taken on the ST base, IPI included.
        dValST = dBaseST * dAlqST / 100 - dBaseST * dAlqInter / 100;
    } else {
        const double dProprio = dBase * dAlqInter / 100;
        const double dRed = linha.Numero(QStringLiteral("CM_PER_REDU_BC_ICMS_ST"));
        if (dBase > 0 && dRed > 0)
            dBaseST -= dBaseST * dRed / 100;
        const double dMrg = linha.Numero(QStringLiteral("CM_PER_MRG_ICMS_ST"));
        if (dBaseST > 0 && dMrg > 0)
            dBaseST += dBaseST * dMrg / 100;
        if (dBaseST > 0 && dAlqST > 0)
            dValST = dBaseST * dAlqST / 100 - dProprio;
    }
    // The layout takes no negative tax: own ICMS above the ST ICMS leaves no ST to pay.
    if (dValST < 0)
        dValST = 0;
    linha.DefineNumero(QStringLiteral("CM_BC_ICMS_ST"), dBaseST);
    linha.DefineNumero(QStringLiteral("CM_ALQ_ICMS_ST"), dAlqST);
    linha.DefineNumero(QStringLiteral("CM_TOT_ICMS_ST"), dValST);
}

int TRecalculoNFe::PartilhaInterestadual(int iAno)
{
    if (iAno <= 2016)
        return 40;
    if (iAno == 2017)
        return 60;
    return iAno == 2018 ? 80 : 100;
}

int TRecalculoNFe::AnoDaPartilha(const TRegistroNFe& linha) const
{
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    const QDate dEmissao = cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate();
    int iAno = dEmissao.isValid() ? dEmissao.year() : RelogioFiscal::Hoje(m_prep.Principal()).year();
    const bool bNormal = cab.Nulo(QStringLiteral("CM_FIN_ALD")) || cab.Inteiro(QStringLiteral("CM_FIN_ALD")) == 1;
    if (!bNormal || CFOPDeRetornoRecalculoNFe(linha.Texto(QStringLiteral("CM_CFOP")).trimmed())) {
        // The key's year-month sits after the state's two digits.
        const QString sChave = cab.Texto(QStringLiteral("CM_CHV_NFE_REF")).trimmed();
        bool ok = false;
        const int iAnoChave = sChave.size() == 44 ? sChave.mid(2, 2).toInt(&ok) : 0;
        if (ok && iAnoChave > 0)
            iAno = 2000 + iAnoChave;
    }
    return iAno;
}

void TRecalculoNFe::RecalcICMSInter(TRegistroNFe& linha)
{
    const double dBase = linha.Numero(QStringLiteral("CM_BC_ICMS_INTER"));
    const double dInterna = linha.Numero(QStringLiteral("CM_ALQ_ICMS_INTERNA_INTER"));
    const double dInter = linha.Numero(QStringLiteral("CM_ALQ_ICMS_INTER"));
    // The authority takes no other share than the law's for the year, whatever a table held.
    if (!linha.Nulo(QStringLiteral("CM_ALQ_ICMS_INTER")))
        linha.DefineNumero(QStringLiteral("CM_PERC_PARTILHA_INTER"), PartilhaInterestadual(AnoDaPartilha(linha)));
    const double dPartilha = linha.Numero(QStringLiteral("CM_PERC_PARTILHA_INTER"));
    if (dBase > 0 && dInterna > 0 && dInter > 0 && dPartilha > 0) {
        const double dDiferenca = dBase * (dInterna - dInter) / 100;
        linha.DefineNumero(QStringLiteral("CM_TOT_PART_DEST_INTER"), Texto::RoundTo2(dDiferenca * dPartilha / 100));
        linha.DefineNumero(QStringLiteral("CM_TOT_PART_ORIG_INTER"), Texto::RoundTo2(dDiferenca * (100 - dPartilha) / 100));
    } else {
        ZeraVariasRecalculoNFe(linha, {QStringLiteral("CM_TOT_PART_DEST_INTER"), QStringLiteral("CM_TOT_PART_ORIG_INTER")});
    }
    const double dFCP = linha.Numero(QStringLiteral("CM_PERC_FCP"));
    if (dBase > 0 && dFCP > 0)
        linha.DefineNumero(QStringLiteral("CM_TOT_FCP_INTER"), Texto::RoundTo2(dBase * dFCP / 100));
    else
        ZeraRecalculoNFe(linha, QStringLiteral("CM_TOT_FCP_INTER"));
}

void TRecalculoNFe::VerificaICMS(TRegistroNFe& linha)
{
    // The NFC-e keeps what its lines were filled with: only the NF-e clears by situation.
    if (m_prep.Documento().NFCe())
        return;
    const QString c = SituacaoICMS(linha);
    // The ST retained earlier belongs to the two codes of goods whose ST was paid before.
    if (c != QLatin1String("500") && c != QLatin1String("60"))
        ZeraVariasRecalculoNFe(linha, kGrupoERecalculoNFe);
    auto e = [&](std::initializer_list<const char*> codigos) {
        for (const char* x : codigos)
            if (c == QLatin1String(x))
                return true;
        return false;
    };
    QStringList zera;
    if (c.isEmpty() || e({"102", "103", "300", "400", "500", "40", "41", "041", "50", "60"}))
        zera << kGrupoARecalculoNFe << kGrupoBRecalculoNFe << kGrupoCRecalculoNFe << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    else if (e({"101"}))
        zera << kGrupoARecalculoNFe << kGrupoBRecalculoNFe << kGrupoCRecalculoNFe << kGrupoDRecalculoNFe;
    else if (e({"201"}))
        zera << kGrupoARecalculoNFe << kGrupoBRecalculoNFe << kGrupoDRecalculoNFe;
    else if (e({"202", "203", "30"}))
        zera << kGrupoARecalculoNFe << kGrupoBRecalculoNFe << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    else if (e({"00"}))
        zera << QStringLiteral("CM_PER_REDU_BC_ICMS") << kGrupoBRecalculoNFe << kGrupoCRecalculoNFe << kGrupoDRecalculoNFe
             << kGrupoFRecalculoNFe;
    else if (e({"10"}))
        zera << QStringLiteral("CM_PER_REDU_BC_ICMS") << kGrupoBRecalculoNFe << kGrupoDRecalculoNFe;
    else if (e({"010"}))
        zera << QStringLiteral("CM_PER_REDU_BC_ICMS") << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    else if (e({"20", "51"}))
        zera << kGrupoBRecalculoNFe << kGrupoCRecalculoNFe << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    else if (e({"70", "090"}))
        zera << kGrupoBRecalculoNFe << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    else if (e({"90"}))
        zera << kGrupoDRecalculoNFe << kGrupoFRecalculoNFe;
    ZeraVariasRecalculoNFe(linha, zera);
}

bool TRecalculoNFe::PerguntaNCM(const TRegistroNFe& linha)
{
    const int iCodEst = linha.Inteiro(QStringLiteral("CM_COD_EST"));
    if (iCodEst <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(m_prep.Db(), QStringLiteral("SELECT CM_NCM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    if (!q.next())
        return false;
    const QString sNCMCadastro = q.value(0).toString().trimmed();
    q.finish();
    const QString sNCMLinha = linha.Texto(QStringLiteral("CM_NCM")).trimmed();
    // The catalogue keeps eight digits: a longer code would be refused there.
    if (sNCMCadastro == sNCMLinha || sNCMLinha.size() > 8)
        return false;
    if (!m_prep.Mensagens().Pergunta(QString::fromUtf8("Deseja atualizar o NCM no cadastro do produto(%1) de acordo com o NCM(%2) preenchido agora?")
                                         .arg(sNCMCadastro, sNCMLinha),
                                     kPergunta))
        return false;
    Sql::Consulta(m_prep.Db(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_NCM = ? WHERE CM_COD_EST = ?"), {sNCMLinha, iCodEst});
    return true;
}
