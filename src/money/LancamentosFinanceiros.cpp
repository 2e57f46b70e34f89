#include "money/LancamentosFinanceiros.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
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
    return altera(iCodConta, colunas, QString());
}

int TLancamentosFinanceiros::altera(int iCodConta, const TLinhaDinheiro& colunas, const QString& sRestricao,
                                    const QVariantList& restricao)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no lançamento financeiro: ") + sRecusada);
    QVariantList valores;
    const QString sSet = colunas.Atribuicoes(valores);
    valores << iCodConta << restricao;
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CONTAS SET %1 WHERE CM_COD_CONTA = ?").arg(sSet) + sRestricao, valores);
}

int TLancamentosFinanceiros::AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada) || !TLinhaDinheiro{{sColuna, valor}}.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no lançamento financeiro: ") + sRecusada);
    QVariantList valores;
    const QString sSet = colunas.Atribuicoes(valores);
    valores << valor;
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CONTAS SET %1 WHERE %2 = ?").arg(sSet, sColuna), valores);
}

int TLancamentosFinanceiros::AlteraSeStatus(int iCodConta, bool bPago, const TLinhaDinheiro& colunas)
{
    return altera(iCodConta, colunas, bPago ? QStringLiteral(" AND CM_STA_TUS = ?") : QStringLiteral(" AND CM_STA_TUS IS DISTINCT FROM ?"),
                  {Codigo(TStatusConta::Pago)});
}

namespace {
// The fee entries are the kind 3 rows of category 1 ("TARIFAS BANCARIAS"): a link that no longer
// names one (its entry removed elsewhere) is never taken for another entry.
const QString kTaxaLancamentosFinanceiros = QStringLiteral(" AND CM_COD_TIP_CTA = 3 AND CM_COD_CATEG_CTA = 1");
} // namespace

int TLancamentosFinanceiros::AlteraTaxaTransferencia(int iCodConta, const TLinhaDinheiro& colunas)
{
    return altera(iCodConta, colunas, kTaxaLancamentosFinanceiros);
}

int TLancamentosFinanceiros::ApagaTaxaTransferencia(int iCodConta)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = ?") + kTaxaLancamentosFinanceiros,
                          {iCodConta});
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

void TLancamentosFinanceiros::ApagaDoCheque(int iCodChq)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CHQ = ?"), {iCodChq});
}

int TLancamentosFinanceiros::AlteraTrocoDaFatura(int iCodFatura, TCentavos valor)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CONTAS SET CM_VALOR = ?, CM_VALOR_LAN = ? WHERE CM_COD_TROCO = ?"),
                          {valor.ParaColuna(), valor.ParaColuna(), iCodFatura});
}

void TLancamentosFinanceiros::ApagaTrocoDaFatura(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_TROCO = ?"), {iCodFatura});
}

int TLancamentosFinanceiros::ApagaDoRecebimentoSeguradora(int iCodConta, int iCodReceb)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = ? AND CM_COD_RECEB_SEG = ?"),
                          {iCodConta, iCodReceb});
}

int TLancamentosFinanceiros::PassaAoFornecedor(int iCodOrigem, int iCodDestino)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CONTAS SET CM_COD_FOR = ? WHERE CM_COD_FOR = ?"),
                          {iCodDestino, iCodOrigem});
}

void TLancamentosFinanceiros::PassaFaturasDaVendaAoCliente(int iCodVnd, int iCodCli)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_CONTAS SET CM_COD_CLI = ? WHERE CM_COD_PGT > 0 AND CM_COD_PGT IN (SELECT CM_COD_PGT "
                                  "FROM TAB_PGT_VND WHERE CM_COD_FATURA IN (SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA "
                                  "WHERE CM_COD_VND = ?))"),
                   {iCodCli, iCodVnd});
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_CONTAS SET CM_COD_CLI = ? WHERE CM_COD_CONTA IN (SELECT CM_COD_CONTA FROM "
                                  "TAB_TROCO_FATURA WHERE CM_COD_CONTA > 0 AND CM_COD_FATURA IN (SELECT CM_COD_FATURA "
                                  "FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ?))"),
                   {iCodCli, iCodVnd});
}

void TLancamentosFinanceiros::PassaFaturasDaOsAoCliente(int iCodOs, int iCodCli)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_CONTAS SET CM_COD_CLI = ? WHERE CM_COD_PGT IN (SELECT CM_COD_PGT FROM TAB_PGT_VND "
                                  "WHERE CM_COD_FATURA IN (SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ?))"),
                   {iCodCli, iCodOs});
}

QString TLancamentosFinanceiros::CondicaoSerie(const QString& sOpcao)
{
    if (sOpcao == QLatin1String("ESSA"))
        return QStringLiteral("CM_COD_CONTA = :CONTA");
    if (sOpcao == QLatin1String("TODAS"))
        return QStringLiteral("CM_COD_PARCELAMENTO = :PARC");
    if (sOpcao == QLatin1String("FUTURAS"))
        return QStringLiteral("CM_COD_PARCELAMENTO = :PARC AND CM_COD_CONTA >= :CONTA");
    if (sOpcao == QLatin1String("ANTERIORES"))
        return QStringLiteral("CM_COD_PARCELAMENTO = :PARC AND CM_COD_CONTA <= :CONTA");
    return {};
}

namespace {
// The scope's condition with its values bound in the order it names them.
QString serieLancamentos(const QString& sOpcao, int iCodConta, int iCodParc, QVariantList& valores)
{
    QString c = TLancamentosFinanceiros::CondicaoSerie(sOpcao);
    if (c.isEmpty())
        return {};
    if (c.contains(QLatin1String(":PARC")))
        valores << iCodParc;
    if (c.contains(QLatin1String(":CONTA")))
        valores << iCodConta;
    c.replace(QLatin1String(":PARC"), QLatin1String("?")).replace(QLatin1String(":CONTA"), QLatin1String("?"));
    return c;
}
} // namespace

int TLancamentosFinanceiros::AlteraSerie(const QString& sOpcao, int iCodConta, int iCodParc, const TLinhaDinheiro& colunas)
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
    const QString sOnde = serieLancamentos(sOpcao, iCodConta, iCodParc, valores);
    if (sOnde.isEmpty())
        return 0;
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CONTAS SET %1 WHERE ").arg(atribuicoes.join(u", ")) + sOnde,
                          valores);
}

int TLancamentosFinanceiros::ApagaSerie(const QString& sOpcao, int iCodConta, int iCodParc)
{
    QVariantList valores;
    const QString sOnde = serieLancamentos(sOpcao, iCodConta, iCodParc, valores);
    if (sOnde.isEmpty())
        return 0;
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS WHERE ") + sOnde, valores);
}
