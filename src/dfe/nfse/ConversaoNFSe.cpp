#include "dfe/nfse/ConversaoNFSe.h"

#include "dfe/core/Enumeracoes.h"

using zvConversao::EnumValueToStr;
using zvConversao::StrToEnumValue;
using zvConversao::TCodigoEnum;

namespace zvnfs {

namespace {

using SN = TnfseSimNao;
const TCodigoEnum<SN> kSimNao[] = {{"1", SN::snSim}, {"2", SN::snNao}};
const TCodigoEnum<SN> kSimNaoLetra[] = {{"S", SN::snSim}, {"N", SN::snNao}};
// Reading a letter starts with "N": an unknown letter is a no.
const TCodigoEnum<SN> kLetraSimNao[] = {{"N", SN::snNao}, {"S", SN::snSim}};

const TCodigoEnum<TnfseStatusRPS> kStatusRPS[] = {{"1", TnfseStatusRPS::srNormal}, {"2", TnfseStatusRPS::srCancelado}};

const TCodigoEnum<TnfseTipoRPS> kTipoRPS[] = {
    {"1", TnfseTipoRPS::trRPS}, {"2", TnfseTipoRPS::trNFConjugada}, {"3", TnfseTipoRPS::trCupom}};

using ST = TnfseSituacaoTributaria;
const TCodigoEnum<ST> kSituacaoTributaria[] = {{"1", ST::stRetencao}, {"2", ST::stNormal}, {"3", ST::stSubstituicao}};

using RR = TnfseResponsavelRetencao;
const TCodigoEnum<RR> kResponsavelRetencao[] = {{"1", RR::ptTomador}, {"2", RR::rtPrestador}};
// An absent responsible is the provider.
const TCodigoEnum<RR> kResponsavelRetencaoLeitura[] = {
    {"1", RR::ptTomador}, {"2", RR::rtPrestador}, {"", RR::rtPrestador}};

using EX = TnfseExigibilidadeISS;
const TCodigoEnum<EX> kExigibilidadeISS[] = {
    {"1", EX::exiExigivel},  {"2", EX::exiNaoIncidencia},           {"3", EX::exiIsencao},
    {"4", EX::exiExportacao}, {"5", EX::exiImunidade},              {"6", EX::exiSuspensaDecisaoJudicial},
    {"7", EX::exiSuspensaProcessoAdministrativo}, {"8", EX::exiISSFixo}};

using RE = TnfseRegimeEspecialTributacao;
const TCodigoEnum<RE> kRegimeEspecial[] = {
    {"0", RE::retNenhum},
    {"1", RE::retMicroempresaMunicipal},
    {"2", RE::retEstimativa},
    {"3", RE::retSociedadeProfissionais},
    {"4", RE::retCooperativa},
    {"5", RE::retMicroempresarioIndividual},
    {"6", RE::retMicroempresarioEmpresaPP},
    {"7", RE::retLucroReal},
    {"8", RE::retLucroPresumido},
    {"9", RE::retSimplesNacional}};

using NO = TnfseNaturezaOperacao;
const TCodigoEnum<NO> kNatureza[] = {
    {"1", NO::no1},     {"2", NO::no2},     {"3", NO::no3},     {"4", NO::no4},     {"5", NO::no5},
    {"6", NO::no6},     {"7", NO::no7},     {"9", NO::no9},     {"11", NO::no11},   {"12", NO::no12},
    {"14", NO::no14},   {"50", NO::no50},   {"51", NO::no51},   {"52", NO::no52},   {"53", NO::no53},
    {"54", NO::no54},   {"55", NO::no55},   {"56", NO::no56},   {"57", NO::no57},   {"58", NO::no58},
    {"59", NO::no59},   {"60", NO::no60},   {"61", NO::no61},   {"62", NO::no62},   {"63", NO::no63},
    {"64", NO::no64},   {"65", NO::no65},   {"66", NO::no66},   {"67", NO::no67},   {"68", NO::no68},
    {"69", NO::no69},   {"70", NO::no70},   {"71", NO::no71},   {"72", NO::no72},   {"78", NO::no78},
    {"79", NO::no79},   {"101", NO::no101}, {"111", NO::no111}, {"121", NO::no121}, {"201", NO::no201},
    {"301", NO::no301}, {"501", NO::no501}, {"511", NO::no511}, {"541", NO::no541}, {"551", NO::no551},
    {"601", NO::no601}, {"701", NO::no701}};

using CP = TnfseCondicaoPagamento;
const TCodigoEnum<CP> kCondicaoPagamento[] = {{"A_VISTA", CP::cpAVista},
                                              {"NA_APRESENTACAO", CP::cpNaApresentacao},
                                              {"A_PRAZO", CP::cpAPrazo},
                                              {"CARTAO_CREDITO", CP::cpCartaoCredito},
                                              {"CARTAO_DEBITO", CP::cpCartaoDebito}};

const TCodigoEnum<TOperacao> kOperacao[] = {{"A", TOperacao::toSemDeducao},
                                            {"B", TOperacao::toComDeducaoMateriais},
                                            {"C", TOperacao::toImuneIsenta},
                                            {"D", TOperacao::toDevolucaoSimplesRemessa},
                                            {"J", TOperacao::toIntermediacao}};

using TT = TTributacao;
const TCodigoEnum<TT> kTributacao[] = {
    {"C", TT::ttIsentaISS},  {"E", TT::ttNaoIncidencianoMunic}, {"F", TT::ttImune},
    {"K", TT::ttExigibilidadeSusp}, {"N", TT::ttNaoTributavel}, {"T", TT::ttTributavel},
    {"G", TT::ttTributavelFixo}, {"H", TT::ttTributavelSN}, {"M", TT::ttMEI}};

using TR = TnfseTTributacaoRPS;
const TCodigoEnum<TR> kTributacaoRPS[] = {
    {"T", TR::ttTribnoMun},         {"F", TR::ttTribforaMun},       {"A", TR::ttTribnoMunIsento},
    {"B", TR::ttTribforaMunIsento}, {"M", TR::ttTribnoMunImune},    {"N", TR::ttTribforaMunImune},
    {"X", TR::ttTribnoMunSuspensa}, {"V", TR::ttTribforaMunSuspensa}, {"P", TR::ttExpServicos}};

const TCodigoEnum<TnfseTEmissao> kTEmissao[] = {{"N", TnfseTEmissao::teNormalNFSe},
                                                {"C", TnfseTEmissao::teContigenciaNFSe}};
const TCodigoEnum<TnfseTEmpreitadaGlobal> kEmpreitada[] = {{"1", TnfseTEmpreitadaGlobal::EgConstrucaoCivil},
                                                           {"2", TnfseTEmpreitadaGlobal::EgOutros}};
const TCodigoEnum<TnfseFrete> kFrete[] = {{"0", TnfseFrete::tfPrestador}, {"1", TnfseFrete::tfTomador}};
const TCodigoEnum<TnfseCanhoto> kCanhoto[] = {
    {"0", TnfseCanhoto::tcNenhum}, {"1", TnfseCanhoto::tcCabecalho}, {"2", TnfseCanhoto::tcRodape}};

using RG = TnfseRegRec;
const TCodigoEnum<RG> kRegRec[] = {
    {"", RG::regNenhum},       {"00", RG::regMovimento},     {"02", RG::regCancelado},
    {"03", RG::regIsento},     {"04", RG::regImune},         {"07", RG::regNaoIncidencia},
    {"08", RG::regEstimativa}, {"09", RG::regSocLiberal},    {"11", RG::regSimplesNacional},
    {"12", RG::regMEI}};

using FR = TnfseFrmRec;
const TCodigoEnum<FR> kFrmRec[] = {
    {"", FR::frmNenhum},          {"00", FR::frmNormal},           {"01", FR::frmRetidoNaFonte},
    {"03", FR::frmSimplesNacional}, {"04", FR::frmFixoAnual},      {"05", FR::frmSemRecolhimento},
    {"06", FR::frmDevidoOutroMunicipio}, {"07", FR::frmFixoMensal}};

const TCodigoEnum<int> kSituacaoLote[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}};

} // namespace

