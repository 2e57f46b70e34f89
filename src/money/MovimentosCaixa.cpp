#include "money/MovimentosCaixa.h"

#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QVariantMap>

int TMovimentosCaixa::Grava(const TMovimentoCaixa& m)
{
    if (m.sTipo.trimmed().isEmpty())
        throw TErroBanco(s("O movimento de caixa não tem tipo; nada foi gravado."));
    QString erro;
    const int iCodMov = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_MOVIMENTO_CAIXA"), QStringLiteral("CM_COD_MOV_CXA"),
        {{QStringLiteral("CM_COD_CXA"), m.iCodCxa},
         {QStringLiteral("CM_COD_DIA_CXA"), m.iCodDiaCxa},
         {QStringLiteral("CM_DATA"), m.data.isNull() ? m_p.DataHoraServidor() : m.data},
         {QStringLiteral("CM_TIPO"), m.sTipo},
         {QStringLiteral("CM_VALOR"), m.valor.ParaColuna()},
         {QStringLiteral("CM_COD_USR"), m_p.iCodLogado},
         {QStringLiteral("CM_LOGIN"), m_p.sLogado},
         {QStringLiteral("CM_COD_FATURA"), m.iCodFatura},
         {QStringLiteral("CM_COD_PGT"), m.iCodPgt},
         {QStringLiteral("CM_OBS"), m.sObs}},
        &erro);
    if (iCodMov == -1)
        throw TErroBanco(erro);
    return iCodMov;
}

int TMovimentosCaixa::GravaNoDia(const TMovimentoCaixa& m)
{
    TUnitOfWork u(m_p.DBAUTO());
    if (!SeguraDia(m.iCodCxa, m.iCodDiaCxa))
        throw TErroBanco(s("O dia desse CAIXA não está aberto: ele pode ter sido fechado em outro computador."));
    const int iCodMov = Grava(m);
    u.Confirma();
    return iCodMov;
}

bool TMovimentosCaixa::SeguraDia(int iCodCxa, int iCodDiaCxa)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_DIA_CXA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DIA_CXA = ? "
                                         "AND CM_COD_CXA = ? AND CM_STA_TUS = ?"),
                          {iCodDiaCxa, iCodCxa, ::Codigo(TStatusDiaCaixa::Aberto)})
           >= 1;
}

void TMovimentosCaixa::AlteraValor(int iCodMov, TCentavos valor)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_MOVIMENTO_CAIXA SET CM_VALOR = ? WHERE CM_COD_MOV_CXA = ?"),
                   {valor.ParaColuna(), iCodMov});
}

void TMovimentosCaixa::AlteraValorDoPagamento(int iCodPgt, TCentavos valor)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_MOVIMENTO_CAIXA SET CM_VALOR = ? WHERE CM_COD_PGT = ?"),
                   {valor.ParaColuna(), iCodPgt});
}

void TMovimentosCaixa::ApagaDoPagamento(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_PGT = ?"), {iCodPgt});
}

void TMovimentosCaixa::PassaParaFatura(int iCodFaturaOrigem, int iCodFaturaDestino)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_MOVIMENTO_CAIXA SET CM_COD_FATURA = ? WHERE CM_COD_FATURA = ?"),
                   {iCodFaturaDestino, iCodFaturaOrigem});
}

void TMovimentosCaixa::ApagaTrocoDaFatura(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ? AND CM_TIPO = ?"),
                   {iCodFatura, Codigo(TTipoMovimentoCaixa::Troco)});
}
