// The SMS link and windows over a real embedded database and a loopback HTTP server playing the
// provider: the text encoding, the account's balance, one message sent now or scheduled with each
// reply, the control list's filters, status queries, cancellation and resend copies.
#include "context/DMPrincipal.h"
#include "context/LinkSMS.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "online/FrmSms.h"
#include "online/Sms.h"
#include "ui/AcoesLancamento.h"
#include "orders/SmsOs.h"
#include "support/Ambiente.h"
#include "support/PkiFiscal.h"
#include "support/RaizesTeste.h"
#include "support/ServidorHttp.h"
#include "support/ServidorSoap.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QUrlQuery>
#include <QPushButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

class Sms : public ::testing::Test {
protected:
    TTesteBanco b;
    TServidorHttp srv;

    void SetUp() override
    {
        Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), srv.Endereco());
        // the loopback provider speaks plain http: the shop agreed to it once
        Instalacao::GravaConfig(QStringLiteral("SMS/EnderecoEmClaro"), srv.Endereco());
        b.dm->iCodLogado = 7;
        b.dm->sLogado = QStringLiteral("MARIA");
    }
    void conta(const QString& sUsuario = QStringLiteral("oficina"), const QString& sSenha = QStringLiteral("s3gr3d0"))
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CFG_SMS (CM_COD_CFG_SMS, CM_USER, CM_PSWD) VALUES (1, ?, ?)"),
              {sUsuario, Instalacao::Cifra(sSenha)});
    }
    void responde(const QByteArray& caminho, const QByteArray& corpo, int atrasoMs = 0)
    {
        srv.Responde(caminho, {200, corpo, "text/plain", atrasoMs});
    }
    void ordem(int iCod, const QString& sTipo = QStringLiteral("OS"))
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, CM_VEC) "
                             "VALUES (?, ?, ?, 2, 'Maria da Silva', 'ABC1D23', 'GOL')"),
              {iCod, sTipo, iCod});
    }
    // The query of the n-th request made to a path, its values decoded.
    QUrlQuery pedido(const QByteArray& caminho, int n = 0)
    {
        int i = 0;
        for (const auto& p : std::as_const(srv.pedidos))
            if (p.caminho.startsWith(caminho) && i++ == n)
                return QUrlQuery(QString::fromLatin1(p.caminho.mid(p.caminho.indexOf('?') + 1)));
        return {};
    }
    int pedidos(const QByteArray& caminho)
    {
        int n = 0;
        for (const auto& p : std::as_const(srv.pedidos))
            n += p.caminho.startsWith(caminho) ? 1 : 0;
        return n;
    }
    QByteArray cru(const QByteArray& caminho, int n = 0)
    {
        int i = 0;
        for (const auto& p : std::as_const(srv.pedidos))
            if (p.caminho.startsWith(caminho) && i++ == n)
                return p.caminho;
        return {};
    }
    bool disse(const QString& texto)
    {
        for (const auto& d : std::as_const(b.msg.ditas))
            if (d.texto == texto)
                return true;
        return false;
    }
    QVariantMap linha(int iCod)
    {
        return b.Linha(QStringLiteral("SELECT * FROM TAB_ENV_SMS WHERE CM_COD_ENV_SMS = ?"), {iCod});
    }
    int linhasSms() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_SMS")).toInt(); }
    // A message opened on order 10 for the customer's number, the balance given.
    TEnvSms aberto(const QByteArray& saldo = "25")
    {
        responde("/api/consultarsaldo/", saldo);
        TEnvSms e(*b.dm);
        e.iCodOS = 10;
        e.iCodCli = 2;
        e.sCelular = QStringLiteral("11 98765 4321");
        e.sTipoSMS = QStringLiteral("ESP");
        return e;
    }
};

TEST_F(Sms, CodificacaoDoTexto)
{
    const struct {
        const char* texto;
        bool bQuery;
        const char* esperado;
    } casos[] = {{"Olá, mundo!", true, "Ol%E1%2C+mundo%21"},
                 {"Olá, mundo!", false, "Ol%E1%2C%20mundo%21"},
                 {"€", true, "%20AC"},
                 {"~", true, "%7E"},
                 {"a-b._C9", true, "a-b._C9"},
                 {"&=#?", true, "%26%3D%23%3F"}};
    for (const auto& c : casos)
        EXPECT_EQ(LinkSMS::TrataTextoSMS(s(c.texto), c.bQuery), QString::fromLatin1(c.esperado)) << c.texto;
}

