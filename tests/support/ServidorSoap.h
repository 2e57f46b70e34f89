#pragma once
// A small HTTPS server on 127.0.0.1 for the fiscal web-service tests: TLS 1.2 and later, asks for
// the client certificate and refuses a connection without one issued by the CA it trusts. It
// answers each path with a recorded reply, a sequence of replies served in turn, or replies made
// from the request itself (or holds the request unanswered, a stalled service), with any HTTP
// status, and keeps what it received. One connection at a time, on a thread of its own, so the code
// under test may block while it talks to it.
#include "support/EscutaLocal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class TServidorSoap {
public:
    struct Opcoes {
        QString certificado, chave; // the server's PEM files
        QString caConfiavel;        // clients must present a certificate issued by this CA
        // Gives TLS sessions and resumes them, as servers do; with recusaRetomada a client that
        // offers one gets a fatal alert instead (a server of an older TLS library that forgot to
        // name its sessions does so).
        bool recusaRetomada = false;
        // False: a client without a certificate is served too (a service that logs in by its
        // request's user and password).
        bool exigeCertificadoCliente = true;
    };
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "application/soap+xml; charset=utf-8";
        bool segura = false; // never answers: holds the request until the client gives up
        int atrasoMs = 0;    // answers only after this long (an authority slow to decide)
    };
    struct Pedido {
        QByteArray metodo;  // "POST", "GET", "HEAD"...
        QByteArray caminho; // with its query, as the client sent it
        QHash<QByteArray, QByteArray> cabecalhos; // names in lower case
        QByteArray corpo;
        QString clienteCN; // the client certificate's common name
        QByteArray versaoTls; // as OpenSSL names it: "TLSv1.2", "TLSv1.3"
        bool sessaoRetomada = false; // the handshake resumed a session of an earlier connection
    };

    explicit TServidorSoap(const Opcoes& opcoes);
    ~TServidorSoap();
    TServidorSoap(const TServidorSoap&) = delete;
    TServidorSoap& operator=(const TServidorSoap&) = delete;

    quint16 Porta() const { return m_escuta.Porta(); }
    // "https://127.0.0.1:port" + path.
    QString Endereco(const QByteArray& caminho) const;
    using TGeraResposta = std::function<Resposta(const Pedido&)>;

    // The reply for a path (without the query); any other path gets 404. Each call replaces what
    // the path answered before and starts its sequence again.
    void Responde(const QByteArray& caminho, const Resposta& r);
    // Replies served in turn, one per request; the last one answers every request after it.
    void Responde(const QByteArray& caminho, const QList<Resposta>& sequencia);
    // Replies made from the request (in turn, as above).
    void Responde(const QByteArray& caminho, const TGeraResposta& gera);
    void Responde(const QByteArray& caminho, const QList<TGeraResposta>& sequencia);
    // Replies for every path no call above named (a REST service whose paths carry keys).
    void RespondeDemais(const TGeraResposta& gera);
    // How many requests reached a path.
    int Atendidos(const QByteArray& caminho) const;
    // The text of the first element of that name in a request or reply (empty when absent).
    static QByteArray Elemento(const QByteArray& xml, const QByteArray& nome);
    QList<Pedido> Pedidos() const;
    // Connections whose TLS handshake failed (no or an untrusted client certificate).
    int FalhasTls() const { return m_falhasTls; }
    // Under TLS 1.3 the client may see the refusal before the server has counted it: waits up to
    // a few seconds for the count to pass `acima`, and gives the count.
    int EsperaFalhasTls(int acima) const;

private:
    void atende(int s);
    Opcoes m_op;
    void* m_ctx = nullptr;
    std::atomic<int> m_falhasTls{0};
    mutable std::mutex m_mutex;
    QHash<QByteArray, QList<TGeraResposta>> m_respostas;
    TGeraResposta m_demais;
    QHash<QByteArray, int> m_atendidos;
    QList<Pedido> m_pedidos;
    TEscutaLocal m_escuta; // last: it stops first
};
