#pragma once
// The entries list's work without widgets: the list of TAB_CAD_NF by period, supplier and
// number with its totals and sort order, the supplier shown, the entry's finance rows and
// supplier-payment parts, and the actions that write: deleting an entry and switching its status
// between "EM ABERTO" and "CONTA A PAGAR". Every user text goes as a bound parameter; each write
// is one transaction that claims the row in the state it was read in.
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

struct TFiltroEntradas {
    bool bSemFiltro = false; // "Sem filtro": every date
    QDate De, Ate;
    int iCodFor = -1;        // the chosen supplier; ≤ 0 all ("TODOS")
    QString sNumero;         // "Nº"
    bool bComecaCom = false; // "Começa com", else "Tem"
    bool bFantasia = false;  // "Fornecedor na grade": "Fantasia", else "Razão Social"
};

// The list's sort flags; at most one is set.
enum class TOrdemEntradas { Nenhuma, Num, Data, Desp, Prod, SubTri, Desc, Total, Fornec };

class TNovoEntradaProd {
public:
    explicit TNovoEntradaProd(TDMPrincipal& principal);

    TFiltroEntradas Filtro;
    TOrdemEntradas Ordem = TOrdemEntradas::Nenhuma;

    // The sort asked by a click on the column title: "Nr.", "Geral" and "Fornecedor" have their
    // own order, any other title the date (newest first, then the number).
    void OrdenaPeloTitulo(const QString& sTitulo);

    // The listed entries: CM_COD_NF, CM_NR_NF, CM_STA_TUS, CM_DAT_NF, the totals, CM_VAL_NF,
    // FORNECEDOR (the name shown), CM_TEM_NFE, then CM_COD_FOR, CM_OBS and CM_CHV_NFE.
    QSqlQuery Lista() const;
    // The listed entries as the entries report prints them, in the list's order: CM_NR_NF,
    // CM_DAT_NF, CM_DES_PSA, CM_TOT_PROD, CM_TOT_ICMS_ST, CM_TOT_DESCONTO, CM_VAL_NF, Fornecedor
    // (the typed name without a registered supplier, else its CM_RAZ_SOC) and Fantasia.
    QSqlQuery ListaRelatorio() const;
    // The sum of CM_VAL_NF and the count of the listed entries.
    void Totais(TCentavos& iValor, int& iQtd) const;

    QSqlQuery Itens(int iCodNF) const;
    QSqlQuery Financeiro(int iCodNF) const;
    QSqlQuery PartesPagamento(int iCodNF) const;
    int ContaFinanceiro(int iCodNF) const;  // rows of TAB_CONTAS naming the entry
    int ContaCtasAntigas(int iCodNF) const; // rows of TAB_CAD_CTA naming the entry
    int PrimeiroPagamento(int iCodNF) const; // the first supplier payment holding it, -1 none
    // The entry's status as stored now, not as the list read it: another station may have put it
    // in a supplier payment since. Empty when the entry is gone.
    QString Situacao(int iCodNF) const;

    // "Excluir" on the entry as listed (iCodNF ≤ 0: none): the refusals told, the question, the
    // deletion and its notice. True when deleted.
    bool Exclui(int iCodNF, const QString& sStatus);
    // "Alterar pagamento para" → "Financeiro - Saída" / "Em Aberto". True when switched.
    bool ParaContaAPagar(int iCodNF, const QString& sStatus);
    bool ParaEmAberto(int iCodNF, const QString& sStatus);
    // After the expense window: with at least one expense the entry becomes "CONTA A PAGAR".
    bool ContaAPagarSeTemDespesas(int iCodNF);
    // Saves the entry's observations.
    void SalvaObs(int iCodNF, const QString& sObs);

    static bool Bloqueada(const QString& sStatus); // "QUITADA" or "FATURADA"

private:
    // The switch from sDe to sPara, claimed in the state it was read in.
    bool mudaSituacao(int iCodNF, const QString& sStatus, const QString& sDe, const QString& sPara, const QString& sRecusa);
    QString condicoes(QVariantList& valores) const;
    QString ordem() const;
    TDMPrincipal& m_p;
};
