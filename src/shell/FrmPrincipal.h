#pragma once
// The main window: the launcher panel, the status bar and the start-up sequence. The shared
// data and helpers live in TDMPrincipal, which this window is handed when it is made.
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QWidget;
class TDMPrincipal;
class TFrmSplash2;
class TFrmStatusBar;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    TfrmPrincipal(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The creation sequence: command line, connections through the login, the status bar.
    void FormCreate(const QStringList& argumentos, TFrmSplash2* splash = nullptr);

    TDMPrincipal& DM() { return m_p; }

    QWidget* PnlBotoes = nullptr;
    QWidget* PnlstatusBar = nullptr;
    TFrmStatusBar* StatusBar = nullptr;
    QLabel* lblFantasia = nullptr;

    // The program's exit code once the start is over: 0 after a good start, 1 after a failed one.
    int CodigoSaida() const;

    // ---- launcher, launch actions and the re-access popup (FrmBotoes.*, FrmPrincipalBotoes.cpp) ----
    class TFrmBotoes* BTNS = nullptr; // the docked launcher, in PnlBotoes
    // The launcher's tabs for iCodUsr, then its layout and window-level buttons.
    void AjustaBtnsAba();
    // After the login of the start: the signed-in user's rights on the launcher, its layout,
    // its favourites and its first page.
    void AjustaBotoesLogin();
    // Ctrl+W in any window: the re-access popup over the active window; refused with a notice
    // while one is open (bHotBar).
    void AbreReacesso();
    // Made with the window: Ctrl+W in every window of the program, for as long as it lives.
    void LigaLancador();

    // ---- show, first-run timers and shutdown (FrmPrincipalShow.cpp, FrmPrincipalFecha.cpp) ----

    // ---- clock, shortcuts, silenced notices, delayed openers (FrmPrincipalEventos.cpp) ----

signals:
    void InicioConcluido();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FormActivate();
    void PreencheStatusBar();
    TDMPrincipal& m_p;
    bool m_ativou = false;
};
