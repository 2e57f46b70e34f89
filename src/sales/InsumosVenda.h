#pragma once
// The supplies of a counter sale (TAB_INSUMO_VND, tab "Insumos"), without the widgets: drawn from
// stock with the sale but outside its total. They come from the search box ("QTDE * CODIGO" over
// the products meant as supplies, CM_DESTINACAO "INSUMO"), the supply finder's pick list and the
// loose-supply button; a product already drawn adds to its row at that row's unit value. A new
// registered supply is valued as the setting CM_VALOR_INSUMO says (the weighted average cost or
// purchase price of CALC_PROD_PONDERADA, the purchase price, or the cost). Each change is one unit
// of work; with CM_VND_BAL_PROD_DISP on the stock is read again after the reservation, so two
// stations never both take the last unit.
#include "core/Dinheiro.h"
#include "sales/ItensVenda.h"

#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class TVenda;

class TInsumosVenda {
public:
    TInsumosVenda(TDMPrincipal& principal, TVenda& venda);

    // The supply finder (TFrmPesqInsumo) with its options; answers its picks. By default by class
    // name through the window registry.
    std::function<QList<TProdutoEscolhido>(const QString& sPesq)> AbreLocalizador;

    struct TInsumo {
        int iCod = -1;
        int iCodEst = -1;
        double dQtd = 0;
        QString sUnid, sCodigo, sDescr;
        TCentavos unit, total;
    };
    void Abre();
    const QList<TInsumo>& Linhas() const { return m_linhas; }
    TCentavos Total() const; // "Total Insumos:"

    // The unit value of a new supply of that product by CM_VALOR_INSUMO.
    static TCentavos ValorInsumo(TDMPrincipal& principal, int iCodEst);

    TItensVenda::TPesquisa Pesquisa(const QString& sTexto);
    void AddInsumoLista(const QList<TProdutoEscolhido>& escolhidos);
    bool IncluiInsumo(const QString& sQtd, int iCodEst);
    bool IncluiInsumoAvulso(const QString& sQtd, const QString& sDescr, TCentavos valor);
    // "Incluir Insumo Avulso": description, quantity and value asked in turn.
    bool InsumoAvulso();

    // Typed in the grid or through the menu ("Alterar Quantidade" right 240, "Alterar Valor
    // unitário" 239, "Apagar Insumo" 241).
    bool AlteraQuantidade(int iCod, const QString& sQtd);
    bool AlteraValor(int iCod, TCentavos valor);
    bool AlterarQuantidade(int iCod);
    bool AlterarValorUnitario(int iCod);
    bool Apaga(int iCod);

    QString sCampoFoco; // "EdtPesqInsumo" when the search box should take the focus

private:
    bool podeMudar();
    bool leQuantidade(const QString& sQtd, double& dQtd);
    const TInsumo* linha(int iCod) const;
    // A menu entry's start: the sale may change, the row is there (else sNenhuma) and right
    // iDireito is held; the row, read again.
    const TInsumo* linhaDoMenu(int iCod, const QString& sNenhuma, int iDireito);
    QString tipoAtual();
    // A new supply row inside the caller's unit of work; false, with its notice, when no key could
    // be drawn.
    bool gravaInsumoNovo(int iCodEst, double dQtd, const QVariant& unid, const QVariant& codigo, const QString& sDescr, TCentavos uni);

    TDMPrincipal& m_p;
    TVenda& m_v;
    QList<TInsumo> m_linhas;
};
