// The backups that leave the shop: the periodic backup mailed, the backup sent to the maker's
// support by e-mail and by FTP, and the repaired database the support sends back, checked like
// a restore before it replaces the live one. The mail goes to the tests' SMTP server, the FTP to
// a pyftpdlib server the test starts on 127.0.0.1.
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Processo.h"
#include "support/SenhasTeste.h"
#include "support/ServidorFtp.h"
#include "support/ServidorSmtp.h"

#include "core/Instalacao.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/FrmEnviaBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct TFimContado {
    int vezes = 0;
    TFimContado() { Manutencao::FimDoPrograma = [this] { ++vezes; }; }
    ~TFimContado() { Manutencao::FimDoPrograma = nullptr; }
};

QByteArray nomesNoZip(const QString& arquivo)
{
    QByteArray saida;
    EXPECT_EQ(ExecutaPrograma(QStringLiteral("python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                                              "print(','.join(z.namelist()))"),
                               arquivo},
                              &saida),
              0)
        << saida.toStdString();
    return saida.trimmed();
}

// Whether any file under the folder holds the text.
bool algumArquivoContem(const QString& pasta, const QByteArray& texto)
{
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto))
            return true;
    }
    return false;
}

// The maker's exchange account on the loopback server (installation settings, the password a secret).
void contaZavorNo(const TServidorFtp& srv)
{
    Instalacao::GravaConfig(QStringLiteral("Backup/FtpZavorHost"), QStringLiteral("127.0.0.1"));
    Instalacao::GravaConfig(QStringLiteral("Backup/FtpZavorUsuario"), srv.usuario);
    Instalacao::GravaConfig(QStringLiteral("Backup/FtpZavorPorta"), srv.porta);
    Instalacao::GravaSegredo(QStringLiteral("Backup/FtpZavorSenha"), srv.senha);
}

} // namespace

