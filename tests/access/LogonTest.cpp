// Signing in after a logoff (by password and by finger, the best match winning), refusals in
// the log without the password, the user's rights on the launcher, the maintenance log and the
// event log viewer with its filters.
#include "access/FrmLOG.h"
#include "access/FrmLogin.h"
#include "access/FrmLogManut.h"
#include "access/FrmLogon.h"
#include "access/LogEventos.h"
#include "access/LogManut.h"
#include "access/Login.h"
#include "platform/LeitorDigital.h"
#include "principal/FrmBotoes.h"
#include "context/Janelas.h"
#include "context/Senhas.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// Values bind by position, so their order must follow the question marks in the text. The ASSERT
// macros need a void function and, on failure, leave this helper but not the calling test, which
// then runs on without the row.
void sql(QSqlDatabase db, const QString& texto, const QVariantList& valores)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(texto)) << q.lastError().text().toStdString();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// The name and the password both derive from the login: ANA becomes "ANA DA SILVA" with the
// password SENHAANA, and the tests type exactly that. Without a digital the column gets a NULL of
// byte array type rather than an empty template, so the user has no finger on file.
void usuario(TTesteBanco& b, int cod, const QString& login, const QByteArray& digital = {})
{
    sql(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DIG_TAL) "
                                       "VALUES (?, ?, ?, ?, ?)"),
        {cod, login + QStringLiteral(" DA SILVA"), login, Senhas::Hash(QStringLiteral("SENHA") + login),
         digital.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(digital)});
}

// Ordering by CM_COD_LOG makes index 0 the line with the lowest code, which the tests rely on when
// they pair a line with an attempt. EXPECT is used because ASSERT cannot return from a function
// that yields a value.
QStringList logs(TTesteBanco& b)
{
    QSqlQuery q(b.dm->DBLOG());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG")));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Reads the rows the model has already fetched. QSqlQueryModel may load a large result in
// portions, so this suits the handful of rows the tests insert.
QStringList coluna(const QSqlQueryModel& m, int c)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.data(m.index(i, c)).toString();
    return r;
}
} // namespace

// ---- signing in ---------------------------------------------------------------------------------

TEST(Logon, PasswordSignInThroughTheWindow)
{
    // Declared first so that it is destroyed last: the window below keeps working on *b.dm until
    // its own destructor has run.
    TTesteBanco b;
    usuario(b, 3, QStringLiteral("ANA"));
    TFrmLogon frm(*b.dm, nullptr);
    auto* entrar = frm.findChild<QPushButton*>(QStringLiteral("BtnEntrar"));
    auto* login = frm.findChild<QLineEdit*>(QStringLiteral("EdtLogin"));
    auto* senha = frm.findChild<QLineEdit*>(QStringLiteral("EdtSenha"));
    // findChild gives null when no child has that name and type, so a renamed control stops the
    // test here instead of crashing it further down.
    ASSERT_TRUE(entrar && login && senha);
    EXPECT_FALSE(entrar->isEnabled());
    login->setText(QStringLiteral("  ana "));
    // A login is present but the password is blanks alone, which must count as not filled in and
    // keep the button disabled.
    senha->setText(QStringLiteral("   "));
    EXPECT_FALSE(entrar->isEnabled());
    // The stored hash is of "SENHAANA", so the sign-in below also shows that a password typed in
    // lower case is accepted, as is a login with blanks around it.
    senha->setText(QStringLiteral("senhaana"));
    EXPECT_EQ(login->text(), QStringLiteral("  ANA ")); // typed in upper case
    ASSERT_TRUE(entrar->isEnabled());
    entrar->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.dm->iCodLogado, 3);
    EXPECT_EQ(b.dm->iCodUsr, 3);
    EXPECT_EQ(b.dm->sLogado, QStringLiteral("ANA DA SILVA"));
}

TEST(Logon, SairEndsTheProgramAndEscDoesNotDismiss)
{
    TTesteBanco b;
    TFrmLogon frm(*b.dm, nullptr);
    int fins = 0;
    // Counting in place of ending the program lets the test run on and tell one call from none or
    // from two.
    frm.FinalizaPrograma = [&] { ++fins; };
    frm.show();
    // sendEvent delivers the key before it returns, so the checks that follow already see its
    // effect without an event loop.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&frm, &esc);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(fins, 0);
    frm.close(); // Alt+F4
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(frm.result(), QDialog::Rejected);
}

