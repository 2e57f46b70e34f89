#pragma once
// "Instruções" of the reminder windows: the reminders' video lesson on the maker's site, opened
// in the browser, or the notice when that cannot be done.
class QPushButton;
class QWidget;
class TDMPrincipal;

namespace AjudaLembretes {
// Named BtnInstrucoes.
QPushButton* CriaBotao(TDMPrincipal& principal, QWidget* janela);
void Abre(TDMPrincipal& principal);
} // namespace AjudaLembretes