// A periodic backup set to go by mail reaches the mailbox with its container attached, and
// the history says it went by mail.
TEST(EnviaBackup, PeriodicBackupGoesByMail)
{
    TTesteBanco b;
    TServidorSmtp::Opcoes tls;
    tls.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(tls);
    ASSERT_TRUE(srv.Ouvindo());
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) "
                         "VALUES (1, 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, 'S', ?)"),
          {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    const QString pasta = b.inst.Caminho(QStringLiteral("periodicos"));
    QDir().mkpath(pasta);
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST, CM_POR_EMAIL, CM_MAIL) "
                         "VALUES (1, 'S', 1, ?, 'S', 'dono@oficina.test')"),
          {pasta});
    TBackup bk(*b.dm);
    TBackup::TRun run;
    run.sTipo = TBackup::kPeriodico;
    run.bPeriodico = true;
    run.sDestino = bk.DestinoDoTipo(TBackup::kPeriodico, pasta, QDate(2026, 12, 1));
    b.msg.respostas = {true};
    const TBackup::TResultado r = bk.CriaBackup(run);
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_TRUE(r.bEmail);
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("O backup periódico foi enviado por e-mail com sucesso.")));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"dono@oficina.test"});
    EXPECT_TRUE(recebidas[0].dados.contains(QStringLiteral("Envio de backup periódico").toUtf8().toBase64()))
        << recebidas[0].dados.left(600).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("20261201.ZQV")) << recebidas[0].dados.left(1200).toStdString();
    // The body is the backup's information file.
    EXPECT_TRUE(recebidas[0].dados.contains("[BACKUP]") || recebidas[0].dados.contains("W0JBQ0tVUF0")) << recebidas[0].dados.left(1200).toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("20261201.ZQV"))));
    const QVariantMap h = b.Linha(QStringLiteral("select CM_POR_EMAIL, CM_EMAIL, CM_SIT_BCK from TAB_HST_BCK"));
    EXPECT_EQ(h.value(QStringLiteral("CM_POR_EMAIL")).toString(), QStringLiteral("S"));
    EXPECT_EQ(h.value(QStringLiteral("CM_EMAIL")).toString().trimmed(), QStringLiteral("dono@oficina.test"));
    EXPECT_EQ(h.value(QStringLiteral("CM_SIT_BCK")).toString().trimmed(), QStringLiteral("OK"));

    // The mailbox refusing the send: the backup is still made and kept, the mail not recorded.
    b.Sql(QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_PASS_WRD = ?"), {Instalacao::Cifra(QStringLiteral("errada"))});
    b.Sql(QStringLiteral("DELETE FROM TAB_HST_BCK"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    run.sDestino = bk.DestinoDoTipo(TBackup::kPeriodico, pasta, QDate(2026, 2, 11));
    const TBackup::TResultado r2 = bk.CriaBackup(run);
    EXPECT_TRUE(r2.bOk);
    EXPECT_FALSE(r2.bEmail);
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Ocorreu uma falha no envio do backup periódico por e-mail.")));
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_POR_EMAIL from TAB_HST_BCK")).toString(), QStringLiteral("N"));
    EXPECT_EQ(srv.Mensagens().size(), 1);
}

// The copy to the folder fails (the folder cannot be made): nothing is mailed, and the history
// says the backup failed with no mail sent.
TEST(EnviaBackup, AFailedCopyToTheFolderMailsNothing)
{
    TTesteBanco b;
    TServidorSmtp::Opcoes tls;
    tls.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(tls);
    ASSERT_TRUE(srv.Ouvindo());
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) "
                         "VALUES (1, 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, 'S', ?)"),
          {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    // Where the folder should be stands a file.
    const QString ocupado = b.inst.Caminho(QStringLiteral("ocupado"));
    {
        QFile f(ocupado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString pasta = ocupado + QStringLiteral("/periodicos");
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST, CM_POR_EMAIL, CM_MAIL) "
                         "VALUES (1, 'S', 1, ?, 'S', 'dono@oficina.test')"),
          {pasta});
    TBackup bk(*b.dm);
    TBackup::TRun run;
    run.sTipo = TBackup::kPeriodico;
    run.bPeriodico = true;
    run.sDestino = bk.DestinoDoTipo(TBackup::kPeriodico, pasta, QDate(2026, 12, 1));
    b.msg.respostas = {true};
    const TBackup::TResultado r = bk.CriaBackup(run);
    EXPECT_FALSE(r.bOk);
    EXPECT_FALSE(r.bEmail);
    EXPECT_TRUE(srv.Mensagens().isEmpty());
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Falha ao salvar o backup no local selecionado.")));
    const QVariantMap h = b.Linha(QStringLiteral("select CM_POR_EMAIL, CM_SIT_BCK from TAB_HST_BCK"));
    EXPECT_EQ(h.value(QStringLiteral("CM_POR_EMAIL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(h.value(QStringLiteral("CM_SIT_BCK")).toString().trimmed(), QStringLiteral("FALHA"));
}

// "ENVIAR BACKUP PARA ZAVOR": "E-mail" mails a fresh backup with the user's description to the
// support's mailbox and keeps it in DB; "FTP ZAVOR" uploads it into the exchange's "Enviados"
// folder and deletes it. Embedded, the program keeps running; the FTP password reaches no file.
TEST(EnviaBackup, SendsABackupToTheMakerByMailAndByFtp)
{
    TTesteBanco b;
    TFimContado fim;
    b.dm->bEmbarcado = true;
    b.inst.Escreve(QStringLiteral("CodCli.txt"), "4321\r\n");
    TServidorSmtp::Opcoes tls;
    tls.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp smtp(tls);
    ASSERT_TRUE(smtp.Ouvindo());
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    Instalacao::GravaConfig(QStringLiteral("Online/EmailSuporte"), QStringLiteral("suporte@zavor.test"));
    b.dm->sUSEREMAIL = QStringLiteral("loja@oficina.test");
    b.dm->sPASSWORDEMAIL = SenhasTeste::SenhaTexto("smtp");
    b.dm->sSMTPEMAIL = QStringLiteral("127.0.0.1");
    b.dm->sPORTAEMAIL = QString::number(smtp.Porta());
    b.dm->sAUTENTICAEMAIL = QStringLiteral("S");
    const QString nome = TEnviaBackup::NomeEnviado(QStringLiteral("4321"), b.dm->DataServidor());
    const QString local = b.inst.Caminho(QStringLiteral("DB/") + nome);

    {
        TFrmEnviaBackup w(*b.dm, nullptr);
        w.Memo1->setPlainText(QStringLiteral("A tela de vendas não abre"));
        b.msg.respostas = {true};
        w.Btnenviar->click();
    }
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Backup enviado com sucesso!")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fim.vezes, 0);
    const auto recebidas = smtp.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"suporte@zavor.test"});
    EXPECT_TRUE(recebidas[0].dados.contains(nome.toLatin1())) << recebidas[0].dados.left(1500).toStdString();
    EXPECT_TRUE(QFileInfo::exists(local));
    EXPECT_EQ(nomesNoZip(local), "InfoBck.ini," + QFileInfo(nome).completeBaseName().toLatin1() + ".FBK");
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'MANUAL' and CM_SIT_BCK = 'OK'")).toInt(), 1);

    QDir().mkpath(b.inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp ftp(b.inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(ftp.Ouvindo());
    contaZavorNo(ftp);
    b.msg.ditas.clear();
    {
        TFrmEnviaBackup w(*b.dm, nullptr);
        b.msg.respostas = {true};
        w.cxButton2->click();
    }
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Backup enviado para o FTP com sucesso!")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QString enviado = b.inst.Caminho(QStringLiteral("ftp/web/FileTransfer/Backups/Enviados/") + nome);
    ASSERT_TRUE(QFileInfo::exists(enviado));
    EXPECT_EQ(nomesNoZip(enviado), "InfoBck.ini," + QFileInfo(nome).completeBaseName().toLatin1() + ".FBK");
    EXPECT_FALSE(QFileInfo::exists(local));
    EXPECT_EQ(fim.vezes, 0);
    EXPECT_FALSE(algumArquivoContem(b.inst.Caminho(QStringLiteral(".")), ftp.senha.toLatin1()));
}

// "Enviar para o FTP" to a maker's server without TLS: the user is asked; a no sends nothing
// (not even the login), a yes sends the copy whole and is remembered for that server.
TEST(EnviaBackup, APlainFtpServerGetsTheBackupOnlyWhenTheUserAgrees)
{
    TTesteBanco b;
    TFimContado fim;
    b.dm->bEmbarcado = true;
    b.inst.Escreve(QStringLiteral("CodCli.txt"), "4321\r\n");
    QDir().mkpath(b.inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp ftp(b.inst.Caminho(QStringLiteral("ftp")), TServidorFtp::TModo::Claro);
    ASSERT_TRUE(ftp.Ouvindo());
    contaZavorNo(ftp);
    const QString nome = TEnviaBackup::NomeEnviado(QStringLiteral("4321"), b.dm->DataServidor());
    const QString enviado = b.inst.Caminho(QStringLiteral("ftp/web/FileTransfer/Backups/Enviados/") + nome);
    const QString pergunta = QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)");
    const auto envia = [&](const QList<bool>& respostas) {
        b.msg.ditas.clear();
        b.msg.respostas = respostas;
        TFrmEnviaBackup w(*b.dm, nullptr);
        w.cxButton2->click();
        return b.msg.Textos().join(QLatin1Char('\n'));
    };

    QString textos = envia({true, false});
    EXPECT_TRUE(textos.contains(pergunta)) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Falha no envio do Backup para FTP"))) << textos.toStdString();
    EXPECT_FALSE(QFileInfo::exists(enviado));
    EXPECT_FALSE(ftp.Registro().contains("PASS ")) << ftp.Registro().toStdString();

    textos = envia({true, true});
    EXPECT_TRUE(textos.contains(pergunta)) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Backup enviado para o FTP com sucesso!"))) << textos.toStdString();
    ASSERT_TRUE(QFileInfo::exists(enviado));
    EXPECT_EQ(nomesNoZip(enviado), "InfoBck.ini," + QFileInfo(nome).completeBaseName().toLatin1() + ".FBK");

    QFile::remove(enviado);
    textos = envia({true});
    EXPECT_FALSE(textos.contains(pergunta)) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Backup enviado para o FTP com sucesso!"))) << textos.toStdString();
    EXPECT_TRUE(QFileInfo::exists(enviado));
    EXPECT_EQ(fim.vezes, 0);
    EXPECT_FALSE(algumArquivoContem(b.inst.Caminho(QStringLiteral(".")), ftp.senha.toLatin1()));
}

// The periodic database copy set to go to the shop's own FTP: over TLS it arrives byte for byte
// with no question; a server without TLS gets it only after the user agreed for that server.
TEST(EnviaBackup, ThePeriodicCopyGoesToTheShopsFtpOverTlsOrWithTheUsersWord)
{
    TTesteBanco b;
    const QString pasta = b.inst.Caminho(QStringLiteral("copias"));
    QDir().mkpath(pasta);
    QDir().mkpath(b.inst.Caminho(QStringLiteral("seguro")));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("claro")));
    TServidorFtp seguro(b.inst.Caminho(QStringLiteral("seguro")));
    TServidorFtp claro(b.inst.Caminho(QStringLiteral("claro")), TServidorFtp::TModo::Claro);
    ASSERT_TRUE(seguro.Ouvindo() && claro.Ouvindo());
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_DEST_CDB, CM_CDB_FTP, CM_FTP_ZAVOR) VALUES (1, ?, 'S', 'N')"), {pasta});
    const QString pergunta = QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)");
    struct Caso {
        const char* nome;
        const TServidorFtp& srv;
        const char* raiz;
        QList<bool> respostas;
        bool bPergunta, bChega;
    };
    const QList<Caso> casos = {
        {"servidor com TLS", seguro, "seguro", {true}, false, true},
        {"sem TLS, o usuário recusa", claro, "claro", {true, false}, true, false},
        {"sem TLS, o usuário aceita", claro, "claro", {true, true}, true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(QStringLiteral("UPDATE TAB_BCK_PER SET CM_FTP = '127.0.0.1', CM_FTP_USER = ?, CM_FTP_PSWD = ?, CM_FTP_DIR = "
                             "'copias', CM_FTP_PORTA = ?"),
              {k.srv.usuario, Instalacao::Cifra(k.srv.senha), k.srv.porta});
        b.msg.ditas.clear();
        b.msg.respostas = k.respostas;
        TBackup bk(*b.dm);
        ASSERT_TRUE(bk.FazCopiaCDBperiodico());
        const QString nome = TBackup::NomeCopiaCDB(QDate::currentDate());
        const QString chegou = b.inst.Caminho(QStringLiteral("%1/copias/").arg(QLatin1String(k.raiz)) + nome);
        const QString textos = b.msg.Textos().join(QLatin1Char('\n'));
        EXPECT_EQ(textos.contains(pergunta), k.bPergunta) << textos.toStdString();
        EXPECT_EQ(QFileInfo::exists(chegou), k.bChega) << textos.toStdString();
        if (k.bChega) {
            QFile enviado(chegou), local(QDir(pasta).filePath(nome));
            ASSERT_TRUE(enviado.open(QIODevice::ReadOnly) && local.open(QIODevice::ReadOnly));
            EXPECT_EQ(enviado.readAll(), local.readAll());
            EXPECT_TRUE(textos.contains(QStringLiteral("A cópia de CDB periódica foi enviada para o FTP com sucesso.")));
        } else {
            EXPECT_TRUE(textos.contains(QStringLiteral("Ocorreu uma falha no envio da cópia de CDB periódica para o FTP.")));
            EXPECT_FALSE(claro.Registro().contains("PASS ")) << claro.Registro().toStdString();
        }
        EXPECT_FALSE(textos.contains(k.srv.senha));
    }
}

