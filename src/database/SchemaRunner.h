#pragma once
// Brings a database to the current schema: the numbered scripts compiled into the program are
// run in order, and each one that ran is recorded in TAB_VER_SCRIPT in the transaction that ran
// it. A script whose statements all define the schema (DDL) shares the transaction of the script
// before it, since every commit of DDL has a cost of its own in the engine; a script that
// writes rows begins a transaction of its own (the engine refuses rows into a table made in the
// same transaction). A failing script stops the run; the database stays at the last good script:
// the scripts before it that shared its transaction run again each in one of its own.
//
// One station at a time: a run with scripts pending takes the schema lock (TTravaEsquema) first,
// waiting while another station's run holds it, and then reads again what is pending, which
// after a wait is usually nothing.
#include "database/FbApi.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TScript {
    int numero = 0;
    QString nome; // file name, as "0001_configuracao.sql"
    QString texto;
};

struct TResultadoScripts {
    bool ok = true;
    bool interrompido = false; // told to stop: the scripts left wait for the next run
    int executados = 0;
    QString scriptFalho; // file name of the script that failed
    QString erro;        // the database's message
};

class TSchemaRunner {
public:
    // The series is the folder of the scripts: "main" (ZAVOR.CDB), "log" (LOG.CDB), "fotos" (FOTOS.CDB).
    TSchemaRunner(QSqlDatabase db, const QString& serie);
    // A given list of scripts in place of the compiled ones.
    TSchemaRunner(QSqlDatabase db, QList<TScript> scripts);

    const QList<TScript>& Scripts() const { return m_scripts; }
    int Versao();             // highest script number recorded, 0 for a database without scripts
    QList<TScript> Pendentes();

    using Progresso = std::function<void(int feitos, int total, const QString& nome)>;
    // `parar`, asked after the progress report before each script, stops the run there. While
    // another station's run holds the lock, `progresso` is called about once a second with
    // nothing done and an empty name, and `parar` asked after it.
    TResultadoScripts ExecutaPendentes(const Progresso& progresso = {}, const std::function<bool()>& parar = {});

    // The statements of a script: ";" ends a statement outside strings and comments; SET TERM
    // changes the terminator for procedure and trigger bodies.
    static QStringList DivideComandos(const QString& texto);
    static QList<TScript> ScriptsCompilados(const QString& serie);

private:
    void garanteTabelaVersao();
    // A script's statements and its row in TAB_VER_SCRIPT, in the open transaction.
    bool executaScript(const TScript& s, const QStringList& comandos, QString& erro);
    QSqlDatabase m_db;
    QList<TScript> m_scripts;
};

// The schema lock of a database: row 0 of TAB_VER_SCRIPT, changed by a transaction of a
// connection of its own (to the database of `db`, with its user and password) that stays open
// while the object lives. Another station's lock waits until this one goes. Whatever changes
// the schema outside the scripts takes it too, so that two stations never change it at once.
class TTravaEsquema {
public:
    // Waits while another holds the lock, calling `esperando` about once a second; a true from
    // it gives up, and Obtida() is false. Throws std::runtime_error with the engine's message
    // when the database refuses.
    explicit TTravaEsquema(QSqlDatabase db, const std::function<bool()>& esperando = {});
    ~TTravaEsquema();
    TTravaEsquema(const TTravaEsquema&) = delete;
    TTravaEsquema& operator=(const TTravaEsquema&) = delete;
    bool Obtida() const { return m_obtida; }

private:
    std::unique_ptr<fb::TTransacaoPropria> m_transacao;
    bool m_obtida = false;
};
