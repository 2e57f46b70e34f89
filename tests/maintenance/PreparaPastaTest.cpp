// The server's folder prepared at start: the files the program carries written out when
// missing (an edited one kept), the text log rotated only past 100,000,000 bytes, the database
// files of older installations taken over without losing any.
#include "support/Ambiente.h"

#include "maintenance/PreparaPasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(PreparaPasta, CarriedFilesAreWrittenWhenMissingAndAnEditedOneStays)
{
    TTesteInstalacao inst;
    const auto lista = PreparaPasta::ArquivosEmbutidos();
    ASSERT_FALSE(lista.isEmpty());
    inst.Escreve(QStringLiteral("ZvNFeServicos.ini"), "[editado pela loja]\r\n");
    PreparaPasta::Servidor(false);
    for (const auto& a : lista) {
        SCOPED_TRACE(a.alvo.toStdString());
        const QByteArray recurso = conteudo(a.recurso);
        ASSERT_FALSE(recurso.isEmpty());
        if (a.alvo == QLatin1String("ZvNFeServicos.ini"))
            EXPECT_EQ(conteudo(inst.Caminho(a.alvo)), "[editado pela loja]\r\n");
        else
            EXPECT_EQ(conteudo(inst.Caminho(a.alvo)), recurso);
    }
    EXPECT_TRUE(QFileInfo(inst.Caminho(QStringLiteral("IMPTEMP"))).isDir());
    // One deleted is written again at the next start; nothing is left under a temporary name.
    QFile::remove(inst.Caminho(QStringLiteral("ZvNFeServicos.ini")));
    EXPECT_TRUE(PreparaPasta::EscreveArquivosEmbutidos().isEmpty());
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZvNFeServicos.ini"))), conteudo(lista[0].recurso));
    EXPECT_TRUE(QDir(inst.Pasta()).entryList({QStringLiteral("*.tmp"), QStringLiteral("ZvNFeServicos.ini.*")}, QDir::Files).isEmpty());
}

// The services text an earlier version wrote and nobody edited (it named the NFC-e addresses of SP
// alone) is replaced by the current one; a copy the shop edited stays.
TEST(PreparaPasta, AnEarlierVersionsUneditedServicesTextIsReplaced)
{
    const QByteArray anterior = [] {
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/ZvNFeServicos-sp.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(anterior.isEmpty());
    const QByteArray atual = conteudo(PreparaPasta::ArquivosEmbutidos().first().recurso);
    const struct {
        const char* nome;
        QByteArray naPasta, depois;
    } casos[] = {
        {"cópia anterior intacta", anterior, atual},
        {"cópia anterior editada", anterior + "\r\n[NFCe_RJ_P]\r\nURL-QRCode=https://loja.exemplo\r\n",
         anterior + "\r\n[NFCe_RJ_P]\r\nURL-QRCode=https://loja.exemplo\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteInstalacao inst;
        inst.Escreve(QStringLiteral("ZvNFeServicos.ini"), c.naPasta);
        EXPECT_TRUE(PreparaPasta::EscreveArquivosEmbutidos().isEmpty());
        EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZvNFeServicos.ini"))), c.depois);
    }
}

TEST(PreparaPasta, LogTxtRotatesOnlyPastItsLimit)
{
    struct TCaso {
        qint64 tamanho;
        bool gira;
    };
    for (const TCaso& c : {TCaso{100000000, false}, TCaso{100000001, true}}) {
        SCOPED_TRACE(c.tamanho);
        TTesteInstalacao inst;
        inst.Escreve(QStringLiteral("Log2.Txt"), "o mais velho");
        {
            QFile f(inst.Caminho(QStringLiteral("Log.Txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.tamanho)); // sparse
        }
        EXPECT_EQ(PreparaPasta::GiraLogTxt(), c.gira);
        EXPECT_EQ(inst.Existe(QStringLiteral("Log.Txt")), !c.gira);
        EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("Log2.Txt"))).size(), c.gira ? c.tamanho : 12);
    }
}

TEST(PreparaPasta, OlderDatabaseFilesAreTakenOverWithoutLosingAny)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("QUELLOX.CDB"), "velho");
    inst.Escreve(QStringLiteral("ZAVOR.CDB"), "atual");
    inst.Escreve(QStringLiteral("AUTO.CDB"), "auto");
    EXPECT_TRUE(PreparaPasta::AssumeBancosAntigos());
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZAVOR.CDB"))), "velho");
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZAVOR_OLD.CDB"))), "atual");
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("QUELLOX_PARSE.CDB"))), "velho");
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("AUTO_PARSE.CDB"))), "auto");
    EXPECT_FALSE(inst.Existe(QStringLiteral("QUELLOX.CDB")));
    EXPECT_FALSE(inst.Existe(QStringLiteral("AUTO.CDB")));
    // Once more with a ZAVOR_OLD.CDB in the way: nothing is overwritten, every file stays.
    inst.Escreve(QStringLiteral("QUELLOX.CDB"), "outro velho");
    EXPECT_FALSE(PreparaPasta::AssumeBancosAntigos());
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("QUELLOX.CDB"))), "outro velho");
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZAVOR.CDB"))), "velho");
    EXPECT_EQ(conteudo(inst.Caminho(QStringLiteral("ZAVOR_OLD.CDB"))), "atual");
}
