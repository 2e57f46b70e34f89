#pragma once
// The order's road to its NFS-e in the walks of every family: the order window the launcher
// opens, its "Impressão / e-mail", and "Preparar NFS-e" in the output options.
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "support/Janela.h"
#include "ui/Mensagens.h"

#include <QList>
#include <QPushButton>

namespace CaminhoNFSe {

// For the next order window: "Impressão / e-mail", then "Preparar NFS-e" in its options, with the
// boxes' record cleared and `respostas` answering what is asked from there (for an order whose
// note was cancelled, whether to make a new one comes first); both windows closed after it.
inline void PreparaDaOrdem(TMensagensRoteiro& msg, const QList<bool>& respostas)
{
    QuandoAbrir<TFrmoptionsOS>([&msg, respostas](TFrmoptionsOS* w) {
        msg.ditas.clear();
        msg.respostas = respostas;
        w->BtnPrepNFSe->click();
        w->reject();
    });
    QuandoAbrir<TFrmOs>([](TFrmOs* w) {
        w->BtnImprimir->click();
        w->reject();
    });
}

} // namespace CaminhoNFSe
