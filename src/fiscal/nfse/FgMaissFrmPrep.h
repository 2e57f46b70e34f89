#pragma once
// "PREPARAR NFSE - FGMAISS" (TFrmPrepNFseFGMAISS) over TPrepNFseFGMAISS: the taker
// ("Destinatário", read-only) and the RPS with its service and values pages. The order's dispatch
// sets iCodOs, iCodCli, iTotSv, iTotDesc (cents) and iCodRps (-1: a new RPS, filled and not yet
// saved). "Salvar" is enabled exactly while the RPS has unsaved changes; closing with changes asks
// to save them.
#include "fiscal/nfse/FgMaissPrep.h"
#include "fiscal/nfse/comum/JanelaPrepNFSe.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEditValor;

class TFrmPrepNFseFGMAISS : public TJanelaPrepNFSe {
    Q_OBJECT
public:
    TFrmPrepNFseFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmPrepNFseFGMAISS() override;


    TPrepNFseFGMAISS& Prep() { return *m_prep; }
    // Shows the RPS the opener named (done when the window is first shown).
    bool AbreRps();

    QTabWidget* cxPageControl1 = nullptr;
    QLineEdit *EdtNumRps = nullptr, *EdtData = nullptr, *EdtSituacao = nullptr, *EdtAmbiente = nullptr;
    QLineEdit *EdtItem = nullptr, *EdtLocal = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    TEditValor *EdtValSv = nullptr, *EdtAlqIss = nullptr, *EdtIss = nullptr, *EdtIssRet = nullptr, *EdtPis = nullptr,
               *EdtCofins = nullptr, *EdtInss = nullptr, *EdtIrrf = nullptr, *EdtCsll = nullptr, *EdtDescIncond = nullptr,
               *EdtDescCond = nullptr, *EdtValNFSe = nullptr;
    QComboBox* CbxIssRet = nullptr;
    QCheckBox* chkNavegador = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* cxButton4 = nullptr; // "Emitir"
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QPushButton* cxButton2 = nullptr; // "Destinatário"
    QPushButton* cxButton3 = nullptr; // "Emitente"
    QPushButton* btnCarregDescrSV = nullptr;
    QPushButton* btnEditaCli = nullptr;
    QMenu* PopImpPdf = nullptr;

public slots:
    void BtnSalvarClick();
    void cxButton4Click();
    void cxButton7Click();
    void cxButton8Click();
    void cxButton9Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostra();
    // What the controls hold into the row; false after its notice when a value is refused.
    bool colhe();
    TDMPrincipal& m_p;
    std::unique_ptr<TPrepNFseFGMAISS> m_prep;
    QList<QPair<QLineEdit*, QString>> m_cliente;
    QList<QPair<TEditValor*, QString>> m_valores;
    bool m_bAberto = false;
    bool m_bMostrando = false;
};
