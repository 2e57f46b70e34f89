#include "money/PagamentosVenda.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/RegrasUnicas.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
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

namespace {
// What Insere refuses before anything is written; empty for a row it takes.
QString recusaPagamentosVenda(const TLinhaDinheiro& linha)
{
    QString sRecusada;
    if (!linha.NomesValidos(&sRecusada))
        return s("Coluna inválida no pagamento: ") + sRecusada;
    if (linha.Campo(QStringLiteral("CM_TIP_PGT")).toString().trimmed().isEmpty())
        return s("O pagamento não tem tipo; nada foi gravado.");
    if (!linha.Tem(QStringLiteral("CM_VAL_PGT")))
        return s("O pagamento não tem valor; nada foi gravado.");
    return {};
}
} // namespace

int TPagamentosVenda::Insere(const TLinhaDinheiro& linha, const QString& sSemChave)
{
    if (const QString sRecusa = recusaPagamentosVenda(linha); !sRecusa.isEmpty())
        throw TErroBanco(sRecusa);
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

int TPagamentosVenda::InsereDinheiroAvulso(int iCodCxa, TCentavos valor, bool bLancaFluxo, const QString& sObs,
                                           const QString& sSemChave)
{
    const int iCodPgt = NovaChave(sSemChave);
    const QDateTime agora = m_p.DataHoraServidor();
    return Insere({{QStringLiteral("CM_COD_PGT"), iCodPgt},
                   {QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Dinheiro)},
                   {QStringLiteral("CM_VAL_PGT"), valor.ParaColuna()},
                   {QStringLiteral("CM_COD_FATURA"), -1},
                   {QStringLiteral("CM_COD_VND"), -1},
                   {QStringLiteral("CM_COD_FUN"), -1},
                   {QStringLiteral("CM_COD_CLI"), -1},
                   {QStringLiteral("CM_COD_BCO"), -1},
                   {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                   {QStringLiteral("CM_LAN_FLX"), bLancaFluxo ? QStringLiteral("S") : QStringLiteral("N")},
                   {QStringLiteral("CM_BAX_PGT"), QStringLiteral("S")},
                   {QStringLiteral("CM_DAT_BXA"), agora.date()},
                   {QStringLiteral("CM_DAT_PGT"), QDateTime(agora.date(), QTime(0, 0))},
                   {QStringLiteral("CM_COD_CXA"), iCodCxa},
                   {QStringLiteral("CM_OBS"), sObs}},
                  sSemChave);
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

int TPagamentosVenda::InsereIncrementa(const TLinhaDinheiro& linha, QString* sErro, QSqlError* recusa)
{
    const QString sRecusa = recusaPagamentosVenda(linha);
    if (!sRecusa.isEmpty()) {
        if (sErro)
            *sErro = sRecusa;
        return -1;
    }
    QVariantMap valores;
    const QString sql = linha.Insercao(QStringLiteral("TAB_PGT_VND"), QStringLiteral("CM_COD_PGT"), valores);
    return RegrasUnicas::InsereIncrementa(m_p, QStringLiteral("TAB_PGT_VND"), QStringLiteral("CM_COD_PGT"), sql, valores, sErro,
                                          recusa);
}

int TPagamentosVenda::AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas)
{
    QString sRecusada;
    if (colunas.Vazia() || !colunas.NomesValidos(&sRecusada) || !TLinhaDinheiro{{sColuna, valor}}.NomesValidos(&sRecusada))
        throw TErroBanco(s("Coluna inválida no pagamento: ") + sRecusada);
    QVariantList valores;
    const QString sSet = colunas.Atribuicoes(valores);
    valores << valor;
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_VND SET %1 WHERE %2 = ?").arg(sSet, sColuna), valores);
}

int TPagamentosVenda::PreencheContaVazia(const QSqlDatabase& db, int iCodBco)
{
    return ExecutaComando(db, QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_BCO = ? WHERE CM_COD_BCO IS NULL OR (CM_COD_BCO = 0 AND ? <> 0)"),
                          {iCodBco, iCodBco});
}

int TPagamentosVenda::Apaga(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
}

bool TPagamentosVenda::Prende(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_PGT = CM_COD_PGT WHERE CM_COD_PGT = ?"),
                          {iCodPgt})
           >= 1;
}

