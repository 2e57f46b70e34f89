#pragma once
// The professional picker a staff window runs when it opens (its one-shot timer's tick): the
// choice loaded; no choice while no professional is loaded asks whether to pick one now, Yes
// running the timer again and No closing the window.
#include <QString>

#include <functional>

class QDialog;
class QTimer;
class TDMPrincipal;

void EscolheNaAbertura(TDMPrincipal& principal, QDialog& janela, QTimer& timer, int iCodAtual, const std::function<int()>& escolhe,
                       const std::function<void(int iCod)>& carrega, const QString& sPergunta);
