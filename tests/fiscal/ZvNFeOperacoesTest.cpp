// The NF-e component's operations against the loopback SOAP server: the batch and event limits,
// what an event is completed with, the consult a cancellation needs, the errors kept, the
// documents printed after a send, that an error the log hook takes still stops the call, and a
// send run on the worker thread.
#include "ServicoNFeTeste.h"

#include "fiscal/core/Rotinas.h"
#include "fiscal/nfe/CCeNFe.h"
#include "fiscal/nfe/EventoNFe.h"
#include "fiscal/nfe/ExecucaoNFe.h"
#include "fiscal/nfe/NFe.h"
#include "fiscal/nfe/NFeConsulta.h"
#include "fiscal/nfe/NFeEnvEvento.h"
#include "fiscal/nfe/NFeRecepcao.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/WebServicesNFe.h"
#include "fiscal/nfe/ZvNFeDANFEClass.h"
#include "fiscal/nfe/ZvNFe.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTpEvento;

namespace {

const QByteArray kOpAutorizacao = "/sp/NFeAutorizacao4.asmx";
const QByteArray kOpRetAutorizacao = "/sp/NFeRetAutorizacao4.asmx";
const QByteArray kOpConsulta = "/sp/NFeConsultaProtocolo4.asmx";
const QByteArray kOpEvento = "/sp/NFeRecepcaoEvento4.asmx";

// Every element of that name in a text, in order.
QList<QByteArray> elementosOperacoes(const QByteArray& xml, const QByteArray& nome)
{
    QList<QByteArray> r;
    const QByteArray abre = "<" + nome + ">";
    const QByteArray fecha = "</" + nome + ">";
    for (qsizetype de = xml.indexOf(abre); de >= 0; de = xml.indexOf(abre, de + 1)) {
        const qsizetype ate = xml.indexOf(fecha, de);
        r << xml.mid(de + abre.size(), ate - de - abre.size());
    }
    return r;
}

// A printer that only counts what it was asked to print, under the class name it is given.
class TDANFeContaOperacoes : public TZvNFeDANFEClass {
public:
    explicit TDANFeContaOperacoes(QString nome) : m_nome(std::move(nome)) {}
    QString ClassName() const override { return m_nome; }
    void ImprimirDANFE(const TNFe* NFE) override { impressos << (NFE ? NFE->Ide.nNF : -1); }
    QList<int> impressos;

private:
    QString m_nome;
};

// The component on the loopback authority, its receipt poll without the sleeps.
class ZvNFeOperacoes : public TServicoNFeTeste {
protected:
    ZvNFeOperacoes() { nfe->WebServices().Retorno().Esperar = [](int) {}; }

    // The authority of a batch: received (103), then every document of the batch with the code
    // its number asks for (codigos, 100 by default), its own DigestValue as digVal.
    void autorizaLote(QHash<int, int> codigos = {})
    {
        auto lote = std::make_shared<QList<QPair<QByteArray, QByteArray>>>();
        auto trava = std::make_shared<std::mutex>();
        servidor.Responde(kOpAutorizacao, [lote, trava](const TServidorSoap::Pedido& p) {
            std::lock_guard<std::mutex> g(*trava);
            *lote = NotasDoLote(p.corpo);
            return TServidorSoap::Resposta{200, Envelope("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                                         "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
                                                         "<cUF>35</cUF><dhRecbto>2026-12-20T10:00:00-03:00</dhRecbto>"
                                                         "<infRec><nRec>351000000000001</nRec><tMed>1</tMed></infRec>"
                                                         "</retEnviNFe>")};
        });
        servidor.Responde(kOpRetAutorizacao, [lote, trava, codigos](const TServidorSoap::Pedido&) {
            std::lock_guard<std::mutex> g(*trava);
            QByteArray prots;
            for (const auto& [chave, digest] : *lote) {
                const int nNF = chave.mid(25, 9).toInt();
                prots += ProtNFe(chave, codigos.value(nNF, 100), digest);
            }
            return TServidorSoap::Resposta{200, Envelope("<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                                         "<nRec>351000000000001</nRec><cStat>104</cStat>"
                                                         "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                                                         "<dhRecbto>2026-12-20T10:00:05-03:00</dhRecbto>"
                                                         + prots + "</retConsReciNFe>")};
        });
    }

