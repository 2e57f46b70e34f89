#include "online/ComandoMariaDB.h"

#include <QFile>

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
    // TLS whenever the server offers it (the logins and the rows travel over the internet); a
    // server without it is still reached. With a CA named, TLS is required and the server must
    // prove its name with a certificate of that authority.
    const QByteArray ca = QFile::encodeName(c.sCA);
    if (c.sCA.isEmpty()) {
        mysql_ssl_set(m, nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
        if (!QFile::exists(c.sCA)) {
            erro = QStringLiteral("Certificado da autoridade do servidor online não encontrado: ") + c.sCA;
            mysql_close(m);
            return nullptr;
        }
        mysql_ssl_set(m, nullptr, nullptr, ca.constData(), nullptr, nullptr);
        const my_bool sim = 1;
        mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
        mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &sim);
    }
    const QByteArray host = c.sHost.toUtf8(), usuario = c.sUsuario.toUtf8(), senha = c.sSenha.toUtf8(),
                     banco = c.sBanco.toUtf8();
    if (!mysql_real_connect(m, host.constData(), usuario.constData(), senha.constData(),
                            banco.isEmpty() ? nullptr : banco.constData(), porta, nullptr,
                            esperas.bLinhasEncontradas ? CLIENT_FOUND_ROWS : 0)) {
        erro = TextoDe(mysql_error(m));
        mysql_close(m);
        return nullptr;
    }
    return m;
}

} // namespace MariaDB
