#include "support/ServidorSoap.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace {

// Waits until the socket has something to read, the stop flag is raised or the peer is gone.
bool esperaDados(int s, SSL* ssl, const std::atomic<bool>& fim)
{
    if (SSL_pending(ssl) > 0)
        return true;
    while (!fim) {
        pollfd p{s, POLLIN, 0};
        const int r = ::poll(&p, 1, 50);
        if (r > 0)
            return true;
        if (r < 0)
            return false;
    }
    return false;
}

// A ClientHello that offers a session ends the handshake: a pre-shared key from a TLS 1.3
// client, a ticket or a session id from a TLS 1.2 one (a TLS 1.3 client's session id means nothing).
int recusaOfertaDeSessao(SSL* ssl, int* alerta, void*)
{
    const unsigned char* dados = nullptr;
    size_t n = 0;
    const auto tem = [&](unsigned int tipo) { return SSL_client_hello_get0_ext(ssl, tipo, &dados, &n) == 1; };
    const bool oferta = tem(TLSEXT_TYPE_supported_versions)
                            ? tem(TLSEXT_TYPE_psk)
                            : (tem(TLSEXT_TYPE_session_ticket) && n > 0) || SSL_client_hello_get0_session_id(ssl, &dados) > 0;
    if (!oferta)
        return SSL_CLIENT_HELLO_SUCCESS;
    *alerta = SSL_AD_INTERNAL_ERROR;
    return SSL_CLIENT_HELLO_ERROR;
}

} // namespace

TServidorSoap::TServidorSoap(const Opcoes& opcoes) : m_op(opcoes), m_escuta("test SOAP server")
{
    // A client that gave up while waiting for its turn has closed its socket before the handshake:
    // writing to it must fail that connection, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(ctx, m_op.certificado.toLocal8Bit().constData()) != 1
        || SSL_CTX_use_PrivateKey_file(ctx, m_op.chave.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_load_verify_locations(ctx, m_op.caConfiavel.toLocal8Bit().constData(), nullptr) != 1)
        throw std::runtime_error("test SOAP server: bad certificate files");
    SSL_CTX_set_verify(ctx, m_op.exigeCertificadoCliente ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_NONE, nullptr);
    static const unsigned char contexto[] = "quellox-teste-soap";
    SSL_CTX_set_session_id_context(ctx, contexto, sizeof contexto - 1);
    if (m_op.recusaRetomada)
        SSL_CTX_set_client_hello_cb(ctx, &recusaOfertaDeSessao, nullptr);
    m_ctx = ctx;
    m_escuta.Inicia([this](int s) { atende(s); });
}

TServidorSoap::~TServidorSoap()
{
    m_escuta.Para(); // before the TLS context it serves with goes
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

QString TServidorSoap::Endereco(const QByteArray& caminho) const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_escuta.Porta()) + QString::fromLatin1(caminho);
}

void TServidorSoap::Responde(const QByteArray& caminho, const Resposta& r)
{
    Responde(caminho, QList<Resposta>{r});
}

void TServidorSoap::Responde(const QByteArray& caminho, const QList<Resposta>& sequencia)
{
    QList<TGeraResposta> geradas;
    for (const Resposta& r : sequencia)
        geradas << [r](const Pedido&) { return r; };
    Responde(caminho, geradas);
}

void TServidorSoap::Responde(const QByteArray& caminho, const TGeraResposta& gera)
{
    Responde(caminho, QList<TGeraResposta>{gera});
}

void TServidorSoap::RespondeDemais(const TGeraResposta& gera)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_demais = gera;
}

void TServidorSoap::Responde(const QByteArray& caminho, const QList<TGeraResposta>& sequencia)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_respostas[caminho] = sequencia;
    m_atendidos[caminho] = 0;
}

int TServidorSoap::Atendidos(const QByteArray& caminho) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_atendidos.value(caminho);
}