// Three templates are on file and two of them resemble the finger, so the outcome depends on
// comparing all candidates. A search that stopped at the first accepted template would sign in
// user 3 instead of user 5.
TEST(Logon, FingerprintTakesTheBestMatchAboveTheThreshold)
{
    TTesteBanco b;
    // A loose reader check accepts ANA's template for BETO's finger; ANA comes first.
    usuario(b, 3, QStringLiteral("ANA"), QByteArray("DEDO-BETO-X"));
    usuario(b, 5, QStringLiteral("BETO"), QByteArray("DEDO-BETO-1"));
    usuario(b, 7, QStringLiteral("CAIO"), QByteArray("ZZZZZZZZZZZ"));
    TLeitorDigitalSimulado leitor;
    leitor.iLimiarVerifica = 60;
    // Proves the premise of the test: were ANA's template not accepted for this finger, BETO would
    // win without any choice between matches, and the test would show nothing.
    ASSERT_TRUE(leitor.Verifica(QByteArray("DEDO-BETO-1"), QByteArray("DEDO-BETO-X")));

    TFrmLogon frm(*b.dm, nullptr, nullptr, &leitor);
    frm.show();
    ASSERT_TRUE(frm.bLeitora);
    ASSERT_TRUE(leitor.Capturando());
    // Below the threshold: refused, logged, the window waits for the next finger.
    leitor.Toca(QByteArray("DEDO-XXXXXX"));
    // The finger shares just its first five characters, "DEDO-", with the two nearest templates.
    // The refusal must leave nobody logged in (-1) and produce exactly one message and one log
    // line.
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(b.dm->iCodLogado, -1);
    EXPECT_EQ(b.msg.Textos().size(), 1);
    EXPECT_EQ(logs(b).size(), 1);
    // Set beforehand so that the check after the sign-in shows the flag being cleared, not merely
    // left at false.
    b.dm->bProblemas = true;
    leitor.Toca(QByteArray("DEDO-BETO-1"));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.dm->iCodLogado, 5);
    EXPECT_EQ(b.dm->sLogado, QStringLiteral("BETO DA SILVA"));
    EXPECT_FALSE(b.dm->bProblemas);
    // An accepted sign-in must also release the reader.
    EXPECT_FALSE(leitor.Capturando());
}

// The refusals of the logon: a wrong password in a plain box, a finger that matches nobody as the
// fingerprint search reports it; the window stays for the next try either way.
TEST(Logon, RefusalsAreTheLogonsOwnNotices)
{
    TTesteBanco b;
    usuario(b, 3, QStringLiteral("ANA"), QByteArray("DEDO-ANA"));
    TLeitorDigitalSimulado leitor;
    TFrmLogon frm(*b.dm, nullptr, nullptr, &leitor);
    frm.show();
    frm.EdtLogin->setText(QStringLiteral("ANA"));
    frm.EdtSenha->setText(QStringLiteral("ERRADA"));
    frm.BtnEntrar->click();
    // The finger comes after the refused password on purpose: the second notice can appear only if
    // that refusal left the reader capturing.
    leitor.Toca(QByteArray("ZZZZZZZZ"));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(b.dm->iCodLogado, -1);
    // Must be an ASSERT, because the lines below index both entries. They stand in the order of
    // the tries: password first, finger second.
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, QStringLiteral("Acesso negado, tente novamente"));
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(b.msg.ditas[1].texto, QStringLiteral("A digital não foi encontrada."));
    EXPECT_EQ(b.msg.ditas[1].tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(b.msg.ditas[1].titulo, QStringLiteral("Aviso"));
}

TEST(Logon, WithoutAReaderOnlyThePasswordWorks)
{
    TTesteBanco b;
    TLeitorDigitalSimulado leitor;
    // The reader has to be disconnected before the window is built and shown, for the window to
    // find it that way.
    leitor.bConectada = false;
    TFrmLogon frm(*b.dm, nullptr, nullptr, &leitor);
    frm.show();
    EXPECT_FALSE(frm.bLeitora);
    EXPECT_FALSE(leitor.Capturando());
}

