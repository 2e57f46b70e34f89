#include "support/PkiFiscal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

void pkiOpenssl(const QString& pasta, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error(("openssl " + args.join(' ').toStdString() + ": " + p.readAll().toStdString()));
}

QByteArray pkiLe(const QString& arq)
{
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + arq.toStdString());
    return f.readAll();
}

void pkiEscreve(const QString& arq, const QByteArray& t)
{
    QFile f(arq);
    if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size())
        throw std::runtime_error("cannot write " + arq.toStdString());
}

// A CA, self-signed.
void fazCa(const QString& d, const QString& nome)
{
    pkiOpenssl(d, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out", nome + ".pem",
                "-days", "3650", "-subj", "/C=BR/O=Teste/CN=" + nome,
                "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

// A certificate issued by a CA, with the extensions given.
void fazCert(const QString& d, const QString& nome, const QString& ca, const QString& subj, const QByteArray& ext)
{
    pkiEscreve(d + "/" + nome + ".ext", ext);
    pkiOpenssl(d, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out", nome + ".csr", "-subj", subj});
    pkiOpenssl(d, {"x509", "-req", "-in", nome + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key", "-CAcreateserial",
                "-out", nome + ".pem", "-days", "365", "-sha256", "-extfile", nome + ".ext"});
}

// The files of a PKI made in p.pasta.
TPkiFiscal lePkiFiscal(TPkiFiscal p)
{
    const QString d = p.pasta;
    p.caPem = d + "/ca.pem";
    p.servidorPem = d + "/servidor.pem";
    p.servidorChave = d + "/servidor.key";
    p.servidorEstranhoPem = d + "/servidor-estranho.pem";
    p.servidorEstranhoChave = d + "/servidor-estranho.key";
    p.clientePfx = pkiLe(d + "/cliente.pfx");
    p.clientePfxLegado = pkiLe(d + "/cliente-legado.pfx");
    p.clienteEstranhoPfx = pkiLe(d + "/cliente-estranho.pfx");
    p.clienteEmpresaPfx = pkiLe(d + "/cliente-empresa.pfx");
    p.clienteSubject = "OFICINA TESTE LTDA:12345678000195";
    return p;
}

TPkiFiscal faz()
{
    // QUELLOX_PKI_FISCAL may name a folder that holds one PKI for several programs (a loopback
    // authority and the stations that talk to it): the first makes it there, the others read it.
    static QTemporaryDir dir;
    const QString comum = qEnvironmentVariable("QUELLOX_PKI_FISCAL");
    const QString d = comum.isEmpty() ? dir.path() : comum;
    TPkiFiscal p;
    p.pasta = d;
    if (!comum.isEmpty() && QFile::exists(d + "/senha")) {
        p.senha = pkiLe(d + "/senha");
        return lePkiFiscal(p);
    }
    fazCa(d, "ca");
    fazCa(d, "ca-estranha");
    const QByteArray extServidor = "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                   "extendedKeyUsage=serverAuth\n";
    const QByteArray extCliente = "basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n"
                                  "keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment\n";
    fazCert(d, "servidor", "ca", "/CN=127.0.0.1", extServidor);
    fazCert(d, "servidor-estranho", "ca-estranha", "/CN=127.0.0.1", extServidor);
    fazCert(d, "cliente", "ca", "/C=BR/O=ICP-Brasil/CN=OFICINA TESTE LTDA:12345678000195", extCliente);
    // This one names its company's CNPJ only in the ICP-Brasil otherName, not in its common name.
    fazCert(d, "cliente-estranho", "ca-estranha", "/C=BR/CN=ESTRANHO",
            extCliente + "subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:99999999000191\n");
    fazCert(d, "cliente-empresa", "ca", "/C=BR/O=ICP-Brasil/CN=AUTO MECANICA QUELLOX LTDA:11222333000181",
            extCliente + "subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\n");
    const QString pass = "pass:" + QString::fromLatin1(p.senha);
    pkiOpenssl(d, {"pkcs12", "-export", "-inkey", "cliente.key", "-in", "cliente.pem", "-certfile", "ca.pem",
                "-out", "cliente.pfx", "-passout", pass});
    pkiOpenssl(d, {"pkcs12", "-export", "-legacy", "-inkey", "cliente.key", "-in", "cliente.pem",
                "-out", "cliente-legado.pfx", "-passout", pass});
    pkiOpenssl(d, {"pkcs12", "-export", "-inkey", "cliente-estranho.key", "-in", "cliente-estranho.pem",
                "-out", "cliente-estranho.pfx", "-passout", pass});
    pkiOpenssl(d, {"pkcs12", "-export", "-inkey", "cliente-empresa.key", "-in", "cliente-empresa.pem", "-certfile",
                "ca.pem", "-out", "cliente-empresa.pfx", "-passout", pass});
    if (!comum.isEmpty())
        pkiEscreve(d + "/senha", p.senha); // last: the others read only a PKI made whole
    return lePkiFiscal(p);
}

} // namespace

const TPkiFiscal& PkiFiscal()
{
    static const TPkiFiscal p = faz();
    return p;
}
