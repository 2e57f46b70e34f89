#include "cash/LancamentosFatura.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <cmath>

bool LancamentosFatura::LeCentavos(const QString& sValor, TCentavos& valor)
{
    double v = 0;
    // NUMERIC(18,2) keeps less than 10^16 cents; beyond that the amount is no amount at all.
    if (!Texto::LeNumero(sValor, v) || !std::isfinite(v) || std::fabs(v) >= 1e15)
        return false;
    valor = TCentavos::DeReais(Texto::RoundTo2(v, -2));
    return true;
}

bool LancamentosFatura::TemLimite(TDMPrincipal& principal, int iCodCli, const QString& sForma, TCentavos valor)
{
    if (!principal.DM1)
        principal.DM1 = new TFrmQuerys1(principal, &principal);
    if (principal.DM1->TemLimite(iCodCli, sForma, valor.Reais()))
        return true;
    principal.Mensagens().Aviso(s("O cliente não possui limite suficiente para realizar essa operação."), kAviso);
    return false;
}

int LancamentosFatura::DiaDoPagamento(TDMPrincipal& principal, int iCodFatura, int iCodCxa, int iCodDiaCxa)
{
    if (principal.bSemCaixa || iCodCxa <= 0 || iCodDiaCxa <= 0)
        return iCodDiaCxa;
    if (Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura})
            .toString()
            .trimmed()
        == QLatin1String("CR"))
        return iCodDiaCxa;
    return TFrmQuerys1::De(principal).DiaAbertoParaLancar(iCodCxa, iCodDiaCxa);
}

int LancamentosFatura::NovaChavePgt(TDMPrincipal& principal)
{
    return TPagamentosVenda(principal).NovaChave();
}
