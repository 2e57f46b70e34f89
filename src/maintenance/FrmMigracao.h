#pragma once
// The one base of every window a migration of the older model runs in: a caption and a bar for
// the whole run, a caption and a bar for the current step's rows. It runs the steps it is given
// once it is shown (after a pause of its own), one after the other, and closes: accepted when
// every step ended well, rejected at the first that failed (its reason in sErro; the steps before
// it stay done). The user cannot close it meanwhile. The lines that name a row left as it was go
// to the maintenance log.
//
// TFrmMigracao itself is the plain window the start's runner uses for a group without a window
// of its own; the invoice migration's window and the finance, commission and vehicle windows
// derive from it with their own captions and layout.
#include "maintenance/PassoMigracao.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class QVBoxLayout;
class TDMPrincipal;

class TFrmMigracao : public QDialog {
    Q_OBJECT
public:
    // The plain window: the general caption and bar over the step's, and the two notices.
    TFrmMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent = nullptr);

    void DefinePassos(TPassosMigracao passos) { m_passos = std::move(passos); }
    const TPassosMigracao& Passos() const { return m_passos; }

    // Runs the steps now (what the window does once shown). True when all ended well.
    bool Migra();

    QLabel* lblGeral = nullptr;
    QProgressBar* progressGeral = nullptr;
    QLabel* lblFazendo = nullptr;
    QProgressBar* progressfazendo = nullptr;
    // Starts the run once the window is shown.
    QTimer* TimerInicia = nullptr;

    QString sErro;            // why the failed step failed: "<step>: <reason>"
    QStringList Concluidos;   // the marks of the steps that ended well, in order
    QStringList Informados;   // every line a step told
    // Called as each step ends well: the runner records the step's mark there.
    std::function<void(const TPassoMigracao&)> aoConcluir;

protected:
    // The widgets made and not laid out: a window that derives lays them itself.
    struct TSemLayout {};
    TFrmMigracao(TDMPrincipal& principal, const QString& sTitulo, TSemLayout, QWidget* parent);

    // What the run is; by default the steps given.
    virtual bool Roda() { return Migra(); }
    // Once the run ended, before the window closes with its result.
    virtual void aoTerminar(bool /*ok*/) {}
    // Runs once as the run starts, before the first step (a window may choose its steps there).
    virtual void aoIniciar() {}
    // Runs before each step; false ends the run as a failure.
    virtual bool antesDoPasso(const TPassoMigracao& passo);

    // Runs a list as Migra does (a window that runs stages of its own around the list).
    bool ExecutaLista(const TPassosMigracao& passos);
    // The progress the steps report to: the step's bar, and the general bar along with it.
    TProgressoMigracao Progresso(int iPasso);
    void MostraGeral(int iPasso, int total);

    // How the general caption reads ("%1" the step, "%2" the steps).
    QString sFormatoGeral = QStringLiteral("Progresso Geral(%1 de %2)");
    // A step the database no longer needs when its turn comes is passed over (and counted done).
    bool bPulaDesnecessarios = false;
    // The captions once the run ended well; empty: left as the last step set them.
    QString sConcluido;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    TDMPrincipal& m_p;

private:
    void criaComponentes(const QString& sTitulo);
    void registraDeixados();
    TPassosMigracao m_passos;
    qsizetype m_registrados = 0;
    bool m_iniciado = false;
    bool m_rodando = false;
    bool m_terminou = false;
};
