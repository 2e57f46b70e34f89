#pragma once
// Register jobs of the data-repair window: the finance categories and descriptions without
// accents; the products' application lines rebuilt from their free-text application; the staff
// register moved to its positions, departments, disabilities and salary history.
//
// Each job is one unit of work and writes only what changes: a second run changes nothing (an
// application line equal to the one it would write stays; a professional who has his disability
// rows or a salary history gets none again).
#include <QString>

#include <functional>

class TDMPrincipal;

class TManutCadastros {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    explicit TManutCadastros(TDMPrincipal& principal) : m_p(principal) {}

    // The rows each job wrote or removed; throws TErroBanco (everything undone).
    int RemovAcentosCategDescr(const Progresso& progresso = {});
    int MigraAplicacaoSimples(const Progresso& progresso = {});
    int NovoCadFun(const Progresso& progresso = {});

private:
    TDMPrincipal& m_p;
};
