// The municipality table of the NFS-e layouts and its three lookups: one walk over the whole
// table for its invariants and the round trip of every code pair, then the edges as one table.
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/TabelaMunicipios.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

using namespace zvnfs;

namespace {

// Checks the municipality table, its reverse table and the lookups built on them, then the Python
// generator that writes the table from the CSV list. The first test walks both tables and sends
// each pair of codes through the lookups in both directions. The next two tests pin the edges of
// the lookups in case tables, with the odd inputs kept beside the expected answers. The last one
// runs the generator as a separate process on spoiled copies of the list. DigitoIbge recomputes a
// code's seventh digit from its first six, so it needs a code of at least six digits.
int DigitoIbge(qint32 codigo)
{
    const QString t = QString::number(codigo);
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        // The weights alternate 1, 2 from the left, and a two-digit product counts as the sum of
        // its digits. For 3550308 the products of 3, 5, 5, 0, 3, 0 are 3, 10, 5, 0, 3, 0, which
        // add up as 3+1+5+0+3+0 = 12.
        const int p = t.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
        soma += p < 10 ? p : p / 10 + p % 10;
    }
    // A sum of 12 gives 10 - 2 = 8, the last digit of 3550308. The outer remainder turns the 10 of
    // a sum ending in 0 into the digit 0.
    return (10 - soma % 10) % 10;
}

} // namespace

