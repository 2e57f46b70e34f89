#pragma once
// The portfolio jobs of the data-repair window. A customer's portfolio is one invoice
// (TAB_FATURA with CM_NOM_CLI "CARTEIRA"): its items are the orders and sales sent to it, its
// payments what the customer paid on account, and a planned receipt ("PRV") carries the rest.
//
// "Ajustar carteiras" keeps on each portfolio invoice only the documents its payments cover (in
// item order; the first one covered in part stays), sends the others back to status "CARTEIRA",
// and rebuilds the totals and the planned receipt. The move of the older portfolio instalments
// (TAB_PGT_DPL) gives each customer without a portfolio invoice one, lists the customer in
// TAB_AUX_CARTEIRA and copies the instalments into it as payments.
//
// Each job is one unit of work and writes only what changes: a second run finds nothing to do
// (a customer listed as copied, "S", is not copied again). Payments go through the payments'
// writer, their keys from GEN_COD_PGT alone.
#include "money/Linha.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>

class TDMPrincipal;

class TManutCarteira {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    // The portfolio recalculation of the invoice-model migration, run over the customers of
    // TAB_AUX_CARTEIRA once their instalments are copied (RecalculoDosListados when not given).
    using Recalcula = std::function<void()>;

    // The recalculation of the portfolios listed in TAB_AUX_CARTEIRA, put in at start by the
    // migration's module (maintenance/LigacoesManut); the move of the instalments runs it when
    // its caller gives none.
    static std::function<void(TDMPrincipal&)>& RecalculoDosListados();

    explicit TManutCarteira(TDMPrincipal& principal) : m_p(principal) {}

    // The name a portfolio invoice carries in CM_NOM_CLI ("CARTEIRA").
    static QString NomeCarteira();

    // The rows each job wrote (0 on a second run); throws TErroBanco (everything undone).
    int AjustaCarteira(const Progresso& progresso = {});
    int PgtDplNaoMigrados(const Progresso& progresso = {}, const Recalcula& recalcula = {});

    // The card fee in percent of an instalment copied: what the operator kept of the value paid,
    // to the cent; 0 for any other kind, and for a card instalment of no value.
    static double TaxaCartao(const QString& sTipo, qint64 valPgt, qint64 valCard);
    // The payment row (key iCodPgt, on invoice `fatura`) that copies one older instalment of
    // TAB_PGT_DPL: its own columns, no due date for cash, "1/1" for a blank instalment, the card
    // fee, the slip's instalment code, no register or day, processed.
    static TLinhaDinheiro CopiaParcela(const QSqlRecord& r, int iCodPgt, const QVariant& fatura);

private:
    TDMPrincipal& m_p;
};
