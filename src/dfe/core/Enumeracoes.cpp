// The code tables of the shared fiscal enumerations. Each table lists its positions in the order
// the conversions visit them: where a value or a code stands twice, that order decides which one
// a conversion gives (the last match), so rows are never to be sorted or merged.
#include "dfe/core/Enumeracoes.h"

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <iterator>

namespace zvConversao {

template <typename E>
using TCodigo = TCodigoEnum<E>;

// ---- identification of the document ----------------------------------------------------------------

constexpr TCodigo<TpcnTipoEmissao> kTipoEmissao[] = {
    {"1", TpcnTipoEmissao::teNormal}, {"2", TpcnTipoEmissao::teContingencia},
    {"3", TpcnTipoEmissao::teSCAN}, {"4", TpcnTipoEmissao::teDPEC}, {"5", TpcnTipoEmissao::teFSDA},
    {"6", TpcnTipoEmissao::teSVCAN}, {"7", TpcnTipoEmissao::teSVCRS},
    {"8", TpcnTipoEmissao::teSVCSP}, {"9", TpcnTipoEmissao::teOffLine}};

constexpr TCodigo<TpcnTipoAmbiente> kTipoAmbiente[] = {
    {"1", TpcnTipoAmbiente::taProducao}, {"2", TpcnTipoAmbiente::taHomologacao}};

constexpr TCodigo<TpcnProcessoEmissao> kProcessoEmissao[] = {
    {"0", TpcnProcessoEmissao::peAplicativoContribuinte}, {"1", TpcnProcessoEmissao::peAvulsaFisco},
    {"2", TpcnProcessoEmissao::peAvulsaContribuinte},
    {"3", TpcnProcessoEmissao::peContribuinteAplicativoFisco}};

constexpr TCodigo<TpcnTipoImpressao> kTipoImpressao[] = {
    {"0", TpcnTipoImpressao::tiSemGeracao}, {"1", TpcnTipoImpressao::tiRetrato},
    {"2", TpcnTipoImpressao::tiPaisagem}, {"3", TpcnTipoImpressao::tiSimplificado},
    {"4", TpcnTipoImpressao::tiNFCe}, {"5", TpcnTipoImpressao::tiMsgEletronica},
    {"4", TpcnTipoImpressao::tiNFCeA4}};

constexpr TCodigo<TpcnIndicadorPagamento> kIndicadorPagamento[] = {
    {"0", TpcnIndicadorPagamento::ipVista}, {"1", TpcnIndicadorPagamento::ipPrazo},
    {"2", TpcnIndicadorPagamento::ipOutras}};

constexpr TCodigo<TpcnDestinoOperacao> kDestinoOperacao[] = {
    {"1", TpcnDestinoOperacao::doInterna}, {"2", TpcnDestinoOperacao::doInterestadual},
    {"3", TpcnDestinoOperacao::doExterior}};

constexpr TCodigo<TpcnConsumidorFinal> kConsumidorFinal[] = {
    {"0", TpcnConsumidorFinal::cfNao}, {"1", TpcnConsumidorFinal::cfConsumidorFinal}};

constexpr TCodigo<TpcnPresencaComprador> kPresencaComprador[] = {
    {"0", TpcnPresencaComprador::pcNao}, {"1", TpcnPresencaComprador::pcPresencial},
    {"2", TpcnPresencaComprador::pcInternet}, {"3", TpcnPresencaComprador::pcTeleatendimento},
    {"4", TpcnPresencaComprador::pcEntregaDomicilio},
    {"5", TpcnPresencaComprador::pcPresencialForaEstabelecimento},
    {"9", TpcnPresencaComprador::pcOutros}};

// The empty code first: an issuer without CRT is taken as the normal regime, which writes "3".
constexpr TCodigo<TpcnCRT> kCRT[] = {
    {"", TpcnCRT::crtRegimeNormal}, {"1", TpcnCRT::crtSimplesNacional},
    {"2", TpcnCRT::crtSimplesExcessoReceita}, {"3", TpcnCRT::crtRegimeNormal}, {"4", TpcnCRT::crtSimplesMEI}};

constexpr TCodigo<TpcnindIEDest> kindIEDest[] = {
    {"1", TpcnindIEDest::inContribuinte}, {"2", TpcnindIEDest::inIsento},
    {"9", TpcnindIEDest::inNaoContribuinte}};

QString TipoEmissaoToStr(TpcnTipoEmissao valor) { return EnumValueToStr(valor, kTipoEmissao); }
TpcnTipoEmissao StrToTipoEmissao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoEmissao); }
QString TipoAmbienteToStr(TpcnTipoAmbiente valor) { return EnumValueToStr(valor, kTipoAmbiente); }
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoAmbiente); }
QString ProcessoEmissaoToStr(TpcnProcessoEmissao valor) { return EnumValueToStr(valor, kProcessoEmissao); }
TpcnProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kProcessoEmissao); }
QString TipoImpressaoToStr(TpcnTipoImpressao valor) { return EnumValueToStr(valor, kTipoImpressao); }
TpcnTipoImpressao StrToTipoImpressao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoImpressao); }
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento valor) { return EnumValueToStr(valor, kIndicadorPagamento); }
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kIndicadorPagamento); }
QString DestinoOperacaoToStr(TpcnDestinoOperacao valor) { return EnumValueToStr(valor, kDestinoOperacao); }
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kDestinoOperacao); }
QString ConsumidorFinalToStr(TpcnConsumidorFinal valor) { return EnumValueToStr(valor, kConsumidorFinal); }
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kConsumidorFinal); }
QString PresencaCompradorToStr(TpcnPresencaComprador valor) { return EnumValueToStr(valor, kPresencaComprador); }
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kPresencaComprador); }
QString CRTToStr(TpcnCRT valor) { return EnumValueToStr(valor, kCRT); }
TpcnCRT StrToCRT(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCRT); }
QString indIEDestToStr(TpcnindIEDest valor) { return EnumValueToStr(valor, kindIEDest); }
TpcnindIEDest StrToindIEDest(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kindIEDest); }

