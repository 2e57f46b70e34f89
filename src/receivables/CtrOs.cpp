#include "receivables/CtrOs.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

namespace {

const QString kTipoOsCtrOs = QStringLiteral("OS");
const QString kCorrigindoCtrOs = QStringLiteral("CORRIGINDO");
const QString kTodasCtrOs = QStringLiteral("TODAS");

// The conditions of the list, its totals, the item list (without the situation) and the payments,
// over the orders under alias O, in the order the list always tested them.
QString condicaoCtrOs(const TFiltroCtrOs& f, bool bSituacao, QVariantList& valores)
{
    QStringList onde{QStringLiteral("O.CM_TIP = ?")};
    valores << kTipoOsCtrOs;
    if (f.iCodCliSel > 1) {
        onde << QStringLiteral("O.CM_COD_CLI = ?");
        valores << f.iCodCliSel;
    }
    if (!f.bTodas) {
        const QList<QPair<bool, QString>> caixas{{f.bEmAberto, Codigo(TStatusDocumento::EmAberto)},
                                                 {f.bCaixa, Codigo(TStatusDocumento::Caixa)},
                                                 {f.bCanceladas, Codigo(TStatusDocumento::Cancelada)},
                                                 {f.bQuitada, Codigo(TStatusDocumento::Quitada)},
                                                 {f.bCarteira, Codigo(TStatusDocumento::Carteira)},
                                                 {f.bFaturadas, Codigo(TStatusDocumento::Faturada)},
                                                 {f.bCorrigindo, kCorrigindoCtrOs}};
        QStringList st;
        for (const auto& [marcada, codigo] : caixas)
            if (marcada) {
                st << QStringLiteral("?");
                valores << codigo;
            }
        // Nothing ticked lists nothing (Normaliza never leaves the window so).
        onde << (st.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("O.CM_STA_TUS IN (") + st.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    if (bSituacao && !f.sSituacao.isEmpty() && f.sSituacao != kTodasCtrOs) {
        onde << QStringLiteral("O.CM_COD_SITUACAO = (SELECT FIRST 1 S.CM_COD_SITUACAO FROM TAB_SITUACAO S "
                               "WHERE S.CM_SITUACAO = ? ORDER BY S.CM_COD_SITUACAO)");
        valores << f.sSituacao;
    }
    if (!f.sVeiculo.trimmed().isEmpty()) {
        onde << (f.bPlaca ? QStringLiteral("O.CM_PLC_VEC LIKE ?") : QStringLiteral("O.CM_VEC LIKE ?"));
        valores << QLatin1Char('%') + f.sVeiculo + QLatin1Char('%');
    }
    onde << (f.bPorSaida ? QStringLiteral("O.CM_DAT_SAI BETWEEN ? AND ?") : QStringLiteral("O.CM_DAT_ENT BETWEEN ? AND ?"));
    valores << f.dIni << f.dFim;
    return onde.join(QStringLiteral(" AND "));
}

QString ordemCtrOs(TFiltroCtrOs::TOrdem o)
{
    using O = TFiltroCtrOs::TOrdem;
    switch (o) {
    case O::Cliente: return QStringLiteral(" ORDER BY O.CM_NOM_CLI, O.CM_COD_OS");
    case O::Saida: return QStringLiteral(" ORDER BY O.CM_DAT_SAI, O.CM_COD_OS");
    case O::Numero: return QStringLiteral(" ORDER BY O.CM_NUM_OS, O.CM_COD_OS");
    case O::Veiculo: return QStringLiteral(" ORDER BY O.CM_VEC, O.CM_COD_OS");
    case O::Entrada:
    case O::Nenhuma: break;
    }
    return QStringLiteral(" ORDER BY O.CM_DAT_ENT, O.CM_COD_OS");
}

// The item list sorts on its own columns; the exit date falls back to the entry date, which is
// the only date it has.
QString ordemItensCtrOs(TFiltroCtrOs::TOrdem o)
{
    using O = TFiltroCtrOs::TOrdem;
    switch (o) {
    case O::Cliente: return QStringLiteral(" ORDER BY U.CLIENTE, U.NUMERO");
    case O::Numero: return QStringLiteral(" ORDER BY U.NUMERO");
    case O::Veiculo: return QStringLiteral(" ORDER BY U.VEICULO, U.NUMERO");
    case O::Entrada:
    case O::Saida:
    case O::Nenhuma: break;
    }
    return QStringLiteral(" ORDER BY U.DATA, U.NUMERO");
}

} // namespace

TCtrOs::TCtrOs(TDMPrincipal& principal) : m_p(principal) {}

bool TCtrOs::Normaliza(TFiltroCtrOs& f, IMensagens& msg)
{
    if (f.bTodas)
        return false;
    const bool todas = f.bEmAberto && f.bCaixa && f.bCanceladas && f.bQuitada && f.bCarteira && f.bFaturadas && f.bCorrigindo;
    const bool nenhuma = !f.bEmAberto && !f.bCaixa && !f.bCanceladas && !f.bQuitada && !f.bCarteira && !f.bFaturadas && !f.bCorrigindo;
    if (todas) {
        f.bTodas = true;
        return true;
    }
    if (nenhuma) {
        msg.Aviso(s("Necessário selecionar alguma opção de filtro."), kAviso);
        f.bTodas = f.bEmAberto = f.bCaixa = f.bCanceladas = f.bQuitada = f.bCarteira = f.bFaturadas = f.bCorrigindo = true;
        return true;
    }
    return false;
}

QStringList TCtrOs::ColunasGrade()
{
    return {QStringLiteral("CM_TIP"),     QStringLiteral("CM_NOM_CLI"), QStringLiteral("CM_NUM_OS"),  QStringLiteral("CM_VEC"),
            QStringLiteral("CM_FAB_VEC"), QStringLiteral("CM_PLC_VEC"), QStringLiteral("CM_DAT_ENT"), QStringLiteral("CM_DAT_SAI"),
            QStringLiteral("CM_VAL_PCS"), QStringLiteral("CM_VAL_SVS"), QStringLiteral("DESCONTOS"),  QStringLiteral("CM_VAL_TOT"),
            QStringLiteral("CM_NUM_NFE"), QStringLiteral("CM_OBS_IMP"), QStringLiteral("SITUACAO")};
}

TCtrOs::TConsulta TCtrOs::Lista(const TFiltroCtrOs& f)
{
    TConsulta c;
    // The situation shows only when it is one offered for orders.
    c.sSql = QStringLiteral(
        "SELECT O.CM_TIP, O.CM_NOM_CLI, O.CM_NUM_OS, O.CM_VEC, O.CM_FAB_VEC, O.CM_PLC_VEC, O.CM_DAT_ENT, O.CM_DAT_SAI, "
        "O.CM_VAL_PCS, O.CM_VAL_SVS, "
        "COALESCE(O.CM_VAL_DES, 0) + COALESCE(O.CM_DES_PC, 0) + COALESCE(O.CM_DES_SV, 0) AS DESCONTOS, "
        "O.CM_VAL_TOT, O.CM_NUM_NFE, O.CM_OBS_IMP, "
        "COALESCE((SELECT FIRST 1 S.CM_SITUACAO FROM TAB_SITUACAO S WHERE S.CM_COD_SITUACAO = O.CM_COD_SITUACAO "
        "AND S.CM_OS = 'S'), '') AS SITUACAO, "
        "O.CM_COD_OS, O.CM_STA_TUS, O.CM_COD_CLI FROM TAB_CAD_OS O WHERE ");
    c.sSql += condicaoCtrOs(f, true, c.valores) + ordemCtrOs(f.ordem);
    return c;
}

QSqlQuery TCtrOs::AbreLista(const TFiltroCtrOs& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TTotaisCtrOs TCtrOs::Totais(const TFiltroCtrOs& f)
{
    QVariantList valores;
    const QString sql = QStringLiteral(
                            "SELECT COUNT(*), COALESCE(SUM(O.CM_VAL_PCS), 0), COALESCE(SUM(O.CM_VAL_SVS), 0), "
                            "COALESCE(SUM(O.CM_DES_PC), 0), COALESCE(SUM(O.CM_DES_SV), 0), COALESCE(SUM(O.CM_VAL_DES), 0), "
                            "COALESCE(SUM(O.CM_VAL_TOT), 0) FROM TAB_CAD_OS O WHERE ")
                        + condicaoCtrOs(f, true, valores);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    TTotaisCtrOs t;
    if (q.next()) {
        t.iQtd = q.value(0).toLongLong();
        t.iProdutos = TCentavos::DeColuna(q.value(1));
        t.iServicos = TCentavos::DeColuna(q.value(2));
        t.iDescProdutos = TCentavos::DeColuna(q.value(3));
        t.iDescServicos = TCentavos::DeColuna(q.value(4));
        t.iDescGeral = TCentavos::DeColuna(q.value(5));
        t.iTotal = TCentavos::DeColuna(q.value(6));
    }
    return t;
}

QStringList TCtrOs::ColunasItens()
{
    return {QStringLiteral("NUMERO"),       QStringLiteral("DATA"),     QStringLiteral("VEICULO"),  QStringLiteral("PLACA"),
            QStringLiteral("TOTAL_OS"),     QStringLiteral("ITEM"),     QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_COMPRA"),
            QStringLiteral("VALOR_VENDA"),  QStringLiteral("CLIENTE"),  QStringLiteral("TELEFONE"), QStringLiteral("CELULAR"),
            QStringLiteral("EMAIL"),        QStringLiteral("DESCONTO")};
}

TCtrOs::TConsulta TCtrOs::Itens(const TFiltroCtrOs& f)
{
    TConsulta c;
    // The order's and customer's columns every set shares; an order without its customer row
    // gives none.
    const QString comum = QStringLiteral(
        "O.CM_NUM_OS AS NUMERO, O.CM_DAT_ENT AS DATA, O.CM_VEC AS VEICULO, O.CM_PLC_VEC AS PLACA, O.CM_VAL_TOT AS TOTAL_OS, ");
    const QString cliente = QStringLiteral(
        "C.CM_RAZ_SOC AS CLIENTE, C.CM_TEL1_CLI AS TELEFONE, C.CM_TC1_CLI AS CELULAR, C.CM_MAIL_CLI AS EMAIL, "
        "O.CM_VAL_DES AS DESCONTO, O.CM_DES_PC AS DESCONTO_PROD, O.CM_DES_SV AS DESCONTO_SV ");
    const QString juntaCliente = QStringLiteral("JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = O.CM_COD_CLI ");
    // The same rows once each, as a UNION of the three sets gave: a UNION sorts them once to drop
    // the repeated rows and the ORDER BY once more, where the engine takes a DISTINCT in the same
    // sort as an ORDER BY on its leading columns (number and date, the list's usual order).
    QString sql = QStringLiteral("SELECT DISTINCT U.NUMERO, U.DATA, U.VEICULO, U.PLACA, U.TOTAL_OS, U.ITEM, U.QUANTIDADE, U.VALOR_COMPRA, "
                                 "U.VALOR_VENDA, U.CLIENTE, U.TELEFONE, U.CELULAR, U.EMAIL, U.DESCONTO, U.DESCONTO_PROD, "
                                 "U.DESCONTO_SV FROM (");
    sql += QStringLiteral("SELECT ") + comum
           + QStringLiteral("CAST(P.CM_DES_PEC AS VARCHAR(120)) AS ITEM, CAST(P.CM_QTD_POS AS NUMERIC(18,2)) AS QUANTIDADE, "
                            "CAST(P.CM_VAL_CMP AS NUMERIC(18,2)) AS VALOR_COMPRA, CAST(P.CM_VAL_UNI AS NUMERIC(18,2)) AS VALOR_VENDA, ")
           + cliente + QStringLiteral("FROM TAB_CAD_OS O JOIN TAB_PEC_OS P ON P.CM_COD_OS = O.CM_COD_OS ") + juntaCliente
           + QStringLiteral("WHERE ") + condicaoCtrOs(f, false, c.valores);
    sql += QStringLiteral(" UNION ALL SELECT ") + comum
           + QStringLiteral("CAST(S.CM_DES_SOS AS VARCHAR(120)), CAST(S.CM_QTD_SV AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), "
                            "CAST(S.CM_VAL_SVS AS NUMERIC(18,2)), ")
           + cliente + QStringLiteral("FROM TAB_CAD_OS O JOIN TAB_SVC_OS S ON S.CM_COD_OS = O.CM_COD_OS ") + juntaCliente
           + QStringLiteral("WHERE S.CM_COD_SV = -1 AND ") + condicaoCtrOs(f, false, c.valores);
    sql += QStringLiteral(" UNION ALL SELECT ") + comum
           + QStringLiteral("CAST(S.CM_DES_SOS AS VARCHAR(120)), CAST(S.CM_QTD_SV AS NUMERIC(18,2)), CAST(V.CM_VAL_CUST AS NUMERIC(18,2)), "
                            "CAST(S.CM_VAL_SVS AS NUMERIC(18,2)), ")
           + cliente + QStringLiteral("FROM TAB_CAD_OS O JOIN TAB_SVC_OS S ON S.CM_COD_OS = O.CM_COD_OS ")
           + QStringLiteral("JOIN TAB_CAD_SV V ON V.CM_COD_SV = S.CM_COD_SV ") + juntaCliente + QStringLiteral("WHERE ")
           + condicaoCtrOs(f, false, c.valores);
    sql += QStringLiteral(") U") + ordemItensCtrOs(f.ordem);
    c.sSql = sql;
    return c;
}

QSqlQuery TCtrOs::AbreItens(const TFiltroCtrOs& f)
{
    const TConsulta c = Itens(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

QSqlQuery TCtrOs::Produtos(int iCodOs)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_APL_FUN, CM_VAL_UNI, CM_VAL_TOT, "
                                        "CM_COD_EST FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                         {iCodOs});
}

QSqlQuery TCtrOs::Servicos(int iCodOs)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_QTD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, CM_APL_FUN, CM_VAL_SVS, CM_VAL_TOT, "
                                        "CM_COD_SV FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
                         {iCodOs});
}

QStringList TCtrOs::Situacoes()
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_SITUACAO FROM TAB_SITUACAO WHERE CM_OS = ? "
                                                             "ORDER BY CM_COD_SITUACAO"),
                                {QStringLiteral("S")});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString TCtrOs::NomeCliente(int iCodCli)
{
    if (iCodCli <= 1)
        return QStringLiteral("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
        .toString();
}

bool TCtrOs::FaturaDaOs(int iCodOs, int& iCodFatura)
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ? "
                                                    "ORDER BY CM_COD_ITEM_FATURA"),
                                     {iCodOs});
    if (!v.isValid() || v.isNull()) {
        iCodFatura = -1;
        m_p.Mensagens().Aviso(s("Essa OS não possui uma fatura."), kAviso);
        return false;
    }
    iCodFatura = v.toInt();
    return true;
}

