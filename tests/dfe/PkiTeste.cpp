#include "PkiTeste.h"

#include "support/CacheTestes.h"
#include "support/Processo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <stdexcept>

namespace {
const char kConfigCa[] = R"([ca]
default_ca = teste
[teste]
dir = .
database = db/index.txt
new_certs_dir = db
serial = db/serial
default_md = sha256
policy = livre
unique_subject = no
copy_extensions = none
[livre]
commonName = supplied
[ext_a1]
subjectAltName = otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181
extendedKeyUsage = clientAuth
[ext_outro]
subjectAltName = otherName:2.16.76.1.3.3;OCTETSTRING:11222333000262
[ext_cpf]
subjectAltName = otherName:2.16.76.1.3.1;OCTETSTRING:0101198011144477735
[ext_texto]
subjectAltName = otherName:2.16.76.1.3.3;PRINTABLESTRING:11222333000343
)";
}

int TPkiTeste::Executa(const QString& programa, const QStringList& argumentos, QByteArray* saida, const QString& pasta)
{
    return ExecutaPrograma(programa, argumentos, saida, pasta);
}

void TPkiTeste::Openssl(const QStringList& argumentos) const
{
    QByteArray saida;
    if (Executa(QStringLiteral("openssl"), argumentos, &saida, m_dir.path()) != 0)
        throw std::runtime_error(("openssl " + argumentos.join(' ') + ": ").toStdString() + saida.toStdString());
}

