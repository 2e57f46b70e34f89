#include "stock/NovoEntradaProd.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "stock/EntradaCompra.h"
#include "core/Dinheiro.h"

#include <cmath>

namespace {

const QString kOutraEstacaoEntrada = QString::fromUtf8(
    "A situação dessa ENTRADA foi alterada em outra estação. Atualize a lista e tente novamente.");

} // namespace

TNovoEntradaProd::TNovoEntradaProd(TDMPrincipal& principal) : m_p(principal) {}

bool TNovoEntradaProd::Bloqueada(const QString& sStatus)
{
    return sStatus == Codigo(TStatusEntrada::Quitada) || sStatus == Codigo(TStatusEntrada::Faturada);
}

void TNovoEntradaProd::OrdenaPeloTitulo(const QString& sTitulo)
{
    if (sTitulo == QLatin1String("Nr."))
        Ordem = TOrdemEntradas::Num;
    else if (sTitulo == QLatin1String("Geral"))
        Ordem = TOrdemEntradas::Total;
    else if (sTitulo == QLatin1String("Fornecedor"))
        Ordem = TOrdemEntradas::Fornec;
    else
        Ordem = TOrdemEntradas::Data;
}

QString TNovoEntradaProd::condicoes(QVariantList& valores) const
{
    QString w = QStringLiteral(" WHERE 1 = 1");
    if (!Filtro.bSemFiltro) {
        w += QStringLiteral(" AND N.CM_DAT_NF BETWEEN ? AND ?");
        valores << Filtro.De << Filtro.Ate;
    }
    if (Filtro.iCodFor > 0) {
        w += QStringLiteral(" AND N.CM_COD_FOR = ?");
        valores << Filtro.iCodFor;
    }
    if (!Filtro.sNumero.trimmed().isEmpty()) {
        // As typed, with no wildcard of its own: "%" in a number is a character like the others.
        if (Filtro.bComecaCom)
            w += QStringLiteral(" AND N.CM_NR_NF STARTING WITH ") + FiltroLike::kParametro;
        else
            w += QStringLiteral(" AND POSITION(") + FiltroLike::kParametro + QStringLiteral(" IN N.CM_NR_NF) > 0");
        valores << Filtro.sNumero;
    }
    return w;
}

QString TNovoEntradaProd::ordem() const
{
    switch (Ordem) {
    case TOrdemEntradas::Num: return QStringLiteral(" ORDER BY N.CM_NR_NF");
    case TOrdemEntradas::Data: return QStringLiteral(" ORDER BY N.CM_DAT_NF DESC, N.CM_NR_NF");
    case TOrdemEntradas::Desp: return QStringLiteral(" ORDER BY N.CM_DES_PSA");
    case TOrdemEntradas::Prod: return QStringLiteral(" ORDER BY N.CM_TOT_ITE");
    case TOrdemEntradas::SubTri: return QStringLiteral(" ORDER BY N.CM_SUB_TRI");
    case TOrdemEntradas::Desc: return QStringLiteral(" ORDER BY N.CM_DES_CNT");
    case TOrdemEntradas::Total: return QStringLiteral(" ORDER BY N.CM_VAL_NF");
    case TOrdemEntradas::Fornec: return QStringLiteral(" ORDER BY N.CM_COD_FOR");
    case TOrdemEntradas::Nenhuma: break;
    }
    return {};
}

QSqlQuery TNovoEntradaProd::ListaRelatorio() const
{
    QVariantList v;
    const QString sql =
        QStringLiteral("SELECT N.CM_NR_NF, N.CM_DAT_NF, N.CM_DES_PSA, N.CM_TOT_PROD, N.CM_TOT_ICMS_ST, N.CM_TOT_DESCONTO, "
                       "N.CM_VAL_NF, CASE WHEN COALESCE(N.CM_COD_FOR, 0) <= 0 THEN N.CM_FOR_NEC ELSE COALESCE(F.CM_RAZ_SOC, '') "
                       "END AS FORNECEDOR, CASE WHEN COALESCE(N.CM_COD_FOR, 0) <= 0 THEN '' ELSE "
                       "COALESCE(F.CM_FAN_TAS, '') END AS FANTASIA "
                       "FROM TAB_CAD_NF N LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = N.CM_COD_FOR") +
        condicoes(v) + ordem();
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& x : std::as_const(v))
        q.addBindValue(x);
    Executa(q);
    return q;
}

