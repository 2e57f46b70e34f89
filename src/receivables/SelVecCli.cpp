// The customer-vehicle chooser of loose receipts: the list and the choice.
#include "receivables/SelVecCli.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQueryModel>

void TSelVecCli::Lista(QSqlQueryModel& modelo, int iCodCli, const TVeiculosCli::TFiltro& filtro)
{
    TVeiculosCli(m_p).AbreLista(modelo, iCodCli, TVeiculosCli::TOrdem::Modelo, filtro);
}

std::optional<int> TSelVecCli::Seleciona(int iCodCtr)
{
    if (iCodCtr < 1) {
        m_p.Mensagens().Aviso(s("Nenhum veículo selecionado."), kAviso);
        return std::nullopt;
    }
    return iCodCtr;
}
