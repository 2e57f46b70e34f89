#pragma once
// The general product finder's work (TFrmPesqProdGeral): the main list under its filters, the
// similar, complementary and equivalent lists beside it, and the pick that hands products back to
// the opener: the list of picks (TProdutoEscolhido, with the purchase value prompt's answers in
// purchase mode), or the one product of select mode.
//
// Typed text is always a bound parameter; the user's own "%" and "_" still act as LIKE wildcards.
// A "starts with" test binds the fixed start with STARTING WITH, which walks the column's index.
// A "contains" test on the searched columns is answered through the suffix table TAB_PROD_SUF
// (kept by the database's triggers): the longest literal run of the text gives the candidates,
// and the exact LIKE decides, so the rows are those of the plain LIKE. The equivalents list
// does the same through the equivalent codes' own suffix table TAB_PROD_EQV_SUF.
//
// A finder prepares each statement once, on its first use, and runs it again with the new values
// on the later searches; each list's statement serves that list's model (run again, it is the
// model's new rows). The settings the lists read (CM_TIP_LOCAL, CM_PESQ_PROD_ZERO) are read
// again only when the settings row changed since, which a search asks in one small statement.
#include "products/AplicacoesVeiculo.h"
#include "products/ProdutoEscolhido.h"
#include "ui/ModeloConsulta.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class TDMPrincipal;

// The lists of the finder: a screenful of rows first, more as the grid scrolls. Money columns are
// shown "#,##0.00" ("Venda 2" "#0.00") and an available quantity of 0 or less in red.
class TModeloProdutos : public TModeloConsulta {
    Q_OBJECT
public:
    using TModeloConsulta::TModeloConsulta;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // The column of a field of the statement ("CM_COD_EST" ...), -1 when it has none.
    int Coluna(const QString& sCampo) const;
    // The field of a row (null when there is no such row).
    QVariant Campo(int iLinha, const QString& sCampo) const;
};

class TPesqProdGeral {
public:
    // The text-mode box CmbTipo.
    enum class TModoTexto { IniciaCom, Tem };
    // The order box, in its items' order.
    enum class TOrdem { Descricao, QtdEstoque, QtdDisp, Entradas, Saidas, ValorCompra, ValorVenda, CodLoja, CodFabricante };
    static QStringList TextosModo();  // "Inicia com", "Tem"
    static QStringList TextosOrdem(); // "Descrição", "Qtd. Estoque" ...
    static inline const QString kTodosFab = QStringLiteral("TODOS");
    static inline const QString kTodos = QStringLiteral("Todos");

    struct TFiltro {
        QString sTexto; // the search edit, as typed
        TModoTexto modo = TModoTexto::IniciaCom;
        bool bInativos = false;           // "Incluir inativos"
        QString sFabricante = kTodosFab;  // a manufacturer's name or "TODOS"
        QString sGrupo = kTodos;          // a group's description or "Todos"
        QString sSubgrupo = kTodos;
        int iCodFornec = 0;               // supplier chosen (1 or more), 0 for none
        TOrdem ordem = TOrdem::Descricao;
        TFiltroAplicacao aplicacao;       // the vehicle application tabs
    };

    explicit TPesqProdGeral(TDMPrincipal& principal);

    // The opener's options (see TFrmPesqProdGeral).
    bool bSeleciona = false;
    bool bEntraNF = false;
    bool bFiltraValor = false;
    bool bFiltraDestinacao = false;
    bool bOrcamento = false;

    // ---- the lists ---------------------------------------------------------------------------
    // The main list (Filtra). A manufacturer name that names none sets filtro.sFabricante back
    // to "TODOS". Raises TErroBanco.
    void Filtra(TFiltro& filtro, TModeloProdutos& modelo);
    // The similar products of the main row's product (its own list, as stored), without itself;
    // with their long application text CM_APL_ICA.
    void Similares(int iCodPrincipal, const TFiltro& filtro, TModeloProdutos& modelo);
    // Its complementary products, active and not itself; the location is always the free text.
    void Complementares(int iCodPrincipal, TModeloProdutos& modelo);
    // Products whose equivalent codes (TAB_COD_EQV_PROD) match the text; empty for a blank text.
    // Outside purchase mode only products for sale are listed, whatever bFiltraDestinacao says.
    void FiltraEquivalentes(TFiltro& filtro, TModeloProdutos& modelo);
    // The free-text application lines of a product.
    QStringList Aplicacoes(int iCodEst);

    // The box lists: "TODOS" and the manufacturers by name; "Todos" and the groups; "Todos" and
    // the subgroups of the group described so (only "Todos" when it names none).
    QStringList Fabricantes();
    QStringList Grupos();
    QStringList Subgrupos(const QString& sGrupo);
    // The supplier's CM_RAZ_SOC (empty for none, or before the supplier table exists).
    QString NomeFornecedor(int iCodFornec);

