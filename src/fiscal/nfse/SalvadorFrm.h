#pragma once
// Salvador's windows: the boxes (TFrmMsgNfseSalvador, the countdown; TFrmMsgRetornoNfseSalvador,
// the provider's messages), the settings "CONFIGURAÇÕES NFS-E SALVADOR" over TCfgNFSeSalvador
// (with the logo of the notes it prints from their XML), and "PREPARAR NFS-e SALVADOR" over
// TPrepNFSeSalvador.
#include "fiscal/nfse/FrmMsgNfseZv.h"
#include "fiscal/nfse/comum/JanelaPrepNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/SalvadorPrep.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "fiscal/nfse/comum/TomadorRpsNFSe.h"

#include <QDialog>
#include <QVariantMap>

#include <memory>

class IMensagens;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TFrmMsgNfseSalvador : public TFrmMsgNfseZv {
    Q_OBJECT
public:
    TFrmMsgNfseSalvador(TDMPrincipal& principal, QWidget* parent);
};

class TFrmMsgRetornoNfseSalvador : public TFrmMsgRetornoNfseZv {
    Q_OBJECT
public:
    TFrmMsgRetornoNfseSalvador(TDMPrincipal& principal, QWidget* parent);
};

// The family's boxes over pai.
class TJanelasNFSeSalvador : public TJanelasNFSeZvTela {
public:
    TJanelasNFSeSalvador(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TJanelasNFSeSalvador() override;
    void Progresso(const QString& sTexto) override;
    void FimProgresso() override;
    void Retorno(const TRetornoNFSeZv& retorno) override;

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
    TFrmMsgNfseZv* m_caixa = nullptr;
};

// The settings row (key 1) edited as a copy: a missing one made with the defaults and the
// company's municipality, an existing one following the company's municipality; Posta checks
// (certificate, state, expiry through its last day, certificate kind, Simples, series, RPS type, a
// lowered counter, the certificate's password opening the chosen certificate) and writes in one
// unit of work. The portal password and the certificate's are stored encrypted.
class TCfgNFSeSalvador : public TCfgNFSeFamilia {
public:
    TCfgNFSeSalvador(TDMPrincipal& principal, IMensagens* mensagens = nullptr);
    // The certificate chosen (a PFX of the store): holder, serial, dates, description.
    void DefineCertificado(const QString& sSubjectCN, const QString& sSerie, const QString& sThumb, const QDate& dEmissao,
                           const QDate& dVencimento);

protected:
    bool confere() override;
    QVariant valorGravado(const QString& c) const override;
};

// On the families' settings window base; each control writes its column as the user changes it.
// Closing with changes asks to save: a refused save keeps the window open; the window ends with
// OK once the row is stored, so the opener goes on to the preparation.
class TFrmCfgNFSeSalvador : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    TFrmCfgNFSeSalvador(TDMPrincipal& principal, QWidget* pai);
    TCfgNFSeSalvador Config;
    QPushButton* BtnCertificado = nullptr;
    QWidget* Campo(const char* sColuna) const;

public slots:
    void BtnCertificadoClick();

    // Escape and the close box alike ask to save what changed.
    void reject() override { close(); }

private:
    QList<QPair<QWidget*, QString>> m_campos;
};

class TFrmPrepNFSeSalvador : public TJanelaPrepNFSe {
    Q_OBJECT
public:
    TFrmPrepNFSeSalvador(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeSalvador() override;
    std::unique_ptr<TPrepNFSeSalvador> Prep;
    QPushButton *BtnSalvar = nullptr, *BtnEmitir = nullptr, *BtnImprimir = nullptr, *BtnConfig = nullptr, *BtnExcluir = nullptr,
                *BtnRecalcular = nullptr, *BtnDescricao = nullptr, *BtnEmitente = nullptr, *BtnDestinatario = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QToolButton* BtnMunicipio = nullptr;
    // The pages "Destinatário" (the taker, TomadorRpsNFSe) and "SERVIÇO"; the help menu.
    QTabWidget* PageControl = nullptr;
    QToolButton* BtnInstrucoes = nullptr;
    QWidget* Campo(const char* sColuna) const;
    void Mostra();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void colhe();
    void fecha();
    bool m_bFechou = false;
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeSalvador> m_tela;
    QList<QPair<QWidget*, QString>> m_campos;
    TomadorRpsNFSe::TAbaTomador m_abaTomador;
    bool m_bAberto = false;
};
