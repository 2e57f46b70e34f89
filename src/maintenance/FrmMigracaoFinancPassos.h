#pragma once
// The window every migration of the older model runs in: the step label and bar, the overall
// label ("Progresso Geral - Passo n de N") and bar, and the two notices. It runs the steps it is
// given once it is painted, one after the other, and closes: accepted when every step ended well,
// rejected at the first that failed (its reason in sErro; the steps before it stay done). The user
// cannot close it meanwhile.
#include "maintenance/PassoMigracao.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class TDMPrincipal;

class TFrmPassosMigracao : public QDialog {
    Q_OBJECT
public:
    TFrmPassosMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent = nullptr);

    void DefinePassos(TPassosMigracao passos) { m_passos = std::move(passos); }
    const TPassosMigracao& Passos() const { return m_passos; }

    // Runs the steps (the window's timer does it when shown). True when all ended well.
    bool Migra();

    QLabel* lblFazendo = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* lblGeral = nullptr;
    QProgressBar* ProgressGeral = nullptr;

    QString sErro;            // why the failed step failed
    QStringList Concluidos;   // the marks of the steps that ended well, in order
    QStringList Informados;   // every line a step told
    // Called as each step ends well: the runner records the step's mark there.
    std::function<void(const TPassoMigracao&)> aoConcluir;

protected:
    // Runs once as the run starts, before the first step (a window may choose its steps there).
    virtual void aoIniciar() {}
    // Runs before each step; false ends the run as a failure.
    virtual bool antesDoPasso(const TPassoMigracao& passo);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    TDMPrincipal& m_p;

private:
    TPassosMigracao m_passos;
    bool m_iniciado = false;
    bool m_terminou = false;
};
