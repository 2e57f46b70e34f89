#pragma once
// The rules of the card control ("CONTROLE DE CARTÕES", window TFrmNovoCtrCard) over the "CAR"
// receivables: the list with its brand, kind, operator and approval filters, the fee of each row
// and the gross and net totals in cents, the bulk settle and cash-flow marks and the operator's
// name typed over in the grid. The shared filter and the actions on one receivable are
// TCtrRecebimentos'.
#include "receivables/CtrRecebimentos.h"

#include <QList>

struct TFiltroCtrCard : TFiltroRecebimentos {
    QString sBandeira;  // empty: "Todas"
    QString sTipo;      // empty: "Todos"
    QString sOperadora; // empty: "Todas"
    QString sNumApr;    // contained in CM_NUM_APR, as typed
};

struct TTotaisCtrCard {
    TCentavos bruto;
    TCentavos liquido;
};

class TCtrCard : public TCtrRecebimentos {
public:
    explicit TCtrCard(TDMPrincipal& principal);

    // The choices of "Bandeira" and "Operadora", by name.
    QStringList Bandeiras();
    QStringList Operadoras();
    static QStringList Tipos();

    TConsultaRecebimentos Lista(const TFiltroCtrCard& f);
    QSqlQuery AbreLista(const TFiltroCtrCard& f);
    TTotaisCtrCard Totais(const TFiltroCtrCard& f);
    // The fee of a gross amount at a percentage.
    static TCentavos Tarifa(TCentavos valor, double dPercentual) { return valor.Percentual(dPercentual); }

    // "Marcar baixa (Todos da grade)": the listed rows whose flag is exactly "N" settled;
    // "Marcar Lançar no fluxo (Todos da grade)": every listed row in the cash flow. The keys are
    // those of the list; iLinhas its size.
    void MarcaBaixaTodos(int iLinhas, const QList<int>& codigos);
    void MarcaFluxoTodos(int iLinhas, const QList<int>& codigos);
    // The operator's name typed over in the grid, with the finance entry.
    void AlteraOperador(int iCodPgt, const QString& sNome);
};