// The balance: no account asks nothing; "-8" and a failed request are told and give nothing;
// "0" comes back as it stands; the login and password go encoded in the request.
TEST_F(Sms, SaldoDaConta)
{
    EXPECT_TRUE(LinkSMS::ConsultaCreditosSMS(*b.dm).isEmpty());
    EXPECT_TRUE(srv.pedidos.isEmpty());

    conta(QStringLiteral("ofi cina"), QStringLiteral("a&b=c #d"));
    responde("/api/consultarsaldo/", "0");
    EXPECT_EQ(LinkSMS::ConsultaCreditosSMS(*b.dm), QStringLiteral("0"));
    EXPECT_EQ(cru("/api/consultarsaldo/"), QByteArray("/api/consultarsaldo/?usuario=ofi%20cina&senha=a%26b%3Dc%20%23d"));
    EXPECT_TRUE(b.msg.aguarde.contains(QStringLiteral("Consultando...")));

    responde("/api/consultarsaldo/", "-8");
    EXPECT_TRUE(LinkSMS::ConsultaCreditosSMS(*b.dm).isEmpty());
    EXPECT_TRUE(disse(s("Usuário e senha inválidos. Verifique e tente novamente.")));

    srv.Responde("/api/consultarsaldo/", {500, "erro", "text/plain", 0});
    EXPECT_TRUE(LinkSMS::ConsultaCreditosSMS(*b.dm).isEmpty());
    EXPECT_TRUE(disse(s("Falha ao comunicar com serviço. Verifique a conexão com a internet o antivirus e firewall e tente "
                        "novamente.")));
}

// The provider reads the login from the query only, so it goes over https with the provider's
// certificate verified (one of an authority nobody trusts gets no request), and a plain-http
// address is asked about first: a no sends nothing, a yes is remembered for that address only.
TEST_F(Sms, OLoginSoPorConexaoSeguraOuComConsentimento)
{
    conta(QStringLiteral("oficina"), QStringLiteral("s3gr3d0"));
    ConfiaNaPkiDeTeste();
    const auto perguntas = [this] {
        int n = 0;
        for (const auto& d : std::as_const(b.msg.ditas))
            n += d.tipo == TTipoMensagem::Pergunta ? 1 : 0;
        return n;
    };
    const auto saldo = [this] {
        return LinkSMS::ComunicaSistemaSMS(*b.dm, QString(), QStringLiteral("/api/consultarsaldo/"),
                                           {{QStringLiteral("usuario"), QStringLiteral("oficina")},
                                            {QStringLiteral("senha"), QStringLiteral("s3gr3d0")}});
    };

    TServidorSoap seguro({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false});
    seguro.Responde("/api/consultarsaldo/", {200, "42", "text/plain", false});
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), seguro.Endereco(""));
    EXPECT_EQ(LinkSMS::ConsultaCreditosSMS(*b.dm), QStringLiteral("42"));
    EXPECT_EQ(perguntas(), 0);
    ASSERT_EQ(seguro.Pedidos().size(), 1);
    EXPECT_TRUE(seguro.Pedidos()[0].caminho.startsWith("/api/consultarsaldo/?usuario=oficina&senha=s3gr3d0"));

    TServidorSoap estranho({PkiFiscal().servidorEstranhoPem, PkiFiscal().servidorEstranhoChave, PkiFiscal().caPem, false, false});
    estranho.Responde("/api/consultarsaldo/", {200, "42", "text/plain", false});
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), estranho.Endereco(""));
    EXPECT_EQ(saldo(), QStringLiteral("Falha"));
    EXPECT_TRUE(estranho.Pedidos().isEmpty());
    EXPECT_EQ(perguntas(), 0);

    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), srv.Endereco());
    Instalacao::GravaConfig(QStringLiteral("SMS/EnderecoEmClaro"), QString());
    responde("/api/consultarsaldo/", "7");
    b.msg.respostas = {false};
    EXPECT_EQ(saldo(), QStringLiteral("Falha"));
    EXPECT_EQ(perguntas(), 1);
    EXPECT_TRUE(disse(s("O serviço de SMS não usa conexão segura (https): o usuário e a senha irão sem criptografia.\r"
                        "Deseja continuar mesmo assim?")));
    EXPECT_TRUE(srv.pedidos.isEmpty());
    b.msg.respostas = {true};
    EXPECT_EQ(saldo(), QStringLiteral("7"));
    EXPECT_EQ(saldo(), QStringLiteral("7"));
    EXPECT_EQ(perguntas(), 2);
    EXPECT_EQ(pedidos("/api/consultarsaldo/"), 2);

    // another plain address is asked about again
    TServidorHttp outro;
    outro.Responde("/api/consultarsaldo/", {200, "8", "text/plain", 0});
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), outro.Endereco());
    EXPECT_EQ(saldo(), QStringLiteral("Falha"));
    EXPECT_EQ(perguntas(), 3);
    EXPECT_TRUE(outro.pedidos.isEmpty());
}

