// The identification of another user ("Identifique-se"): on the screen the dialog, unattended a
// refusal, in tests the scripted attempts through the dialog's own checks. The dialog and its
// checks are access's (TIdentificacao).
#include "ui/Mensagens.h"

#include <QTextStream>

TIdentificacao& TIdentificacao::Ligada()
{
    static TIdentificacao identificacao;
    return identificacao;
}

bool TMensagensTela::Identifica(TDMPrincipal& principal, const TPedidoID& pedido)
{
    const TIdentificacao& id = TIdentificacao::Ligada();
    return id.dialogo && id.dialogo(principal, pedido, leitorDigital);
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
    const TIdentificacao& ligada = TIdentificacao::Ligada();
    if (!ligada.conferencia)
        return false;
    const TIdentificacao::TConferencia id = ligada.conferencia(principal, pedido, leitorDigital);
    if (id.fechaDeImediato())
        return true;
    while (!tentativasID.isEmpty()) {
        const TentativaID t = tentativasID.takeFirst();
        if (t.cancela)
            return false;
        const QString aviso = t.digital.isEmpty() ? id.confere(t.login, t.senha) : id.confereDigital(t.digital);
        if (aviso.isEmpty())
            return true;
        Aviso(aviso, QStringLiteral("Aviso"));
    }
    return false;
}
