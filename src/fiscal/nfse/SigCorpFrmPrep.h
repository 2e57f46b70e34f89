#pragma once
// "PREPARAR NFS-e SIGCORP" over TPrepNFSeSigCorp: the taker ("Destinatário", read-only, with
// "Alterar dados do Cliente") and the RPS with its service page (service code, the municipality
// of service and its picker, "Emitente", "Destinatário", the description) and its values page
// ("Recalcular"). The order's dispatch sets iCodOs, iCodCli, iTotSv (cents) and iCodRps (-1: a
// new RPS, filled and not yet saved). An issued or cancelled RPS is not edited; "Emitir" that
// issues the note closes the window with OK after its print offer.
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/SigCorpPrep.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TJanelasNFSeZvTela;

class TFrmPrepNFSeSigCorp : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(qint64 iTotSv MEMBER iTotSv)
    Q_PROPERTY(qint64 iTotDesc MEMBER iTotDesc)
    Q_PROPERTY(int iCodRps MEMBER iCodRps)
public:
    TFrmPrepNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeSigCorp() override;

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0; // not used by the family
    int iCodRps = -1;

    TPrepNFSeSigCorp& Prep() { return *m_prep; }
    bool AbreRps();

    QLineEdit *EdtSituacao = nullptr, *EdtMunicipio = nullptr, *EdtNumNFSe = nullptr, *EdtHash = nullptr;
    QPlainTextEdit* MemoDescricao = nullptr;
    QPushButton *BtnSalvar = nullptr, *cxButton4 = nullptr, *cxButton5 = nullptr, *cxButton7 = nullptr, *cxButton8 = nullptr,
                *cxButton9 = nullptr, *cxButton2 = nullptr, *cxButton3 = nullptr, *btnEditaCli = nullptr, *Image4 = nullptr;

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
    // The controls into the row; false (after the notice) when the row may not be edited.
    bool colhe();
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TPrepNFSeSigCorp> m_prep;
    QList<TLigacaoBetha> m_ligacoes;
    QList<QPair<QLineEdit*, QString>> m_cliente;
    bool m_bAberto = false;
    bool m_bMostrando = false;
    bool m_bAlterado = false;
};