TEST(Logon, FailedSignInsAreLoggedWithoutThePassword)
{
    TTesteBanco b;
    usuario(b, 3, QStringLiteral("ANA"));
    // The sign-in logic is driven without a window. Entra returns the refusal text, and an empty
    // string means the user is in.
    TLogin login(*b.dm);
    struct Caso {
        QString login, senha;
    } casos[] = {{QStringLiteral("ANA"), QStringLiteral("SEGREDO'1")}, {QStringLiteral("NINGUEM"), QStringLiteral("OUTRA%SENHA")}};
    // One case is a known user with a wrong password, the other an unknown login. The passwords
    // hold an apostrophe and a percent sign, characters with a meaning in SQL text.
    for (const Caso& c : casos)
        EXPECT_FALSE(login.Entra(c.login, c.senha).isEmpty());
    const QStringList l = logs(b);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l.at(0).contains(QStringLiteral("ANA")));
    EXPECT_TRUE(l.at(1).contains(QStringLiteral("NINGUEM")));
    // Each log line is checked against both passwords, not just the one of its own attempt.
    for (const QString& s : l)
        for (const Caso& c : casos)
            EXPECT_FALSE(s.contains(c.senha)) << s.toStdString();
    EXPECT_EQ(b.dm->iCodLogado, -1);
    // A good sign-in writes no refusal.
    EXPECT_TRUE(login.Entra(QStringLiteral("ANA"), QStringLiteral("SENHAANA")).isEmpty());
    EXPECT_EQ(logs(b).size(), 2);
}

// ---- rights on the launcher ---------------------------------------------------------------------

TEST(Logon, RightsAreAppliedToTheLauncherTheSameByPasswordAndFinger)
{
    TTesteBanco b;
    Janelas::TEscopo escopo;
    auto fabrica = [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new QDialog(pai); };
    // The launcher's two buttons get bare dialogs as their windows; the test looks at which
    // buttons show and opens none of them.
    Janelas::TRegistro r1(QStringLiteral("TFrmNovoCadcli"), fabrica);
    Janelas::TRegistro r2(QStringLiteral("TFrmCaixa"), fabrica);
    usuario(b, 3, QStringLiteral("ANA"), QByteArray("DEDO-ANA"));
    usuario(b, 5, QStringLiteral("BETO")); // no rights rows at all
    sql(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (?, 'TELA', ?, ?)"),
        {1001, 1, QStringLiteral("CLI")});
    sql(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (?, 'TELA', ?, ?)"),
        {1078, 78, QStringLiteral("CXA")});
    // In CM_PER_USR the value 0 allows a screen and 1 denies it, as the expectations below show:
    // ANA gets screen 1001 and is refused 1078.
    sql(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
        {1, 3, 1001, 0});
    sql(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
        {2, 3, 1078, 1});
    TFrmBotoes botoes(*b.dm, nullptr, true);
    // Snapshot as a flat list: index 0 is btnCadcli, 1 is BtnCaixa, 2 is BtnLogOff, and tab i
    // stands at 3 + i, so at(6) is tab 3. It asks isHidden because the launcher is never shown
    // here, and isVisible would be false for every button whatever the rights.
    auto estado = [&] {
        QList<bool> r{!botoes.Botao(QStringLiteral("btnCadcli"))->isHidden(), !botoes.Botao(QStringLiteral("BtnCaixa"))->isHidden(),
                      !botoes.BtnLogOff->isHidden()};
        for (int i = 0; i < TFrmBotoes::kAbaFavoritos; ++i)
            r << botoes.pgControlPrinc->isTabVisible(i);
        return r;
    };
    TLeitorDigitalSimulado leitor;
    QList<bool> porSenha;
    {
        TFrmLogon frm(*b.dm, &botoes);
        frm.EdtLogin->setText(QStringLiteral("ANA"));
        frm.EdtSenha->setText(QStringLiteral("SENHAANA"));
        frm.BtnEntrar->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        // Kept as the reference for the finger sign-in at the end of the test.
        porSenha = estado();
    }
    EXPECT_TRUE(porSenha.at(0));
    EXPECT_FALSE(porSenha.at(1));
    EXPECT_TRUE(porSenha.at(2));
    EXPECT_TRUE(porSenha.at(3));  // Cliente: a screen allowed
    EXPECT_FALSE(porSenha.at(6)); // Caixa: its only screen denied

    // BETO, without rows, sees no tagged button.
    {
        TFrmLogon frm(*b.dm, &botoes);
        frm.EdtLogin->setText(QStringLiteral("BETO"));
        frm.EdtSenha->setText(QStringLiteral("SENHABETO"));
        frm.BtnEntrar->click();
        ASSERT_EQ(b.dm->iCodLogado, 5);
        EXPECT_FALSE(estado().at(0));
        EXPECT_FALSE(estado().at(1));
    }
    {
        // BETO's sign-in has just hidden btnCadcli, so a snapshot equal to ANA's first one must
        // come from her rights being applied again, not from a state left over.
        TFrmLogon frm(*b.dm, &botoes, nullptr, &leitor);
        frm.show();
        leitor.Toca(QByteArray("DEDO-ANA"));
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(estado(), porSenha);
    }
}

