#pragma once
// "CADASTRO DE RELATÓRIO FINANCEIRO" with "SELECIONAR CATEGORIAS" and "SELECIONAR CATEGORIA &
// DESCRIÇÃO" without their widgets: one definition of a custom finance report (TAB_RELAT_FIN) and
// its items (TAB_CONTAS_RELAT): whole kinds, whole categories of a kind, one description of a
// category. Items are written as they are added or removed; "Salvar" stores the name (trimmed,
// upper case, unique) and drops, after asking, the items a whole kind or category already covers.
#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TNovoRelatFinanc {
public:
    // iCodRelat 0 or less: a new definition is stored at once, with no name yet.
    TNovoRelatFinanc(TDMPrincipal& principal, int iCodRelat);

    int iCodRelat = -1;
    QString sNome; // the name box

    // The kinds offered (code, name): 1, 2, 3, 4, 5, 9 and 10.
    QList<QPair<int, QString>> Tipos();
    QString NomeTipo(int iTipo);

    struct TItem {
        int iCod = 0, iTipo = 0, iCateg = -1, iDescr = -1;
        QString sTipo; // item kind code
        QString sTipoCta, sCategoria, sDescricao; // names; "TODAS" for -1
    };
    QList<TItem> Itens;
    void LeItens();

    // The whole kind; false (with its notice) when it is there already.
    bool IncluiTipo(int iTipo);
    // Whether categories or descriptions of the kind may be added (notice when the whole kind is in).
    bool PodeIncluirPartes(int iTipo);
    // The kind's categories (code, name) whose name holds sPesquisa, in name order.
    QList<QPair<int, QString>> Categorias(int iTipo, const QString& sPesquisa = QString());
    // The descriptions (code, text) of a category of the kind, in text order.
    QList<QPair<int, QString>> Descricoes(int iTipo, int iCateg);
    // "Adicionar marcadas": each category not yet a whole-category item is added; the notice
    // counts the added and the repeated ones. Returns the number added.
    int AdicionaCategorias(int iTipo, const QList<int>& categorias);
    // "Selecionar" of the category-and-description window; false with its notice when refused.
    bool SelecionaCategDescr(int iTipo, int iCateg, int iDescr);
    // "Excluir item" on the item at that position of Itens.
    bool ExcluiItem(int iLinha);
    // "Salvar": true when the window may close.
    bool Salvar();
    // "Excluir Relatório" after its question: true when deleted.
    bool ExcluiRelatorio();

private:
    bool temItem(const QString& sTipo, int iTipo, int iCateg = -2, int iDescr = -2);
    int insereItem(int iTipo, int iCateg, int iDescr, const QString& sTipo);
    TDMPrincipal& m_p;
};
