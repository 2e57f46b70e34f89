// The postal-code lookup against recorded answers of both services served on loopback, and the
// street-type split the address forms apply to its street.
#include "customers/CadCli.h"
#include "customers/EndCobr.h"
#include "customers/FrmTrataTipoLogradouro.h"
#include "customers/TrataTipoLogradouro.h"
#include "services/CadSeg.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/RespostasCep.h"
#include "support/ServidorHttp.h"

#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests compare this text whole, the \r between its sentences included, so a change of wording or
// of line break in the lookup's notice must be made here too.
const QString kFalha = QStringLiteral(
    "Não foi possível utilizar o serviço de consulta de CEP.\rVerifique sua conexão com internet, "
    "configurações de rede do computador, anti-virus e tente novamente.");
const QString kVerifique = QStringLiteral(
    "Verifique os dados do endereço, pois podem existir erros nas informações retornadas.");

// The configuration holds only the host of the second service. An answer is registered under
// exactly this path, so the lookup has to add the path itself to reach it.
const QByteArray kCaminho2 = "/site/webservice.php/ws/cep";

// Gives each test two separate loopback servers, so that the requests each service received can be
// counted apart. SetUp points the configuration at both. A test that needs a service down
// overwrites the setting afterwards, while the server itself stays alive and its request list
// stays empty.
class Cep : public ::testing::Test {
protected:
    TTesteBanco b;
    TServidorHttp servico1, servico2;
    void SetUp() override
    {
        // The first service is configured as a full address with its path, the second as a host
        // alone, so tests that redirect them must write the two settings differently.
        Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), servico1.Endereco(QStringLiteral("/web_cep.php")));
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), servico2.Endereco());
        Instalacao::GravaConfig(QStringLiteral("CEP/Usuario"), QStringLiteral("OFICINA"));
        // The & makes escaping visible: it must reach the login header as it is and the XML body
        // as &amp;.
        Instalacao::GravaSegredo(QStringLiteral("CEP/Senha"), QStringLiteral("s&gredo"));
        // Has to stay well under the 3000 ms by which some answers are delayed, or those answers
        // would arrive in time and the slow cases would test nothing.
        Instalacao::GravaConfig(QStringLiteral("CEP/TempoLimite"), 1);
    }
    // With the defaults the body is served at once with status 200. Calling it again sets another
    // answer for the same path.
    void Servico1(const QByteArray& corpo, int status = 200, int atrasoMs = 0)
    {
        servico1.Responde("/web_cep.php", {status, corpo, "text/xml; charset=iso-8859-1", atrasoMs});
    }
    // Takes only the inner text, which RespostaServico2 wraps in the service's envelope. It has no
    // delay, so a case with a slow second service calls Responde directly.
    void Servico2(const QString& retorno, int status = 200)
    {
        servico2.Responde(kCaminho2, {status, RespostaServico2(retorno), "text/xml; charset=utf-8", 0});
    }
};

