#pragma once
// The rules of the cash movement control ("CONTROLE DE MOVIMENTOS DE CAIXA", window
// TFrmNovoCtrMovCaixa): which movements of TAB_MOVIMENTO_CAIXA a filter lists (register, period,
// kinds), the three totals in cents, the kind's text, and the expansion of a movement into its
// invoice and of the invoice into its documents. Only reads; every value is bound.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class TDMPrincipal;

// The filter controls as Filtra reads them.
struct TFiltroMovCaixa {
    int iCodCxa = -1; // -1: every register
    bool bTodos = true, bDin = true, bCard = true, bChq = true, bBlt = true, bTroco = true, bSangria = true,
         bSupri = true, bDep = true;
    bool bSemPeriodo = false;
    QDate dIni, dFim;
};

// Entries, outflows and balance.
struct TTotaisMovCaixa {
    TCentavos iEntradas;
    TCentavos iSaidas;
    TCentavos Saldo() const { return iEntradas - iSaidas; }
};

// The invoice behind a movement, as the invoice grid shows it.
struct TFaturaMovCaixa {
    int iCodFatura = -1;
    QVariant vNumero;
    QDate dData;
    TCentavos iTotal;
    QString sNomeCli;
};

struct TItemFaturaMovCaixa {
    QString sTipoDoc;
    QString sInfoAdicional;
    TCentavos iValor;
};

class TCtrMovCaixa {
public:
    explicit TCtrMovCaixa(TDMPrincipal& principal);

    // Rule 1 of Filtra: all eight kinds ticked tick "Todas"; nothing ticked tells "É necessário
    // selecionar alguma opção de FILTRO." under "Aviso" and ticks all nine. True when it changed
    // the boxes.
    bool Normaliza(TFiltroMovCaixa& f);

    // The list's statement (newest first) and its bound values in order.
    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };
    static TConsulta Lista(const TFiltroMovCaixa& f);
    // The list run, forward only, before its first row.
    QSqlQuery AbreLista(const TFiltroMovCaixa& f);
    TTotaisMovCaixa Totais(const TFiltroMovCaixa& f);

    // "DINHEIRO", "SANGRIA - CARTÃO" ...; empty for a code outside the list's kinds.
    static QString Movimento(const QString& sTipo);
    // The register's name for the name box: "TODOS" for -1.
    QString NomeCaixa(int iCodCxa);

    // The invoice a movement opens into: its own CM_COD_FATURA for change (DTR), else that of its
    // payment row. False with "Esse movimento não possui uma fatura." under "Aviso" when the
    // payment row is missing; iCodFatura is then -1. A payment without an invoice gives true and
    // an invoice that no row has (the grid shows nothing).
    bool FaturaDoMovimento(const QString& sTipo, int iCodFatura, int iCodPgt, int& iFatura);
    // The invoice row (empty when there is none).
    QList<TFaturaMovCaixa> Fatura(int iCodFatura);
    // The invoice's documents with their added information.
    QList<TItemFaturaMovCaixa> ItensFatura(int iCodFatura);

    static QString FormataValor(TCentavos valor);

private:
    TDMPrincipal& m_p;
};
