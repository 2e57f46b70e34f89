// The loopback authority the emission tests send to, driven by the real NF-e engine: what it
// decides on each send, what it remembers (a key once, a number once) and what its consults and
// receipt polls answer.
#include "../dfe/NFeExemplo.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeEnvEvento.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/CalendarioTeste.h"
#include "support/ServidorSoap.h"
#include "support/PkiFiscal.h"
#include "support/RegrasAutoridadeNFe.h"
#include "ui/Mensagens.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>
#include <memory>
#include <optional>

namespace {

class AutoridadeNFe : public ::testing::Test {
protected:
    AutoridadeNFe()
    {
        m_fuso.Assign(zvAuxiliar::TimeZoneConfGlobal());
        nfe = novoMotor();
    }
    ~AutoridadeNFe() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_fuso); }

    // An engine on the authority's port with the test A1 certificate, its receipt poll without
    // the sleeps.
    std::unique_ptr<TZvNFe> novoMotor()
    {
        auto e = std::make_unique<TZvNFe>();
        TConfiguracoesNFe& c = e->Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetDadosPFX(PkiFiscal().clientePfx);
        c.Certificados().SetSenha(PkiFiscal().senha);
        c.Arquivos().SetPathSchemas(PastaSchemasNFe());
        c.Arquivos().SetPathSalvar(pasta.path());
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
        c.WebServices().TimeZoneConf().setTimeZoneStr(QStringLiteral("-03:00"));
        QFile ini(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/dfe/servicos-teste.ini"));
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(ini.readAll()).replace(QStringLiteral("{PORTA}"),
                                                                        QString::number(autoridade.Porta()));
        c.WebServices().SetParams(texto.split(QLatin1Char('\n')));
        e->SSL().ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
        e->WebServices().Retorno().Esperar = [](int) {};
        return e;
    }

    // The sample document with that number (cNF tells two keys of one number apart), sent alone.
    // Gives the error the send raised, empty when none.
    std::string envia(int nNF, int cNF = 0, bool sincrono = false, bool manda = true)
    {
        nfe->NotasFiscais().Clear();
        NotaFiscal& n = nfe->NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, 55);
        n.NFe().Ide.nNF = nNF;
        n.NFe().Ide.cNF = cNF ? cNF : 10000000 + nNF;
        n.NFe().Ide.tpAmb = nfe->Configuracoes().WebServices().Ambiente();
        n.NFe().Emit.CNPJCPF = QStringLiteral("12345678000195"); // the test certificate's company
        n.GerarXML();
        if (!manda)
            return {};
        try {
            nfe->Enviar(nNF, false, sincrono);
        } catch (const EZvDFeException& e) {
            return e.Mensagem().toStdString();
        }
        return {};
    }
    // The engine's only document: the sample of that model and number, of the test certificate's
    // company, in the engine's environment.
    NotaFiscal& amostra(int modelo, int nNF)
    {
        nfe->NotasFiscais().Clear();
        NotaFiscal& n = nfe->NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, modelo);
        n.NFe().Ide.nNF = nNF;
        n.NFe().Ide.cNF = 10000000 + nNF;
        n.NFe().Ide.tpAmb = nfe->Configuracoes().WebServices().Ambiente();
        n.NFe().Emit.CNPJCPF = QStringLiteral("12345678000195");
        return n;
    }
    // The sample documents with those numbers sent as one batch; the error raised, empty when none.
    std::string enviaLote(const QList<int>& nNFs)
    {
        nfe->NotasFiscais().Clear();
        for (const int nNF : nNFs) {
            NotaFiscal& n = nfe->NotasFiscais().Add();
            n.NFe() = NFeExemplo(1, 55);
            n.NFe().Ide.nNF = nNF;
            n.NFe().Ide.cNF = 10000000 + nNF;
            n.NFe().Ide.tpAmb = nfe->Configuracoes().WebServices().Ambiente();
            n.NFe().Emit.CNPJCPF = QStringLiteral("12345678000195");
            n.GerarXML();
        }
        try {
            nfe->Enviar(nNFs.first(), false, false);
        } catch (const EZvDFeException& e) {
            return e.Mensagem().toStdString();
        }
        return {};
    }
    // The key the sample would have with that number, nothing sent.
    QString chaveDe(int nNF)
    {
        envia(nNF, 0, false, false);
        return chave();
    }
    QString chave() { return nfe->NotasFiscais()[0].NumID(); }
    const TProcNFe& protocolo() { return nfe->NotasFiscais()[0].NFe().procNFe; }

    // The situation consult of a key: its status and the protocol number it carried.
    std::pair<int, QString> consulta(const QString& ch)
    {
        auto e = novoMotor();
        try {
            e->Consultar(ch);
        } catch (const EZvDFeException&) {
        }
        TNFeConsulta& c = e->WebServices().Consulta();
        return {c.cStat, c.protNFe().nProt};
    }

    // The engine's one document sent; the authority received it with that number and decided cStat
    // on it (0: nothing decided).
    void confereDecisao(int nNF, int cStat)
    {
        try {
            nfe->WebServices().Envia(QString::number(nNF), true);
        } catch (const EZvDFeException&) {
        }
        ASSERT_FALSE(autoridade.Recebidas().isEmpty());
        EXPECT_EQ(autoridade.Recebidas().last().nNF, nNF);
        EXPECT_EQ(autoridade.Recebidas().last().cStat, cStat);
    }

    // A sample document of the model numbered nNF, changed by muda, generated and signed (its signed
    // text then changed by altera, when given) and sent: the authority decides cStat on it.
    void enviaExemplo(int nNF, int modelo, const std::function<void(TNFe&)>& muda,
                      const std::function<QByteArray(QByteArray)>& altera, int cStat)
    {
        NotaFiscal& n = amostra(modelo, nNF);
        if (muda)
            muda(n.NFe());
        n.GerarXML();
        if (altera) {
            const QByteArray alterado = altera(n.XMLAssinado());
            ASSERT_NE(alterado, n.XMLAssinado());
            n.SetXMLOriginal(alterado);
        } else {
            n.XMLAssinado();
        }
        confereDecisao(nNF, cStat);
    }

    TAutoridadeNFe autoridade;
    QTemporaryDir pasta;
    std::unique_ptr<TZvNFe> nfe;

private:
    zvAuxiliar::TTimeZoneConf m_fuso;
};

} // namespace

TEST_F(AutoridadeNFe, StatusServiceIsInOperation)
{
    nfe->WebServices().StatusServico().Executar();
    EXPECT_EQ(nfe->WebServices().StatusServico().cStat, 107);
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("status")), 1);
}

