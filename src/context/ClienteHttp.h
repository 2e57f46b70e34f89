#pragma once
// The program's one HTTP client for outside services (the postal-code services, the SMS
// provider): libcurl with a time-out on the connection and on the whole request, http and https
// only. The request runs on a worker thread while the calling thread keeps serving its events,
// so a wait window keeps moving and a loopback peer in the same process still answers.
#include <QByteArray>
#include <QList>
#include <QPair>

namespace Http {

// A file part of a multipart form: its field, the file name it is sent under and its type.
struct TArquivoForm {
    QByteArray nome, nomeArquivo, tipo, dados;
};

// What a service is asked: the address, a body or form fields, and an optional HTTP login.
struct TPedido {
    QByteArray url;
    bool bGet = false;                           // a GET; a POST of the body or the fields otherwise
    QList<QPair<QByteArray, QByteArray>> campos; // multipart form fields; a plain body otherwise
    QList<TArquivoForm> arquivos;                // file parts, after the fields
    QByteArray corpo;
    QList<QByteArray> cabecalhos;
    QByteArray usuario, senha;
    long tempoLimiteMs = 10000;
    QByteArray agente;     // the User-Agent, when one is named
    bool bCookies = false; // cookies the service sets are kept for the request's redirects
    QByteArray arquivoCA;  // a PEM file of authorities trusted besides the system's
};

struct TResposta {
    bool ok = false; // an answer with a 2xx status arrived
    long status = 0;
    QByteArray corpo;
    QString erro;           // the transport's failure, empty when it answered
    bool bEnviado = false;  // the whole request went out (an answer may have been lost after it)
};

// One request on the calling thread (blocks it).
TResposta Requisita(const TPedido& pedido);
// The request on a worker thread while this thread keeps serving its events.
TResposta RequisitaSemTravar(const TPedido& pedido);

} // namespace Http
