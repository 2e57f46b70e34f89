// The shared check of a value against its column, on a real database: numbers out of the range or
// scale of each kind of column, texts as typed, NaN and infinity, texts longer than their column
// or with characters Windows-1252 lacks. What is accepted is posted and read back unchanged, so the
// limits are the database's and the driver's own; a text refused is refused by the engine too.
#include "database/Colunas.h"
#include "database/SchemaRunner.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The checks take the table name from here, but the SQL texts spell it out themselves, so a rename
// has to touch both.
const QString kTabelaColunas = QStringLiteral("TAB_TESTE_COLUNAS");

// GoogleTest builds a new fixture for each TEST_F, so the table is created again before each of
// these tests, which needs a database that does not have it yet. The plain TEST cases below use no
// database at all.
class ColunasBanco : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // C_ID and C_OBR are the only NOT NULL columns, so an INSERT has to fill both besides the
        // column it tries. Only C_UTF names a character set; the other text columns take the
        // database's default, which the tests expect to be Windows-1252.
        b.Sql(QStringLiteral("CREATE TABLE TAB_TESTE_COLUNAS (C_ID INTEGER NOT NULL PRIMARY KEY, C_SMALL SMALLINT, C_INT INTEGER, "
                             "C_BIG BIGINT, C_N152 NUMERIC(15,2), C_N182 NUMERIC(18,2), C_N184 NUMERIC(18,4), C_N92 NUMERIC(9,2), "
                             "C_N100 NUMERIC(10,0), C_DBL DOUBLE PRECISION, C_FLT FLOAT, C_VC VARCHAR(10), C_CH CHAR(5), "
                             "C_OBR VARCHAR(10) NOT NULL, C_MEMO BLOB SUB_TYPE 1, C_UTF VARCHAR(10) CHARACTER SET UTF8, "
                             "C_DATA DATE)"));
    }
};

