#pragma once
// The product lines of one service order (TAB_PEC_OS rows of kind "OS"): what the products page
// of the order window does to them, without the widgets. The grid's line goes through Insere /
// Edita, Define and Salva, which run the checks of every save (rights, unit and decimals, the
// lowering of a price, the link to the product register, the correction freeze), then the stock
// warning, the merging of a duplicate product and the order's totals and net values. The search
// box ("QTDE * CODIGO") and the finder's pick list add lines through IncluiItem, which has its
// own smaller rules. RecalcLiqPc spreads the order's product discount over the lines, and
// AtuValPc reprices the lines by the order's price table; each is one unit of work.
// The stock and commission effects of a line are the database's (triggers): this class only
// inserts, updates and deletes lines.
#include "core/Dinheiro.h"
#include "orders/SqlLinhasOs.h"
#include "context/Escolha.h"
#include "products/ProdutoEscolhido.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class TDMPrincipal;
class TOs;
class QWidget;

class TPecOs {
public:
    TPecOs(TDMPrincipal& principal, TOs& os);

    // The window's way to open another window by class name with its options (the product
    // finder, TFrmQtdPcOS, TFrmAltValPcOS); answers the dialog's result and its choice (the two
    // prompts' number). By default Janelas::AbreEscolhaEsmaecido over `pai`, its window dimmed meanwhile.
    std::function<Janelas::TResposta(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;
    // Clears the commissions of a line whose product was swapped (the commissions' own rules).
    std::function<void(int iCodPos, int iCodOs, const QString& sTipo)> ZeraComissoes;

    // ---- rights and state held while the window is open ---------------------------------------
    // Screens 81 (change a value), 82 (change a quantity), 83 (delete a line); 81 with 192 lowers
    // a value. Read once, when the window is made.
    void LeDireitos();
    bool bAltValorPc = false, bAltQtdPc = false, bDelPC = false, bDiminuiValorPc = false;
    bool bAvisou = false;    // the stock warning after a save was given
    bool bDescrPc = true;    // the description cell searches the register while typing
    int iCodPosAnt = -1;     // the line whose stored copy was last compared with the grid
    QString sCampoFoco;      // where the focus goes after a refusal ("CM_QTD_POS", "EdtPesq", "EdtNumOS")

    // ---- the lines ------------------------------------------------------------------------
    // The order's lines, by key, with LOCALMANUAL, LOCALAUTO and STATUS beside the columns; the
    // order's line counts are read again.
    void Abre();
    const QList<QSqlRecord>& Linhas() const { return m_linhas; }
    int IndiceDe(int iCodPos) const;
    // The line's newest stock-request step ("SOLICITADO", "ENTREGUE", "DEVOLVIDO"), "NAO CONSTA"
    // when it has none.
    QString DevolveStatusSolicitacao(int iCodPos);

    // ---- the grid's line ------------------------------------------------------------------
    // A new line (false when the order may not take one). iCodPosAtual is the line the grid
    // stands on: an empty line there (no description, total 0) is not followed by another.
    bool Insere(int iCodPosAtual = -1);
    // The user starts changing a line; false (with its notice) when he may not.
    bool Edita(int iCodPos);
    bool Editando() const { return m_editando; }
    bool Nova() const { return m_nova; }
    // A column of the line being edited, as the grid typed it.
    void Define(const QString& sCampo, const QVariant& valor);
    // A number cell's text (the Brazilian form, "1.234,56"): false, after the notice, when it is
    // no number or its column cannot keep it. An emptied quantity is no value; another emptied
    // number is 0.
    bool LeCelula(const QString& sCampo, const QString& sTexto, QVariant& valor);
    // How many characters a text cell takes: its column's length (32767, a box's own limit, when
    // the column has none).
    int TamanhoTexto(const QString& sCampo) const;
    QVariant Valor(const QString& sCampo) const { return m_linha.value(sCampo); }
    // Saves the line: the checks and completions, the post, then the stock warning, the merging
    // of a duplicate and the totals. False when a check cancelled it (the line stays in edit).
    bool Salva();
    void Cancela();
    // "Excluir produto selecionado".
    bool Exclui(int iCodPos);
    // Leaving the grid: a pending line is saved, then the order's empty lines go.
    bool SaiDaGrade();
    // "Alterar Quantidade" and "Alterar Valor Unitário" over TFrmQtdPcOS and TFrmAltValPcOS.
    bool AlteraQuantidade(int iCodPos);
    bool AlteraValorUnitario(int iCodPos);

    // ---- values of the whole order ---------------------------------------------------------
    // CM_VAL_LIQ of every line after its share of the order's product discount, to the cent.
    void RecalcLiqPc();
    // Every linked line at the product's price for the order's price table, then RecalcLiqPc.
    void AtuValPc();
    // The order's lines with no description and total 0 are deleted.
    void ApagaVazias();
    // A line was stored but the order's totals could not be worked out after it (the connection
    // was lost): they are, before the next line, the grid's end or the lines' next reading.
    bool TotaisPendentes() const { return m_bTotaisPendentes; }

    // ---- search and entry ------------------------------------------------------------------
    // The search box: "QTDE * TEXTO" or a text (quantity 1). One product is added at once;
    // several open the product finder and its picks are added.
    void Pesquisa(const QString& sTexto);
    enum class TInclusao { Incluido, Recusado, QtdInvalida };
    // Adds a quantity of a product to the order: to its line of that product, or a new line.
    TInclusao IncluiItem(const QString& sQtd, int iCodEst);
    // Every pick of the product finder, in pick order; an invalid quantity stops the list there.
    void AddItemLista(const QList<TProdutoEscolhido>& escolhidos);

    // F11 on the products page: the product finder over the order's vehicle with no text, its
    // picks added. Refused (focus to the number box) while the order may not change.
    void PesquisaGeral();

    // The seller cell's choices: a blank entry, then the nicknames of the sellers not dismissed.
    QStringList Vendedores();
    // The seller list about to drop down: with no seller to offer, the notice of where sellers come
    // from and false.
    bool AvisoSemVendedores(const QStringList& vendedores);

    // The product's price under the order's price table: "S" CM_VAL_VRJ, otherwise CM_VAL_VND.
    TCentavos PrecoVenda(int iCodEst);

    // ---- the look-up cells of the free grid --------------------------------------------------
    // The code cell's list for the kind chosen in CmbPesquisa ("Loja", "Fabricante", "Montadora";
    // another text becomes "Loja"): products for sale whose code of that kind starts with the
    // text, by that code. The cell writes ChaveCodigo() into the line's CM_COD_PEC.
    void ListaCodigos(class TModeloConsulta& modelo, QString& sTipo, const QString& sPrefixo);
    QString ChaveCodigo();
    // The description cell's list: active products of any destination whose description starts
    // with the text, with their application text.
    void ListaDescricoes(TModeloConsulta& modelo, const QString& sPrefixo);
    // The text a cell searches after a key: letters and digits are added in capitals.
    static QString TextoBusca(const QString& sTexto, QChar tecla);
    // Enter or Tab in a look-up cell: quantity 1 when empty, made positive when negative.
    void QtdPadrao();
    // Before a look-up list drops down or is searched: the line to fill (a new one when the grid
    // has none) in edit, with its quantity defaulted.
    bool AntesDaLista(int iCodPosAtual);
    // The code cell's list dropping down: true, after its notice, when the register holds no
    // product at all (the cell's text is then cleared).
    bool AvisoCadastroVazio();
    // A row chosen in the code cell (bPelaDescricao false) or the description cell: the line
    // takes the product, its price and unit, and is saved.
    bool EscolheProduto(int iCodEst, bool bPelaDescricao);
    // Leaving a column of the free grid: a line being edited is saved, unless the column left is
    // the quantity and its text holds a comma (the decimal is still being typed).
    bool SaiDaColuna(const QString& sCampo, const QString& sTextoCelula);
    // The stock-only grid takes lines only from the search box: its notice on a key while the
    // order has no line, or on a double click.
    void AvisoGradeEstoque(bool bDuploClique);
    // Entering a grid or the search box of a blocked order: the unblocking question; true when
    // the user may go on (the order is not blocked). Otherwise the focus goes to the number box.
    bool EntraGrade();
    std::function<void()> DesbloqueiaOS; // the block switch of the order

    // ---- read-only functions of the grids ----------------------------------------------------
    // "Localização no estoque" of the line.
    void LocalizacaoNoEstoque(int iCodPos);
    // "Detalhar produtos": the order saved first when it has no number, a pending line saved,
    // then TFrmDetPeca for the order.
    bool DetalharProdutos(int iCodPos);

private:
    bool verificaConflitoLinha(const QSqlRecord& gravada, const QSqlRecord& grade);
    bool cabe(const QSqlRecord& linha); // every value fits its column; otherwise the notice
    void conflito();
    void recontaLinhas();
    QHash<int, QString> statusSolicitacoes(); // the newest stock-request step of the order's lines, by line
    int contaPecas();
    void tiraCopia();
    void restauraCopia();
    bool copiaDifere() const;
    void gravaLinha(QSqlRecord& linha, bool bNova);
    void registraLogProd(const QString& sEvento, const QSqlRecord& linha);
    bool posChecagens(); // steps after a save; false when a fallback save was refused
    // RecalcOs and RecalcLiqPc after a stored change of the lines; false (pending, the notice
    // given when bAvisa) when they could not run.
    bool recalculaTotais(bool bAvisa);
    // Runs what follows a line's commit; a database error there leaves the totals pending, told,
    // and answers true (the line is stored).
    bool depoisDeGravar(const std::function<bool()>& passos);
    bool avisoEstoque(); // true when the line was saved again at a fallback
    bool mescla();
    QString codigoDoProduto(const QSqlRecord& produto);
    QSqlRecord produto(const QVariant& iCodEst);
    QSqlRecord linhaGravada(int iCodPos);
    bool statusTrava(const QString& sStatus) const;
    void abreLocalizador(const QString& sBusca);
    std::optional<double> abreComando(int iCodPos, bool bDireito, int iCodTel, const QString& sRecusa,
                                      const QString& sJanela);

    TDMPrincipal& m_p;
    TOs& m_os;
    QList<QSqlRecord> m_linhas;
    QSqlRecord m_linha; // the grid's line while it is edited
    // Column layouts looked up once: the grid's lines, a stored line, a product.
    SqlLinhasOs::TLeituraTabela m_leituraGrade{QStringLiteral("P"), 2}, m_leituraLinha, m_leituraProduto;
    bool m_editando = false;
    bool m_nova = false;
    bool m_registraLogProd = false;
    bool m_bTotaisPendentes = false;
    QString m_sErroTotais; // why the totals last failed, as the database said it
    // the line when its editing began
    double dQtdAnt = 0;
    TCentavos dValUniAnt, dValTotAnt, dValLiqAnt, dValorAntesPc;
    QString sDescrAnt, sUnidadAnt, sCodAnt;
    int iCodEstAnt = -1;
    int iCodPc = -1;
};
