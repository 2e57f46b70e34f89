/*
 * Builds one e-mail from the component's fields and sends it over SMTP with libcurl, blocking
 * until the transfer ends. Enviar checks the server and recipients and loads the attachments into
 * memory, then builds the MIME tree, the headers and the envelope recipients, sets the connection
 * options and performs the transfer. A failed check or transfer is raised as EZvDFeException.
 * Sending leaves the message in place, so Limpar has to run before a different one is filled in,
 * or the old recipients and attachments go along.
 */
#include "dfe/componente/DFeBaseEmail.h"

#include "dfe/componente/DFeBaseTipos.h"
#include "dfe/ssl/Transporte.h"
#include "core/Utf8.h"

#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

#include <memory>

namespace {

// A header value never carries a line break: typed text cannot add headers of its own.
QByteArray semQuebras(const QString& t)
{
    QByteArray r = t.toUtf8();
    r.replace('\r', ' ').replace('\n', ' ');
    return r.trimmed();
}

bool ascii(const QByteArray& t)
{
    for (char c : t)
        if (static_cast<unsigned char>(c) > 126)
            return false;
    return true;
}

// Non-ASCII header text as encoded words of UTF-8, each cut at a character boundary.
QByteArray textoCabecalho(const QString& t)
{
    const QByteArray u = semQuebras(t);
    if (ascii(u))
        return u;
    QByteArrayList palavras;
    qsizetype i = 0;
    while (i < u.size()) {
        // 45 bytes become 60 base64 characters, 72 with the wrapper, which stays under the 75
        // allowed for one encoded word. A cut inside a character steps back to its first byte:
        // with 44 ASCII bytes followed by "ã" (C3 A3), byte 45 is a continuation byte, so the
        // first word takes 44 bytes and the next begins with "ã".
        qsizetype fim = qMin(i + 45, u.size());
        while (fim < u.size() && (static_cast<unsigned char>(u[fim]) & 0xC0) == 0x80)
            --fim;
        palavras << "=?UTF-8?B?" + u.mid(i, fim - i).toBase64() + "?=";
        i = fim;
    }
    // Mail readers drop the space between neighbouring encoded words, so the pieces join again
    // without a gap.
    return palavras.join(' ');
}

QByteArray listaEnderecos(const QStringList& l)
{
    QByteArrayList r;
    for (const QString& e : l)
        r << '<' + semQuebras(e) + '>';
    return r.join(", ");
}

// Frees the whole MIME tree when Enviar returns or throws. It is declared after the curl handle
// there, so it is released before the handle it was created from.
struct TCurlMime {
    curl_mime* m;
    ~TCurlMime() { curl_mime_free(m); }
};

} // namespace

// Empties the message only; the server settings and the sender stay for the next one.
void TVAZuDevo::Limpar()
{
    m_para.clear();
    m_cc.clear();
    m_responder.clear();
    m_anexos.clear();
    Assunto.clear();
    CorpoHtml.clear();
    CorpoTexto.clear();
}

