/*
 * Turns the settled ledger entries and bank transfers of a period into a list, totals, balances
 * and print lines. The dates, account and grouping are public fields that have to be set before
 * Filtra, which reads everything in one UNION query, fills Linhas and ends with CalcTotais. The
 * totals aren't added up from the listed rows: movimento and saldoAte ask the database again, so
 * their conditions have to stay in step with those in Filtra. LinhasImpressao works from Linhas as
 * the last Filtra left it, so a change of agrupamento needs a new Filtra before printing.
 */
#include "payables/FluxoCaixa.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "payables/OrigemDestino.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace {

// Where money in the list comes from: a ledger row, or a transfer in or out.
enum class TOrigemFC { Conta, TransfEntrada, TransfSaida };

// SQL expression that names one end of a transfer aliased T; lado is the column suffix, ORIG or
// DEST, and arg puts it in both places marked %1. A bank code above 0 gives the account's name,
// any other code means the cash register. The COALESCE keeps the CAIXA: text when no register
// matches, because joining NULL to a string gives NULL.
QString ladoTransfFC(const char* lado)
{
    return QStringLiteral("CASE WHEN T.CM_COD_BCO_%1 > 0 THEN (SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = T.CM_COD_BCO_%1) "
                          "ELSE 'CAIXA:' || COALESCE((SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = T.CM_COD_CXA), '') END")
        .arg(QString::fromLatin1(lado));
}

} // namespace

void TFluxoCaixa::Abre()
{
    // The months' rows folded while the window opens; another station folding at the same
    // moment keeps them for the next time (nothing is lost either way).
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        // saldoAte adds the stored rows with SUM, so a month kept in several rows gives the same
        // balance as one folded row. That is why a failure here can be passed over.
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("EXECUTE PROCEDURE FLUXO_SALDO_COMPACTA"));
        uow.Confirma();
    } catch (const TErroBanco&) {
    }
    // One reading of the server's date serves both ends, so they can't fall in different months.
    // On 17 May the period is 1 to 17 May.
    dataFim = m_p.DataServidor();
    dataIni = QDate(dataFim.year(), dataFim.month(), 1);
}

void TFluxoCaixa::Mes(int m)
{
    dataIni = QDate(dataIni.year(), m, 1);
    // The month's last day is found as the day before the next month's first, which copes with any
    // length: month 2 of 2024 gives 1 March less a day, 29 February.
    dataFim = dataIni.addMonths(1).addDays(-1);
}

void TFluxoCaixa::Desloca(int iMeses)
{
    // addMonths clamps a day the target month lacks, and the clamped day is what the next move
    // starts from: 31 January goes to 28 February (29 in a leap year) and back to 28 January. A
    // period of 1 to 28 February moves to 1 to 28 March.
    dataIni = dataIni.addMonths(iMeses);
    dataFim = dataFim.addMonths(iMeses);
}

void TFluxoCaixa::Ultimos(int iDias)
{
    const QDate hoje = m_p.DataServidor();
    dataFim = hoje;
    // Both ends count in the queries, so 7 covers eight days and 0 covers today alone. With 30 on
    // 31 March the start is clamped to the last day of February.
    dataIni = iDias == 30 ? hoje.addMonths(-1) : hoje.addDays(-iDias);
}

QString TFluxoCaixa::NomeBco(int iCodBco)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco})
        .toString()
        .trimmed();
}

QList<QPair<int, QString>> TFluxoCaixa::Contas()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

