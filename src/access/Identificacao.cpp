// The identification of another user who authorises one action, plugged into the answerers of
// IMensagens (TIdentificacao, ui/Mensagens.h) when the library loads: on the screen the
// dialog TFrmNovoID over the window on top, for scripted attempts the dialog's own checks TNovoID.
#include "access/FrmNovoID.h"
#include "access/NovoID.h"
#include "ui/Mensagens.h"
#include "ui/RegrasDeTela.h"

#include <memory>

namespace {

bool identificacaoDialogo(TDMPrincipal& principal, const IMensagens::TPedidoID& pedido, ILeitorDigital* leitor)
{
    QWidget* pai = TRegrasDeTela::JanelaQueChama();
    TFrmNovoID frm(principal, leitor, pai);
    frm.iCodTel = pedido.iCodTel;
    frm.bDescOS = pedido.bDescOS;
    frm.bDescvnd = pedido.bDescvnd;
    frm.dPerc = pedido.dPerc;
    return frm.exec() == QDialog::Accepted;
}

TIdentificacao::TConferencia identificacaoConferencia(TDMPrincipal& principal, const IMensagens::TPedidoID& pedido,
                                                      ILeitorDigital* leitor)
{
    auto id = std::make_shared<TNovoID>(principal, pedido, leitor);
    return {[id] { return id->FechaDeImediato(); },
            [id](const QString& login, const QString& senha) { return id->Confere(login, senha); },
            [id](const QByteArray& amostra) { return id->ConfereDigital(amostra); }};
}

const bool kIdentificacaoLigada = [] {
    TIdentificacao::Ligada() = {identificacaoDialogo, identificacaoConferencia};
    return true;
}();

} // namespace
