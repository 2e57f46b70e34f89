// The migration run at the start: the warning's approval, the safety copy before any step, the
// markers of the steps that ended well, a failed step, a rerun, an older model it does not know,
// the stations kept out while it runs (a real Firebird server of the test's own) and the guards of
// the re-migration. The steps are small ones of the test over a table of its own.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "context/Senhas.h"
#include "core/Instalacao.h"
#include "maintenance/FrmArquivoEmUso.h"
#include "maintenance/FrmAtuMatrizICMS.h"
#include "maintenance/FrmAvisoManutencao.h"
#include "maintenance/Migracoes.h"
#include "database/ErroBanco.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace testes_migracoes {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The test's older model: rows of TAB_ANTIGA not yet moved ("N"), in two steps.
struct TPassosTeste {
    // Counted on entry, failed runs included, and not reset within a test, so the expected values
    // are totals over its starts.
    int execucoes1 = 0, execucoes2 = 0;
    // Read through `this` when step 2 runs, so a test can mend the step between two starts without
    // registering the group again.
    bool falhaNo2 = false;
    // Starts true and only step 1 updates it, so it says something only once execucoes1 is above
    // zero.
    bool copiaAntes = true; // each run found the safety copy already made
    QString pastaBanco;
    // The steps hold `this`, so this object has to outlive the group that carries them.
    TPassosMigracao Passos()
    {
        // Looks in the folder at the moment it is called. pastaBanco must be filled in before a
        // step runs, not before the steps are built.
        const auto copiaFeita = [this] { return !QDir(pastaBanco).entryList({s("CopiaSegur*")}).isEmpty(); };
        TPassoMigracao p1;
        p1.sNome = s("TESTE ETAPA 1");
        // Due by the data, apart from any marker: two rows with 'N' count 2 and the step is due;
        // after its UPDATE the count is 0.
        p1.precisa = [](TDMPrincipal& p) {
            return LinhaBanco(p, s("SELECT COUNT(*) N FROM TAB_ANTIGA WHERE ETAPA1 = 'N'")).value(s("N")).toInt() > 0;
        };
        // copiaFeita is captured by value because it is a local of Passos(), gone by the time the
        // step runs.
        p1.executa = [this, copiaFeita](TDMPrincipal& p, const TProgressoMigracao& pr, QString&) {
            ++execucoes1;
            // ANDed with the earlier value, so one run without a copy keeps it false whatever
            // later runs find.
            copiaAntes = copiaAntes && copiaFeita();
            pr.defineMaximo(1);
            QSqlQuery q(p.DBAUTO());
            EXPECT_TRUE(q.exec(s("UPDATE TAB_ANTIGA SET ETAPA1 = 'S'")));
            pr.avanca(1);
            pr.informa(s("ETAPA 1 FEITA"));
            return true;
        };
        TPassoMigracao p2;
        p2.sNome = s("TESTE ETAPA 2");
        p2.precisa = [](TDMPrincipal& p) {
            return LinhaBanco(p, s("SELECT COUNT(*) N FROM TAB_ANTIGA WHERE ETAPA2 = 'N'")).value(s("N")).toInt() > 0;
        };
        p2.executa = [this](TDMPrincipal& p, const TProgressoMigracao&, QString& erro) {
            ++execucoes2;
            // Fails before it writes: ETAPA2 stays 'N', so the step is still due at the next
            // start. The reason in `erro` is what the test later looks for in TAB_LOG_MANUT.
            if (falhaNo2) {
                erro = s("linha antiga sem par");
                return false;
            }
            QSqlQuery q(p.DBAUTO());
            EXPECT_TRUE(q.exec(s("UPDATE TAB_ANTIGA SET ETAPA2 = 'S'")));
            return true;
        };
        // The order counts: the failure test needs step 1 done and marked before step 2 fails.
        return {p1, p2};
    }
};

