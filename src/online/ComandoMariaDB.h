#pragma once
// The MariaDB client (Connector/C) as the online folder's classes use it: a connection with
// time-outs and TLS always, the server verified (the installation's CA, else the system's store),
// and one prepared statement whose every value is a bound parameter and whose columns are read as
// text. Included by .cpp files only.
#include "online/FonteVeiculos.h"

#include <mysql.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace MariaDB {

// Seconds before an unreachable server or a stalled read gives up.
struct TEsperas {
    unsigned int conexao = 10;
    unsigned int leitura = 120;
    // An UPDATE counts the rows it matched, not only those whose values changed.
    bool bLinhasEncontradas = false;
};

// The connection, or null with the client's reason in erro.
MYSQL* Conecta(const TConexaoOnline& c, const TEsperas& esperas, QString& erro);

QString TextoDe(const char* s);

// Columns are read into this much first; a longer value is fetched again whole.
constexpr unsigned long kBufferInicial = 256;

// One prepared statement, its bound text parameters and its result columns read as text.
class TComando {
public:
    explicit TComando(MYSQL* conexao) : m_stmt(mysql_stmt_init(conexao)) {}
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 Afetadas() const { return m_stmt ? static_cast<qint64>(mysql_stmt_affected_rows(m_stmt)) : 0; }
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
        return m_stmt ? TextoDe(mysql_stmt_error(m_stmt)) : QStringLiteral("sem memória para o comando");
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

} // namespace MariaDB
