// The ready-made catalogues: the layouts the program writes itself (a second request does not
// double them), the file already on disk taken as the pending import, and the download handed to
// the main window's update cycle, against FTP servers of the test's own on 127.0.0.1: a catalogue
// that arrives, a slow server, a file cut short, a missing file and a refused port. The catalogue
// on disk is only ever replaced by a complete one.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "imports/Catalogos.h"
#include "maintenance/BaixaLyt.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmStatusBar.h"
#include "support/Ambiente.h"
#include "support/ServidorFtp.h"
#include "support/ServidorHttp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace testes_catalogos {

using Catalogos::TCatalogo;
using Catalogos::TResultado;

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The fields of a layout, "CODE@position", in key order.
QStringList camposDe(TTesteBanco& b, const QString& nome)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(QStringLiteral("SELECT o.CM_CAM_PO, o.CM_POS_INI FROM TAB_LAY_OUT o JOIN TAB_CAD_LYT l ON l.CM_COD_LYT = o.CM_COD_LYT "
                             "WHERE l.CM_NOM_LYT = ? ORDER BY o.CM_COD_OUT"));
    q.addBindValue(nome);
    EXPECT_TRUE(q.exec());
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed() + QLatin1Char('@') + q.value(1).toString();
    return r;
}

int conta(TTesteBanco& b, const QString& sql)
{
    return b.Valor(sql).toInt();
}

class CatalogoPronto : public ::testing::Test {
protected:
    void SetUp() override
    {
        Catalogos::PedeDownload() = [this](const QString& n) { pedidos << n; };
    }
    void TearDown() override { Catalogos::PedeDownload() = nullptr; }
    TTesteBanco b;
    QStringList pedidos;
};

TEST_F(CatalogoPronto, TheLayoutsAreWrittenOnceAndTheDownloadAsked)
{
    const QStringList zavor = {QStringLiteral("CM_DES_PROD@1"), QStringLiteral("CM_APL_ICA@2"), QStringLiteral("CM_COD_GRP@3"),
                               QStringLiteral("CM_COD_SUB@4"),  QStringLiteral("CM_COD_FAB@5"), QStringLiteral("CM_COD_FOR@6"),
                               QStringLiteral("CM_UNI_DAD@7")};
    const QStringList chg = {QStringLiteral("CM_DES_PROD@1"), QStringLiteral("CM_APL_ICA@2"), QStringLiteral("CM_COD_FOR@3"),
                             QStringLiteral("CM_COD_BAR@4"),  QStringLiteral("CM_UNI_DAD@5"), QStringLiteral("CM_COD_FAB@6"),
                             QStringLiteral("CM_COD_GRP@7"),  QStringLiteral("CM_COD_SUB@8"), QStringLiteral("CM_CLS_FSC@9")};
    // The description confirmed; the layout is new.
    b.msg.respostas = {true};
    EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Zavor), TResultado::DownloadPedido);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.startsWith(QStringLiteral("O modelo da ZAVOR Informática possui peças")));
    EXPECT_TRUE(b.msg.ditas.at(0).texto.endsWith(QStringLiteral("Deseja importar esse modelo?")));
    EXPECT_EQ(camposDe(b, QStringLiteral("ZAVOR")), zavor);
    EXPECT_EQ(b.Linha(QStringLiteral("SELECT CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE FROM TAB_CAD_LYT WHERE CM_NOM_LYT = 'ZAVOR'")),
              (QVariantMap{{QStringLiteral("CM_TAB_NAM"), QStringLiteral("PROD")},
                           {QStringLiteral("CM_TIP_LYT"), QStringLiteral("CSV")},
                           {QStringLiteral("CM_ATU_PRE"), QStringLiteral("N")}}));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("ZAVOR")});

    // Asked again: the replacement confirmed rewrites the same layout's fields, never a second layout.
    b.Sql(QStringLiteral("UPDATE TAB_LAY_OUT SET CM_POS_INI = 99 WHERE CM_CAM_PO = 'CM_UNI_DAD'"));
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Zavor), TResultado::DownloadPedido);
    EXPECT_EQ(b.msg.Textos().value(1), QStringLiteral("Já existe um modelo ZAVOR cadastrado. Deseja substituí-lo por um novo?"));
    EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT WHERE CM_NOM_LYT = 'ZAVOR'")), 1);
    EXPECT_EQ(camposDe(b, QStringLiteral("ZAVOR")), zavor);

    // No to the replacement: the layout stays as it was and nothing is downloaded.
    b.Sql(QStringLiteral("UPDATE TAB_LAY_OUT SET CM_POS_INI = 99 WHERE CM_CAM_PO = 'CM_UNI_DAD'"));
    b.msg.respostas = {true, false};
    EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Zavor), TResultado::Nada);
    EXPECT_EQ(camposDe(b, QStringLiteral("ZAVOR")).last(), QStringLiteral("CM_UNI_DAD@99"));

    // No to the description: nothing at all.
    b.msg.respostas = {false};
    EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Chg), TResultado::Nada);
    EXPECT_TRUE(camposDe(b, QStringLiteral("CHG")).isEmpty());
    b.msg.respostas = {true};
    EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Chg), TResultado::DownloadPedido);
    EXPECT_EQ(camposDe(b, QStringLiteral("CHG")), chg);
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("ZAVOR"), QStringLiteral("ZAVOR"), QStringLiteral("CHG")}));
    EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT")), 0);
}

