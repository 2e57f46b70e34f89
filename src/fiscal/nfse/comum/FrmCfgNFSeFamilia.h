#pragma once
// The settings window the IPM and Acessor Público families share, each family giving its lists
// and its own fields, over TCfgNFSeFamilia (closing asks to save; a "No", or a refused save of a
// row never stored, ends with Cancel), and the families' manual pages.
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/comum/AliquotasNFSe.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TEditValor;

namespace FamiliasSimplesNFSe {
// The maker's step-by-step page of a topic (181 settings, 182 cancel) in the computer's browser.
void AbreManual(TDMPrincipal& principal, int iTopico);
// The instructions button's menu: "Manual passo-a-passo" > "Cancelar NFS-e", "Configurar NFS-e".
void LigaManual(TDMPrincipal& principal, QToolButton* botao, QWidget* pai);
// The taker page's (label, column) boxes of the families' preparation windows.
QList<QPair<const char*, const char*>> CamposTomador();
} // namespace FamiliasSimplesNFSe

// The base of the families' settings windows over a settings row on the frame: the controls
// bound to their columns shown and taken back, the counter's box, "Salvar" enabled while there is
// something to save, and the question on closing with changes (by default a refused save of a row
// never stored ends with Cancel, as does a "No"; m_fecho tells where a family's window differs).
class TJanelaCfgNFSe : public QDialog {
    Q_OBJECT
public:
    QLineEdit* EdtNumRps = nullptr;
    QPushButton* BtnSalva = nullptr;

    // The group "LOGO" of the windows whose family prints its notes from their XML (grupoLogo):
    // the logo shown and "Selecionar", which writes the file chosen (EscolheLogo: the open dialog
    // unless replaced) as the prints' logo.
    QPushButton* btnSelLogoNfse = nullptr;
    QLabel* ImgLogoNfse = nullptr;
    std::function<QString()> EscolheLogo;
    void btnSelLogoNfseClick();
    void CarregaLogo();

public slots:
    // The row saved when there is something to save; false when nothing was saved.
    bool BtnSalvaClick();

protected:
    // cfg: the derived window's settings row (bound here, used once the window is built).
    TJanelaCfgNFSe(TDMPrincipal& principal, QWidget* pai, TCfgNFSeFamilia& cfg);
    // The counter's box EdtNumRps bound to CM_NUM_RPS_ATU.
    void ligaNumRps();
    // The group "LOGO" (the logo as stored and "Selecionar"), under pai.
    QGroupBox* grupoLogo(QWidget* pai);
    // A control bound to a column of the row: a text (trimmed both ways when bApara), a list's
    // code, a box of "1"/"2", a value, a date shown as "DD/MM/YYYY" and never taken back.
    TLigacaoNFSe ligaTexto(QLineEdit* e, const char* coluna, bool bApara = false);
    TLigacaoNFSe ligaCombo(QComboBox* c, const char* coluna);
    TLigacaoNFSe ligaSimNao(QCheckBox* c, const char* coluna);
    TLigacaoNFSe ligaValor(TEditValor* e, const char* coluna);
    TLigacaoNFSe ligaData(QLineEdit* e, const char* coluna);
    // A box ticked when marcada(value) holds (by default: the value is sim), storing sim or nao.
    TLigacaoNFSe ligaCaixa(QCheckBox* c, const char* coluna, const char* sim, const char* nao,
                           std::function<bool(const QString&)> marcada = {});
    // "Habilitar ambiente de testes": ticked unless the row says production ("P"), "T" or "P".
    TLigacaoNFSe ligaAmbiente(QCheckBox* c);
    // The "VALORES" page: the ISS situation (situacoesIss) and a box per (label, column) rate, in
    // the order given, each checked as a rate (the ISS column's as the ISS).
    QWidget* paginaValores(QWidget* pai, const QList<QPair<const char*, const char*>>& situacoesIss,
                           const QList<QPair<const char*, const char*>>& aliquotas);
    void mostra();
    void colhe();
    // "SELECIONAR CERTIFICADO DIGITAL" reading the store with the row's certificate password
    // (CM_SENHA_CERT, the one typed in this window, never the NF-e settings'); when a PFX file
    // added there opened only with its own password, the row takes that one. The row chosen;
    // none when the user gave up.
    std::optional<TLinhaCertificado> escolheCertificado();
    // Each bound control writes its column as soon as the user changes it, "Salvar" following;
    // saving and closing then take nothing back, so a value set on the row meanwhile is not
    // overwritten by a control the user left alone. Called once the controls are bound.
    void colheAoAlterar();
    void closeEvent(QCloseEvent* e) override;
    // The window's own checks before a save, false after the notice: a value box whose text is no
    // number (the row would keep the stored value while the save told nothing), an RPS counter
    // typed with anything but digits (the row would keep 0).
    virtual bool confereTela();
    // A rate box the save checks (AliquotasNFSe), in the order given; its range set to the kind's.
    void aliquota(TEditValor* e, const QString& sCampo, TTipoAliquotaNFSe tipo = TTipoAliquotaNFSe::Percentual);
    // The rates' check, before the window's own: false after the notice naming the field.
    bool confereAliquotas();
    // A value box holds a text the row cannot take (no number, out of its range): the row stays as
    // it was, so "Salvar" and closing must still reach the checks that tell why.
    bool valorRecusado() const;
    // Just before the window closes, whether or not the row was saved.
    virtual void fechando() {}
    TDMPrincipal& m_p;
    QList<TLigacaoNFSe> m_ligacoes;
    QList<TCaixaAliquotaNFSe> m_aliquotas;
    bool m_bMostrando = false;
    // How closing with unsaved changes ends where a family's window differs.
    struct TFechoCfgNFSe {
        bool bRecusaFica = false;        // a save refused on closing keeps the window open
        bool bNaoDescarta = false;       // "No" drops the changes: the row read again as stored
        bool bNaoComLinhaAceita = false; // after a "No" the window ends with OK when a row is stored
        bool bSemprePergunta = false;    // closing asks even with nothing changed (the row is held in edit)
    };
    TFechoCfgNFSe m_fecho;

private:
    TCfgNFSeFamilia& m_cfg;
    bool m_bAoAlterar = false;
};

class TFrmCfgNFSeFamilia : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    TFrmCfgNFSeFamilia(TDMPrincipal& principal, QWidget* pai, const TCfgFamiliaNFSe& familia);

    TCfgNFSeFamilia Config;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSenha = nullptr;

protected:
    // The family's lists and fields: natureza, situação tributária, the service page's rows.
    void monta(const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
               const QList<QPair<const char*, const char*>>& situacoesIss, QFormLayout*& servico, QFormLayout*& abaixo);
    TLigacaoNFSe texto(QWidget* pai, QFormLayout* l, const char* rotulo, const char* coluna, int n);
};
