// A batch of NF-e to the loopback authority and back: the enviNFe request against its schema with
// the signed documents byte for byte, the receipt polled with its waits and tries, each protocol
// attached to its document with the authorised file built and saved, the synchronous reply, a
// protocol digest that is not the document's, and the failures that must leave the documents as
// they were.
#include "ServicoNFeTeste.h"
#include "NFeExemplo.h"
#include "PkiTeste.h"

#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/ConsReciNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using zvConversaoNFe::TStatusZvNFe;
using zvConversaoNFe::TpcnVersaoDF;

namespace {

const QByteArray kLoteNFeRecepcaoTest = "/sp/NFeAutorizacao4.asmx";
const QByteArray kReciboNFeRecepcaoTest = "/sp/NFeRetAutorizacao4.asmx";
const QByteArray kNRecNFeRecepcaoTest = "351000000012345";

QByteArray retEnviNFeRecepcaoTest(int cStat, const QByteArray& resto = {})
{
    return "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
           + QByteArray::number(cStat) + "</cStat><xMotivo>"
           + (cStat == 103 ? QByteArray("Lote recebido com sucesso")
              : cStat == 104 ? QByteArray("Lote processado")
                             : "Rejei\xc3\xa7\xc3\xa3o: lote " + QByteArray::number(cStat))
           + "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-20T10:00:00-03:00</dhRecbto>" + resto + "</retEnviNFe>";
}

QByteArray recebidoNFeRecepcaoTest()
{
    return TServicoNFeTeste::Envelope(
        retEnviNFeRecepcaoTest(103, "<infRec><nRec>" + kNRecNFeRecepcaoTest + "</nRec><tMed>1</tMed></infRec>"));
}

QByteArray reciboNFeRecepcaoTest(int cStat, const QByteArray& protocolos = {})
{
    return TServicoNFeTeste::Envelope(
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>"
        + kNRecNFeRecepcaoTest + "</nRec><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>"
        + (cStat == 105 ? "Lote em processamento" : "Lote processado")
        + "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-20T10:00:03-03:00</dhRecbto>" + protocolos + "</retConsReciNFe>");
}

bool validaNFeRecepcaoTest(const QByteArray& xmlUtf8, const char* schema, QString& erro)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    return ssl.Validar(xmlUtf8, PastaSchemasNFe() + QLatin1Char('/') + QLatin1String(schema), erro);
}

QByteArray elementoNFeNFeRecepcaoTest(const QByteArray& assinado)
{
    const qsizetype i = assinado.indexOf("<NFe");
    return assinado.mid(i, assinado.indexOf("</NFe>", i) + 6 - i);
}

} // namespace

class NFeRecepcao : public TServicoNFeTeste {
protected:
    void SetUp() override
    {
        nfe->WebServices().Retorno().Esperar = [this](int ms) { esperas << ms; };
        nfe->OnStatusChange = [this](TZvDFe&) { estados << nfe->Status(); };
    }
    // The receipt's replies: what the authority says of each document of the batch it received
    // (cStat by position), the digest being the one the request carried unless replaced.
    TServidorSoap::TGeraResposta processado(QList<int> cStats, QList<QByteArray> digests = {})
    {
        return [this, cStats, digests](const TServidorSoap::Pedido&) {
            QByteArray prots;
            const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
            for (const TServidorSoap::Pedido& p : pedidos) {
                if (p.caminho != kLoteNFeRecepcaoTest)
                    continue;
                const auto notas = NotasDoLote(p.corpo);
                for (int i = 0; i < notas.size(); ++i)
                    prots += ProtNFe(notas[i].first, cStats.value(i, 100),
                                     digests.value(i).isEmpty() ? notas[i].second : digests.value(i));
            }
            return TServidorSoap::Resposta{200, reciboNFeRecepcaoTest(104, prots)};
        };
    }
    QList<int> esperas;
    QList<TStatusZvNFe> estados;

    // The saved files that hold an authorised document.
    QStringList nfeProcs()
    {
        QStringList r;
        for (const QString& f : Salvos())
            if (Salvo(f).contains("<nfeProc"))
                r << f;
        return r;
    }
};

