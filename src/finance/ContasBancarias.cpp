/*
 * Reads the bank and cash accounts for the registers and pickers, tells whether an account is in
 * use, and moves one account's rows to another before deleting it. Usos() is the shared list
 * behind the last two: EmUso stops at the first column that holds the code, and
 * TTransfereConta::Executa rewrites the same columns, so a column added there is both checked and
 * moved. Columns this database lacks are skipped through TemCampo in both paths. The query
 * functions catch no database error, while the move catches TErroBanco and tells it to the user.
 */
#include "finance/ContasBancarias.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/EmprestimosFuncionario.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosFuncionario.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "money/Transferencias.h"

#include <QCoreApplication>
#include <QFile>

#include <QSqlQuery>

namespace ContasBancarias {

QList<QPair<int, QString>> Tipos(TDMPrincipal& principal)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_TIP_BCO_CTA, CM_DESCR_TIP_BCO_CTA FROM TAB_TIP_BCO_CTA ORDER BY CM_DESCR_TIP_BCO_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// Accounts without a name are left out, but a name held by two accounts appears twice.
QStringList Nomes(TDMPrincipal& principal)
{
    QStringList r;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_NOME_CTA IS NOT NULL ORDER BY CM_NOME_CTA"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// When two accounts share a name the lowest code wins: codes 4 and 9 under one name give 4.
int CodigoPeloNome(TDMPrincipal& principal, const QString& sNome)
{
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ? ORDER BY CM_COD_BCO"));
    q.addBindValue(sNome);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

const QList<QPair<QString, QString>>& Usos()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // One table may appear under several columns, as TAB_CONTAS does under three, and each pair is
    // handled on its own.
    static const QList<QPair<QString, QString>> kUsos = [] {
        static const char* const usos[][2] = {
            {"TAB_CONTAS", "CM_COD_BCO_CTA"},  {"TAB_CONTAS", "CM_COD_BCO_ORIG_DEST"}, {"TAB_CONTAS", "CM_COD_SALDO_INI"},
            {"TAB_TRANSF", "CM_COD_BCO_ORIG"}, {"TAB_TRANSF", "CM_COD_BCO_DEST"},      {"TAB_CAD_OPE", "CM_COD_BCO"},
            {"TAB_CAD_CARD", "CM_COD_BCO"},    {"TAB_PGT_VND", "CM_COD_BCO"},          {"TAB_PGT_DPL", "CM_COD_BCO"},
            {"TAB_CAD_VAL", "CM_COD_BCO"},     {"TAB_PGT_FUN", "CM_COD_BCO"},          {"TAB_EMPRESTIMO_FUN", "CM_COD_BCO"},
            {"TAB_CAD_CTA", "CM_COD_BCO"},     {"TAB_CON_FIG", "CM_BCO_CTA_SANGRIA"},
        };
        QList<QPair<QString, QString>> l;
        for (const auto& u : usos)
            l.append({QString::fromLatin1(u[0]), QString::fromLatin1(u[1])});
        return l;
    }();
    return kUsos;
}

// Runs at most one query per pair of Usos(), fourteen for an account that nothing uses.
bool EmUso(TDMPrincipal& principal, int iCodBco)
{
    for (const auto& [tabela, coluna] : Usos())
        if (UsadoEm(principal, tabela, coluna, iCodBco))
            return true;
    return false;
}

bool UsadoEm(TDMPrincipal& principal, const QString& sTabela, const QString& sColuna, int iCodigo)
{
    // Asked first because a SELECT naming a column that does not exist would be refused by the
    // database instead of finding no row.
    if (!principal.TemCampo(sColuna, sTabela))
        return false;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    // Table and column names cannot be bound, so they are put into the text and must never come
    // from typed input; only the code is bound.
    q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(sTabela, sColuna));
    q.addBindValue(iCodigo);
    Executa(q);
    return q.next();
}

TTransfereConta::TTransfereConta(TDMPrincipal& principal) : m_p(principal)
{
    // The default backup, which a caller may replace before Executa. It captures this, so a copy
    // of the object would still call through the original one.
    FazBackup = [this](const QString& sArquivo, QString& erro) { return m_p.BackupDoBanco(sArquivo, erro); };
}

QString TTransfereConta::ArquivoBackup()
{
    return Instalacao::Arquivo(QStringLiteral("BeforeTransfBco.CDB"));
}

bool TTransfereConta::Executa(int iAntiga, int iNova)
{
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    // Equal codes must stop here: the move would change nothing and the DELETE would then remove
    // the account its rows still point at. The destination is looked up for the same reason, as
    // rows moved to a code without an account would be left pointing at nothing.
    if (iAntiga <= 0 || iNova <= 0 || iAntiga == iNova || iAntiga == kCaixaInterno
        || !Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iNova}).isValid())
        return false;
    msg.Aguarde(s("Aguarde...."));
    // The copy from before the move: an old one is never taken for it.
    QFile::remove(ArquivoBackup());
    QString erro;
    // An empty FazBackup counts as a failed copy, so no row is moved without a backup; the message
    // then ends without an error text.
    const bool bCopia = FazBackup && FazBackup(ArquivoBackup(), erro);
    if (!bCopia) {
        msg.FimAguarde();
        msg.Erro(s("Não foi possível fazer a cópia de segurança do banco de dados (BeforeTransfBco.CDB). Nenhuma conta foi "
                   "transferida.\r")
                 + erro);
        return false;
    }
    // A TErroBanco thrown anywhere in this block skips Confirma, so the moves already made are
    // undone together with the rest.
    try {
        TUnitOfWork u(db);
        // The account is held first, so a station saving a row on it waits for the move.
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_BCO SET CM_COD_BCO = CM_COD_BCO WHERE CM_COD_BCO = ?"), {iAntiga});
        for (const auto& [tabela, coluna] : Usos()) {
            if (!m_p.TemCampo(coluna, tabela))
                continue;
            // Tables with a money class of their own are changed through that class; the others
            // take the plain UPDATE at the end, where a table newly added to Usos() also lands.
            // Moving 5 to 8 in TAB_CAD_CARD binds 8 and then 5, setting CM_COD_BCO to 8 where it
            // is 5.
            if (tabela == QStringLiteral("TAB_CONTAS"))
                TLancamentosFinanceiros(m_p).AlteraOnde(coluna, iAntiga, TLinhaDinheiro{{coluna, iNova}});
            else if (tabela == QStringLiteral("TAB_PGT_VND"))
                TPagamentosVenda(m_p).AlteraOnde(coluna, iAntiga, TLinhaDinheiro{{coluna, iNova}});
            else if (tabela == QStringLiteral("TAB_CAD_CTA"))
                TRazao(m_p).AlteraOnde(coluna, iAntiga, TLinhaDinheiro{{coluna, iNova}});
            else if (tabela == QStringLiteral("TAB_TRANSF"))
                TTransferencias(m_p).AlteraOnde(coluna, iAntiga, TLinhaDinheiro{{coluna, iNova}});
            else if (tabela == QStringLiteral("TAB_PGT_FUN"))
                TPagamentosFuncionario(m_p).PassaAConta(iAntiga, iNova);
            else if (tabela == QStringLiteral("TAB_EMPRESTIMO_FUN"))
                TEmprestimosFuncionario(m_p).AlteraOnde(coluna, iAntiga, TLinhaDinheiro{{coluna, iNova}});
            else
                ExecutaComando(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(tabela, coluna), {iNova, iAntiga});
        }
        // Deleted last, once no listed column holds the old code. A count of 0 means the row is
        // already gone, and the throw takes back the moves.
        if (ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iAntiga}) != 1)
            throw TErroBanco(s("O BANCO/CONTA foi excluído por outra estação."));
        // Handed to the unit of work before Confirma; moving 5 to 8 gives the text
        // "Origem:5;Destino:8".
        u.AposConfirmar([this, iAntiga, iNova] {
            m_p.RegistraLOG(QStringLiteral("Transf Bco/Cta"), QStringLiteral("Origem:%1;Destino:%2").arg(iAntiga).arg(iNova));
        });
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.FimAguarde();
        msg.Erro(s("Nenhuma conta foi transferida e o BANCO/CONTA foi mantido.\r") + e.Mensagem());
        return false;
    }
    msg.FimAguarde();
    msg.Informacao(s("O BANCO/CONTA foi excluído e suas contas foram transferidas com sucesso!\rO programa será finalizado."),
                   kInformacao);
    // QCoreApplication::exit only asks the event loop to end, so the function still returns true
    // to its caller.
    if (FimDoPrograma)
        FimDoPrograma();
    else
        QCoreApplication::exit(0);
    return true;
}

} // namespace ContasBancarias
