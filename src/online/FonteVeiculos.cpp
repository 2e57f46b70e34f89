// The maker's online vehicle tables through MariaDB Connector/C. Every value travels as a bound
// parameter of a prepared statement; rows are fetched one at a time, so a large table is never
// held whole in memory.
#include "online/FonteVeiculos.h"

#include "core/Instalacao.h"

#include "context/DMPrincipal.h"

#include "online/ComandoMariaDB.h"

#include <QSet>

#include <algorithm>

#include <vector>

// Host, port and database are trimmed, so a host setting of blanks alone becomes empty and is
// refused by Conecta. User and password are copied exactly as they stand, because a space there
// may belong to the credential. The authority file comes from the installation settings, not from
// `principal`.
TConexaoOnline TConexaoOnline::DoPrincipal(const TDMPrincipal& principal)
{
    TConexaoOnline c;
    c.sHost = principal.sHOSTMYSQL.trimmed();
    c.sPorta = principal.sPORTAMYSQL.trimmed();
    c.sBanco = principal.sDATABASEMYSQL.trimmed();
    c.sUsuario = principal.sUSERMYSQL;
    c.sSenha = principal.sPASSWORDMYSQL;
    c.sCA = Instalacao::Config(QStringLiteral("Online/MysqlCA")).toString().trimmed();
    return c;
}

namespace {

// The online table has four kinds at most (CARRO, MOTO, TRUCK, GERAL): the statements take
// four kind parameters, the unused ones repeating the first, so their text never varies.
constexpr qsizetype kTiposNoMaximo = 4;

// Pads by repeating the first kind: {CARRO, MOTO} becomes {CARRO, MOTO, CARRO, CARRO}. A value
// repeated inside IN matches the same rows once, so counts don't change. Callers rule out empty
// lists, which would give four null strings, and lists above four, which mid() would cut.
QStringList QuatroTipos(const QStringList& tipos)
{
    QStringList r = tipos.mid(0, kTiposNoMaximo);
    while (r.size() < kTiposNoMaximo)
        r << tipos.value(0);
    return r;
}

// Owns a single client handle. The five reads differ in their statement and in what they do with a
// row; the connection check, the fetch loop and the error text are all in le().
class TFonteVeiculosMariaDB : public IFonteVeiculos {
public:
    ~TFonteVeiculosMariaDB() override { Desconecta(); }

    bool Conecta(const TConexaoOnline& c) override
    {
        // An earlier connection is closed first, since the assignment below would otherwise lose
        // its handle.
        Desconecta();
        m_erro.clear();
        if (c.sHost.isEmpty())
            return falha(QStringLiteral("O endereço do servidor online não está configurado."));
        m_mysql = MariaDB::Conecta(c, MariaDB::TEsperas{}, m_erro);
        return m_mysql != nullptr;
    }

    void Desconecta() override
    {
        // The null check lets this run repeatedly: Conecta calls it before the first connection
        // and the destructor calls it again after an explicit Desconecta.
        if (m_mysql) {
            mysql_close(m_mysql);
            m_mysql = nullptr;
        }
    }

    bool Conectada() const override { return m_mysql != nullptr; }
    QString Erro() const override { return m_erro; }

    bool MontadorasFipe(const QStringList& tipos, QStringList& montadoras) override
    {
        // Cleared before any exit, so old makers never survive a failed read. With no kinds the
        // answer is an empty list and success, even without a connection.
        montadoras.clear();
        if (tipos.isEmpty())
            return true;
        // Refused here because QuatroTipos would silently drop the fifth kind.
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
        // The total adds up the groups of the ticked makers: with FIAT 120, FORD 80 and FIAT alone
        // ticked it ends at 120. An empty selection counts as zero without asking the server.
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
                      // Rows of makers not ticked still arrive from the server and are dropped
                      // here; true means go on to the next row.
                      if (!marcadas.contains(v.value(1)))
                          return true;
                      // The consumer's answer goes straight to le(), so its false ends the read
                      // and LeFipe still returns true. The row is a temporary: a consumer that
                      // needs it later must copy it.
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
                      // The positions follow the SELECT's column order, so both must change
                      // together. A code that isn't a number becomes 0.
                      modelos << TModeloOnline{v.value(0).toInt(), v.value(1), v.value(2), v.value(3)};
                      return true;
                  });
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement.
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
        MariaDB::TComando cmd(m_mysql);
        if (!cmd.Executa(sql, parametros))
            return falha(cmd.Erro());
        QStringList valores;
        for (;;) {
            // Zero is the end of the rows, a negative value a failure, and a positive one a row
            // now in `valores`.
            const int rc = cmd.Proxima(valores);
            if (rc == 0)
                return true;
            if (rc < 0)
                return falha(cmd.Erro());
            // A stop asked for by the consumer counts as success and leaves m_erro empty.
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