// Answers the modal windows of the run as they come: the warning by the actions queued, one per
// showing of the timer; the ICMS question with "NÃO APLICAR".
class TRespondeJanelas : public QObject {
public:
    // Fill it before the call under test, which does not return while the warning is open.
    std::deque<std::function<void(TFrmAvisoManutencao&)>> aviso;
    // avisos counts windows, however many actions are played on one; perguntasIcms counts the
    // timer's clicks on the question.
    int avisos = 0, perguntasIcms = 0;
    TRespondeJanelas()
    {
        // The timer fires inside the event loop a modal window runs, so it can click while the
        // test's own call is still blocked in that window. The object must exist before that call.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* a = qobject_cast<TFrmAvisoManutencao*>(w)) {
                // The same window is met again on later ticks. Comparing it with the last one
                // keeps avisos at 1 when a refused login is followed by "DISCORDAR".
                if (a != m_ultimo) {
                    m_ultimo = a;
                    ++avisos;
                }
                // With nothing queued the warning is left open. A login that will be refused
                // therefore needs a second action to close the window, or the run keeps waiting.
                if (!aviso.empty()) {
                    auto f = aviso.front();
                    // Taken off the queue before it is played, so one tick plays one action and
                    // none is played twice.
                    aviso.pop_front();
                    f(*a);
                }
            } else if (auto* i = qobject_cast<TFrmAtuMatrizICMS*>(w)) {
                // No check against m_ultimo here: the count of 1 the tests expect rests on this
                // click closing the question.
                ++perguntasIcms;
                i->btnNaoAplicar->click();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    // Compared, not dereferenced, so it may outlive the window it points to.
    QObject* m_ultimo = nullptr;
};

// The click is synchronous: the login has been checked, and a refusal told, by the time this
// returns.
void digita(TFrmAvisoManutencao& a, const QString& login, const QString& senha)
{
    a.login.EdtUsuario->setText(login);
    a.login.EdtSenha->setText(senha);
    a.login.btn->click();
}

// Each test gets a database of its own with two old rows, both due in both steps. Users are not
// registered unless the test calls usuarios(), which decides whether the windows ask for a login.
class Migracoes_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Sql(s("CREATE TABLE TAB_ANTIGA (ID INTEGER NOT NULL PRIMARY KEY, ETAPA1 CHAR(1), ETAPA2 CHAR(1))"));
        b.Sql(s("INSERT INTO TAB_ANTIGA VALUES (1, 'N', 'N')"));
        b.Sql(s("INSERT INTO TAB_ANTIGA VALUES (2, 'N', 'N')"));
        // The safety copies are looked for beside the database file itself.
        passos.pastaBanco = QFileInfo(b.dm->DBAUTO().databaseName()).absolutePath();
        // Replaced by a counter, so a refused migration in a test puts no executable back and the
        // refusal can still be checked.
        Migracoes::RetornaExecutavelAnterior = [this](TDMPrincipal&) { ++retornos; };
    }
    // The hook is shared by the whole test program and holds this fixture's `this`; left set, a
    // later test would call into a destroyed object.
    void TearDown() override { Migracoes::RetornaExecutavelAnterior = {}; }
    // ANA (7) has user type 1 and BETO (8) type 2; the tests expect the right to approve from the
    // first and not from the second.
    void usuarios()
    {
        b.Sql(s("INSERT INTO TAB_TIP_USR (CM_COD_TIP_USR, CM_DES_TIP) VALUES (2, 'MECANICO')"));
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_COD_TIP_USR) VALUES (?, ?, ?, ?, ?)"),
              {7, s("ANA ADMIN"), s("ANA"), Senhas::Hash(s("SENHA1")), 1});
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_COD_TIP_USR) VALUES (?, ?, ?, ?, ?)"),
              {8, s("BETO MECANICO"), s("BETO"), Senhas::Hash(s("SENHA2")), 2});
    }
    // `conhece` stays unset, and the test of the unknown model adds its own. The group calls back
    // into the fixture, so its TRegistroGrupo is a local of the test body, destroyed before the
    // fixture.
    TGrupoMigracao grupo(TAvisoMigracao aviso = TAvisoMigracao::Financeiro)
    {
        TGrupoMigracao g;
        g.sNome = s("TESTE");
        g.sTitulo = s("MIGRAÇÃO DE TESTE");
        g.passos = [this] { return passos.Passos(); };
        g.aviso = aviso;
        return g;
    }
    // Copies stay in the folder from one start to the next, so this is a running total: a failed
    // run and its rerun leave 2.
    int copias() const { return int(QDir(passos.pastaBanco).entryList({s("CopiaSegur*")}).size()); }
    bool marcado(const char* passo) { return Migracoes::Feito(*b.dm, s(passo)); }
    // Compares the whole text, so a message that merely begins with `t` is not counted.
    int ditas(const QString& t) const
    {
        int n = 0;
        for (const auto& r : b.msg.ditas)
            n += r.texto == t ? 1 : 0;
        return n;
    }
    // The lines "MANUTENCAO" / texto of the log database, and who they name.
    QStringList logs(const char* texto)
    {
        // The log has a database of its own, apart from DBAUTO, where the markers and
        // TAB_LOG_MANUT are.
        QSqlQuery q(b.dm->DBLOG());
        q.prepare(s("SELECT CM_USUARIO FROM TAB_LOG WHERE CM_DESCRICAO = ?"));
        // The prefix is added here: logs("RE-MIGRACAO") looks for "MANUTENCAO RE-MIGRACAO", the
        // whole description and not a part of it.
        q.addBindValue(s("MANUTENCAO ") + s(texto));
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next())
            r << q.value(0).toString().trimmed();
        return r;
    }
    int linhasLog()
    {
        QSqlQuery q(b.dm->DBLOG());
        // -1 tells a query that failed from the 0 of an empty log.
        return q.exec(s("SELECT COUNT(*) FROM TAB_LOG")) && q.next() ? q.value(0).toInt() : -1;
    }

    TTesteBanco b;
    TPassosTeste passos;
    int retornos = 0;
};

