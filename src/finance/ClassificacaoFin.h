#pragma once
// The classification of finance entries: each entry has an account kind, a category of that
// kind, a description of that category, and an origin or destination ("pago a / recebido de") of
// the kind. This is the work of the three registers (TFrmCadCategCta, TFrmNovoCadDescrCta,
// TFrmCadOrigem) and of the three pickers (TFrmSelCateg, TFrmSelDescr, TFrmSelOrigem) over
// TAB_CATEG_CTA, TAB_CAD_DESCR_CTA and TAB_CAD_ORIG_DEST_CTA.
//
// Names are stored without accents and in upper case (Normaliza), blanks at either end kept as
// typed; a name blank after trimming is refused. A name may not repeat within its kind (and, for
// a new description, within its category), as the database compares texts: trailing blanks do
// not count, leading ones do. No unique index holds the rule, so every writer (these registers
// and pickers, and the posting module's find-or-create) checks and writes under the table's lock
// (GeradoresChave::TravaTabela), one unit of work per action: two stations adding one name at
// once make one row. Rows with CM_FIXA "S" are the system's own: never renamed nor deleted. A
// row that a finance entry or a repeating entry uses is not deleted.
//
// Every refusal is told through the main module's messages under "Aviso" and changes nothing.
#include <QList>
#include <QString>

#include <optional>

class TDMPrincipal;

enum class TTipoClassificacao { Categoria, Descricao, Origem };

// What a list is of. The pickers' openers may set every field (the pickers' fields of the same
// names); DefClassificacao gives the usual ones.
struct TDefClassificacao {
    TTipoClassificacao tipo = TTipoClassificacao::Categoria;
    QString sTabela;        // the table
    QString sCampoCod;      // its integer key
    QString sCampo;         // its text column: the list's one column and its order
    QString sTitulo;        // the thing's name in the pickers' texts: "Categoria", "Descrição", "Origem", "Destino"
    QString sSufixo;        // its gender ending there, "a" or "o"
    // The columns a picker's quick create writes besides the key and the text, and their values,
    // each list beginning with a comma (",CM_COD_TIP_CTA,CM_COD_CATEG_CTA" and ",3,1"). Columns
    // must be plain identifiers and values whole numbers (they are bound). Empty: the kind, and
    // for descriptions the category, of the fields below.
    QString sCamposInsert;
    QString sValoresInsert;
    int iTipoConta = 0;     // the account kind listed (above 0; 0 lists every kind in a picker)
    int iCodCateg = 0;      // descriptions: the category listed
};
// The settings the registers and the usual openers of the pickers use.
TDefClassificacao DefClassificacao(TTipoClassificacao tipo, int iTipoConta, int iCodCateg = 0);

class TClassificacaoFin {
public:
    TClassificacaoFin(TDMPrincipal& principal, const TDefClassificacao& def);

    TDefClassificacao& Def() { return m_def; }
    const TDefClassificacao& Def() const { return m_def; }

    // ---- the page of each account kind in the registers -------------------------------------
    static constexpr int kPaginas = 7;
    // Page 0 "RECEBIMENTOS" (kind 1), 1 "DESPESAS FIXAS" (2), 2 "DESPESAS VARIÁVEIS" (3),
    // 3 "PESSOAS" (4), 4 "TRIBUTOS" (5), 5 "OUTRAS ENTRADAS" (9), 6 "OUTRAS SAÍDAS" (10).
    // -1 for a kind without a page (the transfer kinds 6 to 8) or a page that does not exist.
    static int CodTipoToPageIndex(int iCodTipo);
    static int PageIndexToCodTipo(int iPagina);
    static QString TituloPagina(int iPagina);

    // The text as stored: without accents (Texto::RemoveAcentos), upper case, not trimmed.
    static QString Normaliza(const QString& sTexto);

    struct TItem {
        int iCodigo = -1;
        QString sTexto;
        bool bFixa = false; // CM_FIXA "S"
    };
    // The register's list: the rows of the kind (and, for descriptions, of the category), by
    // text. Throws TErroBanco.
    QList<TItem> Lista() const;
    // The picker's list: the rows containing the search text anywhere (the text normalised as
    // names are, so lower case and accents find the stored rows; "%" and "_" act as wildcards),
    // of the kind when it is above 0 and, for descriptions, of the category; by text.
    QList<TItem> Filtra(const QString& sPesquisa) const;
    // The name of the category of the descriptions listed; a null text when there is no such row.
    QString NomeCategoria() const;

    // ---- registers ----------------------------------------------------------------------------
    // Adds the typed text to the kind (and category) listed: the new key, or -1 after the notice.
    int Cadastra(const QString& sTexto);
    // Whether the row may be typed over (a system row is refused with the notice).
    bool PodeAlterar(const TItem& item);
    // Renames the row: refused (with the notice) for a blank text, a system row, a text that
    // another row of the kind has (whatever its category), or one its column cannot keep.
    bool Renomeia(int iCodigo, const QString& sTexto);
    // "Excluir": the notices, the question and, when the row is in no use, its deletion; item is
    // null when the list is empty. True when the row was deleted.
    bool Exclui(const TItem* item);
    // The question asked when a register closes with a change typed in its list.
    QString PerguntaFechar() const;
    // The notices of the description register without a category and of its page lock.
    static QString MsgSemCategoria();
    static QString MsgTrocaAba();

    // ---- pickers ------------------------------------------------------------------------------
    // The right in front of "Cadastro" and "Nova": screen 53 for categories, 54 for descriptions,
    // none for origins. Asks another user to identify when the signed-in one lacks it.
    bool PodeCadastrar();
    // "Informe a Categoria": the prompt of the quick create.
    QString PerguntaNova() const;
    // The quick create of the typed text: a blank text does nothing (0); a repeated text or a
    // key that cannot be had is refused with its notice (-1); otherwise the row is made and the
    // question whether to select it is asked: Yes makes the key the choice and returns it, No
    // returns 0.
    int CriaRapido(const QString& sTexto);
    // The choice: the row's key (true); a null row (an empty list) gets "Nada na grade a ser
    // selecionado." (false).
    bool Seleciona(const TItem* item);
    // The key chosen; empty until one is.
    std::optional<int> Escolha() const { return m_escolha; }

private:
    struct TMensagens;
    const TMensagens& msg() const;
    bool aviso(const QString& texto) const;
    QString colunaUso() const;
    // Writes a new row of the text; -1 after the notice (repeated: sRepetido; no key: sChave).
    int insere(const QString& sNormal, const QString& sRepetido, const QString& sChave);

    TDMPrincipal& m_p;
    TDefClassificacao m_def;
    std::optional<int> m_escolha;
};
