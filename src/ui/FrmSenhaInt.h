#pragma once
// The maker-support lock in front of corrective actions ("Senha da Zavor"). The window shows a
// challenge; the support, holding this installation's secret, answers it. The answer is an
// HMAC of the challenge, so it cannot be worked out from what the window shows, and a challenge
// has a random part, so an old answer does not open a new lock.
#include "context/SenhaInt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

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