// ---- states ------------------------------------------------------------------------------------------

// The federative units with their IBGE codes, as two parallel arrays of one length.
constexpr const char* kUFs[27] = {
    "RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
    "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};
constexpr int kCodigosUF[27] = {
    11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};

int UFToCodigoUF(const QString& uf)
{
    for (int i = 0; i < 27; ++i)
        if (uf == QLatin1String(kUFs[i]))
            return kCodigosUF[i];
    return -1;
}

QString CodigoUFToUF(int codigo)
{
    for (int i = 0; i < 27; ++i)
        if (kCodigosUF[i] == codigo)
            return QLatin1String(kUFs[i]);
    return QString();
}

// ---- tax codes ------------------------------------------------------------------------------------

constexpr TCodigo<TpcnOrigemMercadoria> kOrigemMercadoria[] = {
    {"0", TpcnOrigemMercadoria::oeNacional},
    {"1", TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta},
    {"2", TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasil},
    {"3", TpcnOrigemMercadoria::oeNacionalConteudoImportacaoSuperior40},
    {"4", TpcnOrigemMercadoria::oeNacionalProcessosBasicos},
    {"5", TpcnOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40},
    {"6", TpcnOrigemMercadoria::oeEstrangeiraImportacaoDiretaSemSimilar},
    {"7", TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasilSemSimilar},
    {"8", TpcnOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70}};

// Writing and reading differ: the partition, repass and other-state values write the codes of
// their plain situations, so reading those codes gives the plain situations.
constexpr TCodigo<TpcnCSTIcms> kCSTIcmsEscrita[] = {
    {"00", TpcnCSTIcms::cst00}, {"10", TpcnCSTIcms::cst10}, {"20", TpcnCSTIcms::cst20},
    {"30", TpcnCSTIcms::cst30}, {"40", TpcnCSTIcms::cst40}, {"41", TpcnCSTIcms::cst41},
    {"50", TpcnCSTIcms::cst50}, {"51", TpcnCSTIcms::cst51}, {"60", TpcnCSTIcms::cst60},
    {"70", TpcnCSTIcms::cst70}, {"80", TpcnCSTIcms::cst80}, {"81", TpcnCSTIcms::cst81},
    {"90", TpcnCSTIcms::cst90}, {"10", TpcnCSTIcms::cstPart10}, {"90", TpcnCSTIcms::cstPart90},
    {"41", TpcnCSTIcms::cstRep41}, {"90", TpcnCSTIcms::cstICMSOutraUF}, {"SN", TpcnCSTIcms::cstICMSSN},
    {"60", TpcnCSTIcms::cstRep60}, {"02", TpcnCSTIcms::cst02}, {"15", TpcnCSTIcms::cst15},
    {"53", TpcnCSTIcms::cst53}, {"61", TpcnCSTIcms::cst61}};
constexpr TCodigo<TpcnCSTIcms> kCSTIcmsLeitura[] = {
    {"00", TpcnCSTIcms::cst00}, {"10", TpcnCSTIcms::cst10}, {"20", TpcnCSTIcms::cst20},
    {"30", TpcnCSTIcms::cst30}, {"40", TpcnCSTIcms::cst40}, {"41", TpcnCSTIcms::cst41},
    {"50", TpcnCSTIcms::cst50}, {"51", TpcnCSTIcms::cst51}, {"60", TpcnCSTIcms::cst60},
    {"70", TpcnCSTIcms::cst70}, {"80", TpcnCSTIcms::cst80}, {"81", TpcnCSTIcms::cst81},
    {"90", TpcnCSTIcms::cst90}, {"91", TpcnCSTIcms::cstICMSOutraUF}, {"SN", TpcnCSTIcms::cstICMSSN},
    {"02", TpcnCSTIcms::cst02}, {"15", TpcnCSTIcms::cst15}, {"53", TpcnCSTIcms::cst53},
    {"61", TpcnCSTIcms::cst61}};
constexpr TCodigo<TpcnCSTIcms> kCSTIcmsIdGrupo[] = {
    {"02", TpcnCSTIcms::cst00}, {"03", TpcnCSTIcms::cst10}, {"04", TpcnCSTIcms::cst20},
    {"05", TpcnCSTIcms::cst30}, {"06", TpcnCSTIcms::cst40}, {"06", TpcnCSTIcms::cst41},
    {"06", TpcnCSTIcms::cst50}, {"07", TpcnCSTIcms::cst51}, {"08", TpcnCSTIcms::cst60},
    {"09", TpcnCSTIcms::cst70}, {"10", TpcnCSTIcms::cst80}, {"11", TpcnCSTIcms::cst81},
    {"12", TpcnCSTIcms::cst90}, {"10a", TpcnCSTIcms::cstPart10}, {"10a", TpcnCSTIcms::cstPart90},
    {"10b", TpcnCSTIcms::cstRep41}, {"10b", TpcnCSTIcms::cstRep60}};

// Writing gives "0" for csosnVazio; reading takes only the empty code for it.
constexpr TCodigo<TpcnCSOSNIcms> kCSOSNIcmsEscrita[] = {
    {"0", TpcnCSOSNIcms::csosnVazio}, {"101", TpcnCSOSNIcms::csosn101},
    {"102", TpcnCSOSNIcms::csosn102}, {"103", TpcnCSOSNIcms::csosn103},
    {"201", TpcnCSOSNIcms::csosn201}, {"202", TpcnCSOSNIcms::csosn202},
    {"203", TpcnCSOSNIcms::csosn203}, {"300", TpcnCSOSNIcms::csosn300},
    {"400", TpcnCSOSNIcms::csosn400}, {"500", TpcnCSOSNIcms::csosn500},
    {"900", TpcnCSOSNIcms::csosn900}};
constexpr TCodigo<TpcnCSOSNIcms> kCSOSNIcmsLeitura[] = {
    {"", TpcnCSOSNIcms::csosnVazio}, {"101", TpcnCSOSNIcms::csosn101},
    {"102", TpcnCSOSNIcms::csosn102}, {"103", TpcnCSOSNIcms::csosn103},
    {"201", TpcnCSOSNIcms::csosn201}, {"202", TpcnCSOSNIcms::csosn202},
    {"203", TpcnCSOSNIcms::csosn203}, {"300", TpcnCSOSNIcms::csosn300},
    {"400", TpcnCSOSNIcms::csosn400}, {"500", TpcnCSOSNIcms::csosn500},
    {"900", TpcnCSOSNIcms::csosn900}};
constexpr TCodigo<TpcnCSOSNIcms> kCSOSNIcmsGrupo[] = {
    {"101", TpcnCSOSNIcms::csosn101}, {"102", TpcnCSOSNIcms::csosn102},
    {"102", TpcnCSOSNIcms::csosn103}, {"201", TpcnCSOSNIcms::csosn201},
    {"202", TpcnCSOSNIcms::csosn202}, {"202", TpcnCSOSNIcms::csosn203},
    {"102", TpcnCSOSNIcms::csosn300}, {"102", TpcnCSOSNIcms::csosn400},
    {"500", TpcnCSOSNIcms::csosn500}, {"900", TpcnCSOSNIcms::csosn900}};
constexpr TCodigo<TpcnCSOSNIcms> kCSOSNIcmsIdGrupo[] = {
    {"10c", TpcnCSOSNIcms::csosn101}, {"10d", TpcnCSOSNIcms::csosn102},
    {"10d", TpcnCSOSNIcms::csosn103}, {"10e", TpcnCSOSNIcms::csosn201},
    {"10f", TpcnCSOSNIcms::csosn202}, {"10f", TpcnCSOSNIcms::csosn203},
    {"10d", TpcnCSOSNIcms::csosn300}, {"10d", TpcnCSOSNIcms::csosn400},
    {"10g", TpcnCSOSNIcms::csosn500}, {"10h", TpcnCSOSNIcms::csosn900}};

constexpr TCodigo<TpcnDeterminacaoBaseIcms> kDeterminacaoBaseIcms[] = {
    {"0", TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado}, {"1", TpcnDeterminacaoBaseIcms::dbiPauta},
    {"2", TpcnDeterminacaoBaseIcms::dbiPrecoTabelado}, {"3", TpcnDeterminacaoBaseIcms::dbiValorOperacao}};

constexpr TCodigo<TpcnDeterminacaoBaseIcmsST> kDeterminacaoBaseIcmsST[] = {
    {"0", TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado},
    {"1", TpcnDeterminacaoBaseIcmsST::dbisListaNegativa},
    {"2", TpcnDeterminacaoBaseIcmsST::dbisListaPositiva},
    {"3", TpcnDeterminacaoBaseIcmsST::dbisListaNeutra},
    {"4", TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado},
    {"5", TpcnDeterminacaoBaseIcmsST::dbisPauta},
    {"6", TpcnDeterminacaoBaseIcmsST::dbisValorOperacao}};

// Codes 13 to 15 and 17 to 89 do not exist.
constexpr TCodigo<TpcnMotivoDesoneracaoICMS> kMotivoDesoneracaoICMS[] = {
    {"1", TpcnMotivoDesoneracaoICMS::mdiTaxi},
    {"2", TpcnMotivoDesoneracaoICMS::mdiDeficienteFisico},
    {"3", TpcnMotivoDesoneracaoICMS::mdiProdutorAgropecuario},
    {"4", TpcnMotivoDesoneracaoICMS::mdiFrotistaLocadora},
    {"5", TpcnMotivoDesoneracaoICMS::mdiDiplomaticoConsular},
    {"6", TpcnMotivoDesoneracaoICMS::mdiAmazoniaLivreComercio},
    {"7", TpcnMotivoDesoneracaoICMS::mdiSuframa},
    {"8", TpcnMotivoDesoneracaoICMS::mdiVendaOrgaosPublicos},
    {"9", TpcnMotivoDesoneracaoICMS::mdiOutros},
    {"10", TpcnMotivoDesoneracaoICMS::mdiDeficienteCondutor},
    {"11", TpcnMotivoDesoneracaoICMS::mdiDeficienteNaoCondutor},
    {"12", TpcnMotivoDesoneracaoICMS::mdiOrgaoFomento},
    {"16", TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016},
    {"90", TpcnMotivoDesoneracaoICMS::mdiSolicitadoPeloFisco}};

constexpr TCodigo<TpcnCstIpi> kCstIpi[] = {
    {"00", TpcnCstIpi::ipi00}, {"49", TpcnCstIpi::ipi49}, {"50", TpcnCstIpi::ipi50},
    {"99", TpcnCstIpi::ipi99}, {"01", TpcnCstIpi::ipi01}, {"02", TpcnCstIpi::ipi02},
    {"03", TpcnCstIpi::ipi03}, {"04", TpcnCstIpi::ipi04}, {"05", TpcnCstIpi::ipi05},
    {"51", TpcnCstIpi::ipi51}, {"52", TpcnCstIpi::ipi52}, {"53", TpcnCstIpi::ipi53},
    {"54", TpcnCstIpi::ipi54}, {"55", TpcnCstIpi::ipi55}};

constexpr TCodigo<TpcnCstPis> kCstPis[] = {
    {"01", TpcnCstPis::pis01}, {"02", TpcnCstPis::pis02}, {"03", TpcnCstPis::pis03},
    {"04", TpcnCstPis::pis04}, {"05", TpcnCstPis::pis05}, {"06", TpcnCstPis::pis06},
    {"07", TpcnCstPis::pis07}, {"08", TpcnCstPis::pis08}, {"09", TpcnCstPis::pis09},
    {"49", TpcnCstPis::pis49}, {"50", TpcnCstPis::pis50}, {"51", TpcnCstPis::pis51},
    {"52", TpcnCstPis::pis52}, {"53", TpcnCstPis::pis53}, {"54", TpcnCstPis::pis54},
    {"55", TpcnCstPis::pis55}, {"56", TpcnCstPis::pis56}, {"60", TpcnCstPis::pis60},
    {"61", TpcnCstPis::pis61}, {"62", TpcnCstPis::pis62}, {"63", TpcnCstPis::pis63},
    {"64", TpcnCstPis::pis64}, {"65", TpcnCstPis::pis65}, {"66", TpcnCstPis::pis66},
    {"67", TpcnCstPis::pis67}, {"70", TpcnCstPis::pis70}, {"71", TpcnCstPis::pis71},
    {"72", TpcnCstPis::pis72}, {"73", TpcnCstPis::pis73}, {"74", TpcnCstPis::pis74},
    {"75", TpcnCstPis::pis75}, {"98", TpcnCstPis::pis98}, {"99", TpcnCstPis::pis99}};

constexpr TCodigo<TpcnCstCofins> kCstCofins[] = {
    {"01", TpcnCstCofins::cof01}, {"02", TpcnCstCofins::cof02}, {"03", TpcnCstCofins::cof03},
    {"04", TpcnCstCofins::cof04}, {"05", TpcnCstCofins::cof05}, {"06", TpcnCstCofins::cof06},
    {"07", TpcnCstCofins::cof07}, {"08", TpcnCstCofins::cof08}, {"09", TpcnCstCofins::cof09},
    {"49", TpcnCstCofins::cof49}, {"50", TpcnCstCofins::cof50}, {"51", TpcnCstCofins::cof51},
    {"52", TpcnCstCofins::cof52}, {"53", TpcnCstCofins::cof53}, {"54", TpcnCstCofins::cof54},
    {"55", TpcnCstCofins::cof55}, {"56", TpcnCstCofins::cof56}, {"60", TpcnCstCofins::cof60},
    {"61", TpcnCstCofins::cof61}, {"62", TpcnCstCofins::cof62}, {"63", TpcnCstCofins::cof63},
    {"64", TpcnCstCofins::cof64}, {"65", TpcnCstCofins::cof65}, {"66", TpcnCstCofins::cof66},
    {"67", TpcnCstCofins::cof67}, {"70", TpcnCstCofins::cof70}, {"71", TpcnCstCofins::cof71},
    {"72", TpcnCstCofins::cof72}, {"73", TpcnCstCofins::cof73}, {"74", TpcnCstCofins::cof74},
    {"75", TpcnCstCofins::cof75}, {"98", TpcnCstCofins::cof98}, {"99", TpcnCstCofins::cof99}};

constexpr TCodigo<TpcnISSQNcSitTrib> kISSQNcSitTrib[] = {
    {"", TpcnISSQNcSitTrib::ISSQNcSitTribVazio}, {"N", TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL},
    {"R", TpcnISSQNcSitTrib::ISSQNcSitTribRETIDA}, {"S", TpcnISSQNcSitTrib::ISSQNcSitTribSUBSTITUTA},
    {"I", TpcnISSQNcSitTrib::ISSQNcSitTribISENTA}};

constexpr TCodigo<TpcnindISS> kindISS[] = {
    {"1", TpcnindISS::iiExigivel}, {"2", TpcnindISS::iiNaoIncidencia}, {"3", TpcnindISS::iiIsencao},
    {"4", TpcnindISS::iiExportacao}, {"5", TpcnindISS::iiImunidade},
    {"6", TpcnindISS::iiExigSuspDecisaoJudicial}, {"7", TpcnindISS::iiExigSuspProcessoAdm}};

constexpr TCodigo<TpcnindIncentivo> kindIncentivo[] = {
    {"1", TpcnindIncentivo::iiSim}, {"2", TpcnindIncentivo::iiNao}};

// Starts with the last declared value, which is what an unknown code reads as.
constexpr TCodigo<TpcnRegTribISSQN> kRegTribISSQN[] = {
    {"0", TpcnRegTribISSQN::RTISSNenhum}, {"1", TpcnRegTribISSQN::RTISSMicroempresaMunicipal},
    {"2", TpcnRegTribISSQN::RTISSEstimativa}, {"3", TpcnRegTribISSQN::RTISSSociedadeProfissionais},
    {"4", TpcnRegTribISSQN::RTISSCooperativa}, {"5", TpcnRegTribISSQN::RTISSMEI},
    {"6", TpcnRegTribISSQN::RTISSMEEPP}};

// Starts with the second declared value, which is what an unknown code reads as.
constexpr TCodigo<TpcnIndicadorTotal> kIndicadorTotal[] = {
    {"0", TpcnIndicadorTotal::itNaoSomaTotalNFe}, {"1", TpcnIndicadorTotal::itSomaTotalNFe}};

QString OrigemMercadoriaToStr(TpcnOrigemMercadoria valor) { return EnumValueToStr(valor, kOrigemMercadoria); }
TpcnOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kOrigemMercadoria); }
QString CSTIcmsToStr(TpcnCSTIcms valor) { return EnumValueToStr(valor, kCSTIcmsEscrita); }
TpcnCSTIcms StrToCSTIcms(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCSTIcmsLeitura); }
QString CSTIcmsToIdGrupo(TpcnCSTIcms valor) { return EnumValueToStr(valor, kCSTIcmsIdGrupo); }
QString CSOSNIcmsToStr(TpcnCSOSNIcms valor) { return EnumValueToStr(valor, kCSOSNIcmsEscrita); }
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCSOSNIcmsLeitura); }
QString CSOSNIcmsToGrupoICMSSN(TpcnCSOSNIcms valor) { return EnumValueToStr(valor, kCSOSNIcmsGrupo); }
QString CSOSNIcmsToIdGrupo(TpcnCSOSNIcms valor) { return EnumValueToStr(valor, kCSOSNIcmsIdGrupo); }
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms valor) { return EnumValueToStr(valor, kDeterminacaoBaseIcms); }
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kDeterminacaoBaseIcms); }
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST valor) { return EnumValueToStr(valor, kDeterminacaoBaseIcmsST); }
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kDeterminacaoBaseIcmsST); }
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS valor) { return EnumValueToStr(valor, kMotivoDesoneracaoICMS); }
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kMotivoDesoneracaoICMS); }
QString CstIpiToStr(TpcnCstIpi valor) { return EnumValueToStr(valor, kCstIpi); }
TpcnCstIpi StrToCstIpi(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCstIpi); }
QString CstPisToStr(TpcnCstPis valor) { return EnumValueToStr(valor, kCstPis); }
TpcnCstPis StrToCstPis(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCstPis); }
QString CstCofinsToStr(TpcnCstCofins valor) { return EnumValueToStr(valor, kCstCofins); }
TpcnCstCofins StrToCstCofins(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCstCofins); }
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib valor) { return EnumValueToStr(valor, kISSQNcSitTrib); }
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kISSQNcSitTrib); }
QString indISSToStr(TpcnindISS valor) { return EnumValueToStr(valor, kindISS); }
TpcnindISS StrToindISS(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kindISS); }
QString indIncentivoToStr(TpcnindIncentivo valor) { return EnumValueToStr(valor, kindIncentivo); }
TpcnindIncentivo StrToindIncentivo(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kindIncentivo); }
QString RegTribISSQNToStr(TpcnRegTribISSQN valor) { return EnumValueToStr(valor, kRegTribISSQN); }
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kRegTribISSQN); }
QString IndicadorTotalToStr(TpcnIndicadorTotal valor) { return EnumValueToStr(valor, kIndicadorTotal); }
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kIndicadorTotal); }