TEST_F(AutoridadeNFe, EachSendEndsAsItsScriptSaysAndTheConsultAnswersFromMemory)
{
    struct Caso {
        const char* caso;
        TAutoridadeNFe::Roteiro roteiro;
        bool sincrono;
        int cStat;        // the document's protocol at the client
        bool comProt;     // a protocol number
        int cStatConsulta; // the key consulted afterwards
    };
    // An authorisation with two alerts, each a code with its text.
    TAutoridadeNFe::Roteiro comAlertas;
    comAlertas.cStat = 120;
    comAlertas.alertas = {{"501", "Informe o cClassTrib do item 1"}, {"502", "Atenção: CFOP de devolução"}};
    const Caso casos[] = {
        {"authorised", {}, false, 100, true, 100},
        {"authorised, synchronous", {}, true, 100, true, 100},
        {"authorised late", {150}, false, 150, true, 150},
        {"authorised with alerts", comAlertas, true, 120, true, 120},
        {"denied", {302}, false, 302, true, 302},
        {"rejected: not kept", {225}, false, 225, false, 217},
        {"in processing twice first", {100, 103, 2}, false, 100, true, 100},
    };
    int nNF = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        autoridade.Proxima(c.roteiro);
        const int antes = autoridade.Pedidos(QStringLiteral("retAutorizacao"));
        // The engine raises for a document the authority did not take.
        EXPECT_EQ(envia(nNF, 0, c.sincrono).empty(), c.cStat != 225);
        EXPECT_EQ(protocolo().cStat, c.cStat);
        EXPECT_EQ(!protocolo().nProt.isEmpty(), c.comProt);
        ASSERT_EQ(protocolo().Alertas.size(), c.roteiro.alertas.size());
        for (qsizetype i = 0; i < c.roteiro.alertas.size(); ++i) {
            EXPECT_EQ(protocolo().Alertas[i].cMsg, QString::fromUtf8(c.roteiro.alertas[i].first));
            EXPECT_EQ(protocolo().Alertas[i].xMsg, QString::fromUtf8(c.roteiro.alertas[i].second));
        }
        const TAutoridadeNFe::Nota n = autoridade.DaChave(chave().toLatin1());
        EXPECT_EQ(n.cStat, c.cStat);
        EXPECT_EQ(n.nNF, nNF);
        EXPECT_EQ(n.modelo, 55);
        EXPECT_EQ(n.serie, 1);
        EXPECT_EQ(n.tpAmb, 2);
        EXPECT_EQ(QString::fromLatin1(n.nProt), protocolo().nProt);
        EXPECT_EQ(QString::fromLatin1(n.digVal), protocolo().digVal);
        EXPECT_FALSE(n.digVal.isEmpty());
        EXPECT_TRUE(n.xml.startsWith("<NFe ") && n.xml.endsWith("</NFe>"));
        // A batch of one is answered at once, unless the authority is still processing it: then
        // it gives a receipt, consulted until the verdict.
        EXPECT_EQ(autoridade.Pedidos(QStringLiteral("retAutorizacao")) - antes,
                  c.roteiro.iEmProcessamento == 0 ? 0 : 1 + c.roteiro.iEmProcessamento);
        const auto [cStat, nProt] = consulta(chave());
        EXPECT_EQ(cStat, c.cStatConsulta);
        EXPECT_EQ(nProt, protocolo().nProt);
        ++nNF;
    }
}

// A company's own application numbers in series 0 to 889: the authority's own 890 to 899, and
// any above, are refused with 266 and nothing is kept.
TEST_F(AutoridadeNFe, ACompanysSeriesEndsAt889)
{
    const struct {
        int serie;
        int cStat;
    } casos[] = {{889, 100}, {890, 266}, {899, 266}, {900, 266}};
    int nNF = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        NotaFiscal& n = amostra(55, ++nNF);
        n.NFe().Ide.serie = c.serie;
        n.GerarXML();
        try {
            nfe->Enviar(nNF, false, true);
        } catch (const EZvDFeException&) {
        }
        ASSERT_FALSE(autoridade.Recebidas().isEmpty());
        EXPECT_EQ(autoridade.Recebidas().last().serie, c.serie);
        EXPECT_EQ(autoridade.Recebidas().last().cStat, c.cStat);
        EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat == 100, c.cStat == 100);
    }
}

TEST_F(AutoridadeNFe, AKeyIsDecidedOnceAndANumberCarriesOneKey)
{
    ASSERT_EQ(envia(7), "");
    const QString primeira = chave();
    const QString nProt = protocolo().nProt;
    ASSERT_EQ(protocolo().cStat, 100);

    EXPECT_NE(envia(7), ""); // the same key again
    EXPECT_EQ(protocolo().cStat, 204);
    EXPECT_TRUE(protocolo().nProt.isEmpty());

    EXPECT_NE(envia(7, 12345678), ""); // another key, the same number
    EXPECT_EQ(protocolo().cStat, 539);
    EXPECT_NE(chave(), primeira);

    autoridade.Proxima({110});
    ASSERT_EQ(envia(8), "");
    ASSERT_EQ(protocolo().cStat, 110);
    EXPECT_NE(envia(8), ""); // a denied key stays denied
    EXPECT_EQ(protocolo().cStat, 205);

    EXPECT_EQ(autoridade.DaChave(primeira.toLatin1()).cStat, 100);
    EXPECT_EQ(QString::fromLatin1(autoridade.DaChave(primeira.toLatin1()).nProt), nProt);
    EXPECT_EQ(autoridade.ChavesDoNumero(55, 1, 7).size(), 2);
    EXPECT_EQ(autoridade.Recebidas().size(), 5);
    EXPECT_EQ(consulta(primeira).second, nProt);
    EXPECT_EQ(consulta(chaveDe(9)).first, 217); // never sent
}

TEST_F(AutoridadeNFe, EachBatchHasAReceiptOfItsOwnAndAForeignReceiptBringsAnotherBatch)
{
    // Batches of several: a batch of one has no receipt.
    ASSERT_EQ(enviaLote({1, 11}), "");
    const QString r1 = nfe->WebServices().Enviar().Recibo();
    ASSERT_EQ(enviaLote({2, 12}), "");
    const QString r2 = nfe->WebServices().Enviar().Recibo();
    EXPECT_FALSE(r1.isEmpty());
    EXPECT_NE(r1, r2);

    TAutoridadeNFe::Roteiro outro;
    outro.nRecOutro = r1.toLatin1();
    autoridade.Proxima(outro);
    enviaLote({3, 13});
    EXPECT_NE(protocolo().cStat, 100); // the protocols of batch 1 are not this document's
    EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, 100); // though the authority decided on it
}

// A batch of one document must ask the synchronous reply (since 2025-10-13): asking the
// asynchronous one it is refused 452, decided on nothing and given no receipt; asking the
// synchronous one its protocol comes in the send's own reply, no receipt consulted.
TEST_F(AutoridadeNFe, ABatchOfOneAskingAnAsynchronousReplyIsRefused452)
{
    envia(1, 0, false, false);
    nfe->NotasFiscais().Assinar();
    TNFeRecepcao& env = nfe->WebServices().Enviar();
    env.Reinicia();
    env.SetLote(QStringLiteral("1"));
    env.Sincrono = false;
    EXPECT_FALSE(env.Executar());
    EXPECT_EQ(env.cStat, 452);
    EXPECT_EQ(env.xMotivo, QString::fromUtf8("Rejeição: Solicitada resposta assíncrona para Lote com somente uma NF-e"));
    EXPECT_TRUE(env.Recibo().isEmpty());
    EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, 0);
    EXPECT_EQ(consulta(chave()).first, 217);

    EXPECT_EQ(envia(1), "");
    EXPECT_NE(TServidorSoap::Elemento(autoridade.Servidor().Pedidos().last().corpo, "nfeDadosMsg").indexOf("<indSinc>1</indSinc>"),
              -1);
    EXPECT_EQ(protocolo().cStat, 100);
    EXPECT_FALSE(protocolo().nProt.isEmpty());
    EXPECT_FALSE(nfe->WebServices().Enviar().RespostaAssincrona());
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("retAutorizacao")), 0);
    EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, 100);
}

TEST_F(AutoridadeNFe, ARefusedBatchGetsNoReceiptAndDecidesNothing)
{
    TAutoridadeNFe::Roteiro r;
    r.cStatLote = 999;
    autoridade.Proxima(r);
    EXPECT_NE(envia(1), "");
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("retAutorizacao")), 0);
    EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, 0);
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(consulta(chave()).first, 217);
    EXPECT_EQ(envia(1), ""); // the number is still free
    EXPECT_EQ(protocolo().cStat, 100);
}

TEST_F(AutoridadeNFe, AHeldSendTimesOutAndWhatTheAuthorityKeptIsFoundByTheConsult)
{
    nfe->Configuracoes().WebServices().SetTimeOut(1000);
    nfe->Configuracoes().WebServices().SetTempoResposta(1000);
    for (const bool guarda : {true, false}) {
        SCOPED_TRACE(guarda ? "kept" : "lost");
        TAutoridadeNFe::Roteiro r;
        r.bSegura = true;
        r.bGuarda = guarda;
        autoridade.Proxima(r);
        const int nNF = guarda ? 1 : 2;
        EXPECT_NE(envia(nNF), "");
        EXPECT_EQ(protocolo().cStat, 0);
        EXPECT_EQ(consulta(chave()).first, guarda ? 100 : 217);
    }
}