void TVAZuDevo::Enviar()
{
    if (Host.trimmed().isEmpty())
        throw EZvDFeException(s("Servidor SMTP não informado."));
    // Copies alone are not enough: at least one main recipient is required.
    if (m_para.isEmpty())
        throw EZvDFeException(s("Nenhum destinatário informado para o e-mail."));
    QList<QPair<QByteArray, QByteArray>> anexos; // name, content
    for (const Anexo& a : std::as_const(m_anexos)) {
        // An empty path marks content handed over in memory; otherwise the file is read now and
        // only its name, without the folders, reaches the recipient.
        if (a.arquivo.isEmpty()) {
            anexos.append({semQuebras(a.nome), a.dados});
            continue;
        }
        QFile f(a.arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw EZvDFeException(s("O anexo \"%1\" não foi encontrado ou não pode ser lido.").arg(a.arquivo));
        anexos.append({semQuebras(QFileInfo(a.arquivo).fileName()), f.readAll()});
    }

    IniciaCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
    if (!h)
        throw EZvDFeException(s("Não foi possível iniciar o envio de e-mail."));
    CURL* c = h.get();

    // multipart/mixed: the two bodies as alternatives, then the attachments.
    TCurlMime mime{curl_mime_init(c)};
    // Once curl_mime_subparts attaches this tree to a part of the main one, the main tree owns it;
    // freeing it separately would free it twice.
    curl_mime* alternativas = curl_mime_init(c);
    const QByteArray texto = CorpoTexto.toUtf8(), html = CorpoHtml.toUtf8();
    curl_mimepart* p = curl_mime_addpart(alternativas);
    curl_mime_data(p, texto.constData(), size_t(texto.size()));
    curl_mime_type(p, "text/plain; charset=utf-8");
    curl_mime_encoder(p, "quoted-printable");
    // The plain text goes in first because multipart/alternative lists its versions from the least
    // to the most preferred.
    if (!html.isEmpty()) {
        p = curl_mime_addpart(alternativas);
        curl_mime_data(p, html.constData(), size_t(html.size()));
        curl_mime_type(p, "text/html; charset=utf-8");
        curl_mime_encoder(p, "quoted-printable");
    }
    p = curl_mime_addpart(mime.m);
    curl_mime_subparts(p, alternativas);
    curl_mime_type(p, "multipart/alternative");
    for (const auto& a : std::as_const(anexos)) {
        p = curl_mime_addpart(mime.m);
        curl_mime_data(p, a.second.constData(), size_t(a.second.size()));
        curl_mime_filename(p, a.first.constData());
        curl_mime_type(p, "application/octet-stream");
        curl_mime_encoder(p, "base64");
    }

    QByteArrayList cabecalhos;
    const QByteArray de = semQuebras(De);
    cabecalhos << "From: " + (NomeDe.trimmed().isEmpty() ? QByteArray() : textoCabecalho(NomeDe) + ' ') + '<' + de + '>';
    cabecalhos << "To: " + listaEnderecos(m_para);
    if (!m_cc.isEmpty())
        cabecalhos << "Cc: " + listaEnderecos(m_cc);
    if (!m_responder.isEmpty())
        cabecalhos << "Reply-To: " + listaEnderecos(m_responder);
    cabecalhos << "Subject: " + textoCabecalho(Assunto);
    curl_slist* lista = nullptr;
    for (const QByteArray& l : std::as_const(cabecalhos))
        lista = curl_slist_append(lista, l.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaCab(lista, &curl_slist_free_all);
    curl_slist* rcpt = nullptr;
    // The server delivers by this envelope list, not by the To and Cc headers, so the copies must
    // be in it too. Like the header list, it is not copied by libcurl and has to live until the
    // transfer ends.
    for (const QStringList* l : {&m_para, &m_cc})
        for (const QString& e : *l)
            rcpt = curl_slist_append(rcpt, ('<' + semQuebras(e) + '>').constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaRcpt(rcpt, &curl_slist_free_all);

    const bool implicito = Porta == 465;
    const QByteArray url = (implicito ? "smtps://" : "smtp://") + semQuebras(Host) + ':' + QByteArray::number(Porta);
    const QByteArray deRcpt = '<' + de + '>';
    const QByteArray usuario = Usuario.toUtf8();
    const QByteArray ca = QFile::encodeName(ArquivoCA);
    // Starts empty so that, when libcurl leaves no detailed text here, the error message falls
    // back to the generic one for the code.
    char erroCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); // the login never goes in clear
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    ConfiguraRaizesExtras(c, &ca);
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, Senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, deRcpt.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.m);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    // The limits in whole seconds are rounded down but kept at 1 or more: 30000 gives 30, while
    // 500 would give 0, which does not mean a short wait to libcurl. A transfer slower than 1 byte
    // per second for that long is ended; a slow one that still moves is not. Zero or less keeps
    // libcurl's own defaults.
    if (TimeOut > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(TimeOut));
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(qMax(1, TimeOut / 1000)));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(qMax(1, TimeOut / 1000)));
    }
    const CURLcode r = curl_easy_perform(c);
    if (r != CURLE_OK)
        throw EZvDFeException(s("Erro ao enviar o e-mail: ")
                              + QString::fromUtf8(*erroCurl ? erroCurl : curl_easy_strerror(r)).trimmed());
}
