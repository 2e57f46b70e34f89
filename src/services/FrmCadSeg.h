#pragma once
// "CADASTRO DE SEGURADORA": the insurers register, one insurer at a time. The opener may set
// iCodSelSeg, the insurer to show (0: the first). The record and its rules are TCadSeg.
#include "services/CadSeg.h"
#include "ui/CamposExterior.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TLigacoesCadastro;

class TFrmCadSeg : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSelSeg MEMBER iCodSelSeg)
public:
    explicit TFrmCadSeg(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodSelSeg = 0;
    TCadSeg Seguradora;

    QPushButton* BtnPrimeiro = nullptr;  // F2
    QPushButton* BtnUltimo = nullptr;    // F3
    QPushButton* BtnAnterior = nullptr;  // F4
    QPushButton* BtnProximo = nullptr;   // F5
    QPushButton* BtnNovo = nullptr;      // F6
    QPushButton* BtnSalvar = nullptr;    // F7
    QPushButton* BtnCancelar = nullptr;  // F8
    QPushButton* BtnAtualizar = nullptr; // F10
    QComboBox* CmbBusca = nullptr;       // "BUSCA RÁPIDA"
    QPushButton* ImgPesquisa = nullptr;  // the picker
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtCNPJ = nullptr;
    QLineEdit* EdtIE = nullptr;
    QComboBox* CmbIndIE = nullptr;
    QLineEdit* EdtTel1 = nullptr;
    QLineEdit* EdtTel2 = nullptr;
    QLineEdit* EdtFax = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QLineEdit* EdtMailSped = nullptr;
    QLineEdit* EdtSite = nullptr;
    QLineEdit* EdtCEP = nullptr;
    QPushButton* ImgCEP = nullptr; // "Pesquisar informações do CEP"
    QLineEdit* EdtEnd = nullptr;
    QLineEdit* EdtNum = nullptr;
    QLineEdit* EdtCmpl = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtCidade = nullptr;
    QPushButton* ImgMunicipio = nullptr;
    QComboBox* CmbUF = nullptr;
    QComboBox* CmbPais = nullptr;
    // abroad (state "EX"): country (ISO), city, province, why no tax number
    TCamposExterior Exterior;
    QLineEdit* EdtCT[3] = {};
    QLineEdit* EdtTelCT[3] = {};
    QLineEdit* EdtEmailCT[3] = {};
    QLineEdit* EdtRmlCT[3] = {};

public slots:
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnAtualizarClick();
    void CmbBuscaSelect(int indice);
    void ImgPesquisaClick();
    void ImgCEPClick();
    void ImgMunicipioClick();
    void EdtCNPJExit();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* edit(const char* nome, const char* campo, int tamanho);
    QComboBox* combo(const char* nome, const char* campo);
    void paraTela();
    // Abroad the CNPJ and CEP boxes take what is typed, the address abroad shows, and no
    // Brazilian municipality is chosen.
    void apresentacaoExterior();
    void ajustaBotoes();
    void carregaBusca();
    bool tenta(const std::function<void()>& acao);
    void move(bool (TCadSeg::*acao)());

    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
    bool m_abrindoMunicipio = false;
};
