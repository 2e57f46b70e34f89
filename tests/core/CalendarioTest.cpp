// The calendar of what is in force when: which row answers a day, and an installation's own file
// amending the days its rows name, and no other, without ever taking a row it cannot use.
#include "core/Calendario.h"

#include "support/Ambiente.h"
#include "support/CalendarioTeste.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A calendar of the program's own, for the choice among overlapping rows.
const QByteArray kRegrasDeTeste =
    "regra;documento;de;ate;ambiente;valor;fonte\n"
    "teste.faixa;*;2026-01-01;2026-06-30;;A;ato 1\n"
    "teste.faixa;*;2026-07-01;;;B;ato 2\n"
    "teste.faixa;NFe;2026-03-01;2026-03-31;;C;ato 3\n"
    "teste.faixa;NFe;2026-03-10;2026-03-12;H;D;ato 4\n"
    "teste.faixa;*;2026-05-01;2026-05-31;;E;ato 5\n"
    "teste.zero;*;2026-01-01;;;0;ato 6\n"
    "teste.detalhe;*;2026-01-01;;;1; Ajuste 9/2026 ; NT 2026.001, regra 12 ; a página lida\n";

struct CasoDia {
    const char* documento;
    QDate dia;
    const char* ambiente;
    const char* valor;
};

class CalendarioDia : public ::testing::TestWithParam<CasoDia> {};

TEST_P(CalendarioDia, TheMostSpecificRowInForceThatDayAnswers)
{
    const TTesteInstalacao inst;
    const CalendarioTeste::TCalendarioDoPrograma programa(kRegrasDeTeste);
    const CasoDia c = GetParam();
    const QString doc = QString::fromLatin1(c.documento), amb = QString::fromLatin1(c.ambiente);
    EXPECT_EQ(Calendario::Valor(QStringLiteral("teste.faixa"), doc, c.dia, amb), QString::fromLatin1(c.valor))
        << c.documento << " " << c.dia.toString(Qt::ISODate).toStdString() << " " << c.ambiente;
    EXPECT_EQ(Calendario::EmVigor(QStringLiteral("teste.faixa"), doc, c.dia, amb), *c.valor != '\0');
}

INSTANTIATE_TEST_SUITE_P(Tabela, CalendarioDia, ::testing::Values(
    CasoDia{"NFe", {2025, 12, 31}, "", ""},            // before the first row
    CasoDia{"NFe", {2026, 1, 1}, "", "A"},             // its first day
    CasoDia{"NFCe", {2026, 6, 30}, "", "A"},           // its last day is in force
    CasoDia{"NFCe", {2026, 7, 1}, "", "B"},            // the next row's first
    CasoDia{"SPED", {2040, 1, 1}, "", "B"},            // open-ended
    CasoDia{"NFe", {2026, 3, 1}, "", "C"},             // the document's own row over every document's
    CasoDia{"NFCe", {2026, 3, 1}, "", "A"},            // ... for that document only
    CasoDia{"NFe", {2026, 3, 11}, "H", "D"},           // the environment's own row
    CasoDia{"NFe", {2026, 3, 11}, "P", "C"},           // ... not for the other environment
    CasoDia{"NFe", {2026, 4, 1}, "", "A"},             // the document's row ended
    CasoDia{"NFCe", {2026, 5, 15}, "", "E"},           // of two rows of every document, the later start
    CasoDia{"NFe", {}, "", ""}));                      // no day, no rule

TEST(Calendario, ZeroIsAValueButNotInForceAndTheStartOfAValueIsItsFirstRow)
{
    const TTesteInstalacao inst;
    const CalendarioTeste::TCalendarioDoPrograma programa(kRegrasDeTeste);
    EXPECT_EQ(Calendario::Valor(QStringLiteral("teste.zero"), QStringLiteral("NFe"), {2026, 2, 1}), QStringLiteral("0"));
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("teste.zero"), QStringLiteral("NFe"), {2026, 2, 1}));
    EXPECT_EQ(Calendario::Inicio(QStringLiteral("teste.faixa"), QStringLiteral("NFe"), QStringLiteral("B")), QDate(2026, 7, 1));
    EXPECT_EQ(Calendario::Inicio(QStringLiteral("teste.faixa"), QStringLiteral("NFCe"), QStringLiteral("C")), QDate());
    EXPECT_EQ(Calendario::Inicio(QStringLiteral("teste.faixa"), QStringLiteral("NFe"), QStringLiteral("D"), QStringLiteral("P")),
              QDate());
    EXPECT_EQ(Calendario::Fonte(QStringLiteral("teste.faixa"), QStringLiteral("NFe"), {2026, 3, 5}), QStringLiteral("ato 3"));
    // The act a message cites is the source's first part; a source of one part is all act.
    EXPECT_EQ(Calendario::Ato(QStringLiteral("teste.detalhe"), QStringLiteral("NFe"), {2026, 3, 5}), QStringLiteral("Ajuste 9/2026"));
    EXPECT_EQ(Calendario::Ato(QStringLiteral("teste.faixa"), QStringLiteral("NFe"), {2026, 3, 5}), QStringLiteral("ato 3"));
    EXPECT_EQ(Calendario::Ato(QStringLiteral("teste.faixa"), QStringLiteral("NFe"), {2025, 3, 5}), QString());
    EXPECT_TRUE(Calendario::Problemas().isEmpty()) << Calendario::Problemas().join(QLatin1Char('\n')).toStdString();
}

