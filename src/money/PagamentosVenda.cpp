#include "money/PagamentosVenda.h"

#include "database/ErroBanco.h"
#include "shell/DMPrincipal.h"
#include "core/Utf8.h"

#include <QStringList>

QString TPagamentosVenda::SemChave()
{
    return s("Não foi possível salvar o registro. Tente novamente.");
}

int TPagamentosVenda::NovaChave(const QString& sSemChave)
{
    const int iCodPgt = m_p.GeraSequence(QStringLiteral("TAB_PGT_VND"), QStringLiteral("GEN_COD_PGT"));
    if (iCodPgt < 1)
        throw TErroBanco(sSemChave);
    return iCodPgt;
}

int TPagamentosVenda::Insere(const TLinhaDinheiro& linha, const QString& sSemChave)
{
    QString sRecusada;
    if (!linha.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no pagamento: ") + sRecusada);
    if (linha.Campo(QStringLiteral("CM_TIP_PGT")).toString().trimmed().isEmpty())
        throw TErroBanco(s("O pagamento não tem tipo; nada foi gravado."));
    if (!linha.Tem(QStringLiteral("CM_VAL_PGT")))
        throw TErroBanco(s("O pagamento não tem valor; nada foi gravado."));
    TLinhaDinheiro r;
    const int iCodPgt =
        linha.Tem(QStringLiteral("CM_COD_PGT")) ? linha.Campo(QStringLiteral("CM_COD_PGT")).toInt() : NovaChave(sSemChave);
    // The key stands first, as every statement of the table has always had it.
    r.Define(QStringLiteral("CM_COD_PGT"), iCodPgt);
    for (const auto& [coluna, valor] : linha.Colunas())
        r.Define(coluna, valor);
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto& [coluna, valor] : r.Colunas()) {
        nomes << coluna;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_PGT_VND (%1) VALUES (%2)").arg(nomes.join(u", "), marcas.join(u", ")),
                   valores);
    return iCodPgt;
}

int TPagamentosVenda::Altera(int iCodPgt, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no pagamento: ") + sRecusada);
    QStringList atribuicoes;
    QVariantList valores;
    for (const auto& [coluna, valor] : colunas.Colunas()) {
        atribuicoes << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    valores << iCodPgt;
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET %1 WHERE CM_COD_PGT = ?").arg(atribuicoes.join(u", ")),
                          valores);
}

int TPagamentosVenda::Apaga(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
}
