// Users, user kinds and screen rights: the screens the schema registers and the rows every user
// and kind gets for them, kind templates copied to users, tab rights and screen 56, the user
// rules of the record with their messages, passwords as hashes, the mail password encrypted at
// rest, the search with quotes and LIKE characters, and the three windows driven by name.
#include "access/FrmCadTipUser.h"
#include "access/FrmNovoCadUser.h"
#include "access/FrmNovoUsr.h"
#include "access/Login.h"
#include "access/Usuarios.h"
#include "online/FrmConfigurarEmail.h"
#include "online/FrmContasEmail.h"
#include "ui/AcoesLancamento.h"
#include "ui/Email.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <QSqlError>

namespace {

// Fixture for the tests below. Its helpers read tables directly by SQL, so that a result is
// checked in the database and not through the class that wrote it. In both rights tables 0 means
// allowed and 1 blocked, which is why a count of allowed screens looks for 0 in CM_PER_USR or
// CM_TEM_PER.
class Usuarios : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so every test starts with its own
    // TTesteBanco, and users, answers and messages do not carry over from one test to the next.
    TTesteBanco b;

    // Returns the first column of the first row, with the values bound in the order of the
    // question marks. Without a row it gives an invalid QVariant, which the callers below tell
    // apart from a stored value. A failing statement is reported with the driver's text and the
    // test goes on.
    QVariant valor(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    // The -1 for no row keeps it apart from a real 0. A COUNT always yields a row, so there a 0
    // means that nothing matched.
    int conta(const QString& sql, const QVariantList& valores = {})
    {
        const QVariant v = valor(sql, valores);
        return v.isValid() ? v.toInt() : -1;
    }
    int telas() { return conta(s("SELECT COUNT(*) FROM TAB_CAD_TEL")); }
    // The user's (or kind's) right for a screen, -1 without a row.
    int direito(int usr, int tel)
    {
        const QVariant v = valor(s("SELECT FIRST 1 CM_PER_USR FROM TAB_CAD_PER WHERE CM_COD_USR = ? AND CM_COD_TEL = ? ORDER BY CM_COD_PER"),
                                 {usr, tel});
        return v.isValid() ? v.toInt() : -1;
    }
    // The same reading for a kind's template: 0 allowed, 1 blocked, -1 when the template has no
    // row for the screen.
    int direitoTipo(int tipo, int tel)
    {
        const QVariant v = valor(s("SELECT FIRST 1 CM_TEM_PER FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ? AND CM_COD_TEL = ? "
                                   "ORDER BY CM_COD_CTR_PER_TIP"),
                                 {tipo, tel});
        return v.isValid() ? v.toInt() : -1;
    }
    // MarcaDireito takes the key of the rights row, not a user and a screen, so the tests look it
    // up here first. Without a row the invalid value turns into 0.
    int chaveDireito(int usr, int tel)
    {
        return valor(s("SELECT FIRST 1 CM_COD_PER FROM TAB_CAD_PER WHERE CM_COD_USR = ? AND CM_COD_TEL = ?"), {usr, tel}).toInt();
    }
    int chaveDireitoTipo(int tipo, int tel)
    {
        return valor(s("SELECT FIRST 1 CM_COD_CTR_PER_TIP FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ? AND CM_COD_TEL = ?"), {tipo, tel})
            .toInt();
    }
    // A user saved through the record, as the window saves him.
    int cria(const QString& nome, const QString& login, const QString& senha, const QString& tipo = s("ADMINISTRADOR"))
    {
        // Abre(-1) starts a new record instead of loading one. Salva takes the record by reference
        // and fills in iCodUsr, which is how the new code gets back to the caller. The default
        // kind is ADMINISTRADOR because Salva refuses any other kind for the first user.
        TNovoUsr u(*b.dm);
        TRegistroUsuario r = u.Abre(-1);
        r.sNome = nome;
        r.sLogin = login;
        r.sSenha = r.sConfirma = senha;
        r.sTipo = tipo;
        TNovoUsr::TCampo campo;
        EXPECT_TRUE(u.Salva(r, campo)) << b.msg.Textos().join(s(" | ")).toStdString();
        return r.iCodUsr;
    }
    // Empties the list of messages as it reads them, as "title: text", so a call returns what was
    // said since the previous call. Tests compare the whole list, so an extra message fails them
    // too; a bare call with its result dropped discards what the preparation said.
    QStringList avisos()
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            r << d.titulo + s(": ") + d.texto;
        b.msg.ditas.clear();
        return r;
    }
    void garanteCampoPecEst()
    {
        // The settings row gets this column from the settings scripts.
        if (!b.dm->TemCampo(s("CM_PEC_EST"), s("TAB_CON_FIG")))
            b.Sql(s("ALTER TABLE TAB_CON_FIG ADD CM_PEC_EST VARCHAR(1)"));
    }
};

// Runs f on the window of that name as soon as it is shown (a modal window blocks the test), for
// as long as contexto lives.
void quandoAbrir(QObject* contexto, const QString& nome, std::function<void(QWidget*)> f)
{
    // The timer belongs to contexto and is destroyed with it, which also ends the polling when the
    // window never appears. In that case f does not run at all, so a caller that depends on it
    // sets a flag inside f and checks the flag afterwards.
    auto* t = new QTimer(contexto);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, nome, f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nome && w->isVisible()) {
                // Stopped before f runs: f may click a button that starts another event loop, and
                // a timer still running would find the same visible window there and call f again.
                t->stop();
                // The timer cannot be deleted directly inside its own signal, so its deletion
                // waits for the event loop.
                t->deleteLater();
                f(w);
                return;
            }
    });
    t->start();
}

// Looks for a child by both type and object name. ASSERT macros need a function returning void, so
// a missing child is reported by name with EXPECT and null is returned.
template <class T>
T* acha(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

} // namespace

// ---- the screens and the rows the schema gives ------------------------------------------------

TEST_F(Usuarios, EveryScreenTheLauncherUsesIsRegistered)
{
    // Missing screens are gathered and compared at the end, so a single failing run names them all
    // instead of stopping at the first.
    QStringList faltam;
    // Exactly one row is wanted, so a screen registered twice counts as missing just like an
    // absent one.
    auto temTela = [&](int tel) { return conta(s("SELECT COUNT(*) FROM TAB_CAD_TEL WHERE CM_COD_TEL = ?"), {tel}) == 1; };
    for (const TAcaoLancamento& a : AcoesLancamento::Tabela()) {
        // A button with a launcher code is shown only by a screen that names it.
        if (!a.EhItem() && a.codigo > 0 && conta(s("SELECT COUNT(*) FROM TAB_CAD_TEL WHERE CM_COD_SIS = ?"), {a.codigo}) != 1)
            faltam << a.nome + s(" (botão ") + QString::number(a.codigo) + s(")");
        // An action can name a screen in three places: its own, the one checked on clicking, and
        // those of its menu items. Codes of 0 or below mean no screen and are skipped in the loop
        // below.
        QList<int> codigos{a.tela, a.telaAoClicar};
        for (const TDireitoMenu& d : a.direitosItens)
            codigos << d.tela;
        for (int tel : codigos)
            if (tel > 0 && !temTela(tel))
                faltam << a.nome + s(" (tela ") + QString::number(tel) + s(")");
    }
    EXPECT_EQ(faltam, QStringList());

    struct Caso {
        int tel;
        const char* descricao;
        int sis;
        const char* aba;
    } casos[] = {
        {13, "Cadastro de clientes", 1, "CLI"},
        {49, "Cadastro de Usuários(senhas)", 37, "ADM"},
        {56, "PEDIR SENHA PARA PERMISSÕES GERAIS", -1, "PEG"},
        {81, "Alt. valor na grade de peças OS/Orç.", -1, "OS"},
        {87, "Transportadoras", 60, "FOR"},
        {1, "Abrir caixa", -1, "CXA"},
        {9, "Cancelar baixa", -1, "FIN"},
        {149, "Caixa", 78, "CXA"},
        {244, "Desbloquear limite de recebimento", -1, "CLI"},
        {372, "Histórico por Cliente", 72, "CLI"},
    };
    // Samples of the registered texts, compared with their accents. A sis of -1 is really stored
    // in the row for screens without a launcher code: a null would read as 0 and fail.
    for (const Caso& c : casos) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_DES_TEL, CM_COD_SIS, CM_ABA FROM TAB_CAD_TEL WHERE CM_COD_TEL = ?"));
        q.addBindValue(c.tel);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next()) << c.tel;
        EXPECT_EQ(q.value(0).toString(), s(c.descricao)) << c.tel;
        EXPECT_EQ(q.value(1).toInt(), c.sis) << c.tel;
        EXPECT_EQ(q.value(2).toString(), s(c.aba)) << c.tel;
    }
}