// ---- item, transport, payment and reference codes ------------------------------------------------

constexpr TCodigo<TpcnModalidadeFrete> kModalidadeFrete[] = {
    {"0", TpcnModalidadeFrete::mfContaEmitente}, {"1", TpcnModalidadeFrete::mfContaDestinatario},
    {"2", TpcnModalidadeFrete::mfContaTerceiros}, {"3", TpcnModalidadeFrete::mfProprioRemetente},
    {"4", TpcnModalidadeFrete::mfProprioDestinatario}, {"9", TpcnModalidadeFrete::mfSemFrete}};

// Codes 06 to 09 do not exist.
constexpr TCodigo<TpcnFormaPagamento> kFormaPagamento[] = {
    {"01", TpcnFormaPagamento::fpDinheiro}, {"02", TpcnFormaPagamento::fpCheque},
    {"03", TpcnFormaPagamento::fpCartaoCredito}, {"04", TpcnFormaPagamento::fpCartaoDebito},
    {"05", TpcnFormaPagamento::fpCreditoLoja}, {"10", TpcnFormaPagamento::fpValeAlimentacao},
    {"11", TpcnFormaPagamento::fpValeRefeicao}, {"12", TpcnFormaPagamento::fpValePresente},
    {"13", TpcnFormaPagamento::fpValeCombustivel}, {"14", TpcnFormaPagamento::fpDuplicataMercantil},
    {"15", TpcnFormaPagamento::fpBoletoBancario}, {"16", TpcnFormaPagamento::fpDepositoBancario},
    {"17", TpcnFormaPagamento::fpPagamentoInstantaneo}, {"18", TpcnFormaPagamento::fpTransferenciaBancaria},
    {"19", TpcnFormaPagamento::fpProgramaFidelidade}, {"20", TpcnFormaPagamento::fpPagamentoInstantaneoEstatico},
    {"90", TpcnFormaPagamento::fpSemPagamento},
    {"99", TpcnFormaPagamento::fpOutro}};

