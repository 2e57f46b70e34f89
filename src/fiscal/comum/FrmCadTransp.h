#pragma once
// "CADASTRO DE TRANSPORTADORAS": the carriers register, one carrier at a time, with the keys F2
// to F8 on its buttons. The record and its rules are TCadTransp.
#include "fiscal/comum/CadTransp.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TLigacoesCadastro;

class TFrmCadTransp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadTransp(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadTransp Transportadora;

    QPushButton* BtnPrimeiro = nullptr; // F2
    QPushButton* BtnAnterior = nullptr; // F3
    QPushButton* BtnProximo = nullptr;  // F4
    QPushButton* BtnUltimo = nullptr;   // F5
    QPushButton* BtnNovo = nullptr;     // F6
    QPushButton* BtnSalvar = nullptr;   // F7
    QPushButton* BtnCancelar = nullptr; // F8
    QPushButton* ImgPesquisa = nullptr; // the search dialog
    QLineEdit* EdtRazSoc = nullptr;
    QLineEdit* EdtCNPJ = nullptr;
    QLineEdit* EdtIE = nullptr;
    QLineEdit* EdtTel1 = nullptr;
    QLineEdit* EdtTel2 = nullptr;
    QLineEdit* EdtRadio = nullptr;
    QLineEdit* EdtContato = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QLineEdit* EdtSite = nullptr;
    QLineEdit* EdtCEP = nullptr;
    QPushButton* ImgCEP = nullptr;      // "<enter>", Alt+C
    QLineEdit* EdtEnd = nullptr;
    QLineEdit* EdtNum = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtCidade = nullptr;
    QPushButton* ImgMunicipio = nullptr;
    QComboBox* CmbUF = nullptr;

public slots:
    void BtnPrimeiroClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnUltimoClick();
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void ImgPesquisaClick();
    void ImgCEPClick();
    void ImgMunicipioClick();
    void Verificabtns();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edit(const char* nome, const char* campo);
    void paraTela();
    bool tenta(const std::function<void()>& acao);
    void move(bool (TCadTransp::*acao)());

    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
};
