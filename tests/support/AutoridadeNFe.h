#pragma once
// A loopback state tax authority for NF-e (SP's services of layout 4.00 on 127.0.0.1, client
// certificate demanded) that remembers what it got, as the real one does: it authorises a key
// once, answers a second send of that key as a duplicate (204) and another key with an
// authorised number as a duplicate with another key (539), answers key consults from its memory
// (unknown key: no protocol), and keeps every document it received with the number, series and
// model it carried. A batch of one document must ask the synchronous reply (indSinc 1), which
// brings its protocol at once; asking an asynchronous one it is refused 452. A script makes the next sends end otherwise: a protocol status of its own
// (110, 303, 150, 120 with its alerts ...), a whole batch refused, receipt consults still "in processing" (105) for a
// while or for ever, a request held until the client gives up (with the document kept, as an
// authority that authorised it before the link dropped, or not), a receipt that belongs to
// another batch. It registers events (cancellation, correction letter) and voids number ranges as
// the real one does, each also scriptable: an event answered 135, 136, 155, 573 or a rejection, or
// held; a voiding answered 102, 563 (the range voided before), 241 (a number of it used), or held;
// a number of a voided range refused at the send (206). The situation consult carries the events
// registered for the key (a cancelled document answers 101). An NFC-e's QR code is checked as the
// real one checks it (QRCodeNFCeAutoridade.h): a code of version 1 is refused 398. Service paths
// are those of tests/dfe/servicos-teste.ini ([NFe_SP_H]).
#include "support/IbsCbsAutoridade.h"
#include "support/RegrasAutoridadeNFe.h"
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class TAutoridadeNFe {
public:
    TAutoridadeNFe();
    ~TAutoridadeNFe();
    TAutoridadeNFe(const TAutoridadeNFe&) = delete;
    TAutoridadeNFe& operator=(const TAutoridadeNFe&) = delete;

    quint16 Porta() const;
    TServidorSoap& Servidor();

    // How one send ends; a send with no script left is authorised (100).
    struct Roteiro {
        int cStat = 100;            // the document's protocol status in the processed batch
        int cStatLote = 103;        // other than 103: the whole batch refused with it, no receipt
        int iEmProcessamento = 0;   // receipt consults answered 105 before the verdict; -1: for ever
        bool bSegura = false;       // the send request is held unanswered (a time-out at the client)
        bool bGuarda = true;        // with bSegura: the authority still decided (cStat) on what it got
        QByteArray nRecOutro;       // not empty: the receipt given is this one (another batch's)
        bool bRecibo = false;       // a synchronous request answered with a receipt all the same (the
                                    // authority could not decide at once), the verdict at its consult
        // Run on the server's thread as the request comes in, before it is decided; it must not
        // ask this authority anything.
        std::function<void()> aoReceber;
        // With cStat 120 (authorised with alerts): the alerts its protocol carries, code and text
        // (cMsg, xMsg), up to five as the real one writes them.
        QList<QPair<QByteArray, QByteArray>> alertas;
    };
    void Proxima(const Roteiro& r);
    // The taxpayer's CSC under its identifier (without leading zeros): from then on the hash of
    // every NFC-e's QR code is checked with it (464; 462 for an identifier not registered).
    void RegistraCSC(const QByteArray& idCSC, const QByteArray& csc);
    // Rows of a state's published table of benefit codes: from then on a code given in that state
    // is checked against it (946, 931).
    void RegistraBeneficios(const QList<RegrasAutoridadeNFe::Beneficio>& linhas);
    // The dates from which it refuses a note without the reform's group and the years' CBS
    // (IbsCbsAutoridade.h); by default its own.
    void RegrasIbsCbs(const IbsCbsAutoridade::TRegras& r);
    // Drops the sends' scripts not yet used (every next send is authorised); how many there were.
    int DescartaRoteiros();
    // A busy authority that loses replies: each send and each receipt consult no script covers is
    // held until the client gives up with chance `parte` (0 to 1), a held send decided on what it
    // got or not, at even odds; the draws follow `semente`, so a run can be repeated. 0: none.
    void SeguraParte(double parte, quint32 semente);
    // A request it held: the service ("autorizacao", "retAutorizacao"), the keys it carried (the
    // batch's, for a receipt consult) and whether it decided on them.
    struct Segurada {
        QString servico;
        QList<QByteArray> chaves;
        bool bDecidiu = false;
    };
    QList<Segurada> Seguradas() const;
    // Receipts and protocols numbered after n (from 1 otherwise): a second authority of the same
    // day gives none the first gave, as no two batches of the real one share a receipt.
    void NumeraDesde(qint64 n);

    // A document as the authority received it.
    struct Nota {
        QByteArray chave;       // the 44 digits
        int modelo = 0, serie = 0, nNF = 0, tpAmb = 0;
        QByteArray xml;         // the signed NFe element exactly as it came
        QByteArray digVal;      // its DigestValue
        int cStat = 0;          // what it decided (0: nothing yet)
        QByteArray nProt;       // protocol number when authorised or denied
    };
    // Every document received, in order (a resend of the same key is received again).
    QList<Nota> Recebidas() const;
    // The decision kept for a key (cStat 0 when it never decided on it).
    Nota DaChave(const QByteArray& chave) const;
    // The distinct keys sent with that model, series and number.
    QList<QByteArray> ChavesDoNumero(int modelo, int serie, int nNF) const;
    // Requests per service ("autorizacao", "retAutorizacao", "consultaProtocolo", "status",
    // "evento", "inutilizacao").
    int Pedidos(const QString& servico) const;
    // Writes every document received, one tab-separated line each (environment, model, series,
    // number, key, decision, protocol) under a header line; and beside it arquivo + ".eventos"
    // (environment, key, type, sequence, decision, protocol), arquivo + ".inutilizacoes"
    // (environment, model, series, first, last, decision, protocol) and arquivo + ".seguradas"
    // (service, key, whether it decided: one line per key of each held request). False when a
    // file can't be written.
    bool GravaMemoria(const QString& arquivo) const;

    // How the next event request ends; with no script left each event is decided on its merits:
    // 493 for a cancellation's or letter's text outside the layout's characters (a line break, a
    // tab, a character past U+00FF, a blank at either end); 594 for a letter past its 20th; 135 registered; 573 for a type and sequence the key already has registered; 494 for a key it
    // has not authorised; 222 for a cancellation whose protocol is not the key's; 580 for a
    // correction letter of a cancelled document.
    struct RoteiroEvento {
        int cStat = 0;          // 0: on its merits; otherwise every event of the request gets it
                                // (135, 136 and 155 register the event)
        int cStatLote = 128;    // other than 128: the whole request refused with it, no event result
        bool bSegura = false;   // the request held unanswered (a time-out at the client)
        bool bGuarda = true;    // with bSegura: the events still decided on what it got
    };
    void ProximoEvento(const RoteiroEvento& r);
    struct Evento {
        QByteArray chave;
        int tpAmb = 0, tpEvento = 0, nSeqEvento = 0;
        QByteArray texto;       // xJust of a cancellation, xCorrecao of a letter
        QByteArray nProtNFe;    // the authorisation protocol a cancellation named
        QByteArray xml;         // the signed evento element as it came
        int cStat = 0;          // what it answered (0: held and not decided)
        QByteArray nProt;       // the event's registration protocol when registered
        QByteArray idLote;      // the request's batch number
    };
    // Every event received, in order.
    QList<Evento> EventosRecebidos() const;

    // How the next voiding request ends; with no script left: 102 voided; 563 when the same range
    // was voided before, 256 when the range meets another voided one; 241 when a number of it was
    // authorised or denied.
    struct RoteiroInutilizacao {
        int cStat = 0;          // 0: on its merits; 102 voids it
        bool bSegura = false;
        bool bGuarda = true;
        // Run on the server's thread once the request is in, before it is decided and answered:
        // the client waits for its answer meanwhile.
        std::function<void()> aoReceber;
    };
    void ProximaInutilizacao(const RoteiroInutilizacao& r);
    struct Inutilizacao {
        int tpAmb = 0, modelo = 0, serie = 0, nNFIni = 0, nNFFin = 0, ano = 0;
        QByteArray cnpj, xJust;
        int cStat = 0;
        QByteArray nProt;
    };
    // Every voiding request received, in order.
    QList<Inutilizacao> InutilizacoesRecebidas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};
