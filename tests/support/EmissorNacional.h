#pragma once
// A loopback national NFS-e emitter (Sefin Nacional, restricted production) as the real one behaves
// in 2027: the HTTPS server of the fiscal tests (mutual TLS: a client without a certificate issued
// by the test CA is refused) at /SefinNacional, JSON bodies whose documents travel gzipped in
// Base64. POST /nfse takes a signed DPS: checked against the published schemas of its layout
// (the reference data's nfse-nacional; the 1.01 roots written here over its type files) and its
// signature with the xmlsec1 command on the bytes posted; a DPS whose competence is from
// 2026-10-01 (regular regime) or 2027-01-01 (Simples Nacional) must be layout 1.01 with IBSCBS,
// its class one of the public table's (referencia/reforma-tributaria) and its CST that class's; in
// the 2026-11-24 layout the operation's indicator and the group gIBSCBS only together (E0859 the
// indicator without the group, E0860 the group without it); a
// DPS id seen before, one dated after its processing, or one sent over a certificate that is not
// its issuer's is refused; else the note is numbered (per issuer, from 1) and answered at
// once (201: chaveAcesso, nfseXmlGZipB64, its IBS/CBS computed at the reference rates of the
// year). A DPS with subst replaces an active note of the same issuer (the event 105102 registered
// with the new note). GET /nfse/{chave}, GET and HEAD /dps/{id} (200 or 404), POST
// /nfse/{chave}/eventos (the request checked against pedRegEvento 1.00 and by xmlsec1; 101101
// cancels an active note once), GET /nfse/{chave}/eventos. Refusals are
// {"erros":[{"Codigo":"E…","Descricao":…}]} with status 400 (404 for what it does not know). In
// hold mode the next sends are taken (the note generated) but their replies never go.
#include "support/ServidorSoap.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <mutex>
#include <utility>

class TEmissorNacional {
public:
    struct Nota {
        QByteArray chave, idDps, numero, cnpj, versao;
        QByteArray leiaute; // the layout it was validated in (zvnfs::Nacional::kLeiaute…)
        QByteArray dps;  // the DPS as posted (signed, its declaration kept)
        QByteArray xml;  // the note as answered
        bool cancelada = false;
        QByteArray substituidaPor; // the key of the note that replaced it
        QList<QByteArray> eventos; // the event requests registered, as posted
    };

    TEmissorNacional();
    TEmissorNacional(const TEmissorNacional&) = delete;
    TEmissorNacional& operator=(const TEmissorNacional&) = delete;

    // "https://127.0.0.1:port": the host the settings NFSe/Nacional/HostHomologacao take.
    QString Host() const;
    TServidorSoap& Servidor() { return m_servidor; }

    // The next n sends are taken but their replies held until the client gives up.
    void Segura(int n);
    // The CBS rate (percent) the notes are computed with (the year's reference rate is not known).
    void AliquotaCBS(double p);

    QList<Nota> Notas() const;
    // The refusals it answered, "E…: text", in order.
    QStringList Recusas() const;
    // The bodies posted to /nfse and to the events, as they came (JSON).
    QList<QByteArray> Postados() const;
    // How many POST /nfse carried this DPS id.
    int EnviosDoDps(const QByteArray& idDps) const;

    // The documents the peer checks, for a test to check them alike: the schema of a root ("DPS",
    // "pedRegEvento") of a layout ("1.00", "1.01", "1.01-nt009", "1.01-20261124").
    QString Schema(const QByteArray& raiz, const QByteArray& leiaute) const;
    // The package of a 1.01 layout from another folder (the official one, when a developer has it):
    // its files replace the shipped ones; roots it lacks are written over its types.
    void Pacote(const QByteArray& leiaute, const QString& sPasta);
    // The environment it answers as (1 production, 2 restricted production) and the day its
    // layout is chosen by (invalid: today), from the calendar's nfse.nacional.leiaute.
    void Ambiente(int iAmbiente, const QDate& dia = {});
    // The layout a DPS of that versao is validated in, today in its environment.
    QByteArray LeiauteEmVigor(const QByteArray& versao) const;
    // The layout it validates every DPS of 1.01 in, whatever the calendar says (as the real
    // emitter may do before any source publishes the date); empty: the calendar's.
    void Leiaute(const QByteArray& leiaute);
    // The table of operation indicators it takes (E0901 outside it); by default 100301 alone, the
    // program's default: a test names the others it sends.
    void IndicadoresDeOperacao(const QStringList& codigos);
    // A municipality whose parameters give the ISS rate: a DPS of a provider outside the Simples
    // with the service there and a rate informed is refused (E0617).
    void AliquotaDoMunicipio(const QByteArray& codMun);

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p);
    TServidorSoap::Resposta emite(const QByteArray& corpo, const QString& sClienteCN);
    TServidorSoap::Resposta evento(const QByteArray& chave, const QByteArray& corpo);
    void anota(const QByteArray& corpo);
    // The rules of the DPS's content, each its code and text (no code: none broken).
    static std::pair<const char*, QString> recusaTotTrib(const QByteArray& dps);
    std::pair<const char*, QString> recusaServicoEMunicipio(const QByteArray& dps) const;
    // A refusal answered and kept (outside the lock).
    TServidorSoap::Resposta recusa(int status, const char* codigo, const QString& texto);

    mutable std::mutex m_trava;
    QTemporaryDir m_raizes;
    QList<Nota> m_notas;
    QHash<QByteArray, int> m_daChave; // index into m_notas
    QHash<QByteArray, int> m_doDps;
    QHash<QByteArray, int> m_envios;
    QHash<QByteArray, qint64> m_numeroDoEmissor;
    QStringList m_recusas;
    QList<QByteArray> m_postados;
    int m_segura = 0;
    int m_ambiente = 2;
    QDate m_dia;
    QByteArray m_leiaute;
    double m_cbs = 0;
    QStringList m_indOp{QStringLiteral("100301")};
    QSet<QByteArray> m_aliquotaDoMunicipio;
    TServidorSoap m_servidor; // last: it stops first
};
