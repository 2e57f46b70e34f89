#include "pickers/FrmValCmp.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmValCmp);

namespace {
} // namespace

bool TValCmp::Confirma(const QString& sTexto, double& dValor, IMensagens& msg)
{
    bool ok = false;
    const QString t = sTexto.trimmed();
    const double v = t.isEmpty() ? 0 : Texto::StrToFloat(t, &ok);
    if (!ok) {
        msg.Aviso(s("O valor de compra deve ser preenchido."), s("Aviso"));
        return false;
    }
    dValor = Texto::TruncaValor(v);
    return true;
}

TFrmValCmp::TFrmValCmp(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmValCmp"));
    setWindowTitle(s("VALOR DE COMPRAR"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    GrpValor = new QGroupBox(s("VALOR DE COMPRA"), this);
    GrpValor->setObjectName(s("GrpValor"));
    EdtVal = new QLineEdit(s("0,00"), GrpValor);
    EdtVal->setObjectName(s("EdtVal"));
    EdtVal->setAlignment(Qt::AlignRight);
    EdtVal->installEventFilter(this);
    ChkAuto = new QCheckBox(s("Atualizar valor de compra automaticamente no cadastro."), GrpValor);
    ChkAuto->setObjectName(s("ChkAuto"));
    ChkMantemVenda = new QCheckBox(s("Manter valor de venda (recalcular % lucro)"), GrpValor);
    ChkMantemVenda->setObjectName(s("ChkMantemVenda"));
    LblEnter = new QLabel(s("<Enter>"), GrpValor);
    LblEnter->setObjectName(s("LblEnter"));
    LblEsc = new QLabel(s("<ESC> Cancela"), GrpValor);
    LblEsc->setObjectName(s("LblEsc"));
    for (QLabel* l : {LblEnter, LblEsc}) {
        l->setTextFormat(Qt::PlainText);
        l->setEnabled(false); // dimmed hints
    }

    auto* dicas = new QHBoxLayout;
    dicas->addWidget(LblEnter);
    dicas->addStretch(1);
    dicas->addWidget(LblEsc);
    auto* grupo = new QVBoxLayout(GrpValor);
    grupo->addWidget(EdtVal);
    grupo->addWidget(ChkAuto);
    grupo->addWidget(ChkMantemVenda);
    grupo->addLayout(dicas);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrpValor);

    connect(ChkAuto, &QCheckBox::clicked, this, &TFrmValCmp::ChkAutoClick);
    connect(ChkMantemVenda, &QCheckBox::clicked, this, &TFrmValCmp::ChkMantemVendaClick);
    m_p.LigaStorage(this, {{s("ChkAuto"), s("tcheckbox"), s("Checked")}, {s("ChkMantemVenda"), s("tcheckbox"), s("Checked")}});
    m_p.LigaPrevineFormHide(this);
}

QString TFrmValCmp::Valor() const
{
    return EdtVal->text();
}

void TFrmValCmp::DefineValor(const QString& sValor)
{
    EdtVal->setText(sValor);
}

void TFrmValCmp::focaValor()
{
    EdtVal->setFocus();
    EdtVal->selectAll();
}

void TFrmValCmp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (parentWidget()) // centred on the window that opened it
        move(parentWidget()->window()->geometry().center() - rect().center());
    focaValor();
}

void TFrmValCmp::ChkAutoClick()
{
    focaValor();
}

void TFrmValCmp::ChkMantemVendaClick()
{
    focaValor();
}

bool TFrmValCmp::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EdtVal && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        EdtValKeyPress(k);
        if (k->isAccepted())
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmValCmp::EdtValKeyPress(QKeyEvent* e)
{
    // The decimal separator is the comma: a typed point is dropped.
    if (e->text() == QLatin1String(".")) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        double v = 0;
        if (!TValCmp::Confirma(EdtVal->text(), v, m_p.Mensagens())) {
            focaValor();
            return;
        }
        dValorCmp = v;
        bAuto = ChkAuto->isChecked();
        bMantem = ChkMantemVenda->isChecked();
        accept();
        return;
    }
    e->ignore();
}

void TFrmValCmp::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        e->accept();
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        EdtValKeyPress(e);
        return;
    }
    QDialog::keyPressEvent(e); // Esc cancels
}
