// The providers with their names, layouts and versions, the engine's operations and schemas, and
// the national service list with the optional outside table.
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

// The providers in ordinal order as the engine's contract has them.
const char* const kNomes[kQuantidadeProvedores] = {
    "Nenhum", "Tiplan", "ISSNet", "WebISS", "WebISSv2", "Ginfes", "IssDSF", "Prodemge", "Abaco", "Betha",
    "Equiplano", "ISSIntel", "Prodam", "GovBR", "Recife", "SimplISS", "Thema", "RJ", "Publica", "fintelISS",
    "Digifred", "Betim", "Saatri", "FISSLEX", "Goiania", "ISSCuritiba", "BHISS", "Natal", "ISSDigital", "ISSe",
    "4R", "GovDigital", "Fiorilli", "Coplan", "Prodata", "Agili", "Virtual", "PVH", "Freire", "Link3",
    "SpeedGov", "Vitoria", "Mitra", "Tecnos", "Pronim", "Actcon", "EL", "EgoverneISS", "SisPMJP", "SystemPro",
    "Infisc", "Salvador", "DBSeller", "Lexsom", "ABRASFv1", "ABRASFv2", "NFSeBrasil", "Tinus", "SJP", "CONAM",
    "EReceita", "Governa", "NEAInformatica", "NotaInteligente", "SP", "Pronimv2", "ABase", "VersaTecnologia",
    "CIGA", "Siam", "Agiliv2", "Bethav2", "Actconv2", "Infisc-v11", "Friburgo", "CTA"};

// A name, the provider it reads as and whether it is known.
struct Caso {
    const char* nome;
    TnfseProvedor esperado;
    bool ok;
};

// Each case through a reader of names; ok starts opposite to the expected, so it is seen set.
template <size_t N>
void confereNomes(TnfseProvedor (*le)(bool&, const QString&), const Caso (&casos)[N])
{
    // The table comes in by reference, so N is deduced from it and a row added to a caller's array
    // is tested without touching a count.
    for (const Caso& c : casos) {
        bool ok = !c.ok;
        EXPECT_EQ(le(ok, QLatin1String(c.nome)), c.esperado) << c.nome;
        EXPECT_EQ(ok, c.ok) << c.nome;
    }
}

TEST(ProvedoresNFSe, EveryProviderHasItsNameInOrdinalOrder)
{
    // These two ordinals anchor the enumeration: with proCTA at 75, the ordinals from 0 make 76
    // entries, the size the loop and the name table rely on. A provider inserted in the middle
    // would shift the later ones and fail here before the names are compared.
    EXPECT_EQ(static_cast<int>(TnfseProvedor::proCTA), 75);
    EXPECT_EQ(static_cast<int>(TnfseProvedor::proSP), 64);
    for (int i = 0; i < kQuantidadeProvedores; ++i) {
        const auto p = static_cast<TnfseProvedor>(i);
        // The written name must match in its exact case, since QString comparison is case
        // sensitive; the reading below is the lenient direction.
        EXPECT_EQ(ProvedorToName(p), QLatin1String(kNomes[i])) << i;
        bool ok = false;
        // Reading the name in upper case proves that case is ignored and also that no two names
        // differ in case alone, for then one of them would come back with the other's ordinal.
        EXPECT_EQ(NameToProvedor(ok, QString::fromLatin1(kNomes[i]).toUpper()), p) << kNomes[i];
        EXPECT_TRUE(ok);
    }
}

