#pragma once
// Advances to professionals (TAB_CAD_VAL), without their windows: a professional's advances by
// month, the month's total, the monthly limit, a new advance posted with its paid finance entry
// in one unit of work, and an advance deleted with that entry.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TVales {
public:
    explicit TVales(TDMPrincipal& principal) : m_p(principal) {}

    struct TVale {
        int iCodVal = -1;
        QDate data;
        TCentavos valor;
        QString sEspecie, sPagoPor, sConta;
    };
    // The professional's advances by date; only those of the month and year when bSoMes. An
    // advance whose account no longer exists is not listed.
    QList<TVale> Lista(int iCodFun, int iMes, int iAno, bool bSoMes) const;
    // The month total: the listed advances of that month and year.
    static TCentavos TotalMes(const QList<TVale>& lista, int iMes, int iAno);

    // "...": the monthly limit asked (its current value suggested); Esc changes nothing, 0 is asked.
    bool AlteraValorMaximo(int iCodFun);

    struct TNovo {
        int iCodFun = -1;
        QDate data;
        QString sPagoPor, sEspecie;
        int iCodBco = 1;
        double dValor = 0;
    };
    // "Salvar" of "LANÇAR VALE": the checks, then the advance and its finance entry together; its key.
    int Lanca(const TNovo& v);
    // "Excluir vale": asked first; the trigger takes its finance entry along.
    bool Exclui(int iCodVal);

private:
    TDMPrincipal& m_p;
};