// The four cases share one database and one registered group. What a refusal leaves behind would
// show up in the next case.
TEST_F(Migracoes_, TheWarningIsApprovedOnlyByAnAdministrator)
{
    usuarios();
    Migracoes::TRegistroGrupo reg(grupo());
    struct Caso {
        const char* nome;
        std::vector<std::function<void(TFrmAvisoManutencao&)>> acoes;
        QString aviso;   // said on the way, empty for none
        bool migra;      // the run went through
    };
    // The approved case must come last: it marks the steps done, and a start after it would have
    // nothing due and show no warning. As execucoes1 and the copies are not reset, the expected
    // totals run 0, 0, 0, 1.
    const std::vector<Caso> casos = {
        {"another user's password", {[](auto& a) { digita(a, s("ANA"), s("SENHA2")); }, [](auto& a) { a.btnDiscordar->click(); }},
         s("Acesso negado, tente novamente"), false},
        {"a user without the right",
         {[](auto& a) { digita(a, s("beto"), s("senha2")); }, [](auto& a) { a.btnDiscordar->click(); }},
         s("Usuário sem permissão para autorizar a manutenção do banco de dados.\rDigite o login e a senha de um administrador."),
         false},
        {"DISCORDAR", {[](auto& a) { a.btnDiscordar->click(); }}, QString(), false},
        // Typed in lower case, the boxes make it upper case.
        {"the administrator", {[](auto& a) { digita(a, s("ana"), s("senha1")); }}, QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so the kConcluido counted after the loop comes from the last one.
        b.msg.ditas.clear();
        retornos = 0;
        // Each case begins with BETO signed in, so the 7 found after the loop can only come from
        // ANA's approval.
        b.dm->iCodLogado = 8;
        TRespondeJanelas r;
        for (const auto& a : c.acoes)
            r.aviso.push_back(a);
        EXPECT_EQ(Migracoes::NaAbertura(*b.dm, nullptr), c.migra);
        // One window even where two actions were queued: a refused login leaves the same warning
        // open for another try.
        EXPECT_EQ(r.avisos, 1);
        if (!c.aviso.isEmpty())
            EXPECT_EQ(ditas(c.aviso), 1);
        EXPECT_EQ(retornos, c.migra ? 0 : 1) << "the previous executable is put back on every refusal";
        EXPECT_EQ(marcado("TESTE ETAPA 1"), c.migra);
        EXPECT_EQ(passos.execucoes1, c.migra ? 1 : 0);
        EXPECT_EQ(copias(), c.migra ? 1 : 0) << "nothing, not even the copy, before the approval";
    }
    // The approver became the signed-in user, and the log says who agreed to what.
    EXPECT_EQ(b.dm->iCodLogado, 7);
    // One line after four cases: neither the refused logins nor "DISCORDAR" were logged as an
    // approval.
    EXPECT_EQ(logs("AUTORIZOU MANUTENCAO DO FINANCEIRO"), QStringList{s("ANA ADMIN")});
    EXPECT_EQ(ditas(Migracoes::kConcluido), 1);
}

// Three starts over the same database: step 2 fails, step 2 is mended, nothing is due. The
// counters and the copies add up across them.
TEST_F(Migracoes_, AFailedStepKeepsItsMarkerUnsetAndTheRerunDoesOnlyWhatIsLeft)
{
    // Nobody registered: the plain "CONCORDAR" acts at once.
    Migracoes::TRegistroGrupo reg(grupo(TAvisoMigracao::Comissoes));
    passos.falhaNo2 = true;
    {
        TRespondeJanelas r;
        r.aviso.push_back([](auto& a) {
            EXPECT_TRUE(a.login.grupo->isHidden());
            EXPECT_EQ(a.lblMinutos->text(), s("0 MINUTOS*"));
            a.btnConcordar->click();
        });
        EXPECT_FALSE(Migracoes::NaAbertura(*b.dm, nullptr));
        EXPECT_EQ(r.perguntasIcms, 0) << "nothing after a failed step";
    }
    EXPECT_TRUE(passos.copiaAntes);
    // The marker belongs to the step, not to the run: step 1 keeps its own although the run as a
    // whole failed.
    EXPECT_TRUE(marcado("TESTE ETAPA 1"));
    EXPECT_FALSE(marcado("TESTE ETAPA 2"));
    EXPECT_EQ(ditas(Migracoes::kConcluido), 0);
    // The line joins the step's name and the reason it put in `erro`, so the failure can be read
    // after the program has closed.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT = 'FALHOU TESTE ETAPA 2: linha antiga sem par'")).toInt(), 1);
    EXPECT_EQ(logs("AUTORIZOU MANUTENCAO DE COMISSOES").size(), 1);

    // Mended, the next start runs only the second step.
    passos.falhaNo2 = false;
    {
        TRespondeJanelas r;
        r.aviso.push_back([](auto& a) { a.btnConcordar->click(); });
        EXPECT_TRUE(Migracoes::NaAbertura(*b.dm, nullptr)) << b.msg.Textos().join(s("|")).toStdString();
        // The question comes now because the steps ended well; the failed start before did not
        // reach it.
        EXPECT_EQ(r.perguntasIcms, 1);
    }
    EXPECT_EQ(passos.execucoes1, 1);
    // One failed run and one good one. execucoes1 stays at 1 because step 1 was already marked and
    // had no row left with 'N'.
    EXPECT_EQ(passos.execucoes2, 2);
    EXPECT_TRUE(marcado("TESTE ETAPA 2"));
    // Marked although the answer was "NÃO APLICAR": declining is an answer too, and the question
    // is not due again at the next start.
    EXPECT_TRUE(marcado("MATRIZ ICMS PADRAO"));
    EXPECT_EQ(logs("NAO APLICOU MATRIZ ICMS PADRAO").size(), 1);
    EXPECT_EQ(ditas(Migracoes::kConcluido), 1);
    // One copy for each approved run, the failed one included; the rerun does not reuse the first.
    EXPECT_EQ(copias(), 2);

    // A third start finds nothing to do and writes nothing.
    const int manut = b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT")).toInt();
    // Both logs are counted before the third start, as they already hold the lines of the first
    // two.
    const int log = linhasLog();
    {
        TRespondeJanelas r;
        EXPECT_TRUE(Migracoes::NaAbertura(*b.dm, nullptr));
        EXPECT_EQ(r.avisos, 0);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT")).toInt(), manut);
    EXPECT_EQ(linhasLog(), log);
    EXPECT_EQ(copias(), 2);
    EXPECT_EQ(passos.execucoes2, 2);
}

TEST_F(Migracoes_, AnUnknownOlderModelIsRefusedWithNothingChanged)
{
    TGrupoMigracao g = grupo();
    // Asked before the warning is shown: a false here ends the start with `motivo` told, and no
    // copy made or step run.
    g.conhece = [](TDMPrincipal&, QString& motivo) {
        motivo = s("O banco de dados é de uma versão anterior que esta versão não sabe converter.");
        return false;
    };
    Migracoes::TRegistroGrupo reg(std::move(g));
    TRespondeJanelas r;
    EXPECT_FALSE(Migracoes::NaAbertura(*b.dm, nullptr));
    EXPECT_EQ(ditas(s("O banco de dados é de uma versão anterior que esta versão não sabe converter.")), 1);
    EXPECT_EQ(r.avisos, 0);
    EXPECT_EQ(copias(), 0);
    EXPECT_EQ(passos.execucoes1 + passos.execucoes2, 0);
    // The 'GRUPO ' markers are left out because a new database is created with them; any other
    // marker would mean that a step was recorded.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MIGRACAO_FEITA WHERE CM_NOM_PASSO NOT STARTING WITH 'GRUPO '")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ANTIGA WHERE ETAPA1 = 'N'")).toInt(), 2);
}

// A database made by this program never held the older model: its four groups are recorded done
// by the schema, so live rows of today's model are never taken for older ones at a start.
TEST_F(Migracoes_, ANewDatabaseHasEveryGroupDoneAndNothingDue)
{
    for (const char* g : {"FATURA", "FINANCEIRO", "COMISSOES", "VEICULOS"})
        EXPECT_TRUE(Migracoes::Feito(*b.dm, Migracoes::MarcaGrupo(s(g)))) << g;
    // No group of the test is registered here, so the empty list speaks for the program's own
    // groups.
    EXPECT_TRUE(Migracoes::Pendentes(*b.dm).empty());
}

TEST_F(Migracoes_, TheValidationOfASoundDatabaseFindsNothing)
{
    // The test's own TAB_ANTIGA, with both rows still 'N', does not count as a finding.
    EXPECT_EQ(Migracoes::Valida(*b.dm), QStringList());
}

// Sales and items are added and only whole thousands count: 400 + 400 = 800 rows give 0 minutes,
// 1250 + 1250 = 2500 give 2.
TEST_F(Migracoes_, TheCommissionWarningEstimatesAMinutePerThousandRows)
{
    struct Caso {
        int vendas; // sales with a professional, and as many items of them
        const char* rotulo;
    };
    // Rows inserted so far. The second case adds 400 to 1249 to those of the first, reaching 1250
    // without repeating a key.
    int feitas = 0;
    for (const Caso& c : std::vector<Caso>{{400, "0 MINUTOS*"}, {1250, "2 MINUTOS*"}}) {
        SCOPED_TRACE(c.vendas);
        // Without bound values: the block's own ":I" is no placeholder of the driver's.
        b.Sql(s("EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN I = %1; WHILE (I < %2) DO BEGIN "
                "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_COD_FUN) VALUES (:I + 100000, 1); "
                "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND) VALUES (:I + 100000, :I + 100000); I = I + 1; END END")
                  .arg(feitas)
                  .arg(c.vendas));
        feitas = c.vendas;
        TFrmAvisoManutencao aviso(*b.dm);
        // Set before show(), since the estimate and the visible panel are checked right after it.
        aviso.bComissoes = true;
        aviso.show();
        EXPECT_EQ(aviso.lblMinutos->text(), s(c.rotulo));
        EXPECT_TRUE(aviso.pnlComissoes->isVisibleTo(&aviso));
        EXPECT_FALSE(aviso.pnlFinanceiro->isVisibleTo(&aviso));
        // Alt+F4 leaves it open with its notice.
        EXPECT_FALSE(aviso.close());
        EXPECT_TRUE(aviso.isVisible());
        // The way out that the window does accept; it closes as a refusal, with bProblemas set.
        aviso.btnDiscordar->click();
        EXPECT_TRUE(aviso.bProblemas);
    }
    // One notice for the refused close() of each of the two cases.
    EXPECT_EQ(ditas(s("Utilize as opções \"CONCORDAR\" ou \"NÃO CONCORDAR\".")), 2);
}

// The repair engine's window as the ICMS question finds it: the job's flag, and its result.
class TJanelaManutTeste : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bICMSUF MEMBER bICMSUF)
public:
    using QDialog::QDialog;
    // Exposed as a Qt property, so code that holds a plain QDialog can set it by name without
    // knowing this class.
    bool bICMSUF = false;
};

