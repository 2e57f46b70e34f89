#pragma once
// "DESPESAS PREVISTAS" and "RECEBIMENTOS PREVISTOS" without their widgets: what is still to be paid
// (kinds 2, 3, 4, 5, 10) or received (kind 1) in a period, the overdue too when asked, as the open
// finance entries and the next occurrence of every repeating entry, with their total in cents (the
// sum of the rows listed); and what opening a row leads to.
#include "context/Janelas.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TPrevistos {
public:
    TPrevistos(TDMPrincipal& principal, bool bReceber) : bEntradas(bReceber), m_p(principal) {}

    const bool bEntradas;
    QDate dataIni, dataFim;
    bool bAtrasados = false; // "Incluir em atraso": no lower bound

    // Both dates the server's; "+ N dias": from today to N days on.
    void Periodo(int iDias);

    struct TLinha {
        bool bReco = false;
        int iCodCta = 0, iCodTipo = 0;
        QDate vencimento;
        TCentavos valor;
        QString sParcela, sTipoCta, sDescricao, sCategoria, sBanco, sTipoOrigDest, sOrigDest;
        int iCodSaldo = -1, iCodPgt = -1, iCodPgtFun = -1, iCodVale = -1, iCodChq = -1, iCodPgtFor = -1, iCodEmprestFun = -1;
    };
    QList<TLinha> Linhas;
    TCentavos total;
    void Filtra();

    struct TAbertura {
        QString sAviso, sClasse, sTitulo;
        Janelas::Propriedades props;
    };
    TAbertura AbreLinha(int iLinha) const;

private:
    TDMPrincipal& m_p;
};
