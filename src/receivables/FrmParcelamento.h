#pragma once
// What the windows of the card, cheque and bank-slip receipts share: the amount box (only the
// comma is a decimal separator: a typed "." is ignored), the receipt date shown only to whoever may
// change it, and the focus a refusal puts on its field.
#include "receivables/Parcelamento.h"

#include <QList>
#include <QPair>

class QLabel;
class QLineEdit;
class QWidget;
class TEditData;

namespace FrmParcelamento {

void PreparaValor(QLineEdit* edt);
// The receipt date and its label hidden unless bAltData (the date is then the server's).
void MostraDataReceb(QWidget* janela, QLabel* lbl, TEditData* data, bool bAltData);
// The focus on the widget of the field refused (the first when none of the list is).
void FocaRecusa(Parcelamento::TCampo campo, const QList<QPair<Parcelamento::TCampo, QWidget*>>& campos);

} // namespace FrmParcelamento