QByteArray TServidorSoap::Elemento(const QByteArray& xml, const QByteArray& nome)
{
    // With or without a namespace prefix, with or without attributes.
    for (qsizetype de = 0;;) {
        const qsizetype i = xml.indexOf(nome, de);
        if (i < 0)
            return {};
        de = i + nome.size();
        const bool inicio = i > 0 && (xml[i - 1] == '<' || xml[i - 1] == ':');
        const char depois = de < xml.size() ? xml[de] : '\0';
        if (!inicio || (depois != '>' && depois != ' '))
            continue;
        const qsizetype abre = xml.indexOf('>', de);
        if (abre < 0)
            return {};
        if (xml[abre - 1] == '/')
            return {}; // empty element
        qsizetype fecha = xml.indexOf("</" + nome + ">", abre);
        for (qsizetype p = xml.indexOf(":" + nome + ">", abre); fecha < 0 && p >= 0; p = xml.indexOf(":" + nome + ">", p + 1)) {
            const qsizetype b = xml.lastIndexOf('<', p);
            if (b >= 0 && xml[b + 1] == '/')
                fecha = b;
        }
        return fecha < 0 ? QByteArray() : xml.mid(abre + 1, fecha - abre - 1);
    }
}

int TServidorSoap::EsperaFalhasTls(int acima) const
{
    for (int i = 0; i < 500 && m_falhasTls <= acima; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_falhasTls;
}

QList<TServidorSoap::Pedido> TServidorSoap::Pedidos() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_pedidos;
}

void TServidorSoap::atende(int s)
{
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
    SSL_set_fd(ssl, s);
    if (SSL_accept(ssl) != 1) {
        ++m_falhasTls;
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    Pedido ped;
    ped.versaoTls = SSL_get_version(ssl);
    ped.sessaoRetomada = SSL_session_reused(ssl) == 1;
    if (X509* c = SSL_get1_peer_certificate(ssl)) {
        char cn[256] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, cn, sizeof cn);
        ped.clienteCN = QString::fromUtf8(cn);
        X509_free(c);
    }
    QByteArray dados;
    qsizetype fimCab = -1;
    qsizetype tamanho = -1;
    char buf[4096];
    while (true) {
        if (fimCab >= 0 && tamanho >= 0 && dados.size() >= fimCab + 4 + tamanho)
            break;
        if (!esperaDados(s, ssl, m_escuta.Fim()))
            break;
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0)
            break;
        dados.append(buf, n);
        if (fimCab < 0 && (fimCab = dados.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> linhas = dados.left(fimCab).split('\n');
            const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
            ped.metodo = primeira.value(0);
            ped.caminho = primeira.value(1);
            ped.cabecalhos = CabecalhosHttp(linhas);
            tamanho = ped.cabecalhos.value("content-length", "0").toLongLong();
        }
    }
    if (fimCab >= 0) {
        ped.corpo = dados.mid(fimCab + 4, tamanho);
        Resposta r;
        TGeraResposta gera;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_pedidos.append(ped);
            const QByteArray semQuery = ped.caminho.left(ped.caminho.indexOf('?') < 0 ? ped.caminho.size()
                                                                                     : ped.caminho.indexOf('?'));
            const QList<TGeraResposta> seq = m_respostas.value(semQuery);
            if (!seq.isEmpty()) {
                const int n = m_atendidos[semQuery]++;
                gera = seq.value(std::min<qsizetype>(n, seq.size() - 1));
            } else {
                gera = m_demais;
            }
        }
        if (gera) {
            r = gera(ped);
        } else {
            r.status = 404;
            r.corpo = "not found";
            r.tipo = "text/plain";
        }
        if (r.segura) {
            // Hold until the client hangs up or the server stops.
            while (esperaDados(s, ssl, m_escuta.Fim()) && SSL_read(ssl, buf, sizeof buf) > 0) {
            }
        } else {
            for (int i = 0; i < r.atrasoMs / 10 && !m_escuta.Fim(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            QByteArray resp = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status < 300 ? " OK" : " Erro")
                              + "\r\nContent-Type: " + r.tipo + "\r\nContent-Length: " + QByteArray::number(r.corpo.size())
                              + "\r\nConnection: close\r\n\r\n" + (ped.metodo == "HEAD" ? QByteArray() : r.corpo);
            SSL_write(ssl, resp.constData(), int(resp.size()));
            SSL_shutdown(ssl);
        }
    }
    ERR_clear_error();
    SSL_free(ssl);
}