// The same login group guards this question: a wrong user does not reach the engine, and an engine
// that fails leaves the question unanswered.
TEST_F(Migracoes_, TheIcmsMatrixIsAppliedByTheEngineOnlyWithAnAuthorisedLogin)
{
    usuarios();
    int execucoes = 0;
    bool sucesso = true;
    // The question opens the engine by its registered name, so this factory puts the test's window
    // in its place.
    const Janelas::TRegistro manut(s("TFrmManut"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new TJanelaManutTeste(pai);
        // Delayed to the event loop: the caller sets bICMSUF after the factory returns and then
        // runs the dialog. Closing it here at once would come before both. `d` is captured by
        // value because it is a local of the factory.
        QTimer::singleShot(0, d, [&, d] {
            // Counts a run only if the flag arrived, so `execucoes` proves both that the engine
            // opened and that it was asked for the ICMS job.
            execucoes += d->bICMSUF ? 1 : 0;
            d->done(sucesso ? QDialog::Accepted : QDialog::Rejected);
        });
        return d;
    });
    struct Caso {
        const char* nome;
        const char* login;
        const char* senha;
        bool engineOk;
        int execucoes;  // the engine's runs so far
        bool fechou;    // the question answered
    };
    // The expected runs are totals: BETO is stopped before the engine (0), ANA's failed run makes
    // 1 and her good one 2.
    const std::vector<Caso> casos = {
        {"a user without the right", "BETO", "SENHA2", true, 0, false},
        {"the engine failed", "ANA", "SENHA1", false, 1, false},
        {"the administrator", "ana", "senha1", true, 2, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sucesso = c.engineOk;
        TFrmAtuMatrizICMS icms(*b.dm);
        // show() and not exec(), so the test goes on and drives the window itself; the click on
        // the login runs the engine to its end before returning.
        icms.show();
        EXPECT_TRUE(icms.btnAplicar->isHidden()) << "with users the login group covers it";
        icms.login.EdtUsuario->setText(s(c.login));
        icms.login.EdtSenha->setText(s(c.senha));
        icms.login.btn->click();
        EXPECT_EQ(execucoes, c.execucoes);
        EXPECT_EQ(icms.result() == QDialog::Accepted, c.fechou);
        EXPECT_EQ(icms.bProblemas, !c.fechou);
    }
    // One line for three tries: neither the refused login nor the failed engine is logged as an
    // application.
    EXPECT_EQ(logs("APLICOU MATRIZ ICMS PADRAO"), QStringList{s("ANA ADMIN")});
}

TEST_F(Migracoes_, TheReMigrationNeedsTheRightOrTheSupportPasswordAndABackupFirst)
{
    usuarios();
    const QString segredo = s("segredo de suporte 51c2");
    // The support answer depends on this stored key, so it has to be written before the lock is
    // opened.
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    struct Caso {
        const char* nome;
        int usuario;
        QList<std::function<QString(const QString&)>> senhas; // answers typed in the support lock
        bool abre;
    };
    // The second case queues no answer, as the administrator's right is enough. The third computes
    // its answer from the question shown, so it holds for whatever question the lock asks.
    const std::vector<Caso> casos = {
        {"no right and a wrong support password", 8, {[](const QString&) { return s("ERRADA12"); }}, false},
        {"the administrator, without the support password", 7, {}, true},
        {"no right, the support password", 8, {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }}, true},
    };
    int abertas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.dm->iCodLogado = c.usuario;
        b.msg.senhasInt = c.senhas;
        // Counted anew for each case, because the copies of earlier ones stay in the folder.
        const int antes = copias();
        int r = 0;
        if (&c == &casos.front()) {
            // From the utilities window, as the shop reaches it: Alt+M.
            auto utilitarios = Janelas::CriaModal(s("TFrmUtilitarios"), *b.dm, nullptr);
            ASSERT_TRUE(utilitarios);
            auto* acao = utilitarios->findChild<QAction*>(s("ActRemigra"));
            ASSERT_TRUE(acao);
            EXPECT_EQ(acao->shortcut(), QKeySequence(s("Alt+M")));
            acao->trigger();
            // A triggered action returns no result, so it is read from the messages: one more
            // kConcluido than the windows opened so far means accepted.
            r = ditas(Migracoes::kConcluido) > abertas ? QDialog::Accepted : QDialog::Rejected;
        } else {
            r = Janelas::AbreModal(s("TFrmReMigracao"), *b.dm, nullptr);
        }
        // Raised before the checks below, which compare totals: 0 after the refused case, then 1,
        // then 2.
        abertas += c.abre ? 1 : 0;
        EXPECT_EQ(r == QDialog::Accepted, c.abre);
        // The invoice migration's window ran the re-migration to its message, after the copy.
        EXPECT_EQ(ditas(Migracoes::kConcluido), abertas);
        EXPECT_EQ(copias(), antes + (c.abre ? 1 : 0));
        // A refused re-migration leaves no line in the log.
        EXPECT_EQ(logs("RE-MIGRACAO").size(), qsizetype(abertas));
    }
}

