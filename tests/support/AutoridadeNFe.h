#pragma once
// A loopback state tax authority for NF-e (SP's services of layout 4.00 on 127.0.0.1, client
// certificate demanded) that remembers what it got, as the real one does: it authorises a key
// once, answers a second send of that key as a duplicate (204) and another key with an
// authorised number as a duplicate with another key (539), answers key consults from its memory
// (unknown key: no protocol), and keeps every document it received with the number, series and
// model it carried. A script makes the next sends end otherwise: a protocol status of its own
// (110, 303, 150 ...), a whole batch refused, receipt consults still "in processing" (105) for a
// while or for ever, a request held until the client gives up (with the document kept, as an
// authority that authorised it before the link dropped, or not), a receipt that belongs to
// another batch. Service paths are those of tests/fiscal/servicos-teste.ini ([NFe_SP_H]).
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QList>
#include <QString>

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
    };
    void Proxima(const Roteiro& r);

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
    // Requests per service ("autorizacao", "retAutorizacao", "consultaProtocolo", "status").
    int Pedidos(const QString& servico) const;
    // Writes every document received, one tab-separated line each (environment, model, series,
    // number, key, decision, protocol) under a header line; false when the file can't be written.
    bool GravaMemoria(const QString& arquivo) const;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};
