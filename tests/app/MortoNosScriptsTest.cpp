// The program killed outright (SIGKILL) right after each statement of a database's schema scripts,
// by QUELLOX_SCRIPTS_MATA_APOS=N (the scripts' own count, so every point is reached the same way at
// every run): a new main or log database is found whole or not at all, an older one whose update
// was cut keeps what it had, and the next start opens it with every table.
#include "database/DriverFirebird.h"
#include "database/SchemaRunner.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"
#include "core/Instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A copy of the program whose model folder holds the main and photo databases only: its first
// start copies those and makes the log database by its scripts, the one series run then.
QString quelloxSemModeloDoLogMorto()
{
    static QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("Quellox"));
    if (QFileInfo::exists(copia))
        return copia;
    QDir(dir.path()).mkpath(QStringLiteral("modelo"));
    for (const char* nome : {"ZAVOR.CDB", "FOTOS.CDB"})
        if (!QFile::copy(QStringLiteral(QUELLOX_MODELO "/") + QString::fromLatin1(nome),
                         dir.filePath(QStringLiteral("modelo/")) + QString::fromLatin1(nome)))
            throw std::runtime_error("cópia do modelo");
    if (!QFile::copy(QStringLiteral(QUELLOX_EXE), copia))
        throw std::runtime_error("cópia do programa");
    return copia;
}

// The user tables and triggers of a database file, read by a connection of its own; empty when
// it does not open.
QStringList objetosMortoNosScripts(const QString& banco)
{
    const QString con = QStringLiteral("morto-nos-scripts");
    QStringList r;
    {
        fb::RegistraDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), con);
        db.setDatabaseName(banco);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                  "UNION ALL SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 "
                                  "UNION ALL SELECT 'TAB_VER_SCRIPT ' || CM_NUM_SCR FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR > 0"));
            while (q.next())
                r << q.value(0).toString();
            r.sort();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(con);
    return r;
}

int comandosDaSerieMorto(const QString& serie)
{
    int n = 0;
    for (const TScript& s : TSchemaRunner::ScriptsCompilados(serie))
        n += static_cast<int>(TSchemaRunner::DivideComandos(s.texto).size());
    return n;
}

// The log database as a whole first start leaves it, read from a copy of the build's model.
QStringList objetosDoLogInteiroMorto()
{
    static const QStringList r = [] {
        QTemporaryDir dir;
        const QString copia = dir.filePath(QStringLiteral("LOG.CDB"));
        if (!QFile::copy(QStringLiteral(QUELLOX_MODELO "/LOG.CDB"), copia))
            throw std::runtime_error("cópia do modelo");
        QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return objetosMortoNosScripts(copia);
    }();
    return r;
}

// One start killed after statement n, then one left to end. After the kill the log database is
// `antes` (what it held before the start), or, for a new one (`antes` empty), whole or absent;
// after the second start it is whole.
void mataEReabreMortoNosScripts(const TTesteInstalacao& inst, int n, const QString& programa, const QStringList& antes = {})
{
    const QString log = inst.Caminho(QStringLiteral("LOG.CDB"));
    {
        qputenv("QUELLOX_SCRIPTS_MATA_APOS", QByteArray::number(n));
        TQuelloxRodando morto(inst.Pasta(), {QStringLiteral("logabertura")}, programa);
        qunsetenv("QUELLOX_SCRIPTS_MATA_APOS");
        EXPECT_EQ(morto.Fim(60000), -1) << "statement " << n << ": " << morto.Saida().toStdString();
    }
    if (!antes.isEmpty())
        EXPECT_EQ(objetosMortoNosScripts(log), antes) << "killed after statement " << n;
    else if (QFileInfo::exists(log))
        EXPECT_EQ(objetosMortoNosScripts(log), objetosDoLogInteiroMorto()) << "killed after statement " << n;
    TQuelloxRodando outro(inst.Pasta(), {QStringLiteral("logabertura")}, programa);
    ASSERT_EQ(outro.Fim(60000), 0) << "statement " << n << ": " << outro.Saida().toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(objetosMortoNosScripts(log), objetosDoLogInteiroMorto()) << "started again after statement " << n;
}

// The main series: its scripts, the statements of its first one and of them all.
struct TSeriePrincipalMorto {
    QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("main"));
    int primeiro = scripts.isEmpty() ? 0 : static_cast<int>(TSchemaRunner::DivideComandos(scripts.first().texto).size());
    int total = comandosDaSerieMorto(QStringLiteral("main"));
};

// A first start without the model killed after statement n, then one left to end: the kill leaves
// no main database under its name, the next start logs in and leaves no temporary file.
void mataPrincipalEReabre(const TTesteInstalacao& inst, int n, const QString& zavor)
{
    {
        qputenv("QUELLOX_SCRIPTS_MATA_APOS", QByteArray::number(n));
        TQuelloxRodando morto(inst.Pasta(), {QStringLiteral("logabertura")}, QuelloxSemModelo());
        qunsetenv("QUELLOX_SCRIPTS_MATA_APOS");
        ASSERT_EQ(morto.Fim(60000), -1) << "statement " << n << ": " << morto.Saida().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(zavor)) << "killed after statement " << n;
    TQuelloxRodando outro(inst.Pasta(), {QStringLiteral("logabertura")}, QuelloxSemModelo());
    ASSERT_EQ(outro.Fim(60000), 0) << "statement " << n << ": " << outro.Saida().toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [TRUE]"))) << passos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(zavor + QStringLiteral(".novo")));
}

} // namespace

