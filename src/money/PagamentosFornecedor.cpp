#include "money/PagamentosFornecedor.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QDate>

int TPagamentosFornecedor::NovaChave()
{
    const int iCod = m_p.Incrementa(QStringLiteral("TAB_PGT_FORNEC"), QStringLiteral("CM_COD_PGT_FOR"));
    if (iCod < 1)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    return iCod;
}

void TPagamentosFornecedor::Insere(int iCodPgtFor, int iCodFor, const QDate& data, TCentavos desconto, TCentavos acrescimo)
{
    if (iCodPgtFor < 1)
        throw TErroBanco(s("O pagamento de fornecedor não tem código; nada foi gravado."));
    if (iCodFor < 1)
        throw TErroBanco(s("O pagamento de fornecedor não tem fornecedor; nada foi gravado."));
    if (!data.isValid())
        throw TErroBanco(s("O pagamento de fornecedor não tem data; nada foi gravado."));
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_DAT_PGT, CM_VAL_TOT, CM_DES_CNT, CM_ACR_CMO, "
                                  "CM_TOT_LAN, CM_DIV_RES) VALUES (?, ?, ?, 0, ?, ?, 0, 0)"),
                   {iCodPgtFor, iCodFor, data, desconto.ParaColuna(), acrescimo.ParaColuna()});
}

bool TPagamentosFornecedor::Prende(int iCodPgtFor)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_COD_PGT_FOR = CM_COD_PGT_FOR WHERE CM_COD_PGT_FOR = ?"),
                          {iCodPgtFor})
           == 1;
}

void TPagamentosFornecedor::AlteraTotais(int iCodPgtFor, TCentavos total, TCentavos lancado)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_VAL_TOT = ?, CM_DIV_RES = ?, CM_TOT_LAN = ? WHERE CM_COD_PGT_FOR = ?"),
                   {total.ParaColuna(), (total - lancado).ParaColuna(), lancado.ParaColuna(), iCodPgtFor});
}

void TPagamentosFornecedor::AlteraDesconto(int iCodPgtFor, TCentavos desconto)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_DES_CNT = ? WHERE CM_COD_PGT_FOR = ?"),
                   {desconto.ParaColuna(), iCodPgtFor});
}

void TPagamentosFornecedor::AlteraAcrescimo(int iCodPgtFor, TCentavos acrescimo)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_ACR_CMO = ? WHERE CM_COD_PGT_FOR = ?"),
                   {acrescimo.ParaColuna(), iCodPgtFor});
}

void TPagamentosFornecedor::AlteraStatus(int iCodPgtFor, const QString& sStatus)
{
    if (sStatus.trimmed().isEmpty())
        throw TErroBanco(s("O pagamento de fornecedor não pode ficar sem situação; nada foi gravado."));
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_STA_TUS = ? WHERE CM_COD_PGT_FOR = ?"),
                   {sStatus, iCodPgtFor});
}

int TPagamentosFornecedor::Apaga(int iCodPgtFor)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?"), {iCodPgtFor});
}

int TPagamentosFornecedor::PassaAoFornecedor(int iCodOrigem, int iCodDestino)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_FORNEC SET CM_COD_FOR = ? WHERE CM_COD_FOR = ?"),
                          {iCodDestino, iCodOrigem});
}
