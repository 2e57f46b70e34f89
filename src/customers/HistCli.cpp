/*
 * Lists one customer's orders and sales and turns the marked ones into the source list of a single
 * NF-e. Lista reads both kinds with one statement. PreparaLote asks what to include and has
 * MontaLote count the lines and write the list, which the caller then passes to PreparaNFe. That
 * one only forwards to the function stored by RegistraPreparaNFe, so the registration has to come
 * first; until then the user gets a notice and the answer is false.
 */
#include "customers/HistCli.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Closed documents only; the open ones when asked.
const QString kStatusHistCli = QStringLiteral("CM_STA_TUS IN (?, ?, ?, ?)");

// Both kinds give the same columns, so the list is one statement and its order one ORDER BY. The
// first NF-e is MIN(key + 0): on the bare key the engine walks the key's index in order for
// every document instead of taking the document's own links.
const QString kOrdensHistCli = QStringLiteral(
    "SELECT 1 AS EH_OS, O.CM_NUM_OS AS NUMERO, O.CM_DAT_ENT AS DATAENT, O.CM_DAT_SAI AS DATASAI, O.CM_VAL_TOT AS TOTAL, "
    "O.CM_VEC AS VEC, O.CM_PLC_VEC AS PLACA, O.CM_COD_OS AS CODPK, "
    "(SELECT MIN(D.CM_COD_DANFE + 0) FROM TAB_CTR_DANFE D WHERE D.CM_COD_OS = O.CM_COD_OS) AS CODDANFE, "
    "O.CM_COD_USR_CLI AS CODREPRE, O.CM_NUM_NFE AS NUMNFE, R.CM_NOM_REP AS NOMREP "
    "FROM TAB_CAD_OS O LEFT JOIN TAB_CAD_REP R ON R.CM_COD_REP = O.CM_COD_USR_CLI AND R.CM_COD_CLI = O.CM_COD_CLI "
    "AND O.CM_COD_USR_CLI > 0 "
    "WHERE O.CM_COD_CLI = ? AND O.CM_TIP = 'OS' AND O.");
// UNION ALL matches columns by position, so a column added here must be added at the same place in
// kOrdensHistCli, and the reader in Lista adjusted. Sales have no vehicle or plate, hence the
// typed NULLs. The text ends in "V." because kStatusHistCli is appended straight after it and
// starts with the bare column name.
const QString kVendasHistCli = QStringLiteral(
    "SELECT 0 AS EH_OS, V.CM_NUM_ORC AS NUMERO, CAST(V.CM_DAT_VND AS DATE) AS DATAENT, CAST(V.CM_DAT_VND AS DATE) AS DATASAI, "
    "V.CM_VAL_TOT AS TOTAL, CAST(NULL AS VARCHAR(250)) AS VEC, CAST(NULL AS VARCHAR(15)) AS PLACA, V.CM_COD_VND AS CODPK, "
    "(SELECT MIN(D.CM_COD_DANFE + 0) FROM TAB_CTR_DANFE D WHERE D.CM_COD_VND = V.CM_COD_VND) AS CODDANFE, "
    "V.CM_COD_USR_CLI AS CODREPRE, V.CM_NUM_NFE AS NUMNFE, R.CM_NOM_REP AS NOMREP "
    "FROM TAB_VND_BAL V LEFT JOIN TAB_CAD_REP R ON R.CM_COD_REP = V.CM_COD_USR_CLI AND R.CM_COD_CLI = V.CM_COD_CLI "
    "AND V.CM_COD_USR_CLI > 0 "
    "WHERE V.CM_COD_CLI = ? AND V.CM_TIPO = 'VENDA' AND V.");

// The names are those of the outer H, common to both kinds. The document's code breaks ties, so
// rows of the same day or total keep a steady order. Dates run newest first, number and total
// upwards.
QString ordemHistCli(TFiltroHistCli::TOrdem o)
{
    switch (o) {
    case TFiltroHistCli::TOrdem::Numero:
        return QStringLiteral("H.NUMERO, H.CODPK");
    case TFiltroHistCli::TOrdem::Saida:
        return QStringLiteral("H.DATASAI DESC, H.CODPK DESC");
    case TFiltroHistCli::TOrdem::Total:
        return QStringLiteral("H.TOTAL, H.CODPK");
    case TFiltroHistCli::TOrdem::Entrada:
        break;
    }
    return QStringLiteral("H.DATAENT DESC, H.CODPK DESC");
}

