#include "online/ComandoMariaDB.h"

#include <QFile>

#include <errmsg.h>

namespace {

// The system's store as OpenSSL programs read it: SSL_CERT_FILE when set, else the
// distribution's bundle.
QString StoreDoSistema()
{
    const QString f = qEnvironmentVariable("SSL_CERT_FILE");
    return f.isEmpty() ? QStringLiteral("/etc/ssl/certs/ca-certificates.crt") : f;
}

} // namespace

namespace MariaDB {

QString TextoDe(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

MYSQL* Conecta(const TConexaoOnline& c, const TEsperas& esperas, QString& erro)
{
    erro.clear();
    if (c.sHost.isEmpty()) {
        erro = QStringLiteral("O endereço do servidor online não está configurado.");
        return nullptr;
    }
    bool ok = true;
    const uint porta = c.sPorta.isEmpty() ? 0u : c.sPorta.toUInt(&ok);
    if (!ok || porta > 65535) {
        erro = QStringLiteral("Porta do servidor online inválida: ") + c.sPorta;
        return nullptr;
    }
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        erro = QStringLiteral("sem memória para a conexão");
        return nullptr;
    }
    unsigned int espera = esperas.conexao;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    unsigned int leitura = esperas.leitura;
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &leitura);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &leitura);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // TLS always, the server proving its name with a certificate of the installation's CA
    // ("Online/MysqlCA") or, without one, of the system's store: the login and the consent rows
    // cross the internet. A server without TLS is not reached.
    const QString sCA = c.sCA.isEmpty() ? StoreDoSistema() : c.sCA;
    if (!QFile::exists(sCA)) {
        erro = QStringLiteral("Certificado da autoridade do servidor online não encontrado: ") + sCA;
        mysql_close(m);
        return nullptr;
    }
    const QByteArray ca = QFile::encodeName(sCA);
    mysql_ssl_set(m, nullptr, nullptr, ca.constData(), nullptr, nullptr);
    const my_bool sim = 1;
    mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &sim);
    const QByteArray host = c.sHost.toUtf8(), usuario = c.sUsuario.toUtf8(), senha = c.sSenha.toUtf8(),
                     banco = c.sBanco.toUtf8();
    if (!mysql_real_connect(m, host.constData(), usuario.constData(), senha.constData(),
                            banco.isEmpty() ? nullptr : banco.constData(), porta, nullptr,
                            esperas.bLinhasEncontradas ? CLIENT_FOUND_ROWS : 0)) {
        erro = TextoDe(mysql_error(m));
        if (mysql_errno(m) == CR_SSL_CONNECTION_ERROR)
            erro = QStringLiteral("Não foi possível estabelecer uma conexão segura (TLS) com o servidor online: ele não "
                                  "oferece TLS ou seu certificado não foi reconhecido como confiável para esse endereço.\r")
                   + erro;
        mysql_close(m);
        return nullptr;
    }
    return m;
}

} // namespace MariaDB
