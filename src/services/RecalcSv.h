#pragma once
// The recalculation of the services priced by the minute after class values changed: which of
// the classes 1 to 5 changed and hold such services, and the run that gives each of their
// services duration times the class's new value per minute, all in one unit of work.
#include "core/Dinheiro.h"

#include <QList>

#include <functional>

class TDMPrincipal;

class TRecalcSv {
public:
    static constexpr int kClasses = 5; // the register works with the classes of keys 1 to 5

    // CM_VAL_MIN of the classes 1 to 5 in key order (0 for a missing class).
    static QList<TCentavos> ValoresClasses(TDMPrincipal& principal);
    // How many services of that class are priced by the minute.
    static int ContaPorMinuto(TDMPrincipal& principal, int iCodCla);

    struct TPlano {
        QList<bool> classes; // class 1 .. 5 to recalculate (bA .. bE)
        int iTot = 0;        // per-minute services of the five classes, changed or not
        bool Vazio() const { return !classes.contains(true); }
    };
    // A class is recalculated when its value changed and it holds per-minute services.
    static TPlano Planeja(TDMPrincipal& principal, const QList<TCentavos>& antes, const QList<TCentavos>& depois);

    // Recalculates the flagged classes in key order, each class's services in key order, calling
    // progresso after each service. Everything or nothing is written (a database error throws
    // TErroBanco after the rollback). Returns the number of services recalculated.
    static int Recalcula(TDMPrincipal& principal, const QList<bool>& classes,
                         const std::function<void(int feitos)>& progresso = {});
};