// The program itself, as a new shop starts it: the migration's step comes right after the login,
// finds nothing of the older model and lets the start go on.
TEST(MigracaoNaAbertura, ANewShopsStartPassesTheMigrationStepAndSignsIn)
{
    TTesteInstalacao inst;
    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    const int login = int(passos.indexOf(QStringLiteral("LOGIN [OK]")));
    // Must stop here when the login is missing: indexOf gives -1, and login + 1 would then point
    // at the first step of the log.
    ASSERT_GE(login, 0) << passos.join(QLatin1Char('|')).toStdString();
    // Looked for right behind the login, so a step put between the two fails the test.
    EXPECT_EQ(passos.indexOf(QStringLiteral("MIGRACOES")), login + 1);
    EXPECT_EQ(passos.indexOf(QStringLiteral("MIGRACOES [OK]")), login + 2);
    EXPECT_TRUE(passos.contains(QStringLiteral("APAGA BMPS[OK]"))) << "the start went on to its end";
}

// ---- a real server: the stations stay out while the migration runs -----------------------------

const QString kSenhaServidor = QStringLiteral("Migra-2026");

// The same migration against a server process, where a second program can attach to the database.
// The installation is written first and the program's data module opened last, as it connects with
// what was written.
class MigracaoNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.Escreve(QStringLiteral("Firebird20.txt"));
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaServidor);
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
        QDir().mkpath(inst.Caminho(QStringLiteral("DB")));
        for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
            const QString destino = inst.Caminho(QStringLiteral("DB/") + QString::fromLatin1(nome));
            ASSERT_TRUE(QFile::copy(BaseModelo(QString::fromLatin1(nome)), destino));
            // QFile::copy carries over the permissions of the source, and the server has to write
            // to these copies.
            QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // The program and the station below both connect by this name, so they meet on the same
        // server and database.
        banco = srv.Nome(inst.Caminho(QStringLiteral("DB/ZAVOR.CDB")));
        inst.Escreve(QStringLiteral("zvnetwork.net"),
                     QStringLiteral("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(banco).toUtf8());
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
        dm->AtualizaDatabase();
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
        // The tests below count other connections on the server, which would mean nothing if the
        // program had opened the file with the embedded engine.
        ASSERT_FALSE(dm->bEmbarcado);
        QSqlQuery q(dm->DBAUTO());
        ASSERT_TRUE(q.exec(s("CREATE TABLE TAB_ANTIGA (ID INTEGER NOT NULL PRIMARY KEY, ETAPA1 CHAR(1), ETAPA2 CHAR(1))")));
        ASSERT_TRUE(q.exec(s("INSERT INTO TAB_ANTIGA VALUES (1, 'N', 'N')")));
        passos.pastaBanco = inst.Caminho(QStringLiteral("DB"));
    }
    void TearDown() override
    {
        // The station goes first, then the program's connections; the server is a member and stops
        // after both. This also runs when a test stopped halfway with the station still attached.
        paraEstacao();
        dm.reset();
    }
    void ligaEstacao()
    {
        // Errors come out with the normal output, so the message of a failed wait shows why the
        // station did not attach.
        estacao.setProcessChannelMode(QProcess::MergedChannels);
        estacao.start(QStringLiteral("/usr/bin/isql-fb"),
                      {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                       kSenhaServidor, banco});
        ASSERT_TRUE(estacao.waitForStarted());
        // A started process is not yet an attached one: the wait ends when the server itself
        // reports exactly one other connection.
        ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 1; }, 30000))
            << estacao.readAll().toStdString();
    }
    void paraEstacao()
    {
        // Tests stop the station themselves and TearDown calls this again, so a second call has to
        // do nothing.
        if (estacao.state() == QProcess::NotRunning)
            return;
        estacao.write("EXIT;\n");
        estacao.closeWriteChannel();
        // Asked to leave first, so that it detaches in order; it is killed only if it has not
        // ended within ten seconds.
        if (!estacao.waitForFinished(10000))
            estacao.kill();
        estacao.waitForFinished();
    }
    // The messages are not cleared between starts, so expected counts are totals for the test.
    int ditas(const QString& t) const { return int(msg.Textos().count(t)); }

    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TServidorFirebird srv{kSenhaServidor};
    // Built in SetUp once the installation is written, and dropped in TearDown while the server
    // still runs.
    std::unique_ptr<TDMPrincipal> dm;
    QString banco;
    QProcess estacao;
    TPassosTeste passos;
};

