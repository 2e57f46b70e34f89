#include "ui/FrmQtd.h"

#include "database/Colunas.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QGroupBox>

TFrmQtd::TFrmQtd(TDMPrincipal& principal, QWidget* parent)
    : TFrmPrompt(principal, QStringLiteral("FrmQtd"), QStringLiteral("QUANTIDADE"), parent)
{
    EdtQtd = new QLineEdit(QStringLiteral("1"), GroupBox1);
    EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
    EdtQtd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Campos()->addWidget(EdtQtd);
}

QString TFrmQtd::ValidaQtd(const QString& sTexto)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Quantidade deve ser preenchida.");
    if (!numero.match(t).hasMatch() || QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() < 0)
        return QStringLiteral("Quantidade inválida.");
    // What no quantity column keeps is refused here, before any window takes it.
    const Colunas::TResultado r = Colunas::Verifica(Colunas::Dinheiro(), t, QStringLiteral("Quantidade"));
    return r.bAceito ? QString() : r.sMensagem;
}

void TFrmQtd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtQtd->setFocus();
    EdtQtd->selectAll();
}

void TFrmQtd::keyPressEvent(QKeyEvent* e)
{
    EdtQtdKeyPress(e);
    if (!e->isAccepted())
        QDialog::keyPressEvent(e); // Esc cancels
}

void TFrmQtd::EdtQtdKeyPress(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        e->ignore();
        return;
    }
    e->accept();
    const QString aviso = ValidaQtd(EdtQtd->text());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, QStringLiteral("Aviso"));
        EdtQtd->setFocus();
        EdtQtd->selectAll();
        return;
    }
    sQtd = EdtQtd->text();
    accept();
}

void TFrmQtd::closeEvent(QCloseEvent* e)
{
    // Only Enter or Esc leave the prompt.
    e->ignore();
}
