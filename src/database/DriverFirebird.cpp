// The program's QtSql driver over fbclient's classic API (see DriverFirebird.h for why).
#include "database/DriverFirebird.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"

#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fb {
const char kTextoConexaoPerdida[] = "A conexão com o servidor do banco de dados foi perdida e a operação não foi concluída. "
                                    "Repita a operação: o programa se conecta de novo ao servidor.";
const char kTextoDesfechoIncerto[] = "A conexão com o servidor do banco de dados foi perdida enquanto a operação era confirmada, e "
                                     "não foi possível saber se ela foi gravada. Confira se ela está gravada antes de repeti-la.";
} // namespace fb

namespace {

using fb::kTextoConexaoPerdida;
using fb::kTextoDesfechoIncerto;

const char kNomeDriverFirebird[] = "QUELLOXFB";
constexpr int kCharsetOctets = 1;
constexpr int kSegmentoBlob = 32 * 1024;
constexpr int kDiaJulianoBase = 2400001; // the Julian day of 17 Nov 1858, day 0 of ISC_DATE

// ---- status vectors ------------------------------------------------------------------------------

bool falhou(const ISC_STATUS* st) { return st[0] == 1 && st[1] > 0; }

// Every error code in a status vector, in order.
QList<ISC_STATUS> codigosStatus(const ISC_STATUS* st)
{
    QList<ISC_STATUS> r;
    // A statement the server failed to open reports the cause as text after its own code
    // ("Execute statement error at JStatement::open : 335544528 : database … shutdown"): that
    // code counts too, so a database shut down under a query reads as a lost connection.
    const auto causa = [&r](const char* texto, size_t n) {
        if (r.isEmpty() || (r.last() != isc_eds_statement && r.last() != isc_eds_connection) || !texto)
            return;
        bool ok = false;
        const qlonglong codigo = QByteArray(texto, qsizetype(n)).trimmed().split(' ').value(0).toLongLong(&ok);
        if (ok && codigo > 0)
            r << static_cast<ISC_STATUS>(codigo);
    };
    for (const ISC_STATUS* p = st; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds) {
            r << *p++;
        } else if (tipo == isc_arg_cstring) {
            causa(reinterpret_cast<const char*>(p[1]), size_t(p[0]));
            p += 2;
        } else if (tipo == isc_arg_string) {
            const char* texto = reinterpret_cast<const char*>(*p++);
            causa(texto, texto ? std::strlen(texto) : 0);
        } else {
            ++p; // number, interpreted, sql state, warning: one value each
        }
    }
    return r;
}

QString textoMotor(const ISC_STATUS* st)
{
    QStringList partes;
    char buf[1024];
    const ISC_STATUS* p = st;
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        partes << QString::fromUtf8(buf);
    return partes.join(QStringLiteral(" - "));
}

bool conflitoDeAtualizacao(const QList<ISC_STATUS>& c) { return c.contains(isc_update_conflict); }

// A statement that tried to write under the read-only transaction (a selectable procedure that
// writes, say): nothing was changed, and it goes again under a transaction of its own.
bool escritaNaLeitura(const ISC_STATUS* st) { return falhou(st) && codigosStatus(st).contains(isc_read_only_trans); }

// A query as the text says it: it begins with SELECT, locks no row (WITH LOCK, FOR UPDATE) and
// reads nothing that is its transaction's own: the monitoring tables (a snapshot per
// transaction), the transaction's context variables and number.
bool textoSoLeitura(const QString& sql)
{
    const QString t = sql.trimmed();
    if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return false;
    for (const char* proprio : {"WITH LOCK", "FOR UPDATE", "MON$", "RDB$SET_CONTEXT", "RDB$GET_CONTEXT", "CURRENT_TRANSACTION"})
        if (t.contains(QLatin1String(proprio), Qt::CaseInsensitive))
            return false;
    return true;
}

// A procedure's or function's source that only reads: it writes nothing (no INSERT, UPDATE,
// DELETE, MERGE, EXECUTE, generator step, autonomous transaction, event or lock), calls no other
// routine, and reads nothing that is its transaction's own (context variables, the transaction's
// number, the monitoring tables). No source (an external routine) may do anything.
bool rotinaSoLe(const QString& nome, const QVariant& fonte, const QStringList& rotinas)
{
    if (fonte.isNull())
        return false;
    QString t = fonte.toString().toUpper();
    // Comments and literals say nothing of what runs.
    static const QRegularExpression ruido(QStringLiteral("--[^\\n]*|/\\*.*?\\*/|'(?:[^']|'')*'"),
                                          QRegularExpression::DotMatchesEverythingOption);
    t.replace(ruido, QStringLiteral(" "));
    static const QRegularExpression palavra(QStringLiteral("[A-Z0-9_$]+"));
    static const QSet<QString> proibidas = {
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("MERGE"),
        QStringLiteral("EXECUTE"), QStringLiteral("GEN_ID"), QStringLiteral("NEXT"), QStringLiteral("AUTONOMOUS"),
        QStringLiteral("POST_EVENT"), QStringLiteral("LOCK"), QStringLiteral("RDB$SET_CONTEXT"),
        QStringLiteral("RDB$GET_CONTEXT"), QStringLiteral("CURRENT_TRANSACTION")};
    for (auto it = palavra.globalMatch(t); it.hasNext();) {
        const QString w = it.next().captured();
        if (proibidas.contains(w) || w.startsWith(QLatin1String("MON$")) || (w != nome && rotinas.contains(w)))
            return false;
    }
    return true;
}

// The attachment is gone (the server stopped or restarted, the network fell): nothing more can
// run on it, and the connection attaches again at its next statement outside a unit of work.
bool conexaoPerdida(const QList<ISC_STATUS>& c)
{
    for (const ISC_STATUS s : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_att_shutdown,
                               isc_shutdown})
        if (c.contains(s))
            return true;
    return false;
}

// The faults the user can act on, said in Portuguese; the others keep the engine's text.
QString textoPortugues(const QList<ISC_STATUS>& c)
{
    if (conexaoPerdida(c))
        return QString::fromUtf8(kTextoConexaoPerdida);
    if (c.contains(isc_update_conflict) || c.contains(isc_lock_timeout) || c.contains(isc_lock_conflict)
        || c.contains(isc_deadlock))
        return QString::fromUtf8("O registro está sendo alterado em outra estação. Aguarde um instante e "
                                 "tente novamente.");
    if (c.contains(isc_string_truncation))
        return QString::fromUtf8("Um texto é maior do que o seu campo no banco de dados aceita.");
    if (c.contains(isc_transliteration_failed))
        return QString::fromUtf8("O texto tem caracteres que o banco de dados não consegue guardar.");
    if (c.contains(isc_numeric_out_of_range) || (c.contains(isc_arith_except) && c.size() <= 2))
        return QString::fromUtf8("Um número está fora do intervalo que o seu campo no banco de dados aceita.");
    if (c.contains(isc_convert_error))
        return QString::fromUtf8("Um valor não está na forma que o seu campo no banco de dados aceita.");
    return {};
}

