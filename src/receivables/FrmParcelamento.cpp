#include "receivables/FrmParcelamento.h"

#include "shell/Editores.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void FrmParcelamento::PreparaValor(QLineEdit* edt)
{
    edt->setAlignment(Qt::AlignRight);
    edt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edt));
}

void FrmParcelamento::MostraDataReceb(QWidget* janela, QLabel* lbl, TEditData* data, bool bAltData)
{
    lbl->setVisible(bAltData);
    data->setVisible(bAltData);
    if (janela->layout()) {
        janela->layout()->activate();
        janela->resize(janela->width(), janela->sizeHint().height()); // no gap where the hidden date was
    }
}

void FrmParcelamento::FocaRecusa(Parcelamento::TCampo campo, const QList<QPair<Parcelamento::TCampo, QWidget*>>& campos)
{
    if (campos.isEmpty())
        return;
    QWidget* w = campos.first().second;
    for (const auto& [c, alvo] : campos)
        if (c == campo && alvo->isVisible())
            w = alvo;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
}
