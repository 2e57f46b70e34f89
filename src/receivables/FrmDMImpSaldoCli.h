#pragma once
// The printouts of the customer balances: the summary ("ImpSaldoCli") or one header per customer
// with his items ("ImpSaldoCliDetalhado"), each in an overdue-only variant ("...Dev") that shows
// the overdue amount alone. The rows come from the same computation as the window, under the
// window's filter; a customer's amounts in the detailed report are computed once per customer.
#include "posting/CliBloq.h"
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpSaldoCli {
public:
    explicit TFrmDMImpSaldoCli(TDMPrincipal& principal);

    TCliBloq::TFiltro filtro;
    bool bPorFantasia = false;
    QString sCliente;
    QString sPlaca; // "TODOS" when empty
    QString sTitulo;
    QString sTotAberto, sTotAtrasados, sTotReceber;
    bool bDetalhada = false;
    bool bDevedores = false;
    int iQtdCop = 1;

    QString Layout() const;
    TDadosRelatorio Dados();
    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(); // the preview, at least one copy; false with Erro()
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
