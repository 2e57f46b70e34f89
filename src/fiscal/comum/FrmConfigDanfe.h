#pragma once
// "CONFIGURAÇÕES DA NFE - DANFE": the one window of the NF-e and NFC-e settings (TConfigDanfe does
// the rows) and the hub of the other set-up windows, all opened by class name: the fill-in
// defaults (TFrmPadraoNFE with sTipo, TFrmPadraoNFCE), the header designer (TFrmMontCabNFE), the
// ICMS matrix (TFrmMatrizICMS), the set-up check (TFrmVerificaCertificado), the certificate list
// (TFrmSelCertificado, given the password typed here in its property sSenhaCert; it hands its
// choice back in the main module's sThumb, sEmi, sVenc, sCert and sNumSerie and the holder in its
// property sNomeCert), the Bematech configurations (TFrmConfigsBematech), the number voiding in its
// program-only mode (TFrmInutiNFE) and the voided ranges (TFrmVerInutilizacoes).
#include "fiscal/comum/ConfigDanfe.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmConfigDanfe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigDanfe(TDMPrincipal& principal, QWidget* pai = nullptr);

    TConfigDanfe Config;

    // The certificate chosen in a store picker of the fiscal component: its serial number (empty
    // when the user cancelled), subject and expiry; throws when the store cannot be used, which
    // leads to the certificate list after a question. This platform's store has no picker of its
    // own: left empty, the click opens the certificate list straight away.
    struct TCertificadoLoja {
        QString sNumSerie, sSujeito;
        QDate dtVencimento;
    };
    std::function<TCertificadoLoja()> SelecionaCertificadoLoja;

    // "CERTIFICADO DIGITAL"
    QToolButton* ImgCertificado = nullptr;
    QLineEdit *EdtCertSel = nullptr, *EdtCertificadora = nullptr, *EdtEmissao = nullptr, *EdtVencimento = nullptr,
              *EdtSenhaCert = nullptr;
    QComboBox* CmbTipoCert = nullptr;
    // "EMISSÃO"
    QComboBox *CmbAmbiente = nullptr, *CmbRegTri = nullptr, *CmbRegEspISSQN = nullptr;
    QLineEdit *EdtUF = nullptr, *EdtModelo = nullptr, *EdtFatorItem = nullptr, *EdtCnpjContab = nullptr;
    // Seconds a send waits for the authority's reply (NF-e and NFC-e); empty: 30.
    QLineEdit* EdtTempoResposta = nullptr;
    QCheckBox *ChkSVC = nullptr, *ChkZip = nullptr, *ChkZeroNCM = nullptr, *ChkNaoInfoAuto = nullptr;
    QPushButton* BtnVisualizarInut = nullptr;
    QTabWidget* PageControl = nullptr;
    // "Cabeçalho - DANFE"
    QLabel* ImgCabecalho = nullptr;
    QPushButton* BtnAlterarCabecalho = nullptr;
    // "ICMS x UF"
    QLineEdit* EdtUFOrigem = nullptr;
    QTableWidget *GridICMS1 = nullptr, *GridICMS2 = nullptr;
    QPushButton* BtnMatrizICMS = nullptr;
    // "NFC-e"
    QToolButton* ImgRenumNFCe = nullptr;
    QLineEdit *EdtUFNFCe = nullptr, *EdtModeloNFCe = nullptr, *EdtSerieNFCe = nullptr, *EdtNumAtualNFCe = nullptr,
              *EdtIdCSC = nullptr, *EdtCSC = nullptr, *EdtCaminhoBobina = nullptr;
    QComboBox *CmbAmbienteNFCe = nullptr, *CmbConfigBematech = nullptr;
    QRadioButton *RbTinta = nullptr, *RbBobTinta = nullptr, *RbBematech = nullptr, *RbDaruma = nullptr, *RbBob80 = nullptr;
    QPushButton *BtnConfigBematech = nullptr, *BtnPadraoNFCe = nullptr;
    QCheckBox* ChkPergEmail = nullptr;
    // "Endereços SEFAZ": the authority's addresses the emission uses, read-only
    QTableWidget* GridEnderecos = nullptr;
    QLabel* LblEnderecos = nullptr;
    // "Padrões": the sale/order, entry and return groups
    struct TGrupoNFe {
        QToolButton* ImgRenum = nullptr;
        QLineEdit *EdtSerie = nullptr, *EdtNatOpe = nullptr, *EdtNumAtual = nullptr;
        QPushButton* BtnPreenchimento = nullptr;
        QString sColunaSerie, sColunaNatOpe, sTipoPadrao;
    };
    TGrupoNFe GrupoVenda, GrupoEntrada, GrupoDevolucao;

    QPushButton *BtnSalvar = nullptr, *BtnVerificar = nullptr;
    QToolButton* BtnAjuda = nullptr;

    void CarregaConfigMP(const QString& sImpressao);
    void CarregaCabecalho();
    void CarregaStorage();
    void ImgCertificadoClick();
    void BtnSalvarClick();
    void BtnVerificarClick();
    // A click on a group's number field.
    void CarregaNumero(TGrupoNFe& g);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaCertificado(class QGridLayout* lay);
    void montaEmissao(QGridLayout* lay);
    QWidget* montaCabecalho();
    QWidget* montaICMS();
    QWidget* montaNFCe();
    QWidget* montaPadroes();
    QWidget* montaEnderecos();
    void mostraEnderecos();
    void montaGrupo(TGrupoNFe& g, class QGroupBox* grp);
    void mostra();
    void mostraNumeroNFCe();
    void mostraICMS();
    void renumera(const QString& sModelo);
    void atualizaBotoes();
    bool postaAntesDeAbrir();
    TDMPrincipal& m_p;
    int m_iCodCtrImpMP = -1;
    bool m_mostrando = false;
    bool m_aberta = false;
};
