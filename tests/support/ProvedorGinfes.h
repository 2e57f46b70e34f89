#pragma once
// A loopback Ginfes city provider (Fortaleza, 2304400, or any Ginfes city) that keeps what it
// got, as the real one does: the HTTPS server of the fiscal tests (client certificate demanded)
// at the city's path, answering with the replies of RespostasGinfes. A batch is accepted with a protocol of its own
// and each of its RPS gets the next note number at once; an RPS (series and number) that came in
// an earlier batch refuses the whole batch ("E10 RPS já informado."), as the city does. The batch
// consult lists the batch's notes, the situation consult answers "4" (processed) for a known
// protocol, the consult by RPS gives its note, and a note cancelled once is cancelled (a second
// cancel is refused). In Betha mode it is a Betha city's provider instead: the four operations at
// the test environment's paths and the batch consult the engine's Betha cities ask, the same
// rules, Betha's replies (RespostasBetha); in Salvador mode
// Salvador's four services (the batch of one RPS, the batch's situation, the batch and the note by
// its RPS; RespostasSalvador), the same rules; in Acessor mode an Acessor Público city's one
// service (operation 1 sends an RPS, its lote taken as the batch number; operation 3 consults a
// lote and sequence), the same rules, no client certificate asked; in São Paulo mode the
// Paulistana service (the lot of one RPS, the send test, the consult by RPS; an RPS converted once
// refuses the lot); in IPM mode an IPM city's upload service (the document of the multipart form:
// an RPS issued at once, "Emitida", with an authenticity code; a consult by that code or by the
// note's number and series; a cancel by the note's number), no client certificate asked; in
// FGMAISS mode the three SOAP services of an FGMAISS city (the RPS by its number `ctr` alone,
// "OK" or a refusal text in the reply's array; the consult OK for an RPS it holds; the cancel OK
// once), no client certificate asked; in EL mode an EL city's service (no client certificate asked), which works in sessions:
// autenticarContribuinte opens one for the issuer's CNPJ and password (senha "segredo"), its
// reply's return the session's hash; a batch (the EL batch escaped in arquivo) is taken only with
// the hash of an open session of the same CNPJ; finalizarSessao closes it; the situation, the
// consult by RPS and the cancel by the note's number as the other modes, EL's replies. The Ginfes,
// Betha and EL modes also answer at every path their shipped provider files name (both
// environments), so a city of any of them pointed here by its host setting is served; in Ginfes
// mode each request is first checked against Ginfes's published schema of its operation (the
// shared reference data, QUELLOX_SCHEMAS_NFSE naming another folder) and refused whole ("E160")
// when the schema refuses it, as the city does. Used by the tests and by the program
// quellox-provedor-nfse.
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

class TProvedorGinfes {
public:
    struct Rps {
        QByteArray serie, numero, tomador; // the taker's CNPJ/CPF as sent
        QByteArray nfse;                   // the note number given to it
        QByteArray valor;                  // the services' value as sent (Ginfes: the note carries it)
    };
    struct Lote {
        QByteArray numero, protocolo, cnpj; // the batch number, as sent, and the issuer's CNPJ
        QList<Rps> rps;
    };

    enum class TFamilia { Ginfes, Betha, Salvador, Acessor, SaoPaulo, Ipm, FgMaiss, EL };

    explicit TProvedorGinfes(const TServidorSoap::Opcoes& opcoes, TFamilia familia = TFamilia::Ginfes);
    TProvedorGinfes(const TProvedorGinfes&) = delete;
    TProvedorGinfes& operator=(const TProvedorGinfes&) = delete;

    quint16 Porta() const { return m_servidor.Porta(); }
    // The address the city's provider file names for every operation (Ginfes; EL's service in EL
    // mode); "127.0.0.1:port", the host the Betha family's client is given (every mode).
    QString Endereco() const;
    QString Host() const;

    // The batches accepted, in the order they came; the batches refused (an RPS sent before).
    QList<Lote> Aceitos() const;
    QList<Lote> Recusados() const;
    QList<QByteArray> Cancelados() const; // note numbers
    // The next note number (the first is 1 unless changed before any batch came).
    void PrimeiraNota(qint64 numero);
    // The next n batches (or RPS, in the modes that take one per request) are taken as usual but
    // their replies never sent (held until the client gives up): a reply lost after the request
    // went out. Every mode. With iStatusGateway (502, 504) each of them is answered by a gateway
    // with that HTTP status and its own page instead, the provider's reply lost behind it.
    void PerdeRespostas(int n, int iStatusGateway = 0);
    // Run as each batch (or RPS, in the modes that take one per request) is accepted, before its
    // reply goes: what another station does meanwhile. Every mode; it must not call the provider.
    void AoAceitar(std::function<void(const Lote&)> f);

    // What it received, one line per accepted RPS, refused RPS and cancel, tab-separated:
    // "RPS lote protocolo cnpj serie numero tomador nfse", "RECUSA lote cnpj serie numero",
    // "CANCELA nfse". False when the file cannot be written.
    bool GravaMemoria(const QString& sArquivo) const;

    TServidorSoap& Servidor() { return m_servidor; }
    // EL mode: the sessions opened and those still open.
    int SessoesAbertas() const;
    int SessoesEmCurso() const;

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeBetha(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeSalvador(const QByteArray& caminho, const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeAcessor(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeSaoPaulo(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeIpm(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeEL(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta respondeFgMaiss(const QByteArray& caminho, const TServidorSoap::Pedido& p);
    // An RPS of one request (IPM, FGMAISS): accepted with the next note, or refused when one of
    // that series and number came before (false).
    bool recebeRps(const QByteArray& cnpj, const Rps& rps, Lote& lote);
    bool emitida(const QByteArray& nfse) const;
    // The batch taken, or why not: "" accepted (its protocol in lote.protocolo), "vazio", "repetido".
    // Each RPS opens with the element elementoRps (EL's batch lists Rps without InfRps).
    QByteArray recebeLote(const QByteArray& dados, Lote& lote, const char* elementoRps = "InfRps");
    const Rps* rpsDe(const QByteArray& serie, const QByteArray& numero) const;
    // A send taken, its reply to be lost (one of PerdeRespostas's count spent); the reply held.
    bool perde();
    TServidorSoap::Resposta perdida() const;

    mutable std::mutex m_trava;
    QList<Lote> m_aceitos, m_recusados;
    QList<QByteArray> m_cancelados;
    QHash<QByteArray, int> m_loteDoProtocolo;   // index into m_aceitos
    QHash<QByteArray, QByteArray> m_notaDoRps;  // "serie/numero" -> nfse
    QHash<QByteArray, QByteArray> m_rpsDoLote;  // Acessor: "lote/sequencia" -> RPS number
    qint64 m_proximaNota = 1;
    qint64 m_proximoProtocolo = 1;
    int m_perdeRespostas = 0;
    std::function<void(const Lote&)> m_aoAceitar;
    int m_statusGateway = 0;
    QHash<QByteArray, QByteArray> m_sessoes; // EL: open session hash -> the issuer's CNPJ
    int m_sessoesAbertas = 0;
    bool m_el = false;
    TServidorSoap m_servidor; // last: it stops first
};
