// What the shop sends to the maker's support and reads from it: the log database from the
// utilities window, the support news, the chat's address, and the Print Screen from the support
// menu; mail through the maker's account to a loopback SMTP server (TLS with its own certificate),
// pages from a loopback HTTP server.
#include "access/FrmUtilitarios.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "online/EnviaLog.h"
#include "online/FrmSupOnline.h"
#include "principal/MenuSuporte.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"
#include "support/ServidorHttp.h"
#include "support/ServidorSmtp.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testes_suporte_zavor {

// Drives the utilities window, the news window and the support menu by their buttons and entry
// points, and judges them by what reached a loopback server, which notices were recorded and which
// files remain. SetUp runs before each test and points the application's mail account and both
// support addresses at the fixture's SMTP server. Answers to questions, and the letter asked for
// before a Print Screen goes out, are queued in b.msg before the action that needs them. Tests
// that read pages start an HTTP server of their own and write its address into the configuration
// first.
class SuporteZavor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so nothing runs against a port
        // that is not listening.
        ASSERT_TRUE(smtp.Ouvindo());
        Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
        Instalacao::GravaConfig(QStringLiteral("Online/EmailSuporte"), QStringLiteral("suporte@zavor.test"));
        // The two addresses differ so that a test can tell the recipients apart: the log goes to
        // the first alone, the Print Screen to both.
        Instalacao::GravaConfig(QStringLiteral("Online/EmailGeral"), QStringLiteral("geral@zavor.test"));
        b.dm->sUSEREMAIL = QStringLiteral("loja@oficina.test");
        b.dm->sPASSWORDEMAIL = SenhasTeste::SenhaTexto("smtp");
        b.dm->sSMTPEMAIL = QStringLiteral("127.0.0.1");
        // The port is known only from the running server; smtp is a member, so it is already
        // constructed when SetUp reads it.
        b.dm->sPORTAEMAIL = QString::number(smtp.Porta());
        b.dm->sAUTENTICAEMAIL = QStringLiteral("S");
        // These values must come back in the text of the log mail, for instance as "AUTO CENTER
        // SOL Tel: 1133334444".
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO CENTER SOL', CM_TELS = '1133334444', "
                             "CM_MAIL = 'contato@sol.test'"));
        b.inst.Escreve(QStringLiteral("CodCli.txt"), "4321\r\n");
    }
    // Static because the initializer of smtp calls it while the fixture is still being
    // constructed.
    static TServidorSmtp::Opcoes comTls()
    {
        TServidorSmtp::Opcoes o;
        o.tls = TServidorSmtp::TTls::StartTls;
        return o;
    }
    // Compares whole texts and counts them, so a notice given twice fails a test as surely as one
    // left out.
    int ditas(const QString& t) const { return int(b.msg.Textos().count(t)); }
    TTesteBanco b;
    TServidorSmtp smtp{comTls()};
};

const QString kSoNoServidor = QStringLiteral("Envio de Log do sistema disponível apenas no servidor.");
const QString kSemLog = QStringLiteral("Log não disponível, ou não foi criado.");
const QString kDemora = QStringLiteral("Esta operação pode levar alguns minutos. Deseja continuar?");

