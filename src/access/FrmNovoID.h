#pragma once
// "Identifique-se": another user authorises one action by login and password, or with a finger
// on the reader when this PC has one. The checks are TNovoID's.
#include "core/Mensagens.h"

#include <QDialog>

class ILeitorDigital;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmNovoID : public QDialog {
    Q_OBJECT
public:
    TFrmNovoID(TDMPrincipal& principal, ILeitorDigital* leitor = nullptr, QWidget* parent = nullptr);
    ~TFrmNovoID() override;

    // What to check, set before the modal show: a screen code, or a discount mode with its percent.
    int iCodTel = -1;
    bool bDescOS = false;
    bool bDescvnd = false;
    double dPerc = 0;

    QLineEdit* EdtLogin = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnOkClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    IMensagens::TPedidoID pedido() const;
    void leuDigital(const QByteArray& amostra);
    void mostra(const QString& aviso);

    TDMPrincipal& m_p;
    ILeitorDigital* m_leitor;
    bool m_mostrou = false;
};
