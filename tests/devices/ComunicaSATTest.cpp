// The SAT's one door against the simulated device library (a real library loaded with dlopen)
// and the manager's folders: every operation's success, a failure code, an answer with fewer
// fields, a missing function, a library that does not load or sits where anyone may write, a
// reply lost after the device issued and found again by its session, and the manager that takes
// and answers, never takes, or never answers, on a clock of the test's own.
#include "devices/BibliotecaSAT.h"
#include "devices/ComunicaSAT.h"
#include "core/Utf8.h"
#include "devices/CaixasSAT.h"
#include "support/Ambiente.h"
#include "support/SimuladorSat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A sale as the preparation writes it: one item of 2 x 10.50, paid 21.00 in cash.
const QString kVendaSat = QStringLiteral(
    "<CFe><infCFe versaoDadosEnt=\"0.06\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
    "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>14200166000166</CNPJ><IE>111111111111</IE><indRatISSQN>N</indRatISSQN>"
    "</emit><dest></dest><det nItem=\"1\"><prod><cProd>P1</cProd><xProd>Pastilha de freio</xProd><NCM>87083090</NCM>"
    "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>10.50</vUnCom><indRegra>A</indRegra></prod><imposto>"
    "<vItem12741>0.00</vItem12741><ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISSN><CST>49"
    "</CST></PISSN></PIS><COFINS><COFINSSN><CST>49</CST></COFINSSN></COFINS></imposto><infAdProd>.</infAdProd></det>"
    "<total/><pgto><MP><cMP>01</cMP><vMP>21.00</vMP></MP></pgto><infAdic><infCpl>.</infCpl></infAdic></infCFe></CFe>");

// The text is one repeated letter, so the 13000 expected of AssociarAssinatura shows that the
// simulated library takes it without looking for a real signature in it.
QString assinatura344() { return QString(344, QLatin1Char('A')); }

// Each test gets a fixture of its own, so the message lists, the recorded boxes and the simulated
// device's state start anew. Within one test they build up across every object made by novo(),
// which is why some tests clear a list before counting again.
class ComunicaSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    TSimuladorSat sim;
    TCaixasSATRoteiro caixas;
    // Built from caixas, so it must stay declared after it: members are constructed in the order
    // of declaration and destroyed in reverse.
    TLigaCaixasSAT liga{caixas};

    // Tests take a new object for an operation so that sRetorno, sChaveConsulta and bSemResposta
    // cannot be left over from an earlier one. The path chooses the road: a library file is
    // loaded, a folder is treated as the manager's.
    std::unique_ptr<TFrmComunicaSAT> novo(const QString& caminho = TSimuladorSat::Biblioteca())
    {
        auto c = std::make_unique<TFrmComunicaSAT>(*b.dm);
        c->sCaminhoDLL = caminho;
        return c;
    }
    QStringList avisos() const { return b.msg.Textos(); }
};