    // The event service registers every event of a batch (135), or refuses the whole batch.
    void registraEventos(int cStatLote = 128, const QByteArray& motivoLote = "Lote de Evento Processado")
    {
        servidor.Responde(kOpEvento, [cStatLote, motivoLote](const TServidorSoap::Pedido& p) {
            QByteArray rets;
            if (cStatLote == 128) {
                const QList<QByteArray> chaves = elementosOperacoes(p.corpo, "chNFe");
                const QList<QByteArray> tipos = elementosOperacoes(p.corpo, "tpEvento");
                const QList<QByteArray> seqs = elementosOperacoes(p.corpo, "nSeqEvento");
                for (qsizetype i = 0; i < chaves.size(); ++i)
                    rets += "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
                            "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + chaves[i] +
                            "</chNFe><tpEvento>" + tipos.value(i) + "</tpEvento><nSeqEvento>" + seqs.value(i) +
                            "</nSeqEvento><dhRegEvento>2026-12-20T10:01:00-03:00</dhRegEvento><nProt>1352600000" +
                            QByteArray::number(10000 + i) + "</nProt></infEvento></retEvento>";
            }
            return TServidorSoap::Resposta{200, Envelope("<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                                                         "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>" +
                                                         QByteArray::number(cStatLote) + "</cStat><xMotivo>" + motivoLote +
                                                         "</xMotivo>" + rets + "</retEnvEvento>")};
        });
    }

    // The situation service answers every key as authorised, with a protocol of its own.
    void consultaAutorizada()
    {
        servidor.Responde(kOpConsulta, [](const TServidorSoap::Pedido& p) {
            const QByteArray chave = TServidorSoap::Elemento(p.corpo, "chNFe");
            return TServidorSoap::Resposta{200, Envelope("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                                         "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                                         "<cUF>35</cUF><dhRecbto>2026-12-20T10:00:05-03:00</dhRecbto><chNFe>" +
                                                         chave + "</chNFe>" + ProtNFe(chave, 100, {}) + "</retConsSitNFe>")};
        });
    }

    void adicionaNotas(int n)
    {
        for (int i = 1; i <= n; ++i)
            AdicionaNota(i);
    }

    // A correction letter of a key, ready but for what the component completes.
    static TInfEventoCollectionItem cartaDe(const QString& chave, int nSeq)
    {
        TInfEventoCollectionItem item;
        item.InfEvento.tpEvento = TpcnTpEvento::teCCe;
        item.InfEvento.chNFe = chave;
        item.InfEvento.CNPJ = QStringLiteral("11222333000181");
        item.InfEvento.cOrgaoInformado = 35;
        item.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
        item.InfEvento.nSeqEvento = nSeq;
        item.InfEvento.tpAmb = TpcnTipoAmbiente::taProducao; // the component puts the configured one
        item.InfEvento.detEvento.xCorrecao = QStringLiteral("Corrige o endereco do destinatario");
        return item;
    }

    // A valid key of the sample issuer with that number (not a loaded document's unless added).
    QString chaveAvulsa(int nNF)
    {
        NotaFiscal& n = AdicionaNota(nNF);
        const QString chave = n.NumID();
        nfe->NotasFiscais().Clear();
        return chave;
    }
};

} // namespace

