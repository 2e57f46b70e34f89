#pragma once
// The expenses of one product entry (finance entries carrying it in CM_COD_NF), without the
// window TFrmLancDespesasProd: the rows, "Total Lançado" (their values, paid or not) and
// "Dívida restante" (the entry's total less them, with its sign), and the deletion of one.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TDespesaEntradaProd {
    int iCodConta = -1;
    int iTipo = -1;
    QDate vencimento; // the payment date of a settled expense
    TCentavos valor;
    QString sDescricao, sTipo, sCategoria, sConta, sTipoOrig, sNomeOrig;
};

class TLancDespesasProd {
public:
    explicit TLancDespesasProd(TDMPrincipal& principal) : m_p(principal) {}

    int iCodEntrada = -1;
    TCentavos entrada, lancado, falta;
    QList<TDespesaEntradaProd> Despesas;

    void CalcTotais();
    // "Excluir pagamento" of the row: the question, that one entry removed. True when removed.
    bool Exclui(int iLinha);

private:
    TDMPrincipal& m_p;
};
