/*
 * Edits one remark in a memo and gives it back through sObs, the field that also brought it in.
 * The first showEvent moves the text into the memo and empties sObs; from then on only OKClick
 * fills it again, while limita cuts the memo to iLimite at every change.
 */
#include "sales/FrmAltObs.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAltObs);

TFrmAltObs::TFrmAltObs(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAltObs"));
    setWindowTitle(s("ALTERAR OBSERVAÇÕES"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* l = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    OK = new QPushButton(QStringLiteral("OK"));
    OK->setObjectName(QStringLiteral("OK"));
    OK->setAutoDefault(false);
    l->addWidget(Memo1, 1);
    l->addWidget(OK, 0, Qt::AlignRight);
    resize(480, 260);
    connect(OK, &QPushButton::clicked, this, &TFrmAltObs::OKClick);
    // The memo never holds more than the field it goes to.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFrmAltObs::limita);
    m_p.LigaPrevineFormHide(this);
}

void TFrmAltObs::limita()
{
    const QString t = Memo1->toPlainText();
    if (t.size() <= iLimite)
        return;
    // Keeps setPlainText from calling limita again through textChanged.
    const QSignalBlocker b(Memo1);
    Memo1->setPlainText(t.left(iLimite));
    // setPlainText puts the cursor at the start; typing goes on from the end.
    Memo1->moveCursor(QTextCursor::End);
}

void TFrmAltObs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show keeps what was typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    Memo1->setPlainText(sObs.left(iLimite));
    sObs.clear();
}

void TFrmAltObs::OKClick()
{
    // The memo's lines, each ended by a line break.
    QString r;
    // "a" and "b" on two lines give "a\r\nb\r\n"; an empty memo gives one "\r\n", which is blank
    // once trimmed.
    for (const QString& linha : Memo1->toPlainText().split(QLatin1Char('\n')))
        r += linha + QStringLiteral("\r\n");
    sObs = r;
    accept();
}

// Esc and the window's close button both come through here.
void TFrmAltObs::reject()
{
    sObs.clear();
    QDialog::reject();
}
