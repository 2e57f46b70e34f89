#include "services/FrmQtdPcOS.h"

#include "services/PromptsLinhaOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>

REGISTRA_JANELA(TFrmQtdPcOS);

namespace {
QLineEdit* campo(const char* nome, const char* inicial)
{
    auto* e = new QLineEdit(QString::fromLatin1(inicial));
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}
} // namespace

TFrmQtdPcOS::TFrmQtdPcOS(TDMPrincipal& principal, QWidget* parent)
    : TFrmPromptLinhaOs(principal, QStringLiteral("FrmQtdPcOS"), QStringLiteral("QUANTIDADE"), campo("EdtQtd", "1"),
                        [&principal](const QString& sTexto) {
                            double dQtd = 0;
                            const QString aviso = TPromptsLinhaOs::ValidaQtd(sTexto, dQtd);
                            if (aviso.isEmpty())
                                principal.dQtdAlteraPC = dQtd;
                            return aviso;
                        },
                        parent)
{
    EdtQtd = Campo();
    Campos()->addWidget(EdtQtd);
}

void TFrmQtdPcOS::closeEvent(QCloseEvent* e)
{
    // Only Enter or Esc leave the prompt.
    e->ignore();
}
