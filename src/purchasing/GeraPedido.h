#pragma once
// Purchase orders generated from the products of one service order (or budget) or one counter
// sale: the products offered (with their stock situation), and a generation run, which keeps the
// chosen products in a preparation order ("PREPARANDO", no supplier) while the user sets the
// quantities and units, makes one order per supplier, and ends by "Concluir lista" (the run's
// orders "CRIADO", the preparation order gone) or "Cancelar" (everything the run wrote gone).
// Each action is one unit of work.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;
class TDMPrincipal;

namespace GeraPedido {

// The calling protocol of every opener (the service order's, budget's and sale's options, the
// orders control): the origin's products counted ("Nenhum produto a ser incluído no pedido."),
// TFrmSelProdutosPedido, TFrmGeraPedidoProd and, when the run made orders, TFrmPedidosCriados,
// each opened by class name. iCodOs or iCodVnd is -1.
void Gera(TDMPrincipal& dm, QWidget* pai, int iCodOs, int iCodVnd, int iNumeroOrigem);

// "Necessária": what the document needs beyond what is available.
double Necessaria(double dQtd, double dDisponivel);
// "Para o máximo": what fills the stock up to its maximum.
double ParaMaximo(double dMaximo, double dDisponivel);

// The origin's products with a registered product (TAB_PEC_OS of iCodOs, else TAB_ITE_VND of
// iCodVnd), for the count of the calling protocol and the list of TFrmSelProdutosPedido.
struct TProdutoOrigem {
    int iCodEst = 0;
    double dQtd = 0;
    double dDisponivel = 0;
    double dNecessaria = 0;
    QString sUnidade, sCodigo, sDescricao;
    int iFornecedores = 0; // the product's supplier codes
};
int ContaProdutos(TDMPrincipal& dm, int iCodOs, int iCodVnd);
QList<TProdutoOrigem> ProdutosOrigem(TDMPrincipal& dm, int iCodOs, int iCodVnd);

// One item of the preparation order, as the grid "PRODUTOS A PEDIR" shows it.
struct TItemPreparo {
    int iCodItePed = 0;
    int iCodEst = 0;
    double dQtdEntr = 0;
    QString sUniDadEntr;
    QString sUnidades; // the conversions: "CX: 1 para 12" ...
    double dDisponivel = 0, dNecessaria = 0, dParaMaximo = 0;
    QString sCodPec, sFabricante, sDescricao;
};

// The run's list "LISTA DE PEDIDOS A CRIAR".
struct TPedidoCriado {
    int iCodPed = 0;
    QString sFornecedor;
    int iProdutos = 0;
};

// A product a supplier of the grid supplies: its supplier code row.
struct TProdutoFornecido {
    QString sCodProd;   // "Cód. no Fornecedor"
    QString sDescricao; // the preparation item's description
    QDate dUltCmp;      // "Última Compra": "Data"
    TCentavos iUltValor; // and "Valor"
};

// A supplier of the grid "PEDIDO POR FORNECEDOR", its text "Produtos Fornecidos" and the products
// of the preparation order it supplies, which its row expands to.
struct TFornecedorPreparo {
    int iCodFor = 0;
    QString sRazao;
    QString sFornecidos; // "n de m" or "TODOS"
    QList<TProdutoFornecido> produtos;
};

class TGeracao {
public:
    TGeracao(TDMPrincipal& dm, int iCodOs, int iCodVnd, int iNumeroOrigem);

    int iCodPedido = 0; // the preparation order
    int iQtdProd = 0;

    // Makes the preparation order and its items from the list "-1:0;812:2,00;...".
    void Inicia(const QString& sCodProdSel);

    QList<TItemPreparo> Itens() const;
    QList<TFornecedorPreparo> Fornecedores() const;
    QList<TPedidoCriado> Pedidos() const;

    // A typed quantity and unit of a preparation item (the unit upper-cased).
    void GravaItem(int iCodItePed, double dQtdEntr, const QString& sUniDadEntr);
    // "Preencher qtde. a pedir com...": every item's quantity to its needed (bMaximo false) or
    // to-the-maximum quantity.
    void PreencheQtd(bool bMaximo);

    // "Criar Pedido" for the supplier over the marked items: bSoDoFornecedor (under "PEDIDO POR
    // FORNECEDOR") leaves out the products the supplier has no code for. Asks and tells through
    // the main module's messages; the new order's key, 0 when none was made.
    int CriaPedido(const QList<int>& marcados, int iCodFor, const QString& sFornec, bool bSoDoFornecedor);
    // The questions and notices before the supplier is chosen; false stops.
    bool ConfereMarcados(const QList<int>& marcados);

    // "Apagar Pedido": one order of the run.
    void ApagaPedido(int iCodPed);
    // "Concluir lista": false (after its notice) when the run made no order.
    bool Conclui();
    // "Cancelar": everything the run wrote.
    void Cancela();

private:
    TDMPrincipal& m_dm;
    int m_iCodOs, m_iCodVnd, m_iNumeroOrigem;
    // The origin, vehicle and dates every order of the run carries.
    QVariantMap cabecalho() const;
};

} // namespace GeraPedido
