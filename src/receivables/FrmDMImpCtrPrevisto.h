#pragma once
// The printouts of the planned-receipt and deposit controls: "RELATÓRIO  DE RECEBIMENTOS
// PREVISTOS" (TFrmDMImpCtrPrevisto, report ImpCtrPrevistos: number, dates, customer as the window
// shows it, instalment and amount) and "RELATÓRIO DE RECEBIMENTOS EM DEP. DOC. TED."
// (TFrmDMImpCtrDepDocTed, ImpCtrDepDocTed and ImpCtrDepDocTedDetalhado: dates, account, amount and
// situation; the detailed line adds the registered customer, the invoice or, with bNumeros, the
// orders' and sales' numbers without the caption, and the invoice's total). Each prints exactly
// the rows of its window's list in their order; the caller fills the fields and the statement.
#include "receivables/FrmDMImpCtrChq.h"

class TFrmDMImpCtrPrevisto : public TFrmDMImpCtrRecebimentos {
public:
    explicit TFrmDMImpCtrPrevisto(TDMPrincipal& principal);

protected:
    void parametros(TRelatorio& r) override;
    void completaLinha(const QSqlRecord& registro, QVariantMap& linha) override;
};

class TFrmDMImpCtrDepDocTed : public TFrmDMImpCtrRecebimentos {
public:
    explicit TFrmDMImpCtrDepDocTed(TDMPrincipal& principal);
    QString sBancoConta;

    // "QUITADO" when settled; otherwise "VENCIDO" once `agora` is past the "bom para" (an open
    // row due today already reads so), else "PENDENTE".
    static QString Situacao(const QVariant& vBaixa, const QDate& bomPara, const QDateTime& agora);

protected:
    void parametros(TRelatorio& r) override;
    void completaLinha(const QSqlRecord& registro, QVariantMap& linha) override;
};
