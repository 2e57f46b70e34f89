#pragma once
// The run of the data-repair window without the window: the job flags in their fixed run order,
// each flag's job over the main connection, and what the run reports to a progress sink. The
// window TFrmManut shows the sink; a test or the support utility hands one of its own.
//
// A run checks first that every flag asked has its job here, and refuses the run (nothing done)
// when one has not. Then each job asked runs in the order, each one its own unit of work; the
// first that fails stops the run, is reported with the jobs done before it, and is never counted
// as done itself (its rows are as they were).
#include "taxes/ManutTributos.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class IProgressoManut {
public:
    virtual ~IProgressoManut() = default;
    // The captions of the job starting: what it does ("Recalc. Estoque...") and its subject (empty:
    // the subject of the job before stays).
    virtual void Fazendo(const QString& sFazendo, const QString& sAssunto) = 0;
    virtual void Passo(int feitos, int total) = 0;
};

class TMotorManut {
public:
    TMotorManut(TDMPrincipal& principal, TManutTributos::TParametros par = {});

    // Every flag a window sets, in run order: bRelancaTarifaJurosBoleto first, bManut last of the
    // system's seventy, then the program's own repairs.
    static const QStringList& Ordem();
    // Whether this build has the flag's job.
    static bool Disponivel(const QString& sFlag);

    // The safety copy of the main database (a services backup) that the jobs deleting or
    // reposting payments make first; the backup module fills it at start. Unset, those jobs are
    // not available. True when the copy was written.
    static std::function<bool(TDMPrincipal&)>& CopiaSeguranca();
    // A job a higher layer brings (the NF-e schemas are the fiscal engine's), registered at start
    // under its flag with its captions.
    using TJobExterno = std::function<void(TDMPrincipal&, const std::function<void(int, int)>&)>;
    static void Registra(const QString& sFlag, const char* sFazendo, const char* sAssunto, TJobExterno job);

    struct TResultado {
        bool bOk = true;
        QStringList asFeitas;   // the jobs that ran to their end, in order
        QList<int> aiAlteradas; // the rows each of those changed, -1 for a job that does not count them
        QString sFalhou;        // the flag of the job that failed, or of the one not available
        QString sErro;          // what to tell the user
        bool bAviso = false;    // a notice (parameters, a job not available), not an error
    };
    // Runs the jobs of the flags given (in any order) in the run order.
    TResultado Executa(const QStringList& asFlags, IProgressoManut& progresso);

private:
    TDMPrincipal& m_p;
    TManutTributos::TParametros m_par;
};
