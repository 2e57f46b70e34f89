/*
 * Fills a list with the available looks and passes the chosen one on to the main module and the
 * stored settings. The constructor runs before the opener can set sSkinName, so the matching row
 * is picked later, in showEvent. Cancelling rejects the dialog without writing anything.
 */
#include "ui/FrmSelEstilos.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "ui/Estilos.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelEstilos);

TFrmSelEstilos::TFrmSelEstilos(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmSelEstilos"));
    setWindowTitle(s("ESTILOS"));
    auto* lay = new QVBoxLayout(this);
    LstEstilos = new QListWidget(this);
    LstEstilos->setObjectName(s("LstEstilos"));
    LstEstilos->addItems(Estilos::Disponiveis());
    lay->addWidget(LstEstilos);
    auto* botoes = new QHBoxLayout;
    BtnAplicar = new QPushButton(s("Aplicar"), this);
    BtnAplicar->setObjectName(s("BtnAplicar"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(s("BtnCancelar"));
    botoes->addStretch();
    botoes->addWidget(BtnAplicar);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    connect(BtnAplicar, &QPushButton::clicked, this, &TFrmSelEstilos::BtnAplicarClick);
    // A double click runs the same slot as the button; Qt drops the signal's item argument, and
    // the slot reads the current row instead.
    connect(LstEstilos, &QListWidget::itemDoubleClicked, this, &TFrmSelEstilos::BtnAplicarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(280, 320);
}

void TFrmSelEstilos::showEvent(QShowEvent* e)
{
    // The current look chosen in the list, once the opener has passed it.
    const QList<QListWidgetItem*> atual = LstEstilos->findItems(sSkinName, Qt::MatchFixedString);
    // A name found in no row falls back to the first row. In an empty list item(0) is null, so no
    // row becomes current.
    LstEstilos->setCurrentItem(atual.isEmpty() ? LstEstilos->item(0) : atual.first());
    QDialog::showEvent(e);
}

void TFrmSelEstilos::BtnAplicarClick()
{
    const QListWidgetItem* item = LstEstilos->currentItem();
    // Without a current row nothing is stored and the dialog stays open.
    if (!item)
        return;
    sSkinName = item->text();
    m_p.sSkinName = sSkinName;
    // Kept where the main window's start reads its look.
    m_p.CadastraStorage(s("frmPrincipal"), s("dxSkinController1"), s("tdxskincontroller"), s("SkinName"), sSkinName);
    accept();
}
