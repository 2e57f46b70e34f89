#pragma once
// The maker-support lock in front of corrective actions ("Senha da Zavor"). The window shows a
// challenge; the support, holding this installation's secret, answers it. The answer is an
// HMAC of the challenge, so it cannot be worked out from what the window shows, and a challenge
// has a random part, so an old answer does not open a new lock.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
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

class TFrmSenhaInt : public QDialog {
    Q_OBJECT
public:
    TFrmSenhaInt(TDMPrincipal& principal, const TSenhaInt& senha, QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QPushButton* BtnOk = nullptr;

public slots:
    void BtnOkClick();

private:
    TDMPrincipal& m_p;
    const TSenhaInt& m_senha;
};
