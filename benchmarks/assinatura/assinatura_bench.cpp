// The signing benchmark program.
//   assinatura_bench <pfx> <password> <schema folder> [runs]
// Each run, side by side: (a) in the program, one NF-e of 50 items built as a document model (the
// fiscal tests' example) is written by TNFeW, signed through TDFeSSL with the xmlsec signer
// (AssinarNFe; the signer verifies what it signed) and validated against nfe_v4.00.xsd; (b) the xmlsec1 command signs the same unsigned document (the
// Signature template already in it) as a process, as a program without the signer in it would
// have to. The first run of each warms up and is not counted (for (a) it loads the certificate
// and parses the schemas once, as the engine keeps them). Both signatures are compared once: RSA
// PKCS#1 v1.5 is deterministic, so the same canonical SignedInfo gives the same SignatureValue.
#include "../comum/Cronometro.h"

#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "fiscal/core/RotinasXml.h"
#include "fiscal/core/ssl/Assinador.h"
#include "fiscal/core/ssl/DFeSSL.h"
#include "fiscal/nfe/NFe.h"
#include "fiscal/nfe/NFeW.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kItens = 50;

QByteArray Entre(const QByteArray& xml, const char* tag)
{
    return ZvUtil::ReadPlainXmlTag(QString::fromLatin1(xml), QString::fromLatin1(tag)).toLatin1().replace("\n", "");
}

TCronometragem Ordenada(std::vector<double> v)
{
    TCronometragem c;
    std::sort(v.begin(), v.end());
    c.tempos = std::move(v);
    return c;
}

double Mediana(const TCronometragem& c)
{
    return c.tempos.empty() ? 0 : c.tempos[c.tempos.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        saida << "usage: assinatura_bench <pfx> <password> <schema folder> [runs]\n";
        return 2;
    }
    const QString pfx = QString::fromLocal8Bit(argv[1]);
    const QByteArray senha = argv[2];
    const QString schemas = QString::fromLocal8Bit(argv[3]);
    const int rodadas = argc > 4 ? std::max(1, QByteArray(argv[4]).toInt()) : 31;
    try {
        QTemporaryDir dir;
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLXmlSignLib(xsXmlSec);
        ssl.SetArquivoPFX(pfx);
        ssl.SetSenha(senha);
        const QString schema = schemas + QStringLiteral("/nfe_v4.00.xsd");
        const TNFe modelo = NFeExemplo(kItens, 55);

        const QString arqModelo = dir.filePath(QStringLiteral("modelo.xml"));
        const QString arqXmlsec = dir.filePath(QStringLiteral("assinado.xml"));
        const QStringList argsXmlsec{QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"),
                                     QString::fromLatin1(senha), QStringLiteral("--id-attr:Id"),
                                     QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
                                     QStringLiteral("--output"), arqXmlsec, arqModelo};
        QByteArray nosso;
        QStringList falhas;
        std::vector<double> tGerar, tAssinar, tValidar, tEm, tCmd;
        auto emProcesso = [&] {
            TNFe nfe;
            nfe.Assign(modelo);
            QElapsedTimer t;
            t.start();
            TNFeW escritor(nfe);
            if (!escritor.GerarXml())
                falhas << QStringLiteral("writer: ") + escritor.Gerador().ListaDeAlertas.join(QLatin1Char(' '));
            // The writer's 8-bit text is Windows-1252: what is signed and sent is UTF-8.
            const QByteArray xml = Codificacao::DeWindows1252(escritor.Gerador().ArquivoFormatoXML).toUtf8();
            tGerar.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            nosso = AssinarNFe(ssl, xml);
            tAssinar.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            QString msg;
            if (!ssl.Validar(nosso, schema, msg))
                falhas << QStringLiteral("validation: ") + msg;
            tValidar.push_back(t.nsecsElapsed() / 1e6);
        };
        auto comando = [&] {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("xmlsec1"), argsXmlsec);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                falhas << QStringLiteral("xmlsec1: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        };

        // The command signs the very text the program signed: the signed one with its Signature
        // emptied back to the template.
        emProcesso();
        {
            const qsizetype ini = nosso.indexOf("<Signature ");
            const qsizetype fim = nosso.indexOf("</Signature>", ini);
            if (ini < 0 || fim < 0)
                throw std::runtime_error("the signed document has no Signature");
            QFile f(arqModelo);
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the template document");
            f.write(TDFeSSLXmlSignClass::InserirModeloAssinatura(nosso.left(ini) + nosso.mid(fim + 12), true, {},
                                                                QStringLiteral("NFe")));
        }
        // Side by side: each timed run does one of each, alternately.
        comando();
        tGerar.clear();
        tAssinar.clear();
        tValidar.clear();
        for (int i = 1; i <= rodadas; ++i) {
            QElapsedTimer t;
            t.start();
            emProcesso();
            tEm.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            comando();
            tCmd.push_back(t.nsecsElapsed() / 1e6);
        }

        QFile f(arqXmlsec);
        f.open(QIODevice::ReadOnly);
        const QByteArray deles = f.readAll();
        const bool mesmaAssinatura = !Entre(nosso, "SignatureValue").isEmpty()
                                     && Entre(nosso, "SignatureValue") == Entre(deles, "SignatureValue")
                                     && Entre(nosso, "DigestValue") == Entre(deles, "DigestValue");

        const TCronometragem em = Ordenada(tEm), cmd = Ordenada(tCmd);
        saida << "one NF-e of " << kItens << " items (" << nosso.size() << " bytes signed), " << rodadas
              << " runs of each, side by side\n";
        auto linha = [](const QString& nome, const TCronometragem& c) {
            return QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms\n")
                .arg(nome, -52)
                .arg(Mediana(c), 0, 'f', 2)
                .arg(c.tempos.front(), 0, 'f', 2)
                .arg(c.tempos.back(), 0, 'f', 2);
        };
        saida << linha(QStringLiteral("in the program: write + sign + validate"), em);
        saida << linha(QStringLiteral("  write (TNFeW.GerarXml, to UTF-8)"), Ordenada(tGerar));
        saida << linha(QStringLiteral("  sign and verify (AssinarNFe)"), Ordenada(tAssinar));
        saida << linha(QStringLiteral("  validate against nfe_v4.00.xsd"), Ordenada(tValidar));
        saida << linha(QStringLiteral("xmlsec1 --sign as a process (sign only)"), cmd);
        const double razao = Mediana(em) > 0 ? Mediana(cmd) / Mediana(em) : 0;
        saida << QStringLiteral("the program is %1x faster at the median\n").arg(razao, 0, 'f', 1);
        saida << "same DigestValue and SignatureValue as xmlsec1: " << (mesmaAssinatura ? "yes" : "NO") << "\n";
        for (const QString& m : falhas)
            saida << m << "\n";
        saida.flush();
        return falhas.isEmpty() && mesmaAssinatura ? 0 : 1;
    } catch (const EZvDFeException& e) {
        saida << "failed: " << e.Mensagem() << "\n";
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
    }
    return 1;
}
