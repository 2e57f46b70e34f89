// The NF-e component's operations against the loopback SOAP server: the batch and event limits,
// what an event is completed with, the consult a cancellation needs, the errors kept, the
// documents printed after a send, that an error the log hook takes still stops the call, and a
// send run on the worker thread.
#include "ServicoNFeTeste.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfe/CCeNFe.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/ExecucaoNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeEnvEvento.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"
#include "dfe/nfe/ZvNFe.h"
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
TEST_F(ZvNFeOperacoes, EventsAreCompletedWithSequenceAndEnvironmentAndLimitedToTwenty)
{
    registraEventos();
    const QString chave = chaveAvulsa(9);
    TEventoNFe& eventos = nfe->EventoNFe();

    // 21: refused, nothing sent.
    for (int i = 1; i <= 21; ++i)
        eventos.Evento.append(cartaDe(chave, i));
    EXPECT_EQ(Erro([&] { nfe->EnviarEvento(3); }),
              s("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));
    EXPECT_EQ(servidor.Atendidos(kOpEvento), 0);

    // 20, the first with sequence 0, with no document loaded: sent as given but for those two.
    eventos.Evento.removeLast();
    eventos.Evento[0].InfEvento.nSeqEvento = 0;
    bool ok = false;
    EXPECT_EQ(Erro([&] { ok = nfe->EnviarEvento(3); }), "(sem erro)");
    EXPECT_TRUE(ok);
    ASSERT_EQ(servidor.Atendidos(kOpEvento), 1);
    const QByteArray corpo = servidor.Pedidos().last().corpo;
    const QList<QByteArray> seqs = elementosOperacoes(corpo, "nSeqEvento");
    ASSERT_EQ(seqs.size(), 20);
    EXPECT_EQ(seqs[0], "1");
    EXPECT_EQ(seqs[19], "20");
    for (const QByteArray& tpAmb : elementosOperacoes(corpo, "tpAmb"))
        EXPECT_EQ(tpAmb, "2");
    EXPECT_EQ(elementosOperacoes(corpo, "chNFe").count(chave.toLatin1()), 20);
    EXPECT_EQ(elementosOperacoes(corpo, "CNPJ").value(0), "11222333000181");
    EXPECT_EQ(TServidorSoap::Elemento(corpo, "idLote"), "3");
}

TEST_F(ZvNFeOperacoes, EventOfAKeyNotLoadedIsRefusedAndAnEmptyKeyTakesTheFirstDocument)
{
    registraEventos();
    const QString avulsa = chaveAvulsa(8);
    NotaFiscal& primeira = AdicionaNota(1);
    TEventoNFe& eventos = nfe->EventoNFe();

    eventos.Evento.append(cartaDe(avulsa, 1));
    EXPECT_EQ(Erro([&] { nfe->EnviarEvento(1); }), s("Não existe NFe com a chave [") + avulsa + "] carregada");
    EXPECT_EQ(servidor.Atendidos(kOpEvento), 0);

    eventos.Evento.clear();
    TInfEventoCollectionItem semChave = cartaDe(QString(), 1);
    semChave.InfEvento.CNPJ = QStringLiteral("  ");
    eventos.Evento.append(semChave);
    EXPECT_EQ(Erro([&] { nfe->EnviarEvento(1); }), "(sem erro)");
    const QByteArray corpo = servidor.Pedidos().last().corpo;
    EXPECT_EQ(TServidorSoap::Elemento(corpo, "chNFe"), primeira.NumID().toLatin1());
    EXPECT_EQ(TServidorSoap::Elemento(corpo, "CNPJ"), primeira.NFe().Emit.CNPJCPF.toLatin1());
}

TEST_F(ZvNFeOperacoes, CancellationWithoutProtocolConsultsTheAuthorityFirst)
{
    consultaAutorizada();
    registraEventos();
    NotaFiscal& nota = AdicionaNota(4); // sent earlier, its protocol never came back
    ASSERT_TRUE(nota.NFe().procNFe.nProt.isEmpty());

    TInfEventoCollectionItem canc;
    canc.InfEvento.tpEvento = TpcnTpEvento::teCancelamento;
    canc.InfEvento.chNFe = nota.NumID();
    canc.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    canc.InfEvento.detEvento.xJust = QStringLiteral("Desistencia do comprador");
    nfe->EventoNFe().Evento.append(canc);
    EXPECT_EQ(Erro([&] { nfe->EnviarEvento(2); }), "(sem erro)");

    EXPECT_EQ(servidor.Atendidos(kOpConsulta), 1);
    ASSERT_EQ(servidor.Atendidos(kOpEvento), 1);
    EXPECT_EQ(TServidorSoap::Elemento(servidor.Pedidos().last().corpo, "nProt"),
              "135260000000" + nota.NumID().mid(31, 3).toLatin1());

    // A protocol already in the document needs no consult.
    nfe->EventoNFe().Evento[0].InfEvento.detEvento.nProt.clear();
    nota.NFe().procNFe.nProt = QStringLiteral("135260000099999");
    EXPECT_EQ(Erro([&] { nfe->EnviarEvento(3); }), "(sem erro)");
    EXPECT_EQ(servidor.Atendidos(kOpConsulta), 1);
    EXPECT_EQ(TServidorSoap::Elemento(servidor.Pedidos().last().corpo, "nProt"), "135260000099999");
}

TEST_F(ZvNFeOperacoes, CancelamentoSendsOneEventPerDocumentAndKeepsTheFailureItself)
{
    consultaAutorizada();
    registraEventos();
    NotaFiscal& a = AdicionaNota(1);
    NotaFiscal& b = AdicionaNota(2);
    bool ok = false;
    EXPECT_EQ(Erro([&] { ok = nfe->Cancelamento(QStringLiteral("Desistencia do comprador"), 5); }), "(sem erro)");
    EXPECT_TRUE(ok);
    EXPECT_EQ(servidor.Atendidos(kOpConsulta), 2);
    ASSERT_EQ(servidor.Atendidos(kOpEvento), 2);
    QList<QByteArray> chaves;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos()) {
        if (p.caminho != kOpEvento)
            continue;
        EXPECT_EQ(p.corpo.count("<evento "), 1) << "one event a batch";
        chaves << TServidorSoap::Elemento(p.corpo, "chNFe");
        EXPECT_EQ(TServidorSoap::Elemento(p.corpo, "idLote"), "5");
        EXPECT_EQ(TServidorSoap::Elemento(p.corpo, "cOrgao"), "35");
        EXPECT_EQ(TServidorSoap::Elemento(p.corpo, "CNPJ"), "11222333000181");
        EXPECT_EQ(TServidorSoap::Elemento(p.corpo, "xJust"), "Desistencia do comprador");
    }
    EXPECT_EQ(chaves, (QList<QByteArray>{a.NumID().toLatin1(), b.NumID().toLatin1()}));

    // A batch refused as a whole: its reason, once. A transport failure: the failure, not an
    // empty or stale reason.
    registraEventos(489, "Rejeição: CNPJ do autor do evento inválido");
    EXPECT_EQ(Erro([&] { nfe->Cancelamento(QStringLiteral("Desistencia do comprador"), 6); }),
              s("Rejeição: CNPJ do autor do evento inválido"));
    servidor.Responde(kOpEvento, TServidorSoap::Resposta{500, "<soap:Fault/>"});
    const QString erro = Erro([&] { nfe->Cancelamento(QStringLiteral("Desistencia do comprador"), 7); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Erro HTTP: 500"))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(s("Rejeição"))) << erro.toStdString();
}

TEST_F(ZvNFeOperacoes, ConsultarByKeyDropsTheLoadedDocumentsElseConsultsEachOne)
{
    consultaAutorizada();
    NotaFiscal& a = AdicionaNota(1);
    NotaFiscal& b = AdicionaNota(2);
    const QByteArray chaveA = a.NumID().toLatin1();
    const QByteArray chaveB = b.NumID().toLatin1();
    EXPECT_TRUE(nfe->Consultar());
    EXPECT_EQ(servidor.Atendidos(kOpConsulta), 2);
    EXPECT_TRUE(nfe->NotasFiscais()[1].Confirmada()); // the reply brought each one up to date

    const QString avulsa = chaveAvulsa(9);
    AdicionaNota(1);
    EXPECT_TRUE(nfe->Consultar(avulsa));
    EXPECT_EQ(nfe->NotasFiscais().Count(), 0);
    QList<QByteArray> consultadas;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos())
        consultadas << TServidorSoap::Elemento(p.corpo, "chNFe");
    EXPECT_EQ(consultadas, (QList<QByteArray>{chaveA, chaveB, avulsa.toLatin1()}));
}


TEST_F(ZvNFeOperacoes, CorrectionLettersGoAsCorrectionEventsOfTheBatch)
{
    registraEventos();
    const QString chave = chaveAvulsa(5);
    for (int seq : {1, 2}) {
        zvCCeNFe::TInfEventoCollectionItem carta;
        carta.InfEvento.chNFe = chave;
        carta.InfEvento.CNPJ = QStringLiteral("11222333000181");
        carta.InfEvento.cOrgao = 35;
        carta.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 20), QTime(10, seq));
        carta.InfEvento.nSeqEvento = seq;
        carta.InfEvento.detEvento.xCorrecao = QStringLiteral("Correcao numero %1 do documento").arg(seq);
        nfe->CartaCorrecao().Evento.append(carta);
    }
    nfe->EventoNFe().Evento.append(cartaDe(chave, 9)); // dropped: the letters replace the list
    bool ok = false;
    EXPECT_EQ(Erro([&] { ok = nfe->EnviarCartaCorrecao(4); }), "(sem erro)");
    EXPECT_TRUE(ok);
    ASSERT_EQ(servidor.Atendidos(kOpEvento), 1);
    const QByteArray corpo = servidor.Pedidos().last().corpo;
    EXPECT_EQ(elementosOperacoes(corpo, "tpEvento"), (QList<QByteArray>{"110110", "110110"}));
    EXPECT_EQ(elementosOperacoes(corpo, "nSeqEvento"), (QList<QByteArray>{"1", "2"}));
    EXPECT_EQ(elementosOperacoes(corpo, "xCorrecao"),
              (QList<QByteArray>{"Correcao numero 1 do documento", "Correcao numero 2 do documento"}));
    EXPECT_EQ(nfe->EventoNFe().Evento.size(), 2);
}