// A count of one document's lines, the statement prepared once for the whole walk.
class TContaHistCli {
public:
    // The statement is prepared here and a refusal throws at once, so an existing counter has a
    // prepared statement behind it.
    TContaHistCli(const QSqlDatabase& db, const QString& sql) : m_q(db)
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(sql))
            throw TErroBanco(m_q.lastError());
    }
    int operator()(int iCodigo)
    {
        m_q.bindValue(0, iCodigo);
        Executa(m_q);
        const int n = m_q.next() ? m_q.value(0).toInt() : 0;
        // Releases the result so the statement can be bound and run again for the next document;
        // the count is read before, as the values are gone afterwards.
        m_q.finish();
        return n;
    }

private:
    QSqlQuery m_q;
};

} // namespace

namespace HistCli {

QList<TLinhaHistCli> Lista(const QSqlDatabase& db, const TFiltroHistCli& f)
{
    QList<TLinhaHistCli> r;
    // With neither kind chosen, partes would stay empty and the statement would read "FROM () H",
    // which is not valid SQL.
    if ((!f.bOS && !f.bVendas) || f.iCodCli < 0)
        return r;
    // The fourth status: the open one when asked, else one already in the list.
    const QVariantList status{Codigo(TStatusDocumento::Faturada), Codigo(TStatusDocumento::Carteira),
                              Codigo(TStatusDocumento::Quitada),
                              Codigo(f.bEmAberto ? TStatusDocumento::EmAberto : TStatusDocumento::Quitada)};
    // The placeholders are positional, so each text and its values must be added together and in
    // the same order. The status list is spliced in as four values: one kind binds 1 + 4 + 2 = 7,
    // both kinds 14.
    QStringList partes;
    QVariantList valores;
    if (f.bOS) {
        partes << kOrdensHistCli + kStatusHistCli
                      + (f.bDataSaida ? QStringLiteral(" AND O.CM_DAT_SAI BETWEEN ? AND ?")
                                      : QStringLiteral(" AND O.CM_DAT_ENT BETWEEN ? AND ?"));
        valores << f.iCodCli << status << f.dDe << f.dAte;
    }
    if (f.bVendas) {
        // A sale's date carries its time: the whole last day is in the period.
        partes << kVendasHistCli + kStatusHistCli + QStringLiteral(" AND V.CM_DAT_VND >= ? AND V.CM_DAT_VND < ?");
        // With dAte 31 January the upper limit is 1 February 00:00, excluded: a sale on the 31st
        // at 18:30 counts, one at midnight does not.
        valores << f.iCodCli << status << QDateTime(f.dDe, QTime(0, 0)) << QDateTime(f.dAte.addDays(1), QTime(0, 0));
    }
    // Applied outside the union, where CODDANFE can be used by name. A document without a link has
    // NULL there, which COALESCE makes 0, in line with TemNFe's test for 1 or more.
    QString sFiltroNFe;
    if (f.nfe == TFiltroHistCli::TNFe::Com)
        sFiltroNFe = QStringLiteral(" WHERE COALESCE(H.CODDANFE, 0) >= 1");
    else if (f.nfe == TFiltroHistCli::TNFe::Sem)
        sFiltroNFe = QStringLiteral(" WHERE COALESCE(H.CODDANFE, 0) < 1");
    const QString sql = QStringLiteral("SELECT H.* FROM (") + partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") H")
                        + sFiltroNFe + QStringLiteral(" ORDER BY ") + ordemHistCli(f.ordem);
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    while (q.next()) {
        TLinhaHistCli l;
        // Columns are read by position, 0 (EH_OS) to 11 (NOMREP), as both SELECTs list them. A
        // NULL code becomes 0 through toInt, which stands for "none".
        l.bOS = q.value(0).toInt() == 1;
        l.sTipo = l.bOS ? kTipoOSHistCli : kTipoVendaHistCli;
        l.iNumero = q.value(1).toInt();
        l.dEntrada = q.value(2).toDate();
        l.dSaida = q.value(3).toDate();
        l.total = TCentavos::DeColuna(q.value(4));
        l.sVeiculo = q.value(5).toString();
        l.sPlaca = q.value(6).toString();
        l.iCodPK = q.value(7).toInt();
        l.iCodDanfe = q.value(8).toInt();
        l.iCodRepre = q.value(9).toInt();
        l.numNFe = q.value(10);
        if (l.iCodRepre > 0)
            l.sRepresentante = q.value(11).toString().left(100);
        r.append(l);
    }
    return r;
}

