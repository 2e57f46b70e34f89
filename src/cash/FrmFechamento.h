#pragma once
// "Fechamento de caixa": the forced close of a register on the older cash tables, opened by the
// register list with iCodCxa. Counted cash, card, cheque and portfolio; the differences found
// in "DIFERENÇA"; F2 closes (TFechamento::Fecha), F7 leaves. Accepted when the register closed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmFechamento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
public:
    explicit TFrmFechamento(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    QLabel* LblTitulo = nullptr;
    QLineEdit* EdtDin = nullptr;
    QLineEdit* EdtCar = nullptr;
    QLineEdit* EdtChq = nullptr;
    QLineEdit* EdtCsg = nullptr;
    QLineEdit* EdtDifDin = nullptr;
    QLineEdit* EdtDifCar = nullptr;
    QLineEdit* EdtDifChq = nullptr;
    QLineEdit* EdtDifCsg = nullptr;
    QPushButton* BtnFechar = nullptr;
    QPushButton* BtnSair = nullptr;

public slots:
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
};