// Computes the modulo 11 check digit apart from the simulator, so the key is checked against a
// second calculation. Weights run from the right, 2 to 9 and then 2 again. For "123" the sum is
// 3*2 + 2*3 + 1*4 = 16, the remainder is 5 and the digit is 11 - 5 = 6.
int digitoChave(const QString& numeros)
{
    int soma = 0, peso = 2;
    for (int i = numeros.size() - 1; i >= 0; --i) {
        soma += numeros[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    // Remainders 0 and 1 give 11 and 10, which do not fit in one digit, and both become 0.
    return d >= 10 ? 0 : d;
}

} // namespace

// Keeps an empty field apart from a missing one. The first text has four bars and so five fields:
// 4 and 5 are there and empty, while 6 does not exist and reads "0". A text without bars is all
// field 1, so a "FALHA - ..." answer has "0" as its code; the manager tests below count on that.
TEST(PegaPipe, CamposContadosDeUm)
{
    struct Caso {
        const char* texto;
        int n;
        const char* esperado;
    } casos[] = {
        {"12|08000|SAT em operação||", 1, "12"},
        {"12|08000|SAT em operação||", 2, "08000"},
        {"12|08000|SAT em operação||", 4, ""},
        {"12|08000|SAT em operação||", 5, ""},
        {"12|08000|SAT em operação||", 6, "0"},
        {"12|08000", 3, "0"},
        {"FALHA - Sem retorno do Pulvane", 1, "FALHA - Sem retorno do Pulvane"},
        {"FALHA - Sem retorno do Pulvane", 2, "0"},
        {"", 2, "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFrmComunicaSAT::PegaPipe(s(c.texto), c.n), s(c.esperado)) << c.texto << " " << c.n;
}

// Decides between the library and the manager's folders. With the C++ escapes undone, the first
// path starts with two backslashes and the second has two in the middle. The temporary folder has
// none and counts because it is a folder, while a library file or an empty path does not.
TEST(PegaPipe, CaminhoEmRede)
{
    QTemporaryDir pasta;
    EXPECT_TRUE(TFrmComunicaSAT::EmRede(QStringLiteral("\\\\servidor\\SAT")));
    EXPECT_TRUE(TFrmComunicaSAT::EmRede(QStringLiteral("X:\\SAT\\\\Pulvane")));
    EXPECT_TRUE(TFrmComunicaSAT::EmRede(pasta.path()));
    EXPECT_FALSE(TFrmComunicaSAT::EmRede(TSimuladorSat::Biblioteca()));
    EXPECT_FALSE(TFrmComunicaSAT::EmRede(QString()));
}

TEST_F(ComunicaSAT, CadaOperacaoComSucesso)
{
    const QString cod = TSimuladorSat::CodigoAtivacao();
    const QString log = b.inst.Caminho(QStringLiteral("satlog.txt"));
    // The rows depend on their order, since they share one simulated device. ConsultarNumeroSessao
    // asks about session 11, sold by the row before it, and so gets the sale's 06000 back.
    // ExtrairLog must follow a row that consults the SAT, because the log is searched for that
    // call at the end.
    struct Caso {
        const char* nome;
        std::function<bool(TFrmComunicaSAT&)> faz;
        const char* codigo;
    } casos[] = {
        {"ComunicacaoOK", [](TFrmComunicaSAT& c) { return c.ComunicacaoOK(); }, "08000"},
        {"TesteComunicacao", [](TFrmComunicaSAT& c) { return c.TesteComunicacao(); }, "08000"},
        {"AssociarAssinatura",
         [&](TFrmComunicaSAT& c) {
             return c.AssociarAssinatura(7, cod, QStringLiteral("1671611400017214200166000166"), assinatura344());
         },
         "13000"},
        {"ConsultarStatusOperacional", [&](TFrmComunicaSAT& c) { return c.ConsultarStatusOperacional(8, cod); }, "10000"},
        {"ExtrairLog", [&](TFrmComunicaSAT& c) { return c.ExtrairLog(9, cod, log); }, "15000"},
        {"AtivarSAT", [&](TFrmComunicaSAT& c) { return c.AtivarSAT(1, cod, QStringLiteral("14200166000166"), 35); }, "04000"},
        {"TesteFimAFim", [&](TFrmComunicaSAT& c) { return c.TesteFimAFim(10, cod, kVendaSat); }, "09000"},
        {"EnviarDadosVenda", [&](TFrmComunicaSAT& c) { return c.EnviarDadosVenda(11, cod, kVendaSat); }, "06000"},
        {"ConsultarNumeroSessao", [&](TFrmComunicaSAT& c) { return c.ConsultarNumeroSessao(12, cod, 11); }, "06000"},
    };
    for (const auto& c : casos) {
        caixas.retornos.clear();
        auto com = novo();
        EXPECT_TRUE(c.faz(*com)) << c.nome << ": " << com->sRetorno.toStdString();
        EXPECT_EQ(TFrmComunicaSAT::PegaPipe(com->sRetorno, 2), QLatin1String(c.codigo)) << c.nome;
        EXPECT_FALSE(caixas.bAberta) << c.nome;
    }
    // Checked once after the loop, as the messages are not cleared between rows: no successful
    // operation may have shown one.
    EXPECT_TRUE(avisos().isEmpty()) << avisos().join(QLatin1Char('\n')).toStdString();
    // The log: a line per call, the year starting each.
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The line break comes before each entry and not after it, so the file opens with one.
    EXPECT_TRUE(texto.startsWith("\r\n" + QByteArray::number(QDate::currentDate().year()))) << texto.left(80).toStdString();
    EXPECT_TRUE(texto.contains("ConsultarSAT sessao"));
}

// Follows one sale through the device: its key, its total, its cancellation, and then a second
// cancellation that must fail. The objects differ at each step, so what ties the steps together is
// the simulated device's own state.
TEST_F(ComunicaSAT, VendaDevolveCFeComChaveDeDigitoModulo11)
{
    auto c = novo();
    ASSERT_TRUE(c->EnviarDadosVenda(31, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    ASSERT_TRUE(c->sChaveConsulta.startsWith(QLatin1String("CFe")));
    // Drops the "CFe" prefix, leaving the 44 digits: 43 that are summed and the check digit.
    const QString chave = c->sChaveConsulta.mid(3);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.right(1).toInt(), digitoChave(chave.left(43)));
    // This is the CNPJ of the sale's emit group, not the one in its ide group, so swapping the two
    // would be noticed here.
    EXPECT_EQ(chave.mid(6, 14), QLatin1String("14200166000166"));
    // The sale is sent with an empty total element, so the amount comes from the device: 2 x 10.50
    // = 21.00.
    EXPECT_EQ(c->sTotalCFe, QLatin1String("21.00"));
    EXPECT_TRUE(c->sXMLRetorno.contains(QStringLiteral("Id=\"CFe") + chave + QLatin1Char('"')));
    EXPECT_TRUE(c->sXMLRetorno.contains(QLatin1String("<nCFe>000001</nCFe>")));
    EXPECT_TRUE(c->sXMLRetorno.contains(QLatin1String("<vCFe>21.00</vCFe>")));
    EXPECT_EQ(c->sHoraEmissao.size(), 14);
    // And it is the last sale: its cancellation goes.
    auto canc = novo();
    // The literal already holds the "CFe" prefix, so it takes the bare 44 digits. Passing
    // sChaveConsulta here would write the prefix twice.
    const QString xmlCanc = QStringLiteral("<CFeCanc><infCFe chCanc=\"CFe%1\"><ide><CNPJ>16716114000172</CNPJ>"
                                           "<signAC>x</signAC><numeroCaixa>001</numeroCaixa></ide><emit/><dest/>"
                                           "<total/><infAdic/></infCFe></CFeCanc>")
                                .arg(chave);
    ASSERT_TRUE(canc->CancelarUltimaVenda(32, TSimuladorSat::CodigoAtivacao(), c->sChaveConsulta, xmlCanc));
    EXPECT_EQ(canc->sTotalCFe, QLatin1String("21.00"));
    EXPECT_EQ(canc->sQRCode.size(), 344);
    EXPECT_TRUE(canc->sXMLRetorno.contains(QStringLiteral("chCanc=\"CFe") + chave));
    // A second cancellation is refused by the device, shown with its code.
    auto outra = novo();
    EXPECT_FALSE(outra->CancelarUltimaVenda(33, TSimuladorSat::CodigoAtivacao(), c->sChaveConsulta, xmlCanc));
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.last().titulo, s("CANCELAMENTO DE CF-e"));
    // The cancellation's box puts the code on its second line. The sale's box shows the XML first,
    // which moves the code to index 3 in the tests below.
    EXPECT_EQ(caixas.retornos.last().linhas.value(1), s("Código do Retorno: 07007"));
}

// The device reads the sale's amounts as decimals a machine writes: one it cannot read, or a
// negative one, refuses the sale naming the field, never taken as 0 or without its sign.
TEST_F(ComunicaSAT, ValorDaVendaQueNaoSeLeRecusaANomeandoOCampo)
{
    struct Caso {
        const char* valor;
        const char* total; // the CF-e's total, or null when the device refuses
    };
    // Only the first value is a plain decimal with a point: 2 x 1234.5 = 2469.00. The others have
    // a comma, a thousands separator, a sign, 21 digits or no digits, and each must be refused.
    const Caso casos[] = {
        {"1234.5", "2469.00"},
        {"1.234,56", nullptr},
        {"1,234.56", nullptr},
        {"-10,00", nullptr},
        {"123456789012345678901", nullptr},
        {"abc", nullptr},
    };
    int sessao = 500;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        QString venda = kVendaSat;
        // The text searched for must match kVendaSat exactly: QString::replace changes nothing
        // when it finds no match, and the sale would go with its old price.
        venda.replace(QStringLiteral("<vUnCom>10.50</vUnCom>"), QStringLiteral("<vUnCom>%1</vUnCom>").arg(QLatin1String(caso.valor)));
        // The payment is raised above the largest total accepted, 2469.00, since the original
        // 21.00 would no longer cover the sale.
        venda.replace(QStringLiteral("<vMP>21.00</vMP>"), QStringLiteral("<vMP>9999.00</vMP>"));
        auto c = novo();
        // Each value is sold under a session of its own, 501 onwards, so no answer can be that of
        // an earlier sale.
        const bool emitida = c->EnviarDadosVenda(++sessao, TSimuladorSat::CodigoAtivacao(), venda);
        if (caso.total) {
            ASSERT_TRUE(emitida);
            EXPECT_EQ(c->sTotalCFe, QLatin1String(caso.total));
            continue;
        }
        EXPECT_FALSE(emitida);
        ASSERT_FALSE(caixas.retornos.isEmpty());
        const QStringList& linhas = caixas.retornos.last().linhas;
        EXPECT_TRUE(linhas.contains(s("Código do Retorno: 06010"))) << linhas.join(QLatin1Char('\n')).toStdString();
        // Compared only up to the closing quote of the value, leaving the device free to add text
        // after it.
        EXPECT_TRUE(linhas.last().startsWith(s("Mensagem de Retorno: Erro de validação do conteúdo: vUnCom \"%1\"")
                                                 .arg(QLatin1String(caso.valor))))
            << linhas.last().toStdString();
    }
}

TEST_F(ComunicaSAT, CodigoDeFalhaMostraCaixaDeRetorno)
{
    // Each entry names a function of the library and how it answers; functions not named go on
    // answering normally.
    sim.Cenario({QStringLiteral("ConsultarSAT=erro"), QStringLiteral("EnviarDadosVenda=erro")});
    EXPECT_FALSE(novo()->ComunicacaoOK());
    ASSERT_EQ(caixas.retornos.size(), 1);
    EXPECT_EQ(caixas.retornos[0].titulo, s("CONSULTAR SAT"));
    // The boxes are compared whole, so the two spaces before "SAT" are part of the expected text.
    EXPECT_EQ(caixas.retornos[0].linhas,
              (QStringList{s("FALHA ao Consultar  SAT"), s("Código do Retorno: 08099"),
                           s("Mensagem de Retorno: Erro simulado pelo SAT")}));
    auto c = novo();
    EXPECT_FALSE(c->EnviarDadosVenda(5, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    // The device did answer, if with an error, so the outcome is known and there is nothing to
    // recover by session.
    EXPECT_FALSE(c->bSemResposta);
    ASSERT_EQ(caixas.retornos.size(), 2);
    EXPECT_EQ(caixas.retornos[1].titulo, s("EMISSAO DE CF-e"));
    EXPECT_EQ(caixas.retornos[1].linhas,
              (QStringList{s("XML DE ENVIO"), kVendaSat, s("FALHA ao EMITIR CF-e"), s("Código do Retorno: 06099"),
                           s("Mensagem de Retorno: ")}));
    // A wrong activation code is the device's own refusal.
    auto d = novo();
    // The scenario still makes sales fail with 06099, yet the code here is 06001: the activation
    // code is checked before the simulated error applies.
    EXPECT_FALSE(d->EnviarDadosVenda(6, QStringLiteral("errado"), kVendaSat));
    EXPECT_EQ(caixas.retornos.last().linhas.value(3), s("Código do Retorno: 06001"));
    EXPECT_FALSE(caixas.bAberta);
}

TEST_F(ComunicaSAT, RespostaComMenosCamposLeZero)
{
    sim.Cenario({QStringLiteral("ConsultarStatusOperacional=poucos")});
    auto c = novo();
    // The operation still succeeds, because the code is present; only the missing message and data
    // read as "0" in the box.
    EXPECT_TRUE(c->ConsultarStatusOperacional(3, TSimuladorSat::CodigoAtivacao()));
    ASSERT_EQ(caixas.retornos.size(), 1);
    EXPECT_EQ(caixas.retornos[0].titulo, s("CONSULTA STATUS OPERACIONAL"));
    EXPECT_EQ(caixas.retornos[0].linhas,
              (QStringList{s("RESULTADO DA CONSULTA"), s("Código do Retorno: 10000"), s("Mensagem de Retorno: 0"),
                           s("Dados do Retorno: 0")}));
}

// A library that loads but lacks one function still serves the others. The sale fails in the
// waiting box alone: with no answer from a device there is no return box to show.
TEST_F(ComunicaSAT, FuncaoQueFaltaNaBiblioteca)
{
    auto c = novo(TSimuladorSat::BibliotecaSemVenda());
    EXPECT_TRUE(c->ComunicacaoOK());
    auto d = novo(TSimuladorSat::BibliotecaSemVenda());
    EXPECT_FALSE(d->EnviarDadosVenda(4, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    EXPECT_TRUE(caixas.esperas.contains(s("Falha na Emissão")));
    EXPECT_TRUE(caixas.retornos.isEmpty());
    EXPECT_FALSE(caixas.bAberta);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 0);
}

TEST_F(ComunicaSAT, BibliotecaQueNaoCarrega)
{
    QTemporaryDir pasta;
    const QString falsa = pasta.filePath(QStringLiteral("libsat.so"));
    {
        // The inner block closes the file before it is used as a library, so its bytes are on disk
        // by then.
        QFile f(falsa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma biblioteca");
    }
    // Two causes with one outcome: a file that is no library, and a path with no file.
    for (const QString& caminho : {falsa, pasta.filePath(QStringLiteral("nao_existe.so"))}) {
        caixas.esperas.clear();
        b.msg.ditas.clear();
        EXPECT_FALSE(novo(caminho)->ComunicacaoOK());
        // Takes the last waiting text. If the list were empty, value() would give an empty string
        // for index -1 and the check would fail without aborting the run.
        EXPECT_EQ(caixas.esperas.value(caixas.esperas.size() - 1), s("Falha na Comunicação"));
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_FALSE(novo(caminho)->EnviarDadosVenda(1, TSimuladorSat::CodigoAtivacao(), kVendaSat));
        // A failed consultation shows only in the waiting box, while a failed sale also gives a
        // message, so the list must hold that one text.
        EXPECT_EQ(avisos(), QStringList{s("Falha ao tentar emitir CF-e.")});
        EXPECT_FALSE(caixas.bAberta);
    }
}

// Either the folder or the file being writable by everyone is enough to refuse the library, so
// each is tried alone. The work is done on a copy, which leaves the permissions of the library
// used by the other tests as they were.
TEST_F(ComunicaSAT, BibliotecaOndeQualquerUmEscreveEhRecusada)
{
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("libsat.so"));
    ASSERT_TRUE(QFile::copy(TSimuladorSat::Biblioteca(), copia));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0777), 0);
    EXPECT_FALSE(novo(copia)->ComunicacaoOK());
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_TRUE(avisos()[0].contains(s("qualquer usuário"))) << avisos()[0].toStdString();
    // Refused before any call reached the device.
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConsultarSAT")), 0);
    // The folder kept by its owner again: the same file loads.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(copia).constData(), 0666), 0);
    // Cleared so that the count of 1 belongs to the refusal caused by the file and not to the
    // earlier one caused by the folder.
    b.msg.ditas.clear();
    EXPECT_FALSE(novo(copia)->ComunicacaoOK());
    EXPECT_EQ(avisos().size(), 1);
    ASSERT_EQ(::chmod(QFile::encodeName(copia).constData(), 0644), 0);
    EXPECT_TRUE(novo(copia)->ComunicacaoOK());
}

TEST_F(ComunicaSAT, RespostaPerdidaDepoisDeEmitirSeRecuperaPelaSessao)
{
    sim.Cenario({QStringLiteral("EnviarDadosVenda=perdida")});
    auto c = novo();
    EXPECT_FALSE(c->EnviarDadosVenda(444, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    // Marks a sale whose outcome is unknown, as opposed to one refused. The caller must then ask
    // by session and not simply sell again.
    EXPECT_TRUE(c->bSemResposta);
    EXPECT_EQ(avisos(), QStringList{s("Falha ao tentar emitir CF-e.")});
    const QString chave = sim.Estado(QStringLiteral("ultimaChave"));
    ASSERT_EQ(chave.size(), 47);
    auto r = novo();
    // Asked through a new object, so the session number is the only link to the lost sale.
    // Recovery fills the key and the XML as a normal sale would.
    EXPECT_EQ(r->RecuperaVenda(444, TSimuladorSat::CodigoAtivacao()), TFrmComunicaSAT::TDesfechoVenda::Emitida);
    EXPECT_EQ(r->sChaveConsulta, chave);
    EXPECT_TRUE(r->sXMLRetorno.contains(QLatin1String("<nCFe>000001</nCFe>")));
    // A session the device never saw, and one whose sale it refused, were not issued.
    EXPECT_EQ(novo()->RecuperaVenda(445, TSimuladorSat::CodigoAtivacao()), TFrmComunicaSAT::TDesfechoVenda::NaoEmitida);
    sim.Cenario({QStringLiteral("EnviarDadosVenda=erro")});
    novo()->EnviarDadosVenda(446, QStringLiteral("errado"), kVendaSat);
    EXPECT_EQ(novo()->RecuperaVenda(446, TSimuladorSat::CodigoAtivacao()), TFrmComunicaSAT::TDesfechoVenda::NaoEmitida);
    // A device that cannot be asked leaves it unknown.
    EXPECT_EQ(novo(QStringLiteral("/nao/existe.so"))->RecuperaVenda(444, TSimuladorSat::CodigoAtivacao()),
              TFrmComunicaSAT::TDesfechoVenda::Desconhecido);
    // The device numbered a single sale in the whole test: neither the recoveries nor the refused
    // sale issued another.
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("1"));
}

// ---- the manager road ------------------------------------------------------------------------

class GerenteSAT : public ComunicaSAT {
protected:
    TGerenteSat gerente;
    std::unique_ptr<TFrmComunicaSAT> noGerente()
    {
        auto c = novo(gerente.Pasta());
        // Replaces the wait of one second by a step of the simulated manager, so time moves only
        // when the code under test waits, and nothing really sleeps. The lambda holds this
        // fixture, so the object must not outlive it.
        c->EsperaSegundo = [this] { gerente.Segundo(); };
        return c;
    }
    QString pedido(int sessao) const
    {
        return gerente.Pasta() + QStringLiteral("/SOLICITACOES/") + QString::number(sessao) + QStringLiteral(".ini");
    }
};

TEST_F(GerenteSAT, TomaEResponde)
{
    gerente.iAtrasoResposta = 3;
    EXPECT_TRUE(noGerente()->ComunicacaoOK());
    // The communication check passed without touching the library, which shows that the folder
    // took the manager's road.
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConsultarSAT")), 0);
    auto c = noGerente();
    ASSERT_TRUE(c->EnviarDadosVenda(71, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    // The activation code is given to EnviarDadosVenda but is not in the request file, which holds
    // just these four lines.
    EXPECT_EQ(gerente.ultimoPedido,
              (QStringList{QStringLiteral("[SAT]"), QStringLiteral("Tipo=EMISSAO"), QStringLiteral("Sessao=71"),
                           QStringLiteral("DadosVenda=") + kVendaSat}));
    EXPECT_EQ(c->sChaveConsulta.size(), 47);
    EXPECT_EQ(c->sTotalCFe, QLatin1String("21.00"));
    // One second more than the answer's delay of 3, counted over both operations so far.
    EXPECT_EQ(gerente.Segundos(), 4);
    EXPECT_TRUE(caixas.esperas.contains(s("Solicitação enviada...")));
    EXPECT_TRUE(caixas.esperas.contains(s("Aguardando retorno...(3)")));
    EXPECT_TRUE(caixas.esperas.contains(QStringLiteral("Retorno recebido...")));
    // The return file is removed once read, so it cannot be taken later for a new answer to the
    // same session.
    EXPECT_FALSE(QFile::exists(gerente.Pasta() + QStringLiteral("/RETORNOS/71.ini")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // The library functions other than the sale and the cancellation are not for the manager.
    EXPECT_FALSE(noGerente()->ConsultarStatusOperacional(72, TSimuladorSat::CodigoAtivacao()));
    EXPECT_TRUE(caixas.esperas.contains(QStringLiteral("SAT em Rede")));
}

TEST_F(GerenteSAT, NuncaTomadoPerguntaEApagaOPedido)
{
    gerente.bToma = false;
    // The first question is answered yes and the second no, which gives two rounds of waiting; the
    // 42 seconds below are both rounds together.
    b.msg.respostas = {true, false};
    auto c = noGerente();
    EXPECT_FALSE(c->EnviarDadosVenda(81, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    EXPECT_EQ(c->sRetorno, QStringLiteral("FALHA - Arquivo não recebido pelo Pulvane"));
    // The request was never taken and is deleted on giving up, so the manager cannot issue the
    // sale later. The outcome is therefore known, unlike that of a request taken and left without
    // an answer.
    EXPECT_FALSE(c->bSemResposta);
    EXPECT_EQ(gerente.Segundos(), 42);
    EXPECT_EQ(avisos(), (QStringList(2, s("Parece que o Pulvane não está processando sua solicitação. Tentar novamente?"))));
    EXPECT_FALSE(QFile::exists(pedido(81)));
    ASSERT_EQ(caixas.retornos.size(), 1);
    // The "FALHA - ..." text has no bars, so its second field, the code, reads "0".
    EXPECT_EQ(caixas.retornos[0].linhas.value(3), s("Código do Retorno: 0"));
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QString());
}

// Here the manager takes the request but writes no answer, so the sale may still be issued. That
// is why bSemResposta is set and RecuperaVenda says Desconhecido, not NaoEmitida.
TEST_F(GerenteSAT, NuncaRespondidoEhSemRetornoEDepoisSeRecupera)
{
    gerente.bResponde = false;
    auto c = noGerente();
    EXPECT_FALSE(c->EnviarDadosVenda(91, TSimuladorSat::CodigoAtivacao(), kVendaSat));
    EXPECT_EQ(c->sRetorno, QStringLiteral("FALHA - Sem retorno do Pulvane"));
    EXPECT_TRUE(c->bSemResposta);
    EXPECT_EQ(avisos(), QStringList{s("Parece que o Pulvane não está processando sua solicitação. Tentar novamente?")});
    ASSERT_EQ(caixas.retornos.size(), 1);
    EXPECT_EQ(caixas.retornos[0].linhas.value(3), s("Código do Retorno: 0"));
    EXPECT_EQ(caixas.retornos[0].linhas.value(4), s("Mensagem de Retorno: 0"));
    // Still unknown until the manager answers late into that session's return file.
    EXPECT_EQ(noGerente()->RecuperaVenda(91, TSimuladorSat::CodigoAtivacao()), TFrmComunicaSAT::TDesfechoVenda::Desconhecido);
    gerente.bResponde = true;
    // Moves the manager's clock by hand, with no operation waiting, so that it answers the request
    // it took earlier.
    gerente.Segundo();
    auto r = noGerente();
    EXPECT_EQ(r->RecuperaVenda(91, TSimuladorSat::CodigoAtivacao()), TFrmComunicaSAT::TDesfechoVenda::Emitida);
    // The key recovered is the one the simulated device issued, so the late answer belongs to this
    // sale.
    EXPECT_EQ(r->sChaveConsulta, sim.Estado(QStringLiteral("ultimaChave")));
}