TEST_F(AutoridadeNFe, TheMemoryFileListsEveryDocumentReceived)
{
    ASSERT_EQ(envia(4), "");
    autoridade.Proxima({301});
    ASSERT_EQ(envia(5), "");
    const QString arquivo = pasta.filePath(QStringLiteral("memoria.tsv"));
    ASSERT_TRUE(autoridade.GravaMemoria(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], "tpAmb\tmodelo\tserie\tnNF\tchave\tcStat\tnProt");
    const QList<QByteArray> c = linhas[2].split('\t');
    ASSERT_EQ(c.size(), 7);
    EXPECT_EQ(c[3], "5");
    EXPECT_EQ(c[4], chave().toLatin1());
    EXPECT_EQ(c[5], "301");
    EXPECT_EQ(QString::fromLatin1(c[6]), protocolo().nProt);
}

namespace {

using zvConversao::TpcnTpEvento;

TInfEventoCollectionItem eventoAutoridade(TpcnTpEvento tipo, const QString& chave, int nSeq, const QString& nProt)
{
    TInfEventoCollectionItem ev;
    ev.InfEvento.tpEvento = tipo;
    ev.InfEvento.chNFe = chave;
    ev.InfEvento.CNPJ = QStringLiteral("12345678000195");
    ev.InfEvento.nSeqEvento = nSeq;
    ev.InfEvento.dhEvento = QDateTime::currentDateTime();
    if (tipo == TpcnTpEvento::teCancelamento) {
        ev.InfEvento.detEvento.xJust = QStringLiteral("Desistencia do comprador");
        ev.InfEvento.detEvento.nProt = nProt;
    } else {
        ev.InfEvento.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario corrigido");
    }
    return ev;
}

} // namespace

TEST_F(AutoridadeNFe, EventsAreDecidedOnTheirMeritsOrByScriptAndTheConsultCarriesThem)
{
    ASSERT_EQ(envia(1), "");
    const QString ch = chave();
    const QString nProt = protocolo().nProt;
    const auto evento = [&](TpcnTpEvento tipo, int nSeq, const QString& prot = QString()) {
        nfe->EventoNFe().Evento.clear();
        nfe->EventoNFe().Evento.append(eventoAutoridade(tipo, ch, nSeq, prot.isEmpty() ? nProt : prot));
        try {
            nfe->EnviarEvento(nSeq);
        } catch (const EZvDFeException&) {
        }
        return nfe->WebServices().EnvEvento().EventoRetorno().retEvento.value(0).cStat;
    };
    const struct {
        const char* caso;
        TpcnTpEvento tipo;
        int nSeq;
        const char* prot;
        int cStatScript;
        int cStat;
    } casos[] = {
        {"letter 1", TpcnTpEvento::teCCe, 1, "", 0, 135},
        {"letter 1 again", TpcnTpEvento::teCCe, 1, "", 0, 573},
        {"letter 2, scripted rejection", TpcnTpEvento::teCCe, 2, "", 501, 501},
        {"letter 2", TpcnTpEvento::teCCe, 2, "", 0, 135},
        {"cancellation with another protocol", TpcnTpEvento::teCancelamento, 1, "135000000000001", 0, 222},
        {"cancellation out of time", TpcnTpEvento::teCancelamento, 1, "", 155, 155},
        {"cancellation again", TpcnTpEvento::teCancelamento, 1, "", 0, 573},
        {"letter of a cancelled document", TpcnTpEvento::teCCe, 3, "", 0, 580},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.cStatScript)
            autoridade.ProximoEvento({c.cStatScript});
        EXPECT_EQ(evento(c.tipo, c.nSeq, QString::fromLatin1(c.prot)), c.cStat);
        const TAutoridadeNFe::Evento ultimo = autoridade.EventosRecebidos().last();
        EXPECT_EQ(ultimo.cStat, c.cStat);
        EXPECT_EQ(ultimo.nSeqEvento, c.nSeq);
        EXPECT_EQ(ultimo.chave, ch.toLatin1());
        EXPECT_EQ(!ultimo.nProt.isEmpty(), c.cStat == 135 || c.cStat == 155);
        EXPECT_TRUE(ultimo.xml.startsWith("<evento ") && ultimo.xml.contains("<Signature"));
    }
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("evento")), 8);

    // The consult: cancelled (101), its three registered events attached.
    auto e = novoMotor();
    e->Consultar(ch);
    EXPECT_EQ(e->WebServices().Consulta().cStat, 101);
    EXPECT_EQ(e->WebServices().Consulta().protNFe().nProt, nProt);
    EXPECT_EQ(e->WebServices().Consulta().procEventoNFe().size(), size_t(3));
}

TEST_F(AutoridadeNFe, AVoidedRangeIsKeptOnceRefusesItsNumbersAndMeetsNoUsedNumber)
{
    // A state whose voiding service still answers.
    const TTesteInstalacao inst;
    CalendarioTeste::InutilizacaoAtende(inst);
    ASSERT_EQ(envia(5), "");
    const auto inutiliza = [&](int ini, int fim) {
        try {
            nfe->Inutilizar(QStringLiteral("12345678000195"), QStringLiteral("Numeracao pulada por falha"), 26, 1, ini, fim);
        } catch (const EZvDFeException&) {
        }
        return nfe->WebServices().Inutilizacao().cStat;
    };
    EXPECT_EQ(inutiliza(10, 12), 102);
    EXPECT_FALSE(nfe->WebServices().Inutilizacao().Protocolo.isEmpty());
    EXPECT_TRUE(nfe->WebServices().Inutilizacao().XML_ProcInutNFe().contains(QStringLiteral("<nProt>")));
    // A range meeting the voided one is refused with 256; the same range asked again, 563.
    EXPECT_EQ(inutiliza(12, 14), 256);
    EXPECT_EQ(inutiliza(4, 6), 241);
    autoridade.ProximaInutilizacao({999});
    EXPECT_EQ(inutiliza(20, 21), 999);

    const QList<TAutoridadeNFe::Inutilizacao> r = autoridade.InutilizacoesRecebidas();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].nNFIni, 10);
    EXPECT_EQ(r[0].nNFFin, 12);
    EXPECT_EQ(r[0].modelo, 55);
    EXPECT_EQ(r[0].serie, 1);
    EXPECT_EQ(r[0].tpAmb, 2);
    EXPECT_FALSE(r[0].nProt.isEmpty());
    EXPECT_TRUE(r[1].nProt.isEmpty());
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")), 4);
    EXPECT_EQ(inutiliza(10, 12), 563);

    // A number of the voided range is refused at the send; one past it is not.
    EXPECT_NE(envia(11), "");
    EXPECT_EQ(protocolo().cStat, 206);
    EXPECT_EQ(envia(13), "");
    EXPECT_EQ(protocolo().cStat, 100);
}