// "Receber": the repaired database in the exchange's "Devolver" folder replaces the live one only
// after it opened and proved to be the system's; a damaged file, a database of another system
// or nothing on the server leave the live database as it was.
TEST(EnviaBackup, ReceivedRepairedDatabaseIsCheckedBeforeItReplaces)
{
    TTesteBanco b;
    TFimContado fim;
    b.dm->bEmbarcado = true;
    b.inst.Escreve(QStringLiteral("CodCli.txt"), "4321\r\n");
    QDir().mkpath(b.inst.Caminho(QStringLiteral("ftp/web/FileTransfer/Backups/Devolver")));
    TServidorFtp ftp(b.inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(ftp.Ouvindo());
    contaZavorNo(ftp);
    const QString nome = TEnviaBackup::NomeEnviado(QStringLiteral("4321"), b.dm->DataServidor());
    QString cdb = nome;
    cdb.replace(QStringLiteral(".ZQV"), QStringLiteral(".CDB"));
    const QString devolver = b.inst.Caminho(QStringLiteral("ftp/web/FileTransfer/Backups/Devolver/") + nome);
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), Instalacao::SenhaBD()};
    TBackup bk(*b.dm);
    const QString vivo = bk.ArquivoBanco();

    // The support's database: the shop's with three rows more.
    for (int i = 0; i < 3; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"), {300 + i, QStringLiteral("r%1@b.com").arg(i)});
    QDir().mkpath(b.inst.Caminho(QStringLiteral("suporte")));
    const QString fbk = b.inst.Caminho(QStringLiteral("suporte/reparo.fbk"));
    fb::Backup(QString(), vivo, fbk, cred);
    fb::Restaura(QString(), fbk, b.inst.Caminho(QStringLiteral("suporte/") + cdb), cred, fb::kTamanhoPagina, 3000);
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_AVU"));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("outro")));
    fb::CriaBanco(b.inst.Caminho(QStringLiteral("outro/") + cdb), cred);
    QDir().mkpath(b.inst.Caminho(QStringLiteral("danificado")));
    b.inst.Escreve(QStringLiteral("danificado/") + cdb, QByteArray(65536, '\x5a'));

    struct TCaso {
        const char* pasta; // where the file the support sends lies; nullptr: nothing sent
        const char* aviso;
    };
    for (const TCaso& c : {TCaso{nullptr, "Não foi possível fazer o download do arquivo"},
                           TCaso{"danificado", "O banco de dados recebido não foi aceito."},
                           TCaso{"outro", "O banco de dados recebido não foi aceito."}}) {
        SCOPED_TRACE(c.pasta ? c.pasta : "nada");
        QFile::remove(devolver);
        QString erro;
        if (c.pasta)
            ASSERT_TRUE(Containers::Compact(b.inst.Caminho(QLatin1String(c.pasta) + QLatin1Char('/') + cdb), devolver, erro));
        const qint64 tamanho = QFileInfo(vivo).size();
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        TFrmEnviaBackup w(*b.dm, nullptr);
        w.cxButton1->click();
        EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QString::fromUtf8(c.aviso)))
            << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fim.vezes, 0);
        EXPECT_EQ(QFileInfo(vivo).size(), tamanho);
        EXPECT_FALSE(QFileInfo::exists(vivo + QStringLiteral(".OLD")));
        ASSERT_TRUE(b.dm->DBAUTO().isOpen() || b.dm->DBAUTO().open());
        EXPECT_GT(b.Valor(QStringLiteral("select count(*) from TAB_CON_FIG")).toInt(), 0);
    }

    QString erro;
    ASSERT_TRUE(Containers::Compact(b.inst.Caminho(QStringLiteral("suporte/") + cdb), devolver, erro)) << erro.toStdString();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    {
        TFrmEnviaBackup w(*b.dm, nullptr);
        w.cxButton1->click();
    }
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Arquivo recebido com sucesso.")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fim.vezes, 1);
    EXPECT_TRUE(QFileInfo::exists(vivo + QStringLiteral(".OLD")));
    EXPECT_TRUE(b.inst.Existe(QStringLiteral("MANUT_") + nome));
    ASSERT_TRUE(b.dm->DBAUTO().open());
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_MAIL_AVU")).toInt(), 3);
    b.dm->DBAUTO().close();
    QByteArray saida;
    EXPECT_EQ(ExecutaPrograma(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), vivo, QStringLiteral("-user"),
                                                      QStringLiteral("SYSDBA")},
                              &saida),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.trimmed().isEmpty()) << saida.toStdString();
}

