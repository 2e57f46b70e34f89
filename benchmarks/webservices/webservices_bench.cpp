// The web-service benchmark program.
//   webservices_bench <pki folder> <password> <schema folder> [runs]
// The pki folder holds ca.pem, a1.pfx (the password's) and servidor.pem/servidor.key for
// 127.0.0.1 (benchmarks/webservices.sh makes them). The tests' loopback SOAP server runs in this
// process on a thread of its own, demanding the client certificate; the engine talks to it over
// real TLS, a new connection per call as in the program.
// (a) One NF-e of 50 items, signed once beforehand, sent synchronously: the batch is cut from the
//     signed text, posted, the reply (made by the server from the request: the document's own
//     DigestValue as digVal) read, the protocol attached, the nfeProc built and saved.
// (b) A distribution reply of 50 authorised documents, each gzip and Base64 in its docZip: read,
//     inflated, each saved as its -nfe.xml file.
// The first run of each warms up (certificate loaded, TLS contexts made) and is not counted.
// What to look at when a figure is over: each exchange makes a new TLS context and a full
// handshake (the trusted roots are read once per process), and every saved file is synced to disk
// before it is renamed into place (TZvDFe::Gravar), which is most of (b) on a slow disk.
#include "../comum/Cronometro.h"

#include "NFeExemplo.h"
#include "support/ServidorSoap.h"

#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeDistribuicao.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTextStream>

#include <zlib.h>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kItens = 50;
constexpr int kDocumentos = 50;
const QByteArray kCaminhoAutorizacao = "/sp/NFeAutorizacao4.asmx";
const QByteArray kCaminhoDistribuicao = "/an/NFeDistribuicaoDFe.asmx";

QByteArray envelope(const QByteArray& resultado, const QByteArray& conteudo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><" + resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/servico\">" + conteudo + "</" +
           resultado + "></soap:Body></soap:Envelope>";
}

QByteArray elemento(const QByteArray& xml, const QByteArray& nome) { return TServidorSoap::Elemento(xml, nome); }

QByteArray protNFe(const QByteArray& chave, const QByteArray& digVal)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
           "</chNFe><dhRecbto>2026-12-20T10:00:05-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" + digVal +
           "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}

QByteArray gzip(const QByteArray& dados)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray r(static_cast<int>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(r.data());
    z.avail_out = static_cast<uInt>(r.size());
    deflate(&z, Z_FINISH);
    r.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return r;
}

double mediana(const TCronometragem& c) { return c.tempos.empty() ? 0 : c.tempos[c.tempos.size() / 2]; }

int arquivosEm(const QString& pasta, const QString& fim)
{
    int n = 0;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        n += it.next().endsWith(fim) ? 1 : 0;
    return n;
}

