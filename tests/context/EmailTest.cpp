// E-mail sending against a real SMTP server on loopback (plain, STARTTLS, TLS from the first byte,
// AUTH PLAIN and LOGIN) and a real database: what the server received, byte for byte, and what
// the send log holds.
#include "ui/Email.h"
#include "support/SenhasTeste.h"
#include "context/EmailTipos.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using TTls = TServidorSmtp::TTls;

// Both notice texts use "\r" as the line break. This one is only a prefix: the reason follows it,
// so the tests compare it with startsWith and look for the reason separately.
const QString kFalhaEnvio = QString::fromUtf8(
    "Não foi possível enviar o e-mail.\r  1 - Verifique o e-mail do destinatário\r  2 - Verifique suas configurações de "
    "e-mail\r  3 - Verifique seu anti-virus e firewall\rFeito isso, tente enviar novamente.\r\rRetorno do servidor:");
// The whole notice for a server that cannot be reached. Nothing is appended to it, so it is
// compared for equality.
const QString kSemComunicacao = QString::fromUtf8("Não foi possível comunicar com seu servidor de e-mail. Tente novamente.");

// The decoded parts of a received multipart message: name -> bytes ("" for the body).
QMap<QString, QByteArray> partesRecebidas(const QByteArray& dados, QByteArray* cabecalho = nullptr)
{
    // Expects a message whose header quotes its boundary, as in boundary="abc". The text before
    // the first blank line is the header and the rest is cut at the boundary lines. Of the
    // transfer encodings only base64 is undone, and only for parts with a file name.
    QMap<QString, QByteArray> r;
    const qsizetype fimCab = dados.indexOf("\r\n\r\n");
    const QByteArray cab = dados.left(fimCab);
    if (cabecalho)
        *cabecalho = cab;
    const qsizetype b = cab.indexOf("boundary=\"");
    // The 10 is the length of boundary=" including its quote; the 10 for filename=" further down
    // is counted the same way. The two dashes in front make it the delimiter as it stands on its
    // own line.
    const QByteArray limite = "--" + cab.mid(b + 10, cab.indexOf('"', b + 10) - b - 10);
    // Splitting on '\n' alone leaves the '\r' at the end of each line, so adding '\n' back below
    // restores the received bytes exactly.
    const QList<QByteArray> partes = dados.mid(fimCab + 4).split('\n');
    QByteArray atual;
    QList<QByteArray> blocos;
    for (const QByteArray& l : partes) {
        // The closing delimiter, the boundary followed by two more dashes, matches this test too.
        // That matters because a part is stored only when the next delimiter is met: without the
        // closing one the last part would be lost.
        if (l.startsWith(limite)) {
            if (!atual.isEmpty())
                blocos << atual;
            // The "x" marks a part as open even while it has no bytes yet, and mid(1) removes it
            // later. Until the first delimiter the buffer is empty, so lines before it are
            // skipped.
            atual = "x";
            continue;
        }
        if (!atual.isEmpty())
            atual += l + '\n';
    }
    for (const QByteArray& bl : blocos) {
        const QByteArray p = bl.mid(1);
        const qsizetype f = p.indexOf("\r\n\r\n");
        const QByteArray h = p.left(f), corpo = p.mid(f + 4);
        const qsizetype n = h.indexOf("filename=\"");
        if (n < 0) {
            // A part without a file name is taken as the body and kept as it travelled,
            // quoted-printable included, with the line break that precedes the next delimiter. A
            // second such part would replace the first, since both use the empty key.
            r.insert(QString(), corpo);
            continue;
        }
        const QString nome = QString::fromUtf8(h.mid(n + 10, h.indexOf('"', n + 10) - n - 10));
        r.insert(nome, QByteArray::fromBase64(QByteArray(corpo).replace("\r\n", "")));
    }
    return r;
}

// Shared ground for the tests with a database. Each test starts a server, writes an account that
// points to its port, fills Memo1 or Memo2 with the text and sends through e. The notices and
// questions shown on the way are read from b.msg.
class Email : public ::testing::Test {
protected:
    TTesteBanco b;
    // Points to the object that TEmail::De returns for this data module; the fixture does not own
    // it and must not delete it.
    TEmail* e = nullptr;
    void SetUp() override
    {
        // Names the test server's own certificate file as the CA for e-mail, so that the client
        // can verify the TLS link to a server no public authority has signed for.
        Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
        e = &TEmail::De(*b.dm);
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO CENTER SILVA LTDA', CM_FAN_TAS = 'SILVA', "
                             "CM_MAIL = 'contato@silva.test'"));
        // 'FAN' makes the sender's display name the CM_FAN_TAS text, which is why the tests expect
        // From: "SILVA". The special host test sees this value change to 'MAI'.
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'FAN'"));
        // The send log must show this code and name, and Usuario() inserts its row under the same
        // code 7, which makes that row the logged user's.
        b.dm->iCodLogado = 7;
        b.dm->sLogado = QStringLiteral("MARIA");
    }
    void ContaPadrao(const TServidorSmtp& srv, const QString& senha, const char* tls = "S")
    {
        // Emptying the table first leaves exactly one default account, however often this is
        // called. The password is stored ciphered and the port as text; an empty senha produces
        // the incomplete account of the EmailConta cases.
        b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_PDR"));
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, "
                             "CM_PASS_WRD) VALUES (1, 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, ?, ?)"),
              {QString::number(srv.Porta()), QString::fromLatin1(tls), Instalacao::Cifra(senha)});
    }
    void ContaNomeada(int cod, const TServidorSmtp& srv, const QString& senha, const char* tls = "S")
    {
        // Same address, login and host as the default account, but in the table of named accounts
        // under the code given. A test picks it by passing that code to the send.
        b.Sql(QStringLiteral("INSERT INTO TAB_CTAS_EMAIL (CM_COD_CTA_EMAIL, CM_NOME_CTA, CM_MAIL, CM_USR_MAIL, CM_SMTP, "
                             "CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) VALUES (?, 'financeiro', 'loja@oficina.test', "
                             "'loja@oficina.test', '127.0.0.1', ?, ?, ?)"),
              {cod, QString::number(srv.Porta()), QString::fromLatin1(tls), Instalacao::Cifra(senha)});
    }
    // mailPdr "S" means the user sends through the default account, "N" through his own. Leaving
    // porta out stores a blank port, which makes his own account incomplete.
    void Usuario(const char* mailPdr, const QString& porta = QString())
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_MAIL_PDR, CM_MAIL, CM_USR_MAIL, "
                             "CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) VALUES (7, 'MARIA', 'maria', ?, 'loja@oficina.test', "
                             "'loja@oficina.test', '127.0.0.1', ?, 'N', ?)"),
              {QString::fromLatin1(mailPdr), porta, Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    }
    int Enviados() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MAIL")).toInt(); }
    // Writes the file inside the test installation and returns its full path, the form in which
    // attachments are passed to a send and later found in the log.
    QString Anexo(const QString& nome, const QByteArray& conteudo)
    {
        b.inst.Escreve(nome, conteudo);
        return b.inst.Caminho(nome);
    }
};