TEST_F(NFeRecepcao, ABatchIsPolledUntilProcessedAndEachProtocolGoesToItsDocument)
{
    NotaFiscal& n1 = AdicionaNota(1);
    NotaFiscal& n2 = AdicionaNota(2);
    nfe->NotasFiscais().Assinar();
    const QByteArray assinado1 = n1.XMLAssinado(), assinado2 = n2.XMLAssinado();
    nfe->Configuracoes().WebServices().Salvar = true;
    nfe->Configuracoes().WebServices().AguardarConsultaRet = 2000;
    nfe->Configuracoes().WebServices().SetIntervaloTentativas(1500);
    servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
    servidor.Responde(kReciboNFeRecepcaoTest,
                      QList<TServidorSoap::TGeraResposta>{
                          [](const TServidorSoap::Pedido&) { return TServidorSoap::Resposta{200, reciboNFeRecepcaoTest(105)}; },
                          [](const TServidorSoap::Pedido&) { return TServidorSoap::Resposta{200, reciboNFeRecepcaoTest(105)}; },
                          processado({100, 539})});

    ASSERT_TRUE(nfe->WebServices().Envia(42, false)) << log.join(" | ").toStdString();

    // The batch: the signed elements as they were signed, no header, asynchronous.
    const QList<TServidorSoap::Pedido> lotes = servidor.Pedidos();
    ASSERT_EQ(servidor.Atendidos(kLoteNFeRecepcaoTest), 1);
    ASSERT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest), 3);
    const QByteArray envelope = lotes.first().corpo;
    EXPECT_FALSE(envelope.contains("Header"));
    EXPECT_EQ(lotes.first().cabecalhos.value("soapaction"),
              "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\"");
    EXPECT_EQ(lotes.last().cabecalhos.value("soapaction"),
              "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4/nfeRetAutorizacaoLote\"");
    const QByteArray enviNFe = TServidorSoap::Elemento(envelope, "nfeDadosMsg");
    EXPECT_TRUE(enviNFe.startsWith("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>42</idLote>"
                                   "<indSinc>0</indSinc><NFe"));
    EXPECT_TRUE(enviNFe.contains(elementoNFeNFeRecepcaoTest(assinado1) + elementoNFeNFeRecepcaoTest(assinado2)));
    QString erro;
    EXPECT_TRUE(validaNFeRecepcaoTest(enviNFe, "enviNFe_v4.00.xsd", erro)) << erro.toStdString();
    QByteArray saida;
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                          + elementoNFeNFeRecepcaoTest(enviNFe),
                                                      QStringLiteral("infNFe"), &saida))
        << saida.toStdString();
    const QByteArray consRec = TServidorSoap::Elemento(lotes.last().corpo, "nfeDadosMsg");
    EXPECT_EQ(consRec, "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>"
                           + kNRecNFeRecepcaoTest + "</nRec></consReciNFe>");
    EXPECT_TRUE(validaNFeRecepcaoTest(consRec, "consReciNFe_v4.00.xsd", erro)) << erro.toStdString();

    // Waited the authority's average time first (its tMed of 1 s, within the setting's 2 s), then
    // the interval between tries.
    EXPECT_EQ(esperas, QList<int>({1000, 1500, 1500}));
    EXPECT_EQ(estados, QList<TStatusZvNFe>({TStatusZvNFe::stNFeRecepcao, TStatusZvNFe::stIdle,
                                            TStatusZvNFe::stNFeRetRecepcao, TStatusZvNFe::stIdle}));

    // The authorised one has its protocol and its nfeProc, valid and saved; the rejected one only its reason.
    EXPECT_TRUE(n1.Confirmada());
    EXPECT_EQ(n1.NFe().procNFe.nProt, QStringLiteral("135260000000") + n1.NumID().mid(31, 3));
    EXPECT_EQ(n1.NFe().procNFe.digVal, n1.NFe().signature.DigestValue);
    EXPECT_TRUE(n1.XMLOriginal().contains("<nfeProc versao=\"4.00\""));
    EXPECT_TRUE(n1.XMLOriginal().contains(elementoNFeNFeRecepcaoTest(assinado1) + "<protNFe"));
    EXPECT_TRUE(validaNFeRecepcaoTest(n1.XMLOriginal(), "procNFe_v4.00.xsd", erro)) << erro.toStdString();
    EXPECT_FALSE(n2.Confirmada());
    EXPECT_EQ(n2.NFe().procNFe.cStat, 539);
    EXPECT_EQ(n2.XMLOriginal(), assinado2);
    TNFeRetRecepcao& ret = nfe->WebServices().Retorno();
    EXPECT_EQ(ret.Msg, QString::fromUtf8("Nota(s) não confirmadas:\r\n2->Rejeição: código 539\r\n"));
    EXPECT_EQ(ret.ChaveNFe, n1.NumID());
    EXPECT_EQ(ret.Protocolo, n1.NFe().procNFe.nProt);
    EXPECT_EQ(ret.cStat, 100);

    const QStringList salvos = Salvos();
    for (const QString& nome : {QStringLiteral("42-env-lot.xml"), QStringLiteral("42-env-lot-soap.xml"),
                                QStringLiteral("42-rec.xml"), QStringLiteral("42-rec-soap.xml"),
                                QString::fromLatin1(kNRecNFeRecepcaoTest + "-ped-rec.xml"),
                                QString::fromLatin1(kNRecNFeRecepcaoTest + "-pro-rec.xml")})
        EXPECT_TRUE(salvos.contains(nome)) << nome.toStdString() << " in " << salvos.join(' ').toStdString();
    // The signed documents were saved when signed; only the authorised one's file became its nfeProc.
    const QStringList procs1 = salvos.filter(n1.NumID() + QStringLiteral("-nfe.xml"));
    ASSERT_EQ(procs1.size(), 1) << salvos.join(" ").toStdString();
    EXPECT_EQ(Salvo(procs1.first()), n1.XMLOriginal());
    EXPECT_EQ(QFileInfo(n1.NomeArq()).canonicalFilePath(), QFileInfo(pasta.filePath(procs1.first())).canonicalFilePath());
    EXPECT_EQ(nfeProcs(), QStringList(procs1));
}

