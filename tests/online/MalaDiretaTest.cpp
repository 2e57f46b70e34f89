// Bulk mailing over a real embedded database and the tests' SMTP server on 127.0.0.1: the queue
// of a run, what a failure keeps, what a resume sends, the batches and pauses, customers and
// suppliers kept apart, the unsent rows, the templates and the recipient filters.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "online/ContasEmail.h"
#include "online/FrmContasEmail.h"
#include "online/FrmMalaDireta.h"
#include "online/MalaDireta.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/SenhasTeste.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TServidorSmtp::Opcoes opcoesMala()
{
    TServidorSmtp::Opcoes o;
    o.tls = TServidorSmtp::TTls::StartTls;
    o.recusaPara = {"invalido@clientes.test"};
    return o;
}

class MalaDireta : public ::testing::Test {
protected:
    TTesteBanco b;
    TServidorSmtp srv{opcoesMala()};

    void SetUp() override
    {
        ASSERT_TRUE(srv.Ouvindo());
        Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_MAIL, CM_USR_MAIL, CM_SMTP, "
                             "CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD, CM_MAIL_PDR) VALUES (7, 'MARIA', 'MARIA', "
                             "'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, 'S', ?, 'N')"),
              {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
        b.dm->iCodLogado = b.dm->iCodUsr = 7;
        b.dm->sLogado = QStringLiteral("MARIA");
    }
    static QString endereco(int i) { return QStringLiteral("cliente%1@clientes.test").arg(i, 2, 10, QLatin1Char('0')); }
    void mensagem(TMalaDireta& m, int n)
    {
        m.sAssunto = QStringLiteral("PROMOÇÃO");
        m.sTexto = QStringLiteral("Revisão com desconto");
        for (int i = 1; i <= n; ++i)
            m.AdicionaEmail(endereco(i));
    }
    TMalaDireta::TResultado executa(TMalaDireta& m, int* esperas = nullptr, bool bEnviando = false)
    {
        return m.Executa({}, [esperas](int) {
            if (esperas)
                ++*esperas;
        }, {}, bEnviando);
    }
    int linhas(const QString& sStatus, int iCodGeral, bool bFornec = false)
    {
        return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MALA_DIR WHERE CM_STA_TUS = ? AND CM_COD_GERAL_ENV = ? AND "
                                      "COALESCE(CM_FORNEC, 'N') = ?"),
                       {sStatus, iCodGeral, bFornec ? QStringLiteral("S") : QStringLiteral("N")})
            .toInt();
    }
};

TEST_F(MalaDireta, EnderecoValido)
{
    const struct {
        const char* e;
        bool ok;
    } casos[] = {{"ana@oficina.com.br", true}, {" ana@oficina.com ", true}, {"ana@oficina", false},
                 {"@oficina.com", false},      {"ana@   ", false},           {"ana.oficina.com", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TMalaDireta::EmailValido(QString::fromLatin1(c.e)), c.ok) << c.e;
}

// The server stops serving at the 30th message: 29 sent, the run kept whole; once it serves
// again the resumed run sends the other 11, nobody twice.
TEST_F(MalaDireta, FalhaDoServidorGuardaAExecucaoERetoma)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 40);
    EXPECT_EQ(m.Enfileira(), 40);
    const int run = m.iCodGeral;
    srv.RecusaConexoesApartirDe(30);
    const TMalaDireta::TResultado r = executa(m);
    EXPECT_TRUE(r.bInterrompido);
    EXPECT_EQ(r.iOK, 29);
    EXPECT_EQ(linhas(QStringLiteral("OK"), run), 29);
    EXPECT_EQ(linhas(QStringLiteral("AGUARDANDO"), run), 11);
    EXPECT_FALSE(r.sMotivo.isEmpty());

    srv.RecusaConexoesApartirDe(0);
    TMalaDireta retoma(*b.dm, false);
    ASSERT_TRUE(retoma.Carrega(run));
    EXPECT_EQ(retoma.emails.size(), 11);
    EXPECT_EQ(retoma.sAssunto, QStringLiteral("PROMOÇÃO"));
    EXPECT_EQ(retoma.Enfileira(), 0); // the run holds its addresses already
    EXPECT_EQ(retoma.iCodGeral, run);
    const TMalaDireta::TResultado r2 = executa(retoma);
    EXPECT_FALSE(r2.bInterrompido);
    EXPECT_EQ(r2.iOK, 11);
    EXPECT_EQ(linhas(QStringLiteral("OK"), run), 40);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(srv.MensagensPara(endereco(i).toLatin1()), 1) << i;
}