// ---- maintenance log ----------------------------------------------------------------------------

TEST(LogManut, EarliestDayFirstLatestActionFirstWithinADay)
{
    TTesteBanco b;
    {
        // With an empty table the window must still open, with no rows. It is gone before the
        // inserts, so the second window reads the table afresh.
        TFrmLOGManutencoes vazio(*b.dm);
        EXPECT_EQ(vazio.QryLogManut->rowCount(), 0);
    }
    const QString ins = QStringLiteral("INSERT INTO TAB_LOG_MANUT (CM_COD_MANUT, CM_DATA, CM_HORA, CM_MANUT, CM_VERSAO, CM_USR) "
                                       "VALUES (?, ?, ?, ?, '2017.05.22-A', 'ANA')");
    sql(b.dm->DBAUTO(), ins, {1, QDate(2026, 3, 2), QTime(9, 0), QStringLiteral("MANHÃ")});
    sql(b.dm->DBAUTO(), ins, {2, QDate(2026, 3, 2), QTime(17, 30), QStringLiteral("TARDE")});
    sql(b.dm->DBAUTO(), ins, {3, QDate(2026, 3, 1), QTime(12, 0), QStringLiteral("DIA ANTERIOR")});
    TFrmLOGManutencoes frm(*b.dm);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("LOG DE MANUTENÇÕES"));
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(grade);
    // The cast holds while the grid is fed directly by a QSqlQueryModel; putting a proxy model
    // between them would make it invalid.
    auto* m = static_cast<QSqlQueryModel*>(grade->model());
    // Days ascend while times within a day descend: 1 March comes first, then 2 March at 17:30,
    // then 2 March at 9:00.
    EXPECT_EQ(coluna(*m, 2), (QStringList{QStringLiteral("DIA ANTERIOR"), QStringLiteral("TARDE"), QStringLiteral("MANHÃ")}));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Manutenção"));
    EXPECT_TRUE(Janelas::Existe(QStringLiteral("TFrmLOGManutencoes")));
}

// ---- event log viewer ---------------------------------------------------------------------------

class LogEventos : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // database and the five rows of SetUp.
    TTesteBanco b;
    // Writes through the DBLOG connection, where the viewer's table lives, unlike the maintenance
    // log rows, which go through DBAUTO.
    void linha(const QString& tipo, const QString& texto, const QString& usuario, const QDate& d, const QTime& h)
    {
        sql(b.dm->DBLOG(), QStringLiteral("INSERT INTO TAB_LOG (CM_TIPO, CM_DESCRICAO, CM_USUARIO, CM_VER_SAO, CM_PC, CM_TELA, CM_DATA, CM_HORA) "
                                          "VALUES (?, ?, ?, 'V1', 'PC1', 'FrmX', ?, ?)"),
            {tipo, texto, usuario, d, h});
    }
    // Three rows fall in February 2024, two of them on the same day at different hours, with one
    // row on either side of the month. One row has no user and one no type, for the lists that
    // leave blanks out.
    void SetUp() override
    {
        linha(QStringLiteral("GERAL"), QStringLiteral("Cliente D'Ávila salvo"), QStringLiteral("ANA"), {2024, 2, 10}, {10, 0});
        linha(QStringLiteral("ERRO"), QStringLiteral("Desconto de 10% aplicado"), QStringLiteral("BETO"), {2024, 2, 11}, {9, 0});
        linha(QStringLiteral("ERRO"), QStringLiteral("campo CM_COD nulo"), QStringLiteral("ANA"), {2024, 2, 11}, {15, 0});
        // Counterpart of the 10% row: if the percent sign acted as a wildcard, a search for "10%"
        // would find this row too.
        linha(QStringLiteral("GERAL"), QStringLiteral("Desconto de 10 reais"), QStringLiteral(""), {2024, 3, 1}, {8, 0});
        linha(QStringLiteral(""), QStringLiteral("sem tipo"), QStringLiteral("ANA"), {2023, 12, 31}, {8, 0});
    }
    // Returns the descriptions, column 3 of the result. It expects Filtra to return true, so a
    // filter that must be refused has to call Filtra itself.
    QStringList filtra(const TLogEventos::TFiltro& f)
    {
        QSqlQueryModel m;
        EXPECT_TRUE(TLogEventos(*b.dm).Filtra(f, m));
        return coluna(m, 3);
    }
};

