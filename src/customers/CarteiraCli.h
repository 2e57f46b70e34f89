#pragma once
// What the customer register shows of a customer's credit: the documents waiting in portfolio
// (orders and counter sales in "CARTEIRA") with the limit used and left, the planned receipts
// ("PRV" payments) of its invoices, its receiving limits per payment kind and the debt notice
// given when a customer is loaded.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TItemCarteira {
    QString sTipo; // "OS" or "VENDA"
    int iCodPk = 0;
    int iCodCli = 0;
    QString sNumero;
    QString sCliente;
    QString sComplemento; // the vehicle and plate of an order, "CPF:" and the CPF of a sale
    QDate data;
    TCentavos total; // an insured order counts with its deductible
};

struct TPrevistoCli {
    int iCodFatura = 0;
    QString sNumFatura;
    QDate bomPara;
    TCentavos totalFatura;
    TCentavos previsto;
};

struct TLimiteCli {
    int iCod = 0;
    QString sSigla;
    int iCodForma = 0;
    QString sDescricao;
    TCentavos limite;
};

namespace CarteiraCli {

struct TPeriodo {
    bool bSemPeriodo = true;
    QDate de, ate;
};

// The documents in portfolio (in the period, unless bSemPeriodo); throws TErroBanco.
QList<TItemCarteira> Itens(TDMPrincipal& principal, int iCodCli, const TPeriodo& periodo);
// The sum of the portfolio with the deductible rule (in the period when given).
TCentavos Utilizado(TDMPrincipal& principal, int iCodCli, const TPeriodo& periodo = {});
// The sum of the full totals, deductible or not: what "Receber" invoices.
TCentavos TotalAReceber(TDMPrincipal& principal, int iCodCli);
TCentavos LimiteDeCompra(TDMPrincipal& principal, int iCodCli);

QList<TPrevistoCli> Previstos(TDMPrincipal& principal, int iCodCli);

QList<TLimiteCli> Limites(TDMPrincipal& principal, int iCodCli);
// The key of the payment kind in TAB_FORMA_RECEBIMENTO, 0 when it has none.
int CodFormaReceb(TDMPrincipal& principal, const QString& sSigla);
// The refusal ("" when a limit of that kind may be added); rights are the caller's.
QString MotivoSemLimite(TDMPrincipal& principal, int iCodCli, const QString& sSigla);
// Stores the limit row; throws TErroBanco.
void CadastraLimite(TDMPrincipal& principal, int iCodCli, const QString& sSigla, TCentavos valor);
void ExcluiLimite(TDMPrincipal& principal, int iCodLimite);

// The totals of the invoices the customer's planned receipts belong to, each invoice once.
TCentavos DividaPrevista(TDMPrincipal& principal, int iCodCli);
// The debt notice of the customer ("" when none): any cent in portfolio or in the invoices of
// its planned receipts (each invoice once, however many planned rows it has).
QString AvisoDividas(TDMPrincipal& principal, int iCodCli);

} // namespace CarteiraCli