void TPagamentosVenda::LevaAoDia(int iCodFatura, int iCodCxa, int iCodDiaCxa)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_DIA_CAIXA = ? WHERE CM_COD_FATURA = ? "
                                  "AND CM_COD_CXA = ? AND CM_TIP_PGT <> ? AND COALESCE(CM_PRO_CES, 'N') <> 'S' "
                                  "AND COALESCE(CM_COD_DIA_CAIXA, -1) <> ?"),
                   {iCodDiaCxa, iCodFatura, iCodCxa, ::Codigo(TFormaPagamento::Previsto), iCodDiaCxa});
}

void TPagamentosVenda::ProcessaVales(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S' WHERE CM_COD_FATURA = ? "
                                  "AND CM_TIP_PGT = ? AND COALESCE(CM_PRO_CES, 'N') <> 'S'"),
                   {iCodFatura, ::Codigo(TFormaPagamento::Vale)});
}

void TPagamentosVenda::ProcessaPagamentos(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S' WHERE CM_COD_FATURA = ? "
                                  "AND CM_TIP_PGT <> ? AND COALESCE(CM_PRO_CES, 'N') <> 'S'"),
                   {iCodFatura, ::Codigo(TFormaPagamento::Previsto)});
}

void TPagamentosVenda::ZeraTrocoDinheiro(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_TROCO = 0 WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ?"),
                   {iCodFatura, ::Codigo(TFormaPagamento::Dinheiro)});
}

namespace {
// A payment of an invoice still in receiving has no movement yet: a closing did not count it.
const QString kContadosPagamentosVenda =
    QStringLiteral(" AND NOT (COALESCE(P.CM_COD_FATURA, -1) > 0 AND COALESCE(P.CM_PRO_CES, 'S') = 'N')");
} // namespace

void TPagamentosVenda::EntregaCartoes(int iCodCxa, bool bSoContados)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND P SET CM_COD_BCO = (SELECT O.CM_COD_BCO FROM TAB_CAD_OPE O "
                                  "WHERE O.CM_COD_OPE = P.CM_COD_OPE), CM_COD_CXA = -1 "
                                  "WHERE P.CM_COD_CXA = ? AND P.CM_COD_BCO = -1 AND P.CM_TIP_PGT = ? AND EXISTS "
                                  "(SELECT 1 FROM TAB_CAD_OPE O WHERE O.CM_COD_OPE = P.CM_COD_OPE "
                                  "AND O.CM_COD_BCO IS NOT NULL)")
                       + (bSoContados ? kContadosPagamentosVenda : QString()),
                   {iCodCxa, ::Codigo(TFormaPagamento::Cartao)});
}

void TPagamentosVenda::EntregaCheques(int iCodCxa, bool bSoContados)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND P SET CM_COD_CXA = -1, CM_COD_BCO = 1 WHERE P.CM_COD_CXA = ? "
                                  "AND P.CM_TIP_PGT = ?")
                       + (bSoContados ? kContadosPagamentosVenda : QString()),
                   {iCodCxa, ::Codigo(TFormaPagamento::Cheque)});
}

namespace {
// A slip the bank paid stays: it is settled outside the invoice (one parameter, the slip's kind).
QString boletoNaoPago()
{
    return QStringLiteral("NOT (CM_TIP_PGT = ? AND COALESCE(CM_BAX_PGT, 'N') = 'S')");
}
} // namespace

int TPagamentosVenda::ApagaNaoCompensadoDaFatura(int iCodPgt, int iCodFatura)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND CM_COD_FATURA = ? "
                                         "AND COALESCE(CM_CHQ_PGT, 'N') <> 'S' AND ") + boletoNaoPago(),
                          {iCodPgt, iCodFatura, ::Codigo(TFormaPagamento::Boleto)});
}

int TPagamentosVenda::ApagaNaoCompensado(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND COALESCE(CM_CHQ_PGT, 'N') <> 'S' AND ")
                              + boletoNaoPago(),
                          {iCodPgt, ::Codigo(TFormaPagamento::Boleto)});
}

void TPagamentosVenda::ApagaDaFatura(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {iCodFatura});
}

void TPagamentosVenda::ApagaPrevistosDaFatura(int iCodFatura, bool bSoNaoProcessados)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ?")
                       + (bSoNaoProcessados ? QStringLiteral(" AND CM_PRO_CES = 'N'") : QString()),
                   {iCodFatura, ::Codigo(TFormaPagamento::Previsto)});
}