// The table and the columns the statement's parameters write, in the parameters' order, for the
// plain forms "[UPDATE OR] INSERT INTO T (a, b) VALUES (?, 1, ?)" and "UPDATE T SET a = ?, b = ?
// ...": the column of each "?" (empty where a parameter is not a column's value). The casts the
// driver puts around a long text are read as the bare parameter.
std::pair<QString, QStringList> colunasDosParametros(QString sql)
{
    static const QRegularExpression molde(QStringLiteral("CAST\\(\\? AS VARCHAR\\(\\d+\\) CHARACTER SET \\w+\\)"));
    sql.replace(molde, QStringLiteral("?"));
    static const QRegularExpression insercao(
        QStringLiteral("^\\s*(?:UPDATE\\s+OR\\s+)?INSERT\\s+INTO\\s+(\\S+)\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*?)\\)\\s*(?:MATCHING\\b|RETURNING\\b|;|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression atualizacao(QStringLiteral("^\\s*UPDATE\\s+(\\S+)\\s+SET\\s+(.*?)(?:\\s+WHERE\\s|$)"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    QStringList r;
    if (const QRegularExpressionMatch m = insercao.match(sql); m.hasMatch()) {
        const QStringList colunas = m.captured(2).split(QLatin1Char(','));
        const QStringList valores = m.captured(3).split(QLatin1Char(','));
        for (int i = 0; i < valores.size(); ++i)
            for (int k = 0; k < valores[i].count(QLatin1Char('?')); ++k)
                r << (valores[i].trimmed() == QLatin1String("?") && i < colunas.size() ? colunas[i].trimmed() : QString());
        return {m.captured(1), r};
    }
    if (const QRegularExpressionMatch u = atualizacao.match(sql); u.hasMatch()) {
        for (const QString& par : u.captured(2).split(QLatin1Char(','))) {
            const qsizetype igual = par.indexOf(QLatin1Char('='));
            const bool simples = igual > 0 && par.mid(igual + 1).trimmed() == QLatin1String("?");
            for (int k = 0; k < par.count(QLatin1Char('?')); ++k)
                r << (simples ? par.left(igual).trimmed() : QString());
        }
        return {u.captured(1), r};
    }
    return {};
}

QSqlError erroDe(const QString& acao, const ISC_STATUS* st, QSqlError::ErrorType tipo)
{
    const QList<ISC_STATUS> c = codigosStatus(st);
    const QString motor = textoMotor(st);
    const QString pt = textoPortugues(c);
    // The engine's own words stay in the driver text for the log when the Portuguese one is shown.
    // A lost attachment is a connection error whatever was being done: the driver reads that.
    return QSqlError(pt.isEmpty() ? acao : acao + QStringLiteral(" (") + motor + QLatin1Char(')'),
                     pt.isEmpty() ? motor : pt, conexaoPerdida(c) ? QSqlError::ConnectionError : tipo,
                     QString::number(isc_sqlcode(st)));
}

// A cursor the engine still holds open after it was closed again (seen while the server shuts the
// database down): nothing can be built on that attachment, so the error is a lost connection,
// the attachment is made again at the next statement and the user is told to repeat.
QSqlError erroComCursorAberto(const QSqlError& e, const ISC_STATUS* st)
{
    if (!codigosStatus(st).contains(isc_dsql_cursor_open_err))
        return e;
    return QSqlError(e.driverText(), QString::fromUtf8(kTextoConexaoPerdida), QSqlError::ConnectionError, e.nativeErrorCode());
}

QSqlError erroNosso(const QString& texto, QSqlError::ErrorType tipo = QSqlError::StatementError)
{
    return QSqlError(QStringLiteral("Valor recusado antes do envio"), texto, tipo, QStringLiteral("-802"));
}

// ---- transaction parameters ----------------------------------------------------------------------

// A read committed transaction's parameters: writing or read-only, reading the last committed
// version of a row or waiting for its writer, waiting for locks (up to kEsperaBloqueioSegundos)
// or failing at once.
QByteArray tpb(bool bEscrita, bool bVersoes, bool bEspera)
{
    QByteArray t;
    t.append(char(isc_tpb_version3));
    t.append(char(bEscrita ? isc_tpb_write : isc_tpb_read));
    t.append(char(isc_tpb_read_committed));
    t.append(char(bVersoes ? isc_tpb_rec_version : isc_tpb_no_rec_version));
    t.append(char(bEspera ? isc_tpb_wait : isc_tpb_nowait));
    if (bEspera) {
        t.append(char(isc_tpb_lock_timeout));
        t.append(char(4));
        const qint32 espera = fb::kEsperaBloqueioSegundos;
        for (int i = 0; i < 4; ++i)
            t.append(char((espera >> (8 * i)) & 0xFF));
    }
    return t;
}

QByteArray tpbEscrita() { return tpb(true, true, true); }

// Statements are compiled under a read-only read committed transaction, which the engine treats
// as committed already: it keeps no old record versions alive however long it stays open.
QByteArray tpbLeitura() { return tpb(false, true, false); }

// Whether a commit cut short was made is read without record versions and waiting: a row of a
// transaction the server is still finishing is waited for, never read as absent.
QByteArray tpbVerificacao() { return tpb(false, false, true); }

// Pruning old marks takes no row another station holds: it waits for nothing.
QByteArray tpbLimpeza() { return tpb(true, true, false); }

// ---- XSQLDA ---------------------------------------------------------------------------------------

struct TDescritor {
    std::unique_ptr<char[]> mem;
    XSQLDA* da = nullptr;
    std::vector<std::vector<char>> dados;
    std::vector<short> nulos;

    void aloca(int n)
    {
        n = std::max(n, 1);
        mem.reset(new char[XSQLDA_LENGTH(n)]);
        std::memset(mem.get(), 0, XSQLDA_LENGTH(n));
        da = reinterpret_cast<XSQLDA*>(mem.get());
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
    }
    int colunas() const { return da ? da->sqld : 0; }
    XSQLVAR& var(int i) { return da->sqlvar[i]; }
};

int tamanhoDoTipo(const XSQLVAR& v)
{
    switch (v.sqltype & ~1) {
    case SQL_VARYING: return v.sqllen + 2;
    case SQL_TEXT: return v.sqllen;
    case SQL_SHORT: return 2;
    case SQL_LONG: return 4;
    case SQL_INT64: return 8;
    case SQL_FLOAT: return 4;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return 8;
    case SQL_TIMESTAMP: return 8;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: return 4;
    case SQL_BLOB:
    case SQL_ARRAY:
    case SQL_QUAD: return 8;
    case SQL_BOOLEAN: return 1;
    default: return std::max<int>(v.sqllen, 8);
    }
}

QMetaType tipoQt(const XSQLVAR& v)
{
    const int scale = v.sqlscale;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return (v.sqlsubtype & 0xFF) == kCharsetOctets ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
    case SQL_SHORT:
    case SQL_LONG: return scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case SQL_INT64: return scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return QMetaType::fromType<double>();
    case SQL_TIMESTAMP: return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_DATE: return QMetaType::fromType<QDate>();
    case SQL_TYPE_TIME: return QMetaType::fromType<QTime>();
    case SQL_BLOB: return QMetaType::fromType<QByteArray>();
    case SQL_BOOLEAN: return QMetaType::fromType<bool>();
    default: return QMetaType::fromType<QString>();
    }
}

double potencia10(int n)
{
    double r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

ISC_DATE codificaData(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - kDiaJulianoBase); }
ISC_TIME codificaHora(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QDate decodificaData(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + kDiaJulianoBase); }
QTime decodificaHora(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

// A CHAR value comes padded to its length in bytes (four a character in UTF-8): give it back as
// long as the column is in characters.
QString textoChar(const QByteArray& bytes, int bytesPorChar, int sqllen)
{
    QString s = QString::fromUtf8(bytes);
    const int caracteres = bytesPorChar > 0 ? sqllen / bytesPorChar : sqllen;
    int fim = s.size();
    while (fim > caracteres && s.at(fim - 1) == QLatin1Char(' '))
        --fim;
    s.truncate(fim);
    return s;
}

// A null text, byte array or date bound is NULL, as every QtSql driver takes it.
bool ehNulo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    case QMetaType::QDateTime: return v.toDateTime().isNull();
    default: return false;
    }
}

