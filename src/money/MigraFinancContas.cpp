/*
 * Posts a run of older account rows to the ledger by resolving names first and inserting second.
 * Lanca reduces the unmarked rows to distinct lookup keys, resolves each key through the caller's
 * callbacks and keeps the codes in TAB_MIGRA_CONTA_GRUPO; one INSERT then joins the rows back to
 * those codes. Grouping and posting build on the same SQL text, so both classify a row alike. The
 * order groups, entries, marks is fixed, because each step picks its rows by the absence of a mark
 * in TAB_MIGRA_DOC.
 */
#include "money/MigraFinancContas.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "money/MigraFinancLote.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The unmarked older rows of the run (keys ? to ?, then the step's name), each with what decides
// its post: CASO "I" an internal move, "F" a cheque of a supplier payment (both post nothing),
// "D" a cheque whose payment row is missing (left), "Q" a cheque to post, "C" an account row;
// RC a receivable, SEMFOR no supplier; the cheque's payment row beside it.
const char* const kDaRodadaMigraContas =
    "SELECT A.CM_COD_CTA CTA, A.CM_COD_CHQ CHQ, A.CM_DES_CRI DES_CRI, A.CM_REF_REN REF_REN, A.CM_FOR_NEC FOR_NEC, "
    "A.CM_COD_FOR COD_FOR, A.CM_STA_TUS STA_TUS, A.CM_VAL_REAL VAL_REAL, A.CM_VAL_LAN VAL_LAN, A.CM_PAR_CEL PAR_CEL, "
    "A.CM_OBS OBS, A.CM_DAT_VEN DAT_VEN, A.CM_DAT_LAN DAT_LAN, A.CM_DAT_LMB DAT_LMB, A.CM_COD_BCO COD_BCO, "
    "A.CM_NUM_NF NUM_NF, A.CM_COD_NF COD_NF, Q.CM_BOM_PAR CHQ_BOM_PAR, Q.CM_VAL_PGT CHQ_VAL, Q.CM_NUM_CHQ CHQ_NUM, "
    "CASE WHEN COALESCE(A.CM_COD_CHQ, 0) < 1 THEN IIF(TRIM(COALESCE(A.CM_MOV_INT, '')) = 'S', 'I', 'C') "
    "WHEN EXISTS (SELECT 1 FROM TAB_FOR_PGT_FORNEC F WHERE F.CM_COD_PGT = A.CM_COD_CHQ) THEN 'F' "
    "WHEN Q.CM_COD_PGT IS NULL THEN 'D' ELSE 'Q' END CASO, "
    "IIF(TRIM(COALESCE(A.CM_TIP_CTA, '')) = 'RC', 1, 0) RC, IIF(COALESCE(A.CM_COD_FOR, 0) < 1, 1, 0) SEMFOR "
    "FROM TAB_CAD_CTA A LEFT JOIN TAB_PGT_VND Q ON A.CM_COD_CHQ >= 1 AND Q.CM_COD_PGT = A.CM_COD_CHQ "
    "WHERE A.CM_COD_CTA BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM TAB_MIGRA_DOC M WHERE M.CM_PASSO = ? AND "
    "M.CM_CHAVE = A.CM_COD_CTA)";

// Those rows with the values their lookups read (a cheque reads no names; a payer's name only
// when the row files under an origin: a receivable, or no supplier).
QString comChavesMigraContas()
{
    // Nested because K_NEC reads K_ORIG, and a select list cannot read its own aliases. Values
    // that no lookup needs become null or 0, so rows that differ only there fall into one group:
    // payables with a supplier and equal category names share a group whatever their FOR_NEC says.
    return QStringLiteral("SELECT Y.*, IIF(Y.CASO = 'C', Y.DES_CRI, NULL) K_DES, IIF(Y.CASO = 'C', Y.REF_REN, NULL) K_REF, "
                          "IIF(Y.CASO = 'C', Y.RC, 0) K_RC, IIF(Y.K_ORIG = 1 AND (Y.CASO = 'Q' OR Y.RC = 1), Y.FOR_NEC, NULL) K_NEC "
                          "FROM (SELECT Z.*, IIF((Z.CASO = 'C' AND (Z.RC = 1 OR Z.SEMFOR = 1)) OR (Z.CASO = 'Q' AND "
                          "Z.SEMFOR = 1), 1, 0) K_ORIG FROM (")
        + QLatin1String(kDaRodadaMigraContas) + QStringLiteral(") Z) Y");
}