TEST(Municipios, WholeTableHoldsItsInvariantsAndEveryPairGoesBothWays)
{
    const auto tabela = TabelaMunicipios();
    ASSERT_EQ(tabela.size(), 5574u); // the list's 5,571 municipalities and the three extra codes
    // Listed codes whose last digit differs from the computed one. For 2201919 the sum is
    // 2+4+0+2+9+2 = 19, so the computed digit is 1 while the code ends in 9.
    const QSet<qint32> digitoInvalido = {2201919, 2201988, 2202251, 2611533, 3117836,
                                         3152131, 4305871, 5203939, 5203962};
    // Plain ASCII words, each with one capital at its start, parted by a single space or hyphen,
    // then a slash and two capitals. A lone capital is a word too, as in "Alta Floresta D
    // Oeste/RO". The accented names belong to the extra entries, which leave the loop before this
    // check.
    const QRegularExpression forma(QStringLiteral("^[A-Z][a-z]*([ -][A-Z][a-z]*)*/[A-Z]{2}$"));
    QSet<QString> nomes, codigos;
    QSet<qint32> falhasDigito;
    // The state's two-digit number is the index itself, and the highest one is 53, hence 54 slots.
    int semCodigo = 0, porEstado[54] = {};
    // Starting at the smallest value lets the first entry pass the ascending check without a
    // special case.
    qint32 anterior = std::numeric_limits<qint32>::min();
    for (const TMunicipioNFSe& m : tabela) {
        SCOPED_TRACE(m.Codigo);
        EXPECT_LT(anterior, m.Codigo); // ascending, so no code twice
        anterior = m.Codigo;
        const QString nome = CityCodeToCityName(m.Codigo);
        const QString mun = CityCodeToMunicipalCode(m.Codigo);
        EXPECT_EQ(nome, QString::fromUtf8(m.Nome));
        EXPECT_EQ(mun, QString::fromLatin1(m.CodigoMunicipal));
        EXPECT_FALSE(nomes.contains(nome));
        nomes.insert(nome);
        // Codes of fewer than seven digits, such as 25300, have no municipal code. They must leave
        // here, because the state number, the check digit and the reverse lookup below apply to
        // seven-digit codes.
        if (m.Codigo < 1000000) { // the extra entries
            EXPECT_TRUE(mun.isEmpty());
            ++semCodigo;
            continue;
        }
        // Integer division drops the last five digits: 3550308 gives 35.
        const int uf = m.Codigo / 100000;
        ++porEstado[uf];
        EXPECT_TRUE(nome.endsWith(QLatin1Char('/') + zvAuxiliar::CodigoUFParaSigla(uf))) << qPrintable(nome);
        EXPECT_TRUE(forma.match(nome).hasMatch()) << qPrintable(nome);
        EXPECT_GE(nome.size(), 6);
        EXPECT_LE(nome.size(), 35);
        if (DigitoIbge(m.Codigo) != m.Codigo % 10)
            falhasDigito.insert(m.Codigo);
        EXPECT_TRUE(zvAuxiliar::MunicipioValido(m.Codigo)); // the documents' check knows the nine too
        // The municipal code is text with its leading zeros kept, as "0033", so the length is part
        // of the contract.
        ASSERT_EQ(mun.size(), 4);
        // Two cities sharing a municipal code would compete for one slot of the reverse table, and
        // one of them could not be found again.
        EXPECT_FALSE(codigos.contains(mun));
        codigos.insert(mun);
        EXPECT_EQ(MunicipalCodeToCityCode(mun), QString::number(m.Codigo));
    }
    EXPECT_EQ(semCodigo, 3);
    EXPECT_EQ(codigos.size(), 5571);
    // The sets are compared whole, so a new mismatch fails the test and so does a listed code that
    // has become regular.
    EXPECT_EQ(falhasDigito, digitoInvalido);
    EXPECT_EQ(porEstado[31], 853);
    EXPECT_EQ(porEstado[35], 645);
    EXPECT_EQ(porEstado[43], 497);
    EXPECT_EQ(porEstado[51], 142);
    EXPECT_EQ(porEstado[53], 1);

    // The reverse table holds exactly those pairs: every filled slot leads to an entry whose
    // municipal code is the slot's index in four digits.
    const auto reversa = TabelaMunicipiosReversa();
    // The slots run from 0 to 9997, and 9997 is the highest municipal code in the table.
    ASSERT_EQ(reversa.size(), 9998u);
    int cheias = 0;
    for (qsizetype i = 0; i < qsizetype(reversa.size()); ++i) {
        // Zero marks a number that belongs to no city, and the lookup answers such a number with
        // the text "-1" instead of an error.
        if (reversa[i] == 0) {
            EXPECT_EQ(MunicipalCodeToCityCode(QString::number(i)), QStringLiteral("-1"));
            continue;
        }
        ++cheias;
        // The index is padded to four digits to match the stored text: slot 33 must equal "0033".
        EXPECT_EQ(CityCodeToMunicipalCode(reversa[i]), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(cheias, 5571);
}

TEST(Municipios, LookupsByIbgeCode)
{
    constexpr qint32 menor = std::numeric_limits<qint32>::min(), maior = std::numeric_limits<qint32>::max();
    // The neighbours of real entries show that a near miss finds nothing. An unlisted code below
    // 10000 comes back from the municipal lookup as its own decimal text, negatives included: 9999
    // gives "9999" and 10000 gives an empty text. A listed extra code such as 25300 gives an empty
    // text as well. The name of an unlisted code is empty.
    const struct {
        qint32 codigo;
        const char* nome;
        const char* municipal;
    } casos[] = {
        {5300108, "Brasilia/DF", "9701"}, // the Federal District, past every state's range
        {5300107, "", ""},
        {5300109, "", ""},
        {25300, "Goiânia/GO", ""},
        {33800, "Aparecida de Goiânia/GO", ""},
        {530020, "Brazlandia/DF", ""},
        {5208707, "Goiania/GO", "9373"},
        {0, "", "0"},
        {3, "", "3"},
        {9999, "", "9999"},
        {10000, "", ""},
        {-1, "", "-1"},
        {menor, "", "-2147483648"},
        {maior, "", ""},
        {1100014, "", ""},
        {1100015, "Alta Floresta D Oeste/RO", "0033"},
        {1101807, "Vale Do Paraiso/RO", "0979"},
        {1101808, "", ""},
        {5222302, "Vila Propicio/GO", "1068"},
        {5222303, "", ""},
        {2206720, "Nazaria/PI", "1180"},     // in this edition of the list
        {4314548, "Pinto Bandeira/RS", "1160"},
        {5101837, "Boa Esperanca Do Norte/MT", "1182"},
        {1100205, "Porto Velho/RO", "0003"},
        {3550308, "Sao Paulo/SP", "7107"},
        {2201919, "Bom Principio Do Piaui/PI", "2287"}, // wrong check digit, an entry all the same
        {2611533, "Quixaba/PE", "2637"},
        {4317103, "Sant Ana Do Livramento/RS", "8845"},
        {2404309, "Governador Dix-Sept Rosado/RN", "1683"},
        {2401305, "Augusto Severo/RN", "1625"}, // the list's bracketed other name left out
        {2207900, "Pedro Ii/PI", "1157"},
        {5105507, "Vila Bela Da Santissima Trindade/MT", "9109"},
        {2201903, "Bom Jesus/PI", "1037"},
        {4302303, "Bom Jesus/RS", "8545"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CityCodeToCityName(c.codigo), QString::fromUtf8(c.nome));
        EXPECT_EQ(CityCodeToMunicipalCode(c.codigo), QString::fromUtf8(c.municipal));
    }
    // Comparing bytes keeps this check independent of how the compiler reads the accents typed in
    // this source.
    EXPECT_EQ(CityCodeToCityName(25300).toUtf8(), QByteArray("Goi\xC3\xA2nia/GO"));
    const QString pvh = CityCodeToCityName(1100205);
    // Two ways of cutting off the state must agree: the part before the slash, and the name
    // without its last three characters, "/RO".
    EXPECT_EQ(pvh.section(QLatin1Char('/'), 0, 0), QStringLiteral("Porto Velho"));
    EXPECT_EQ(pvh.left(pvh.size() - 3), QStringLiteral("Porto Velho"));
}

TEST(Municipios, LookupByMunicipalCode)
{
    // The text is read as a number first, so leading zeros, a leading space and a plus sign are
    // accepted, but a trailing space is not. A number that fits 64 bits but has no city gives
    // "-1"; beyond 64 bits it is a conversion error. 4294967297 is 2^32 + 1, so cutting it to 32
    // bits would give 1 and wrongly find 1100106. The hexadecimal forms of 21 would mean 33, a
    // real city, so accepting them would show.
    const struct {
        const char* texto;
        const char* ibge; // nullptr: the conversion error
    } casos[] = {
        {"0", "-1"}, {"0000", "-1"},
        {"1", "1100106"}, {"01", "1100106"}, {"0001", "1100106"}, {"00001", "1100106"},
        {"0003", "1100205"}, {"0033", "1100015"}, {"33", "1100015"}, {" 33", "1100015"}, {"+33", "1100015"},
        {"9997", "5003157"}, {"9996", "-1"}, {"9998", "-1"}, {"10000", "-1"}, {"319", "-1"},
        {"7107", "3550308"}, {"9701", "5300108"}, {"1160", "4314548"},
        {"-1", "-1"}, {"-33", "-1"}, {"4294967297", "-1"},
        {"9223372036854775807", "-1"}, {"-9223372036854775808", "-1"},
        {"33 ", nullptr}, {"", nullptr}, {" ", nullptr}, {"abc", nullptr}, {"-", nullptr}, {"+", nullptr},
        {"3a", nullptr}, {"$21", nullptr}, {"0x21", nullptr}, {"x21", nullptr}, {"0X21", nullptr},
        {"99999999999999999999", nullptr}, {"9223372036854775808", nullptr}, {"-9223372036854775809", nullptr},
        {"3\xC2\xB3", nullptr}, // a superscript digit is no decimal digit
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        if (c.ibge) {
            EXPECT_EQ(MunicipalCodeToCityCode(texto), QString::fromLatin1(c.ibge));
            continue;
        }
        try {
            MunicipalCodeToCityCode(texto);
            // Reached only when the call returns normally, which for these texts is the failure.
            ADD_FAILURE() << "no conversion error";
        } catch (const ZvUtil::EConvertError& e) {
            // The message quotes the input unchanged, so "33 " must appear with its trailing
            // space.
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' is not a valid integer value").arg(texto));
        }
    }
}

// The generator refuses a list that is short, doubled or carries a wrong check digit, and says why;
// the build then stops instead of compiling a table with a hole in it.
TEST(Municipios, GeneratorRefusesABrokenList)
{
    const QString pasta = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/municipios");
    QFile f(pasta + QStringLiteral("/municipios.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lista = f.readAll();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 on the search path the test fails; it is not skipped.
    ASSERT_FALSE(python.isEmpty());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());

    // Spoils a copy and leaves the list as read. The check that the old text occurs matters: if
    // the list's wording changed, the replacement would do nothing and the case would run on an
    // unspoiled list.
    auto troca = [&lista](const char* de, const char* para) {
        QByteArray t = lista;
        EXPECT_TRUE(t.contains(de)) << de;
        return t.replace(de, para);
    };
    QByteArray semSaoPaulo = lista;
    const qsizetype inicio = semSaoPaulo.indexOf("\n3550308,");
    // The cut starts at the line break before the row and stops short of the one after it, so the
    // neighbouring rows stay on separate lines.
    semSaoPaulo.remove(inicio, semSaoPaulo.indexOf('\n', inicio + 1) - inicio);
    // Each reason is a fragment looked for in the generator's error output. A repeated name is
    // reported in its converted form, "Abadia De Goias/GO", not as the list spells it. The last
    // case uses 9998, one past the highest municipal code allowed.
    const struct {
        const char* caso;
        QByteArray texto;
        const char* motivo; // nullptr: accepted
    } casos[] = {
        {"a lista como está", lista, nullptr},
        {"uma linha a menos", semSaoPaulo, "5570 municípios; esperados 5571"},
        {"um código municipal repetido", troca(",52,1050,", ",52,4001,"), "código municipal repetido: 4001"},
        {"um nome repetido no estado", troca("5200100,Abadiânia,", "5200100,Abadia de Goiás,"), "nome repetido: Abadia De Goias/GO"},
        {"um dígito verificador errado", troca("3550308,", "3550307,"), "dígito verificador"},
        {"um código de outro estado", troca("3550308,São Paulo,-23.5329,-46.6395,1,35", "3550308,São Paulo,-23.5329,-46.6395,1,33"),
         "não é do estado 33"},
        {"um código municipal fora da faixa", troca(",52,1050,", ",52,9998,"), "fora de 0001..9997"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString entrada = tmp.filePath(QStringLiteral("municipios.csv"));
        QFile e(entrada);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly | QIODevice::Truncate));
        e.write(c.texto);
        // Closing writes out the buffered text before the other process opens the file.
        e.close();
        const QString saida = tmp.filePath(QStringLiteral("tabela.cpp"));
        // The accepted first case leaves a table behind; unless it is removed, the later checks
        // that no output exists would find that old file.
        QFile::remove(saida);
        QProcess p;
        p.start(python, {pasta + QStringLiteral("/gera_tabela_municipios.py"), entrada, saida});
        // Waits up to 60 seconds; a process that could not start fails here as well.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        if (!c.motivo) {
            EXPECT_EQ(p.exitCode(), 0) << qPrintable(erro);
            EXPECT_TRUE(QFile::exists(saida));
            continue;
        }
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << qPrintable(erro);
        EXPECT_FALSE(QFile::exists(saida)); // nothing half-written for the build to pick up
    }
}