// An address the server refuses is that row's failure alone; a resume tries it again, never the
// ones sent.
TEST_F(MalaDireta, EnderecoRecusadoNaoParaOsOutros)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 3);
    m.AdicionaEmail(QStringLiteral("invalido@clientes.test"));
    m.Enfileira();
    const TMalaDireta::TResultado r = executa(m);
    EXPECT_FALSE(r.bInterrompido);
    EXPECT_EQ(r.iOK, 3);
    EXPECT_EQ(r.iFalhas, 1);
    EXPECT_EQ(linhas(QStringLiteral("FALHA"), m.iCodGeral), 1);
    EXPECT_EQ(executa(m).iOK, 0);
    EXPECT_EQ(srv.Mensagens().size(), 3);
}

// A row a killed program left "ENVIANDO" goes again only when asked.
TEST_F(MalaDireta, EnviandoSoComOSim)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 2);
    m.Enfileira();
    b.Sql(QStringLiteral("UPDATE TAB_ENV_MALA_DIR SET CM_STA_TUS = 'ENVIANDO' WHERE CM_PARA_MAIL = ?"), {endereco(1)});
    EXPECT_EQ(m.Enviando(), 1);
    EXPECT_EQ(executa(m).iOK, 1);
    EXPECT_EQ(srv.MensagensPara(endereco(1).toLatin1()), 0);
    EXPECT_EQ(executa(m, nullptr, true).iOK, 1);
    EXPECT_EQ(srv.MensagensPara(endereco(1).toLatin1()), 1);
}

// Batches: 50 and 60 by default when blank; a batch of 0 pauses before every message; a pause of 0
// never waits.
TEST_F(MalaDireta, LotesEPausas)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 3);
    QString qtd, seg, pagina;
    ASSERT_TRUE(m.ConfereInicio(qtd, seg, pagina));
    EXPECT_EQ(qtd, QStringLiteral("50"));
    EXPECT_EQ(seg, QStringLiteral("60"));
    m.Enfileira();
    m.iQtd = 0;
    m.iSeg = 2;
    int esperas = 0;
    EXPECT_EQ(executa(m, &esperas).iOK, 3);
    EXPECT_EQ(esperas, 6); // two minutes before each of the three
    TMalaDireta z(*b.dm, false);
    mensagem(z, 3);
    z.Enfileira();
    z.iQtd = 1;
    z.iSeg = 0;
    esperas = 0;
    EXPECT_EQ(executa(z, &esperas).iOK, 3);
    EXPECT_EQ(esperas, 0);
    qtd = QStringLiteral("x");
    EXPECT_FALSE(m.ConfereInicio(qtd, seg, pagina));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Quantidade de e-mails a serem enviadas por intervalo, invalida."));
}

// A missing attachment stops the run before its first message, naming the file.
TEST_F(MalaDireta, AnexoAusenteParaAntes)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 2);
    b.inst.Escreve(QStringLiteral("folheto.pdf"), "pdf");
    ASSERT_TRUE(m.Anexa(b.inst.Caminho(QStringLiteral("folheto.pdf"))));
    EXPECT_EQ(m.anexos.first().iContentId, TMalaDireta::kBaseContentId);
    QFile::remove(b.inst.Caminho(QStringLiteral("folheto.pdf")));
    QString qtd, seg, pagina;
    EXPECT_FALSE(m.ConfereInicio(qtd, seg, pagina));
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(b.inst.Caminho(QStringLiteral("folheto.pdf"))));
    EXPECT_EQ(srv.Conexoes(), 0);
}

