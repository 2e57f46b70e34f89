#include "ui/DelegadosGrade.h"

#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "core/Texto.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {
QVariant valorDaCelula(const QModelIndex& indice)
{
    const QVariant v = indice.data(TModeloCadastro::PapelValor);
    return v.isValid() ? v : indice.data(Qt::EditRole);
}
} // namespace

// ---- flags ---------------------------------------------------------------------------------

bool TDelegadoMarcaGrade::Marcado(const QVariant& valor) const
{
    return valor.toString().trimmed() == m_marcado;
}

void TDelegadoMarcaGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
    opcao->checkState = Marcado(valorDaCelula(indice)) ? Qt::Checked : Qt::Unchecked;
    opcao->text.clear();
}

// ---- numbers -------------------------------------------------------------------------------

TDelegadoNumeroGrade::TDelegadoNumeroGrade(const QString& sFormato, QObject* pai) : QStyledItemDelegate(pai), m_formato(sFormato) {}

QString TDelegadoNumeroGrade::Mostra(const QVariant& valor) const
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    double d = 0;
    if (valor.typeId() == QMetaType::QString) {
        if (!Texto::LeNumero(valor.toString(), d))
            return valor.toString();
    } else {
        bool ok = false;
        d = valor.toDouble(&ok);
        if (!ok)
            return valor.toString();
    }
    return Texto::FormatFloat(m_formato, d);
}

void TDelegadoNumeroGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->text = Mostra(valorDaCelula(indice));
    opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* TDelegadoNumeroGrade::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(30);
    return e;
}

void TDelegadoNumeroGrade::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(Mostra(valorDaCelula(indice)));
}

// ---- dates ---------------------------------------------------------------------------------

void TDelegadoDataGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const QVariant v = valorDaCelula(indice);
    const QDate d = v.typeId() == QMetaType::QString ? QDate::fromString(v.toString(), Qt::ISODate) : v.toDate();
    opcao->text = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

QWidget* TDelegadoDataGrade::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new TEditData(pai);
}

void TDelegadoDataGrade::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* e = qobject_cast<QDateEdit*>(editor);
    if (!e)
        return;
    const QVariant v = valorDaCelula(indice);
    const QDate d = v.typeId() == QMetaType::QString ? QDate::fromString(v.toString(), Qt::ISODate) : v.toDate();
    e->setDate(d.isValid() ? d : QDate::currentDate());
}

void TDelegadoDataGrade::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    if (auto* e = qobject_cast<QDateEdit*>(editor))
        modelo->setData(indice, e->date(), Qt::EditRole);
}

// ---- lists ---------------------------------------------------------------------------------

void TDelegadoEscolhaGrade::DefineTextos(const QStringList& textos)
{
    m_itens.clear();
    for (const QString& t : textos)
        m_itens.append({t, t, t});
}

QString TDelegadoEscolhaGrade::Mostra(const QVariant& valor) const
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    for (const TItemEscolha& i : m_itens)
        if (i.valor.toString() == valor.toString())
            return i.sCelula.isEmpty() ? i.sLista : i.sCelula;
    return valor.toString();
}

void TDelegadoEscolhaGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->text = Mostra(valorDaCelula(indice));
}

QWidget* TDelegadoEscolhaGrade::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* c = new QComboBox(pai);
    for (const TItemEscolha& i : m_itens)
        c->addItem(i.sLista, i.valor);
    // The choice is the register's at once, as a lookup column posts it.
    auto* self = const_cast<TDelegadoEscolhaGrade*>(this);
    connect(c, &QComboBox::activated, self, [self, c] { emit self->commitData(c); });
    return c;
}

void TDelegadoEscolhaGrade::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* c = qobject_cast<QComboBox*>(editor);
    if (!c)
        return;
    const QVariant v = valorDaCelula(indice);
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
        if (!v.isNull() && c->itemData(k).toString() == v.toString())
            i = k;
    c->setCurrentIndex(i);
}

void TDelegadoEscolhaGrade::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* c = qobject_cast<QComboBox*>(editor);
    if (!c || c->currentIndex() < 0 || c->currentData().toString() == valorDaCelula(indice).toString())
        return;
    if (AoEscolher)
        AoEscolher(indice, c->currentData());
    else
        modelo->setData(indice, c->currentData(), Qt::EditRole);
}

// ---- masks ---------------------------------------------------------------------------------

TDelegadoMascaraGrade::TDelegadoMascaraGrade(const QString& sMascara, std::function<QString(const QString&)> mostra, QObject* pai)
    : QStyledItemDelegate(pai), m_mascara(sMascara), m_mostra(std::move(mostra))
{
}

void TDelegadoMascaraGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const QString v = valorDaCelula(indice).toString();
    opcao->text = m_mostra && !v.isEmpty() ? m_mostra(v) : v;
}

QWidget* TDelegadoMascaraGrade::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(pai);
    e->setInputMask(m_mascara);
    return e;
}

void TDelegadoMascaraGrade::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(valorDaCelula(indice).toString());
}

void TDelegadoMascaraGrade::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e)
        return;
    const QString texto = e->text();
    modelo->setData(indice, Texto::LimpaString(texto).trimmed().isEmpty() ? QString() : texto, Qt::EditRole);
}
