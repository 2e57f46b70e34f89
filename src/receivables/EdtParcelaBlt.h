#pragma once
// The instalments of a bank-slip plan ("PARCELAS DO BOLETO", TFrmEdtParcelaBlt): equal values
// rounded to the cent (the last one takes the rest; 0,05 in 2: 0,03 0,02), due a calendar month
// apart (clamped to the end of a shorter month), document numbers counting up from a whole
// number. The plan is edited in memory and stored in TAB_PARC_BLT, all its rows at once, only
// when it adds up to the total.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TParcelaBoleto {
    QString sParcela; // "2/3"
    QDate bomPara;
    TCentavos iValor;
    QString sNumDoc;
    bool operator==(const TParcelaBoleto&) const = default;
};

class TEdtParcelaBlt {
public:
    explicit TEdtParcelaBlt(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    QString sNumDoc;
    int iParcelas = 0;
    int iCodCtr = -1; // the plan's group; none yet: the key of its first instalment once stored
    TCentavos dTotal;
    QDate PrimeiraParcela;

    QList<TParcelaBoleto> parcelas;

    // The values of n instalments: the share rounded half away from zero, the rest to the last
    // one; the share cut instead when rounding up would leave the last one nothing.
    static QList<TCentavos> Valores(TCentavos iTotal, int n);
    static QList<TParcelaBoleto> Gera(const QString& sNumDoc, int n, TCentavos iTotal, const QDate& primeira);

    TCentavos Total() const;
    TCentavos Lancado() const;
    TCentavos Falta() const { return Total() - Lancado(); }

    // The plan proposed (geraParcelas).
    void GeraParcelas();
    // An instalment as the grid would post it: no due date, a value not above zero or a blank
    // document number is told (caption "Aviso") and refused.
    bool VerificaLinha(const TParcelaBoleto& p);
    // "Restaurar padrão": the values again, due dates and numbers kept, then its notice.
    void RestauraPadrao();
    // "Relançar em X dias": instalment k due PrimeiraParcela + k × days; false after its notice.
    bool Relanca(const QString& sDias);
    // "Confirmar": every row checked, then the plan must add up ("Faltam ..." / "Foram lançados
    // ..."); stored in TAB_PARC_BLT when bGrava. False while it stays open.
    bool Confirma(bool bGrava = true);
    // "Cancelar" after its Yes: the group's stored rows deleted.
    void Cancela();

    // The group's rows, in creation order.
    static QList<TParcelaBoleto> LeGrupo(TDMPrincipal& principal, int iCodCtr);
    // The plan stored as group iCodCtr (its earlier rows replaced), keys from GEN_COD_PARC_BLT;
    // the group code, which is the first key for a new group (iCodCtr below 1). Joins the caller's
    // unit of work; throws TErroBanco.
    static int GravaGrupo(TDMPrincipal& principal, int iCodCtr, const QList<TParcelaBoleto>& plano);

private:
    TDMPrincipal& m_p;
};
