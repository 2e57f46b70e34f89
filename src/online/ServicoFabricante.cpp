// The maker's online-service database through MariaDB Connector/C: each call on a fresh
// connection, every value a bound parameter.
#include "online/ServicoFabricante.h"

#include "online/ComandoMariaDB.h"

#include <functional>

namespace {

// Each operation follows one path: comando runs the SQL, then the rows are drained through
// lePorLinha or Proxima, or the count is taken from Afetadas. One connection (m_mysql), one
// statement (m_cmd) and one error text (m_erro) are shared by all of them, so a pointer returned
// by comando dies at the next comando or Conecta. No lock guards this state, so an instance must
// not be used from two threads at once.
class TServicoFabricanteMariaDB : public IServicoFabricante {
public:
    TServicoFabricanteMariaDB(unsigned int conexao, unsigned int leitura) { m_esperas = {conexao, leitura, true}; }
    ~TServicoFabricanteMariaDB() override { desconecta(); }

    // comando and MandaRespostas pass m_conexao itself as the argument, so desconecta must leave
    // m_conexao untouched or the reconnection would lose its own settings.
    bool Conecta(const TConexaoOnline& conexao) override
    {
        desconecta();
        // Kept even when the attempt fails, because later operations reconnect with these
        // settings.
        m_conexao = conexao;
        m_mysql = MariaDB::Conecta(conexao, m_esperas, m_erro);
        return m_mysql != nullptr;
    }
    // The operations do not clear the text when they start, so it has meaning only right after a
    // call that reported failure.
    QString Erro() const override { return m_erro; }

    bool LeVersao(const QString& sRefer, TVersaoOnline& v, bool& bAchou) override
    {
        // Cleared before the query, so a failed read or a missing row cannot leave the caller with
        // values from an earlier call.
        bAchou = false;
        v = {};
        MariaDB::TComando* cmd = comando(
            "SELECT CM_VER_SAO, CM_ONLINE, CM_NAME, CM_MD5, CM_URL_ZQV, CM_DIR_URL, CM_HOST, CM_USER, CM_SEN_NHA,"
            " CM_DIR_FTP FROM TAB_VER_SAO WHERE CM_REF_REN = ?",
            {sRefer});
        if (!cmd)
            return false;
        QStringList c;
        // Proxima gives 1 for a row, 0 at the end and a negative number on error. Only one row is
        // fetched and the query has no ORDER BY, so among several rows of one reference the server
        // decides which comes first.
        const int rc = cmd->Proxima(c);
        if (rc < 0) {
            m_erro = cmd->Erro();
            return false;
        }
        if (rc == 0)
            return true;
        bAchou = true;
        // The fields are filled by position, so the SELECT list and the member order of
        // TVersaoOnline must change together.
        v = TVersaoOnline{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                          c.value(5), c.value(6), c.value(7), c.value(8), c.value(9)};
        return true;
    }

    qint64 MandaVersao(const QString& sLogin, const QString& sCodCliAdm, const QString& sVersao) override
    {
        MariaDB::TComando* cmd = comando("UPDATE TAB_CLI_ADM SET CM_VER_SAO = ?, CM_DAT_ULT_ACESSO = NOW()"
                                         " WHERE CM_LOGIN = ? AND CM_COD_CLI_ADM = ?",
                                         {sVersao, sLogin, sCodCliAdm});
        // Zero is not a failure: it is also the answer when no row has that login and code.
        return cmd ? cmd->Afetadas() : -1;
    }