// An unreachable provider and one that does not answer in time both give "Falha".
TEST_F(Sms, ProvedorInalcancavelOuLento)
{
    conta();
    const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada());
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), fechado);
    Instalacao::GravaConfig(QStringLiteral("SMS/EnderecoEmClaro"), fechado);
    EXPECT_EQ(LinkSMS::ComunicaSistemaSMS(*b.dm, QString(), QStringLiteral("/api/consultarsaldo/"), {}), QStringLiteral("Falha"));
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), srv.Endereco());
    Instalacao::GravaConfig(QStringLiteral("SMS/EnderecoEmClaro"), srv.Endereco());
    Instalacao::GravaConfig(QStringLiteral("SMS/TempoLimite"), 1);
    responde("/api/consultarsaldo/", "10", 2500);
    EXPECT_EQ(LinkSMS::ComunicaSistemaSMS(*b.dm, QString(), QStringLiteral("/api/consultarsaldo/"), {}), QStringLiteral("Falha"));
    // no address set: nothing is asked of anybody
    Instalacao::GravaConfig(QStringLiteral("SMS/Endereco"), QStringLiteral("ftp://x"));
    EXPECT_EQ(LinkSMS::ComunicaSistemaSMS(*b.dm, QString(), QStringLiteral("/api/consultarsaldo/"), {}), QStringLiteral("Falha"));
}

// The opening closes the window with its notice and makes no row without an account, with a
// balance that is empty, not a number or zero.
TEST_F(Sms, AberturaSemContaOuSemCreditos)
{
    {
        TEnvSms e = aberto();
        EXPECT_FALSE(e.Abre());
        EXPECT_TRUE(disse(s("Necessário configurar a conta de envio de SMS.")));
    }
    conta();
    const struct {
        const char* saldo;
        const char* aviso;
    } casos[] = {{"-8", "Não foi possível verificar sua conta/créditos. Verifique os campos usuário e senha nas configurações e "
                        "tente novamente."},
                 {"abc", "Não foi possível verificar sua conta/créditos. Verifique os campos usuário e senha e tente novamente."},
                 {"0", "Sem créditos para enviar SMS. Adquira créditos para enviar SMS clicando em comprar créditos."}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TEnvSms e = aberto(c.saldo);
        EXPECT_FALSE(e.Abre()) << c.saldo;
        EXPECT_TRUE(disse(s(c.aviso))) << c.saldo;
    }
    EXPECT_EQ(linhasSms(), 0);
}

// A vehicle-ready notice: the template filled, the row born "CD"; "OK 73310" makes it "EC" with the
// provider's number; the number goes without blanks and the text without accents, encoded.
TEST_F(Sms, EnviaAgoraAceito)
{
    conta();
    ordem(10);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO BOM', CM_TELS = '3333-4444 / 5555-6666'"));
    b.Sql(s("UPDATE TAB_PDR_SMS SET CM_TXT_PDR = 'Olá [CLIENTE], [VEICULO] [PLACA] pronto. [FANTASIA] [TELEFONE]' "
            "WHERE CM_TIP_PDR = 'ESP'"));
    TEnvSms e = aberto();
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.iCreditos, 25);
    EXPECT_EQ(linha(e.iCodSms).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("CD"));
    EXPECT_EQ(e.linha.sMsg, s("Olá Maria, GOL ABC1D23 pronto. AUTO BOM 3333-4444 "));
    responde("/api/enviasms/", "OK 73310");
    EXPECT_TRUE(e.EnviarAgora());
    const QVariantMap l = linha(e.iCodSms);
    EXPECT_EQ(l.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EC"));
    EXPECT_EQ(l.value(QStringLiteral("CM_NUM_PED")).toString(), QStringLiteral("73310"));
    EXPECT_EQ(l.value(QStringLiteral("CM_LOG_SIST")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(l.value(QStringLiteral("CM_MOT_IVO")).toString(), QStringLiteral("SMS Enviado(consultar)"));
    const QUrlQuery q = pedido("/api/enviasms/");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("para")), QStringLiteral("11987654321"));
    EXPECT_TRUE(cru("/api/enviasms/").contains("texto=Ola+Maria%2C+GOL+ABC1D23+pronto.+AUTO+BOM+3333-4444+&"));
    EXPECT_TRUE(disse(s("Mensagem[pedido nº:73310] encaminhada. Você pode consultar o status dessa SMS na aba: ADMINISTRAÇÃO > "
                        "CTRL. SMS.")));
    EXPECT_TRUE(b.msg.aguarde.contains(QStringLiteral("Enviando SMS...")));
}

