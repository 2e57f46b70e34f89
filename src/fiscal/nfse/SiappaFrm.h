#pragma once
// The windows of the Siappa family:
// - TFrmCfgNFSeSiappa "CONFIGURAÇÕES NFS-E SIAPPA" over TCfgNFSeSiappa, with the pre-note loader
//   TFrmCarregaPreNotaSiappa "CARREGA PRÈ-NOTAS"; closing always asks to save (the row is held in
//   edit), a refused save keeps the window open, "No" ends with Cancel;
// - TFrmPrepNFSeSiappa "PREPARAR NFS-e SIAPPA" over TPrepNFSeSiappa (the order's dispatch sets
//   iCodOs, iCodCli, iTotSv in cents and iCodRps, -1 for a new RPS);
// - TFrmCtrNFSeSIAPPA "CONTROLE DE NFS-E SIAPPA", the family's control list on the common frame:
//   the month box sets the period without filtering, the list follows at the next Enter or
//   picker change; the frame's administrative menu offers "Preparado" only, behind the support
//   password.
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "fiscal/nfse/comum/FrmCtrNFSe.h"
#include "fiscal/nfse/comum/JanelaPrepNFSe.h"
#include "fiscal/nfse/SiappaCfg.h"
#include "fiscal/nfse/SiappaPrep.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TEditValor;

// On the families' settings window base; each control writes its column as the user changes it.
class TFrmCfgNFSeSiappa : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    TFrmCfgNFSeSiappa(TDMPrincipal& principal, QWidget* pai);

    TCfgNFSeSiappa Config;
    QCheckBox *ChkTeste = nullptr, *ChkEmail = nullptr;
    QComboBox* CbxLocalRetencao = nullptr;
    QLineEdit *EdtUsuario = nullptr, *EdtSenha = nullptr, *EdtCodAtividade = nullptr, *EdtInscSeq = nullptr;
    QLineEdit *EdtFonte = nullptr, *EdtUF = nullptr, *EdtMunicipio = nullptr;
    TEditValor *EdtAliquota = nullptr, *EdtPorTrib = nullptr;
    QPushButton* BtnCarregarPreNotas = nullptr;

public slots:
    void BtnCarregarPreNotasClick();
    void reject() override { close(); }

protected:
    // The registration and the service item are whole numbers the provider reads: one typed with
    // a point or a letter is refused naming its field (the row would keep none, sent as 0).
    bool confereTela() override;
};

class TFrmCarregaPreNotaSiappa : public QDialog {
    Q_OBJECT
public:
    TFrmCarregaPreNotaSiappa(TDMPrincipal& principal, QWidget* pai);
    QPlainTextEdit* MemoRelatorio = nullptr;
    QPushButton* BtnCarrega = nullptr;

public slots:
    void BtnCarregaClick();
    // Loads the file chosen (what the button does after its dialog).
    void CarregaArquivo(const QString& sArquivo);

private:
    TDMPrincipal& m_p;
};

class TFrmPrepNFSeSiappa : public TJanelaPrepNFSe {
    Q_OBJECT
public:
    // janelas: the operations' boxes (the program's own when null).
    TFrmPrepNFSeSiappa(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeSiappa() override;


    TPrepNFSeSiappa& Prep() { return *m_prep; }
    bool AbreRps();

    QLineEdit *EdtCodAtividade = nullptr, *EdtResumo = nullptr, *EdtFonte = nullptr, *EdtValorTrib = nullptr;
    QLineEdit *EdtData = nullptr, *EdtHora = nullptr, *EdtCodPreNota = nullptr, *EdtSituacao = nullptr, *EdtCodValidacao = nullptr,
              *EdtNumero = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    TEditValor *EdtServicos = nullptr, *EdtDeducoes = nullptr, *EdtAliquota = nullptr, *EdtPorTrib = nullptr;
    QComboBox* CbxLocalRetencao = nullptr;
    QPushButton *BtnSalvar = nullptr, *BtnEmitir = nullptr, *BtnImprimir = nullptr, *BtnConfiguracao = nullptr, *BtnExcluir = nullptr;
    QPushButton *btnCarregDescrSV = nullptr, *btnEditaCli = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnEmitirClick();
    void BtnImprimirClick();
    void BtnConfiguracaoClick();
    void BtnExcluirClick();
    void ComValores1Click();
    void SemValores1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void colhe();
    TDMPrincipal& m_p;
    std::unique_ptr<IJanelasNFSeZv> m_tela;
    std::unique_ptr<TPrepNFSeSiappa> m_prep;
    bool m_bAberto = false;
    bool m_bMostrando = false;
};

class TFrmCtrNFSeSIAPPA : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSeSIAPPA(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeSIAPPA() override;

    // The settings' button, under the family's own name (the others are the frame's).
    QPushButton* BtnConfiguracao = nullptr;

    void BtnImprimirClick();
    void BtnConsultarClick();
    void BtnCancelarClick();
    // The client, made on first use (every cancellation makes a fresh one).
    TFrmNFSeSiappa& Cliente();
    // What shows the page in the program (the print-page window by default).
    std::function<bool(const QString& sURL)> MostraPagina;

private:
    QVariantMap linhaAtual() const;
    void escolheImpressao(const QString& sURL);
    std::unique_ptr<IJanelasNFSeZv> m_tela;
    IJanelasNFSeZv* m_janelas;
    std::unique_ptr<TFrmNFSeSiappa> m_cliente;
};

extern const TListaNFSe kListaNFSeSiappa;
