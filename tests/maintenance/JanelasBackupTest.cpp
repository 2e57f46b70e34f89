// The road a new shop takes through the windows: "Criar" from the launcher's window, then
// "Restaurar" of that container through the comparison, counts equal; and FTP to a loopback
// server this test starts.
#include "support/Ambiente.h"

#include "context/Janelas.h"
#include "maintenance/Backup.h"
#include "maintenance/Fechamento.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/Ftp.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TFimRegistrado {
    int vezes = 0;
    TFimRegistrado() { Manutencao::FimDoPrograma = [this] { ++vezes; }; }
    ~TFimRegistrado() { Manutencao::FimDoPrograma = nullptr; }
};

quint16 portaLivreFtp()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// pyftpdlib on 127.0.0.1, one user with write rights in a folder of its own.
struct TServidorFtp {
    QProcess p;
    quint16 porta = portaLivreFtp();
    QString senha = QString::number(QRandomGenerator::global()->generate64(), 36);
    TServidorFtp(const QString& pasta)
    {
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                                            QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(porta),
                                            QStringLiteral("-w"), QStringLiteral("-d"), pasta, QStringLiteral("-u"),
                                            QStringLiteral("loja"), QStringLiteral("-P"), senha});
        for (int i = 0; i < 100; ++i) {
            QTcpSocket t;
            t.connectToHost(QHostAddress::LocalHost, porta);
            if (t.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
    }
    ~TServidorFtp()
    {
        p.terminate();
        p.waitForFinished(5000);
    }
};

} // namespace

TEST(JanelasBackup, NewShopCreatesABackupAndRestoresItThroughTheWindows)
{
    TTesteBanco b;
    TFimRegistrado fim;
    ASSERT_TRUE(Janelas::Existe(QStringLiteral("TFrmNovoBackup")));
    ASSERT_TRUE(Janelas::Existe(QStringLiteral("TFrmNovoBckPer")));
    b.dm->bEmbarcado = true;
    for (int i = 0; i < 5; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"), {100 + i, QStringLiteral("a%1@b.com").arg(i)});
    const QString destino = b.inst.Caminho(QStringLiteral("pendrive/bckZavor.zqv"));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("pendrive")));
    {
        std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoBackup"), *b.dm, nullptr));
        auto* w = static_cast<TFrmNovoBackup*>(j.get());
        w->EscolheDestino = [&] { return destino; };
        b.msg.respostas = {true};
        w->show();
        w->cxButton1->click();
    }
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Backup concluído com sucesso. Sistema será finalizado.")));
    EXPECT_EQ(fim.vezes, 1);
    const QString container = b.inst.Caminho(QStringLiteral("pendrive/BCKZAVOR.ZQV"));
    ASSERT_TRUE(QFile::exists(container));
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'MANUAL' and CM_SIT_BCK = 'OK'")).toInt(), 1);

    // Next start: the rows changed, then "Restaurar" of that container.
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_AVU"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    bool clicou = false;
    {
        std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoBackup"), *b.dm, nullptr));
        auto* w = static_cast<TFrmNovoBackup*>(j.get());
        w->EscolheBackup = [&] { return container; };
        w->show();
        // The comparison opens modally and loads on its timer; then "Restaurar esse backup".
        std::function<void()> espera;
        espera = [&] {
            auto* c = qobject_cast<TFrmComparaBck*>(QApplication::activeModalWidget());
            if (c && c->bCarregado) {
                EXPECT_GT(c->GradeAtual->model()->rowCount(), 0);
                EXPECT_GT(c->GradeBackup->model()->rowCount(), 0);
                clicou = true;
                c->BitBtn1->click();
                return;
            }
            QTimer::singleShot(100, espera);
        };
        QTimer::singleShot(100, espera);
        w->cxButton2->click();
    }
    EXPECT_TRUE(clicou);
    const QString ditos = b.msg.Textos().join(QLatin1Char('\n'));
    EXPECT_TRUE(ditos.contains(QStringLiteral("Confirma restauração do backup?"))) << ditos.toStdString();
    EXPECT_TRUE(ditos.contains(QStringLiteral("Restauração Efetuada com Sucesso."))) << ditos.toStdString();
    EXPECT_EQ(fim.vezes, 2);
    ASSERT_TRUE(b.dm->DBAUTO().open());
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_MAIL_AVU")).toInt(), 5);
}