// The shipped table reads whole, each row with the act it comes from.
TEST(Calendario, EveryShippedRowIsReadAndNamesItsSource)
{
    const TTesteInstalacao inst;
    EXPECT_TRUE(Calendario::Problemas().isEmpty()) << Calendario::Problemas().join(QLatin1Char('\n')).toStdString();
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/calendario/calendario.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed(), QByteArray("regra;documento;de;ate;ambiente;valor;fonte"));
    int linhas = 0;
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        ++linhas;
        const QStringList c = l.split(QLatin1Char(';'));
        ASSERT_GE(c.size(), 7) << l.toStdString();
        EXPECT_FALSE(c.mid(6).join(QLatin1Char(';')).trimmed().isEmpty()) << l.toStdString();
        const QDate de = QDate::fromString(c[2], Qt::ISODate);
        EXPECT_EQ(Calendario::Valor(c[0], c[1] == QLatin1String("*") ? QStringLiteral("NFe") : c[1], de, c[4]), c[5])
            << l.toStdString();
    }
    EXPECT_GT(linhas, 20);
}

// A row the shop's file cannot use is not taken; the other rows of its rule in that file wait for
// its correction, and the shipped rows stand. Each is told with its line and written to the log.
TEST(Calendario, TheInstallationFileRefusesARowItCannotReadAndItsRuleKeepsTheShippedRows)
{
    const TTesteInstalacao inst;
    const QDate julho(2026, 7, 1);
    ASSERT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 1, 1}));
    ASSERT_EQ(Calendario::Valor(QStringLiteral("ibscbs.aliquota.cbs"), QStringLiteral("NFe"), {2026, 5, 1}), QStringLiteral("0.9"));
    const QString cbs2026 = Calendario::Valor(QStringLiteral("ibscbs.aliquota.ibsuf"), QStringLiteral("NFe"), {2026, 5, 1});

    inst.Escreve(QStringLiteral("Calendario.csv"),
                 QByteArray("\xEF\xBB\xBFregra;documento;de;ate;ambiente;valor;fonte\r\n"
                            "sat.extinto;SAT;2026-01-01;2026-06-30;;0;portaria que adiou\r\n"
                            "ibscbs.aliquota.cbs;*;2026-01-01;2026-12-31;;0.8;lei nova\r\n"
                            "ibscbs.aliquota.cbs;*;2026-13-01;;;0.7;data que não existe\r\n"
                            "ibscbs.aliquota.ibsuf;*;2026-01-01;2025-12-31;;0.2;fim antes do início\r\n"
                            "ibscbs.aliquota.ibsmun;*;2026-01-01;;;0.3\r\n"
                            "Ibscbs Errada;*;2026-01-01;;;0.3;nome\r\n"));
    // Postponed: the days before the new date say 0, the shipped row holds from it.
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), julho.addDays(-1)));
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), julho));
    EXPECT_EQ(Calendario::Inicio(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), QStringLiteral("1")), julho);
    // A rule with one unreadable row keeps every shipped row, the readable one of the file too.
    EXPECT_EQ(Calendario::Valor(QStringLiteral("ibscbs.aliquota.cbs"), QStringLiteral("NFe"), {2026, 5, 1}), QStringLiteral("0.9"));
    EXPECT_EQ(Calendario::Valor(QStringLiteral("ibscbs.aliquota.ibsuf"), QStringLiteral("NFe"), {2026, 5, 1}), cbs2026);
    EXPECT_EQ(Calendario::Valor(QStringLiteral("ibscbs.aliquota.ibsmun"), QStringLiteral("NFe"), {2026, 5, 1}), QStringLiteral("0"));
    // A rule the file does not name stays as shipped.
    EXPECT_EQ(Calendario::Valor(QStringLiteral("sped.efd.leiaute"), QStringLiteral("SPED"), {2025, 3, 1}), QStringLiteral("019"));

    const QStringList p = Calendario::Problemas();
    ASSERT_EQ(p.size(), 4) << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("linha 4")) && p[0].contains(QStringLiteral("2026-13-01"))
                && p[0].contains(QStringLiteral("ibscbs.aliquota.cbs segue as datas do programa")))
        << p[0].toStdString();
    EXPECT_TRUE(p[1].contains(QStringLiteral("linha 5")) && p[1].contains(QStringLiteral("anterior"))) << p[1].toStdString();
    EXPECT_TRUE(p[2].contains(QStringLiteral("linha 6")) && p[2].contains(QStringLiteral("faltam colunas"))) << p[2].toStdString();
    EXPECT_TRUE(p[3].contains(QStringLiteral("linha 7")) && p[3].contains(QStringLiteral("nome da regra"))) << p[3].toStdString();
    QFile log(inst.Caminho(QStringLiteral("Log.Txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("a linha n"), 4);
}

// A shop that corrects its file while the program runs is read again; a file taken away leaves the
// shipped rows.
TEST(Calendario, AnEditedOrRemovedInstallationFileIsReadAgain)
{
    const TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("Calendario.csv"), "sat.extinto;SAT;2026-13-01;;;0;erro\n");
    EXPECT_EQ(Calendario::Problemas().size(), 1);
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 1, 1}));
    inst.Escreve(QStringLiteral("Calendario.csv"), "sat.extinto;SAT;2026-01-01;2026-08-31;;0;corrigido\n");
    EXPECT_TRUE(Calendario::Problemas().isEmpty());
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 1, 1}));
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 9, 1}));
    QFile::remove(inst.Caminho(QStringLiteral("Calendario.csv")));
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 1, 1}));
}

