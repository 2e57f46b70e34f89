#pragma once
// The event request envEvento: a batch of at most 20 events, each with its identifier
// "ID" + type + key + sequence, the author, the time with the offset of the organ's state and the
// detail of its type (correction letter, cancellation, recipient's manifestation).
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Decimal4.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

class EventoException : public std::runtime_error {
public:
    explicit EventoException(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The correction letter's condition of use, as the authority publishes it.
QString CondicaoDeUsoCCe();

// An event's time as written: local time with the UTC offset of the organ's state.
QString DataHoraEventoNFe(const QDateTime& quando, int orgao);

// The recipient of an EPEC (contingency) event.
struct TDestinatario {
    QString UF, CNPJCPF, idEstrangeiro, IE;
};

// One item of a request to extend the suspension period.
struct TitemPedidoCollectionItem {
    int numItem = 0;
    TDecimal4 qtdeItem;
};

class TDetEvento {
public:
    QString versao, descEvento, xCorrecao, nProt, xJust;
    // EPEC
    int cOrgaoAutor = 0;
    zvConversao::TpcnTipoAutor tpAutor = zvConversao::TpcnTipoAutor::taEmpresaEmitente;
    QString verAplic;
    QDateTime dhEmi;
    zvConversaoNFe::TpcnTipoNFe tpNF = zvConversaoNFe::TpcnTipoNFe::tnSaida;
    QString IE;
    TDestinatario dest;
    TDecimal4 vNF, vICMS, vST;
    // extension of the suspension period, and its cancellation
    QList<TitemPedidoCollectionItem> itemPedido;
    QString idPedidoCancelado;

    // An empty text stands for the published condition of use.
    void setxCondUso(const QString& texto) { m_xCondUso = texto.isEmpty() ? CondicaoDeUsoCCe() : texto; }
    QString xCondUso() const { return m_xCondUso; }

private:
    QString m_xCondUso = CondicaoDeUsoCCe();
};

class TInfEvento {
public:
    QString id;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chNFe;
    QDateTime dhEvento;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    int nSeqEvento = 1;
    TDetEvento detEvento;
    int cOrgaoInformado = 0;

    // The organ given, else the state of the key; none raises "Campo cOrgao não informado".
    int cOrgao() const;
    QString versaoEvento() const { return QStringLiteral("1.00"); }
    // The six-digit type code; raises "Tipo do Evento não Implementado!".
    QString TipoEvento() const;
    // Raises "Descrição do Evento não Implementado!" for a type without description.
    QString DescEvento() const;
    static QString DescricaoTipoEvento(zvConversao::TpcnTpEvento tipo);
};

struct TRetchNFePendCollectionItem {
    QString ChavePend;
};

// The result of one event.
struct TRetInfEvento {
    QString Id;
    QString NomeArquivo; // where the processed event was saved
    QString tpAmb, verAplic, xMotivo, chNFe, xEvento, CNPJDest, emailDest, nProt;
    int cOrgao = 0, cStat = 0, nSeqEvento = 0, cOrgaoAutor = 0;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    QDateTime dhRegEvento;
    QList<TRetchNFePendCollectionItem> chNFePend;
    QByteArray XML;
};

struct TInfEventoCollectionItem {
    TInfEvento InfEvento;
    TRetInfEvento RetInfEvento;
};

class TEventoNFe {
public:
    static constexpr int kMaximoEventos = 20;

    TGerador Gerador;
    qint64 idLote = 0;
    QList<TInfEventoCollectionItem> Evento;
    QString Versao = QStringLiteral("1.00");

    // True when the writer raised no alert; stores each event's id.
    bool GerarXML();
    // The saved request's name for the type ("12-cce.xml"); raises for types without one.
    QString ObterNomeArquivo(zvConversao::TpcnTpEvento tipo) const;
    // The identifier of one event.
    static QString IdDoEvento(const TInfEvento& ev);

    // Adds one event read from a stored event document (procEventoNFe, or the request alone);
    // the result is the reader's. A stored event without organ raises EventoException.
    bool LerXML(const QString& CaminhoArquivo);
    bool LerXMLFromString(const QByteArray& AXML);

private:
    void gerarDestEPEC(const TInfEvento& ev);
};
