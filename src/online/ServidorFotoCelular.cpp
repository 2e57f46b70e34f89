/*
 * Runs two small HTTP servers for a phone: one gives the upload page and takes the photos, the
 * other gives the page's static files from a second port. Inicia draws a random code, Endereco
 * puts it in the address to open, the form sends it back, and the page server compares it before
 * anything else is served. An accepted photo is stored through FotoCelular and then announced by
 * the FotoRecebida signal. Both servers sit on listeners that count incoming bytes ahead of the
 * HTTP parser, and Para takes everything down, code included.
 */
#include "online/ServidorFotoCelular.h"

#include "online/FotoCelular.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// A listener that watches each connection's bytes before the HTTP server reads them (it reads all
// that has arrived each time, so every byte passes here once): a body announced or sent over the
// limit closes the connection, so no large body is ever held. The count is per request, as a
// phone may send several photos over one kept-alive connection.
class TEscutaLimitada : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    // Moves between two modes: collecting headers until the blank line, then counting the body.
    // Assigning a fresh TEstado returns it to the first mode for the next request on the
    // connection.
    struct TEstado {
        QByteArray cabecalho;  // the headers of the request being read
        qint64 restaCorpo = 0; // body bytes still to come once the headers are in
        qint64 corpo = 0;      // body bytes of this request so far (chunked bodies have no length)
        bool emCorpo = false;
        bool pedacos = false;  // chunked: the body ends with the connection's next request unknown
    };
    void incomingConnection(qintptr descritor) override
    {
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(descritor)) {
            delete s;
            return;
        }
        // One state per connection, owned by the lambda and freed along with it.
        auto e = std::make_shared<TEstado>();
        // Connected before addPendingConnection hands the socket on, because slots run in
        // connection order and this one must see the bytes before the HTTP server takes them.
        connect(s, &QTcpSocket::readyRead, s, [s, e] {
            // peek leaves the bytes in the socket for the HTTP server; read would take them away
            // from it.
            QByteArray chegou = s->peek(s->bytesAvailable());
            bool excede = false;
            while (!chegou.isEmpty() && !excede) {
                if (e->emCorpo) {
                    if (e->pedacos) {
                        // Chunk boundaries are not parsed, so the chunk size lines count too, and
                        // so does whatever else arrives later on this connection.
                        e->corpo += chegou.size();
                        excede = e->corpo > FotoCelular::kTamanhoMaximo;
                        break;
                    }
                    // One arrival may end a body and begin the next request. With 500 bytes still
                    // due and 600 arriving, 500 are taken off, the state restarts, and the other
                    // 100 are read as headers.
                    const qint64 vai = qMin<qint64>(e->restaCorpo, chegou.size());
                    e->restaCorpo -= vai;
                    chegou.remove(0, vai);
                    if (e->restaCorpo == 0)
                        *e = TEstado();
                    continue;
                }
                // The blank line may be split between two arrivals, so the search runs over the
                // headers gathered so far and not only over the new bytes.
                e->cabecalho += chegou;
                chegou.clear();
                const qsizetype fim = e->cabecalho.indexOf("\r\n\r\n");
                if (fim < 0) {
                    // Caps headers whose end has not come, which would otherwise grow without
                    // bound in this buffer.
                    excede = e->cabecalho.size() > 64 * 1024;
                    break;
                }
                qint64 tamanho = 0;
                for (const QByteArray& linha : e->cabecalho.left(fim).split('\n')) {
                    const QByteArray l = linha.trimmed().toLower();
                    if (l.startsWith("content-length:"))
                        tamanho = l.mid(15).trimmed().toLongLong();
                    if (l.startsWith("transfer-encoding:") && l.contains("chunked"))
                        e->pedacos = true;
                }
                // A length equal to the limit passes. A negative one is refused here because it
                // would slip under the upper limit and then be taken as no body.
                excede = tamanho > FotoCelular::kTamanhoMaximo || tamanho < 0;
                // The 4 skips the blank line itself. What follows goes round the loop again, as
                // body or, when there is none, as the next request's headers.
                chegou = e->cabecalho.mid(fim + 4);
                e->cabecalho.clear();
                e->emCorpo = e->pedacos || tamanho > 0;
                e->restaCorpo = tamanho;
            }
            if (excede) {
                s->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                // abort drops whatever is still unsent, so the answer is pushed out first.
                s->flush();
                s->abort();
            }
        });
        addPendingConnection(s);
    }
};