void configura(TZvNFe& nfe, const QString& pki, const QByteArray& senha, const QString& schemas, const QString& pasta,
               const TServidorSoap& servidor)
{
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Certificados().SetArquivoPFX(pki + QStringLiteral("/a1.pfx"));
    c.Certificados().SetSenha(senha);
    c.Arquivos().SetPathSchemas(schemas);
    c.Arquivos().SetPathSalvar(pasta);
    c.Arquivos().Salvar = true;
    c.WebServices().Salvar = false; // the exchanges themselves are not the program's files
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().SetParams({QStringLiteral("[NFe_SP_H]"),
                               QStringLiteral("NfeAutorizacao_4.00=") + servidor.Endereco(kCaminhoAutorizacao),
                               QStringLiteral("[NFe_AN_H]"),
                               QStringLiteral("NFeDistribuicaoDFe_1.00=") + servidor.Endereco(kCaminhoDistribuicao)});
    nfe.SSL().ArquivoCertificadosConfiaveis = pki + QStringLiteral("/ca.pem");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        saida << "usage: webservices_bench <pki folder> <password> <schema folder> [runs]\n";
        return 2;
    }
    const QString pki = QString::fromLocal8Bit(argv[1]);
    const QByteArray senha = argv[2];
    const QString schemas = QString::fromLocal8Bit(argv[3]);
    const int rodadas = argc > 4 ? QString::fromLatin1(argv[4]).toInt() : 31;
    try {
        TServidorSoap servidor({pki + QStringLiteral("/servidor.pem"), pki + QStringLiteral("/servidor.key"),
                                pki + QStringLiteral("/ca.pem")});
        // The synchronous authorisation, answered from the request as the authority does.
        servidor.Responde(kCaminhoAutorizacao, [](const TServidorSoap::Pedido& p) {
            const qsizetype id = p.corpo.indexOf("Id=\"NFe");
            const QByteArray chave = p.corpo.mid(id + 7, 44);
            return TServidorSoap::Resposta{
                200, envelope("nfeResultMsg", "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                                              "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                                              "<dhRecbto>2026-12-20T10:00:05-03:00</dhRecbto>" +
                                                  protNFe(chave, elemento(p.corpo, "DigestValue")) + "</retEnviNFe>")};
        });

        QTemporaryDir pasta;
        TZvNFe nfe;
        configura(nfe, pki, senha, schemas, pasta.path(), servidor);
        zvAuxiliar::TimeZoneConfGlobal().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);

        // (a) the send
        NotaFiscal& nota = nfe.NotasFiscais().Add();
        nota.NFe() = NFeExemplo(kItens);
        nota.NFe().Ide.tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao; // the configured environment
        nfe.NotasFiscais().Assinar();
        nfe.NotasFiscais().Validar();
        const TCronometragem envio = Cronometra(rodadas, [&](int i) {
            if (!nfe.WebServices().Envia(i + 1, true) || !nota.Confirmada())
                throw std::runtime_error("the send was not authorised");
            return 1.0;
        });
        const int procs = arquivosEm(pasta.path(), QStringLiteral("-procNFe.xml")) +
                          arquivosEm(pasta.path(), QStringLiteral("-nfe.xml"));
        saida << LinhaCronometragem(QStringLiteral("synchronous send of one signed %1-item NF-e").arg(kItens), envio,
                                    QStringLiteral(", %1 nfeProc file saved").arg(procs))
              << "\n";

        // (b) the distribution reply: 50 authorised documents of their own numbers
        QByteArray docs;
        for (int i = 1; i <= kDocumentos; ++i) {
            NotaFiscal& n = nfe.NotasFiscais().Add();
            n.NFe() = NFeExemplo(1);
            n.NFe().Ide.nNF = 1000 + i;
            n.NFe().Ide.tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
            QByteArray xml = n.GerarXML();
            xml = xml.mid(xml.indexOf("<NFe"));
            const QByteArray chave = QByteArray(n.NumID().toLatin1());
            const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                    "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + xml + protNFe(chave, "AAAA") +
                                    "</nfeProc>";
            docs += "<docZip NSU=\"" + QByteArray::number(100000000000000LL + i) + "\" schema=\"procNFe_v4.00.xsd\">" +
                    gzip(proc).toBase64() + "</docZip>";
        }
        nfe.NotasFiscais().Clear();
        const QByteArray distribuicao = envelope(
            "nfeDistDFeInteresseResult",
            "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
            "<verAplic>1.4.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
            "<dhResp>2026-12-20T10:00:00-03:00</dhResp><ultNSU>100000000000050</ultNSU><maxNSU>100000000000050</maxNSU>"
            "<loteDistDFeInt>" + docs + "</loteDistDFeInt></retDistDFeInt>");
        servidor.Responde(kCaminhoDistribuicao, TServidorSoap::Resposta{200, distribuicao});
        const QString pastaDist = pasta.path() + QStringLiteral("/dist");
        nfe.Configuracoes().Arquivos().SetPathSalvar(pastaDist);
        const TCronometragem dist = Cronometra(rodadas, [&](int) {
            if (!nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("000000000000000")))
                throw std::runtime_error("the distribution failed");
            return static_cast<double>(nfe.WebServices().DistribuicaoDFe().retDistDFeInt().docZip.size());
        });
        saida << LinhaCronometragem(QStringLiteral("distribution reply of %1 gzip documents").arg(kDocumentos), dist,
                                    QStringLiteral(", %1 files saved").arg(arquivosEm(pastaDist, QStringLiteral("-nfe.xml"))))
              << "\n";
        saida << QStringLiteral("targets: send %1 ms (< 60), distribution %2 ms (< 200)\n")
                     .arg(mediana(envio), 0, 'f', 1)
                     .arg(mediana(dist), 0, 'f', 1);
    } catch (const std::exception& e) {
        saida << "failed: " << TZvDFe::MensagemDe(e) << "\n";
        return 1;
    }
    return 0;
}
