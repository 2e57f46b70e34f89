#pragma once
// The product lines of one counter sale (TAB_ITE_VND): what the "&Produtos" tab of the sale window
// does to them, without the widgets. Lines come from the search box ("QTDE * CODIGO"), the
// product finder's pick list, the kit picker (IDestinoKit) and the loose-item button; a product
// already on the sale is merged into its line. Each inclusion, change, removal, the price-table
// switch and the net values are one unit of work each, with the sale's total brought in line in
// the same unit. With the setting CM_VND_BAL_PROD_DISP on, the available stock is read again after
// the line's reservation inside that unit (the product row is then held), so two stations never
// both take the last unit: the one that comes second is refused and stores nothing.
// The stock and commission effects are the database's (triggers): this class only writes lines.
#include "core/Dinheiro.h"
#include "pickers/DestinoKit.h"
#include "products/ProdutoEscolhido.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <functional>

class IMensagens;
class TDMPrincipal;
class TVenda;

// "QTDE * CODIGO": the text before the first "*" is the quantity (1 without a "*"), the rest the
// text searched. False for a "*" with nothing before it.
bool LeQtdeCodigo(const QString& sTexto, QString& sQtd, QString& sBusca);
// "001", "012", "123": the line number written with at least three digits.
QString NumeroItemVenda(int n);
// A loose line's description (TfrmInfoDescProd) and then its quantity (starting at "1"), each
// refused with its notice; false at the first one not given.
bool PedeDescricaoQtdAvulso(TDMPrincipal& principal, QString& sDescr, QString& sQtd);
// A loose line's value (0 suggested): false, with sAviso, when left with Esc or not above zero.
bool PedeValorAvulso(TDMPrincipal& principal, const QString& sAviso, TCentavos& valor);

// The quantity of a sale's line (product or supply) lies between these, in thousandths: three
// decimals, as the line tables and the stock keep it, and a ceiling no counter sells past.
inline constexpr qint64 kQtdMinimaVendaMilesimos = 1;          // 0,001
inline constexpr qint64 kQtdMaximaVendaMilesimos = 99999999;   // 99.999,999
// The quantity typed for a sale's line, read in the Brazilian form and kept at three decimals: true
// with it in dQtd; false, with the notice naming the field and its limits, for a text that is no
// number or a quantity outside them (a negative one, one that rounds to 0).
bool LeQuantidadeVenda(IMensagens& msg, const QString& sQtd, double& dQtd);
// A unit value typed for a sale's line (the grid or the value prompt): true above zero; false, with
// the notice naming the field and its limit, otherwise.
bool ValorUnitarioVendaAceito(IMensagens& msg, TCentavos valor);

class TItensVenda : public IDestinoKit {
public:
    TItensVenda(TDMPrincipal& principal, TVenda& venda);

    // The product finder (TFrmPesqProdGeral) opened with its options; answers its picks. By
    // default by class name through the window registry.
    std::function<QList<TProdutoEscolhido>(const QString& sPesq)> AbreLocalizador;

    // Screens 136 (quantity), 137 (unit value), 137 with 191 (lowering a value); read once.
    void LeDireitos();
    bool bAltQtdPc = false, bAltValorPc = false, bDiminuiValor = false;
    bool bDecrescente = false; // "Ordenar:" "Decrescente"

    // The sale's lines with STATUS (newest stock-room request), LOCALMANUAL and LOCALAUTO.
    void Abre();
    const QList<QSqlRecord>& Linhas() const { return m_linhas; }
    // The line's stock-room status, "NAO CONSTA" without a request.
    QString StatusSolicitacao(int iCodIte);

    // ---- inclusion ----------------------------------------------------------------------------
    enum class TPesquisa { Parada, Recusada, Nenhum, Incluido, Lista };
    TPesquisa Pesquisa(const QString& sTexto);
    void AddItemLista(const QList<TProdutoEscolhido>& escolhidos);
    bool IncluiItem(const QString& sQtd, int iCodEst);
    bool IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos valor) override;
    bool IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos valor, bool bAtuVal) override;
    // "Incluir Produto Avulso": description, quantity and value asked in turn.
    bool IncluiAvulso();

    // ---- changes ------------------------------------------------------------------------------
    // The quantity of a line as typed (grid or "Alterar Quantidade"); the stock re-check follows.
    bool AlteraQuantidade(int iCodIte, const QString& sQtd);
    // The unit value; lowering it needs right 191 unless bDiminuiValor.
    bool AlteraValor(int iCodIte, TCentavos valor);
    // The menu entries with their rights and notices.
    bool AlterarQuantidade(int iCodIte);
    bool AlterarValorUnitario(int iCodIte);
    bool Remove(int iCodIte);
    // The image "Alterar tabela de preços": right 215, the question, then the sale's table and
    // every line's value in one unit of work.
    bool AlternaTabela();
    // Net values: the sale's discount spread over the lines by their totals (one unit of work).
    void RecalcLiqPc();
    // "Localização no estoque".
    void Localizacao(int iCodIte);

    QString sCampoFoco; // "EdtPesq" when the search box should take the focus

private:
    TDMPrincipal& m_p;
    TVenda& m_v;
    QList<QSqlRecord> m_linhas;

    bool podeMudar();
    bool leQuantidade(const QString& sQtd, double& dQtd);
    // A registered product's line (merged or new); dValor < 0: the price-table value.
    bool incluiProduto(const QString& sQtd, int iCodEst, const TCentavos* valor);
    bool bloqueiaEstoque();
    bool solicitacaoAtiva(int iCodIte, const char* sAcao);
    // A menu entry's start: the sale may change, a line is selected and right iDireito is held.
    bool linhaDoMenu(int iCodIte, int iDireito);
    // A new line numbered after the sale's others, with the sale's seller, inside the caller's
    // unit of work; false, with its notice, when no key could be drawn.
    bool gravaLinhaNova(int iCodEst, const QVariant& codigo, const QString& sDescr, const QVariant& unid, double dQtd, TCentavos uni);
    void depoisDaLinha();
};
