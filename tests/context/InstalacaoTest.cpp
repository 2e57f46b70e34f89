// The installation folder, its settings and secrets, and the program's own scrambling.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QFile>

#include <gtest/gtest.h>
#include <QRegularExpression>

TEST(Instalacao, FolderComesFromZavorDirAndNamesMatchWithoutCase)
{
    TTesteInstalacao inst;
    EXPECT_EQ(Instalacao::Pasta(), inst.Pasta());
    inst.Escreve(QStringLiteral("db/Zavor.cdb"), "x");
    EXPECT_EQ(Instalacao::Arquivo(QStringLiteral("DB\\ZAVOR.CDB")), inst.Caminho(QStringLiteral("db/Zavor.cdb")));
    EXPECT_TRUE(Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB")));
    // A name that does not exist keeps the spelling asked for.
    EXPECT_EQ(Instalacao::Arquivo(QStringLiteral("SemFoto.txt")), inst.Caminho(QStringLiteral("SemFoto.txt")));
}

TEST(Instalacao, RenameNeverOverwrites)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("A.CDB"), "novo");
    inst.Escreve(QStringLiteral("B.OLD"), "antigo");
    EXPECT_FALSE(Instalacao::Renomeia(QStringLiteral("A.CDB"), QStringLiteral("B.OLD")));
    EXPECT_FALSE(Instalacao::Renomeia(QStringLiteral("NAOEXISTE"), QStringLiteral("C.OLD")));
    QFile b(inst.Caminho(QStringLiteral("B.OLD")));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("antigo"));
    EXPECT_TRUE(Instalacao::Renomeia(QStringLiteral("A.CDB"), QStringLiteral("C.OLD")));
    EXPECT_FALSE(inst.Existe(QStringLiteral("A.CDB")));
}

TEST(Instalacao, SecretWrittenInClearIsEncryptedInPlaceAndStillReadBack)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("Instalacao.ini"), "[BancoDeDados]\nSenhaSYSDBA=segredo-da-loja\n");
    EXPECT_EQ(Instalacao::SenhaBD(), QStringLiteral("segredo-da-loja"));
    QFile f(inst.Caminho(QStringLiteral("Instalacao.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_FALSE(texto.contains("segredo-da-loja"));
    EXPECT_TRUE(texto.contains("enc:"));
    EXPECT_EQ(Instalacao::SenhaBD(), QStringLiteral("segredo-da-loja"));
    Instalacao::GravaSegredo(QStringLiteral("Online/FtpSenha"), QStringLiteral("ftp#1"));
    EXPECT_EQ(Instalacao::Segredo(QStringLiteral("Online/FtpSenha")), QStringLiteral("ftp#1"));
}

TEST(Instalacao, OnlineSettingsReachTheMainModule)
{
    TTesteInstalacao inst;
    Instalacao::GravaConfig(QStringLiteral("Online/FtpHost"), QStringLiteral("ftp.exemplo.com.br"));
    Instalacao::GravaSegredo(QStringLiteral("Online/MysqlSenha"), QStringLiteral("m1"));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    TFrmQuerys1 dm1(dm);
    dm1.obteminfo();
    EXPECT_EQ(dm.sHOSTFTP, QStringLiteral("ftp.exemplo.com.br"));
    EXPECT_EQ(dm.sPASSWORDMYSQL, QStringLiteral("m1"));
    EXPECT_EQ(dm.sPORTAEMAIL, QStringLiteral("587"));
    EXPECT_EQ(dm.sAUTENTICAEMAIL, QStringLiteral("N"));
}

TEST(Texto, ScramblingRoundTripsAndMakesPlainKeys)
{
    for (const QString& s : {QStringLiteral("NETCFG"), QStringLiteral("10.0.0.5:C:\\PROG\\DB\\ZAVOR.CDB"), QStringLiteral("ação"), QString()}) {
        const QString k = TDMPrincipal::Kripto(s);
        EXPECT_EQ(TDMPrincipal::DesKripto(k), s);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(k).hasMatch());
        if (!s.isEmpty())
            EXPECT_NE(k, s);
    }
    EXPECT_EQ(TDMPrincipal::Kripto(QStringLiteral("ADDDB")), TDMPrincipal::Kripto(QStringLiteral("ADDDB")));
}

TEST(Texto, LimpaStringRemovesTheFifteenSigns)
{
    EXPECT_EQ(TDMPrincipal::LimpaString(QStringLiteral("(a),b.c/d\\e|f-g_h;i:j*k=l\"m&n o")), QStringLiteral("abcdefghijklmn o"));
}
