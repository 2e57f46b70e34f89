#pragma once
// "CLIENTE - LIMITE DE RECEBIMENTO": a payment would take the customer over his receiving limit
// for its kind. Shows the customer, the kind, the limit, what he has open of it and the new
// amount. The opener (TFrmQuerys1::TemLimite) sets the properties iCodCli, dUtilizar and sForma
// and reads the window's answer afterwards (property escolha, true once released): "OK" closes
// without a release; "Desbloquear", granted screen 244, releases and closes, refused it leaves the
// window open.
#include "context/Janelas.h"
#include "posting/BloqLimiteRecebCli.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmBloqLimiteRecebCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(double dUtilizar MEMBER dUtilizar)
    Q_PROPERTY(QString sForma MEMBER sForma)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmBloqLimiteRecebCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = -1;
    double dUtilizar = 0;
    QString sForma;

    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtForma = nullptr;
    QLineEdit* EdtLimite = nullptr;
    QLineEdit* EdtAberto = nullptr;
    QLineEdit* EdtUtilizar = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnDesbloquear = nullptr;

    // Whether "Desbloquear" released the payment.
    bool Liberado() const { return m_liberado; }
    QVariant Escolha() const { return m_liberado ? QVariant(true) : QVariant(); }

public slots:
    void FormShow();
    void BtnOkClick();
    void BtnDesbloquearClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TBloqLimiteRecebCli m_logica;
    bool m_mostrada = false;
    bool m_liberado = false;
};
