#pragma once
// What the launch actions (ui/AcoesLancamento.h), the logon and the openers plugged in
// by the subsystems need of the launcher, the main window's buttons (TFrmBotoes, principal/): the
// launcher sits above them all, so they reach it through this interface.
#include <QString>

class QDialog;
class QObject;
class QToolButton;
class QWidget;
struct TAcaoLancamento;

class IBotoesLancador {
public:
    virtual ~IBotoesLancador() = default;
    // The launcher itself, the parent of the windows it opens.
    virtual QWidget* Janela() = 0;
    // The main window, where the launcher's openers hide notices or disable it.
    virtual QWidget* JanelaPrincipal() const = 0;
    // The table's button by component name (also its objectName); null when there is none.
    virtual QToolButton* Botao(const QString& nome) const = 0;
    // Every button with a launcher code above 0 is hidden.
    virtual void DesativaBotoes() = 0;
    // The button whose code is tag shown or hidden.
    virtual void ProcuraBotao(int tag, bool visivel) = 0;
    // The tabs the user holds no allowed screen of are hidden.
    virtual void DesativaAbas(int iUsuario) = 0;
    virtual void AjustaBtnsAba() = 0;
    // "Logoff" shown, once a user is signed in.
    virtual void MostraLogOff() = 0;
    // The launcher was opened from the re-access popup.
    virtual bool Reacesso() const = 0;
    // Steps 3 to 5 of an opener on a window made with the launcher as parent (TLancamento::Mostra).
    virtual int MostraJanela(const TAcaoLancamento& acao, QObject* sender, QDialog* janela) = 0;
};
