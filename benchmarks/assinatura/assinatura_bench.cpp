// The signing benchmark program.
//   assinatura_bench <pfx> <password> <schema folder> [runs]
// Each run, side by side: (a) in the program, the 50-item NF-e text is built, signed through
// TDFeSSL with the xmlsec signer and validated against nfe_v4.00.xsd; (b) the xmlsec1 command
// signs the same unsigned document (the Signature template already in it) as a process, as a
// program without the signer in it would have to. The first run of each warms up and is not
// counted (for (a) it loads the certificate and parses the schemas once, as the engine keeps them).
// Both signatures are compared once: RSA PKCS#1 v1.5 is deterministic, so the same canonical
// SignedInfo gives the same SignatureValue.
#include "../comum/Cronometro.h"

#include "fiscal/core/ssl/DFeSSL.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kItens = 50;
const QByteArray kChave = "35170511222333000181550010000000011000000014";

QByteArray Centavos(qint64 c)
{
    return QByteArray::number(c / 100) + '.' + QByteArray::number(c % 100).rightJustified(2, '0');
}

// The NF-e text of 50 items, totals summed from the items in cents.
QByteArray MontaNFe()
{
    QByteArray x;
    x.reserve(64 * 1024);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<infNFe versao=\"4.00\" Id=\"NFe" + kChave + "\"><ide><cUF>35</cUF><cNF>00000001</cNF>"
         "<natOp>VENDA DE PE\xC3\x87" "AS</natOp><mod>55</mod><serie>1</serie><nNF>1</nNF>"
         "<dhEmi>2017-05-22T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
         "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>4</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
         "<indPres>1</indPres><procEmi>0</procEmi><verProc>Quellox 2017.05</verProc></ide>"
         "<emit><CNPJ>11222333000181</CNPJ><xNome>OFICINA TESTE LTDA</xNome><enderEmit><xLgr>RUA DAS OFICINAS</xLgr>"
         "<nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
         "<CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>110042490114</IE><CRT>3</CRT></emit>"
         "<dest><CNPJ>11444777000161</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
         "<enderDest><xLgr>AVENIDA DOS CLIENTES</xLgr><nro>2000</nro><xBairro>JARDIM</xBairro><cMun>3550308</cMun>"
         "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>04001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
         "<indIEDest>9</indIEDest></dest>";
    qint64 tProd = 0, tIcms = 0, tPis = 0, tCofins = 0;
    for (int i = 1; i <= kItens; ++i) {
        const qint64 unit = 1990 + i * 137; // cents
        const int qtd = 1 + i % 4;
        const qint64 prod = unit * qtd;
        const qint64 icms = (prod * 18 + 50) / 100;
        const qint64 pis = (prod * 165 + 5000) / 10000;
        const qint64 cofins = (prod * 760 + 5000) / 10000;
        tProd += prod;
        tIcms += icms;
        tPis += pis;
        tCofins += cofins;
        const QByteArray n = QByteArray::number(i);
        x += "<det nItem=\"" + n + "\"><prod><cProd>PC" + n.rightJustified(5, '0') + "</cProd><cEAN>SEM GTIN</cEAN>"
             "<xProd>PE\xC3\x87" "A DE REPOSI\xC3\x87\xC3\x83O N\xC2\xBA " + n + " &amp; ACESS\xC3\x93RIOS</xProd>"
             "<NCM>87089990</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>" + QByteArray::number(qtd) + ".0000</qCom>"
             "<vUnCom>" + Centavos(unit) + "</vUnCom><vProd>" + Centavos(prod) + "</vProd><cEANTrib>SEM GTIN</cEANTrib>"
             "<uTrib>UN</uTrib><qTrib>" + QByteArray::number(qtd) + ".0000</qTrib><vUnTrib>" + Centavos(unit)
             + "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
             "<vBC>" + Centavos(prod) + "</vBC><pICMS>18.00</pICMS><vICMS>" + Centavos(icms) + "</vICMS></ICMS00></ICMS>"
             "<PIS><PISAliq><CST>01</CST><vBC>" + Centavos(prod) + "</vBC><pPIS>1.65</pPIS><vPIS>" + Centavos(pis)
             + "</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>" + Centavos(prod) + "</vBC>"
             "<pCOFINS>7.60</pCOFINS><vCOFINS>" + Centavos(cofins) + "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    const QByteArray z = "0.00";
    x += "<total><ICMSTot><vBC>" + Centavos(tProd) + "</vBC><vICMS>" + Centavos(tIcms) + "</vICMS><vICMSDeson>" + z
         + "</vICMSDeson><vFCP>" + z + "</vFCP><vBCST>" + z + "</vBCST><vST>" + z + "</vST><vFCPST>" + z + "</vFCPST>"
         "<vFCPSTRet>" + z + "</vFCPSTRet><vProd>" + Centavos(tProd) + "</vProd><vFrete>" + z + "</vFrete><vSeg>" + z
         + "</vSeg><vDesc>" + z + "</vDesc><vII>" + z + "</vII><vIPI>" + z + "</vIPI><vIPIDevol>" + z + "</vIPIDevol>"
         "<vPIS>" + Centavos(tPis) + "</vPIS><vCOFINS>" + Centavos(tCofins) + "</vCOFINS><vOutro>" + z + "</vOutro>"
         "<vNF>" + Centavos(tProd) + "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
         "<pag><detPag><tPag>01</tPag><vPag>" + Centavos(tProd) + "</vPag></detPag></pag>"
         "<infAdic><infCpl>DOCUMENTO DE TESTE DE DESEMPENHO</infCpl></infAdic></infNFe></NFe>";
    return x;
}

QByteArray Entre(const QByteArray& xml, const QByteArray& tag)
{
    const int i = xml.indexOf("<" + tag + ">");
    const int f = xml.indexOf("</" + tag + ">", i);
    if (i < 0 || f < 0)
        return {};
    QByteArray r = xml.mid(i + tag.size() + 2, f - i - tag.size() - 2);
    return r.replace("\n", "").replace("\r", "");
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
    const QString schema = QString::fromLocal8Bit(argv[3]) + QStringLiteral("/nfe_v4.00.xsd");
    const int rodadas = argc > 4 ? QByteArray(argv[4]).toInt() : 31;
    try {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLXmlSignLib(xsXmlSec);
        ssl.SetArquivoPFX(pfx);
        ssl.SetSenha(senha);

        QTemporaryDir dir;
        const QString modelo = dir.filePath(QStringLiteral("modelo.xml"));
        const QString assinadoXmlsec = dir.filePath(QStringLiteral("assinado.xml"));
        {
            QFile f(modelo);
            if (!f.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the template document");
            f.write(TDFeSSLXmlSignClass::InserirModeloAssinatura(MontaNFe(), true, {}, QStringLiteral("NFe")));
        }
        const QStringList argsXmlsec{QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"),
                                     QString::fromLatin1(senha), QStringLiteral("--id-attr:Id"),
                                     QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
                                     QStringLiteral("--output"), assinadoXmlsec, modelo};

        QByteArray nosso;
        qint64 bytes = 0;
        TFalhas falhas;
        TCronometragem cMontar, cAssinar, cValidar;
        auto emProcesso = [&](int) {
            QElapsedTimer t;
            t.start();
            const QByteArray nfe = MontaNFe();
            cMontar.tempos.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            nosso = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
            cAssinar.tempos.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            QString msg;
            if (!ssl.Validar(nosso, schema, msg))
                falhas.conta(QStringLiteral("validation: ") + msg);
            cValidar.tempos.push_back(t.nsecsElapsed() / 1e6);
            bytes = nosso.size();
            return 0.0;
        };
        auto comando = [&](int) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("xmlsec1"), argsXmlsec);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                falhas.conta(QStringLiteral("xmlsec1: ") + QString::fromLocal8Bit(p.readAll()).trimmed());
            return 0.0;
        };

        // Side by side: each timed run does one of each, alternately.
        emProcesso(0);
        comando(0);
        cMontar.tempos.clear();
        cAssinar.tempos.clear();
        cValidar.tempos.clear();
        std::vector<double> tEm, tCmd;
        for (int i = 1; i <= rodadas; ++i) {
            QElapsedTimer t;
            t.start();
            emProcesso(i);
            tEm.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            comando(i);
            tCmd.push_back(t.nsecsElapsed() / 1e6);
        }
        auto ordena = [](std::vector<double> v) {
            TCronometragem c;
            std::sort(v.begin(), v.end());
            c.tempos = std::move(v);
            return c;
        };
        const TCronometragem em = ordena(tEm), cmd = ordena(tCmd);
        for (TCronometragem* c : {&cMontar, &cAssinar, &cValidar})
            std::sort(c->tempos.begin(), c->tempos.end());

        QFile f(assinadoXmlsec);
        f.open(QIODevice::ReadOnly);
        const QByteArray deles = f.readAll();
        const bool mesmaAssinatura = !Entre(nosso, "SignatureValue").isEmpty()
                                     && Entre(nosso, "SignatureValue") == Entre(deles, "SignatureValue")
                                     && Entre(nosso, "DigestValue") == Entre(deles, "DigestValue");

        saida << "one NF-e of " << kItens << " items (" << bytes << " bytes signed), " << rodadas
              << " runs of each, side by side\n";
        auto linha = [](const QString& nome, const TCronometragem& c) {
            return QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms\n")
                .arg(nome, -52)
                .arg(c.tempos[c.tempos.size() / 2], 0, 'f', 2)
                .arg(c.tempos.front(), 0, 'f', 2)
                .arg(c.tempos.back(), 0, 'f', 2);
        };
        saida << linha(QStringLiteral("in the program: build + sign + validate"), em);
        saida << linha(QStringLiteral("  build the text"), cMontar);
        saida << linha(QStringLiteral("  sign (TDFeSSL, xmlsec signer)"), cAssinar);
        saida << linha(QStringLiteral("  validate against nfe_v4.00.xsd"), cValidar);
        saida << linha(QStringLiteral("xmlsec1 --sign as a process (sign only)"), cmd);
        const double razao = Mediana(em) > 0 ? Mediana(cmd) / Mediana(em) : 0;
        saida << QStringLiteral("the program is %1x faster at the median%2\n")
                     .arg(razao, 0, 'f', 1)
                     .arg(razao >= 10 ? QStringLiteral("  [within the 10x target]") : QStringLiteral("  [UNDER the 10x target]"));
        saida << "same DigestValue and SignatureValue as xmlsec1: " << (mesmaAssinatura ? "yes" : "NO") << "\n";
        if (!falhas.texto().isEmpty())
            saida << falhas.texto() << "\n";
        saida.flush();
        return falhas.iRuns == 0 && mesmaAssinatura ? 0 : 1;
    } catch (const EZvDFeException& e) {
        saida << "failed: " << e.Mensagem() << "\n";
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
    }
    return 1;
}
