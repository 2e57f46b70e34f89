#pragma once
// The challenge of the maker-support lock ("Senha da Zavor", the window TFrmSenhaInt): the
// support, holding this installation's secret, answers it with an HMAC of the challenge, which a
// random part keeps from repeating.
#include <QString>

class TDMPrincipal;

class TSenhaInt {
public:
    // A fresh challenge: the server's day, month, hour and minute and a random part.
    explicit TSenhaInt(TDMPrincipal& principal);

    const QString& Codigo() const { return m_sCodigo; }
    // Empty when the answer opens the lock; otherwise the notice to show.
    QString Confere(const QString& sResposta) const;
    // What the support computes from the code read to it: the first eight base-32 characters of
    // HMAC-SHA256(secret, code). Empty without a secret.
    static QString Resposta(const QString& sCodigo, const QString& sSegredo);

    static inline const QString kChaveSegredo = QStringLiteral("Suporte/ChaveSenhaInt");

private:
    QString m_sCodigo;
    QString sChave; // the expected answer; empty when the installation has no secret
};