// COMPLETA_PERMISSOES must bring users and kinds up to one row per screen without touching rows
// already there. The data cover a user with a kind, one without a kind, one with a row of his own,
// and the user with code 0.
TEST_F(Usuarios, TheSchemaStepGivesEveryUserAndKindARowPerScreen)
{
    const int n = telas();
    // Makes sure the screens were loaded; with an empty table the comparisons with n below would
    // hold for 0 rows and prove nothing.
    ASSERT_GT(n, 200);
    // The administrator kind comes with every screen allowed.
    EXPECT_EQ(conta(s("SELECT COUNT(DISTINCT CM_COD_TEL) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = 1 AND CM_TEM_PER = 0")), n);
    // The previous check counts distinct allowed screens and this one counts all rows. Both equal
    // to n means one row per screen, with no duplicate and none blocked.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = 1")), n);

    // Users and kinds of an older database, some without rows: the step fills only what lacks.
    b.Sql(s("INSERT INTO TAB_TIP_USR (CM_COD_TIP_USR, CM_DES_TIP) VALUES (2, 'CAIXA')"));
    // The template of kind 2 starts with a single row, screen 20 blocked. The step has to add the
    // other n - 1 rows and leave this one at 1.
    b.Sql(s("INSERT INTO TAB_CTR_PER_TIP (CM_COD_CTR_PER_TIP, CM_COD_TIP_USR, CM_COD_TEL, CM_TEM_PER) VALUES (90000, 2, 20, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_COD_TIP_USR) VALUES (7, 'ANA', 'ANA', 2)"));
    // A user without a kind has no template to take rights from, so the step has to allow the
    // screens he lacks.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (8, 'BETO', 'BETO')"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (0, 'NINGUEM', 'NINGUEM')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90000, 8, 13, 1)"));
    // The second pass must change nothing: the same counts after it show that the step can be run
    // again on a complete database without duplicating rows.
    for (int vez = 0; vez < 2; ++vez) {
        b.Sql(s("EXECUTE PROCEDURE COMPLETA_PERMISSOES"));
        for (int usr : {7, 8})
            EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {usr}), n) << usr;
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = 2")), n);
        // Code 0 is not treated as a user, so the step leaves it without rights.
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = 0")), 0);
    }
    EXPECT_EQ(direito(7, 20), 1); // from the kind's template
    // Screen 21 had no row in the template of kind 2, so it comes allowed for the kind and for its
    // user, unlike screen 20, which was blocked there.
    EXPECT_EQ(direito(7, 21), 0);
    EXPECT_EQ(direito(8, 13), 1); // an existing row stays
    // Screen 56 gets no special treatment from the step: it is filled in as allowed, like the
    // others.
    EXPECT_EQ(direito(8, 56), 0);
    EXPECT_EQ(direitoTipo(2, 21), 0);
    // Rows carry their screen's tab.
    EXPECT_EQ(valor(s("SELECT CM_ABA FROM TAB_CAD_PER WHERE CM_COD_USR = 7 AND CM_COD_TEL = 49")).toString(), s("ADM"));
}

// Creating a user copies his kind's template into his own rows. From then on the two are
// independent until DefinePermissoesPorTipo copies the template again.
TEST_F(Usuarios, NewKindsAndUsersGetARowForEveryScreenAndTemplatesAreCopiedNotLinked)
{
    const int n = telas();
    TTiposUsuario tipos(*b.dm);
    const int gerente = tipos.Novo(s("  gerente "));
    // Code 1 is the administrator kind that comes with the schema, so a new kind must get a higher
    // one. A refused name would give -1 and stop the test here.
    ASSERT_GT(gerente, 1);
    EXPECT_EQ(avisos(), QStringList{s("Informação: Permissões definidas com sucesso!")});
    // The description is trimmed and put in upper case before it is stored: "  gerente " becomes
    // GERENTE.
    EXPECT_EQ(valor(s("SELECT CM_DES_TIP FROM TAB_TIP_USR WHERE CM_COD_TIP_USR = ?"), {gerente}).toString(), s("GERENTE"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ? AND CM_TEM_PER = 0"), {gerente}), n);

    // An administrator has to exist first, or the record would refuse Ana with the kind GERENTE.
    cria(s("Chefe"), s("chefe"), s("C"));
    // Passing false blocks the screen, so the template row for screen 20 goes from 0 to 1. It is
    // done before Ana is created so that her copy shows it.
    ASSERT_TRUE(tipos.MarcaDireito(chaveDireitoTipo(gerente, 20), false));
    const int ana = cria(s("Ana"), s("ana"), s("A"), s("GERENTE"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {ana}), n);
    EXPECT_EQ(direito(ana, 20), 1);
    EXPECT_EQ(direito(ana, 56), 0); // a new kind allows screen 56 too

    // Changing the template later changes no user; redefining by kind takes it.
    ASSERT_TRUE(tipos.MarcaDireito(chaveDireitoTipo(gerente, 21), false));
    // Ana was created before screen 21 was blocked in the template, so her row still says 0.
    EXPECT_EQ(direito(ana, 21), 0);
    TUsuarios usuarios(*b.dm);
    // A screen the kind has no row for comes allowed.
    b.Sql(s("DELETE FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = %1 AND CM_COD_TEL = 22").arg(gerente));
    // Screen 22 is blocked for the users beforehand, so that the 0 expected at the end can come
    // only from the redefinition and not from a value left over.
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 1 WHERE CM_COD_TEL = 22"));
    usuarios.DefinePermissoesPorTipo(ana, gerente);
    EXPECT_EQ(avisos(), QStringList{s("Informação: Permissões definidas por tipo de usuário com sucesso!")});
    // The count is still n although the template has one row less: the user's rows are replaced,
    // not added to, and the screen absent from the template is not lost.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {ana}), n);
    EXPECT_EQ(direito(ana, 20), 1);
    // The block made in the template after Ana was created reaches her now: her row for screen 21
    // goes from 0 to 1.
    EXPECT_EQ(direito(ana, 21), 1);
    EXPECT_EQ(direito(ana, 22), 0);
}

// Screen 56 works the other way round from the rest: while it is allowed, a guarded action asks
// for someone's password; once it is blocked, the user's own rights are enough.
TEST_F(Usuarios, Screen56AndAutorizarTudo)
{
    cria(s("Chefe"), s("chefe"), s("C"));
    const int ana = cria(s("Ana"), s("ana"), s("A"));
    b.dm->iCodLogado = ana;
    // With the administrator kind's rights (56 allowed) every guarded action asks who authorises.
    EXPECT_FALSE(b.dm->TemAutorizacao(20));
    EXPECT_EQ(b.msg.pedidosID.size(), 1);

    // DefinePermissoes allows every screen except 56, so that the user is no longer asked. That is
    // the single row different from 0 counted below.
    TUsuarios(*b.dm).DefinePermissoes(ana);
    EXPECT_EQ(avisos(), QStringList{s("Informação: Permissões definidas com sucesso!")});
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {ana}), telas());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ? AND CM_PER_USR <> 0"), {ana}), 1);
    EXPECT_EQ(direito(ana, 56), 1);
    // The request made before is dropped, so that an empty list afterwards shows that the second
    // call asked nobody.
    b.msg.pedidosID.clear();
    // The user and the screen are the same as before; what differs is that screen 56 is now
    // blocked, so the authorisation comes without a request.
    EXPECT_TRUE(b.dm->TemAutorizacao(20));
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
}

