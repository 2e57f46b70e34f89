#pragma once
// The invoice's documents and their lines as the invoice windows show them (the invoice form
// "FATURA" and receiving "RECEBIMENTO DA FATURA"): the items grid "Det.", "Tipo", "Informações",
// "Valor", the lines of an order or a sale "Qtde.", "Un.", "Descrição", "Unit.", "Total", and
// amounts as "#,##0.00". Cells are read only.
#include "invoicing/Fatura.h"

#include <QList>
#include <QString>

class QObject;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace GradeFatura {

// An amount as "#,##0.00".
QString Valor(TCentavos iCentavos);
// A read-only cell; an amount (bValor) to the right.
QStandardItem* Celula(const QString& sTexto, bool bValor = false);
// A read-only grid of whole rows whose last column takes no extra room.
QTableView* Grade(QWidget* pai, const char* nome, QStandardItemModel* modelo);

// The empty models with their titles.
QStandardItemModel* ModeloItens(QObject* dono);
QStandardItemModel* ModeloDetalhes(QObject* dono);
// The rows of the invoice's items, and of one item's lines, in place of the old ones.
void MostraItens(QStandardItemModel* modelo, const QList<TItemFatura>& itens);
void MostraDetalhes(QStandardItemModel* modelo, const QList<TDetalheFatura>& linhas);

} // namespace GradeFatura
