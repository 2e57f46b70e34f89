#include "sales/FrmNovoCtrVendaRegras.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QString kTipoVendaCtrVenda = QStringLiteral("VENDA");
const QString kTipoOrcamentoCtrVenda = QStringLiteral("ORÇAMENTO");
const QString kCorrigindoCtrVenda = QStringLiteral("CORRIGINDO");

// "?, ?, ?" for the values, appended to the bound ones.
QString marcasCtrVenda(const QStringList& codigos, QVariantList& valores)
{
    QStringList r;
    for (const QString& c : codigos) {
        r << QStringLiteral("?");
        valores << c;
    }
    return r.join(QStringLiteral(", "));
}

// The period as the whole days of the pickers, on the sale's moment, so that the date index serves.
void periodoCtrVenda(const QDate& dIni, const QDate& dFim, QStringList& onde, QVariantList& valores)
{
    onde << QStringLiteral("V.CM_DAT_VND >= ? AND V.CM_DAT_VND < ?");
    valores << QDateTime(dIni, QTime(0, 0)) << QDateTime(dFim.addDays(1), QTime(0, 0));
}

// The conditions of the sales and quotes lists, their totals and the detailed report, in the
// order the list always tested them.
QString condicaoCtrVenda(const TCtrVenda::TFiltro& f, QVariantList& valores)
{
    QStringList onde{QStringLiteral("V.CM_TIPO = ?"), QStringLiteral("V.CM_NUM_ORC IS NOT NULL")};
    valores << (f.bOrcamento ? kTipoOrcamentoCtrVenda : kTipoVendaCtrVenda);
    if (f.iCodCliSel > 1) {
        onde << QStringLiteral("V.CM_COD_CLI = ?");
        valores << f.iCodCliSel;
    }
    if (!f.bTodas) {
        QStringList st;
        if (f.bOrcamento) {
            if (f.bEmAberto)
                st << Codigo(TStatusDocumento::EmAberto);
            else if (f.bCanceladas)
                st << Codigo(TStatusDocumento::Cancelada);
        } else {
            const QList<QPair<bool, QString>> caixas{{f.bEmAberto, Codigo(TStatusDocumento::EmAberto)},
                                                     {f.bCaixa, Codigo(TStatusDocumento::Caixa)},
                                                     {f.bCanceladas, Codigo(TStatusDocumento::Cancelada)},
                                                     {f.bQuitada, Codigo(TStatusDocumento::Quitada)},
                                                     {f.bCarteira, Codigo(TStatusDocumento::Carteira)},
                                                     {f.bFaturadas, Codigo(TStatusDocumento::Faturada)},
                                                     {f.bCorrigindo, kCorrigindoCtrVenda}};
            for (const auto& [marcada, codigo] : caixas)
                if (marcada)
                    st << codigo;
        }
        // Nothing ticked lists nothing (Normaliza never leaves the sales list so).
        onde << (st.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("V.CM_STA_TUS IN (") + marcasCtrVenda(st, valores) + QLatin1Char(')'));
    }
    if (f.iCodSituacao != 0) {
        onde << QStringLiteral("V.CM_COD_SITUACAO = ?");
        valores << f.iCodSituacao;
    }
    periodoCtrVenda(f.dIni, f.dFim, onde, valores);
    return onde.join(QStringLiteral(" AND "));
}

QString ordemCtrVenda(TCtrVenda::TOrdem o)
{
    switch (o) {
    case TCtrVenda::TOrdem::Cliente: return QStringLiteral(" ORDER BY V.CM_NOM_CLI, V.CM_COD_VND");
    case TCtrVenda::TOrdem::Data: return QStringLiteral(" ORDER BY V.CM_DAT_VND, V.CM_COD_VND");
    case TCtrVenda::TOrdem::Total: return QStringLiteral(" ORDER BY V.CM_VAL_TOT, V.CM_COD_VND");
    case TCtrVenda::TOrdem::Numero: break;
    }
    return QStringLiteral(" ORDER BY V.CM_NUM_ORC, V.CM_COD_VND");
}

