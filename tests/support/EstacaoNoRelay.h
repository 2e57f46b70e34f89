#pragma once
// One station of a shop on a real Firebird server on loopback, its every connection through a
// relay the test cuts: the installation folder, the shop's databases copied there, the station's
// shared module attached through the relay, and a connection of the test's own straight to the
// server. A statement can be held at a trigger on a row the test keeps (TravaNoGatilho), so the
// test cuts the station's connection while that statement or commit is in flight.
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Relay.h"
#include "support/ServidorFirebird.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace fb {
class TTransacaoPropria;
}

class TEstacaoNoRelay {
public:
    // The server with that SYSDBA password; each DDL statement run straight on the server before
    // the station attaches. False from Pronta when anything failed (the texts in Falhas()).
    TEstacaoNoRelay(const QString& sSenha, const QStringList& ddl);
    ~TEstacaoNoRelay();
    bool Pronta() const { return m_falhas.isEmpty(); }
    QString Falhas() const { return m_falhas.join(QLatin1Char('|')); }

    TDMPrincipal& Dm() { return *m_dm; }
    TMensagensRoteiro& Msg() { return m_msg; }
    TRelay& Relay() { return *m_relay; }
    QString Ditas() const;

    // A statement straight to the server on a connection of its own; the engine's text when it
    // failed, else empty with the first column of the first row in *valor.
    QString Direto(const QString& sql, QVariant* valor = nullptr);
    QVariant Valor(const QString& sql);

    // The standard hold: table T_TRAVA (K 1), sequence G_CHEGOU and the body a trigger runs to
    // wait on the held row the first time only.
    static QStringList DdlTrava();
    static QString CorpoTrava();
    // The hold taken only at the commit of a transaction that fired `marca` (a trigger's head up to
    // its condition's THEN, "FOR TABLE AFTER UPDATE AS BEGIN IF (...) THEN"): the cut lands right
    // after a unit that did the action commits.
    static QStringList DdlTravaAoConfirmar(const QString& marca);

    // Runs `acao` while a transaction of the test holds T_TRAVA row 1: once the sequence G_CHEGOU
    // says a trigger reached the hold, `corta` runs (with the holding transaction, to let it go or
    // take it). True when `acao` answered true; what it threw goes in `excecao`.
    bool TravaNoGatilho(const std::function<bool()>& acao, const std::function<void(std::unique_ptr<fb::TTransacaoPropria>&)>& corta,
                        QString& excecao);
    // The usual cuts, the held row let go after the relay acts: the station's side at once (the
    // statement in flight meets the lost connection), once the server's reply has passed (the
    // commit is made, its answer lost), or so and the relay refusing new connections until Reabre.
    enum class TCorte { Imediato, AposResposta, AposRespostaEFecha };
    bool TravaNoGatilho(const std::function<bool()>& acao, TCorte corte, QString& excecao);

private:
    std::optional<TServidorFirebird> m_srv;
    TTesteInstalacao m_inst;
    TMensagensRoteiro m_msg;
    QString m_sSenha, m_arquivo;
    std::optional<TRelay> m_relay;
    std::unique_ptr<TDMPrincipal> m_dm;
    QStringList m_falhas;
};
