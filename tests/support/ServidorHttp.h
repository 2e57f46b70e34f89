#pragma once
// A small HTTP server on 127.0.0.1 for tests: answers each path with a recorded reply, optionally
// after a delay, and keeps the requests it received. It runs on the test's own event loop, so
// the code under test must keep serving events while it waits (as the program's requests do).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

class TServidorHttp : public QObject {
    Q_OBJECT
public:
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "text/xml; charset=utf-8";
        int atrasoMs = 0; // the answer waits this long (a slow service)
    };
    struct Pedido {
        QByteArray metodo;
        QByteArray caminho;
        QHash<QByteArray, QByteArray> cabecalhos; // names in lower case
        QByteArray corpo;
    };

    TServidorHttp();
    ~TServidorHttp() override;

    quint16 Porta() const { return m_porta; }
    // "http://127.0.0.1:port" + path.
    QString Endereco(const QString& caminho = QString()) const;
    // The reply for a path (without the query); any other path gets 404.
    void Responde(const QByteArray& caminho, const Resposta& resposta);
    QList<Pedido> pedidos;

    // A loopback port on which nothing listens (a refused connection).
    static quint16 PortaFechada();

private:
    void atende(QTcpSocket* s);
    QTcpServer* m_servidor;
    quint16 m_porta = 0;
    QHash<QByteArray, Resposta> m_respostas;
    QHash<QTcpSocket*, QByteArray> m_recebido;
};
