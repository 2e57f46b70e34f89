#include "support/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

// The test certificate and key, made once per program: a self-signed certificate for
// 127.0.0.1 and localhost, with its PEM written where the client can be told to trust it.
struct TCertificadoSmtp {
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    QTemporaryDir pasta;
    QString arquivo;

    TCertificadoSmtp()
    {
        chave = EVP_EC_gen("P-256");
        cert = X509_new();
        if (!chave || !cert)
            throw std::runtime_error("certificado de teste");
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365);
        X509_set_pubkey(cert, chave);
        X509_NAME* nome = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, nome);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, chave, EVP_sha256());
        arquivo = QDir(pasta.path()).filePath(QStringLiteral("smtp-teste.pem"));
        BIO* b = BIO_new_file(arquivo.toLocal8Bit().constData(), "w");
        PEM_write_bio_X509(b, cert);
        BIO_free(b);
    }
};

TCertificadoSmtp& certificadoSmtp()
{
    static TCertificadoSmtp c;
    return c;
}

// One connection, plain or over TLS once switched.
class TLinkSmtp {
public:
    explicit TLinkSmtp(int s) : m_s(s) {}
    ~TLinkSmtp()
    {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        if (m_ctx)
            SSL_CTX_free(m_ctx);
        ::close(m_s);
    }
    bool Tls() const { return m_ssl != nullptr; }

    bool IniciaTls()
    {
        TCertificadoSmtp& c = certificadoSmtp();
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, c.cert);
        SSL_CTX_use_PrivateKey(m_ctx, c.chave);
        m_ssl = SSL_new(m_ctx);
        SSL_set_fd(m_ssl, m_s);
        m_buf.clear();
        return SSL_accept(m_ssl) == 1;
    }

    bool Escreve(const QByteArray& d)
    {
        if (m_ssl)
            return SSL_write(m_ssl, d.constData(), int(d.size())) == int(d.size());
        return ::send(m_s, d.constData(), size_t(d.size()), MSG_NOSIGNAL) == ssize_t(d.size());
    }

    // One line without its CRLF; false when the link ended.
    bool Linha(QByteArray& linha)
    {
        for (;;) {
            const qsizetype i = m_buf.indexOf("\r\n");
            if (i >= 0) {
                linha = m_buf.left(i);
                m_buf.remove(0, i + 2);
                return true;
            }
            char tmp[4096];
            const int n = m_ssl ? SSL_read(m_ssl, tmp, sizeof tmp) : int(::recv(m_s, tmp, sizeof tmp, 0));
            if (n <= 0)
                return false;
            m_buf.append(tmp, n);
        }
    }

private:
    int m_s;
    SSL_CTX* m_ctx = nullptr;
    SSL* m_ssl = nullptr;
    QByteArray m_buf;
};

} // namespace

TServidorSmtp::TServidorSmtp(const Opcoes& opcoes) : m_op(opcoes)
{
    certificadoSmtp();
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(m_op.porta);
    if (::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_escuta, 8) != 0) {
        ::close(m_escuta);
        m_escuta = -1;
        return;
    }
    socklen_t n = sizeof a;
    getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    m_thread = std::thread([this] { roda(); });
}

TServidorSmtp::~TServidorSmtp()
{
    m_fim = true;
    if (m_escuta >= 0) {
        ::shutdown(m_escuta, SHUT_RDWR); // wakes the accept
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_escuta);
    }
}

QList<TServidorSmtp::Mensagem> TServidorSmtp::Mensagens() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_mensagens;
}

int TServidorSmtp::MensagensPara(const QByteArray& destinatario) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    int n = 0;
    for (const Mensagem& m : m_mensagens)
        n += m.para.contains(destinatario) ? 1 : 0;
    return n;
}

QString TServidorSmtp::ArquivoCertificado() { return certificadoSmtp().arquivo; }

void TServidorSmtp::roda()
{
    while (!m_fim) {
        const int s = ::accept(m_escuta, nullptr, nullptr);
        if (s < 0)
            return;
        // replies go out at once: with Nagle a TLS handshake's second small record waits for the
        // client's delayed acknowledgement, tens of milliseconds per message
        const int semAtraso = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &semAtraso, sizeof semAtraso);
        const int n = ++m_conexoes;
        if (m_recusaApartir > 0 && n >= m_recusaApartir) {
            const char recusa[] = "421 4.3.2 Service not available\r\n";
            [[maybe_unused]] const ssize_t w = ::send(s, recusa, sizeof recusa - 1, MSG_NOSIGNAL);
            ::close(s);
            continue;
        }
        atende(s);
    }
}

