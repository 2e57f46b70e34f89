// The fiscal code catalogue: every enumeration written as the layout's code text and read back,
// with the duplicated codes and values, empty codes, unknown codes and the letter case of the
// codes; the state table; the event types by position; the services, their schemas and the
// layout versions.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

using namespace zvConversao;
using namespace zvConversaoNFe;

namespace EnumeracoesTeste {

template <typename E>
struct Escrita {
    E valor;
    const char* codigo;
};

template <typename E>
struct Leitura {
    const char* codigo;
    E valor;
    bool ok;
};

// Each value of the table writes its code.
template <typename E, typename W>
void ConfereEscrita(const char* campo, W escreve, std::initializer_list<Escrita<E>> casos)
{
    for (const Escrita<E>& c : casos) {
        SCOPED_TRACE(std::string(campo) + " valor " + std::to_string(static_cast<int>(c.valor)));
        EXPECT_EQ(escreve(c.valor), QString::fromLatin1(c.codigo));
    }
}

// Each code of the table reads as its value with its ok; ok starts opposite to what is expected so
// that a converter which leaves it untouched fails.
template <typename E, typename R>
void ConfereLeitura(const char* campo, R le, std::initializer_list<Leitura<E>> casos)
{
    for (const Leitura<E>& c : casos) {
        SCOPED_TRACE(std::string(campo) + " codigo \"" + c.codigo + "\"");
        bool ok = !c.ok;
        const E v = le(ok, QString::fromLatin1(c.codigo));
        EXPECT_EQ(static_cast<int>(v), static_cast<int>(c.valor));
        EXPECT_EQ(ok, c.ok);
    }
}

// A table where every code belongs to one value: writing gives the code, and reading the code, in
// its own letters and in lower case, gives the value back with ok true.
template <typename E, typename W, typename R>
void ConfereIdaEVolta(const char* campo, W escreve, R le, std::initializer_list<Escrita<E>> casos)
{
    ConfereEscrita<E>(campo, escreve, casos);
    for (const Escrita<E>& c : casos)
        for (const QString& texto : {QString::fromLatin1(c.codigo), QString::fromLatin1(c.codigo).toLower()}) {
            SCOPED_TRACE(std::string(campo) + " codigo \"" + texto.toStdString() + "\"");
            bool ok = false;
            EXPECT_EQ(static_cast<int>(le(ok, texto)), static_cast<int>(c.valor));
            EXPECT_TRUE(ok);
        }
}

enum class TCor { cVermelho, cVerde, cAzul };

} // namespace EnumeracoesTeste

using namespace EnumeracoesTeste;

TEST(Enumeracoes, TheMechanismLetsTheLastPositionWinAndFallsBackToTheFirstRow)
{
    // A value at two positions, a code at two positions, an empty code, a first row that is not
    // the enumeration's first value.
    constexpr TCodigoEnum<TCor> tabela[] = {
        {"V", TCor::cVerde}, {"", TCor::cAzul}, {"R", TCor::cVermelho}, {"r2", TCor::cVermelho},
        {"A", TCor::cAzul}, {"A", TCor::cVerde}};
    EXPECT_EQ(EnumValueToStr(TCor::cVermelho, tabela), "r2");
    EXPECT_EQ(EnumValueToStr(TCor::cAzul, tabela), "A");
    EXPECT_EQ(EnumValueToStr(TCor::cVerde, tabela), "A");

    bool ok = false;
    EXPECT_EQ(StrToEnumValue(ok, "a", tabela), TCor::cVerde);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumValue(ok, "R2", tabela), TCor::cVermelho);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumValue(ok, "", tabela), TCor::cAzul);
    EXPECT_TRUE(ok);
    for (const char* fora : {"X", " V", "V ", "VV"}) {
        SCOPED_TRACE(fora);
        ok = true;
        EXPECT_EQ(StrToEnumValue(ok, fora, tabela), TCor::cVerde);
        EXPECT_FALSE(ok);
    }

    // The same through two parallel sequences, whose lengths the compiler holds equal.
    constexpr const char* codigos[] = {"1", "2", "1"};
    constexpr TCor valores[] = {TCor::cAzul, TCor::cVerde, TCor::cVermelho};
    EXPECT_EQ(EnumValueToStr(TCor::cVerde, codigos, valores), "2");
    EXPECT_EQ(EnumValueToStr(TCor::cAzul, codigos, valores), "1");
    EXPECT_EQ(StrToEnumValue(ok, "1", codigos, valores), TCor::cVermelho);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumValue(ok, "3", codigos, valores), TCor::cAzul);
    EXPECT_FALSE(ok);
    constexpr const char* parcial[] = {"1", "2"};
    EXPECT_EQ(EnumValueToStr(TCor::cAzul, parcial, {TCor::cVerde, TCor::cVerde}), "");

    // The index pair: the first match stops, positions outside the table write nothing.
    constexpr const char* indices[] = {"10", "20", "10"};
    EXPECT_EQ(StrToEnumIndex(ok, "10", indices), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumIndex(ok, "20", indices), 1);
    EXPECT_EQ(StrToEnumIndex(ok, "30", indices), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(EnumIndexToStr(2, indices), "10");
    EXPECT_EQ(EnumIndexToStr(3, indices), "");
    EXPECT_EQ(EnumIndexToStr(-1, indices), "");
}

