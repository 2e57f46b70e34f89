// New keys, generator numbers and the server's clock.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
// Table, column and generator names are pasted into statements, so only plain identifiers pass.
bool identificadorDMPrincipalChaves(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}
constexpr int kTentativasChave = 5;
// A number asked on a connection that is gone (the server restarted): passed on, so the save that
// asked for it says the connection was lost and is to be repeated, instead of a number refused for
// no reason it can tell, or one worked out another way on the connection attached again.
void passaConexaoPerdida(const QSqlQuery& q)
{
    if (q.lastError().type() == QSqlError::ConnectionError)
        throw TErroBanco(q.lastError());
}
// Where a connection keeps which generator serves a table's key. Unquoted names are upper case in
// the catalogue.
QString cacheGeradorDMPrincipalChaves(const QSqlDatabase& db, const QString& tabela, const QString& campo)
{
    return db.connectionName() + QLatin1Char('|') + tabela.toUpper() + QLatin1Char('|') + campo.toUpper();
}
} // namespace

QString TDMPrincipal::geradorDaChave(QSqlDatabase db, const QString& sTabela, const QString& sCampo)
{
    // Known per connection: the catalogue is read once per table, not on every save. A table
    // without a generator is asked again the next time.
    const QString chave = cacheGeradorDMPrincipalChaves(db, sTabela, sCampo);
    const auto it = m_geradoresChave.constFind(chave);
    if (it != m_geradoresChave.cend())
        return *it;
    const QString gerador = GeradoresChave::Nome(db, sTabela, sCampo);
    if (gerador.isEmpty())
        return {};
    m_geradoresChave.insert(chave, gerador);
    return gerador;
}

int TDMPrincipal::incrementaEm(QSqlDatabase db, const QString& sTabela, const QString& sCampo, bool bToma)
{
    const QString tabela = sTabela.trimmed(), campo = sCampo.trimmed();
    if (!identificadorDMPrincipalChaves(tabela) || !identificadorDMPrincipalChaves(campo))
        return -1;
    const QString gerador = geradorDaChave(db, tabela, campo);
    if (!gerador.isEmpty()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(gerador).arg(bToma ? 1 : 0)) && q.next())
            return static_cast<int>(q.value(0).toLongLong() + (bToma ? 0 : 1));
        passaConexaoPerdida(q);
        // The generator is gone (another database under this connection): the catalogue is read again next time.
        m_geradoresChave.remove(cacheGeradorDMPrincipalChaves(db, tabela, campo));
    }
    // No generator serves the table (it should not happen): one above the largest key.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT\nMAX(%1) PROXIMO\nFROM\n%2").arg(campo, tabela)) || !q.next()) {
        passaConexaoPerdida(q);
        return -1;
    }
    const qlonglong v = q.value(0).toLongLong();
    return v == 0 ? 1 : static_cast<int>(v + 1);
}

void TDMPrincipal::avancaGerador(QSqlDatabase db, const QString& sTabela, const QString& sCampo)
{
    const QString tabela = sTabela.trimmed(), campo = sCampo.trimmed();
    if (!identificadorDMPrincipalChaves(tabela) || !identificadorDMPrincipalChaves(campo))
        return;
    const QString gerador = geradorDaChave(db, tabela, campo);
    if (gerador.isEmpty())
        return;
    // Forward only: a station taking a number meanwhile moves it further, never back. The engine
    // works out a selected value as it is fetched.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT GEN_ID(%1, MAXVALUE(COALESCE((SELECT MAX(%2) FROM %3), 0) - GEN_ID(%1, 0), 0)) FROM RDB$DATABASE")
               .arg(gerador, campo, tabela)))
        q.next();
}

int TDMPrincipal::Incrementa(const QString& sTabela, const QString& sCampo)
{
    return incrementaEm(DBAUTO(), sTabela, sCampo, true);
}

int TDMPrincipal::IncrementaFoto(const QString& sTabela, const QString& sCampo)
{
    return incrementaEm(DBFOTO(), sTabela, sCampo, true);
}

int TDMPrincipal::ProximaChave(const QString& sTabela, const QString& sCampo)
{
    return incrementaEm(DBAUTO(), sTabela, sCampo, false);
}

int TDMPrincipal::GeraSequence(const QString& sTabela, const QString& sCampo)
{
    const QString tabela = sTabela.trimmed();
    if (!identificadorDMPrincipalChaves(sCampo.trimmed()) || (!tabela.isEmpty() && !identificadorDMPrincipalChaves(tabela)))
        return -1;
    QSqlQuery q(DBAUTO());
    // The table name only stands as an alias of RDB$DATABASE, naming what the number is for.
    // The number handed out is one above the generator's next value. A generator that also
    // serves a table's keys through Incrementa (TAB_GER_CHV; the payment keys of GEN_COD_PGT) is
    // moved on to that number itself, as Incrementa leaves it at the key it gave: left one below,
    // the next Incrementa would hand out the same key again before the row is stored.
    q.prepare(QStringLiteral("SELECT\nGEN_ID(%1, IIF(EXISTS (SELECT 1 FROM TAB_GER_CHV WHERE CM_NOM_GER = :GER1), 2, 1)) PROXIMO,\n"
                             "IIF(EXISTS (SELECT 1 FROM TAB_GER_CHV WHERE CM_NOM_GER = :GER2), 1, 0) CHAVE\nFROM\nRDB$DATABASE\n%2")
                  .arg(sCampo.trimmed(), tabela));
    q.bindValue(QStringLiteral(":GER1"), sCampo.trimmed().toUpper());
    q.bindValue(QStringLiteral(":GER2"), sCampo.trimmed().toUpper());
    if (!q.exec() || !q.next()) {
        passaConexaoPerdida(q);
        return -1;
    }
    const qlonglong v = q.value(0).toLongLong();
    if (q.value(1).toInt() == 1)
        return static_cast<int>(v); // the generator's next value plus one, where it now stands
    return v == 0 ? 1 : static_cast<int>(v + 1);
}