// An amendment changes the days, document and environment it names; every other day, document
// and environment keeps the shipped history.
struct CasoEmenda {
    const char* linhas; // the shop's rows
    const char* regra;
    const char* documento;
    QDate dia;
    const char* ambiente;
    const char* valor; // what the calendar answers
};

class CalendarioEmenda : public ::testing::TestWithParam<CasoEmenda> {};

TEST_P(CalendarioEmenda, ARowAmendsTheDaysItNamesAndKeepsTheRestOfTheHistory)
{
    const TTesteInstalacao inst;
    const CasoEmenda c = GetParam();
    inst.Escreve(QStringLiteral("Calendario.csv"), QByteArray("regra;documento;de;ate;ambiente;valor;fonte\n") + c.linhas);
    EXPECT_EQ(Calendario::Valor(QString::fromLatin1(c.regra), QString::fromLatin1(c.documento), c.dia, QString::fromLatin1(c.ambiente)),
              QString::fromLatin1(c.valor))
        << c.linhas << c.regra << " " << c.documento << " " << c.dia.toString(Qt::ISODate).toStdString() << " " << c.ambiente;
    EXPECT_TRUE(Calendario::Problemas().isEmpty()) << Calendario::Problemas().join(QLatin1Char('\n')).toStdString();
}

const char* const kLeiaute2028 = "sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;022;ato de 2028\n";
const char* const kSoNFe = "ibscbs.grupo.escrito;NFe;2026-01-01;;;0;só a NF-e\n";
const char* const kProducao = "nfse.nacional.leiaute;NFSe;2026-12-15;;P;1.01-20261124;produção do pacote novo\n";
const char* const kMarco = "ibscbs.aliquota.cbs;*;2026-03-01;2026-03-31;;0.8;um mês\n";

INSTANTIATE_TEST_SUITE_P(Tabela, CalendarioEmenda, ::testing::Values(
    CasoEmenda{kLeiaute2028, "sped.efd.leiaute", "SPED", {2028, 5, 1}, "", "022"},  // the new year
    CasoEmenda{kLeiaute2028, "sped.efd.leiaute", "SPED", {2026, 5, 1}, "", "020"},  // the earlier ones stand
    CasoEmenda{kLeiaute2028, "sped.efd.leiaute", "SPED", {2009, 1, 1}, "", "002"},
    CasoEmenda{kSoNFe, "ibscbs.grupo.escrito", "NFe", {2026, 6, 1}, "", "0"},         // the document it names
    CasoEmenda{kSoNFe, "ibscbs.grupo.escrito", "NFCe", {2026, 6, 1}, "", "1"},        // not the other
    CasoEmenda{kProducao, "nfse.nacional.leiaute", "NFSe", {2026, 12, 20}, "P", "1.01-20261124"},
    CasoEmenda{kProducao, "nfse.nacional.leiaute", "NFSe", {2026, 12, 10}, "P", "1.01-nt009"}, // before it
    CasoEmenda{kProducao, "nfse.nacional.leiaute", "NFSe", {2026, 12, 20}, "H", "1.01-20261124"}, // restricted production as shipped
    CasoEmenda{kProducao, "nfse.nacional.leiaute", "NFSe", {2026, 11, 1}, "H", "1.01-nt009"},
    CasoEmenda{kMarco, "ibscbs.aliquota.cbs", "NFe", {2026, 2, 28}, "", "0.9"},      // a period inside a shipped one
    CasoEmenda{kMarco, "ibscbs.aliquota.cbs", "NFe", {2026, 3, 31}, "", "0.8"},
    CasoEmenda{kMarco, "ibscbs.aliquota.cbs", "NFCe", {2026, 4, 1}, "", "0.9"}));