// Every byte value, and a text line beginning with a dot (dot-stuffing on the way).
QByteArray binario()
{
    QByteArray d;
    // Three rounds of 256 give 768 bytes, with NUL, CR, LF and the values above 127 among them;
    // the tail adds 13 more. A text conversion anywhere on the way would change them.
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 256; ++c)
            d += char(c);
    return d + "\r\n.\r\n.linha\r\n";
}

// The first fields set up the server and the account, and chegaPorTls is only an expectation. loga
// is both: it makes the server demand a login and says whether one must arrive.
struct CasoEnvio {
    const char* nome;
    TTls tls;
    const char* mecanismos;
    int conta;            // the account code passed
    const char* flagTls;  // the account's "Requer autenticação"
    bool chegaPorTls;
    bool loga; // the login goes (and the server asks for it)
};

class EmailEnvio : public Email, public ::testing::WithParamInterface<CasoEnvio> {};

TEST_P(EmailEnvio, TwoAttachmentsArriveByteForByteAndTheSendIsLoggedWithThem)
{
    const CasoEnvio c = GetParam();
    TServidorSmtp::Opcoes op;
    op.tls = c.tls;
    op.mecanismos = c.mecanismos;
    // Demanded only where a login is expected. If the server always required it, the cases with
    // the flag "N" could not deliver, since no login goes for them.
    op.exigeAuth = c.loga;
    TServidorSmtp srv(op);
    if (c.conta == kContaEmailPadrao)
        ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"), c.flagTls);
    else
        ContaNomeada(c.conta, srv, SenhasTeste::SenhaTexto("smtp"), c.flagTls);
    const QByteArray pdf = binario();
    // One block is 42 bytes in UTF-8, so 300 of them make 12600 bytes: the encoded attachment
    // spans many lines, and the accented letters must come back as the same two-byte sequences.
    const QByteArray xml = QByteArray("<?xml version=\"1.0\"?>\r\n<nfe>ação</nfe>\r\n").repeated(300);
    const QString a1 = Anexo(QStringLiteral("OS 123.pdf"), pdf), a2 = Anexo(QStringLiteral("nota.xml"), xml);

    // The accents are there to be removed: both the wire and the log must hold "Ola Joao". The
    // line with a single dot would end the SMTP data if it were not doubled on sending, and the
    // text after it would be missing.
    e->Memo1 = QString::fromUtf8("Olá João,\nsegue a ordem de serviço.\n.\nAtenciosamente");
    // The two To addresses share one field split by ';'. The blank entry between the attachments
    // must be skipped without failing the send, so two files arrive and two are logged.
    ASSERT_TRUE(e->EnviaEmailCompleto(QStringLiteral("cliente@x.test; outro@x.test"), QStringLiteral("copia@x.test"),
                                      QStringLiteral("oculta@x.test"), QString::fromUtf8("Ordem de serviço 123"),
                                      {a1, QStringLiteral("  "), a2}, true, QStringLiteral("tpOS"), c.conta))
        << b.msg.Textos().join(QLatin1Char('|')).toStdString();

    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const auto& m = recebidas[0];
    EXPECT_EQ(m.tls, c.chegaPorTls);
    EXPECT_FALSE(srv.SenhaSemTls());
    EXPECT_EQ(m.usuario, c.loga ? QByteArray("loja@oficina.test") : QByteArray());
    EXPECT_EQ(m.de, QByteArray("loja@oficina.test"));
    // The envelope order is To, then Cc, then Bcc, each address trimmed. The blind copy has to be
    // here to be delivered, although the headers must not show it.
    EXPECT_EQ(m.para, (QList<QByteArray>{"cliente@x.test", "outro@x.test", "copia@x.test", "oculta@x.test"}));
    QByteArray cab;
    const auto partes = partesRecebidas(m.dados, &cab);
    EXPECT_EQ(partes.value(QStringLiteral("OS 123.pdf")), pdf);
    EXPECT_EQ(partes.value(QStringLiteral("nota.xml")), xml);
    // On the wire each line ends in CRLF, while the log checked below keeps the plain '\n' of the
    // memo.
    EXPECT_EQ(partes.value(QString()), QByteArray("Ola Joao,\r\nsegue a ordem de servico.\r\n.\r\nAtenciosamente\r\n"));
    EXPECT_TRUE(cab.contains("From: \"SILVA\" <loja@oficina.test>")) << cab.toStdString();
    EXPECT_TRUE(cab.contains("Cc: copia@x.test"));
    EXPECT_FALSE(cab.contains("oculta@x.test")); // a blind copy is never in the headers
    EXPECT_TRUE(cab.contains("Disposition-Notification-To: <loja@oficina.test>"));
    EXPECT_TRUE(cab.contains("multipart/mixed"));
    // A completed send empties Memo1, so a test that sends again has to fill it again.
    EXPECT_TRUE(e->Memo1.isEmpty());

    const QVariantMap log = b.Linha(QStringLiteral("SELECT * FROM TAB_ENV_MAIL"));
    EXPECT_EQ(log.value(QStringLiteral("CM_PARA_MAIL")).toString(), QStringLiteral("cliente@x.test; outro@x.test"));
    EXPECT_EQ(log.value(QStringLiteral("CM_CC")).toString(), QStringLiteral("copia@x.test"));
    EXPECT_EQ(log.value(QStringLiteral("CM_CCO")).toString(), QStringLiteral("oculta@x.test"));
    EXPECT_EQ(log.value(QStringLiteral("CM_ASU_NTO")).toString(), QString::fromUtf8("Ordem de serviço 123"));
    EXPECT_EQ(log.value(QStringLiteral("CM_MSG")).toString(), QStringLiteral("Ola Joao,\nsegue a ordem de servico.\n.\nAtenciosamente"));
    EXPECT_EQ(log.value(QStringLiteral("CM_COD_USER_ENV")).toInt(), 7);
    EXPECT_EQ(log.value(QStringLiteral("CM_USER_ENV")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(log.value(QStringLiteral("CM_TIP_ENV")).toString(), QStringLiteral("tpOS"));
    EXPECT_EQ(log.value(QStringLiteral("CM_MAIL_ENV")).toString(), QStringLiteral("loja@oficina.test"));
    // The day comes from the database server through the data module, so the test does not depend
    // on the local clock agreeing with it.
    EXPECT_EQ(log.value(QStringLiteral("CM_DATA")).toDate(), b.dm->DataServidor());
    const QVariant cod = log.value(QStringLiteral("CM_COD_ENV_MAIL"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ANE_XOS_ENV WHERE CM_COD_ENV_MAIL = ?"), {cod}).toInt(), 2);
    // LIST by itself promises no order, so the inner query sorts by the attachment code first. The
    // log keeps the full paths, in the order in which the files were passed.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_CMH_ANE_XO, '|') FROM (SELECT CM_CMH_ANE_XO FROM TAB_ANE_XOS_ENV "
                                     "ORDER BY CM_COD_ANE_XOS)"))
                  .toString(),
              a1 + QLatin1Char('|') + a2);
}

// The last argument turns the nome field into the test's name. Google Test wants these names
// unique and made of letters and digits, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    Contas, EmailEnvio,
    ::testing::Values(CasoEnvio{"PadraoStartTlsPlain", TTls::StartTls, "PLAIN", kContaEmailPadrao, "S", true, true},
                      CasoEnvio{"NomeadaStartTlsLogin", TTls::StartTls, "LOGIN", 3, "S", true, true},
                      // without the account's flag no login goes, and the link still switches to TLS when offered
                      CasoEnvio{"SemFlagMasServidorOfereceTls", TTls::StartTls, "LOGIN", 3, "N", true, false},
                      CasoEnvio{"SemFlagServidorSemTls", TTls::Nenhum, "PLAIN", kContaEmailPadrao, "N", false, false}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Email, Port465UsesTlsFromTheFirstByteWhateverTheAccountsFlag)
{
    TServidorSmtp::Opcoes op;
    op.tls = TTls::Implicito;
    // The port has to be really 465, because the client chooses TLS from the first byte by the
    // port number; the account has no setting for it. Hence the skip below when the port cannot be
    // opened.
    op.porta = 465;
    op.exigeAuth = false; // the account's flag unticked: no login goes
    TServidorSmtp srv(op);
    if (!srv.Ouvindo())
        GTEST_SKIP() << "a porta 465 está ocupada";
    ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"), "N");
    e->Memo1 = QStringLiteral("corpo");
    ASSERT_TRUE(e->EnviaEmailCompleto(QStringLiteral("cliente@x.test"), QStringLiteral("   "), QString(), QStringLiteral("A"), {},
                                      false, QStringLiteral("tpGeral"), kContaEmailPadrao));
    ASSERT_EQ(srv.Mensagens().size(), 1);
    EXPECT_TRUE(srv.Mensagens()[0].tls);
    EXPECT_TRUE(srv.Mensagens()[0].usuario.isEmpty());
    EXPECT_EQ(srv.Mensagens()[0].para, QList<QByteArray>{"cliente@x.test"}); // blank copies add nobody
    QByteArray cab;
    const auto partes = partesRecebidas(srv.Mensagens()[0].dados, &cab);
    EXPECT_EQ(partes.size(), 1); // the body alone
    EXPECT_FALSE(cab.contains("Cc:"));
    EXPECT_FALSE(cab.contains("Disposition-Notification-To"));
}

// Each case switches on exactly one of the flags, so a failure points to a single cause. An empty
// contem is found in any text, which leaves only the fixed beginning of the notice to check.
struct CasoFalhaEmail {
    const char* nome;
    bool senhaErrada;
    bool derruba;
    bool semAnexo;
    bool portaFechada;
    bool exigeTlsSemOferta; // the account requires TLS, the server never offers it
    const char* contem;     // what the notice shows after its fixed text
};

class EmailFalha : public Email, public ::testing::WithParamInterface<CasoFalhaEmail> {};

TEST_P(EmailFalha, NothingIsLoggedAndTheUserIsToldWhy)
{
    const CasoFalhaEmail c = GetParam();
    TServidorSmtp::Opcoes op;
    op.tls = c.exigeTlsSemOferta ? TTls::Nenhum : TTls::StartTls;
    op.derrubaNoData = c.derruba;
    TServidorSmtp srv(op);
    TServidorSmtp::Opcoes opFechada;
    quint16 porta = srv.Porta();
    if (c.portaFechada) {
        // A second server is started only to obtain a port number and is destroyed at the end of
        // the block, which closes it. The first server goes on running, and the test can still
        // check that it received nothing.
        auto fechado = std::make_unique<TServidorSmtp>(opFechada);
        porta = fechado->Porta();
    } // nothing listens there any more
    ContaPadrao(srv, c.senhaErrada ? QStringLiteral("errada") : SenhasTeste::SenhaTexto("smtp"));
    // ContaPadrao always stores the port of srv, so the closed one has to be written over it. In
    // the other cases this stores the same number again.
    b.Sql(QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_POR_TA = ?"), {QString::number(porta)});
    QStringList anexos{Anexo(QStringLiteral("a.pdf"), "pdf")};
    // The missing file comes after one that exists, so the whole list must be checked before the
    // client connects; Conexoes() is expected to be 0 below.
    if (c.semAnexo)
        anexos << b.inst.Caminho(QStringLiteral("nao-existe.pdf"));
    e->Memo1 = QStringLiteral("linha 1\nlinha 2\nlinha 3\nlinha 4");

    EXPECT_FALSE(e->EnviaEmailCompleto(QStringLiteral("cliente@x.test"), QString(), QString(), QStringLiteral("A"), anexos, false,
                                       QStringLiteral("tpGeral"), kContaEmailPadrao));
    EXPECT_EQ(Enviados(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ANE_XOS_ENV")).toInt(), 0);
    EXPECT_TRUE(srv.Mensagens().isEmpty());
    EXPECT_TRUE(e->Memo1.isEmpty());
    // The byte count goes back to zero after a failure as well, so nothing of this attempt is
    // carried into the next.
    EXPECT_EQ(e->iBytesEmail, 0);
    // a server without TLS is first asked about (answered No here)
    ASSERT_EQ(b.msg.ditas.size(), c.exigeTlsSemOferta ? 2 : 1) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const QString aviso = b.msg.ditas.last().texto;
    EXPECT_EQ(b.msg.ditas.last().titulo, kAviso);
    // Only the closed port gets the short notice, compared whole. In the other cases the fixed
    // text comes first and the cause after it, such as the server's 535 for a refused login.
    if (c.portaFechada) {
        EXPECT_EQ(aviso, kSemComunicacao);
    } else {
        EXPECT_TRUE(aviso.startsWith(kFalhaEnvio)) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.contem))) << aviso.toStdString();
    }
    if (c.semAnexo)
        EXPECT_EQ(srv.Conexoes(), 0); // stopped before anything left
    EXPECT_FALSE(aviso.contains(QStringLiteral("s3nh@")));
    EXPECT_FALSE(srv.SenhaSemTls());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmailFalha,
    ::testing::Values(CasoFalhaEmail{"SenhaErrada", true, false, false, false, false, "535"},
                      CasoFalhaEmail{"ServidorDerrubaOLink", false, true, false, false, false, ""},
                      CasoFalhaEmail{"AnexoInexistente", false, false, true, false, false, "nao-existe.pdf"},
                      CasoFalhaEmail{"NadaOuveNaPorta", false, false, false, true, false, ""},
                      CasoFalhaEmail{"ContaExigeTlsQueOServidorNaoOferece", false, false, false, false, true,
                                     "o usuário e a senha não foram enviados"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Email, UserThatSendsThroughTheDefaultAccountNeverHasHisOwnChecked)
{
    TServidorSmtp srv(SmtpComTls());
    ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"));
    // The blank port is the trap: if his own account were checked before the "S" was read, a
    // notice would appear and nothing would be sent.
    Usuario("S"); // his own port is blank: incomplete
    e->Memo1 = QStringLiteral("x");
    EXPECT_TRUE(e->EnviaEmailCompleto(QStringLiteral("c@x.test"), QString(), QString(), QStringLiteral("A"), {}, false,
                                      QStringLiteral("tpGeral"), kContaEmailUsuario));
    EXPECT_EQ(srv.Mensagens().size(), 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// respostas holds the answers given to questions, in order. padraoCompleto false leaves the
// default account without a password, and it counts only when comPadrao is true.
struct CasoConta {
    const char* nome;
    int conta;
    bool comPadrao;   // a default-account row exists
    bool padraoCompleto;
    QList<bool> respostas;
    const char* aviso; // the last thing said
};

class EmailConta : public Email, public ::testing::WithParamInterface<CasoConta> {};

TEST_P(EmailConta, AnAccountThatCannotBeUsedSendsNothing)
{
    const CasoConta c = GetParam();
    TServidorSmtp srv(SmtpComTls());
    if (c.comPadrao)
        ContaPadrao(srv, c.padraoCompleto ? SenhasTeste::SenhaTexto("smtp") : QString());
    // A working named account exists in every case, so one that sends through any account at hand,
    // instead of refusing the one asked for, would show up as a connection.
    ContaNomeada(3, srv, SenhasTeste::SenhaTexto("smtp"));
    Usuario("N"); // his own port is blank: incomplete
    b.msg.respostas = c.respostas;
    Janelas::TEscopo semJanelas; // the account windows are not opened here
    e->Memo1 = QStringLiteral("x");
    EXPECT_FALSE(e->EnviaEmailCompleto(QStringLiteral("c@x.test"), QString(), QString(), QStringLiteral("A"), {}, false,
                                       QStringLiteral("tpGeral"), c.conta));
    // No connection at all, rather than no message: the account is refused before the server is
    // contacted.
    EXPECT_EQ(srv.Conexoes(), 0);
    EXPECT_EQ(Enviados(), 0);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, QString::fromUtf8(c.aviso));
}

// The texts are compared whole because some differ by a single word: code 99, which has no row,
// gives "selecionada", while code 0 gives "informada".
INSTANTIATE_TEST_SUITE_P(
    Casos, EmailConta,
    ::testing::Values(
        CasoConta{"PadraoSemLinha", kContaEmailPadrao, false, false, {false},
                  "A conta de e-mail padrão não foi configurada. Deseja configurá-lo agora?"},
        CasoConta{"PadraoIncompleta", kContaEmailPadrao, true, false, {false},
                  "Necessário configurar corretamente os dados do e-mail padrão antes de usa-lo."},
        CasoConta{"UsuarioIncompleto", kContaEmailUsuario, true, true, {false},
                  "Necessário configurar corretamente os dados do e-mail do usuário antes de usa-lo."},
        // an account that is gone is refused, never replaced by the last one used
        CasoConta{"ContaInexistente", 99, true, true, {}, "A conta de e-mail selecionada para esse envio não existe. Selecione outra conta."},
        CasoConta{"CodigoSemConta", 0, true, true, {}, "A conta de e-mail informada para esse envio não existe. Selecione outra conta."}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Email, SpecialHostTurnsTheSenderNameIntoTheAddress)
{
    // The special host is set to the host the test accounts use, so this account falls under the
    // rule.
    Instalacao::GravaConfig(QStringLiteral("Online/EmailHostEspecial"), QStringLiteral("127.0.0.1"));
    TServidorSmtp srv(SmtpComTls());
    ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"));
    // The first send finds 'FAN' from the fixture and changes it to 'MAI'; the second finds 'MAI'
    // already there and must leave it alone.
    for (int i = 0; i < 2; ++i) {
        e->Memo1 = QStringLiteral("x");
        ASSERT_TRUE(e->EnviaEmailCompleto(QStringLiteral("c@x.test"), QString(), QString(), QStringLiteral("A"), {}, false,
                                          QStringLiteral("tpGeral"), kContaEmailPadrao));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MAIL_FROM FROM TAB_CON_FIG")).toString(), QStringLiteral("MAI"));
    }
    QByteArray cab;
    partesRecebidas(srv.Mensagens().last().dados, &cab);
    EXPECT_TRUE(cab.contains("From: \"loja@oficina.test\" <loja@oficina.test>")) << cab.toStdString();
}

TEST_F(Email, MakerMailboxesAreRoutedAsTheCallerAsks)
{
    Instalacao::GravaConfig(QStringLiteral("Online/EmailSuporte"), QStringLiteral("suporte@fab.test"));
    Instalacao::GravaConfig(QStringLiteral("Online/EmailGeral"), QStringLiteral("geral@fab.test"));
    Instalacao::GravaConfig(QStringLiteral("Online/EmailVendas"), QStringLiteral("vendas@fab.test"));
    Instalacao::GravaConfig(QStringLiteral("Online/EmailFuncionario"), QStringLiteral("ana@fab.test"));
    // This server accepts only the maker's user and password, and no account row is written: the
    // send has to take its login from the data module's fields set below.
    TServidorSmtp::Opcoes op;
    op.usuario = "sistema@fab.test";
    op.senha = SenhasTeste::Senha("fabricante");
    op.tls = TTls::StartTls;
    TServidorSmtp srv(op);
    b.dm->sUSEREMAIL = QStringLiteral("sistema@fab.test");
    b.dm->sPASSWORDEMAIL = SenhasTeste::SenhaTexto("fabricante");
    b.dm->sSMTPEMAIL = QStringLiteral("127.0.0.1");
    b.dm->sPORTAEMAIL = QString::number(srv.Porta());
    // Set to "N" on purpose: unlike the accounts in the tables, this one logs in whatever its flag
    // says, as the loop checks.
    b.dm->sAUTENTICAEMAIL = QStringLiteral("N");
    const struct {
        const char* para;
        QList<QByteArray> chegam;
    } casos[] = {
        {"suporte@fab.test;geral@fab.test", {"suporte@fab.test", "geral@fab.test"}},
        {"vendas@fab.test;geral@fab.test", {"vendas@fab.test", "geral@fab.test"}},
        {"quem@x.test;outro@x.test", {"geral@fab.test", "ana@fab.test", "suporte@fab.test", "vendas@fab.test"}},
        {"quem@x.test", {"quem@x.test"}},
    };
    for (const auto& c : casos) {
        e->Memo2 = QString::fromUtf8("Informações do sistema");
        ASSERT_TRUE(e->EnviaEmailInterno(QString::fromLatin1(c.para), QStringLiteral("PRINT SCREEN DO SISTEMA"), QString())) << c.para;
        EXPECT_EQ(srv.Mensagens().last().para, c.chegam) << c.para;
        EXPECT_EQ(srv.Mensagens().last().usuario, QByteArray("sistema@fab.test")); // the maker's account always logs in
        EXPECT_EQ(e->Memo2, QString::fromUtf8("Informações do sistema")); // kept
    }
    // Looks at the message of the last case only; the sender and the text are built alike for the
    // four.
    QByteArray cab;
    const auto partes = partesRecebidas(srv.Mensagens().last().dados, &cab);
    EXPECT_TRUE(cab.contains("From: \"AUTO CENTER SILVA LTDA<contato@silva.test>\" <sistema@fab.test>")) << cab.toStdString();
    // The body is compared still encoded, because partesRecebidas does not undo quoted-printable.
    // In UTF-8 "ç" is C3 A7 and "õ" is C3 B5. EnviaEmailCompleto, by contrast, strips the accents.
    EXPECT_TRUE(partes.value(QString()).contains("Informa=C3=A7=C3=B5es")); // accents kept, encoded
    EXPECT_EQ(Enviados(), 0);
    EXPECT_FALSE(srv.SenhaSemTls());
}

TEST_F(Email, DefaultSenderNeedsAnAtAndClearsItsBufferOnlyWhenSent)
{
    TServidorSmtp srv(SmtpComTls());
    ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"));
    e->Memo2 = QStringLiteral("backup");
    // The refusal comes before any send and keeps Memo2, so the user can correct the address
    // without losing the text. The next send uses that same text and only then is the buffer
    // emptied.
    EXPECT_FALSE(e->EnviaEmail(QStringLiteral("semarroba"), QStringLiteral("Backup"), QString()));
    EXPECT_EQ(b.msg.Textos().value(0), QStringLiteral("O e-mail deve conter \"@\". Corrigir o e-mail e tentar novamente."));
    EXPECT_EQ(e->Memo2, QStringLiteral("backup"));
    const QString zqv = Anexo(QStringLiteral("B.ZQV"), binario());
    ASSERT_TRUE(e->EnviaEmail(QStringLiteral("dono@x.test"), QStringLiteral("Backup"), zqv));
    EXPECT_TRUE(e->Memo2.isEmpty());
    QByteArray cab;
    EXPECT_EQ(partesRecebidas(srv.Mensagens().last().dados, &cab).value(QStringLiteral("B.ZQV")), binario());
    // This sender takes no argument for it and asks for a read receipt by itself. It also writes
    // no row to the send log.
    EXPECT_TRUE(cab.contains("Disposition-Notification-To: <loja@oficina.test>"));
    EXPECT_EQ(Enviados(), 0);
}

TEST_F(Email, AccountTestReportsEachStepAndNeverMailsThePassword)
{
    TServidorSmtp::Opcoes op;
    op.tls = TTls::StartTls;
    TServidorSmtp srv(op);
    QStringList log;
    // The account goes in as arguments, as typed on a form, so nothing needs to be stored first.
    // log receives the steps in the order they happen and is compared whole, leading spaces
    // included.
    ASSERT_TRUE(e->TestaConfigEmail(QStringLiteral("loja@oficina.test"), QStringLiteral("TESTE DE E-MAIL"), QString(),
                                    QStringLiteral("loja@oficina.test"), SenhasTeste::SenhaTexto("smtp"),
                                    QStringLiteral("loja@oficina.test"), QStringLiteral("127.0.0.1"), srv.Porta(), true, log));
    EXPECT_EQ(log, (QStringList{QStringLiteral("   CONECTADO AO SERVIDOR DE E-MAIL"), QStringLiteral("EXECUTANDO TESTE DE ENVIO"),
                                QString::fromUtf8("SUCESSO: Configuração de e-mail realizada.")}));
    const QByteArray corpo = partesRecebidas(srv.Mensagens().last().dados).value(QString());
    EXPECT_TRUE(corpo.contains("USUARIO: loja@oficina.test"));
    EXPECT_FALSE(corpo.contains("s3nh@"));
    EXPECT_TRUE(e->Memo1.isEmpty());

    // Cleared so that last() below can only be a line of the second run, the one with the wrong
    // password.
    log.clear();
    EXPECT_FALSE(e->TestaConfigEmail(QStringLiteral("loja@oficina.test"), QStringLiteral("TESTE DE E-MAIL"), QString(),
                                     QStringLiteral("loja@oficina.test"), QStringLiteral("outra"),
                                     QStringLiteral("loja@oficina.test"), QStringLiteral("127.0.0.1"), srv.Porta(), true, log));
    EXPECT_EQ(log.last(), QString::fromUtf8("   FALHA: Não foi possível enviar o e-mail de teste."));
    // The two outputs differ on purpose: log ends in a general failure line, while sRetornoSMTP
    // carries the explanation with the server's reply, here 535, the SMTP code for a refused
    // login.
    EXPECT_TRUE(e->sRetornoSMTP.startsWith(QString::fromUtf8("Não foi possível testar a configuração de e-mail.")));
    EXPECT_TRUE(e->sRetornoSMTP.contains(QStringLiteral("535")));
    EXPECT_FALSE(srv.SenhaSemTls());
}

TEST_F(Email, LooseAddressIsKeptInLowerCaseOnce)
{
    // Each side of the "@" needs at least one character that is not a blank, and nothing more is
    // asked: " @b" fails because its left side is only a space, while "x @y.com" passes with a
    // space inside.
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {{"a@b", true}, {" @b", false}, {"a@ ", false}, {"semarroba", false}, {"@", false}, {"x @y.com", true}};
    for (const auto& c : casos)
        EXPECT_EQ(TEmail::EmailValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;

    e->CadastraEmailAvulso(QStringLiteral("Joao.Silva@Exemplo.test"));
    e->CadastraEmailAvulso(QStringLiteral("joao.silva@exemplo.test"));
    e->CadastraEmailAvulso(QStringLiteral("   "));
    e->CadastraEmailAvulso(QStringLiteral("semarroba"));
    // Four calls leave one row: the second differs from the first only in capitals, and the blank
    // text and the one without "@" are dropped silently.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_MAIL) FROM TAB_MAIL_AVU")).toString(), QStringLiteral("joao.silva@exemplo.test"));
    // an address a customer already has is not loose
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI) VALUES (900, 'ANA', 'Ana@Cliente.test')"));
    // The customer's address is matched whatever the capitals on either side, so the count stays
    // at the one row from before.
    e->CadastraEmailAvulso(QStringLiteral("ANA@cliente.test"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MAIL_AVU")).toInt(), 1);
}

TEST(EmailTipos, NamesAreTheStoredOnesAndCaptionsTheShownOnes)
{
    using namespace EmailTipos;
    // Pins the numeric positions: an enumerator inserted earlier in the list would shift these and
    // fail here.
    EXPECT_EQ(int(StringToTipoEmail(QStringLiteral("tpCadCli"))), 16);
    EXPECT_EQ(int(StringToTipoEmail(QStringLiteral("tpRelatCli"))), 17);
    EXPECT_EQ(DevolveFiltroTipoEmail(TtipoEmails::tpCadCli), QStringLiteral("ENVIO FICHA DO CLIENTE"));
    EXPECT_EQ(int(StringToTipoEmail(QStringLiteral("tpNFSE"))), 22);
    EXPECT_TRUE(DevolveFiltroTipoEmail(TtipoEmails::tpNFSE).isEmpty());
    // Starts as true so that the false below proves the function set it. The names are
    // case-sensitive: "tpNFSE" is known and "tpNFSe" is not.
    bool ok = true;
    StringToTipoEmail(QStringLiteral("tpNFSe"), &ok);
    EXPECT_FALSE(ok);
    const QStringList nomes = EnumValuesToString().split(QLatin1Char(';'));
    // Stops the test if the sizes differ, since the loop indexes nomes up to the constant. The
    // loop then checks that text, number and position agree in both directions for each type.
    ASSERT_EQ(nomes.size(), kQtdTiposEmail);
    for (int i = 0; i < kQtdTiposEmail; ++i) {
        EXPECT_EQ(int(StringToTipoEmail(nomes[i])), i);
        EXPECT_EQ(TipoEmailToString(TtipoEmails(i)), nomes[i]);
    }
    EXPECT_EQ(nomes.first(), QStringLiteral("tpOS"));
    EXPECT_EQ(nomes.last(), QStringLiteral("tpSAT"));
}

} // namespace

namespace {

TEST_F(Email, AFailedLogAfterTheMessageLeftIsToldApartAndTheSendStandsAsDone)
{
    // The log is written only after the server has taken the message, and a message cannot be
    // called back. The send therefore still returns true, and the user gets one notice of its own
    // instead of the failure text.
    TServidorSmtp srv(SmtpComTls());
    ContaPadrao(srv, SenhasTeste::SenhaTexto("smtp"));
    e->Memo1 = QStringLiteral("x");
    // a kind text longer than its column: the log row is refused by the database
    ASSERT_TRUE(e->EnviaEmailCompleto(QStringLiteral("c@x.test"), QString(), QString(), QStringLiteral("A"),
                                      {Anexo(QStringLiteral("a.pdf"), "pdf")}, false, QString(60, QLatin1Char('k')),
                                      kContaEmailPadrao));
    EXPECT_EQ(srv.Mensagens().size(), 1);
    EXPECT_EQ(Enviados(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ANE_XOS_ENV")).toInt(), 0); // none left without its message
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QString::fromUtf8("O e-mail foi enviado, mas não foi possível registrá-lo")));
}

} // namespace

namespace {

// How the account's login meets the server, through the account test and through a mailing (two
// addresses, each a send of its own): a password goes only inside TLS, or in clear to the one
// server the user agreed to; without "Requer autenticação" no login goes at all. A mailing asks
// nothing itself (its window does, between runs): it sends in clear only where the user agreed.
struct CasoLogin {
    const char* nome;
    bool mala;        // a mailing; else the account test
    TTls tls;
    bool requerAut;   // the account's box
    bool concorda;    // the answer to the question about sending in clear (a mailing: given before)
    // Counted over the two sends of a case: answering No each time gives 2 questions and no
    // message, while one Yes gives 1 question and 2 messages, because the answer is remembered.
    int perguntas;    // questions over both sends
    int recebidas;    // messages the server took
    bool loga;        // the server saw the login
    bool senhaEmClaro;
};

class EmailLogin : public Email, public ::testing::WithParamInterface<CasoLogin> {
protected:
    // One send to sPara with the account as typed; true when the server took it.
    bool envia(const TServidorSmtp& srv, const QString& sPara, bool requerAut, QString& erro)
    {
        // Built in memory and passed directly, so these cases involve no account table. The user
        // and password are filled in even when requerAut is false, to show that only the box
        // decides whether they go.
        TContaSmtp conta;
        conta.sMail = conta.sUsuario = QStringLiteral("loja@oficina.test");
        conta.sSmtp = QStringLiteral("127.0.0.1");
        conta.iPorta = srv.Porta();
        conta.bAutentica = requerAut;
        conta.sSenha = SenhasTeste::SenhaTexto("smtp");
        if (GetParam().mala) {
            TEmail::TMensagemMala m;
            m.sAssunto = QStringLiteral("PROMOCAO");
            m.sTexto = QStringLiteral("Revisão com desconto.");
            // Starts as true so that a failure of the login has to set it to false; if the call
            // left it untouched, the check below would fail.
            bool doEndereco = true;
            const bool ok = e->EnviaMalaDireta(conta, QStringLiteral("SILVA"), sPara, m, erro, doEndereco);
            EXPECT_FALSE(!ok && doEndereco) << "a refused login is the run's, never the address's";
            return ok;
        }
        QStringList log;
        const bool ok = e->TestaConfigEmail(sPara, QStringLiteral("TESTE DE E-MAIL"), QString(), conta.sMail, conta.sSenha,
                                            conta.sUsuario, conta.sSmtp, conta.iPorta, requerAut, log);
        erro = e->sRetornoSMTP;
        return ok;
    }
    int perguntas() const
    {
        // Counts only the questions, since ditas holds the plain notices as well.
        int n = 0;
        for (const auto& d : b.msg.ditas)
            n += d.tipo == TTipoMensagem::Pergunta;
        return n;
    }
};

TEST_P(EmailLogin, APasswordGoesOnlyInsideTlsOrWhereTheUserAgreed)
{
    const CasoLogin c = GetParam();
    TServidorSmtp::Opcoes op;
    op.tls = c.tls;
    op.exigeAuth = c.requerAut;
    TServidorSmtp srv(op);
    ASSERT_TRUE(srv.Ouvindo());
    // Enough answers for one question at each send; where the first Yes is remembered, the second
    // is not used.
    b.msg.respostas = {c.concorda, c.concorda};
    if (c.mala && c.concorda)
        Instalacao::GravaConfig(QStringLiteral("Email/EmClaro/127.0.0.1_") + QString::number(srv.Porta()), true);
    QString erro;
    int ok = 0;
    for (const char* para : {"ana@cliente.test", "joao@cliente.test"})
        ok += envia(srv, QString::fromLatin1(para), c.requerAut, erro);

    EXPECT_EQ(ok, c.recebidas) << erro.toStdString();
    EXPECT_EQ(perguntas(), c.perguntas) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(srv.Mensagens().size(), c.recebidas);
    for (const auto& m : srv.Mensagens()) {
        EXPECT_EQ(m.usuario, c.loga ? QByteArray("loja@oficina.test") : QByteArray());
        // The link goes to TLS whenever the server offers it, even with the box unticked and no
        // login to protect.
        EXPECT_EQ(m.tls, c.tls != TTls::Nenhum);
    }
    EXPECT_EQ(srv.SenhaSemTls(), c.senhaEmClaro);
    if (c.perguntas > 0) {
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QString::fromUtf8(
            "O servidor de e-mail 127.0.0.1 não aceita conexão segura (TLS): o usuário e a senha da conta iriam pela rede sem proteção.")))
            << b.msg.ditas[0].texto.toStdString();
        EXPECT_EQ(b.msg.ditas[0].titulo, kPergunta);
    }
    // No message arrives only when the user did not agree, so erro holds the refusal of the second
    // send. bSemTlsRecusado tells the caller this cause without reading the text.
    if (c.recebidas == 0) {
        EXPECT_TRUE(erro.contains(QString::fromUtf8("o usuário e a senha não foram enviados"))) << erro.toStdString();
        EXPECT_TRUE(e->bSemTlsRecusado);
    }
    // srv is still listening here, so the new server gets another port on the same address and
    // with it another key.
    if (c.concorda && c.senhaEmClaro) {
        // the choice is that server's: another one without TLS is asked about again
        TServidorSmtp outro(op);
        // Emptied so that perguntas() counts only what the new server causes. The account test
        // asks once and hears No; the mailing asks nothing and refuses.
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        EXPECT_FALSE(envia(outro, QStringLiteral("ana@cliente.test"), true, erro));
        EXPECT_EQ(perguntas(), c.mala ? 0 : 1);
        EXPECT_FALSE(outro.SenhaSemTls());
    }
}

const CasoLogin kCasosLogin[] = {
    // a server without TLS: refused before the login, the user asked (by the account test) at each
    // send while he says No
    {"TesteSemTlsRecusado", false, TTls::Nenhum, true, false, 2, 0, false, false},
    {"MalaSemTlsNaoPergunta", true, TTls::Nenhum, true, false, 0, 0, false, false},
    // agreed: in clear to that server, asked once
    {"TesteSemTlsConcordou", false, TTls::Nenhum, true, true, 1, 2, true, true},
    {"MalaSemTlsJaConcordado", true, TTls::Nenhum, true, true, 0, 2, true, true},
    // STARTTLS: the login inside it, nothing asked
    {"TesteComStartTls", false, TTls::StartTls, true, false, 0, 2, true, false},
    {"MalaComStartTls", true, TTls::StartTls, true, false, 0, 2, true, false},
    // the box unticked: no login, though a user and password are typed, with or without TLS
    {"TesteSemCaixaSemTls", false, TTls::Nenhum, false, false, 0, 2, false, false},
    {"MalaSemCaixaSemTls", true, TTls::Nenhum, false, false, 0, 2, false, false},
    {"MalaSemCaixaComStartTls", true, TTls::StartTls, false, false, 0, 2, false, false},
};

// Takes the whole table, so a row added to kCasosLogin runs with no change here, as long as its
// nome is unique.
INSTANTIATE_TEST_SUITE_P(Casos, EmailLogin, ::testing::ValuesIn(kCasosLogin),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