TPagtosCtrOs TCtrOs::Pagamentos(const TFiltroCtrOs& f)
{
    // Each payment row once: its invoice is asked whether it holds any listed order, never joined
    // to them, so an invoice of two listed orders does not count its payments twice.
    QVariantList valores{Codigo(TFormaPagamento::Dinheiro), Codigo(TFormaPagamento::Cartao), Codigo(TFormaPagamento::Cheque),
                         Codigo(TFormaPagamento::Boleto)};
    const QString sql = QStringLiteral(
                            "SELECT P.CM_TIP_PGT, P.CM_BAX_PGT, COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P "
                            "WHERE P.CM_TIP_PGT IN (?, ?, ?, ?) AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I "
                            "JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS WHERE I.CM_COD_FATURA = P.CM_COD_FATURA AND ")
                        + condicaoCtrOs(f, true, valores) + QStringLiteral(") GROUP BY P.CM_TIP_PGT, P.CM_BAX_PGT");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    TPagtosCtrOs r;
    while (q.next()) {
        bool ok = false;
        const TFormaPagamento forma = StrToFormaPagamento(ok, q.value(0).toString());
        if (!ok)
            continue;
        const bool baixa = q.value(1).toString().trimmed() == QLatin1String("S");
        const TCentavos valor = TCentavos::DeColuna(q.value(2));
        TCentavos* todos = nullptr;
        TCentavos* baixados = nullptr;
        switch (forma) {
        case TFormaPagamento::Dinheiro: todos = &r.iDinheiro, baixados = &r.iDinheiroBaixa; break;
        case TFormaPagamento::Cartao: todos = &r.iCartao, baixados = &r.iCartaoBaixa; break;
        case TFormaPagamento::Cheque: todos = &r.iCheque, baixados = &r.iChequeBaixa; break;
        case TFormaPagamento::Boleto: todos = &r.iBoleto, baixados = &r.iBoletoBaixa; break;
        default: continue;
        }
        *todos += valor;
        if (baixa)
            *baixados += valor;
    }
    return r;
}