TEST_F(NFeRecepcao, AProtocolOfNoLoadedDocumentIsIgnoredAndARejectionBuildsNoFile)
{
    NotaFiscal& n = AdicionaNota(1);
    nfe->NotasFiscais().Assinar();
    const QByteArray assinado = n.XMLAssinado();
    const QByteArray outra = "35241111222333000181550010000009991100009990"; // not loaded
    QByteArray errada = n.NumID().toLatin1();
    errada[43] = errada[43] == '0' ? '1' : '0'; // the same digits, a wrong check digit
    servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
    servidor.Responde(kReciboNFeRecepcaoTest,
                      {200, reciboNFeRecepcaoTest(104, ProtNFe(outra, 100, {}) + ProtNFe(errada, 100, {})
                                                           + ProtNFe(n.NumID().toLatin1(), 204, {}, "Duplicidade de NF-e"))});
    EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(1, false); }),
              QString::fromUtf8("Nota(s) não confirmadas:\r\n1->Duplicidade de NF-e\r\n"));
    EXPECT_EQ(n.NFe().procNFe.cStat, 204);
    EXPECT_EQ(n.NFe().procNFe.xMotivo, QStringLiteral("Duplicidade de NF-e"));
    EXPECT_TRUE(n.NFe().procNFe.nProt.isEmpty());
    EXPECT_EQ(n.XMLOriginal(), assinado);
    EXPECT_TRUE(nfeProcs().isEmpty());
    // The first protocol of the reply is reported as it came.
    EXPECT_EQ(nfe->WebServices().Retorno().ChaveNFe, QString::fromLatin1(outra));
}

TEST_F(NFeRecepcao, PollingStopsAfterTentativasPlusOneRequests)
{
    const struct {
        int tentativas;
        quint32 intervalo;
        int pedidos;
        QList<int> esperas;
    } casos[] = {{1, 500, 2, {1000}}, {3, 1500, 4, {1500, 1500, 1500}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tentativas);
        nfe->NotasFiscais().Clear();
        AdicionaNota(1);
        nfe->NotasFiscais().Assinar();
        esperas.clear();
        nfe->Configuracoes().WebServices().SetTentativas(c.tentativas);
        nfe->Configuracoes().WebServices().SetIntervaloTentativas(c.intervalo);
        servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
        servidor.Responde(kReciboNFeRecepcaoTest,
                          QList<TServidorSoap::Resposta>{{200, reciboNFeRecepcaoTest(105)},
                                                         {200, reciboNFeRecepcaoTest(105)},
                                                         {200, reciboNFeRecepcaoTest(105)},
                                                         {200, reciboNFeRecepcaoTest(105)},
                                                         {200, reciboNFeRecepcaoTest(104, ProtNFe("x", 100, {}))}});
        EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(7, false); }), QStringLiteral("Lote em processamento"));
        EXPECT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest), c.pedidos);
        EXPECT_EQ(esperas, c.esperas);
        EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
        EXPECT_EQ(nfe->NotasFiscais()[0].NFe().procNFe.cStat, 0);
    }
}

