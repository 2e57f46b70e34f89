// The wait before an update is installed on a database served by a server: a real Firebird server
// of the test's own, and a station played by isql attached to the same database from a process of
// its own. The update is handed to a stub script only once no station is attached.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "maintenance/FrmArquivoEmUso.h"
#include "principal/CicloAtualizacao.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace testes_arquivo_em_uso {

const QString kSenhaEmUso = QStringLiteral("Em-Uso-2026");
const QString kEspera = QStringLiteral("O banco de dados está em uso e/ou o programa está aberto em outra máquina da rede.\r"
                                       "Feche o programa nas estações e clique em: VERIFICAR NOVAMENTE.");

class ArquivoEmUso : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.Escreve(QStringLiteral("Firebird20.txt"));
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaEmUso);
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
        QDir().mkpath(inst.Caminho(QStringLiteral("DB")));
        for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
            const QString destino = inst.Caminho(QStringLiteral("DB/") + QString::fromLatin1(nome));
            ASSERT_TRUE(QFile::copy(BaseModelo(QString::fromLatin1(nome)), destino));
            QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        banco = srv.Nome(inst.Caminho(QStringLiteral("DB/ZAVOR.CDB")));
        inst.Escreve(QStringLiteral("zvnetwork.net"),
                     QStringLiteral("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(banco).toUtf8());
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
        dm->AtualizaDatabase();
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(dm->bEmbarcado);
    }
    void TearDown() override
    {
        paraEstacao();
        dm.reset();
    }
    // A station: isql attached to the database, waiting on its input.
    void ligaEstacao()
    {
        estacao.setProcessChannelMode(QProcess::MergedChannels);
        estacao.start(QStringLiteral("/usr/bin/isql-fb"),
                      {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                       kSenhaEmUso, banco});
        ASSERT_TRUE(estacao.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 1; }, 30000))
            << estacao.readAll().toStdString();
    }
    void paraEstacao()
    {
        if (estacao.state() == QProcess::NotRunning)
            return;
        estacao.write("EXIT;\n");
        estacao.closeWriteChannel();
        if (!estacao.waitForFinished(10000))
            estacao.kill();
        estacao.waitForFinished();
    }
    int ditas(const QString& t) const { return int(msg.Textos().count(t)); }
    // Clicks the named button of the wait once it is the modal window.
    static void clicaNaEspera(const char* botao)
    {
        QTimer::singleShot(200, [botao] {
            if (auto* w = qobject_cast<TFrmArquivoEmUso*>(QApplication::activeModalWidget()))
                w->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
        });
    }

    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TServidorFirebird srv{kSenhaEmUso};
    std::unique_ptr<TDMPrincipal> dm;
    QString banco;
    QProcess estacao;
};

TEST_F(ArquivoEmUso, TheWaitAcceptsOnlyWithNoStationAttached)
{
    // The program's own connections do not count.
    EXPECT_EQ(TFrmArquivoEmUso::OutrasConexoes(*dm), 0);
    ligaEstacao();
    TFrmArquivoEmUso espera(*dm);
    espera.iPausaMs = 0;
    espera.btnVerificarClick();
    EXPECT_EQ(ditas(kEspera), 1);
    EXPECT_NE(espera.result(), QDialog::Accepted);
    // "Não está sendo usado" is checked too: the program is never replaced under a station.
    espera.btnNaoUsado->click();
    EXPECT_EQ(ditas(kEspera), 2);
    EXPECT_NE(espera.result(), QDialog::Accepted);
    paraEstacao();
    ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 0; }, 30000));
    espera.btnVerificarClick();
    EXPECT_EQ(espera.result(), QDialog::Accepted);
    EXPECT_EQ(ditas(kEspera), 2);

    // With the embedded engine the wait closes by itself with OK.
    dm->bEmbarcado = true;
    TFrmArquivoEmUso embutido(*dm);
    EXPECT_EQ(embutido.exec(), QDialog::Accepted);
}

TEST_F(ArquivoEmUso, TheCloseHandsOverOnlyAfterTheStationsLeft)
{
    const QString exe = inst.Caminho(QStringLiteral("QUELLOX"));
    for (const QString& nome : {exe, exe + QStringLiteral(".NEW")}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("programa");
    }
    const QString registro = inst.Caminho(QStringLiteral("argumentos.txt"));
    const QString script = inst.Caminho(QStringLiteral("atualiza.sh"));
    inst.Escreve(QStringLiteral("atualiza.sh"),
                 QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(registro).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Instalacao::GravaConfig(QStringLiteral("Atualizacao/Script"), script);
    TCicloAtualizacao ciclo(*dm, nullptr);
    ciclo.sExecutavel = exe;
    int pontos = 0;
    ciclo.PontoDeRestauracao = [&pontos](QWidget*) { ++pontos; };

    // A station attached, the user installs later: the close goes on at once, nothing handed over.
    ligaEstacao();
    ciclo.bAtualizacaoPronta = true;
    msg.respostas = {true};
    clicaNaEspera("btnDepois");
    EXPECT_TRUE(ciclo.OfereceNoFechamento(nullptr));
    EXPECT_FALSE(QFile::exists(registro));
    EXPECT_TRUE(QFile::exists(exe + QStringLiteral(".NEW")));

    // The station gone, the wait lets it through as it opens.
    paraEstacao();
    ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 0; }, 30000));
    ciclo.bAtualizacaoPronta = true;
    msg.respostas = {true};
    EXPECT_TRUE(ciclo.OfereceNoFechamento(nullptr));
    EXPECT_TRUE(QTest::qWaitFor([&registro] { return QFile::exists(registro); }, 10000));
    EXPECT_EQ(pontos, 2);
}

} // namespace testes_arquivo_em_uso
