#include "money/PagamentosFuncionario.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QDate>

int TPagamentosFuncionario::Abre(int iCodFun, const QString& sDes, int iMes, int iAno)
{
    if (iCodFun < 1)
        throw TErroBanco(s("O pagamento não tem profissional; nada foi gravado."));
    if (iMes < 1 || iMes > 12)
        throw TErroBanco(s("O mês do pagamento deve estar entre 1 e 12; nada foi gravado."));
    if (sDes.trimmed().isEmpty())
        throw TErroBanco(s("O pagamento não tem descrição; nada foi gravado."));
    const int iCodPgt = m_p.Incrementa(QStringLiteral("TAB_PGT_FUN"), QStringLiteral("CM_COD_PGT"));
    if (iCodPgt < 1)
        return -1;
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_TOT_PGT, CM_TOT_CMS, CM_TOT_FAL, "
                                  "CM_TOT_HOR, CM_TOT_BONUS, CM_TOT_BNF, CM_TOT_VALE, CM_VAL_SAL, CM_MES_REF, CM_ANO_REF, CM_CONEXAO) "
                                  "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, CURRENT_CONNECTION)"),
                   {iCodPgt, iCodFun, sDes, iMes, iAno});
    return iCodPgt;
}

int TPagamentosFuncionario::Conclui(int iCodPgt, TCentavos liquido, const QDate& data, int iCodBco, const QVariant& iCodMeio,
                                    int iMes, int iAno, const QString& sObs)
{
    if (liquido.Negativo())
        throw TErroBanco(s("O valor a pagar não pode ser menor que zero; nada foi gravado."));
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_FUN SET CM_TOT_PGT = ?, CM_DAT_PGT = ?, CM_COD_BCO = ?, CM_COD_MEIO_PGT = ?, "
                                         "CM_MES_REF = ?, CM_ANO_REF = ?, CM_OBS = ?, CM_CONEXAO = NULL "
                                         "WHERE CM_COD_PGT = ? AND CM_CONEXAO = CURRENT_CONNECTION"),
                          {liquido.ParaColuna(), data, iCodBco, iCodMeio, iMes, iAno, sObs.left(255), iCodPgt});
}

int TPagamentosFuncionario::CancelaAberto(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_FUN WHERE CM_COD_PGT = ? AND CM_CONEXAO IS NOT NULL"),
                          {iCodPgt});
}

int TPagamentosFuncionario::ApagaConcluido(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_FUN WHERE CM_COD_PGT = ? AND CM_CONEXAO IS NULL"),
                          {iCodPgt});
}

int TPagamentosFuncionario::LimpaAbandonados(const QSqlDatabase& db)
{
    return ExecutaComando(db, QStringLiteral("DELETE FROM TAB_PGT_FUN WHERE CM_CONEXAO IS NOT NULL AND CM_CONEXAO NOT IN "
                                             "(SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS)"));
}

void TPagamentosFuncionario::PassaASalario(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_FUN SET CM_DES_PGT = 'PAGAMENTO DE SALARIO', CM_TOT_PGT = CM_VAL_PGO WHERE CM_COD_PGT = ?"),
                   {iCodPgt});
}

int TPagamentosFuncionario::PassaAConta(int iCodAntiga, int iCodNova)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_FUN SET CM_COD_BCO = ? WHERE CM_COD_BCO = ?"),
                          {iCodNova, iCodAntiga});
}