TEST(ProvedoresNFSe, NamesMatchIgnoringCaseAndNothingElse)
{
    // A name that is not known gives proNenhum with ok false, while the loop over all ordinals
    // shows "Nenhum" giving the same provider with ok true, so ok is what tells the two apart. The
    // hyphen of "Infisc-v11" is part of the name, and a leading blank is not trimmed.
    const Caso casos[] = {
        {"betha", TnfseProvedor::proBetha, true},
        {"GINFES", TnfseProvedor::proGINFES, true},
        {"ISSNET", TnfseProvedor::proISSNET, true},
        {"Infisc-v11", TnfseProvedor::proInfiscv11, true},
        {"Infiscv11", TnfseProvedor::proNenhum, false},
        {"ISSFortaleza", TnfseProvedor::proNenhum, false},
        {" Betha", TnfseProvedor::proNenhum, false},
        {"", TnfseProvedor::proNenhum, false},
    };
    confereNomes(NameToProvedor, casos);
}

// Every reader of the municipality list (the settings, the schema rules, the destination of a note)
// asks the same question: Fortaleza's row names a file of its own that speaks Ginfes.
TEST(ProvedoresNFSe, TheCityListsFortalezaSpeaksGinfes)
{
    // ISSFortaleza, which NameToProvedor refuses, is known to this reader and becomes proGINFES,
    // again whatever its case. The city's name alone is not an alias, and ordinary provider names
    // still read as themselves.
    const Caso casos[] = {
        {"ISSFortaleza", TnfseProvedor::proGINFES, true},
        {"issfortaleza", TnfseProvedor::proGINFES, true},
        {"Betha", TnfseProvedor::proBetha, true},
        {"Fortaleza", TnfseProvedor::proNenhum, false},
        {"", TnfseProvedor::proNenhum, false},
    };
    confereNomes(ProvedorDaListaDeCidades, casos);
}

TEST(ProvedoresNFSe, LayoutsAndVersionsFollowTheTables)
{
    using P = TnfseProvedor;
    using L = TLayOutXML;
    using V = TVersaoNFSe;
    // This local type hides the Caso of the namespace inside the test, so these rows cannot go
    // through confereNomes.
    struct Caso {
        P provedor;
        L layout;
        V versao;
    };
    // The rows show that a version can't be derived from a layout or from a name: proWebISSv2 has
    // the ABRASF v2 layout with version 1.00, and proNFSeBrasil the v1 layout with version 2.00.
    // Providers may also share a layout under different versions, as proInfisc and proInfiscv11
    // do.
    const Caso casos[] = {
        {P::proNenhum, L::loNone, V::ve100},      {P::proProdam, L::loNone, V::ve100},
        {P::proBetim, L::loNone, V::ve100},       {P::proFreire, L::loNone, V::ve100},
        {P::proBetha, L::loABRASFv1, V::ve100},   {P::proGINFES, L::loABRASFv1, V::ve100},
        {P::proCIGA, L::loABRASFv1, V::ve100},    {P::proBethav2, L::loABRASFv2, V::ve200},
        {P::proCTA, L::loISSDSF, V::ve100},       {P::proIssDSF, L::loISSDSF, V::ve100},
        {P::proWebISSv2, L::loABRASFv2, V::ve100}, {P::proNFSeBrasil, L::loABRASFv1, V::ve200},
        {P::proAgili, L::loAgili, V::ve100},      {P::proAgiliv2, L::loAgili, V::ve200},
        {P::proInfisc, L::loInfisc, V::ve100},    {P::proInfiscv11, L::loInfisc, V::ve110},
        {P::proEgoverneISS, L::loEGoverneISS, V::ve100}, {P::proEL, L::loEL, V::ve100},
        {P::proEquiplano, L::loEquiplano, V::ve100}, {P::proGoverna, L::loGoverna, V::ve100},
        {P::proSP, L::loSP, V::ve100},            {P::proCONAM, L::loCONAM, V::ve100},
        {P::profintelISS, L::loABRASFv2, V::ve200}, {P::proFriburgo, L::loABRASFv2, V::ve200},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ProvedorToLayOutXML(c.provedor), c.layout) << ProvedorToName(c.provedor).toStdString();
        EXPECT_EQ(ProvedorToVersaoNFSe(c.provedor), c.versao) << ProvedorToName(c.provedor).toStdString();
    }
    // The sizes of the two ABRASF families.
    int v1 = 0, v2 = 0;
    for (int i = 0; i < kQuantidadeProvedores; ++i) {
        // The comparison yields a bool that adds 1 or 0, so the two sums count the members of each
        // family over all the ordinals.
        v1 += ProvedorToLayOutXML(static_cast<TnfseProvedor>(i)) == L::loABRASFv1;
        v2 += ProvedorToLayOutXML(static_cast<TnfseProvedor>(i)) == L::loABRASFv2;
    }
    // The totals guard the providers the table above doesn't list: 29 and 31 make 60 of the 76,
    // and the other 16 have a layout outside these two families. Moving a provider into or out of
    // either family changes a total.
    EXPECT_EQ(v1, 29);
    EXPECT_EQ(v2, 31);
    // 76 is one past proCTA, so this checks that an ordinal outside the enumeration falls back to
    // loNone.
    EXPECT_EQ(ProvedorToLayOutXML(static_cast<P>(76)), L::loNone);
}