TEST_F(ZvNFeOperacoes, DistributionAsksByItsKindAndARefusalIsTheAuthoritysReason)
{
    const QByteArray caminho = "/an/NFeDistribuicaoDFe.asmx";
    const auto resposta = [](int cStat, const QByteArray& motivo) {
        return TServidorSoap::Resposta{
            200, Envelope("<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                          "<verAplic>1.4.0</verAplic><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo +
                              "</xMotivo><dhResp>2026-12-20T10:00:00-03:00</dhResp><ultNSU>000000000000010</ultNSU>"
                              "<maxNSU>000000000000010</maxNSU></retDistDFeInt>",
                          "nfeDistDFeInteresseResult")};
    };
    const QString chave = chaveAvulsa(3);
    const struct {
        const char* caso;
        std::function<bool()> chamada;
        const char* grupo;
        QByteArray valor;
    } casos[] = {
        {"last NSU", [&] { return nfe->DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("000004294967296")); },
         "ultNSU", "000004294967296"},
        {"one NSU", [&] { return nfe->DistribuicaoDFePorNSU(35, QStringLiteral("11222333000181"), QStringLiteral("000000000000007")); },
         "NSU", "000000000000007"},
        {"key", [&] { return nfe->DistribuicaoDFePorChaveNFe(35, QStringLiteral("11222333000181"), chave); }, "chNFe",
         chave.toLatin1()},
    };
    for (const auto& c : casos) {
        servidor.Responde(caminho, resposta(137, "Nenhum documento localizado"));
        bool ok = false;
        EXPECT_EQ(Erro([&] { ok = c.chamada(); }), "(sem erro)") << c.caso;
        EXPECT_TRUE(ok) << c.caso;
        EXPECT_EQ(TServidorSoap::Elemento(servidor.Pedidos().last().corpo, c.grupo), c.valor) << c.caso;

        servidor.Responde(caminho, resposta(589, "Rejeição: Número do NSU informado superior ao maior NSU"));
        EXPECT_EQ(Erro([&] { c.chamada(); }), s("Rejeição: Número do NSU informado superior ao maior NSU")) << c.caso;
    }
    // Taken by the log hook, the refusal is still no success.
    nfe->OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    bool ok = true;
    EXPECT_EQ(Erro([&] { ok = nfe->DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("0")); }),
              "(sem erro)");
    EXPECT_FALSE(ok);
}
