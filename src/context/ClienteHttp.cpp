#include "context/ClienteHttp.h"

#include "dfe/ssl/Transporte.h"

#include <QEventLoop>
#include <QMetaObject>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

namespace Http {

namespace {

size_t GuardaCorpo(char* dados, size_t tamanho, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

} // namespace

TResposta Requisita(const TPedido& pedido)
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    TResposta r;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return r;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, pedido.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, pedido.tempoLimiteMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, pedido.tempoLimiteMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, GuardaCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.corpo);
    if (!pedido.usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, pedido.usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pedido.senha.constData());
    }
    curl_slist* cabecalhos = nullptr;
    for (const QByteArray& h : pedido.cabecalhos)
        cabecalhos = curl_slist_append(cabecalhos, h.constData());
    if (cabecalhos)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
    if (!pedido.agente.isEmpty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, pedido.agente.constData());
    if (pedido.bCookies)
        curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    if (!pedido.arquivoCA.isEmpty())
        ConfiguraRaizesExtras(c, &pedido.arquivoCA);
    curl_mime* mime = nullptr;
    if (!pedido.campos.isEmpty() || !pedido.arquivos.isEmpty()) {
        mime = curl_mime_init(c);
        for (const auto& [nome, valor] : pedido.campos) {
            curl_mimepart* parte = curl_mime_addpart(mime);
            curl_mime_name(parte, nome.constData());
            curl_mime_data(parte, valor.constData(), size_t(valor.size()));
        }
        for (const TArquivoForm& a : pedido.arquivos) {
            curl_mimepart* parte = curl_mime_addpart(mime);
            curl_mime_name(parte, a.nome.constData());
            curl_mime_data(parte, a.dados.constData(), size_t(a.dados.size()));
            curl_mime_filename(parte, a.nomeArquivo.constData());
            if (!a.tipo.isEmpty())
                curl_mime_type(parte, a.tipo.constData());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    } else if (pedido.bGet) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(pedido.corpo.size()));
    }
    const CURLcode res = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    r.ok = res == CURLE_OK && r.status >= 200 && r.status < 300;
    curl_off_t enviados = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &enviados);
    r.bEnviado = r.status > 0 || enviados > 0;
    if (res != CURLE_OK)
        r.erro = QString::fromUtf8(curl_easy_strerror(res));
    curl_mime_free(mime);
    curl_slist_free_all(cabecalhos);
    return r;
}

TResposta RequisitaSemTravar(const TPedido& pedido)
{
    TResposta r;
    QEventLoop laco;
    std::thread t([&] {
        r = Requisita(pedido);
        QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
    });
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    t.join();
    return r;
}

} // namespace Http