// An NFC-e's QR code is checked before the decision, as the authority does: version 2 online and
// offline passes with the taxpayer's CSC; a code of version 1 (398), one made with a CSC the
// authority does not hold for the identifier (464), and an offline one whose digest is not the
// document's (397) are refused.
TEST_F(AutoridadeNFe, TheNFCesQRCodeIsCheckedBeforeTheDecision)
{
    autoridade.RegistraCSC("1", "CSC-DA-AUTORIDADE-0123456789");
    TGeralConfNFe& geral = nfe->Configuracoes().Geral();
    geral.SetModeloDF(zvConversaoNFe::TpcnModeloDF::moNFCe);
    geral.SetIdCSC(QStringLiteral("000001"));
    // The code's text between "?p=" and the end, changed field by field.
    const auto campo = [](int i, const QByteArray& valor) {
        return [i, valor](QByteArray xml) {
            const qsizetype de = xml.indexOf("?p=") + 3;
            const qsizetype ate = xml.indexOf("]]>", de);
            QList<QByteArray> partes = xml.mid(de, ate - de).split('|');
            if (de < 3 || partes.size() <= i)
                return xml;
            partes[i] = valor;
            return xml.replace(de, ate - de, partes.join('|'));
        };
    };
    const auto versao1 = [](QByteArray xml) {
        const qsizetype de = xml.indexOf("?p=");
        const qsizetype ate = xml.indexOf("]]>", de);
        const QByteArray chave = xml.mid(de + 3, 44);
        return xml.replace(de, ate - de, "?chNFe=" + chave + "&nVersao=100&tpAmb=2&dhEmi=00&vNF=1.00&vICMS=0.00&digVal=00"
                                         "&cIdToken=000001&cHashQRCode=" + QByteArray(40, 'A'));
    };
    const struct {
        const char* nome;
        bool offline;
        const char* csc;
        std::function<QByteArray(QByteArray)> altera;
        int cStat;
    } casos[] = {
        {"online", false, "CSC-DA-AUTORIDADE-0123456789", {}, 100},
        {"offline", true, "CSC-DA-AUTORIDADE-0123456789", {}, 100},
        // A code of version 1 no longer fits the layout's pattern: the whole batch is refused
        // (225) before any document is decided.
        {"versão 1", false, "CSC-DA-AUTORIDADE-0123456789", versao1, 0},
        {"outro CSC", false, "OUTRO-CSC-0123456789", {}, 464},
        {"outro digest", true, "CSC-DA-AUTORIDADE-0123456789", campo(5, QByteArray("TVnmq3oxdF9xsiX3krk8eqT5TM4=").toHex()), 397},
    };
    int nNF = 500;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        geral.SetCSC(QString::fromLatin1(c.csc));
        NotaFiscal& n = amostra(65, ++nNF);
        if (c.offline) {
            n.NFe().Ide.tpEmis = TpcnTipoEmissao::teOffLine;
            n.NFe().Ide.dhCont = n.NFe().Ide.dEmi;
            n.NFe().Ide.xJust = QStringLiteral("Sem conexao para emissao normal");
        }
        n.GerarXML();
        // The code lies outside the signature: a changed one leaves it whole.
        if (c.altera)
            n.SetXMLOriginal(c.altera(n.XMLAssinado()));
        else
            n.XMLAssinado();
        confereDecisao(nNF, c.cStat);
    }
}

namespace {

// What a real authority now checks of a document's content besides its QR code: the share of the
// interstate ICMS difference of the document's year, the NFC-e's recipient (a company's CNPJ only
// when it contributes no ICMS, and with its UF since 2026-11-16), the QR code's address (the
// state's registered one), the payments against the total and the change, and the codes the
// layout lists.
TEST_F(AutoridadeNFe, TheContentIsCheckedAsTheAuthorityChecksItNow)
{
    autoridade.RegistraCSC("1", "CSC-DA-AUTORIDADE-0123456789");
    const auto partilha = [](int parte) {
        return [parte](TNFe& n) {
            TICMSUFDest& d = n.Det[0].Imposto.ICMSUFDest;
            d.vBCUFDest = TDecimal4::DeBruto(1000000);
            d.pICMSUFDest = TDecimal4::DeBruto(180000);
            d.pICMSInter = TDecimal4::DeBruto(120000);
            d.pICMSInterPart = TDecimal4::DeBruto(parte * 10000);
            d.vICMSUFDest = TDecimal4::DeBruto(parte * 600);
            d.vICMSUFRemet = TDecimal4::DeBruto((100 - parte) * 600);
        };
    };
    const auto devolucaoDe2017 = [partilha](int parte) {
        return [partilha, parte](TNFe& n) {
            partilha(parte)(n);
            n.Ide.finNFe = TpcnFinalidadeNFe::fnDevolucao;
            n.Ide.NFref.Add().refNFe = QStringLiteral("35170611444777000161550010000001231000001234");
            n.Det[0].Prod.CFOP = QStringLiteral("5202");
        };
    };
    const auto texto = [](const char* de, const char* para) {
        return [de, para](QByteArray xml) { return xml.replace(de, para); };
    };
    const struct {
        const char* nome;
        int modelo;
        std::function<void(TNFe&)> muda;
        std::function<QByteArray(QByteArray)> altera;
        int cStat; // 0: the whole batch refused, nothing decided
    } casos[] = {
        {"partilha integral", 55, partilha(100), {}, 100},
        {"partilha de 2016 numa nota de hoje", 55, partilha(40), {}, 699},
        {"partilha de 2018 numa nota de hoje", 55, partilha(80), {}, 699},
        {"devolução de nota de 2017 com a partilha dela", 55, devolucaoDe2017(60), {}, 100},
        {"devolução de nota de 2017 com a partilha de hoje", 55, devolucaoDe2017(100), {}, 699},
        {"NFC-e ao consumidor identificado por CPF", 65, {}, {}, 100},
        {"NFC-e sem destinatário", 65, [](TNFe& n) { n.Dest = TDest(); }, {}, 100},
        {"NFC-e a empresa não contribuinte", 65, [](TNFe& n) { n.Dest.CNPJCPF = QStringLiteral("11444777000161"); }, {}, 100},
        {"NFC-e a empresa contribuinte", 65,
         [](TNFe& n) {
             n.Dest.CNPJCPF = QStringLiteral("11444777000161");
             n.Dest.indIEDest = TpcnindIEDest::inContribuinte;
             n.Dest.IE = QStringLiteral("123456785004");
         },
         {}, RegrasAutoridadeNFe::kNFCeComCNPJ},
        {"NFC-e a empresa sem a UF, desde o cadastro da UF", 65,
         [](TNFe& n) {
             n.Dest.CNPJCPF = QStringLiteral("11444777000161");
             n.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 11, 16), QTime(10, 30)));
         },
         {}, RegrasAutoridadeNFe::kNFCeCNPJSemUF},
        {"QR code com o endereço de outro estado", 65, {},
         texto("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode", "http://www.fazenda.pr.gov.br/nfce/qrcode"), 395},
        {"QR code com o endereço de produção", 65, {},
         texto("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode", "https://www.nfce.fazenda.sp.gov.br/qrcode"), 395},
        {"pagamento \"outros\" sem dizer qual", 55, [](TNFe& n) { n.pag[0].tPag = TpcnFormaPagamento::fpOutro; }, {},
         RegrasAutoridadeNFe::kSemDescricaoPagamento},
        {"pagamento \"outros\" dito", 55,
         [](TNFe& n) {
             n.pag[0].tPag = TpcnFormaPagamento::fpOutro;
             n.pag[0].xPag = QStringLiteral("Crediario");
         },
         {}, 100},
        {"NFC-e paga com \"outros\" sem dizer qual", 65, [](TNFe& n) { n.pag[0].tPag = TpcnFormaPagamento::fpOutro; }, {},
         RegrasAutoridadeNFe::kSemDescricaoPagamento},
        // The payments against the note's total and the change (865, 866, 869), on either model.
        {"NFC-e paga com dinheiro a mais e o troco", 65,
         [](TNFe& n) {
             n.pag[0].vPag = TDecimal4::DeBruto(n.pag[0].vPag.Bruto() + 200000);
             n.pag.vTroco = TDecimal4::DeBruto(200000);
         },
         {}, 100},
        {"NFC-e paga com dinheiro a mais sem o troco", 65,
         [](TNFe& n) { n.pag[0].vPag = TDecimal4::DeBruto(n.pag[0].vPag.Bruto() + 200000); }, {},
         RegrasAutoridadeNFe::kPagamentoSemTroco},
        {"NF-e com troco que não é a sobra", 55,
         [](TNFe& n) {
             n.pag[0].vPag = TDecimal4::DeBruto(n.pag[0].vPag.Bruto() + 200000);
             n.pag.vTroco = TDecimal4::DeBruto(199900);
         },
         {}, RegrasAutoridadeNFe::kTrocoIncorreto},
        {"NF-e paga a menos", 55, [](TNFe& n) { n.pag[0].vPag = TDecimal4::DeBruto(n.pag[0].vPag.Bruto() - 100); }, {},
         RegrasAutoridadeNFe::kPagamentoAMenos},
        {"NF-e sem pagamento (90)", 55,
         [](TNFe& n) {
             n.pag[0].tPag = TpcnFormaPagamento::fpSemPagamento;
             n.pag[0].vPag = TDecimal4();
         },
         {}, 100},
        // The carrier's CNPJ or CPF, checked as the recipient's are.
        {"transportadora pessoa física pelo CPF", 55, [](TNFe& n) { n.Transp.Transporta.CNPJCPF = QStringLiteral("11144477735"); },
         {}, 100},
        {"transportadora com CNPJ inválido", 55,
         [](TNFe& n) { n.Transp.Transporta.CNPJCPF = QStringLiteral("00011144477735"); }, {}, 542},
        {"transportadora com CPF inválido", 55, [](TNFe& n) { n.Transp.Transporta.CNPJCPF = QStringLiteral("11144477736"); },
         {}, 543},
        {"CST que o leiaute não lista", 55, {}, texto("<CST>00</CST>", "<CST>01</CST>"), 0},
        {"modalidade de base que o leiaute não lista", 55, {}, texto("<modBC>3</modBC>", "<modBC>7</modBC>"), 0},
    };
    int nNF = 700;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGeralConfNFe& geral = nfe->Configuracoes().Geral();
        geral.SetModeloDF(c.modelo == 65 ? zvConversaoNFe::TpcnModeloDF::moNFCe : zvConversaoNFe::TpcnModeloDF::moNFe);
        geral.SetIdCSC(QStringLiteral("000001"));
        geral.SetCSC(QStringLiteral("CSC-DA-AUTORIDADE-0123456789"));
        enviaExemplo(++nNF, c.modelo, c.muda, c.altera, c.cStat);
    }
}

