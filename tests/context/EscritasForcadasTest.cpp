// The header of the databases the module makes and opens, embedded and through a server of the
// test's own on 127.0.0.1: a new database runs its first schema scripts without forced writes and
// ends with them however the run ends; one found without them (a run killed half-way) gets them
// at its opening; the main database has the program's page size and cache, and an older one keeps
// its pages and gets the cache.
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kSenhaEscritas = QStringLiteral("Escritas-Teste-5");

// An installation on the server PC (its own loopback server) or an embedded one, with the
// module not connected yet.
struct TInstalacaoEscritas {
    explicit TInstalacaoEscritas(bool bServidor)
    {
        if (bServidor) {
            srv.emplace(kSenhaEscritas);
            inst.Escreve(QStringLiteral("Firebird20.txt"));
            Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv->Conf());
        }
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaEscritas);
        NovoModulo();
    }
    ~TInstalacaoEscritas() { dm.reset(); }
    void NovoModulo()
    {
        dm.reset();
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
    }
    // The three files as the engine opens them: beside the program, or the server's DB folder
    // for the main one with the log and photos above it.
    QStringList Arquivos() const
    {
        return {inst.Caminho(srv ? QStringLiteral("DB/ZAVOR.CDB") : QStringLiteral("ZAVOR.CDB")),
                inst.Caminho(QStringLiteral("LOG.CDB")), inst.Caminho(QStringLiteral("FOTOS.CDB"))};
    }
    QString Nome(const QString& arquivo) const { return srv ? srv->Nome(arquivo) : arquivo; }
    fb::TPropriedadesBanco Propriedades(const QString& arquivo) const
    {
        return fb::Propriedades(Nome(arquivo), {QStringLiteral("SYSDBA"), kSenhaEscritas});
    }
    // When each file was made, to the millisecond, by an attachment of its own.
    std::vector<QString> Criacoes() const
    {
        std::vector<QString> r;
        for (const QString& a : Arquivos()) {
            const QString con = QStringLiteral("criacao-escritas");
            {
                fb::RegistraDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), con);
                db.setDatabaseName(Nome(a));
                db.setUserName(QStringLiteral("SYSDBA"));
                db.setPassword(kSenhaEscritas);
                QString v;
                if (db.open()) {
                    QSqlQuery q(db);
                    if (q.exec(QStringLiteral("SELECT MON$CREATION_DATE FROM MON$DATABASE")) && q.next())
                        v = q.value(0).toDateTime().toString(Qt::ISODateWithMs);
                }
                r.push_back(v);
                db.close();
            }
            QSqlDatabase::removeDatabase(con);
        }
        return r;
    }
    // The databases made whole by their scripts before they take their names, forced writes on:
    // all three, beside the program or through this PC's server.
    std::vector<bool> FeitasInteiras() const { return {true, true, true}; }
    // Script 0760 not recorded while its table is there (a database whose update stopped there):
    // its run is refused, and the scripts after it wait.
    void ScriptQueFalha()
    {
        QSqlQuery q(dm->DBAUTO());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR >= 760"))) << q.lastError().text().toStdString();
    }
    std::vector<bool> Escritas() const
    {
        std::vector<bool> r;
        for (const QString& a : Arquivos())
            r.push_back(Propriedades(a).escritasForcadas);
        return r;
    }

    std::optional<TServidorFirebird> srv;
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
};

const std::vector<bool> kTodasLigadas{true, true, true};
const std::vector<bool> kTodasDesligadas{false, false, false};

class EscritasForcadas : public ::testing::TestWithParam<bool> {};

} // namespace

// A new installation: the three databases are made by their scripts, forced writes switched on
// once those ran, with the program's page size, the main one with its cache, which the next
// start finds.
TEST_P(EscritasForcadas, ANewDatabaseRunsItsScriptsWithoutThemAndEndsWithThem)
{
    TInstalacaoEscritas t(GetParam());
    t.dm->AtualizaDatabase();
    ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.Escritas(), t.FeitasInteiras());
    const QStringList arquivos = t.Arquivos();
    for (const QString& a : arquivos) {
        SCOPED_TRACE(a.toStdString());
        const fb::TPropriedadesBanco p = t.Propriedades(a);
        EXPECT_EQ(p.tamanhoPagina, fb::kTamanhoPagina);
        EXPECT_EQ(p.paginasCache, a == arquivos.first() ? fb::PaginasCachePrincipal(fb::kTamanhoPagina) : 0);
    }
    ASSERT_TRUE(t.dm->ExecutaScriptsPendentes()) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.Escritas(), kTodasLigadas);

    t.NovoModulo();
    t.dm->AtualizaDatabase();
    ASSERT_FALSE(t.dm->bProblemas);
    EXPECT_EQ(t.Escritas(), kTodasLigadas);
    for (const QString& a : arquivos)
        EXPECT_EQ(t.Propriedades(a).paginasCache, a == arquivos.first() ? fb::PaginasCachePrincipal(fb::kTamanhoPagina) : 0) << a.toStdString();
}

// What follows the scripts of a first run (the settings' objects a login makes) runs once they all
// ran and before forced writes: it sees the last script's tables and writes without waiting for
// the disk; a run whose script fails never calls it, and both end with forced writes.
TEST_P(EscritasForcadas, WhatFollowsTheScriptsRunsBeforeTheWritesAreForced)
{
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "a script fails" : "every script runs");
        TInstalacaoEscritas t(GetParam());
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        if (falha)
            t.ScriptQueFalha();
        int chamadas = 0;
        std::vector<bool> escritas;
        int versao = 0;
        const bool ok = t.dm->ExecutaScriptsPendentes({}, [&] {
            ++chamadas;
            escritas = t.Escritas();
            versao = TSchemaRunner(t.dm->DBAUTO(), QStringLiteral("main")).Versao();
        });
        EXPECT_EQ(ok, !falha);
        EXPECT_EQ(chamadas, falha ? 0 : 1);
        if (!falha) {
            EXPECT_EQ(escritas, t.FeitasInteiras());
            EXPECT_EQ(versao, TSchemaRunner::ScriptsCompilados(QStringLiteral("main")).constLast().numero);
        }
        EXPECT_EQ(t.Escritas(), kTodasLigadas);
    }
}

