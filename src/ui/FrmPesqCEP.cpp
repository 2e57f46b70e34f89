#include "ui/FrmPesqCEP.h"

#include "context/DMPrincipal.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFrmPesqCEP::TFrmPesqCEP(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPesqCEP"));
    setWindowTitle(QStringLiteral("Pesquisando CEP"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* lbl = new QLabel(QStringLiteral("Pesquisando CEP"), this);
    lbl->setObjectName(QStringLiteral("Label1"));
    lbl->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lbl);
    lay->addWidget(ProgressBar1);
    m_p.LigaPrevineFormHide(this);
}

void TFrmPesqCEP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    ProgressBar1->setRange(0, 0); // a running marquee
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmPesqCEP::closeEvent(QCloseEvent* e)
{
    ProgressBar1->setRange(0, 1);
    QDialog::closeEvent(e);
}

namespace {
// The shared module's postal-code lookup shows this window while it asks the services.
const bool kFrmPesqCEPLigada = [] {
    TDMPrincipal::EsperaCEP() = [](TDMPrincipal& principal) -> QWidget* { return new TFrmPesqCEP(principal); };
    return true;
}();
} // namespace