// Each refused reply: the row "FA" with the reply's reason; "Falha" (no answer) tells nothing.
TEST_F(Sms, EnviaAgoraRecusado)
{
    conta();
    ordem(10);
    const struct {
        int status;
        const char* resposta;
        const char* motivo;
    } casos[] = {{200, "-7", "Sem créditos suficientes para realizar o envio."},
                 {200, "-2", "Formato de número de celular inválido."},
                 {200, " -9 ", "Data ou hora de agendamento inválidos."},
                 {500, "erro", ""}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TEnvSms e = aberto();
        ASSERT_TRUE(e.Abre());
        srv.Responde("/api/enviasms/", {c.status, c.resposta, "text/plain", 0});
        EXPECT_FALSE(e.EnviarAgora());
        const QVariantMap l = linha(e.iCodSms);
        EXPECT_EQ(l.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("FA")) << c.resposta;
        EXPECT_EQ(l.value(QStringLiteral("CM_MOT_IVO")).toString(), s(c.motivo)) << c.resposta;
        EXPECT_EQ(disse(s(c.motivo)), *c.motivo != 0) << c.resposta;
    }
}

// 160 characters are refused before any request; 159 go out.
TEST_F(Sms, LimiteDeCaracteres)
{
    conta();
    ordem(10);
    TEnvSms e = aberto();
    ASSERT_TRUE(e.Abre());
    e.linha.sMsg = QString(160, QLatin1Char('a'));
    responde("/api/enviasms/", "OK 1");
    EXPECT_FALSE(e.EnviarAgora());
    EXPECT_TRUE(disse(s("A mensagem a ser enviada contem mais de 160 caracteres.")));
    EXPECT_EQ(pedidos("/api/enviasms/"), 0);
    e.linha.sMsg.chop(1);
    EXPECT_TRUE(e.EnviarAgora());
    EXPECT_EQ(pedido("/api/enviasms/").queryItemValue(QStringLiteral("texto")).size(), 159);
    bool excede = false;
    EXPECT_EQ(TEnvSms::Contador(QString(161, QLatin1Char('x')), &excede), QStringLiteral("161/160"));
    EXPECT_TRUE(excede);
}

// A schedule: "AG" with the provider's number; date and time in the request, the number without
// its blank, the accents kept as codes.
TEST_F(Sms, Agendamento)
{
    conta();
    ordem(10);
    TEnvSms e = aberto();
    ASSERT_TRUE(e.Abre());
    e.linha.sMsg = s("Revisão amanhã");
    e.linha.dAge = QDate(2026, 12, 31);
    e.linha.sHorAge = QStringLiteral("09:30");
    responde("/api/enviasms/", "OK 555");
    EXPECT_TRUE(e.Agendar());
    EXPECT_EQ(linha(e.iCodSms).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("AG"));
    const QByteArray r = cru("/api/enviasms/");
    EXPECT_TRUE(r.contains("para=11987654321&")) << r.constData();
    EXPECT_TRUE(r.contains("texto=Revis%E3o+amanh%E3&")) << r.constData();
    EXPECT_TRUE(r.endsWith("&hora=09%3A30&data=31%2F12%2F2026")) << r.constData();
}

// A loose message opens with the number's notice and no row; once filled, it is saved and sent.
TEST_F(Sms, MensagemAvulsa)
{
    conta();
    ordem(10);
    TEnvSms e = aberto();
    e.sCelular.clear();
    e.iCodCli = -1;
    e.sTipoSMS = QStringLiteral("AVU");
    EXPECT_TRUE(e.Abre());
    EXPECT_FALSE(e.bSalva);
    EXPECT_TRUE(disse(s("Necessário preencher o campo CELULAR.")));
    EXPECT_EQ(linhasSms(), 0);
    e.linha.sNumCel = QStringLiteral("11987654321");
    e.linha.sMsg = QStringLiteral("Oi");
    responde("/api/enviasms/", "OK 9");
    EXPECT_TRUE(e.EnviarAgora());
    EXPECT_EQ(linha(e.iCodSms).value(QStringLiteral("CM_TIP_SMS")).toString(), QStringLiteral("AVU"));
}

