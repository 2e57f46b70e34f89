#pragma once
// The fixed tables of the NFS-e engine: the providers a city delegates its web service to, the
// RPS layout and schema version each one speaks, the engine's operations with their service
// names and schemas, and the national service list (LC 116/2003) with its descriptions.
// TnfseProvedor's ordinals 0 to 75 are a contract: the engine compares against them.
#include <QString>

namespace zvnfs {

enum class TnfseProvedor {
    proNenhum, proTiplan, proISSNET, proWebISS, proWebISSv2, proGINFES, proIssDSF, proProdemge, proAbaco,
    proBetha, proEquiplano, proISSIntel, proProdam, proGovBR, proRecife, proSimplISS, proThema, proRJ,
    proPublica, profintelISS, proDigifred, proBetim, proSaatri, proFISSLEX, proGoiania, proIssCuritiba,
    proBHISS, proNatal, proISSDigital, proISSe, pro4R, proGovDigital, proFiorilli, proCoplan, proProdata,
    proAgili, proVirtual, proPVH, proFreire, proLink3, proSpeedGov, proVitoria, proMitra, ProTecnos,
    proPronim, proActcon, proEL, proEgoverneISS, proSisPMJP, proSystemPro, proInfisc, proSalvador,
    proDBSeller, proLexsom, proABRASFv1, proABRASFv2, proNFSeBrasil, proTinus, proSJP, proCONAM,
    proEReceita, proGoverna, proNEAInformatica, proNotaInteligente, proSP, proPronimv2, proABase,
    proVersaTecnologia, proCIGA, proSiam, proAgiliv2, proBethav2, proActconv2, proInfiscv11, proFriburgo,
    proCTA
};
inline constexpr int kQuantidadeProvedores = 76;

enum class TLayOutXML {
    loNone, loABRASFv1, loABRASFv2, loEGoverneISS, loEL, loEquiplano, loInfisc, loISSDSF, loGoverna, loSP,
    loCONAM, loAgili
};
enum class TVersaoNFSe { ve100, ve110, ve200 };
enum class TLayOutNFSe {
    LayNfseRecepcaoLote, LayNfseConsultaLote, LayNfseConsultaNfseRps, LayNfseConsultaSitLoteRps,
    LayNfseConsultaNfse, LayNfseCancelaNfse, LayNfseGerar, LayNfseRecepcaoLoteSincrono,
    LayNfseSubstituiNfse, LayNfseAbrirSessao, LayNfseFecharSessao
};
enum class TSchemaNFSe { schErro, schNFSe, schConsNFSe, schCancNFSe, schSubNFSe, schAbrirSessao, schFecharSessao };

// The name of the municipality list ("Betha", "Ginfes", "Infisc-v11"); matched ignoring case,
// proNenhum with ok false when unknown.
QString ProvedorToName(TnfseProvedor t);
TnfseProvedor NameToProvedor(bool& ok, const QString& s);
// The provider a row of the municipality list names: as NameToProvedor, but Fortaleza's own
// "ISSFortaleza" (a configuration file of its own) speaks Ginfes.
TnfseProvedor ProvedorDaListaDeCidades(bool& ok, const QString& nome);
TLayOutXML ProvedorToLayOutXML(TnfseProvedor t);
TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor t);

// "1.00", "1.10", "2.00"; anything else ve100 with ok false.
TVersaoNFSe TextToVersaoNFSe(bool& ok, const QString& s);
// 1.0, 1.1, 2.0; 0.0 outside the enumeration.
double VersaoNFSeToNumber(TVersaoNFSe t);

QString LayOutToServiceName(TLayOutNFSe t);
// LayNfseRecepcaoLote with ok false when unknown.
TLayOutNFSe ServiceNameToLayOut(bool& ok, const QString& s);
QString LayOutToDisplayName(TLayOutNFSe t);
// schErro outside the enumeration.
TSchemaNFSe LayOutToSchema(TLayOutNFSe t);
// The stem of the schema file name ("NFSe", "ConsNFSe", ...).
QString SchemaToName(TSchemaNFSe t);

// The description of a service item keyed by its number without the point ("1401" for 14.01);
// the code must be a whole integer text, so "14.01" gives the empty text, as does an unknown item.
QString ServiceItemCodeToText(const QString& codigo);
// The list itself, in ascending item order: its size, the item at a position (0 outside), the
// description of an item number (empty when it is not in the list).
int QuantidadeItensLC116();
int ItemLC116(int indice);
QString ItemLC116ToText(int item);
// The rest of the first line of TabServicos.txt in the program's folder that holds the code
// (plain substring, with case), trimmed; empty without the file, for an empty code or no line.
QString TabServicosLookup(const QString& codigo);
// The same over a given file: the folder stand-in the tests use.
QString TabServicosLookup(const QString& codigo, const QString& arquivo);

} // namespace zvnfs