constexpr TCodigo<TpcnBandeiraCartao> kBandeiraCartao[] = {
    {"01", TpcnBandeiraCartao::bcVisa}, {"02", TpcnBandeiraCartao::bcMasterCard},
    {"03", TpcnBandeiraCartao::bcAmericanExpress}, {"04", TpcnBandeiraCartao::bcSorocred},
    {"05", TpcnBandeiraCartao::bcDinersClub}, {"06", TpcnBandeiraCartao::bcElo},
    {"07", TpcnBandeiraCartao::bcHipercard}, {"08", TpcnBandeiraCartao::bcAura},
    {"09", TpcnBandeiraCartao::bcCabal}, {"99", TpcnBandeiraCartao::bcOutros}};

constexpr TCodigo<TpcnTipoViaTransp> kTipoViaTransp[] = {
    {"1", TpcnTipoViaTransp::tvMaritima}, {"2", TpcnTipoViaTransp::tvFluvial},
    {"3", TpcnTipoViaTransp::tvLacustre}, {"4", TpcnTipoViaTransp::tvAerea},
    {"5", TpcnTipoViaTransp::tvPostal}, {"6", TpcnTipoViaTransp::tvFerroviaria},
    {"7", TpcnTipoViaTransp::tvRodoviaria}, {"8", TpcnTipoViaTransp::tvConduto},
    {"9", TpcnTipoViaTransp::tvMeiosProprios}, {"10", TpcnTipoViaTransp::tvEntradaSaidaFicta},
    {"11", TpcnTipoViaTransp::tvCourier}, {"12", TpcnTipoViaTransp::tvHandcarry},
    {"13", TpcnTipoViaTransp::tvPorReboque}};

