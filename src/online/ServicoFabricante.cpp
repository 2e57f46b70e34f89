// The maker's online-service database through MariaDB Connector/C: each call on a fresh
// connection, every value a bound parameter.
#include "online/ServicoFabricante.h"

#include "online/ComandoMariaDB.h"

namespace {

class TServicoFabricanteMariaDB : public IServicoFabricante {
public:
    TServicoFabricanteMariaDB(unsigned int conexao, unsigned int leitura) { m_esperas = {conexao, leitura, true}; }
    ~TServicoFabricanteMariaDB() override { desconecta(); }

    bool Conecta(const TConexaoOnline& conexao) override
    {
        desconecta();
        m_conexao = conexao;
        m_mysql = MariaDB::Conecta(conexao, m_esperas, m_erro);
        return m_mysql != nullptr;
    }
    QString Erro() const override { return m_erro; }

    bool LeVersao(const QString& sRefer, TVersaoOnline& v, bool& bAchou) override
    {
        bAchou = false;
        v = {};
        MariaDB::TComando* cmd = comando(
            "SELECT CM_VER_SAO, CM_ONLINE, CM_NAME, CM_MD5, CM_URL_ZQV, CM_DIR_URL, CM_HOST, CM_USER, CM_SEN_NHA,"
            " CM_DIR_FTP FROM TAB_VER_SAO WHERE CM_REF_REN = ?",
            {sRefer});
        if (!cmd)
            return false;
        QStringList c;
        const int rc = cmd->Proxima(c);
        if (rc < 0) {
            m_erro = cmd->Erro();
            return false;
        }
        if (rc == 0)
            return true;
        bAchou = true;
        v = TVersaoOnline{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                          c.value(5), c.value(6), c.value(7), c.value(8), c.value(9)};
        return true;
    }

    qint64 MandaVersao(const QString& sLogin, const QString& sCodCliAdm, const QString& sVersao) override
    {
        MariaDB::TComando* cmd = comando("UPDATE TAB_CLI_ADM SET CM_VER_SAO = ?, CM_DAT_ULT_ACESSO = NOW()"
                                         " WHERE CM_LOGIN = ? AND CM_COD_CLI_ADM = ?",
                                         {sVersao, sLogin, sCodCliAdm});
        return cmd ? cmd->Afetadas() : -1;
    }

private:
    // The statement run on a fresh connection (each operation starts on one); null with Erro().
    MariaDB::TComando* comando(const QByteArray& sql, const QStringList& parametros)
    {
        m_cmd.reset();
        if (m_mysql && !Conecta(m_conexao))
            return nullptr;
        if (!m_mysql) {
            m_erro = QStringLiteral("Sem conexão com o servidor online.");
            return nullptr;
        }
        m_cmd = std::make_unique<MariaDB::TComando>(m_mysql);
        if (!m_cmd->Executa(sql, parametros)) {
            m_erro = m_cmd->Erro();
            m_cmd.reset();
            return nullptr;
        }
        return m_cmd.get();
    }
    void desconecta()
    {
        m_cmd.reset();
        if (m_mysql) {
            mysql_close(m_mysql);
            m_mysql = nullptr;
        }
    }

    MariaDB::TEsperas m_esperas;
    TConexaoOnline m_conexao;
    MYSQL* m_mysql = nullptr;
    std::unique_ptr<MariaDB::TComando> m_cmd;
    QString m_erro;
};

} // namespace

std::unique_ptr<IServicoFabricante> CriaServicoFabricanteMariaDB(unsigned int iEsperaConexao, unsigned int iEsperaLeitura)
{
    return std::make_unique<TServicoFabricanteMariaDB>(iEsperaConexao, iEsperaLeitura);
}