bool ehTexto(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool ehInteiro(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool ehReal(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

QByteArray bytesDe(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

QString valorMostrado(const QVariant& v)
{
    if (ehReal(v))
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// Where each "?" placeholder stands in a statement, outside literals, quoted names and comments.
QList<int> posicoesDosParametros(const QString& sql)
{
    QList<int> r;
    const int n = static_cast<int>(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < n; ++i)
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int fim = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char('?')) {
            r << i;
        }
    }
    return r;
}

class TDriverFirebird;

// A prepared statement its result let go, kept by the connection for the next result that
// prepares the same text: preparing costs the engine more than most statements take to run.
struct TComandoGuardado {
    QString sql;
    isc_stmt_handle stmt = 0;
    int tipoComando = 0;
    TDescritor saida, entrada;
    std::vector<XSQLVAR> entradaDescrita;
    QSqlRecord registro;
    bool bSelect = false;
    qint64 quando = 0; // when it was let go (ms of the connection's clock)
};

// ---- the result ------------------------------------------------------------------------------------

class TResultadoFirebird : public QSqlResult {
public:
    explicit TResultadoFirebird(const TDriverFirebird* driver);
    ~TResultadoFirebird() override;

    void Esquece(); // the attachment went: its handles are no longer ours to free
    // The first column of every row of a query (none when it fails).
    QVariantList PrimeiraColuna(const QString& sql)
    {
        QVariantList l;
        if (reset(sql))
            while (fetchNext())
                l << data(0);
        return l;
    }
    // The first two columns of every row.
    QList<std::pair<QVariant, QVariant>> DuasColunas(const QString& sql)
    {
        QList<std::pair<QVariant, QVariant>> l;
        if (reset(sql))
            while (fetchNext())
                l << std::pair{data(0), data(1)};
        return l;
    }
    bool Descreve(const QString& sql, QSqlRecord& rec)
    {
        if (!prepare(sql))
            return false;
        rec = m_registro;
        return true;
    }

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString& sql) override;
    bool prepare(const QString& sql) override;
    bool exec() override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    int size() override { return -1; }
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;
    QVariant handle() const override { return QVariant(); }
    void setLastError(const QSqlError& e) override;
    // Values bound through QtSql, or a new text prepared, take the place of those set directly.
    bool savePrepare(const QString& sql) override
    {
        m_bDiretos = false;
        return QSqlResult::savePrepare(sql);
    }
    void bindValue(int pos, const QVariant& val, QSql::ParamType type) override
    {
        m_bDiretos = false;
        QSqlResult::bindValue(pos, val, type);
    }
    void bindValue(const QString& marca, const QVariant& val, QSql::ParamType type) override
    {
        m_bDiretos = false;
        QSqlResult::bindValue(marca, val, type);
    }

public:
    // The values of the next executions, in order, bypassing QtSql's binding (fb::DefineValores).
    void DefineValores(const QVariantList& valores)
    {
        m_valoresDiretos = valores;
        m_bDiretos = true;
    }

private:
    QVariantList valoresLigados() const { return m_bDiretos ? m_valoresDiretos : boundValues(); }
    // A string-truncation failure with the column whose text was too long, when it can be told.
    QSqlError comCampoExcedido(const QSqlError& e) const;
    TDriverFirebird* drv() const;
    void liberaComando();
    // The statement kept by the connection for the text, adopted; false when it has none.
    bool adotaGuardado(const QString& sql);
    void fechaCursor();
    void terminaTransacaoLocal(bool confirma);
    bool proximaLinha(); // reads one row from the cursor into m_linhas / m_atual
    bool leLinha(QList<QVariant>& linha);
    // A query outside a unit of work reads in the connection's read-only transaction, which
    // costs nothing to start or end, instead of one of its own.
    bool leNaTransacaoDeLeitura() const;
    QVariant valorColuna(int i);
    bool preparaParametros(isc_tr_handle* tr, QString& erro);
    bool leBlob(const ISC_QUAD& id, QByteArray& saida);
    bool alargaTextosLongos();
    bool gravaBlob(isc_tr_handle* tr, const QByteArray& dados, ISC_QUAD& id);

    isc_stmt_handle m_stmt = 0;
    QString m_sql;
    QString m_sqlComando;  // the text m_stmt was prepared from
    bool m_bFalhou = false; // the statement's last execution failed: not kept for reuse
    bool m_alargado = false;
    int m_tipoComando = 0;
    TDescritor m_saida;
    TDescritor m_entrada;
    std::vector<XSQLVAR> m_entradaDescrita; // the parameters as the engine described them
    isc_tr_handle m_trLocal = 0;            // the statement's own transaction outside a unit
    isc_tr_handle m_trExec = 0;             // the transaction the last execution ran in
    bool m_bNaLeitura = false;              // it ran in the connection's read-only transaction
    bool m_bEscreveuLocal = false;          // it may have written in its own transaction
    int m_afetadas = -1;                    // the rows it changed, when counted before its commit
    int contaAfetadas(ISC_STATUS* st);
    bool m_cursorAberto = false;
    bool m_fimCursor = false;
    QList<QList<QVariant>> m_linhas; // rows read so far (all of them unless forward only)
    QList<QVariant> m_atual;         // the current row of a forward-only query
    int m_lidas = 0;                 // rows read from the cursor
    // The first row, read by the execution itself (so a connection lost as the rows begin fails
    // the statement), until the first fetch takes it.
    QList<QVariant> m_adiantada;
    bool m_bAdiantada = false;
    QSqlRecord m_registro;
    ISC_STATUS_ARRAY m_st{};
    QVariantList m_valoresDiretos; // set by DefineValores; kept for a statement run again
    bool m_bDiretos = false;
};

// ---- the driver ---------------------------------------------------------------------------------------

class TDriverFirebird : public QSqlDriver {
public:
    explicit TDriverFirebird(QObject* parent = nullptr) : QSqlDriver(parent)
    {
        // Statements kept go once their time is up even while the station sits idle (where the
        // connection's thread runs an event loop; elsewhere on the next use of the connection).
        m_prazo.setSingleShot(true);
        QObject::connect(&m_prazo, &QTimer::timeout, this, [this] {
            descartaVelhos();
            if (!m_guardados.empty())
                m_prazo.start(int(kSegundosGuardado * 1000));
        });
    }
    ~TDriverFirebird() override { close(); }

    bool hasFeature(DriverFeature f) const override
    {
        switch (f) {
        case Transactions:
        case BLOB:
        case Unicode:
        case PreparedQueries:
        case PositionalPlaceholders:
        case LowPrecisionNumbers:
        case FinishQuery: return true;
        default: return false;
        }
    }

    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& options) override
    {
        if (isOpen())
            close();
        QByteArray conjunto = "UTF8";
        for (const QString& opc : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int igual = opc.indexOf(QLatin1Char('='));
            if (igual > 0 && opc.left(igual).trimmed().compare(QLatin1String("ISC_DPB_LC_CTYPE"), Qt::CaseInsensitive) == 0)
                conjunto = opc.mid(igual + 1).trimmed().toLatin1();
        }
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        auto item = [&dpb](char tag, const QByteArray& v) {
            dpb.append(tag);
            dpb.append(char(std::min<qsizetype>(v.size(), 255)));
            dpb.append(v.left(255));
        };
        dpb.append(char(isc_dpb_utf8_filename));
        dpb.append(char(0));
        if (!user.isEmpty())
            item(isc_dpb_user_name, user.toUtf8());
        if (!password.isEmpty())
            item(isc_dpb_password, password.toUtf8());
        item(isc_dpb_lc_ctype, conjunto);
        m_bytesPorChar = conjunto.compare("UTF8", Qt::CaseInsensitive) == 0 ? 4 : 1;

        QString nome = db;
        if (!host.isEmpty())
            nome = host + (port > 0 ? QLatin1Char('/') + QString::number(port) : QString()) + QLatin1Char(':') + db;
        m_nome = nome.toUtf8();
        m_dpb = dpb;
        m_bPerdida = false;
        ISC_STATUS_ARRAY st{};
        m_db = 0;
        if (!anexa(st)) {
            m_db = 0;
            setLastError(erroDe(QStringLiteral("Não foi possível abrir o banco de dados"), st, QSqlError::ConnectionError));
            setOpenError(true);
            return false;
        }
        m_temMarcas.reset();
        setOpen(true);
        setOpenError(false);
        limpaMarcas();
        return true;
    }

    // ---- a lost attachment ----
    // Marked by the first connection error on an open connection; from then on the next
    // statement or unit of work outside a unit attaches again, with what open() was given.
    void NotaErro(const QSqlError& e)
    {
        if (e.type() == QSqlError::ConnectionError && isOpen() && m_db)
            m_bPerdida = true;
    }
    bool Perdida() const { return m_bPerdida; }
    // The dead attachment dropped with everything prepared on it and a new one made. Refused
    // inside a unit of work: its rollback must come first, so nothing half done looks whole.
    bool Reconecta()
    {
        if (!m_bPerdida)
            return true;
        if (m_tr) {
            setLastError(QSqlError(QStringLiteral("Conexão perdida durante a transação"), QString::fromUtf8(kTextoConexaoPerdida),
                                   QSqlError::ConnectionError));
            return false;
        }
        for (TResultadoFirebird* r : std::as_const(m_resultados))
            r->Esquece();
        m_guardados.clear(); // their handles died with the attachment
        if (QThread::currentThread() == thread())
            m_prazo.stop();
        EsqueceColunas();
        ISC_STATUS_ARRAY st{};
        if (m_db)
            isc_detach_database(st, &m_db); // the client's side of it, whatever the server says
        m_db = 0;
        m_trLeitura = 0;
        m_temMarcas.reset();
        std::memset(st, 0, sizeof st);
        if (!anexa(st)) {
            m_db = 0;
            QSqlDriver::setLastError(QSqlError(QStringLiteral("Não foi possível conectar de novo (") + textoMotor(st) + QLatin1Char(')'),
                                               QString::fromUtf8("Não foi possível conectar ao servidor do banco de dados. "
                                                                 "Verifique se o servidor está ligado e se a rede funciona, e "
                                                                 "tente novamente."),
                                               QSqlError::ConnectionError));
            return false;
        }
        m_bPerdida = false;
        return true;
    }

    void close() override
    {
        if (!isOpen() && !m_db)
            return;
        for (TResultadoFirebird* r : std::as_const(m_resultados))
            r->Esquece();
        m_resultados.clear();
        DescartaGuardados();
        EsqueceColunas();
        ISC_STATUS_ARRAY st{};
        if (m_tr)
            isc_rollback_transaction(st, &m_tr);
        if (m_trLeitura)
            isc_commit_transaction(st, &m_trLeitura);
        if (m_db)
            isc_detach_database(st, &m_db);
        m_tr = m_trLeitura = 0;
        m_db = 0;
        setOpen(false);
        setOpenError(false);
    }

    QSqlResult* createResult() const override { return new TResultadoFirebird(this); }

    bool beginTransaction() override
    {
        if (!isOpen() || m_tr) {
            setLastError(QSqlError(QStringLiteral("Já há uma transação aberta"), QString(), QSqlError::TransactionError));
            return false;
        }
        if (!Reconecta())
            return false;
        ISC_STATUS_ARRAY st{};
        m_bUnidadeEscreveu = false;
        if (!IniciaTransacao(&m_tr, st)) {
            setLastError(erroDe(QStringLiteral("Não foi possível iniciar a transação"), st, QSqlError::TransactionError));
            return false;
        }
        return true;
    }

    bool commitTransaction() override
    {
        if (!m_tr) {
            setLastError(QSqlError(QStringLiteral("Nenhuma transação aberta"), QString(), QSqlError::TransactionError));
            return false;
        }
        QSqlError erro;
        const bool bEscreveu = m_bUnidadeEscreveu;
        m_bUnidadeEscreveu = false;
        if (!Confirma(&m_tr, bEscreveu, QStringLiteral("Não foi possível confirmar a transação"), erro)) {
            setLastError(erro);
            return false;
        }
        return true;
    }

    // ---- a commit whose reply the lost connection took ----
    // A transaction that wrote stores a mark of its own (a random number in TAB_CONF_TRANS) just
    // before its commit; read-only ones store none. When the connection is lost at the commit, the
    // server may have made it before its reply was lost: the connection attaches again (waiting up
    // to EsperaServidorSegundos() for the server to come back) and reads whether the mark is
    // there, waiting for a commit the server is still finishing. Found, the commit is done; not
    // found, it was not made. A commit the engine refused is rolled back, so the connection is
    // usable and nothing half-done is kept. False with erro set when it was not made, or when
    // whether it was cannot be told (said so to the user, who must look before repeating it).
    bool Confirma(isc_tr_handle* tr, bool bEscreveu, const QString& acao, QSqlError& erro)
    {
        ISC_STATUS_ARRAY st{};
        qint64 marca = 0;
        if (bEscreveu && temMarcas()) {
            // Drawn again once should it meet an earlier one; on any other refusal the commit
            // goes on without its mark, as before there were marks.
            for (int tentativa = 0; tentativa < 2 && !marca; ++tentativa) {
                const qint64 m = novaMarca();
                const QByteArray sql = "INSERT INTO TAB_CONF_TRANS (CM_MARCA) VALUES (" + QByteArray::number(m) + ')';
                std::memset(st, 0, sizeof st);
                isc_dsql_execute_immediate(st, &m_db, tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
                if (!falhou(st)) {
                    marca = m;
                } else if (conexaoPerdida(codigosStatus(st))) {
                    // The commit was never sent: nothing of the transaction was made.
                    erro = erroDe(acao, st, QSqlError::TransactionError);
                    ISC_STATUS_ARRAY st2{};
                    isc_rollback_transaction(st2, tr);
                    *tr = 0;
                    return false;
                }
            }
        }
        std::memset(st, 0, sizeof st);
        isc_commit_transaction(st, tr);
        if (!falhou(st)) {
            *tr = 0;
            // A schema change now committed may have made the marks' table.
            if (m_bEsquema && m_temMarcas && !*m_temMarcas)
                m_temMarcas.reset();
            m_bEsquema = false;
            return true;
        }
        erro = erroDe(acao, st, QSqlError::TransactionError);
        ISC_STATUS_ARRAY st2{};
        isc_rollback_transaction(st2, tr);
        *tr = 0;
        const QList<ISC_STATUS> codigos = codigosStatus(st);
        if (!marca || !conexaoPerdida(codigos))
            return false;
        m_bPerdida = true;
        const TMarca achada = procuraMarca(marca);
        // Attached again, the connection is sound: the error is the commit's, not the connection's.
        const QSqlError::ErrorType tipo = m_bPerdida ? QSqlError::ConnectionError : QSqlError::TransactionError;
        switch (achada) {
        case TMarca::Feita:
            erro = QSqlError();
            return true;
        case TMarca::Ausente:
            erro = QSqlError(erro.driverText(), erro.databaseText(), tipo, erro.nativeErrorCode());
            return false;
        case TMarca::Incerta:
            break;
        }
        erro = QSqlError(acao + QStringLiteral(" (") + textoMotor(st) + QLatin1Char(')'), QString::fromUtf8(kTextoDesfechoIncerto), tipo,
                         QString::number(isc_sqlcode(st)));
        return false;
    }
    void MarcaEscritaNaUnidade() { m_bUnidadeEscreveu = true; }

    bool rollbackTransaction() override
    {
        if (!m_tr) {
            setLastError(QSqlError(QStringLiteral("Nenhuma transação aberta"), QString(), QSqlError::TransactionError));
            return false;
        }
        ISC_STATUS_ARRAY st{};
        isc_rollback_transaction(st, &m_tr);
        m_tr = 0;
        m_bUnidadeEscreveu = false;
        if (falhou(st)) {
            setLastError(erroDe(QStringLiteral("Não foi possível desfazer a transação"), st, QSqlError::TransactionError));
            return false;
        }
        return true;
    }

    QString escapeIdentifier(const QString& id, IdentifierType) const override
    {
        QString r = id;
        if (!r.isEmpty() && !r.startsWith(QLatin1Char('"'))) {
            r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            r = QLatin1Char('"') + r + QLatin1Char('"');
        }
        return r;
    }

    QVariant handle() const override { return QVariant(); }

    // A table's columns as a query over it describes them, kept until a schema change runs here.
    QSqlRecord record(const QString& tabela) const override
    {
        if (!isOpen())
            return {};
        const QString chave = tabela.trimmed();
        static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
        const QString nome = simples.match(chave).hasMatch() ? chave.toUpper() : escapeIdentifier(chave, TableName);
        if (auto it = m_colunas.constFind(nome); it != m_colunas.constEnd())
            return it.value();
        std::unique_ptr<QSqlResult> r(createResult());
        QSqlRecord rec;
        if (static_cast<TResultadoFirebird*>(r.get())->Descreve(QStringLiteral("SELECT * FROM ") + nome, rec))
            m_colunas.insert(nome, rec);
        return rec;
    }
    void EsqueceColunas()
    {
        // A schema change may make the marks' table (asked again once it is committed).
        m_bEsquema = true;
        m_colunas.clear();
        m_soLeitura.clear();
        m_rotinas.reset();
    }

    // ---- what results share ----
    bool IniciaTransacao(isc_tr_handle* tr, ISC_STATUS* st) const
    {
        static const QByteArray tpb = tpbEscrita();
        *tr = 0;
        isc_db_handle db = m_db;
        isc_start_transaction(st, tr, 1, &db, static_cast<unsigned short>(tpb.size()), tpb.constData());
        return !falhou(st);
    }
    isc_tr_handle* TransacaoDaUnidade() { return m_tr ? &m_tr : nullptr; }
    bool ExecutaImediato(const QString& sql, QSqlError& erro)
    {
        if (!isOpen() || !m_tr) {
            erro = erroNosso(QStringLiteral("Nenhuma transação aberta"), QSqlError::TransactionError);
            return false;
        }
        // As a prepared DDL statement does: nothing prepared here outlives a schema change.
        DescartaGuardados();
        const QByteArray texto = sql.toUtf8();
        for (int tentativa = 0;; ++tentativa) {
            ISC_STATUS_ARRAY st{};
            isc_dsql_execute_immediate(st, &m_db, &m_tr, 0, texto.constData(), SQL_DIALECT_V6, nullptr);
            if (!falhou(st))
                break;
            if (conflitoDeAtualizacao(codigosStatus(st)) && tentativa < fb::kReinicios) {
                QThread::msleep(static_cast<unsigned long>(2 + QRandomGenerator::global()->bounded(8 * (tentativa + 1))));
                continue;
            }
            erro = erroDe(QStringLiteral("Não foi possível executar o comando"), st, QSqlError::StatementError);
            return false;
        }
        m_bUnidadeEscreveu = true;
        EsqueceColunas();
        return true;
    }
    isc_tr_handle* TransacaoDeLeitura(ISC_STATUS* st)
    {
        if (!m_trLeitura) {
            static const QByteArray tpb = tpbLeitura();
            isc_start_transaction(st, &m_trLeitura, 1, &m_db, static_cast<unsigned short>(tpb.size()), tpb.constData());
            if (falhou(st)) {
                m_trLeitura = 0;
                return nullptr;
            }
        }
        return &m_trLeitura;
    }
    // Whether a query's text may read in the read-only transaction: it says it locks no row and
    // names no procedure or function of the database (one may write, even after its first
    // rows), and it never wrote there. Decided once per text.
    bool SoLeitura(const QString& sql)
    {
        const auto it = m_soLeitura.constFind(sql);
        if (it != m_soLeitura.constEnd())
            return *it;
        if (m_bLendoRotinas)
            return false;
        bool b = textoSoLeitura(sql);
        if (b) {
            const QString t = sql.toUpper();
            for (const QString& r : rotinas())
                for (qsizetype i = t.indexOf(r); b && i >= 0; i = t.indexOf(r, i + 1)) {
                    const auto parteDeNome = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
                    b = (i > 0 && parteDeNome(t.at(i - 1))) || (i + r.size() < t.size() && parteDeNome(t.at(i + r.size())));
                }
        }
        // Texts made with their values in them would pile up: the decisions start over.
        if (m_soLeitura.size() >= kMaxDecisoes)
            m_soLeitura.clear();
        m_soLeitura.insert(sql, b);
        return b;
    }
    void MarcaEscrita(const QString& sql) { m_soLeitura.insert(sql, false); }
    isc_db_handle* Banco() { return &m_db; }
    int BytesPorChar() const { return m_bytesPorChar; }
    void Registra(TResultadoFirebird* r) { m_resultados.insert(r); }
    void Solta(TResultadoFirebird* r) { m_resultados.remove(r); }

    // The prepared statements results let go, by their text: a few per text, a bounded number in
    // all, none kept longer than kSegundosGuardado (an idle station holds none of them while
    // another one changes the schema), all dropped before a schema change runs here and when the
    // connection closes.
    static constexpr int kMaxGuardados = 256;
    static constexpr int kMaxPorTexto = 4;
    static constexpr qint64 kSegundosGuardado = 10;
    void Guarda(TComandoGuardado&& c)
    {
        descartaVelhos();
        if (!isOpen() || m_guardados.count(c.sql) >= kMaxPorTexto) {
            solta(c.stmt);
            return;
        }
        if (m_guardados.size() >= kMaxGuardados) {
            // The one let go longest ago makes room.
            auto velho = m_guardados.begin();
            for (auto it = m_guardados.begin(); it != m_guardados.end(); ++it)
                if (it->second.quando < velho->second.quando)
                    velho = it;
            solta(velho->second.stmt);
            m_guardados.erase(velho);
        }
        c.quando = m_relogio.elapsed();
        QString sql = c.sql;
        m_guardados.emplace(std::move(sql), std::move(c));
        if (!m_prazo.isActive() && QThread::currentThread() == thread())
            m_prazo.start(int(kSegundosGuardado * 1000));
    }
    bool Retira(const QString& sql, TComandoGuardado& c)
    {
        descartaVelhos();
        const auto it = m_guardados.find(sql);
        if (it == m_guardados.end())
            return false;
        c = std::move(it->second);
        m_guardados.erase(it);
        return true;
    }
    void DescartaGuardados()
    {
        for (auto& [sql, c] : m_guardados)
            solta(c.stmt);
        m_guardados.clear();
        if (QThread::currentThread() == thread())
            m_prazo.stop();
    }

protected:
    void setLastError(const QSqlError& e) override
    {
        QSqlDriver::setLastError(e);
        NotaErro(e);
    }

private:
    enum class TMarca { Feita, Ausente, Incerta };
    static qint64 novaMarca()
    {
        qint64 m = 0;
        while (m == 0)
            m = static_cast<qint64>(QRandomGenerator::system()->generate64() >> 1);
        return m;
    }
    // The one number a query of one row gives, read in tr; false with st set when it fails.
    bool numero(isc_tr_handle* tr, const QByteArray& sql, qint64& n, ISC_STATUS* st)
    {
        TDescritor saida;
        saida.aloca(1);
        saida.da->sqld = 1;
        XSQLVAR& v = saida.var(0);
        qint64 valor = 0;
        short nulo = 0;
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = 8;
        v.sqlscale = 0;
        v.sqldata = reinterpret_cast<char*>(&valor);
        v.sqlind = &nulo;
        isc_dsql_exec_immed2(st, &m_db, tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr, saida.da);
        if (falhou(st))
            return false;
        n = nulo < 0 ? 0 : valor;
        return true;
    }
    // Whether the database has the marks' table (an older one being brought up to date may not
    // yet), asked once per attachment in the read-only transaction: committed tables only.
    bool temMarcas()
    {
        if (!m_temMarcas) {
            ISC_STATUS_ARRAY st{};
            isc_tr_handle* tr = TransacaoDeLeitura(st);
            qint64 n = 0;
            if (!tr || !numero(tr, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CONF_TRANS'", n, st))
                return false;
            m_temMarcas = n > 0;
        }
        return *m_temMarcas;
    }
    TMarca procuraMarca(qint64 marca)
    {
        static const QByteArray tpb = tpbVerificacao();
        const QByteArray sql = "SELECT COUNT(*) FROM TAB_CONF_TRANS WHERE CM_MARCA = " + QByteArray::number(marca);
        QElapsedTimer t;
        t.start();
        // The user sees the wait from the first look that finds no server until it ends.
        struct TSinal {
            fb::TAvisoEspera aviso = fb::AvisoEspera();
            bool bDado = false;
            void passo(qint64 ms)
            {
                if (aviso) {
                    bDado = true;
                    aviso(ms);
                }
            }
            ~TSinal()
            {
                if (bDado)
                    aviso(-1);
            }
        } sinal;
        for (;;) {
            if (Reconecta()) {
                ISC_STATUS_ARRAY st{};
                isc_tr_handle tr = 0;
                isc_start_transaction(st, &tr, 1, &m_db, static_cast<unsigned short>(tpb.size()), tpb.constData());
                qint64 n = 0;
                const bool lido = !falhou(st) && numero(&tr, sql, n, st);
                const QList<ISC_STATUS> codigos = codigosStatus(st);
                if (tr) {
                    ISC_STATUS_ARRAY st2{};
                    isc_rollback_transaction(st2, &tr);
                }
                if (lido)
                    return n > 0 ? TMarca::Feita : TMarca::Ausente;
                // A lock wait that ended: the transaction is still open on the server, which has
                // not yet seen its connection go.
                if (!conexaoPerdida(codigos))
                    return TMarca::Incerta;
                m_bPerdida = true;
            }
            if (t.elapsed() >= qint64(fb::EsperaServidorSegundos()) * 1000)
                return TMarca::Incerta;
            sinal.passo(t.elapsed());
            QThread::msleep(250);
        }
    }
    // The marks older than a day go when a connection opens: a cut commit is asked about at
    // once. Whatever stops it (another station pruning the same rows) leaves it for later.
    void limpaMarcas()
    {
        if (!temMarcas())
            return;
        static const QByteArray tpb = tpbLimpeza();
        ISC_STATUS_ARRAY st{};
        isc_tr_handle tr = 0;
        isc_start_transaction(st, &tr, 1, &m_db, static_cast<unsigned short>(tpb.size()), tpb.constData());
        if (falhou(st))
            return;
        isc_dsql_execute_immediate(st, &m_db, &tr, 0, "DELETE FROM TAB_CONF_TRANS WHERE CM_DAT_HOR < DATEADD(-1 DAY TO CURRENT_TIMESTAMP)",
                                   SQL_DIALECT_V6, nullptr);
        ISC_STATUS_ARRAY st2{};
        if (falhou(st))
            isc_rollback_transaction(st2, &tr);
        else
            isc_commit_transaction(st2, &tr);
        if (tr) {
            std::memset(st2, 0, sizeof st2);
            isc_rollback_transaction(st2, &tr);
        }
    }

    bool anexa(ISC_STATUS* st)
    {
        isc_attach_database(st, static_cast<short>(m_nome.size()), m_nome.constData(), &m_db, static_cast<short>(m_dpb.size()),
                            m_dpb.constData());
        return !falhou(st);
    }
    void solta(isc_stmt_handle& stmt)
    {
        if (stmt && m_db) {
            ISC_STATUS_ARRAY st{};
            isc_dsql_free_statement(st, &stmt, DSQL_drop);
        }
        stmt = 0;
    }
    void descartaVelhos()
    {
        if (!m_relogio.isValid())
            m_relogio.start();
        const qint64 limite = m_relogio.elapsed() - kSegundosGuardado * 1000;
        for (auto it = m_guardados.begin(); it != m_guardados.end();) {
            if (it->second.quando < limite) {
                solta(it->second.stmt);
                it = m_guardados.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::multimap<QString, TComandoGuardado> m_guardados;
    QElapsedTimer m_relogio;
    QTimer m_prazo;

    isc_db_handle m_db = 0;
    isc_tr_handle m_tr = 0;
    isc_tr_handle m_trLeitura = 0;
    bool m_bUnidadeEscreveu = false;      // a statement of the unit may have written
    std::optional<bool> m_temMarcas;      // whether TAB_CONF_TRANS is there, once asked
    bool m_bEsquema = false;              // a schema change ran since the last commit
    QByteArray m_nome, m_dpb; // what the attachment was made with, for attaching again
    bool m_bPerdida = false;
    int m_bytesPorChar = 4;
    // The names of the database's procedures, functions and packages, read once.
    // The routines of the database a query naming them may not read in the read-only
    // transaction: every package, and every procedure or function whose source may write or reads
    // what is its transaction's own (see rotinaSoLe). Asked once, again after a schema change.
    const QStringList& rotinas()
    {
        if (!m_rotinas) {
            m_bLendoRotinas = true;
            std::unique_ptr<QSqlResult> r(createResult());
            const auto linhas = static_cast<TResultadoFirebird*>(r.get())->DuasColunas(
                QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES UNION ALL "
                               "SELECT TRIM(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS UNION ALL "
                               "SELECT TRIM(RDB$PACKAGE_NAME), NULL FROM RDB$PACKAGES"));
            QStringList todas;
            for (const auto& [nome, fonte] : linhas)
                todas << nome.toString().toUpper();
            QStringList nomes;
            for (const auto& [nome, fonte] : linhas)
                if (!rotinaSoLe(nome.toString().toUpper(), fonte, todas))
                    nomes << nome.toString().toUpper();
            m_bLendoRotinas = false;
            m_rotinas = nomes;
        }
        return *m_rotinas;
    }

    QSet<TResultadoFirebird*> m_resultados;
    static constexpr qsizetype kMaxDecisoes = 4096;
    QHash<QString, bool> m_soLeitura;
    std::optional<QStringList> m_rotinas;
    bool m_bLendoRotinas = false;
    mutable QHash<QString, QSqlRecord> m_colunas;
};

// ---- result implementation -------------------------------------------------------------------------

TResultadoFirebird::TResultadoFirebird(const TDriverFirebird* driver) : QSqlResult(driver)
{
    const_cast<TDriverFirebird*>(driver)->Registra(this);
}

TResultadoFirebird::~TResultadoFirebird()
{
    if (TDriverFirebird* d = drv()) {
        liberaComando();
        d->Solta(this);
    }
}

TDriverFirebird* TResultadoFirebird::drv() const
{
    return const_cast<TDriverFirebird*>(static_cast<const TDriverFirebird*>(driver()));
}

void TResultadoFirebird::setLastError(const QSqlError& e)
{
    QSqlResult::setLastError(e);
    if (TDriverFirebird* d = drv())
        d->NotaErro(e);
}

void TResultadoFirebird::Esquece()
{
    m_stmt = 0;
    m_trLocal = 0;
    m_trExec = 0;
    m_cursorAberto = false;
}

void TResultadoFirebird::fechaCursor()
{
    if (m_cursorAberto && m_stmt) {
        ISC_STATUS_ARRAY st{};
        // A cursor that would not close leaves the statement in a state nobody knows: it is
        // dropped when let go, never handed to the next query of its text.
        if (isc_dsql_free_statement(st, &m_stmt, DSQL_close) != 0 || falhou(st))
            m_bFalhou = true;
    }
    m_cursorAberto = false;
}

void TResultadoFirebird::terminaTransacaoLocal(bool confirma)
{
    if (!m_trLocal)
        return;
    ISC_STATUS_ARRAY st{};
    if (confirma) {
        // A statement that wrote is committed as a unit is, its mark first; what it changed is
        // counted before, as the statement cannot be asked again once its connection went.
        if (m_bEscreveuLocal && m_stmt && m_tipoComando != isc_info_sql_stmt_select) {
            ISC_STATUS_ARRAY stConta{};
            m_afetadas = contaAfetadas(stConta);
        }
        QSqlError erro;
        if (TDriverFirebird* d = drv(); d && !d->Confirma(&m_trLocal, m_bEscreveuLocal, QStringLiteral("Não foi possível confirmar"), erro))
            setLastError(erro);
        m_bEscreveuLocal = false;
        m_trLocal = 0;
        return;
    } else {
        isc_rollback_transaction(st, &m_trLocal);
    }
    m_trLocal = 0;
}

void TResultadoFirebird::liberaComando()
{
    fechaCursor();
    terminaTransacaoLocal(true);
    TDriverFirebird* d = drv();
    const bool bReusavel = m_tipoComando == isc_info_sql_stmt_select || m_tipoComando == isc_info_sql_stmt_select_for_upd
                           || m_tipoComando == isc_info_sql_stmt_insert || m_tipoComando == isc_info_sql_stmt_update
                           || m_tipoComando == isc_info_sql_stmt_delete || m_tipoComando == isc_info_sql_stmt_exec_procedure;
    if (m_stmt && d && d->isOpen() && bReusavel && !m_bFalhou && !m_sqlComando.isEmpty()) {
        TComandoGuardado c;
        c.sql = m_sqlComando;
        c.stmt = m_stmt;
        c.tipoComando = m_tipoComando;
        c.saida = std::move(m_saida);
        c.entrada = std::move(m_entrada);
        c.entradaDescrita = std::move(m_entradaDescrita);
        c.registro = m_registro;
        c.bSelect = isSelect();
        m_stmt = 0;
        d->Guarda(std::move(c));
    } else if (m_stmt && d && d->isOpen()) {
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
    }
    m_stmt = 0;
    m_sqlComando.clear();
    m_bFalhou = false;
    m_afetadas = -1;
    m_tipoComando = 0;
    m_saida = TDescritor();
    m_entrada = TDescritor();
    m_entradaDescrita.clear();
    m_linhas.clear();
    m_atual.clear();
    m_lidas = 0;
    m_bAdiantada = false;
    m_adiantada.clear();
    m_registro.clear();
}

void TResultadoFirebird::detachFromResultSet()
{
    fechaCursor();
    terminaTransacaoLocal(true);
}

bool TResultadoFirebird::reset(const QString& sql)
{
    if (!prepare(sql))
        return false;
    return exec();
}

bool TResultadoFirebird::adotaGuardado(const QString& sql)
{
    TComandoGuardado c;
    if (!drv()->Retira(sql, c))
        return false;
    m_stmt = c.stmt;
    m_tipoComando = c.tipoComando;
    m_saida = std::move(c.saida);
    m_entrada = std::move(c.entrada);
    m_entradaDescrita = std::move(c.entradaDescrita);
    m_registro = c.registro;
    m_sqlComando = sql;
    setSelect(c.bSelect);
    return true;
}

bool TResultadoFirebird::prepare(const QString& sql)
{
    m_sql = sql;
    m_alargado = false;
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    liberaComando();
    TDriverFirebird* d = drv();
    if (!d || !d->isOpen()) {
        setLastError(QSqlError(QStringLiteral("O banco de dados não está aberto"), QString(), QSqlError::ConnectionError));
        return false;
    }
    if (!d->TransacaoDaUnidade() && !d->Reconecta()) {
        QSqlResult::setLastError(d->lastError());
        return false;
    }
    // A statement of this text let go a moment ago is taken as it is: prepared already.
    if (adotaGuardado(sql))
        return true;
    std::memset(m_st, 0, sizeof m_st);
    isc_dsql_allocate_statement(m_st, d->Banco(), &m_stmt);
    if (falhou(m_st)) {
        m_stmt = 0;
        setLastError(erroDe(QStringLiteral("Não foi possível preparar o comando"), m_st, QSqlError::StatementError));
        return false;
    }
    isc_tr_handle* tr = d->TransacaoDaUnidade();
    if (!tr)
        tr = d->TransacaoDeLeitura(m_st);
    if (!tr) {
        setLastError(erroDe(QStringLiteral("Não foi possível preparar o comando"), m_st, QSqlError::StatementError));
        return false;
    }
    const QByteArray texto = sql.toUtf8();
    m_saida.aloca(16);
    isc_dsql_prepare(m_st, tr, &m_stmt, 0, texto.constData(), SQL_DIALECT_V6, m_saida.da);
    if (falhou(m_st)) {
        setLastError(erroDe(QStringLiteral("Não foi possível preparar o comando"), m_st, QSqlError::StatementError));
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
        m_stmt = 0;
        return false;
    }
    if (m_saida.da->sqld > m_saida.da->sqln) {
        const int n = m_saida.da->sqld;
        m_saida.aloca(n);
        isc_dsql_describe(m_st, &m_stmt, SQL_DIALECT_V6, m_saida.da);
    }
    // The kind of statement.
    const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(m_st, &m_stmt, sizeof pedido, pedido, sizeof resposta, resposta);
    if (!falhou(m_st) && resposta[0] == isc_info_sql_stmt_type) {
        const short len = static_cast<short>(isc_vax_integer(resposta + 1, 2));
        m_tipoComando = static_cast<int>(isc_vax_integer(resposta + 3, len));
    }
    // Output buffers.
    m_saida.dados.assign(m_saida.colunas(), {});
    m_saida.nulos.assign(m_saida.colunas(), 0);
    m_registro.clear();
    for (int i = 0; i < m_saida.colunas(); ++i) {
        XSQLVAR& v = m_saida.var(i);
        // A bare '' is a CHAR of no bytes; its buffer must still have an address, or the engine
        // refuses every fetch of the statement.
        m_saida.dados[i].assign(std::max(tamanhoDoTipo(v), 1), 0);
        v.sqldata = m_saida.dados[i].data();
        v.sqlind = &m_saida.nulos[i];
        v.sqltype |= 1; // always ask for the null indicator
        QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length), tipoQt(v),
                    QString::fromUtf8(v.relname, v.relname_length));
        const int base = v.sqltype & ~1;
        if (base == SQL_TEXT || base == SQL_VARYING)
            f.setLength((v.sqlsubtype & 0xFF) == kCharsetOctets ? v.sqllen : v.sqllen / d->BytesPorChar());
        else
            f.setLength(v.sqllen);
        f.setPrecision(-v.sqlscale);
        m_registro.append(f);
    }
    // Parameters as the engine expects them.
    m_entrada.aloca(16);
    isc_dsql_describe_bind(m_st, &m_stmt, SQL_DIALECT_V6, m_entrada.da);
    if (falhou(m_st)) {
        setLastError(erroDe(QStringLiteral("Não foi possível preparar o comando"), m_st, QSqlError::StatementError));
        return false;
    }
    if (m_entrada.da->sqld > m_entrada.da->sqln) {
        const int n = m_entrada.da->sqld;
        m_entrada.aloca(n);
        isc_dsql_describe_bind(m_st, &m_stmt, SQL_DIALECT_V6, m_entrada.da);
    }
    m_entradaDescrita.assign(m_entrada.da->sqlvar, m_entrada.da->sqlvar + m_entrada.colunas());
    m_sqlComando = sql;
    setSelect(m_tipoComando == isc_info_sql_stmt_select || m_tipoComando == isc_info_sql_stmt_select_for_upd
              || (m_tipoComando == isc_info_sql_stmt_exec_procedure && m_saida.colunas() > 0));
    return true;
}

QSqlError TResultadoFirebird::comCampoExcedido(const QSqlError& e) const
{
    // The text parameter longer than its column (as the table describes it) names that column.
    const auto [tabela, colunas] = colunasDosParametros(m_sqlComando);
    const TDriverFirebird* d = drv();
    if (!d || tabela.isEmpty())
        return e;
    const QSqlRecord registro = d->record(tabela);
    const QVariantList valores = valoresLigados();
    for (qsizetype i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const QSqlField campo = registro.field(colunas[i].toUpper());
        if (colunas[i].isEmpty() || !campo.isValid() || campo.metaType().id() != QMetaType::QString || campo.length() <= 0)
            continue;
        const qsizetype tamanho = valores[i].toString().toUcs4().size();
        if (tamanho > campo.length())
            return QSqlError(e.driverText(),
                             e.databaseText() + QString::fromUtf8(" Campo %1: o texto tem %2 caracteres, e o campo aceita %3.")
                                 .arg(colunas[i].toUpper())
                                 .arg(tamanho)
                                 .arg(campo.length()),
                             e.type(), e.nativeErrorCode());
    }
    return e;
}

bool TResultadoFirebird::gravaBlob(isc_tr_handle* tr, const QByteArray& dados, ISC_QUAD& id)
{
    isc_blob_handle blob = 0;
    std::memset(&id, 0, sizeof id);
    isc_create_blob2(m_st, drv()->Banco(), tr, &blob, &id, 0, nullptr);
    if (falhou(m_st))
        return false;
    for (qsizetype pos = 0; pos < dados.size(); pos += kSegmentoBlob) {
        const qsizetype n = std::min<qsizetype>(kSegmentoBlob, dados.size() - pos);
        isc_put_segment(m_st, &blob, static_cast<unsigned short>(n), dados.constData() + pos);
        if (falhou(m_st)) {
            ISC_STATUS_ARRAY st{};
            isc_cancel_blob(st, &blob);
            return false;
        }
    }
    isc_close_blob(m_st, &blob);
    return !falhou(m_st);
}

bool TResultadoFirebird::leBlob(const ISC_QUAD& idOriginal, QByteArray& saida)
{
    saida.clear();
    ISC_QUAD id = idOriginal;
    isc_blob_handle blob = 0;
    isc_tr_handle* tr = &m_trExec;
    isc_open_blob2(m_st, drv()->Banco(), tr, &blob, &id, 0, nullptr);
    if (falhou(m_st))
        return false;
    char buf[kSegmentoBlob];
    for (;;) {
        unsigned short lido = 0;
        const ISC_STATUS r = isc_get_segment(m_st, &blob, &lido, sizeof buf, buf);
        if (r == 0 || r == isc_segment) {
            saida.append(buf, lido);
            continue;
        }
        if (r == isc_segstr_eof)
            break;
        ISC_STATUS_ARRAY st{};
        isc_close_blob(st, &blob);
        return false;
    }
    isc_close_blob(m_st, &blob);
    return true;
}

bool TResultadoFirebird::preparaParametros(isc_tr_handle* tr, QString& erro)
{
    const QVariantList valores = valoresLigados();
    const int n = static_cast<int>(m_entradaDescrita.size());
    if (valores.size() < n) {
        erro = QStringLiteral("Faltam valores para os parâmetros do comando.");
        return false;
    }
    // Each value's buffer is kept from the last execution: a statement run thousands of times
    // allocates none again (every kind below assigns its buffer whole).
    m_entrada.dados.resize(n);
    m_entrada.nulos.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = m_entrada.var(i);
        v = m_entradaDescrita[i];
        const int descrito = v.sqltype & ~1;
        const QVariant& x = valores.at(i);
        std::vector<char>& buf = m_entrada.dados[i];
        v.sqlind = &m_entrada.nulos[i];
        auto comoTexto = [&](const QByteArray& b) {
            if (b.size() > 32765) {
                erro = QStringLiteral("Um texto passa do tamanho que o banco de dados aceita.");
                return false;
            }
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = static_cast<ISC_SHORT>(b.size());
            v.sqlscale = 0;
            if (descrito != SQL_TEXT && descrito != SQL_VARYING && descrito != SQL_BLOB)
                v.sqlsubtype = 0;
            buf.assign(b.size() + 2, 0);
            const short len = static_cast<short>(b.size());
            std::memcpy(buf.data(), &len, 2);
            if (!b.isEmpty())
                std::memcpy(buf.data() + 2, b.constData(), b.size());
            return true;
        };
        auto comoInt64 = [&](qint64 valor, int escala) {
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = 8;
            v.sqlscale = static_cast<ISC_SHORT>(escala);
            buf.assign(8, 0);
            std::memcpy(buf.data(), &valor, 8);
        };
        auto comoDouble = [&](double valor) {
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = 8;
            v.sqlscale = 0;
            buf.assign(8, 0);
            std::memcpy(buf.data(), &valor, 8);
        };
        auto comoData = [&](const QDate& d) {
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = 4;
            buf.assign(4, 0);
            const ISC_DATE c = codificaData(d);
            std::memcpy(buf.data(), &c, 4);
        };
        auto comoHora = [&](const QTime& t) {
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = 4;
            buf.assign(4, 0);
            const ISC_TIME c = codificaHora(t);
            std::memcpy(buf.data(), &c, 4);
        };
        auto comoDataHora = [&](const QDateTime& dt0) {
            const QDateTime dt = dt0.timeSpec() == Qt::LocalTime ? dt0 : dt0.toLocalTime();
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = 8;
            buf.assign(8, 0);
            ISC_TIMESTAMP ts{codificaData(dt.date()), codificaHora(dt.time())};
            std::memcpy(buf.data(), &ts, 8);
        };
        auto comoBool = [&](bool b) {
            v.sqltype = SQL_BOOLEAN | 1;
            v.sqllen = 1;
            buf.assign(1, b ? 1 : 0);
        };

        if (ehNulo(x)) {
            buf.assign(std::max(tamanhoDoTipo(v), 8), 0);
            v.sqltype = static_cast<ISC_SHORT>(descrito | 1);
            v.sqldata = buf.data();
            m_entrada.nulos[i] = -1;
            continue;
        }
        bool ok = true;
        switch (descrito) {
        case SQL_TEXT:
        case SQL_VARYING: ok = comoTexto(bytesDe(x)); break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const int escala = v.sqlscale; // 0 or negative
            if (ehTexto(x)) {
                // Typed text goes as text: the engine converts it or refuses it ("abc" is not 0).
                ok = comoTexto(x.toString().trimmed().toUtf8());
            } else if (ehInteiro(x) || ehReal(x)) {
                const double fator = potencia10(-escala);
                if (ehInteiro(x) && x.metaType().id() != QMetaType::ULongLong) {
                    const __int128 e = static_cast<__int128>(x.toLongLong()) * static_cast<__int128>(fator);
                    if (e > std::numeric_limits<qint64>::max() || e < std::numeric_limits<qint64>::min()) {
                        erro = QStringLiteral("O número %1 está fora do intervalo que o seu campo aceita.").arg(valorMostrado(x));
                        ok = false;
                    } else {
                        comoInt64(static_cast<qint64>(e), escala);
                    }
                } else {
                    const double d = x.toDouble();
                    // Scaled as Colunas::Verifica reads it (15 significant digits, the half away
                    // from zero: 1,005 is 1,01); a number of more digits than those that still fits
                    // is scaled as the double holds it.
                    qint64 e = 0;
                    bool cabe = Colunas::Escalado(d, -escala, e);
                    if (!cabe && std::isfinite(d)) {
                        const double b = std::round(d * fator);
                        // 2^63 itself does not fit: the bound is exclusive.
                        cabe = std::fabs(b) < 9223372036854775808.0;
                        if (cabe)
                            e = static_cast<qint64>(b);
                    }
                    if (!cabe) {
                        erro = QStringLiteral("O número %1 está fora do intervalo que o seu campo aceita.").arg(valorMostrado(x));
                        ok = false;
                    } else {
                        comoInt64(e, escala);
                    }
                }
            } else if (x.canConvert<double>()) {
                comoDouble(x.toDouble());
            } else {
                erro = QStringLiteral("O valor %1 não é um número.").arg(x.toString());
                ok = false;
            }
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            if (ehTexto(x)) {
                ok = comoTexto(x.toString().trimmed().toUtf8());
            } else if (!std::isfinite(x.toDouble())) {
                erro = QStringLiteral("O número %1 está fora do intervalo que o seu campo aceita.").arg(valorMostrado(x));
                ok = false;
            } else {
                comoDouble(x.toDouble());
            }
            break;
        case SQL_TIMESTAMP:
            if (x.metaType().id() == QMetaType::QDate)
                comoDataHora(QDateTime(x.toDate(), QTime(0, 0)));
            else if (x.toDateTime().isValid())
                comoDataHora(x.toDateTime());
            else {
                erro = QStringLiteral("A data e hora %1 não é válida.").arg(x.toString());
                ok = false;
            }
            break;
        case SQL_TYPE_DATE:
            if (x.toDate().isValid())
                comoData(x.toDate());
            else {
                erro = QStringLiteral("A data %1 não é válida.").arg(x.toString());
                ok = false;
            }
            break;
        case SQL_TYPE_TIME:
            if (x.metaType().id() == QMetaType::QDateTime)
                comoHora(x.toDateTime().time());
            else if (x.toTime().isValid())
                comoHora(x.toTime());
            else {
                erro = QStringLiteral("A hora %1 não é válida.").arg(x.toString());
                ok = false;
            }
            break;
        case SQL_BOOLEAN:
            if (ehTexto(x))
                ok = comoTexto(x.toString().trimmed().toUtf8());
            else
                comoBool(x.toBool());
            break;
        case SQL_BLOB: {
            ISC_QUAD id{};
            if (!gravaBlob(tr, bytesDe(x), id)) {
                erro = erroDe(QString(), m_st, QSqlError::StatementError).databaseText();
                ok = false;
                break;
            }
            buf.assign(sizeof id, 0);
            std::memcpy(buf.data(), &id, sizeof id);
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = sizeof id;
            break;
        }
        case SQL_NULL:
        default:
            // A parameter the engine could not type (as in "? IS NULL"): the value's own kind.
            switch (x.metaType().id()) {
            case QMetaType::QDate: comoData(x.toDate()); break;
            case QMetaType::QTime: comoHora(x.toTime()); break;
            case QMetaType::QDateTime: comoDataHora(x.toDateTime()); break;
            case QMetaType::Bool: comoBool(x.toBool()); break;
            case QMetaType::Double:
            case QMetaType::Float: comoDouble(x.toDouble()); break;
            default:
                if (ehInteiro(x))
                    comoInt64(x.toLongLong(), 0);
                else
                    ok = comoTexto(bytesDe(x));
            }
            break;
        }
        if (!ok)
            return false;
        v.sqldata = buf.data();
    }
    m_entrada.da->sqld = static_cast<ISC_SHORT>(n);
    return true;
}

// A text parameter takes its column's type, so a value longer than the column is refused even
// where it only compares ("WHERE CM_DES = ?" with a longer text matches nothing, and a LIKE
// pattern can be longer than what it matches). Such parameters are cast to a long text instead:
// a comparison then answers as it should, and storing the text still fails on the column.
bool TResultadoFirebird::alargaTextosLongos()
{
    if (m_alargado)
        return true;
    const QVariantList valores = valoresLigados();
    const int bpc = drv()->BytesPorChar();
    QList<int> textos;
    bool longo = false;
    for (int i = 0; i < static_cast<int>(m_entradaDescrita.size()) && i < valores.size(); ++i) {
        const XSQLVAR& v = m_entradaDescrita[i];
        const int tipo = v.sqltype & ~1;
        if (tipo != SQL_TEXT && tipo != SQL_VARYING)
            continue;
        textos << i;
        const QVariant& x = valores.at(i);
        if (ehNulo(x))
            continue;
        const bool octetos = (v.sqlsubtype & 0xFF) == kCharsetOctets;
        const qsizetype tamanho = octetos ? bytesDe(x).size() : x.toString().toUcs4().size();
        if (tamanho > (octetos ? v.sqllen : v.sqllen / bpc))
            longo = true;
    }
    if (!longo)
        return true;
    const QList<int> pos = posicoesDosParametros(m_sql);
    if (pos.size() != static_cast<qsizetype>(m_entradaDescrita.size()))
        return true; // cannot tell the placeholders apart: leave the statement as it is
    QString novo = m_sql;
    for (qsizetype k = textos.size() - 1; k >= 0; --k) {
        const int i = textos.at(k);
        const bool octetos = (m_entradaDescrita[i].sqlsubtype & 0xFF) == kCharsetOctets;
        novo.replace(pos.at(i), 1,
                     octetos ? QStringLiteral("CAST(? AS VARCHAR(32765) CHARACTER SET OCTETS)")
                             : QStringLiteral("CAST(? AS VARCHAR(8191) CHARACTER SET UTF8)"));
    }
    const QString original = m_sql;
    if (!prepare(novo))
        return false;
    m_sql = original;
    m_alargado = true;
    return true;
}

bool TResultadoFirebird::leNaTransacaoDeLeitura() const
{
    TDriverFirebird* d = drv();
    if (!d || m_tipoComando != isc_info_sql_stmt_select || !d->SoLeitura(m_sqlComando))
        return false;
    // A blob given as a value is written first, which a read-only transaction may not do.
    for (const XSQLVAR& v : m_entradaDescrita)
        if ((v.sqltype & ~1) == SQL_BLOB)
            return false;
    return true;
}

bool TResultadoFirebird::exec()
{
    TDriverFirebird* d = drv();
    if (d && d->isOpen() && d->Perdida() && !d->TransacaoDaUnidade() && !d->Reconecta()) {
        QSqlResult::setLastError(d->lastError());
        return false;
    }
    // Prepared before the connection attached again: prepared anew from its text, its values kept.
    // So is one whose preparation the lost connection made fail (the caller went on to run it):
    // it runs now, or says why it cannot, never a bare "not prepared".
    if (!m_stmt && d && d->isOpen()) {
        const QString sql = !m_sqlComando.isEmpty() ? m_sqlComando : m_sql;
        if (!sql.isEmpty() && !prepare(sql))
            return false;
    }
    if (!m_stmt || !d || !d->isOpen()) {
        setLastError(QSqlError(QStringLiteral("Comando não preparado"), QString(), QSqlError::StatementError));
        return false;
    }
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    fechaCursor();
    terminaTransacaoLocal(true);
    if (!alargaTextosLongos())
        return false;
    m_linhas.clear();
    m_atual.clear();
    m_lidas = 0;
    m_fimCursor = false;
    m_bAdiantada = false;
    m_adiantada.clear();
    m_afetadas = -1;
    setLastError(QSqlError());

    isc_tr_handle* tr = d->TransacaoDaUnidade();
    m_bNaLeitura = false;
    if (!tr && leNaTransacaoDeLeitura()) {
        std::memset(m_st, 0, sizeof m_st);
        tr = d->TransacaoDeLeitura(m_st);
        m_bNaLeitura = tr != nullptr;
    }
    if (!tr) {
        std::memset(m_st, 0, sizeof m_st);
        if (!d->IniciaTransacao(&m_trLocal, m_st)) {
            m_trLocal = 0;
            setLastError(erroDe(QStringLiteral("Não foi possível iniciar a transação"), m_st, QSqlError::TransactionError));
            return false;
        }
        tr = &m_trLocal;
    }
    QString erro;
    if (!preparaParametros(tr, erro)) {
        terminaTransacaoLocal(false);
        setLastError(erroNosso(erro));
        return false;
    }
    XSQLDA* entrada = m_entradaDescrita.empty() ? nullptr : m_entrada.da;
    const bool procedimento = m_tipoComando == isc_info_sql_stmt_exec_procedure && m_saida.colunas() > 0;
    // A schema change finds no statement of this connection still prepared over what it changes.
    if (m_tipoComando == isc_info_sql_stmt_ddl)
        d->DescartaGuardados();
    for (int tentativa = 0;; ++tentativa) {
        std::memset(m_st, 0, sizeof m_st);
        if (procedimento)
            isc_dsql_execute2(m_st, tr, &m_stmt, SQL_DIALECT_V6, entrada, m_saida.da);
        else
            isc_dsql_execute(m_st, tr, &m_stmt, SQL_DIALECT_V6, entrada);
        if (!falhou(m_st))
            break;
        if (m_bNaLeitura && escritaNaLeitura(m_st)) {
            d->MarcaEscrita(m_sqlComando);
            return exec();
        }
        // Read committed, a statement refused because the row changed under it sees the
        // committed row when it runs again; its own changes were undone with it.
        if (conflitoDeAtualizacao(codigosStatus(m_st)) && tentativa < fb::kReinicios) {
            QThread::msleep(static_cast<unsigned long>(2 + QRandomGenerator::global()->bounded(8 * (tentativa + 1))));
            continue;
        }
        QSqlError e = erroComCursorAberto(erroDe(QStringLiteral("Não foi possível executar o comando"), m_st, QSqlError::StatementError), m_st);
        if (codigosStatus(m_st).contains(isc_string_truncation))
            e = comCampoExcedido(e);
        m_bFalhou = true;
        terminaTransacaoLocal(false);
        setLastError(e);
        return false;
    }
    m_trExec = *tr;
    // What a commit must be able to tell about afterwards: whether it wrote.
    const bool bEscreveu = !m_bNaLeitura && !(m_tipoComando == isc_info_sql_stmt_select && d->SoLeitura(m_sqlComando));
    if (tr == d->TransacaoDaUnidade() && bEscreveu)
        d->MarcaEscritaNaUnidade();
    m_bEscreveuLocal = tr == &m_trLocal && bEscreveu;
    if (m_tipoComando == isc_info_sql_stmt_ddl)
        d->EsqueceColunas();
    if (procedimento) {
        QList<QVariant> linha;
        for (int i = 0; i < m_saida.colunas(); ++i)
            linha << valorColuna(i);
        m_linhas << linha;
        m_lidas = 1;
        m_fimCursor = true;
        terminaTransacaoLocal(true);
    } else if (isSelect()) {
        m_cursorAberto = true;
    } else {
        terminaTransacaoLocal(true);
    }
    // The statement's own commit failed (refused, or the connection lost at it).
    if (lastError().isValid())
        return false;
    setLastError(QSqlError());
    setActive(true);
    // The first row read now: a connection lost as the rows begin fails the statement here,
    // instead of the rows ending at once as if there were none, which the caller cannot tell.
    if (m_cursorAberto && !m_fimCursor && !m_bAdiantada) {
        QList<QVariant> primeira;
        if (leLinha(primeira)) {
            m_adiantada = std::move(primeira);
            m_bAdiantada = true;
            --m_lidas; // counted when the first fetch takes it
        } else if (lastError().isValid()) {
            setActive(false);
            return false;
        }
    }
    return true;
}

QVariant TResultadoFirebird::valorColuna(int i)
{
    XSQLVAR& v = m_saida.var(i);
    const QMetaType tipo = tipoQt(v);
    if (m_saida.nulos[i] < 0)
        return QVariant(tipo);
    const char* p = v.sqldata;
    const int escala = v.sqlscale;
    switch (v.sqltype & ~1) {
    case SQL_VARYING: {
        short len = 0;
        std::memcpy(&len, p, 2);
        const QByteArray b(p + 2, len);
        if ((v.sqlsubtype & 0xFF) == kCharsetOctets)
            return b;
        return QString::fromUtf8(b);
    }
    case SQL_TEXT: {
        const QByteArray b(p, v.sqllen);
        if ((v.sqlsubtype & 0xFF) == kCharsetOctets)
            return b;
        return textoChar(b, drv()->BytesPorChar(), v.sqllen);
    }
    case SQL_SHORT: {
        qint16 x;
        std::memcpy(&x, p, 2);
        if (escala < 0)
            return double(x) / potencia10(-escala);
        return int(x);
    }
    case SQL_LONG: {
        qint32 x;
        std::memcpy(&x, p, 4);
        if (escala < 0)
            return double(x) / potencia10(-escala);
        return int(x);
    }
    case SQL_INT64: {
        qint64 x;
        std::memcpy(&x, p, 8);
        if (escala < 0)
            return double(x) / potencia10(-escala);
        return qlonglong(x);
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, p, 4);
        return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, p, 8);
        return x;
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, 8);
        return QDateTime(decodificaData(ts.timestamp_date), decodificaHora(ts.timestamp_time));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, p, 4);
        return decodificaData(x);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME x;
        std::memcpy(&x, p, 4);
        return decodificaHora(x);
    }
    case SQL_BOOLEAN: return *p != 0;
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        QByteArray b;
        if (!leBlob(id, b)) {
            setLastError(erroDe(QStringLiteral("Não foi possível ler um campo"), m_st, QSqlError::StatementError));
            return QVariant(tipo);
        }
        return b;
    }
    default: return QVariant(tipo);
    }
}