TEST(ProvedoresNFSe, VersionTexts)
{
    struct Caso {
        const char* texto;
        TVersaoNFSe versao;
        bool ok;
    };
    // The text must match to the last digit: "2.0" is refused although it is the same number as
    // "2.00". A refused text returns ve100, the value of a valid "1.00", so a caller has to look
    // at ok before using the version.
    const Caso casos[] = {{"1.00", TVersaoNFSe::ve100, true}, {"1.10", TVersaoNFSe::ve110, true},
                          {"2.00", TVersaoNFSe::ve200, true}, {"2.0", TVersaoNFSe::ve100, false},
                          {"", TVersaoNFSe::ve100, false}};
    for (const Caso& c : casos) {
        bool ok = !c.ok;
        EXPECT_EQ(TextToVersaoNFSe(ok, QLatin1String(c.texto)), c.versao) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    EXPECT_EQ(VersaoNFSeToNumber(TVersaoNFSe::ve100), 1.0);
    // The comparison is exact, with no tolerance. As 1.1 has no exact binary form, a result
    // narrowed to float on its way would no longer be equal.
    EXPECT_EQ(VersaoNFSeToNumber(TVersaoNFSe::ve110), 1.1);
    EXPECT_EQ(VersaoNFSeToNumber(TVersaoNFSe::ve200), 2.0);
    // An ordinal that is no version gives 0.0, which can't be mistaken for one of the three
    // numbers above.
    EXPECT_EQ(VersaoNFSeToNumber(static_cast<TVersaoNFSe>(3)), 0.0);
}

TEST(ProvedoresNFSe, OperationsWithTheirNamesAndSchemas)
{
    using L = TLayOutNFSe;
    using S = TSchemaNFSe;
    struct Caso {
        L layout;
        const char* servico;
        const char* exibicao;
        S schema;
    };
    // Schemas are shared: the two batch sendings and the single generation use schNFSe, and the
    // four consults use schConsNFSe. The schema therefore does not lead back to the operation; the
    // service name does, as the loop checks by reading it again.
    const Caso casos[] = {
        {L::LayNfseRecepcaoLote, "NfseRecepcaoLote", "Enviar Lote", S::schNFSe},
        {L::LayNfseConsultaLote, "NfseConsultaLote", "Consultar Lote", S::schConsNFSe},
        {L::LayNfseConsultaNfseRps, "NfseConsultaNfseRps", "Consultar NFS-e por RPS", S::schConsNFSe},
        {L::LayNfseConsultaSitLoteRps, "NfseConsultaSitLoteRps", "Consultar Situação do Lote", S::schConsNFSe},
        {L::LayNfseConsultaNfse, "NfseConsultaNfse", "Consultar NFS-e", S::schConsNFSe},
        {L::LayNfseCancelaNfse, "NfseCancelaNfse", "Cancelar NFS-e", S::schCancNFSe},
        {L::LayNfseGerar, "NfseGerar", "Gerar", S::schNFSe},
        {L::LayNfseRecepcaoLoteSincrono, "NfseRecepcaoLoteSincrono", "Enviar Lote - Síncrono", S::schNFSe},
        {L::LayNfseSubstituiNfse, "NfseSubstituiNfse", "Substituir NFS-e", S::schSubNFSe},
        {L::LayNfseAbrirSessao, "NfseAbrirSessao", "Abrir Sessão", S::schAbrirSessao},
        {L::LayNfseFecharSessao, "NfseFecharSessao", "Fechar Sessão", S::schFecharSessao},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LayOutToServiceName(c.layout), QLatin1String(c.servico));
        // The display names hold accents, as in "Situação" and "Sessão", so they are decoded as
        // UTF-8; the service names are plain ASCII and QLatin1String is enough for them.
        EXPECT_EQ(LayOutToDisplayName(c.layout), QString::fromUtf8(c.exibicao));
        EXPECT_EQ(LayOutToSchema(c.layout), c.schema) << c.servico;
        bool ok = false;
        EXPECT_EQ(ServiceNameToLayOut(ok, QLatin1String(c.servico)), c.layout);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // An unknown service name returns LayNfseRecepcaoLote, which is a real operation, so the
    // returned value alone does not reveal the failure. Starting ok at true proves that the reader
    // clears it.
    EXPECT_EQ(ServiceNameToLayOut(ok, QStringLiteral("NfseOutra")), L::LayNfseRecepcaoLote);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LayOutToSchema(static_cast<L>(11)), S::schErro);
    // The position in this array is the schema's ordinal, with the error value at 0; reordering
    // the enumeration breaks the match.
    const char* const nomes[] = {"Erro", "NFSe", "ConsNFSe", "CancNFSe", "SubNFSe", "AbrirSessao", "FecharSessao"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(SchemaToName(static_cast<S>(i)), QLatin1String(nomes[i]));
}

TEST(ProvedoresNFSe, ServiceListHoldsEveryItemOnce)
{
    ASSERT_EQ(QuantidadeItensLC116(), 202);
    int vetados = 0, comAcento = 0, anterior = 0;
    for (int i = 0; i < QuantidadeItensLC116(); ++i) {
        const int item = ItemLC116(i);
        // A strictly rising sequence proves at once that the list is sorted and that no item
        // appears twice. Since anterior starts at 0, the first item must also be positive.
        EXPECT_GT(item, anterior);
        anterior = item;
        // Every subitem of a group 1 to 40 (and the one 64.91) numbers 01 to 30 or 98.
        EXPECT_TRUE((item / 100 >= 1 && item / 100 <= 40) || item == 6491) << item;
        const QString d = ItemLC116ToText(item);
        ASSERT_FALSE(d.isEmpty()) << item;
        // A vetoed item is counted and left there, because its text has no closing period and
        // would fail the check at the end of the loop.
        if (d == QLatin1String("(VETADO)")) {
            ++vetados;
            continue;
        }
        bool acento = false;
        for (QChar c : d)
            acento = acento || c.unicode() > 127;
        // A description adds one however many accented letters it has. The three expected are
        // 1520, 2798 and 6491, whose texts stand in the next test.
        comAcento += acento;
        // Item 4030 is the one description without a final period, so it is exempted by its
        // number.
        if (item != 4030)
            EXPECT_TRUE(d.endsWith(QLatin1Char('.'))) << item;
    }
    EXPECT_EQ(vetados, 5);
    EXPECT_EQ(comAcento, 3);
    // An index on either side of the valid range 0 to 201 gives 0, which the rising check above
    // has shown to be no item's number.
    EXPECT_EQ(ItemLC116(-1), 0);
    EXPECT_EQ(ItemLC116(202), 0);
    // The pairs the list repeats.
    EXPECT_EQ(ItemLC116ToText(418), ItemLC116ToText(504));
    EXPECT_EQ(ItemLC116ToText(420), ItemLC116ToText(506));
}

TEST(ProvedoresNFSe, ServiceItemDescriptionsByCode)
{
    struct Caso {
        const char* codigo;
        const char* descricao; // UTF-8
    };
    // The code is read as a decimal number of group and subitem, so 107 is group 1, subitem 07,
    // and "01412" equals "1412". A leading blank is accepted, but a trailing one, a dot, or a
    // hexadecimal prefix is not: 0x584 is 1412 and still gives nothing. The same empty text
    // answers a number too large for 32 bits and an item the list lacks, such as 1519.
    const Caso casos[] = {
        {"1412", "Funilaria e lanternagem."},
        {"01412", "Funilaria e lanternagem."},
        {"1403", "Recondicionamento de motores (exceto pecas e partes empregadas, que ficam sujeitas ao ICMS)."},
        {"1401", "Lubrificacao, limpeza, lustracao, revisao, carga e recarga, conserto, restauracao, blindagem, "
                 "manutencao e conservacao de maquinas, veiculos, aparelhos, equipamentos, motores, elevadores ou "
                 "de qualquer objeto (exceto pecas e partes empregadas, que ficam sujeitas ao ICMS)."},
        {"301", "(VETADO)"},
        {"1707", "(VETADO)"},
        {"1520", "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
        {"2798", "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
        {"4030", "Medicina e biomedicina"},
        {"6491", "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou "
                 "trabalhadores, avulsos ou temporários, contratados pelo prestador de serviço."},
        {"107", "Suporte tecnico em informatica, inclusive instalacao, configuracao e manutencao de programas de "
                "computacao e bancos de dados."},
        {"1519", ""},
        {"14.01", ""},
        {"", ""},
        {" 1412", "Funilaria e lanternagem."},
        {"1412 ", ""},
        {"0x584", ""},
        {"99999999999", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ServiceItemCodeToText(QLatin1String(c.codigo)), QString::fromUtf8(c.descricao)) << c.codigo;
}

TEST(ProvedoresNFSe, OutsideServiceTableIsSearchedLineByLine)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("TabServicos.txt"));
    // A null and an empty QString compare equal, so this asks for no text, whichever of the two
    // the lookup returns.
    EXPECT_EQ(TabServicosLookup(QStringLiteral("1401"), arquivo), QString()); // no file
    QFile f(arquivo);
    // The file is opened without the Text flag, so the line ends are written as they stand. The
    // literals are split after \xED because a hex escape swallows the hex digits that follow it,
    // and the c of "culos" is one.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Windows-1252 bytes, as the file comes from the shop's Windows machines.
    f.write("1107 Escolta, inclusive de ve\xED" "culos e cargas.\r\n"
            "1401\r\n"
            "1401  Lubrifica\xE7\xE3o e conserto de ve\xED" "culos  \r\n"
            "1412 Funilaria 1412 e pintura\r\n");
    // Closing flushes the buffered bytes; the lookup opens the file by its path and could
    // otherwise find it empty.
    f.close();
    struct Caso {
        const char* codigo;
        const char* esperado; // UTF-8
    };
    // The result is the line without the code, trimmed at both ends, so neither the double blanks
    // nor the carriage return remain. An empty code gives nothing, although as a substring it
    // would be found in the first line.
    const Caso casos[] = {
        // A line holding the code alone gives nothing and the search goes on.
        {"1401", "Lubrificação e conserto de veículos"},
        // A plain substring: 107 is found inside 1107.
        {"107", "1 Escolta, inclusive de veículos e cargas."},
        // Only the first occurrence of the code goes.
        {"1412", "Funilaria 1412 e pintura"},
        {"9999", ""},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TabServicosLookup(QLatin1String(c.codigo), arquivo), QString::fromUtf8(c.esperado)) << c.codigo;
}

} // namespace