TEST(Enumeracoes, TheDocumentIdentificationCodes)
{
    ConfereIdaEVolta<TpcnModeloDF>("mod", ModeloDFToStr, StrToModeloDF,
        {{TpcnModeloDF::moNFe, "55"}, {TpcnModeloDF::moNFCe, "65"}});
    ConfereIdaEVolta<TpcnTipoNFe>("tpNF", TipoNFeToStr, StrToTipoNFe,
        {{TpcnTipoNFe::tnEntrada, "0"}, {TpcnTipoNFe::tnSaida, "1"}});
    ConfereIdaEVolta<TpcnFinalidadeNFe>("finNFe", FinalidadeNFeToStr, StrToFinalidadeNFe,
        {{TpcnFinalidadeNFe::fnNormal, "1"}, {TpcnFinalidadeNFe::fnComplementar, "2"},
         {TpcnFinalidadeNFe::fnAjuste, "3"}, {TpcnFinalidadeNFe::fnDevolucao, "4"}});
    ConfereIdaEVolta<TpcnTipoEmissao>("tpEmis", TipoEmissaoToStr, StrToTipoEmissao,
        {{TpcnTipoEmissao::teNormal, "1"}, {TpcnTipoEmissao::teContingencia, "2"},
         {TpcnTipoEmissao::teSCAN, "3"}, {TpcnTipoEmissao::teDPEC, "4"},
         {TpcnTipoEmissao::teFSDA, "5"}, {TpcnTipoEmissao::teSVCAN, "6"},
         {TpcnTipoEmissao::teSVCRS, "7"}, {TpcnTipoEmissao::teSVCSP, "8"},
         {TpcnTipoEmissao::teOffLine, "9"}});
    ConfereIdaEVolta<TpcnTipoAmbiente>("tpAmb", TipoAmbienteToStr, StrToTipoAmbiente,
        {{TpcnTipoAmbiente::taProducao, "1"}, {TpcnTipoAmbiente::taHomologacao, "2"}});
    ConfereIdaEVolta<TpcnProcessoEmissao>("procEmi", ProcessoEmissaoToStr, StrToProcessoEmissao,
        {{TpcnProcessoEmissao::peAplicativoContribuinte, "0"}, {TpcnProcessoEmissao::peAvulsaFisco, "1"},
         {TpcnProcessoEmissao::peAvulsaContribuinte, "2"},
         {TpcnProcessoEmissao::peContribuinteAplicativoFisco, "3"}});
    ConfereIdaEVolta<TpcnIndicadorPagamento>("indPag", IndicadorPagamentoToStr, StrToIndicadorPagamento,
        {{TpcnIndicadorPagamento::ipVista, "0"}, {TpcnIndicadorPagamento::ipPrazo, "1"},
         {TpcnIndicadorPagamento::ipOutras, "2"}});
    ConfereIdaEVolta<TpcnDestinoOperacao>("idDest", DestinoOperacaoToStr, StrToDestinoOperacao,
        {{TpcnDestinoOperacao::doInterna, "1"}, {TpcnDestinoOperacao::doInterestadual, "2"},
         {TpcnDestinoOperacao::doExterior, "3"}});
    ConfereIdaEVolta<TpcnConsumidorFinal>("indFinal", ConsumidorFinalToStr, StrToConsumidorFinal,
        {{TpcnConsumidorFinal::cfNao, "0"}, {TpcnConsumidorFinal::cfConsumidorFinal, "1"}});
    ConfereIdaEVolta<TpcnPresencaComprador>("indPres", PresencaCompradorToStr, StrToPresencaComprador,
        {{TpcnPresencaComprador::pcNao, "0"}, {TpcnPresencaComprador::pcPresencial, "1"},
         {TpcnPresencaComprador::pcInternet, "2"}, {TpcnPresencaComprador::pcTeleatendimento, "3"},
         {TpcnPresencaComprador::pcEntregaDomicilio, "4"},
         {TpcnPresencaComprador::pcPresencialForaEstabelecimento, "5"},
         {TpcnPresencaComprador::pcOutros, "9"}});
    ConfereIdaEVolta<TpcnindIEDest>("indIEDest", indIEDestToStr, StrToindIEDest,
        {{TpcnindIEDest::inContribuinte, "1"}, {TpcnindIEDest::inIsento, "2"},
         {TpcnindIEDest::inNaoContribuinte, "9"}});

    // Two print formats share "4": both write it, and it reads as the later one.
    ConfereEscrita<TpcnTipoImpressao>("tpImp", TipoImpressaoToStr,
        {{TpcnTipoImpressao::tiSemGeracao, "0"}, {TpcnTipoImpressao::tiRetrato, "1"},
         {TpcnTipoImpressao::tiPaisagem, "2"}, {TpcnTipoImpressao::tiSimplificado, "3"},
         {TpcnTipoImpressao::tiNFCe, "4"}, {TpcnTipoImpressao::tiMsgEletronica, "5"},
         {TpcnTipoImpressao::tiNFCeA4, "4"}});
    ConfereLeitura<TpcnTipoImpressao>("tpImp", StrToTipoImpressao,
        {{"0", TpcnTipoImpressao::tiSemGeracao, true}, {"3", TpcnTipoImpressao::tiSimplificado, true},
         {"4", TpcnTipoImpressao::tiNFCeA4, true}, {"5", TpcnTipoImpressao::tiMsgEletronica, true},
         {"6", TpcnTipoImpressao::tiSemGeracao, false}});

    // The issuer's regime: an empty code is the normal regime, which writes "3".
    ConfereEscrita<TpcnCRT>("CRT", CRTToStr,
        {{TpcnCRT::crtSimplesNacional, "1"}, {TpcnCRT::crtSimplesExcessoReceita, "2"},
         {TpcnCRT::crtRegimeNormal, "3"}, {TpcnCRT::crtSimplesMEI, "4"}});
    ConfereLeitura<TpcnCRT>("CRT", StrToCRT,
        {{"", TpcnCRT::crtRegimeNormal, true}, {"1", TpcnCRT::crtSimplesNacional, true},
         {"2", TpcnCRT::crtSimplesExcessoReceita, true}, {"3", TpcnCRT::crtRegimeNormal, true},
         {"0", TpcnCRT::crtRegimeNormal, false}, {"4", TpcnCRT::crtSimplesMEI, true}, {"5", TpcnCRT::crtRegimeNormal, false}});

    // Codes outside a table read as the table's first value with ok false.
    ConfereLeitura<TpcnTipoAmbiente>("tpAmb", StrToTipoAmbiente,
        {{"7", TpcnTipoAmbiente::taProducao, false}, {"", TpcnTipoAmbiente::taProducao, false},
         {"02", TpcnTipoAmbiente::taProducao, false}});
    ConfereLeitura<TpcnModeloDF>("mod", StrToModeloDF, {{"57", TpcnModeloDF::moNFe, false}});
    ConfereLeitura<TpcnTipoEmissao>("tpEmis", StrToTipoEmissao, {{"0", TpcnTipoEmissao::teNormal, false}});
    ConfereLeitura<TpcnPresencaComprador>("indPres", StrToPresencaComprador,
        {{"6", TpcnPresencaComprador::pcNao, false}});

    EXPECT_EQ(ModeloDFToPrefixo(TpcnModeloDF::moNFe), "NFe");
    EXPECT_EQ(ModeloDFToPrefixo(TpcnModeloDF::moNFCe), "NFCe");
}

TEST(Enumeracoes, TheLayoutVersionsByRanges)
{
    const struct {
        double numero;
        TpcnVersaoDF versao;
    } casos[] = {
        {1.10, TpcnVersaoDF::ve200}, {2.00, TpcnVersaoDF::ve200}, {2.99, TpcnVersaoDF::ve200},
        {3.00, TpcnVersaoDF::ve300}, {3.00 - 1e-12, TpcnVersaoDF::ve200}, {3.09, TpcnVersaoDF::ve300},
        {3.10, TpcnVersaoDF::ve310}, {0.31 * 10, TpcnVersaoDF::ve310}, {3.10 - 1e-12, TpcnVersaoDF::ve300},
        {3.99, TpcnVersaoDF::ve310}, {4.00, TpcnVersaoDF::ve400}, {5.00, TpcnVersaoDF::ve400},
        // Anything below a limit is below it, however little.
        {std::nextafter(3.00, 0.0), TpcnVersaoDF::ve200}, {std::nextafter(3.10, 0.0), TpcnVersaoDF::ve300},
        {std::nextafter(4.00, 0.0), TpcnVersaoDF::ve310}, {-1.00, TpcnVersaoDF::ve200},
        {0.00, TpcnVersaoDF::ve200}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.numero), c.versao);
        EXPECT_TRUE(ok);
    }
    bool ok = false;
    EXPECT_EQ(DblToVersaoDF(ok, QString("3.10").toDouble()), TpcnVersaoDF::ve310);
    EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF::ve200), 2.00);
    EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF::ve300), 3.00);
    EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF::ve310), 3.10);
    EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF::ve400), 4.00);
    for (TpcnVersaoDF v : {TpcnVersaoDF::ve200, TpcnVersaoDF::ve300, TpcnVersaoDF::ve310, TpcnVersaoDF::ve400})
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
}

