/*
 * Binds the editors of a page to the columns of one row and carries values both ways. Each builder
 * creates a widget, records it in m_campos and, unless it is display only, connects its commit
 * signal to Confirma. Mostra copies the row into the widgets; Confirma takes the other way,
 * comparing first, then passing PodeAlterar and Grava, and finally reading the row back into the
 * widget. A refusal by the edit guard is remembered with its document's code and locks the fields
 * through AplicaEstado.
 */
#include "fiscal/nfe/preparacao/FrmPaginaLinhaNFe.h"

#include "core/Mensagens.h"
#include "database/Colunas.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {

const QString kTabelaLinhaNFe = QStringLiteral("TAB_ITEM_DANFE");

// Null and invalid count as the same value, but neither equals a text, not even an empty one.
// Otherwise the trimmed texts are compared, so the number 5 matches "5 " while "0" and "00" stay
// different codes.
bool IguaisPaginaLinhaNFe(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || !a.isValid() || b.isNull() || !b.isValid())
        return (a.isNull() || !a.isValid()) == (b.isNull() || !b.isValid());
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

TCamposLinhaNFe::TCamposLinhaNFe(TPrepNFe& prep) : m_prep(prep)
{
}

TEditValor* TCamposLinhaNFe::Valor(QWidget* pai, const QString& sColuna, const QString& sRotulo, bool bMilhares)
{
    auto* e = new TEditValor(pai);
    e->setObjectName(sColuna);
    if (const std::optional<Colunas::TColuna> c = Colunas::Coluna(m_prep.Db(), kTabelaLinhaNFe, sColuna)) {
        e->DefineColuna(*c);
        e->DefineFormato(c->iEscala, bMilhares);
    }
    // No tax amount, rate or base of a line is below 0; equal bounds would mean no range.
    e->DefineFaixa(0, 1e15);
    m_campos.push_back({TTipoCampo::Valor, sColuna, sRotulo, e, {}});
    // The field is looked up by widget when the signal comes: a reference captured here would
    // dangle once a later builder makes m_campos grow. The signal also comes when focus leaves an
    // untouched editor, so Confirma has to compare before writing.
    QObject::connect(e, &QLineEdit::editingFinished, e, [this, e] {
        if (const TCampo* c = Campo(e))
            Confirma(*c);
    });
    return e;
}

QComboBox* TCamposLinhaNFe::Lista(QWidget* pai, const QString& sColuna, const QString& sRotulo,
                                  const QList<QPair<QVariant, QString>>& itens)
{
    auto* l = new QComboBox(pai);
    l->setObjectName(sColuna);
    for (const auto& i : itens)
        l->addItem(i.second, i.first);
    m_campos.push_back({TTipoCampo::Lista, sColuna, sRotulo, l, {}});
    // Qt emits activated only for the user's choice, not for setCurrentIndex, so filling the list
    // from the row does not come back as an edit.
    QObject::connect(l, &QComboBox::activated, l, [this, l] {
        if (const TCampo* c = Campo(l))
            Confirma(*c);
    });
    return l;
}

QLineEdit* TCamposLinhaNFe::Texto(QWidget* pai, const QString& sColuna, const QString& sRotulo)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(sColuna);
    LimitaPelaColuna(t, m_prep.Db(), kTabelaLinhaNFe, sColuna);
    m_campos.push_back({TTipoCampo::Texto, sColuna, sRotulo, t, {}});
    QObject::connect(t, &QLineEdit::editingFinished, t, [this, t] {
        if (const TCampo* c = Campo(t))
            Confirma(*c);
    });
    return t;
}

QCheckBox* TCamposLinhaNFe::Marca(QWidget* pai, const QString& sColuna, const QString& sTexto)
{
    auto* m = new QCheckBox(sTexto, pai);
    m->setObjectName(sColuna);
    m_campos.push_back({TTipoCampo::Marca, sColuna, sTexto, m, {}});
    QObject::connect(m, &QCheckBox::clicked, m, [this, m] {
        if (const TCampo* c = Campo(m))
            Confirma(*c);
    });
    return m;
}

