#pragma once
// The coded values of an RPS or NFS-e, held as enumerations and turned into the code texts of the
// layouts (or back) only by the writers and readers. Ordinals are part of the contract: readers,
// writers and the engine compare and store them, and CodeToSituacaoLote hands out a bare one.
// From-code converters compare ignoring case and never trim; with no match ok is false and the
// value is the table's first (snNao for LetterToSimNao, whose table begins with "N").
#include <QString>

namespace zvnfs {

enum class TnfseSimNao { snSim, snNao };
enum class TnfseStatusRPS { srNormal, srCancelado };
enum class TnfseTipoRPS { trRPS, trNFConjugada, trCupom };
enum class TnfseSituacaoTributaria { stRetencao, stNormal, stSubstituicao };
enum class TnfseResponsavelRetencao { ptTomador, rtPrestador };
enum class TnfseExigibilidadeISS {
    exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo, exiISSFixo
};
enum class TnfseRegimeEspecialTributacao {
    retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
    retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido, retSimplesNacional
};
// Named after the code; there is no 8, 10 or 13.
enum class TnfseNaturezaOperacao {
    no1, no2, no3, no4, no5, no6, no7, no9, no11, no12, no14, no50, no51, no52, no53, no54, no55, no56,
    no57, no58, no59, no60, no61, no62, no63, no64, no65, no66, no67, no68, no69, no70, no71, no72, no78,
    no79, no101, no111, no121, no201, no301, no501, no511, no541, no551, no601, no701
};
enum class TnfseCondicaoPagamento { cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito };
enum class TnfseTEmissao { teNormalNFSe, teContigenciaNFSe };
enum class TnfseTEmpreitadaGlobal { EgConstrucaoCivil, EgOutros };
enum class TnfseFrete { tfPrestador, tfTomador };
enum class TnfseCanhoto { tcNenhum, tcCabecalho, tcRodape };
enum class TnfseRegRec {
    regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
    regSimplesNacional, regMEI
};
enum class TnfseFrmRec {
    frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
    frmDevidoOutroMunicipio, frmFixoMensal
};
enum class TOperacao { toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao };
enum class TTributacao {
    ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
    ttTributavelFixo, ttTributavelSN, ttMEI
};
enum class TnfseTTributacaoRPS {
    ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
    ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos
};

// Values only, no code text.
enum class TnfseDeducaoPor { dpNenhum, dpPercentual, dpValor };
enum class TnfseTipoDeducao { tdNenhum, tdMateriais, tdSubEmpreitada };
enum class TnfseLogradouroLocalPrestacaoServico { llpTomador, llpPrestador };
enum class TnfseTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TStatusZvNFSe {
    stNFSeIdle, stNFSeRecepcao, stNFSeConsulta, stNFSeConsultaSituacao, stNFSeCancelamento, stNFSeEmail,
    stNFSeAguardaProcesso, stNFSeSubstituicao, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeEnvioWebService
};
enum class TTipoDANFSE { tpPadrao, tpIssDSF, tpFiorilli };

QString SimNaoToCode(TnfseSimNao t);
TnfseSimNao CodeToSimNao(bool& ok, const QString& s);
QString SimNaoToLetter(TnfseSimNao t);
TnfseSimNao LetterToSimNao(bool& ok, const QString& s);
QString StatusRPSToCode(TnfseStatusRPS t);
TnfseStatusRPS CodeToStatusRPS(bool& ok, const QString& s);
QString TipoRPSToCode(TnfseTipoRPS t);
TnfseTipoRPS CodeToTipoRPS(bool& ok, const QString& s);
QString SituacaoTributariaToCode(TnfseSituacaoTributaria t);
// ISS by tax substitution is retained by the taker: a layout whose indicator is only retained or
// not writes it as retained.
inline TnfseSituacaoTributaria SituacaoRetidaNFSe(TnfseSituacaoTributaria t)
{
    return t == TnfseSituacaoTributaria::stSubstituicao ? TnfseSituacaoTributaria::stRetencao : t;
}
TnfseSituacaoTributaria CodeToSituacaoTributaria(bool& ok, const QString& s);
QString ResponsavelRetencaoToCode(TnfseResponsavelRetencao t);
// The empty text is the provider too, with ok true.
TnfseResponsavelRetencao CodeToResponsavelRetencao(bool& ok, const QString& s);
QString ExigibilidadeISSToCode(TnfseExigibilidadeISS t);
TnfseExigibilidadeISS CodeToExigibilidadeISS(bool& ok, const QString& s);
QString RegimeEspecialTributacaoToCode(TnfseRegimeEspecialTributacao t);
TnfseRegimeEspecialTributacao CodeToRegimeEspecialTributacao(bool& ok, const QString& s);
QString NaturezaOperacaoToCode(TnfseNaturezaOperacao t);
TnfseNaturezaOperacao CodeToNaturezaOperacao(bool& ok, const QString& s);
QString CondicaoPagamentoToCode(TnfseCondicaoPagamento t);
TnfseCondicaoPagamento CodeToCondicaoPagamento(bool& ok, const QString& s);
QString OperacaoToLetter(TOperacao t);
TOperacao LetterToOperacao(bool& ok, const QString& s);
QString TributacaoToLetter(TTributacao t);
TTributacao LetterToTributacao(bool& ok, const QString& s);
QString TributacaoRPSToLetter(TnfseTTributacaoRPS t);
TnfseTTributacaoRPS LetterToTributacaoRPS(bool& ok, const QString& s);
QString TEmissaoToLetter(TnfseTEmissao t);
QString EmpreitadaGlobalToCode(TnfseTEmpreitadaGlobal t);
QString FreteToCode(TnfseFrete t);
QString CanhotoToCode(TnfseCanhoto t);
QString RegRecToCode(TnfseRegRec t);
QString FrmRecToCode(TnfseFrmRec t);
// "1" to "4" give the ordinals 0 to 3 of the batch situation; anything else 0 with ok false.
int CodeToSituacaoLote(bool& ok, const QString& s);

} // namespace zvnfs
