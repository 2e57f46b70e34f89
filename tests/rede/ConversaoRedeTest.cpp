// The conversion of an embedded installation into the shop's server, for real: the backup
// through the engine, the next start restoring it into the server of the test's own on
// 127.0.0.1, the server's network file, the restored database checked by gfix, and a second
// installation signing in as a station through it.
#include "access/Login.h"
#include "context/Senhas.h"
#include "core/Instalacao.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/ConfigRede.h"
#include "maintenance/FrmNovoConfigRede.h"
#include "platform/SystemOps.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <vector>

namespace {

// Throwaway: the server is made for one test and goes with it.
const QString kSenhaConversao = QStringLiteral("Conversao-Rede-58");

// A file that cannot be opened reads as empty bytes, just like an empty one, so a missing file
// shows up as a failed comparison with the expected content.
QByteArray leConversao(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the first column of the first row. A statement that fails or finds no row records a
// non-fatal failure with its SQL and returns an invalid QVariant, so the test goes on but can no
// longer pass.
QVariant valorConversao(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

// Tells how this very connection reaches its database. Firebird leaves the protocol NULL for an
// embedded attachment, which COALESCE turns into an empty string, while a network one gives a name
// that starts with TCP. The tests therefore compare with an empty string or with that prefix.
QString protocolo(QSqlDatabase db)
{
    return valorConversao(db, QStringLiteral("SELECT TRIM(COALESCE(MON$REMOTE_PROTOCOL, '')) FROM MON$ATTACHMENTS "
                                             "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        .toString();
}

// An embedded installation with the model databases and a registered user, on a PC whose
// database server (the test's own) is running and whose firebird.conf is that server's.
struct TConversao {
    TConversao()
    {
        inst.CopiaBasesModelo();
        // The password and the path of firebird.conf must be stored before AtualizaDatabase() and
        // configura() run. The password is the one srv was made with; the wrong-password case
        // overwrites it afterwards.
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaConversao);
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
        ops.sNome = QStringLiteral("SERVIDOR");
        ops.ips = {QStringLiteral("127.0.0.1")};
        // Only the service manager's reply is scripted: the server behind srv is real and answers
        // on its own port.
        ops.Responde(QStringLiteral("systemctl is-active firebird3.0"), QStringLiteral("active\n"));
        // Counts the requests to end the program instead of ending the test process. The lambda
        // holds this, so it must not outlive the fixture.
        Manutencao::FimDoPrograma = [this] { ++fins; };
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
        dm->AtualizaDatabase();
        EXPECT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
        QSqlQuery q(dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (7, 'ANA', 'ANA', :S)"));
        // The table holds only the hash; the sign-ins further down pass the plain S3NHA and must
        // match it after the backup and the restore.
        q.bindValue(QStringLiteral(":S"), Senhas::Hash(QStringLiteral("S3NHA")));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The module goes first, while the server, the installation and the message script it works
    // with still exist. The callback is cleared next because it points into this object.
    ~TConversao()
    {
        dm.reset();
        Manutencao::FimDoPrograma = nullptr;
    }
    // "Configurar para uso em REDE" in the set-up window, its question answered Yes.
    void configura()
    {
        TFrmNovoConfigRede frm(*dm);
        frm.LerConfiguracaoAtual();
        // The answer has to be in place before the click, since click() runs the whole conversion,
        // question included, before it returns.
        msg.respostas = {true};
        frm.BtnTryAgain->click();
    }

    // The order of these members matters. The server comes first because the constructor hands out
    // its conf and password, ops comes before usa, which refers to it, and msg before dm, which is
    // built on it. Destruction runs the other way round.
    TServidorFirebird srv{kSenhaConversao};
    TTesteInstalacao inst;
    SystemOps::TSystemOpsRoteiro ops;
    SystemOps::TUsa usa{ops};
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
    int fins = 0;
};

} // namespace

// A conversion that fails at the backup must be as if it had never begun: no marker, no backup
// file, no request to end the program, and the same embedded connection still usable.
TEST(ConversaoRede, FailedBackupLeavesNoMarkerAndTheEmbeddedDatabaseConnected)
{
    TConversao t;
    // The backup's own file cannot be made: a folder holds its name.
    QDir().mkpath(fb::ArquivoParcial(t.inst.Caminho(QStringLiteral("parse.fbk"))) + QStringLiteral("/ocupado"));
    // mkpath made both levels, so the folder in the backup's place is not empty and neither a file
    // delete nor a plain rmdir can clear it away.
    t.configura();
    EXPECT_FALSE(t.inst.Existe(QStringLiteral("Firebird20.txt")));
    EXPECT_FALSE(t.inst.Existe(QStringLiteral("parse.fbk")));
    EXPECT_EQ(t.fins, 0);
    ASSERT_FALSE(t.msg.ditas.isEmpty());
    EXPECT_TRUE(t.msg.ditas.last().texto.startsWith(QStringLiteral("Não foi possível criar a cópia de segurança para o uso em rede. Nada foi alterado")))
        << t.msg.ditas.last().texto.toStdString();
    // Fatal, because the queries below need the open connection.
    ASSERT_TRUE(t.dm->DBAUTO().isOpen());
    EXPECT_FALSE(t.dm->bProblemas);
    // An empty protocol proves the module is still on the embedded engine and did not move to the
    // server.
    EXPECT_EQ(protocolo(t.dm->DBAUTO()), QString());
    EXPECT_EQ(valorConversao(t.dm->DBAUTO(), QStringLiteral("SELECT CM_NOM_USR FROM TAB_CAD_USR WHERE CM_COD_USR = 7")).toString(), QStringLiteral("ANA"));
}

// Both refusals must come before anything is written. Each case changes one condition of a working
// set-up, and the start of the message tells which of the two checks stopped the conversion.
TEST(ConversaoRede, RefusesAServerThatIsNotRunningOrAnswersWithTheWrongPassword)
{
    const struct {
        const char* nome;
        bool ativo;
        QString senha;
        QString inicio;
    } casos[] = {
        {"ServicoParado", false, kSenhaConversao, QStringLiteral("O servidor Firebird 3 não está em execução neste computador")},
        {"SenhaErrada", true, QStringLiteral("outra-senha"), QStringLiteral("Não foi possível consultar o servidor Firebird deste computador.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built anew in each pass, so that neither case sees the files, messages or settings of
        // the other.
        TConversao t;
        if (!c.ativo)
            t.ops.Responde(QStringLiteral("systemctl is-active firebird3.0"), QStringLiteral("inactive\n"), 3);
        // Replaces the secret the constructor stored. For ServicoParado it is the same password
        // again, which leaves the stopped service as the only difference.
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), c.senha);
        t.configura();
        EXPECT_FALSE(t.inst.Existe(QStringLiteral("Firebird20.txt")));
        EXPECT_FALSE(t.inst.Existe(QStringLiteral("parse.fbk")));
        ASSERT_FALSE(t.msg.ditas.isEmpty());
        EXPECT_TRUE(t.msg.ditas.last().texto.startsWith(c.inicio)) << t.msg.ditas.last().texto.toStdString();
        EXPECT_TRUE(t.dm->DBAUTO().isOpen());
        EXPECT_EQ(t.fins, 0);
    }
}

// Walks through the whole conversion in order, each stage using what the one before left: backup
// and marker, restore at the next start, network file, validation, then stations that know the
// server only through that file.
TEST(ConversaoRede, TheServerRestoresTheBackupAndAStationSignsInThroughIt)
{
    TConversao t;
    t.configura();
    ASSERT_EQ(t.fins, 1) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
    // Compared byte by byte, line ending included; the station below is given the same marker by
    // hand.
    EXPECT_EQ(leConversao(t.inst.Caminho(QStringLiteral("Firebird20.txt"))), QByteArray("PERMITE REDE\r\n"));
    EXPECT_TRUE(t.inst.Existe(QStringLiteral("parse.fbk")));
    EXPECT_EQ(t.msg.ditas.last().texto, QStringLiteral("Reinicie o programa. E execute o \"CONFIGURAR PARA USO EM REDE\" novamente."));
    // The first stage ends with the database closed, and the module is then replaced as a restart
    // of the program would do.
    EXPECT_FALSE(t.dm->DBAUTO().isOpen());

    // The next start: the server's database is the backup restored through the server.
    t.dm = std::make_unique<TDMPrincipal>(t.msg);
    t.dm->sCaminhoPrograma = t.inst.Caminho(QStringLiteral("Quellox"));
    // Drops the messages of the first stage, so that a failure below shows only those of this
    // start.
    t.msg.ditas.clear();
    t.dm->AtualizaDatabase();
    ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QString banco = t.inst.Caminho(QStringLiteral("DB/ZAVOR.CDB"));
    // The module now names its database through the server, no longer as a local file, and the
    // protocol check confirms that the connection really goes that way.
    EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(banco));
    EXPECT_TRUE(protocolo(t.dm->DBAUTO()).startsWith(QLatin1String("TCP")));

    // Now a server: the window writes the network file and finds no problem.
    {
        TFrmNovoConfigRede frm(*t.dm);
        frm.LerConfiguracaoAtual();
        EXPECT_EQ(frm.EdtPortaFB->text(), QString::number(t.srv.Porta()));
        EXPECT_TRUE(frm.EdtVersaoFB->text().startsWith(QLatin1String("3.0"))) << frm.EdtVersaoFB->text().toStdString();
        t.msg.ditas.clear();
        frm.BtnTryAgain->click();
        // The window is never shown, so isVisible() would be false whatever happened.
        // isVisibleTo() asks whether the group would appear along with its window.
        EXPECT_TRUE(frm.GrpConfig->isVisibleTo(&frm));
        EXPECT_EQ(frm.LblArquivoRede->text(), QStringLiteral("OK"));
        ASSERT_FALSE(t.msg.ditas.isEmpty());
        EXPECT_TRUE(t.msg.ditas.last().texto.startsWith(QStringLiteral("Configurações para uso em rede realizadas com sucesso.")))
            << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        // The firewall instruction must carry the port of this test's server, not a fixed one.
        EXPECT_TRUE(frm.MemoOrientacao->toPlainText().contains(QStringLiteral("port %1 proto tcp").arg(t.srv.Porta())));
    }
    // Kept for later: the station receives these bytes as its network file, and the last check
    // compares against them.
    const QByteArray rede = leConversao(t.inst.Caminho(QStringLiteral("zvnetwork.net")));
    EXPECT_EQ(rede, "[NETCFG]\r\nADDIP=127.0.0.1\r\nADDDB=" + t.srv.Nome(banco).toUtf8() + "\r\nKRIPTO=N\r\n");

    // The restored database is sound (validation wants the file to itself).
    t.dm->CloseBD();
    {
        QProcess gfix;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // gfix takes its user and password from these two variables, which keeps them out of the
        // argument list.
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), kSenhaConversao);
        gfix.setProcessEnvironment(env);
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), t.srv.Nome(banco)});
        ASSERT_TRUE(gfix.waitForFinished(120000));
        const QByteArray saida = gfix.readAll();
        EXPECT_EQ(gfix.exitCode(), 0) << saida.toStdString();
        // A validation that finds nothing prints nothing. With both channels merged, any text here
        // is a reported problem or an error.
        EXPECT_TRUE(saida.trimmed().isEmpty()) << saida.toStdString();
    }

    // A second installation, a station: the server's network file and the marker, no server of
    // its own, the program started from the server's share.
    TTesteInstalacao estacao;
    estacao.Escreve(QStringLiteral("Firebird20.txt"), "PERMITE REDE\r\n");
    estacao.Escreve(QStringLiteral("zvnetwork.net"), rede);
    Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaConversao);
    // Nothing is created at this path, so the station has no server configuration of its own to
    // fall back on and must find the database through zvnetwork.net.
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), estacao.Caminho(QStringLiteral("sem-servidor.conf")));
    TMensagensRoteiro msgEstacao;
    TDMPrincipal dmEstacao(msgEstacao);
    dmEstacao.sCaminhoPrograma = QStringLiteral("//SERVIDOR/QUELLOX/Quellox");
    // Set before AtualizaDatabase(), which has to open the server's database and leave no
    // DB/ZAVOR.CDB in the station's folder.
    dmEstacao.bEstacao = true;
    dmEstacao.AtualizaDatabase();
    ASSERT_FALSE(dmEstacao.bProblemas) << msgEstacao.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dmEstacao.sBaseDeDados, t.srv.Nome(banco));
    EXPECT_FALSE(estacao.Existe(QStringLiteral("DB/ZAVOR.CDB")));
    TLogin login(dmEstacao);
    EXPECT_EQ(login.Entra(QStringLiteral("ANA"), QStringLiteral("S3NHA")), QString());
    // 7 is the code inserted by the fixture in the embedded database, so the user has come through
    // backup, restore and network sign-in.
    EXPECT_EQ(dmEstacao.iCodLogado, 7);
    EXPECT_TRUE(protocolo(dmEstacao.DBAUTO()).startsWith(QLatin1String("TCP")));
    // Four stations at once, each with its own module as its own program would have, sign in
    // through the server and are all attached to it together.
    {
        constexpr int kEstacoes = 4;
        // The first latch lets the count start only when all four have tried to sign in. The
        // second also counts the main thread, hence the extra one, and keeps the connections open
        // until the count is done.
        std::latch conectadas(kEstacoes), contadas(kEstacoes + 1);
        // Each thread writes only its own slot and the slots are read after the threads have
        // ended, so no lock is needed.
        std::vector<std::string> erros(kEstacoes);
        std::atomic<int> anexos{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < kEstacoes; ++i)
            threads.emplace_back(QThread::create([&, i] {
                // Made inside the thread because a Qt database connection may be used only by the
                // thread that created it.
                TMensagensRoteiro m;
                TDMPrincipal d(m);
                d.sCaminhoPrograma = QStringLiteral("//SERVIDOR/QUELLOX/Quellox");
                d.bEstacao = true;
                d.AtualizaDatabase();
                std::string& erro = erros[static_cast<size_t>(i)];
                if (d.bProblemas)
                    erro = m.Textos().join(QLatin1Char('\n')).toStdString();
                else if (const QString aviso = TLogin(d).Entra(QStringLiteral("ANA"), QStringLiteral("S3NHA")); !aviso.isEmpty())
                    erro = aviso.toStdString();
                else if (d.iCodLogado != 7)
                    erro = "signed in as " + std::to_string(d.iCodLogado);
                // Reached after a failed sign-in too; a thread that left early would keep the
                // others waiting for good.
                conectadas.arrive_and_wait();
                if (i == 0 && d.DBAUTO().isOpen()) {
                    QSqlQuery q(d.DBAUTO());
                    // The query leaves out its own attachment, which the 1 added below puts back.
                    // With three other threads and dmEstacao it finds 4, and 4 + 1 gives the 5
                    // expected at the end.
                    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PROTOCOL STARTING WITH 'TCP' "
                                              "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")) && q.next())
                        anexos = q.value(0).toInt() + 1;
                }
                contadas.arrive_and_wait();
            }));
        for (auto& th : threads)
            th->start();
        contadas.arrive_and_wait();
        // Each thread must have ended before its QThread is destroyed and before erros is read.
        for (auto& th : threads)
            th->wait();
        for (int i = 0; i < kEstacoes; ++i)
            EXPECT_EQ(erros[static_cast<size_t>(i)], std::string()) << "station " << i;
        // The four stations and the one signed in above, at least, all through the server.
        EXPECT_GE(anexos.load(), kEstacoes + 1);
    }

    // The station's set-up window only warns.
    TFrmNovoConfigRede frmEstacao(dmEstacao);
    // exec() has to come back by itself with Rejected: nobody is here to close a window that
    // stayed open.
    EXPECT_EQ(frmEstacao.exec(), QDialog::Rejected);
    frmEstacao.LerConfiguracaoAtual();
    EXPECT_EQ(frmEstacao.EdtIP->text(), QStringLiteral("127.0.0.1"));
    msgEstacao.ditas.clear();
    EXPECT_FALSE(frmEstacao.Rede().Gerazvnetwork());
    ASSERT_EQ(msgEstacao.ditas.size(), 1);
    EXPECT_TRUE(msgEstacao.ditas[0].texto.startsWith(QStringLiteral("Este computador é uma estação: o arquivo zvnetwork.net não foi gerado.")));
    // The refused generation must leave the station's copy exactly as it was received from the
    // server.
    EXPECT_EQ(leConversao(estacao.Caminho(QStringLiteral("zvnetwork.net"))), rede);
}