void TPagamentosVenda::ApagaRecebimentosNaoProcessados(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_PRO_CES = 'N' "
                                  "AND CM_TIP_PGT IN (?, ?, ?, ?, ?, ?, ?) "
                                  "AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'"),
                   QVariantList{iCodFatura}
                       + CodigosParaLigar({TFormaPagamento::Dinheiro, TFormaPagamento::Cartao, TFormaPagamento::Cheque,
                                           TFormaPagamento::Boleto, TFormaPagamento::Previsto, TFormaPagamento::Vale,
                                           TFormaPagamento::Deposito}));
}

int TPagamentosVenda::Baixa(int iCodPgt, const QVariant& hoje, const QVariant& bomPara, const QString& sAntes)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'S', CM_DAT_BXA = ?, CM_BOM_PAR = ? "
                                         "WHERE CM_COD_PGT = ? AND COALESCE(CM_BAX_PGT, 'N') = ?"),
                          {hoje, bomPara, iCodPgt, sAntes});
}

int TPagamentosVenda::DesfazBaixa(int iCodPgt, const QString& sAntes)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N' "
                                         "WHERE CM_COD_PGT = ? AND COALESCE(CM_BAX_PGT, 'N') = ? "
                                         "AND COALESCE(CM_CHQ_PGT, 'N') <> 'S' AND COALESCE(TRIM(CM_DES_TIN), '') = ''"),
                          {iCodPgt, sAntes});
}

void TPagamentosVenda::ZeraValoresBaixa(int iCodPgt)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_VND SET CM_TAR_BLT = 0, CM_VAL_PGO = 0, CM_DES_CNT = 0 WHERE CM_COD_PGT = ?"),
                   {iCodPgt});
}


namespace {
// The settlement by a return file of a slip of a payments table (its key column named), while it
// is unsettled; its value (CM_VAL_PGT) stays the receivable's. The rows changed.
// iCodRet > 0: the return file's row, kept with the receivable (CM_COD_RET).
int baixaRetorno(TDMPrincipal& p, const char* sTabela, const char* sChave, int iCod, const QDate& data, TCentavos pago,
                 TCentavos tarifa, TCentavos desconto, int iCodRet = 0)
{
    QVariantList v{data, data, pago.ParaColuna(), tarifa.ParaColuna(), desconto.ParaColuna()};
    if (iCodRet > 0)
        v << iCodRet;
    v << iCod;
    return ExecutaComando(p.DBAUTO(),
                          QStringLiteral("UPDATE %1 SET CM_BAX_PGT = 'S', CM_DAT_BXA = ?, CM_BOM_PAR = ?, CM_VAL_PGO = ?, "
                                         "CM_TAR_BLT = ?, CM_DES_CNT = ?%3 WHERE %2 = ? AND COALESCE(CM_BAX_PGT, 'N') <> 'S'")
                              .arg(QLatin1String(sTabela), QLatin1String(sChave), iCodRet > 0 ? QStringLiteral(", CM_COD_RET = ?") : QString()),
                          v);
}
} // namespace

int TPagamentosVenda::BaixaRetorno(int iCodPgt, const QDate& data, TCentavos pago, TCentavos tarifa, TCentavos desconto, int iCodRet)
{
    return baixaRetorno(m_p, "TAB_PGT_VND", "CM_COD_PGT", iCodPgt, data, pago, tarifa, desconto, iCodRet);
}

int TPagamentosVenda::BaixaRetornoCarteira(int iCodPgtDpl, const QDate& data, TCentavos pago, TCentavos tarifa, TCentavos desconto)
{
    return baixaRetorno(m_p, "TAB_PGT_DPL", "CM_COD_PGT_DPL", iCodPgtDpl, data, pago, tarifa, desconto);
}