// The sign is removed before sending: 01310-100 goes out as 01310100. An address from the first
// service ends the lookup, so the second receives nothing, and the first one's spelling is kept
// without turning it into capitals. The advice to check the address appears even on success.
TEST_F(Cep, FirstServiceAnswersTheCodeTypedWithSignsSentAsEightDigits)
{
    Servico1(RespostaServico1(QStringLiteral("1")));
    const std::optional<TEnderecoCEP> e = b.dm->PesquisaCEP(QStringLiteral("01310-100"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sRua, QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(e->sBairro, QStringLiteral("Bela Vista"));
    EXPECT_EQ(e->sCidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(e->sUF, QStringLiteral("SP"));
    // Stops the test here when no request came, because the next statement reads the first element
    // of the list.
    ASSERT_EQ(servico1.pedidos.size(), 1);
    const QByteArray corpo = servico1.pedidos[0].corpo;
    // In a multipart body an empty line separates a part's headers from its value and a line break
    // closes it. Matching both ends proves the value is exactly the eight digits, with nothing
    // before or after them.
    EXPECT_TRUE(corpo.contains("name=\"cep\"\r\n\r\n01310100\r\n")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("name=\"formato\"\r\n\r\nxml\r\n"));
    EXPECT_TRUE(servico2.pedidos.isEmpty());
    EXPECT_TRUE(b.msg.Textos().contains(kVerifique));
    EXPECT_FALSE(b.msg.Textos().contains(kFalha));
}

// A "0" from the first service sends the lookup to the second, whose answer is one text parted by
// commas: street, district, city, state and code. "Rua Aruanã, Jardim Paulista, ..." gives RUA
// ARUANÃ and JARDIM PAULISTA, so the capitals must cover accented letters too.
TEST_F(Cep, SecondServiceAnswerIsSplitInCapitalsWithItsLogin)
{
    Servico1(RespostaServico1(QStringLiteral("0")));
    Servico2(QStringLiteral("Rua Aruanã, Jardim Paulista, São José dos Campos, SP, 12345678"));
    const std::optional<TEnderecoCEP> e = b.dm->PesquisaCEP(QStringLiteral("12.345-678"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sRua, QStringLiteral("RUA ARUANÃ"));
    EXPECT_EQ(e->sBairro, QStringLiteral("JARDIM PAULISTA"));
    EXPECT_EQ(e->sCidade, QStringLiteral("SÃO JOSÉ DOS CAMPOS"));
    EXPECT_EQ(e->sUF, QStringLiteral("SP"));
    ASSERT_EQ(servico2.pedidos.size(), 1);
    const auto& p = servico2.pedidos[0];
    EXPECT_EQ(p.metodo, "POST");
    // HTTP basic authentication encodes user:password as it stands, so the & is not escaped here,
    // unlike in the XML body checked below.
    EXPECT_EQ(p.cabecalhos.value("authorization"), "Basic " + QByteArray("OFICINA:s&gredo").toBase64());
    EXPECT_TRUE(p.corpo.contains("<cep>12345678</cep>"));
    EXPECT_TRUE(p.corpo.contains("<senha>s&amp;gredo</senha>")) << p.corpo.toStdString();
}

// What the lookup answers when the services misbehave: false leaves the fields as they were, and
// only a failed call of the second service shows the notice.
struct CasoFalha {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* nome;
    const char* cep;
    int status1, atraso1;    // first service (0: its port refuses)
    const char* resultado1;  // its "resultado": 1 found, 0 not
    int status2;             // second service (0: refuses)
    // Not used when status2 is 0, since no answer is registered then.
    const char* retorno2;
    // Whether an address is expected. In each case where it is true the address comes from the
    // second service.
    bool achou;
    bool avisoFalha;
    int pedidos1;            // requests the first service received
};

// Cep already derives from the test base class, so only the parameter interface is added. SetUp of
// Cep still runs before each case, and the body then replaces the settings that the case needs
// different.
class CepFalhas : public Cep, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(CepFalhas, FallsThroughTheServicesInTurn)
{
    const CasoFalha c = GetParam();
    // The refusing port replaces the address written by SetUp. servico1 is still listening but
    // nobody is sent to it, hence the 0 expected in pedidos1.
    if (c.status1 == 0)
        Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"),
                                QStringLiteral("http://127.0.0.1:%1/web_cep.php").arg(TServidorHttp::PortaFechada()));
    else
        Servico1(RespostaServico1(QString::fromUtf8(c.resultado1)), c.status1, c.atraso1);
    if (c.status2 == 0)
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"),
                                QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada()));
    else
        Servico2(QString::fromUtf8(c.retorno2), c.status2);

    // The code goes in as the case gives it. "0131010" has seven digits and reaches only the
    // second service, whose complaint about the format counts as an answer, so no failure notice
    // is due.
    const std::optional<TEnderecoCEP> e = b.dm->PesquisaCEP(QString::fromUtf8(c.cep));
    EXPECT_EQ(e.has_value(), c.achou);
    EXPECT_EQ(b.msg.Textos().contains(kFalha), c.avisoFalha);
    // A slow first service still counts one request: it was received, and only its answer came too
    // late.
    EXPECT_EQ(servico1.pedidos.size(), c.pedidos1);
    if (c.achou) {
        // Shows which service supplied the address. The first one's recorded street is Avenida
        // Paulista, so RUA B can only be the second one's "Rua B" put in capitals.
        EXPECT_EQ(e->sRua, QStringLiteral("RUA B"));
    } else {
        // The advice to check the address makes sense only when there is one to check.
        EXPECT_FALSE(b.msg.Textos().contains(kVerifique));
    }
}

// The cases separate "answered, but no address" from "could not be called". With status 200 and
// the text "CEP não encontrado" the result is false without a notice; with status 500 or a refused
// port on the second service it is false with the notice. A failure of the first alone is never
// announced.
INSTANTIATE_TEST_SUITE_P(
    Casos, CepFalhas,
    ::testing::Values(
        CasoFalha{"SecondNotFound", "01310100", 200, 0, "0", 200, "CEP não encontrado", false, false, 1},
        CasoFalha{"SecondBadFormat", "0131010", 200, 0, "1", 200, "CEP não está no formato 00000-000", false, false, 0},
        CasoFalha{"BothRefused", "01310100", 0, 0, "1", 0, "", false, true, 0},
        CasoFalha{"FirstSlowSecondAnswers", "01310100", 200, 3000, "1", 200, "Rua B, Centro, Cidade, MG, 01310100", true, false, 1},
        CasoFalha{"FirstErrorSecondAnswers", "01310100", 500, 0, "1", 200, "Rua B, Centro, Cidade, MG, 01310100", true, false, 1},
        CasoFalha{"SecondServerError", "01310100", 500, 0, "1", 500, "", false, true, 1},
        CasoFalha{"SecondAnswersNoAddress", "01310100", 500, 0, "1", 200, "Usuário ou senha inválidos", false, false, 1}),
    [](const ::testing::TestParamInfo<CasoFalha>& i) { return std::string(i.param.nome); });

// Both services stand ready with an address, so an empty result can only come from the code being
// refused beforehand. Dropping the letters and signs would leave the valid 01310100, so the text
// must be refused whole.
TEST_F(Cep, LettersInTheCodeReachNoService)
{
    Servico1(RespostaServico1(QStringLiteral("1")));
    Servico2(QStringLiteral("Rua B, Centro, Cidade, MG, 01310100"));
    EXPECT_FALSE(b.dm->PesquisaCEP(QStringLiteral("01310100&formato=json")).has_value());
    EXPECT_TRUE(servico1.pedidos.isEmpty());
    EXPECT_TRUE(servico2.pedidos.isEmpty());
}

// The recorded answer is the one the first test uses, so what sets this case apart is the code
// typed. The warning does not cancel the result: the address is still returned.
TEST_F(Cep, TheCodeWithAKnownWrongCityWarns)
{
    Servico1(RespostaServico1(QStringLiteral("1")));
    ASSERT_TRUE(b.dm->PesquisaCEP(QStringLiteral("75904-300")));
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral(
        "Foi reportado um erro no município retornado para esse CEP. Favor verificar/alterar o município manualmente.")));
}