// Statements on a database file through a connection of its own (MortoAoCriarBasesTest.cpp).
bool executaNoBanco(const QString& banco, const QStringList& comandos);

TEST(MortoNosScripts, ANewLogDatabaseKilledAtEveryStatementIsWholeOrAbsent)
{
    ASSERT_TRUE(objetosDoLogInteiroMorto().contains(QStringLiteral("TAB_LOG")));
    const int total = comandosDaSerieMorto(QStringLiteral("log"));
    ASSERT_GT(total, 0);
    for (int n = 1; n <= total; ++n) {
        TTesteInstalacao inst;
        mataEReabreMortoNosScripts(inst, n, quelloxSemModeloDoLogMorto());
        if (HasFatalFailure())
            return;
    }
}

// An older log database (the last script not run yet) whose update is killed at each of that
// script's statements keeps what it had, and the next start runs the script again.
TEST(MortoNosScripts, AnUpdateKilledAtEveryStatementRunsAgain)
{
    const QList<TScript> scripts = TSchemaRunner::ScriptsCompilados(QStringLiteral("log"));
    ASSERT_EQ(scripts.size(), 2);
    ASSERT_TRUE(scripts.last().texto.contains(QStringLiteral("CREATE TRIGGER TAB_LOG_BI0")));
    const int total = static_cast<int>(TSchemaRunner::DivideComandos(scripts.last().texto).size());
    for (int n = 1; n <= total; ++n) {
        TTesteInstalacao inst;
        inst.CopiaBasesModelo();
        const QString log = inst.Caminho(QStringLiteral("LOG.CDB"));
        ASSERT_TRUE(executaNoBanco(log, {QStringLiteral("DROP TRIGGER TAB_LOG_BI0"),
                                  QStringLiteral("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = %1").arg(scripts.last().numero)}));
        const QStringList antes = objetosMortoNosScripts(log);
        ASSERT_FALSE(antes.contains(QStringLiteral("TAB_LOG_BI0")));
        // The build's program: the model beside it is not used, every database is there.
        mataEReabreMortoNosScripts(inst, n, {}, antes);
        if (HasFatalFailure())
            return;
    }
}

// A first start without the model: the main database made by its scripts, killed after each
// statement of its first script (whose commit a kill could once leave half-made for good), then
// every 600th statement and the last one. No ZAVOR.CDB is left by the kill, and the next start makes
// it whole and logs in.
TEST(MortoNosScripts, ANewMainDatabaseKilledAtItsStatementsIsWholeOrAbsent)
{
    const TSeriePrincipalMorto serie;
    ASSERT_FALSE(serie.scripts.isEmpty());
    const int primeiro = serie.primeiro, total = serie.total;
    QList<int> pontos;
    for (int n = 1; n <= primeiro; ++n)
        pontos << n;
    for (int n = 600; n < total; n += 600)
        pontos << n;
    pontos << total;
    for (const int n : std::as_const(pontos)) {
        TTesteInstalacao inst;
        const QString zavor = inst.Caminho(QStringLiteral("ZAVOR.CDB"));
        mataPrincipalEReabre(inst, n, zavor);
        if (HasFatalFailure())
            return;
        const QStringList objetos = objetosMortoNosScripts(zavor);
        for (const TScript& s : serie.scripts)
            if (!objetos.contains(QStringLiteral("TAB_VER_SCRIPT %1").arg(s.numero))) {
                ADD_FAILURE() << "statement " << n << ": script " << s.nome.toStdString() << " not recorded";
                break;
            }
    }
}

// The server PC's first start, its own server on loopback, without the model: the main database
// is made through that server under its temporary name, killed after the first statement, the
// last statement of the first script, a statement far in and the last one. No DB/ZAVOR.CDB is
// left by the kill, and the next start makes it whole and logs in.
TEST(MortoNosScripts, AServerPCsNewMainDatabaseKilledAtItsStatementsIsWholeOrAbsent)
{
    const TSeriePrincipalMorto serie;
    ASSERT_FALSE(serie.scripts.isEmpty());
    const int primeiro = serie.primeiro, total = serie.total;
    TServidorFirebird srv(QStringLiteral("Morto-Servidor1"));
    for (const int n : {1, primeiro, total / 2, total}) {
        TTesteInstalacao inst;
        inst.Escreve(QStringLiteral("Firebird20.txt"));
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), srv.Senha());
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
        const QString zavor = inst.Caminho(QStringLiteral("DB/ZAVOR.CDB"));
        mataPrincipalEReabre(inst, n, zavor);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFileInfo::exists(zavor));
    }
}