QSqlQuery TNovoEntradaProd::Lista() const
{
    QVariantList v;
    const QString nome = Filtro.bFantasia ? QStringLiteral("F.CM_FAN_TAS") : QStringLiteral("F.CM_RAZ_SOC");
    const QString sql =
        QStringLiteral("SELECT N.CM_COD_NF, N.CM_NR_NF, N.CM_STA_TUS, N.CM_DAT_NF, N.CM_TOT_PROD, N.CM_TOT_ICMS_ST, "
                       "N.CM_TOT_FRETE, N.CM_TOT_SEGURO, N.CM_TOT_OUTROS, N.CM_TOT_DESCONTO, N.CM_VAL_NF, "
                       "CASE WHEN COALESCE(N.CM_COD_FOR, 0) <= 0 THEN N.CM_FOR_NEC ELSE COALESCE(%1, '') END AS FORNECEDOR, "
                       "N.CM_TEM_NFE, N.CM_COD_FOR, N.CM_OBS, N.CM_CHV_NFE "
                       "FROM TAB_CAD_NF N LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = N.CM_COD_FOR")
            .arg(nome) +
        condicoes(v) + ordem();
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& x : std::as_const(v))
        q.addBindValue(x);
    Executa(q);
    return q;
}

void TNovoEntradaProd::Totais(TCentavos& iValor, int& iQtd) const
{
    QVariantList v;
    const QString sql = QStringLiteral("SELECT COALESCE(SUM(N.CM_VAL_NF), 0), COUNT(*) FROM TAB_CAD_NF N") + condicoes(v);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    iValor = TCentavos();
    iQtd = 0;
    if (q.next()) {
        iValor = TCentavos::DeColuna(q.value(0));
        iQtd = q.value(1).toInt();
    }
}

QSqlQuery TNovoEntradaProd::Itens(int iCodNF) const
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT I.CM_QTD_PEC, I.CM_COD_PEC, I.CM_DES_ITE, I.CM_TOT_FRETE, I.CM_TOT_SEGURO, "
                                        "I.CM_TOT_OUTROS, I.CM_TOT_ICMS_ST, I.CM_TOT_DESC, I.CM_VAL_UNI, I.CM_VAL_TOT, "
                                        "I.CM_CUSTO_UNI, FB.CM_DES_FAB, I.CM_COD_ITE, I.CM_COD_EST FROM TAB_ITE_NF I "
                                        "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                        "LEFT JOIN TAB_CAD_FAB FB ON FB.CM_COD_FAB = P.CM_COD_FAB "
                                        "WHERE I.CM_COD_NF = ? ORDER BY I.CM_COD_ITE"),
                         {iCodNF});
}

QSqlQuery TNovoEntradaProd::Financeiro(int iCodNF) const
{
    // A row without its type, description, category or account is not shown (inner joins).
    return Sql::Consulta(
        m_p.DBAUTO(),
        s("SELECT CASE WHEN C.CM_STA_TUS = ? THEN C.CM_DAT_LANC ELSE C.CM_DAT_VENC END AS VENCIMENTO, "
          "C.CM_VALOR, D.CM_DESCR || CASE WHEN COALESCE(C.CM_PARCELA, '') <> '1/1' THEN '(' || COALESCE(C.CM_PARCELA, '') || ')' "
          "ELSE '' END AS DESCRICAO, "
          "TRIM(CASE C.CM_COD_TIP_CTA WHEN 1 THEN 'RECEBIMENTOS' WHEN 2 THEN 'FIXA' WHEN 3 THEN 'VARIAVEL' WHEN 4 THEN 'PESSOA' "
          "WHEN 5 THEN 'IMPOSTO' END) AS TIPO, G.CM_CATEG_CTA, B.CM_NOME_CTA, C.CM_TIP_ORIG_DEST, "
          "CASE C.CM_TIP_ORIG_DEST "
          "WHEN 'CLIENTE' THEN (SELECT CL.CM_RAZ_SOC FROM TAB_CAD_CLI CL WHERE CL.CM_COD_CLI = C.CM_COD_CLI) "
          "WHEN 'FORNECEDOR' THEN (SELECT FO.CM_RAZ_SOC FROM TAB_CAD_FOR FO WHERE FO.CM_COD_FOR = C.CM_COD_FOR) "
          "WHEN 'FUNCIONARIO' THEN (SELECT FU.CM_NOM_FUN FROM TAB_CAD_FUN FU WHERE FU.CM_COD_FUN = C.CM_COD_FUN) "
          "WHEN 'OUTRO' THEN (SELECT O.CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA O WHERE O.CM_COD_ORIG_DEST = C.CM_COD_ORIG_DEST) "
          "END AS PAGAR_A, C.CM_COD_CONTA "
          "FROM TAB_CONTAS C "
          "JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
          "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
          "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
          "WHERE C.CM_COD_NF = ? ORDER BY C.CM_DAT_VENC, C.CM_COD_CONTA"),
        {Codigo(TStatusConta::Pago), iCodNF});
}

