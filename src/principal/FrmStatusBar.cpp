/*
 * Lays out two rows of sunken labels and a progress bar in a grid, leaving their contents to be
 * written through the public pointers.
 */
#include "principal/FrmStatusBar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace {
// The label belongs to pai through Qt's parent link; nome becomes its object name, by which
// findChild and style sheets can reach it.
QLabel* painel(QWidget* pai, const char* nome, const QString& texto = {})
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMargin(2);
    return l;
}
} // namespace

TFrmStatusBar::TFrmStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmStatusBar"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(2);
    PnlCC = painel(this, "PnlCC", QStringLiteral("CC: ----"));
    PnlVersao = painel(this, "PnlVersao");
    PnlDataHora = painel(this, "PnlDataHora");
    PnlServidor = painel(this, "PnlServidor");
    PnlUsuario = painel(this, "PnlUsuario");
    lblAtualizando = painel(this, "lblAtualizando");
    ProgressGeral = new QProgressBar(this);
    ProgressGeral->setObjectName(QStringLiteral("ProgressGeral"));
    ProgressGeral->setTextVisible(false);
    ProgressGeral->setValue(0);
    PnlIP = painel(this, "PnlIP");
    PnlLog = painel(this, "PnlLog");
    PnlFotos = painel(this, "PnlFotos");
    PnlContato = painel(this, "PnlContato");
    PnlPesquisa = painel(this, "PnlPesquisa");
    // Hidden explicitly, so showing the bar does not bring this panel up with it.
    PnlPesquisa->hide();
    g->addWidget(PnlCC, 0, 0);
    g->addWidget(PnlVersao, 0, 1);
    g->addWidget(PnlDataHora, 0, 2);
    g->addWidget(PnlServidor, 0, 3);
    g->addWidget(PnlUsuario, 0, 4);
    g->addWidget(lblAtualizando, 0, 5);
    g->addWidget(ProgressGeral, 0, 6);
    g->addWidget(PnlIP, 1, 0);
    g->addWidget(PnlLog, 1, 1);
    g->addWidget(PnlFotos, 1, 2);
    // Covers columns 3 to 5, which leaves column 6 under the progress bar for PnlPesquisa.
    g->addWidget(PnlContato, 1, 3, 1, 3);
    g->addWidget(PnlPesquisa, 1, 6);
    // Column 5 takes the spare width, so lblAtualizando and the end of PnlContato grow with the
    // window.
    g->setColumnStretch(5, 1);
}
