#pragma once
// The main window: the launcher panel, the status bar and the start-up sequence. The shared
// data and helpers live in TDMPrincipal, which this window is handed when it is made.
#include "ui/JanelaPrincipal.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QColor;
class QFont;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;
class TDMPrincipal;
class TFrmSplash2;
class TFrmStatusBar;
class TCicloAtualizacao;

class TfrmPrincipal : public QMainWindow, public IJanelaPrincipal {
    Q_OBJECT
public:
    TfrmPrincipal(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The creation sequence: command line, connections through the login, the status bar.
    void FormCreate(const QStringList& argumentos, TFrmSplash2* splash = nullptr);

    TDMPrincipal& DM() { return m_p; }

    QWidget* PnlBotoes = nullptr;
    QWidget* PnlstatusBar = nullptr;
    TFrmStatusBar* StatusBar = nullptr;
    // The version check, report, download and install (the server only).
    TCicloAtualizacao* Atualizacao = nullptr;
    QLabel* lblFantasia = nullptr;
    // The reminder panels over the lower left corner, placed by TimerShowTimer.
    class TPaineisLembretes* Lembretes = nullptr;
    class TMenuSuporte* Suporte = nullptr; // the support menu, the tray icon and the Print Screen

    // The program's exit code once the start is over: 0 after a good start, 1 after a failed one;
    // 0 whenever the operating system asked the end (PedeFim).
    int CodigoSaida() const;

    // ---- launcher, launch actions and the re-access popup (FrmBotoes.*, FrmPrincipalBotoes.cpp) ----
    class TFrmBotoes* BTNS = nullptr; // the docked launcher, in PnlBotoes
    // The launcher's tabs for iCodUsr, then its layout and window-level buttons.
    void AjustaBtnsAba();
    // After the login of the start: the signed-in user's rights on the launcher, its layout and
    // its first page.
    void AjustaBotoesLogin();
    // Ctrl+W in any window: the re-access popup over the active window; refused with a notice
    // while one is open (bHotBar).
    void AbreReacesso();
    // Made with the window: Ctrl+W in every window of the program, for as long as it lives.
    void LigaLancador();

    // ---- show, first-run timers and shutdown (FrmPrincipalShow.cpp, FrmPrincipalFecha.cpp) ----
    // The work of the show and of the first-run timers, apart from the widgets it touches.
    class TInicio {
    public:
        explicit TInicio(TDMPrincipal& principal) : m_p(principal) {}
        // CodCli.txt: the installation's customer code with the maker; -1 when the file is
        // missing or holds anything but a number.
        int LeCodCliAdm();
        static QString TextoCC(int iCodCliAdm); // "CC: 123", "CC: ----" for -1
        // The background picture IMG_FUNDO.BMP of the installation folder. In "SERVIDOR" mode a
        // picture chosen in the composer (sEdtImgFundo) is first copied in when there is none;
        // bCopiou then tells that the choice was taken. A picture that cannot be loaded is
        // deleted and the user told how to choose another (bFalhou).
        struct TFundo {
            QImage imagem;
            bool bCopiou = false;
            bool bFalhou = false;
        };
        TFundo CarregaFundo(const QString& sEdtImgFundo);
        // The notice for a screen below 1024 x 768; false when the screen is large enough.
        bool VerificaResolucao(const QSize& tela);
        // The initial vehicle-kind question while CM_PERG_VEC is "S"; failures are ignored.
        void PerguntaVeiculos();
        // Deletes "temp[1].xml" to "temp[50].xml" of the installation folder.
        void ApagaTempXml();
        // Warns that the address in the network file is not this PC's, unless IPOK.INI silences it.
        void VerificaIP(bool bAlertaIP);

    private:
        TDMPrincipal& m_p;
    };

    void FormShow();
    void TimerStartTimer();
    void TimerShowTimer();
    // Steps 10 and 11 of the first-run timer for a screen of that size: the resolution notice,
    // and at exactly 768 pixels high the borderless layout with the window's own exit buttons.
    void AjustaResolucao(const QSize& tela);
    // The finder's suffix worker's progress in the status bar (FilaSufixos), hidden when idle.
    void MostraFilaSufixos();
    // The shutdown: the question, then the steps after it. False when the user stays.
    bool FormCloseQuery();
    void FormClose();

    // The end asked by the operating system (a signal, platform/Sinais.h). From then on, each time
    // an event loop waits for the user, the window on top is closed as its close box would close
    // it: a popup, then the modal windows one by one, each through its own close, whose questions
    // nobody answers (a box left open is closed in turn: No, Cancel), so typed work is dropped, not
    // saved; a window that still refuses is closed without its own close. With none left the
    // shutdown's steps run without the question (a failed start just ends), and the program ends
    // with code 0. Long work stops at its next safe point (TDMPrincipal::bFimPedido). Asking again
    // does nothing.
    void PedeFim();
    // The program's end was given (the loop was told to exit, or a test's FimDoPrograma called).
    bool Encerrado() const { return m_encerrando; }

    QLineEdit* Edtversaomanual = nullptr; // hidden, kept in the window storage
    QLineEdit* EdtImgFundo = nullptr;     // hidden: the picture chosen in the background composer
    QLabel* Imgfundo = nullptr;           // the background picture over the launcher panel
    class QToolButton* BtnFundo = nullptr; // "Fundo": the background composer
    class QMenu* popImg = nullptr;         // "Remover imagem", on the picture's right click
    // The title's right-click menu (Popupfantas): "Alterar fonte" (24 to 100 points), "Alterar
    // sombra", "Restaurar padrão" (Arial 100, white on a black shadow). The window's storage keeps
    // what was chosen for the next run.
    void Alterarfonte1Click();
    void Alterarsombra1Click();
    void Restaurarinicial1Click();
    // The font and colour dialogs of the title's menu: true with the choice. Tests answer here.
    std::function<bool(QFont& fonte)> EscolheFonte;
    std::function<bool(QColor& cor)> EscolheCor;
    // IMG_FUNDO.BMP shown (CarregaFundo), or the title label when there is none or it failed.
    void AplicaFundo();
    // "Fundo": the composer under the right of screen 128, then the picture it wrote.
    void BtnFundoClick();
    // "Remover imagem": after its question the picture goes and the title label returns.
    void BtnDelImgClick();
    QTimer* TimerStart = nullptr;         // 100 ms after the show, once
    QTimer* TimerShow = nullptr;          // 1 s after TimerStart, once

    int iCodCliAdm = -1;     // customer code with the maker (CodCli.txt), -1 when none
    bool bMostraSair = false; // the screen is exactly 768 high: the window shows its own exit buttons
    bool bAberturaFinalizada = false; // TimerShow's steps are done

    // How the window ends the program, with the exit code: QApplication::exit, unless a test
    // takes it over to watch the program end without ending its own loop.
    std::function<void(int)> FimDoPrograma;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CriaComponentesInicio();
    void Encerra(int codigo);
    void passoDoFim();
    bool m_mostrou = false;
    bool m_encerrando = false; // the program is ending: no question at the close
    bool m_fimPedido = false;
    bool m_fechaPeloUsuario = false; // the close answered "Deseja finalizar o Sistema?" with Yes
    QList<QWidget*> m_fechando; // windows PedeFim is closing: never closed again meanwhile

public:

    // ---- clock, shortcuts, silenced notices, delayed openers (FrmPrincipalEventos.cpp) ----
    // Made by the constructor: the clock (running from now), the window's actions with their keys,
    // the keys of every window of the program and the delayed openers' timers.
    void CriaEventos();

    // The clock: every second the PC's date and time on the status bar; once sixteen whole hours
    // have passed since its first tick the program must be restarted, and ends through the
    // shutdown's steps without its question.
    QTimer* Timer1 = nullptr;
    void Timer1Timer();
    std::function<QDateTime()> Agora; // the clock's time source: the PC's clock unless a test sets another
    bool bHoraLiga = false;           // the first tick happened, at dHoraLiga
    QDateTime dHoraLiga;
    bool bLimpaMemoria = false; // a memory-trim interval runs, since dHoraMemoria
    QDateTime dHoraMemoria;

    // The window's actions (ActPrincipal).
    QAction* ActFechar = nullptr; // Alt+F4: the window stays open
    QAction* ActPesq = nullptr;   // F2: the launcher's product search
    QAction* ActEsc = nullptr;    // Esc, or a click on the window: hides the quick-search results
    QAction* ActInfo = nullptr;   // F6: the information box
    void ActFecharExecute();
    void ActPesqExecute();
    void ActEscExecute();
    void ActInfoExecute();
    QString TextoInfo(); // the information box's text

    // Keys of every window of the program: Ctrl+Y brings the window back to the front; the Print
    // Screen key released offers to send the picture to the maker.
    QObject* ApplicationEvents1 = nullptr;
    void ApplicationEvents1ShortCut(QWidget* janela, QKeyCombination tecla);
    void ApplicationEvents1Message();

    // Notices and questions the user may silence (TNaoMostrar over TAB_MOSTRAR_MSG).
    bool MsgGeralNaoMostrar(int iCodMsg, const QString& sForm, bool bPergunta, const QString& sExpandido,
                            const QString& sTexto, const QString& sTitulo);
    bool NaoMostrar(int iCodMsg, const QString& sForm);
    void MarcaNaoMostrar(int iCodMsg);

    // The delayed openers. A window that wants a service order or budget opened once it has
    // closed sets the hand-over fields, starts the timer and closes itself; the timer fires once,
    // after that window is gone, and shows the document's window (from the window registry, with
    // this window as parent) modally. The window gets the key as its property iCodOS; with bOsVec
    // set the order and budget windows start a new document for clienteNovo's customer and vehicle
    // themselves, taking it with TomaPedidoNovo.
    int iCodOs = 0;            // key of the order or budget to open
    bool bOsVec = false;       // a new document for the customer and vehicle instead
    TClienteEscolhido clienteNovo; // that customer and vehicle
    QTimer* TimerEfetivaOS = nullptr;  // 750 ms: the service order, TFrmOs
    QTimer* timerEfetivaOrc = nullptr; // 750 ms: the budget, TFrmNovoSvOrc
    QTimer* TimerAbreOrcAvu = nullptr; // 450 ms: the walk-in budget, TFrmNovoSvOrcAvulso
    void TimerEfetivaOSTimer();
    // ---- the documents other windows ask for (IJanelaPrincipal) ----
    bool AgendaAbertura(TDocumento documento, int iCodDocumento) override;
    void AgendaNovo(TDocumento documento, const TClienteEscolhido& para) override;
    std::optional<TClienteEscolhido> TomaPedidoNovo() override;
    void timerEfetivaOrcTimer();
    void TimerAbreOrcAvuTimer();

private:
    void AbreDepois(QTimer* timer, const QString& sClasse, bool bPassaChave);

public:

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