TEST(Enumeracoes, TheStateTableIsExactAndCaseSensitive)
{
    const struct {
        const char* uf;
        int codigo;
    } estados[] = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    for (const auto& e : estados) {
        SCOPED_TRACE(e.uf);
        EXPECT_EQ(UFToCodigoUF(e.uf), e.codigo);
        EXPECT_EQ(CodigoUFToUF(e.codigo), e.uf);
    }
    for (const char* fora : {"XX", "sp", "Sp", "", " SP", "SPX", "EX"})
        EXPECT_EQ(UFToCodigoUF(fora), -1) << fora;
    for (int fora : {0, -1, 10, 18, 20, 30, 34, 36, 40, 44, 54, 91, 99})
        EXPECT_EQ(CodigoUFToUF(fora), "") << fora;
}

TEST(Enumeracoes, EveryMunicipalityOfTheRegisterHasItsStateCodeInTheTable)
{
    // The emission fills the state code from the city's state: the IBGE code of every municipality
    // the program ships starts with the code of its state.
    TTesteBanco b;
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT CM_UF, SUBSTRING(CM_COD_IBGE FROM 1 FOR 2) FROM TAB_MUN_CIP")))
        << q.lastError().text().toStdString();
    QSet<QString> estados;
    while (q.next()) {
        const QString uf = q.value(0).toString();
        SCOPED_TRACE(uf.toStdString());
        EXPECT_EQ(UFToCodigoUF(uf), q.value(1).toString().toInt());
        EXPECT_EQ(CodigoUFToUF(q.value(1).toString().toInt()), uf);
        estados.insert(uf);
    }
    EXPECT_EQ(estados.size(), 27);
}

TEST(Enumeracoes, TheIcmsSituationsWriteAndReadByTheirOwnTables)
{
    ConfereEscrita<TpcnCSTIcms>("CST", CSTIcmsToStr,
        {{TpcnCSTIcms::cst00, "00"}, {TpcnCSTIcms::cst10, "10"}, {TpcnCSTIcms::cst20, "20"},
         {TpcnCSTIcms::cst30, "30"}, {TpcnCSTIcms::cst40, "40"}, {TpcnCSTIcms::cst41, "41"},
         {TpcnCSTIcms::cst45, ""}, {TpcnCSTIcms::cst50, "50"}, {TpcnCSTIcms::cst51, "51"},
         {TpcnCSTIcms::cst60, "60"}, {TpcnCSTIcms::cst70, "70"}, {TpcnCSTIcms::cst80, "80"},
         {TpcnCSTIcms::cst81, "81"}, {TpcnCSTIcms::cst90, "90"}, {TpcnCSTIcms::cstPart10, "10"},
         {TpcnCSTIcms::cstPart90, "90"}, {TpcnCSTIcms::cstRep41, "41"}, {TpcnCSTIcms::cstVazio, ""},
         {TpcnCSTIcms::cstICMSOutraUF, "90"}, {TpcnCSTIcms::cstICMSSN, "SN"}, {TpcnCSTIcms::cstRep60, "60"}});
    ConfereLeitura<TpcnCSTIcms>("CST", StrToCSTIcms,
        {{"00", TpcnCSTIcms::cst00, true}, {"10", TpcnCSTIcms::cst10, true}, {"20", TpcnCSTIcms::cst20, true},
         {"30", TpcnCSTIcms::cst30, true}, {"40", TpcnCSTIcms::cst40, true}, {"41", TpcnCSTIcms::cst41, true},
         {"50", TpcnCSTIcms::cst50, true}, {"51", TpcnCSTIcms::cst51, true}, {"60", TpcnCSTIcms::cst60, true},
         {"70", TpcnCSTIcms::cst70, true}, {"80", TpcnCSTIcms::cst80, true}, {"81", TpcnCSTIcms::cst81, true},
         {"90", TpcnCSTIcms::cst90, true}, {"91", TpcnCSTIcms::cstICMSOutraUF, true},
         {"SN", TpcnCSTIcms::cstICMSSN, true}, {"sn", TpcnCSTIcms::cstICMSSN, true},
         {"45", TpcnCSTIcms::cst00, false}, {"", TpcnCSTIcms::cst00, false}, {"0", TpcnCSTIcms::cst00, false}});
    ConfereEscrita<TpcnCSTIcms>("id do grupo", CSTIcmsToIdGrupo,
        {{TpcnCSTIcms::cst00, "02"}, {TpcnCSTIcms::cst10, "03"}, {TpcnCSTIcms::cst20, "04"},
         {TpcnCSTIcms::cst30, "05"}, {TpcnCSTIcms::cst40, "06"}, {TpcnCSTIcms::cst41, "06"},
         {TpcnCSTIcms::cst45, ""}, {TpcnCSTIcms::cst50, "06"}, {TpcnCSTIcms::cst51, "07"},
         {TpcnCSTIcms::cst60, "08"}, {TpcnCSTIcms::cst70, "09"}, {TpcnCSTIcms::cst80, "10"},
         {TpcnCSTIcms::cst81, "11"}, {TpcnCSTIcms::cst90, "12"}, {TpcnCSTIcms::cstPart10, "10a"},
         {TpcnCSTIcms::cstPart90, "10a"}, {TpcnCSTIcms::cstRep41, "10b"}, {TpcnCSTIcms::cstVazio, ""},
         {TpcnCSTIcms::cstICMSOutraUF, ""}, {TpcnCSTIcms::cstICMSSN, ""}, {TpcnCSTIcms::cstRep60, "10b"}});

    ConfereEscrita<TpcnCSOSNIcms>("CSOSN", CSOSNIcmsToStr,
        {{TpcnCSOSNIcms::csosnVazio, "0"}, {TpcnCSOSNIcms::csosn101, "101"}, {TpcnCSOSNIcms::csosn102, "102"},
         {TpcnCSOSNIcms::csosn103, "103"}, {TpcnCSOSNIcms::csosn201, "201"}, {TpcnCSOSNIcms::csosn202, "202"},
         {TpcnCSOSNIcms::csosn203, "203"}, {TpcnCSOSNIcms::csosn300, "300"}, {TpcnCSOSNIcms::csosn400, "400"},
         {TpcnCSOSNIcms::csosn500, "500"}, {TpcnCSOSNIcms::csosn900, "900"}});
    ConfereLeitura<TpcnCSOSNIcms>("CSOSN", StrToCSOSNIcms,
        {{"", TpcnCSOSNIcms::csosnVazio, true}, {"0", TpcnCSOSNIcms::csosnVazio, false},
         {"101", TpcnCSOSNIcms::csosn101, true}, {"102", TpcnCSOSNIcms::csosn102, true},
         {"103", TpcnCSOSNIcms::csosn103, true}, {"201", TpcnCSOSNIcms::csosn201, true},
         {"202", TpcnCSOSNIcms::csosn202, true}, {"203", TpcnCSOSNIcms::csosn203, true},
         {"300", TpcnCSOSNIcms::csosn300, true}, {"400", TpcnCSOSNIcms::csosn400, true},
         {"500", TpcnCSOSNIcms::csosn500, true}, {"900", TpcnCSOSNIcms::csosn900, true},
         {"104", TpcnCSOSNIcms::csosnVazio, false}});

    // The small-business group carrying each situation, and its identifier.
    const struct {
        TpcnCSOSNIcms csosn;
        const char* grupo;
        const char* id;
    } grupos[] = {
        {TpcnCSOSNIcms::csosnVazio, "", ""}, {TpcnCSOSNIcms::csosn101, "101", "10c"},
        {TpcnCSOSNIcms::csosn102, "102", "10d"}, {TpcnCSOSNIcms::csosn103, "102", "10d"},
        {TpcnCSOSNIcms::csosn201, "201", "10e"}, {TpcnCSOSNIcms::csosn202, "202", "10f"},
        {TpcnCSOSNIcms::csosn203, "202", "10f"}, {TpcnCSOSNIcms::csosn300, "102", "10d"},
        {TpcnCSOSNIcms::csosn400, "102", "10d"}, {TpcnCSOSNIcms::csosn500, "500", "10g"},
        {TpcnCSOSNIcms::csosn900, "900", "10h"}};
    for (const auto& g : grupos) {
        SCOPED_TRACE(static_cast<int>(g.csosn));
        EXPECT_EQ(CSOSNIcmsToGrupoICMSSN(g.csosn), g.grupo);
        EXPECT_EQ(CSOSNIcmsToIdGrupo(g.csosn), g.id);
    }
}

