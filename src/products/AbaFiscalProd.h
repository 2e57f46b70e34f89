#pragma once
// The "FISCAL" tab of the product register: the group "DADOS GERAIS" (NCM, CEST, origin) and the
// pages of "TRIBUTAÇÃO" (the ICMS situations, ICMS and MVA per state, interstate ICMS and FCP, the
// CFOPs, PIS, COFINS, IPI, NFC-e and SAT ICMS, fuel, the approximate taxes). The fields of the
// product row go through the register's own bindings; the lists beside the product are read
// here (ListaICMS) when the tab is shown, and their rules are TTributosProd's and TCfopProd's.
// The tax-settings dialogs and the data-repair jobs are opened by class name.
#include "products/TributosProd.h"

#include <QList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class TCadastro;
class TBeneficioProd;
class TCfopProd;
class TDMPrincipal;
class TEditValor;
class TFrmNovoCadProd;
class TGradeCadastro;
class TModeloListaProduto;

class TAbaFiscalProd : public QWidget {
    Q_OBJECT
public:
    TAbaFiscalProd(TFrmNovoCadProd& frm, TDMPrincipal& principal, QWidget* parent);
    ~TAbaFiscalProd() override;

    TTributosProd Tributos;
    TCfopProd* Cfop = nullptr;
    // The benefit codes (cBenef) by state and CST, in their grid window (BtnBeneficio).
    TBeneficioProd* Beneficio = nullptr;
    QPushButton* BtnBeneficio = nullptr;
    void BtnBeneficioClick();

    // Binds the fields of the product row (once, with the register's other bindings).
    void Liga();
    // The check boxes and the texts worked out of the row, as the register shows it.
    void MostraRegistro();
    // The product shown changed: its lists are read when the tab shows (at once when it does).
    void Carrega(int iCodEst);
    // Every list of the product read again.
    void ListaICMS();
    // The CFOP typed and not saved: asked, as the register asks of its lists.
    bool VerificaSalvar();

    // ---- "DADOS GERAIS" ----
    QLineEdit* DbEdtNCM = nullptr;
    QPushButton* BtnNCM = nullptr;
    QMenu* PopNCM = nullptr;
    QAction* DefinirNCMporgrupo1 = nullptr;
    QAction* DefinirpadraodeNCMporgrupo1 = nullptr;
    QLineEdit* DbEdtCEST = nullptr;
    QToolButton* ImgCEST = nullptr;
    QComboBox* DbCmbOrigem = nullptr;
    QComboBox* DbCmbAtivSN = nullptr; // CM_CATIV_SN
    QPushButton* BtnOrigem = nullptr;

    QTabWidget* PgFiscal = nullptr;     // "TRIBUTAÇÃO" and "Total Aproximado de Tributos"
    QTabWidget* PgTributacao = nullptr;
    // ---- "ICMS" ----
    QTableView* DbGridTributos = nullptr;
    QStandardItemModel* QryTribProd = nullptr;
    QPushButton* BtnIncluirTrib = nullptr;
    QPushButton* BtnAlterarTrib = nullptr;
    QPushButton* BtnExcluirTrib = nullptr;
    QPushButton* BtnPadraoTrib = nullptr;
    QPushButton* BtnIcmsTodos = nullptr;
    QPushButton* BtnIcmsNovos = nullptr;
    TEditValor* DbEdtIVA = nullptr;
    QPushButton* btnIVA = nullptr;
    QPushButton* LblAntigos = nullptr;
    QPushButton* BtnDefAlq = nullptr;
    // ---- the per-state tables ----
    struct TGradeUF {
        TCadastro* cad = nullptr;
        TModeloListaProduto* modelo = nullptr;
        TGradeCadastro* grade = nullptr;
    };
    TGradeUF GradesIcmsUF[3];
    TGradeUF GradesMVA[3];
    TGradeUF GradesFCP[3];
    TGradeUF GradeInter;
    QPushButton* BtnCriaIcmsUF = nullptr;
    QPushButton* BtnExcluiIcmsUF = nullptr;
    QPushButton* BtnMatriz = nullptr;
    QPushButton* BtnCriaMVA = nullptr;
    QPushButton* BtnExcluiMVA = nullptr;
    QComboBox* DbCmbUsaFCP = nullptr;
    QComboBox* DbCmbUsaICMSInter = nullptr;
    QPushButton* BtnFCPPadrao = nullptr;
    QPushButton* BtnInterPadrao = nullptr;
    // ---- "CFOP" ----
    TGradeCadastro* dbGridCFOP = nullptr;
    TModeloListaProduto* QryCFOP = nullptr;
    QPushButton* BtnNovoCFOP = nullptr;
    QPushButton* BtnSalvarCFOP = nullptr;
    QPushButton* BtnCancelarCFOP = nullptr;
    QPushButton* BtnExcluirCFOP = nullptr;
    QPushButton* BtnOpcoesCFOP = nullptr;
    QMenu* PopCFOP = nullptr;
    QList<QAction*> AcoesCFOP; // the seven entries, in the menu's order
    QLineEdit* EdtCFOPNovo = nullptr; // "CFOP padrão para novos produtos"
    QPushButton* btnCFOPPdrNovo = nullptr;
    // ---- the seven taxes, in TTributosProd::Impostos' order ----
    struct TGrupoImposto {
        QCheckBox* chkUsar = nullptr;
        QPushButton* btnPadrao = nullptr;
        QPushButton* btnDefinir = nullptr;
        QPushButton* btnExcluir = nullptr;
        QPushButton* btnMarca = nullptr;
        QPushButton* btnDesmarca = nullptr;
        QLabel* lblEspecifico = nullptr; // the product's own row, read-only
    };
    QList<TGrupoImposto> Grupos;
    QComboBox* DbCmbCSOSNNFCe = nullptr;
    QLineEdit* wwDBEdit77 = nullptr; // the SAT CF-e's own CFOP
    // ---- "Combustíveis" ----
    QLabel* LblCombustivel = nullptr;
    QPushButton* BtnDefinirCombustivel = nullptr;
    QPushButton* BtnExcluirCombustivel = nullptr;
    // ---- "Total Aproximado de Tributos" ----
    TEditValor* DbEdtPorCntTrib = nullptr;
    QLineEdit* DbEdtFonteTrib = nullptr;
    QPushButton* BtnCarregarTrib = nullptr;
    QPushButton* BtnCarregarTodos = nullptr;
    QPushButton* BtnDefinirPorc = nullptr;
    QPushButton* BtnTabIBPT = nullptr;