TEST_F(LogEventos, TypedTextIsMatchedLiterally)
{
    // The cases tell literal matching from wildcards: as a pattern, "CM%COD" would find the CM_COD
    // row and "_" would find all five. "d'ávila" finds "D'Ávila", so case is ignored, accented
    // letters included. Blank text sets no condition and lists everything, newest first.
    struct Caso {
        QString texto;
        QStringList achados;
    } casos[] = {
        {QStringLiteral("d'ávila"), {QStringLiteral("Cliente D'Ávila salvo")}},
        {QStringLiteral("10%"), {QStringLiteral("Desconto de 10% aplicado")}},
        {QStringLiteral("CM_COD"), {QStringLiteral("campo CM_COD nulo")}},
        {QStringLiteral("CM%COD"), {}},
        {QStringLiteral("_"), {QStringLiteral("campo CM_COD nulo")}},
        {QStringLiteral("' OR '1'='1"), {}},
        {QStringLiteral("   "), {QStringLiteral("Desconto de 10 reais"), QStringLiteral("campo CM_COD nulo"),
                                 QStringLiteral("Desconto de 10% aplicado"), QStringLiteral("Cliente D'Ávila salvo"),
                                 QStringLiteral("sem tipo")}},
    };
    for (const Caso& c : casos) {
        TLogEventos::TFiltro f;
        // The rows run from December 2023 to March 2024, so the period is switched off to leave
        // the text as the sole condition.
        f.bSemPeriodo = true;
        f.sRegistro = c.texto;
        EXPECT_EQ(filtra(f), c.achados) << c.texto.toStdString();
    }
}

