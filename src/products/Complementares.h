#pragma once
// Complementary products (TAB_CAD_COMP): products offered together with a product. The link runs
// one way (B in A's list does not put A in B's), never links a product to itself, is made once
// per pair, and only between products for sale (CM_DESTINACAO "VENDA").
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

class TComplementares {
public:
    explicit TComplementares(TDMPrincipal& principal);

    // Where the candidate comes from: a drop on the list (the dragged key in iCodTrans, -1 for
    // none), a double click on the search grid, the product finder.
    enum class TOrigem { Arrasto, Grade, Pesquisa };

    void Carrega(int iCodEst) { m_iCodEst = iCodEst; }
    int CodEst() const { return m_iCodEst; }
    // The register is inserting a new product (no key yet).
    std::function<bool()> ProdutoEmInsercao;
    // Opens the product finder in selection mode, for products for sale, and answers the product
    // chosen (0 or less when none). The panel sets it; a test picks directly.
    std::function<int()> PesquisaProduto;

    int iCodTrans = -1; // the product being dragged, -1 when none valid

    // Adds the candidate to the open product's list after the checks, each refusal with its notice
    // under "Aviso"; true when the row was written and committed.
    bool Adiciona(int iCandidato, TOrigem origem);
    // The search picture: the open product checked, the finder opened and its pick added.
    bool AdicionaPesquisa();
    // The open product may take complementary products (saved, for sale); the notice when not.
    bool ProdutoAceita();

    // The keys in the list of a product, in link order.
    QList<int> Lista(int iCodPai) const;

    // The search grid's statement: products not inactive whose codes or description contain the
    // text as typed (its own % and _ kept as wildcards), compared in capitals, by description.
    // The text goes as :PADRAO.
    static QString SqlPesquisa();
    static QString PadraoPesquisa(const QString& texto);
    // The list grid's statement, for :CODPAI.
    static QString SqlLista();
    // Columns shared by both grids (and the similar-products window's): the key first, hidden.
    static QString ColunasGrade();
    // Their titles: "Descrição", "Un", "Qtd. Estoque", "Venda R$", "Cód. Montadora" ...
    static void TitulosGrade(class QAbstractItemModel* modelo);

private:
    bool recusa(const QString& texto);
    QString destinacao(int iCodEst, QString* sDescricao = nullptr) const;

    TDMPrincipal& m_p;
    int m_iCodEst = 0;
};