// The rule's history as the windows and the books list it: the amendment's rows, and the shipped
// ones on the days outside them.
TEST(Calendario, TheHistoryOfAnAmendedRuleIsTheShippedOneCutAroundTheAmendment)
{
    const TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("Calendario.csv"), QByteArray("regra;documento;de;ate;ambiente;valor;fonte\n") + kMarco);
    const QList<Calendario::TVigencia> h = Calendario::Vigencias(QStringLiteral("ibscbs.aliquota.cbs"), QStringLiteral("NFe"));
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].dDe, QDate(2026, 1, 1));
    EXPECT_EQ(h[0].dAte, QDate(2026, 2, 28));
    EXPECT_EQ(h[0].sValor, QStringLiteral("0.9"));
    EXPECT_EQ(h[1].sValor, QStringLiteral("0.8"));
    EXPECT_EQ(h[1].sFonte, QStringLiteral("um mês"));
    EXPECT_EQ(h[2].dDe, QDate(2026, 4, 1));
    EXPECT_EQ(h[2].dAte, QDate(2026, 12, 31));
    EXPECT_EQ(Calendario::Inicio(QStringLiteral("ibscbs.aliquota.cbs"), QStringLiteral("NFe"), QStringLiteral("0.8")), QDate(2026, 3, 1));
    // The day's row says the days it holds: a shipped one those around the amendment.
    const auto abril = Calendario::Vigencia(QStringLiteral("ibscbs.aliquota.cbs"), QStringLiteral("NFe"), {2026, 6, 1});
    ASSERT_TRUE(abril.has_value());
    EXPECT_EQ(abril->dDe, QDate(2026, 4, 1));
    EXPECT_EQ(abril->dAte, QDate(2026, 12, 31));
    const QList<Calendario::TVigencia> sped = Calendario::Vigencias(QStringLiteral("sped.efd.leiaute"), QStringLiteral("SPED"));
    ASSERT_FALSE(sped.isEmpty());
    EXPECT_EQ(sped.first().dDe, QDate(2009, 1, 1));
}

// A row the program cannot use: the reason, its line, the rule's shipped value still in force, and
// the window that needs the rule told of it.
struct CasoRecusa {
    const char* linha;
    const char* motivo; // a piece of the sentence that tells it
    const char* regra;  // the rule whose shipped value stands (and whose window hears of it)
    const char* documento;
    QDate dia;
    const char* valor;
};

