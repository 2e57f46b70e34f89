#pragma once
// The fiscal enumerations of the NF-e engine alone: model and layout version of the document, its
// type and purpose, the vehicle, weapon and payment-integration codes, the issued-to-me indicator,
// the engine's service operations (TLayOut) with their request schemas (TSchemaNFe) and its
// activity status. The conversions work as those of Enumeracoes.h.
#include "dfe/core/Enumeracoes.h"

#include <QString>

namespace zvConversaoNFe {

// ---- identification of the document ----------------------------------------------------------------

enum class TpcnModeloDF { moNFe, moNFCe };
enum class TpcnVersaoDF { ve200, ve300, ve310, ve400 };
enum class TpcnTipoNFe { tnEntrada, tnSaida };
// fnCredito and fnDebito: the credit and debit notes of the tax reform's IBS and CBS (5 and 6).
enum class TpcnFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };

QString ModeloDFToStr(TpcnModeloDF valor);                                // mod
TpcnModeloDF StrToModeloDF(bool& ok, const QString& codigo);
// "NFCe" for moNFCe and "NFe" for any other value: the start of the services ini's section names.
QString ModeloDFToPrefixo(TpcnModeloDF valor);
// The layout version as the number of the versao attribute (2.00, 3.00, 3.10, 4.00).
double VersaoDFToDbl(TpcnVersaoDF valor);
// The version of a number by ranges: below 3.00 ve200, below 3.10 ve300, below 4.00 ve310, else
// ve400; ok is always true. The nearest doubles to 3.00 and 3.10 fall in their own ranges.
TpcnVersaoDF DblToVersaoDF(bool& ok, double versao);
QString TipoNFeToStr(TpcnTipoNFe valor);                                  // tpNF
TpcnTipoNFe StrToTipoNFe(bool& ok, const QString& codigo);
QString FinalidadeNFeToStr(TpcnFinalidadeNFe valor);                      // finNFe
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& codigo);

// ---- item and payment codes -----------------------------------------------------------------------

enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
// Operation type of a new vehicle.
enum class TpcnTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum class TpcnCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TpcnTipoArma { taUsoPermitido, taUsoRestrito };

// tpIntegra: tiNaoInformado writes the empty text and reads from an empty field.
QString tpIntegraToStr(TtpIntegra valor);
TtpIntegra StrTotpIntegra(bool& ok, const QString& codigo);
QString TipoOperacaoToStr(TpcnTipoOperacao valor);                        // tpOp
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& codigo);
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo valor);                  // condVeic
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& codigo);
QString TipoArmaToStr(TpcnTipoArma valor);                                // tpArma
TpcnTipoArma StrToTipoArma(bool& ok, const QString& codigo);

// ---- services, schemas and status ----------------------------------------------------------------------

enum class TpcnIndicadorNFe { inTodas, inSemManifestacaoComCiencia, inSemManifestacaoSemCiencia };

// One value per service operation of the NF-e engine.
enum class TLayOut {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
    LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN,
    LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC
};

// One value per request schema; a value's name without its first three letters is the schema's
// name, so the names are data.
enum class TSchemaNFe {
    schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto,
    schEnvEPEC, schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schconsReciNFe,
    schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC
};

// What the NF-e engine is busy with.
enum class TStatusZvNFe {
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
    stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento,
    stConsNFeDest, stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};

QString IndicadorNFeToStr(TpcnIndicadorNFe valor);                        // indNFe

// The operation's service name in the services ini. Three operations share "RecepcaoEvento",
// which reads as LayNFeEventoAN; an unknown name reads as LayNfeRecepcao with ok false.
QString LayOutToNomeServico(TLayOut valor);
TLayOut NomeServicoToLayOut(bool& ok, const QString& nome);
// The schema of the operation's request.
TSchemaNFe LayOutToSchemaNFe(TLayOut valor);
// "consReciNFe" for schconsReciNFe, "Erro" for schErro.
QString SchemaNFeToStr(TSchemaNFe valor);
// The position in TSchemaNFe of a schema name or schema attribute ("resNFe_v1.00.xsd" is schresNFe,
// "schresEvento" is schresEvento), -1 when no value has that name.
int StrToSchemaNFe(const QString& nome);

} // namespace zvConversaoNFe
