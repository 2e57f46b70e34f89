#pragma once
// The grids of the lists of issued invoices (TListaFaturas): the invoice list's model, which shows
// amounts as "#,##0.00" and dates as DD/MM/YYYY, the grid over it with its titles, and the two
// sub-lists an invoice row opens into, its items ("Tipo", "Informações", "Valor") and its
// payments ("Forma", "Pagamento", "Bom Para", "Lembrete", "Valor", "Parcela", "Baixa", "Fluxo",
// the last two as check boxes). All read only.
#include "invoicing/ListaFaturas.h"

#include "ui/ModeloConsulta.h"

#include <QList>

class QStandardItemModel;
class QTableView;
class QWidget;

class TModeloListaFaturas : public TModeloConsulta {
public:
    explicit TModeloListaFaturas(QObject* pai) : TModeloConsulta(pai) {}
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // The invoice key of a row (CODFATURA), -1 outside the rows.
    int CodFatura(int iLinha) const;
};

namespace GradeListaFaturas {

// The list's grid: the columns of TListaFaturas::Colunas() up to CPFCNPJ under these titles (the
// client column's own), the rest hidden. Run again after each reload of the model.
void MostraColunas(QTableView* grade, const QString& sTituloCliente = QString::fromUtf8("Cliente"));
// The list's columns the CSV writes: the grid's shown ones but the sub-lists' buttons.
QList<int> ColunasCsv(const TModeloListaFaturas* lista);

QStandardItemModel* ModeloItens(QObject* dono);
QStandardItemModel* ModeloPagamentos(QObject* dono);
void MostraItens(QStandardItemModel* modelo, const QList<TItemListaFatura>& itens);
void MostraPagamentos(QStandardItemModel* modelo, const QList<TPagamentoListaFatura>& pagamentos);

} // namespace GradeListaFaturas
