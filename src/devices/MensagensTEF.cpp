// The card terminal's dialogue of the message classes: the option question, the input box and
// the message window on the screen, nobody at the console, and a script in tests.
#include "devices/FrmMsgTEF.h"
#include "devices/FrmPerguntaTEF.h"

#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>

namespace {
const QString kInforme = QStringLiteral("Por favor informe");

} // namespace

// ---- on the screen --------------------------------------------------------------------------

QString TMensagensTela::PerguntaTEF(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg)
{
    TFrmPerguntaTEF w(principal, QApplication::activeWindow());
    w.sTitulo = sTitulo;
    w.sMsg = sMsg;
    w.exec();
    return w.sOpcao;
}

bool TMensagensTela::InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto)
{
    for (;;) {
        QInputDialog d(QApplication::activeWindow());
        d.setWindowTitle(kInforme);
        d.setLabelText(sPrompt);
        d.setTextValue(QString());
        d.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (iTamMax > 0)
            if (auto* e = d.findChild<QLineEdit*>())
                e->setMaxLength(iTamMax);
        if (d.exec() != QDialog::Accepted)
            return false;
        const QString aviso = TFrmPerguntaTEF::ValidaInforme(d.textValue(), iTamMin, iTamMax);
        if (aviso.isEmpty()) {
            sTexto = d.textValue();
            return true;
        }
        Aviso(aviso, kAviso);
    }
}

void TMensagensTela::MsgTEF(TDMPrincipal& principal, const QString& sOperador, const QString& sCliente)
{
    if (!frmMsgTEF) {
        frmMsgTEF = new TFrmMsgTEF(principal);
        frmMsgTEF->adjustSize();
        if (const QScreen* tela = QApplication::primaryScreen())
            frmMsgTEF->move(tela->availableGeometry().center() - frmMsgTEF->rect().center());
    }
    frmMsgTEF->lblMsgTEF->setText(sOperador);
    frmMsgTEF->lblmsgcli->setText(sCliente);
    frmMsgTEF->show();
    frmMsgTEF->raise();
    frmMsgTEF->repaint();
    // The terminal's calls block between steps: the window paints and takes Esc now.
    QApplication::processEvents();
}

bool TMensagensTela::EscTEF()
{
    if (!frmMsgTEF)
        return false;
    QApplication::processEvents();
    const bool b = frmMsgTEF->bEsc;
    frmMsgTEF->bEsc = false;
    return b;
}

void TMensagensTela::FimMsgTEF()
{
    delete frmMsgTEF;
    frmMsgTEF = nullptr;
}

// ---- unattended -----------------------------------------------------------------------------

QString TMensagensConsole::PerguntaTEF(TDMPrincipal&, const QString& sTitulo, const QString& sMsg)
{
    QTextStream(stderr) << "TEF: " << sTitulo << " (" << sMsg << ")" << Qt::endl;
    return {};
}

bool TMensagensConsole::InformeTEF(const QString& sPrompt, int, int, QString&)
{
    QTextStream(stderr) << kInforme << ": " << sPrompt << Qt::endl;
    return false;
}

void TMensagensConsole::MsgTEF(TDMPrincipal&, const QString& sOperador, const QString& sCliente)
{
    QTextStream(stderr) << "TEF: " << sOperador << " / " << sCliente << Qt::endl;
}

// ---- from a script --------------------------------------------------------------------------

QString TMensagensRoteiro::PerguntaTEF(TDMPrincipal&, const QString& sTitulo, const QString& sMsg)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("TEF"), sTitulo + QLatin1Char('\n') + sMsg});
    // The window stays open on an entry it refuses, so the next scripted entry is typed.
    while (!opcoesTef.isEmpty()) {
        const QString e = opcoesTef.takeFirst();
        const QString aviso = TFrmPerguntaTEF::ValidaOpcao(sMsg, e);
        if (aviso.isEmpty())
            return e.trimmed();
        Aviso(aviso, kAviso);
    }
    return {};
}

bool TMensagensRoteiro::InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto)
{
    ditas.append({TTipoMensagem::Pergunta, kInforme, sPrompt});
    while (!textosTef.isEmpty()) {
        const QString t = textosTef.takeFirst();
        if (t.isNull())
            return false;
        const QString aviso = TFrmPerguntaTEF::ValidaInforme(t, iTamMin, iTamMax);
        if (aviso.isEmpty()) {
            sTexto = t;
            return true;
        }
        Aviso(aviso, kAviso);
    }
    return false;
}

void TMensagensRoteiro::MsgTEF(TDMPrincipal&, const QString& sOperador, const QString& sCliente)
{
    bMsgTefAberta = true;
    mensagensTef << QStringLiteral("OPERADOR: ") + sOperador << QStringLiteral("CLIENTE: ") + sCliente;
}