TEST_F(SuporteZavor, TheLogIsSentZippedOnlyFromTheServerAfterTheQuestion)
{
    struct Caso {
        const char* nome;
        bool bEstacao;
        bool bSemLog;
        bool bSim;
        const QString* aviso; // null: the question is asked
        bool bEnvia;
    };
    // Both refused rows queue a Yes, so an empty mailbox there comes from the refusal and not from
    // the answer.
    const Caso casos[] = {
        {"station", true, false, true, &kSoNoServidor, false},
        {"no log database", false, true, true, &kSemLog, false},
        {"No to the question", false, false, false, nullptr, false},
        {"Yes", false, false, true, nullptr, true},
    };
    const QByteArray logOriginal = [&] {
        QFile f(b.inst.Caminho(QStringLiteral("LOG.CDB")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Without a filled LOG.CDB the rows below would prove nothing; a file that cannot be opened
    // ends here too, as an empty array.
    ASSERT_FALSE(logOriginal.isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        // The server keeps its mail through the whole loop, so each row is judged by the
        // difference from this count.
        const qsizetype antes = smtp.Mensagens().size();
        b.dm->bEstacao = c.bEstacao;
        // The database is moved aside, not deleted, and moved back right after the click, because
        // the following rows need it again.
        if (c.bSemLog)
            QFile::rename(b.inst.Caminho(QStringLiteral("LOG.CDB")), b.inst.Caminho(QStringLiteral("LOG.GUARDADO")));
        // Assigning replaces the queue, which also drops an answer that a refused row never used
        // up.
        b.msg.respostas = {c.bSim};
        TFrmUtilitarios w(*b.dm);
        w.show();
        w.BtnLog->click();
        if (c.bSemLog)
            QFile::rename(b.inst.Caminho(QStringLiteral("LOG.GUARDADO")), b.inst.Caminho(QStringLiteral("LOG.CDB")));
        if (c.aviso) {
            EXPECT_EQ(ditas(*c.aviso), 1);
            EXPECT_EQ(ditas(kDemora), 0); // refused before the question
        } else {
            EXPECT_EQ(ditas(kDemora), 1);
        }
        EXPECT_EQ(smtp.Mensagens().size() - antes, c.bEnvia ? 1 : 0);
        // The window stays for another choice unless the question was answered Yes.
        EXPECT_EQ(w.result() == QDialog::Accepted, c.bSim && !c.aviso);
        EXPECT_FALSE(b.inst.Existe(QStringLiteral("ENV_LOG.CDB")));
        // The archive stays behind after a sending, which is why the Yes row comes last: its
        // LOG.ZIP could make this check fail for a refused row after it.
        EXPECT_EQ(b.inst.Existe(QStringLiteral("LOG.ZIP")), c.bEnvia);
        if (!c.bEnvia)
            continue;
        EXPECT_EQ(ditas(QStringLiteral("LOG enviado com sucesso!")), 1);
        const TServidorSmtp::Mensagem m = smtp.Mensagens().last();
        // The whole list is compared, so a copy to the general address would fail here.
        EXPECT_EQ(m.para, QList<QByteArray>{"suporte@zavor.test"});
        EXPECT_TRUE(m.tls);
        // The parts are searched for in the raw message, so they must travel unencoded; a missing
        // one is printed by name.
        for (const char* parte : {"Envio de LOG", "LOG.ZIP", "AUTO CENTER SOL Tel: 1133334444", "E-mail:contato@sol.test",
                                  "Cod ZAVOR: 4321", "2017.05.22-A"})
            EXPECT_TRUE(m.dados.contains(parte)) << parte;
        // The archive holds the copy under its plain name, and the whole file.
        QFile zip(b.inst.Caminho(QStringLiteral("LOG.ZIP")));
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
        const QByteArray z = zip.readAll();
        EXPECT_TRUE(z.startsWith("PK\x03\x04"));
        // The fixed part of a ZIP local header takes 30 bytes and the entry's name follows it;
        // ENV_LOG.CDB has 11 characters, hence mid(30, 11).
        EXPECT_EQ(z.mid(30, 11), QByteArray("ENV_LOG.CDB"));
        // The shop's folder must not show up in the archive, neither in the entry's name nor
        // elsewhere.
        EXPECT_FALSE(z.contains(b.inst.Pasta().toUtf8()));
        // Base64 turns 3 bytes into 4 characters, so the first 20 characters stand for the first
        // 15 bytes of the archive. That is short enough not to meet a line break of the encoded
        // attachment.
        EXPECT_TRUE(z.toBase64().size() > 0 && m.dados.contains(z.left(30).toBase64().left(20)));
    }
}

// Nothing listens on the port set here, so the sending fails at the connection. The Accepted
// result follows the Yes, not the fate of the mail.
TEST_F(SuporteZavor, ALogTheMailServerRefusesIsToldAndTheWindowStillCloses)
{
    b.dm->sPORTAEMAIL = QString::number(TServidorHttp::PortaFechada());
    b.msg.respostas = {true};
    TFrmUtilitarios w(*b.dm);
    w.show();
    w.BtnLog->click();
    EXPECT_EQ(ditas(QStringLiteral("Falha no envio do LOG por e-mail")), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(SuporteZavor, TheUtilitiesWindowOpensTheSuggestionAndTheBackupWindows)
{
    QStringList abertas;
    Janelas::TEscopo escopo;
    const auto registra = [&](const char* classe) {
        // The inner lambda outlives this call, so it copies classe and refers only to abertas,
        // which lives as long as the test.
        return Janelas::TRegistro(QString::fromLatin1(classe), [&abertas, classe](TDMPrincipal&, QWidget* pai) -> QDialog* {
            abertas << QString::fromLatin1(classe);
            auto* d = new QDialog(pai);
            // The timer fires once an event loop runs, so a dialog opened modally closes itself;
            // without it the click would never return.
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
    };
    const Janelas::TRegistro r1 = registra("TFrmEnviaSugest"), r2 = registra("TFrmEnviaBackup");
    TFrmUtilitarios w(*b.dm);
    w.BtnSugestao->click();
    w.BtnSeuBackup->click();
    // The list is compared in order, so swapped buttons fail as well.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("TFrmEnviaSugest"), QStringLiteral("TFrmEnviaBackup")}));
}

TEST_F(SuporteZavor, TheSupportNewsShowTheMakersPageWithoutBlockingTheUtilitiesWindow)
{
    TServidorHttp http;
    // The bytes C3 A3 are the UTF-8 form of "ã"; the text check further down passes only if the
    // page is decoded by its charset.
    http.Responde("/suporte_online/mecanica/",
                  {200, QByteArray("<html><body><h1>Novidades</h1><p>Nova vers\xc3\xa3o com NFS-e</p>"
                                   "<a href=\"/suporte_online/mecanica/aviso.php\">Leia</a></body></html>"),
                   "text/html; charset=utf-8"});
    Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), http.Endereco());
    TFrmUtilitarios w(*b.dm);
    w.show();
    w.BtnSupOnline->click();
    TFrmSupOnline* news = nullptr;
    // The click hands no window back, so it is looked for among the visible top-level ones.
    // Reaching this loop already shows that the click did not wait for the news to be closed.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TFrmSupOnline*>(top); s && s->isVisible())
            news = s;
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->isModal());
    EXPECT_TRUE(news->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(news->LblTitulo->text(), QStringLiteral("   SUPORTE ONLINE - NOTÍCIAS  "));
    EXPECT_TRUE(news->comp_navegacao->toPlainText().contains(QStringLiteral("Nova versão com NFS-e")));
    // Exactly one request: the link inside the page must not be fetched by itself.
    ASSERT_EQ(http.pedidos.size(), 1);
    EXPECT_EQ(http.pedidos[0].metodo, QByteArray("GET"));
    news->BtnFechar->click();
    EXPECT_FALSE(news->isVisible());
}

TEST_F(SuporteZavor, SupportNewsThatCannotBeReadSaySo)
{
    TServidorHttp http; // answers 404 for every page
    for (const QString& host : {http.Endereco(), QString()}) {
        SCOPED_TRACE(host.toStdString());
        Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), host);
        TFrmSupOnline w(*b.dm);
        // Navega tells failure by its return value and also leaves the notice in the page area, so
        // both are checked for each host.
        EXPECT_FALSE(w.Navega());
        EXPECT_TRUE(w.comp_navegacao->toPlainText().startsWith(QStringLiteral("Não foi possível abrir as notícias")));
    }
}

TEST_F(SuporteZavor, TheChatOpensTheMakersAnnouncedPageOrTheDefault)
{
    Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), QStringLiteral("http://atendimento.zavor.test"));
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), QStringLiteral("https://www.zavor.test"));
    // The default address is the configured Suporte/Host followed by a fixed path.
    const QString padrao = QStringLiteral("http://atendimento.zavor.test/chat/NovoChat/acessodocliente.php");
    // A marked address is taken only with http or https and a host that belongs to one of the two
    // configured. So the ftp row and the foreign host give the default, while
    // chat.atendimento.zavor.test passes as a subdomain. Blanks around the address are dropped,
    // and the last row shows that the closing mark may be absent.
    const struct {
        const char* resposta;
        const char* esperado; // null: the default
    } casos[] = {
        {"", nullptr},
        {"<html>sem marca</html>", nullptr},
        {"[chatonline][/chatonline]", nullptr},
        {"[chatonline]ftp://www.zavor.test/chat[/chatonline]", nullptr},
        {"[chatonline]https://golpe.test/chat[/chatonline]", nullptr},
        {"x [chatonline]  https://www.zavor.test/chat/novo.php?s=1  [/chatonline] y", "https://www.zavor.test/chat/novo.php?s=1"},
        {"[chatonline]http://chat.atendimento.zavor.test/a", "http://chat.atendimento.zavor.test/a"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        EXPECT_EQ(TMenuSuporte::EnderecoChat(c.resposta).toString(), c.esperado ? QString::fromLatin1(c.esperado) : padrao);
    }

    // Through the menu, with the site's page read from a server.
    TServidorHttp http;
    http.Responde("/chat/chatonline.php", {200, "[chatonline]" + http.Endereco("/chat/sala.php").toUtf8() + "[/chatonline]",
                                           "text/html"});
    // The announced page lies on this same loopback host, so the site must be set to it before
    // Chat() for the address to be accepted.
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), http.Endereco());
    QWidget pai;
    TMenuSuporte menu(*b.dm, &pai);
    QList<QUrl> abertas;
    // Replaces the opening of a browser with a record of the address; true reports the page as
    // opened.
    menu.AbrePagina = [&](const QUrl& u) {
        abertas << u;
        return true;
    };
    menu.Chat();
    // A site that is down leaves the default.
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada()));
    menu.Chat();
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[0].toString(), http.Endereco("/chat/sala.php"));
    EXPECT_EQ(abertas[1].toString(), padrao);
}

