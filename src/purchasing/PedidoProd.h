#pragma once
// A purchase order to a supplier: one TAB_CAD_PED row and its products in TAB_ITE_PED. The rules
// every order window shares: the default purchase unit of a new item, the product lists handed
// between windows, the order total, an item's post, the removal and deletion, the status change
// and the checks before the editor closes. Each action that writes several rows is one unit of
// work; keys come from the tables' generators (Incrementa).
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDMPrincipal;

namespace PedidoProd {

// CM_ORI_GEM of an order.
QString OrigemServico(); // "SERVIÇO"
QString OrigemVenda();   // "VENDA"
QString OrigemEstoque(); // "ESTOQUE"

// The default purchase unit of a new item: the single conversion row's purchase unit, the
// product's own unit when it has none, empty (to be typed) when it has several.
QString UnidadePadrao(const QSqlDatabase& db, int iCodEst);

// The printed word of a gearbox code (CM_CAM_BIO); empty for a code outside the table.
QString Cambio(const QString& sCodigo);

// "-1;812;95;" (inclusion) or "812;" (one product): the keys above 0, in order; other pieces are
// skipped.
QList<int> LeListaInclusao(const QString& sLista);

// "-1:0;812:2,00;95:1,50" (generation): each product with its quantity in the origin document; a
// quantity that does not read is 1. "-1:0" and pieces whose key is not above 0 are skipped.
struct TProdutoLista {
    int iCodEst = 0;
    double dQtd = 1;
};
QList<TProdutoLista> LeListaGeracao(const QString& sLista);
QString MontaListaGeracao(const QList<TProdutoLista>& produtos);
inline QString ListaVazia() { return QStringLiteral("-1:0"); }

// The purchase units of every product of the order (TAB_PROD_CONV), in one query, by product:
// "CX: 1 para 12; PC: 2 para 1". A product without conversions has none.
QHash<int, QString> Unidades(const QSqlDatabase& db, int iCodPed);

// A new stock order ("ESTOQUE", "CRIADO", no supplier yet, the server's date); its key.
int NovoPedidoEstoque(TDMPrincipal& dm);

// CM_TOT_PED := the sum of the order's item totals, in the caller's unit of work or on its own.
TCentavos RecalcPedido(TDMPrincipal& dm, int iCodPed);

// Deletes the order's items and then the order, as one unit of work (joining the caller's).
void Exclui(TDMPrincipal& dm, int iCodPed);

// A new line of an order as every order window writes it: key from the generator, conversion
// "M" 1, the total the quantity times the unit value in cents. vQtdOrg stays unwritten when
// invalid; bUniDadVazia writes the unused CM_UNI_DAD empty (the product inclusion does). Inside
// the caller's unit of work; throws TErroBanco when the row cannot be written. Returns its key.
struct TNovoItem {
    int iCodPed = 0;
    int iCodEst = 0;
    QVariant vCodPec;  // the supplier's code for the product, or the manufacturer's
    QVariant vDesIte;  // the product's description
    TCentavos iValUni;
    double dQtd = 1;   // CM_QTD_PEC and CM_QTD_ENTR
    QString sUniDadEntr;
    QVariant vQtdOrg;
    bool bUniDadVazia = false;
};
int InsereItem(TDMPrincipal& dm, const TNovoItem& item);

// "Adicionar Produtos": each product of the list on the order. A product the order lacks gets a
// new item (dQtd when above 0, else 1, at the product's purchase value and default unit); one it
// has grows by dQtd after the question "Esse produto já existe no pedido.\rDeseja aumentar a
// quantidade no pedido?" when dQtd is above 0, and stays as it is otherwise. Recomputes the total.
// Every question is asked first; then the writes, one unit of work that reads the order again
// (an item another station added meanwhile, not asked about, is left alone). Returns the number
// of items written.
int IncluirNoPedido(TDMPrincipal& dm, int iCodPed, const QString& sLista, double dQtd);

// An item's edit as the editor posts it: the quantity to order, the unit (stored upper-cased)
// and the unit value. A quantity not above 0 is refused with "A Quantidade deve ser maior que
// zero." (a fraction above 0 is a quantity: 0,5 kg). The total follows quantity × value, the
// order total the items; one unit of work. False when refused (nothing written).
struct TEdicaoItem {
    int iCodItePed = 0;
    double dQtdEntr = 0;
    QString sUniDadEntr;
    TCentavos iValUni;
};
bool GravaItem(TDMPrincipal& dm, const TEdicaoItem& item);

// "Remover Produto": deletes the item and recomputes the total, one unit of work.
void RemoveItem(TDMPrincipal& dm, int iCodItePed);

// The header fields the editor posts. CM_DAT_SITU becomes the server's date when the status
// differs from sSituAntes.
struct TCabecalho {
    int iCodPed = 0;
    int iCodFor = -1;
    QString sForNec;
    QString sNrPed;
    QDate dDatPed;
    QDate dDatPrev; // invalid: no forecast
    QString sSituacao;
    bool bDadosVec = false;
    QString sVec, sAnoMod, sMtrVec, sFabVec, sCmb, sCamBio, sCorVec;
};
TCabecalho LeCabecalho(TDMPrincipal& dm, int iCodPed);
void GravaCabecalho(TDMPrincipal& dm, const TCabecalho& c, const QString& sSituAntes);

// "Concluir"'s checks after the posts: a supplier ("Necessário selecionar um FORNECEDOR."; the
// answer bFornecedor tells the window to open the picker) and a unit of at least two characters
// on every item. An empty text when the editor may close.
struct TFalhaConclusao {
    QString sMensagem;
    bool bFornecedor = false;
    bool bApagado = false; // the order is gone (deleted or turned into an entry elsewhere): the editor closes
};
TFalhaConclusao ConfereConclusao(TDMPrincipal& dm, int iCodPed);

// The status change of the control window: CM_SIT_CAO and CM_DAT_SITU (the database's date)
// and, when given, the delivery forecast. False when the order is gone.
bool AlteraSituacao(TDMPrincipal& dm, int iCodPed, TStatusPedido situacao, const QDate& dPrevisao = QDate());

} // namespace PedidoProd