    // Asks a text in an input box (the window's), scripted in tests.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, const QString& sPadrao, QString& sValor)> InformeTexto;

public slots:
    void BtnIncluirTribClick();
    void BtnAlterarTribClick();
    void BtnExcluirTribClick();
    void BtnPadraoTribClick();
    void BtnIcmsTodosClick();
    void BtnIcmsNovosClick();
    void btnIVAClick();
    void LblAntigosClick();
    // "Def. alíquotas": one registered ICMS rate for many products (TFrmDefAlq), under right 123.
    void BtnDefAlqClick();
    void CriaTabela(TTributosProd::TTabelaUF tabela);
    void ExcluiTabela(TTributosProd::TTabelaUF tabela);
    void DbCmbUsaFCPCloseUp();
    void DbCmbUsaICMSInterCloseUp();
    void BtnNovoCFOPClick();
    void BtnSalvarCFOPClick();
    void BtnCancelarCFOPClick();
    void BtnExcluirCFOPClick();
    void btnCFOPPdrNovoClick();
    void OpcaoCFOP(int iOpcao);
    void ChkUsarClick(int iImposto);
    void BtnPadraoClick(int iImposto);
    void BtnDefinirClick(int iImposto);
    void BtnExcluirClick(int iImposto);
    void BtnMarcaClick(int iImposto, bool bMarca);
    void BtnDefinirCombustivelClick();
    void BtnExcluirCombustivelClick();
    void ImgCESTClick();
    void DefinirNCMporgrupo1Click();
    void DefinirpadraodeNCMporgrupo1Click();
    void BtnOrigemClick();
    void BtnCarregarTribClick();
    void BtnCarregarTodosClick();
    void BtnDefinirPorcClick();
    void BtnTabIBPTClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* montaDadosGerais();
    QWidget* montaIcms();
    QWidget* montaTabelaUF(TGradeUF (&grades)[3], const char* sNome, TTributosProd::TTabelaUF tabela);
    QWidget* montaInter();
    QWidget* montaCfop();
    QWidget* montaBeneficio();
    QWidget* montaImpostos(std::initializer_list<TTributosProd::TImposto> impostos, QWidget* extra = nullptr);
    QWidget* montaCombustivel();
    QWidget* montaTribAprox();
    TGradeUF criaGrade(QWidget* pai, const QString& nome, const QString& sTabela, const QString& sChave,
                       const QStringList& campos, const QString& sOrdem, const QString& sFiltro, const QVariantMap& parametros,
                       const QList<QPair<QString, QString>>& titulos, const QStringList& editaveis);
    void carregaGrade(TGradeUF& g, int iCodEst);
    void ajustaBotoesCfop();
    int situacaoSelecionada() const;
    // The common guard: a product, an active one, then the pending changes settled.
    bool guarda();
    bool haProduto();
    // A job of the data-repair window over every product, then the product read again and the
    // closing notice.
    void manut(const QList<QPair<const char*, QVariant>>& propriedades, bool bConcluido = true);
    int abre(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades = {}, bool bEsmaece = true);
    void releProduto();
    QString texto(const QString& sTitulo, const QString& sPrompt, const QString& sPadrao, bool* ok);

    TFrmNovoCadProd& m_frm;
    TDMPrincipal& m_p;
    int m_iCodEst = 0;
    bool m_carregado = false;
};
