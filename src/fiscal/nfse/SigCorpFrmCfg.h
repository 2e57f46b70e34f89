#pragma once
// "CONFIGURAÇÕES - NFS-e SIGCORP" over TCfgNFSeSigCorp, on the families' settings window base: the
// default rates, the site's password (masked), the accountant's CRC (Bauru) or the issuer's CPF
// (Londrina), the service code and the test environment; each control writes its column as the
// user changes it. "Salvar" saves and ends with OK. The row opens in edit, so closing without
// saving always asks; "No" ends with Cancel, "Yes" with the row saved and OK, and a refused save
// (a rate that is no number) keeps the window open.
#include "fiscal/nfse/SigCorpCfg.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TFrmCfgNFSeSigCorp : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    TFrmCfgNFSeSigCorp(TDMPrincipal& principal, QWidget* pai);

    TCfgNFSeSigCorp Config;
    QLineEdit *EdtSenha = nullptr, *EdtCRC = nullptr, *EdtCRCUF = nullptr, *EdtCPF = nullptr, *EdtCodSv = nullptr;
    QLabel *LblSimples = nullptr, *LblIRRF = nullptr;
    QCheckBox* ChkTeste = nullptr;

    // Escape and the close box alike ask to save what changed.
    void reject() override { close(); }
};
