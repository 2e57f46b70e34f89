#pragma once
// "DEFINIR AS MARGENS (%) ": the markup, margin and (where the second sale value is used)
// discount given to every item of the import marked new; the import applies them.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TfrmDefAcrescimo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefAcrescimo(TDMPrincipal& principal, QWidget* pai = nullptr);

    double dAcrescimo = 0, dMargem = 0, dDesconto = 0;
    QLineEdit* EdtAcrescimo = nullptr; // "Acréscimo sobre Compra %"
    QLineEdit* EdtMargem = nullptr;    // "Acréscimo sobre Custo %"
    QLineEdit* EdtDesconto = nullptr;  // "Desconto sobre Venda %"
    QPushButton* BtnAplicar = nullptr;

public slots:
    void BtnAplicarClick();

private:
    TDMPrincipal& m_p;
};
