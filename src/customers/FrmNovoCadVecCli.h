#pragma once
// "VEÍCULOS DO CLIENTE": adds or edits one vehicle of a customer (or of a walk-in budget). The
// window edits a copy of the row; "Salvar" hands it to TVeiculosCli, which refreshes the name
// copies from the codes, checks it and posts it.
#include "customers/VeiculosCli.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDMPrincipal;

class TFrmNovoCadVecCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodCtr MEMBER iCodCtr)
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(bool bOrcAvulso MEMBER bOrcAvulso)
public:
    explicit TFrmNovoCadVecCli(TDMPrincipal& principal, QWidget* pai = nullptr);

    // set by the opener before showing
    int iCodCli = -1;
    int iCodCtr = -1;         // below 1: a new vehicle
    int iCodOS = -1;          // the walk-in budget's CM_COD_OS
    bool bOrcAvulso = false;  // the vehicle belongs to that budget

    // the row being edited (its key after a save)
    const TVeiculoCli& Veiculo() const { return m_v; }

    QGroupBox* GrpDados = nullptr; // "DADOS DO VEÍCULO DO CLIENTE"
    QComboBox* CmbMontadora = nullptr;
    QComboBox* CmbModelo = nullptr;
    QComboBox* CmbVersao = nullptr;
    QToolButton* ImgPesqVec = nullptr; // the magnifier: the vehicle search
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtFrota = nullptr;
    QLineEdit* EdtChassi = nullptr;
    QLineEdit* EdtRenavam = nullptr;
    QLabel* LblPersonalizado = nullptr;
    QLineEdit* EdtPersonalizado = nullptr;
    QGroupBox* GrpEspecificacoes = nullptr; // "ESPECIFICAÇÕES"
    QComboBox* CmbMotor = nullptr;
    QComboBox* CmbCor = nullptr;
    QComboBox* CmbTransmissao = nullptr;
    QComboBox* CmbCombustivel = nullptr;
    QLineEdit* EdtAnoModelo = nullptr;
    QLineEdit* EdtAnoFab = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnCadEspecificacoes = nullptr; // "Cadastro de especificações"
    QPushButton* BtnCadVecSistema = nullptr;     // "Cadastro de Veículos do Sistema"

    // The lists, each selecting that code (-1 for none).
    void CarregaCmbMontadora(int iCod);
    void CarregaCmbModelo(int iCod);
    void CarregaCmbVersao(int iCod);
    void CarregaCmbMotor(int iCod);
    void CarregaCmbCombustivel(int iCod);
    void CarregaCmbTransmissao(int iCod);
    void CarregaCmbCores(int iCod);

public slots:
    void FormShow();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void ImgPesqVecClick();
    void BtnCadEspecificacoesClick();
    void BtnCadVecSistemaClick();
    // Leaving a combo: the code of the typed or chosen name, then its name copy.
    void CmbMontadoraExit();
    void CmbModeloExit();
    void CmbVersaoExit();
    void CmbMotorExit();
    void CmbCombustivelExit();
    void CmbTransmissaoExit();
    void CmbCorExit();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega(QComboBox* cmb, const QList<TItemCodigo>& itens, int iCod);
    // The code of the entry whose name the box shows; bDigitado: a name that is no entry.
    int codigoDe(QComboBox* cmb, bool* bDigitado = nullptr) const;
    void mostra(QComboBox* cmb, int iCod);
    // Leaving an attribute box: its code, the name copy, the notice for a typed name.
    void saiAtributo(QComboBox* cmb, int TVeiculoCli::*codigo, bool (TVeiculosCli::*ajusta)(TVeiculoCli&, bool));
    void leTela();
    bool abre(const QString& classe, QDialog** janela = nullptr);

    TDMPrincipal& m_p;
    TVeiculoCli m_v;
    bool m_mostrada = false;
    bool m_fechando = false;
};