// It has no signal connected and so never writes. It takes a name of its own because the field
// that edits the column already bears the column's name.
QLineEdit* TCamposLinhaNFe::Significado(QWidget* pai, const QString& sColuna, const QString& sNome, std::function<QString(const QVariant&)> texto)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(sNome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    m_campos.push_back({TTipoCampo::Significado, sColuna, {}, e, std::move(texto)});
    return e;
}

const TCamposLinhaNFe::TCampo* TCamposLinhaNFe::Campo(QWidget* w) const
{
    for (const TCampo& c : m_campos)
        if (c.w == w)
            return &c;
    return nullptr;
}

void TCamposLinhaNFe::Mostra(TRegistroNFe* linha)
{
    // Another line is put into edit anew; the same one shown again (after the window's
    // recompute) stays in the edit the guard let it into while it holds unsaved changes.
    if (linha != m_linha)
        m_bGuardaPerguntada = false;
    m_linha = linha;
    // A refusal holds for the document it was given for.
    if (!linha || linha->Valor(QStringLiteral("CM_COD_DANFE")).toInt() != m_iCodDanfeRecusado)
        m_bRecusado = false;
    m_bMostrando = true;
    // While the flag is set Confirma returns at once, so a signal raised by filling a widget
    // cannot write to the row.
    for (const TCampo& c : m_campos)
        MostraCampo(c);
    m_bMostrando = false;
    AplicaEstado();
}

void TCamposLinhaNFe::MostraCampo(const TCampo& c)
{
    const QVariant v = m_linha ? m_linha->Valor(c.sColuna) : QVariant();
    switch (c.tipo) {
    case TTipoCampo::Valor:
        // A null number shows as 0, the reason Confirma treats a 0 over a null as no change.
        static_cast<TEditValor*>(c.w)->DefineValor(v.isNull() || !v.isValid() ? 0.0 : v.toDouble());
        break;
    case TTipoCampo::Lista: {
        auto* l = static_cast<QComboBox*>(c.w);
        // A value that matches no item leaves the list without a selection; the row keeps that
        // value until the user picks another.
        int i = -1;
        if (!v.isNull() && v.isValid())
            for (int k = 0; k < l->count(); ++k)
                if (IguaisPaginaLinhaNFe(l->itemData(k), v)) {
                    i = k;
                    break;
                }
        l->setCurrentIndex(i);
        break;
    }
    case TTipoCampo::Texto:
        static_cast<QLineEdit*>(c.w)->setText(v.isNull() ? QString() : v.toString().trimmed());
        break;
    case TTipoCampo::Marca:
        static_cast<QCheckBox*>(c.w)->setChecked(v.toString().trimmed() == QLatin1String("S"));
        break;
    case TTipoCampo::Significado:
        static_cast<QLineEdit*>(c.w)->setText(m_linha ? c.texto(v) : QString());
        break;
    }
}

void TCamposLinhaNFe::AplicaEstado()
{
    const bool bAtivo = m_linha != nullptr;
    for (const TCampo& c : m_campos) {
        c.w->setEnabled(bAtivo);
        if (c.tipo == TTipoCampo::Significado)
            continue;
        // Line edits have a read-only state, so after a refusal they stay enabled and their text
        // can still be selected. Lists and boxes have none and are disabled instead.
        if (auto* e = qobject_cast<QLineEdit*>(c.w))
            e->setReadOnly(m_bRecusado);
        else
            c.w->setEnabled(bAtivo && !m_bRecusado);
    }
    for (QWidget* w : m_controles)
        w->setEnabled(bAtivo && !m_bRecusado);
}

