#pragma once
// The event call of the NF-e web-service set: a batch of up to 20 events (correction letters,
// cancellations, recipient's manifestations ...) of the engine's event list, each signed on its
// own and the batch checked against its schema before it goes. Each event then takes its own
// registration from the reply (matched by key, type and sequence), and a registered one is kept
// as its procEventoNFe file.
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/RetEventoNFe.h"

#include <QString>

#include <memory>

class TNFeEnvEvento : public TNFeWebService {
public:
    // The event list is the engine's; it is read and filled, not owned.
    TNFeEnvEvento(TZvNFe& owner, TEventoNFe& evento);
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }
    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    // The batch's reply, one registration per event.
    TRetEventoNFe& EventoRetorno() { return m_eventoRetorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void GravarEnvio() override;
    bool TratarResposta() override;
    void GravarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    QString pastaEvento();
    void grava(const QString& parte, const QByteArray& mensagem, const QByteArray& envelope);
    TEventoNFe& m_evento;
    QString m_cnpj;
    TRetEventoNFe m_eventoRetorno;
};