// The cast keeps each status at its own length: two bare literals of one IIF are fixed-width in
// Firebird, and the shorter would come out padded with blanks.
QString citadoMigraContas(const QString& c)
{
    return QStringLiteral("CAST('") + c + QStringLiteral("' AS VARCHAR(20))");
}

} // namespace

// Only the blank test trims; a name that is kept retains its leading spaces, and they count
// towards the 50. A null text is blank too.
QString TMigraFinancContas::NomeOrigem(const QString& sForNec)
{
    return sForNec.trimmed().isEmpty() ? QStringLiteral("NAO DEFINIDO") : sForNec.left(50);
}

QStringList TMigraFinancContas::Lanca(int iDe, int iAte, const TBuscas& buscas)
{
    QSqlDatabase db = m_p.DBAUTO();
    // Bound by position to the three marks of kDaRodadaMigraContas, so a statement that embeds
    // that text once can take this list as it is, provided it adds no mark of its own.
    const QVariantList rodada{iDe, iAte, m_sPasso};

    // The lookups, once per distinct set of values, in the order of the first row that needs
    // each: categories and origins are then found or made as the walk of the rows would.
    {
        // MIN(CTA) is there for the order alone: it sorts each group by its first row. GROUP BY
        // puts nulls together but keeps null apart from an empty text, and the later join compares
        // the same way.
        QSqlQuery grupos = Sql::Consulta(db,
                                         QStringLiteral("SELECT MIN(X.CTA), X.CASO, X.K_DES, X.K_REF, X.K_RC, X.K_NEC, X.K_ORIG FROM (")
                                             + comChavesMigraContas()
                                             + QStringLiteral(") X WHERE X.CASO IN ('C', 'Q') GROUP BY X.CASO, X.K_DES, X.K_REF, "
                                                              "X.K_RC, X.K_NEC, X.K_ORIG ORDER BY 1"),
                                         rodada);
        struct TGrupo {
            QVariant caso, des, ref, rc, nec, orig;
        };
        // Read to the end and closed before any lookup runs, since the callbacks may write to the
        // database while making a missing category or origin.
        QList<TGrupo> lista;
        while (grupos.next())
            lista << TGrupo{grupos.value(1), grupos.value(2), grupos.value(3), grupos.value(4), grupos.value(5), grupos.value(6)};
        grupos.finish();

        // Groups are finer than lookups: two receivables of equal names but different payers make
        // two groups, yet ask for one hierarchy and two origins.
        QHash<QString, THierarquia> hierarquias;
        QHash<QString, int> origens;
        bool bTemCheque = false;
        THierarquia cheque;
        QSqlQuery ins(db);
        if (!lista.isEmpty()
            && !ins.prepare(QStringLiteral("INSERT INTO TAB_MIGRA_CONTA_GRUPO (CM_CASO, CM_DES_CRI, CM_REF_REN, CM_RC, CM_FOR_NEC, "
                                           "CM_ORIGEM, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_ORIG_DEST) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
            throw TErroBanco(ins.lastError());
        for (const TGrupo& g : std::as_const(lista)) {
            THierarquia h;
            if (g.caso.toString() == QLatin1String("Q")) {
                // Asked at the first cheque group and not up front, so a run without cheques never
                // triggers this lookup and its place in the order is kept.
                if (!bTemCheque) {
                    cheque = buscas.hierarquiaCheque();
                    bTemCheque = true;
                }
                h = cheque;
            } else {
                const bool bRC = g.rc.toInt() == 1;
                // The separator keeps "AB" + "C" apart from "A" + "BC". A null and an empty name
                // give the same key here, so their separate groups share one answer.
                const QString chave = g.des.toString() + QChar(0x1f) + g.ref.toString() + QChar(0x1f) + QString::number(bRC);
                const auto it = hierarquias.constFind(chave);
                h = it != hierarquias.cend() ? *it : *hierarquias.insert(chave, buscas.hierarquiaConta(g.des.toString(), g.ref.toString(), bRC));
            }
            // Stays null, and is bound as NULL, for a group without an origin; the posting
            // statement reads the code only where K_ORIG is 1.
            QVariant origem;
            if (g.orig.toInt() == 1) {
                // Keyed by the shortened name, so payers alike in their first 50 characters share
                // an origin, but only within the same kind.
                const QString nome = NomeOrigem(g.nec.toString());
                const QString chave = nome + QChar(0x1f) + QString::number(h.iTipo);
                const auto it = origens.constFind(chave);
                origem = it != origens.cend() ? *it : *origens.insert(chave, buscas.origem(nome, h.iTipo));
            }
            const QVariantList valores{g.caso, g.des, g.ref, g.rc, g.nec, g.orig, h.iTipo, h.iCateg, h.iDescr, origem};
            for (int i = 0; i < valores.size(); ++i)
                ins.bindValue(i, valores.at(i));
            Executa(ins);
        }
    }

    // Every row to post, in key order, under its group's codes: one statement.
    const QString gerador = MigraFinancLote::GeradorContas(db);
    const QString pago = citadoMigraContas(Codigo(TStatusConta::Pago));
    const QString aberto = citadoMigraContas(Codigo(TStatusConta::EmAberto));
    // Tested first in nearly every column below, so a cheque never takes its status, dates or
    // value from the account row.
    const QString ehCheque = QStringLiteral("X.CASO = 'Q'");
    const QString quitado = QStringLiteral("TRIM(COALESCE(X.STA_TUS, '')) = 'QUITADO'");
    // The value: a receivable's is what was paid, a payable's what was due; the paid value; in cents.
    const QString valor = QStringLiteral("COALESCE(IIF(X.RC = 1, X.VAL_LAN, X.VAL_REAL), 0)");
    const QString valorLan = QStringLiteral("COALESCE(X.VAL_LAN, 0)");
    // A settled payable due 100 and paid 110 gets value 100, paid 110, interest 10 and discount 0;
    // paid 90, it gets interest 0 and discount 10. A receivable's two values are the same column,
    // so both differences are 0; an unsettled row leaves paid value, interest and discount null.
    // The join needs exactly one group row per key: a second would post the entry twice, and none
    // would drop it while the sweep below still marks it done. The inner ORDER BY makes the new
    // keys follow CTA.
    const QString sql =
        QStringLiteral(
            "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECORRENCIA, CM_RECORRENCIA, CM_COD_PARCELAMENTO, CM_COD_BCO_ORIG_DEST, "
            "CM_COD_PGT, CM_PARCELA, CM_HISTORICO, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_TIP_CTA, CM_DAT_CAD, CM_DAT_VENC, "
            "CM_DAT_LANC, CM_DAT_LMB, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_COD_BCO_CTA, CM_NUM_DOC, "
            "CM_COD_MEIO_PGT, CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_FOR, CM_COD_FUN, CM_COD_VALE, CM_TIP_ORIG_DEST, CM_COD_NF, "
            "CM_COD_CHQ) "
            "SELECT GEN_ID(%1, 1), -1, 'NAO', -1, -1, -1, "
            "IIF(%2, '1/1', X.PAR_CEL), IIF(%2, 'Envio de cheques', X.OBS), X.TIPO_CATEG, X.COD_DESCR, X.COD_TIPO, "
            "IIF(%2, X.CHQ_BOM_PAR, X.DAT_VEN), IIF(%2, X.CHQ_BOM_PAR, X.DAT_VEN), "
            "IIF(%2, X.CHQ_BOM_PAR, IIF(%3, X.DAT_LAN, NULL)), IIF(%2, NULL, X.DAT_LMB), "
            "IIF(%2 OR %3, %4, %5), IIF(%2, COALESCE(X.CHQ_VAL, 0), %6), "
            "IIF(%2, COALESCE(X.CHQ_VAL, 0), IIF(%3, %7, NULL)), "
            "IIF(%2, 0, IIF(%3, IIF(%6 < %7, %7 - %6, 0), NULL)), IIF(%2, 0, IIF(%3, IIF(%6 > %7, %6 - %7, 0), NULL)), "
            "IIF(%2, 1, X.COD_BCO), "
            "IIF(%2, X.CHQ_NUM, IIF(TRIM(COALESCE(X.NUM_NF, '')) = '', NULL, X.NUM_NF)), IIF(%2, 2, 10), "
            "IIF(X.K_ORIG = 1, X.COD_ORIG, IIF(%2, -1, NULL)), -1, "
            "IIF(%2, IIF(X.SEMFOR = 1, NULL, X.COD_FOR), IIF(X.RC = 1 OR X.SEMFOR = 1, -1, X.COD_FOR)), -1, -1, "
            "IIF(X.K_ORIG = 1, CAST('OUTRO' AS VARCHAR(20)), CAST('FORNECEDOR' AS VARCHAR(20))), IIF(%2 OR COALESCE(X.COD_NF, 0) <= 0, NULL, X.COD_NF), "
            "IIF(%2, X.CHQ, NULL) "
            "FROM (SELECT K.*, G.CM_COD_CATEG_CTA TIPO_CATEG, G.CM_COD_DESCR_CTA COD_DESCR, G.CM_COD_TIP_CTA COD_TIPO, "
            "G.CM_COD_ORIG_DEST COD_ORIG FROM (%8) K JOIN TAB_MIGRA_CONTA_GRUPO G ON G.CM_CASO = K.CASO AND "
            "G.CM_DES_CRI IS NOT DISTINCT FROM K.K_DES AND G.CM_REF_REN IS NOT DISTINCT FROM K.K_REF AND G.CM_RC = K.K_RC AND "
            "G.CM_FOR_NEC IS NOT DISTINCT FROM K.K_NEC AND G.CM_ORIGEM = K.K_ORIG WHERE K.CASO IN ('C', 'Q') ORDER BY K.CTA) X")
            .arg(gerador, ehCheque, quitado, pago, aberto, valor, valorLan, comChavesMigraContas());
    // Must run before the marks: once marked, the rows would no longer be selected and nothing
    // would be posted.
    ExecutaComando(db, sql, rodada);

    // The marks: a cheque without its payment row is left with its reason, every other row done.
    QStringList deixados;
    {
        // Collected first because the query tests TAB_MIGRA_DOC, the table the loop then inserts
        // into.
        QList<QPair<int, int>> semCheque;
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT X.CTA, X.CHQ FROM (") + QLatin1String(kDaRodadaMigraContas)
                                        + QStringLiteral(") X WHERE X.CASO = 'D' ORDER BY X.CTA"),
                                    rodada);
        while (q.next())
            semCheque << QPair<int, int>{q.value(0).toInt(), q.value(1).toInt()};
        q.finish();
        for (const auto& [iCta, iChq] : std::as_const(semCheque)) {
            const QString motivo = QStringLiteral("cheque %1 não encontrado").arg(iChq);
            // The 'D' mark also takes the row out of later runs, so its reason is returned just
            // once, as in "812: cheque 45 não encontrado".
            ExecutaComando(db,
                           QStringLiteral("INSERT INTO TAB_MIGRA_DOC (CM_PASSO, CM_CHAVE, CM_SITUACAO, CM_MOTIVO) VALUES (?, ?, 'D', ?)"),
                           {m_sPasso, iCta, motivo});
            deixados << QString::number(iCta) + QStringLiteral(": ") + motivo;
        }
    }
    // Sweeps up whatever is still unmarked, including the internal moves and supplier-payment
    // cheques that posted nothing. It has to follow the 'D' marks, or those cheques would be
    // marked done. The first parameter is cast because a bare one in a select list has no type.
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_MIGRA_DOC (CM_PASSO, CM_CHAVE, CM_SITUACAO) SELECT CAST(? AS VARCHAR(30)), "
                                  "A.CM_COD_CTA, 'F' FROM TAB_CAD_CTA A WHERE A.CM_COD_CTA BETWEEN ? AND ? AND NOT EXISTS "
                                  "(SELECT 1 FROM TAB_MIGRA_DOC M WHERE M.CM_PASSO = ? AND M.CM_CHAVE = A.CM_COD_CTA)"),
                   {m_sPasso, iDe, iAte, m_sPasso});
    return deixados;
}
