/*
 * Collects unpaid entries and the next occurrences of repeating ones through one UNION query, and
 * sums their values as the rows are read. The filter fields and the two dates must be set before
 * Filtra runs, since the query is built from them each time and nothing refreshes the list
 * afterwards. AbreLinha then works only on the rows in memory: it takes a row number of the
 * current list and answers either with a notice naming the window that owns the entry, or with the
 * class, title and properties of the window to open.
 */
#include "payables/Previstos.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/OrigemDestino.h"

#include <QSqlQuery>

namespace {

// A null key becomes -1, so the "codigo > 0" test in AbreLinha reads it as no owner, just as it
// reads the -1 literals of the repeating rows.
int chavePV(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}

} // namespace

void TPrevistos::Periodo(int iDias)
{
    dataIni = m_p.DataServidor();
    dataFim = dataIni.addDays(iDias);
}

void TPrevistos::Filtra()
{
    Linhas.clear();
    total = TCentavos();
    const QString sTipos = bEntradas ? QStringLiteral("1") : QStringLiteral("2,3,4,5,10");
    // The overdue form drops the lower bound only; dataFim still limits the list. It also has one
    // placeholder instead of two, which the loop that binds the values has to match.
    const QString sData = bAtrasados ? QStringLiteral("<= ?") : QStringLiteral("BETWEEN ? AND ?");
    // These are inner joins, so an entry whose kind, description, category or account has no
    // matching row is neither listed nor counted in the total.
    const QString sJuncoes = QStringLiteral(
        "JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = %1.CM_COD_TIP_CTA JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = %1.CM_COD_DESCR_CTA "
        "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = %1.CM_COD_CATEG_CTA JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = %1.CM_COD_BCO_CTA ");
    // Both halves must keep the same columns in the same order, as the loop below reads them by
    // position. IS DISTINCT FROM keeps entries with a null status, which "<>" would drop. The rows
    // come by due date, then entries before repeating ones, then by key.
    const QString sql =
        QStringLiteral("SELECT 0, C.CM_COD_CONTA, C.CM_COD_TIP_CTA, C.CM_DAT_VENC, C.CM_VALOR, C.CM_PARCELA, T.CM_TIP_CTA, D.CM_DESCR, "
                       "G.CM_CATEG_CTA, B.CM_NOME_CTA, C.CM_TIP_ORIG_DEST, %1, C.CM_COD_SALDO_INI, C.CM_COD_PGT, C.CM_COD_PGT_FUN, "
                       "C.CM_COD_VALE, C.CM_COD_CHQ, C.CM_COD_PGT_FOR, C.CM_COD_EMPRESTIMO_FUN FROM TAB_CONTAS C %2"
                       "WHERE C.CM_STA_TUS IS DISTINCT FROM ? AND C.CM_COD_TIP_CTA IN (%3) AND C.CM_DAT_VENC %4 "
                       "UNION ALL SELECT 1, R.CM_COD_RECORRENCIA, R.CM_COD_TIP_CTA, R.CM_PROX_VENC, R.CM_VALOR, CAST('-/-' AS VARCHAR(10)), "
                       "T.CM_TIP_CTA, D.CM_DESCR, G.CM_CATEG_CTA, B.CM_NOME_CTA, R.CM_TIP_ORIG_DEST, %5, -1, -1, -1, -1, -1, -1, -1 "
                       "FROM TAB_RECORRENCIA R %6WHERE R.CM_COD_TIP_CTA IN (%3) AND R.CM_PROX_VENC %4 ORDER BY 4, 1, 2")
            .arg(OrigemDestino::NomeSql(QStringLiteral("C"), true), sJuncoes.arg(QStringLiteral("C")), sTipos, sData,
                 OrigemDestino::NomeSql(QStringLiteral("R"), false), sJuncoes.arg(QStringLiteral("R")));
    // Values follow the placeholders: the status, which only the first half has, then the dates
    // once for each half. That makes five values for a period and three with the overdue included.
    QVariantList v{Codigo(TStatusConta::Pago)};
    for (int i = 0; i < 2; ++i) {
        if (!bAtrasados)
            v << dataIni;
        v << dataFim;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.bReco = q.value(0).toInt() == 1;
        l.iCodCta = q.value(1).toInt();
        l.iCodTipo = q.value(2).toInt();
        l.vencimento = q.value(3).toDate();
        l.valor = TCentavos::DeColuna(q.value(4));
        l.sParcela = q.value(5).isNull() ? QStringLiteral("1/1") : q.value(5).toString().trimmed();
        l.sTipoCta = q.value(6).toString().trimmed();
        l.sDescricao = q.value(7).toString().trimmed();
        l.sCategoria = q.value(8).toString().trimmed();
        l.sBanco = q.value(9).toString().trimmed();
        l.sTipoOrigDest = q.value(10).toString().trimmed();
        l.sOrigDest = q.value(11).toString().trimmed();
        l.iCodSaldo = chavePV(q.value(12));
        l.iCodPgt = chavePV(q.value(13));
        l.iCodPgtFun = chavePV(q.value(14));
        l.iCodVale = chavePV(q.value(15));
        l.iCodChq = chavePV(q.value(16));
        l.iCodPgtFor = chavePV(q.value(17));
        l.iCodEmprestFun = chavePV(q.value(18));
        total += l.valor;
        Linhas.append(l);
    }
}