    // A single query with OR gives a message once even if it matches both by code and by login.
    // With an unusable customer code the first condition matches nothing, while the "ALL" rows and
    // those of the login still come.
    bool LeMensagens(const QString& sCodCliAdm, const QString& sLogin, QList<TMensagemOnline>& mensagens) override
    {
        mensagens.clear();
        MariaDB::TComando* cmd = comando(
            "SELECT CM_COD_MSG, CM_MSG_LIDA, CM_DAT_MSG, CM_ASU_NTO, CM_MSG_MKT, CM_URL_MKT, CM_MSG FROM TAB_MSG_CLI_SIST"
            " WHERE CM_COD_CLI_ADM = ? OR CM_LOGIN = 'ALL' OR CM_LOGIN_HOME = ? ORDER BY CM_COD_MSG DESC",
            {codigo(sCodCliAdm), sLogin});
        return cmd && lePorLinha(*cmd, [&](const QStringList& c) {
            bool ok = false;
            const int cod = c.value(0).toInt(&ok);
            // A code that is not a number stops the whole read and makes the call false. The list
            // then still holds the rows before it, so it is complete only when the call returns
            // true.
            if (!ok)
                return false;
            mensagens << TMensagemOnline{cod, c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6)};
            return true;
        });
    }

    qint64 MarcaComoLida(int iCodMsg, const QString& sCodCliAdm, const QString& sLogin) override
    {
        // The parameters follow the order of the placeholders: message code first, then the two of
        // kDaInstalacao. That condition has no "ALL" arm, unlike the query of LeMensagens.
        return afetadas("UPDATE TAB_MSG_CLI_SIST SET CM_MSG_LIDA = 'S' WHERE CM_COD_MSG = ?" + kDaInstalacao,
                        {QString::number(iCodMsg), codigo(sCodCliAdm), sLogin});
    }

    qint64 ApagaMensagem(int iCodMsg, const QString& sCodCliAdm, const QString& sLogin) override
    {
        // The parentheses inside kDaInstalacao matter most here: AND binds tighter than OR, so
        // without them the DELETE would remove every message of the login, whatever its code.
        return afetadas("DELETE FROM TAB_MSG_CLI_SIST WHERE CM_COD_MSG = ?" + kDaInstalacao,
                        {QString::number(iCodMsg), codigo(sCodCliAdm), sLogin});
    }

