#pragma once
// The national emitter's REST API over mutual TLS with the company's certificate (the HTTPS
// transport of the web services, the certificate already set in the TDFeSSL given): the signed
// DPS posted gzipped in JSON (POST /nfse), the note by its key (GET /nfse/{chave}), the key of the
// note a DPS generated (GET /dps/{id}) and whether it did (HEAD /dps/{id}), and an event request
// (POST /nfse/{chave}/eventos). Every reply is read whatever its status (the refusals come as
// 4xx with {"erros":[...]}); a transport failure raises EZvDFeException, and SemResposta() then
// says whether the request may have reached the emitter.
#include "dfe/nfse/NFSeNacional.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TDFeSSL;

namespace zvnfs::Nacional {

class TClienteNFSeNacional {
public:
    // sBase: "https://host[:port]/SefinNacional", without the trailing slash.
    TClienteNFSeNacional(TDFeSSL& ssl, const QString& sBase) : m_ssl(ssl), m_base(sBase) {}

    TResposta Emite(const QByteArray& dpsAssinado);
    TResposta Nota(const QString& sChave);
    TResposta Dps(const QString& sIdDps);
    // 200: a note was generated; 404: none.
    int DpsExiste(const QString& sIdDps);
    TResposta Evento(const QString& sChave, const QByteArray& pedidoAssinado);
    // The events registered for the note (GET /nfse/{chave}/eventos), each inflated into
    // eventos; a note without events answers 200 with none.
    TResposta Eventos(const QString& sChave, QList<QByteArray>& eventos);

    // The last exchange failed with its request possibly at the emitter (no verdict came).
    bool SemResposta() const { return m_semResposta; }
    // The body last posted, as it went (for the technician's copies and the tests).
    const QByteArray& UltimoCorpo() const { return m_corpo; }

    // The address of an environment: the installation's host for it (scheme, host and port; the
    // path kept) when given, else the emitter's.
    static QString Base(bool bProducao, const QString& sHostInstalacao);

private:
    TResposta pede(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo);
    TDFeSSL& m_ssl;
    QString m_base;
    bool m_semResposta = false;
    QByteArray m_corpo;
    QByteArray m_ultimaResposta;
};

} // namespace zvnfs::Nacional
