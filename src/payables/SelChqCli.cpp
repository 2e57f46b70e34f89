/*
 * Turns the filter fields into one query over the customers' cheques and keeps the result in
 * Linhas. Total and Utiliza take row numbers of that list, not cheque keys, so marks made before a
 * new Filtra no longer point to the same cheques. Utiliza translates the rows into keys and leaves
 * the actual taking to TPgtFornec::PassaCheques, whose count shows whether another station was
 * faster.
 */
#include "payables/SelChqCli.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "payables/PgtFornec.h"

#include <QSqlQuery>
#include <QVariantList>

// Each optional condition is appended together with its value, which keeps the positional
// placeholders and the value list in step. A new condition has to do the same at the same point.
void TSelChqCli::Filtra()
{
    Linhas.clear();
    const QSqlDatabase db = m_p.DBAUTO();
    // The LEFT JOIN keeps cheques whose customer is not found, with an empty name. A destination
    // that is null or only blanks counts as none.
    QString sql = QStringLiteral("SELECT P.CM_COD_PGT, P.CM_DAT_PGT, P.CM_BOM_PAR, P.CM_VAL_PGT, P.CM_PAR_CEL, P.CM_NUM_CHQ, P.CM_NOM_BCO, "
                                 "P.CM_NUM_AGC, P.CM_BAX_PGT, P.CM_LAN_FLX, C.CM_RAZ_SOC, P.CM_OBS FROM TAB_PGT_VND P "
                                 "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = P.CM_COD_CLI "
                                 "WHERE P.CM_TIP_PGT = ? AND P.CM_COD_BCO > 0 AND TRIM(COALESCE(P.CM_DES_TIN, '')) = ''");
    QVariantList v{Codigo(TFormaPagamento::Cheque)};
    if (iCodCli > 0) {
        sql += QStringLiteral(" AND P.CM_COD_CLI = ?");
        v << iCodCli;
    }
    if (!sBanco.isEmpty()) {
        sql += QStringLiteral(" AND P.CM_NOM_BCO = ?");
        v << sBanco;
    }
    if (!sAgencia.isEmpty()) {
        sql += QStringLiteral(" AND P.CM_NUM_AGC = ?");
        v << sAgencia;
    }
    // CONTAINING matches any part of the number: "12" finds "00123".
    if (!sNumero.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.CM_NUM_CHQ CONTAINING ?");
        v << sNumero.trimmed();
    }
    // Only cheques still in the internal cash can be handed to a supplier.
    const QVariant caixa =
        Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_DES_BCO = 'CAIXA INTERNO' ORDER BY 1"));
    // Without such an account the condition is left out, and cheques held in any account with a
    // positive key are listed.
    if (caixa.isValid() && !caixa.isNull()) {
        sql += QStringLiteral(" AND P.CM_COD_BCO = ?");
        v << caixa;
    }
    // The cast drops the time of day, so a payment stamped 15:00 on the last day still falls
    // inside the period.
    if (!bSemPeriodo) {
        sql += bBomPara ? QStringLiteral(" AND P.CM_BOM_PAR BETWEEN ? AND ?") : QStringLiteral(" AND CAST(P.CM_DAT_PGT AS DATE) BETWEEN ? AND ?");
        v << de << ate;
    }
    // Every order needs its case here, because the key appended below continues an ORDER BY that
    // must already be open.
    switch (ordem) {
    case TOrdem::Data: sql += QStringLiteral(" ORDER BY P.CM_DAT_PGT"); break;
    case TOrdem::BomPara: sql += QStringLiteral(" ORDER BY P.CM_BOM_PAR"); break;
    case TOrdem::Valor: sql += QStringLiteral(" ORDER BY P.CM_VAL_PGT"); break;
    case TOrdem::Numero: sql += QStringLiteral(" ORDER BY P.CM_NUM_CHQ"); break;
    case TOrdem::Banco: sql += QStringLiteral(" ORDER BY P.CM_NOM_BCO"); break;
    case TOrdem::Agencia: sql += QStringLiteral(" ORDER BY P.CM_NUM_AGC"); break;
    }
    // The key breaks ties, so cheques with the same date or value keep a fixed order from one run
    // to the next.
    sql += QStringLiteral(", P.CM_COD_PGT");
    QSqlQuery q = Sql::Consulta(db, sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodPgt = q.value(0).toInt();
        l.data = q.value(1).toDate();
        l.bomPara = q.value(2).toDate();
        l.valor = TCentavos::DeColuna(q.value(3));
        l.sParcela = q.value(4).toString().trimmed();
        l.sNumero = q.value(5).toString().trimmed();
        l.sBanco = q.value(6).toString().trimmed();
        l.sAgencia = q.value(7).toString().trimmed();
        l.sBaixa = q.value(8).toString().trimmed();
        l.sFluxo = q.value(9).toString().trimmed();
        l.sCliente = q.value(10).toString().trimmed();
        l.sObs = q.value(11).toString().trimmed();
        Linhas.append(l);
    }
}

// The column name is joined into the SQL text, where it cannot be a bound value; it must therefore
// be a fixed name from the code, as both callers pass, and not typed text.
QStringList TSelChqCli::distintos(const QString& sColuna) const
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT DISTINCT ") + sColuna
                                    + QStringLiteral(" FROM TAB_PGT_VND WHERE CM_TIP_PGT = ? AND ") + sColuna
                                    + QStringLiteral(" IS NOT NULL ORDER BY 1"),
                                {Codigo(TFormaPagamento::Cheque)});
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            r << q.value(0).toString().trimmed();
    // DISTINCT compares the stored texts, and trimming can make two of them equal, such as " 001"
    // and "001". The first one stays in its place.
    r.removeDuplicates();
    return r;
}

QStringList TSelChqCli::Bancos() const
{
    return distintos(QStringLiteral("CM_NOM_BCO"));
}

QStringList TSelChqCli::Agencias() const
{
    return distintos(QStringLiteral("CM_NUM_AGC"));
}

// Row numbers outside the list are ignored, and no rows give zero.
TCentavos TSelChqCli::Total(const QList<int>& linhas) const
{
    TCentavos t;
    for (int l : linhas)
        if (l >= 0 && l < Linhas.size())
            t += Linhas.at(l).valor;
    return t;
}

// Returns -1 when nothing was marked or the question was declined, and otherwise the count passed
// on, which can be 0 if every cheque was lost. With three marked and two passed, the notice is
// shown and 2 is returned. Linhas is left as it was, so the cheques passed on stay listed until
// Filtra runs again.
int TSelChqCli::Utiliza(TPgtFornec& pagamento, const QList<int>& linhas)
{
    IMensagens& msg = m_p.Mensagens();
    QList<int> cheques;
    for (int l : linhas)
        if (l >= 0 && l < Linhas.size())
            cheques << Linhas.at(l).iCodPgt;
    if (cheques.isEmpty()) {
        msg.Aviso(s("Nenhum cheque marcado para ser utilizado."), kAviso);
        return -1;
    }
    if (!msg.Pergunta(s("Deseja utilizar os cheques marcados?"), kPergunta))
        return -1;
    const int n = pagamento.PassaCheques(cheques);
    if (n < cheques.size())
        msg.Aviso(s("Alguns cheques marcados já foram utilizados em outra estação e não foram incluídos no pagamento."), kAviso);
    return n;
}