TEST_F(NFeRecepcao, ASynchronousBatchIsAnsweredWithItsProtocolAndNeverPolled)
{
    NotaFiscal& n = AdicionaNota(5);
    // The protocol is made from the request: its key and its DigestValue.
    servidor.Responde(kLoteNFeRecepcaoTest, [](const TServidorSoap::Pedido& p) {
        const auto notas = NotasDoLote(p.corpo);
        const QByteArray prot = notas.isEmpty() ? QByteArray() : ProtNFe(notas[0].first, 100, notas[0].second);
        return TServidorSoap::Resposta{200, Envelope(retEnviNFeRecepcaoTest(104, prot))};
    });
    ASSERT_TRUE(nfe->WebServices().Envia(QStringLiteral("8"), true)) << log.join(" | ").toStdString();
    EXPECT_TRUE(TServidorSoap::Elemento(servidor.Pedidos().value(0).corpo, "nfeDadosMsg").contains("<indSinc>1</indSinc>"));
    EXPECT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest), 0);
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_TRUE(n.Confirmada());
    EXPECT_TRUE(n.XMLOriginal().contains("<nfeProc"));
    TNFeRecepcao& env = nfe->WebServices().Enviar();
    EXPECT_EQ(env.cStat, 100);
    EXPECT_EQ(env.Protocolo, n.NFe().procNFe.nProt);
    EXPECT_EQ(env.ChaveNFe, n.NumID());
    const QStringList salvos = Salvos();
    EXPECT_TRUE(salvos.contains(QStringLiteral("8-env-lot.xml"))) << salvos.join(' ').toStdString();
    EXPECT_TRUE(salvos.contains(QStringLiteral("8-pro-lot.xml"))) << salvos.join(' ').toStdString();
    EXPECT_EQ(nfeProcs(), salvos.filter(n.NumID() + QStringLiteral("-nfe.xml")));
}

// The reply a batch asks follows its size, whatever the caller asks: a batch of one document
// asks the synchronous one (an asynchronous request of one is refused by the authorities), a
// batch of several the receipt; an authority that answers a synchronous request with a receipt
// (it could not decide at once) is polled as any batch.
TEST_F(NFeRecepcao, ABatchOfOneAsksTheSynchronousReplyAndAReceiptIsStillPolled)
{
    const auto sincrono = [](const TServidorSoap::Pedido& p) {
        const auto notas = NotasDoLote(p.corpo);
        return TServidorSoap::Resposta{200, Envelope(retEnviNFeRecepcaoTest(104, ProtNFe(notas[0].first, 100, notas[0].second)))};
    };
    const struct {
        const char* nome;
        int notas;
        bool bResponde; // the authority answers at once; else with a receipt to poll
        const char* indSinc;
        int consultas;
    } casos[] = {
        {"one, answered at once", 1, true, "<indSinc>1</indSinc>", 0},
        {"one, answered with a receipt", 1, false, "<indSinc>1</indSinc>", 1},
        {"two", 2, false, "<indSinc>0</indSinc>", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe->NotasFiscais().Clear();
        for (int i = 1; i <= c.notas; ++i)
            AdicionaNota(i);
        nfe->NotasFiscais().Assinar();
        if (c.bResponde)
            servidor.Responde(kLoteNFeRecepcaoTest, sincrono);
        else
            servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
        servidor.Responde(kReciboNFeRecepcaoTest, processado({100, 100}));
        const int antes = servidor.Atendidos(kReciboNFeRecepcaoTest);
        ASSERT_TRUE(nfe->WebServices().Envia(9, false)) << log.join(" | ").toStdString();
        EXPECT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest) - antes, c.consultas);
        EXPECT_EQ(nfe->WebServices().Enviar().RespostaAssincrona(), !c.bResponde);
        for (int i = 0; i < c.notas; ++i)
            EXPECT_TRUE(nfe->NotasFiscais()[i].Confirmada()) << i;
        QByteArray dados;
        for (const TServidorSoap::Pedido& p : servidor.Pedidos())
            if (p.caminho == kLoteNFeRecepcaoTest)
                dados = TServidorSoap::Elemento(p.corpo, "nfeDadosMsg");
        EXPECT_TRUE(dados.contains(c.indSinc)) << dados.left(200).toStdString();
    }
}

