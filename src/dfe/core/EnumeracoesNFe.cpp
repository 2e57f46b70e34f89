// The code tables of the NF-e engine's own enumerations. As in Enumeracoes.cpp, the order of the
// rows is what decides between repeated values or codes.
#include "dfe/core/EnumeracoesNFe.h"

#include "dfe/core/Enumeracoes.h"

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <iterator>

namespace zvConversaoNFe {

using zvConversao::EnumValueToStr;
using zvConversao::StrToEnumValue;

template <typename E>
using TCodigo = zvConversao::TCodigoEnum<E>;

// ---- identification of the document ----------------------------------------------------------------

constexpr TCodigo<TpcnModeloDF> kModeloDF[] = {{"55", TpcnModeloDF::moNFe}, {"65", TpcnModeloDF::moNFCe}};

constexpr TCodigo<TpcnTipoNFe> kTipoNFe[] = {{"0", TpcnTipoNFe::tnEntrada}, {"1", TpcnTipoNFe::tnSaida}};

constexpr TCodigo<TpcnFinalidadeNFe> kFinalidadeNFe[] = {
    {"1", TpcnFinalidadeNFe::fnNormal}, {"2", TpcnFinalidadeNFe::fnComplementar},
    {"3", TpcnFinalidadeNFe::fnAjuste}, {"4", TpcnFinalidadeNFe::fnDevolucao},
    {"5", TpcnFinalidadeNFe::fnCredito}, {"6", TpcnFinalidadeNFe::fnDebito}};

QString ModeloDFToStr(TpcnModeloDF valor) { return EnumValueToStr(valor, kModeloDF); }
TpcnModeloDF StrToModeloDF(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kModeloDF); }

QString ModeloDFToPrefixo(TpcnModeloDF valor)
{
    return valor == TpcnModeloDF::moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

double VersaoDFToDbl(TpcnVersaoDF valor)
{
    switch (valor) {
    case TpcnVersaoDF::ve200: return 2.00;
    case TpcnVersaoDF::ve300: return 3.00;
    case TpcnVersaoDF::ve310: return 3.10;
    case TpcnVersaoDF::ve400: return 4.00;
    }
    return 2.00;
}

TpcnVersaoDF DblToVersaoDF(bool& ok, double versao)
{
    // The limits are the doubles nearest to 3.00, 3.10 and 4.00, the very numbers a versao text
    // reads as, so each version lands in its own range and anything below a limit stays below it.
    ok = true;
    if (!(versao >= 3.00))
        return TpcnVersaoDF::ve200;
    if (versao < 3.10)
        return TpcnVersaoDF::ve300;
    if (versao < 4.00)
        return TpcnVersaoDF::ve310;
    return TpcnVersaoDF::ve400;
}

QString TipoNFeToStr(TpcnTipoNFe valor) { return EnumValueToStr(valor, kTipoNFe); }
TpcnTipoNFe StrToTipoNFe(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoNFe); }
QString FinalidadeNFeToStr(TpcnFinalidadeNFe valor) { return EnumValueToStr(valor, kFinalidadeNFe); }
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kFinalidadeNFe); }

// ---- item and payment codes -----------------------------------------------------------------------

constexpr TCodigo<TtpIntegra> ktpIntegra[] = {
    {"", TtpIntegra::tiNaoInformado}, {"1", TtpIntegra::tiPagIntegrado}, {"2", TtpIntegra::tiPagNaoIntegrado}};

constexpr TCodigo<TpcnTipoOperacao> kTipoOperacao[] = {
    {"1", TpcnTipoOperacao::toVendaConcessionaria}, {"2", TpcnTipoOperacao::toFaturamentoDireto},
    {"3", TpcnTipoOperacao::toVendaDireta}, {"0", TpcnTipoOperacao::toOutros}};

constexpr TCodigo<TpcnCondicaoVeiculo> kCondicaoVeiculo[] = {
    {"1", TpcnCondicaoVeiculo::cvAcabado}, {"2", TpcnCondicaoVeiculo::cvInacabado},
    {"3", TpcnCondicaoVeiculo::cvSemiAcabado}};

constexpr TCodigo<TpcnTipoArma> kTipoArma[] = {
    {"0", TpcnTipoArma::taUsoPermitido}, {"1", TpcnTipoArma::taUsoRestrito}};

QString tpIntegraToStr(TtpIntegra valor) { return EnumValueToStr(valor, ktpIntegra); }
TtpIntegra StrTotpIntegra(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, ktpIntegra); }
QString TipoOperacaoToStr(TpcnTipoOperacao valor) { return EnumValueToStr(valor, kTipoOperacao); }
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoOperacao); }
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo valor) { return EnumValueToStr(valor, kCondicaoVeiculo); }
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kCondicaoVeiculo); }
QString TipoArmaToStr(TpcnTipoArma valor) { return EnumValueToStr(valor, kTipoArma); }
TpcnTipoArma StrToTipoArma(bool& ok, const QString& codigo) { return StrToEnumValue(ok, codigo, kTipoArma); }

// ---- services, schemas and status ----------------------------------------------------------------------