TEST(Enumeracoes, TheOtherTaxCodes)
{
    ConfereIdaEVolta<TpcnOrigemMercadoria>("orig", OrigemMercadoriaToStr, StrToOrigemMercadoria,
        {{TpcnOrigemMercadoria::oeNacional, "0"}, {TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta, "1"},
         {TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasil, "2"},
         {TpcnOrigemMercadoria::oeNacionalConteudoImportacaoSuperior40, "3"},
         {TpcnOrigemMercadoria::oeNacionalProcessosBasicos, "4"},
         {TpcnOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40, "5"},
         {TpcnOrigemMercadoria::oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
         {TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasilSemSimilar, "7"},
         {TpcnOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70, "8"}});
    ConfereIdaEVolta<TpcnDeterminacaoBaseIcms>("modBC", DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms,
        {{TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado, "0"}, {TpcnDeterminacaoBaseIcms::dbiPauta, "1"},
         {TpcnDeterminacaoBaseIcms::dbiPrecoTabelado, "2"}, {TpcnDeterminacaoBaseIcms::dbiValorOperacao, "3"}});
    ConfereIdaEVolta<TpcnDeterminacaoBaseIcmsST>("modBCST", DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST,
        {{TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado, "0"}, {TpcnDeterminacaoBaseIcmsST::dbisListaNegativa, "1"},
         {TpcnDeterminacaoBaseIcmsST::dbisListaPositiva, "2"}, {TpcnDeterminacaoBaseIcmsST::dbisListaNeutra, "3"},
         {TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado, "4"}, {TpcnDeterminacaoBaseIcmsST::dbisPauta, "5"}});
    ConfereIdaEVolta<TpcnMotivoDesoneracaoICMS>("motDesICMS", MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
        {{TpcnMotivoDesoneracaoICMS::mdiTaxi, "1"}, {TpcnMotivoDesoneracaoICMS::mdiDeficienteFisico, "2"},
         {TpcnMotivoDesoneracaoICMS::mdiProdutorAgropecuario, "3"}, {TpcnMotivoDesoneracaoICMS::mdiFrotistaLocadora, "4"},
         {TpcnMotivoDesoneracaoICMS::mdiDiplomaticoConsular, "5"},
         {TpcnMotivoDesoneracaoICMS::mdiAmazoniaLivreComercio, "6"}, {TpcnMotivoDesoneracaoICMS::mdiSuframa, "7"},
         {TpcnMotivoDesoneracaoICMS::mdiVendaOrgaosPublicos, "8"}, {TpcnMotivoDesoneracaoICMS::mdiOutros, "9"},
         {TpcnMotivoDesoneracaoICMS::mdiDeficienteCondutor, "10"},
         {TpcnMotivoDesoneracaoICMS::mdiDeficienteNaoCondutor, "11"},
         {TpcnMotivoDesoneracaoICMS::mdiOrgaoFomento, "12"}, {TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016, "16"}});
    ConfereIdaEVolta<TpcnCstIpi>("CST IPI", CstIpiToStr, StrToCstIpi,
        {{TpcnCstIpi::ipi00, "00"}, {TpcnCstIpi::ipi49, "49"}, {TpcnCstIpi::ipi50, "50"}, {TpcnCstIpi::ipi99, "99"},
         {TpcnCstIpi::ipi01, "01"}, {TpcnCstIpi::ipi02, "02"}, {TpcnCstIpi::ipi03, "03"}, {TpcnCstIpi::ipi04, "04"},
         {TpcnCstIpi::ipi05, "05"}, {TpcnCstIpi::ipi51, "51"}, {TpcnCstIpi::ipi52, "52"}, {TpcnCstIpi::ipi53, "53"},
         {TpcnCstIpi::ipi54, "54"}, {TpcnCstIpi::ipi55, "55"}});
    ConfereIdaEVolta<TpcnCstPis>("CST PIS", CstPisToStr, StrToCstPis,
        {{TpcnCstPis::pis01, "01"}, {TpcnCstPis::pis02, "02"}, {TpcnCstPis::pis03, "03"}, {TpcnCstPis::pis04, "04"},
         {TpcnCstPis::pis05, "05"}, {TpcnCstPis::pis06, "06"}, {TpcnCstPis::pis07, "07"}, {TpcnCstPis::pis08, "08"},
         {TpcnCstPis::pis09, "09"}, {TpcnCstPis::pis49, "49"}, {TpcnCstPis::pis50, "50"}, {TpcnCstPis::pis51, "51"},
         {TpcnCstPis::pis52, "52"}, {TpcnCstPis::pis53, "53"}, {TpcnCstPis::pis54, "54"}, {TpcnCstPis::pis55, "55"},
         {TpcnCstPis::pis56, "56"}, {TpcnCstPis::pis60, "60"}, {TpcnCstPis::pis61, "61"}, {TpcnCstPis::pis62, "62"},
         {TpcnCstPis::pis63, "63"}, {TpcnCstPis::pis64, "64"}, {TpcnCstPis::pis65, "65"}, {TpcnCstPis::pis66, "66"},
         {TpcnCstPis::pis67, "67"}, {TpcnCstPis::pis70, "70"}, {TpcnCstPis::pis71, "71"}, {TpcnCstPis::pis72, "72"},
         {TpcnCstPis::pis73, "73"}, {TpcnCstPis::pis74, "74"}, {TpcnCstPis::pis75, "75"}, {TpcnCstPis::pis98, "98"},
         {TpcnCstPis::pis99, "99"}});
    ConfereIdaEVolta<TpcnCstCofins>("CST COFINS", CstCofinsToStr, StrToCstCofins,
        {{TpcnCstCofins::cof01, "01"}, {TpcnCstCofins::cof02, "02"}, {TpcnCstCofins::cof03, "03"},
         {TpcnCstCofins::cof04, "04"}, {TpcnCstCofins::cof05, "05"}, {TpcnCstCofins::cof06, "06"},
         {TpcnCstCofins::cof07, "07"}, {TpcnCstCofins::cof08, "08"}, {TpcnCstCofins::cof09, "09"},
         {TpcnCstCofins::cof49, "49"}, {TpcnCstCofins::cof50, "50"}, {TpcnCstCofins::cof51, "51"},
         {TpcnCstCofins::cof52, "52"}, {TpcnCstCofins::cof53, "53"}, {TpcnCstCofins::cof54, "54"},
         {TpcnCstCofins::cof55, "55"}, {TpcnCstCofins::cof56, "56"}, {TpcnCstCofins::cof60, "60"},
         {TpcnCstCofins::cof61, "61"}, {TpcnCstCofins::cof62, "62"}, {TpcnCstCofins::cof63, "63"},
         {TpcnCstCofins::cof64, "64"}, {TpcnCstCofins::cof65, "65"}, {TpcnCstCofins::cof66, "66"},
         {TpcnCstCofins::cof67, "67"}, {TpcnCstCofins::cof70, "70"}, {TpcnCstCofins::cof71, "71"},
         {TpcnCstCofins::cof72, "72"}, {TpcnCstCofins::cof73, "73"}, {TpcnCstCofins::cof74, "74"},
         {TpcnCstCofins::cof75, "75"}, {TpcnCstCofins::cof98, "98"}, {TpcnCstCofins::cof99, "99"}});
    ConfereIdaEVolta<TpcnISSQNcSitTrib>("cSitTrib", ISSQNcSitTribToStr, StrToISSQNcSitTrib,
        {{TpcnISSQNcSitTrib::ISSQNcSitTribVazio, ""}, {TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL, "N"},
         {TpcnISSQNcSitTrib::ISSQNcSitTribRETIDA, "R"}, {TpcnISSQNcSitTrib::ISSQNcSitTribSUBSTITUTA, "S"},
         {TpcnISSQNcSitTrib::ISSQNcSitTribISENTA, "I"}});
    ConfereIdaEVolta<TpcnindISS>("indISS", indISSToStr, StrToindISS,
        {{TpcnindISS::iiExigivel, "1"}, {TpcnindISS::iiNaoIncidencia, "2"}, {TpcnindISS::iiIsencao, "3"},
         {TpcnindISS::iiExportacao, "4"}, {TpcnindISS::iiImunidade, "5"},
         {TpcnindISS::iiExigSuspDecisaoJudicial, "6"}, {TpcnindISS::iiExigSuspProcessoAdm, "7"}});
    ConfereIdaEVolta<TpcnindIncentivo>("indIncentivo", indIncentivoToStr, StrToindIncentivo,
        {{TpcnindIncentivo::iiSim, "1"}, {TpcnindIncentivo::iiNao, "2"}});
    ConfereIdaEVolta<TpcnRegTribISSQN>("cRegTrib", RegTribISSQNToStr, StrToRegTribISSQN,
        {{TpcnRegTribISSQN::RTISSMicroempresaMunicipal, "1"}, {TpcnRegTribISSQN::RTISSEstimativa, "2"},
         {TpcnRegTribISSQN::RTISSSociedadeProfissionais, "3"}, {TpcnRegTribISSQN::RTISSCooperativa, "4"},
         {TpcnRegTribISSQN::RTISSMEI, "5"}, {TpcnRegTribISSQN::RTISSMEEPP, "6"},
         {TpcnRegTribISSQN::RTISSNenhum, "0"}});
    ConfereIdaEVolta<TpcnIndicadorTotal>("indTot", IndicadorTotalToStr, StrToIndicadorTotal,
        {{TpcnIndicadorTotal::itSomaTotalNFe, "1"}, {TpcnIndicadorTotal::itNaoSomaTotalNFe, "0"}});

    // Unknown codes: the row's first value, which for two tables is not the enumeration's first.
    ConfereLeitura<TpcnMotivoDesoneracaoICMS>("motDesICMS", StrToMotivoDesoneracaoICMS,
        {{"13", TpcnMotivoDesoneracaoICMS::mdiTaxi, false}, {"0", TpcnMotivoDesoneracaoICMS::mdiTaxi, false}});
    ConfereLeitura<TpcnISSQNcSitTrib>("cSitTrib", StrToISSQNcSitTrib,
        {{"X", TpcnISSQNcSitTrib::ISSQNcSitTribVazio, false}});
    ConfereLeitura<TpcnRegTribISSQN>("cRegTrib", StrToRegTribISSQN, {{"9", TpcnRegTribISSQN::RTISSNenhum, false}});
    ConfereLeitura<TpcnIndicadorTotal>("indTot", StrToIndicadorTotal,
        {{"2", TpcnIndicadorTotal::itNaoSomaTotalNFe, false}});
    ConfereLeitura<TpcnCstIpi>("CST IPI", StrToCstIpi, {{"1", TpcnCstIpi::ipi00, false}});
    ConfereLeitura<TpcnCstPis>("CST PIS", StrToCstPis, {{"00", TpcnCstPis::pis01, false}});
    ConfereLeitura<TpcnCstCofins>("CST COFINS", StrToCstCofins, {{"57", TpcnCstCofins::cof01, false}});
    ConfereLeitura<TpcnOrigemMercadoria>("orig", StrToOrigemMercadoria,
        {{"9", TpcnOrigemMercadoria::oeNacional, false}});
}

TEST(Enumeracoes, TheItemTransportPaymentAndReferenceCodes)
{
    ConfereIdaEVolta<TpcnModalidadeFrete>("modFrete", ModalidadeFreteToStr, StrToModalidadeFrete,
        {{TpcnModalidadeFrete::mfContaEmitente, "0"}, {TpcnModalidadeFrete::mfContaDestinatario, "1"},
         {TpcnModalidadeFrete::mfContaTerceiros, "2"}, {TpcnModalidadeFrete::mfProprioRemetente, "3"},
         {TpcnModalidadeFrete::mfProprioDestinatario, "4"}, {TpcnModalidadeFrete::mfSemFrete, "9"}});
    ConfereIdaEVolta<TpcnFormaPagamento>("tPag", FormaPagamentoToStr, StrToFormaPagamento,
        {{TpcnFormaPagamento::fpDinheiro, "01"}, {TpcnFormaPagamento::fpCheque, "02"},
         {TpcnFormaPagamento::fpCartaoCredito, "03"}, {TpcnFormaPagamento::fpCartaoDebito, "04"},
         {TpcnFormaPagamento::fpCreditoLoja, "05"}, {TpcnFormaPagamento::fpValeAlimentacao, "10"},
         {TpcnFormaPagamento::fpValeRefeicao, "11"}, {TpcnFormaPagamento::fpValePresente, "12"},
         {TpcnFormaPagamento::fpValeCombustivel, "13"}, {TpcnFormaPagamento::fpDuplicataMercantil, "14"},
         {TpcnFormaPagamento::fpPagamentoInstantaneoEstatico, "20"}, {TpcnFormaPagamento::fpOutro, "99"}});
    ConfereIdaEVolta<TpcnBandeiraCartao>("tBand", BandeiraCartaoToStr, StrToBandeiraCartao,
        {{TpcnBandeiraCartao::bcVisa, "01"}, {TpcnBandeiraCartao::bcMasterCard, "02"},
         {TpcnBandeiraCartao::bcAmericanExpress, "03"}, {TpcnBandeiraCartao::bcSorocred, "04"},
         {TpcnBandeiraCartao::bcDinersClub, "05"}, {TpcnBandeiraCartao::bcElo, "06"},
         {TpcnBandeiraCartao::bcHipercard, "07"}, {TpcnBandeiraCartao::bcAura, "08"},
         {TpcnBandeiraCartao::bcCabal, "09"}, {TpcnBandeiraCartao::bcOutros, "99"}});
    ConfereIdaEVolta<TtpIntegra>("tpIntegra", tpIntegraToStr, StrTotpIntegra,
        {{TtpIntegra::tiNaoInformado, ""}, {TtpIntegra::tiPagIntegrado, "1"}, {TtpIntegra::tiPagNaoIntegrado, "2"}});
    ConfereIdaEVolta<TpcnTipoViaTransp>("tpViaTransp", TipoViaTranspToStr, StrToTipoViaTransp,
        {{TpcnTipoViaTransp::tvMaritima, "1"}, {TpcnTipoViaTransp::tvFluvial, "2"},
         {TpcnTipoViaTransp::tvLacustre, "3"}, {TpcnTipoViaTransp::tvAerea, "4"},
         {TpcnTipoViaTransp::tvPostal, "5"}, {TpcnTipoViaTransp::tvFerroviaria, "6"},
         {TpcnTipoViaTransp::tvRodoviaria, "7"}, {TpcnTipoViaTransp::tvConduto, "8"},
         {TpcnTipoViaTransp::tvMeiosProprios, "9"}, {TpcnTipoViaTransp::tvEntradaSaidaFicta, "10"},
         {TpcnTipoViaTransp::tvCourier, "11"}, {TpcnTipoViaTransp::tvHandcarry, "12"}});
    ConfereIdaEVolta<TpcnTipoIntermedio>("tpIntermedio", TipoIntermedioToStr, StrToTipoIntermedio,
        {{TpcnTipoIntermedio::tiContaPropria, "1"}, {TpcnTipoIntermedio::tiContaOrdem, "2"},
         {TpcnTipoIntermedio::tiEncomenda, "3"}});
    ConfereIdaEVolta<TpcnTipoOperacao>("tpOp", TipoOperacaoToStr, StrToTipoOperacao,
        {{TpcnTipoOperacao::toVendaConcessionaria, "1"}, {TpcnTipoOperacao::toFaturamentoDireto, "2"},
         {TpcnTipoOperacao::toVendaDireta, "3"}, {TpcnTipoOperacao::toOutros, "0"}});
    ConfereIdaEVolta<TpcnCondicaoVeiculo>("condVeic", CondicaoVeiculoToStr, StrToCondicaoVeiculo,
        {{TpcnCondicaoVeiculo::cvAcabado, "1"}, {TpcnCondicaoVeiculo::cvInacabado, "2"},
         {TpcnCondicaoVeiculo::cvSemiAcabado, "3"}});
    ConfereIdaEVolta<TpcnTipoArma>("tpArma", TipoArmaToStr, StrToTipoArma,
        {{TpcnTipoArma::taUsoPermitido, "0"}, {TpcnTipoArma::taUsoRestrito, "1"}});
    ConfereIdaEVolta<TpcnECFModRef>("mod refECF", ECFModRefToStr, StrToECFModRef,
        {{TpcnECFModRef::ECFModRefVazio, ""}, {TpcnECFModRef::ECFModRef2B, "2B"},
         {TpcnECFModRef::ECFModRef2C, "2C"}, {TpcnECFModRef::ECFModRef2D, "2D"}});
    ConfereIdaEVolta<TpcnIndicadorProcesso>("indProc", IndicadorProcessoToStr, StrToIndicadorProcesso,
        {{TpcnIndicadorProcesso::ipSEFAZ, "0"}, {TpcnIndicadorProcesso::ipJusticaFederal, "1"},
         {TpcnIndicadorProcesso::ipJusticaEstadual, "2"}, {TpcnIndicadorProcesso::ipSecexRFB, "3"},
         {TpcnIndicadorProcesso::ipOutros, "9"}, {TpcnIndicadorProcesso::ipCONFAZ, "4"}});

    ConfereLeitura<TpcnFormaPagamento>("tPag", StrToFormaPagamento,
        {{"06", TpcnFormaPagamento::fpDinheiro, false}, {"1", TpcnFormaPagamento::fpDinheiro, false},
         {"", TpcnFormaPagamento::fpDinheiro, false}});
    ConfereLeitura<TtpIntegra>("tpIntegra", StrTotpIntegra, {{"3", TtpIntegra::tiNaoInformado, false}});
    ConfereLeitura<TpcnTipoViaTransp>("tpViaTransp", StrToTipoViaTransp,
        {{"012", TpcnTipoViaTransp::tvMaritima, false}, {"0", TpcnTipoViaTransp::tvMaritima, false}});
    ConfereLeitura<TpcnTipoOperacao>("tpOp", StrToTipoOperacao,
        {{"4", TpcnTipoOperacao::toVendaConcessionaria, false}});
    ConfereLeitura<TpcnECFModRef>("mod refECF", StrToECFModRef, {{"2E", TpcnECFModRef::ECFModRefVazio, false}});
    ConfereLeitura<TpcnModalidadeFrete>("modFrete", StrToModalidadeFrete,
        {{"5", TpcnModalidadeFrete::mfContaEmitente, false}});
    ConfereLeitura<TpcnBandeiraCartao>("tBand", StrToBandeiraCartao, {{"10", TpcnBandeiraCartao::bcVisa, false}});
    ConfereLeitura<TpcnTipoIntermedio>("tpIntermedio", StrToTipoIntermedio,
        {{"0", TpcnTipoIntermedio::tiContaPropria, false}});
    ConfereLeitura<TpcnCondicaoVeiculo>("condVeic", StrToCondicaoVeiculo, {{"0", TpcnCondicaoVeiculo::cvAcabado, false}});
    ConfereLeitura<TpcnTipoArma>("tpArma", StrToTipoArma, {{"2", TpcnTipoArma::taUsoPermitido, false}});
    ConfereLeitura<TpcnIndicadorProcesso>("indProc", StrToIndicadorProcesso,
        {{"4", TpcnIndicadorProcesso::ipCONFAZ, true}, {"5", TpcnIndicadorProcesso::ipSEFAZ, false}});
}

TEST(Enumeracoes, TheEventTypesGoByPosition)
{
    const struct {
        TpcnTpEvento evento;
        const char* codigo;
        const char* descricao;
    } eventos[] = {
        {TpcnTpEvento::teCCe, "110110", "CCe"},
        {TpcnTpEvento::teCancelamento, "110111", "Cancelamento"},
        {TpcnTpEvento::teManifDestConfirmacao, "210200", "Confirmacao"},
        {TpcnTpEvento::teManifDestCiencia, "210210", "Ciencia"},
        {TpcnTpEvento::teManifDestDesconhecimento, "210220", "Desconhecimento"},
        {TpcnTpEvento::teManifDestOperNaoRealizada, "210240", "NaoRealizada"},
        {TpcnTpEvento::teEncerramento, "110112", "Encerramento"},
        {TpcnTpEvento::teEPEC, "110113", "EPEC"},
        {TpcnTpEvento::teInclusaoCondutor, "110114", "IncCondutor"},
        {TpcnTpEvento::teMultiModal, "110160", "Multimodal"},
        {TpcnTpEvento::teRegistroPassagem, "310620", "RegPassagem"},
        {TpcnTpEvento::teRegistroPassagemBRId, "510620", "RegPassagemBRId"},
        {TpcnTpEvento::teEPECNFe, "110140", "EPEC"},
        {TpcnTpEvento::teRegistroCTe, "610600", "RegCTe"},
        {TpcnTpEvento::teRegistroPassagemNFeCancelado, "610501", "RegPassagemNFeCancelado"},
        {TpcnTpEvento::teRegistroPassagemNFeRFID, "610550", "RegPassagemNFeRFID"},
        {TpcnTpEvento::teCTeCancelado, "610601", "CTeCancelado"},
        {TpcnTpEvento::teMDFeCancelado, "610611", "MDFeCancelado"},
        {TpcnTpEvento::teVistoriaSuframa, "990900", "VistoriaSuframa"},
        {TpcnTpEvento::tePedProrrog1, "111500", "PedProrrog1"},
        {TpcnTpEvento::tePedProrrog2, "111501", "PedProrrog2"},
        {TpcnTpEvento::teCanPedProrrog1, "111502", "CanPedProrrog1"},
        {TpcnTpEvento::teCanPedProrrog2, "111503", "CanPedProrrog2"},
        {TpcnTpEvento::teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
        {TpcnTpEvento::teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
        {TpcnTpEvento::teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
        {TpcnTpEvento::teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
        {TpcnTpEvento::teRegistroPassagemNFe, "610500", "RegPassagemNFe"},
        {TpcnTpEvento::teConfInternalizacao, "990910", "ConfInternalizacao"},
        {TpcnTpEvento::teCTeAutorizado, "000000", "CTeAutorizado"},
        {TpcnTpEvento::teMDFeAutorizado, "610610", "MDFeAutorizado"},
        {TpcnTpEvento::tePrestDesacordo, "610110", "PrestDesacordo"},
        {TpcnTpEvento::teGTV, "110170", "GTV"},
        {TpcnTpEvento::teMDFeAutorizado2, "310610", ""}};
    int posicao = 0;
    for (const auto& e : eventos) {
        SCOPED_TRACE(e.codigo);
        // The declared order is data: the code table is indexed by it.
        EXPECT_EQ(static_cast<int>(e.evento), posicao++);
        EXPECT_EQ(TpEventoToStr(e.evento), e.codigo);
        EXPECT_EQ(TpEventoToDesc(e.evento), e.descricao);
        bool ok = false;
        EXPECT_EQ(StrToTpEvento(ok, e.codigo), e.evento);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(StrToTpEvento(ok, "999999"), TpcnTpEvento::teCCe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTpEvento(ok, ""), TpcnTpEvento::teCCe);
    EXPECT_FALSE(ok);
    // A value outside the enumeration has no position: nothing is written, nothing is read past the table.
    EXPECT_EQ(TpEventoToStr(static_cast<TpcnTpEvento>(static_cast<int>(TpcnTpEvento::teAverbacaoExportacao) + 1)), "");
    EXPECT_EQ(TpEventoToStr(static_cast<TpcnTpEvento>(-1)), "");
}

TEST(Enumeracoes, TheServiceAndDistributionIndicators)
{
    ConfereIdaEVolta<TpcnTipoAutor>("tpAutor", TipoAutorToStr, StrToTipoAutor,
        {{TpcnTipoAutor::taEmpresaEmitente, "1"}, {TpcnTipoAutor::taEmpresaDestinataria, "2"},
         {TpcnTipoAutor::taEmpresa, "3"}, {TpcnTipoAutor::taFisco, "5"}, {TpcnTipoAutor::taRFB, "6"},
         {TpcnTipoAutor::taOutros, "9"}});
    ConfereLeitura<TpcnTipoAutor>("tpAutor", StrToTipoAutor, {{"4", TpcnTipoAutor::taEmpresaEmitente, false}});
    ConfereIdaEVolta<TpcnIndicadorContinuacao>("indCont", IndicadorContinuacaoToStr, StrToIndicadorContinuacao,
        {{TpcnIndicadorContinuacao::icNaoPossuiMaisDocumentos, "0"},
         {TpcnIndicadorContinuacao::icPossuiMaisDocumentos, "1"}});
    ConfereLeitura<TpcnIndicadorContinuacao>("indCont", StrToIndicadorContinuacao,
        {{"2", TpcnIndicadorContinuacao::icNaoPossuiMaisDocumentos, false}});
    ConfereIdaEVolta<TpcnIndOperacao>("indOp", IndOperacaoToStr, StrToIndOperacao,
        {{TpcnIndOperacao::ioConsultaCSC, "1"}, {TpcnIndOperacao::ioNovoCSC, "2"}, {TpcnIndOperacao::ioRevogaCSC, "3"}});
    ConfereLeitura<TpcnIndOperacao>("indOp", StrToIndOperacao, {{"0", TpcnIndOperacao::ioConsultaCSC, false}});
    ConfereEscrita<TpcnIndicadorEmissor>("indEmi", IndicadorEmissorToStr,
        {{TpcnIndicadorEmissor::ieTodos, "0"}, {TpcnIndicadorEmissor::ieRaizCNPJDiferente, "1"}});
    ConfereEscrita<TpcnIndicadorNFe>("indNFe", IndicadorNFeToStr,
        {{TpcnIndicadorNFe::inTodas, "0"}, {TpcnIndicadorNFe::inSemManifestacaoComCiencia, "1"},
         {TpcnIndicadorNFe::inSemManifestacaoSemCiencia, "2"}});
    ConfereLeitura<TpcnSituacaoManifDest>("cSitConf", StrToSituacaoManifDest,
        {{"0", TpcnSituacaoManifDest::smdSemManifestacao, true}, {"1", TpcnSituacaoManifDest::smdConfirmada, true},
         {"2", TpcnSituacaoManifDest::smdDesconhecida, true},
         {"3", TpcnSituacaoManifDest::smdOperacaoNaoRealizada, true},
         {"4", TpcnSituacaoManifDest::smdCiencia, true}, {"5", TpcnSituacaoManifDest::smdSemManifestacao, false}});
    ConfereLeitura<TSituacaoDFe>("cSitNFe", StrToSituacaoDFe,
        {{"1", TSituacaoDFe::snAutorizado, true}, {"2", TSituacaoDFe::snDenegado, true},
         {"3", TSituacaoDFe::snCancelado, true}, {"4", TSituacaoDFe::snEncerrado, true},
         {"0", TSituacaoDFe::snAutorizado, false}});
    ConfereLeitura<TpcteModal>("modal", StrToModal,
        {{"01", TpcteModal::mdRodoviario, true}, {"02", TpcteModal::mdAereo, true},
         {"03", TpcteModal::mdAquaviario, true}, {"04", TpcteModal::mdFerroviario, true},
         {"05", TpcteModal::mdDutoviario, true}, {"06", TpcteModal::mdMultimodal, true},
         {"6", TpcteModal::mdRodoviario, false}, {"07", TpcteModal::mdRodoviario, false}});
}

TEST(Enumeracoes, TheServicesNameTheirOperationsAndSchemas)
{
    const struct {
        TLayOut operacao;
        const char* servico;
        TSchemaNFe schema;
        const char* nomeSchema;
    } operacoes[] = {
        {TLayOut::LayNfeRecepcao, "NfeRecepcao", TSchemaNFe::schNfe, "Nfe"},
        {TLayOut::LayNfeRetRecepcao, "NfeRetRecepcao", TSchemaNFe::schconsReciNFe, "consReciNFe"},
        {TLayOut::LayNfeCancelamento, "NfeCancelamento", TSchemaNFe::schcancNFe, "cancNFe"},
        {TLayOut::LayNfeInutilizacao, "NfeInutilizacao", TSchemaNFe::schInutNFe, "InutNFe"},
        {TLayOut::LayNfeConsulta, "NfeConsultaProtocolo", TSchemaNFe::schconsSitNFe, "consSitNFe"},
        {TLayOut::LayNfeStatusServico, "NfeStatusServico", TSchemaNFe::schconsStatServ, "consStatServ"},
        {TLayOut::LayNfeCadastro, "NfeConsultaCadastro", TSchemaNFe::schconsCad, "consCad"},
        {TLayOut::LayNFeCCe, "RecepcaoEvento", TSchemaNFe::schenvEvento, "envEvento"},
        {TLayOut::LayNFeEvento, "RecepcaoEvento", TSchemaNFe::schenvEvento, "envEvento"},
        {TLayOut::LayNFeEventoAN, "RecepcaoEvento", TSchemaNFe::schenvEvento, "envEvento"},
        {TLayOut::LayNFeConsNFeDest, "NfeConsultaDest", TSchemaNFe::schconsNFeDest, "consNFeDest"},
        {TLayOut::LayNFeDownloadNFe, "NfeDownloadNF", TSchemaNFe::schdownloadNFe, "downloadNFe"},
        {TLayOut::LayNfeAutorizacao, "NfeAutorizacao", TSchemaNFe::schNfe, "Nfe"},
        {TLayOut::LayNfeRetAutorizacao, "NfeRetAutorizacao", TSchemaNFe::schretEnviNFe, "retEnviNFe"},
        {TLayOut::LayAdministrarCSCNFCe, "AdministrarCSCNFCe", TSchemaNFe::schadmCscNFCe, "admCscNFCe"},
        {TLayOut::LayDistDFeInt, "NFeDistribuicaoDFe", TSchemaNFe::schdistDFeInt, "distDFeInt"},
        {TLayOut::LayNFCeEPEC, "EventoEPEC", TSchemaNFe::scheventoEPEC, "eventoEPEC"}};
    for (const auto& o : operacoes) {
        SCOPED_TRACE(o.servico);
        EXPECT_EQ(LayOutToNomeServico(o.operacao), o.servico);
        EXPECT_EQ(LayOutToSchemaNFe(o.operacao), o.schema);
        EXPECT_EQ(SchemaNFeToStr(LayOutToSchemaNFe(o.operacao)), o.nomeSchema);
        bool ok = false;
        const TLayOut lida = NomeServicoToLayOut(ok, QString::fromLatin1(o.servico).toLower());
        EXPECT_TRUE(ok);
        // The shared event service reads as the last operation that carries it.
        EXPECT_EQ(lida, QString(o.servico) == "RecepcaoEvento" ? TLayOut::LayNFeEventoAN : o.operacao);
    }
    bool ok = true;
    EXPECT_EQ(NomeServicoToLayOut(ok, "NfeConsulta"), TLayOut::LayNfeRecepcao);
    EXPECT_FALSE(ok);

    // Every schema's name is its value's name without "sch", and reads back to its position.
    const char* nomes[] = {
        "Erro", "Nfe", "cancNFe", "InutNFe", "EnvCCe", "EnvEventoCancNFe", "EnvConfRecebto", "EnvEPEC",
        "resNFe", "resEvento", "procNFe", "procEventoNFe", "consReciNFe", "consSitNFe", "consStatServ",
        "consCad", "envEvento", "consNFeDest", "downloadNFe", "retEnviNFe", "admCscNFCe", "distDFeInt",
        "eventoEPEC"};
    for (int i = 0; i < static_cast<int>(std::size(nomes)); ++i) {
        SCOPED_TRACE(nomes[i]);
        EXPECT_EQ(SchemaNFeToStr(static_cast<TSchemaNFe>(i)), nomes[i]);
        EXPECT_EQ(StrToSchemaNFe(nomes[i]), i);
        EXPECT_EQ(StrToSchemaNFe(QString(nomes[i]) + "_v1.00.xsd"), i);
    }
    EXPECT_EQ(static_cast<int>(TSchemaNFe::scheventoEPEC), static_cast<int>(std::size(nomes)) - 1);

    const struct {
        const char* nome;
        int posicao;
    } atributos[] = {
        {"procEventoNFe_v1.00.xsd", static_cast<int>(TSchemaNFe::schprocEventoNFe)},
        {"resNFe_v1.01.xsd", static_cast<int>(TSchemaNFe::schresNFe)},
        {"schresEvento", static_cast<int>(TSchemaNFe::schresEvento)},
        {"PROCNFE_v4.00.xsd", static_cast<int>(TSchemaNFe::schprocNFe)},
        {"nfe", static_cast<int>(TSchemaNFe::schNfe)},
        // "Sch" is not the prefix (case matters there), so it gets one and matches nothing.
        {"SchresEvento", -1},
        {"abc_v1.00.xsd", -1},
        {"", -1},
        {"_resNFe", -1}};
    for (const auto& a : atributos)
        EXPECT_EQ(StrToSchemaNFe(a.nome), a.posicao) << a.nome;
    EXPECT_EQ(SchemaNFeToStr(static_cast<TSchemaNFe>(23)), "");
}