void TFluxoCaixa::Filtra()
{
    // Linhas is emptied before the queries run, so if one of them throws, the list stays empty
    // while totais keeps its former values.
    Linhas.clear();
    const QSqlDatabase db = m_p.DBAUTO();
    const bool bConta = iCodBcoCta > 0;
    // Kind names by code. The transfer rows carry a blank kind in the SQL and take their name from
    // here.
    QHash<int, QString> tipos;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_TIP_CTA, CM_TIP_CTA FROM TAB_TIP_CTA"));
        while (q.next())
            tipos.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    // The settled entries, joined to their kind, description, category and account.
    QString sql = QStringLiteral(
                      "SELECT 0, C.CM_COD_TIP_CTA, C.CM_COD_CONTA, C.CM_DAT_LANC, C.CM_VALOR_LAN, T.CM_TIP_CTA, D.CM_DESCR, C.CM_PARCELA, "
                      "G.CM_CATEG_CTA, C.CM_COD_CATEG_CTA, C.CM_COD_DESCR_CTA, B.CM_NOME_CTA, C.CM_TIP_ORIG_DEST, %1, C.CM_HISTORICO, "
                      "C.CM_NUM_DOC FROM TAB_CONTAS C JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
                      "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                      "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                      "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                      "WHERE C.CM_STA_TUS = ? AND C.CM_DAT_LANC BETWEEN ? AND ?")
                      .arg(OrigemDestino::NomeSql(QStringLiteral("C"), true));
    // Values are bound by position: v has to grow in the order the question marks appear in sql,
    // ledger first, then transfers in, then transfers out.
    QVariantList v{Codigo(TStatusConta::Pago), dataIni, dataFim};
    if (bConta) {
        sql += QStringLiteral(" AND C.CM_COD_BCO_CTA = ?");
        v << iCodBcoCta;
    }
    // Transfers in by their credit, out by their debit; with all accounts only the cash
    // registers' (a move between two of the shop's accounts is no money in or out).
    const QString sTransf = QStringLiteral(
        " UNION ALL SELECT %1, 0, T.CM_COD_TRANSF, T.CM_DAT_%2, T.CM_VAL_TRANSF, CAST('' AS VARCHAR(50)), CAST('' AS VARCHAR(50)), "
        "CAST('1/1' AS VARCHAR(10)), CAST('' AS VARCHAR(50)), 0, 0, B.CM_NOME_CTA, CAST('BANCO/CONTA' AS VARCHAR(20)), %3, "
        "CAST('' AS VARCHAR(500)), CAST('' AS VARCHAR(50)) FROM TAB_TRANSF T JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = T.CM_COD_BCO_%4 "
        "WHERE T.CM_DAT_%2 BETWEEN ? AND ? AND T.CM_COD_BCO_%5 = ?");
    // With account 5 chosen the condition is CM_COD_BCO_DEST = 5. With all accounts it moves to
    // the other end, CM_COD_BCO_ORIG = -1, which keeps the transfers that came out of a cash
    // register. The outgoing half below mirrors this.
    sql += sTransf.arg(QStringLiteral("1"), QStringLiteral("CRED"), ladoTransfFC("ORIG"), QStringLiteral("DEST"),
                       bConta ? QStringLiteral("DEST") : QStringLiteral("ORIG"));
    v << dataIni << dataFim << (bConta ? iCodBcoCta : -1);
    sql += sTransf.arg(QStringLiteral("2"), QStringLiteral("DEBITO"), ladoTransfFC("DEST"), QStringLiteral("ORIG"),
                       bConta ? QStringLiteral("ORIG") : QStringLiteral("DEST"));
    v << dataIni << dataFim << (bConta ? iCodBcoCta : -1);

    QList<TLinha> detalhe;
    QSqlQuery q = Sql::Consulta(db, sql, v);
    while (q.next()) {
        TLinha l;
        // The first column holds the 0, 1 or 2 written into the SQL above, so those literals have
        // to follow the order of TOrigemFC.
        const auto origem = static_cast<TOrigemFC>(q.value(0).toInt());
        // For a transfer this is CM_COD_TRANSF, not CM_COD_CONTA, so the number alone doesn't
        // identify a row.
        l.iCodCta = q.value(2).toInt();
        l.vencimento = q.value(3).toDate();
        l.valor = TCentavos::DeColuna(q.value(4));
        l.sBanco = q.value(11).toString().trimmed();
        l.sTipoOrigDest = q.value(12).toString().trimmed();
        l.sOrigDest = q.value(13).toString().trimmed();
        l.sStatus = Codigo(TStatusConta::Pago);
        l.sHistorico = q.value(14).toString().trimmed();
        l.sNumDoc = q.value(15).toString().trimmed();
        if (origem == TOrigemFC::Conta) {
            l.iCodTipo = q.value(1).toInt();
            l.sTipoCta = q.value(5).toString().trimmed();
            const QString sDescr = q.value(6).toString().trimmed();
            // A null instalment counts as 1/1. In the detailed list ALUGUEL with instalment 2/3
            // reads ALUGUEL(2/3); the grouped lists leave the suffix off, or each instalment would
            // form a group of its own.
            const QString sParcela = q.value(7).isNull() ? QStringLiteral("1/1") : q.value(7).toString().trimmed();
            l.sDescricao = agrupamento == TAgrupamento::Nenhum && sParcela != QStringLiteral("1/1")
                               ? sDescr + QStringLiteral("(") + sParcela + QStringLiteral(")")
                               : sDescr;
            l.sCategoria = q.value(8).toString().trimmed();
            l.iCodCateg = q.value(9).toInt();
            l.iCodDescr = q.value(10).toInt();
        } else {
            const bool bEntra = origem == TOrigemFC::TransfEntrada;
            // Transfers have no kind in the table, so they get 6 or 7 here; Entrada() depends on 6
            // being the incoming one.
            l.iCodTipo = bEntra ? 6 : 7;
            // The code used for the name isn't iCodTipo. Grouped by kind, the two directions take
            // the names of kinds 7 and 8; in the other views both take the name of kind 6 and
            // differ by category or description.
            l.sTipoCta = tipos.value(agrupamento == TAgrupamento::Tipo ? (bEntra ? 7 : 8) : 6);
            const QString sValores = bEntra ? QStringLiteral("ENTRADA DE VALORES") : QStringLiteral("SAIDA DE VALORES");
            if (agrupamento == TAgrupamento::Categoria) {
                l.sCategoria = sValores;
                l.iCodCateg = bEntra ? 2 : 3;
            } else {
                l.sCategoria = QStringLiteral("ENTRE CONTAS");
                l.sDescricao = sValores;
                l.iCodDescr = bEntra ? 5 : 6;
            }
        }
        detalhe << l;
    }
    if (agrupamento == TAgrupamento::Nenhum) {
        // Kind comes first so that rows of one kind stand together, which LinhasImpressao needs
        // for its headings. Transfers in and out, 6 and 7, are neighbours with one name and print
        // under one heading.
        std::stable_sort(detalhe.begin(), detalhe.end(), [](const TLinha& a, const TLinha& b) {
            return std::tie(a.iCodTipo, a.sCategoria, a.sDescricao, a.sTipoOrigDest, a.sOrigDest, a.vencimento)
                   < std::tie(b.iCodTipo, b.sCategoria, b.sDescricao, b.sTipoOrigDest, b.sOrigDest, b.vencimento);
        });
        Linhas = detalhe;
    } else {
        // Summed by the grouping's key, in the grouping's order.
        QMap<std::tuple<QString, QString, QString, int, int>, TLinha> grupos;
        for (const TLinha& l : detalhe) {
            // Only the fields that belong to the grouping are copied; date, bank, document and the
            // rest stay blank, as a sum has no single value for them.
            TLinha g;
            g.iCodTipo = l.iCodTipo;
            g.sTipoCta = l.sTipoCta;
            if (agrupamento != TAgrupamento::Tipo) {
                g.sCategoria = l.sCategoria;
                g.iCodCateg = agrupamento == TAgrupamento::Categoria ? l.iCodCateg : 0;
            }
            if (agrupamento == TAgrupamento::Descricao) {
                g.sDescricao = l.sDescricao;
                g.iCodDescr = l.iCodDescr;
            }
            // QMap keeps its keys sorted, so the key also sets the order of the list. The kind is
            // padded to three digits because strings compare character by character: 009 comes
            // before 010, while 9 would come after 10. In the other groupings iCodTipo in the key
            // keeps different kinds from merging, so Entrada() holds for a whole sum.
            const auto chave = agrupamento == TAgrupamento::Tipo
                                   ? std::make_tuple(QString::number(g.iCodTipo).rightJustified(3, u'0'), g.sTipoCta, QString(), 0, 0)
                                   : std::make_tuple(g.sTipoCta, g.sCategoria, g.sDescricao, g.iCodTipo,
                                                     agrupamento == TAgrupamento::Categoria ? g.iCodCateg : g.iCodDescr);
            // The lookup has to come before the insert, since QMap::insert replaces the value of
            // an existing key and would wipe the sum so far.
            auto it = grupos.find(chave);
            if (it == grupos.end())
                it = grupos.insert(chave, g);
            it->valor += l.valor;
        }
        Linhas = grupos.values();
    }
    CalcTotais();
}

TCentavos TFluxoCaixa::soma(const QString& sql, const QVariantList& v)
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), sql, v));
}

