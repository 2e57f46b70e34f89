#pragma once
// "CONFIGURAÇÕES SAT": the one settings row in the group "DADOS DE CONFIGURAÇÃO" (each edit named
// after its column, limited to its width; the activation code shown as "*"), the group
// "IMPRESSÃO" with its four models, this computer's Bematech set-up and the roll printer's path,
// and the buttons "&Salvar" (enabled while the row is edited), "Informações" and "Testar
// comunicação com o  SAT". Closing binds the Bematech set-up named; unsaved edits are dropped.
// Opened after its right (TConfigSAT::PodeAbrir). Rules: TConfigSAT. TFrmInformaAssinatura
// takes the software house's signature pasted.
#include "fiscal/sat/ConfigSAT.h"

#include <QDialog>

#include <memory>

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmConfigSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmConfigSAT() override;

    QLineEdit *CM_NUM_CAIXA = nullptr, *CM_COD_ATIV = nullptr, *CM_CMH_DLL = nullptr, *CM_ASS_SWH = nullptr;
    QLineEdit *CM_ENV_MAIL_SAT = nullptr, *CM_CMH_IMP_BOB = nullptr, *CM_CFOP_PROD = nullptr, *CM_CFOP_SV = nullptr;
    QComboBox *CM_REG_TRI = nullptr, *CM_REG_ISSQN = nullptr, *CM_IND_RAT_ISSQN = nullptr, *CM_VER_SAO = nullptr;
    QComboBox* CmbBematech = nullptr;
    QRadioButton *RbTinta = nullptr, *RbBematech = nullptr, *RbDaruma = nullptr, *RbBobina = nullptr;
    QPushButton *BtnSalvar = nullptr, *BtnInformacoes = nullptr, *BtnTestar = nullptr, *BtnDLL = nullptr;
    QPushButton *BtnAssinatura = nullptr, *BtnAssociar = nullptr, *BtnPadroes = nullptr, *BtnBematech = nullptr;

    int iCodCtrImpMP = 0;
    bool bEditando = false; // the row edited or inserted: "&Salvar" enabled
    // The row as the window shows it.
    TCfgSAT Linha() const;
    // The file the DLL dialog answers in tests (empty: ask the user).
    QString sArquivoDLL;

public slots:
    void BtnSalvarClick();
    void BtnTestarClick();
    void BtnAssociarClick();
    void BtnDLLClick();
    void BtnAssinaturaClick();
    void BtnInformacoesClick();
    void BtnPadroesClick();
    void BtnBematechClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostra();
    void editando();
    void carregaBematech();
    TDMPrincipal& m_p;
    TConfigSAT m_cfg;
    TCfgSAT m_linha;
    bool m_carregando = false;
};

class TFrmInformaAssinatura : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInformaAssinatura(TDMPrincipal& principal, QWidget* parent = nullptr);
    QPlainTextEdit* MemoAssinatura = nullptr;
    QString Memo; // the signature the dialog gives back, cleaned; empty after "Cancelar"

public slots:
    void BtnOKClick();
    void BtnCancelarClick();

private:
    TDMPrincipal& m_p;
};