QSqlQuery TNovoEntradaProd::PartesPagamento(int iCodNF) const
{
    return Sql::Consulta(
        m_p.DBAUTO(),
        s("SELECT P.CM_DATA, CASE WHEN P.CM_FORMA IN (?, ?, ?) THEN P.CM_BOM_PAR END AS BOM_PARA, "
          "TRIM(CASE P.CM_FORMA WHEN ? THEN 'DINHEIRO' WHEN ? THEN 'CARTÃO' WHEN ? THEN 'CARTÃO CRED.' "
          "WHEN ? THEN 'CHEQUE' WHEN ? THEN 'BOLETO' WHEN ? THEN 'CRÉDITO' WHEN ? THEN 'CHQ. TERCEIRO' "
          "WHEN ? THEN 'DEP. DOC. TED.' END) AS FORMA, P.CM_VAL_PGT, P.CM_PAR_CEL, P.CM_NUM_ERO, P.CM_BAX_PGT, "
          "P.CM_FLX_CXA, P.CM_NUM_AGC, P.CM_NOM_BCO, B.CM_NOME_CTA, P.CM_COD_PGT_FOR "
          "FROM TAB_FOR_PGT_FORNEC P LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = P.CM_COD_BCO "
          "WHERE P.CM_COD_PGT_FOR IN (SELECT L.CM_COD_PGT_FOR FROM TAB_CTR_NF_PGT_FORNEC L WHERE L.CM_COD_NF = ?) "
          "ORDER BY P.CM_DATA, P.CM_COD_FOR_PGT"),
        CodigosParaLigar({TFormaPagamento::Cheque, TFormaPagamento::Boleto, TFormaPagamento::Deposito, TFormaPagamento::Dinheiro,
                          TFormaPagamento::Cartao})
            + CodigosParaLigar({TFormaPagtoFornecedor::CartaoCredito})
            + CodigosParaLigar({TFormaPagamento::Cheque, TFormaPagamento::Boleto})
            + CodigosParaLigar({TFormaPagtoFornecedor::Credito, TFormaPagtoFornecedor::ChequeTerceiro})
            + CodigosParaLigar({TFormaPagamento::Deposito}) + QVariantList{iCodNF});
}

int TNovoEntradaProd::ContaFinanceiro(int iCodNF) const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_NF = ?"), {iCodNF}).toInt();
}

QString TNovoEntradaProd::Situacao(int iCodNF) const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF})
        .toString()
        .trimmed();
}

int TNovoEntradaProd::ContaCtasAntigas(int iCodNF) const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"), {iCodNF}).toInt();
}

int TNovoEntradaProd::PrimeiroPagamento(int iCodNF) const
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_PGT_FOR FROM TAB_CTR_NF_PGT_FORNEC WHERE CM_COD_NF = ? "
                                                    "ORDER BY CM_COD_CTR_PGT_FORNEC"),
                                     {iCodNF});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

namespace {

// NF-e documents prepared from the entry; none while that part of the schema is not there.
int documentosNFeDaEntrada(const QSqlDatabase& db, int iCodNF)
{
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_CTR_DANFE")))
        return 0;
    return Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_DANFE WHERE CM_COD_NF = ?"), {iCodNF}).toInt();
}

} // namespace

