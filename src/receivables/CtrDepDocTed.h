#pragma once
// The rules of the deposit control ("CONTROLE DE RECEBIMENTOS EM DEPÓSITO DOC. TED.", window
// TFrmCtrDepDocTed) over the "DEP" receivables: the list by customer, status ("Quitados",
// "Pendentes", "Vencidos"), period and account ("Banco/Conta" by its exact name; a name no
// account has filters nothing) with its total in cents; settling, unsettling and the cash-flow
// mark are TCtrRecebimentos' actions on one row, each one unit of work with the row's finance
// entry and the paid state of its invoice's documents (VerificaQuitados); the bulk actions take
// one row at a time, each in a unit of its own.
#include "receivables/CtrRecebimentos.h"

struct TFiltroCtrDepDocTed : TFiltroRecebimentos {
    QString sBcoConta; // empty: "Todas"
};

class TCtrDepDocTed : public TCtrRecebimentos {
public:
    explicit TCtrDepDocTed(TDMPrincipal& principal);

    // The choices of "Banco/Conta" after "Todas": every account's name, by name.
    QStringList Contas() const;

    TConsultaRecebimentos Lista(const TFiltroCtrDepDocTed& f) const;
    QSqlQuery AbreLista(const TFiltroCtrDepDocTed& f) const;
    TCentavos Total(const TFiltroCtrDepDocTed& f) const;
    // The keys of the listed rows, in the list's order.
    QList<int> Codigos(const TFiltroCtrDepDocTed& f) const;

    // "Marcar baixa (Todos da grade)" and "Marcar Lançar no fluxo (Todos da grade)".
    void MarcaBaixaTodos(int iLinhas, const QList<int>& codigos);
    void MarcaFluxoTodos(int iLinhas, const QList<int>& codigos);

    static QString SemLinhas();
};