QString SimNaoToCode(TnfseSimNao t) { return EnumValueToStr(t, kSimNao); }
TnfseSimNao CodeToSimNao(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kSimNao); }
QString SimNaoToLetter(TnfseSimNao t) { return EnumValueToStr(t, kSimNaoLetra); }
TnfseSimNao LetterToSimNao(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kLetraSimNao); }
QString StatusRPSToCode(TnfseStatusRPS t) { return EnumValueToStr(t, kStatusRPS); }
TnfseStatusRPS CodeToStatusRPS(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kStatusRPS); }
QString TipoRPSToCode(TnfseTipoRPS t) { return EnumValueToStr(t, kTipoRPS); }
TnfseTipoRPS CodeToTipoRPS(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kTipoRPS); }
QString SituacaoTributariaToCode(TnfseSituacaoTributaria t) { return EnumValueToStr(t, kSituacaoTributaria); }
TnfseSituacaoTributaria CodeToSituacaoTributaria(bool& ok, const QString& s)
{
    return StrToEnumValue(ok, s, kSituacaoTributaria);
}
QString ResponsavelRetencaoToCode(TnfseResponsavelRetencao t) { return EnumValueToStr(t, kResponsavelRetencao); }
TnfseResponsavelRetencao CodeToResponsavelRetencao(bool& ok, const QString& s)
{
    return StrToEnumValue(ok, s, kResponsavelRetencaoLeitura);
}
QString ExigibilidadeISSToCode(TnfseExigibilidadeISS t) { return EnumValueToStr(t, kExigibilidadeISS); }
TnfseExigibilidadeISS CodeToExigibilidadeISS(bool& ok, const QString& s)
{
    return StrToEnumValue(ok, s, kExigibilidadeISS);
}
QString RegimeEspecialTributacaoToCode(TnfseRegimeEspecialTributacao t) { return EnumValueToStr(t, kRegimeEspecial); }
TnfseRegimeEspecialTributacao CodeToRegimeEspecialTributacao(bool& ok, const QString& s)
{
    return StrToEnumValue(ok, s, kRegimeEspecial);
}
QString NaturezaOperacaoToCode(TnfseNaturezaOperacao t) { return EnumValueToStr(t, kNatureza); }
TnfseNaturezaOperacao CodeToNaturezaOperacao(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kNatureza); }
QString CondicaoPagamentoToCode(TnfseCondicaoPagamento t) { return EnumValueToStr(t, kCondicaoPagamento); }
TnfseCondicaoPagamento CodeToCondicaoPagamento(bool& ok, const QString& s)
{
    return StrToEnumValue(ok, s, kCondicaoPagamento);
}
QString OperacaoToLetter(TOperacao t) { return EnumValueToStr(t, kOperacao); }
TOperacao LetterToOperacao(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kOperacao); }
QString TributacaoToLetter(TTributacao t) { return EnumValueToStr(t, kTributacao); }
TTributacao LetterToTributacao(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kTributacao); }
QString TributacaoRPSToLetter(TnfseTTributacaoRPS t) { return EnumValueToStr(t, kTributacaoRPS); }
TnfseTTributacaoRPS LetterToTributacaoRPS(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kTributacaoRPS); }
QString TEmissaoToLetter(TnfseTEmissao t) { return EnumValueToStr(t, kTEmissao); }
QString EmpreitadaGlobalToCode(TnfseTEmpreitadaGlobal t) { return EnumValueToStr(t, kEmpreitada); }
QString FreteToCode(TnfseFrete t) { return EnumValueToStr(t, kFrete); }
QString CanhotoToCode(TnfseCanhoto t) { return EnumValueToStr(t, kCanhoto); }
QString RegRecToCode(TnfseRegRec t) { return EnumValueToStr(t, kRegRec); }
QString FrmRecToCode(TnfseFrmRec t) { return EnumValueToStr(t, kFrmRec); }
int CodeToSituacaoLote(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kSituacaoLote); }

} // namespace zvnfs
