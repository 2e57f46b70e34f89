#pragma once
// "PREPARAR NFS-e SIGCORP" over TPrepNFSeSigCorp: the taker ("Destinatário", read-only, with
// "Alterar dados do Cliente") and the RPS with its service page (service code, the municipality
// of service and its picker, "Emitente", "Destinatário", the description) and its values page
// ("Recalcular"). The order's dispatch sets iCodOs, iCodCli, iTotSv (cents) and iCodRps (-1: a
// new RPS, filled and not yet saved). An issued or cancelled RPS is not edited; "Emitir" that
// issues the note closes the window with OK after its print offer.
#include "fiscal/nfse/comum/FrmPrepNFSeFamilia.h"
#include "fiscal/nfse/SigCorpPrep.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TJanelasNFSeZvTela;

class TFrmPrepNFSeSigCorp : public TFrmPrepNFSeFamilia {
    Q_OBJECT
public:
    TFrmPrepNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeSigCorp() override;

    TPrepNFSeSigCorp& Prep() { return *m_prep; }

    QLineEdit *EdtNumNFSe = nullptr, *EdtHash = nullptr;
    QPlainTextEdit* MemoDescricao = nullptr;
    QPushButton* Image4 = nullptr;

protected:
    bool colhe() override;
    void aposConfiguracao() override { m_prep->CriaCliente(); }

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TPrepNFSeSigCorp> m_prep;
};
