/*
 * Supplies what differs between this prompt and TFrmPromptLinhaOs: the base receives the value box
 * and a check built on TPromptsLinhaOs::ValidaValor, and the body then places label and box.
 */
#include "services/FrmAltValPcOS.h"

#include "services/PromptsLinhaOs.h"
#include "context/Janelas.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

REGISTRA_JANELA(TFrmAltValPcOS);

namespace {
// Runs while the base constructor's arguments are evaluated, before the window exists, so the box
// is made without a parent and is laid out later, in the constructor body.
QLineEdit* campoValor()
{
    auto* e = new QLineEdit(QStringLiteral("0,00"));
    e->setObjectName(QStringLiteral("EdtValor"));
    return e;
}
} // namespace

TFrmAltValPcOS::TFrmAltValPcOS(TDMPrincipal& principal, QWidget* parent)
    : TFrmPromptLinhaOs(principal, QStringLiteral("FrmAltValPcOS"), QStringLiteral("Valor de compra"), campoValor(),
                        [](const QString& sTexto, double& dValor) { return TPromptsLinhaOs::ValidaValor(sTexto, dValor); },
                        parent)
{
    EdtValor = Campo();
    // The window has no border, so its caption is not shown; the box carries the label.
    GroupBox1->setTitle(QString());
    auto* rotulo = new QLabel(QStringLiteral("Novo valor :"), GroupBox1);
    rotulo->setObjectName(QStringLiteral("LblNovoValor"));
    Campos()->addWidget(rotulo);
    Campos()->addWidget(EdtValor);
    LblEnter->setText(QStringLiteral("<ENTER>"));
    LblEsc->setText(QStringLiteral("VOLTAR<ESC>"));
}
