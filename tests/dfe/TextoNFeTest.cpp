// The NF-e text routines: filling and cutting, Brazilian number and date texts whatever the
// machine's locale, masks, the checks that raise, entity coding both ways and the contingency key.
#include "dfe/core/TextoNFe.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

TEST(TextoNFe, PreencherECortar)
{
    struct Caso { QString obtido, esperado; };
    const Caso casos[] = {
        {NotaUtil::PadD("123", 6, QLatin1Char('0')), "000123"},
        {NotaUtil::PadE("123", 6, QLatin1Char('0')), "123000"},
        {NotaUtil::padC("ab", 6, QLatin1Char('-')), "--ab--"},
        {NotaUtil::padC("abc", 6, QLatin1Char('-')), "-abc--"},
        {NotaUtil::PadD("1234567", 3), "123"},
        {NotaUtil::PadE("1234567", 3), "123"},
        {NotaUtil::padC("1234567", 3), "123"},
        {NotaUtil::Poem_Zeros(QStringLiteral(" 42 "), 5), "00042"},
        {NotaUtil::Poem_Zeros(42, 5), "00042"},
        {NotaUtil::CortaD("abcdef", 2), "ab"},
        {NotaUtil::CortaE("abcdef", 2), "ef"},
        {NotaUtil::CortaE("ab", 5), "ab"},
        {NotaUtil::LasString("abc"), "c"},
        {NotaUtil::LimpaNumero("a1.2-3/"), "123"},
        {NotaUtil::FormatarCNPJ("11.222.333/0001-81"), "11.222.333/0001-81"},
        {NotaUtil::FormatarCNPJ("11222333000181"), "11.222.333/0001-81"},
        {NotaUtil::FormatarCNPJ(""), ""},
        // The alphanumeric CNPJ printed as the register shows it, its letters kept.
        {NotaUtil::FormatarCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35"},
        {NotaUtil::FormatarCNPJ("12.abc.345/01de-35"), "12.ABC.345/01DE-35"},
        {NotaUtil::FormatarCPF("11144477735"), "111.444.777-35"},
        {NotaUtil::FormatarCPF(""), ""},
        {NotaUtil::FormatarChaveContigencia("992000000000000000000000012345622041"),
         "9920 0000 0000 0000 0000 0000 0123 4562 2041"},
        {NotaUtil::TrataString(s("  Rua  \"A\" & <B>  Ação ")), "Rua &quot;A&quot; &amp; &lt;B&gt; Acao"},
        {NotaUtil::TrataString(s("Élan   Ü"), 6), "Elan"},
        {NotaUtil::Modulo11("0"), "0"},
        {NotaUtil::Modulo11("5"), "1"},   // 5 x 2 = 10, 11 - 10
        {NotaUtil::Modulo11("11"), "6"},  // 1 x 2 + 1 x 3 = 5, 11 - 5
        {NotaUtil::Modulo11("62"), "0"},  // 2 x 2 + 6 x 3 = 22, a multiple of 11
        {NotaUtil::SeSenao(true, "sim", "nao").toString(), "sim"},
        {NotaUtil::SeSenao(false, "sim", "nao").toString(), "nao"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
    EXPECT_EQ(NotaUtil::PosEx("ab", "xabyab", 3), 5);
    EXPECT_EQ(NotaUtil::PosEx("ab", "xabyab"), 2);
    EXPECT_EQ(NotaUtil::PosEx("zz", "xabyab"), 0);
    EXPECT_EQ(NotaUtil::PosLast("ab", "xabyab"), 5);
}

TEST(TextoNFe, NumerosEDatasSemDependerDoLocal)
{
    // The machine's locale must not change the texts.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NotaUtil::FormatFloat(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(NotaUtil::FormatFloat(0.5), QStringLiteral("0,50"));
    EXPECT_EQ(NotaUtil::FormatDate(QStringLiteral("2026-03-04")), QStringLiteral("04/03/2026"));
    EXPECT_EQ(NotaUtil::FormatDate(QStringLiteral("0000-00-00")), QString());
    EXPECT_EQ(NotaUtil::FormatDate(QStringLiteral("ontem")), QString());
    EXPECT_DOUBLE_EQ(NotaUtil::StringToFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(NotaUtil::StringToFloat(QStringLiteral(" 1.5 ")), 1.5);
    EXPECT_THROW(NotaUtil::StringToFloat(QStringLiteral("1.234,5")), EZvNFeException);
    EXPECT_THROW(NotaUtil::StringToFloat(QStringLiteral("abc")), EZvNFeException);
    EXPECT_DOUBLE_EQ(NotaUtil::StringToFloatDef(QStringLiteral("1.234,5"), -1), -1);
    EXPECT_EQ(NotaUtil::StringToDate(QStringLiteral("04/03/2026")), QDate(2026, 3, 4));
    EXPECT_EQ(NotaUtil::StringToDate(QStringLiteral("0")), QDate());
    EXPECT_THROW(NotaUtil::StringToDate(QStringLiteral("31/02/2026")), EZvNFeException);
    EXPECT_EQ(NotaUtil::StringToTime(QStringLiteral("13:02:03")), QTime(13, 2, 3));
    EXPECT_EQ(NotaUtil::StringToDateTime(QStringLiteral("04/03/2026 13:02:03")),
              QDateTime(QDate(2026, 3, 4), QTime(13, 2, 3)));
    EXPECT_EQ(NotaUtil::StringToDateTime(QString()), QDateTime());
    QLocale::setDefault(antes);
}

TEST(TextoNFe, VerificacoesQueLevantam)
{
    const QString msg = s("Informe o número");
    struct Caso { std::function<void()> f; bool levanta; };
    const Caso casos[] = {
        {[&] { NotaUtil::EstaVazio(QStringLiteral("   "), msg); }, true},
        {[&] { NotaUtil::EstaVazio(QStringLiteral(" a "), msg); }, false},
        {[&] { NotaUtil::EstaZerado(qint64(0), msg); }, true},
        {[&] { NotaUtil::EstaZerado(qint64(3), msg); }, false},
        {[&] { NotaUtil::TamanhoIgual(QStringLiteral("abc"), 4, msg); }, true},
        {[&] { NotaUtil::TamanhoIgual(QStringLiteral("abcd"), 4, msg); }, false},
        {[&] { NotaUtil::TamanhoIgual(qint64(-12), 3, msg); }, false},
        {[&] { NotaUtil::TamanhoIgual(qint64(12), 3, msg); }, true},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        try {
            casos[i].f();
            EXPECT_FALSE(casos[i].levanta) << i;
        } catch (const EZvNFeException& e) {
            EXPECT_TRUE(casos[i].levanta) << i;
            EXPECT_EQ(e.Mensagem(), msg);
        }
    }
    EXPECT_TRUE(NotaUtil::EstaVazio(QStringLiteral(" ")));
    EXPECT_TRUE(NotaUtil::NaoEstaVazio(QStringLiteral("x")));
    EXPECT_TRUE(NotaUtil::EstaZerado(0.0));
    EXPECT_TRUE(NotaUtil::NaoEstaZerado(0.01));
}

TEST(TextoNFe, ParseTextNasDuasDirecoes)
{
    // Encoding escapes and gives UTF-8; decoding gives the 8-bit code page back.
    EXPECT_EQ(NotaUtil::ParseText("a<b>&\"c'", false), QByteArray("a&lt;b&gt;&amp;&quot;c&#39;"));
    EXPECT_EQ(NotaUtil::ParseText("S\xE3o", false), QByteArray("S\xC3\xA3o"));
    for (const QByteArray t : {QByteArray("texto simples 123"), QByteArray("a<b>&\"c'"), QByteArray("&lt; &amp;amp; &aacute;")})
        EXPECT_EQ(NotaUtil::ParseText(NotaUtil::ParseText(t, false), true), t);
    // Decoded once: an escaped entity text stays that text.
    EXPECT_EQ(NotaUtil::ParseText("&amp;lt;x&gt;", true), QByteArray("&lt;x>"));
    EXPECT_EQ(NotaUtil::ParseText("&amp;ccedil;", true), QByteArray("&ccedil;"));
    EXPECT_EQ(NotaUtil::ParseText("&Aacute;gua &ccedil;&atilde;o", true), QByteArray("\xC1gua \xE7\xE3o"));
    // UTF-8 and named entities in one reply: both end as the code page's letters.
    EXPECT_EQ(NotaUtil::ParseText("Jo\xC3\xA3o &eacute;", true), QByteArray("Jo\xE3o \xE9"));
}

TEST(TextoNFe, ChaveDeContingencia)
{
    struct Caso { TDadosChaveContingencia d; const char* chave; };
    TDadosChaveContingencia exterior;
    exterior.UFDest = QStringLiteral("EX");
    exterior.cMunDest = 9999999;
    exterior.tpEmis = zvConversao::TpcnTipoEmissao::teContingencia;
    exterior.CNPJCPFDest = QStringLiteral("12345");
    exterior.vNF = 12345600; // 1.234,56
    exterior.dEmi = QDate(2026, 3, 4);
    TDadosChaveContingencia saida;
    saida.UFDest = QStringLiteral("SP");
    saida.cMunDest = 3550308;
    saida.cMunEmit = 4106902;
    saida.tpEmis = zvConversao::TpcnTipoEmissao::teNormal;
    saida.CNPJCPFDest = QStringLiteral("11222333000181");
    saida.vNF = 1000050; // 100,005: the half cent goes up
    saida.vICMS = 180000;
    saida.dEmi = QDate(2026, 3, 9);
    TDadosChaveContingencia entrada = saida;
    entrada.tpNF = zvConversaoNFe::TpcnTipoNFe::tnEntrada;
    entrada.tpEmis = zvConversao::TpcnTipoEmissao::teFSDA;
    entrada.CNPJCPFDest = QStringLiteral("11144477735");
    entrada.vNF = 0;
    entrada.vICMS = 0;
    entrada.vST = 50000;
    entrada.dEmi = QDate(2026, 3, 31);
    const Caso casos[] = {
        {exterior, "992000000000000000000000012345622041"},
        {saida, "350112223330001810000000001000112092"},
        {entrada, "415000111444777350000000000000021311"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NotaUtil::GerarChaveContingencia(c.d), QString::fromLatin1(c.chave));
}
