#pragma once
// The NF-e web-service calls against the loopback HTTPS server: an engine of layout 4.00 in
// São Paulo's test environment with the test A1 certificate and the authority's schemas, whose
// services ini sends every section used here ("SP", "PR", "AN") to the server, each service to a
// path of its own ("/NFe_SP_H/NfeConsultaProtocolo"), and whose files go to a folder of its own.
#include "dfe/nfe/ZvNFe.h"
#include "support/PkiFiscal.h"
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

class TNFeWSTeste : public ::testing::Test {
protected:
    TNFeWSTeste();
    ~TNFeWSTeste() override;

    // The reply of a path: a SOAP 1.2 envelope whose body holds the result element around the
    // message.
    void Responde(const QByteArray& caminho, const QByteArray& resultado, const QByteArray& mensagem);
    // The request bodies received so far.
    QList<QByteArray> Envelopes() const;
    QStringList Caminhos() const;
    // The message inside a request's body element.
    static QByteArray MensagemDoEnvelope(const QByteArray& envelope);
    // Schema check of a UTF-8 message (signed or not) against a file of the authority's schemas.
    static bool ValidaNoSchemaWS(const QByteArray& xml, const QString& schema, QString& erro);
    // Every file saved under the folder, by path relative to it, in order.
    QStringList Salvos() const;
    QByteArray Salvo(const QString& relativo) const;
    QString Pasta() const { return m_pasta.path(); }
    // The message of the error a call raises, "(sem erro)" when none.
    static QString ErroDe(const std::function<void()>& f);

    const TPkiFiscal& pki;
    TServidorSoap servidor;
    TZvNFe nfe;

private:
    QTemporaryDir m_pasta;
};
