#pragma once
// A batch of up to 20 NF-e events (envEvento): each signed on its own, sent to the state's or the
// national event service, each registration recorded in the caller's event list and, for every
// registered event, its processed-event file (procEventoNFe) built and saved.
#include "fiscal/nfe/NFeWebService.h"
#include "fiscal/nfe/RetEventoNFe.h"

#include <QString>

class TEventoNFe;

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TZvNFe& owner, TEventoNFe& evento);

    QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    TRetEventoNFe& EventoRetorno() { return m_eventoRetorno; }

private:
    TEventoNFe& m_evento;
    QString m_cnpj; // of the first event: selects the event folder
    TRetEventoNFe m_eventoRetorno;
};