bool TResultadoFirebird::leLinha(QList<QVariant>& linha)
{
    if (m_bAdiantada) {
        m_bAdiantada = false;
        linha = std::move(m_adiantada);
        m_adiantada.clear();
        ++m_lidas;
        return true;
    }
    if (!m_cursorAberto || m_fimCursor)
        return false;
    std::memset(m_st, 0, sizeof m_st);
    const ISC_STATUS r = isc_dsql_fetch(m_st, &m_stmt, SQL_DIALECT_V6, m_saida.da);
    // A selectable procedure runs as its rows are fetched: one that writes before its first row
    // goes again under a transaction of its own, and the caller sees only that run's rows.
    if (r != 0 && r != 100 && m_bNaLeitura && m_lidas == 0 && escritaNaLeitura(m_st)) {
        if (TDriverFirebird* d = drv())
            d->MarcaEscrita(m_sqlComando);
        return exec() && leLinha(linha);
    }
    if (r == 100) {
        m_fimCursor = true;
        fechaCursor();
        terminaTransacaoLocal(true);
        return false;
    }
    if (r != 0 || falhou(m_st)) {
        // The remote protocol sends a query's execution with its first fetch: what the execution
        // met is told here.
        const QSqlError e = erroComCursorAberto(erroDe(QStringLiteral("Não foi possível ler as linhas"), m_st, QSqlError::StatementError), m_st);
        if (e.type() == QSqlError::ConnectionError)
            m_bFalhou = true;
        setLastError(e);
        m_fimCursor = true;
        fechaCursor();
        terminaTransacaoLocal(false);
        // Rows cut short by a lost connection would look like the whole result to a caller
        // reading "while (next())": the read fails instead, as a statement of Sql does. (The
        // first row is read by the execution, which fails then.)
        if (m_lidas > 0 && e.type() == QSqlError::ConnectionError)
            throw TErroBanco(e);
        return false;
    }
    linha.clear();
    linha.reserve(m_saida.colunas());
    for (int i = 0; i < m_saida.colunas(); ++i)
        linha << valorColuna(i);
    ++m_lidas;
    return true;
}