bool TNovoEntradaProd::Exclui(int iCodNF, const QString& sStatus)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodNF <= 0) {
        msg.Aviso(s("Nenhuma ENTRADA selecionada para ser excluída."), kAviso);
        return false;
    }
    if (Bloqueada(sStatus)) {
        msg.Aviso(s("Não é possível EXCLUIR uma entrada com a situação: QUITADA/FATURA. Você deve remover essa ENTRADA do "
                    "pagamento de fornecedor para poder excluir a entrada."),
                  kAviso);
        return false;
    }
    QSqlDatabase db = m_p.DBAUTO();
    // Its expenses would stay as payables of goods no longer recorded, and its NF-e would point
    // at nothing: both are removed first, in their own windows.
    const QString semDespesas = s("Essa ENTRADA possui DESPESAS lançadas no financeiro. Exclua essas despesas antes de "
                                  "excluir a entrada.");
    const QString semNFe = s("Essa ENTRADA possui um documento de NF-e vinculado a ela. Não é possível excluí-la.");
    if (ContaFinanceiro(iCodNF) > 0) {
        msg.Aviso(semDespesas, kAviso);
        return false;
    }
    if (documentosNFeDaEntrada(db, iCodNF) > 0) {
        msg.Aviso(semNFe, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir essa ENTRADA?"), kPergunta))
        return false;
    {
        TUnitOfWork u(db);
        // The entry claimed as it was checked: another station may have put it in a supplier
        // payment or launched an expense meanwhile.
        const int n = ExecutaComando(db,
                                     QStringLiteral("UPDATE TAB_CAD_NF SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_NF = ? "
                                                    "AND COALESCE(CM_STA_TUS, '') NOT IN (?, ?) "
                                                    "AND NOT EXISTS (SELECT 1 FROM TAB_CONTAS C WHERE C.CM_COD_NF = ?)"),
                                     {iCodNF, Codigo(TStatusEntrada::Quitada), Codigo(TStatusEntrada::Faturada), iCodNF});
        if (n != 1) {
            msg.Aviso(kOutraEstacaoEntrada, kAviso);
            return false;
        }
        if (documentosNFeDaEntrada(db, iCodNF) > 0) {
            msg.Aviso(semNFe, kAviso);
            return false;
        }
        TEntradaCompra::Exclui(m_p, iCodNF);
        u.Confirma();
    }
    msg.Aviso(s("A ENTRADA foi excluída com sucesso."), kAviso);
    return true;
}

bool TNovoEntradaProd::mudaSituacao(int iCodNF, const QString& sStatus, const QString& sDe, const QString& sPara,
                                    const QString& sRecusa)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodNF <= 0) {
        msg.Informacao(s("Nenhuma ENTRADA na grade para ser alterada a situação."), kInformacao);
        return false;
    }
    if (sStatus != sDe) {
        msg.Aviso(sRecusa, kAviso);
        return false;
    }
    // Back to open only without expenses, in the finance table or among the bills of the older
    // accounts table: they would be payables of an entry that is open, and paid once more.
    const bool bSemDespesas = sPara == Codigo(TStatusEntrada::EmAberto);
    if (bSemDespesas && (ContaFinanceiro(iCodNF) > 0 || ContaCtasAntigas(iCodNF) > 0)) {
        msg.Aviso(s("Essa ENTRADA possui DESPESAS lançadas. Portanto não é possível alterar sua situação sem antes excluir "
                    "essas contas."),
                  kAviso);
        return false;
    }
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    QString sql = QStringLiteral("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = ? AND CM_STA_TUS = ?");
    QVariantList v{sPara, iCodNF, sDe};
    if (bSemDespesas) {
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TAB_CONTAS C WHERE C.CM_COD_NF = ?) "
                              "AND NOT EXISTS (SELECT 1 FROM TAB_CAD_CTA A WHERE A.CM_COD_NF = ?)");
        v << iCodNF << iCodNF;
    }
    if (ExecutaComando(db, sql, v) != 1) {
        msg.Aviso(kOutraEstacaoEntrada, kAviso);
        return false;
    }
    u.Confirma();
    msg.Aviso(s("A situação foi alterada com sucesso."), kAviso);
    return true;
}

bool TNovoEntradaProd::ParaContaAPagar(int iCodNF, const QString& sStatus)
{
    return mudaSituacao(iCodNF, sStatus, Codigo(TStatusEntrada::EmAberto), Codigo(TStatusEntrada::ContaAPagar),
                        s("Só é possivel alterar a situação para CONTA A PAGAR de um entrada que está EM ABERTO."));
}

bool TNovoEntradaProd::ParaEmAberto(int iCodNF, const QString& sStatus)
{
    return mudaSituacao(iCodNF, sStatus, Codigo(TStatusEntrada::ContaAPagar), Codigo(TStatusEntrada::EmAberto),
                        s("Só é possivel alterar a situação para EM ABERTO de um entrada que está como CONTA A PAGAR."));
}

bool TNovoEntradaProd::ContaAPagarSeTemDespesas(int iCodNF)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    const int n = ExecutaComando(db,
                                 QStringLiteral("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = ? "
                                                "AND COALESCE(CM_STA_TUS, '') NOT IN (?, ?, ?) "
                                                "AND EXISTS (SELECT 1 FROM TAB_CONTAS C WHERE C.CM_COD_NF = ?)"),
                                 {Codigo(TStatusEntrada::ContaAPagar), iCodNF, Codigo(TStatusEntrada::Quitada),
                                  Codigo(TStatusEntrada::Faturada), Codigo(TStatusEntrada::ContaAPagar), iCodNF});
    u.Confirma();
    return n == 1;
}

void TNovoEntradaProd::SalvaObs(int iCodNF, const QString& sObs)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_NF SET CM_OBS = ? WHERE CM_COD_NF = ?"), {sObs.left(255), iCodNF});
    u.Confirma();
}