// The item rules of the authority's validation: the ST retained earlier of a CST 60 item to a
// contributor in a state that applies rule 938 (SP, by the shipped calendar), the ICMS of a
// deferral (353) and the note's total with the relief off only for the items that say so (610).
TEST_F(AutoridadeNFe, TheRetainedSTTheDeferralAndTheReliefAreCheckedItemByItem)
{
    const auto d4 = [](double v) { return TDecimal4::DeBruto(qRound64(v * 10000)); };
    // bValores false: the code alone.
    const auto retido = [d4](bool bValores, TpcnConsumidorFinal indFinal) {
        return [=](TNFe& n) {
            TICMS& i = n.Det[0].Imposto.ICMS;
            i = TICMS{};
            i.CST = TpcnCSTIcms::cst60;
            if (bValores) {
                i.vBCSTRet = d4(154);
                i.pST = d4(18);
                i.vICMSSubstituto = d4(12);
                i.vICMSSTRet = d4(15.72);
            }
            n.Ide.indFinal = indFinal;
            n.Total.ICMSTot.vBC = TDecimal4{};
            n.Total.ICMSTot.vICMS = TDecimal4{};
        };
    };
    const auto diferido = [d4](double vICMS) {
        return [=](TNFe& n) {
            TICMS& i = n.Det[0].Imposto.ICMS;
            const TDecimal4 vBC = i.vBC;
            i = TICMS{};
            i.CST = TpcnCSTIcms::cst51;
            i.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
            i.vBC = vBC;
            i.pICMS = d4(18);
            i.vICMSOp = d4(18);
            i.pDif = d4(33.3333);
            i.vICMSDif = d4(6);
            i.vICMS = d4(vICMS);
            n.Total.ICMSTot.vICMS = d4(vICMS);
        };
    };
    const auto desonerado = [d4](bool bDeduz, double dAbatido) {
        return [=](TNFe& n) {
            TICMS& i = n.Det[0].Imposto.ICMS;
            i = TICMS{};
            i.CST = TpcnCSTIcms::cst40;
            i.vICMSDeson = d4(10);
            i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
            i.indDeduzDeson = bDeduz;
            TICMSTot& t = n.Total.ICMSTot;
            t.vBC = TDecimal4{};
            t.vICMS = TDecimal4{};
            t.vICMSDeson = d4(10);
            t.vNF = TDecimal4::DeBruto(t.vNF.Bruto() - d4(dAbatido).Bruto());
            n.pag[0].vPag = t.vNF;
        };
    };
    const auto sem = [](const char* elemento) {
        return [elemento](QByteArray xml) {
            const QByteArray abre = QByteArray("<") + elemento + ">";
            const qsizetype i = xml.indexOf(abre);
            const qsizetype f = xml.indexOf(QByteArray("</") + elemento + ">", i);
            return i < 0 || f < 0 ? xml : xml.remove(i, f - i + qstrlen(elemento) + 3);
        };
    };
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        std::function<QByteArray(QByteArray)> altera;
        int cStat;
    } casos[] = {
        {"CST 60 a contribuinte com os quatro valores", retido(true, TpcnConsumidorFinal::cfNao), {}, 100},
        {"CST 60 a contribuinte só com o código", retido(false, TpcnConsumidorFinal::cfNao), {}, 938},
        {"CST 60 a contribuinte sem o ICMS do substituto", retido(true, TpcnConsumidorFinal::cfNao), sem("vICMSSubstituto"), 938},
        {"CST 60 a consumidor final só com o código", retido(false, TpcnConsumidorFinal::cfConsumidorFinal), {}, 100},
        {"CST 51 com o ICMS da operação menos o diferido", diferido(12), {}, 100},
        {"CST 51 com o ICMS da operação inteiro", diferido(18), {}, 353},
        {"desoneração abatida, item que a deduz", desonerado(true, 10), {}, 100},
        {"desoneração abatida, item que não a deduz", desonerado(false, 10), {}, 610},
        {"desoneração não abatida, item que a deduz", desonerado(true, 0), {}, 610},
        {"desoneração não abatida, item que não a deduz", desonerado(false, 0), {}, 100},
    };
    int nNF = 800;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        enviaExemplo(++nNF, 55, c.muda, c.altera, c.cStat);
    }
}

