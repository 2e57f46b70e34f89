#pragma once
// The ICMS page of a product line of the NF-e being prepared (tab "ICMS" of the line's detail
// pages in TFrmNovoPrepNFE). It holds the fields of every situation code but shows, for the line
// shown, only the tabs and panels that its regime and code use, so the user fills exactly what
// the document will carry:
// - the regime choice ("Simples Nacional" / "Tributação Normal", CM_REG_TRI "S"/"N") above the
//   CST list (TAB_SITU_TRIB "NORMAL", CM_CST) or the CSOSN list ("SIMPLES", CM_CSOSN);
// - the tabs "ICMS", "ICMS ST", "CRÉDITO ICMS" and "DESONERAÇÃO ICMS" with their panels, laid out
//   by the code (MostraCamposNormal / MostraCamposSimples), the first shown tab made current
//   when the current one is hidden;
// - a code chosen in a list takes that code's values from the product's tax row
//   (TRegrasICMSNFe::CarregaSituTrib) and lays the page out again;
// - "Sem MVA" and "MVA ajustada" store "S"/"N" and recompute the ST with the line's base.
// The page holds no rule: the values come from the rule classes of TPrepNFe. Each change of the
// line ends in LinhaAlterada, on which the window recomputes and saves the line (18.117's
// before-post) and refreshes its grid; a document whose edit guard refuses stays read only (see
// TCamposLinhaNFe).
#include "fiscal/nfe/preparacao/FrmPaginaLinhaNFe.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <map>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPrepNFe;
class TRegistroNFe;

class TPaginaICMSNFe : public QWidget {
    Q_OBJECT
public:
    TPaginaICMSNFe(TPrepNFe& prep, QWidget* parent = nullptr);

    // The line whose ICMS the page shows (nullptr: nothing shown, disabled). The page is laid out
    // again only when the line, its regime or its code differ from the last laid out.
    void MostraLinha(TRegistroNFe* linha);
    TRegistroNFe* Linha() const { return m_campos.Linha(); }

    // The layout (the window's operations of the same names).
    void OcultaCamposICMSProdutos();
    void MostraCamposICMSProduto();
    void MostraCamposNormal(const QString& sSituacao);
    void MostraCamposSimples(const QString& sSituacao);

    // The NFC-e's page: the regime and the code lists give way to the option group of the codes
    // an NFC-e line of its regime may carry, bound to CM_CST (where the NFC-e keeps a CSOSN too):
    // "00", "20", "40", "41", "60" for a line of the normal regime (GrpSituNFCe), "101", "102",
    // "103", "300", "400", "500", "900" for one of the Simples Nacional (GrpSituNFCeSimples); a
    // code chosen there lays the page out again and keeps the line's values.
    void DefineNFCe();
    QWidget* GrpSituNFCe = nullptr;
    QWidget* GrpSituNFCeSimples = nullptr;

    // The key of the line laid out; -1 forces a new layout.
    int iCodScroll = -1;

    QWidget* wwRadioGroup1;
    QRadioButton* RdbSimplesNacional;
    QRadioButton* RdbTributacaoNormal;
    QWidget* PnlSituNormal;
    QComboBox* dbLookSituProdNormal;
    QWidget* PnlSituSimples;
    QComboBox* DbLookSituProdSimples;
    QTabWidget* cxPageImpostos;
    QWidget* TabICMS;
    QWidget* TabICMSST;
    QWidget* TabCredICMS;
    QWidget* TabDesoICMS;
    QWidget* pnlModBcICMS;
    QWidget* PnlReduBcICMS;
    QWidget* PnlAliquotaICMS;
    QWidget* PnlBcOperPropriaICMS;
    QWidget* PnlICMS;
    QWidget* PnlBCICMS;
    QWidget* pnlDiferimentoICMS;
    QWidget* pnlModBcICMSST;
    QWidget* PnlReduBcICMSST;
    QWidget* PnlAdicICMSST;
    QWidget* PnlAliquotaICMSST;
    QWidget* PnlUFICMSST;
    QWidget* PnlICMSSTRetAnt;
    QWidget* PnlICMSST;
    QWidget* PnlBCICMSST;
    QWidget* PnlBCICMSUF;
    QWidget* PnlAliquotaCredito;
    QWidget* PnlDesoneraICMS;
    QCheckBox* chkSemMVA;
    QCheckBox* chkMVAAjust;
    QPushButton* BtnFazerCalculo;

signals:
    // A value of the line changed (written to the row, not saved).
    void LinhaAlterada();

private:
    void RegimeEscolhido(bool bSimples);
    void Alterou();
    void OcultaTudo();
    void Mostra(const QString& sSituacao, bool bSimples);
    void MostraRegime();
    QString Disposicao() const;
    void MostraNFCe();
    QWidget* grupoNFCe(const QString& sTitulo, const char* sNome, const char* sPrefixo, std::initializer_list<const char*> codigos);
    // The code the line carries: an NFC-e line's in CM_CST whatever its regime; an NF-e line's
    // CSOSN in the Simples, else its CST.
    QString codigoLinha(const TRegistroNFe& linha) const;

    TPrepNFe& m_prep;
    TCamposLinhaNFe m_campos;
    QString m_sDisposicao; // regime and code of the layout shown
    std::map<QString, QWidget*> m_paineis;
    bool m_bNFCe = false;
    std::map<QString, QRadioButton*> m_situacoesNFCe;
};
