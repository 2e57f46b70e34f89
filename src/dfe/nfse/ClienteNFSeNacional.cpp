#include "dfe/nfse/ClienteNFSeNacional.h"

#include "core/Utf8.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace zvnfs::Nacional {

QString TClienteNFSeNacional::Base(bool bProducao, const QString& sHostInstalacao)
{
    QUrl base(QString::fromLatin1(bProducao ? kHostProducao : kHostHomologacao));
    const QUrl host(sHostInstalacao.trimmed());
    if (host.isValid() && !host.host().isEmpty() && (host.scheme() == QLatin1String("https") || host.scheme() == QLatin1String("http"))) {
        base.setScheme(host.scheme());
        base.setHost(host.host());
        base.setPort(host.port());
    }
    return base.toString();
}

TResposta TClienteNFSeNacional::pede(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo)
{
    m_semResposta = false;
    m_corpo = corpo;
    TDFeHttpOpenSSL::Registrar();
    if (m_ssl.SSLHttpLib() != httpOpenSSL)
        m_ssl.SetSSLHttpLib(httpOpenSSL);
    auto* http = dynamic_cast<TDFeHttpOpenSSL*>(&m_ssl.SSLHttpClass());
    if (!http)
        throw EZvDFeException(s("O transporte HTTPS do emissor nacional não está disponível."));
    if (m_ssl.UseCertificateHTTP)
        m_ssl.CarregarCertificadoSeNecessario();
    struct TRepoe {
        TDFeHttpOpenSSL& h;
        ~TRepoe()
        {
            h.Metodo = "POST";
            h.bTodoStatus = false;
        }
    } repoe{*http};
    http->Metodo = metodo;
    http->bTodoStatus = true;
    QByteArray resposta;
    try {
        resposta = http->Enviar(corpo, m_base + caminho, QString(), QStringLiteral("application/json"));
    } catch (const std::exception&) {
        // Only a request that went (or may have) and got no answer leaves its outcome unknown.
        m_semResposta = metodo == "POST" && http->GetRequisicaoEnviada();
        throw;
    }
    const int status = http->GetHTTPResultCode();
    m_ultimaResposta = resposta;
    TResposta r = LeResposta(status, resposta);
    // A gateway's page instead of the emitter's answer to a send: the emitter may hold the DPS.
    if (metodo == "POST" && !r.bJson && (status == 502 || status == 503 || status == 504)) {
        m_semResposta = true;
        throw EZvDFeException(s("O emissor nacional não respondeu (HTTP %1).").arg(status));
    }
    return r;
}

namespace {
QByteArray json(const char* campo, const QByteArray& documento)
{
    QJsonObject o;
    o.insert(QLatin1String(campo), QString::fromLatin1(CompactaBase64(documento)));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

TResposta TClienteNFSeNacional::Emite(const QByteArray& dpsAssinado)
{
    return pede("POST", QStringLiteral("/nfse"), json("dpsXmlGZipB64", dpsAssinado));
}

TResposta TClienteNFSeNacional::Nota(const QString& sChave)
{
    return pede("GET", QStringLiteral("/nfse/") + sChave, {});
}

TResposta TClienteNFSeNacional::Dps(const QString& sIdDps)
{
    return pede("GET", QStringLiteral("/dps/") + sIdDps, {});
}

int TClienteNFSeNacional::DpsExiste(const QString& sIdDps)
{
    return pede("HEAD", QStringLiteral("/dps/") + sIdDps, {}).iStatus;
}

TResposta TClienteNFSeNacional::Evento(const QString& sChave, const QByteArray& pedidoAssinado)
{
    return pede("POST", QStringLiteral("/nfse/") + sChave + QStringLiteral("/eventos"), json("pedidoRegistroEventoXmlGZipB64", pedidoAssinado));
}

TResposta TClienteNFSeNacional::Eventos(const QString& sChave, QList<QByteArray>& eventos)
{
    eventos.clear();
    const TResposta r = pede("GET", QStringLiteral("/nfse/") + sChave + QStringLiteral("/eventos"), {});
    if (r.iStatus != 200)
        return r;
    for (const QJsonValue& v : QJsonDocument::fromJson(m_ultimaResposta).object().value(QStringLiteral("eventos")).toArray()) {
        // Either the event itself, gzipped, or an object that carries it.
        const QString b64 = v.isString() ? v.toString() : v.toObject().value(QStringLiteral("eventoXmlGZipB64")).toString();
        if (!b64.isEmpty())
            eventos << DescompactaBase64(b64.toLatin1());
    }
    return r;
}

} // namespace zvnfs::Nacional