constexpr TCodigo<TpcnTipoIntermedio> kTipoIntermedio[] = {
    {"1", TpcnTipoIntermedio::tiContaPropria}, {"2", TpcnTipoIntermedio::tiContaOrdem},
    {"3", TpcnTipoIntermedio::tiEncomenda}};

constexpr TCodigo<TpcnECFModRef> kECFModRef[] = {
    {"", TpcnECFModRef::ECFModRefVazio}, {"2B", TpcnECFModRef::ECFModRef2B},
    {"2C", TpcnECFModRef::ECFModRef2C}, {"2D", TpcnECFModRef::ECFModRef2D}};

constexpr TCodigo<TpcnIndicadorProcesso> kIndicadorProcesso[] = {
    {"0", TpcnIndicadorProcesso::ipSEFAZ}, {"1", TpcnIndicadorProcesso::ipJusticaFederal},
    {"2", TpcnIndicadorProcesso::ipJusticaEstadual}, {"3", TpcnIndicadorProcesso::ipSecexRFB},
    {"9", TpcnIndicadorProcesso::ipOutros}, {"4", TpcnIndicadorProcesso::ipCONFAZ}};

QString ModalidadeFreteToStr(TpcnModalidadeFrete valor) { return EnumValueToStr(valor, kModalidadeFrete); }
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kModalidadeFrete); }
QString FormaPagamentoToStr(TpcnFormaPagamento valor) { return EnumValueToStr(valor, kFormaPagamento); }
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kFormaPagamento); }
QString BandeiraCartaoToStr(TpcnBandeiraCartao valor) { return EnumValueToStr(valor, kBandeiraCartao); }
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kBandeiraCartao); }
QString TipoViaTranspToStr(TpcnTipoViaTransp valor) { return EnumValueToStr(valor, kTipoViaTransp); }
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoViaTransp); }
QString TipoIntermedioToStr(TpcnTipoIntermedio valor) { return EnumValueToStr(valor, kTipoIntermedio); }
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoIntermedio); }
QString ECFModRefToStr(TpcnECFModRef valor) { return EnumValueToStr(valor, kECFModRef); }
TpcnECFModRef StrToECFModRef(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kECFModRef); }
QString IndicadorProcessoToStr(TpcnIndicadorProcesso valor) { return EnumValueToStr(valor, kIndicadorProcesso); }
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kIndicadorProcesso); }