TEST_F(CatalogoPronto, TheFileOnDiskIsTakenAsThePendingImportOrKept)
{
    b.inst.Escreve(QStringLiteral("ZAVOR.csv"), "FILTRO;GOL\r\n");
    const QString perguntaArquivo =
        QStringLiteral("Você já possui esse arquivo:\rSe deseja baixar o arquivo da internet novamente, responda sim?");
    struct Caso {
        const char* nome;
        QList<bool> respostas;
        TResultado resultado;
        int pendentes;
    };
    const QList<Caso> casos = {
        {"nem baixar nem importar", {false, false}, TResultado::Nada, 0},
        // Yes to the download then No to the description: the file on disk is still there.
        {"baixar, e depois desistir", {true, false}, TResultado::Nada, 0},
        {"importar o que está no disco", {false, true}, TResultado::ArquivoNoDisco, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Zavor), c.resultado);
        EXPECT_EQ(b.msg.Textos().value(0), perguntaArquivo);
        EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))), QByteArray("FILTRO;GOL\r\n"));
        EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT")), c.pendentes);
        // No layout is written and nothing downloaded for the file on disk.
        EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), 0);
        EXPECT_TRUE(pedidos.isEmpty());
    }
    QString modelo, arquivo;
    ASSERT_TRUE(BaixaLyt::Pendente(*b.dm, modelo, arquivo));
    EXPECT_EQ(modelo, QStringLiteral("ZAVOR"));
    EXPECT_EQ(QFileInfo(arquivo).canonicalFilePath(), QFileInfo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))).canonicalFilePath());
}

// pyftpdlib with a behaviour of its own (tests/importsfontes/ftp_catalogo.py).
class TFtpCatalogo {
public:
    TFtpCatalogo(const QString& pasta, const QString& modo)
    {
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        porta = livre.serverPort();
        livre.close();
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(QUELLOX_SOURCE_DIR "/tests/importsfontes/ftp_catalogo.py"), QString::number(porta), pasta,
                   usuario, senha, modo});
        for (int i = 0; i < 100 && !ouvindo; ++i) {
            QTcpSocket t;
            t.connectToHost(QHostAddress::LocalHost, porta);
            ouvindo = t.waitForConnected(100);
            if (!ouvindo)
                QThread::msleep(50);
        }
    }
    ~TFtpCatalogo()
    {
        m_p.terminate();
        m_p.waitForFinished(5000);
    }
    quint16 porta = 0;
    bool ouvindo = false;
    QString usuario = QStringLiteral("fabricante");
    QString senha = QString::number(QRandomGenerator::global()->generate64(), 36);

private:
    QProcess m_p;
};

