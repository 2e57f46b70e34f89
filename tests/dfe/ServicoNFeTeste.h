#pragma once
// An NF-e engine that talks to the loopback SOAP server: the test A1 certificate signs the
// documents and is the TLS client certificate (the server trusts its CA and refuses any other),
// the services of servicos-teste.ini point at the server's port, and every file goes to a folder
// of the test's own. Also the replies the authority would give, wrapped as it wraps them.
#include "dfe/nfe/ZvNFe.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "support/Ambiente.h"
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

class NotaFiscal;

class TServicoNFeTeste : public ::testing::Test {
protected:
    TServicoNFeTeste();
    ~TServicoNFeTeste() override;

    // Points an engine at the server and the folder, with the test certificate; its log lines
    // go to log.
    void Configura(TZvNFe& e);
    // A sample document of layout 4.00 with that number, added to the engine (not yet signed).
    NotaFiscal& AdicionaNota(int nNF = 1, int modelo = 55);
    // The files saved under the folder, with their paths below it, in name order.
    QStringList Salvos() const;
    QByteArray Salvo(const QString& caminho) const;
    // The error the call raised ("(sem erro)" when none).
    static QString Erro(const std::function<void()>& chamada);

public:
    // The reply element of an NF-e service inside the SOAP 1.2 envelope the authorities send.
    static QByteArray Envelope(const QByteArray& conteudo, const QByteArray& resultado = "nfeResultMsg");
    // The signed documents of a batch request: each one's key and DigestValue, in order.
    static QList<QPair<QByteArray, QByteArray>> NotasDoLote(const QByteArray& corpo);
    // A protocol of a document (nProt only for an authorisation), as the authority writes it.
    static QByteArray ProtNFe(const QByteArray& chave, int cStat, const QByteArray& digVal,
                              const QByteArray& xMotivo = {});

protected:

    TServidorSoap servidor;
    QTemporaryDir pasta;
    std::unique_ptr<TZvNFe> nfe;
    QStringList log;

private:
    zvAuxiliar::TTimeZoneConf m_fuso;
};