TEST_F(ZvNFeOperacoes, BatchOfUpToFiftyDocumentsIsSentAndBeyondIsRefusedUnsent)
{
    const struct {
        int notas;
        const char* erro;
    } casos[] = {
        {0, "ERRO: Nenhuma NF-e adicionada ao Lote"},
        {51, "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {50, nullptr},
    };
    autorizaLote();
    for (const auto& c : casos) {
        nfe->NotasFiscais().Clear();
        adicionaNotas(c.notas);
        const int antes = servidor.Atendidos(kOpAutorizacao);
        bool ok = false;
        const QString erro = Erro([&] { ok = nfe->Enviar(7, false); });
        if (c.erro) {
            EXPECT_EQ(erro, s(c.erro)) << c.notas;
            EXPECT_EQ(servidor.Atendidos(kOpAutorizacao), antes) << c.notas;
            continue;
        }
        EXPECT_EQ(erro, "(sem erro)");
        EXPECT_TRUE(ok);
        ASSERT_EQ(servidor.Atendidos(kOpAutorizacao), antes + 1);
        EXPECT_EQ(NotasDoLote(servidor.Pedidos().first().corpo).size(), 50);
        int confirmadas = 0;
        for (int i = 0; i < nfe->NotasFiscais().Count(); ++i)
            confirmadas += nfe->NotasFiscais()[i].Confirmada() ? 1 : 0;
        EXPECT_EQ(confirmadas, 50);
    }
}

TEST_F(ZvNFeOperacoes, AnErrorTheLogHookTakesStillStopsTheCall)
{
    QStringList tratados;
    nfe->OnGerarLog = [&](const QString& linha, bool& tratado) {
        tratados << linha;
        tratado = true; // the application shows no message box
    };
    autorizaLote();
    registraEventos();
    const struct {
        const char* caso;
        std::function<bool()> chamada;
        const char* registrado;
    } casos[] = {
        {"no document", [&] { nfe->NotasFiscais().Clear(); return nfe->Enviar(1); },
         "ERRO: ERRO: Nenhuma NF-e adicionada ao Lote"},
        {"51 documents", [&] {
             nfe->NotasFiscais().Clear();
             adicionaNotas(51);
             return nfe->Enviar(1);
         }, "ERRO: ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {"no event", [&] { nfe->EventoNFe().Evento.clear(); return nfe->EnviarEvento(1); },
         "ERRO: ERRO: Nenhum Evento adicionado ao Lote"},
        {"cancel nothing", [&] { nfe->NotasFiscais().Clear(); return nfe->Cancelamento(QStringLiteral("Desistencia do comprador")); },
         "ERRO: ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"},
        {"consult nothing", [&] { nfe->NotasFiscais().Clear(); return nfe->Consultar(); },
         "ERRO: ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"},
    };
    for (const auto& c : casos) {
        tratados.clear();
        bool ok = true;
        EXPECT_EQ(Erro([&] { ok = c.chamada(); }), "(sem erro)") << c.caso;
        EXPECT_FALSE(ok) << c.caso;
        EXPECT_EQ(tratados.value(0), s(c.registrado)) << c.caso;
    }
    EXPECT_EQ(servidor.Atendidos(kOpAutorizacao), 0);
    EXPECT_EQ(servidor.Atendidos(kOpEvento), 0);
    EXPECT_EQ(servidor.Atendidos(kOpConsulta), 0);
}

TEST_F(ZvNFeOperacoes, EnviarPrintsOnlyConfirmedDocumentsAndTheBatchPrinterOnce)
{
    autorizaLote({{2, 539}}); // the second document is refused
    const struct {
        const char* impressora;
        bool imprimir;
        QList<int> impressos;
    } casos[] = {
        {"TDANFeTeste", true, {1, 3}},
        {"VEZEzUZaVOVOROvazOR", true, {1}},
        {"TDANFeTeste", false, {}},
    };
    for (const auto& c : casos) {
        nfe->NotasFiscais().Clear();
        adicionaNotas(3);
        TDANFeContaOperacoes danfe(QString::fromLatin1(c.impressora));
        danfe.SetZvNFe(nfe.get());
        EXPECT_EQ(Erro([&] { nfe->Enviar(QStringLiteral("11"), c.imprimir); }), "(sem erro)") << c.impressora;
        EXPECT_EQ(danfe.impressos, c.impressos) << c.impressora << c.imprimir;
        danfe.SetZvNFe(nullptr);
    }
}

TEST_F(ZvNFeOperacoes, EnviarOnTheWorkerTellsItsStatusesAndErrorsOnTheMainThread)
{
    autorizaLote();
    adicionaNotas(2);
    TExecucaoNFe execucao(*nfe);
    QList<TStatusZvNFe> vistos;
    bool naPrincipal = true;
    QThread* const principal = QThread::currentThread();
    QObject::connect(&execucao, &TExecucaoNFe::StatusAlterado, [&](TStatusZvNFe st) {
        vistos << st;
        naPrincipal = naPrincipal && QThread::currentThread() == principal;
    });
    QString erro;
    EXPECT_TRUE(execucao.Executar([](TZvNFe& z) { return z.Enviar(1, false); }, &erro)) << erro.toStdString();
    EXPECT_EQ(vistos, (QList<TStatusZvNFe>{TStatusZvNFe::stNFeRecepcao, TStatusZvNFe::stIdle,
                                           TStatusZvNFe::stNFeRetRecepcao, TStatusZvNFe::stIdle}));
    EXPECT_TRUE(naPrincipal);
    EXPECT_TRUE(nfe->NotasFiscais()[1].Confirmada());

    nfe->NotasFiscais().Clear();
    EXPECT_FALSE(execucao.Executar([](TZvNFe& z) { return z.Enviar(2, false); }, &erro));
    EXPECT_EQ(erro, "ERRO: Nenhuma NF-e adicionada ao Lote");
    EXPECT_EQ(servidor.Atendidos(kOpAutorizacao), 1);
}