// Blocking some rights has conditions: an administrator, or the administrator kind, cannot lose
// screen 49, and screens 81 and 82 may first ask about a setting they depend on.
TEST_F(Usuarios, TabsAndTheTickingRules)
{
    garanteCampoPecEst();
    // The setting starts at N because the warning about screens 81 and 82 is given only while it
    // is off.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PEC_EST = 'N'"));
    const int chefe = cria(s("Chefe"), s("chefe"), s("C"));
    TTiposUsuario tipos(*b.dm);
    const int caixa = tipos.Novo(s("CAIXA"));
    // Discards the notice given by Novo, which would otherwise appear in the first comparison of
    // the table below.
    avisos();
    const int beto = cria(s("Beto"), s("beto"), s("B"), s("CAIXA"));
    TUsuarios usuarios(*b.dm);

    // The tabs with their area names; a tab's rights by description.
    const QList<TAbaSistema> abas = usuarios.Abas();
    QStringList areas;
    for (const TAbaSistema& a : abas)
        areas << a.sAba + s("=") + a.sArea;
    EXPECT_TRUE(areas.contains(s("PEG=PERMISSÕES GERAIS")));
    EXPECT_TRUE(areas.contains(s("OS=ORDEM DE SERVIÇO/ORÇ. DE SERVIÇO")));
    QStringList peg;
    for (const TDireito& d : usuarios.Direitos(chefe, s("PEG")))
        peg << d.sDescricao;
    // For a user the rights of a tab come in order of description, so the order of this list is
    // part of what is checked.
    EXPECT_EQ(peg, (QStringList{s("Alterar ganho por hora do profissional"), s("PEDIR SENHA PARA PERMISSÕES GERAIS"),
                                s("Salvar layout das grades")}));

    // The cases run in this order on the same rows: "ticking back is free" depends on the case
    // before it having blocked the screen. respostas are the answers queued for questions, and
    // muda is what MarcaDireito must return.
    struct Caso {
        const char* nome;
        bool tipo; // the kind's row rather than the user's
        int dono, tel;
        bool autorizar;
        QList<bool> respostas;
        bool muda;
        QStringList ditas;
    } casos[] = {
        {"access control of an administrator", false, chefe, 49, false, {}, false,
         {s("Aviso: Você não pode bloquear o CONTROLE DE ACESSO para um usuário do tipo: ADMINISTRADOR.")}},
        {"access control of the administrator kind", true, 1, 49, false, {}, false,
         {s("Aviso: Você não pode bloquear o CONTROLE DE ACESSO para um usuário do tipo: ADMINISTRADOR.")}},
        {"access control of another kind", true, caixa, 49, false, {}, true, {}},
        {"access control of another user", false, beto, 49, false, {}, true, {}},
        {"ticking back is free", false, beto, 49, true, {}, true, {}},
        {"81 of a user, answered No", false, beto, 81, false, {false}, false,
         {s("Aviso: Essa permissão tem efeito apenas quando estiver marcada a opção: aba: ADMINISTRAÇÃO>CONFIGURAÇÕES>OS E "
            "ORÇAMENTOS>GRADE DE PEÇAS>PERMITIR APENAS PEÇAS QUE EXISTEM NO CADASTRO; E entra em vigor a partir do momento em "
            "que a OS é salva."),
          s("Pergunta: Deseja ativar essa configuração agora?"), s("Aviso: Permissão não foi alterada.")}},
        {"82 of a user needs no warning", false, beto, 82, false, {}, true, {}},
        {"82 of a kind, answered No", true, caixa, 82, false, {false}, false,
         {s("Aviso: Essa permissão tem efeito apenas quando estiver marcada a opção: aba: ADMINISTRAÇÃO>CONFIGURAÇÕES>OS E "
            "ORÇAMENTOS>GRADE DE PEÇAS>PERMITIR APENAS PEÇAS QUE EXISTEM NO CADASTRO; E entra em vigor a partir do momento em "
            "que a OS é salva."),
          s("Pergunta: Deseja ativar essa configuração agora?"), s("Aviso: Permissão não foi alterada.")}},
    };
    for (const Caso& c : casos) {
        // The answers are replaced for each case, so one left unused by an earlier case cannot
        // answer a later question.
        b.msg.respostas = c.respostas;
        // Users and kinds keep their rights in separate tables with separate keys, so the key and
        // the object called must come from the same side.
        const bool ok = c.tipo ? tipos.MarcaDireito(chaveDireitoTipo(c.dono, c.tel), c.autorizar)
                               : usuarios.MarcaDireito(chaveDireito(c.dono, c.tel), c.autorizar);
        EXPECT_EQ(ok, c.muda) << c.nome;
        const int agora = c.tipo ? direitoTipo(c.dono, c.tel) : direito(c.dono, c.tel);
        // All these rows are allowed before their case, except the one ticked back. Refused
        // blocking (muda false, autorizar false) leaves 0; accepted blocking (true, false) gives
        // 1; accepted ticking (true, true) gives 0.
        EXPECT_EQ(agora, (c.muda == c.autorizar) ? 0 : 1) << c.nome;
        EXPECT_EQ(avisos(), c.ditas) << c.nome;
    }

    // Yes turns the setting on and the right goes.
    b.msg.respostas = {true};
    // The right that was refused to change after a No in the case of the kind's screen 82 changes
    // after a Yes, here for screen 81, and the setting goes from N to S along with it.
    EXPECT_TRUE(tipos.MarcaDireito(chaveDireitoTipo(caixa, 81), false));
    EXPECT_EQ(direitoTipo(caixa, 81), 1);
    EXPECT_EQ(valor(s("SELECT CM_PEC_EST FROM TAB_CON_FIG")).toString(), s("S"));
    avisos();
    // Beto's screen 81 is still allowed, since his case above was answered No. It can now be
    // blocked with no question, because the setting already says S.
    EXPECT_TRUE(usuarios.MarcaDireito(chaveDireito(beto, 81), false)); // on now: no warning
    EXPECT_EQ(avisos(), QStringList());
}

