// The signing benchmark program.
//   assinatura_bench <pfx> <password> <schema folder> [runs]
// Each run, side by side: (a) in the program, one NF-e of 50 items built as a document model (the
// fiscal tests' example) goes through the engine's document list as the emission does: written
// by TNFeW, signed through TDFeSSL with the xmlsec signer (which verifies what it signed) and
// validated against its schema; (b) the xmlsec1 command signs the same unsigned document (the
// Signature template already in it) as a process, as a program without the signer in it would
// have to. The first run of each warms up and is not counted (for (a) it loads the certificate
// and parses the schemas once, as the engine keeps them). Both signatures are compared once: RSA
// PKCS#1 v1.5 is deterministic, so the same canonical SignedInfo gives the same SignatureValue.
// The signer validates the document while the signature is computed beside it: "write and sign"
// holds that validation, and "validate" is what TNotasFiscais.Validar still costs (its answer).
// Beside them, the same document with the tax reform's groups (IBSCBS on every item and its
// totals) through the program's pass: what those groups add to it; and that note, the one a shop
// issues in 2027, against the command signing that very note (target: at least 10x).
#include "../comum/Cronometro.h"

#include "NFeExemplo.h"

#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/NFe.h"
#include "dfe/ssl/Assinador.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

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
        TZvNFe zv;
        TConfiguracoesNFe& conf = zv.Configuracoes();
        conf.Geral().SetSSLLib(libOpenSSL);
        conf.Geral().Salvar = false;
        conf.Arquivos().Salvar = false;
        conf.Arquivos().SetPathSalvar(dir.path());
        conf.Arquivos().SetPathSchemas(schemas);
        conf.Certificados().SetArquivoPFX(pfx);
        conf.Certificados().SetSenha(senha);
        const TNFe modelo = NFeExemplo(kItens, 55);
        // The same document with the tax reform's groups: IBSCBS on every item (the full rate,
        // the class of the general rule) and their totals.
        TNFe comReforma = modelo;
        {
            const auto d = [](const char* t) {
                TDecimal4 v;
                TDecimal4::DeTexto(QString::fromLatin1(t), v);
                return v;
            };
            for (int i = 0; i < comReforma.Det.Count(); ++i) {
                TIBSCBS& g = comReforma.Det[i].Imposto.IBSCBS;
                g.CST = QStringLiteral("000");
                g.cClassTrib = QStringLiteral("000001");
                g.bgIBSCBS = true;
                g.vBC = d("33.10");
                g.pIBSUF = g.pIBSMun = d("0.05");
                g.pCBS = d("0.9");
                g.vIBSUF = g.vIBSMun = d("0.02");
                g.vIBS = d("0.04");
                g.vCBS = d("0.30");
            }
            TIBSCBSTot& tot = comReforma.Total.IBSCBSTot;
            tot.bInformado = true;
            tot.vBCIBSCBS = d("1655.00");
            tot.vIBSUF = tot.vIBSMun = d("1.00");
            tot.vIBS = d("2.00");
            tot.vCBS = d("15.00");
            tot.vNFTot = d("1672.00");
        }

        const QString arqModelo = dir.filePath(QStringLiteral("modelo.xml"));
        const QString arqXmlsec = dir.filePath(QStringLiteral("assinado.xml"));
        const auto argsDoXmlsec = [&](const QString& saidaXml, const QString& entrada) {
            return QStringList{QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"),
                               QString::fromLatin1(senha), QStringLiteral("--id-attr:Id"),
                               QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--output"), saidaXml,
                               entrada};
        };
        const QStringList argsXmlsec = argsDoXmlsec(arqXmlsec, arqModelo);
        // The 2027 note (with the reform's groups) signed by the command too: the target that
        // matters to a shop is that note against the command signing that very note.
        const QString arqModeloReforma = dir.filePath(QStringLiteral("modelo-reforma.xml"));
        const QString arqXmlsecReforma = dir.filePath(QStringLiteral("assinado-reforma.xml"));
        const QStringList argsXmlsecReforma = argsDoXmlsec(arqXmlsecReforma, arqModeloReforma);
        QByteArray nosso, nossoReforma;
        QStringList falhas;
        std::vector<double> tGerar, tAssinar, tValidar, tEm, tBase, tCmd, tReforma, tGerarReforma, tValidarReforma, tCmdReforma;
        // One document through the program's pass, its write-and-sign and its validation timed
        // apart; the signed text in xml.
        const auto passe = [&](const TNFe& doc, std::vector<double>& gerar, std::vector<double>& validar, QByteArray& xml) {
            zv.NotasFiscais().Clear();
            NotaFiscal& n = zv.NotasFiscais().Add();
            n.NFe().Assign(doc);
            // Signing writes the document itself, as the emission does it: generate and sign are one step.
            QElapsedTimer t;
            t.start();
            zv.NotasFiscais().Assinar();
            gerar.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            zv.NotasFiscais().Validar();
            validar.push_back(t.nsecsElapsed() / 1e6);
            xml = n.XMLAssinado();
        };
        // The document with the reform's groups through the same pass, timed whole.
        auto comGrupos = [&] {
            passe(comReforma, tGerarReforma, tValidarReforma, nossoReforma);
            tReforma.push_back(tGerarReforma.back() + tValidarReforma.back());
        };
        // Timed whole for the comparison with xmlsec1; the stages alone for the one with the groups,
        // which are timed over the same stages.
        auto emProcesso = [&] {
            passe(modelo, tGerar, tValidar, nosso);
            tBase.push_back(tGerar.back() + tValidar.back());
        };
        // The signing alone, on the very text the command signs (the old signature is replaced).
        auto soAssinatura = [&] {
            QElapsedTimer t;
            t.start();
            const QByteArray assinado = AssinarNFe(zv.SSL(), nosso);
            tAssinar.push_back(t.nsecsElapsed() / 1e6);
            if (assinado.isEmpty())
                falhas << QStringLiteral("signing alone gave nothing");
        };
        auto comandoCom = [&](const QStringList& args) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("xmlsec1"), args);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                falhas << QStringLiteral("xmlsec1: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        };
        auto comando = [&] { comandoCom(argsXmlsec); };

        // The command signs the very text the program signed: the signed one with its Signature
        // emptied back to the template.
        const auto modeloDoAssinado = [](const QByteArray& assinado, const QString& arquivo) {
            const qsizetype ini = assinado.indexOf("<Signature ");
            const qsizetype fim = assinado.indexOf("</Signature>", ini);
            if (ini < 0 || fim < 0)
                throw std::runtime_error("the signed document has no Signature");
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the template document");
            f.write(TDFeSSLXmlSignClass::InserirModeloAssinatura(assinado.left(ini) + assinado.mid(fim + 12), true, {},
                                                                QStringLiteral("NFe")));
        };
        emProcesso();
        modeloDoAssinado(nosso, arqModelo);
        // Side by side: each timed run does one of each, alternately.
        comando();
        comGrupos();
        modeloDoAssinado(nossoReforma, arqModeloReforma);
        comandoCom(argsXmlsecReforma);
        tGerar.clear();
        tBase.clear();
        tAssinar.clear();
        tValidar.clear();
        tReforma.clear();
        tGerarReforma.clear();
        tValidarReforma.clear();
        for (int i = 1; i <= rodadas; ++i) {
            QElapsedTimer t;
            t.start();
            emProcesso();
            tEm.push_back(t.nsecsElapsed() / 1e6);
            soAssinatura();
            t.restart();
            comando();
            tCmd.push_back(t.nsecsElapsed() / 1e6);
            // Also right after the command's process, as the pass without the groups is: both
            // find the caches as cold.
            comGrupos();
            t.restart();
            comandoCom(argsXmlsecReforma);
            tCmdReforma.push_back(t.nsecsElapsed() / 1e6);
        }

        // libxml2 by itself, with no writing and no signing: each signed text parsed and validated
        // against the same schema, alternately.
        std::vector<double> tLibBase, tLibReforma;
        {
            xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(schemas + QStringLiteral("/nfe_v4.00.xsd")).constData());
            xmlSchemaPtr schema = pc ? xmlSchemaParse(pc) : nullptr;
            if (pc)
                xmlSchemaFreeParserCtxt(pc);
            if (!schema)
                throw std::runtime_error("libxml2 could not read the schema");
            const auto lerValidar = [&](const QByteArray& texto, std::vector<double>* tempos) {
                QElapsedTimer t;
                t.start();
                xmlDocPtr doc = xmlReadMemory(texto.constData(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
                xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
                const int r = doc && v ? xmlSchemaValidateDoc(v, doc) : -1;
                xmlSchemaFreeValidCtxt(v);
                xmlFreeDoc(doc);
                if (tempos)
                    tempos->push_back(t.nsecsElapsed() / 1e6);
                if (r != 0)
                    falhas << QStringLiteral("libxml2 alone found the document invalid");
            };
            lerValidar(nosso, nullptr);
            lerValidar(nossoReforma, nullptr);
            for (int i = 1; i <= rodadas; ++i) {
                lerValidar(nosso, &tLibBase);
                lerValidar(nossoReforma, &tLibReforma);
            }
            xmlSchemaFree(schema);
        }

        QFile f(arqXmlsec);
        f.open(QIODevice::ReadOnly);
        const QByteArray deles = f.readAll();
        QFile fr(arqXmlsecReforma);
        fr.open(QIODevice::ReadOnly);
        const QByteArray delesReforma = fr.readAll();
        const bool mesmaAssinatura = !Entre(nosso, "SignatureValue").isEmpty()
                                     && Entre(nosso, "SignatureValue") == Entre(deles, "SignatureValue")
                                     && Entre(nosso, "DigestValue") == Entre(deles, "DigestValue")
                                     && !Entre(nossoReforma, "SignatureValue").isEmpty()
                                     && Entre(nossoReforma, "SignatureValue") == Entre(delesReforma, "SignatureValue")
                                     && Entre(nossoReforma, "DigestValue") == Entre(delesReforma, "DigestValue");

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
        saida << linha(QStringLiteral("  write and sign (TNotasFiscais.Assinar)"), Ordenada(tGerar));
        saida << linha(QStringLiteral("  validate (TNotasFiscais.Validar)"), Ordenada(tValidar));
        const TCronometragem assina = Ordenada(tAssinar);
        saida << linha(QStringLiteral("sign and verify alone (AssinarNFe)"), assina);
        saida << linha(QStringLiteral("xmlsec1 --sign as a process (sign only)"), cmd);
        const double razao = Mediana(em) > 0 ? Mediana(cmd) / Mediana(em) : 0;
        const double razaoAssinatura = Mediana(assina) > 0 ? Mediana(cmd) / Mediana(assina) : 0;
        saida << QStringLiteral("xmlsec1 per document / the program's whole pass: %1x; / its signing alone: %2x\n")
                     .arg(razao, 0, 'f', 1)
                     .arg(razaoAssinatura, 0, 'f', 1);
        const TCronometragem reforma = Ordenada(tReforma);
        saida << linha(QStringLiteral("with the reform's groups: write + sign + validate"), reforma);
        saida << linha(QStringLiteral("  write and sign"), Ordenada(tGerarReforma));
        saida << linha(QStringLiteral("  validate"), Ordenada(tValidarReforma));
        const TCronometragem cmdReforma = Ordenada(tCmdReforma);
        saida << linha(QStringLiteral("xmlsec1 --sign of the note with the groups"), cmdReforma);
        saida << QStringLiteral("the 2027 note: xmlsec1 of the same note / the program's whole pass: %1x (target: at least 10x)\n")
                     .arg(Mediana(reforma) > 0 ? Mediana(cmdReforma) / Mediana(reforma) : 0, 0, 'f', 1);
        const TCronometragem base = Ordenada(tBase);
        saida << linha(QStringLiteral("without the groups, the same stages"), base);
        const double acrescimo = Mediana(base) > 0 ? 100 * (Mediana(reforma) / Mediana(base) - 1) : 0;
        saida << QStringLiteral("the reform's groups add %1 % to the pass (target: at most 10 %); the text %2 bytes, %3 % more\n")
                     .arg(acrescimo, 0, 'f', 1)
                     .arg(nossoReforma.size())
                     .arg(nosso.isEmpty() ? 0.0 : 100.0 * (double(nossoReforma.size()) / double(nosso.size()) - 1), 0, 'f', 0);
        // Every stage of the pass (write, parse, canonicalise, validate) goes element by element:
        // what each element the groups add costs beside what an element of the document without
        // them costs, its share of the fixed work (the RSA signature, the schema's look-up) included.
        const auto elementos = [](const QByteArray& x) {
            qsizetype n = 0;
            for (qsizetype i = 0; i + 1 < x.size(); ++i)
                n += x[i] == '<' && ((x[i + 1] >= 'A' && x[i + 1] <= 'Z') || (x[i + 1] >= 'a' && x[i + 1] <= 'z'));
            return n;
        };
        const qsizetype elemBase = elementos(nosso), elemReforma = elementos(nossoReforma);
        if (elemBase > 0 && elemReforma > elemBase)
            saida << QStringLiteral("elements: %1 without the groups, %2 with them (%3 % more); each element they add: "
                                    "%4 us; each element of the document without them, on average: %5 us\n")
                         .arg(elemBase)
                         .arg(elemReforma)
                         .arg(100.0 * (double(elemReforma) / double(elemBase) - 1), 0, 'f', 1)
                         .arg(1000 * (Mediana(reforma) - Mediana(base)) / double(elemReforma - elemBase), 0, 'f', 2)
                         .arg(1000 * Mediana(base) / double(elemBase), 0, 'f', 2);
        const TCronometragem libBase = Ordenada(tLibBase), libReforma = Ordenada(tLibReforma);
        saida << linha(QStringLiteral("libxml2 alone: parse + validate, without the groups"), libBase);
        saida << linha(QStringLiteral("libxml2 alone: parse + validate, with them"), libReforma);
        saida << QStringLiteral("what the groups add to libxml2's parse and validation alone: %1 ms, %2 % of the program's "
                                "pass without them\n")
                     .arg(Mediana(libReforma) - Mediana(libBase), 0, 'f', 2)
                     .arg(Mediana(base) > 0 ? 100 * (Mediana(libReforma) - Mediana(libBase)) / Mediana(base) : 0.0, 0, 'f', 1);
        saida << "same DigestValue and SignatureValue as xmlsec1 (both notes): " << (mesmaAssinatura ? "yes" : "NO") << "\n";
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
