#pragma once
// "FLUXO DE CAIXA" without its widgets: the money that really came in and went out of one account
// or of all in a period (settled finance entries on their settlement date, and transfers: with
// all accounts only those from or to a cash register), one by one or summed by kind, category or
// description; the period's totals and the balances before, at the end of it and now, in cents;
// and the lines of its print (TAB_IMP_FLUXO, TImpFluxo). An outgoing transfer is dated by its
// debit in every grouping, so the grouped lists add up to the detailed one.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <utility>

#include "payables/ImpFluxo.h"

class TDMPrincipal;

class TFluxoCaixa {
public:
    explicit TFluxoCaixa(TDMPrincipal& principal) : m_p(principal) {}

    enum class TAgrupamento { Nenhum, Tipo, Categoria, Descricao };
    QDate dataIni, dataFim;
    int iCodBcoCta = 0; // below 1: all accounts
    TAgrupamento agrupamento = TAgrupamento::Nenhum;
    bool bIncDetalhes = false;

    // ---- the period ----
    void Abre();            // the server's month up to its date
    void Mes(int m);        // month m of the start date's year, whole
    void Desloca(int iMeses); // each date a calendar month back or forward, its day kept (clamped)
    void Ultimos(int iDias);  // 30: a calendar month back; 15 and 7 that many days back; 0 today

    struct TLinha {
        int iCodTipo = 0, iCodCta = 0, iCodCateg = 0, iCodDescr = 0;
        QDate vencimento;
        TCentavos valor;
        QString sTipoCta, sDescricao, sCategoria, sBanco, sTipoOrigDest, sOrigDest, sStatus, sHistorico, sNumDoc;
        // Money in: incomes, other incomes and incoming transfers.
        bool Entrada() const { return iCodTipo == 1 || iCodTipo == 6 || iCodTipo == 9; }
    };
    QList<TLinha> Linhas;

    struct TTotais {
        QString sConta;
        TCentavos atual, entradas, saidas, balanco, saldoIni, saldoFim;
    };
    TTotais totais;

    // The list of the grouping and the totals.
    void Filtra();
    void CalcTotais();
    QString NomeBco(int iCodBco);
    QList<QPair<int, QString>> Contas();

    // The print's lines: kind groups apart by a separator marked "T", the kind named on its first
    // line, an outflow's value with a minus sign, and with bIncDetalhes a line of the document
    // number and history under each entry of the detailed list.
    QList<TImpFluxo::TLinha> LinhasImpressao() const;
    // "R$ 1.234,50" / "- R$ 12,00" as the window shows a total.
    static QString TextoTotal(TCentavos v, bool bComSinal);

private:
    TCentavos saldoAte(const QDate& ate);
    // What came in and went out between two days (both included), by the entries and transfers.
    std::pair<TCentavos, TCentavos> movimento(const QDate& de, const QDate& ate);
    TCentavos soma(const QString& sql, const QVariantList& v);
    TDMPrincipal& m_p;
};
