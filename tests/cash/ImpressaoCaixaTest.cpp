// The cash print family on a fresh database: the option decides whether a document prints (and
// whether it is asked), the model how, the copies how many times; a roll model writes each copy
// as a whole document to the path kept for it, a printer that cannot be reached is told under
// "ERRO" and ends the print, and the report model hands its routine the copies.
#include "devices/ImpressaoCaixa.h"
#include "orders/BaseOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <poll.h>

#include <cerrno>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace BaseOs;

namespace {

const char* const kAberturaImpressaoCaixa = "ABERTURA DE CAIXA";
const char* const kPerguntaImpressaoCaixa = "Deseja imprimir a ABERTURA DE CAIXA?";

class TFixtureImpressaoCaixa : public ::testing::Test {
protected:
    TTesteBanco b;
    QList<int> tinta;         // the copies each TINTA call was given
    QList<int> texto;         // the columns each text copy was given
    TRotinasRecibo rotinas;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa(); // the PC prints with "PADRÃO" (key 1)
        rotinas.tinta = [this](int n) { tinta << n; };
        rotinas.texto = [this](TPrintGNRDialog& imp, int colunas) {
            texto << colunas;
            for (const char* l : {"ABERTURA DE CAIXA", "VALOR: 100,00"}) {
                imp.AddString(s(l), 1);
                imp.WriteStr();
                imp.CR();
                imp.LF();
            }
            imp.Guilhotina();
        };
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }
    void Define(const QString& opcao, const QString& modelo, int copias, int ext = -1)
    {
        Executa(b, s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = ?, CM_MOD_ELO_IMP = ?, CM_QTD_COPIAS = ?, CM_COD_CFG_EXT = ? "
                     "WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = 2"),
                {opcao, modelo, copias, ext});
    }
    // The shared roll-printer path of the opening receipt on 80 mm.
    void Caminho(const QString& caminho)
    {
        Executa(b, s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_CFG_IMP_MTR = 1 AND "
                     "CM_JAN_ELA = 'CAIXA>ABERTURA DE CAIXA' AND CM_IMP_SAO = 'BOBINA - 80MM'"),
                {caminho});
    }
    bool Imprime(bool bForcaImp = false)
    {
        return ImpressaoCaixa::Imprime(*b.dm, s(kAberturaImpressaoCaixa), s(kPerguntaImpressaoCaixa), rotinas, bForcaImp);
    }
};

// What the stored option and the answer to the question do, on the report model.
TEST_F(TFixtureImpressaoCaixa, AOpcaoDecideSeImprimeESePergunta)
{
    struct Caso {
        const char* opcao;
        int copias;
        bool forca;
        QList<bool> respostas;
        bool imprime;
        QList<int> tinta;
        bool pergunta;
    } casos[] = {
        {"NIMP", 1, false, {}, false, {}, false},
        {"PERG", 1, false, {false}, false, {}, true},
        {"PERG", 2, false, {true}, true, {2}, true},
        {"IMP", 3, false, {}, true, {3}, false},
        {"IMP", 0, false, {}, true, {1}, false},   // a report prints at least one copy
        {"SEMPRE", 1, false, {}, false, {}, false}, // an option the family does not know
        {"NIMP", 1, true, {}, true, {1}, false},    // a reprint
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + std::to_string(c.copias));
        Define(s(c.opcao), s("TINTA"), c.copias);
        tinta.clear();
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_EQ(Imprime(c.forca), c.imprime);
        EXPECT_EQ(tinta, c.tinta);
        if (c.pergunta) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Pergunta"));
            EXPECT_EQ(b.msg.ditas.at(0).texto, s(kPerguntaImpressaoCaixa));
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        }
        // The answer never changes what is stored.
        EXPECT_EQ(Linhas(b, s("SELECT CM_OPCAO FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = 2")),
                  QStringList{s(c.opcao)});
    }
}

// The pipe a roll printer's device stands for: what every writer sent, in order. Its reading end
// stays open from start to end (with a writer of its own, so a writer that closes is no end of
// file): a reader that closed between two writers would throw away what the next one had
// already written.
class TLeitorImpressaoCaixa {
public:
    explicit TLeitorImpressaoCaixa(const QString& caminho) : m_caminho(QFile::encodeName(caminho))
    {
        ::mkfifo(m_caminho.constData(), 0600);
        m_leitura = ::open(m_caminho.constData(), O_RDONLY | O_NONBLOCK);
        m_escrita = ::open(m_caminho.constData(), O_WRONLY | O_NONBLOCK);
        m_t = std::thread([this] {
            for (;;) {
                pollfd p{m_leitura, POLLIN, 0};
                const int pronto = ::poll(&p, 1, 20);
                if (pronto > 0) {
                    char buf[4096];
                    ssize_t n;
                    while ((n = ::read(m_leitura, buf, sizeof buf)) > 0)
                        m_dados.append(buf, static_cast<int>(n));
                } else if (pronto == 0 && m_fim) {
                    break; // the writers are done and nothing is left in the pipe
                } else if (pronto < 0 && errno != EINTR) {
                    break;
                }
            }
        });
    }
    // Everything read, once the writers are done.
    QByteArray Fim()
    {
        m_fim = true;
        if (m_t.joinable())
            m_t.join();
        return m_dados;
    }
    ~TLeitorImpressaoCaixa()
    {
        Fim();
        ::close(m_escrita);
        ::close(m_leitura);
    }

private:
    QByteArray m_caminho;
    std::thread m_t;
    int m_leitura = -1;
    int m_escrita = -1;
    std::atomic<bool> m_fim{false};
    QByteArray m_dados;
};