// ---- events, services and distribution --------------------------------------------------------------

// Indexed by the position of the value in TpcnTpEvento: one code per value.
constexpr const char* kTpEvento[] = {
    "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114",
    "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611",
    "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503",
    "610500", "990910", "000000", "610610", "610110", "110170", "310610",
    "110001", "110130", "110131", "110150", "110192", "110193", "110750", "110751", "112110",
    "112120", "112130", "112140", "112150", "211110", "211120", "211124", "211128", "211130",
    "211140", "211150", "212110", "212120", "412120", "412130", "610130", "610131", "790700"};
static_assert(std::size(kTpEvento) == static_cast<std::size_t>(TpcnTpEvento::teAverbacaoExportacao) + 1,
              "one event code per event type");

// Every event type but teMDFeAutorizado2 has a description; two share "EPEC".
constexpr TCodigo<TpcnTpEvento> kTpEventoDesc[] = {
    {"CCe", TpcnTpEvento::teCCe},
    {"Cancelamento", TpcnTpEvento::teCancelamento},
    {"Confirmacao", TpcnTpEvento::teManifDestConfirmacao},
    {"Ciencia", TpcnTpEvento::teManifDestCiencia},
    {"Desconhecimento", TpcnTpEvento::teManifDestDesconhecimento},
    {"NaoRealizada", TpcnTpEvento::teManifDestOperNaoRealizada},
    {"Encerramento", TpcnTpEvento::teEncerramento},
    {"EPEC", TpcnTpEvento::teEPEC},
    {"IncCondutor", TpcnTpEvento::teInclusaoCondutor},
    {"Multimodal", TpcnTpEvento::teMultiModal},
    {"RegPassagem", TpcnTpEvento::teRegistroPassagem},
    {"RegPassagemBRId", TpcnTpEvento::teRegistroPassagemBRId},
    {"EPEC", TpcnTpEvento::teEPECNFe},
    {"RegCTe", TpcnTpEvento::teRegistroCTe},
    {"RegPassagemNFeCancelado", TpcnTpEvento::teRegistroPassagemNFeCancelado},
    {"RegPassagemNFeRFID", TpcnTpEvento::teRegistroPassagemNFeRFID},
    {"CTeCancelado", TpcnTpEvento::teCTeCancelado},
    {"MDFeCancelado", TpcnTpEvento::teMDFeCancelado},
    {"VistoriaSuframa", TpcnTpEvento::teVistoriaSuframa},
    {"PedProrrog1", TpcnTpEvento::tePedProrrog1},
    {"PedProrrog2", TpcnTpEvento::tePedProrrog2},
    {"CanPedProrrog1", TpcnTpEvento::teCanPedProrrog1},
    {"CanPedProrrog2", TpcnTpEvento::teCanPedProrrog2},
    {"EventoFiscoPP1", TpcnTpEvento::teEventoFiscoPP1},
    {"EventoFiscoPP2", TpcnTpEvento::teEventoFiscoPP2},
    {"EventoFiscoCPP1", TpcnTpEvento::teEventoFiscoCPP1},
    {"EventoFiscoCPP2", TpcnTpEvento::teEventoFiscoCPP2},
    {"RegPassagemNFe", TpcnTpEvento::teRegistroPassagemNFe},
    {"ConfInternalizacao", TpcnTpEvento::teConfInternalizacao},
    {"CTeAutorizado", TpcnTpEvento::teCTeAutorizado},
    {"MDFeAutorizado", TpcnTpEvento::teMDFeAutorizado},
    {"PrestDesacordo", TpcnTpEvento::tePrestDesacordo},
    {"GTV", TpcnTpEvento::teGTV},
    {"CancEvento", TpcnTpEvento::teCancelamentoEvento},
    {"ComprovanteEntrega", TpcnTpEvento::teComprovanteEntrega},
    {"CancComprovanteEntrega", TpcnTpEvento::teCancComprovanteEntrega},
    {"AtorInteressado", TpcnTpEvento::teAtorInteressado},
    {"InsucessoEntrega", TpcnTpEvento::teInsucessoEntrega},
    {"CancInsucessoEntrega", TpcnTpEvento::teCancInsucessoEntrega},
    {"ConciliacaoFinanceira", TpcnTpEvento::teConciliacaoFinanceira},
    {"CancConciliacaoFinanceira", TpcnTpEvento::teCancConciliacaoFinanceira},
    {"PagamentoIntegral", TpcnTpEvento::tePagamentoIntegral},
    {"ImportacaoZFM", TpcnTpEvento::teImportacaoZFMNaoConvertida},
    {"PerecimentoFornecedor", TpcnTpEvento::tePerecimentoFornecedor},
    {"FornecimentoNaoRealizado", TpcnTpEvento::teFornecimentoNaoRealizado},
    {"PrevisaoEntrega", TpcnTpEvento::teAtualizacaoPrevisaoEntrega},
    {"ApropriacaoCreditoPresumido", TpcnTpEvento::teApropriacaoCreditoPresumido},
    {"ConsumoPessoal", TpcnTpEvento::teConsumoPessoal},
    {"PerecimentoAdquirente", TpcnTpEvento::tePerecimentoAdquirente},
    {"AceiteDebito", TpcnTpEvento::teAceiteDebito},
    {"ImobilizacaoItem", TpcnTpEvento::teImobilizacaoItem},
    {"ApropriacaoCreditoCombustivel", TpcnTpEvento::teApropriacaoCreditoCombustivel},
    {"ApropriacaoCreditoAtividade", TpcnTpEvento::teApropriacaoCreditoAtividade},
    {"ManifTransfCreditoIBS", TpcnTpEvento::teManifTransfCreditoIBS},
    {"ManifTransfCreditoCBS", TpcnTpEvento::teManifTransfCreditoCBS},
    {"FiscoTransfCreditoIBS", TpcnTpEvento::teFiscoTransfCreditoIBS},
    {"FiscoTransfCreditoCBS", TpcnTpEvento::teFiscoTransfCreditoCBS},
    {"ComprovanteEntregaCTe", TpcnTpEvento::teComprovanteEntregaCTe},
    {"CancComprovanteEntregaCTe", TpcnTpEvento::teCancComprovanteEntregaCTe},
    {"AverbacaoExportacao", TpcnTpEvento::teAverbacaoExportacao}};

constexpr TCodigo<TpcnTipoAutor> kTipoAutor[] = {
    {"1", TpcnTipoAutor::taEmpresaEmitente}, {"2", TpcnTipoAutor::taEmpresaDestinataria},
    {"3", TpcnTipoAutor::taEmpresa}, {"5", TpcnTipoAutor::taFisco}, {"6", TpcnTipoAutor::taRFB},
    {"9", TpcnTipoAutor::taOutros}};

constexpr TCodigo<TpcnSituacaoManifDest> kSituacaoManifDest[] = {
    {"0", TpcnSituacaoManifDest::smdSemManifestacao}, {"1", TpcnSituacaoManifDest::smdConfirmada},
    {"2", TpcnSituacaoManifDest::smdDesconhecida}, {"3", TpcnSituacaoManifDest::smdOperacaoNaoRealizada},
    {"4", TpcnSituacaoManifDest::smdCiencia}};

constexpr TCodigo<TpcnIndicadorEmissor> kIndicadorEmissor[] = {
    {"0", TpcnIndicadorEmissor::ieTodos}, {"1", TpcnIndicadorEmissor::ieRaizCNPJDiferente}};

constexpr TCodigo<TpcnIndicadorContinuacao> kIndicadorContinuacao[] = {
    {"0", TpcnIndicadorContinuacao::icNaoPossuiMaisDocumentos},
    {"1", TpcnIndicadorContinuacao::icPossuiMaisDocumentos}};

