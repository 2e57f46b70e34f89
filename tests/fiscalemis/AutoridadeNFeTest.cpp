// The loopback authority the emission tests send to, driven by the real NF-e engine: what it
// decides on each send, what it remembers (a key once, a number once) and what its consults and
// receipt polls answer.
#include "../fiscal/NFeExemplo.h"

#include "core/Utf8.h"
#include "fiscal/core/ZvDFeException.h"
#include "fiscal/nfe/NFeConsulta.h"
#include "fiscal/nfe/NFeRecepcao.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/WebServicesNFe.h"
#include "fiscal/nfe/ZvNFe.h"
#include "support/AutoridadeNFe.h"
#include "support/PkiFiscal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
        QFile ini(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fiscal/servicos-teste.ini"));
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
    const struct {
        const char* caso;
        TAutoridadeNFe::Roteiro roteiro;
        bool sincrono;
        int cStat;        // the document's protocol at the client
        bool comProt;     // a protocol number
        int cStatConsulta; // the key consulted afterwards
    } casos[] = {
        {"authorised", {}, false, 100, true, 100},
        {"authorised, synchronous", {}, true, 100, true, 100},
        {"authorised late", {150}, false, 150, true, 150},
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
        EXPECT_EQ(autoridade.Pedidos(QStringLiteral("retAutorizacao")) - antes,
                  c.sincrono ? 0 : 1 + c.roteiro.iEmProcessamento);
        const auto [cStat, nProt] = consulta(chave());
        EXPECT_EQ(cStat, c.cStatConsulta);
        EXPECT_EQ(nProt, protocolo().nProt);
        ++nNF;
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
    ASSERT_EQ(envia(1), "");
    const QString r1 = nfe->WebServices().Enviar().Recibo();
    ASSERT_EQ(envia(2), "");
    const QString r2 = nfe->WebServices().Enviar().Recibo();
    EXPECT_FALSE(r1.isEmpty());
    EXPECT_NE(r1, r2);

    TAutoridadeNFe::Roteiro outro;
    outro.nRecOutro = r1.toLatin1();
    autoridade.Proxima(outro);
    envia(3);
    EXPECT_NE(protocolo().cStat, 100); // the protocols of batch 1 are not this document's
    EXPECT_EQ(autoridade.DaChave(chave().toLatin1()).cStat, 100); // though the authority decided on it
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
