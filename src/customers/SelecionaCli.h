#pragma once
// The customer and vehicle picker's work: the customers by name or CPF/CNPJ, by plate or by fleet
// number, the vehicles of the customer under the cursor, and the choice (a TClienteEscolhido, the
// window's choice). Typed text is always a bound parameter; the user's own "%" and "_" still act
// as LIKE wildcards.
#include "context/ClienteEscolhido.h"

#include <QString>

#include <optional>

class QSqlQueryModel;
class QSqlRecord;
class TDMPrincipal;

class TSelecionaCli {
public:
    struct TFiltro {
        QString sPesq;     // "Nome ou CNPJ/CPF:"
        QString sPlaca;    // "Placa:"
        QString sFrota;    // "Nº frota:"
    };
    // Columns of the customer list, in the grid's order, then the code.
    enum TColunaCliente { colRazSoc, colFantasia, colCNPJ, colTel1, colCel1, colCodCli };

    explicit TSelecionaCli(TDMPrincipal& principal) : m_p(principal) {}

    // Reopens the customer list (TFrmSelecionaCli.Filtra): by plate when the plate box has text,
    // else by fleet number when that box has, else by name or CPF/CNPJ. Only active customers
    // above the counter one. False, after "Nenhum cliente localizado.", when nobody is found.
    // Raises TErroBanco.
    bool Filtra(const TFiltro& filtro, QSqlQueryModel& clientes);
    // The vehicles of that customer by model (the customer vehicle list's rows and columns,
    // TVeiculosCli::TColuna); with text in sPlacaCli only plates containing it.
    void Veiculos(int iCodCli, const QString& sPlacaCli, QSqlQueryModel& veiculos);

    // The vehicle chosen with its customer, who becomes the current customer of the main module
    // too. Otherwise the notice says why, nothing is chosen and nothing changed.
    std::optional<TClienteEscolhido> Escolhe(const QSqlRecord& cliente, const QSqlRecord& veiculo);

    // Whether the signed-in user may open the customer register: its launcher button would show
    // (which needs the register in the program).
    bool AcessoCadastroCliente();

private:
    TDMPrincipal& m_p;
};
