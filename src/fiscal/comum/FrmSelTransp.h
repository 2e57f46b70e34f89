#pragma once
// "SELECIONA TRANSPORTADORA": the carrier search. The opener sets TDMPrincipal::iCodSelTransp to
// -1, shows it modally and reads it afterwards: above 0 is the carrier chosen (the dialog then
// ends with OK).
#include "fiscal/comum/SelTransp.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

class TFrmSelTransp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelTransp(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelTransp Selecao;

    QLineEdit* EdtRazSoc = nullptr;    // "Razão Social"
    QLineEdit* EdtUF = nullptr;        // "UF"
    QLineEdit* EdtMunicipio = nullptr; // "Município"
    QPushButton* BtnLimpar = nullptr;
    QTableView* GridTransp = nullptr;
    QPushButton* BtnCadastro = nullptr;   // "Cadastro de Transportadoras"
    QPushButton* BtnSelecionar = nullptr; // "Selecionar"

public slots:
    void Pesquisa();
    void BtnLimparClick();
    void BtnCadastroClick();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