// Three copies on the 80 mm roll: three whole documents on the kept path, each opened with the
// printer's reset and bold off, with the document's 48-column lines and its own cut.
TEST_F(TFixtureImpressaoCaixa, Bobina80ComTresCopiasSaoTresDocumentosComSeuCorte)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(s("lp0"));
    TLeitorImpressaoCaixa leitor(caminho);
    Caminho(caminho);
    Define(s("IMP"), s("BOB80"), 3);
    EXPECT_TRUE(Imprime());
    const QByteArray tudo = leitor.Fim();
    EXPECT_EQ(texto, (QList<int>{48, 48, 48}));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    const QByteArray inicio("\x1b@\x1bH", 4);
    const QByteArray corte("\x1dV\x00", 3);
    ASSERT_TRUE(tudo.startsWith(inicio));
    EXPECT_EQ(tudo.count(inicio), 3);
    EXPECT_EQ(tudo.count(corte), 3);
    // Every document: reset, bold off, the lines, then its cut; the next starts after it.
    int pos = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(tudo.indexOf(inicio, pos), pos);
        const int linhas = tudo.indexOf("ABERTURA DE CAIXA\r\nVALOR: 100,00\r\n", pos);
        const int fim = tudo.indexOf(corte, pos);
        ASSERT_GT(linhas, pos);
        ASSERT_GT(fim, linhas);
        const int proximo = tudo.indexOf(inicio, fim);
        pos = proximo < 0 ? int(tudo.size()) : proximo;
    }
}

// A roll printer on a network port nobody listens to: its failure under "ERRO", the print ends
// there and says it printed nothing; the document's own rows are not the family's to undo.
TEST_F(TFixtureImpressaoCaixa, BobinaNumaPortaFechadaAvisaComoErro)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = servidor.serverPort();
    servidor.close();
    Caminho(s("tcp://127.0.0.1:%1").arg(porta));
    Define(s("IMP"), s("BOB80"), 2);
    EXPECT_FALSE(Imprime());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
    EXPECT_FALSE(b.msg.ditas.at(0).texto.trimmed().isEmpty());
    EXPECT_TRUE(texto.isEmpty());
}

// A roll model with no path kept anywhere is told as such, and nothing is written (no file
// named after the missing path beside the program).
TEST_F(TFixtureImpressaoCaixa, BobinaSemCaminhoDefinidoAvisaENaoEscreve)
{
    QTemporaryDir pasta;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    Define(s("IMP"), s("BOB80"), 1);
    const bool impresso = Imprime();
    QDir::setCurrent(antes);
    EXPECT_FALSE(impresso);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
    EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(s("Configurações Matricial"))) << b.msg.ditas.at(0).texto.toStdString();
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// A report routine that cannot print: its reason under "ERRO".
TEST_F(TFixtureImpressaoCaixa, TintaQueFalhaAvisaComoErro)
{
    Define(s("IMP"), s("TINTA"), 1);
    rotinas.tinta = [](int) { throw TErroImpressora(s("Nenhuma impressora padrão está instalada neste computador.")); };
    EXPECT_FALSE(Imprime());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("Nenhuma impressora padrão está instalada neste computador."));
}

// A report on a PC without a default printer: the report tells why, the usual TINTA routine
// throws it for the family to show.
TEST_F(TFixtureImpressaoCaixa, RelatorioSemImpressoraPadraoDizPorQue)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this PC has a default printer";
    TRelatorio r(*b.dm, QByteArray(R"({"pagina": {"papel": "A4"}, "detalhe": {"altura": 6, "itens": [
        {"tipo": "texto", "texto": "ABERTURA"}]}})"));
    ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
    r.DefineDados(TDadosRelatorio::DasLinhas({QVariantMap{{s("A"), 1}}}));
    EXPECT_FALSE(r.ImprimePadrao(2));
    EXPECT_FALSE(r.Erro().isEmpty());
    Define(s("IMP"), s("TINTA"), 2);
    rotinas.tinta = [&](int n) { ImpressaoCaixa::ImprimeRelatorio(r, n); };
    EXPECT_FALSE(Imprime());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
    EXPECT_EQ(b.msg.ditas.at(0).texto, r.Erro());
}

// The thermal models: without a driver the user is told they cannot print here; with one, each
// copy goes to it with the Bematech configuration and the document's 48-column blocks.
TEST_F(TFixtureImpressaoCaixa, TermicasSemDriverAvisamComDriverImprimemCadaCopia)
{
    rotinas.blocos48 = [] { return QStringList{s("LINHA 1\nLINHA 2\n")}; };
    Define(s("IMP"), s("BEMATECH"), 2, 5);
    EXPECT_FALSE(Imprime());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
    EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(s("BEMATECH")));

    QStringList chamadas;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& modelo, int ext, const QStringList& blocos) {
        chamadas << s("%1|%2|%3").arg(modelo).arg(ext).arg(blocos.join(QString()));
        return true;
    });
    b.msg.ditas.clear();
    EXPECT_TRUE(Imprime());
    EXPECT_EQ(chamadas, (QStringList{s("BEMATECH|5|LINHA 1\nLINHA 2\n"), s("BEMATECH|5|LINHA 1\nLINHA 2\n")}));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace
