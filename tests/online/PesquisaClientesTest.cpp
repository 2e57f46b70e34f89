// The quick search's customer kinds counted over the customers' word suffixes, which the
// database keeps from the register: the counts are those of the whole register, whatever the
// case of the text, after renames and deletions, and a save that leaves the searched columns
// alone writes no suffix.
#include "context/DMPrincipal.h"
#include "principal/AuxPesq.h"
#include "support/Ambiente.h"

#include <QMap>

#include <gtest/gtest.h>

namespace testes_pesquisa_clientes {

QMap<QString, int> conta(TTesteBanco& b, const QString& texto, int iCandidatos)
{
    QMap<QString, int> r;
    for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(b.dm->DBAUTO(), texto, 1, iCandidatos))
        r[t.sTipo] = t.iQtd;
    return r;
}

int sufixos(TTesteBanco& b, int cod)
{
    return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_SUF WHERE CM_COD_CLI = ?"), {cod}).toInt();
}

TEST(PesquisaClientes, CustomerCountsOverTheSuffixesAreThoseOfTheWholeRegister)
{
    TTesteBanco b;
    const char* const clientes[] = {
        "(901, 'Ana Maria Flores', 'OFICINA DA ANA', '12345678909', 'Rua das Flores', '120', '01310100', '1133334444', NULL)",
        "(902, 'JOÃO DAS FLORES', NULL, '98765432100', 'RUA DAS FLORES', '12', '01310200', NULL, '11987654321')",
        "(903, 'BRUNO', 'AUTO SOL', NULL, 'AV BRASIL', '1200', NULL, '1130001234', NULL)",
        "(904, 'CARLA SOUZA', NULL, NULL, 'RUA SETE', NULL, NULL, NULL, '11955556666')",
    };
    for (const char* c : clientes)
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, "
                             "CM_CEP_CLI, CM_TEL1_CLI, CM_TC1_CLI) VALUES ")
              + QString::fromUtf8(c));
    EXPECT_GT(sufixos(b, 901), 0);

    const char* const textos[] = {"FLORES", "flores", "RUA DAS FLORES+120", "RUA DAS FLORES+12", "Flores", "JOÃO",
                                  "ANA", "OFICINA DA", "123456", "3333", "98765", "0131", "AV BRASIL+12", "SOL",
                                  "XYZW", "DAS FLO", "11"};
    const auto compara = [&] {
        for (const char* texto : textos) {
            SCOPED_TRACE(texto);
            const QString t = QString::fromUtf8(texto);
            const QMap<QString, int> candidatos = conta(b, t, AuxPesq::kCandidatosPesquisa), inteira = conta(b, t, -1);
            EXPECT_EQ(candidatos, inteira);
            for (const char* tipo : {"CLI", "TCLI", "ECLI"})
                EXPECT_EQ(candidatos.value(QString::fromLatin1(tipo)),
                          AuxPesq::Linhas(b.dm->DBAUTO(), QString::fromLatin1(tipo), t).size())
                    << tipo;
        }
    };
    compara();
    EXPECT_EQ(conta(b, QStringLiteral("FLORES"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("CLI")), 2);
    EXPECT_EQ(conta(b, QStringLiteral("RUA DAS FLORES+120"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("ECLI")), 0);
    EXPECT_EQ(conta(b, QStringLiteral("Rua das Flores+120"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("ECLI")), 1);
    // The CPF's digits are no phone's.
    EXPECT_EQ(conta(b, QStringLiteral("432100"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("TCLI")), 0);
    EXPECT_EQ(conta(b, QStringLiteral("432100"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("CLI")), 1);

    // A rename, a new phone and a deletion keep the suffixes right.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'BRUNO FLORES', CM_TEL1_CLI = '1198880000' WHERE CM_COD_CLI = 903"));
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI = 904"));
    EXPECT_EQ(sufixos(b, 904), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_SUF WHERE CM_COD_CLI = 903 AND CM_SUF = '1130001234'")).toInt(), 0);
    compara();
    EXPECT_EQ(conta(b, QStringLiteral("FLORES"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("CLI")), 3);
    EXPECT_EQ(conta(b, QStringLiteral("SOUZA"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("CLI")), 0);

    // A word that goes from the name but stays in the trade name keeps its suffix.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'SOL NASCENTE' WHERE CM_COD_CLI = 903"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'BRUNO' WHERE CM_COD_CLI = 903"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_SUF WHERE CM_COD_CLI = 903 AND CM_SUF = 'SOL'")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CLI_SUF WHERE CM_COD_CLI = 903 AND CM_SUF = 'NASCENTE'")).toInt(), 0);
    compara();
    EXPECT_EQ(conta(b, QStringLiteral("SOL"), AuxPesq::kCandidatosPesquisa).value(QStringLiteral("CLI")), 1);

    // A balance written by the portfolio leaves the suffixes as they were.
    const int antes = sufixos(b, 901);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_SAL_DO = 150.25 WHERE CM_COD_CLI = 901"));
    EXPECT_EQ(sufixos(b, 901), antes);
}

TEST(PesquisaClientes, TheSuffixesOfTheCustomersOfTheNewDatabaseAreThere)
{
    TTesteBanco b;
    // Every customer the database came with has its suffixes (the script filled them once).
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI C WHERE CHAR_LENGTH(TRIM(COALESCE(C.CM_RAZ_SOC, ''))) >= 3 "
                                     "AND NOT EXISTS (SELECT 1 FROM TAB_CLI_SUF S WHERE S.CM_COD_CLI = C.CM_COD_CLI)"))
                  .toInt(),
              0);
}

// The customers and products are counted over the texts the database keeps for the search (the
// searched columns joined, in capitals where the search compares them so): every count is the
// number of records the kind lists from the columns themselves, on one connection and on three,
// after every kind of write, and whichever run of a text of several words gives the candidates.
TEST(PesquisaClientes, CountsOverTheSearchTextsAreTheRecordsTheColumnsList)
{
    TTesteBanco b;
    const char* const clientes[] = {
        "(911, 'Ana', 'Maria', '12345678909', 'Rua das Flores', '120', '01310100', '1133334444', NULL, NULL)",
        "(912, 'ANA MARIA', NULL, NULL, 'RUA DAS FLORES', 'a12', NULL, NULL, '11987654321', '1133334444')",
        "(913, 'JOSÉ  DA SILVA', 'ÁGUA VIVA', NULL, NULL, NULL, '04567000', NULL, NULL, NULL)",
        "(914, NULL, NULL, NULL, 'av. brasil', '12', NULL, '1130001234', NULL, NULL)",
    };
    for (const char* c : clientes)
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, "
                             "CM_CEP_CLI, CM_TEL1_CLI, CM_TC1_CLI, CM_RAD_CLI) VALUES ")
              + QString::fromUtf8(c));
    // A word most customers share beside one only a few have: the rare one gives the candidates.
    for (int i = 0; i < 4; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TEL1_CLI) VALUES (?, ?, ?)"),
              {930 + i, QStringLiteral("CLIENTE %1 FERREIRA").arg(i == 3 ? QStringLiteral("GABI") : QString::number(117 + i)),
               QStringLiteral("11300%1").arg(i)});
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_COD_FOR, CM_COD_BAR) VALUES "
                         "(921, 'Filtro de óleo', 'ORG-1', 'fo-99', '7891234567890')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT) VALUES (922, 'FILTRO', 'ORG')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (923, NULL)"));

    // Texts inside one column, across two joined columns (never a match), in small letters, with
    // accents, blanks, a house number, no text before the "+", and one holding the joining character.
    const QStringList textos = {QStringLiteral("ANA"), QStringLiteral("ANA MARIA"), QStringLiteral("ANAMARIA"),
                                QStringLiteral("Ana"), QStringLiteral("MARIA1234"), QStringLiteral("JOSÉ  DA"),
                                QStringLiteral("ÁGUA"), QStringLiteral("água"), QStringLiteral("RUA DAS FLORES+12"),
                                QStringLiteral("Rua das Flores+120"), QStringLiteral("RUA DAS FLORES+A"), QStringLiteral("+12"),
                                QStringLiteral("  +12"), QStringLiteral("AV. BRASIL"), QStringLiteral("av. brasil+1"),
                                QStringLiteral("3333"), QStringLiteral("44441198"), QStringLiteral("0131"),
                                QStringLiteral("FILTRO"), QStringLiteral("FILTRO DE ÓLEO"), QStringLiteral("ORG"),
                                QStringLiteral("FO-99"), QStringLiteral("fo-99"), QStringLiteral("99ORG"),
                                QStringLiteral("ANA") + QChar(1) + QStringLiteral("MARIA"), QStringLiteral("90"),
                                QStringLiteral("CLIENTE 118 FERREIRA"), QStringLiteral("CLIENTE GABI"), QStringLiteral("ENTE 11"),
                                QStringLiteral("CLIENTE 1"), QStringLiteral("NTE GAB"), QStringLiteral("FERREIRA ANA"),
                                QStringLiteral("FILTRO DE"), QStringLiteral("DE ÓLEO")};
    const auto compara = [&] {
        for (const QString& t : textos) {
            SCOPED_TRACE(t.toStdString());
            const QMap<QString, int> uma = conta(b, t, AuxPesq::kCandidatosPesquisa), inteira = conta(b, t, -1);
            QMap<QString, int> tres;
            for (const AuxPesq::TTipo& k : AuxPesq::CarregaPesq(b.dm->DBAUTO(), t, 3))
                tres[k.sTipo] = k.iQtd;
            EXPECT_EQ(uma, inteira);
            EXPECT_EQ(uma, tres);
            // With room for one or two candidates only the rarest run is taken, or none.
            for (int n : {0, 1, 2})
                EXPECT_EQ(conta(b, t, n), inteira) << n;
            for (const char* tipo : {"CLI", "TCLI", "ECLI", "PROD"})
                EXPECT_EQ(uma.value(QString::fromLatin1(tipo)), AuxPesq::Linhas(b.dm->DBAUTO(), QString::fromLatin1(tipo), t).size())
                    << tipo;
        }
    };
    compara();
    EXPECT_EQ(conta(b, QStringLiteral("ANA MARIA"), -1).value(QStringLiteral("CLI")), 1);
    EXPECT_EQ(conta(b, QStringLiteral("ÁGUA"), -1).value(QStringLiteral("CLI")), 1);
    EXPECT_EQ(conta(b, QStringLiteral("FO-99"), -1).value(QStringLiteral("PROD")), 1);

    // Renames, a new code, a column emptied, deletions: the texts follow every write.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_FAN_TAS = 'MARIA1234', CM_NUM_END = '99' WHERE CM_COD_CLI = 912"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_COD_CLI = 990 WHERE CM_COD_CLI = 913"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_TEL1_CLI = NULL WHERE CM_COD_CLI = 911"));
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI = 914"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_COD_EST = 990, CM_COD_FOR = '99ORG' WHERE CM_COD_EST = 922"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'FILTRO DE AR' WHERE CM_COD_EST = 923"));
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 921"));
    compara();
    EXPECT_EQ(conta(b, QStringLiteral("MARIA1234"), -1).value(QStringLiteral("CLI")), 1);
    EXPECT_EQ(conta(b, QStringLiteral("99ORG"), -1).value(QStringLiteral("PROD")), 1);
    for (const char* sql : {"SELECT COUNT(*) FROM TAB_CAD_CLI C WHERE NOT EXISTS (SELECT 1 FROM TAB_CLI_PESQ P WHERE P.CM_COD_CLI = C.CM_COD_CLI)",
                            "SELECT COUNT(*) FROM TAB_CLI_PESQ P WHERE NOT EXISTS (SELECT 1 FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI = P.CM_COD_CLI)",
                            "SELECT COUNT(*) FROM TAB_CAD_PROD C WHERE NOT EXISTS (SELECT 1 FROM TAB_PROD_PESQ P WHERE P.CM_COD_EST = C.CM_COD_EST)",
                            "SELECT COUNT(*) FROM TAB_PROD_PESQ P WHERE NOT EXISTS (SELECT 1 FROM TAB_CAD_PROD C WHERE C.CM_COD_EST = P.CM_COD_EST)"})
        EXPECT_EQ(b.Valor(QString::fromLatin1(sql)).toInt(), 0) << sql;
}

} // namespace testes_pesquisa_clientes
