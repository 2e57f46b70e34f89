#include "ui/FrmInformeValor.h"

#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString campoInformeValor(bool bPercentual)
{
    return bPercentual ? QStringLiteral("Percentual") : QStringLiteral("Valor");
}
} // namespace

QString TFrmInformeValor::ValidaValor(double dValor, bool bPercentual)
{
    return TEditValor::RecusaValor(dValor, Colunas::Dinheiro(), 0, bPercentual ? 100 : 0, campoInformeValor(bPercentual));
}

TFrmInformeValor::TFrmInformeValor(TDMPrincipal& principal, QWidget* parent)
    : TFrmInformeValor(principal, false, parent)
{
}

TFrmInformeValor::TFrmInformeValor(TDMPrincipal& principal, bool bPercentual, QWidget* parent)
    : QDialog(parent), m_p(principal), m_percentual(bPercentual)
{
    setObjectName(bPercentual ? QStringLiteral("FrmInformePercentual") : QStringLiteral("FrmInformeValor"));
    setWindowTitle(bPercentual ? QStringLiteral("INFORME O PERCENTUAL") : QStringLiteral("INFORME O VALOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LblValor = new QLabel(bPercentual ? QStringLiteral("%:") : QStringLiteral("VALOR:"), this);
    LblValor->setObjectName(QStringLiteral("LblValor"));
    EdtValor = bPercentual ? new TEditPercentual(this) : new TEditValor(this);
    EdtValor->setObjectName(QStringLiteral("EdtValor"));
    LblValor->setBuddy(EdtValor);
    LblEnter = new QLabel(QStringLiteral("<enter>"), this);
    LblEnter->setObjectName(QStringLiteral("LblEnter"));
    LblEnter->setTextFormat(Qt::PlainText);
    LblEnter->setAlignment(Qt::AlignRight);

    auto* linha = new QHBoxLayout;
    linha->addWidget(LblValor);
    linha->addWidget(EdtValor, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(linha);
    lay->addWidget(LblEnter);
    m_p.LigaPrevineFormHide(this);
}

void TFrmInformeValor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmInformeValor::FormShow()
{
    EdtValor->DefineValor(dValorSugest);
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmInformeValor::keyPressEvent(QKeyEvent* e)
{
    FormKeyPress(e);
    if (!e->isAccepted())
        QDialog::keyPressEvent(e);
}

void TFrmInformeValor::FormKeyPress(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        e->accept();
        double v = 0;
        if (!EdtValor->LeValor(v)) {
            m_p.Mensagens().Informacao(EdtValor->Recusa(campoInformeValor(m_percentual)), QStringLiteral("Aviso"));
            EdtValor->setFocus();
            EdtValor->selectAll();
            return;
        }
        dValorInformado = v;
        bInformado = true;
        done(QDialog::Accepted);
        return;
    }
    case Qt::Key_Escape:
        // Esc answers 0 whatever was suggested.
        e->accept();
        dValorInformado = 0;
        bInformado = false;
        done(QDialog::Accepted);
        return;
    default:
        e->ignore();
    }
}

void TFrmInformeValor::closeEvent(QCloseEvent* e)
{
    dValorInformado = 0;
    bInformado = false;
    QDialog::closeEvent(e);
}
