#pragma once
// What the main window's closing does for the backups: the advice when it is due, and on the
// server the periodic copy, then the periodic backup or the offer of an automatic one.
class QWidget;
class TDMPrincipal;

namespace Fechamento {
// The advice window (CM_INF_BCK "True"), modal over the main window.
void AvisoBackup(TDMPrincipal& principal, QWidget* janelaPrincipal);
// The server's jobs after the logged-in row is gone (a station does nothing).
void Backups(TDMPrincipal& principal, QWidget* janelaPrincipal);
} // namespace Fechamento