int TDMPrincipal::Generator(const QString& sNomGen)
{
    if (!identificadorDMPrincipalChaves(sNomGen.trimmed()))
        throw TErroBanco(QStringLiteral("Nome de generator inválido: ") + sNomGen);
    QSqlQuery q(DBAUTO());
    Executa(q, QStringLiteral("select GEN_ID(%1,1) from rdb$database").arg(sNomGen.trimmed()));
    if (!q.next())
        throw TErroBanco(q.lastError());
    return static_cast<int>(q.value(0).toLongLong());
}

bool TDMPrincipal::ErroChaveDuplicada(const QString& codigoNativo, const QString& texto)
{
    // QIBASE gives the SQLCODE as the native code: -803 is a duplicate in a primary key, a unique
    // constraint or a unique index. The texts cover errors that come without the code.
    return codigoNativo == QLatin1String("-803")
        || texto.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}

int TDMPrincipal::PostaIncrementa(const QString& sTabela, const QString& sCampo, const PostaComChave& post, QString* erro)
{
    const QString naoSalvou = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");
    int recusada = 0;
    bool houveRecusa = false;
    for (int tentativa = 0; tentativa < kTentativasChave; ++tentativa) {
        int chave = Incrementa(sTabela, sCampo);
        if (chave == -1)
            break;
        // Inside a unit of work the transaction may not see the row that took the key, and the
        // largest key read again would be the same: never offer a refused key twice.
        if (houveRecusa && chave <= recusada)
            chave = recusada + 1;
        QString e;
        bool duplicada = false;
        if (post(chave, e, duplicada))
            return chave;
        if (!duplicada) {
            if (erro)
                *erro = e;
            return -1;
        }
        // A key posted by hand or by a script is past the generator: move it past the largest key.
        avancaGerador(DBAUTO(), sTabela, sCampo);
        recusada = chave;
        houveRecusa = true;
    }
    if (erro)
        *erro = naoSalvou;
    return -1;
}

int TDMPrincipal::InsereIncrementa(const QString& sTabela, const QString& sCampo, const QString& sql,
                                   const QVariantMap& parametros, QString* erro)
{
    return PostaIncrementa(
        sTabela, sCampo,
        [&](int chave, QString& e, bool& duplicada) {
            QSqlQuery q(DBAUTO());
            q.prepare(sql);
            q.bindValue(QStringLiteral(":CHAVE"), chave);
            for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            if (q.exec())
                return true;
            e = TErroBanco::texto(q.lastError());
            duplicada = ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
            return false;
        },
        erro);
}

int TDMPrincipal::InsereLinhaIncrementa(const QString& sTabela, const QString& sCampo, const QVariantMap& valores,
                                        QString* erro)
{
    QStringList colunas, parametros;
    bool nomesValidos = identificadorDMPrincipalChaves(sTabela) && identificadorDMPrincipalChaves(sCampo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        nomesValidos = nomesValidos && identificadorDMPrincipalChaves(it.key());
        colunas << it.key();
        parametros << QLatin1Char(':') + it.key();
    }
    if (!nomesValidos) {
        if (erro)
            *erro = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");
        return -1;
    }
    return InsereIncrementa(sTabela, sCampo,
                            QStringLiteral("INSERT INTO %1 (%2%3) VALUES (:CHAVE%4)")
                                .arg(sTabela, sCampo, colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", ")),
                                     parametros.isEmpty() ? QString() : QStringLiteral(", ") + parametros.join(QStringLiteral(", "))),
                            valores, erro);
}

QDateTime TDMPrincipal::DataHoraServidor()
{
    QSqlQuery q(DBAUTO());
    if (q.exec(QStringLiteral("select current_timestamp DATAHORA,\ncurrent_date DATA,\ncurrent_time HORA from RDB$DATABASE")) && q.next())
        return q.value(0).toDateTime();
    return QDateTime::currentDateTime();
}

QDate TDMPrincipal::DataServidor()
{
    QSqlQuery q(DBAUTO());
    if (q.exec(QStringLiteral("select current_timestamp DATAHORA,\ncurrent_date DATA,\ncurrent_time HORA from RDB$DATABASE")) && q.next())
        return q.value(1).toDate();
    return QDate::currentDate();
}

QDateTime TDMPrincipal::HoraServidor()
{
    QSqlQuery q(DBAUTO());
    if (q.exec(QStringLiteral("select current_timestamp DATAHORA,\ncurrent_date DATA,\ncurrent_time HORA from RDB$DATABASE")) && q.next())
        return QDateTime(QDate(1899, 12, 30), q.value(2).toTime()); // a time of day, on the zero date
    return QDateTime::currentDateTime();
}