QString somaCtrVenda(const QString& expressao, const char* nome)
{
    return QStringLiteral("COALESCE(SUM(") + expressao + QStringLiteral("), 0) ") + QString::fromLatin1(nome);
}

} // namespace

TCtrVenda::TCtrVenda(TDMPrincipal& principal) : m_p(principal) {}

bool TCtrVenda::Normaliza(TFiltro& f)
{
    if (f.bOrcamento || f.bTodas)
        return false;
    const bool todas = f.bEmAberto && f.bCaixa && f.bCarteira && f.bFaturadas && f.bCanceladas && f.bQuitada && f.bCorrigindo;
    const bool nenhuma = !f.bEmAberto && !f.bCaixa && !f.bCarteira && !f.bFaturadas && !f.bCanceladas && !f.bQuitada && !f.bCorrigindo;
    if (todas) {
        f.bTodas = true;
        return true;
    }
    if (nenhuma) {
        m_p.Mensagens().Aviso(s("É necessário selecionar alguma opção de FILTRO."), kAviso);
        f.bTodas = f.bEmAberto = f.bCaixa = f.bCarteira = f.bFaturadas = f.bCanceladas = f.bQuitada = f.bCorrigindo = true;
        return true;
    }
    return false;
}

QStringList TCtrVenda::ColunasGrade(bool bOrcamento)
{
    QStringList c;
    if (!bOrcamento)
        c << QStringLiteral("CM_TIPO");
    c << QStringLiteral("CM_NOM_CLI") << QStringLiteral("CM_NUM_ORC") << QStringLiteral("DATAVND") << QStringLiteral("PRODUTOS")
      << QStringLiteral("CM_VAL_ENTREGA") << QStringLiteral("SUBTOTAL") << QStringLiteral("CM_VAL_DES") << QStringLiteral("CM_VAL_TOT")
      << QStringLiteral("VENDEDOR") << QStringLiteral("SITUACAO");
    if (!bOrcamento)
        c << QStringLiteral("CM_OBS_VND");
    return c;
}

TCtrVenda::TConsulta TCtrVenda::Lista(const TFiltro& f)
{
    TConsulta c;
    // The seller shows only when he is a counter seller, the situation only when it is offered
    // for this kind of document; the products are the sum of the sale's own lines.
    QString sql = QStringLiteral("SELECT ");
    if (!f.bOrcamento)
        sql += QStringLiteral("V.CM_TIPO, ");
    sql += QStringLiteral(
        "V.CM_NOM_CLI, V.CM_NUM_ORC, CAST(V.CM_DAT_VND AS DATE) AS DATAVND, "
        "(SELECT COALESCE(SUM(I.CM_VAL_TOT), 0) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND) AS PRODUTOS, "
        "V.CM_VAL_ENTREGA, COALESCE(V.CM_VAL_TOT, 0) + COALESCE(V.CM_VAL_DES, 0) AS SUBTOTAL, V.CM_VAL_DES, V.CM_VAL_TOT, "
        "COALESCE(F.CM_APL_FUN, '') AS VENDEDOR, COALESCE(S.CM_SITUACAO, '') AS SITUACAO, ");
    if (!f.bOrcamento)
        sql += QStringLiteral("V.CM_OBS_VND, ");
    sql += QStringLiteral("V.CM_COD_VND, V.CM_STA_TUS, V.CM_COD_CLI, V.CM_COD_USR_CLI FROM TAB_VND_BAL V "
                          "LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = V.CM_COD_FUN AND V.CM_COD_FUN > 0 AND F.CM_VND_BAL = 'S' "
                          "LEFT JOIN TAB_SITUACAO S ON S.CM_COD_SITUACAO = V.CM_COD_SITUACAO AND ");
    sql += f.bOrcamento ? QStringLiteral("S.CM_ORC_VND = 'S'") : QStringLiteral("S.CM_VND = 'S'");
    c.sSql = sql + QStringLiteral(" WHERE ") + condicaoCtrVenda(f, c.valores) + ordemCtrVenda(f.ordem);
    return c;
}