// Marked order 12 with 2 parts and 1 service and sale 7 with 3 items, both flags on, give
// "OS:12;VND:7;" with iProdutos 5 and iServicos 1. A document whose counted lines are zero adds no
// entry.
TLote MontaLote(const QSqlDatabase& db, const QList<TLinhaHistCli>& marcadas, bool bProd, bool bServ)
{
    TLote lote;
    TContaHistCli pecas(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?"));
    TContaHistCli servicos(db, QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ?"));
    TContaHistCli itens(db, QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"));
    QSet<int> ordens; // orders already in the list: one entry gives both its parts and services
    for (const TLinhaHistCli& l : marcadas) {
        if (l.TemNFe())
            continue;
        if (!l.bOS) {
            if (!bProd)
                continue;
            const int n = itens(l.iCodPK);
            lote.iProdutos += n;
            if (n > 0)
                lote.sLista += QStringLiteral("VND:%1;").arg(l.iCodPK);
            continue;
        }
        // Called from both the parts and the services branch; the set keeps the second call, or
        // the same order marked twice, from writing a second entry.
        const auto poeOrdem = [&] {
            if (ordens.contains(l.iCodPK))
                return;
            ordens.insert(l.iCodPK);
            lote.sLista += QStringLiteral("OS:%1;").arg(l.iCodPK);
        };
        if (bProd) {
            const int n = pecas(l.iCodPK);
            lote.iProdutos += n;
            if (n > 0)
                poeOrdem();
        }
        if (bServ) {
            const int n = servicos(l.iCodPK);
            lote.iServicos += n;
            if (n > 0)
                poeOrdem();
        }
    }
    return lote;
}

bool PreparaLote(TDMPrincipal& dm, const QList<TLinhaHistCli>& marcadas, TLote& lote, bool& bProd, bool& bServ)
{
    IMensagens& msg = dm.Mensagens();
    bProd = false;
    bServ = false;
    if (marcadas.isEmpty()) {
        msg.Aviso(kNenhumaMarcada, kAviso);
        return false;
    }
    // Declining does not return here: both flags stay false and the check below shows its notice
    // and stops.
    if (msg.Pergunta(kPerguntaLote, kPergunta)) {
        bProd = msg.Pergunta(kPerguntaProdutos, kPergunta);
        // Read again: the setting may have changed since the program started.
        dm.AbreCfgGer();
        // With the setting off, bServ stays false; the list built in the other branch is thrown
        // away, as only its service count is wanted, to decide whether the notice applies.
        if (Texto::StringToBoolean(dm.QryCfgGer.Texto(QStringLiteral("CM_PEDE_SV_NFE"))))
            bServ = msg.Pergunta(kPerguntaServicos, kPergunta);
        else if (MontaLote(dm.DBAUTO(), marcadas, false, true).iServicos > 0)
            // Left out by the setting: said, so that a document without them is no surprise.
            msg.Informacao(kServicosForaNFe, kInformacao);
    }
    if (!bProd && !bServ) {
        msg.Aviso(kSemInclusao, kAviso);
        return false;
    }
    // The caller's lote is written only from here on. Both counts can still be zero, for instance
    // when each marked row already has an NF-e and was skipped.
    lote = MontaLote(dm.DBAUTO(), marcadas, bProd, bServ);
    if (lote.iProdutos == 0 && lote.iServicos == 0) {
        msg.Aviso(kSemLinhas, kAviso);
        return false;
    }
    return true;
}

namespace {
// A static inside a function is made on first use, so a registration that runs while the program's
// globals are still being built finds it ready.
TPreparaNFe& preparaNFeHistCli()
{
    static TPreparaNFe f;
    return f;
}
} // namespace

// There is one slot: a new registration replaces the previous one, and an empty function unplugs
// it.
void RegistraPreparaNFe(TPreparaNFe prepara)
{
    preparaNFeHistCli() = std::move(prepara);
}

bool PreparaNFe(TDMPrincipal& dm, QWidget* pai, const TLote& lote, bool bProd, bool bServ, int iCodCli)
{
    // A copy: what it opens may plug in and out meanwhile.
    const TPreparaNFe f = preparaNFeHistCli();
    // Calling an empty std::function would throw, so the missing preparation is told to the user
    // instead.
    if (!f) {
        dm.Mensagens().Aviso(Janelas::kIndisponivel, QStringLiteral("Aviso"));
        return false;
    }
    return f(dm, pai, lote, bProd, bServ, iCodCli);
}

} // namespace HistCli
