/*
 * Keeps a local copy of a survey and its answers, and decides whether an answer typed for one
 * question may be saved. CopiaLocal writes header, questions and options in one transaction;
 * Perguntas, Opcoes and Titulo read them back. Confirma and Preseleciona work on texts alone,
 * without the database. A caller passes an answer through Confirma first and hands it to
 * GravaResposta when bGrava is set. SQL runs through prepara, which throws TErroBanco on failure,
 * so a failed step leaves the function before its transaction is confirmed.
 */
#include "online/Enquetes.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>

namespace Enquetes {

namespace {

void executa(QSqlQuery& q)
{
    if (!q.exec())
        throw TErroBanco(q.lastError());
}

// Values bind to the "?" marks in list order. The query comes back already executed and standing
// before its first row, so readers must call next() before value().
QSqlQuery prepara(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    executa(q);
    return q;
}

} // namespace

void CopiaLocal(TDMPrincipal& p, const TEnqueteOnline& e, bool bCabecalho)
{
    const QSqlDatabase db = p.DBAUTO();
    // Nothing below counts until Confirma at the end; an exception from any statement skips it.
    TUnitOfWork uow(db);
    if (bCabecalho) {
        QSqlQuery tem = prepara(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_EQT WHERE CM_COD_EQT = ?"), {e.iCodigo});
        // A header already stored is left as it is, so a changed title or date does not reach the
        // local row.
        if (tem.next() && tem.value(0).toInt() == 0)
            prepara(db, QStringLiteral("INSERT INTO TAB_CAD_EQT (CM_COD_EQT, CM_DAT_EQT, CM_TIT_ULO) VALUES (?, ?, ?)"),
                    {e.iCodigo, e.sData.left(10), e.sTitulo.left(50)});
    }
    // All questions of the survey go first, so one that is no longer in the incoming survey does
    // not linger in the local copy.
    prepara(db, QStringLiteral("DELETE FROM TAB_PERG_EQT WHERE CM_COD_EQT = ?"), {e.iCodigo});
    for (const TEnqueteOnline::TPergunta& q : e.perguntas) {
        prepara(db, QStringLiteral("DELETE FROM TAB_RESP_PERG WHERE CM_COD_PERG = ?"), {q.iCodigo});
        // After the delete above, a row with this question code can still exist under another
        // survey. MATCHING then moves it to this survey instead of failing on a duplicate code.
        // Texts are cut to the lengths given here.
        prepara(db,
                QStringLiteral("UPDATE OR INSERT INTO TAB_PERG_EQT (CM_COD_PERG, CM_COD_EQT, CM_PER_GNT, CM_TIPO, CM_OUTROS)"
                               " VALUES (?, ?, ?, ?, ?) MATCHING (CM_COD_PERG)"),
                {q.iCodigo, e.iCodigo, q.sPergunta.left(200), q.sTipo.left(15), q.sOutros.left(1)});
    }
    // Options are written only after the loop above has finished its deletes, so no new option can
    // be removed by a later question's clearing.
    for (const TEnqueteOnline::TOpcao& o : e.opcoes)
        prepara(db,
                QStringLiteral("UPDATE OR INSERT INTO TAB_RESP_PERG (CM_COD_RESP_PERG, CM_COD_PERG, CM_DES_CRI, CM_TIPO,"
                               " CM_VALOR_RESP, CM_ALT_URA) VALUES (?, ?, ?, ?, ?, ?) MATCHING (CM_COD_RESP_PERG)"),
                {o.iCodigo, o.iCodPerg, o.sDescricao.left(150), o.sTipo.left(15), o.sValor.left(150), o.iAltura});
    uow.Confirma();
}

QList<TRespostaEnquete> RespostasLocais(const QSqlDatabase& db, int iCodEqt)
{
    QSqlQuery q = prepara(db,
                          QStringLiteral("SELECT CM_COD_PERG, CM_RESP, CM_OUTROS FROM TAB_CAD_RESP_EQT WHERE CM_COD_EQT = ?"
                                         " ORDER BY CM_COD_RESP_EQT"),
                          {iCodEqt});
    QList<TRespostaEnquete> r;
    while (q.next())
        r << TRespostaEnquete{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return r;
}

QList<TEnqueteOnline::TPergunta> Perguntas(const QSqlDatabase& db, int iCodEqt)
{
    QSqlQuery q = prepara(db,
                          QStringLiteral("SELECT CM_COD_PERG, CM_PER_GNT, CM_TIPO, CM_OUTROS FROM TAB_PERG_EQT"
                                         " WHERE CM_COD_EQT = ? ORDER BY CM_COD_PERG"),
                          {iCodEqt});
    QList<TEnqueteOnline::TPergunta> r;
    while (q.next())
        r << TEnqueteOnline::TPergunta{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                       q.value(3).toString()};
    return r;
}

QString Titulo(const QSqlDatabase& db, int iCodEqt)
{
    QSqlQuery q = prepara(db, QStringLiteral("SELECT CM_TIT_ULO FROM TAB_CAD_EQT WHERE CM_COD_EQT = ?"), {iCodEqt});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QList<TEnqueteOnline::TOpcao> Opcoes(const QSqlDatabase& db, int iCodPerg)
{
    QSqlQuery q = prepara(db,
                          QStringLiteral("SELECT CM_COD_RESP_PERG, CM_COD_PERG, CM_DES_CRI, CM_TIPO, CM_VALOR_RESP, CM_ALT_URA"
                                         " FROM TAB_RESP_PERG WHERE CM_COD_PERG = ? ORDER BY CM_COD_RESP_PERG"),
                          {iCodPerg});
    QList<TEnqueteOnline::TOpcao> r;
    while (q.next())
        r << TEnqueteOnline::TOpcao{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString(), q.value(5).toInt()};
    return r;
}

bool Resposta(const QSqlDatabase& db, int iCodEqt, int iCodPerg, TRespostaEnquete& r)
{
    QSqlQuery q = prepara(db,
                          QStringLiteral("SELECT CM_RESP, CM_OUTROS FROM TAB_CAD_RESP_EQT WHERE CM_COD_EQT = ?"
                                         " AND CM_COD_PERG = ?"),
                          {iCodEqt, iCodPerg});
    // Without a saved answer r keeps whatever the caller had in it, so the return value must be
    // checked first.
    if (!q.next())
        return false;
    r = TRespostaEnquete{iCodPerg, q.value(0).toString(), q.value(1).toString()};
    return true;
}

void GravaResposta(TDMPrincipal& p, int iCodEqt, const TRespostaEnquete& r, const QString& sLogin)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    // The update is tried first and its row count tells whether an answer existed. On an update
    // CM_LOGIN is not touched, so the row keeps the login it was inserted with.
    QSqlQuery muda = prepara(db,
                             QStringLiteral("UPDATE TAB_CAD_RESP_EQT SET CM_RESP = ?, CM_OUTROS = ? WHERE CM_COD_EQT = ?"
                                            " AND CM_COD_PERG = ?"),
                             {r.sResposta.left(150), r.sOutros.left(150), iCodEqt, r.iCodPerg});
    // A new code is drawn from Incrementa only here, so answering again uses up no number.
    if (muda.numRowsAffected() == 0)
        prepara(db,
                QStringLiteral("INSERT INTO TAB_CAD_RESP_EQT (CM_COD_RESP_EQT, CM_COD_EQT, CM_COD_PERG, CM_LOGIN, CM_RESP,"
                               " CM_OUTROS) VALUES (?, ?, ?, ?, ?, ?)"),
                {p.Incrementa(QStringLiteral("TAB_CAD_RESP_EQT"), QStringLiteral("CM_COD_RESP_EQT")), iCodEqt,
                 r.iCodPerg, sLogin.left(20), r.sResposta.left(150), r.sOutros.left(150)});
    uow.Confirma();
}

TConfirmacao Confirma(const QString& sTipo, const QStringList& escolhidos, const QString& sMemo, bool bOutros,
                      const QString& sOutros)
{
    // The result starts as "do not save". A notice in sAviso means refused; bGrava alone means
    // save; bGrava together with bPergunta means save after the user has agreed.
    TConfirmacao c;
    c.sOutros = bOutros ? sOutros : QString();
    if (sTipo == QLatin1String("CHK")) {
        // Each value gets a "+" in front, the first one too: choosing A and B gives "+A+B". A
        // "RAD" answer is stored bare, as "A".
        for (const QString& v : escolhidos)
            c.sResposta += QLatin1Char('+') + v;
        if (escolhidos.isEmpty())
            c.sAviso = QStringLiteral("Necessário selecionar pelo menos uma opção.");
    } else if (sTipo == QLatin1String("RAD")) {
        // value(0) gives an empty text on an empty list, so this line is harmless before the check
        // that follows.
        c.sResposta = escolhidos.value(0);
        if (escolhidos.isEmpty())
            c.sAviso = QStringLiteral("Necessário selecionar uma opção.");
    } else {
        // Every kind other than "CHK" and "RAD" lands here and is treated as typed text.
        c.sResposta = sMemo;
        if (sMemo.trimmed().isEmpty())
            c.sAviso = QStringLiteral("Necessário informar uma resposta.");
    }
    if (!c.sAviso.isEmpty())
        return c;
    // A chosen option is recognised by "OUTROS" inside the answer. "MEMO" is excluded because its
    // user may type that word freely. With the option chosen, a question that has an "other" box
    // needs text in it; without the box the answer is saved as it is.
    if (c.sResposta.contains(QLatin1String("OUTROS")) && sTipo != QLatin1String("MEMO")) {
        if (bOutros && sOutros.trimmed().isEmpty()) {
            c.sAviso = QStringLiteral("Se a opção: OUTROS - estiver marcada, é necessário informar o campo: OUTROS.");
            c.bInformacao = true;
            return c;
        }
    } else if (bOutros && !sOutros.trimmed().isEmpty()) {
        // The caller asks; on Yes the "other" text is dropped and the answer saved.
        c.bPergunta = true;
    }
    c.bGrava = true;
    return c;
}

bool Preseleciona(const QString& sValor, const QString& sRespostaSalva)
{
    // The empty value is ruled out first because contains() is true for an empty text, which would
    // show such an option as chosen for any answer. For a saved "+A+B", the values A and B are
    // both chosen.
    return !sValor.isEmpty() && sRespostaSalva.contains(sValor);
}

} // namespace Enquetes
