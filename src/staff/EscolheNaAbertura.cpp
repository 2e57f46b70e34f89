/*
 * Acts on a picked code only when it is above 0; a missing picker counts as -1, the same as a
 * cancel.
 */
#include "staff/EscolheNaAbertura.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QDialog>
#include <QTimer>

void EscolheNaAbertura(TDMPrincipal& principal, QDialog& janela, QTimer& timer, int iCodAtual, const std::function<int()>& escolhe,
                       const std::function<void(int iCod)>& carrega, const QString& sPergunta)
{
    // Stopped first, so no tick can arrive while the picker is open.
    timer.stop();
    const int cod = escolhe ? escolhe() : -1;
    if (cod > 0) {
        carrega(cod);
        return;
    }
    if (iCodAtual > 0)
        return;
    if (principal.Mensagens().Pergunta(sPergunta))
        timer.start();
    else
        janela.accept();
}