TEST(JanelasBackup, FtpUploadDownloadAndARefusedAccount)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp servidor(inst.Caminho(QStringLiteral("ftp")));
    TContaFtp conta{QStringLiteral("127.0.0.1"), QStringLiteral("loja"), servidor.senha, QStringLiteral("WEB\\BACKUPS"), servidor.porta};
    inst.Escreve(QStringLiteral("BACKUP.ZQV"), QByteArray(300000, 'z'));
    QString erro;
    QStringList taxas;
    ASSERT_TRUE(Ftp::UpLoadArquivo(inst.Caminho(QStringLiteral("BACKUP.ZQV")), conta, QString(), erro,
                                   [&](const QString& t, qint64, qint64) { taxas << t; }))
        << erro.toStdString();
    EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("ftp/WEB/BACKUPS/BACKUP.ZQV"))).size(), 300000);
    EXPECT_TRUE(!taxas.isEmpty() && taxas.last().startsWith(QStringLiteral("Taxa de Transferencia ")));
    taxas.clear();
    ASSERT_TRUE(Ftp::DownloadArquivo(QStringLiteral("BACKUP.ZQV"), inst.Caminho(QStringLiteral("volta.zqv")), conta, erro,
                                     [&](const QString& t, qint64, qint64) { taxas << t; }))
        << erro.toStdString();
    EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("volta.zqv"))).size(), 300000);
    EXPECT_TRUE(!taxas.isEmpty() && taxas.last().startsWith(QStringLiteral("Taxa de Download ")));
    EXPECT_TRUE(Ftp::TestaConexaoFTP(conta, true, false, erro)) << erro.toStdString();
    EXPECT_TRUE(QFile::exists(inst.Caminho(QStringLiteral("ftp/WEB/BACKUPS/TESTEUP.TXT"))));
    // A file missing there: nothing written locally.
    EXPECT_FALSE(Ftp::DownloadArquivo(QStringLiteral("NADA.ZQV"), inst.Caminho(QStringLiteral("nada.zqv")), conta, erro));
    EXPECT_FALSE(QFile::exists(inst.Caminho(QStringLiteral("nada.zqv"))));
    // A wrong password: the reason in Portuguese with the server's reply.
    conta.sSenha = QStringLiteral("errada");
    erro.clear();
    EXPECT_FALSE(Ftp::TestaConexaoFTP(conta, true, false, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O servidor de FTP recusou o usuário ou a senha."))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Resposta do servidor: 530"))) << erro.toStdString();
}

// The closing's jobs: a periodic backup due runs into its folder and no automatic backup is
// offered; a missing folder is told and nothing is made; a station runs nothing.
TEST(JanelasBackup, ClosingRunsThePeriodicBackupOrWarnsOfItsFolder)
{
    TTesteBanco b;
    TFimRegistrado fim;
    b.dm->bEmbarcado = false; // the server keeps running after a periodic backup
    const QString pasta = b.inst.Caminho(QStringLiteral("periodicos"));
    QDir().mkpath(pasta);
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST) VALUES (1, 'S', 1, ?)"), {pasta});
    Fechamento::Backups(*b.dm, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(TBackup::NomePeriodico(QDate::currentDate()))));
    EXPECT_FALSE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("backup automático")));
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'PERIODICO' and CM_BCK_PER = 'S'")).toInt(), 1);
    EXPECT_FALSE(b.Valor(QStringLiteral("select CM_ULT_BCK from TAB_BCK_PER")).isNull());

    b.Sql(QStringLiteral("UPDATE TAB_BCK_PER SET CM_ULT_BCK = NULL, CM_DEST = ?"), {pasta + QStringLiteral("/sumiu")});
    b.msg.ditas.clear();
    Fechamento::Backups(*b.dm, nullptr);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QStringLiteral("O caminho selecionado para o backup periódico não foi encontrado.")));

    b.msg.ditas.clear();
    b.dm->bEstacao = true;
    Fechamento::Backups(*b.dm, nullptr);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}