// The status rules, a later match overriding an earlier one.
TEST_F(Sms, RegrasDeSituacao)
{
    const struct {
        const char* resposta;
        const char* atual;
        const char* status;
        const char* motivo;
    } casos[] = {{"Entregue", "EC", "EV", "A mensagem foi entregue ao destinatário."},
                 {"Não entregue", "EC", "FA", "A mensagem não pôde ser entregue."},
                 {"Pendente", "AG", "EC", "A mensagem está na fila aguardando o envio."},
                 {"30/12/2026 10:00:00 agendada", "EC", "AG", "Agendada para:30/12/2026 10:00"},
                 {"-10", "AG", "CA", "Mensagem inexistente ou com data de histórico expirada."},
                 {"-10", "EC", "EC", "Mensagem inexistente ou com data de histórico expirada."}};
    for (const auto& c : casos) {
        QString st, motivo;
        ASSERT_TRUE(::Sms::RegraStatus(s(c.resposta), QString::fromLatin1(c.atual), st, motivo)) << c.resposta;
        EXPECT_EQ(st, QString::fromLatin1(c.status)) << c.resposta;
        EXPECT_EQ(motivo, s(c.motivo)) << c.resposta;
    }
    QString st, motivo;
    EXPECT_FALSE(::Sms::RegraStatus(QStringLiteral("Falha"), QStringLiteral("EC"), st, motivo));
}

class SmsControle : public Sms {
protected:
    void envio(int iCod, const QString& sStatus, const QString& sPed, const QString& sCel = QStringLiteral("11987654321"),
               const QDate& dCad = QDate(2026, 12, 10))
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_NUM_CEL, CM_COD_CLI, CM_MSG, CM_DAT_CAD, "
                             "CM_NUM_PED, CM_COD_OS, CM_TIP_SMS, CM_LOG_SIST) VALUES (?, ?, ?, 2, 'Oi', ?, ?, 10, 'ESP', 'MARIA')"),
              {iCod, sStatus, sCel, dCad, sPed});
    }
    QList<int> chaves(const TCtrEnvSMS& c)
    {
        QList<int> r;
        for (const auto& l : c.linhas)
            r << l.iCodigo;
        return r;
    }
};

namespace {
// Takes the pages the window asks the browser to open.
class TNavegadorSms : public QObject {
    Q_OBJECT
public:
    TNavegadorSms() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abre"); }
    ~TNavegadorSms() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> abertas;
public slots:
    void abre(const QUrl& url) { abertas << url; }
};
} // namespace

// "Salvar em *.CSV" writes the grid as it stands, ";"-separated; "Instruções" opens the manual's
// topic and the reference guide on the maker's site, or says so when the site is not set.
TEST_F(SmsControle, CsvEInstrucoes)
{
    envio(1, QStringLiteral("EC"), QStringLiteral("12"));
    envio(2, QStringLiteral("FA"), QStringLiteral("13"));
    TFrmCtrEnvSMS ctr(*b.dm);
    ctr.ChkIgnorarPeriodo->setChecked(true);
    ctr.show();
    ctr.Filtra();
    ASSERT_EQ(ctr.GridSMS->model()->rowCount(), 2);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sms.csv"));
    ASSERT_TRUE(ctr.SalvaCSV(caminho));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].count(QLatin1Char(';')), ctr.GridSMS->model()->columnCount() - 1);
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("11987654321")));

    QList<QAction*> itens = ctr.PopInstrucoes->actions();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(ctr.BtnInstrucoes->menu(), ctr.PopInstrucoes);
    b.msg.ditas.clear();
    itens[0]->trigger();
    itens[1]->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não foi possível abrir o manual passo-a-passo."),
                                           s("Não foi possível abrir o browser(navegador) para assistir a video aula.")}));
    Instalacao::GravaConfig(s("Online/Site"), s("https://www.zavor.test/"));
    TNavegadorSms navegador;
    itens[0]->trigger();
    itens[1]->trigger();
    ASSERT_EQ(navegador.abertas.size(), 2);
    EXPECT_EQ(navegador.abertas[0].toString(), s("https://www.zavor.test/passoapasso/mostrapasso.php?cod=302"));
    EXPECT_EQ(navegador.abertas[1].toString(), s("https://www.zavor.test/video-aula/administracao/adm-ctrl-sms.asp"));
}