QSqlQuery TCtrVenda::AbreLista(const TFiltro& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCtrVenda::TConsulta TCtrVenda::ConsultaTotais(const TFiltro& f)
{
    TConsulta c;
    c.sSql = QStringLiteral("SELECT COUNT(*) QTD, ") + somaCtrVenda(QStringLiteral("V.CM_VAL_DES"), "DESCONTO") + QStringLiteral(", ")
             + somaCtrVenda(QStringLiteral("COALESCE(V.CM_VAL_TOT, 0) + COALESCE(V.CM_VAL_DES, 0)"), "SUBTOT") + QStringLiteral(", ")
             + somaCtrVenda(QStringLiteral("V.CM_VAL_ENTREGA"), "ENTREGA") + QStringLiteral(", ")
             + somaCtrVenda(QStringLiteral("V.CM_VAL_TOT"), "TOT") + QStringLiteral(" FROM TAB_VND_BAL V WHERE ")
             + condicaoCtrVenda(f, c.valores);
    return c;
}

TCtrVenda::TTotais TCtrVenda::Totais(const TFiltro& f)
{
    const TConsulta c = ConsultaTotais(f);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
    TTotais t;
    if (q.next()) {
        t.iQtd = q.value(0).toLongLong();
        t.iDesconto = TCentavos::DeColuna(q.value(1));
        t.iSubTotal = TCentavos::DeColuna(q.value(2));
        t.iEntrega = TCentavos::DeColuna(q.value(3));
        t.iTotal = TCentavos::DeColuna(q.value(4));
    }
    return t;
}

QList<QPair<int, QString>> TCtrVenda::Situacoes(bool bOrcamento)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), bOrcamento ? QStringLiteral("SELECT CM_COD_SITUACAO, CM_SITUACAO FROM TAB_SITUACAO "
                                                                          "WHERE CM_ORC_VND = 'S' ORDER BY CM_SITUACAO, CM_COD_SITUACAO")
                                                         : QStringLiteral("SELECT CM_COD_SITUACAO, CM_SITUACAO FROM TAB_SITUACAO "
                                                                          "WHERE CM_VND = 'S' ORDER BY CM_SITUACAO, CM_COD_SITUACAO"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

QString TCtrVenda::NomeCliente(int iCodCli)
{
    if (iCodCli <= 1)
        return QStringLiteral("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
        .toString()
        .trimmed();
}

QSqlQuery TCtrVenda::ItensVenda(int iCodVnd)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_QTD_ITE, CM_UNI_ADE, CM_DES_ITE, CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_VND "
                                        "WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"),
                         {iCodVnd});
}

TCtrVenda::TOrdem TCtrVenda::OrdemDoCampo(const QString& sCampo, bool& bFiltra)
{
    bFiltra = true;
    if (sCampo == QLatin1String("CM_NOM_CLI"))
        return TOrdem::Cliente;
    if (sCampo == QLatin1String("CM_NUM_ORC"))
        return TOrdem::Numero;
    if (sCampo == QLatin1String("DATAVND"))
        return TOrdem::Data;
    if (sCampo == QLatin1String("CM_VAL_TOT"))
        return TOrdem::Total;
    bFiltra = false;
    return TOrdem::Numero;
}

bool TCtrVenda::FaturaDaVenda(int iCodVnd, int& iCodFatura)
{
    iCodFatura = -1;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ? ORDER BY CM_COD_FATURA"),
                                {iCodVnd});
    if (!q.next() || q.value(0).isNull()) {
        m_p.Mensagens().Aviso(s("Essa VENDA não possui uma fatura."), kAviso);
        return false;
    }
    iCodFatura = q.value(0).toInt();
    return true;
}

QSqlQuery TCtrVenda::PagamentosFatura(int iCodFatura)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_TIP_PGT, CAST(CM_DAT_PGT AS DATE) AS DATA, CM_BOM_PAR, CM_DAT_LMB, CM_VAL_PGT, "
                                        "CM_PAR_CEL, CM_BAX_PGT, CM_LAN_FLX FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"),
                         {iCodFatura});
}