// Without a stored customer code the window asks for it ("Informe seu Código ZAVOR"): a cancelled
// box or a text that is no number stops with the notice and writes nothing; a number is kept in
// CodCli.txt, names the backup sent and is not asked again.
TEST(EnviaBackup, TheCustomerCodeIsAskedWhenNoneIsStored)
{
    TTesteBanco b;
    TFimContado fim;
    b.dm->bEmbarcado = true;
    QFile::remove(b.inst.Caminho(QStringLiteral("CodCli.txt")));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp ftp(b.inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(ftp.Ouvindo());
    contaZavorNo(ftp);
    const QString semCodigo = QStringLiteral("Não foi possível obter seu código ZAVOR.\rPara realizar essa operação é "
                                             "necessário que o sistema possua o código ZAVOR. Informe essa mensagem a um "
                                             "atendente ZAVOR.");
    int caixas = 0;
    const auto responde = [&caixas](const QString& texto, bool ok) {
        QuandoAbrir<QInputDialog>([&caixas, texto, ok](QInputDialog* d) {
            ++caixas;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Informe seu Código ZAVOR"));
            d->setTextValue(texto);
            ok ? d->accept() : d->reject();
        });
    };
    struct Caso {
        const char* digitado;
        bool ok;
        const char* aviso; // before the missing code's notice
    };
    const Caso recusados[] = {{"4321", false, ""}, {"   ", true, ""}, {"43a1", true, "Informe apenas números."},
                              {"-4321", true, "Informe apenas números."}};
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.digitado);
        b.msg.ditas.clear();
        responde(QString::fromUtf8(c.digitado), c.ok);
        TFrmEnviaBackup w(*b.dm, nullptr);
        b.msg.respostas = {true};
        w.cxButton2->click();
        QStringList esperados = {QStringLiteral("Esta operação pode levar alguns minutos. Deseja continuar?")};
        if (*c.aviso)
            esperados << QString::fromUtf8(c.aviso);
        esperados << semCodigo;
        EXPECT_EQ(b.msg.Textos(), esperados);
        EXPECT_FALSE(QFileInfo::exists(b.inst.Caminho(QStringLiteral("CodCli.txt"))));
    }
    EXPECT_EQ(caixas, 4);
    EXPECT_TRUE(QDir(b.inst.Caminho(QStringLiteral("ftp"))).entryList(QDir::Files).isEmpty());

    b.msg.ditas.clear();
    responde(QStringLiteral(" 4321 "), true);
    {
        TFrmEnviaBackup w(*b.dm, nullptr);
        b.msg.respostas = {true};
        w.cxButton2->click();
    }
    EXPECT_EQ(caixas, 5);
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral("Backup enviado para o FTP com sucesso!")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QString nome = TEnviaBackup::NomeEnviado(QStringLiteral("4321"), b.dm->DataServidor());
    EXPECT_TRUE(QFileInfo::exists(b.inst.Caminho(QStringLiteral("ftp/web/FileTransfer/Backups/Enviados/") + nome)));
    QFile f(b.inst.Caminho(QStringLiteral("CodCli.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("4321\r\n"));

    // Stored now: the next exchange asks nothing.
    b.msg.ditas.clear();
    {
        TFrmEnviaBackup w(*b.dm, nullptr);
        b.msg.respostas = {true};
        w.cxButton2->click();
    }
    EXPECT_EQ(caixas, 5);
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral("Backup enviado para o FTP com sucesso!")));
    EXPECT_EQ(fim.vezes, 0);
}