// However the run of the scripts ends, the three have forced writes after it: a script that fails
// half-way (the database stays at its last good script, the log's and photos' scripts are left
// for the next start), an end asked before the first script, a module gone before any script ran.
TEST_P(EscritasForcadas, AFailedStoppedOrSkippedFirstRunEndsWithThem)
{
    enum Fim { Falha, Parada, SemScripts };
    for (const Fim fim : {Falha, Parada, SemScripts}) {
        SCOPED_TRACE(fim);
        TInstalacaoEscritas t(GetParam());
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas);
        ASSERT_EQ(t.Escritas(), t.FeitasInteiras());
        if (fim == Falha) {
            t.ScriptQueFalha();
            EXPECT_FALSE(t.dm->ExecutaScriptsPendentes());
            ASSERT_EQ(t.msg.ditas.size(), 1);
            EXPECT_TRUE(t.msg.ditas[0].texto.contains(QLatin1String("0760_"))) << t.msg.ditas[0].texto.toStdString();
            QSqlQuery v(t.dm->DBAUTO());
            ASSERT_TRUE(v.exec(QStringLiteral("SELECT MAX(CM_NUM_SCR) FROM TAB_VER_SCRIPT")) && v.next());
            EXPECT_LT(v.value(0).toInt(), 760);
            EXPECT_GT(v.value(0).toInt(), 700);
        } else if (fim == Parada) {
            t.ScriptQueFalha();
            t.dm->bFimPedido = true;
            EXPECT_FALSE(t.dm->ExecutaScriptsPendentes());
        } else {
            t.dm.reset();
        }
        EXPECT_EQ(t.Escritas(), kTodasLigadas);
    }
}

// A database found without forced writes when it is opened (a run killed after its scripts began,
// or switched off by hand) gets them at once, each of the three; its scripts then run to the end.
// One with no script recorded (a run killed before its first script was recorded, which may have
// left that script half-committed) holds nothing yet: it is made again, and its scripts run with
// forced writes after them.
TEST_P(EscritasForcadas, ADatabaseFoundWithoutThemGetsThemOrIsMadeAgainWhenItHasNoScript)
{
    for (const bool bComScripts : {true, false}) {
        SCOPED_TRACE(bComScripts ? "scripts recorded" : "no script recorded");
        TInstalacaoEscritas t(GetParam());
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas);
        t.dm->bFimPedido = !bComScripts;
        // Made whole, a database has its scripts recorded whatever this run does.
        ASSERT_EQ(t.dm->ExecutaScriptsPendentes(), bComScripts || t.FeitasInteiras().front())
            << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        t.dm.reset();
        // What a killed run leaves: the module never came to switch them on.
        for (const QString& a : t.Arquivos())
            fb::DefineEscritasForcadas(t.Nome(a), {QStringLiteral("SYSDBA"), kSenhaEscritas}, false);
        ASSERT_EQ(t.Escritas(), kTodasDesligadas);
        const std::vector<QString> criadas = t.Criacoes();

        t.NovoModulo();
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        const std::vector<QString> agora = t.Criacoes();
        if (bComScripts) {
            EXPECT_EQ(t.Escritas(), kTodasLigadas);
            EXPECT_EQ(agora, criadas);
        } else {
            // One made whole records its scripts: it is kept.
            for (size_t i = 0; i < agora.size(); ++i)
                if (t.FeitasInteiras()[i])
                    EXPECT_EQ(agora[i], criadas[i]) << i;
                else
                    EXPECT_NE(agora[i], criadas[i]) << i;
        }
        ASSERT_TRUE(t.dm->ExecutaScriptsPendentes()) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t.Escritas(), kTodasLigadas);
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, EscritasForcadas, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Servidor" : "Embutido"; });

// A main database made elsewhere keeps its page size and opens; the cache in its header becomes the
// program's cache in bytes when it was the engine's default or what the program's own restore
// used to write, and stays when someone chose another.
TEST(CacheBancoAntigo, AnOlderMainDatabaseGetsTheCacheUnlessSomeoneChoseOne)
{
    const struct {
        int pagina;
        int cabecalho; // 0: never set
        int esperado;
    } casos[] = {
        {8192, 0, fb::PaginasCachePrincipal(8192)},
        {4096, 3000, fb::PaginasCachePrincipal(4096)},
        {4096, 5000, 5000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pagina << " " << c.cabecalho);
        TInstalacaoEscritas t(false);
        const QString zavor = t.inst.Caminho(QStringLiteral("ZAVOR.CDB"));
        const fb::Credenciais cred{QStringLiteral("SYSDBA"), kSenhaEscritas};
        fb::CriaBanco(zavor, cred, c.pagina);
        if (c.cabecalho)
            fb::DefinePaginasCache(zavor, cred, c.cabecalho);
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        t.dm.reset();
        const fb::TPropriedadesBanco p = t.Propriedades(zavor);
        EXPECT_EQ(p.tamanhoPagina, c.pagina);
        EXPECT_EQ(p.paginasCache, c.esperado);
        EXPECT_TRUE(p.escritasForcadas);
    }
}