QString TCtrVenda::TipoPagamento(const QString& sCodigo)
{
    bool ok = false;
    const TFormaPagamento forma = StrToFormaPagamento(ok, sCodigo);
    if (!ok)
        return QString();
    switch (forma) {
    case TFormaPagamento::Dinheiro: return QStringLiteral("DINHEIRO");
    case TFormaPagamento::Cartao: return QStringLiteral("CARTÃO");
    case TFormaPagamento::Cheque: return QStringLiteral("CHEQUE");
    case TFormaPagamento::Boleto: return QStringLiteral("BOLETO");
    case TFormaPagamento::Vale: return QStringLiteral("VALE");
    case TFormaPagamento::Previsto: return QStringLiteral("PREVISTO");
    case TFormaPagamento::Deposito: return QStringLiteral("DEP. DOC. TED.");
    case TFormaPagamento::Troco: return QStringLiteral("TROCO");
    default: return QString();
    }
}

TCtrVenda::TConsulta TCtrVenda::ItensDetalhados(const TFiltro& f)
{
    TConsulta c;
    c.sSql = QStringLiteral(
                 "SELECT V.CM_COD_VND AS CODVND, V.CM_NUM_ORC AS NUMVND, V.CM_VAL_TOT AS TOTAL, V.CM_VAL_DES AS DESCONTO, "
                 "COALESCE(V.CM_VAL_TOT, 0) + COALESCE(V.CM_VAL_DES, 0) AS SUBTOTAL, CAST(V.CM_DAT_VND AS DATE) AS DATA, "
                 "I.CM_COD_ITE_VND AS CODITE, I.CM_QTD_ITE AS QTD, I.CM_DES_ITE AS DESCR, I.CM_UNI_ADE AS UNID, "
                 "I.CM_VAL_UNI AS VLUNIT, I.CM_VAL_DES AS VLDES, COALESCE(I.CM_VAL_TOT, 0) - COALESCE(I.CM_VAL_DES, 0) AS VLTOTAL "
                 "FROM TAB_VND_BAL V JOIN TAB_ITE_VND I ON I.CM_COD_VND = V.CM_COD_VND WHERE ")
             + condicaoCtrVenda(f, c.valores) + QStringLiteral(" ORDER BY V.CM_COD_VND, I.CM_COD_ITE_VND");
    return c;
}

// ---- deliveries ----------------------------------------------------------------------------------

namespace {

QString condicaoEntregasCtrVenda(const TCtrVenda::TFiltroEntregas& f, QVariantList& valores)
{
    QStringList onde{QStringLiteral("V.CM_TIPO = ?"), QStringLiteral("V.CM_NUM_ORC IS NOT NULL")};
    valores << kTipoVendaCtrVenda;
    // A delivery counts once the sale is invoiced, in the portfolio or paid.
    onde << QStringLiteral("V.CM_STA_TUS IN (")
                + marcasCtrVenda(Codigos({TStatusDocumento::Faturada, TStatusDocumento::Carteira, TStatusDocumento::Quitada}), valores)
                + QLatin1Char(')');
    if (f.iCodEntregador <= 0) {
        onde << QStringLiteral("V.CM_VAL_ENTREGA > 0");
    } else {
        onde << QStringLiteral("V.CM_COD_ENTREGADOR = ?");
        valores << f.iCodEntregador;
    }
    if (f.iCodCliSel > 1) {
        onde << QStringLiteral("V.CM_COD_CLI = ?");
        valores << f.iCodCliSel;
    }
    periodoCtrVenda(f.dIni, f.dFim, onde, valores);
    return onde.join(QStringLiteral(" AND "));
}

} // namespace

QStringList TCtrVenda::ColunasEntregas()
{
    return {QStringLiteral("CM_NUM_ORC"), QStringLiteral("CM_NOM_CLI"), QStringLiteral("DATAVND"), QStringLiteral("CM_VAL_ENTREGA"),
            QStringLiteral("CM_VAL_TOT"), QStringLiteral("APELIDO"), QStringLiteral("COMISSAO")};
}

