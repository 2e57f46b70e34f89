#include "database/SchemaRunner.h"

#include "database/Colunas.h"
#include "database/DriverFirebird.h"
#include "database/GeradoresChave.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>

TSchemaRunner::TSchemaRunner(QSqlDatabase db, const QString& serie)
    : m_db(std::move(db)), m_scripts(ScriptsCompilados(serie))
{
}

TSchemaRunner::TSchemaRunner(QSqlDatabase db, QList<TScript> scripts)
    : m_db(std::move(db)), m_scripts(std::move(scripts))
{
    std::sort(m_scripts.begin(), m_scripts.end(), [](const TScript& a, const TScript& b) { return a.numero < b.numero; });
}

QList<TScript> TSchemaRunner::ScriptsCompilados(const QString& serie)
{
    QList<TScript> lista;
    static const QRegularExpression nomeScript(QStringLiteral("^(\\d{4})_.+\\.sql$"));
    QDir dir(QStringLiteral(":/sql/") + serie);
    const QStringList arquivos = dir.entryList(QStringList{QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& nome : arquivos) {
        const auto m = nomeScript.match(nome);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        lista.append({m.captured(1).toInt(), nome, QString::fromUtf8(f.readAll())});
    }
    return lista;
}

QStringList TSchemaRunner::DivideComandos(const QString& texto)
{
    QStringList comandos;
    QString term = QStringLiteral(";");
    QString atual;
    const int n = texto.size();
    int i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto fecha = [&]() {
        const QString c = atual.trimmed();
        atual.clear();
        if (c.isEmpty())
            return;
        const auto m = setTerm.match(c);
        if (m.hasMatch()) {
            // "SET TERM ^ ;" ends with the old terminator, which the loop has already cut off.
            term = m.captured(1);
            return;
        }
        comandos << c;
    };
    while (i < n) {
        const QChar ch = texto[i];
        if (ch == QLatin1Char('-') && i + 1 < n && texto[i + 1] == QLatin1Char('-')) {
            while (i < n && texto[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && texto[i + 1] == QLatin1Char('*')) {
            const int fim = texto.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
            atual += QLatin1Char(' ');
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (texto[j] == ch) {
                    if (j + 1 < n && texto[j + 1] == ch) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            atual += texto.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (texto.mid(i, term.size()) == term) {
            fecha();
            i += term.size();
            continue;
        }
        atual += ch;
        ++i;
    }
    fecha();
    return comandos;
}

namespace {

bool temTabelaVersaoSchemaRunner(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_VER_SCRIPT'"));
    return q.exec() && q.next();
}

// The one table the scripts cannot make, since it records them. Stations starting together on a
// new database may both find it missing: the one whose creation is refused finds it made.
void garanteTabelaVersaoSchemaRunner(QSqlDatabase db)
{
    if (temTabelaVersaoSchemaRunner(db))
        return;
    QString erro;
    {
        QSqlQuery c(db);
        if (c.exec(QStringLiteral("CREATE TABLE TAB_VER_SCRIPT (CM_NUM_SCR INTEGER NOT NULL PRIMARY KEY, "
                                  "CM_NOM_SCR VARCHAR(100), CM_DAT_EXE TIMESTAMP)")))
            return;
        erro = c.lastError().text();
    }
    if (!temTabelaVersaoSchemaRunner(db))
        throw std::runtime_error(erro.toStdString());
}

// A statement that defines the schema (DDL): a script of them alone shares the transaction of the
// script before it.
bool definicaoSchemaRunner(const QString& cmd)
{
    static const QRegularExpression re(QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|COMMENT|GRANT|REVOKE|DECLARE)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(cmd).hasMatch();
}

// A statement that returns no rows: run without preparing it (fb::ExecutaImediato).
bool semLinhasSchemaRunner(const QString& cmd)
{
    static const QRegularExpression dml(QStringLiteral("^(INSERT|UPDATE|DELETE|MERGE)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression retorno(QStringLiteral("\\bRETURNING\\b"), QRegularExpression::CaseInsensitiveOption);
    return definicaoSchemaRunner(cmd) || (dml.match(cmd).hasMatch() && !retorno.match(cmd).hasMatch());
}

// Row 0 records no script: it is the lock, made by the first run that takes it.
const QString kTravaSchemaRunner = QStringLiteral(
    "UPDATE OR INSERT INTO TAB_VER_SCRIPT (CM_NUM_SCR, CM_NOM_SCR, CM_DAT_EXE) "
    "VALUES (0, 'TRAVA DOS SCRIPTS', CURRENT_TIMESTAMP) MATCHING (CM_NUM_SCR)");

// For the tests of a start killed part-way: QUELLOX_SCRIPTS_MATA_APOS=N makes the process kill
// itself (SIGKILL, nothing of it runs after) right after the N-th statement the scripts ran.
void talvezMorraSchemaRunner()
{
    static const long limite = [] {
        const char* v = std::getenv("QUELLOX_SCRIPTS_MATA_APOS");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    static long executados = 0;
    if (limite > 0 && ++executados == limite)
        std::raise(SIGKILL);
}

} // namespace

TTravaEsquema::TTravaEsquema(QSqlDatabase db, const std::function<bool()>& esperando)
{
    garanteTabelaVersaoSchemaRunner(db);
    // Row 0 is made first, committed by itself: two runs inserting it inside their lock
    // transactions at once would refuse one of them (a duplicate, not a lock to wait for). Once it
    // exists, taking it is an update the other run waits for. A refusal here means another run
    // made it.
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO TAB_VER_SCRIPT (CM_NUM_SCR, CM_NOM_SCR, CM_DAT_EXE) "
                              "SELECT 0, 'TRAVA DOS SCRIPTS', CURRENT_TIMESTAMP FROM RDB$DATABASE "
                              "WHERE NOT EXISTS (SELECT 1 FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 0)"));
    }
    m_transacao = std::make_unique<fb::TTransacaoPropria>(db.databaseName(), fb::Credenciais{db.userName(), db.password()}, 1);
    while (!m_transacao->Executa(kTravaSchemaRunner)) {
        if (esperando && esperando())
            return;
    }
    m_obtida = true;
}

TTravaEsquema::~TTravaEsquema()
{
    try {
        if (m_obtida)
            m_transacao->Confirma();
    } catch (const std::exception&) {
        // The transaction is rolled back as the connection goes: the lock is freed either way.
    }
}

bool TSchemaRunner::executaScript(const TScript& s, const QStringList& comandos, QString& erro)
{
    QSqlQuery q(m_db);
    for (const QString& cmd : comandos) {
        QSqlError e;
        const bool ok = semLinhasSchemaRunner(cmd) ? fb::ExecutaImediato(m_db, cmd, e) : q.exec(cmd);
        if (!ok) {
            if (!e.isValid())
                e = q.lastError();
            erro = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            return false;
        }
        talvezMorraSchemaRunner();
    }
    q.prepare(QStringLiteral("INSERT INTO TAB_VER_SCRIPT (CM_NUM_SCR, CM_NOM_SCR, CM_DAT_EXE) "
                             "VALUES (:NUM, :NOME, CURRENT_TIMESTAMP)"));
    q.bindValue(QStringLiteral(":NUM"), s.numero);
    q.bindValue(QStringLiteral(":NOME"), s.nome);
    if (!q.exec()) {
        erro = q.lastError().text();
        return false;
    }
    return true;
}

void TSchemaRunner::garanteTabelaVersao()
{
    garanteTabelaVersaoSchemaRunner(m_db);
}

int TSchemaRunner::Versao()
{
    garanteTabelaVersao();
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT MAX(CM_NUM_SCR) FROM TAB_VER_SCRIPT")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QList<TScript> TSchemaRunner::Pendentes()
{
    garanteTabelaVersao();
    QSet<int> feitos;
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT CM_NUM_SCR FROM TAB_VER_SCRIPT"));
        while (q.next())
            feitos.insert(q.value(0).toInt());
    }
    QList<TScript> r;
    for (const TScript& s : m_scripts)
        if (!feitos.contains(s.numero))
            r << s;
    return r;
}

TResultadoScripts TSchemaRunner::ExecutaPendentes(const Progresso& progresso, const std::function<bool()>& parar)
{
    TResultadoScripts res;
    QList<TScript> pend;
    std::unique_ptr<TTravaEsquema> trava;
    try {
        pend = Pendentes();
        if (!pend.isEmpty()) {
            // One station at a time; one that waited finds done what the other ran.
            trava = std::make_unique<TTravaEsquema>(m_db, [&] {
                if (progresso)
                    progresso(0, pend.size(), QString());
                return parar && parar();
            });
            if (!trava->Obtida()) {
                res.interrompido = true;
                return res;
            }
            pend = Pendentes();
        }
    } catch (const std::exception& e) {
        res.ok = false;
        res.scriptFalho = QStringLiteral("TAB_VER_SCRIPT");
        res.erro = QString::fromUtf8(e.what());
        return res;
    }
    const int total = static_cast<int>(pend.size());
    // The scripts whose statements all define the schema: each may share the transaction of the
    // script before it (only rows written into a table made in the same transaction are refused).
    QList<QStringList> comandos;
    QList<bool> soDefinicoes;
    for (const TScript& s : std::as_const(pend)) {
        comandos << DivideComandos(s.texto);
        soDefinicoes << std::all_of(comandos.last().cbegin(), comandos.last().cend(), definicaoSchemaRunner);
    }
    int anunciados = 0; // the scripts whose progress was told: a script run again is not told twice
    int feitos = 0;
    struct TTransacao {
        bool ok = false;
        int confirmados = 0; // the scripts it committed
        bool parou = false;
        int falho = -1;      // the script whose statement failed, -1 when the commit did
        QString erro;
    };
    // Scripts [de, ate) in one transaction, each recorded as it ends: all committed or none. An
    // end asked before a script commits the ones before it.
    const auto transacao = [&](int de, int ate) {
        TTransacao t;
        if (!m_db.transaction()) {
            t.falho = de;
            t.erro = m_db.lastError().text();
            return t;
        }
        int k = de;
        for (; k < ate; ++k) {
            if (k >= anunciados) {
                if (progresso)
                    progresso(feitos + (k - de), total, pend.at(k).nome);
                anunciados = k + 1;
            }
            if (parar && parar()) {
                t.parou = true;
                break;
            }
            if (!executaScript(pend.at(k), comandos.at(k), t.erro)) {
                t.falho = k;
                m_db.rollback();
                return t;
            }
        }
        if (k == de) {
            m_db.rollback();
            t.ok = true;
            return t;
        }
        if (!m_db.commit()) {
            t.erro = m_db.lastError().text();
            m_db.rollback();
            return t;
        }
        t.ok = true;
        t.confirmados = k - de;
        // A script may have changed a column the checks of the posts had read.
        Colunas::Esquece(m_db);
        return t;
    };
    const auto falha = [&](int k, const QString& erro) {
        res.ok = false;
        res.scriptFalho = pend.at(k).nome;
        res.erro = erro;
        return res;
    };
    int i = 0;
    while (i < total) {
        int fim = i + 1;
        while (fim < total && soDefinicoes.at(fim))
            ++fim;
        TTransacao t = transacao(i, fim);
        if (t.ok) {
            feitos += t.confirmados;
            res.executados += t.confirmados;
            i += t.confirmados;
            if (t.parou) {
                res.interrompido = true;
                return res;
            }
            continue;
        }
        // Nothing of the transaction stayed. When it held several scripts, each one up to the
        // failing statement's runs again in a transaction of its own, so that the run stops
        // where it would have stopped with one transaction per script and names the same script.
        const int ultimo = t.falho >= 0 ? t.falho : fim - 1;
        if (ultimo == i)
            return falha(i, t.erro);
        for (int k = i; k <= ultimo; ++k) {
            const TTransacao so = transacao(k, k + 1);
            if (!so.ok)
                return falha(k, so.erro);
            feitos += so.confirmados;
            res.executados += so.confirmados;
            if (so.parou) {
                res.interrompido = true;
                return res;
            }
        }
        i = ultimo + 1;
    }
    // The last step of every run: the generators of the tables' keys (database/GeradoresChave.h).
    if (!GeradoresChave::Completa(m_db, res.erro)) {
        res.ok = false;
        res.scriptFalho = QStringLiteral("COMPLETA_GERADORES");
        return res;
    }
    // The tables a script of the run names in a "-- ler depois: TABELA" line (rows it deleted in
    // bulk) are read once with the lock given back, so that the engine clears the deleted versions
    // now and the first station to read the table does not pay for it. A failure here loses
    // nothing: the next reader clears them.
    trava.reset();
    static const QRegularExpression lerDepois(QStringLiteral("^-- ler depois: ([A-Z][A-Z0-9_$]*)\\s*$"),
                                              QRegularExpression::MultilineOption);
    // A read-write transaction: the engine leaves garbage to readers that may write.
    for (int k = 0; k < feitos && k < total; ++k)
        for (auto m = lerDepois.globalMatch(pend.at(k).texto); m.hasNext();) {
            const QString tabela = m.next().captured(1);
            if (!m_db.transaction())
                continue;
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
            q.finish();
            m_db.commit();
        }
    if (progresso)
        progresso(feitos, pend.size(), QString());
    return res;
}