// "Nº Pedido:" begins with the text, "Celular:" contains it; "CD" rows never appear nor count.
TEST_F(SmsControle, Filtros)
{
    envio(1, QStringLiteral("EC"), QStringLiteral("12"));
    envio(2, QStringLiteral("EV"), QStringLiteral("123"));
    envio(3, QStringLiteral("FA"), QStringLiteral("1234"), QStringLiteral("21999990000"));
    envio(4, QStringLiteral("AG"), QStringLiteral("312"));
    envio(5, QStringLiteral("CD"), QStringLiteral("12"));
    envio(6, QStringLiteral("CA"), QStringLiteral("77"), QStringLiteral("11987654321"), QDate(2025, 1, 1));
    TCtrEnvSMS c(*b.dm);
    c.filtro.de = QDate(2026, 12, 1);
    c.filtro.ate = QDate(2026, 12, 31);
    c.filtro.sNumPed = QStringLiteral("12");
    c.Filtra();
    EXPECT_EQ(chaves(c), (QList<int>{1, 2, 3}));
    c.filtro.sNumPed.clear();
    c.filtro.sCelular = QStringLiteral("9999");
    c.Filtra();
    EXPECT_EQ(chaves(c), (QList<int>{3}));
    c.filtro.sCelular.clear();
    c.filtro.sStatus = QStringLiteral("EV");
    c.Filtra();
    EXPECT_EQ(chaves(c), (QList<int>{2}));
    EXPECT_EQ(c.iTotal, 4); // the radio does not restrict the counts; "CD" and the older row are out
    EXPECT_EQ(c.iTotEnc + c.iTotEnv + c.iTotFalha + c.iTotAge, 4);
    c.filtro.sStatus.clear();
    c.filtro.bIgnorarPeriodo = true;
    c.Filtra();
    EXPECT_EQ(chaves(c), (QList<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(c.iTotCanc, 1);
    QDate de, ate;
    TCtrEnvSMS::PeriodoDoMes(2, 2016, de, ate);
    EXPECT_EQ(ate, QDate(2016, 2, 29));
}

// The single query keeps a scheduled row "AG" on "Pendente"; the pass over all makes it "EC".
// "-10" cancels a scheduled row. Each request carries the provider's number.
TEST_F(SmsControle, ConsultaDeSituacao)
{
    conta();
    envio(1, QStringLiteral("AG"), QStringLiteral("100"));
    envio(2, QStringLiteral("EC"), QStringLiteral("200"));
    envio(3, QStringLiteral("EV"), QStringLiteral("300"));
    TCtrEnvSMS c(*b.dm);
    c.filtro.bIgnorarPeriodo = true;
    c.Filtra();
    responde("/api/ConsultaEnvio/", "Pendente");
    c.ConsultarSituacao(0);
    EXPECT_EQ(linha(1).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("AG"));
    EXPECT_EQ(linha(1).value(QStringLiteral("CM_MOT_IVO")).toString(), s("A mensagem está na fila aguardando o envio."));
    EXPECT_EQ(pedido("/api/ConsultaEnvio/").queryItemValue(QStringLiteral("nr_pedido")), QStringLiteral("100"));
    c.ConsultarSituacao(2);
    EXPECT_TRUE(disse(s("Você só pode consultar mensagens agendadas, encaminhadas e com número de pedido preenchido.")));
    EXPECT_EQ(pedidos("/api/ConsultaEnvio/"), 1);

    responde("/api/consultarsaldo/", "5");
    c.Filtra();
    c.AtualizarSituacao();
    EXPECT_EQ(linha(1).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EC"));
    EXPECT_EQ(linha(2).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EC"));
    EXPECT_EQ(pedidos("/api/ConsultaEnvio/"), 3); // the sent row is not asked
    EXPECT_TRUE(disse(s("Atualização de situação concluída.")));

    b.Sql(QStringLiteral("UPDATE TAB_ENV_SMS SET CM_STA_TUS = 'AG' WHERE CM_COD_ENV_SMS = 1"));
    c.Filtra();
    responde("/api/ConsultaEnvio/", "-10");
    c.ConsultarSituacao(0);
    EXPECT_EQ(linha(1).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("CA"));
    c.ConsultarSituacao(1);
    EXPECT_EQ(linha(2).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EC"));
    // a stale list does not undo what another station wrote
    c.Filtra();
    b.Sql(QStringLiteral("UPDATE TAB_ENV_SMS SET CM_STA_TUS = 'EV' WHERE CM_COD_ENV_SMS = 2"));
    responde("/api/ConsultaEnvio/", "Pendente");
    c.ConsultarSituacao(1);
    EXPECT_EQ(linha(2).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EV"));
}

TEST_F(SmsControle, CancelamentoDoAgendamento)
{
    conta();
    envio(1, QStringLiteral("EC"), QStringLiteral("100"));
    envio(2, QStringLiteral("AG"), QStringLiteral("200"));
    TCtrEnvSMS c(*b.dm);
    c.filtro.bIgnorarPeriodo = true;
    c.Filtra();
    c.CancelarAgendamento(0);
    EXPECT_TRUE(disse(s("Só é possível cancelar o agendamento para SMS´s agendadas.")));
    EXPECT_EQ(pedidos("/api/cancelaenvio/"), 0);
    responde("/api/cancelaenvio/", "OK");
    c.CancelarAgendamento(1);
    EXPECT_EQ(linha(2).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("CA"));
    EXPECT_EQ(linha(2).value(QStringLiteral("CM_MOT_IVO")).toString(), s("Agendamento cancelado com sucesso."));
    EXPECT_EQ(pedido("/api/cancelaenvio/").queryItemValue(QStringLiteral("nr_pedido")), QStringLiteral("200"));
}

// Two resends of one row: a copy each, born "CD" and hidden from the list, each sent on its own
// with its own provider number; the original row keeps its status.
TEST_F(SmsControle, ReenvioFazUmaCopiaPorVez)
{
    b.dm->iCodLogado = -1; // the built-in user, who holds every right
    conta();
    ordem(10);
    envio(1, QStringLiteral("FA"), QString());
    TCtrEnvSMS c(*b.dm);
    c.filtro.bIgnorarPeriodo = true;
    c.Filtra();
    const int a = c.CopiaParaReenvio(0);
    const int d = c.CopiaParaReenvio(0);
    ASSERT_GT(a, 0);
    ASSERT_GT(d, 0);
    EXPECT_NE(a, d);
    c.Filtra();
    EXPECT_EQ(c.linhas.size(), 1);
    int n = 500;
    for (int chave : {a, d}) {
        TEnvSms e = aberto();
        e.iCodSms = chave;
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(e.linha.sMsg, QStringLiteral("Oi"));
        responde("/api/enviasms/", "OK " + QByteArray::number(++n));
        EXPECT_TRUE(e.EnviarAgora());
    }
    EXPECT_EQ(linha(a).value(QStringLiteral("CM_NUM_PED")).toString(), QStringLiteral("501"));
    EXPECT_EQ(linha(d).value(QStringLiteral("CM_NUM_PED")).toString(), QStringLiteral("502"));
    EXPECT_EQ(linha(1).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("FA"));
}

// The order's SMS menu: a number of 9 characters enables its entry and is handed over without
// punctuation, 8 or fewer disable it; a service order's kind is "ESP", a budget's "ESPO", and a
// budget's earlier "ESPO" notice is not found by the "ESP" look-up.
TEST_F(Sms, MenuDaOrdem)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TC1_CLI, CM_TC2_CLI) VALUES (2, 'MARIA', "
                         "'9999-9999', '1234-567')"));
    ordem(10);
    ordem(11, QStringLiteral("OC"));
    TSmsOs sms(*b.dm);
    TSmsOs::TCelular c1, c2;
    sms.LeCelulares(2, c1, c2);
    EXPECT_TRUE(c1.bAtivo);
    EXPECT_EQ(c1.sNumero, QStringLiteral("99999999"));
    EXPECT_EQ(c1.sTexto, QStringLiteral("9999-9999"));
    EXPECT_FALSE(c2.bAtivo);
    EXPECT_EQ(c2.sTexto, s("Cel 2: não cadastrado"));
    sms.LeCelulares(99, c1, c2);
    EXPECT_EQ(c1.sTexto, s("Cel 1: não cadastrado"));
    EXPECT_EQ(sms.TipoDoDocumento(10), QStringLiteral("ESP"));
    EXPECT_EQ(sms.TipoDoDocumento(11), QStringLiteral("ESPO"));
    b.Sql(QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_COD_OS, CM_TIP_SMS) VALUES (1, 'EC', 11, 'ESPO')"));
    EXPECT_EQ(sms.AvisoAnterior(11, QStringLiteral("ESP")), -1);
    EXPECT_EQ(sms.AvisoAnterior(11, QStringLiteral("ESPO")), 1);
}

// The budget's options window: an earlier "ESPO" or "AVU" notice of the budget is told in the
// budget's words (the second phone's as the Part has it); an order's "ESP" one in the order's.
TEST_F(Sms, AvisosAnterioresDoOrcamento)
{
    ordem(10);
    ordem(11, QStringLiteral("OC"));
    b.Sql(QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_COD_OS, CM_TIP_SMS) VALUES (1, 'EC', 11, 'ESPO')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_COD_OS, CM_TIP_SMS) VALUES (2, 'EC', 11, 'AVU')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_COD_OS, CM_TIP_SMS) VALUES (3, 'EC', 10, 'ESP')"));
    TSmsOs sms(*b.dm);
    const struct {
        std::function<void()> envia;
        const char* nota;
    } casos[] = {
        {[&] { sms.EnviaCelular(nullptr, 11, 2, QStringLiteral("99999999"), QStringLiteral("ESPO")); },
         "NOTA: Você já enviou uma SMS de ORÇAMENTO PRONTO para esse cliente referente a esse ORÇAMENTO."},
        {[&] { sms.EnviaCelular(nullptr, 11, 2, QStringLiteral("99999999"), QStringLiteral("ESPO"), true); },
         "NOTA: Você já enviou uma SMS de ORÇAMENTO PRONTO para esse cliente referente a essa OS."},
        {[&] { sms.EnviaAvulsa(nullptr, 11); }, "NOTA: Você já enviou uma SMS AVULSA para esse cliente referente a esse ORÇAMENTO."},
        {[&] { sms.EnviaCelular(nullptr, 10, 2, QStringLiteral("99999999"), QStringLiteral("ESP")); },
         "NOTA: Você já enviou uma SMS de VEÍCULO PRONTO para esse cliente referente a essa OS."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        c.envia(); // no account: the send window closes with its notice
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().texto, s(c.nota));
    }
    EXPECT_EQ(linhasSms(), 3);
}

// The account window's logic keeps the password encrypted, never in clear.
TEST_F(Sms, ContaGuardaSenhaCifrada)
{
    TCfgSms cfg(*b.dm);
    cfg.Abre();
    cfg.sUsuario = QStringLiteral("oficina");
    cfg.sSenha = QStringLiteral("p@ss w0rd");
    ASSERT_TRUE(cfg.Salva());
    const QString guardada = b.Valor(QStringLiteral("SELECT CM_PSWD FROM TAB_CFG_SMS")).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("p@ss")));
    LinkSMS::TContaSMS c;
    ASSERT_TRUE(LinkSMS::LeContaSMS(*b.dm, c));
    EXPECT_EQ(c.sSenha, QStringLiteral("p@ss w0rd"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFG_SMS")).toInt(), 1);
}

} // namespace

