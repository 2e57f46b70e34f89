#pragma once
// "CONFIGURAÇÕES DA NFS-E PAULISTANA": the São Paulo settings row (TConfigNFSeSP) on screen, the
// certificate chosen in TFrmSelCertificado, and on closing the save question and then the send
// test. The window ends with Cancel only when the user declines to save.
#include "fiscal/nfse/ConfigNFSeSP.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDMPrincipal;
class TJanelasNFSeZvTela;

class TFrmConfigNFSESP : public QDialog {
    Q_OBJECT
public:
    // The boxes of the calls: the program's when janelas is null.
    TFrmConfigNFSESP(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmConfigNFSESP() override;

    TConfigNFSeSP Config;
    // The boxes of the send test (the program's by default).
    IJanelasNFSeZv* Janelas = nullptr;
    EmitenteNFSe::PedeTexto PedeTexto;

    QToolButton* ImgLocProd = nullptr;
    QLineEdit *EdtCertSel = nullptr, *EdtCertificadora = nullptr, *EdtEmissao = nullptr, *EdtVencimento = nullptr;
    QLineEdit *EdtUF = nullptr, *EdtMunicipio = nullptr, *EdtSenhaCert = nullptr;
    QComboBox *CmbTipoCert = nullptr, *CmbTipoTrib = nullptr, *CmbTipoRps = nullptr, *CmbSimples = nullptr;
    QLineEdit *EdtSerie = nullptr, *EdtCodSv = nullptr, *EdtAlqSv = nullptr, *EdtAlqPis = nullptr, *EdtAlqCofins = nullptr;
    QLineEdit *EdtAlqIr = nullptr, *EdtAlqInss = nullptr, *EdtAlqCsll = nullptr, *EdtPorcTrib = nullptr, *EdtFonte = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QPushButton* BtnSalva = nullptr;

    void ImgLocProdClick();
    // False (the window stays) when a check stopped the save or a number is no number.
    bool BtnSalvaClick();

protected:
    void done(int r) override;

private:
    void mostra();
    bool leTela();
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeZvTela> m_janelas;
    bool m_bMostrando = false;
    bool m_bFechando = false;
};
