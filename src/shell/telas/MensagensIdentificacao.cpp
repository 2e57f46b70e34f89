// The identification of another user ("Identifique-se"): on the screen the dialog, unattended a
// refusal, in tests the scripted attempts through the dialog's own checks.
#include "shell/telas/Mensagens.h"

#include "access/FrmNovoID.h"
#include "access/NovoID.h"

#include <QApplication>
#include <QTextStream>

bool TMensagensTela::Identifica(TDMPrincipal& principal, const TPedidoID& pedido)
{
    QWidget* pai = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    TFrmNovoID frm(principal, leitorDigital, pai);
    frm.iCodTel = pedido.iCodTel;
    frm.bDescOS = pedido.bDescOS;
    frm.bDescvnd = pedido.bDescvnd;
    frm.dPerc = pedido.dPerc;
    return frm.exec() == QDialog::Accepted;
}

bool TMensagensConsole::Identifica(TDMPrincipal&, const TPedidoID&)
{
    // Nobody is there to identify: the action is refused.
    QTextStream(stderr) << "Identifique-se: " << "Acesso negado." << Qt::endl;
    return false;
}

bool TMensagensRoteiro::Identifica(TDMPrincipal& principal, const TPedidoID& pedido)
{
    pedidosID.append(pedido);
    TNovoID id(principal, pedido, leitorDigital);
    if (id.FechaDeImediato())
        return true;
    while (!tentativasID.isEmpty()) {
        const TentativaID t = tentativasID.takeFirst();
        if (t.cancela)
            return false;
        const QString aviso = t.digital.isEmpty() ? id.Confere(t.login, t.senha) : id.ConfereDigital(t.digital);
        if (aviso.isEmpty())
            return true;
        Aviso(aviso, QStringLiteral("Aviso"));
    }
    return false;
}
