#pragma once
// "RELATÓRIO FINANCEIRO - GERAL" without its widgets: a custom finance report definition
// (NovoRelatFinanc) run over the settled entries of a period, of all accounts or one: the totals
// per kind, category and description in cents, and their print with category ("Z") and kind ("T")
// subtotals and the final totals, through the print buffer TAB_IMP_RELAT_FIN under a run code of
// its own, emptied when the print ends.
#include "core/Dinheiro.h"
#include "payables/ImpFluxo.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TRelatFinanc {
public:
    explicit TRelatFinanc(TDMPrincipal& principal) : m_p(principal) {}

    QDate dataIni, dataFim;
    int iCodBcoCta = -1; // one account above 0, else all
    int iCodRelat = 0;   // the current definition

    // The server's month; the first definition becomes current.
    void Abre();
    // The definitions (code, name) in name order; the accounts (code, name) in name order.
    QList<QPair<int, QString>> Definicoes();
    QList<QPair<int, QString>> Contas();
    QString NomeDefinicao();

    struct TLinha {
        int iCodTipo = 0, iCodDescr = 0;
        QString sTipoCta, sCategoria, sDescricao;
        TCentavos valor;
    };
    QList<TLinha> Linhas;
    // "Gerar Relatório": false with its notice when no definition is current.
    bool FiltraRelat();
    // The lines of the print, in order.
    QList<TImpFluxo::TLinha> LinhasImpressao() const;
    // Writes the buffer, prints it (report "RelatFinancPerso"; to sPdf when given) and empties it.
    bool Imprimir(const QString& sBcoConta, QString& erro, const QString& sPdf = QString());

private:
    TDMPrincipal& m_p;
};
