#include "maintenance/FrmInfos.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmInfos::TFrmInfos(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(s("FrmInfos"));
    setWindowTitle(s("Informação"));
    principal.LigaPrevineFormHide(this);
    Memo1 = cria<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    BtnOk = CriaBotao(this, "BtnOk", s("OK"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Memo1, 1);
    lay->addWidget(BtnOk, 0, Qt::AlignRight);
    resize(460, 240);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmInfos::Adiciona(const QStringList& linhas)
{
    for (const QString& l : linhas)
        Memo1->appendPlainText(l);
}