TCtrVenda::TConsulta TCtrVenda::ListaEntregas(const TFiltroEntregas& f)
{
    TConsulta c;
    // The commission column is worked out in cents by the list's model (ComissaoVenda); the
    // statement hands the deliverer's current settings along.
    c.sSql = QStringLiteral(
                 "SELECT V.CM_NUM_ORC, V.CM_NOM_CLI, CAST(V.CM_DAT_VND AS DATE) AS DATAVND, V.CM_VAL_ENTREGA, V.CM_VAL_TOT, "
                 "E.CM_APE_LID AS APELIDO, CAST(NULL AS NUMERIC(18,2)) AS COMISSAO, COALESCE(E.CM_VAL_ENTREGA, 0) AS PORENTREGA, "
                 "COALESCE(E.CM_POR_CNT, 0) AS PORCENTAGEM, E.CM_NOME AS ENTREGADOR, V.CM_COD_VND, V.CM_COD_ENTREGADOR, "
                 "V.CM_DAT_VND FROM TAB_VND_BAL V JOIN TAB_CAD_ENTREGADOR E ON E.CM_COD_ENTREGADOR = V.CM_COD_ENTREGADOR WHERE ")
             + condicaoEntregasCtrVenda(f, c.valores) + ordemCtrVenda(f.ordem);
    return c;
}

QSqlQuery TCtrVenda::AbreEntregas(const TFiltroEntregas& f)
{
    const TConsulta c = ListaEntregas(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCtrVenda::TTotaisEntregas TCtrVenda::TotaisEntregas(const TFiltroEntregas& f)
{
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT COUNT(*), COALESCE(SUM(V.CM_VAL_ENTREGA), 0) FROM TAB_VND_BAL V "
                                       "JOIN TAB_CAD_ENTREGADOR E ON E.CM_COD_ENTREGADOR = V.CM_COD_ENTREGADOR WHERE ")
                        + condicaoEntregasCtrVenda(f, valores);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    TTotaisEntregas t;
    if (q.next()) {
        t.iQtd = q.value(0).toLongLong();
        t.iEntregas = TCentavos::DeColuna(q.value(1));
    }
    // The summary's percentage is the sum of what each listed row earns, rounded as the row is,
    // so that the total due is the sum of the commission column (10 % of three fees of 3,33 is
    // 0,99, not 10 % of 9,99).
    QVariantList valoresLinhas;
    QSqlQuery l = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT V.CM_VAL_ENTREGA, COALESCE(E.CM_POR_CNT, 0) FROM TAB_VND_BAL V "
                                               "JOIN TAB_CAD_ENTREGADOR E ON E.CM_COD_ENTREGADOR = V.CM_COD_ENTREGADOR WHERE ")
                                    + condicaoEntregasCtrVenda(f, valoresLinhas),
                                valoresLinhas);
    while (l.next())
        t.iSobreEntregas += ComissaoVenda(TCentavos(), l.value(1).toDouble(), TCentavos::DeColuna(l.value(0)));
    return t;
}

TCtrVenda::TEntregador TCtrVenda::Entregador(int iCod)
{
    TEntregador e;
    if (iCod <= 0)
        return e;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_APE_LID, CM_VAL_ENTREGA, CM_POR_CNT FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = ?"),
                                {iCod});
    if (!q.next())
        return e;
    e.iCod = iCod;
    e.sNome = q.value(0).toString().trimmed();
    // Settings never filled in count as 0.
    e.porEntrega = TCentavos::DeColuna(q.value(1));
    e.dPorcentagem = q.value(2).isNull() ? 0 : q.value(2).toDouble();
    return e;
}

TCentavos TCtrVenda::ComissaoVenda(TCentavos porEntrega, double dPorcentagem, TCentavos taxa)
{
    return porEntrega + taxa.Percentual(dPorcentagem);
}

TCtrVenda::TComissao TCtrVenda::Comissao(const TEntregador& e, const TTotaisEntregas& t)
{
    TComissao c;
    c.porEntregas = e.porEntrega * t.iQtd;
    c.sobreEntregas = t.iSobreEntregas;
    return c;
}
