#include "support/PkiFiscal.h"

#ifdef QUELLOX_TESTES_CACHE
#include "support/CacheTestes.h"
#endif

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

// One step of the making: a file written (extensions) or an openssl command run.
struct TPassoPki {
    QString arquivo;
    QByteArray texto;
    QStringList openssl;
};
using TPassosPki = QList<TPassoPki>;

// A CA, self-signed.
void fazCa(TPassosPki& passos, const QString& nome)
{
    passos.append({{}, {}, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out", nome + ".pem",
                            "-days", "3650", "-subj", "/C=BR/O=Teste/CN=" + nome,
                            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}});
}

// A certificate issued by a CA, with the extensions given.
void fazCert(TPassosPki& passos, const QString& nome, const QString& ca, const QString& subj, const QByteArray& ext)
{
    passos.append({nome + ".ext", ext, {}});
    passos.append({{}, {}, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out", nome + ".csr", "-subj", subj}});
    passos.append({{}, {}, {"x509", "-req", "-in", nome + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key", "-CAcreateserial",
                            "-out", nome + ".pem", "-days", "365", "-sha256", "-extfile", nome + ".ext"}});
}

// Every step, the PFX files protected by `pass` ("pass:...").
TPassosPki passosPki(const QString& pass)
{
    TPassosPki r;
    fazCa(r, "ca");
    fazCa(r, "ca-estranha");
    const QByteArray extServidor = "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                   "extendedKeyUsage=serverAuth\n";
    const QByteArray extCliente = "basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n"
                                  "keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment\n";
    fazCert(r, "servidor", "ca", "/CN=127.0.0.1", extServidor);
    fazCert(r, "servidor-estranho", "ca-estranha", "/CN=127.0.0.1", extServidor);
    fazCert(r, "cliente", "ca", "/C=BR/O=ICP-Brasil/CN=OFICINA TESTE LTDA:12345678000195", extCliente);
    // This one names its company's CNPJ only in the ICP-Brasil otherName, not in its common name.
    fazCert(r, "cliente-estranho", "ca-estranha", "/C=BR/CN=ESTRANHO",
            extCliente + "subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:99999999000191\n");
    fazCert(r, "cliente-empresa", "ca", "/C=BR/O=ICP-Brasil/CN=AUTO MECANICA QUELLOX LTDA:11222333000181",
            extCliente + "subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\n");
    r.append({{}, {}, {"pkcs12", "-export", "-inkey", "cliente.key", "-in", "cliente.pem", "-certfile", "ca.pem",
                       "-out", "cliente.pfx", "-passout", pass}});
    r.append({{}, {}, {"pkcs12", "-export", "-legacy", "-inkey", "cliente.key", "-in", "cliente.pem",
                       "-out", "cliente-legado.pfx", "-passout", pass}});
    r.append({{}, {}, {"pkcs12", "-export", "-inkey", "cliente-estranho.key", "-in", "cliente-estranho.pem",
                       "-out", "cliente-estranho.pfx", "-passout", pass}});
    r.append({{}, {}, {"pkcs12", "-export", "-inkey", "cliente-empresa.key", "-in", "cliente-empresa.pem", "-certfile",
                       "ca.pem", "-out", "cliente-empresa.pfx", "-passout", pass}});
    return r;
}

// Makes the PKI in d; the password file last, so that a folder holding it holds a PKI made whole.
void fazPki(const QString& d, const QByteArray& senha)
{
    for (const TPassoPki& passo : passosPki("pass:" + QString::fromLatin1(senha))) {
        if (passo.openssl.isEmpty())
            pkiEscreve(d + "/" + passo.arquivo, passo.texto);
        else
            pkiOpenssl(d, passo.openssl);
    }
    pkiEscreve(d + "/senha", senha);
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

#ifdef QUELLOX_TESTES_CACHE
// The test programs of one build share one PKI in the build's cache: seven RSA keys cost each
// program about two seconds of CPU otherwise. Its name carries a digest of the steps, so a PKI
// made by other steps is never read, and the month, so that no certificate kept comes near its
// end of validity.
QString pkiDaCompilacao()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const TPassoPki& passo : passosPki(QStringLiteral("pass:*")))
        h.addData(passo.arquivo.toUtf8() + '\0' + passo.texto + '\0' + passo.openssl.join(QChar(0)).toUtf8() + '\n');
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QString pasta = PastaDaCompilacao(QStringLiteral("pki-fiscal-") + QString::fromLatin1(h.result().toHex().left(12)) + QLatin1Char('-') + mes,
                                            [](const QString& d) { fazPki(d, SenhasTeste::Senha("pfx-transporte")); });
    // Those made two months ago and more, which no program started now reads. By the folder's own
    // time, not the month in its name: a program that runs on a clock set back (the SAT's last
    // year) makes a PKI of its month beside the others, and must neither remove theirs nor have
    // its own removed by them while it runs.
    const QDateTime velhaAntes = QDateTime::currentDateTime().addDays(-62);
    for (const QFileInfo& velha : QDir(CacheDaCompilacao()).entryInfoList({QStringLiteral("pki-fiscal-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (velha.lastModified() < velhaAntes)
            QDir(velha.filePath()).removeRecursively();
    return pasta;
}
#endif

TPkiFiscal faz()
{
    // QUELLOX_PKI_FISCAL may name a folder that holds one PKI for several programs (a loopback
    // authority and the stations that talk to it): the first makes it there, the others read it.
    const QString comum = qEnvironmentVariable("QUELLOX_PKI_FISCAL");
    TPkiFiscal p;
    if (!comum.isEmpty()) {
        p.pasta = comum;
        // Programs started together on one folder: the first makes the PKI while the others wait
        // for it, then read it whole.
        QDir().mkpath(comum);
        QLockFile trava(comum + "/.pki.lock");
        trava.setStaleLockTime(0);
        trava.lock();
        if (QFile::exists(comum + "/senha"))
            p.senha = pkiLe(comum + "/senha");
        else
            fazPki(comum, p.senha);
        return lePkiFiscal(p);
    }
#ifdef QUELLOX_TESTES_CACHE
    // A program on a clock set back (QUELLOX_RELOGIO) makes a PKI of its own: the build's is
    // dated by the real clock, not yet valid on its clock.
    if (!qEnvironmentVariableIsSet("QUELLOX_RELOGIO")) {
        p.pasta = pkiDaCompilacao();
        p.senha = pkiLe(p.pasta + "/senha");
        return lePkiFiscal(p);
    }
#endif
    static QTemporaryDir dir;
    p.pasta = dir.path();
    fazPki(p.pasta, p.senha);
    return lePkiFiscal(p);
}

} // namespace

const TPkiFiscal& PkiFiscal()
{
    static const TPkiFiscal p = faz();
    return p;
}