class CalendarioRecusa : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(CalendarioRecusa, ARowTheRuleCannotUseIsToldAndTheShippedRowsStand)
{
    const TTesteInstalacao inst;
    const CasoRecusa c = GetParam();
    inst.Escreve(QStringLiteral("Calendario.csv"), QByteArray("regra;documento;de;ate;ambiente;valor;fonte\n") + c.linha);
    const QString regra = QString::fromLatin1(c.regra);
    EXPECT_EQ(Calendario::Valor(regra, QString::fromLatin1(c.documento), c.dia), QString::fromUtf8(c.valor)) << c.linha;
    const QStringList p = Calendario::Problemas({regra});
    ASSERT_EQ(p.size(), 1) << c.linha << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p[0].contains(inst.Caminho(QStringLiteral("Calendario.csv")))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("linha 2"))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QString::fromUtf8(c.motivo))) << p[0].toStdString();
    // The window of another rule hears only of a row whose rule is no rule of the calendar.
    const bool semRegra = !p[0].contains(QStringLiteral("segue as datas do programa"));
    EXPECT_EQ(Calendario::Problemas({QStringLiteral("cnpj.alfanumerico")}).size(), semRegra ? 1 : 0) << p[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabela, CalendarioRecusa, ::testing::Values(
    CasoRecusa{"sped.efd.leiaut;SPED;2028-01-01;;;022;erro\n", "não está no calendário", "sped.efd.leiaute", "SPED", {2026, 5, 1}, "020"},
    CasoRecusa{"ibscbs.aliquota.cbs;NF;2026-01-01;;;0.8;erro\n", "documento \"NF\"", "ibscbs.aliquota.cbs", "NFe", {2026, 5, 1}, "0.9"},
    CasoRecusa{"sped.efd.leiaute;NFe;2028-01-01;;;022;erro\n", "não vale para o documento NFe", "sped.efd.leiaute", "SPED", {2026, 5, 1}, "020"},
    CasoRecusa{"ibscbs.aliquota.ibsuf;*;2027-01-01;;;150;erro\n", "alíquota de 0 a 100", "ibscbs.aliquota.ibsuf", "NFe", {2027, 5, 1}, "0.05"},
    CasoRecusa{"ibscbs.aliquota.ibsuf;*;2027-01-01;;;-1;erro\n", "\"-1\"", "ibscbs.aliquota.ibsuf", "NFe", {2027, 5, 1}, "0.05"},
    CasoRecusa{"ibscbs.aliquota.ibsuf;*;2027-01-01;;;abc;erro\n", "\"abc\"", "ibscbs.aliquota.ibsuf", "NFCe", {2027, 5, 1}, "0.05"},
    CasoRecusa{"ibscbs.aliquota.cbs;*;2026-01-01;;;0,8;erro\n", "ponto decimal", "ibscbs.aliquota.cbs", "NFe", {2026, 5, 1}, "0.9"},
    CasoRecusa{"sped.efd.leiaute;SPED;2026-01-01;2026-12-31;;21;erro\n", "código de 3 dígitos", "sped.efd.leiaute", "SPED", {2026, 5, 1}, "020"},
    CasoRecusa{"sat.extinto;SAT;2026-01-01;;;sim;erro\n", "não é 0", "sat.extinto", "SAT", {2026, 5, 1}, "1"},
    CasoRecusa{"nfe.stretido.ufs;NFe;2026-01-01;;;RS,SX;erro\n", "lista de UF", "nfe.stretido.ufs", "NFe", {2026, 5, 1}, "RS,SP"},
    CasoRecusa{"nfse.nacional.leiaute;NFSe;2026-12-01;;P;9.99;erro\n", "não é um dos que o programa conhece", "nfse.nacional.leiaute",
               "NFSe", {2026, 12, 20}, "1.01-nt009"}));

// Of two rows of one rule, document and environment that start on the same day, the one read last
// holds, and both lines are named.
TEST(Calendario, OfTwoRowsWithOneStartTheLastHoldsAndBothAreNamed)
{
    const TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                                   "sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;022;primeira\n"
                                                   "sat.extinto;SAT;2026-01-01;2026-03-31;;0;outra regra\n"
                                                   "sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;023;segunda\n");
    EXPECT_EQ(Calendario::Valor(QStringLiteral("sped.efd.leiaute"), QStringLiteral("SPED"), {2028, 2, 1}), QStringLiteral("023"));
    const QStringList p = Calendario::Problemas({QStringLiteral("sped.efd.leiaute")});
    ASSERT_EQ(p.size(), 1) << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("linha 2")) && p[0].contains(QStringLiteral("linha 4"))
                && p[0].contains(QStringLiteral("vale a de %1, linha 4").arg(inst.Caminho(QStringLiteral("Calendario.csv")))))
        << p[0].toStdString();
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 2, 1}));
}

// The installation holds no copy of the shipped rows: the program writes them beside it for the
// shop to read, and reads the copy never.
TEST(Calendario, TheShippedRowsAreWrittenBesideTheInstallationForTheShopToRead)
{
    const TTesteInstalacao inst;
    const QString caminho = Calendario::EscreveCopiaDoPrograma();
    EXPECT_EQ(caminho, inst.Caminho(QStringLiteral("Calendario-programa.csv")));
    QFile copia(caminho), programa(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/calendario/calendario.csv"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly) && programa.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll().endsWith(programa.readAll()));
    // A copy edited by mistake changes nothing, and the next start writes it again.
    inst.Escreve(QStringLiteral("Calendario-programa.csv"), "sat.extinto;SAT;2020-01-01;;;0;editado\n");
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 1, 1}));
    Calendario::EscreveCopiaDoPrograma();
    QFile deNovo(caminho);
    ASSERT_TRUE(deNovo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(deNovo.readAll().contains("editado"));
}

} // namespace
