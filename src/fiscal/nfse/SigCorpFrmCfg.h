#pragma once
// "CONFIGURAÇÕES - NFS-e SIGCORP" over TCfgNFSeSigCorp: the default rates, the site's password
// (masked), the accountant's CRC (Bauru) or the issuer's CPF (Londrina), the service code and the
// test environment. The row opens in edit, so closing without saving always asks; "No" ends with
// Cancel, "Yes" with the row saved and OK.
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/SigCorpCfg.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmCfgNFSeSigCorp : public QDialog {
    Q_OBJECT
public:
    TFrmCfgNFSeSigCorp(TDMPrincipal& principal, QWidget* pai);

    TCfgNFSeSigCorp Config;
    QLineEdit *EdtSenha = nullptr, *EdtCRC = nullptr, *EdtCRCUF = nullptr, *EdtCPF = nullptr, *EdtCodSv = nullptr;
    QLabel *LblSimples = nullptr, *LblIRRF = nullptr;
    QCheckBox* ChkTeste = nullptr;
    QPushButton* BtnSalva = nullptr;

public slots:
    void BtnSalvaClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void colhe();
    TDMPrincipal& m_p;
    QList<TLigacaoNFSe> m_ligacoes;
};
