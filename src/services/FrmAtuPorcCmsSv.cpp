/*
 * Shows a line's current commission and takes a new one from either of two boxes. The opener sets
 * dValAtu and dValorTot before showing the window, since showEvent works out the labels from them.
 * Enter in a box sends its text to TPromptsLinhaOs, which answers with a notice or with the new
 * percentage. A notice keeps the window open; otherwise the percentage is stored in m_escolha and
 * the dialog accepts.
 */
#include "services/FrmAtuPorcCmsSv.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAtuPorcCmsSv);

namespace {
} // namespace

TFrmAtuPorcCmsSv::TFrmAtuPorcCmsSv(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAtuPorcCmsSv"));
    setWindowTitle(s("REDEFINIR COMISSÃO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* atual = new QGroupBox(this);
    atual->setObjectName(QStringLiteral("GrpAtual"));
    LblPorcAtual = new QLabel(atual);
    LblPorcAtual->setObjectName(QStringLiteral("LblPorcAtual"));
    LblValorAtual = new QLabel(atual);
    LblValorAtual->setObjectName(QStringLiteral("LblValorAtual"));
    auto* layAtual = new QFormLayout(atual);
    layAtual->addRow(QStringLiteral("Porcentagem atual:"), LblPorcAtual);
    layAtual->addRow(QStringLiteral("Valor atual:"), LblValorAtual);

    auto* porc = new QGroupBox(this);
    porc->setObjectName(QStringLiteral("GrpPorcentagem"));
    EdtNovaPorc = new QLineEdit(porc);
    EdtNovaPorc->setObjectName(QStringLiteral("EdtNovaPorc"));
    auto* layPorc = new QFormLayout(porc);
    layPorc->addRow(QStringLiteral("Nova porcentagem:"), EdtNovaPorc);

    auto* valor = new QGroupBox(this);
    valor->setObjectName(QStringLiteral("GrpValor"));
    EdtNovoValor = new QLineEdit(valor);
    EdtNovoValor->setObjectName(QStringLiteral("EdtNovoValor"));
    auto* layValor = new QFormLayout(valor);
    layValor->addRow(QStringLiteral("Novo valor:"), EdtNovoValor);

    // Never seen and in no layout: it only carries the "%" or "VL" mark out to the opener.
    EdtTipo = new QLineEdit(this);
    EdtTipo->setObjectName(QStringLiteral("EdtTipo"));
    EdtTipo->setVisible(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(atual);
    lay->addWidget(porc);
    lay->addWidget(valor);

    for (QLineEdit* e : {EdtNovaPorc, EdtNovoValor}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->installEventFilter(this);
    }
    connect(EdtNovaPorc, &QLineEdit::returnPressed, this, &TFrmAtuPorcCmsSv::EdtNovaPorcEnter);
    connect(EdtNovoValor, &QLineEdit::returnPressed, this, &TFrmAtuPorcCmsSv::EdtNovoValorEnter);
    m_p.LigaPrevineFormHide(this);
}

void TFrmAtuPorcCmsSv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Worked out at each show, so values set after construction count. The labels round to two
    // decimals, while dValor keeps the full figure.
    const TPromptsLinhaOs::TComissao c{dValAtu, dValorTot};
    dValor = c.ValorAtual();
    LblPorcAtual->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dValAtu));
    LblValorAtual->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dValor));
    EdtNovaPorc->setFocus();
    EdtNovaPorc->selectAll();
}

bool TFrmAtuPorcCmsSv::eventFilter(QObject* obj, QEvent* e)
{
    // The comma is the decimal separator: a typed point is dropped.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral("."))
        return true;
    return QDialog::eventFilter(obj, e);
}

QVariant TFrmAtuPorcCmsSv::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

// Shared by both boxes. The text stays, selected, so the next key replaces it; m_escolha and
// EdtTipo are not touched.
void TFrmAtuPorcCmsSv::recusa(QLineEdit* campo, const QString& aviso)
{
    m_p.Mensagens().Aviso(aviso, QStringLiteral("Aviso"));
    campo->setFocus();
    campo->selectAll();
}

void TFrmAtuPorcCmsSv::EdtNovaPorcEnter()
{
    double dNova = 0;
    const QString aviso = TPromptsLinhaOs::NovaPorcentagem(EdtNovaPorc->text(), dNova);
    if (!aviso.isEmpty())
        return recusa(EdtNovaPorc, aviso);
    // Choice and mark are set before accept, because the opener goes on as soon as the dialog
    // ends.
    m_escolha = dNova;
    EdtTipo->setText(QStringLiteral("%"));
    accept();
}

void TFrmAtuPorcCmsSv::EdtNovoValorEnter()
{
    double dNova = 0;
    // A typed value means nothing without the line's own figures, so the current percentage and
    // the total go along with it.
    const QString aviso = TPromptsLinhaOs::NovoValor({dValAtu, dValorTot}, EdtNovoValor->text(), dNova);
    if (!aviso.isEmpty())
        return recusa(EdtNovoValor, aviso);
    // Still a percentage, although a value was typed; "VL" tells only where it came from, so it
    // must not be read as the unit of the choice.
    m_escolha = dNova;
    EdtTipo->setText(QStringLiteral("VL"));
    accept();
}
