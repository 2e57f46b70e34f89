#include "ui/EsperaServidor.h"

#include "database/DriverFirebird.h"
#include "ui/FrmAguarde.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>

namespace EsperaServidor {

const char* const kTexto = "Aguardando o servidor do banco de dados…";

namespace {
QPointer<TFrmAguarde>& janela()
{
    static QPointer<TFrmAguarde> j;
    return j;
}
} // namespace

void Instala() { fb::DefineAvisoEspera(&Avisa); }

void Avisa(qint64 iEsperaMs)
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    QPointer<TFrmAguarde>& j = janela();
    if (iEsperaMs < 0) {
        delete j.data();
        j = nullptr;
        return;
    }
    // Without a parent, as every wait window: it centres itself on the active window.
    if (!j)
        j = new TFrmAguarde;
    j->lblFazendo->setText(s(kTexto) + QStringLiteral("\n") + QString::number(iEsperaMs / 1000) + QStringLiteral(" s"));
    j->show();
    j->raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TFrmAguarde* Janela() { return janela().data(); }

} // namespace EsperaServidor