int TPagamentosVenda::BaixaRetornoParcial(int iCodPgt, const QDate& data, TCentavos valor, TCentavos parte, TCentavos pago,
                                          TCentavos tarifa, TCentavos desconto, int iCodRet)
{
    // Taken only while unsettled and still of the value the reading saw.
    if (ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'S', CM_DAT_BXA = ?, CM_BOM_PAR = ?, CM_VAL_PGT = ?, "
                                      "CM_VAL_PGO = ?, CM_TAR_BLT = ?, CM_DES_CNT = ?, CM_COD_RET = ? WHERE CM_COD_PGT = ? "
                                      "AND COALESCE(CM_BAX_PGT, 'N') <> 'S' AND CM_VAL_PGT = ?"),
                       {data, data, parte.ParaColuna(), pago.ParaColuna(), tarifa.ParaColuna(), desconto.ParaColuna(),
                        iCodRet > 0 ? QVariant(iCodRet) : QVariant(QMetaType(QMetaType::Int)), iCodPgt, valor.ParaColuna()}) != 1)
        return 0;
    // The rest: the same slip (our-number, account, customer, invoice, due date), open.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
    if (!q.next())
        return 0;
    const QSqlRecord r = q.record();
    q.finish();
    TLinhaDinheiro resto;
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(QLatin1String("CM_COD_PGT"), Qt::CaseInsensitive) != 0)
            resto.Define(r.fieldName(i).toUpper(), r.value(i));
    resto.Valor(QStringLiteral("CM_VAL_PGT"), valor - parte)
        .Define(QStringLiteral("CM_BAX_PGT"), QStringLiteral("N"))
        .Define(QStringLiteral("CM_DAT_BXA"), QVariant(QMetaType(QMetaType::QDateTime)))
        .Valor(QStringLiteral("CM_VAL_PGO"), TCentavos())
        .Valor(QStringLiteral("CM_TAR_BLT"), TCentavos())
        .Valor(QStringLiteral("CM_DES_CNT"), TCentavos())
        .Define(QStringLiteral("CM_COD_RET"), QVariant(QMetaType(QMetaType::Int))) // settled by no file yet
        .Define(QStringLiteral("CM_BOM_PAR"), r.value(QStringLiteral("CM_BOM_PAR")));
    return Insere(resto);
}

void TPagamentosVenda::DesfazBaixaDuplicatas(int iCodCli)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N' WHERE CM_COD_CLI = ? AND CM_TIP_PGT = ?"),
                   {iCodCli, ::Codigo(TFormaPagamento::Duplicata)});
}

int TPagamentosVenda::PassaCheque(int iCodPgt, const QString& sDestino, int iCodFor, const QVariant& hoje, const QVariant& bomPara,
                                  const QString* sDestinoLido)
{
    QVariantList v{sDestino, iCodFor, hoje, bomPara, iCodPgt, ::Codigo(TFormaPagamento::Cheque)};
    if (sDestinoLido)
        v << sDestinoLido->trimmed();
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_DES_TIN = ?, CM_COD_FOR = ?, CM_BAX_PGT = 'S', CM_DAT_BXA = ?, "
                                         "CM_BOM_PAR = ? WHERE CM_COD_PGT = ? AND CM_TIP_PGT = ? AND CM_COD_BCO = 1 "
                                         "AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'")
                              + (sDestinoLido ? QStringLiteral(" AND COALESCE(TRIM(CM_DES_TIN), '') = COALESCE(CAST(? AS VARCHAR(100)), '')") : QString()),
                          v);
}

int TPagamentosVenda::PassaChequeFornecedor(int iCodPgt, const QString& sDestino, int iCodFor, const QVariant& agora)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_DES_TIN = ?, CM_COD_FOR = ?, CM_BAX_PGT = 'S', CM_DAT_BXA = ?, "
                                         "CM_CHQ_PGT = 'S' WHERE CM_COD_PGT = ? AND CM_TIP_PGT = ? "
                                         "AND TRIM(COALESCE(CM_DES_TIN, '')) = ''"),
                          {sDestino.left(100), iCodFor, agora, iCodPgt, ::Codigo(TFormaPagamento::Cheque)});
}

int TPagamentosVenda::DevolveChequeFornecedor(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_DES_TIN = NULL, CM_COD_FOR = NULL, CM_BAX_PGT = 'N', "
                                         "CM_DAT_BXA = NULL, CM_CHQ_PGT = 'N' WHERE CM_COD_PGT = ?"),
                          {iCodPgt});
}

int TPagamentosVenda::RetornaCheque(int iCodPgt)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_DES_TIN = NULL, CM_COD_FOR = NULL, CM_BAX_PGT = 'N', "
                                         "CM_DAT_BXA = NULL WHERE CM_COD_PGT = ? AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'"),
                          {iCodPgt});
}

