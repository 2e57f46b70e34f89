#pragma once
// The customer-vehicle chooser of loose receipts without its window (TFrmSelVecCli shows it): the
// customer's vehicles with their model, version, colour, plate and fleet number, kept to those
// whose model, plate or fleet number holds the typed text, and the one chosen.
#include "customers/VeiculosCli.h"

#include <optional>

class QSqlQueryModel;
class TDMPrincipal;

class TSelVecCli {
public:
    explicit TSelVecCli(TDMPrincipal& principal) : m_p(principal) {}

    // The customer's vehicles into the model (columns TVeiculosCli::TColuna), by model; a blank
    // filter text keeps every row.
    void Lista(QSqlQueryModel& modelo, int iCodCli, const TVeiculosCli::TFiltro& filtro = {});

    // "Selecionar esse veículo ": the vehicle's CM_COD_CTR. Without one (0 or less) "Nenhum
    // veículo selecionado." and nothing.
    std::optional<int> Seleciona(int iCodCtr);

private:
    TDMPrincipal& m_p;
};
