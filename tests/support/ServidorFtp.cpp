#include "support/ServidorFtp.h"

#include "support/PkiFiscal.h"
#include "support/RaizesTeste.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
quint16 portaLivreFtp()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The server, its settings from the environment (the password kept off the command line).
const char* const kScriptFtp = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
# libcurl starts the data connection's handshake before its STOR or RETR; the stock handler
# drops a data connection that speaks before a transfer command, so it waits for the handshake.
class DadosTls(TLS_DTPHandler):
    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        return super().readable()
e = os.environ
# A server that loses a file's tail and still answers 226 (what a reset data connection gives).
if e.get('FTP_CORTA'):
    limite = int(e['FTP_CORTA'])
    class DadosCortados(DadosTls):
        def close(self):
            if self.receive and self.file_obj is not None and not self.file_obj.closed:
                self.file_obj.truncate(min(limite, self.file_obj.tell()))
            super().close()
logging.basicConfig(stream=sys.stdout, level=logging.DEBUG, format='%(message)s')
a = DummyAuthorizer()
a.add_user(e['FTP_USUARIO'], e['FTP_SENHA'], e['FTP_PASTA'], perm='elradfmwMT')
if e.get('FTP_CERT'):
    h = TLS_FTPHandler
    h.certfile = e['FTP_CERT']
    h.keyfile = e['FTP_CHAVE']
    h.tls_control_required = True
    h.tls_data_required = True
    h.dtp_handler = DadosCortados if e.get('FTP_CORTA') else DadosTls
else:
    h = FTPHandler
h.authorizer = a
FTPServer(('127.0.0.1', int(e['FTP_PORTA'])), h).serve_forever()
)";
} // namespace

TServidorFtp::TServidorFtp(const QString& pasta, TModo modo)
    : porta(portaLivreFtp()), senha(QString::number(QRandomGenerator::global()->generate64(), 36))
{
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FTP_USUARIO"), usuario);
    amb.insert(QStringLiteral("FTP_SENHA"), senha);
    amb.insert(QStringLiteral("FTP_PASTA"), pasta);
    amb.insert(QStringLiteral("FTP_PORTA"), QString::number(porta));
    amb.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    if (modo != TModo::Claro) {
        const TPkiFiscal& pki = PkiFiscal();
        const bool estranho = modo == TModo::CertificadoEstranho;
        if (modo == TModo::CortaArquivos)
            amb.insert(QStringLiteral("FTP_CORTA"), QString::number(kCorteFtp));
        amb.insert(QStringLiteral("FTP_CERT"), estranho ? pki.servidorEstranhoPem : pki.servidorPem);
        amb.insert(QStringLiteral("FTP_CHAVE"), estranho ? pki.servidorEstranhoChave : pki.servidorChave);
        ConfiaNaPkiDeTeste();
    }
    m_p.setProcessEnvironment(amb);
    m_p.setProcessChannelMode(QProcess::MergedChannels);
    m_p.setStandardOutputFile(m_dir.filePath(QStringLiteral("ftp.log")));
    m_p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScriptFtp)});
    for (int i = 0; i < 100; ++i) {
        QTcpSocket t;
        t.connectToHost(QHostAddress::LocalHost, porta);
        if (t.waitForConnected(100)) {
            m_ouvindo = true;
            return;
        }
        QThread::msleep(50);
    }
}

QByteArray TServidorFtp::Registro() const
{
    QFile f(m_dir.filePath(QStringLiteral("ftp.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TServidorFtp::~TServidorFtp()
{
    m_p.terminate();
    m_p.waitForFinished(5000);
}