    // ---- the pick ----------------------------------------------------------------------------
    struct TProduto {
        int iCodEst = 0; // 0 when the grid had no row
        QString sDescricao;
        double dQtdDisp = 0;
        double dValCmp = 0;
    };
    static TProduto Produto(const TModeloProdutos& modelo, int iLinha);

    enum class TResultado {
        Nada,        // nothing added (no row, a cancelled prompt)
        Incluido,    // a pick appended to Escolhidos(); the window stays open
        Selecionado, // select mode: Selecionado() set (0 for no row); the window closes with OK
        Recusado,    // refused with a notice; the window stays open
        FocoPesquisa // refused, the focus goes to the search edit
    };
    // Double click or Enter on a row of any of the grids. sTextoPesquisa is the search edit's
    // text, which may hold "qty*" before the code.
    TResultado Escolhe(const TProduto& produto, const QString& sTextoPesquisa);
    // The picks so far, in pick order.
    const QList<TProdutoEscolhido>& Escolhidos() const { return m_escolhidos; }
    // The product of select mode's pick (0 for an empty grid); -1 before one or after a refused one.
    int Selecionado() const { return m_iSelecionado; }

    // What the purchase value prompt answered: the value (cut to cents), "update the purchase
    // price" and "keep the sale price".
    double dValorCmp = 0;
    bool bAuto = false;
    bool bMantem = false;
    // Opens the prompt over the finder with the current purchase price; true on OK with the
    // answers in the three fields above. Not set: the pick adds nothing.
    std::function<bool(double dValCmpAtual, TPesqProdGeral& pesquisa)> abreValCmp;
    // The purchase-mode step of a pick: the prompt, then the entry with its answers.
    bool PedeValCmp(const QString& sQtd, int iCodEst, double dValCmpAtual);

    // ---- the contains search -----------------------------------------------------------------
    // The longest literal run of a LIKE pattern (between "%", "_" and blanks) of at least three
    // characters that the suffix table can hold, cut to its width; empty when there is none.
    static QString TrechoSufixo(const QString& sPadrao);
    static constexpr int kTamanhoSufixo = 10;
    // A run found in more suffix rows than this is common: the walk of the order's index meets
    // the first page soon, so the plain LIKE is kept. On 200,000 products the candidates cost
    // about as much as the walk at some 6,000 to 9,000 of them. A chosen supplier with more
    // code rows than this is probed product by product instead of starting the list. (Tests set
    // it to force either way.)
    int iDensa = 6000;
    // The same for the applications that fit the vehicle chosen: past this many rows, walking
    // the order's index with the condition fills the first page sooner than their sort.
    int iDensaAplicacoes = 2000;
    // Whether the last list went through the suffix table, or started from the chosen
    // supplier's rows (when it has no more than iDensa of them, and fewer than the suffixes).
    bool bUsouSufixos = false;
    bool bUsouFornecedor = false;
    // Or from the applications that fit the vehicle chosen (when they are few).
    bool bUsouAplicacoes = false;
    // Whether the last equivalents list took its candidates from the codes' suffix table.
    bool bEquivalentesPorSufixos = false;

private:
    QString colunas(bool bLocalLivre, bool bAplicacao = false) const;
    QString ativo(const QString& a) const;
    // The manufacturer, group and subgroup conditions.
    void condicoesCadastro(TFiltro& filtro, QStringList& condicoes, QVariantList& valores);
    QString ordem(TOrdem o) const;
    void abre(TModeloProdutos& modelo, const QString& sql, const QVariantList& valores);
    QVariant codigo(const QString& sql, const QVariantList& valores);
    // The rows of "FROM sFrom", counted up to iDensa + 1.
    int contaAte(const QString& sFrom, const QVariantList& valores);
    bool valorZeroPermitido();
    // The statement of this text, prepared on its first use; its values are bound anew each run.
    QSqlQuery& preparada(const QString& sql);
    // The settings the lists read: again when the settings row changed (bSeMudou), or once.
    void leConfiguracao(bool bSeMudou);

    TDMPrincipal& m_p;
    QList<TProdutoEscolhido> m_escolhidos;
    int m_iSelecionado = -1;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_preparadas;
    static constexpr std::size_t kMaxPreparadas = 64;
    QVariant m_versaoCfg; // the settings row's record version when they were read; null before
    bool m_bLocalRegistro = false; // CM_TIP_LOCAL "AT": the location record's description
    bool m_bValorZero = false;     // CM_PESQ_PROD_ZERO
};