// The software's technical responsible (infRespTec), required in production by the states the
// shipped calendar lists (PR among them): refused 972 without it there; its CSRT goes only as the
// hash of the code and the access key, never itself.
TEST_F(AutoridadeNFe, TheTechnicalResponsibleIsRequiredWhereTheStateAsksIt)
{
    nfe->Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    nfe->Configuracoes().WebServices().SetUF(QStringLiteral("PR"));
    const auto nota = [](bool bResponsavel, bool bCSRT) {
        return [=](TNFe& n) {
            n.Ide.cUF = 41;
            if (bResponsavel) {
                n.infRespTec.CNPJ = QStringLiteral("11222333000181");
                n.infRespTec.xContato = QStringLiteral("SUPORTE QUELLOX");
                n.infRespTec.email = QStringLiteral("suporte@exemplo.com.br");
                n.infRespTec.fone = QStringLiteral("1133224455");
            }
            if (bCSRT) {
                n.infRespTec.idCSRT = QStringLiteral("01");
                n.infRespTec.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
            }
        };
    };
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        int cStat;
    } casos[] = {
        {"PR sem o responsável técnico", nota(false, false), 972},
        {"PR com o responsável técnico", nota(true, false), 100},
        {"PR com o responsável técnico e o CSRT", nota(true, true), 100},
    };
    int nNF = 850;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        enviaExemplo(++nNF, 55, c.muda, {}, c.cStat);
        const QByteArray xml = autoridade.Recebidas().last().xml;
        const QByteArray hash = TServidorSoap::Elemento(xml, "hashCSRT");
        if (QByteArray(c.nome).endsWith("CSRT")) {
            const QByteArray chave = xml.mid(xml.indexOf("Id=\"NFe") + 7, 44);
            EXPECT_EQ(hash, QCryptographicHash::hash("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + chave, QCryptographicHash::Sha1).toBase64());
            EXPECT_EQ(TServidorSoap::Elemento(xml, "idCSRT"), "01");
        } else {
            EXPECT_TRUE(hash.isEmpty());
        }
        EXPECT_FALSE(xml.contains("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    }
}

// Since 2026-12-14 (the calendar's day, by the emission's date) an NF-e that is neither
// complementary nor a return refers to no NFC-e or CF-e (679) and to no fiscal printer's receipt
// (375). The sample's issuer is of the Simples Nacional, of which the reform's groups are asked
// only from 2027, so that in December 2026 the sample stands as it is.
TEST_F(AutoridadeNFe, AnNFeRefersToNoConsumersDocumentSinceTheBan)
{
    const QString nfce = QStringLiteral("35261211444777000161650010000001231000001234");
    const QString cfe = QStringLiteral("35261211444777000161590010000001231000001234");
    const QString nfe55 = QStringLiteral("35261211444777000161550010000001231000001234");
    const auto emitida = [](const QDate& dia, TpcnFinalidadeNFe fin, const QString& chave, bool cupom = false) {
        return [=](TNFe& n) {
            n.Emit.CRT = TpcnCRT::crtSimplesNacional;
            n.Det[0].Imposto.ICMS.CST = TpcnCSTIcms{};
            n.Det[0].Imposto.ICMS.CSOSN = TpcnCSOSNIcms::csosn102;
            n.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(dia, QTime(10, 30)));
            n.Ide.dSaiEnt = n.Ide.dEmi;
            n.Ide.finNFe = fin;
            if (fin == TpcnFinalidadeNFe::fnDevolucao)
                n.Det[0].Prod.CFOP = QStringLiteral("5202");
            if (!chave.isEmpty())
                n.Ide.NFref.Add().refNFe = chave;
            if (cupom) {
                TRefECF& ecf = n.Ide.NFref.Add().RefECF;
                ecf.modelo = TpcnECFModRef::ECFModRef2D;
                ecf.nECF = QStringLiteral("1");
                ecf.nCOO = QStringLiteral("000123");
            }
        };
    };
    const QDate hoje(2026, 12, 20), vespera(2026, 12, 13);
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        int cStat;
    } casos[] = {
        {"venda que referencia NFC-e", emitida(hoje, TpcnFinalidadeNFe::fnNormal, nfce), RegrasAutoridadeNFe::kNFeReferenciaNFCe},
        {"venda que referencia CF-e", emitida(hoje, TpcnFinalidadeNFe::fnNormal, cfe), RegrasAutoridadeNFe::kNFeReferenciaNFCe},
        {"venda que referencia cupom fiscal", emitida(hoje, TpcnFinalidadeNFe::fnNormal, {}, true),
         RegrasAutoridadeNFe::kNFeReferenciaCupom},
        {"venda da véspera que referencia NFC-e", emitida(vespera, TpcnFinalidadeNFe::fnNormal, nfce), 100},
        {"venda que referencia NF-e", emitida(hoje, TpcnFinalidadeNFe::fnNormal, nfe55), 100},
        {"devolução de NFC-e", emitida(hoje, TpcnFinalidadeNFe::fnDevolucao, nfce), 100},
        {"complementar de NFC-e", emitida(hoje, TpcnFinalidadeNFe::fnComplementar, nfce), 100},
    };
    int nNF = 800;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaFiscal& n = amostra(55, ++nNF);
        c.muda(n.NFe());
        n.GerarXML();
        n.XMLAssinado();
        confereDecisao(nNF, c.cStat);
    }
}

} // namespace

// The reform's groups as the authority checks them, on the sample's one item (45,50; ICMS 8,19,
// PIS 0,75, COFINS 3,46, so vBC = 45,50 - 8,19 - 0,75 - 3,46 = 33,10 in 2026; a note of 2027 carries
// no PIS nor COFINS, its vBC 45,50 - 8,19 = 37,31): the group required of the regular regime from
// 2026 and of the Simples Nacional from 2027 (1115), the year's rates (2026: 1026, 1036, 1037;
// 2027: 1027, and the year's CBS of 8,8 %), the base (from 2027 without the extinct contributions
// taken off, even when a note still carries them), the values and the totals.
TEST_F(AutoridadeNFe, TheReformsGroupIsRequiredFromItsDatesAndFollowsTheYearsRatesAndTheItems)
{
    struct Grupo {
        const char* vBC;
        const char *pUF, *vUF, *pMun, *vMun, *pCBS, *vCBS;
    };
    const auto d = [](const char* t) {
        TDecimal4 v;
        EXPECT_TRUE(TDecimal4::DeTexto(QString::fromLatin1(t), v)) << t;
        return v;
    };
    // 2027: 37,31 x 0,05 % = 0,0187 -> 0,02 twice; x 8,8 % = 3,2833 -> 3,28.
    const Grupo g2027{"37.31", "0.05", "0.02", "0.05", "0.02", "8.8", "3.28"};
    // A note of 2027 still carrying the PIS and COFINS and taking them off as in 2026: 33,10,
    // 0,02 twice, 2,91.
    const Grupo g2027ComPisCofins{"33.10", "0.05", "0.02", "0.05", "0.02", "8.8", "2.91"};
    // 2026: x 0,1 % = 0,0331 -> 0,03; 0 %; x 0,9 % = 0,2979 -> 0,30.
    const Grupo g2026{"33.10", "0.1", "0.03", "0", "0", "0.9", "0.30"};
    // The Simples Nacional's item (CSOSN 102) of 2027 carries no ICMS and no PIS nor COFINS:
    // vBC = 45,50; x 0,05 % = 0,0228 -> 0,02; x 8,8 % = 4,004 -> 4,00.
    const Grupo gSimples{"45.50", "0.05", "0.02", "0.05", "0.02", "8.8", "4.00"};
    const auto com = [](Grupo g, int campo, const char* valor) {
        const char** c[] = {&g.vBC, &g.pUF, &g.vUF, &g.pMun, &g.vMun, &g.pCBS, &g.vCBS};
        *c[campo] = valor;
        return g;
    };
    const struct {
        const char* nome;
        TpcnCRT crt;
        QDate data;
        std::optional<Grupo> grupo;
        int cStat;
        const char* vCBSTot = nullptr; // a total other than the item's
        bool bPisCofins2027 = false;   // a note of 2027 that still carries the sample's PIS and COFINS
        const char* tpRegime = "";     // the issuer's regime for the IBS/CBS beside its CRT
        bool bSemPisCofins = false;    // a note without the PIS and COFINS groups
    } casos[] = {
        {"regular 2025 without the group", TpcnCRT::crtRegimeNormal, {2025, 12, 30}, std::nullopt, 100},
        {"regular 2026 without the group", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, std::nullopt, 1115},
        {"Simples 2026 without the group", TpcnCRT::crtSimplesNacional, {2026, 3, 10}, std::nullopt, 100},
        {"Simples 2027 without the group", TpcnCRT::crtSimplesNacional, {2027, 1, 4}, std::nullopt, 1115},
        {"excess of the Simples 2027 without the group", TpcnCRT::crtSimplesExcessoReceita, {2027, 1, 4}, std::nullopt, 1115},
        // The MEI's note carries no IBSCBS (NT 2026.005).
        {"MEI 2027 without the group", TpcnCRT::crtSimplesMEI, {2027, 1, 4}, std::nullopt, 100},
        {"regular 2026", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, g2026, 100},
        // Without the regular IBS/CBS the Simples' item carries gTribSN, not the regular group alone.
        {"Simples 2027 with the regular group only", TpcnCRT::crtSimplesNacional, {2027, 1, 4}, gSimples, 1275},
        {"Simples 2027 with the regular IBS/CBS", TpcnCRT::crtSimplesNacional, {2027, 1, 4}, gSimples, 100, nullptr, false, "1"},
        {"Simples 2027 with the ICMS taken out it does not carry", TpcnCRT::crtSimplesNacional, {2027, 1, 4}, g2027, 1121,
         nullptr, false, "1"},
        {"regular 2027", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, g2027, 100},
        {"regular 2027 without the PIS and COFINS groups", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, g2027, 745, nullptr, false, "", true},
        {"Simples 2027 without the PIS and COFINS groups", TpcnCRT::crtSimplesNacional, {2027, 1, 4}, gSimples, 745, nullptr, false,
         "1", true},
        {"regular 2026 without the PIS and COFINS groups", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, g2026, 745, nullptr, false, "", true},
        {"2026 IBS UF of 2027", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, com(g2026, 1, "0.05"), 1026},
        {"2026 IBS Mun", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, com(g2026, 3, "0.05"), 1036},
        {"2026 CBS", TpcnCRT::crtRegimeNormal, {2026, 3, 10}, com(g2026, 5, "0.8"), 1037},
        {"2027 IBS UF of 2026", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 1, "0.1"), 1027},
        {"2027 IBS Mun of 2026", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 3, "0"), 1027},
        {"2027 CBS other than the reference", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 5, "8.7"), 1037},
        {"base without the taxes taken out", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 0, "45.50"), 1121},
        {"2027 base still taking the extinct PIS and COFINS off", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, g2027ComPisCofins,
         1121, nullptr, true},
        {"2027 note carrying them with the base whole", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, g2027, 100, nullptr, true},
        {"IBS UF off by two cents", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 2, "0.04"), 1122},
        {"CBS off", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, com(g2027, 6, "3.00"), 1124},
        {"total CBS not the items' sum", TpcnCRT::crtRegimeNormal, {2027, 1, 4}, g2027, 1131, "2.90"},
    };
    // The package the program ships (PL_010h), which holds the groups and the Simples' own.
    QTemporaryDir pacote;
    TMensagensRoteiro silencio;
    ASSERT_FALSE(PastaSchemas(silencio, pacote.path()));
    nfe->Configuracoes().Arquivos().SetPathSchemas(pacote.path());
    int nNF = 700;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe->NotasFiscais().Clear();
        NotaFiscal& n = nfe->NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, 55);
        TNFe& f = n.NFe();
        f.Ide.nNF = nNF;
        f.Ide.cNF = 10000000 + nNF;
        f.Ide.tpAmb = nfe->Configuracoes().WebServices().Ambiente();
        f.Ide.dEmi = f.Ide.dSaiEnt = ZvUtil::DateTimeToDays(QDateTime(c.data, QTime(10, 30)));
        f.Emit.CNPJCPF = QStringLiteral("12345678000195");
        f.Emit.CRT = c.crt;
        f.Emit.tpRegimeIBSCBS = QString::fromLatin1(c.tpRegime);
        // A note of 2027 as the program writes it: both groups without values (CST 08).
        if (c.data.year() >= 2027 && !c.bPisCofins2027) {
            f.Det[0].Imposto.PIS = TPIS{};
            f.Det[0].Imposto.PIS.CST = TpcnCstPis::pis08;
            f.Det[0].Imposto.COFINS = TCOFINS{};
            f.Det[0].Imposto.COFINS.CST = TpcnCstCofins::cof08;
            f.Total.ICMSTot.vPIS = TDecimal4{};
            f.Total.ICMSTot.vCOFINS = TDecimal4{};
        }
        if (c.bSemPisCofins)
            f.Det[0].Imposto.bPisCofins = false;
        if (c.crt != TpcnCRT::crtRegimeNormal) {
            f.Det[0].Imposto.ICMS.CST = TpcnCSTIcms{};
            f.Det[0].Imposto.ICMS.CSOSN = TpcnCSOSNIcms::csosn102;
        }
        if (c.grupo) {
            const Grupo& g = *c.grupo;
            TIBSCBS& t = f.Det[0].Imposto.IBSCBS;
            t.CST = QStringLiteral("000");
            t.cClassTrib = QStringLiteral("000001");
            t.bgIBSCBS = true;
            t.vBC = d(g.vBC);
            t.pIBSUF = d(g.pUF);
            t.vIBSUF = d(g.vUF);
            t.pIBSMun = d(g.pMun);
            t.vIBSMun = d(g.vMun);
            t.vIBS = TDecimal4::DeBruto(t.vIBSUF.Bruto() + t.vIBSMun.Bruto());
            t.pCBS = d(g.pCBS);
            t.vCBS = d(g.vCBS);
            TIBSCBSTot& tot = f.Total.IBSCBSTot;
            tot.bInformado = true;
            tot.vBCIBSCBS = t.vBC;
            tot.vIBSUF = t.vIBSUF;
            tot.vIBSMun = t.vIBSMun;
            tot.vIBS = t.vIBS;
            tot.vCBS = c.vCBSTot ? d(c.vCBSTot) : t.vCBS;
            tot.vNFTot = TDecimal4::DeBruto(f.Total.ICMSTot.vNF.Bruto() + t.vIBS.Bruto() + tot.vCBS.Bruto());
        }
        n.GerarXML();
        std::string erro;
        try {
            nfe->Enviar(nNF, false, false);
        } catch (const EZvDFeException& e) {
            erro = e.Mensagem().toStdString();
        }
        EXPECT_EQ(protocolo().cStat, c.cStat) << protocolo().xMotivo.toStdString() << erro;
        EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, c.cStat);
        ++nNF;
    }
}

