#pragma once
// The commission jobs of the data-repair window: the duplicate rows of the commission register
// (one professional, one kind) down to the one of the highest percentage; the base and the
// amount of every commission entry worked out again from the line, sale or order it was earned
// on; and the three register kinds every professional gets ("TS", "TV", "GV").
//
// Each job is one unit of work of set-based statements and writes only the rows whose values
// change, so a second run changes nothing (a professional who has a kind already gets no second
// row of it).
#include <QSqlDatabase>

#include <functional>

class TDMPrincipal;

class TManutComissoes {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    explicit TManutComissoes(TDMPrincipal& principal) : m_p(principal) {}

    // The rows each job wrote or removed; throws TErroBanco (everything undone).
    int ComissaoRepetida(const Progresso& progresso = {});
    int RecalcComissao(const Progresso& progresso = {});
    int CriaComissTotaldosServicos(const Progresso& progresso = {});

private:
    TDMPrincipal& m_p;
};