bool TResultadoFirebird::proximaLinha()
{
    if (isForwardOnly())
        return leLinha(m_atual);
    QList<QVariant> linha;
    if (!leLinha(linha))
        return false;
    m_linhas << linha;
    return true;
}

bool TResultadoFirebird::fetch(int i)
{
    if (!isActive() || !isSelect() || i < 0)
        return false;
    if (isForwardOnly()) {
        if (m_tipoComando == isc_info_sql_stmt_exec_procedure) {
            if (i != 0 || m_linhas.isEmpty())
                return false;
            m_atual = m_linhas.first();
            setAt(0);
            return true;
        }
        // Forward only: the row asked is ahead; rows skipped are read and dropped.
        if (i < m_lidas - 1 || (i == m_lidas - 1 && at() != i))
            return false;
        if (i == m_lidas - 1) {
            setAt(i);
            return true;
        }
        while (m_lidas <= i)
            if (!leLinha(m_atual)) {
                setAt(QSql::AfterLastRow);
                return false;
            }
        setAt(i);
        return true;
    }
    while (m_linhas.size() <= i)
        if (!proximaLinha()) {
            setAt(QSql::AfterLastRow);
            return false;
        }
    setAt(i);
    return true;
}

bool TResultadoFirebird::fetchFirst() { return fetch(0); }
bool TResultadoFirebird::fetchNext() { return fetch(at() < 0 ? 0 : at() + 1); }
bool TResultadoFirebird::fetchPrevious() { return fetch(at() - 1); }

