#pragma once
// "Pede numero da NF": the number of the supplier's invoice an order becomes an entry under,
// proposed from the order's number; handed back in sNumNF on OK.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmPedNumNF : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sNumNF MEMBER sNumNF)
public:
    TFrmPedNumNF(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sNumNF;

    QLineEdit* EdtNumNF = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
