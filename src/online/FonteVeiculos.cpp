// The maker's online vehicle tables through MariaDB Connector/C. Every value travels as a bound
// parameter of a prepared statement; rows are fetched one at a time, so a large table is never
// held whole in memory.
#include "online/FonteVeiculos.h"

#include "context/DMPrincipal.h"

#include <mysql.h>

#include <QSet>

#include <algorithm>

#include <vector>

TConexaoOnline TConexaoOnline::DoPrincipal(const TDMPrincipal& principal)
{
    TConexaoOnline c;
    c.sHost = principal.sHOSTMYSQL.trimmed();
    c.sPorta = principal.sPORTAMYSQL.trimmed();
    c.sBanco = principal.sDATABASEMYSQL.trimmed();
    c.sUsuario = principal.sUSERMYSQL;
    c.sSenha = principal.sPASSWORDMYSQL;
    return c;
}

namespace {

// Seconds before an unreachable server or a stalled read gives up, so a window never hangs.
constexpr unsigned int kEsperaConexao = 10;
constexpr unsigned int kEsperaLeitura = 120;
constexpr unsigned long kBufferInicial = 256;

QString textoDe(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

// The online table has four kinds at most (CARRO, MOTO, TRUCK, GERAL): the statements take
// four kind parameters, the unused ones repeating the first, so their text never varies.
constexpr qsizetype kTiposNoMaximo = 4;

QStringList QuatroTipos(const QStringList& tipos)
{
    QStringList r = tipos.mid(0, kTiposNoMaximo);
    while (r.size() < kTiposNoMaximo)
        r << tipos.value(0);
    return r;
}

// One prepared statement, its bound text parameters and its result columns read as text.
class TComando {
public:
    explicit TComando(MYSQL* conexao) : m_stmt(mysql_stmt_init(conexao)) {}
    ~TComando()
    {
        if (m_stmt)
            mysql_stmt_close(m_stmt);
    }
    TComando(const TComando&) = delete;
    TComando& operator=(const TComando&) = delete;

    bool Executa(const QByteArray& sql, const QStringList& parametros)
    {
        if (!m_stmt)
            return false;
        if (mysql_stmt_prepare(m_stmt, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
            return false;
        if (mysql_stmt_param_count(m_stmt) != static_cast<unsigned long>(parametros.size()))
            return falha(QStringLiteral("número de parâmetros não confere"));
        m_valores.clear();
        for (const QString& p : parametros)
            m_valores.push_back(p.toUtf8());
        std::vector<MYSQL_BIND> binds(m_valores.size());
        m_tamanhos.assign(m_valores.size(), 0);
        for (size_t i = 0; i < m_valores.size(); ++i) {
            MYSQL_BIND& b = binds[i];
            b = MYSQL_BIND{};
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = m_valores[i].data();
            b.buffer_length = static_cast<unsigned long>(m_valores[i].size());
            m_tamanhos[i] = b.buffer_length;
            b.length = &m_tamanhos[i];
        }
        if (!binds.empty() && mysql_stmt_bind_param(m_stmt, binds.data()) != 0)
            return false;
        if (mysql_stmt_execute(m_stmt) != 0)
            return false;
        return ligaResultado();
    }

    // 1 with the row's values (null as a null QString), 0 at the end, -1 on an error.
    int Proxima(QStringList& valores)
    {
        const int rc = mysql_stmt_fetch(m_stmt);
        if (rc == MYSQL_NO_DATA)
            return 0;
        if (rc == 1)
            return -1;
        valores.clear();
        for (size_t i = 0; i < m_colunas.size(); ++i) {
            TColuna& c = m_colunas[i];
            if (c.nulo) {
                valores << QString();
                continue;
            }
            if (c.tamanho > c.buffer.size()) {
                // Longer than the buffer: fetch this column again whole.
                std::vector<char> inteiro(c.tamanho);
                MYSQL_BIND b{};
                unsigned long tamanho = 0;
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = inteiro.data();
                b.buffer_length = c.tamanho;
                b.length = &tamanho;
                if (mysql_stmt_fetch_column(m_stmt, &b, static_cast<unsigned int>(i), 0) != 0)
                    return -1;
                valores << QString::fromUtf8(inteiro.data(), static_cast<qsizetype>(std::min(tamanho, c.tamanho)));
                continue;
            }
            valores << QString::fromUtf8(c.buffer.data(), static_cast<qsizetype>(c.tamanho));
        }
        return 1;
    }

    QString Erro() const
    {
        if (!m_erro.isEmpty())
            return m_erro;
        return m_stmt ? textoDe(mysql_stmt_error(m_stmt)) : QStringLiteral("sem memória para o comando");
    }

private:
    struct TColuna {
        std::vector<char> buffer;
        unsigned long tamanho = 0;
        my_bool nulo = 0;
        my_bool erro = 0;
    };

    bool falha(const QString& e)
    {
        m_erro = e;
        return false;
    }

    bool ligaResultado()
    {
        MYSQL_RES* meta = mysql_stmt_result_metadata(m_stmt);
        if (!meta)
            return mysql_stmt_errno(m_stmt) == 0; // a statement without rows
        const unsigned int n = mysql_num_fields(meta);
        mysql_free_result(meta);
        m_colunas.assign(n, TColuna{});
        m_binds.assign(n, MYSQL_BIND{});
        for (unsigned int i = 0; i < n; ++i) {
            TColuna& c = m_colunas[i];
            c.buffer.assign(kBufferInicial, 0);
            MYSQL_BIND& b = m_binds[i];
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = c.buffer.data();
            b.buffer_length = kBufferInicial;
            b.length = &c.tamanho;
            b.is_null = &c.nulo;
            b.error = &c.erro;
        }
        return mysql_stmt_bind_result(m_stmt, m_binds.data()) == 0;
    }

    MYSQL_STMT* m_stmt = nullptr;
    std::vector<QByteArray> m_valores;
    std::vector<unsigned long> m_tamanhos;
    std::vector<TColuna> m_colunas;
    std::vector<MYSQL_BIND> m_binds;
    QString m_erro;
};

class TFonteVeiculosMariaDB : public IFonteVeiculos {
public:
    ~TFonteVeiculosMariaDB() override { Desconecta(); }

    bool Conecta(const TConexaoOnline& c) override
    {
        Desconecta();
        m_erro.clear();
        if (c.sHost.isEmpty())
            return falha(QStringLiteral("O endereço do servidor online não está configurado."));
        bool ok = true;
        const uint porta = c.sPorta.isEmpty() ? 0u : c.sPorta.toUInt(&ok);
        if (!ok || porta > 65535)
            return falha(QStringLiteral("Porta do servidor online inválida: ") + c.sPorta);
        m_mysql = mysql_init(nullptr);
        if (!m_mysql)
            return falha(QStringLiteral("sem memória para a conexão"));
        unsigned int espera = kEsperaConexao;
        mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &espera);
        unsigned int leitura = kEsperaLeitura;
        mysql_options(m_mysql, MYSQL_OPT_READ_TIMEOUT, &leitura);
        mysql_options(m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &leitura);
        mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        const QByteArray host = c.sHost.toUtf8(), usuario = c.sUsuario.toUtf8(), senha = c.sSenha.toUtf8(),
                         banco = c.sBanco.toUtf8();
        if (!mysql_real_connect(m_mysql, host.constData(), usuario.constData(), senha.constData(),
                                banco.isEmpty() ? nullptr : banco.constData(), porta, nullptr, 0)) {
            m_erro = textoDe(mysql_error(m_mysql));
            mysql_close(m_mysql);
            m_mysql = nullptr;
            return false;
        }
        return true;
    }

    void Desconecta() override
    {
        if (m_mysql) {
            mysql_close(m_mysql);
            m_mysql = nullptr;
        }
    }

    bool Conectada() const override { return m_mysql != nullptr; }
    QString Erro() const override { return m_erro; }

    bool MontadorasFipe(const QStringList& tipos, QStringList& montadoras) override
    {
        montadoras.clear();
        if (tipos.isEmpty())
            return true;
        if (tipos.size() > kTiposNoMaximo)
            return falha(QStringLiteral("tipos de veículo demais"));
        return le("SELECT DISTINCT MONTADORA FROM TAB_FIPE WHERE TIPO IN (?, ?, ?, ?)"
                  " AND MONTADORA IS NOT NULL AND MONTADORA <> '' ORDER BY MONTADORA",
                  QuatroTipos(tipos), [&](const QStringList& v) {
            montadoras << v.value(0);
            return true;
        });
    }

    bool ContaFipe(const QStringList& tipos, const QStringList& montadoras, qint64& total) override
    {
        total = 0;
        if (tipos.isEmpty() || montadoras.isEmpty())
            return true;
        if (tipos.size() > kTiposNoMaximo)
            return falha(QStringLiteral("tipos de veículo demais"));
        // The ticked makers are the server's own names, so they are picked out here by equal text.
        const QSet<QString> marcadas(montadoras.cbegin(), montadoras.cend());
        return le("SELECT MONTADORA, COUNT(*) FROM TAB_FIPE WHERE TIPO IN (?, ?, ?, ?) GROUP BY MONTADORA",
                  QuatroTipos(tipos), [&](const QStringList& v) {
                      if (marcadas.contains(v.value(0)))
                          total += v.value(1).toLongLong();
                      return true;
                  });
    }

    bool LeFipe(const QStringList& tipos, const QStringList& montadoras, const CadaFipe& cada) override
    {
        if (tipos.isEmpty() || montadoras.isEmpty())
            return true;
        if (tipos.size() > kTiposNoMaximo)
            return falha(QStringLiteral("tipos de veículo demais"));
        const QSet<QString> marcadas(montadoras.cbegin(), montadoras.cend());
        return le("SELECT TIPO, MONTADORA, MODELO, VERSAO FROM TAB_FIPE WHERE TIPO IN (?, ?, ?, ?) ORDER BY MONTADORA",
                  QuatroTipos(tipos), [&](const QStringList& v) {
                      if (!marcadas.contains(v.value(1)))
                          return true;
                      return cada(TLinhaFipe{v.value(0), v.value(1), v.value(2), v.value(3)});
                  });
    }

    bool MontadorasListaVec(const QString& tipo, QStringList& montadoras) override
    {
        montadoras.clear();
        return le("SELECT DISTINCT CM_MON_TAD FROM TAB_CAD_VEC WHERE CM_TIP_VEC = ? "
                  "AND CM_MON_TAD IS NOT NULL AND CM_MON_TAD <> '' ORDER BY CM_MON_TAD",
                  {tipo}, [&](const QStringList& v) {
                      montadoras << v.value(0);
                      return true;
                  });
    }

    bool ModelosListaVec(const QString& tipo, const QString& montadora, QList<TModeloOnline>& modelos) override
    {
        modelos.clear();
        return le("SELECT CM_COD_VEC, CM_VEC, CM_MON_TAD, CM_TIP_VEC FROM TAB_CAD_VEC "
                  "WHERE CM_TIP_VEC = ? AND CM_MON_TAD = ? ORDER BY CM_VEC",
                  {tipo, montadora}, [&](const QStringList& v) {
                      modelos << TModeloOnline{v.value(0).toInt(), v.value(1), v.value(2), v.value(3)};
                      return true;
                  });
    }

private:
    bool falha(const QString& e)
    {
        m_erro = e;
        return false;
    }

    // Runs the statement and hands each row on until `cada` says stop.
    bool le(const QByteArray& sql, const QStringList& parametros, const std::function<bool(const QStringList&)>& cada)
    {
        m_erro.clear();
        if (!m_mysql)
            return falha(QStringLiteral("Sem conexão com o servidor online."));
        TComando cmd(m_mysql);
        if (!cmd.Executa(sql, parametros))
            return falha(cmd.Erro());
        QStringList valores;
        for (;;) {
            const int rc = cmd.Proxima(valores);
            if (rc == 0)
                return true;
            if (rc < 0)
                return falha(cmd.Erro());
            if (!cada(valores))
                return true;
        }
    }

    MYSQL* m_mysql = nullptr;
    QString m_erro;
};

} // namespace

std::unique_ptr<IFonteVeiculos> CriaFonteVeiculosMariaDB()
{
    return std::make_unique<TFonteVeiculosMariaDB>();
}
