#include "devices/FrmMsgTEF.h"

#include "context/Janelas.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgTEF);

namespace {
QLabel* caixa(QWidget* pai, QVBoxLayout* lay, const QString& sTitulo, const QString& sNome)
{
    auto* grupo = new QGroupBox(sTitulo, pai);
    auto* l = new QLabel(grupo);
    l->setObjectName(sNome);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(48);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    auto* g = new QVBoxLayout(grupo);
    g->addWidget(l);
    lay->addWidget(grupo);
    return l;
}
} // namespace

TFrmMsgTEF::TFrmMsgTEF(TDMPrincipal&, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMsgTEF"));
    setWindowTitle(QStringLiteral("TEF"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* lay = new QVBoxLayout(this);
    lblMsgTEF = caixa(this, lay, QStringLiteral("OPERADOR"), QStringLiteral("lblMsgTEF"));
    lblmsgcli = caixa(this, lay, QStringLiteral("CLIENTE"), QStringLiteral("lblmsgcli"));
    auto* esc = new QLabel(QStringLiteral("Tecle ESC para cancelar"), this);
    esc->setAlignment(Qt::AlignCenter);
    lay->addWidget(esc);
    setMinimumWidth(420);
}

void TFrmMsgTEF::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        bEsc = true;
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmMsgTEF::closeEvent(QCloseEvent* e)
{
    // Closed by the driver only, when the terminal's function ends.
    e->ignore();
}
