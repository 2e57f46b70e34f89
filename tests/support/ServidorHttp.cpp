#include "support/ServidorHttp.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

TServidorHttp::TServidorHttp() : m_servidor(new QTcpServer(this))
{
    m_servidor->listen(QHostAddress::LocalHost, 0);
    m_porta = m_servidor->serverPort();
    connect(m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { atende(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                m_recebido.remove(s);
                s->deleteLater();
            });
        }
    });
}

TServidorHttp::~TServidorHttp() = default;

QString TServidorHttp::Endereco(const QString& caminho) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_porta).arg(caminho);
}

void TServidorHttp::Responde(const QByteArray& caminho, const Resposta& resposta)
{
    m_respostas.insert(caminho, resposta);
}

quint16 TServidorHttp::PortaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

void TServidorHttp::atende(QTcpSocket* s)
{
    QByteArray& buf = m_recebido[s];
    buf += s->readAll();
    const qsizetype fimCab = buf.indexOf("\r\n\r\n");
    if (fimCab < 0)
        return;
    Pedido p;
    const QList<QByteArray> linhas = buf.left(fimCab).split('\n');
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    p.metodo = primeira.value(0);
    p.caminho = primeira.value(1);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype dp = linhas[i].indexOf(':');
        if (dp > 0)
            p.cabecalhos.insert(linhas[i].left(dp).trimmed().toLower(), linhas[i].mid(dp + 1).trimmed());
    }
    const qsizetype tamanho = p.cabecalhos.value("content-length", "0").toLongLong();
    if (p.cabecalhos.value("expect").toLower() == "100-continue" && buf.size() == fimCab + 4 && tamanho > 0) {
        s->write("HTTP/1.1 100 Continue\r\n\r\n");
        return;
    }
    if (buf.size() < fimCab + 4 + tamanho)
        return;
    p.corpo = buf.mid(fimCab + 4, tamanho);
    buf.clear();
    pedidos.append(p);

    QByteArray caminho = p.caminho;
    if (const qsizetype q = caminho.indexOf('?'); q >= 0)
        caminho.truncate(q);
    Resposta r;
    if (m_respostas.contains(caminho))
        r = m_respostas.value(caminho);
    else
        r = {404, "not found", "text/plain", 0};
    QPointer<QTcpSocket> alvo(s);
    const auto envia = [alvo, r] {
        if (!alvo)
            return;
        QByteArray resp = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: " + r.tipo
                          + "\r\nContent-Length: " + QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n"
                          + r.corpo;
        alvo->write(resp);
        alvo->disconnectFromHost();
    };
    if (r.atrasoMs > 0)
        QTimer::singleShot(r.atrasoMs, this, envia);
    else
        envia();
}
