#include "money/EmprestimosFuncionario.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"

#include <QDate>

int TEmprestimosFuncionario::Insere(int iCodFun, const QDate& data, TCentavos valor, int iCodBco, const QString& sHistorico)
{
    if (!valor.Positivo())
        throw TErroBanco(s("O valor emprestado deve ser maior que zero; nada foi gravado."));
    if (iCodBco < 1)
        throw TErroBanco(s("O empréstimo não tem Banco/Conta debitado; nada foi gravado."));
    const int k = m_p.Incrementa(QStringLiteral("TAB_EMPRESTIMO_FUN"), QStringLiteral("CM_COD_EMPRESTIMO_FUN"));
    if (k < 1)
        return -1;
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, "
                                  "CM_HISTORICO, CM_STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, 'ATIVO')"),
                   {k, iCodFun, data, valor.ParaColuna(), valor.ParaColuna(), iCodBco, sHistorico.left(500)});
    return k;
}

int TEmprestimosFuncionario::ApagaSemParcelas(int iCodEmprest)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ? AND NOT EXISTS (SELECT 1 FROM "
                                         "TAB_PGT_EMPRESTIMO_FUN P WHERE P.CM_COD_EMPRESTIMO_FUN = TAB_EMPRESTIMO_FUN.CM_COD_EMPRESTIMO_FUN)"),
                          {iCodEmprest});
}

int TEmprestimosFuncionario::AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada) || !TLinhaDinheiro{{sColuna, valor}}.NomesValidos(&sRecusada)
        || colunas.Tem(QStringLiteral("CM_COD_EMPRESTIMO_FUN")))
        throw TErroBanco(s("Coluna inválida no empréstimo: ") + sRecusada);
    QVariantList valores;
    const QString sql = colunas.Atualizacao(QStringLiteral("TAB_EMPRESTIMO_FUN"), sColuna + QStringLiteral(" = ?"), valores);
    return ExecutaComando(m_p.DBAUTO(), sql, valores << valor);
}

int TEmprestimosFuncionario::InsereParcela(int iCodEmprest, int iCodFun, const QDate& data, TCentavos valor)
{
    if (!valor.Positivo())
        throw TErroBanco(s("O valor da parcela do empréstimo deve ser maior que zero; nada foi gravado."));
    const int k = m_p.Incrementa(QStringLiteral("TAB_PGT_EMPRESTIMO_FUN"), QStringLiteral("CM_COD_PGT_EMPRESTIMO_FUN"));
    if (k < 1)
        return -1;
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, "
                                  "CM_VALOR, CM_STATUS, CM_TIPO, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, ?, ?, -1)"),
                   {k, iCodEmprest, iCodFun, data, valor.ParaColuna(), Codigo(TStatusParcelaEmprestimo::EmAberto),
                    Codigo(TTipoParcelaEmprestimo::DescontoEmFolha)});
    return k;
}

int TEmprestimosFuncionario::ApagaParcelaAberta(int iCodParcela)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ? AND CM_STATUS = ?"),
                          {iCodParcela, Codigo(TStatusParcelaEmprestimo::EmAberto)});
}

int TEmprestimosFuncionario::AlteraDataParcelaAberta(int iCodParcela, const QDate& data)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_DATA = ? WHERE CM_COD_PGT_EMPRESTIMO_FUN = ? AND CM_STATUS = ?"),
                          {data, iCodParcela, Codigo(TStatusParcelaEmprestimo::EmAberto)});
}

int TEmprestimosFuncionario::AlteraValorParcelaAberta(int iCodParcela, TCentavos valor)
{
    if (!valor.Positivo())
        throw TErroBanco(s("O valor da parcela do empréstimo deve ser maior que zero; nada foi gravado."));
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_VALOR = ? WHERE CM_COD_PGT_EMPRESTIMO_FUN = ? AND CM_STATUS = ?"),
                          {valor.ParaColuna(), iCodParcela, Codigo(TStatusParcelaEmprestimo::EmAberto)});
}

int TEmprestimosFuncionario::ApagaParcelasAbertas(int iCodEmprest)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ? AND CM_STATUS = ?"),
                          {iCodEmprest, Codigo(TStatusParcelaEmprestimo::EmAberto)});
}

int TEmprestimosFuncionario::BaixaParcela(int iCodParcela, int iCodPgtFun, TCentavos pago)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = ?, CM_COD_PGT_BAIXA = ?, CM_VALOR = ? "
                                         "WHERE CM_COD_PGT_EMPRESTIMO_FUN = ? AND CM_STATUS = ?"),
                          {Codigo(TStatusParcelaEmprestimo::Pago), iCodPgtFun, pago.ParaColuna(), iCodParcela,
                           Codigo(TStatusParcelaEmprestimo::EmAberto)});
}

void TEmprestimosFuncionario::ReabreParcelasDoPagamento(int iCodPgtFun)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = ?, CM_COD_PGT_BAIXA = NULL WHERE CM_COD_PGT_BAIXA = ?"),
                   {Codigo(TStatusParcelaEmprestimo::EmAberto), iCodPgtFun});
}