// The import window's request going through the main window's update cycle.
class DownloadCatalogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("loja/LayoutPc")));
        // A catalogue of 96 KB, so that a slow server takes a few progress reports to send it.
        for (int i = 0; i < 2000; ++i)
            catalogo += QByteArray("PECA ") + QByteArray::number(i) + ";APLICACAO " + QByteArray::number(i % 97)
                        + ";GRUPO;SUB;FAB;F" + QByteArray::number(100000 + i) + ";PC\r\n";
        QFile f(raiz.filePath(QStringLiteral("loja/LayoutPc/ZAVOR.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(catalogo);
        f.close();
        b.inst.Escreve(QStringLiteral("ZAVOR.csv"), "CATALOGO ANTERIOR\r\n");
        ciclo = std::make_unique<TCicloAtualizacao>(*b.dm, &barra);
        ciclo->sExecutavel = b.inst.Caminho(QStringLiteral("QUELLOX"));
        ciclo->AbreImportacao = [this] { ++importacoes; };
        b.dm->sDIRFTP = QStringLiteral("loja");
    }
    void usaConta(const QString& host, quint16 porta, const QString& usuario, const QString& senha)
    {
        b.dm->sHOSTFTP = host;
        b.dm->sPORTAFTP = QString::number(porta);
        b.dm->sUSERFTP = usuario;
        b.dm->sPASSWORDFTP = senha;
        // the test's catalogue server speaks plain FTP: the shop agreed to send to it in clear
        Instalacao::GravaConfig(QStringLiteral("Ftp/EmClaro/%1_%2").arg(host).arg(porta), true);
    }
    // "Baixar" asked as the import window asks it (the file on disk re-downloaded, the description
    // and the layout confirmed, the import started when ready); the state the download ended in.
    QString pedeEEspera()
    {
        QSignalSpy fim(ciclo.get(), &TCicloAtualizacao::LayoutTerminado);
        b.msg.respostas = {true, true, true, true};
        EXPECT_EQ(Catalogos::Pede(*b.dm, TCatalogo::Zavor), TResultado::DownloadPedido);
        EXPECT_TRUE(fim.wait(120000));
        return fim.isEmpty() ? QString() : fim.at(0).at(0).toString();
    }
    TTesteBanco b;
    QTemporaryDir raiz;
    QByteArray catalogo;
    TFrmStatusBar barra;
    std::unique_ptr<TCicloAtualizacao> ciclo;
    int importacoes = 0;
};

TEST_F(DownloadCatalogo, ASlowServerStillDeliversTheCatalogueWithItsProgress)
{
    TFtpCatalogo ftp(raiz.path(), QStringLiteral("lento"));
    ASSERT_TRUE(ftp.ouvindo);
    usaConta(QStringLiteral("127.0.0.1"), ftp.porta, ftp.usuario, ftp.senha);
    EXPECT_EQ(pedeEEspera(), BaixaLyt::kPronto);
    EXPECT_FALSE(ciclo->bBaixando);
    EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))), catalogo);
    EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv.OLD"))), QByteArray("CATALOGO ANTERIOR\r\n"));
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv.new"))));
    EXPECT_EQ(barra.ProgressGeral->value(), 100);
    EXPECT_EQ(barra.lblAtualizando->text(), QStringLiteral("Importação pronta"));
    QString modelo, arquivo;
    ASSERT_TRUE(BaixaLyt::Pendente(*b.dm, modelo, arquivo));
    EXPECT_EQ(modelo, QStringLiteral("ZAVOR"));
    EXPECT_EQ(arquivo, QStringLiteral("ZAVOR.csv"));
    EXPECT_EQ(importacoes, 1);
    EXPECT_EQ(camposDe(b, QStringLiteral("ZAVOR")).size(), 7);
}

TEST_F(DownloadCatalogo, TheFirstDownloadNeedsNoCatalogueOnDisk)
{
    ASSERT_TRUE(QFile::remove(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))));
    TServidorFtp ftp(raiz.path());
    ASSERT_TRUE(ftp.Ouvindo());
    usaConta(QStringLiteral("127.0.0.1"), ftp.porta, ftp.usuario, ftp.senha);
    EXPECT_EQ(pedeEEspera(), BaixaLyt::kPronto);
    // Asked: the description, then whether to start now; no question about a file on disk.
    EXPECT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))), catalogo);
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv.OLD"))));
    EXPECT_EQ(importacoes, 1);
}

TEST_F(DownloadCatalogo, AFailedDownloadLeavesTheCatalogueOnDiskAndFreesTheNext)
{
    QTemporaryDir vazia;
    TFtpCatalogo cortado(raiz.path(), QStringLiteral("cortado"));
    TFtpCatalogo semArquivo(vazia.path(), QStringLiteral("normal"));
    ASSERT_TRUE(cortado.ouvindo);
    ASSERT_TRUE(semArquivo.ouvindo);
    struct Caso {
        const char* nome;
        QString host;
        quint16 porta;
        QString usuario;
        QString senha;
    };
    const QList<Caso> casos = {
        {"arquivo cortado ao meio", QStringLiteral("127.0.0.1"), cortado.porta, cortado.usuario, cortado.senha},
        {"arquivo ausente", QStringLiteral("127.0.0.1"), semArquivo.porta, semArquivo.usuario, semArquivo.senha},
        {"porta recusada", QStringLiteral("127.0.0.1"), TServidorHttp::PortaFechada(), semArquivo.usuario, semArquivo.senha},
        {"senha errada", QStringLiteral("127.0.0.1"), semArquivo.porta, semArquivo.usuario, QStringLiteral("outra")},
        {"sem servidor configurado", QString(), 21, QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        usaConta(c.host, c.porta, c.usuario, c.senha);
        EXPECT_EQ(pedeEEspera(), BaixaLyt::kFalha);
        EXPECT_FALSE(ciclo->bBaixando);
        EXPECT_TRUE(b.msg.Textos().contains(
            QStringLiteral("Não foi possivel concluir  o download do modelo de importação. Tente novamente.")));
        EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))), QByteArray("CATALOGO ANTERIOR\r\n"));
        EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv.new"))));
        EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv.OLD"))));
        EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT")), 0);
    }
    EXPECT_EQ(importacoes, 0);
}

} // namespace testes_catalogos