// What came in minus what went out up to that day (the server's date when invalid): the months
// before it as TAB_FLUXO_SALDO keeps them, then that month's own entries up to the day.
TCentavos TFluxoCaixa::saldoAte(const QDate& ate)
{
    const QDate dia = ate.isValid() ? ate : m_p.DataServidor();
    const QDate inicioMes(dia.year(), dia.month(), 1);
    const bool bConta = iCodBcoCta > 0;
    // The comparison is strictly before the month's first day, because that month is added from
    // its own entries below; including it would count it twice. For 15 May this takes the months
    // up to April, then movimento adds 1 to 15 May.
    const TCentavos anteriores =
        soma(QStringLiteral("SELECT SUM(CM_ENTRA - CM_SAI) FROM TAB_FLUXO_SALDO WHERE CM_VISAO = ? AND CM_COD_BCO = ? AND CM_MES < ?"),
             {bConta ? QStringLiteral("C") : QStringLiteral("T"), bConta ? iCodBcoCta : 0, inicioMes});
    const auto [entra, sai] = movimento(inicioMes, dia);
    return anteriores + entra - sai;
}

// Repeats the selection made in Filtra, as sums. The kinds in are 1 and 9, the kinds out 2, 3, 4,
// 5 and 10, and amounts are summed as stored. A new kind has to join one of these lists, and
// TLinha::Entrada if it is money in, or the list and the totals will disagree.
std::pair<TCentavos, TCentavos> TFluxoCaixa::movimento(const QDate& de, const QDate& ate)
{
    const bool bConta = iCodBcoCta > 0;
    QVariantList vConta{Codigo(TStatusConta::Pago), de, ate};
    if (bConta)
        vConta << iCodBcoCta;
    const QString sConta = bConta ? QStringLiteral(" AND CM_COD_BCO_CTA = ?") : QString();
    const QString sContas = QStringLiteral("SELECT SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = ? AND CM_DAT_LANC BETWEEN ? AND ? "
                                           "AND CM_COD_TIP_CTA IN (%1)");
    const QVariantList vTransf{de, ate, bConta ? iCodBcoCta : -1};
    const TCentavos entradas =
        soma(sContas.arg(QStringLiteral("1,9")) + sConta, vConta)
        + soma(QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_CRED BETWEEN ? AND ? AND %1 = ?")
                   .arg(bConta ? QStringLiteral("CM_COD_BCO_DEST") : QStringLiteral("CM_COD_BCO_ORIG")),
               vTransf);
    const TCentavos saidas =
        soma(sContas.arg(QStringLiteral("2,3,4,5,10")) + sConta, vConta)
        + soma(QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_DEBITO BETWEEN ? AND ? AND %1 = ?")
                   .arg(bConta ? QStringLiteral("CM_COD_BCO_ORIG") : QStringLiteral("CM_COD_BCO_DEST")),
               vTransf);
    return {entradas, saidas};
}