namespace {

// The road from an order: the SMS menu's "Cel 1", the send window opened on the vehicle-ready
// notice and "Enviar Agora" to the provider ("EC"); the control list then asks its status and the
// row is "EV". The launcher's "Ctrl. SMS" and both "Mala Direta" buttons are in the program.
TEST_F(Sms, CaminhoDaOrdemAoControle)
{
    for (const auto& [nome, codigo] : {std::pair{"BtnCtrSms", 68}, std::pair{"btnMaladireta", 3}, std::pair{"btnMaladirfor", 17}}) {
        const TAcaoLancamento* a = AcoesLancamento::Procura(QString::fromLatin1(nome));
        ASSERT_TRUE(a) << nome;
        EXPECT_TRUE(a->Disponivel()) << nome;
        EXPECT_EQ(a->codigo, codigo) << nome;
    }
    b.dm->iCodLogado = -1;
    b.dm->sLogado = QStringLiteral("SISTEMA");
    conta();
    ordem(10);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TC1_CLI) VALUES (2, 'MARIA', '(11)98765-4321')"));
    responde("/api/consultarsaldo/", "12");
    responde("/api/enviasms/", "OK 73310");
    auto& escolha = TSmsOs::Escolha();
    const auto antes = escolha;
    escolha = [](QMenu& menu) { return menu.findChild<QAction*>(QStringLiteral("Cel1")); };
    // the send window, once open, sends at once
    QTimer envia;
    QObject::connect(&envia, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TFrmEnvSms*>(QApplication::activeModalWidget());
        if (w && w->Logica().bSalva) {
            envia.stop();
            w->BtnEnviarAgora->click();
        }
    });
    envia.start(10);
    TSmsOs(*b.dm).MostraMenu(nullptr, 10, -1, false);
    escolha = antes;
    ASSERT_EQ(linhasSms(), 1);
    const int chave = b.Valor(QStringLiteral("SELECT CM_COD_ENV_SMS FROM TAB_ENV_SMS")).toInt();
    EXPECT_EQ(linha(chave).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EC"));
    EXPECT_EQ(pedido("/api/enviasms/").queryItemValue(QStringLiteral("para")), QStringLiteral("11987654321"));

    TFrmCtrEnvSMS ctr(*b.dm);
    ctr.show();
    ASSERT_EQ(ctr.Logica().linhas.size(), 1);
    responde("/api/ConsultaEnvio/", "Entregue");
    ctr.GridSMS->setCurrentIndex(ctr.GridSMS->model()->index(0, 0));
    ctr.PopupSMS->findChild<QAction*>(QStringLiteral("ConsultarSituacao"))->trigger();
    EXPECT_EQ(linha(chave).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("EV"));
    EXPECT_EQ(ctr.Logica().iTotEnv, 1);
}

} // namespace

#include "SmsTest.moc"
