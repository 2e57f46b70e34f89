#pragma once
// "SELECIONA TRANSPORTADORA": the carrier search. The carrier chosen is the window's choice
// (property escolha), the dialog then ending with OK.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/comum/SelTransp.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

class TFrmSelTransp : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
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

    QVariant Escolha() const { return Janelas::Variante(Selecao.Escolha()); }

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