// A row number outside the list gives an empty answer, with neither notice nor class.
TPrevistos::TAbertura TPrevistos::AbreLinha(int iLinha) const
{
    TAbertura a;
    if (iLinha < 0 || iLinha >= Linhas.size())
        return a;
    const TLinha& l = Linhas.at(iLinha);
    // The order matters, as the first positive key decides the notice: with iCodSaldo -1,
    // iCodPgtFun -1 and iCodVale 7, the vales window is named. Repeating rows carry -1 in all
    // these keys and so always go on to a window.
    const QList<QPair<int, const char*>> donos =
        bEntradas ? QList<QPair<int, const char*>>{{l.iCodPgt, "Esse lançamento só pode ser alterado na janela de pagamento da FATURA."},
                                                   {l.iCodSaldo, "Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA."}}
                  : QList<QPair<int, const char*>>{
                        {l.iCodSaldo, "Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA."},
                        {l.iCodPgtFun, "Esse lançamento só pode ser alterado na janela de PAGAMENTO DE PROFISSIONAIS."},
                        {l.iCodVale, "Esse lançamento só pode ser alterado na janela PAGAMENTO DE VALES."},
                        {l.iCodChq, "Esse lançamento só pode ser alterado na janela CONTROLE DE CHEQUES (cheque encaminhado)."},
                        {l.iCodPgtFor, "Esse lançamento só pode ser alterado na janela PAGAMENTO DETALHADO DA ENTRADA DE PRODUTOS."},
                        {l.iCodEmprestFun, "Esse lançamento só pode ser alterado na janela PAGAMENTO DO PROFISSIONAL - Aba: EMPRÉSTIMO."}};
    for (const auto& [codigo, aviso] : donos)
        if (codigo > 0) {
            a.sAviso = QString::fromUtf8(aviso);
            return a;
        }
    a.sClasse = bEntradas ? QStringLiteral("TFrmReceita") : QStringLiteral("TFrmDespesa");
    a.sTitulo = bEntradas ? QStringLiteral("RECEBIMENTO") : l.sTipoCta;
    // A repeating row carries the key of TAB_RECORRENCIA in iCodCta, any other row that of
    // TAB_CONTAS, so the property name has to tell the two apart.
    const char* chave = l.bReco ? (bEntradas ? "iCodReco" : "icodReco") : "iCodConta";
    a.props = {{"iTipoDespesa", bEntradas ? 1 : l.iCodTipo}, {chave, l.iCodCta}};
    return a;
}
