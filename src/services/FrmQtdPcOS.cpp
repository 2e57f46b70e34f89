/*
 * Gives the base prompt a field that starts at "1" and the quantity check of TPromptsLinhaOs; the
 * base does the rest.
 */
#include "services/FrmQtdPcOS.h"

#include "services/PromptsLinhaOs.h"
#include "context/Janelas.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>

REGISTRA_JANELA(TFrmQtdPcOS);

namespace {
// Called while the base is still being constructed, so the field is made without a parent.
QLineEdit* campo(const char* nome, const char* inicial)
{
    auto* e = new QLineEdit(QString::fromLatin1(inicial));
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}
} // namespace

TFrmQtdPcOS::TFrmQtdPcOS(TDMPrincipal& principal, QWidget* parent)
    : TFrmPromptLinhaOs(principal, QStringLiteral("FrmQtdPcOS"), QStringLiteral("QUANTIDADE"), campo("EdtQtd", "1"),
                        [](const QString& sTexto, double& dValor) { return TPromptsLinhaOs::ValidaQtd(sTexto, dValor); },
                        parent)
{
    // EdtQtd's own nullptr initialiser runs after the base constructor, so it can only be set
    // here.
    EdtQtd = Campo();
    Campos()->addWidget(EdtQtd);
}

void TFrmQtdPcOS::closeEvent(QCloseEvent* e)
{
    // Only Enter or Esc leave the prompt.
    e->ignore();
}