TEST_F(SuporteZavor, PrintScreenSendsTheClipboardsPictureAfterTheLetterAndLeavesNoFile)
{
    QWidget pai;
    TMenuSuporte menu(*b.dm, &pai);
    QClipboard* area = QGuiApplication::clipboard();
    const QString semImagem = QStringLiteral("Para utilizar essa função tecle Print Screen em seu teclado na mensagem ou tela que "
                                             "deseja enviar e utilize essa função novamente.");

    // The letter not typed: nothing.
    QImage tela(320, 200, QImage::Format_RGB32);
    tela.fill(QColor(20, 120, 200));
    area->setImage(tela);
    // A picture is already on the clipboard, so only the letter can be what stops the mail.
    b.msg.letras = {false};
    menu.EnviaPrintScreen();
    EXPECT_TRUE(smtp.Mensagens().isEmpty());

    b.msg.letras = {true};
    menu.EnviaPrintScreen();
    // On failure the recorded notices are printed, which usually tells why no mail left; the
    // assert also guards the index below.
    ASSERT_EQ(smtp.Mensagens().size(), 1) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const TServidorSmtp::Mensagem m = smtp.Mensagens()[0];
    EXPECT_EQ(m.para, (QList<QByteArray>{"suporte@zavor.test", "geral@zavor.test"}));
    EXPECT_TRUE(m.dados.contains("PRINT SCREEN DO SISTEMA"));
    EXPECT_TRUE(m.dados.contains("printscr.jpg"));
    EXPECT_EQ(ditas(QStringLiteral("O Print Screen foi enviado com sucesso.")), 1);
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("printscr.jpg")));
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("printscr.bmp")));

    // Nothing on the clipboard: told how.
    area->clear();
    b.msg.letras = {true};
    menu.EnviaPrintScreen();
    EXPECT_EQ(ditas(semImagem), 1);
    // Still the one mail of the earlier sending.
    EXPECT_EQ(smtp.Mensagens().size(), 1);

    // The key in the program: its own window is taken when the clipboard holds none.
    area->clear();
    pai.resize(200, 100);
    pai.show();
    // The window whose picture is taken must be shown, sized and active before the key is handled.
    QApplication::setActiveWindow(&pai);
    // This path asks a question before the letter, so both queues are filled; EnviaPrintScreen
    // above needed only the letter.
    b.msg.respostas = {true};
    b.msg.letras = {true};
    menu.TeclaPrintScreen();
    EXPECT_EQ(ditas(QStringLiteral("Deseja enviar esse PRINT SCREEN para Zavor?")), 1);
    EXPECT_EQ(smtp.Mensagens().size(), 2);
}

} // namespace testes_suporte_zavor
