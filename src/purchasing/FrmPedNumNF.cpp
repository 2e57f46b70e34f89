#include "purchasing/FrmPedNumNF.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPedNumNF);

TFrmPedNumNF::TFrmPedNumNF(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmPedNumNF"));
    setWindowTitle(s("Pede numero da NF"));
    EdtNumNF = new QLineEdit(this);
    EdtNumNF->setObjectName(s("EdtNumNF"));
    EdtNumNF->setMaxLength(50);
    BtnOk = new QPushButton(s("OK"), this);
    BtnOk->setObjectName(s("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(s("BtnCancelar"));
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(BtnCancelar);
    lb->addWidget(BtnOk);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(s("Número da NF:"), this));
    raiz->addWidget(EdtNumNF);
    raiz->addLayout(lb);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPedNumNF::BtnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_p.LigaPrevineFormHide(this);
}

void TFrmPedNumNF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtNumNF->setText(sNumNF);
    EdtNumNF->selectAll();
    EdtNumNF->setFocus();
}

void TFrmPedNumNF::BtnOkClick()
{
    if (EdtNumNF->text().trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Necessário informar o número da NF."), kAviso);
        return;
    }
    sNumNF = EdtNumNF->text().trimmed();
    accept();
}