TEST_F(MigracaoNoServidor, AStationStartedMidMigrationIsRefusedAndSignsInAfterwards)
{
    // The station's start finds the step the server is running, behind the server's lock.
    TGrupoMigracao g;
    g.sNome = s("TESTE");
    g.sTitulo = s("MIGRAÇÃO DE TESTE");
    // Starts true, so the check at the end also fails if the station's start inside the step never
    // happened.
    bool estacaoEntrou = true;
    g.passos = [this, &estacaoEntrou] {
        TPassosMigracao ps = passos.Passos();
        // Kept aside before it is replaced; the new one plays the station's start and then does
        // the real work.
        const auto executa = ps[0].executa;
        ps[0].executa = [this, executa, &estacaoEntrou](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
            // Meanwhile a station starts.
            dm->bEstacao = true;
            // A start within a start: the outer run holds the lock and waits in this step, so the
            // inner one meets a migration truly under way.
            estacaoEntrou = Migracoes::NaAbertura(*dm, nullptr);
            // Put back before the step goes on, since the outer run uses the same data module as
            // the server.
            dm->bEstacao = false;
            return executa(p, pr, erro);
        };
        return ps;
    };
    // No warning is shown, so the run needs no queued action, just the answer to the ICMS
    // question.
    g.aviso = TAvisoMigracao::Nenhum;
    Migracoes::TRegistroGrupo reg(std::move(g));

    // Before the server ran it, a station is sent to the server.
    dm->bEstacao = true;
    EXPECT_FALSE(Migracoes::NaAbertura(*dm, nullptr));
    EXPECT_EQ(ditas(Migracoes::kNoServidor), 1);
    dm->bEstacao = false;
    EXPECT_EQ(passos.execucoes1, 0);

    // With a station attached the server does not migrate either.
    ligaEstacao();
    EXPECT_FALSE(Migracoes::NaAbertura(*dm, nullptr));
    EXPECT_EQ(passos.execucoes1, 0);
    paraEstacao();
    // The process has ended, but the server may take a moment to drop its connection; a run before
    // that would be refused again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 0; }, 30000));

    {
        TRespondeJanelas r;
        EXPECT_TRUE(Migracoes::NaAbertura(*dm, nullptr));
        EXPECT_EQ(r.perguntasIcms, 1);
    }
    EXPECT_FALSE(estacaoEntrou);
    // Told once, by the start played inside the step.
    EXPECT_EQ(ditas(Migracoes::kEmAndamento), 1);
    EXPECT_EQ(passos.execucoes1, 1);
    EXPECT_EQ(ditas(Migracoes::kConcluido), 1);
    EXPECT_FALSE(Migracoes::EmAndamento(*dm)) << "the lock goes with the run";

    // Once done, the station signs in.
    dm->bEstacao = true;
    // The same call that sent the station to the server at the beginning of the test; what changed
    // is that the group is now done.
    EXPECT_TRUE(Migracoes::NaAbertura(*dm, nullptr));
    dm->bEstacao = false;
}