    bool LeConsentimento(const QString& sLogin, const QString& sCodCliAdm, TConsentimentoOnline& c, bool& bAchou) override
    {
        bAchou = false;
        c = {};
        QByteArray sql = "SELECT CM_SITU_AR, CM_NOME_AUT_AR, CM_CPF_AUT_AR, CM_DAT_AUT_AR, CM_NOME_NAUT_AR,"
                         " CM_CPF_NAUT_AR, CM_DAT_NAUT_AR FROM TAB_CLI_ADM WHERE CM_LOGIN = ?";
        QStringList parametros{sLogin};
        // With no customer code known the login alone selects the row. The placeholder and its
        // value are added together, so their numbers stay equal.
        if (!sCodCliAdm.trimmed().isEmpty()) {
            sql += " AND CM_COD_CLI_ADM = ?";
            parametros << sCodCliAdm.trimmed();
        }
        MariaDB::TComando* cmd = comando(sql, parametros);
        return cmd && lePorLinha(*cmd, [&](const QStringList& v) {
            // Only the first row is kept. The reading still goes on to the end, so an error on a
            // later row makes the call false.
            if (!bAchou)
                c = TConsentimentoOnline{v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6)};
            bAchou = true;
            return true;
        });
    }

    qint64 GravaConsentimento(bool bAutoriza, const QString& sLogin, const QString& sCodCliAdm, const QString& sNome,
                              const QString& sCPF, const QString& sData) override
    {
        // Grant and revocation write to separate columns, so each leaves the name, CPF and date of
        // the other in place. Both texts take name, CPF and date in that order, which lets one
        // parameter list serve the two.
        const QByteArray sql = bAutoriza ? "UPDATE TAB_CLI_ADM SET CM_SITU_AR = 'AUTORIZADO', CM_NOME_AUT_AR = ?,"
                                           " CM_CPF_AUT_AR = ?, CM_DAT_AUT_AR = ?"
                                         : "UPDATE TAB_CLI_ADM SET CM_SITU_AR = 'NAO AUTORIZADO', CM_NOME_NAUT_AR = ?,"
                                           " CM_CPF_NAUT_AR = ?, CM_DAT_NAUT_AR = ?";
        return afetadas(sql + " WHERE CM_LOGIN = ? AND CM_COD_CLI_ADM = ?", {sNome, sCPF, sData, sLogin, sCodCliAdm});
    }

    bool LeEnquete(int iCodEqt, TEnqueteOnline& e, bool& bAchou) override
    {
        bAchou = false;
        e = {};
        // Set before any read, so the code is there even when bAchou stays false.
        e.iCodigo = iCodEqt;
        const QStringList cod{QString::number(iCodEqt)};
        MariaDB::TComando* cmd = comando("SELECT CM_DAT_EQT, CM_TIT_ULO FROM TAB_CAD_EQT WHERE CM_COD_EQT = ?", cod);
        // Each result is drained before the next comando, which destroys the statement the rows
        // come from.
        if (!cmd || !lePorLinha(*cmd, [&](const QStringList& v) {
                bAchou = true;
                e.sData = v.value(0);
                e.sTitulo = v.value(1);
                return true;
            }))
            return false;
        cmd = comando("SELECT CM_COD_PERG, CM_PER_GNT, CM_TIPO, CM_OUTROS FROM TAB_PERG_EQT WHERE CM_COD_EQT = ?"
                      " ORDER BY CM_COD_PERG",
                      cod);
        if (!cmd || !lePorLinha(*cmd, [&](const QStringList& v) {
                bool ok = false;
                e.perguntas << TEnqueteOnline::TPergunta{v.value(0).toInt(&ok), v.value(1), v.value(2), v.value(3)};
                return ok;
            }))
            return false;
        cmd = comando("SELECT CM_COD_RESP_PERG, CM_COD_PERG, CM_DES_CRI, CM_TIPO, CM_VALOR_RESP, CM_ALT_URA"
                      " FROM TAB_RESP_PERG WHERE CM_COD_EQT = ? ORDER BY CM_COD_RESP_PERG",
                      cod);
        return cmd && lePorLinha(*cmd, [&](const QStringList& v) {
            bool ok1 = false, ok2 = false;
            // Both codes must be numbers or the read fails, since iCodPerg is what ties an option
            // to its question. The height is treated more loosely: text that is no number becomes
            // 0.
            e.opcoes << TEnqueteOnline::TOpcao{v.value(0).toInt(&ok1), v.value(1).toInt(&ok2), v.value(2),
                                               v.value(3), v.value(4), v.value(5).toInt()};
            return ok1 && ok2;
        });
    }

    qint64 MandaRespostas(int iCodEqt, const QString& sLogin, const QString& sCodCliAdm, const QString& sData,
                          const QList<TRespostaEnquete>& respostas) override
    {
        // One transaction: the maker never holds half of a submission, nor the old answers beside the new.
        const QString cod = QString::number(iCodEqt);
        // The transaction needs one connection from start to end. It is opened here, and the
        // statements below pass bNova as false, because reconnecting between them would drop the
        // work not yet committed.
        if (!Conecta(m_conexao))
            return -1;
        if (mysql_autocommit(m_mysql, 0) != 0) {
            m_erro = MariaDB::TextoDe(mysql_error(m_mysql));
            return -1;
        }
        // comando has already copied the failure text to m_erro, so dropping the statement and
        // rolling back do not lose it for Erro().
        const auto desfaz = [this] {
            m_cmd.reset();
            if (m_mysql)
                mysql_rollback(m_mysql);
            return qint64(-1);
        };
        if (!comando("DELETE FROM TAB_CAD_RESP_EQT WHERE CM_COD_EQT = ? AND CM_LOGIN = ? AND CM_COD_CLI_ADM = ?",
                     {cod, sLogin, codigo(sCodCliAdm)}, false))
            return desfaz();
        // Three answers make one DELETE, three INSERTs and one UPDATE, and the call returns 3. An
        // empty list only deletes the old answers, leaves the counter alone and returns 0.
        for (const TRespostaEnquete& r : respostas)
            if (!comando("INSERT INTO TAB_CAD_RESP_EQT (CM_COD_EQT, CM_COD_PERG, CM_COD_CLI_ADM, CM_LOGIN, CM_DAT_ENV,"
                         " CM_RESP, CM_OUTROS) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {cod, QString::number(r.iCodPerg), codigo(sCodCliAdm), sLogin, sData, r.sResposta, r.sOutros}, false))
                return desfaz();
        // The counter rises by one per submission, not per answer. COALESCE is needed because NULL
        // + 1 stays NULL in SQL.
        if (!respostas.isEmpty()
            && !comando("UPDATE TAB_CAD_EQT SET CM_QTD_RESP = COALESCE(CM_QTD_RESP, 0) + 1 WHERE CM_COD_EQT = ?", {cod},
                        false))
            return desfaz();
        m_cmd.reset();
        if (mysql_commit(m_mysql) != 0) {
            // Read before desfaz, since the rollback is another call on the same connection and
            // replaces its error.
            m_erro = MariaDB::TextoDe(mysql_error(m_mysql));
            return desfaz();
        }
        // The failure paths leave autocommit off, which does not reach later operations because
        // they begin on a new connection.
        mysql_autocommit(m_mysql, 1);
        return respostas.size();
    }

    bool EnquetePendente(const QString& sCodCliAdm, int& iCodEnquete) override
    {
        iCodEnquete = -1;
        // The codes are collected first because the loop below runs more statements, and each one
        // replaces the result being read.
        QList<int> ofertadas;
        MariaDB::TComando* cmd = comando("SELECT CM_COD_ENQUETE FROM TAB_CTR_ENQUETE_CLI WHERE CM_ONLINE = 'S'"
                                         " AND (CM_COD_CLI_ADM = ? OR CM_COD_CLI_ADM = 'ALL')",
                                         {sCodCliAdm});
        if (!cmd || !lePorLinha(*cmd, [&](const QStringList& v) {
                bool ok = false;
                ofertadas << v.value(0).toInt(&ok);
                return ok;
            }))
            return false;
        for (int cod : std::as_const(ofertadas)) {
            bool bTem = false, bIniciada = false;
            cmd = comando("SELECT CM_STA_TUS FROM TAB_ENQUETE_CLI WHERE CM_COD_CLI_ADM = ? AND CM_COD_ENQUETE = ?",
                          {sCodCliAdm, QString::number(cod)});
            if (!cmd || !lePorLinha(*cmd, [&](const QStringList& v) {
                    bIniciada = !bTem && v.value(0) == QLatin1String("INICIADA");
                    bTem = true;
                    return true;
                }))
                return false;
            // A survey is offered when the customer has no row for it or the row says "INICIADA".
            // With 7 and 9 offered, 7 "FINALIZADA" and 9 without a row, the answer is 9. If none
            // qualifies, the code stays -1 and the call is still true.
            if (!bTem || bIniciada) {
                iCodEnquete = cod;
                return true;
            }
        }
        return true;
    }

    qint64 EncerraEnquete(const QString& sCodCliAdm, int iCodEnquete) override
    {
        const QStringList chave{sCodCliAdm.trimmed(), QString::number(iCodEnquete)};
        qint64 linhas = 0;
        // An UPDATE that reports 0 could mean no row or a row already finished, so the count is
        // what chooses between UPDATE and INSERT.
        MariaDB::TComando* cmd =
            comando("SELECT COUNT(*) FROM TAB_ENQUETE_CLI WHERE CM_COD_CLI_ADM = ? AND CM_COD_ENQUETE = ?", chave);
        if (!cmd || !lePorLinha(*cmd, [&](const QStringList& v) {
                bool ok = false;
                linhas = v.value(0).toLongLong(&ok);
                return ok;
            }))
            return -1;
        // The server counts only changed rows: a row already finished counts as written.
        if (linhas > 0) {
            const qint64 n = afetadas("UPDATE TAB_ENQUETE_CLI SET CM_STA_TUS = 'FINALIZADA' WHERE CM_COD_CLI_ADM = ?"
                                      " AND CM_COD_ENQUETE = ?",
                                      chave);
            // One row already "FINALIZADA" gives n = 0 and linhas = 1, and the call returns 1.
            return n < 0 ? -1 : linhas;
        }
        return afetadas("INSERT INTO TAB_ENQUETE_CLI (CM_COD_CLI_ADM, CM_COD_ENQUETE, CM_STA_TUS) VALUES (?, ?, 'FINALIZADA')",
                        chave);
    }

private:
    // Only the installation's own rows: its customer code or its login.
    inline static const QByteArray kDaInstalacao = " AND (CM_COD_CLI_ADM = ? OR CM_LOGIN_HOME = ?)";

    // A code that is no number matches no row ("-1").
    static QString codigo(const QString& sCodCliAdm)
    {
        bool ok = false;
        // " 42 " becomes "42" and "007" becomes "7", while "", "abc", "0" and "-5" all become
        // "-1".
        const int c = sCodCliAdm.trimmed().toInt(&ok);
        return ok && c > 0 ? QString::number(c) : QStringLiteral("-1");
    }

    // Each row to cada, which turns down a broken one; false with Erro() then or on a read error.
    bool lePorLinha(MariaDB::TComando& cmd, const std::function<bool(const QStringList&)>& cada)
    {
        QStringList c;
        int rc = 0;
        // Rows go to cada as they arrive, so what it stored before a failure stays with the
        // caller.
        while ((rc = cmd.Proxima(c)) == 1)
            if (!cada(c)) {
                m_erro = QStringLiteral("Linha inválida no servidor online: ") + c.join(QLatin1Char('|'));
                return false;
            }
        if (rc < 0)
            m_erro = cmd.Erro();
        return rc == 0;
    }

    qint64 afetadas(const QByteArray& sql, const QStringList& parametros)
    {
        // Minus one means the statement did not run, zero that it ran and changed nothing.
        MariaDB::TComando* cmd = comando(sql, parametros);
        return cmd ? cmd->Afetadas() : -1;
    }

    // The statement run on a fresh connection (each operation starts on one), or with bNova false
    // on the one a transaction holds; null with Erro().
    MariaDB::TComando* comando(const QByteArray& sql, const QStringList& parametros, bool bNova = true)
    {
        // The old statement is closed before its connection can be replaced.
        m_cmd.reset();
        // A null m_mysql is not retried here: after a failed connection the operations that come
        // through this branch keep failing until Conecta succeeds.
        if (bNova && m_mysql && !Conecta(m_conexao))
            return nullptr;
        if (!m_mysql) {
            m_erro = QStringLiteral("Sem conexão com o servidor online.");
            return nullptr;
        }
        m_cmd = std::make_unique<MariaDB::TComando>(m_mysql);
        if (!m_cmd->Executa(sql, parametros)) {
            // The text is copied first because the reset destroys the object that holds it.
            m_erro = m_cmd->Erro();
            m_cmd.reset();
            return nullptr;
        }
        return m_cmd.get();
    }
    void desconecta()
    {
        // The statement must go before mysql_close, as it works on that connection. Nulling the
        // pointer afterwards lets this run again from the destructor or the next Conecta.
        m_cmd.reset();
        if (m_mysql) {
            mysql_close(m_mysql);
            m_mysql = nullptr;
        }
    }

    MariaDB::TEsperas m_esperas;
    TConexaoOnline m_conexao;
    // Owned here and closed only by desconecta; null means not connected.
    MYSQL* m_mysql = nullptr;
    std::unique_ptr<MariaDB::TComando> m_cmd;
    QString m_erro;
};

} // namespace

// The object comes back unconnected, so the caller must call Conecta before asking for anything.
std::unique_ptr<IServicoFabricante> CriaServicoFabricanteMariaDB(unsigned int iEsperaConexao, unsigned int iEsperaLeitura)
{
    return std::make_unique<TServicoFabricanteMariaDB>(iEsperaConexao, iEsperaLeitura);
}