// Neither value can be held by an exact numeric column, and NaN also compares false with any
// limit, so a range check made of comparisons alone would not catch it.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(ColunasBanco, CadaTipoDeColunaComoOBancoOGuarda)
{
    // The table is asked for in lower case although the engine stores an unquoted name in upper
    // case, so the lookup must not depend on case. A column not found fails the test by name and
    // yields a default TColuna, which lets the remaining expectations still run.
    const auto c = [&](const char* nome) {
        const std::optional<Colunas::TColuna> col = Colunas::Coluna(b.dm->DBAUTO(), QStringLiteral("tab_teste_colunas"), s(nome));
        EXPECT_TRUE(col.has_value()) << nome;
        return col.value_or(Colunas::TColuna{});
    };
    EXPECT_EQ(c("C_SMALL").tipo, Colunas::TTipo::Inteiro);
    EXPECT_EQ(c("C_SMALL").iBytes, 2);
    EXPECT_EQ(c("C_BIG").iBytes, 8);
    EXPECT_EQ(c("C_N152").tipo, Colunas::TTipo::Decimal);
    EXPECT_EQ(c("C_N152").iPrecisao, 15);
    EXPECT_EQ(c("C_N152").iEscala, 2);
    EXPECT_EQ(c("C_N92").iBytes, 4);
    // Limits are counted in units of the scale and come from the declared precision, not from the
    // storage: NUMERIC(9,2) ends at 9.999.999,99, which is 999999999 units, though its four bytes
    // could hold up to 2147483647. A plain INTEGER, by contrast, has the full range of its bytes.
    EXPECT_EQ(c("C_N92").MaximoEscalado(), 999999999);
    EXPECT_EQ(c("C_INT").MinimoEscalado(), -2147483648LL);
    EXPECT_EQ(c("C_DBL").tipo, Colunas::TTipo::Flutuante);
    EXPECT_EQ(c("C_VC").iCaracteres, 10);
    EXPECT_TRUE(c("C_VC").bWindows1252);
    EXPECT_EQ(c("C_CH").iCaracteres, 5);
    EXPECT_TRUE(c("C_OBR").bObrigatoria);
    EXPECT_FALSE(c("C_VC").bObrigatoria);
    EXPECT_EQ(c("C_MEMO").tipo, Colunas::TTipo::Texto);
    EXPECT_FALSE(c("C_UTF").bWindows1252);
    EXPECT_EQ(c("C_DATA").tipo, Colunas::TTipo::Data);
    // An unknown column gives an empty optional, which callers can tell apart from a column with
    // default values.
    EXPECT_FALSE(Colunas::Coluna(b.dm->DBAUTO(), kTabelaColunas, QStringLiteral("C_NENHUMA")).has_value());
    // This one looks at a table the fixture does not create, so it relies on the test database
    // already having the system's schema.
    EXPECT_EQ(Colunas::Caracteres(b.dm->DBAUTO(), QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_MAIL_CLI")), 150);
}

TEST_F(ColunasBanco, NumerosForaDaFaixaOuDaEscalaSaoRecusadosEOsAceitosVoltamIguais)
{
    // Typed text follows Brazilian notation: "1.234,56" is 1234.56, while "12.34" is refused
    // because its dot does not separate a group of three digits. Several cases sit just past a
    // limit: 21474836.47 is 2147483647 units, which fits the four bytes of C_N92 but not its nine
    // digits, and 1 << 63 is one more than a qlonglong holds.
    const struct {
        const char* coluna;
        QVariant valor;
        // Its type also picks the comparison after reading back: a double is compared as floating
        // point, anything else as a 64-bit integer.
        QVariant guardado; // invalid: refused
        const char* mensagem; // the refusal's text when it is checked in full
    } casos[] = {
        {"C_SMALL", 32767, 32767, nullptr},
        {"C_SMALL", -32768, -32768, nullptr},
        {"C_SMALL", 32768, {}, "O valor 32.768 não cabe no campo Campo (máximo 32.767)."},
        {"C_SMALL", -32769, {}, "O valor -32.769 não cabe no campo Campo (mínimo -32.768)."},
        {"C_INT", 2147483647, 2147483647, nullptr},
        {"C_INT", 1e10, {}, "O valor 10.000.000.000 não cabe no campo Campo (máximo 2.147.483.647)."},
        {"C_INT", s("2.147.483.648"), {}, nullptr},
        {"C_INT", 2.5, {}, "O campo Campo aceita apenas números inteiros, sem decimais (foi informado 2,5)."},
        {"C_INT", s("12"), 12, nullptr},
        {"C_BIG", std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::max(), nullptr},
        {"C_BIG", s("9223372036854775807"), std::numeric_limits<qlonglong>::max(), nullptr},
        {"C_BIG", 9.3e18, {}, nullptr},
        {"C_BIG", qulonglong(1) << 63, {}, nullptr},
        {"C_N152", 1e20, {}, "O valor 1e+20 não cabe no campo Campo (máximo 9.999.999.999.999,99)."},
        {"C_N152", 9999999999999.99, 9999999999999.99, nullptr},
        {"C_N152", -9999999999999.99, -9999999999999.99, nullptr},
        {"C_N152", 1e13, {}, nullptr},
        {"C_N152", s("1.234,56"), 1234.56, nullptr},
        {"C_N152", s(" -12,5 "), -12.5, nullptr},
        {"C_N152", s("1e3"), 1000.0, nullptr},
        {"C_N152", 1.005, 1.01, nullptr},
        {"C_N152", s("abc"), {}, "\"abc\" não é um número. Informe o campo Campo com algarismos, como em 1.234,56."},
        {"C_N152", s("12.34"), {}, nullptr},
        {"C_N152", s("1,2,3"), {}, nullptr},
        {"C_N152", kNaN, {}, "O valor informado no campo Campo não é um número."},
        {"C_N152", kInf, {}, "O valor infinito não cabe no campo Campo (máximo 9.999.999.999.999,99)."},
        {"C_N152", -kInf, {}, "O valor -infinito não cabe no campo Campo (mínimo -9.999.999.999.999,99)."},
        {"C_N152", s("1e400"), {}, nullptr},
        {"C_N182", 9.3e16, {}, "O valor 9,3e+16 não cabe no campo Campo (máximo 9.999.999.999.999.999,99)."},
        {"C_N182", 1e16, {}, nullptr},
        {"C_N182", 9e15, 9e15, nullptr},
        {"C_N184", 1.23456, 1.2346, nullptr},
        {"C_N184", 99999999999999.0, 99999999999999.0, nullptr},
        {"C_N184", 1e14, {}, nullptr},
        {"C_N92", 9999999.99, 9999999.99, nullptr},
        {"C_N92", 10000000.0, {}, "O valor 10.000.000 não cabe no campo Campo (máximo 9.999.999,99)."},
        {"C_N92", 21474836.47, {}, nullptr},
        {"C_N100", 9999999999.0, 9999999999.0, nullptr},
        {"C_N100", 0.5, {}, nullptr},
        {"C_DBL", 1e300, 1e300, nullptr},
        {"C_DBL", s("1e20"), 1e20, nullptr},
        {"C_DBL", kInf, {}, "O valor infinito não cabe no campo Campo."},
        {"C_DBL", kNaN, {}, nullptr},
        {"C_FLT", 1e39, {}, nullptr},
        {"C_FLT", 0.5, 0.5, nullptr},
    };
    // It advances only when a value is accepted and posted, so it is both the key of the new row
    // and the key used to read that row back.
    int id = 0;
    for (const auto& caso : casos) {
        const QString coluna = s(caso.coluna);
        const QString rotulo = QStringLiteral("%1 = %2").arg(coluna, caso.valor.toString());
        const Colunas::TResultado r = Colunas::Verifica(b.dm->DBAUTO(), kTabelaColunas, coluna, caso.valor, QStringLiteral("Campo"));
        EXPECT_EQ(r.bAceito, caso.guardado.isValid()) << rotulo.toStdString() << " " << r.sMensagem.toStdString();
        // A refused number ends here and is never sent to the engine, unlike the texts of the next
        // test. The message must name the field by its caption even where the full wording is not
        // compared.
        if (!r.bAceito) {
            EXPECT_EQ(r.sColuna, coluna);
            EXPECT_TRUE(r.sMensagem.contains(QStringLiteral("campo Campo"))) << r.sMensagem.toStdString();
            if (caso.mensagem)
                EXPECT_EQ(r.sMensagem, s(caso.mensagem)) << rotulo.toStdString();
            continue;
        }
        // What the check gave is what the column keeps.
        QSqlQuery q(b.dm->DBAUTO());
        // The column name is put into the SQL text because a parameter can stand only for a value.
        // The literal 'X' satisfies the mandatory C_OBR. A failed ASSERT leaves the whole test, so
        // the cases after it do not run.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO TAB_TESTE_COLUNAS (C_ID, C_OBR, %1) VALUES (?, 'X', ?)").arg(coluna)));
        q.addBindValue(++id);
        // The checked value is bound, not the one in the case: the text "1.234,56" has to arrive
        // as a number, and 1.005 has to end up as 1.01 in the column.
        q.addBindValue(r.valor);
        ASSERT_TRUE(q.exec()) << rotulo.toStdString() << " " << q.lastError().text().toStdString();
        const QVariant lido = b.Valor(QStringLiteral("SELECT %1 FROM TAB_TESTE_COLUNAS WHERE C_ID = %2").arg(coluna).arg(id));
        // Integers are kept away from double on purpose: 9223372036854775807 has no exact double
        // and would be compared as 2^63. EXPECT_DOUBLE_EQ allows a difference of a few units in
        // the last place, enough for a decimal such as 9999999999999.99.
        if (caso.guardado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(lido.toDouble(), caso.guardado.toDouble()) << rotulo.toStdString();
        else
            EXPECT_EQ(lido.toLongLong(), caso.guardado.toLongLong()) << rotulo.toStdString();
    }
    // A null always fits; whether a field is required is its caller's rule.
    EXPECT_TRUE(Colunas::Verifica(b.dm->DBAUTO(), kTabelaColunas, QStringLiteral("C_N152"), QVariant()).bAceito);
    // Without a caption the message names the column.
    EXPECT_TRUE(Colunas::Verifica(b.dm->DBAUTO(), kTabelaColunas, QStringLiteral("C_INT"), 1e10).sMensagem.contains(QStringLiteral("campo C_INT")));
}

// Each text goes through the check and then, whatever the verdict, to the engine, so that both are
// seen to agree.
TEST_F(ColunasBanco, TextosMaioresQueAColunaOuComCaracteresForaDoWindows1252SaoRecusados)
{
    // One code point, but two UTF-16 units in a QString, so counting characters and taking size()
    // give different results. No Windows-1252 column can hold it.
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    // The euro sign and curly quotes are accepted because Windows-1252 has them, though Latin-1
    // does not. In "a✓b☺✓" the repeated sign is named once in the message, and the invisible
    // U+200B is named by its code because printing it would show nothing.
    const struct {
        const char* coluna;
        QString texto;
        bool aceito;
        const char* mensagem;
    } casos[] = {
        {"C_VC", s("0123456789"), true, nullptr},
        {"C_VC", s("01234567890"), false, "O campo Nome guarda no máximo 10 caracteres, e o texto informado tem 11."},
        {"C_VC", s("ação € “x”"), true, nullptr},
        {"C_VC", s("ok ") + emoji, false, nullptr},
        {"C_VC", s("a✓b☺✓"), false, "O campo Nome não aceita os caracteres \"✓\" e \"☺\". Apague-os ou troque-os por outros."},
        {"C_VC", s("a\u200Bb"), false, "O campo Nome não aceita o caractere U+200B. Apague-o ou troque-o por outro."},
        {"C_CH", s("ABCDE"), true, nullptr},
        {"C_CH", s("ABCDEF"), false, nullptr},
        {"C_MEMO", QString(5000, QLatin1Char('x')), true, nullptr},
        {"C_MEMO", s("memo ") + emoji, false, nullptr},
        {"C_UTF", s("ok ") + emoji, true, nullptr},
    };
    // Here the key advances for refused texts too, since their INSERT is also tried; a refused one
    // only leaves a gap in the numbering.
    int id = 100;
    for (const auto& caso : casos) {
        const QString coluna = s(caso.coluna);
        const Colunas::TResultado r = Colunas::Verifica(b.dm->DBAUTO(), kTabelaColunas, coluna, caso.texto, QStringLiteral("Nome"));
        EXPECT_EQ(r.bAceito, caso.aceito) << caso.coluna << " " << caso.texto.toStdString() << " " << r.sMensagem.toStdString();
        if (!caso.aceito && caso.mensagem)
            EXPECT_EQ(r.sMensagem, s(caso.mensagem));
        // The engine keeps what was accepted as it was, and refuses what was not.
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO TAB_TESTE_COLUNAS (C_ID, C_OBR, %1) VALUES (?, 'X', ?)").arg(coluna)));
        q.addBindValue(++id);
        // The text is bound as typed, not as r.valor, so the engine judges the same input the
        // check did.
        q.addBindValue(caso.texto);
        // The outcome is kept rather than asserted at once, because for a refused text the
        // expected result is a failure.
        const bool gravou = q.exec();
        if (caso.aceito) {
            ASSERT_TRUE(gravou) << q.lastError().text().toStdString();
            const QVariant lido = b.Valor(QStringLiteral("SELECT %1 FROM TAB_TESTE_COLUNAS WHERE C_ID = %2").arg(coluna).arg(id));
            // CHAR columns come back padded with blanks to their full length, hence the trim. It
            // hides nothing in these cases, as no accepted text begins or ends with a blank.
            EXPECT_EQ(lido.toString().trimmed(), caso.texto);
        } else if (coluna != QLatin1String("C_MEMO")) {
            // C_MEMO is left out, so for a refused memo only the check's own verdict is tested.
            EXPECT_FALSE(gravou) << caso.coluna << " " << caso.texto.toStdString();
        }
    }
}

// Null, typed null, empty and all-blank values count as empty. Zero does not: it is a value
// somebody gave.
TEST(Colunas, VazioEUmTextoSoDeBrancos)
{
    EXPECT_TRUE(Colunas::Vazio(QVariant()));
    EXPECT_TRUE(Colunas::Vazio(QString()));
    EXPECT_TRUE(Colunas::Vazio(QStringLiteral("   ")));
    EXPECT_TRUE(Colunas::Vazio(QVariant(QMetaType::fromType<int>())));
    EXPECT_FALSE(Colunas::Vazio(QStringLiteral(" a ")));
    EXPECT_FALSE(Colunas::Vazio(0));
    // The money columns' kind, for the prompts without a column of their own.
    EXPECT_EQ(Colunas::Verifica(Colunas::Dinheiro(), 1e20, QStringLiteral("Valor")).sMensagem,
              s("O valor 1e+20 não cabe no campo Valor (máximo 9.999.999.999.999.999,99)."));
}

// A value scaled to whole units of its column, rounded at the 15 significant digits money is shown
// at: whole values at the scale (the common case) and halves that only those digits decide, on both
// sides of 10^12, where three decimals past the scale no longer fit in fifteen digits.
TEST(Colunas, EscaladoArredondaNosQuinzeDigitos)
{
    // The expected number is the value times ten to the scale, with halves going away from zero:
    // 1.005 at scale 2 gives 101 and -1.005 gives -101. At 9999999999.9999 the scaled
    // 999999999999.99 is rounded up to 1000000000000.
    const struct {
        double valor;
        int escala;
        qint64 esperado;
    } casos[] = {
        {1.005, 2, 101},       // held as 1.00499999...: the half the fifteen digits see
        {-1.005, 2, -101},
        {2.675, 2, 268},
        {0.4995, 3, 500},
        {12.3449999, 2, 1234},
        {19.99, 2, 1999},      // 1998.9999999999998 once multiplied
        {0.07, 2, 7},          // 7.000000000000001 once multiplied
        {1234.5678, 4, 12345678},
        {-0.0, 2, 0},
        {0.0005, 0, 0},
        {0.0004, 2, 0},
        {1e-20, 2, 0},
        {500000000000.5, 0, 500000000001},
        {9999999999.9999, 2, 1000000000000}, // 999999999999.99 at the scale: the digits round it up
        {9999999999.99, 2, 999999999999},
        {99999999999.99, 2, 9999999999999},  // past 10^12 at the scale
        {9999999999999.99, 2, 999999999999999},
        {123456789.123, 3, 123456789123},
    };
    for (const auto& c : casos) {
        // No case expects -1, so a result that was never written shows up as a mismatch.
        qint64 r = -1;
        EXPECT_TRUE(Colunas::Escalado(c.valor, c.escala, r)) << c.valor;
        EXPECT_EQ(r, c.esperado) << c.valor << " a " << c.escala;
    }
    qint64 r = 0;
    // At scale 2 this would be 1e22 units, beyond the roughly 9.22e18 a qint64 holds, so the
    // function reports failure instead of a wrapped number.
    EXPECT_FALSE(Colunas::Escalado(1e20, 2, r));
    EXPECT_FALSE(Colunas::Escalado(kNaN, 2, r));
}

// The system's rules on a field beyond its column: what each refuses and what it lets by.
TEST(Colunas, RegrasDoSistemaAlemDaColuna)
{
    using Colunas::TRegra;
    // The current day is handed in, so the results do not change with the clock. It also sets the
    // oldest birth date, 130 years earlier: 18/12/1896 is accepted, as is the day itself, while
    // 19/12/2026 is already in the future.
    const QDate hoje(2026, 12, 18);
    // Each rule judges only what concerns it: nulls pass, and so does "abc" under NaoNegativo. For
    // names, a control character that occurs twice, like the tab in the JOSE and SILVA case, is
    // listed once, and accents, apostrophes and ampersands are accepted.
    const struct {
        TRegra regra;
        QVariant valor;
        const char* aviso; // null: accepted
    } casos[] = {
        {TRegra::NaoNegativo, -3, "O campo Campo não aceita valor negativo (foi informado -3)."},
        {TRegra::NaoNegativo, -0.5, "O campo Campo não aceita valor negativo (foi informado -0,5)."},
        {TRegra::NaoNegativo, s("-1.234,50"), "O campo Campo não aceita valor negativo (foi informado -1.234,50)."},
        {TRegra::NaoNegativo, 0, nullptr},
        {TRegra::NaoNegativo, 2.5, nullptr},
        {TRegra::NaoNegativo, s("abc"), nullptr}, // no number: the column's check tells it
        {TRegra::NaoNegativo, QVariant(QMetaType::fromType<double>()), nullptr},
        {TRegra::Nome, s("JOSE\tSILVA"), "O campo Campo não aceita o caractere de controle U+0009 (tabulação). Apague-o."},
        {TRegra::Nome, QString(QStringLiteral("JOSE")) + QChar(0) + s("\tSILVA\t"),
         "O campo Campo não aceita os caracteres de controle U+0000 (nulo) e U+0009 (tabulação). Apague-os."},
        {TRegra::Nome, s("LINHA\nOUTRA"), "O campo Campo não aceita o caractere de controle U+000A (quebra de linha). Apague-o."},
        {TRegra::Nome, QString(QStringLiteral("A")) + QChar(0x7F) + QChar(0x85),
         "O campo Campo não aceita os caracteres de controle U+007F e U+0085. Apague-os."},
        {TRegra::Nome, s("JOSÉ D'ÁVILA & FILHOS - ME"), nullptr},
        {TRegra::Nascimento, QDate(2999, 1, 1), "A data 01/01/2999 do campo Campo está no futuro. Informe uma data até hoje."},
        {TRegra::Nascimento, QDate(2026, 12, 19), "A data 19/12/2026 do campo Campo está no futuro. Informe uma data até hoje."},
        {TRegra::Nascimento, QDate(1800, 5, 2), "A data 02/05/1800 do campo Campo é antiga demais. Informe uma data a partir de 18/12/1896."},
        {TRegra::Nascimento, QDateTime(QDate(2999, 1, 1), QTime(0, 0)), "A data 01/01/2999 do campo Campo está no futuro. Informe uma data até hoje."},
        {TRegra::Nascimento, QDate(2026, 12, 18), nullptr},
        {TRegra::Nascimento, QDate(1896, 12, 18), nullptr},
        {TRegra::Nascimento, QDate(1980, 2, 29), nullptr},
        {TRegra::Nascimento, QVariant(QMetaType::fromType<QDate>()), nullptr},
    };
    for (const auto& c : casos) {
        const Colunas::TResultado r = Colunas::Confere(c.regra, c.valor, QStringLiteral("Campo"), hoje);
        EXPECT_EQ(r.bAceito, c.aviso == nullptr) << c.valor.toString().toStdString();
        // An accepted value must also carry no message, so the whole text is compared in both
        // cases.
        EXPECT_EQ(r.sMensagem, c.aviso ? s(c.aviso) : QString()) << c.valor.toString().toStdString();
    }
}

// A rule named with the value is checked once the value fits its column, and the refusal names the
// column for the focus.
TEST_F(ColunasBanco, RegraDoValorDepoisDaColuna)
{
    const QSqlDatabase db = b.dm->DBAUTO();
    // Several values go in one call. The name passes its column and its rule, so the refusal has
    // to come from the second entry, whose text "-3" fits NUMERIC(18,2) and fails only on the
    // sign.
    Colunas::TResultado r = Colunas::Verifica(db, kTabelaColunas,
                                              {{QStringLiteral("C_VC"), s("ANA"), s("Nome"), Colunas::TRegra::Nome},
                                               {QStringLiteral("C_N182"), s("-3"), s("Quantidade"), Colunas::TRegra::NaoNegativo}});
    EXPECT_FALSE(r.bAceito);
    EXPECT_EQ(r.sColuna, QStringLiteral("C_N182"));
    EXPECT_EQ(r.sMensagem, s("O campo Quantidade não aceita valor negativo (foi informado -3)."));
    // The column's own refusal comes first.
    r = Colunas::Verifica(db, kTabelaColunas, {{QStringLiteral("C_VC"), s("ANA\tMARIA SOUZA"), s("Nome"), Colunas::TRegra::Nome}});
    // The text has both faults, a tab and 15 characters for a column of 10, and only the length is
    // reported.
    EXPECT_EQ(r.sMensagem, s("O campo Nome guarda no máximo 10 caracteres, e o texto informado tem 15."));
    // The same rules reach a whole record through VerificaRegistro, where captions and rules are
    // given by column name. "ANA\tB" has five characters and fits the column, so only the tab can
    // cause the refusal.
    QSqlRecord registro;
    registro.append(QSqlField(QStringLiteral("C_VC"), QMetaType(QMetaType::QString)));
    registro.setValue(0, s("ANA\tB"));
    r = Colunas::VerificaRegistro(db, kTabelaColunas, registro, {{QStringLiteral("C_VC"), s("Nome")}}, {},
                                  {{QStringLiteral("C_VC"), Colunas::TRegra::Nome}});
    EXPECT_EQ(r.sColuna, QStringLiteral("C_VC"));
    EXPECT_EQ(r.sMensagem, s("O campo Nome não aceita o caractere de controle U+0009 (tabulação). Apague-o."));
}

TEST_F(ColunasBanco, UmaColunaNovaOuMudadaPorUmScriptEVistaNaProximaVerificacao)
{
    const QSqlDatabase db = b.dm->DBAUTO();
    // Besides refusing 12 characters in a VARCHAR(10), this call makes the checks read the table,
    // so it has to stay ahead of both ALTER statements; otherwise there would be no earlier
    // reading to go stale.
    EXPECT_FALSE(Colunas::Verifica(db, kTabelaColunas, QStringLiteral("C_VC"), QStringLiteral("0123456789AB")).bAceito);
    // A column added after the table was read is read on its first check.
    b.Sql(QStringLiteral("ALTER TABLE TAB_TESTE_COLUNAS ADD C_NOVA VARCHAR(3)"));
    // This ALTER did not go through the script runner, so nothing announced it; the four
    // characters are refused by the VARCHAR(3) limit only if the new column was really looked up.
    EXPECT_FALSE(Colunas::Verifica(db, kTabelaColunas, QStringLiteral("C_NOVA"), QStringLiteral("ABCD")).bAceito);
    // A script that widens a column: its runner drops what the checks had read.
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("main"));
    // The number follows the last compiled script, so this one comes after the scripts the system
    // already has. Calling last() needs that list not to be empty.
    scripts << TScript{scripts.last().numero + 1, QStringLiteral("9001_largura.sql"),
                       QStringLiteral("ALTER TABLE TAB_TESTE_COLUNAS ALTER C_VC TYPE VARCHAR(20);")};
    TSchemaRunner runner(db, scripts);
    // If the scripts failed, the column would keep its old width and the next expectation would
    // blame the wrong thing, so the test stops here.
    ASSERT_TRUE(runner.ExecutaPendentes().ok);
    // The same 12 characters refused at the start now fit VARCHAR(20); with the earlier reading
    // still in use they would be refused again.
    EXPECT_TRUE(Colunas::Verifica(db, kTabelaColunas, QStringLiteral("C_VC"), QStringLiteral("0123456789AB")).bAceito);
}

} // namespace