void TServidorSmtp::atende(int s)
{
    TLinkSmtp link(s);
    if (m_op.tls == TTls::Implicito && !link.IniciaTls())
        return;
    link.Escreve("220 quellox-teste ESMTP\r\n");
    QByteArray usuario, mecanismo;
    Mensagem atual;
    bool temRemetente = false;
    QByteArray linha;
    auto confere = [&](const QByteArray& u, const QByteArray& p, const QByteArray& mec) {
        if (!link.Tls())
            m_senhaSemTls = true;
        if (u == m_op.usuario && p == m_op.senha) {
            usuario = u;
            mecanismo = mec;
            return link.Escreve("235 2.7.0 Authentication successful\r\n");
        }
        return link.Escreve("535 5.7.8 Authentication credentials invalid\r\n");
    };
    while (link.Linha(linha)) {
        const QByteArray cmd = linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
        const QByteArray arg = linha.indexOf(' ') < 0 ? QByteArray() : linha.mid(linha.indexOf(' ') + 1);
        if (cmd == "EHLO" || cmd == "HELO") {
            QByteArray r = "250-quellox-teste\r\n";
            const bool ofereceTls = m_op.tls == TTls::StartTls && !link.Tls();
            if (ofereceTls)
                r += "250-STARTTLS\r\n";
            if (!ofereceTls && !m_op.mecanismos.isEmpty())
                r += "250-AUTH " + m_op.mecanismos + "\r\n";
            r += "250 8BITMIME\r\n";
            link.Escreve(r);
        } else if (cmd == "STARTTLS" && m_op.tls == TTls::StartTls && !link.Tls()) {
            link.Escreve("220 2.0.0 Ready to start TLS\r\n");
            if (!link.IniciaTls())
                return;
            usuario.clear();
        } else if (cmd == "AUTH") {
            const QList<QByteArray> partes = arg.split(' ');
            const QByteArray mec = partes.value(0).toUpper();
            if (mec == "PLAIN") {
                QByteArray b64 = partes.value(1);
                if (b64.isEmpty()) {
                    link.Escreve("334 \r\n");
                    if (!link.Linha(b64))
                        return;
                }
                const QList<QByteArray> c = QByteArray::fromBase64(b64).split('\0');
                confere(c.value(1), c.value(2), mec);
            } else if (mec == "LOGIN") {
                QByteArray u = partes.value(1), p;
                if (u.isEmpty()) {
                    link.Escreve("334 VXNlcm5hbWU6\r\n");
                    if (!link.Linha(u))
                        return;
                }
                link.Escreve("334 UGFzc3dvcmQ6\r\n");
                if (!link.Linha(p))
                    return;
                confere(QByteArray::fromBase64(u), QByteArray::fromBase64(p), mec);
            } else {
                link.Escreve("504 5.5.4 Unrecognized authentication type\r\n");
            }
        } else if (cmd == "MAIL") {
            if (m_op.exigeAuth && usuario.isEmpty()) {
                link.Escreve("530 5.7.0 Authentication required\r\n");
                continue;
            }
            atual = Mensagem();
            const qsizetype a = arg.indexOf('<'), b = arg.indexOf('>');
            atual.de = a >= 0 && b > a ? arg.mid(a + 1, b - a - 1) : arg;
            temRemetente = true;
            link.Escreve("250 2.1.0 Ok\r\n");
        } else if (cmd == "RCPT") {
            const qsizetype a = arg.indexOf('<'), b = arg.indexOf('>');
            const QByteArray para = a >= 0 && b > a ? arg.mid(a + 1, b - a - 1) : arg;
            if (m_op.recusaPara.contains(para)) {
                link.Escreve("550 5.1.1 Recipient address rejected: User unknown\r\n");
                continue;
            }
            atual.para << para;
            link.Escreve("250 2.1.5 Ok\r\n");
        } else if (cmd == "DATA") {
            if (!temRemetente || atual.para.isEmpty()) {
                link.Escreve("503 5.5.1 Bad sequence of commands\r\n");
                continue;
            }
            link.Escreve("354 End data with <CR><LF>.<CR><LF>\r\n");
            QByteArray dados;
            int linhas = 0;
            for (;;) {
                if (!link.Linha(linha))
                    return;
                if (m_op.derrubaNoData && ++linhas == 3)
                    return; // the link drops with the message half received
                if (linha == ".")
                    break;
                if (linha.startsWith('.'))
                    linha.remove(0, 1);
                dados += linha + "\r\n";
            }
            atual.dados = dados;
            atual.usuario = usuario;
            atual.mecanismo = mecanismo;
            atual.tls = link.Tls();
            {
                std::lock_guard<std::mutex> l(m_mutex);
                m_mensagens << atual;
            }
            temRemetente = false;
            link.Escreve("250 2.0.0 Ok: queued\r\n");
        } else if (cmd == "RSET") {
            temRemetente = false;
            atual = Mensagem();
            link.Escreve("250 2.0.0 Ok\r\n");
        } else if (cmd == "NOOP") {
            link.Escreve("250 2.0.0 Ok\r\n");
        } else if (cmd == "QUIT") {
            link.Escreve("221 2.0.0 Bye\r\n");
            return;
        } else {
            link.Escreve("502 5.5.2 Command not recognized\r\n");
        }
    }
}
