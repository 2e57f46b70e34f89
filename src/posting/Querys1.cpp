/*
 * Answers lookups of the finance code tables, keeps an account's opening-balance entry and offers
 * a few small services to other windows. The lookups go through devolveCodigo, which searches,
 * locks, searches again and only then inserts; LancaSaldoInicial uses two of them to classify its
 * entry within its own unit of work. Customer block questions are handed to TCliBloq, and
 * obteminfo fills fields of the main module. In the lookups and the balance posting a refused
 * statement leaves by exception before Confirma, while PodeReabrir turns a failed query into
 * false.
 */
#include "posting/Querys1.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "posting/CliBloq.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QStringList>

#include <cstdlib>

TFrmQuerys1::TFrmQuerys1(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_principal(principal) {}

TFrmQuerys1& TFrmQuerys1::De(TDMPrincipal& principal)
{
    // The main module is also the Qt parent, so it deletes the object made here; callers must not
    // delete it or keep the reference beyond the main module's life.
    if (!principal.DM1)
        principal.DM1 = new TFrmQuerys1(principal, &principal);
    return *principal.DM1;
}

// Each call overwrites the fields with what the settings hold at that moment, so a changed setting
// reaches the main module only when this runs again.
void TFrmQuerys1::obteminfo()
{
    // The fallback text is read as Latin-1, so keep it to plain ASCII. Ports go through here as
    // text too, "21" and the like.
    auto cfg = [](const char* chave, const char* padrao = "") {
        return Instalacao::Config(QStringLiteral("Online/") + QLatin1String(chave), QString::fromLatin1(padrao)).toString();
    };
    // Passwords take a separate path because they are stored encrypted; no fallback is given for
    // them.
    auto segredo = [](const char* chave) { return Instalacao::Segredo(QStringLiteral("Online/") + QLatin1String(chave)); };
    TDMPrincipal& p = m_principal;
    p.sHOSTFTP = cfg("FtpHost");
    p.sUSERFTP = cfg("FtpUsuario");
    p.sPASSWORDFTP = segredo("FtpSenha");
    p.sPORTAFTP = cfg("FtpPorta", "21");
    p.sDIRFTP = cfg("FtpPasta");
    p.sDIRATUFTP = cfg("FtpPastaAtualizacao");
    p.sHOSTMYSQL = cfg("MysqlHost");
    p.sUSERMYSQL = cfg("MysqlUsuario");
    p.sPASSWORDMYSQL = segredo("MysqlSenha");
    p.sPORTAMYSQL = cfg("MysqlPorta", "3306");
    p.sDATABASEMYSQL = cfg("MysqlBanco");
    p.sUSEREMAIL = cfg("EmailUsuario");
    p.sPASSWORDEMAIL = segredo("EmailSenha");
    p.sPORTAEMAIL = cfg("EmailPorta", "587");
    p.sSMTPEMAIL = cfg("EmailSmtp");
    p.sAUTENTICAEMAIL = cfg("EmailAutentica", "N");
}

// The TCliBloq lives for this one call, so nothing about the customer or the rules is remembered
// here between questions.
bool TFrmQuerys1::ClienteBloqueado(int iCodCli)
{
    return TCliBloq(m_principal).ClienteBloqueado(iCodCli);
}

bool TFrmQuerys1::ClienteDevedor(int iCodCli)
{
    return TCliBloq(m_principal).ClienteDevedor(iCodCli);
}

bool TFrmQuerys1::ClienteEmAberto(int iCodCli)
{
    return TCliBloq(m_principal).ClienteEmAberto(iCodCli);
}

bool TFrmQuerys1::PodeReabrir(int iCodFatura)
{
    // The table is checked first so that a database without invoice items gives a plain "no"
    // before any query is run on it.
    if (iCodFatura == -1 || !m_principal.TemTabela(QStringLiteral("TAB_ITENS_FATURA")))
        return false;
    QSqlQuery q(m_principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_TIP_DOC FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"));
    q.addBindValue(iCodFatura);
    // A failed query also means "may not reopen", so the caller sees no difference between a
    // refusal and an error.
    if (!q.exec())
        return false;
    QStringList tipos;
    // Trimmed so that a type padded with blanks still matches the list below.
    while (q.next())
        tipos << q.value(0).toString().trimmed();
    static const QStringList kReabre = {QStringLiteral("OS"), QStringLiteral("FRANQUIA"), QStringLiteral("VENDA")};
    // Rows are counted, not distinct types: two "OS" items give false, as does an invoice without
    // items, while a single "VENDA" gives true.
    return tipos.size() == 1 && kReabre.contains(tipos.first());
}

// The column names in chave and extras go into the SQL text, so they must be constants of the
// program; only the values are bound. Each way out either confirms the unit of work and returns a
// key, or throws.
int TFrmQuerys1::devolveCodigo(const QString& sTabela, const QString& sCampo, const QList<QPair<QString, QVariant>>& chave,
                               const QVariantMap& extras)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    QStringList condicoes;
    // extras are only written on insert and take no part in the search; a column present in both
    // takes its value from chave.
    QVariantMap parametros = extras;
    for (const auto& [coluna, valor] : chave) {
        // Column and placeholder share the name, as in "CM_DESCR = :CM_DESCR AND CM_COD_TIP_CTA =
        // :CM_COD_TIP_CTA", so one map serves both the search and the insert.
        condicoes << coluna + QStringLiteral(" = :") + coluna;
        parametros.insert(coluna, valor);
    }
    const auto procura = [&]() -> int {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Should several rows match, the lowest key is taken, so repeated lookups agree on one
        // row.
        q.prepare(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 ORDER BY %1").arg(sCampo, sTabela, condicoes.join(QStringLiteral(" AND "))));
        for (const auto& [coluna, valor] : chave)
            q.bindValue(QLatin1Char(':') + coluna, valor);
        Executa(q);
        const int iCod = q.next() ? q.value(0).toInt() : -1;
        // Closes the cursor before the lock, the second search and the insert use the same
        // connection.
        q.finish();
        return iCod;
    };
    // A name already there is found without a lock: a posting holds its unit of work open, and
    // a lock taken on every lookup would hold every other station's posting until it commits.
    int iCod = procura();
    if (iCod != -1) {
        u.Confirma();
        return iCod;
    }
    // No unique index holds these names, so the find and the insert of stations asking the same
    // missing name at once are put one after the other: each waits for the other's commit on the
    // table's row of the key registry and then finds the row the first one made.
    GeradoresChave::TravaTabela(db, sTabela, sCampo);
    iCod = procura();
    if (iCod != -1) {
        u.Confirma();
        return iCod;
    }
    QString erro;
    iCod = m_principal.InsereLinhaIncrementa(sTabela, sCampo, parametros, &erro);
    // -1 never reaches a caller as a key; it would otherwise be stored in entries as if it named a
    // category or description.
    if (iCod == -1)
        throw TErroBanco(erro);
    u.Confirma();
    return iCod;
}

namespace {
// A category or description without a name is filed under this one.
QString nomeOuNaoInformadaQuerys1(const QString& nome)
{
    // Trimming serves the test only: "   " becomes the stand-by name, but " ALUGUEL" is searched
    // and stored with its leading blank.
    return nome.trimmed().isEmpty() ? QStringLiteral("NAO INFORMADA") : nome;
}
} // namespace

// Name and kind identify a category, so one name under kinds 1 and 3 gives two rows. CM_FIXA is
// not searched, so a row holding another value there is still found and used.
int TFrmQuerys1::DevolveCodCateg(const QString& sCateg, int iCodTipoCta)
{
    return devolveCodigo(QStringLiteral("TAB_CATEG_CTA"), QStringLiteral("CM_COD_CATEG_CTA"),
                         {{QStringLiteral("CM_CATEG_CTA"), nomeOuNaoInformadaQuerys1(sCateg)},
                          {QStringLiteral("CM_COD_TIP_CTA"), iCodTipoCta}},
                         {{QStringLiteral("CM_FIXA"), QStringLiteral("N")}});
}

// The category is part of the match, so iCodCateg must come from DevolveCodCateg or be a known
// key; the same description under two categories is two rows.
int TFrmQuerys1::DevolveCodDescr(const QString& sDescr, int iCodTipoCta, int iCodCateg)
{
    return devolveCodigo(QStringLiteral("TAB_CAD_DESCR_CTA"), QStringLiteral("CM_COD_DESCR_CTA"),
                         {{QStringLiteral("CM_DESCR"), nomeOuNaoInformadaQuerys1(sDescr)},
                          {QStringLiteral("CM_COD_TIP_CTA"), iCodTipoCta},
                          {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg}},
                         {{QStringLiteral("CM_FIXA"), QStringLiteral("N")}});
}

int TFrmQuerys1::DevolveCodOriDest(const QString& sDescr, int iCodTipoCta)
{
    // A null text would be stored as NULL and never found again: an absent name is an empty one.
    const QString descr = sDescr.isNull() ? QString(QLatin1String("")) : sDescr;
    // Blank text is kept here and not filed under the stand-by name, and no CM_FIXA is written for
    // this table.
    return devolveCodigo(QStringLiteral("TAB_CAD_ORIG_DEST_CTA"), QStringLiteral("CM_COD_ORIG_DEST"),
                         {{QStringLiteral("CM_DESCR"), descr}, {QStringLiteral("CM_COD_TIP_CTA"), iCodTipoCta}}, {});
}

// Locks the account, finds its entry, then deletes, edits or inserts. The lock has to come before
// the search, or two stations could both find nothing and both insert.
void TFrmQuerys1::LancaSaldoInicial(int iCodBco, const QDateTime& Data, TCentavos saldo)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    // Two stations saving one account wait for each other on its row, so it never gets two entries.
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_BCO SET CM_COD_BCO = CM_COD_BCO WHERE CM_COD_BCO = ?"), {iCodBco});

    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Sorted out of the account's few entries ("+ 0"): ordered by the key itself the engine would
    // walk the whole ledger's key index.
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ? ORDER BY CM_COD_CONTA + 0"));
    q.addBindValue(iCodBco);
    Executa(q);
    // -1 means the account has no opening entry yet, which decides between edit and insert below.
    const int iCodConta = q.next() ? q.value(0).toInt() : -1;
    q.finish();

    // Zero is settled before the sign is tested, since a balance that is not positive would
    // otherwise be taken as kind 10. With no entry to delete there is nothing to write.
    if (saldo.Zero()) {
        if (iCodConta != -1)
            TLancamentosFinanceiros(m_principal).Apaga(iCodConta);
        u.Confirma();
        return;
    }
    // The kind carries the sign and the amount is stored without it: -150.00 becomes kind 10 with
    // 150.00, and 150.00 becomes kind 9 with the same amount.
    const int iCodTipo = saldo.Positivo() ? 9 : 10;
    const QVariant valor = saldo.Abs().ParaColuna();
    const QString saldoInicial = QStringLiteral("SALDO INICIAL");
    // Kinds 9 and 10 each have their own "SALDO INICIAL" category and description, so both keys
    // are looked up for the kind just chosen.
    const int iCodCateg = DevolveCodCateg(saldoInicial, iCodTipo);
    const int iCodDescr = DevolveCodDescr(saldoInicial, iCodTipo, iCodCateg);
    const QDate data = Data.date();

    if (iCodConta != -1) {
        // Kind, category and description are rewritten with the amount because the sign may have
        // changed: going from 100.00 to -40.00 moves the same entry from kind 9 to 10 with 40.00.
        // The registration date is not among the columns given.
        TLancamentosFinanceiros(m_principal)
            .Altera(iCodConta, {{QStringLiteral("CM_DAT_VENC"), data},
                                {QStringLiteral("CM_DAT_LANC"), data},
                                {QStringLiteral("CM_VALOR_LAN"), valor},
                                {QStringLiteral("CM_VALOR"), valor},
                                {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
                                {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
                                {QStringLiteral("CM_COD_TIP_CTA"), iCodTipo}});
        u.Confirma();
        return;
    }

    // CM_COD_SALDO_INI is what the search above goes by; without it the next save would miss this
    // entry and add a second one. The registration date is the server's, while the due and payment
    // dates are those of the balance, and the entry is paid from the start.
    TLancamentosFinanceiros(m_principal)
        .Insere({{QStringLiteral("CM_COD_RECORRENCIA"), -1},
                 {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                 {QStringLiteral("CM_HISTORICO"), QStringLiteral("SALDO INICIAL DEFINIDO NA JANELA CADASTRO DE BANCO/CONTA")},
                 {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("BANCO/CONTA")},
                 {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                 {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
                 {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
                 {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
                 {QStringLiteral("CM_DAT_CAD"), m_principal.DataServidor()},
                 {QStringLiteral("CM_DAT_VENC"), data},
                 {QStringLiteral("CM_DAT_LANC"), data},
                 {QStringLiteral("CM_STA_TUS"), ::Codigo(TStatusConta::Pago)},
                 {QStringLiteral("CM_VALOR_LAN"), valor},
                 {QStringLiteral("CM_VALOR"), valor},
                 {QStringLiteral("CM_JUROS"), 0},
                 {QStringLiteral("CM_DESCONTOS"), 0},
                 {QStringLiteral("CM_COD_BCO_CTA"), iCodBco},
                 {QStringLiteral("CM_COD_TIP_CTA"), iCodTipo},
                 {QStringLiteral("CM_NUM_DOC"), QStringLiteral("")},
                 {QStringLiteral("CM_COD_MEIO_PGT"), 10},
                 {QStringLiteral("CM_COD_ORIG_DEST"), -1},
                 {QStringLiteral("CM_COD_CLI"), -1},
                 {QStringLiteral("CM_COD_FOR"), -1},
                 {QStringLiteral("CM_COD_FUN"), -1},
                 {QStringLiteral("CM_COD_BCO_ORIG_DEST"), iCodBco},
                 {QStringLiteral("CM_COD_PGT"), -1},
                 {QStringLiteral("CM_COD_CXA"), -1},
                 {QStringLiteral("CM_COD_CONTA_PAI"), -1},
                 {QStringLiteral("CM_COD_SALDO_INI"), iCodBco}});
    u.Confirma();
}
