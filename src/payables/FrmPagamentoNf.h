#pragma once
// "PAGAMENTO DA ENTRADA": the first due date, the number of instalments and the bank or cash
// account of an entry's bills. "Lançar" hands them back in iNumParc, sData and iBco and closes
// with OK; any other close hands nothing back.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditData;

class TFrmPagamentoNf : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iNumParc MEMBER iNumParc)
    Q_PROPERTY(QString sData MEMBER sData)
    Q_PROPERTY(int iBco MEMBER iBco)
public:
    explicit TFrmPagamentoNf(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iNumParc = 1;
    QString sData; // the first due date, "DD/MM/YYYY"
    int iBco = 1;

    TEditData* EdtPrimeira = nullptr;   // "Primeira parcela"
    QLineEdit* EdtParcelas = nullptr;   // "Número de parcelas"
    QComboBox* CmbBanco = nullptr;      // "Banco/Conta"
    QPushButton* BtnLancar = nullptr;   // "Lançar"

public slots:
    void BtnLancarClick();

private:
    TDMPrincipal& m_p;
};
