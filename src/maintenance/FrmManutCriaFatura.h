#pragma once
// "ATUALIZAÇÃO - 2014.09.08-A": the two-bar window that runs a list of migration steps, the
// general bar over the whole list and the other over the current step's rows. It starts by itself
// shortly after it is shown; a step the database no longer needs is passed over. It closes
// accepted after "Processo de atualização concluído." (not shown in scripts-only mode), or
// rejected with the failed step's reason when one fails: what that step did before stays done,
// its marker is not recorded and a later run takes it up from there.
#include "maintenance/PassoMigracao.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTimer;
class TDMPrincipal;

class TFrmManutCriaFatura : public QDialog {
    Q_OBJECT
public:
    TFrmManutCriaFatura(TDMPrincipal& principal, TPassosMigracao passos, QWidget* parent = nullptr);

    QLabel *lblGeral, *lblFazendo, *cxLabel1, *cxLabel2;
    QProgressBar *progressGeral, *progressfazendo;
    QTimer* TimerInicia;

    // Runs the list now (the timer's work); true when every step ended well.
    bool Executa();
    // Called with each step's marker once it ended well (the runner records it).
    std::function<void(const QString& sNome)> aoConcluirPasso;
    // The lines the steps reported, in order (the maintenance log's).
    QStringList linhas;
    QString sErro;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TDMPrincipal& m_p;
    TPassosMigracao m_passos;
    bool m_bRodando = false;
};