int TPagamentosVenda::MudaContaCheque(int iCodPgt, int iCodBco)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_BCO = ? WHERE CM_COD_PGT = ? AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'"),
                          {iCodBco, iCodPgt});
}

int TPagamentosVenda::TornaDinheiro(int iCodPgt, const QString& sTipo, const QDate& baixa)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_TIP_PGT = ?, CM_BOM_PAR = CAST(CM_DAT_PGT AS DATE), "
                                         "CM_BAX_PGT = 'S', CM_DAT_BXA = ?, CM_COD_BCO = 1 "
                                         "WHERE CM_COD_PGT = ? AND CM_TIP_PGT = ?"),
                          {::Codigo(TFormaPagamento::Dinheiro), baixa, iCodPgt, sTipo});
}

int TPagamentosVenda::TrazSinal(int iCodFatura, int iCodFaturaSinal)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_FATURA_SINAL = CM_COD_FATURA, CM_COD_FATURA = ? "
                                         "WHERE CM_COD_FATURA = ?"),
                          {iCodFatura, iCodFaturaSinal});
}

void TPagamentosVenda::DevolveSinais(int iCodFatura)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_FATURA = CM_COD_FATURA_SINAL, CM_COD_FATURA_SINAL = NULL "
                                  "WHERE CM_COD_FATURA = ? AND CM_COD_FATURA_SINAL > 0"),
                   {iCodFatura});
}

void TPagamentosVenda::AbsorveSinal(int iCodFatura, int iCodFaturaSinal)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_FATURA_SINAL = NULL WHERE CM_COD_FATURA = ? "
                                  "AND CM_COD_FATURA_SINAL = ?"),
                   {iCodFatura, iCodFaturaSinal});
}

QString TPagamentosVenda::PoupadoNaOs()
{
    return QStringLiteral("(COALESCE(CM_CHQ_PGT, 'N') = 'S' OR (CM_TIP_PGT = ? AND COALESCE(CM_BAX_PGT, 'N') = 'S' "
                          "AND TRIM(COALESCE(CM_NOS_NUM, '')) <> ''))");
}

int TPagamentosVenda::ApagaDaOs(int iCodPgt, int iCodOs)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND CM_COD_OS = ? AND NOT ") + PoupadoNaOs(),
                          {iCodPgt, iCodOs, ::Codigo(TFormaPagamento::Boleto)});
}

int TPagamentosVenda::ApagaDaOsPorTipo(int iCodOs, const QString& sTipo)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = ? AND NOT ") + PoupadoNaOs(),
                          {iCodOs, sTipo, ::Codigo(TFormaPagamento::Boleto)});
}

void TPagamentosVenda::ApagaMarcadosParaApagar()
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'DEL'"));
}

void TPagamentosVenda::PassaFaturasDaOsAoCliente(int iCodOs, int iCodCli)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_CLI = ? WHERE CM_COD_FATURA IN "
                                  "(SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ?)"),
                   {iCodCli, iCodOs});
}

void TPagamentosVenda::PassaFaturasDaVendaAoCliente(int iCodVnd, int iCodCli)
{
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_CLI = ? WHERE CM_COD_FATURA IN "
                                  "(SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ?)"),
                   {iCodCli, iCodVnd});
}

void TPagamentosVenda::ApagaFormaDaFatura(int iCodFatura, const QString& sTipo, bool bSoNaoProcessados, bool bPoupaCompensados)
{
    QString sql = QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? AND ") + boletoNaoPago();
    if (bSoNaoProcessados)
        sql += QStringLiteral(" AND CM_PRO_CES = 'N'");
    if (bPoupaCompensados)
        sql += QStringLiteral(" AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'");
    ExecutaComando(m_p.DBAUTO(), sql, {iCodFatura, sTipo, ::Codigo(TFormaPagamento::Boleto)});
}

int TPagamentosVenda::ReduzValor(int iCodPgt, TCentavos antes, TCentavos novo, const QVariant& liquido)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_VAL_PGT = ?, CM_VAL_CARD = IIF(CM_TIP_PGT = ?, ?, "
                                         "CM_VAL_CARD) WHERE CM_COD_PGT = ? AND CM_VAL_PGT = ? AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'"),
                          {novo.ParaColuna(), ::Codigo(TFormaPagamento::Cartao), liquido, iCodPgt, antes.ParaColuna()});
}