// The intermediary indicator follows the presence: written for a sale at a distance (2, 3, 4, 9),
// with infIntermed for a third party's platform, and never for another; the authority refuses a
// sale at a distance without it (434) and the indicator given with another presence (435).
TEST_F(AutoridadeNFe, TheIntermediaryIndicatorFollowsThePresence)
{
    autoridade.RegistraCSC("1", "CSC-DA-AUTORIDADE-0123456789");
    const auto presenca = [](TpcnPresencaComprador p, int indIntermed = 0) {
        return [=](TNFe& n) {
            n.Ide.indPres = p;
            n.Ide.indIntermed = indIntermed;
            if (indIntermed == 1) {
                n.infIntermed.CNPJ = QStringLiteral("11444777000161");
                n.infIntermed.idCadIntTran = QStringLiteral("LOJA-DO-ZAVOR");
            }
            if (p == TpcnPresencaComprador::pcEntregaDomicilio) {
                n.Entrega.CNPJCPF = n.Dest.CNPJCPF;
                n.Entrega.xLgr = QStringLiteral("RUA DAS FLORES");
                n.Entrega.nro = QStringLiteral("10");
                n.Entrega.xBairro = QStringLiteral("CENTRO");
                n.Entrega.cMun = 3550308;
                n.Entrega.xMun = QStringLiteral("SAO PAULO");
                n.Entrega.UF = QStringLiteral("SP");
            }
        };
    };
    const auto texto = [](const char* de, const char* para) {
        return [de, para](QByteArray xml) { return xml.replace(de, para); };
    };
    using PC = TpcnPresencaComprador;
    const struct {
        const char* nome;
        int modelo;
        std::function<void(TNFe&)> muda;
        std::function<QByteArray(QByteArray)> altera;
        const char* indIntermed; // as written, "" for none
        bool infIntermed;
        int cStat;
    } casos[] = {
        {"venda pela internet em site próprio", 55, presenca(PC::pcInternet), {}, "0", false, 100},
        {"venda por telefone", 55, presenca(PC::pcTeleatendimento), {}, "0", false, 100},
        {"devolução ou entrada, não presencial, outros", 55, presenca(PC::pcOutros), {}, "0", false, 100},
        {"venda num marketplace", 55, presenca(PC::pcInternet, 1), {}, "1", true, 100},
        {"NFC-e com entrega a domicílio", 65, presenca(PC::pcEntregaDomicilio), {}, "0", false, 100},
        {"NFC-e de plataforma de entrega", 65, presenca(PC::pcEntregaDomicilio, 1), {}, "1", true, 100},
        {"venda presencial", 55, presenca(PC::pcPresencial, 1), {}, "", false, 100},
        {"presencial fora do estabelecimento", 55, presenca(PC::pcPresencialForaEstabelecimento), {}, "", false, 100},
        {"NFC-e presencial", 65, presenca(PC::pcPresencial), {}, "", false, 100},
        {"indicador tirado de uma venda por telefone", 55, presenca(PC::pcTeleatendimento),
         texto("<indIntermed>0</indIntermed>", ""), "", false, RegrasAutoridadeNFe::kSemIntermediador},
        {"indicador posto numa venda presencial", 55, presenca(PC::pcPresencial),
         texto("</indPres>", "</indPres><indIntermed>0</indIntermed>"), "0", false, RegrasAutoridadeNFe::kIntermediadorIndevido},
        {"marketplace sem o grupo do intermediador", 55, presenca(PC::pcInternet, 1),
         texto("<infIntermed><CNPJ>11444777000161</CNPJ><idCadIntTran>LOJA-DO-ZAVOR</idCadIntTran></infIntermed>", ""), "1", false,
         RegrasAutoridadeNFe::kSemGrupoIntermediador},
        {"grupo do intermediador num site próprio", 55, presenca(PC::pcInternet, 1),
         texto("<indIntermed>1</indIntermed>", "<indIntermed>0</indIntermed>"), "0", true,
         RegrasAutoridadeNFe::kGrupoIntermediadorIndevido},
        {"NFC-e de plataforma com o dígito do CNPJ errado", 65, presenca(PC::pcEntregaDomicilio, 1),
         texto("<CNPJ>11444777000161</CNPJ><idCadIntTran>", "<CNPJ>11444777000162</CNPJ><idCadIntTran>"), "1", false,
         RegrasAutoridadeNFe::kCnpjIntermediadorInvalido},
        {"CNPJ do intermediador em zeros", 55, presenca(PC::pcInternet, 1),
         texto("<CNPJ>11444777000161</CNPJ><idCadIntTran>", "<CNPJ>00000000000000</CNPJ><idCadIntTran>"), "1", false,
         RegrasAutoridadeNFe::kCnpjIntermediadorInvalido},
        {"plataforma de CNPJ alfanumérico", 55,
         [presenca](TNFe& n) {
             presenca(PC::pcInternet, 1)(n);
             n.infIntermed.CNPJ = QStringLiteral("12ABC34501DE35");
         },
         {}, "1", false, 100},
    };
    int nNF = 900;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGeralConfNFe& geral = nfe->Configuracoes().Geral();
        geral.SetModeloDF(c.modelo == 65 ? zvConversaoNFe::TpcnModeloDF::moNFCe : zvConversaoNFe::TpcnModeloDF::moNFe);
        geral.SetIdCSC(QStringLiteral("000001"));
        geral.SetCSC(QStringLiteral("CSC-DA-AUTORIDADE-0123456789"));
        NotaFiscal& n = amostra(c.modelo, ++nNF);
        c.muda(n.NFe());
        n.GerarXML();
        QByteArray xml = n.XMLAssinado();
        if (c.altera) {
            xml = c.altera(xml);
            n.SetXMLOriginal(xml);
        }
        EXPECT_EQ(TServidorSoap::Elemento(xml, "indIntermed"), QByteArray(c.indIntermed));
        EXPECT_EQ(xml.contains("<infIntermed><CNPJ>11444777000161</CNPJ><idCadIntTran>LOJA-DO-ZAVOR</idCadIntTran></infIntermed>"),
                  c.infIntermed);
        confereDecisao(nNF, c.cStat);
    }
}

