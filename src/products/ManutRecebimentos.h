#pragma once
// The receipt jobs of the data-repair window: the fee, discount and interest entries of the
// settled bank slips made again; finance entries on another account than their payment; entries
// of deleted staff vouchers; payments of another customer than their sale; the deposits of
// orders and sales; the paid state of orders and sales; the cash change put back into the cash
// payment of invoices of the older program.
//
// Each job is one unit of work and writes only the rows whose values change: a second run
// changes nothing. Payments and finance entries are written through their writers (money/), the
// amounts compared in cents.
#include <functional>

class TDMPrincipal;

class TManutRecebimentos {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    explicit TManutRecebimentos(TDMPrincipal& principal) : m_p(principal) {}

    // The rows each job wrote or removed (documents checked for bVerificaQuitadas); throws
    // TErroBanco (everything undone).
    int RelancaTarifaJurosBoleto(const Progresso& progresso = {});
    // These two run after the engine's safety copy of the database.
    int PgtSemFatura(const Progresso& progresso = {});
    int VerificaRecebimentos(const Progresso& progresso = {});
    int BancoCtaPgtVnd(const Progresso& progresso = {});
    int ValesApagados(const Progresso& progresso = {});
    int PgtCliVndErrado(const Progresso& progresso = {});
    int RecalcSinal(const Progresso& progresso = {});
    int VerificaQuitadas(const Progresso& progresso = {});
    int DesfazTrocoMigracao(const Progresso& progresso = {});

private:
    TDMPrincipal& m_p;
};
