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

// What the hand-built families' preparation windows share: the opener's properties, the bar,
// the taker page, the bound controls and the first show that opens the RPS named.
class TFrmPrepNFSeFamilia : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(qint64 iTotSv MEMBER iTotSv)
    Q_PROPERTY(qint64 iTotDesc MEMBER iTotDesc)
    Q_PROPERTY(int iCodRps MEMBER iCodRps)
public:
    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0;
    int iCodRps = -1;

    // Shows the RPS the opener named (done when the window is first shown).
    bool AbreRps();

    QPushButton* BtnSalvar = nullptr;
    QPushButton* cxButton4 = nullptr; // "Emitir"
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* btnEditaCli = nullptr;

protected:
    TFrmPrepNFSeFamilia(TDMPrincipal& principal, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    // The family's RPS from the opener's fields; its customer; whether it has unsaved changes.
    virtual bool abre() = 0;
    virtual QVariant codCliente() const = 0;
    virtual bool editando() const = 0;
    // The controls and the taker page from the RPS; "Salvar" enabled exactly while editing.
    void mostra();
    TDMPrincipal& m_p;
    QList<TLigacaoBetha> m_ligacoes;
    QList<QPair<QLineEdit*, QString>> m_cliente;
    bool m_bAberto = false;
    bool m_bMostrando = false;
    bool m_bAlterado = false; // something typed since the last show
};

class TFrmPrepNFSeBethaBase : public TFrmPrepNFSeFamilia {
    Q_OBJECT
public:
    // janelas: the operations' boxes (the family's own when null).
    TFrmPrepNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeBethaBase() override;

    TPrepNFSeBetha& Prep() { return *m_prep; }

    QTabWidget* cxPageControl1 = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QLineEdit* EdtProtocolo = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QPushButton* cxButton2 = nullptr; // "Destinatário"
    QPushButton* cxButton3 = nullptr; // "Emitente"

public slots:
    void BtnSalvarClick();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton7Click();
    void cxButton8Click();
    void cxButton9Click();

protected:
    bool abre() override;
    QVariant codCliente() const override;
    bool editando() const override;
    void closeEvent(QCloseEvent* e) override;

private:
    void colhe();
    std::unique_ptr<TJanelasNFSeBetha> m_tela;
    std::unique_ptr<TPrepNFSeBetha> m_prep;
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