bool TResultadoFirebird::fetchLast()
{
    if (!isActive() || !isSelect())
        return false;
    if (isForwardOnly()) {
        bool algum = false;
        while (leLinha(m_atual))
            algum = true;
        if (!algum && m_lidas == 0)
            return false;
        setAt(m_lidas - 1);
        return true;
    }
    while (proximaLinha()) {
    }
    if (m_linhas.isEmpty())
        return false;
    setAt(static_cast<int>(m_linhas.size()) - 1);
    return true;
}

QVariant TResultadoFirebird::data(int i)
{
    const QList<QVariant>& linha = isForwardOnly() && m_tipoComando != isc_info_sql_stmt_exec_procedure
                                       ? m_atual
                                       : (at() >= 0 && at() < m_linhas.size() ? m_linhas.at(at()) : m_atual);
    if (i < 0 || i >= linha.size())
        return QVariant();
    return linha.at(i);
}

bool TResultadoFirebird::isNull(int i) { return data(i).isNull(); }

int TResultadoFirebird::numRowsAffected()
{
    if (m_afetadas >= 0)
        return m_afetadas;
    ISC_STATUS_ARRAY st{};
    const int n = contaAfetadas(st);
    if (n < 0 && falhou(st)) {
        const QSqlError e = erroDe(QStringLiteral("Não foi possível contar as linhas alteradas"), st, QSqlError::StatementError);
        setLastError(e);
        // A count the lost connection cut off would read as no row changed to the caller's check
        // of a conditional update ("another computer took it", "not found"): it fails instead,
        // as rows cut short do, and the caller's unit of work is told its connection went.
        if (e.type() == QSqlError::ConnectionError)
            throw TErroBanco(e);
    }
    return n;
}

