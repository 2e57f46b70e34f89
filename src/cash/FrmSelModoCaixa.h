#pragma once
// "SELECIONE O MODO DE OPERAÇÃO": "Uso do CAIXA de RECEBIMENTO:", three choices with their
// explanations (none chosen at start), the observation and "Continuar", which stores the mode
// and closes. Rules: TSelModoCaixa.
#include "cash/SelModoCaixa.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TFrmSelModoCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelModoCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelModoCaixa Modo;
    QRadioButton* RbAutomatico = nullptr;
    QRadioButton* RbManual = nullptr;
    QRadioButton* RbSemCaixa = nullptr;
    QPushButton* BtnContinuar = nullptr;

    TModoOperacaoCaixa Escolhido() const;

public slots:
    void BtnContinuarClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