TEST_F(LogEventos, KindUserAndPeriodCombine)
{
    // The filter is narrowed step by step on the same object, each field adding to the earlier
    // ones: three rows in February, two of them of kind ERRO, one of those by BETO.
    TLogEventos::TFiltro f;
    f.de = QDate(2024, 2, 1);
    f.ate = QDate(2024, 2, 29);
    EXPECT_EQ(filtra(f).size(), 3);
    f.sTipo = QStringLiteral("ERRO");
    EXPECT_EQ(filtra(f), (QStringList{QStringLiteral("campo CM_COD nulo"), QStringLiteral("Desconto de 10% aplicado")}));
    f.sUsuario = QStringLiteral("BETO");
    EXPECT_EQ(filtra(f), QStringList{QStringLiteral("Desconto de 10% aplicado")});
    // An apostrophe in the user's name must give an empty result and not an SQL error, which
    // filtra would report as a failed run.
    f.sUsuario = QStringLiteral("O'BRIEN");
    EXPECT_TRUE(filtra(f).isEmpty());

    // "Até" before "De" runs nothing, "Sem Período" or not.
    f = {};
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 2, 1);
    f.bSemPeriodo = true;
    QSqlQueryModel m;
    EXPECT_FALSE(TLogEventos(*b.dm).Filtra(f, m));

    // The lists leave blanks out.
    TLogEventos log(*b.dm);
    QStringList tipos = log.Tipos();
    EXPECT_EQ(tipos.takeFirst(), QStringLiteral("TODOS"));
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("ERRO"), QStringLiteral("GERAL")}));
    QStringList usuarios = log.Usuarios();
    EXPECT_EQ(usuarios.takeFirst(), QStringLiteral("TODOS"));
    usuarios.sort();
    EXPECT_EQ(usuarios, (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO")}));
}

TEST_F(LogEventos, WindowDrivenOffscreen)
{
    TFrmLOG frm(*b.dm);
    auto* de = frm.findChild<QDateEdit*>(QStringLiteral("EdtDe"));
    auto* ate = frm.findChild<QDateEdit*>(QStringLiteral("EdtAte"));
    auto* mes = frm.findChild<QComboBox*>(QStringLiteral("CmbMes"));
    auto* tipo = frm.findChild<QComboBox*>(QStringLiteral("CmbTipo"));
    auto* texto = frm.findChild<QLineEdit*>(QStringLiteral("EdtRegistro"));
    auto* sem = frm.findChild<QCheckBox*>(QStringLiteral("ChkSemPeriodo"));
    auto* capa = frm.findChild<QWidget*>(QStringLiteral("PnlCarregar"));
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(de && ate && mes && tipo && texto && sem && capa && grade);
    const QDate hoje = b.dm->DataServidor();
    EXPECT_EQ(ate->date(), hoje);
    EXPECT_EQ(de->date(), QDate(hoje.year(), hoje.month(), 1));
    // The combo counts from 0, so January is index 0 and March index 2.
    EXPECT_EQ(mes->currentIndex(), hoje.month() - 1);

    // Called directly instead of waiting for a timer to fire. After it the kinds are loaded and
    // the grid has its model; the rows end on 1 March 2024, so the current month finds none.
    frm.TimerConectaTimer();
    EXPECT_EQ(tipo->itemText(0), QStringLiteral("TODOS"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(grade->model()->rowCount(), 0); // nothing this month

    // "Fevereiro" of a leap year.
    de->setDate(QDate(2024, 7, 15));
    // Index 1 is February. The year comes from De, just set to 2024, since Até still holds today's
    // date. The handler is called by hand because a change made in code does not emit every signal
    // a user's choice does.
    mes->setCurrentIndex(1);
    frm.CmbMesChange();
    EXPECT_EQ(de->date(), QDate(2024, 2, 1));
    EXPECT_EQ(ate->date(), QDate(2024, 2, 29));
    EXPECT_EQ(grade->model()->rowCount(), 3);
    // The window is never shown, so isHidden is the usable test: it tells whether the cover itself
    // was hidden, whereas isVisible would be false in either case.
    EXPECT_TRUE(capa->isHidden());

    texto->setText(QStringLiteral("d'ávila"));
    // Return in the text field must run the filter by itself. The period is still February 2024,
    // so the count drops from three to one.
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(grade->model()->rowCount(), 1);

    // Até before De leaves the grid covered; ticking "Sem Período" does not lift that.
    ate->setDate(QDate(2024, 1, 1));
    // De is still 1 February 2024, which makes 1 January an inverted period, the one Filtra
    // refuses to run.
    frm.Filtra();
    EXPECT_FALSE(capa->isHidden());
    sem->click();
    EXPECT_FALSE(capa->isHidden());
    EXPECT_TRUE(Janelas::Existe(QStringLiteral("TFrmLOG")));
}

TEST(Logon, TheLoginWindowSignsInByFingerToo)
{
    TTesteBanco b;
    usuario(b, 3, QStringLiteral("ANA"), QByteArray("DEDO-ANA"));
    TLeitorDigitalSimulado leitor;
    TfrmLogin frm(*b.dm, nullptr, &leitor);
    // Executa does not return until the window is done, so the finger has to come from a timer
    // that fires inside its event loop.
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // Touches wait until the window has started capturing, and they stop once the sign-in has
        // ended the capture.
        if (leitor.Capturando())
            leitor.Toca(QByteArray("DEDO-ANA"));
    });
    t.start();
    EXPECT_EQ(frm.Executa(), QDialog::Accepted);
    EXPECT_EQ(b.dm->iCodLogado, 3);
    EXPECT_FALSE(b.dm->bInternet);
    EXPECT_FALSE(leitor.Capturando());
}
