#pragma once
// The preparation windows "PREPARAR NFS-e" of the Betha and Ginfes families over TPrepNFSeBetha:
// the taker ("Destinatário", read-only) and the RPS with its service and values pages. The order's
// dispatch sets iCodOs, iCodCli, iTotSv, iTotDesc (cents) and iCodRps (-1: a new RPS, filled and
// not yet saved). "Salvar" is enabled exactly while the RPS has unsaved changes.
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/BethaPrep.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TJanelasNFSeBetha;

class TFrmPrepNFSeBethaBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(qint64 iTotSv MEMBER iTotSv)
    Q_PROPERTY(qint64 iTotDesc MEMBER iTotDesc)
    Q_PROPERTY(int iCodRps MEMBER iCodRps)
public:
    // janelas: the operations' boxes (the family's own when null).
    TFrmPrepNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeBethaBase() override;

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0;
    int iCodRps = -1;

    TPrepNFSeBetha& Prep() { return *m_prep; }
    // Shows the RPS the opener named (done when the window is first shown).
    bool AbreRps();

    QTabWidget* cxPageControl1 = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QLineEdit* EdtProtocolo = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* cxButton4 = nullptr; // "Emitir"
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QPushButton* cxButton2 = nullptr; // "Destinatário"
    QPushButton* cxButton3 = nullptr; // "Emitente"
    QPushButton* btnEditaCli = nullptr;

public slots:
    void BtnSalvarClick();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton7Click();
    void cxButton8Click();
    void cxButton9Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostra();
    void colhe();
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeBetha> m_tela;
    std::unique_ptr<TPrepNFSeBetha> m_prep;
    QList<TLigacaoBetha> m_ligacoes;
    QList<QPair<QLineEdit*, QString>> m_cliente;
    bool m_bAberto = false;
    bool m_bMostrando = false;
};

class TFrmPrepNFSeBetha : public TFrmPrepNFSeBethaBase {
    Q_OBJECT
public:
    TFrmPrepNFSeBetha(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmPrepNFSeBethaBase(principal, pai, false, janelas)
    {
    }
};

class TFrmPrepNFSeGinfes : public TFrmPrepNFSeBethaBase {
    Q_OBJECT
public:
    TFrmPrepNFSeGinfes(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmPrepNFSeBethaBase(principal, pai, true, janelas)
    {
    }
};
