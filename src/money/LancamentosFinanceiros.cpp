#include "money/LancamentosFinanceiros.h"

#include "database/ErroBanco.h"
#include "shell/DMPrincipal.h"
#include "core/Utf8.h"

#include <QStringList>
#include <QVariantMap>

int TLancamentosFinanceiros::Insere(const TLinhaDinheiro& linha)
{
    QString sRecusada;
    if (!linha.NomesValidos(&sRecusada) || linha.Tem(QStringLiteral("CM_COD_CONTA")) || linha.Tem(QStringLiteral("CHAVE")))
        throw TErroBanco(s("Coluna inválida no lançamento financeiro: ") + sRecusada);
    if (!linha.Tem(QStringLiteral("CM_VALOR")))
        throw TErroBanco(s("O lançamento financeiro não tem valor; nada foi gravado."));
    QVariantMap parametros;
    QStringList colunas, marcas;
    for (const auto& [coluna, valor] : linha.Colunas()) {
        parametros.insert(coluna, valor);
        colunas << coluna;
        marcas << QLatin1Char(':') + coluna;
    }
    QString erro;
    const int iCodConta = m_p.InsereIncrementa(QStringLiteral("TAB_CONTAS"), QStringLiteral("CM_COD_CONTA"),
                                               QStringLiteral("INSERT INTO TAB_CONTAS (CM_COD_CONTA, %1) VALUES (:CHAVE, %2)")
                                                   .arg(colunas.join(u", "), marcas.join(u", ")),
                                               parametros, &erro);
    if (iCodConta < 1)
        throw TErroBanco(erro);
    return iCodConta;
}

int TLancamentosFinanceiros::Altera(int iCodConta, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no lançamento financeiro: ") + sRecusada);
    QStringList atribuicoes;
    QVariantList valores;
    for (const auto& [coluna, valor] : colunas.Colunas()) {
        atribuicoes << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    valores << iCodConta;
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_CONTAS SET %1 WHERE CM_COD_CONTA = ?").arg(atribuicoes.join(u", ")),
                          valores);
}

int TLancamentosFinanceiros::Apaga(int iCodConta)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iCodConta});
}

void TLancamentosFinanceiros::ApagaFilhas(int iCodConta)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ? AND CM_COD_CONTA <> ?"),
                   {iCodConta, iCodConta});
}

void TLancamentosFinanceiros::ApagaDoPagamento(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {iCodPgt});
}
