#pragma once
// The older correction-letter batch: the same envEvento as TEventoNFe, holding correction
// letters only, whose type code, organ and event version are stored as given.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/nfe/EventoNFe.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zvCCeNFe {

class TDetEvento {
public:
    QString versao, descEvento = QStringLiteral("Carta de Correcao"), xCorrecao;
    // An empty text stands for the published condition of use.
    void setxCondUso(const QString& texto) { m_xCondUso = texto.isEmpty() ? CondicaoDeUsoCCe() : texto; }
    QString xCondUso() const { return m_xCondUso; }

private:
    QString m_xCondUso = CondicaoDeUsoCCe();
};

struct TInfEvento {
    QString id;
    int cOrgao = 0;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chNFe;
    QDateTime dhEvento;
    int tpEvento = 110110; // the type code itself
    int nSeqEvento = 1;
    QString versaoEvento = QStringLiteral("1.00");
    TDetEvento detEvento;
};

struct TInfEventoCollectionItem {
    TInfEvento InfEvento;
};

} // namespace zvCCeNFe

class TCCeNFe {
public:
    TGerador Gerador;
    qint64 idLote = 0;
    QList<zvCCeNFe::TInfEventoCollectionItem> Evento;
    QString Versao = QStringLiteral("1.00");

    // True when the writer raised no alert; stores each letter's id.
    bool GerarXML();
    // idLote followed by "-cce.xml".
    QString ObterNomeArquivo() const;
};