// The message as it goes: text, the HTML with its inline picture's content id.
TEST_F(MalaDireta, MensagemComHtmlEAnexo)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 1);
    b.inst.Escreve(QStringLiteral("logo.png"), "png");
    ASSERT_TRUE(m.Anexa(b.inst.Caminho(QStringLiteral("logo.png"))));
    m.bEnviarHtml = true;
    m.sHtml = QStringLiteral("<html><img src=\"cid:123456\"></html>");
    m.Enfileira();
    EXPECT_EQ(executa(m).iOK, 1);
    ASSERT_EQ(srv.Mensagens().size(), 1);
    const QByteArray d = srv.Mensagens().first().dados;
    EXPECT_TRUE(d.contains("text/plain"));
    EXPECT_TRUE(d.contains("text/html"));
    EXPECT_TRUE(d.contains("Content-ID: <123456>"));
}

// Customer and supplier runs count their codes apart; cancelling, resuming or deleting in one
// never touches the other's rows. Two runs at once get distinct codes.
TEST_F(MalaDireta, ClientesEFornecedoresSeparados)
{
    TMalaDireta cli(*b.dm, false), forn(*b.dm, true), outra(*b.dm, false);
    mensagem(cli, 2);
    mensagem(forn, 2);
    mensagem(outra, 1);
    cli.Enfileira();
    forn.Enfileira();
    outra.Enfileira();
    EXPECT_EQ(cli.iCodGeral, forn.iCodGeral); // counted apart
    EXPECT_NE(cli.iCodGeral, outra.iCodGeral);
    EXPECT_EQ(executa(forn).iOK, 2);
    EXPECT_EQ(linhas(QStringLiteral("AGUARDANDO"), cli.iCodGeral), 2);
    EXPECT_EQ(linhas(QStringLiteral("OK"), forn.iCodGeral, true), 2);
    EXPECT_EQ(cli.NaoEnviados(QDate(), QStringLiteral("TODAS")).size(), 3);
    EXPECT_EQ(forn.NaoEnviados(QDate(), QStringLiteral("TODAS")).size(), 0);
    EXPECT_EQ(forn.ExcluiNaoEnviados(b.dm->DataServidor()), 0);
    EXPECT_EQ(linhas(QStringLiteral("AGUARDANDO"), cli.iCodGeral), 2);
}

