#pragma once
// Brings a database to the current schema: the numbered scripts compiled into the program are
// run in order, each in its own transaction, and each one that ran is recorded in
// TAB_VER_SCRIPT. A failing script stops the run; the database stays at the last good script.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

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
    // `parar`, asked after the progress report before each script, stops the run there.
    TResultadoScripts ExecutaPendentes(const Progresso& progresso = {}, const std::function<bool()>& parar = {});

    // The statements of a script: ";" ends a statement outside strings and comments; SET TERM
    // changes the terminator for procedure and trigger bodies.
    static QStringList DivideComandos(const QString& texto);
    static QList<TScript> ScriptsCompilados(const QString& serie);

private:
    void garanteTabelaVersao();
    QSqlDatabase m_db;
    QList<TScript> m_scripts;
};
