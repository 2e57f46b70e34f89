// New keys, generator numbers, the program-wide commit and the server's clock.
#include "shell/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Table, column and generator names are pasted into statements, so only plain identifiers pass.
bool identificadorDMPrincipalChaves(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}
constexpr int kTentativasChave = 5;
} // namespace

int TDMPrincipal::incrementaEm(QSqlDatabase db, const QString& sTabela, const QString& sCampo)
{
    if (!identificadorDMPrincipalChaves(sTabela.trimmed()) || !identificadorDMPrincipalChaves(sCampo.trimmed()))
        return -1;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT\nMAX(%1) PROXIMO\nFROM\n%2").arg(sCampo.trimmed(), sTabela.trimmed())) || !q.next())
        return -1;
    const qlonglong v = q.value(0).toLongLong();
    return v == 0 ? 1 : static_cast<int>(v + 1);
}

int TDMPrincipal::Incrementa(const QString& sTabela, const QString& sCampo)
{
    return incrementaEm(DBAUTO(), sTabela, sCampo);
}

int TDMPrincipal::IncrementaFoto(const QString& sTabela, const QString& sCampo)
{
    return incrementaEm(DBFOTO(), sTabela, sCampo);
}

int TDMPrincipal::GeraSequence(const QString& sTabela, const QString& sCampo)
{
    const QString tabela = sTabela.trimmed();
    if (!identificadorDMPrincipalChaves(sCampo.trimmed()) || (!tabela.isEmpty() && !identificadorDMPrincipalChaves(tabela)))
        return -1;
    QSqlQuery q(DBAUTO());
    // The table name only stands as an alias of RDB$DATABASE, naming what the number is for.
    if (!q.exec(QStringLiteral("SELECT\nNEXT VALUE FOR %1 PROXIMO\nFROM\nRDB$DATABASE\n%2").arg(sCampo.trimmed(), tabela)) || !q.next())
        return -1;
    const qlonglong v = q.value(0).toLongLong();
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

void TDMPrincipal::Commit()
{
    // Statements outside a unit of work are committed as they run; inside one, this commits the
    // work so far and keeps a transaction open for what follows.
    QSqlDatabase db = DBAUTO();
    if (TUnitOfWork::Aberta(db)) {
        if (!db.commit())
            throw TErroBanco(db.lastError());
        if (!db.transaction())
            throw TErroBanco(db.lastError());
    }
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