constexpr TCodigo<TpcnIndOperacao> kIndOperacao[] = {
    {"1", TpcnIndOperacao::ioConsultaCSC}, {"2", TpcnIndOperacao::ioNovoCSC},
    {"3", TpcnIndOperacao::ioRevogaCSC}};

constexpr TCodigo<TSituacaoDFe> kSituacaoDFe[] = {
    {"1", TSituacaoDFe::snAutorizado}, {"2", TSituacaoDFe::snDenegado},
    {"3", TSituacaoDFe::snCancelado}, {"4", TSituacaoDFe::snEncerrado}};

constexpr TCodigo<TpcteModal> kModal[] = {
    {"01", TpcteModal::mdRodoviario}, {"02", TpcteModal::mdAereo}, {"03", TpcteModal::mdAquaviario},
    {"04", TpcteModal::mdFerroviario}, {"05", TpcteModal::mdDutoviario}, {"06", TpcteModal::mdMultimodal}};

QString TpEventoToStr(TpcnTpEvento valor) { return EnumIndexToStr(static_cast<int>(valor), kTpEvento); }

TpcnTpEvento StrToTpEvento(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTpEvento>(StrToEnumIndex(ok, codigo, kTpEvento));
}

QString TpEventoToDesc(TpcnTpEvento valor) { return EnumValueToStr(valor, kTpEventoDesc); }
QString TipoAutorToStr(TpcnTipoAutor valor) { return EnumValueToStr(valor, kTipoAutor); }
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoAutor); }
TpcnSituacaoManifDest StrToSituacaoManifDest(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kSituacaoManifDest); }
QString IndicadorEmissorToStr(TpcnIndicadorEmissor valor) { return EnumValueToStr(valor, kIndicadorEmissor); }
QString IndicadorContinuacaoToStr(TpcnIndicadorContinuacao valor) { return EnumValueToStr(valor, kIndicadorContinuacao); }
TpcnIndicadorContinuacao StrToIndicadorContinuacao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kIndicadorContinuacao); }
QString IndOperacaoToStr(TpcnIndOperacao valor) { return EnumValueToStr(valor, kIndOperacao); }
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kIndOperacao); }
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kSituacaoDFe); }
TpcteModal StrToModal(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kModal); }

} // namespace zvConversao