// The state's benefit code where the shipped calendar says the state requires it (SP since
// 2026-01-12 in homologation, 2026-04-06 in production): an item of a CST of benefit without
// cBenef is refused 930, a code with a CST of no benefit 928; CST 90 goes either way; before the
// day the item goes as it is. The code is written after CEST.
TEST_F(AutoridadeNFe, TheBenefitCodeIsRequiredWhereTheStateAsksIt)
{
    const auto d = [](const char* v) {
        TDecimal4 r;
        EXPECT_TRUE(TDecimal4::DeTexto(QString::fromLatin1(v), r)) << v;
        return r;
    };
    const auto item = [d](QDate dia, TpcnCSTIcms cst, const char* cBenef) {
        return [=](TNFe& n) {
            n.Ide.dEmi = n.Ide.dSaiEnt = ZvUtil::DateTimeToDays(QDateTime(dia, QTime(10, 30)));
            const bool bIcms = cst == TpcnCSTIcms::cst00;
            if (!bIcms) {
                TICMS& i = n.Det[0].Imposto.ICMS;
                i = TICMS{};
                i.CST = cst;
                n.Total.ICMSTot.vBC = TDecimal4{};
                n.Total.ICMSTot.vICMS = TDecimal4{};
            }
            n.Det[0].Prod.cBenef = QString::fromLatin1(cBenef);
            if (dia.year() < 2026)
                return;
            // 2026's IBS/CBS of the sample: 0,1 % and 0,9 % of the price less the ICMS, PIS and COFINS.
            TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
            t.CST = QStringLiteral("000");
            t.cClassTrib = QStringLiteral("000001");
            t.bgIBSCBS = true;
            t.vBC = d(bIcms ? "33.10" : "41.29");
            t.pIBSUF = d("0.1");
            t.vIBSUF = d(bIcms ? "0.03" : "0.04");
            t.pIBSMun = d("0");
            t.vIBSMun = d("0");
            t.vIBS = t.vIBSUF;
            t.pCBS = d("0.9");
            t.vCBS = d(bIcms ? "0.30" : "0.37");
            TIBSCBSTot& tot = n.Total.IBSCBSTot;
            tot.bInformado = true;
            tot.vBCIBSCBS = t.vBC;
            tot.vIBSUF = t.vIBSUF;
            tot.vIBS = t.vIBS;
            tot.vCBS = t.vCBS;
            tot.vNFTot = TDecimal4::DeBruto(n.Total.ICMSTot.vNF.Bruto() + t.vIBS.Bruto() + t.vCBS.Bruto());
        };
    };
    const QDate depois(2026, 4, 10), antes(2025, 12, 1);
    using C = TpcnCSTIcms;
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        int cStat;
    } casos[] = {
        {"isenta sem código", item(depois, C::cst40, ""), RegrasAutoridadeNFe::kSemBeneficio},
        {"isenta com código", item(depois, C::cst40, "SP123456"), 100},
        {"não tributada sem código", item(depois, C::cst41, ""), RegrasAutoridadeNFe::kSemBeneficio},
        {"suspensa sem código", item(depois, C::cst50, ""), RegrasAutoridadeNFe::kSemBeneficio},
        {"tributada com código", item(depois, C::cst00, "SP123456"), RegrasAutoridadeNFe::kBeneficioSemCST},
        {"tributada sem código", item(depois, C::cst00, ""), 100},
        {"outros com código", item(depois, C::cst90, "SP123456"), 100},
        {"outros sem código", item(depois, C::cst90, ""), 100},
        {"isenta sem código antes do dia", item(antes, C::cst40, ""), 100},
    };
    nfe->Configuracoes().Arquivos().SetPathSchemas(PastaSchemasNFe(true));
    int nNF = 950;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaFiscal& n = amostra(55, ++nNF);
        c.muda(n.NFe());
        n.GerarXML();
        const QByteArray xml = n.XMLAssinado();
        if (!n.NFe().Det[0].Prod.cBenef.isEmpty())
            EXPECT_TRUE(xml.contains("</CEST><cBenef>SP123456</cBenef><CFOP>") || xml.contains("</NCM><cBenef>SP123456</cBenef><CFOP>"))
                << xml.toStdString();
        confereDecisao(nNF, c.cStat);
    }

    // With the state's table of codes in its hands, a given code is one the table lists in force on
    // the day (946) and one that takes the item's CST (931).
    autoridade.RegistraBeneficios({{"SP", "SP123456", {"40", "41"}, QDate(2026, 1, 1), {}},
                                   {"SP", "SP654321", {"50"}, QDate(2026, 1, 1), QDate(2026, 3, 31)},
                                   {"SP", "SP000777", {}, QDate(2026, 1, 1), {}}});
    const struct {
        const char* nome;
        std::function<void(TNFe&)> muda;
        int cStat;
    } tabela[] = {
        {"isenta com o código da tabela", item(depois, C::cst40, "SP123456"), 100},
        {"não tributada com o código da tabela", item(depois, C::cst41, "SP123456"), 100},
        {"suspensa com um código de isenção", item(depois, C::cst50, "SP123456"), RegrasAutoridadeNFe::kBeneficioIncompativel},
        {"código que a tabela não tem", item(depois, C::cst40, "SP999999"), RegrasAutoridadeNFe::kBeneficioInexistente},
        {"código que deixou de vigorar", item(depois, C::cst50, "SP654321"), RegrasAutoridadeNFe::kBeneficioInexistente},
        {"código de qualquer CST", item(depois, C::cst90, "SP000777"), 100},
    };
    for (const auto& c : tabela) {
        SCOPED_TRACE(c.nome);
        NotaFiscal& n = amostra(55, ++nNF);
        c.muda(n.NFe());
        n.GerarXML();
        confereDecisao(nNF, c.cStat);
    }
}