// The lookup's notices come once its wait window is gone, never behind it: the failure of both
// services, and the first service's own notices on an address found.
TEST_F(Cep, NoticesComeAfterTheWaitWindowHasGone)
{
    // A reference to the factory that the lookup calls for its wait window. Assigning through it
    // changes what later lookups use, beyond this test.
    std::function<QWidget*(TDMPrincipal&)>& fabrica = TDMPrincipal::EsperaCEP();
    // A copy, not a reference: the replacement calls it, and calling fabrica from there would call
    // the replacement again without end.
    const std::function<QWidget*(TDMPrincipal&)> original = fabrica;
    ASSERT_TRUE(original);
    struct TAoEsconder : QObject {
        std::function<void()> quando;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The Hide event marks the moment the window leaves the screen. Counting the notices
            // at that moment tells whether one was shown while the window was still up.
            if (e->type() == QEvent::Hide)
                quando();
            // The base class lets the event through, so the window is hidden as usual and is only
            // watched.
            return QObject::eventFilter(o, e);
        }
    } filtro;
    // -1 means that no window was hidden. It differs from 0, which means that one was hidden
    // before any notice.
    qsizetype ditasAoEsconder = -1;
    int janelas = 0;
    filtro.quando = [&] { ditasAoEsconder = b.msg.ditas.size(); };
    fabrica = [&](TDMPrincipal& p) {
        QWidget* w = original(p);
        w->installEventFilter(&filtro);
        ++janelas;
        return w;
    };
    // Puts the original factory back on every way out, a failed ASSERT included. The replacement
    // refers to locals of this test and must not outlive them; being declared after them, the
    // guard runs before they are destroyed.
    const auto restaura = qScopeGuard([&] { fabrica = original; });
    const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada());
    const struct {
        const char* nome;
        const char* cep;
        // Chooses the configuration of the case and is also the expected result, since an address
        // is found exactly when the first service answers.
        bool bRede;
        QStringList textos;
    } casos[] = {
        {"no service answers", "01310100", false, {kFalha}},
        {"the first answers a city known to be wrong", "75904300", true,
         {QStringLiteral("Foi reportado um erro no município retornado para esse CEP. Favor verificar/alterar o "
                         "município manualmente."),
          kVerifique}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.bRede) {
            Servico1(RespostaServico1(QStringLiteral("1")));
            // The second service keeps the closed port left by the case before. That does no harm,
            // because the first one's address ends the lookup.
            Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), servico1.Endereco(QStringLiteral("/web_cep.php")));
        } else {
            Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), fechado + QStringLiteral("/web_cep.php"));
            Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), fechado);
        }
        b.msg.ditas.clear();
        ditasAoEsconder = -1;
        janelas = 0;
        EXPECT_EQ(b.dm->PesquisaCEP(QString::fromLatin1(c.cep)).has_value(), c.bRede);
        // One window covers the whole lookup, also when both services are tried.
        EXPECT_EQ(janelas, 1);
        EXPECT_EQ(ditasAoEsconder, 0);
        // Compares the whole list, so the order counts: the warning about the city comes before
        // the general advice.
        EXPECT_EQ(b.msg.Textos(), c.textos);
    }
}