constexpr TCodigo<TpcnIndicadorNFe> kIndicadorNFe[] = {
    {"0", TpcnIndicadorNFe::inTodas}, {"1", TpcnIndicadorNFe::inSemManifestacaoComCiencia},
    {"2", TpcnIndicadorNFe::inSemManifestacaoSemCiencia}};

QString IndicadorNFeToStr(TpcnIndicadorNFe valor) { return EnumValueToStr(valor, kIndicadorNFe); }

constexpr TCodigo<TLayOut> kLayOut[] = {
    {"NfeRecepcao", TLayOut::LayNfeRecepcao},
    {"NfeRetRecepcao", TLayOut::LayNfeRetRecepcao},
    {"NfeCancelamento", TLayOut::LayNfeCancelamento},
    {"NfeInutilizacao", TLayOut::LayNfeInutilizacao},
    {"NfeConsultaProtocolo", TLayOut::LayNfeConsulta},
    {"NfeStatusServico", TLayOut::LayNfeStatusServico},
    {"NfeConsultaCadastro", TLayOut::LayNfeCadastro},
    {"RecepcaoEvento", TLayOut::LayNFeCCe},
    {"RecepcaoEvento", TLayOut::LayNFeEvento},
    {"RecepcaoEvento", TLayOut::LayNFeEventoAN},
    {"NfeConsultaDest", TLayOut::LayNFeConsNFeDest},
    {"NfeDownloadNF", TLayOut::LayNFeDownloadNFe},
    {"NfeAutorizacao", TLayOut::LayNfeAutorizacao},
    {"NfeRetAutorizacao", TLayOut::LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", TLayOut::LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", TLayOut::LayDistDFeInt},
    {"EventoEPEC", TLayOut::LayNFCeEPEC}};

QString LayOutToNomeServico(TLayOut valor) { return EnumValueToStr(valor, kLayOut); }
TLayOut NomeServicoToLayOut(bool& ok, const QString& nome) { return StrToEnumValue(ok, nome, kLayOut); }

TSchemaNFe LayOutToSchemaNFe(TLayOut valor)
{
    switch (valor) {
    case TLayOut::LayNfeRecepcao:
    case TLayOut::LayNfeAutorizacao: return TSchemaNFe::schNfe;
    case TLayOut::LayNfeRetRecepcao: return TSchemaNFe::schconsReciNFe;
    case TLayOut::LayNfeCancelamento: return TSchemaNFe::schcancNFe;
    case TLayOut::LayNfeInutilizacao: return TSchemaNFe::schInutNFe;
    case TLayOut::LayNfeConsulta: return TSchemaNFe::schconsSitNFe;
    case TLayOut::LayNfeStatusServico: return TSchemaNFe::schconsStatServ;
    case TLayOut::LayNfeCadastro: return TSchemaNFe::schconsCad;
    case TLayOut::LayNFeCCe:
    case TLayOut::LayNFeEvento:
    case TLayOut::LayNFeEventoAN: return TSchemaNFe::schenvEvento;
    case TLayOut::LayNFeConsNFeDest: return TSchemaNFe::schconsNFeDest;
    case TLayOut::LayNFeDownloadNFe: return TSchemaNFe::schdownloadNFe;
    case TLayOut::LayNfeRetAutorizacao: return TSchemaNFe::schretEnviNFe;
    case TLayOut::LayAdministrarCSCNFCe: return TSchemaNFe::schadmCscNFCe;
    case TLayOut::LayDistDFeInt: return TSchemaNFe::schdistDFeInt;
    case TLayOut::LayNFCeEPEC: return TSchemaNFe::scheventoEPEC;
    }
    return TSchemaNFe::schErro;
}

// The value names of TSchemaNFe, by position.
constexpr const char* kNomesSchemaNFe[] = {
    "schErro", "schNfe", "schcancNFe", "schInutNFe", "schEnvCCe", "schEnvEventoCancNFe",
    "schEnvConfRecebto", "schEnvEPEC", "schresNFe", "schresEvento", "schprocNFe",
    "schprocEventoNFe", "schconsReciNFe", "schconsSitNFe", "schconsStatServ", "schconsCad",
    "schenvEvento", "schconsNFeDest", "schdownloadNFe", "schretEnviNFe", "schadmCscNFCe",
    "schdistDFeInt", "scheventoEPEC"};
static_assert(std::size(kNomesSchemaNFe) == static_cast<std::size_t>(TSchemaNFe::scheventoEPEC) + 1,
              "one name per schema");

QString SchemaNFeToStr(TSchemaNFe valor)
{
    const int i = static_cast<int>(valor);
    if (i < 0 || static_cast<std::size_t>(i) >= std::size(kNomesSchemaNFe))
        return QString();
    return QLatin1String(kNomesSchemaNFe[i] + 3);
}

int StrToSchemaNFe(const QString& nome)
{
    QString procurado = nome.section(QLatin1Char('_'), 0, 0);
    if (!procurado.startsWith(QLatin1String("sch"), Qt::CaseSensitive))
        procurado.prepend(QLatin1String("sch"));
    for (std::size_t i = 0; i < std::size(kNomesSchemaNFe); ++i)
        if (zvConversao::MesmoCodigo(procurado, kNomesSchemaNFe[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace zvConversaoNFe