QByteArray TPkiTeste::Le(const QString& nome) const
{
    QFile f(Caminho(nome));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TPkiTeste::TPkiTeste()
{
    const QString d = m_dir.path();
    QDir().mkpath(d + "/db");
    QFile(d + "/db/index.txt").open(QIODevice::WriteOnly);
    {
        QFile f(d + "/db/serial");
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(kSerieA1) + "\n");
        QFile c(d + "/ca.cnf");
        c.open(QIODevice::WriteOnly);
        c.write(kConfigCa);
    }
    // The keys are the build's (one per role), the certificates this program's own.
    const auto chave = [&d](const QString& n) { ChaveRsaDaCompilacao(QStringLiteral("dfe-") + n, d + "/" + n + ".key"); };
    chave("ca");
    Openssl({"req", "-x509", "-new", "-key", "ca.key", "-out", "ca.pem", "-days", "3650",
             "-subj", "/C=BR/O=ICP-Brasil/CN=AC TESTE RFB v5"});
    chave("outraca");
    Openssl({"req", "-x509", "-new", "-key", "outraca.key", "-out", "outraca.pem", "-days",
             "3650", "-subj", "/C=BR/O=Outra/CN=AC ESTRANHA"});
    struct Cert { const char* nome; const char* cn; const char* ext; const char* ini; const char* fim; };
    const Cert certs[] = {
        {"a1", "OFICINA TESTE LTDA:11222333000181", "ext_a1", "20200101000000Z", "491231235959Z"},
        {"outro", "OFICINA FILIAL LTDA", "ext_outro", "20200101000000Z", "491231235959Z"},
        {"cpf", "JOSE DA SILVA", "ext_cpf", "20200101000000Z", "491231235959Z"},
        {"vencido", "OFICINA TESTE LTDA:11222333000181", "ext_a1", "20190101000000Z", "20200101120000Z"},
        // Validity written as UTCTime with a two-digit year of the last century.
        {"antigo", "OFICINA TESTE LTDA:11222333000181", "ext_a1", "980101000000Z", "991231235959Z"},
        // The CNPJ as an otherName written as a printable string instead of an octet string.
        {"texto", "OFICINA TERCEIRA LTDA", "ext_texto", "20200101000000Z", "491231235959Z"},
    };
    for (const Cert& c : certs) {
        const QString n = QString::fromLatin1(c.nome);
        chave(n);
        Openssl({"req", "-new", "-key", n + ".key", "-out", n + ".csr", "-subj",
                 QStringLiteral("/C=BR/O=ICP-Brasil/OU=Teste/CN=") + QString::fromLatin1(c.cn)});
        Openssl({"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key", "-in", n + ".csr", "-out",
                 n + ".pem", "-startdate", c.ini, "-enddate", c.fim, "-extensions", c.ext, "-preserveDN", "-notext"});
        Openssl({"pkcs12", "-export", "-in", n + ".pem", "-inkey", n + ".key", "-certfile", "ca.pem", "-out", n + ".pfx",
                 "-passout", QStringLiteral("pass:") + kSenha});
    }
    Openssl({"pkcs12", "-export", "-legacy", "-in", "a1.pem", "-inkey", "a1.key", "-out", "a1-legado.pfx", "-passout",
             QStringLiteral("pass:") + kSenha});
    // A certificate of the untrusted CA, same company name form.
    chave("estranho");
    Openssl({"req", "-new", "-key", "estranho.key", "-out", "estranho.csr", "-subj",
             "/C=BR/CN=OFICINA TESTE LTDA:11222333000181"});
    Openssl({"x509", "-req", "-in", "estranho.csr", "-CA", "outraca.pem", "-CAkey", "outraca.key", "-set_serial", "99",
             "-days", "365", "-out", "estranho.pem"});
    Openssl({"pkcs12", "-export", "-in", "estranho.pem", "-inkey", "estranho.key", "-out", "estranho.pfx", "-passout",
             QStringLiteral("pass:") + kSenha});

    // Serial numbers of a first byte below 10 and of one with the high bit set (DER adds a zero byte).
    for (const char* serie : {"0x0A0B", "0xA0B1"})
        Openssl({"x509", "-req", "-in", "a1.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial", serie, "-days",
                 "365", "-out", QStringLiteral("serie-%1.pem").arg(QString::fromLatin1(serie).mid(2))});

    // The A3 token: SoftHSM with its own token folder, found through SOFTHSM2_CONF.
    for (const char* m : {"/usr/lib/softhsm/libsofthsm2.so", "/usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so"})
        if (QFileInfo::exists(QString::fromLatin1(m))) {
            m_modulo = QString::fromLatin1(m);
            break;
        }
    QDir().mkpath(d + "/tokens");
    {
        QFile c(d + "/softhsm2.conf");
        c.open(QIODevice::WriteOnly);
        c.write(("directories.tokendir = " + d + "/tokens\nobjectstore.backend = file\nlog.level = ERROR\n").toUtf8());
    }
    qputenv("SOFTHSM2_CONF", (d + "/softhsm2.conf").toUtf8());
    QByteArray saida;
    if (Executa("softhsm2-util", {"--init-token", "--free", "--label", "QUELLOX", "--pin", kPin, "--so-pin", QString::fromLatin1(SenhasTeste::Senha("so-pin-token").left(8))}, &saida) != 0)
        throw std::runtime_error("softhsm2-util: " + saida.toStdString());
    Openssl({"pkcs8", "-topk8", "-nocrypt", "-in", "a1.key", "-outform", "DER", "-out", "a1.key.der"});
    Openssl({"x509", "-in", "a1.pem", "-outform", "DER", "-out", "a1.der"});
    for (const QStringList& obj : {QStringList{"a1.key.der", "privkey"}, QStringList{"a1.der", "cert"}})
        if (Executa("pkcs11-tool", {"--module", m_modulo, "--token-label", "QUELLOX", "--login", "--pin", kPin,
                                    "--write-object", Caminho(obj[0]), "--type", obj[1], "--id", "01", "--label", "A3"},
                    &saida) != 0)
            throw std::runtime_error("pkcs11-tool: " + saida.toStdString());
}

const TPkiTeste& TPkiTeste::Instancia()
{
    static const TPkiTeste pki;
    return pki;
}

bool TPkiTeste::XmlSecVerifica(const QByteArray& xml, const QString& elemento, QByteArray* saida) const
{
    static int n = 0;
    const QString arq = Caminho(QStringLiteral("verifica-%1.xml").arg(++n));
    {
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
    }
    return Executa("xmlsec1", {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:" + elemento,
                               "--trusted-pem", Caminho("ca.pem"), arq}, saida) == 0;
}

QByteArray TPkiTeste::XmlSecAssina(const QByteArray& modelo, const QString& idAttr) const
{
    static int n = 0;
    const QString arq = Caminho(QStringLiteral("modelo-%1.xml").arg(++n));
    const QString saida = arq + QStringLiteral(".assinado");
    {
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write(modelo);
    }
    QStringList args{"--sign", "--pkcs12", Caminho("a1.pfx"), "--pwd", kSenha, "--output", saida};
    if (!idAttr.isEmpty())
        args << "--id-attr:Id" << idAttr;
    QByteArray log;
    if (Executa("xmlsec1", args << arq, &log) != 0)
        throw std::runtime_error("xmlsec1 --sign: " + log.toStdString());
    QFile f(saida);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