TEST_F(NFeRecepcao, ADigestThatIsNotTheDocumentsIsToldAfterEveryProtocolIsAttached)
{
    NotaFiscal& n1 = AdicionaNota(1);
    NotaFiscal& n2 = AdicionaNota(2);
    nfe->NotasFiscais().Assinar();
    const QByteArray assinado1 = n1.XMLAssinado();
    servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
    servidor.Responde(kReciboNFeRecepcaoTest, processado({100, 100}, {"b3V0cm8gZGlnZXN0ZQ=="}));
    EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(3, false); }),
              QString::fromUtf8("DigestValue do documento ") + n1.NumID() + QString::fromUtf8(" não confere."));
    // The second was attached and saved all the same; the first keeps the authority's protocol
    // (it must not be sent again) but no authorised file pairs it with a document it did not sign.
    EXPECT_TRUE(n2.Confirmada());
    EXPECT_TRUE(n2.XMLOriginal().contains("<nfeProc"));
    EXPECT_EQ(nfeProcs(), Salvos().filter(n2.NumID() + QStringLiteral("-nfe.xml")));
    EXPECT_EQ(n1.NFe().procNFe.cStat, 100);
    EXPECT_EQ(n1.NFe().procNFe.digVal, QStringLiteral("b3V0cm8gZGlnZXN0ZQ=="));
    EXPECT_EQ(n1.XMLOriginal(), assinado1);

    // Unless the settings ask not to compare.
    nfe->Configuracoes().Geral().ValidarDigest = false;
    EXPECT_TRUE(nfe->WebServices().Envia(4, false));
    EXPECT_TRUE(n1.XMLOriginal().contains("<nfeProc"));
}

TEST_F(NFeRecepcao, AFailedSendLeavesTheDocumentsAsTheyWere)
{
    TServidorSoap::Resposta parado;
    parado.segura = true;
    nfe->Configuracoes().WebServices().SetTimeOut(1000);
    nfe->Configuracoes().WebServices().SetTempoResposta(1000);
    nfe->SSL().TimeOut = 1000;
    const struct {
        const char* nome;
        TServidorSoap::Resposta resposta;
        const char* erro;
        // The authority answered: the batch went and its answer is kept, under the name of the
        // reply it was (a batch of one asks the synchronous one; a receipt is read as a receipt).
        const char* arquivoResposta;
    } casos[] = {
        {"HTTP 500", {500, Envelope("<soap:Fault/>")}, "\r\nErro Interno: 0\r\nErro HTTP: 500", nullptr},
        {"lote rejeitado", {200, Envelope(retEnviNFeRecepcaoTest(225))}, "Rejeição: lote 225", "1-pro-lot.xml"},
        {"recebido sem recibo", {200, Envelope(retEnviNFeRecepcaoTest(103))}, "Lote recebido sem número de recibo.",
         "1-rec.xml"},
        {"servidor parado", parado, "\r\nErro Interno: 28\r\nErro HTTP: 0", nullptr},
    };
    NotaFiscal& n = AdicionaNota(1);
    nfe->NotasFiscais().Assinar();
    const QByteArray assinado = n.XMLAssinado();
    servidor.Responde(kReciboNFeRecepcaoTest, processado({100}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Responde(kLoteNFeRecepcaoTest, c.resposta);
        for (bool escondido : {false, true}) {
            SCOPED_TRACE(escondido);
            log.clear();
            for (const QString& f : Salvos())
                if (f.startsWith(QLatin1String("1-")))
                    QFile::remove(pasta.filePath(f));
            // A log hook that takes the error hides the message only: the send still stops.
            nfe->OnGerarLog = [this, escondido](const QString& l, bool& tratado) {
                log << l;
                tratado = escondido;
            };
            bool resultado = true;
            const QString erro = Erro([&] { resultado = nfe->WebServices().Envia(1, false); });
            if (escondido) {
                EXPECT_EQ(erro, QStringLiteral("(sem erro)"));
                EXPECT_FALSE(resultado);
            } else {
                EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
            }
            EXPECT_FALSE(log.filter(QStringLiteral("ERRO: ")).isEmpty());
            EXPECT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest), 0); // never a poll
            EXPECT_TRUE(esperas.isEmpty());
            EXPECT_EQ(n.NFe().procNFe.cStat, 0);
            EXPECT_EQ(n.XMLOriginal(), assinado);
            EXPECT_TRUE(nfeProcs().isEmpty());
            const QStringList lote = Salvos().filter(QRegularExpression(QStringLiteral("^1-")));
            EXPECT_EQ(lote, c.arquivoResposta ? QStringList({QStringLiteral("1-env-lot.xml"), QString::fromLatin1(c.arquivoResposta)})
                                       : QStringList());
            EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
        }
    }
}