// Without a network the address forms say only that the service could not be used: a valid code
// is not called wrong as well. A code the service does not know still gets the form's notice.
TEST_F(Cep, AddressFormsWithoutANetworkGiveOneNotice)
{
    const QString naoLocalizado = QStringLiteral("O CEP informado está incorreto ou não foi localizado.");
    // The customer register reads the code from this stored row; the other two forms have it typed
    // in by their own lambdas.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_ATI_VO, CM_CEP_CLI) "
                         "VALUES (20, 'CLIENTE', 'F', 'True', '01310100')"));
    const struct {
        const char* nome;
        // Each call builds a new form, because the loop runs it three times and nothing may carry
        // over from one situation to the next.
        std::function<void()> pesquisa;
    } formularios[] = {
        {"customer register",
         [&] {
             TCadCli c(*b.dm);
             // ASSERT returns from the enclosing function, here only the lambda, which must
             // therefore return void.
             ASSERT_TRUE(c.Abre(20));
             EXPECT_FALSE(c.PesquisaCEP());
         }},
        {"billing address",
         [&] {
             TEndCobr e(*b.dm);
             e.Abre(20, -1);
             e.Cadastro().DefineValor(QStringLiteral("CM_CEP_CLI"), QStringLiteral("01310-100"));
             // The result is the same whether the service failed or does not know the code. Only
             // the notice tells the two apart.
             EXPECT_EQ(e.PesquisaCEP(), TEndCobr::TResultadoCEP::NaoLocalizado);
         }},
        {"insurer",
         [&] {
             TCadSeg c(*b.dm);
             c.Abre();
             c.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("01310-100"));
             EXPECT_FALSE(c.PesquisaCEP());
         }},
    };
    const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada());
    for (const auto& f : formularios) {
        SCOPED_TRACE(f.nome);
        // Nothing listens on either service.
        Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), fechado + QStringLiteral("/web_cep.php"));
        // Written again for every form, since the last situation of the form before left both
        // settings on live servers.
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), fechado);
        b.msg.ditas.clear();
        f.pesquisa();
        // Equality and not contains: a second notice would fail, which is the point of the test.
        EXPECT_EQ(b.msg.Textos(), QStringList{kFalha});
        // The first refuses, the second does not answer in time.
        servico2.Responde(kCaminho2, {200, RespostaServico2(QStringLiteral("Rua B, Centro, Cidade, MG, 01310100")),
                                      "text/xml; charset=utf-8", 3000});
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), servico2.Endereco());
        b.msg.ditas.clear();
        f.pesquisa();
        EXPECT_EQ(b.msg.Textos(), QStringList{kFalha});
        // Both services answer that they do not know the code.
        Servico1(RespostaServico1(QStringLiteral("0")));
        // Replaces the answer delayed by 3000 ms under the same path, so this time the second
        // service replies at once.
        Servico2(QStringLiteral("CEP não encontrado"));
        Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), servico1.Endereco(QStringLiteral("/web_cep.php")));
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), servico2.Endereco());
        b.msg.ditas.clear();
        f.pesquisa();
        EXPECT_EQ(b.msg.Textos(), QStringList{naoLocalizado});
    }
}