// Judges by the ending alone, in either letter case; an unlisted one is sent as plain binary.
QByteArray tipoDoArquivo(const QString& caminho)
{
    const QString c = caminho.toLower();
    if (c.endsWith(QLatin1String(".css")))
        return "text/css";
    if (c.endsWith(QLatin1String(".js")))
        return "text/javascript";
    if (c.endsWith(QLatin1String(".ico")))
        return "image/x-icon";
    if (c.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

class TServidorPagina : public QAbstractHttpServer {
public:
    // Not owned. The owner holds this server and destroys it in Para, so the pointer outlives its
    // use here.
    TServidorFotoCelular* dono = nullptr;
    QString sCodigo, sPasta;

protected:
    bool handleRequest(const QHttpServerRequest& req, QTcpSocket* socket) override
    {
        QHttpServerResponder r = makeResponder(req, socket);
        const QString caminho = req.url().path();
        // Unknown paths are answered before the code is looked at, so a browser asking for an icon
        // on this port gets a 404 and not a refusal.
        if (caminho != QLatin1String("/") && caminho != QLatin1String("/Foto")) {
            r.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        // A missing c parameter reads as an empty string, which would equal an empty sCodigo; the
        // second test closes that case.
        if (req.query().queryItemValue(QStringLiteral("c")) != sCodigo || sCodigo.isEmpty()) {
            r.write(QByteArray("Acesso negado."), "text/plain; charset=utf-8", QHttpServerResponder::StatusCode::Forbidden);
            return true;
        }
        if (caminho == QLatin1String("/")) {
            r.write(dono->Pagina(QString()), "text/html; charset=utf-8");
            return true;
        }
        // Opening the /Foto address directly, as a page reload may do, shows the form again with
        // status 405.
        if (req.method() != QHttpServerRequest::Method::Post) {
            r.write(dono->Pagina(QString()), "text/html; charset=utf-8", QHttpServerResponder::StatusCode::MethodNotAllowed);
            return true;
        }
        // The content type is passed along because it carries the boundary that separates the
        // parts of a multipart body.
        const QByteArray foto = FotoCelular::FotoDoCorpo(req.body(), req.value("content-type"));
        const QString guardada = FotoCelular::GuardaFoto(sPasta, foto);
        // An empty name is how GuardaFoto reports that nothing was stored, and the phone gets the
        // form back with status 400.
        if (guardada.isEmpty()) {
            r.write(dono->Pagina(QStringLiteral("Nenhuma foto foi recebida. Envie uma foto JPEG ou PNG.")),
                    "text/html; charset=utf-8", QHttpServerResponder::StatusCode::BadRequest);
            return true;
        }
        r.write(dono->Pagina(QStringLiteral("Verifique a foto no sistema zavor<br>Você pode enviar mais fotos.")),
                "text/html; charset=utf-8");
        // The signal is queued so that its receivers run after this handler has returned. Called
        // directly, a receiver that stops the service would destroy this server while it is still
        // working.
        QPointer<TServidorFotoCelular> alvo(dono);
        QMetaObject::invokeMethod(
            dono,
            [alvo, guardada] {
                if (alvo)
                    emit alvo->FotoRecebida(guardada);
            },
            Qt::QueuedConnection);
        return true;
    }
    // The base class calls this when handleRequest returns false, and each path above returns
    // true.
    void missingHandler(const QHttpServerRequest& req, QTcpSocket* socket) override
    {
        makeResponder(req, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

// The page's static files: the MOBILE resources only; a path that leaves them gets nothing.
class TServidorArquivos : public QAbstractHttpServer {
protected:
    bool handleRequest(const QHttpServerRequest& req, QTcpSocket* socket) override
    {
        QHttpServerResponder r = makeResponder(req, socket);
        // Decoded fully before the checks, so "%2e%2e" is already ".." when the parts are
        // compared.
        const QString caminho = req.url().path(QUrl::FullyDecoded);
        // "/dist/css/estilo.css" becomes three parts and opens ":/MOBILE/dist/css/estilo.css".
        // Repeated slashes collapse, and a bare "/" leaves no part and ends as a 404.
        const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        bool valido = !partes.isEmpty() && !caminho.contains(QLatin1Char('\\')) && !caminho.contains(QLatin1Char(':'));
        for (const QString& p : partes)
            if (p == QLatin1String("..") || p == QLatin1String("."))
                valido = false;
        QFile f(QStringLiteral(":/MOBILE/") + partes.join(QLatin1Char('/')));
        // valido is tested first, so a refused path is never opened.
        if (!valido || !f.open(QIODevice::ReadOnly)) {
            r.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        r.write(f.readAll(), tipoDoArquivo(caminho));
        return true;
    }
    void missingHandler(const QHttpServerRequest& req, QTcpSocket* socket) override
    {
        makeResponder(req, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

} // namespace

struct TServidorFotoCelular::TDados {
    std::unique_ptr<TServidorPagina> pagina;
    std::unique_ptr<TServidorArquivos> arquivos;
    QString sIP, sCodigo;
    quint16 portaPagina = 0, portaArquivos = 0;
};

TServidorFotoCelular::TServidorFotoCelular(QObject* parent) : QObject(parent), d(new TDados) {}

TServidorFotoCelular::~TServidorFotoCelular() { Para(); }

bool TServidorFotoCelular::Inicia(const QString& sIP, quint16 portaPagina, quint16 portaArquivos, const QString& sPasta)
{
    // A second start replaces the running servers and makes the previous code useless.
    Para();
    const QHostAddress endereco(sIP.trimmed());
    if (endereco.isNull())
        return false;
    d->sIP = sIP.trimmed();
    // Base 36 yields digits and lowercase letters only, so the code goes into a query string and
    // into HTML without escaping.
    d->sCodigo = QString::number(QRandomGenerator::system()->generate64(), 36)
                 + QString::number(QRandomGenerator::system()->generate64(), 36);
    d->pagina = std::make_unique<TServidorPagina>();
    d->pagina->dono = this;
    d->pagina->sCodigo = d->sCodigo;
    d->pagina->sPasta = sPasta;
    // The listener is a child of its server and is destroyed with it, which is what frees the port
    // in Para.
    auto* escutaPagina = new TEscutaLimitada(d->pagina.get());
    if (!escutaPagina->listen(endereco, portaPagina)) {
        Para();
        return false;
    }
    d->pagina->bind(escutaPagina);
    d->arquivos = std::make_unique<TServidorArquivos>();
    auto* escutaArquivos = new TEscutaLimitada(d->arquivos.get());
    if (!escutaArquivos->listen(endereco, portaArquivos)) {
        // The page server is already listening at this point, so it is taken down too: either both
        // run or neither does.
        Para();
        return false;
    }
    d->arquivos->bind(escutaArquivos);
    // Read back from the listeners because a requested port of 0 lets the system choose one.
    d->portaPagina = escutaPagina->serverPort();
    d->portaArquivos = escutaArquivos->serverPort();
    return true;
}

// Works on a service that was never started as well, since resetting an empty pointer does
// nothing. sIP stays, but Endereco checks Ativo before using it.
void TServidorFotoCelular::Para()
{
    d->pagina.reset();
    d->arquivos.reset();
    d->sCodigo.clear();
    d->portaPagina = d->portaArquivos = 0;
}

bool TServidorFotoCelular::Ativo() const { return d->pagina != nullptr; }
quint16 TServidorFotoCelular::PortaPagina() const { return d->portaPagina; }
quint16 TServidorFotoCelular::PortaArquivos() const { return d->portaArquivos; }
QString TServidorFotoCelular::Codigo() const { return d->sCodigo; }

QString TServidorFotoCelular::Endereco() const
{
    if (!Ativo())
        return QStringLiteral("http://");
    return QStringLiteral("http://%1:%2/?c=%3").arg(d->sIP).arg(d->portaPagina).arg(d->sCodigo);
}

QByteArray TServidorFotoCelular::Pagina(const QString& sMensagem) const
{
    // The static files need an absolute address because they live on another port; a relative link
    // would reach the page server, which answers 404 to them.
    const QString est = QStringLiteral("http://%1:%2/").arg(d->sIP).arg(d->portaArquivos);
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    h += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n");
    h += QStringLiteral("<title>FOTO PARA SISTEMA ZAVOR</title>\n");
    h += QStringLiteral("<link rel=\"shortcut icon\" href=\"%1favicon.ico\">\n").arg(est);
    h += QStringLiteral("<link rel=\"stylesheet\" href=\"%1dist/css/estilo.css\">\n").arg(est);
    h += QStringLiteral("<link rel=\"apple-touch-icon\" href=\"%1ICONE114.png\">\n").arg(est);
    h += QStringLiteral("<link rel=\"apple-touch-icon\" sizes=\"72x72\" href=\"%1ICONE72.png\">\n").arg(est);
    for (const char* t : {"114x114", "144x144"})
        h += QStringLiteral("<link rel=\"apple-touch-icon\" sizes=\"%1\" href=\"%2ICONE114.png\">\n").arg(QLatin1String(t), est);
    for (const char* t : {"192x192", "128x128"})
        h += QStringLiteral("<link rel=\"icon\" sizes=\"%1\" href=\"%2ICONE114.png\">\n").arg(QLatin1String(t), est);
    h += QStringLiteral("</head>\n<body>\n");
    // The message goes in as HTML, which the <br> in the success text relies on, so a caller with
    // text from elsewhere must escape it first.
    if (!sMensagem.trimmed().isEmpty())
        h += QStringLiteral("<strong>") + sMensagem + QStringLiteral("</strong><br><br>\n");
    // The relative action resolves to /Foto from both "/" and "/Foto", so the form also works on
    // the page returned after an upload. It carries the code again because the POST is checked
    // like any other request.
    h += QStringLiteral("<div class=\"container\">\n<form class=\"form-signin\" action=\"Foto?c=%1\" method=\"POST\" "
                        "enctype=\"multipart/form-data\">\n<div class=\"container\">Foto para o sistema ZAVOR<br>\n")
             .arg(d->sCodigo);
    h += QStringLiteral("<input type=\"file\" name=\"fotocli\" value=\"TIRAR FOTO\" accept=\"image/*\"><br><br><br>\n");
    h += QStringLiteral("<button class=\"btn btn-lg btn-primary btn-block\" id=\"btnlogar\" type=\"submit\">ENVIAR para o "
                        "sistema</button>\n</div>\n</form>\n</div>\n</body>\n</html>\n");
    return h.toUtf8();
}