// A discount out of range is not brought to the nearest limit: 120 is stored as 0, not as 100. The
// method returns what it stored, so that the window can show it.
TEST_F(Usuarios, DiscountLimitsOutside0To100AreStoredAs0)
{
    const int ana = cria(s("Ana"), s("ana"), s("A"));
    EXPECT_EQ(valor(s("SELECT CM_DESC_OS FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toDouble(), 100); // a new user's
    TUsuarios usuarios(*b.dm);
    // Both ends of the range are valid: 0 and 100 are stored without a notice, while 100.01 and -1
    // become 0 with one. servicos chooses the limit for services or the one for sales, which have
    // separate columns and texts.
    struct Caso {
        bool servicos;
        double digitado, guardado;
        bool avisa;
    } casos[] = {{true, 120, 0, true}, {true, -1, 0, true}, {true, 12.5, 12.5, false}, {false, 100, 100, false},
                 {false, 0, 0, false},  {false, 100.01, 0, true}};
    for (const Caso& c : casos) {
        avisos();
        const double r = c.servicos ? usuarios.GravaDescontoOS(ana, c.digitado) : usuarios.GravaDescontoVnd(ana, c.digitado);
        // An exact comparison of doubles is enough here because the expected values 0, 12.5 and
        // 100 have exact binary forms.
        EXPECT_EQ(r, c.guardado) << c.digitado;
        // The returned value and the stored one are checked separately, since the method could
        // return 0 and leave another value in the row.
        EXPECT_EQ(valor(s(c.servicos ? "SELECT CM_DESC_OS FROM TAB_CAD_USR WHERE CM_COD_USR = ?"
                                     : "SELECT CM_DESC_VND FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                        {ana})
                      .toDouble(),
                  c.guardado);
        const QStringList esperado = !c.avisa ? QStringList()
            : c.servicos ? QStringList{s("Aviso: O percentual de desconto nos serviços deve ser um valor entre 0 e 100.")}
                         : QStringList{s("Aviso: O percentual de desconto nas vendas deve ser um valor entre 0 e 100.")};
        EXPECT_EQ(avisos(), esperado) << c.digitado;
    }
}

// The search matches the start of the name, with upper and lower case told apart, and takes what
// was typed literally. The names come in near pairs so that a character read as a wildcard would
// bring one name too many.
TEST_F(Usuarios, TheSearchTakesQuotesAndLikeCharactersAsText)
{
    int codigo = 10;
    for (const char* nome : {"O'BRIEN", "AB_C", "ABXC", "50% OFF", "500 OFF", "abc", "ABC", "BACK\\SLASH"}) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (?, ?, ?)"));
        q.addBindValue(codigo);
        q.addBindValue(s(nome));
        // The code also serves as login, which makes the logins distinct. It is incremented here,
        // after its use as key, so both columns of a row get the same number.
        q.addBindValue(QString::number(codigo++));
        ASSERT_TRUE(q.exec());
    }
    // Users with negative codes stay out of the list; were this one included, the blank search
    // below would count 9 instead of 8.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (-1, 'ABSENTE', 'X')"));
    TUsuarios usuarios(*b.dm);
    auto nomes = [&](const char* pesquisa) {
        QStringList r;
        for (const TLinhaUsuario& u : usuarios.Filtra(s(pesquisa)))
            r << u.sNome;
        return r;
    };
    EXPECT_EQ(nomes("O'"), QStringList{s("O'BRIEN")});
    // An underscore read as a LIKE wildcard would match any character and bring ABXC as well.
    EXPECT_EQ(nomes("AB_"), QStringList{s("AB_C")});
    // As a wildcard the percent sign would also match 500 OFF, which begins with 50 too.
    EXPECT_EQ(nomes("50%"), QStringList{s("50% OFF")});
    // No name begins with a percent sign, so nothing comes. 50% OFF contains one but not at the
    // start, which shows that the match is made from the beginning of the name.
    EXPECT_EQ(nomes("%"), QStringList());
    EXPECT_EQ(nomes("BACK\\"), QStringList{s("BACK\\SLASH")});
    EXPECT_EQ(nomes("ab"), QStringList{s("abc")}); // as typed
    // The quote stays part of the text searched for. If it closed the string in the statement, the
    // condition would hold for all users.
    EXPECT_EQ(nomes("' OR 1=1 --"), QStringList());
    EXPECT_EQ(nomes("  ").size(), 8); // blank: every user above 0, by name
    // An empty text works like a blank one. In the order by name the percent sign comes before the
    // digit 0, so 50% OFF is ahead of 500 OFF.
    EXPECT_EQ(nomes("").first(), s("50% OFF"));
}

// Apaga asks first and checks the administrator rule afterwards, so a refused deletion still shows
// the question. A deletion also takes the user's rights rows and releases the cash registers he
// could open.
TEST_F(Usuarios, DeletingFreesTheCashRegistersAndTheRightsButKeepsAnAdministrator)
{
    const int chefe = cria(s("Chefe"), s("chefe"), s("C"));
    b.Sql(s("INSERT INTO TAB_TIP_USR (CM_COD_TIP_USR, CM_DES_TIP) VALUES (5, 'CAIXA')"));
    const int ana = cria(s("Ana"), s("ana"), s("A"), s("CAIXA"));
    // One register for each user, so the test can tell releasing Ana's register from clearing them
    // all.
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_URS_PODE_ABRIR) VALUES (11, %1)").arg(ana));
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_URS_PODE_ABRIR) VALUES (12, %1)").arg(chefe));
    TUsuarios usuarios(*b.dm);
    const QList<TLinhaUsuario> lista = usuarios.Filtra(QString());
    ASSERT_EQ(lista.size(), 2);
    // The lines are in order of name, hence ANA before CHEFE. The references stay valid because
    // lista is not changed again: it is a picture of the users before the deletions.
    const TLinhaUsuario& linhaAna = lista[0];
    const TLinhaUsuario& linhaChefe = lista[1];

    b.msg.respostas = {false};
    EXPECT_FALSE(usuarios.Apaga(linhaAna));
    // Answering No leaves nothing but the question, whose two lines are separated by a carriage
    // return and not by a line feed.
    EXPECT_EQ(avisos(), QStringList{s("Aviso: Deseja apagar o usuário: ANA\rLogin: ANA")});
    b.msg.respostas = {true};
    EXPECT_FALSE(usuarios.Apaga(linhaChefe)); // the only administrator while Ana remains
    EXPECT_EQ(avisos(), (QStringList{s("Aviso: Deseja apagar o usuário: CHEFE\rLogin: CHEFE"),
                                     s("Aviso: É necessário que pelo menos um usuário seja do tipo: ADMINISTRADOR.")}));
    b.msg.respostas = {true};
    EXPECT_TRUE(usuarios.Apaga(linhaAna));
    EXPECT_EQ(avisos().last(), s("Informação: Usuário foi apagado com sucesso!"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {ana}), 0);
    // A released register holds -1 instead of the code of a user who no longer exists; the other
    // register keeps its user.
    EXPECT_EQ(valor(s("SELECT CM_URS_PODE_ABRIR FROM TAB_CAD_CXA WHERE CM_COD_CXA = 11")).toInt(), -1);
    EXPECT_EQ(valor(s("SELECT CM_URS_PODE_ABRIR FROM TAB_CAD_CXA WHERE CM_COD_CXA = 12")).toInt(), chefe);
    b.msg.respostas = {true};
    // The administrator rule protects the remaining users. With Ana gone there is nobody left to
    // protect, so the same line refused before is now deleted.
    EXPECT_TRUE(usuarios.Apaga(linhaChefe)); // the last user may go
}

// Kinds are compared by description in upper case. Deletion is refused for the administrator kind,
// for an empty selection and for a kind some user has, and those refusals come before any question
// is asked.
TEST_F(Usuarios, KindsRefuseRepeatsAndDeletionsOfTheAdministratorOrOfKindsInUse)
{
    TTiposUsuario tipos(*b.dm);
    // A blank description gives -1 without a message, which is why the list below holds only the
    // notice about the repeated kind.
    EXPECT_EQ(tipos.Novo(s("   ")), -1);
    EXPECT_EQ(tipos.Novo(s("administrador")), -1);
    EXPECT_EQ(avisos(), QStringList{s("Aviso: Esse TIPO já está cadastrado. O sistema não permite tipos repetidos. O tipo não foi cadastrado.")});
    const int caixa = tipos.Novo(s("caixa"));
    const int vendas = tipos.Novo(s("vendas"));
    avisos();
    cria(s("Chefe"), s("chefe"), s("C"));
    // This user is what makes the kind CAIXA in use, so that its deletion is refused; VENDAS stays
    // without users and can go.
    cria(s("Ana"), s("ana"), s("A"), s("CAIXA"));

    EXPECT_FALSE(tipos.Exclui({1, s("ADMINISTRADOR")}));
    EXPECT_FALSE(tipos.Exclui({}));
    EXPECT_FALSE(tipos.Exclui({caixa, s("CAIXA")}));
    EXPECT_EQ(avisos(), (QStringList{s("Aviso: Esse tipo de usuário não pode ser excluído."),
                                     s("Aviso: Nenhum tipo de usuário selecionado para ser apagado."),
                                     s("Aviso: Esse TIPO está sendo utilizado portanto não pode ser apagado.")}));
    b.msg.respostas = {true};
    EXPECT_TRUE(tipos.Exclui({vendas, s("VENDAS")}));
    EXPECT_EQ(avisos(), QStringList{s("Pergunta: Deseja apagar o TIPO DE USUÁRIO: VENDAS.")});
    // The template rows go together with the kind, so none are left pointing to a code that no
    // longer exists.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ?"), {vendas}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TIP_USR WHERE CM_COD_TIP_USR = ?"), {vendas}), 0);

    // Renaming keeps descriptions unique and the users' copies in step.
    EXPECT_FALSE(tipos.Renomeia(caixa, s("administrador")));
    EXPECT_TRUE(tipos.Renomeia(caixa, s("operador")));
    // The user's row holds the kind both as a code and as text. Renaming must rewrite the text
    // too, or the users would keep showing CAIXA.
    EXPECT_EQ(valor(s("SELECT CM_TIP_USR FROM TAB_CAD_USR WHERE CM_LOG_USR = 'ANA'")).toString(), s("OPERADOR"));
}

// ---- the user record -----------------------------------------------------------------------

TEST_F(Usuarios, TheRecordRulesInOrderWithTheirMessages)
{
    // The kind is there but no user is, which is what the rule about the first user needs further
    // down.
    b.Sql(s("INSERT INTO TAB_TIP_USR (CM_COD_TIP_USR, CM_DES_TIP) VALUES (2, 'CAIXA')"));
    using C = TNovoUsr::TCampo;
    // Tries to save a copy of the record and returns it as Salva left it, so that the cleared
    // boxes can be checked while the caller's record stays whole. A null aviso means that the
    // record must be saved without a message; otherwise exactly that one notice is expected.
    auto tenta = [&](TRegistroUsuario r, C esperado, const char* aviso) {
        TNovoUsr u(*b.dm);
        C campo = C::Nenhum;
        avisos();
        const bool ok = u.Salva(r, campo);
        EXPECT_EQ(ok, aviso == nullptr) << aviso;
        EXPECT_EQ(campo, esperado) << aviso;
        EXPECT_EQ(avisos(), aviso ? QStringList{s("Aviso: ") + s(aviso)} : QStringList());
        return r;
    };
    // Complete in every field, so the cases below break one rule at a time. Its kind is CAIXA on
    // purpose: with no users yet, the record is still refused as it stands.
    TRegistroUsuario novo;
    novo.sNome = s("Ana");
    novo.sLogin = s("ana");
    novo.sSenha = novo.sConfirma = s("S3NHA");
    novo.sTipo = s("CAIXA");
    // Applies one change to a copy of the complete record, leaving novo as it was for the next
    // case.
    auto com = [&](std::function<void(TRegistroUsuario&)> f) {
        TRegistroUsuario r = novo;
        f(r);
        return r;
    };
    // Blanks count as empty for a required field, as they do for the password two cases below.
    tenta(com([](auto& r) { r.sNome = s("  "); }), C::Nome, "O NOME DO USUÁRIO deve ser informado.");
    tenta(com([](auto& r) { r.sLogin.clear(); }), C::Login, "O LOGIN deve ser informado.");
    tenta(com([](auto& r) { r.sSenha = s(" "); }), C::Senha, "A SENHA deve ser informada.");
    tenta(com([](auto& r) { r.sTipo.clear(); }), C::Tipo, "O TIPO deve ser selecionado.");
    tenta(com([](auto& r) { r.sConfirma.clear(); }), C::Confirma, "A CONFIRMAÇÃO DA SENHA deve ser informada.");
    // The confirmation is compared with its trailing space, so "S3NHA " does not match "S3NHA".
    // Both fields come back empty, to be typed again.
    const TRegistroUsuario diferente =
        tenta(com([](auto& r) { r.sConfirma = s("S3NHA "); }), C::Senha, "A SENHA e CONFIRMAÇÃO não conferem. Redigite a senha.");
    EXPECT_TRUE(diferente.sSenha.isEmpty() && diferente.sConfirma.isEmpty());
    // A kind that is not registered is refused and cleared from the record, so that the wrong text
    // does not stay selected.
    const TRegistroUsuario semTipo = tenta(com([](auto& r) { r.sTipo = s("GERENTE"); }), C::Tipo, "Selecione um tipo de usuário cadastrado.");
    EXPECT_TRUE(semTipo.sTipo.isEmpty());
    // The first user must be an administrator.
    tenta(novo, C::Tipo, "É necessário que pelo menos um usuário seja do tipo: ADMINISTRADOR.");
    // The login is trimmed and put in upper case, so " chefe " is stored as CHEFE, and the kind's
    // text is turned into its code, 1.
    const TRegistroUsuario chefe = tenta(com([](auto& r) {
                                             r.sNome = s("chefe");
                                             r.sLogin = s(" chefe ");
                                             r.sTipo = s("ADMINISTRADOR");
                                         }),
                                         C::Nenhum, nullptr);
    EXPECT_EQ(valor(s("SELECT CM_LOG_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe.iCodUsr}).toString(), s("CHEFE"));
    EXPECT_EQ(valor(s("SELECT CM_COD_TIP_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe.iCodUsr}).toInt(), 1);
    // The very record refused above for lack of an administrator is accepted now that one exists.
    const TRegistroUsuario ana = tenta(novo, C::Nenhum, nullptr);
    tenta(com([](auto& r) { r.sNome = s("Outra"); }), C::Login, "Esse LOGIN já foi utilizado. O sistema não permite LOGINS repetidos.");

    TNovoUsr u(*b.dm);
    // Editing: his own unchanged login passes, another's is refused.
    tenta(u.Abre(ana.iCodUsr), C::Nenhum, nullptr);
    // Opens Ana's own record and gives it the login of the other user. The check for repeats
    // leaves out the record being edited, but not the others.
    tenta(com([&](auto& r) {
              r = u.Abre(ana.iCodUsr);
              r.sLogin = s("CHEFE");
          }),
          C::Login, "Esse LOGIN já foi utilizado. O sistema não permite LOGINS repetidos.");
    // The only administrator keeps his kind; with a second one he may change.
    TRegistroUsuario rebaixa = u.Abre(chefe.iCodUsr);
    rebaixa.sTipo = s("CAIXA");
    // tenta works on a copy, so rebaixa is intact and can be saved as it is once there is a second
    // administrator.
    tenta(rebaixa, C::Tipo, "É necessário que pelo menos um usuário seja do tipo: ADMINISTRADOR.");
    TRegistroUsuario promove = u.Abre(ana.iCodUsr);
    promove.sTipo = s("ADMINISTRADOR");
    tenta(promove, C::Nenhum, nullptr);
    // Ana became an administrator in the step before, so the first one may now change to CAIXA. In
    // the opposite order both changes would not pass.
    tenta(rebaixa, C::Nenhum, nullptr);
    EXPECT_EQ(valor(s("SELECT CM_TIP_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe.iCodUsr}).toString(), s("CAIXA"));
}

// Passwords are stored as argon2id hashes and cannot be shown back. An edit with both boxes empty
// therefore means keeping the password, not clearing it.
TEST_F(Usuarios, PasswordsAreHashesAndEmptyBoxesKeepTheOldOne)
{
    const int ana = cria(s("Ana"), s("ana"), s("s3nha"));
    const QString hash = valor(s("SELECT CM_SEN_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString();
    EXPECT_TRUE(hash.startsWith(s("$argon2id$")));
    EXPECT_FALSE(hash.contains(s("S3NHA")));
    QString aviso;
    // Confere returns a non-empty text when the password is right and an empty one when it is
    // refused. The password was typed as s3nha and is checked as S3NHA, so upper and lower case
    // make no difference.
    EXPECT_FALSE(TLogin(*b.dm).Confere(s("ANA"), s("S3NHA"), aviso).isEmpty());

    TNovoUsr u(*b.dm);
    TRegistroUsuario r = u.Abre(ana);
    // bInsert tells an edit from a new record; only in an edit may the password boxes be left
    // empty.
    EXPECT_FALSE(u.bInsert);
    EXPECT_TRUE(r.sSenha.isEmpty() && r.sConfirma.isEmpty()); // nothing to show back
    r.sNome = s("Ana Maria");
    TNovoUsr::TCampo campo;
    ASSERT_TRUE(u.Salva(r, campo));
    // The whole stored text is compared: hashing the same password again with a new salt would
    // give another text, so equality shows that the column was left alone.
    EXPECT_EQ(valor(s("SELECT CM_SEN_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString(), hash);
    EXPECT_FALSE(TLogin(*b.dm).Confere(s("ANA"), s("S3NHA"), aviso).isEmpty());

    // A password typed in one box only is a change asked for, and must be confirmed.
    r = u.Abre(ana);
    r.sConfirma = s("NOVA");
    EXPECT_FALSE(u.Salva(r, campo));
    EXPECT_EQ(campo, TNovoUsr::TCampo::Senha);
    // The record is opened again because a refused save empties its password fields.
    r = u.Abre(ana);
    r.sSenha = r.sConfirma = s("NOVA");
    ASSERT_TRUE(u.Salva(r, campo));
    EXPECT_NE(valor(s("SELECT CM_SEN_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString(), hash);
    EXPECT_TRUE(TLogin(*b.dm).Confere(s("ANA"), s("S3NHA"), aviso).isEmpty());
    EXPECT_EQ(aviso, s("Acesso negado."));
    // Entra answers the opposite way to Confere: an empty text is success and a text is the reason
    // for refusal. On success it also sets iCodLogado.
    EXPECT_EQ(TLogin(*b.dm).Entra(s("ana"), s("nova")), QString());
    EXPECT_EQ(b.dm->iCodLogado, ana);
}

// Testa checks the mail fields, saves the record and then calls the mail test. The password is
// encrypted in the database, leaves the record after saving and is decrypted only to be handed to
// the test.
TEST_F(Usuarios, TheMailPasswordIsStoredEncryptedAndGoesOnlyToTheMailServer)
{
    const int ana = cria(s("Ana"), s("ana"), s("A"));
    TNovoUsr u(*b.dm);
    QList<TContaEmail> enviadas;
    QString assunto;
    bool aceita = false;
    // Takes the place of the sending, so no server is needed. It captures aceita by reference, so
    // changing that variable later changes the answer of the next test.
    u.TestaConfigEmail = [&](const TContaEmail& conta, const QString& sAssunto, QString& retorno) {
        enviadas << conta;
        assunto = sAssunto;
        retorno = TNovoUsr::RetornoSMTP(s("535 authentication failed"));
        return aceita;
    };
    // A complete mail account except for its password, which is the last of the mail checks. Each
    // case spoils one more thing, so the field reported shows which check stopped the test.
    TRegistroUsuario r = u.Abre(ana);
    r.sMail = s("ana@oficina.com.br");
    r.sUsrMail = s("ana@oficina.com.br");
    r.sSmtp = s("smtp.oficina.com.br");
    r.sPorta = s("587");
    r.bReqAut = true;
    TNovoUsr::TCampo campo;

    // The checks of the test, each stopping before anything is saved or sent.
    struct Caso {
        std::function<void(TRegistroUsuario&)> muda;
        TNovoUsr::TCampo campo;
        const char* aviso;
    } casos[] = {
        {[](auto& x) { x.sMail = s(" "); }, TNovoUsr::TCampo::Mail, "Pergunta: O e-mail deve ser informado."},
        {[](auto& x) { x.sUsrMail.clear(); }, TNovoUsr::TCampo::UsrMail, "Pergunta: O usuário deve ser informado."},
        {[](auto& x) { x.sSmtp.clear(); }, TNovoUsr::TCampo::Smtp, "Pergunta: O usuário deve ser informado."},
        {[](auto& x) { x.sPorta.clear(); }, TNovoUsr::TCampo::Porta, "Pergunta: O campo porta deve ser informado."},
        {[](auto& x) { x.sPorta = s("58a"); }, TNovoUsr::TCampo::Porta, "Aviso: Informar apenas números para o campo porta."},
        {[](auto&) {}, TNovoUsr::TCampo::SenhaMail, "Pergunta: A senha do e-mail deve ser informada."},
        {[](auto& x) {
             x.sSenhaMail = s("segredo#1");
             x.sNome.clear();
         },
         TNovoUsr::TCampo::Nome, "Aviso: O NOME DO USUÁRIO deve ser informado."},
    };
    for (const Caso& c : casos) {
        // Works on a copy, so what one case removes is present again in the next.
        TRegistroUsuario x = r;
        c.muda(x);
        avisos();
        EXPECT_FALSE(u.Testa(x, campo)) << c.aviso;
        EXPECT_EQ(campo, c.campo) << c.aviso;
        EXPECT_EQ(avisos(), QStringList{s(c.aviso)});
    }
    // Nothing was sent and no password was stored, so each of the refusals came before the saving
    // and the sending.
    EXPECT_TRUE(enviadas.isEmpty());
    EXPECT_TRUE(valor(s("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString().isEmpty());

    // A failed test leaves the record saved, the password encrypted and no test date.
    r.sSenhaMail = s("segredo#1");
    // Testa returns true although the server refused the account: the result says that the test
    // was carried out, and the server's answer comes as a notice.
    ASSERT_TRUE(u.Testa(r, campo));
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].sSenha, s("segredo#1"));
    EXPECT_EQ(enviadas[0].sMail, s("ana@oficina.com.br"));
    EXPECT_EQ(enviadas[0].sPorta, s("587"));
    EXPECT_TRUE(enviadas[0].bReqAut);
    EXPECT_EQ(assunto, s("TESTE DE E-MAIL"));
    EXPECT_EQ(avisos(), QStringList{s("Aviso: ") + TNovoUsr::RetornoSMTP(s("535 authentication failed"))});
    const QString guardada = valor(s("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString();
    EXPECT_TRUE(guardada.startsWith(s("enc:")));
    EXPECT_FALSE(guardada.contains(s("segredo")));
    // The stored text can be turned back into the password, unlike the hash of the sign-in
    // password, because the mail server needs the password itself.
    EXPECT_EQ(Instalacao::Decifra(guardada), s("segredo#1"));
    EXPECT_TRUE(valor(s("SELECT CM_ULT_TST FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).isNull());
    // The record never hands the stored password back.
    EXPECT_TRUE(r.sSenhaMail.isEmpty());
    // The password field is empty after saving, so this flag is what tells that a password is
    // stored and need not be typed again.
    EXPECT_TRUE(r.bSenhaMailGuardada);

    // Success stamps today; the stored password, untouched, is what goes to the server.
    aceita = true;
    ASSERT_TRUE(u.Testa(r, campo));
    // The record's password field was empty this time, so what was sent came from the database,
    // decrypted.
    EXPECT_EQ(enviadas.last().sSenha, s("segredo#1"));
    EXPECT_EQ(avisos(), QStringList{s("Informação: Teste do e-mail padrão realizado com sucesso!")});
    EXPECT_EQ(valor(s("SELECT CM_ULT_TST FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toDate(), QDate::currentDate());
    EXPECT_EQ(r.dUltTst, QDate::currentDate());
    // The encrypted text is the same as before: with the field empty, saving does not write the
    // column again.
    EXPECT_EQ(valor(s("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {ana}).toString(), guardada);

    // A value an older installation kept in clear is still used, and encrypted at the next change.
    b.Sql(s("UPDATE TAB_CAD_USR SET CM_PASS_WRD = 'velha' WHERE CM_COD_USR = %1").arg(ana));
    r = u.Abre(ana);
    ASSERT_TRUE(u.Testa(r, campo));
    // The value lacks the enc: mark, so it is taken as the password itself instead of being
    // decrypted.
    EXPECT_EQ(enviadas.last().sSenha, s("velha"));

    // The standard account: asked first; without one the user is offered to register it.
    r.bMailPadrao = true;
    // Two answers for two questions: test the standard account, and then, as none is registered,
    // register one.
    b.msg.respostas = {true, true};
    avisos();
    EXPECT_TRUE(u.Testa(r, campo));
    EXPECT_EQ(avisos(), (QStringList{s("Pergunta: Esse usuário está configurado para utilizar o e-mail padrão. Deseja testar o e-mail padrão?"),
                                     s("Pergunta: Nenhum e-mail padrão cadastrado. Deseja cadastrar um e-mail padrão agora?")}));
    // The record does not open a window itself; it raises this flag for its caller to act on.
    EXPECT_TRUE(u.bPedeEmailPadrao);
}

// ---- the windows ---------------------------------------------------------------------------

TEST_F(Usuarios, TheListStartsTheFirstUserAndEditsRightsAndDiscounts)
{
    // The register of windows uses the name with the T, while the handler below waits for the
    // object name, which has none.
    EXPECT_TRUE(Janelas::Existe(s("TFrmNovoCadUser")));
    EXPECT_TRUE(Janelas::Existe(s("TFrmNovoUsr")));
    b.msg.respostas = {false}; // not ending the program after the first user
    TFrmNovoCadUser frm(*b.dm);
    bool preencheu = false;
    // Set up before exec, which blocks. With no users the list opens the record window by itself,
    // and this handler then plays the user who fills it in.
    quandoAbrir(&frm, s("FrmNovoUsr"), [&](QWidget* w) {
        // Both password boxes start empty.
        EXPECT_TRUE(acha<QLineEdit>(w, "EdtSenha")->text().isEmpty());
        acha<QLineEdit>(w, "EdtNome")->setText(s("Chefe da Oficina"));
        acha<QLineEdit>(w, "EdtLogin")->setText(s("chefe"));
        acha<QLineEdit>(w, "EdtSenha")->setText(s("C"));
        acha<QLineEdit>(w, "EdtConfirma")->setText(s("C"));
        acha<QComboBox>(w, "CmbTipo")->setCurrentText(s("ADMINISTRADOR"));
        preencheu = true;
        acha<QPushButton>(w, "BtnSalvar")->click();
        // Queued instead of called here, so that this handler returns before the list is closed.
        QTimer::singleShot(0, &frm, [&] { frm.reject(); });
    });
    frm.exec();
    ASSERT_TRUE(preencheu);
    const QStringList ditas = avisos();
    EXPECT_TRUE(ditas.contains(s("Pergunta: Para que as alterações feitas tenham efeito é necessário fechar e abrir o sistema novamente.\r"
                                 "Deseja finalizar o sistema agora?")));
    // The rights are copied from the kind after the record is saved, so their notice is the last
    // one.
    EXPECT_EQ(ditas.last(), s("Informação: Permissões definidas por tipo de usuário com sucesso!"));
    auto* modelo = frm.ModUsuarios;
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->item(0, TFrmNovoCadUser::ColLogin)->text(), s("CHEFE"));
    EXPECT_EQ(modelo->item(0, TFrmNovoCadUser::ColDescOS)->text(), s("100,00"));
    const int chefe = valor(s("SELECT CM_COD_USR FROM TAB_CAD_USR WHERE CM_LOG_USR = 'CHEFE'")).toInt();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {chefe}), telas());

    // A discount typed out of range.
    modelo->item(0, TFrmNovoCadUser::ColDescVnd)->setText(s("120"));
    // Changing the text of the cell is what stores the value. The cell is then rewritten as 0,00,
    // and the single notice shows that this rewriting does not start a second round of checks.
    EXPECT_EQ(avisos(), QStringList{s("Aviso: O percentual de desconto nas vendas deve ser um valor entre 0 e 100.")});
    EXPECT_EQ(modelo->item(0, TFrmNovoCadUser::ColDescVnd)->text(), s("0,00"));
    // The decimal comma is understood when typed: 12,5 is stored as 12.5.
    modelo->item(0, TFrmNovoCadUser::ColDescOS)->setText(s("12,5"));
    EXPECT_EQ(valor(s("SELECT CM_DESC_OS FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toDouble(), 12.5);

    // The rights of the tab chosen: unticking the access control of an administrator is refused.
    TPainelDireitos* painel = frm.PainelDireitos;
    // The tab is found by its area name, since its position depends on the tabs there are.
    int linhaAdm = -1;
    for (int i = 0; i < painel->ModAbas->rowCount(); ++i)
        if (painel->ModAbas->item(i)->text() == s("ADMINISTRAÇÃO"))
            linhaAdm = i;
    ASSERT_GE(linhaAdm, 0);
    // Choosing the tab is what fills ModPermissoes with its rights, so the search below has to
    // come after it.
    painel->GridAbas->setCurrentIndex(painel->ModAbas->index(linhaAdm, 0));
    // Column 0 holds the check box and column 1 the description. Returns null when the tab chosen
    // has no such right.
    auto marca = [&](const char* descricao) -> QStandardItem* {
        for (int i = 0; i < painel->ModPermissoes->rowCount(); ++i)
            if (painel->ModPermissoes->item(i, 1)->text() == s(descricao))
                return painel->ModPermissoes->item(i, 0);
        return nullptr;
    };
    QStandardItem* usuariosTela = marca("Cadastro de Usuários(senhas)");
    ASSERT_NE(usuariosTela, nullptr);
    usuariosTela->setCheckState(Qt::Unchecked);
    // The refusal puts the tick back, so the window goes on showing what is stored. The single
    // notice below shows that ticking it back did not ask again.
    EXPECT_EQ(usuariosTela->checkState(), Qt::Checked);
    EXPECT_EQ(avisos(), QStringList{s("Aviso: Você não pode bloquear o CONTROLE DE ACESSO para um usuário do tipo: ADMINISTRADOR.")});
    marca("Backup")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(direito(chefe, 48), 1);

    // Enter in the search box filters (and opens nothing); the menu's "Autorizar tudo".
    bool abriu = false;
    quandoAbrir(&frm, s("FrmNovoUsr"), [&](QWidget* w) {
        abriu = true;
        static_cast<QDialog*>(w)->reject();
    });
    frm.show();
    frm.EdtPesquisa->setText(s("X"));
    QTest::keyClick(frm.EdtPesquisa, Qt::Key_Return);
    EXPECT_EQ(modelo->rowCount(), 0);
    EXPECT_FALSE(abriu);
    frm.AutorizarTudoClick();
    // The search for X left the list empty, so there is no user to act on and the command says so
    // instead of changing anyone's rights.
    EXPECT_EQ(avisos(), QStringList{s("Aviso: Nenhum usuário selecionado para redefinir as permissões.")});
    frm.EdtPesquisa->clear();
    frm.EdtPesquisaEnter();
    frm.AutorizarTudoClick();
    // Screen 48 had been blocked by unticking Backup. Allowing everything returns it to 0 and
    // blocks 56, which stops the password requests.
    EXPECT_EQ(direito(chefe, 48), 0);
    EXPECT_EQ(direito(chefe, 56), 1);
}

// The password boxes open empty, and saving them empty must leave both stored passwords exactly as
// they were. The test also covers when the kind is locked and whose notices are brought back.
TEST_F(Usuarios, TheRecordWindowKeepsPasswordsOutOfItsBoxes)
{
    const int chefe = cria(s("Chefe"), s("chefe"), s("C"));
    TNovoUsr u(*b.dm);
    TRegistroUsuario r = u.Abre(chefe);
    r.sSenhaMail = s("segredo#1");
    TNovoUsr::TCampo campo;
    ASSERT_TRUE(u.Salva(r, campo));
    // Both stored texts are kept for comparison after the window saves something else.
    const QString hash = valor(s("SELECT CM_SEN_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toString();
    const QString guardada = valor(s("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toString();

    // As the launcher's "Usuário Atual" opens it: the kind locked.
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmNovoUsr"), *b.dm, nullptr));
    ASSERT_NE(frm, nullptr);
    // The window comes as a plain QDialog, so its data are given as properties by name. They are
    // set before show, which is when the fields are filled from the record.
    frm->setProperty("iCodUsr", chefe);
    frm->setProperty("bEditando", true);
    frm->show();
    EXPECT_EQ(frm->windowTitle(), s("Usuário"));
    EXPECT_EQ(acha<QLineEdit>(frm.get(), "EdtNome")->text(), s("CHEFE"));
    EXPECT_TRUE(acha<QLineEdit>(frm.get(), "EdtSenha")->text().isEmpty());
    EXPECT_TRUE(acha<QLineEdit>(frm.get(), "EdtConfirma")->text().isEmpty());
    EXPECT_TRUE(acha<QLineEdit>(frm.get(), "EdtSenhaMail")->text().isEmpty());
    EXPECT_FALSE(acha<QComboBox>(frm.get(), "CmbTipo")->isEnabled());
    EXPECT_FALSE(acha<QPushButton>(frm.get(), "BtnTipo")->isEnabled());
    // The kind is locked but still shown, so saving keeps it.
    EXPECT_EQ(acha<QComboBox>(frm.get(), "CmbTipo")->currentText(), s("ADMINISTRADOR"));
    acha<QLineEdit>(frm.get(), "EdtMail")->setText(s("chefe@oficina.com.br"));
    b.msg.respostas = {false};
    acha<QPushButton>(frm.get(), "BtnSalvar")->click();
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(valor(s("SELECT CM_MAIL FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toString(), s("chefe@oficina.com.br"));
    // The mail address changed while the hash and the encrypted mail password did not, so empty
    // boxes were taken as no change for both.
    EXPECT_EQ(valor(s("SELECT CM_SEN_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toString(), hash);
    EXPECT_EQ(valor(s("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {chefe}).toString(), guardada);

    // The signed-in user's silenced notices come back, not those of the record shown.
    b.dm->iCodLogado = 77;
    b.Sql(s("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_MOSTRAR) VALUES (1, 77, 'N')"));
    // The same notice is silenced for two users: the one signed in, 77, and the one whose record
    // is open. Only the first may change from N to S.
    b.Sql(s("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_MOSTRAR) VALUES (1, %1, 'N')").arg(chefe));
    TFrmNovoUsr reativa(*b.dm);
    reativa.iCodUsr = chefe;
    reativa.show();
    avisos();
    reativa.BtnReativar->click();
    EXPECT_EQ(avisos(), QStringList{s("Aviso: Mensagens reativadas")});
    EXPECT_EQ(valor(s("SELECT CM_MOSTRAR FROM TAB_MOSTRAR_MSG WHERE CM_COD_USR = 77")).toString(), s("S"));
    EXPECT_EQ(valor(s("SELECT CM_MOSTRAR FROM TAB_MOSTRAR_MSG WHERE CM_COD_USR = ?"), {chefe}).toString(), s("N"));

    // A mismatch empties both boxes and keeps the window open.
    b.dm->iCodLogado = chefe;
    TFrmNovoUsr outra(*b.dm);
    outra.iCodUsr = chefe;
    outra.show();
    outra.EdtSenha->setText(s("NOVA"));
    // The trailing space alone makes the two differ, as in the record's own rule.
    outra.EdtConfirma->setText(s("NOVA "));
    avisos();
    outra.BtnSalvar->click();
    EXPECT_EQ(avisos(), QStringList{s("Aviso: A SENHA e CONFIRMAÇÃO não conferem. Redigite a senha.")});
    EXPECT_TRUE(outra.EdtSenha->text().isEmpty() && outra.EdtConfirma->text().isEmpty());
    EXPECT_TRUE(outra.isVisible());
    EXPECT_TRUE(outra.CmbTipo->isEnabled()); // he may edit the access control

    // His own record opened by another way (a mail sender) keeps the kind of a user who may not.
    const int ana = cria(s("Ana"), s("ana"), s("A"));
    // Blocks the access control, screen 49, for Ana, although her kind is ADMINISTRADOR. What
    // counts for the lock is her own row and not the kind.
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 1 WHERE CM_COD_TEL = 49 AND CM_COD_USR = %1").arg(ana));
    b.dm->iCodLogado = ana;
    // bEditando is not set this time, so the lock on the kind must come from the missing right of
    // the user signed in.
    TFrmNovoUsr propria(*b.dm);
    propria.iCodUsr = ana;
    propria.show();
    EXPECT_FALSE(propria.CmbTipo->isEnabled());
    EXPECT_FALSE(propria.BtnTipo->isEnabled());
}

// A new kind starts with every screen allowed and is selected in the list, so that the rights
// panel shows its template at once.
TEST_F(Usuarios, TheKindRegisterAddsAKindWithEveryRight)
{
    TFrmCadTipUser frm(*b.dm);
    EXPECT_EQ(frm.windowTitle(), s("Cadastro de tipos de usuário"));
    ASSERT_EQ(frm.ModTipos->rowCount(), 1);
    // Set up before BtnNovoClick, whose input dialog blocks until it is answered.
    quandoAbrir(&frm, s("InputNovoTipo"), [](QWidget* w) {
        auto* d = static_cast<QInputDialog*>(w);
        EXPECT_EQ(d->windowTitle(), s("Informar"));
        EXPECT_EQ(d->labelText(), s("Informe o novo TIPO:"));
        d->setTextValue(s("mecânico"));
        d->accept();
    });
    frm.BtnNovoClick();
    EXPECT_EQ(avisos(), QStringList{s("Informação: Permissões definidas com sucesso!")});
    ASSERT_EQ(frm.ModTipos->rowCount(), 2);
    // The new kind is in upper case, accented letter included, and is the current line, so the
    // panel and the deletion below act on it.
    EXPECT_EQ(frm.GridTipos->currentIndex().data().toString(), s("MECÂNICO"));
    const int mecanico = valor(s("SELECT CM_COD_TIP_USR FROM TAB_TIP_USR WHERE CM_DES_TIP = 'MECÂNICO'")).toInt();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ? AND CM_TEM_PER = 0"), {mecanico}), telas());
    // The template's rights of the tab chosen, by screen code.
    TPainelDireitos* painel = frm.PainelDireitos;
    for (int i = 0; i < painel->ModAbas->rowCount(); ++i)
        if (painel->ModAbas->item(i)->text() == s("PERMISSÕES GERAIS"))
            painel->GridAbas->setCurrentIndex(painel->ModAbas->index(i, 0));
    ASSERT_EQ(painel->ModPermissoes->rowCount(), 3);
    // In a template the rights follow the screen code, so 56 comes first. For a user they follow
    // the description, where the same right is second in this tab.
    EXPECT_EQ(painel->ModPermissoes->item(0, 1)->text(), s("PEDIR SENHA PARA PERMISSÕES GERAIS"));
    painel->ModPermissoes->item(0, 0)->setCheckState(Qt::Unchecked);
    // Unticking the box writes 1, blocked, straight to the template, without a save button.
    EXPECT_EQ(direitoTipo(mecanico, 56), 1);

    b.msg.respostas = {true};
    frm.BtnExcluirClick();
    EXPECT_EQ(avisos(), QStringList{s("Pergunta: Deseja apagar o TIPO DE USUÁRIO: MECÂNICO.")});
    EXPECT_EQ(frm.ModTipos->rowCount(), 1);
}

// The user's mail account boxes: "Busca Automática" fills them from the finder's settings when the
// user takes them (unsaved), and the standard account opens its own register.
TEST(UsuarioEmail, BuscadorEEmailPadraoAbremDoCadastro)
{
    // This test is outside the fixture, so it creates its own database, which must outlive the
    // window that refers to it.
    TTesteBanco b;
    TFrmNovoUsr frm(*b.dm);
    frm.show();
    frm.EdtMail->setText(s("chefe@oficina.com.br"));
    QString buscado;
    QuandoAbrir<TFrmConfigurarEmail>([&](TFrmConfigurarEmail* j) {
        // Notes the address the finder was opened with, to show that it comes from the user's box.
        buscado = j->EdtEmail->text();
        // The finder leaves its result in the TEmail belonging to this data module, and the user's
        // window reads it from there. Filling those fields by hand replaces a real search.
        TEmail& e = TEmail::De(*b.dm);
        e.sCfgEmail = s("chefe@oficina.com.br");
        e.sCfgUsuario = s("chefe");
        e.sCfgSMTP = s("smtp.oficina.com.br");
        e.sCfgSenha = s("x");
        e.sCfgPorta = s("587");
        e.sCfgAutentica = s("S");
        j->accept();
    });
    // The Yes accepts the settings found; the boxes are filled only after this answer.
    b.msg.respostas = {true};
    frm.BtnBuscaAutomatica->click();
    EXPECT_EQ(buscado, s("chefe@oficina.com.br"));
    EXPECT_EQ(frm.EdtSmtp->text(), s("smtp.oficina.com.br"));
    EXPECT_EQ(frm.EdtUsrMail->text(), s("chefe"));
    EXPECT_EQ(frm.EdtPorta->text(), s("587"));
    // The S in sCfgAutentica becomes the ticked box.
    EXPECT_TRUE(frm.ChkReqAut->isChecked());

    // Found but not taken: the boxes stay as they are.
    frm.EdtSmtp->setText(s("outro"));
    // The settings of the first search are still in TEmail, so taking them again would bring the
    // old server back; the text outro shows whether that happened.
    QuandoAbrir<TFrmConfigurarEmail>([](TFrmConfigurarEmail* j) { j->accept(); });
    b.msg.respostas = {false};
    frm.BtnBuscaAutomatica->click();
    EXPECT_EQ(frm.EdtSmtp->text(), s("outro"));

    bool abriu = false;
    QuandoAbrir<TFrmCadEmailPadrao>([&](TFrmCadEmailPadrao* j) {
        abriu = true;
        j->reject();
    });
    frm.BtnMailPadrao->click();
    EXPECT_TRUE(abriu);
}
