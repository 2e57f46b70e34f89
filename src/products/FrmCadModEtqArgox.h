#pragma once
// "CADASTRO DE MODELO DE ETIQUETA ARGOX": one Argox label model, its roll in "DADOS DO MODELO"
// and its fields in the grid of "CAMPOS DO MODELO". The opener sets iCodModEtq (-1 for a new
// model); after a new model is saved it holds its key. Ctrl+L imports ARGOX.INI. Rules:
// TCadModEtqArgox.
#include "products/ArgoxComandos.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TCadModEtqArgox;
class TDMPrincipal;
class TDelegadoEscolhaGrade;
class TGradeCadastro;
class TModeloCadastro;

class TFrmCadModEtqArgox : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodModEtq MEMBER iCodModEtq)
public:
    explicit TFrmCadModEtqArgox(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadModEtqArgox() override;

    int iCodModEtq = -1;

    QGroupBox* GrpDadosModelo = nullptr;
    QLineEdit* EdtDescricao = nullptr;
    QSpinBox* EdtQtdLinha = nullptr;
    QSpinBox* EdtDistancia = nullptr;
    QSpinBox* EdtMargem = nullptr;
    QSpinBox* EdtLargura = nullptr;
    QSpinBox* EdtAltura = nullptr;
    QSpinBox* EdtDistVertical = nullptr;
    QGroupBox* GrpPPLA = nullptr;
    QComboBox* CmbLarguraPixel = nullptr;
    QComboBox* CmbAlturaPixel = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    QGroupBox* GrpCampos = nullptr;
    TGradeCadastro* GradeCampos = nullptr;
    QPushButton* BtnAdicionarCampo = nullptr;
    QMenu* PopAdicionar = nullptr;
    QMenu* PopDadosProduto = nullptr; // "Dados do produto"
    QAction* AcaoTextoFixo = nullptr; // "Texto fixo"
    QPushButton* BtnExcluirCampo = nullptr;
    QAction* AcaoImportar = nullptr;  // Ctrl+L

    TCadModEtqArgox& Logica() { return *m_logica; }

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void AdicionaCampoProduto(int iCodCampoArgox);
    void TextoFixoClick();
    void BtnExcluirCampoClick();
    void ImportarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraModelo();
    void ajustaBotoes();
    void focaRecusa();
    void ligaNumero(QSpinBox* caixa, int Argox::TModelo::* campo);
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    std::unique_ptr<TCadModEtqArgox> m_logica;
    TModeloCadastro* m_modeloCampos = nullptr;
    bool m_mostrando = false;
    bool m_aberto = false;
};
