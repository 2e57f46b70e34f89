#pragma once
// The RPS preparation window "PREPARAR NFS-e": the taker ("Destinatário") and the RPS with its
// service and values pages over TPrepNFSeZv, which does the work. "Salvar" is enabled exactly
// while the RPS has unsaved changes.
#include "fiscal/nfse/comum/TomadorRpsNFSe.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class IJanelasNFSeZv;
class TDMPrincipal;
class TEditValor;
class TJanelasNFSeZvTela;
class TPrepNFSeZv;

class TFrmPrepNFSeZv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
public:
    // The operations' boxes and waits go to janelas (the program's own boxes when null).
    TFrmPrepNFSeZv(TDMPrincipal& principal, QWidget* parent = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeZv() override;

    int iCodOs = -1;
    TPrepNFSeZv& Prep() { return *m_prep; }
    // Shows the RPS of the order (Abre of TPrepNFSeZv); false when there is none to show.
    bool AbreOrdem(int iCodOsOrdem);

    QTabWidget* cxPageControl1 = nullptr;
    QPushButton* cxButton22 = nullptr; // "Cliente"
    QPushButton* cxButton21 = nullptr; // "Seguradora"
    QGroupBox* GrpCliente = nullptr;   // "DADOS DO CLIENTE NA NFS-e"
    QGroupBox* GrpSeguradora = nullptr;
    QLabel* LblTomador = nullptr;
    QPushButton* btnEditaCli = nullptr;  // "Alterar dados do Cliente"
    QLabel* LblSeguradora = nullptr;
    QPushButton* cxButton20 = nullptr;   // "Alterar dados da Seguradora"
    QLineEdit* EdtNumRps = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QComboBox* CbxTipoRps = nullptr;
    QLineEdit* EdtDataEmi = nullptr;
    QLineEdit* EdtHoraEmi = nullptr;
    QLineEdit* EdtProtocolo = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QComboBox* CbxNatureza = nullptr;
    QCheckBox* ChkRegEsp = nullptr;
    QCheckBox* ChkSimples = nullptr;
    QCheckBox* ChkIncentivo = nullptr;
    QComboBox* CbxRegime = nullptr;
    QLineEdit* EdtItemLista = nullptr;
    QLineEdit* EdtCodTrib = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QToolButton* Image4 = nullptr;     // the municipality picker
    QPushButton* cxButton3 = nullptr;  // "Emitente"
    QPushButton* cxButton2 = nullptr;  // "Destinatário"
    QPlainTextEdit* MemoDiscr = nullptr;
    QPushButton* btnCarregDescrSV = nullptr;
    QComboBox* CbxIssRet = nullptr;
    QComboBox* CbxExigIss = nullptr;
    QLabel* LblExigIss = nullptr;
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QCheckBox* chkNavegador = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* cxButton4 = nullptr; // "Emitir"
    QToolButton* BtnInstrucoes = nullptr; // the help menu

    // What the description button's menu does ("Sem Preço" / "Com Preço").
    void CarregaDescricao(bool bComPreco);

public slots:
    void BtnSalvarClick();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton7Click();
    void cxButton8Click();
    void cxButton9Click();
    void cxButton21Click();
    void cxButton22Click();
    void btnCarregDescrSVClick();
    void btnEditaCliClick();
    void cxButton20Click();
    void Image4Click();
    void cxButton3Click();
    void cxButton2Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void ligaControles();
    void atualizaSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TPrepNFSeZv> m_prep;
    TomadorRpsNFSe::TAbaTomador m_abaTomador;
    bool m_mostrando = false;
    QList<QPair<TEditValor*, QString>> m_valores; // the value editors and their columns
};

// The entry point of the service order's options: the preparation of the order's RPS, shown
// modally over pai (the settings row must exist: the caller opens the settings window first).
// The window's result, -1 when there was no RPS to show.
int AbrePreparacaoNFSeZv(TDMPrincipal& principal, int iCodOs, QWidget* pai);