bool TCamposLinhaNFe::PodeAlterar()
{
    if (!m_linha || m_bRecusado)
        return false;
    // An accepted guard holds only while the row has unsaved changes. After a save Alterado is
    // false, and the next change asks again.
    if (m_bGuardaPerguntada && m_linha->Alterado())
        return true;
    if (!m_prep.PodeEditar(m_linha)) {
        m_bRecusado = true;
        m_iCodDanfeRecusado = m_linha->Valor(QStringLiteral("CM_COD_DANFE")).toInt();
        AplicaEstado();
        return false;
    }
    m_bGuardaPerguntada = true;
    return true;
}

// The edit guard is not asked here, so a caller other than Confirma must get true from PodeAlterar
// first.
bool TCamposLinhaNFe::Grava(const QString& sColuna, const QVariant& valor, const QString& sRotulo)
{
    if (!m_linha)
        return false;
    QVariant v = valor;
    if (!Colunas::Aceita(m_prep.Mensagens(), m_prep.Db(), kTabelaLinhaNFe, sColuna, v, sRotulo))
        return false;
    const QVariant antes = m_linha->Valor(sColuna);
    m_linha->Define(sColuna, v);
    // The row is read again because Define may round. With two decimals, 10.004 over 10 is stored
    // as 10, so AoAlterar does not run, yet the result is still true.
    if (!IguaisPaginaLinhaNFe(antes, m_linha->Valor(sColuna)) && AoAlterar)
        AoAlterar(sColuna);
    return true;
}

void TCamposLinhaNFe::Confirma(const TCampo& c)
{
    if (m_bMostrando || !m_linha)
        return;
    // What the field would write, and whether it differs from the line.
    QVariant novo;
    switch (c.tipo) {
    case TTipoCampo::Valor: {
        auto* e = static_cast<TEditValor*>(c.w);
        double d = 0;
        if (!e->LeValor(d)) {
            // A read-only editor gets its value back silently; the notice is for input the user
            // could correct.
            if (e->isReadOnly()) {
                MostraCampo(c);
                return;
            }
            m_prep.Mensagens().Aviso(e->Recusa(c.sRotulo), kAviso);
            MostraCampo(c);
            return;
        }
        // Differences below 1e-9 are floating-point noise, not an edit. The field is still
        // refreshed, so what was typed returns to the column's format.
        if (!m_linha->Nulo(c.sColuna) && std::fabs(m_linha->Numero(c.sColuna) - d) < 1e-9) {
            MostraCampo(c);
            return;
        }
        if (m_linha->Nulo(c.sColuna) && d == 0) {
            MostraCampo(c);
            return;
        }
        novo = d;
        break;
    }
    case TTipoCampo::Lista: {
        auto* l = static_cast<QComboBox*>(c.w);
        novo = l->currentIndex() < 0 ? QVariant() : l->currentData();
        if (IguaisPaginaLinhaNFe(novo, m_linha->Valor(c.sColuna)))
            return;
        break;
    }
    case TTipoCampo::Texto:
        novo = static_cast<QLineEdit*>(c.w)->text().trimmed();
        // The second test is needed because a null differs from an empty text in the comparison:
        // leaving an empty field empty must not write to the row.
        if (IguaisPaginaLinhaNFe(novo, m_linha->Valor(c.sColuna))
            || (novo.toString().isEmpty() && m_linha->Texto(c.sColuna).trimmed().isEmpty()))
            return;
        break;
    case TTipoCampo::Marca:
        novo = static_cast<QCheckBox*>(c.w)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        if (IguaisPaginaLinhaNFe(novo, m_linha->Valor(c.sColuna)))
            return;
        break;
    case TTipoCampo::Significado: // only shown
        return;
    }
    // The guard comes before the write so that it sees the row's old values, and after the
    // comparisons above so that merely passing through a field never asks it.
    if (!PodeAlterar() || !Grava(c.sColuna, novo, c.sRotulo)) {
        MostraCampo(c);
        return;
    }
    // Shows what the row now holds, rounding included. AoAlterar has already run by then and must
    // not add fields, since c refers to an element of m_campos.
    MostraCampo(c);
}
