#pragma once
// The event reply retEnvEvento (or one stored retEvento / procEventoNFe): the batch status and
// one result per event, each with its own status (135 registered, 136 registered without link,
// 573 duplicate, ...).
#include "dfe/core/Leitor.h"
#include "dfe/nfe/EventoNFe.h"

#include <QList>

class TRetEventoNFe {
public:
    TLeitor Leitor;
    qint64 idLote = 0;
    QString versao, tpAmb, verAplic, xMotivo;
    int cOrgao = 0, cStat = 0;
    TInfEvento InfEvento; // the request part of a stored event
    QList<TRetInfEvento> retEvento;
    QByteArray XML;

    // False when no reply part is found or anything fails while reading; never raises.
    bool LerXml();
};
