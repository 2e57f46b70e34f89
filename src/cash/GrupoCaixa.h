#pragma once
// The register group "CAIXA" of the cash lists: a read-only box with the chosen register's name
// ("TODOS" for all), the search image that opens the register chooser TFrmLocCaixa and the button
// "Todos". Mudou() is emitted when the choice changes; closing the chooser without a choice keeps
// the register chosen before.
#include <QGroupBox>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;
class TDMPrincipal;

class TGrupoCaixa : public QGroupBox {
    Q_OBJECT
public:
    explicit TGrupoCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtCaixa = nullptr;
    QToolButton* ImgPesquisaCaixa = nullptr;
    QPushButton* BtnTodos = nullptr;

    int iCodCxaSel = -1; // -1: all registers

    // All registers, without Mudou().
    void Todos();
    // A register by its code (its name in the box), then Mudou(); -1 is all.
    void Seleciona(int iCodCxa);

public slots:
    void ImgPesquisaCaixaClick();
    void BtnTodosClick();

signals:
    void Mudou();

private:
    TDMPrincipal& m_p;
};