void TFluxoCaixa::CalcTotais()
{
    // Filled in a local and assigned at the end, so a query that throws midway leaves the former
    // totals whole. While TAB_FLUXO_SALDO agrees with the entries, saldoIni + balanco equals
    // saldoFim: 100,00 before, 50,00 in and 20,00 out give 130,00.
    TTotais t;
    t.sConta = iCodBcoCta < 1 ? QStringLiteral("SALDO ATUAL - TODAS AS CONTAS") : QStringLiteral("SALDO ATUAL - ") + NomeBco(iCodBcoCta);
    t.atual = saldoAte(QDate());
    t.saldoIni = saldoAte(dataIni.addDays(-1));
    t.saldoFim = saldoAte(dataFim);
    std::tie(t.entradas, t.saidas) = movimento(dataIni, dataFim);
    t.balanco = t.entradas - t.saidas;
    totais = t;
}

QString TFluxoCaixa::TextoTotal(TCentavos v, bool bComSinal)
{
    if (bComSinal && v.Negativo())
        return QStringLiteral("- R$ ") + v.Abs().Texto();
    return QStringLiteral("R$ ") + v.Texto();
}

QList<TImpFluxo::TLinha> TFluxoCaixa::LinhasImpressao() const
{
    QList<TImpFluxo::TLinha> r;
    const bool bDetalhe = agrupamento == TAgrupamento::Nenhum;
    QString sTipoAnt;
    for (int i = 0; i < Linhas.size(); ++i) {
        const TLinha& l = Linhas.at(i);
        // A heading starts where the kind's name differs from the row before, so the method relies
        // on Filtra having put equal names together.
        const bool bNovoTipo = i == 0 || l.sTipoCta != sTipoAnt;
        if (bNovoTipo && i > 0) {
            TImpFluxo::TLinha sep;
            // The mark stands in the column that holds the kind: the second in the detailed list,
            // after the date, and the first in the grouped ones.
            sep.marcas = bDetalhe ? QStringList{QString(), QStringLiteral("T")} : QStringList{QStringLiteral("T")};
            r << sep;
        }
        sTipoAnt = l.sTipoCta;
        // The sign comes from the kind, not from the stored amount, whose own sign Abs drops.
        const QString sValor = (l.Entrada() ? QString() : QStringLiteral("-")) + l.valor.Abs().Texto();
        const QString sTipo = bNovoTipo ? l.sTipoCta : QString();
        TImpFluxo::TLinha x;
        if (bDetalhe) {
            x.textos = {Texto::DateToStr(l.vencimento), sTipo, l.sCategoria, l.sDescricao, l.sTipoOrigDest, l.sOrigDest, sValor, l.sBanco};
            r << x;
            if (bIncDetalhes) {
                TImpFluxo::TLinha d;
                // The eight blanks pass over the eight columns of the entry above, so the document
                // and history take columns nine to twelve. The history is cut at 100 characters.
                d.textos = {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), s("Nº DOC.:"),
                            l.sNumDoc, s("HISTÓRICO:"), l.sHistorico.left(100)};
                r << d;
            }
        } else if (agrupamento == TAgrupamento::Tipo) {
            x.textos = {sTipo, QString(), QString(), sValor};
            r << x;
        } else {
            // By category the third text stays blank rather than being left out, which keeps the
            // value in the fourth column for the three groupings.
            x.textos = {sTipo, l.sCategoria, agrupamento == TAgrupamento::Descricao ? l.sDescricao : QString(), sValor};
            r << x;
        }
    }
    return r;
}
