#pragma once
// The budget and order search's work (TFrmPesqOS): open budgets of registered customers, or
// service orders not cancelled, narrowed by number and by exact plate, newest entry first.
#include <QSqlQuery>
#include <QString>

class TDMPrincipal;

class TPesqOS {
public:
    explicit TPesqOS(TDMPrincipal& principal) : m_p(principal) {}

    // Columns: CODOS, NUMERO, DATA, CLIENTE, VEICULO, PLACA.
    enum { ColCodOS, ColNumero, ColData, ColCliente, ColVeiculo, ColPlaca };
    // The executed, forward-only query; false (no query) when it cannot be run, a number that is
    // not a whole number among those cases. Blank filters do not narrow.
    bool Pesquisa(bool bOrcamento, const QString& sNumero, const QString& sPlaca, QSqlQuery& consulta);

private:
    TDMPrincipal& m_p;
};