// A station whose look at the lock gets no answer from the server (it stopped answering after the
// station connected) is refused with what happened, never told that a maintenance is running; the
// server answering again and nobody migrating, the station signs in.
TEST_F(MigracaoNoServidor, AStationThatCannotLookAtTheLockIsNotToldOfAMaintenance)
{
    // A QSqlDatabase is a handle: renaming it here changes the program's own connection entry. The
    // connection already open goes on, and only a new one made from the name meets the dead port.
    QSqlDatabase db = dm->DBAUTO();
    const QString nome = db.databaseName();
    db.setDatabaseName(s("127.0.0.1/%1:%2").arg(TServidorFirebird::PortaLivre()).arg(inst.Caminho(QStringLiteral("DB/ZAVOR.CDB"))));
    dm->bEstacao = true;
    // The start turns the failed look into a message and a refusal; asked directly, EmAndamento
    // lets the error through as an exception.
    EXPECT_FALSE(Migracoes::NaAbertura(*dm, nullptr));
    EXPECT_THROW(Migracoes::EmAndamento(*dm), TErroBanco) << "a look not taken is no answer";
    // The name has to be back before the last two checks, which need the server to answer.
    db.setDatabaseName(nome);
    EXPECT_EQ(ditas(Migracoes::kEmAndamento), 0);
    // One message in all, from the start; the direct call to EmAndamento says nothing to the user.
    ASSERT_EQ(msg.ditas.size(), 1) << msg.Textos().join(QLatin1Char('|')).toStdString();
    // Only the beginning is compared, as the rest of the text depends on what the connection
    // reported.
    EXPECT_TRUE(msg.ditas.last().texto.startsWith(Migracoes::kSemRespostaTrava)) << msg.ditas.last().texto.toStdString();
    EXPECT_FALSE(Migracoes::EmAndamento(*dm));
    EXPECT_TRUE(Migracoes::NaAbertura(*dm, nullptr)) << msg.Textos().join(QLatin1Char('|')).toStdString();
    dm->bEstacao = false;
}

TEST_F(MigracaoNoServidor, TheReMigrationIsRefusedWhileAStationIsAttached)
{
    ligaEstacao();
    EXPECT_NE(Janelas::AbreModal(s("TFrmReMigracao"), *dm, nullptr), int(QDialog::Accepted));
    EXPECT_EQ(ditas(Migracoes::kReMigracaoEstacoes), 1);
    EXPECT_EQ(ditas(Migracoes::kConcluido), 0);
    // Refused before the safety copy, so trying again with stations attached does not pile up
    // copies.
    EXPECT_TRUE(QDir(inst.Caminho(QStringLiteral("DB"))).entryList({s("CopiaSegur*")}).isEmpty());
    paraEstacao();
    ASSERT_TRUE(QTest::qWaitFor([this] { return TFrmArquivoEmUso::OutrasConexoes(*dm) == 0; }, 30000));
    // The same call as before with the station gone: its connection was the sole obstacle.
    EXPECT_EQ(Janelas::AbreModal(s("TFrmReMigracao"), *dm, nullptr), int(QDialog::Accepted));
    EXPECT_EQ(ditas(Migracoes::kConcluido), 1);
}

} // namespace testes_migracoes

#include "MigracoesTest.moc"
