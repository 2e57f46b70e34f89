// The coded values of the NFS-e both ways: every table walked to its code and back, and the edges
// of the lookup rule (case, no trimming, the first value on no match, the converters that differ).
#include "dfe/nfse/ConversaoNFSe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zvnfs;

namespace {

// One converter pair seen through ordinals: the codes of ordinals 0, 1, ... in order.
struct TTabela {
    // Printed with a failure, as the same checks run for all tables.
    const char* nome;
    // The position is the ordinal, so the order must follow the enumeration's declaration.
    std::vector<const char*> codigos;
    std::function<QString(int)> paraCodigo;
    std::function<int(bool&, const QString&)> doCodigo; // empty for a to-code converter alone
};

// Hides the enumeration's type behind int, so converters of different types fit in one list. E is
// deduced from the function pointer passed in.
template <typename E>
std::function<QString(int)> Para(QString (*f)(E))
{
    return [f](int i) { return f(static_cast<E>(i)); };
}

// The opposite direction. The flag is passed on by reference, so what the converter writes reaches
// the caller.
template <typename E>
std::function<int(bool&, const QString&)> De(E (*f)(bool&, const QString&))
{
    return [f](bool& ok, const QString& s) { return static_cast<int>(f(ok, s)); };
}

// A new value needs its code added at the same position it has in its enumeration; otherwise the
// codes after it are compared with the wrong ordinals.
std::vector<TTabela> Tabelas()
{
    // Codes and ordinals differ, and gaps shift them: in NaturezaOperacao there is no "8", so "9"
    // sits at position 7, and the 47 codes put "701" at 46. A table ending in {} has no converter
    // back to the value.
    return {
        {"SimNao", {"1", "2"}, Para(SimNaoToCode), De(CodeToSimNao)},
        {"SimNaoLetra", {"S", "N"}, Para(SimNaoToLetter), De(LetterToSimNao)},
        {"StatusRPS", {"1", "2"}, Para(StatusRPSToCode), De(CodeToStatusRPS)},
        {"TipoRPS", {"1", "2", "3"}, Para(TipoRPSToCode), De(CodeToTipoRPS)},
        {"SituacaoTributaria", {"1", "2", "3"}, Para(SituacaoTributariaToCode), De(CodeToSituacaoTributaria)},
        {"ResponsavelRetencao", {"1", "2"}, Para(ResponsavelRetencaoToCode), De(CodeToResponsavelRetencao)},
        {"ExigibilidadeISS", {"1", "2", "3", "4", "5", "6", "7", "8"}, Para(ExigibilidadeISSToCode),
         De(CodeToExigibilidadeISS)},
        {"RegimeEspecialTributacao", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         Para(RegimeEspecialTributacaoToCode), De(CodeToRegimeEspecialTributacao)},
        {"NaturezaOperacao",
         {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "9",  "11", "12",  "14",  "50",  "51",  "52",  "53",  "54",
          "55", "56", "57", "58", "59", "60", "61", "62", "63", "64",  "65",  "66",  "67",  "68",  "69",  "70",
          "71", "72", "78", "79", "101", "111", "121", "201", "301", "501", "511", "541", "551", "601", "701"},
         Para(NaturezaOperacaoToCode), De(CodeToNaturezaOperacao)},
        {"CondicaoPagamento", {"A_VISTA", "NA_APRESENTACAO", "A_PRAZO", "CARTAO_CREDITO", "CARTAO_DEBITO"},
         Para(CondicaoPagamentoToCode), De(CodeToCondicaoPagamento)},
        {"Operacao", {"A", "B", "C", "D", "J"}, Para(OperacaoToLetter), De(LetterToOperacao)},
        {"Tributacao", {"C", "E", "F", "K", "N", "T", "G", "H", "M"}, Para(TributacaoToLetter), De(LetterToTributacao)},
        {"TributacaoRPS", {"T", "F", "A", "B", "M", "N", "X", "V", "P"}, Para(TributacaoRPSToLetter),
         De(LetterToTributacaoRPS)},
        {"TEmissao", {"N", "C"}, Para(TEmissaoToLetter), {}},
        {"EmpreitadaGlobal", {"1", "2"}, Para(EmpreitadaGlobalToCode), {}},
        {"Frete", {"0", "1"}, Para(FreteToCode), {}},
        {"Canhoto", {"0", "1", "2"}, Para(CanhotoToCode), {}},
        {"RegRec", {"", "00", "02", "03", "04", "07", "08", "09", "11", "12"}, Para(RegRecToCode), {}},
        {"FrmRec", {"", "00", "01", "03", "04", "05", "06", "07"}, Para(FrmRecToCode), {}},
    };
}

// Walks each table by position, so a swapped, missing or extra code shows up as a wrong ordinal or
// a wrong text.
TEST(ConversaoNFSe, EveryValueGoesToItsCodeAndBack)
{
    for (const TTabela& t : Tabelas()) {
        for (int i = 0; i < static_cast<int>(t.codigos.size()); ++i) {
            const QString codigo = QLatin1String(t.codigos[i]);
            EXPECT_EQ(t.paraCodigo(i), codigo) << t.nome << " ordinal " << i;
            // An empty std::function tests false; calling it would throw.
            if (!t.doCodigo)
                continue;
            // Starts false, so a converter that forgot to set the flag would fail the check below.
            bool ok = false;
            EXPECT_EQ(t.doCodigo(ok, codigo), i) << t.nome << " " << t.codigos[i];
            EXPECT_TRUE(ok) << t.nome << " " << t.codigos[i];
            // Letters compare ignoring case.
            ok = false;
            // "A_VISTA" is tried as "a_vista" and must give the same ordinal; codes made of digits
            // are unchanged by this.
            EXPECT_EQ(t.doCodigo(ok, codigo.toLower()), i) << t.nome << " " << t.codigos[i];
            EXPECT_TRUE(ok);
        }
        // A value past the table writes the empty text.
        EXPECT_EQ(t.paraCodigo(static_cast<int>(t.codigos.size())), QString()) << t.nome;
    }
}

// The returned value alone cannot show a failed lookup, since it is a valid one; the flag tells.
// ResponsavelRetencao is a special case: an empty code is accepted as rtPrestador, while the
// unknown "3" gives ptTomador and clears the flag.
TEST(ConversaoNFSe, UnknownCodesGiveTheTablesFirstValue)
{
    struct Caso {
        std::function<int(bool&, const QString&)> doCodigo;
        const char* codigo;
        int esperado;
        bool ok;
    };
    // CodeToSituacaoLote needs no De wrapper, as it already fits the int signature. It gives
    // positions, not the number read: "4" gives 3, and both "1" and "0" give 0, with the flag set
    // for "1" alone.
    const Caso casos[] = {
        {De(CodeToSimNao), "1", static_cast<int>(TnfseSimNao::snSim), true},
        {De(CodeToSimNao), "S", static_cast<int>(TnfseSimNao::snSim), false},
        // The letter table begins with "N": an unknown letter is a no.
        {De(LetterToSimNao), "x", static_cast<int>(TnfseSimNao::snNao), false},
        {De(LetterToSimNao), "", static_cast<int>(TnfseSimNao::snNao), false},
        {De(LetterToTributacaoRPS), "t", static_cast<int>(TnfseTTributacaoRPS::ttTribnoMun), true},
        {De(CodeToResponsavelRetencao), "", static_cast<int>(TnfseResponsavelRetencao::rtPrestador), true},
        {De(CodeToResponsavelRetencao), "3", static_cast<int>(TnfseResponsavelRetencao::ptTomador), false},
        {De(CodeToNaturezaOperacao), "8", static_cast<int>(TnfseNaturezaOperacao::no1), false},
        {De(CodeToNaturezaOperacao), "701", static_cast<int>(TnfseNaturezaOperacao::no701), true},
        // No trimming and no number reading.
        {De(CodeToTipoRPS), " 2", static_cast<int>(TnfseTipoRPS::trRPS), false},
        {De(CodeToTipoRPS), "02", static_cast<int>(TnfseTipoRPS::trRPS), false},
        {De(CodeToExigibilidadeISS), "9", static_cast<int>(TnfseExigibilidadeISS::exiExigivel), false},
        {De(CodeToCondicaoPagamento), "A VISTA", static_cast<int>(TnfseCondicaoPagamento::cpAVista), false},
        {CodeToSituacaoLote, "4", 3, true},
        {CodeToSituacaoLote, "1", 0, true},
        {CodeToSituacaoLote, "0", 0, false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of what is expected, so the check passes only if the converter
        // writes the flag itself, on success and on failure alike.
        bool ok = !c.ok;
        EXPECT_EQ(c.doCodigo(ok, QLatin1String(c.codigo)), c.esperado) << c.codigo;
        EXPECT_EQ(ok, c.ok) << c.codigo;
    }
}

// Inserting or moving a value ahead of one of these anchors changes its number and fails here.
TEST(ConversaoNFSe, OrdinalsAreThoseOfTheDeclaration)
{
    // Readers and the engine store ordinals: a few anchors of the longer enumerations.
    EXPECT_EQ(static_cast<int>(TnfseNaturezaOperacao::no9), 7);
    // The last of the 47 codes in the table above, hence 46.
    EXPECT_EQ(static_cast<int>(TnfseNaturezaOperacao::no701), 46);
    EXPECT_EQ(static_cast<int>(TnfseRegimeEspecialTributacao::retSimplesNacional), 9);
    EXPECT_EQ(static_cast<int>(TStatusZvNFSe::stNFSeEnvioWebService), 10);
    EXPECT_EQ(static_cast<int>(TnfseTagAssinatura::taSomenteParaNaoAssinada), 3);
    EXPECT_EQ(static_cast<int>(TTipoDANFSE::tpFiorilli), 2);
}

} // namespace