TEST_F(NFeRecepcao, TheBatchServiceAndItsSynchronousFlagFollowTheLayout)
{
    const struct {
        const char* nome;
        TpcnVersaoDF versao;
        double versaoNota;
        const char* caminho;
        const char* servico;
        const char* acao;
        const char* indSinc; // null: no flag
        bool cabecalho;
    } casos[] = {
        {"4.00", TpcnVersaoDF::ve400, 4.00, "/sp/NFeAutorizacao4.asmx", "NFeAutorizacao4", "NFeAutorizacao4/nfeAutorizacaoLote",
         "<indSinc>1</indSinc>", false},
        {"3.10", TpcnVersaoDF::ve310, 3.10, "/sp/NfeAutorizacao.asmx", "NfeAutorizacao", "NfeAutorizacao",
         "<indSinc>1</indSinc>", true},
        {"3.00", TpcnVersaoDF::ve300, 3.00, "/sp/NfeRecepcao2.asmx", "NfeRecepcao2", "NfeRecepcao2", nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe->NotasFiscais().Clear();
        nfe->Configuracoes().Geral().SetVersaoDF(c.versao);
        NotaFiscal& n = nfe->NotasFiscais().Add();
        n.NFe() = NFeExemploNaVersao(c.versaoNota);
        n.NFe().Ide.tpAmb = TpcnTipoAmbiente::taHomologacao;
        servidor.Responde(c.caminho, {200, Envelope(retEnviNFeRecepcaoTest(225))});
        const qsizetype antes = servidor.Pedidos().size();
        // A synchronous send asked for in every layout; the authority refuses the batch.
        EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(1, true); }), QString::fromUtf8("Rejeição: lote 225"));
        const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
        ASSERT_EQ(pedidos.size(), antes + 1);
        const TServidorSoap::Pedido& p = pedidos.last();
        EXPECT_EQ(p.caminho, c.caminho);
        // The request in the service's namespace, the action naming its operation as the WSDL does.
        EXPECT_EQ(p.cabecalhos.value("soapaction"),
                  "\"http://www.portalfiscal.inf.br/nfe/wsdl/" + QByteArray(c.acao) + "\"");
        EXPECT_TRUE(p.corpo.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + QByteArray(c.servico)
                                     + "\">"));
        EXPECT_EQ(p.corpo.contains("<soap12:Header>"), c.cabecalho);
        const QByteArray dados = TServidorSoap::Elemento(p.corpo, "nfeDadosMsg");
        EXPECT_EQ(dados.contains("<indSinc>"), c.indSinc != nullptr);
        if (c.indSinc)
            EXPECT_TRUE(dados.contains(c.indSinc));
        // Before 3.10 no synchronous answer exists: the reply is read as a receipt.
        EXPECT_EQ(nfe->WebServices().Enviar().RespostaAssincrona(), c.versao == TpcnVersaoDF::ve300);
    }
}

TEST_F(NFeRecepcao, ADocumentOfAnotherEnvironmentIsRefusedBeforeSending)
{
    NotaFiscal& n = AdicionaNota(1);
    n.NFe().Ide.tpAmb = TpcnTipoAmbiente::taProducao;
    EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(1, false); }),
              QString::fromUtf8("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                "(Configuracoes.WebServices.Ambiente)"));
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
}