// "Excluir e-mails não enviados" names the date and deletes that date's unsent rows only.
TEST_F(MalaDireta, ExclusaoDoQueAPerguntaDiz)
{
    TMalaDireta m(*b.dm, false);
    mensagem(m, 3);
    m.Enfileira();
    const QDate hoje = b.dm->DataServidor();
    b.Sql(QStringLiteral("UPDATE TAB_ENV_MALA_DIR SET CM_DATA = ? WHERE CM_PARA_MAIL = ?"), {hoje.addDays(-3), endereco(3)});
    b.Sql(QStringLiteral("UPDATE TAB_ENV_MALA_DIR SET CM_STA_TUS = 'OK' WHERE CM_PARA_MAIL = ?"), {endereco(2)});
    EXPECT_TRUE(TMalaDireta::PerguntaExclusao(hoje).contains(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(m.ExcluiNaoEnviados(hoje), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MALA_DIR")).toInt(), 2);
}

// Templates: a name is a base name; saved and applied back; attachment sections 0 and 2 load only
// the first; a text template gives the plain body.
TEST_F(MalaDireta, Modelos)
{
    TMalaDireta m(*b.dm, false);
    for (const char* ruim : {"../fora", "a/b", "x\\y", "  "}) {
        EXPECT_FALSE(m.SalvaModelo(QString::fromLatin1(ruim))) << ruim;
    }
    QDir().mkpath(TMalaDireta::PastaModelos());
    b.inst.Escreve(QStringLiteral("foto.jpg"), "jpg");
    m.sTexto = QStringLiteral("linha 1\r\nlinha 2");
    m.sHtml = QStringLiteral("<b>oi</b>");
    ASSERT_TRUE(m.Anexa(b.inst.Caminho(QStringLiteral("foto.jpg"))));
    ASSERT_TRUE(m.SalvaModelo(s("Promoção")));
    TMalaDireta u(*b.dm, false);
    ASSERT_TRUE(u.Modelos().contains(s("Promoção.ini")));
    ASSERT_TRUE(u.UsaModelo(s("Promoção.ini")));
    EXPECT_EQ(u.sAssunto, s("Promoção"));
    EXPECT_EQ(u.sTexto, QStringLiteral("linha 1\r\nlinha 2\r\n"));
    EXPECT_EQ(u.sHtml, QStringLiteral("<b>oi</b>\r\n"));
    ASSERT_EQ(u.anexos.size(), 1);
    EXPECT_EQ(u.anexos.first().iContentId, TMalaDireta::kBaseContentId);

    QFile f(QDir(TMalaDireta::PastaModelos()).filePath(QStringLiteral("dois.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CONFIGURA]\r\nASSUNTO=X\r\n[ANEXO0]\r\nCAMINHO=" + b.inst.Caminho(QStringLiteral("foto.jpg")).toUtf8()
            + "\r\nCONTENTID=7\r\n[ANEXO2]\r\nCAMINHO=" + b.inst.Caminho(QStringLiteral("foto.jpg")).toUtf8() + "\r\n");
    f.close();
    ASSERT_TRUE(u.UsaModelo(QStringLiteral("dois.ini")));
    EXPECT_EQ(u.anexos.size(), 1);
    EXPECT_FALSE(u.UsaModelo(QStringLiteral("../dois.ini")));
    QFile t(QDir(TMalaDireta::PastaModelos()).filePath(QStringLiteral("simples.txt")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("corpo");
    t.close();
    ASSERT_TRUE(u.UsaModelo(QStringLiteral("simples.txt")));
    EXPECT_EQ(u.sTexto, QStringLiteral("corpo"));
    EXPECT_TRUE(u.anexos.isEmpty());
}

// Customers with two addresses give two, "nulo" or none give nothing; suppliers one each.
TEST_F(MalaDireta, FiltrosDeDestinatarios)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI, CM_MAIL2_CLI, CM_ATI_VO) VALUES "
                         "(101, 'A', 'a@x.com', 'a2@x.com', 'True')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI, CM_MAIL2_CLI, CM_ATI_VO) VALUES "
                         "(102, 'B', 'b@x.com', 'nulo', 'False')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (103, 'C')"));
    TMalaDireta m(*b.dm, false);
    EXPECT_EQ(m.FiltraClientes(TMalaDireta::TFiltroCli::Todos, 0, -1), 3);
    EXPECT_EQ(m.emails, (QStringList{QStringLiteral("a2@x.com"), QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}));
    EXPECT_EQ(m.FiltraClientes(TMalaDireta::TFiltroCli::Inativos, 0, -1), 1);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_MAIL_FOR) VALUES (101, 'F', 'f@x.com')"));
    TMalaDireta f(*b.dm, true);
    EXPECT_EQ(f.FiltraFornecedores(-1), 1);
}

} // namespace

// A new installation runs as the built-in user, who has no register row: once the default
// account is saved in its register, his bulk mail goes out through it; before, the run stops
// saying which account to register.
TEST(MalaDiretaUsuarioSistema, TheBuiltInUserSendsWithTheDefaultAccount)
{
    TTesteBanco b;
    TServidorSmtp srv{opcoesMala()};
    ASSERT_TRUE(srv.Ouvindo());
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    ASSERT_TRUE(b.dm->UsuarioSistema());

    {
        TMalaDireta m(*b.dm, false);
        m.sAssunto = QStringLiteral("PROMOÇÃO");
        m.sTexto = QStringLiteral("Revisão com desconto");
        m.AdicionaEmail(QStringLiteral("cliente01@clientes.test"));
        EXPECT_EQ(m.Enfileira(), 1);
        const TMalaDireta::TResultado r = m.Executa({}, [](int) {}, {}, false);
        EXPECT_TRUE(r.bInterrompido);
        EXPECT_TRUE(r.sMotivo.contains(QStringLiteral("conta de e-mail padrão"))) << r.sMotivo.toStdString();
        EXPECT_EQ(srv.MensagensPara("cliente01@clientes.test"), 0);
    }

    TContasEmail contas(*b.dm);
    TRegistroContaEmail padrao = contas.AbrePadrao();
    padrao.sMail = QStringLiteral("loja@oficina.test");
    padrao.sUsuario = QStringLiteral("loja@oficina.test");
    padrao.sSmtp = QStringLiteral("127.0.0.1");
    padrao.sPorta = QString::number(srv.Porta());
    padrao.sSenha = SenhasTeste::SenhaTexto("smtp");
    padrao.bReqAut = true;
    TContasEmail::TCampo campo = TContasEmail::TCampo::Nenhum;
    ASSERT_TRUE(contas.Salva(padrao, campo)) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();

    TMalaDireta m(*b.dm, false);
    m.sAssunto = QStringLiteral("PROMOÇÃO");
    m.sTexto = QStringLiteral("Revisão com desconto");
    for (int i = 2; i <= 4; ++i)
        m.AdicionaEmail(QStringLiteral("cliente%1@clientes.test").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(m.Enfileira(), 3);
    const TMalaDireta::TResultado r = m.Executa({}, [](int) {}, {}, false);
    EXPECT_FALSE(r.bInterrompido) << r.sMotivo.toStdString();
    EXPECT_EQ(r.iOK, 3);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(srv.MensagensPara(QStringLiteral("cliente%1@clientes.test").arg(i, 2, 10, QLatin1Char('0')).toLatin1()), 1) << i;
}

// The same road through the windows of a new installation: the default account typed in its
// register ("Salvar"), then the customers' bulk mail window: an address added by its box and
// Enter, the subject and text typed, "Iniciar envio" and its Yes. The message reaches the server.
TEST(MalaDiretaUsuarioSistema, TheBuiltInUserSendsThroughTheWindows)
{
    TTesteBanco b;
    TServidorSmtp srv{opcoesMala()};
    ASSERT_TRUE(srv.Ouvindo());
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    ASSERT_TRUE(b.dm->UsuarioSistema());
    {
        std::unique_ptr<QDialog> j;
        auto* conta = MostraJanela<TFrmCadEmailPadrao>(j, QStringLiteral("TFrmCadEmailPadrao"), *b.dm);
        ASSERT_NE(conta, nullptr);
        DigitaEm(conta->EdtEmail, QStringLiteral("loja@oficina.test"));
        DigitaEm(conta->EdtUsuario, QStringLiteral("loja@oficina.test"));
        DigitaEm(conta->EdtSmtp, QStringLiteral("127.0.0.1"));
        DigitaEm(conta->EdtPorta, QString::number(srv.Porta()));
        DigitaEm(conta->EdtSenha, SenhasTeste::SenhaTexto("smtp"));
        conta->ChkReqAut->setChecked(true);
        conta->BtnSalvar->click();
        EXPECT_FALSE(conta->isVisible()) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    }
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoMalaDirCli>(j, QStringLiteral("TFrmNovoMalaDirCli"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->EsperaUmMinuto = [] {};
    w->Paginas->setCurrentIndex(0);
    DigitaEm(w->EditEmailAdicional, QStringLiteral("cliente01@clientes.test"));
    QTest::keyClick(w->EditEmailAdicional, Qt::Key_Return);
    ASSERT_EQ(w->ListEmail->count(), 1);
    w->Paginas->setCurrentIndex(1);
    DigitaEm(w->EdtAssunto, QStringLiteral("PROMOCAO DE REVISAO"));
    EXPECT_EQ(w->EdtAssunto->text(), QStringLiteral("PROMOCAO DE REVISAO"));
    w->MemoTexto->setFocus();
    QTest::keyClicks(w->MemoTexto, QStringLiteral("Revisao com desconto"));
    w->Paginas->setCurrentIndex(2);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnIniciarEnvio->click();
    EXPECT_EQ(w->lblFazendo->text(), QStringLiteral("Envio concluído.")) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(srv.MensagensPara("cliente01@clientes.test"), 1);
}

namespace {

// A mail server without TLS: the pass stops before any login, the rows waiting, and asks nothing
// (the window does); once the user agreed for that server, the whole run goes.
TEST_F(MalaDireta, ServidorSemTlsParaAntesDoLoginSemPerguntar)
{
    TServidorSmtp claro({});
    ASSERT_TRUE(claro.Ouvindo());
    b.Sql(QStringLiteral("UPDATE TAB_CAD_USR SET CM_POR_TA = ? WHERE CM_COD_USR = 7"), {QString::number(claro.Porta())});
    TMalaDireta m(*b.dm, false);
    mensagem(m, 3);
    m.Enfileira();
    b.msg.respostas = {true};
    const TMalaDireta::TResultado r = executa(m);
    EXPECT_TRUE(r.bInterrompido);
    EXPECT_TRUE(r.bSemTls);
    EXPECT_EQ(r.sSmtp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(r.iPorta, claro.Porta());
    EXPECT_EQ(r.sMotivo, QString::fromUtf8("O servidor de e-mail não aceita conexão segura (TLS); o usuário e a senha não foram "
                                           "enviados. O envio foi interrompido e poderá ser retomado."));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("AGUARDANDO"), m.iCodGeral), 3);
    EXPECT_TRUE(claro.Mensagens().isEmpty());
    EXPECT_FALSE(claro.SenhaSemTls());

    Instalacao::GravaConfig(QStringLiteral("Email/EmClaro/127.0.0.1_") + QString::number(claro.Porta()), true);
    const TMalaDireta::TResultado r2 = executa(m);
    EXPECT_FALSE(r2.bInterrompido) << r2.sMotivo.toStdString();
    EXPECT_EQ(r2.iOK, 3);
    EXPECT_EQ(claro.Mensagens().size(), 3);
}

// The window's "INICIAR ENVIO" against a server without TLS: the user is asked; No stops the run
// with its rows waiting and no password on the wire, Yes resumes it and the choice is kept (the
// next run asks nothing).
TEST(MalaDiretaJanela, ServidorSemTlsPerguntaUmaVez)
{
    const struct {
        const char* nome;
        bool concorda;
    } casos[] = {{"recusado", false}, {"concordou", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        TServidorSmtp claro({});
        ASSERT_TRUE(claro.Ouvindo());
        ASSERT_TRUE(b.dm->UsuarioSistema());
        ContaPadraoSmtp(b, claro.Porta());
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmNovoMalaDirCli>(j, QStringLiteral("TFrmNovoMalaDirCli"), *b.dm);
        ASSERT_NE(w, nullptr);
        w->EsperaUmMinuto = [] {};
        const auto envia = [&](const QString& sPara, QList<bool> respostas) {
            w->Paginas->setCurrentIndex(0);
            DigitaEm(w->EditEmailAdicional, sPara);
            QTest::keyClick(w->EditEmailAdicional, Qt::Key_Return);
            w->Paginas->setCurrentIndex(1);
            DigitaEm(w->EdtAssunto, QStringLiteral("PROMOCAO DE REVISAO"));
            w->MemoTexto->setFocus();
            QTest::keyClicks(w->MemoTexto, QStringLiteral("Revisao com desconto"));
            w->Paginas->setCurrentIndex(2);
            b.msg.ditas.clear();
            b.msg.respostas = respostas;
            w->BtnIniciarEnvio->click();
        };
        envia(QStringLiteral("cliente01@clientes.test"), {true, c.concorda}); // send now?, then in clear?
        const QString ditas = b.msg.Textos().join(QStringLiteral(" | "));
        EXPECT_EQ(ditas.count(QStringLiteral("O servidor de e-mail 127.0.0.1 não aceita conexão segura (TLS)")), 1)
            << ditas.toStdString();
        EXPECT_EQ(claro.MensagensPara("cliente01@clientes.test"), c.concorda ? 1 : 0);
        EXPECT_EQ(claro.SenhaSemTls(), c.concorda);
        if (!c.concorda) {
            EXPECT_EQ(w->lblFazendo->text(), QStringLiteral("Envio interrompido."));
            EXPECT_TRUE(ditas.contains(QStringLiteral("O envio foi interrompido e poderá ser retomado."))) << ditas.toStdString();
            EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MALA_DIR WHERE CM_STA_TUS = 'AGUARDANDO'")).toInt(), 1);
            continue;
        }
        EXPECT_EQ(w->lblFazendo->text(), QStringLiteral("Envio concluído.")) << ditas.toStdString();
        w->BtnNovoEnvio->click();
        envia(QStringLiteral("cliente02@clientes.test"), {true});
        EXPECT_FALSE(b.msg.Textos().join(QStringLiteral(" | ")).contains(QStringLiteral("não aceita conexão segura")));
        EXPECT_EQ(claro.MensagensPara("cliente02@clientes.test"), 1);
    }
}

} // namespace
