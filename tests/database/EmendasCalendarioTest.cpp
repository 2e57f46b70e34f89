// The calendar's amendments as every station of a shop reads them: a row one station's
// Calendario.csv holds reaches the others through the shop's database, a row one of them cannot
// use is told naming that station's file, and a file taken away takes its rows with it.
#include "database/EmendasCalendario.h"

#include "core/Calendario.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <QFile>

namespace emendas_calendario_teste {

const QByteArray kCabecalho = "regra;documento;de;ate;ambiente;valor;fonte\n";

QString leiaute(const QDate& d) { return Calendario::Valor(QStringLiteral("sped.efd.leiaute"), QStringLiteral("SPED"), d); }

// The calendar back on this computer's file alone, whatever a test left.
struct TSemEmendas {
    ~TSemEmendas() { Calendario::DefineEmendas(nullptr); }
};

TEST(EmendasCalendario, ARowAddedAtOneStationHoldsAtEveryStationOfTheShop)
{
    TTesteBanco b; // the first station's installation, with the shop's database
    const TSemEmendas fim;
    b.inst.Escreve(QStringLiteral("Calendario.csv"), kCabecalho + "sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;022;ato de 2028\n");
    TEmendasCalendarioBanco caixa1(b.dm->DBAUTO(), QStringLiteral("CAIXA1"));
    Calendario::DefineEmendas(&caixa1);
    Calendario::Atualiza();
    EXPECT_EQ(leiaute({2028, 3, 1}), QStringLiteral("022"));
    {
        // The second station: a folder of its own without the file, the same database.
        const TTesteInstalacao caixa2Pasta;
        TEmendasCalendarioBanco caixa2(b.dm->DBAUTO(), QStringLiteral("CAIXA2"));
        Calendario::DefineEmendas(&caixa2);
        Calendario::Atualiza();
        EXPECT_EQ(leiaute({2028, 3, 1}), QStringLiteral("022"));
        EXPECT_EQ(leiaute({2026, 5, 1}), QStringLiteral("020"));
        EXPECT_TRUE(Calendario::Problemas().isEmpty()) << Calendario::Problemas().join(QLatin1Char('\n')).toStdString();
        // It postpones a date and mistypes a rate: the date holds at both, the rate at neither.
        caixa2Pasta.Escreve(QStringLiteral("Calendario.csv"),
                            kCabecalho + "sat.extinto;SAT;2026-01-01;2026-03-31;;0;adiado\n"
                                         "ibscbs.aliquota.ibsuf;*;2027-01-01;;;150;digitado errado\n");
        Calendario::Atualiza();
        EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 2, 1}));
        EXPECT_EQ(Calendario::Valor(QStringLiteral("ibscbs.aliquota.ibsuf"), QStringLiteral("NFe"), {2027, 2, 1}), QStringLiteral("0.05"));
        const QStringList p = Calendario::Problemas({QStringLiteral("ibscbs.aliquota.ibsuf")});
        ASSERT_EQ(p.size(), 1);
        EXPECT_TRUE(p[0].startsWith(caixa2Pasta.Caminho(QStringLiteral("Calendario.csv")) + QStringLiteral(", linha 3")))
            << p[0].toStdString();
    }
    // Back at the first station, which reads the second's file from the database.
    Calendario::DefineEmendas(&caixa1);
    Calendario::Atualiza();
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 2, 1}));
    EXPECT_TRUE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 4, 1}));
    EXPECT_EQ(leiaute({2028, 3, 1}), QStringLiteral("022"));
    const QStringList p = Calendario::Problemas({QStringLiteral("ibscbs.aliquota.ibsuf")});
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Calendario.csv da estação CAIXA2")) && p[0].contains(QStringLiteral("linha 3"))
                && p[0].contains(QStringLiteral("\"150\"")))
        << p[0].toStdString();
    // The first station's file taken away: its rows leave the shop, the second's stay.
    QFile::remove(b.inst.Caminho(QStringLiteral("Calendario.csv")));
    Calendario::Atualiza();
    EXPECT_EQ(leiaute({2028, 3, 1}), QString());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(TRIM(CM_ESTACAO)) FROM TAB_CALENDARIO_EMENDA")).toString(), QStringLiteral("CAIXA2"));
    EXPECT_FALSE(Calendario::EmVigor(QStringLiteral("sat.extinto"), QStringLiteral("SAT"), {2026, 2, 1}));
}

// The start of the program hands the station's file to the database and writes the shipped rows
// beside the installation for the shop to read.
TEST(EmendasCalendario, TheStartKeepsTheStationsFileAndWritesTheShippedRows)
{
    TTesteBanco b;
    const TSemEmendas fim;
    const QByteArray csv = kCabecalho + "sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;022;ato de 2028\n";
    b.inst.Escreve(QStringLiteral("Calendario.csv"), csv);
    b.dm->sNomePC = QStringLiteral("BALCAO");
    ASSERT_TRUE(b.dm->ExecutaScriptsPendentes());
    const QVariantMap linha = b.Linha(QStringLiteral("SELECT CM_ESTACAO, CM_ARQUIVO, CM_TEXTO FROM TAB_CALENDARIO_EMENDA"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_ESTACAO")).toString().trimmed(), QStringLiteral("BALCAO"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_ARQUIVO")).toString(), b.inst.Caminho(QStringLiteral("Calendario.csv")));
    EXPECT_EQ(linha.value(QStringLiteral("CM_TEXTO")).toByteArray(), csv);
    EXPECT_TRUE(b.inst.Existe(QStringLiteral("Calendario-programa.csv")));
    EXPECT_EQ(leiaute({2028, 3, 1}), QStringLiteral("022"));
}

} // namespace emendas_calendario_teste