// Street types: the abbreviation of the leading word, and the street without that word.
TEST(Logradouros, TheLeadingTypeWordIsSplitOff)
{
    struct Caso {
        const char* rua;
        const char* sigla;
        const char* limpo;
    };
    // Only the first word is looked at, and only when a space follows it: "RUA DA RUA" gives R and
    // " DA RUA", with the space kept. "RUA" alone, a leading space or a longer word such as "RUAS"
    // match nothing. Without a match both results are empty, so an empty cleaned text does not
    // mean an empty street.
    const Caso casos[] = {{"Avenida Paulista", "AV", " PAULISTA"},
                          {"RUA DA RUA", "R", " DA RUA"},
                          {"RUA ARUANA", "R", " ARUANA"},
                          {"praça da sé", "PC", " DA SÉ"},
                          {"RUA", "", ""},
                          {" RUA B", "", ""},
                          {"RUAS DO CENTRO", "", ""},
                          {"BECO X", "", ""},
                          {"", "", ""}};
    TTesteBanco b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rua);
        EXPECT_EQ(b.dm->DevolveTipoLogradouro(QString::fromUtf8(c.rua)), QString::fromUtf8(c.sigla));
        EXPECT_EQ(b.dm->LimpaTipoLogradouro(QString::fromUtf8(c.rua)), QString::fromUtf8(c.limpo));
    }
}

// The register of the table: capitals, both texts required, one row per word.
TEST(Logradouros, RegisterStoresCapitalsAndRefusesBlanksAndRepeatedWords)
{
    TTesteBanco b;
    TTrataTipoLogradouro t(*b.dm);
    t.Abre();
    // The table already has rows on a new database, so the test counts from here instead of
    // expecting a fixed total.
    const int antes = t.QuantidadeGravada();

    struct Caso {
        const char* texto;
        const char* sigla;
        const char* recusa; // empty: saved
    };
    // The order matters: "beco" is first refused for its missing abbreviation and saved only in
    // the last case, which would fail as repeated had the first been stored. "Avenida" is refused
    // although the stored word is in capitals, and a text of spaces counts as blank.
    const Caso casos[] = {{"beco", "", "A sigla do logradouro deve ser preenchida."},
                          {"  ", "bc", "O texto a ser substituído deve ser preenchido."},
                          {"Avenida", "AVN", "Esse texto já foi cadastrado. Não é permitido cadastrar dois textos iguais."},
                          {"beco", "bc", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        b.msg.ditas.clear();
        ASSERT_TRUE(t.Novo());
        t.DefineValor(QStringLiteral("CM_DES_CRI"), QString::fromUtf8(c.texto));
        t.DefineValor(QStringLiteral("CM_SIGLA"), QString::fromUtf8(c.sigla));
        const bool salvo = t.Salva();
        EXPECT_EQ(salvo, QString::fromUtf8(c.recusa).isEmpty());
        if (!salvo) {
            EXPECT_EQ(b.msg.Textos(), QStringList{QString::fromUtf8(c.recusa)});
            // Drops the refused row, so the next Novo starts from a clean one.
            t.Cancela();
        }
    }
    EXPECT_EQ(t.QuantidadeGravada(), antes + 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_SIGLA FROM TAB_TRAT_TIP_LGR WHERE CM_DES_CRI = 'BECO'")).toString(),
              QStringLiteral("BC"));
    // The split reads the new row without the database being reopened, so BECO, unknown in the
    // test above, now gives BC.
    EXPECT_EQ(b.dm->DevolveTipoLogradouro(QStringLiteral("Beco do Batman")), QStringLiteral("BC"));
}

TEST(Logradouros, WindowAsksToSaveATypedRowWhenClosed)
{
    TTesteBanco b;
    TFrmTrataTipoLogradouro frm(*b.dm);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("TRATAMENTO - TIPO DE LOGRADOURO"));
    frm.show();
    EXPECT_EQ(frm.findChild<QPushButton*>(QStringLiteral("BtnExcluir")), nullptr);
    frm.findChild<QPushButton*>(QStringLiteral("BtnNovo"))->click();
    auto* grade = frm.findChild<TGradeCadastro*>(QStringLiteral("Grade"));
    ASSERT_TRUE(grade);
    // The new button leaves the grid on the row it added, and the two texts must go into that row.
    const int linha = grade->currentIndex().row();
    grade->model()->setData(grade->model()->index(linha, 0), QStringLiteral("servidao"));
    grade->model()->setData(grade->model()->index(linha, 1), QStringLiteral("svd"));
    // The answer to the question must be waiting before reject is called, because the question is
    // asked and answered inside that call.
    b.msg.respostas = {true};
    frm.reject();
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral("Deseja salvar as alterações?")));
    // The row reaches the table only through the yes given on closing, and passes through the same
    // conversion to capitals as a normal save.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_SIGLA FROM TAB_TRAT_TIP_LGR WHERE CM_DES_CRI = 'SERVIDAO'")).toString(),
              QStringLiteral("SVD"));
}

} // namespace