TEST_F(NFeRecepcao, ABatchOfMoreThan512000CharactersIsNotSent)
{
    AdicionaNota(1);
    nfe->NotasFiscais().Assinar();
    nfe->Configuracoes().Geral().Salvar = false;
    servidor.Responde(kLoteNFeRecepcaoTest, {200, Envelope(retEnviNFeRecepcaoTest(225))});
    TNFeRecepcao& env = nfe->WebServices().Enviar();
    EXPECT_EQ(Erro([&] { nfe->WebServices().Envia(QStringLiteral("1"), false); }), QString::fromUtf8("Rejeição: lote 225"));
    const qsizetype base = env.DadosMsg.size() - 1; // without the one-digit batch number
    for (qsizetype tamanho : {qsizetype(512000), qsizetype(512001)}) {
        SCOPED_TRACE(tamanho);
        const qsizetype antes = servidor.Pedidos().size();
        const QString erro = Erro([&] { nfe->WebServices().Envia(QString(tamanho - base, QLatin1Char('9')), false); });
        if (tamanho == 512000) {
            EXPECT_EQ(erro, QString::fromUtf8("Rejeição: lote 225"));
            EXPECT_EQ(servidor.Pedidos().size(), antes + 1);
        } else {
            EXPECT_EQ(erro, QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes"));
            EXPECT_EQ(servidor.Pedidos().size(), antes);
        }
    }
}

TEST_F(NFeRecepcao, TheReceiptConsultReportsAndAttachesNothing)
{
    NotaFiscal& n = AdicionaNota(1);
    nfe->NotasFiscais().Assinar();
    servidor.Responde(kReciboNFeRecepcaoTest, {200, reciboNFeRecepcaoTest(104, ProtNFe(n.NumID().toLatin1(), 100, "QUJD"))});
    TNFeRecibo& rec = nfe->WebServices().Recibo();
    rec.SetRecibo(QString::fromLatin1(" " + kNRecNFeRecepcaoTest + " "));
    ASSERT_TRUE(rec.Executar());
    EXPECT_EQ(rec.cStat, 104);
    ASSERT_EQ(rec.NFeRetorno().ProtNFe.Count(), 1);
    EXPECT_EQ(rec.NFeRetorno().ProtNFe[0].chNFe, n.NumID());
    EXPECT_EQ(rec.NFeRetorno().ProtNFe[0].digVal, QStringLiteral("QUJD"));
    EXPECT_EQ(n.NFe().procNFe.cStat, 0);
    EXPECT_TRUE(TServidorSoap::Elemento(servidor.Pedidos().value(0).corpo, "nfeDadosMsg").contains("<nRec>" + kNRecNFeRecepcaoTest + "</nRec>"));
    EXPECT_EQ(Salvos().filter(QRegularExpression("^\\d{14}-ped-rec\\.xml$")).size(), 1) << Salvos().join(' ').toStdString();
}

// The receipt is told before the poll starts (a poll that runs out or a dropped link must leave
// a receipt the caller knows); a hook that raises ends the send there, with no consult.
TEST_F(NFeRecepcao, TheReceiptIsToldBeforeThePollAndAHookThatRaisesStopsIt)
{
    for (const bool bRecusa : {false, true}) {
        SCOPED_TRACE(bRecusa ? "hook raises" : "hook takes it");
        nfe->NotasFiscais().Clear();
        AdicionaNota(1);
        nfe->NotasFiscais().Assinar();
        servidor.Responde(kLoteNFeRecepcaoTest, {200, recebidoNFeRecepcaoTest()});
        servidor.Responde(kReciboNFeRecepcaoTest, processado({100}));
        const int consultasAntes = servidor.Atendidos(kReciboNFeRecepcaoTest);
        QStringList recibos;
        int consultasNoGancho = -1;
        nfe->WebServices().AoReceberRecibo = [&](const TNFeRecepcao& env) {
            recibos << env.Recibo();
            consultasNoGancho = servidor.Atendidos(kReciboNFeRecepcaoTest) - consultasAntes;
            if (bRecusa)
                throw EZvNFeException(QStringLiteral("recibo recusado"));
        };
        const QString erro = Erro([&] { nfe->WebServices().Envia(9, false); });
        nfe->WebServices().AoReceberRecibo = nullptr;
        EXPECT_EQ(recibos, QStringList{QString::fromLatin1(kNRecNFeRecepcaoTest)});
        EXPECT_EQ(consultasNoGancho, 0);
        EXPECT_EQ(erro, bRecusa ? QStringLiteral("recibo recusado") : QStringLiteral("(sem erro)"));
        EXPECT_EQ(servidor.Atendidos(kReciboNFeRecepcaoTest) - consultasAntes, bRecusa ? 0 : 1);
        EXPECT_EQ(nfe->NotasFiscais()[0].NFe().procNFe.cStat, bRecusa ? 0 : 100);
    }
}
