#pragma once
// "ATUALIZAÇÃO - 2014.09.08-A": the invoice migration's window, on the migration windows' base. It
// starts by itself 1.5 s after it is shown. Without a flag it runs the list of steps it was given
// (a step the database no longer needs is passed over); with bRemigrar it runs the re-migration of
// the utilities window: the marking, its ten steps and the quote numbering; with bRecalcCarteira
// only the portfolio recalculation of the customers listed in TAB_AUX_CARTEIRA (the repair job of
// the older portfolio instalments opens it so, once they are copied), with no closing notice of
// its own when it ends well. It closes accepted
// after "Processo de atualização concluído." (not shown in scripts-only mode), or rejected with
// the failed step's reason when one fails: what that step did before stays done, its marker is not
// recorded and a later run takes it up from there.
#include "maintenance/FrmMigracao.h"

class TFrmManutCriaFatura : public TFrmMigracao {
    Q_OBJECT
    Q_PROPERTY(bool bRemigrar MEMBER bRemigrar)
    Q_PROPERTY(bool bRecalcCarteira MEMBER bRecalcCarteira)
public:
    // The window the utilities open by its name (the re-migration sets its flag).
    TFrmManutCriaFatura(TDMPrincipal& principal, QWidget* parent = nullptr);
    // The window of the start's runner, with the steps still due.
    TFrmManutCriaFatura(TDMPrincipal& principal, TPassosMigracao passos, QWidget* parent = nullptr);

    bool bRemigrar = false;
    bool bRecalcCarteira = false;
    // Its own closing notices; off when a caller tells the outcome itself (the start's runner,
    // which says it once after every group).
    bool bAvisaFim = true;

    QLabel *cxLabel1 = nullptr, *cxLabel2 = nullptr;

    // Runs now what the timer would; true when every step ended well.
    bool Executa() { return Roda(); }
    // Called with each step's marker once it ended well (the runner records it).
    std::function<void(const QString& sNome)> aoConcluirPasso;

protected:
    bool Roda() override;
    void aoTerminar(bool ok) override;

private:
    bool remigra();
    bool recalcCarteiras();
};