int TResultadoFirebird::contaAfetadas(ISC_STATUS* st)
{
    if (!m_stmt)
        return -1;
    const char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    isc_dsql_sql_info(st, &m_stmt, sizeof pedido, pedido, sizeof resposta, resposta);
    if (falhou(st) || resposta[0] != isc_info_sql_records)
        return -1;
    int total = 0;
    const char* p = resposta + 3;
    while (p < resposta + sizeof resposta && *p != isc_info_end) {
        const char item = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int valor = static_cast<int>(isc_vax_integer(p, len));
        p += len;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
            total += valor;
    }
    return total;
}

QSqlRecord TResultadoFirebird::record() const { return m_registro; }

} // namespace

namespace fb {

QString NomeDriver() { return QString::fromLatin1(kNomeDriverFirebird); }

bool ConexaoPerdidaNoStatus(const intptr_t* st) { return st && conexaoPerdida(codigosStatus(st)); }

bool ExecutaImediato(const QSqlDatabase& db, const QString& sql, QSqlError& erro)
{
    if (auto* d = dynamic_cast<TDriverFirebird*>(db.driver()))
        return d->ExecutaImediato(sql, erro);
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    erro = q.lastError();
    return false;
}

bool DefineValores(QSqlQuery& q, const QVariantList& valores)
{
    auto* r = dynamic_cast<TResultadoFirebird*>(const_cast<QSqlResult*>(q.result()));
    if (!r)
        return false;
    r->DefineValores(valores);
    return true;
}

namespace {
QMutex& travaAvisoEspera()
{
    static QMutex m;
    return m;
}
TAvisoEspera& avisoEspera()
{
    static TAvisoEspera a;
    return a;
}
} // namespace

namespace {
std::atomic<int> g_esperaServidor{kEsperaServidorSegundos};
} // namespace

void DefineEsperaServidor(int iSegundos) { g_esperaServidor = iSegundos > 0 ? iSegundos : kEsperaServidorSegundos; }

int EsperaServidorSegundos() { return g_esperaServidor; }

void DefineAvisoEspera(TAvisoEspera aviso)
{
    QMutexLocker l(&travaAvisoEspera());
    avisoEspera() = std::move(aviso);
}

TAvisoEspera AvisoEspera()
{
    QMutexLocker l(&travaAvisoEspera());
    return avisoEspera();
}

void RegistraDriver()
{
    static QMutex trava;
    static bool feito = false;
    QMutexLocker l(&trava);
    if (feito)
        return;
    QSqlDatabase::registerSqlDriver(NomeDriver(), new QSqlDriverCreator<TDriverFirebird>());
    feito = true;
}

} // namespace fb
