// The button launcher docked in the main window: buttons and tabs by the signed-in user's rights,
// buttons of windows not in the program left out, the one launch pattern with its codes, popup
// items by rights, the shared checks, favourites, logoff and logon, and the re-access popup.
#include "ui/AcoesLancamento.h"
#include "principal/FrmBotoes.h"
#include "principal/FrmPrincipal.h"
#include "context/Janelas.h"
#include "context/Senhas.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <QSqlError>

namespace {

// What a test window saw while it was showing.
struct TVisto {
    QString classe;
    // The two codes are read from the module while the window shows, since the launcher puts them
    // back once it closes.
    int iTagBtn = 0;
    int iTagMenu = 0;
    QString titulo;
    // Holds just the properties the launcher has set on the window; a name missing here was not
    // set.
    QVariantMap propriedades;
    QString eSubject;
    // Stays true when no main window is found, so a test that expects false also proves that the
    // window was there.
    bool bPrincipalAtivo = true;
    bool bLancadorAtivo = true;
    bool bJanelaAtiva = true;
};

// A window under a real class name of the table; it notes what it saw and closes itself, unless
// the test has something to do while it shows.
class TJanelaTeste : public QDialog {
public:
    using Acao = std::function<void(QDialog*)>;
    // Keeps references to the module and to the list of sightings, so both must outlive the
    // window. The action is held by value.
    TJanelaTeste(TDMPrincipal& p, QWidget* pai, const QString& classe, QList<TVisto>& vistos, Acao acao)
        : QDialog(pai), m_p(p), m_classe(classe), m_vistos(vistos), m_acao(std::move(acao))
    {
        setObjectName(classe);
        // Every test window has this field, because the launcher may fill it and the note taken
        // below reads it without checking for null.
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("eSubject"));
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // Deferred by one turn of the event loop, so the note is taken when the window is up and
        // the launcher has finished preparing it. With the dialog as context, the call is dropped
        // if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            TVisto v;
            v.classe = m_classe;
            v.iTagBtn = m_p.iTagBtn;
            v.iTagMenu = m_p.iTagMenu;
            v.titulo = windowTitle();
            // property() gives an invalid value for a name that was not set, which keeps "not set"
            // apart from false or 0.
            for (const char* nome : {"bCadFull", "iCodUsr", "bEditando", "iTipoDespesa", "iCodTransf", "iCodAbre"})
                if (property(nome).isValid())
                    v.propriedades.insert(QString::fromLatin1(nome), property(nome));
            v.eSubject = findChild<QLineEdit*>(QStringLiteral("eSubject"))->text();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmPrincipal"))
                    v.bPrincipalAtivo = w->isEnabled();
            // The parent is taken as the launcher, the widget the opener passes when it creates
            // the window.
            if (auto* l = qobject_cast<QWidget*>(parent()))
                v.bLancadorAtivo = l->isEnabled();
            v.bJanelaAtiva = isEnabled();
            m_vistos << v;
            // An action replaces the automatic close, so it has to close the window itself;
            // otherwise the modal loop, and the click that opened it, would not return.
            if (m_acao)
                m_acao(this);
            else
                reject();
        });
    }

private:
    TDMPrincipal& m_p;
    QString m_classe;
    QList<TVisto>& m_vistos;
    Acao m_acao;
};

// Answers the login (or logon) window once it takes a user.
// antes runs first, while the window is up.
void respondeLogin(QObject* dono, const QString& janela, const QString& login, const QString& senha, bool cancela = false,
                   std::function<void()> antes = {})
{
    // The login window blocks in its own modal loop, so its answer has to be arranged beforehand.
    // A timer looks every 5 ms until the window is up, and as a child of dono it goes away with it
    // if the window does not come.
    auto* t = new QTimer(dono);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, janela, login, senha, cancela, antes] {
        auto* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != janela)
            return;
        auto* edt = w->findChild<QLineEdit*>(QStringLiteral("EdtLogin"));
        // The window may be showing before it accepts input, so the timer keeps trying until the
        // field is enabled.
        if (!edt || !edt->isEnabled())
            return;
        // Stopped before anything else happens, because the steps below may run event loops of
        // their own in which the timer would fire again. Deletion is deferred since the code is
        // still running inside the timer's signal.
        t->stop();
        t->deleteLater();
        if (antes)
            antes();
        // Closed without anyone signing in (the window's own way out may end the program).
        if (cancela) {
            static_cast<QDialog*>(w)->reject();
            return;
        }
        edt->setText(login);
        w->findChild<QLineEdit*>(QStringLiteral("EdtSenha"))->setText(senha);
        w->findChild<QPushButton*>(QStringLiteral("BtnEntrar"))->click();
    });
    t->start();
}

// Runs f once the modal window named `janela` is up (a nested loop of the test).
void quandoAbrir(QObject* dono, const QString& janela, std::function<void(QWidget*)> f)
{
    auto* t = new QTimer(dono);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, janela, f] {
        auto* w = QApplication::activeModalWidget();
        // Besides the name, the native window must exist, because ctrlW sends its key there and
        // windowHandle() is null before that.
        if (!w || w->objectName() != janela || !w->windowHandle())
            return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
}

void ctrlW(QWidget* janela)
{
    // The key goes to the native window rather than to a widget, so it takes the path of a real
    // key press through the application. The window has to have been shown first.
    QTest::keyClick(janela->windowHandle(), Qt::Key_W, Qt::ControlModifier);
}

// The values serve twice, as CM_COD_USR in the database and as index into the list of logins in
// inicia.
enum Usuario { ANA = 1, BETO = 2, CAIO = 3, DIGO = 4 };

// A test usually writes its rows with usuarios() or prepara(), starts the program with inicia(),
// and then clicks. The order of the members matters: they are destroyed in reverse, so the main
// window goes before the module it uses, and both go before the messages, actions and sightings
// they refer to.
class Lancador : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    Janelas::TEscopo escopo; // only the windows registered here
    // A list, because its entries keep their address while more are added, here and again in the
    // screenshot test.
    std::list<Janelas::TRegistro> registros;
    QList<TVisto> vistos;
    // Looked up by class name when a window is created, so a test may add an action after the
    // program has started.
    QHash<QString, TJanelaTeste::Acao> acoes;
    std::unique_ptr<TDMPrincipal> dm;
    std::unique_ptr<TfrmPrincipal> frm;
    // The next free keys for the rights and favourites rows, counted on across several calls of
    // prepara in one test.
    int proximoDireito = 1;
    int proximoFavorito = 1;

    void registra(const QString& classe)
    {
        // The factory reads acoes at the moment of opening. Without an entry value() gives an
        // empty function, and the window closes itself after taking its note.
        registros.emplace_back(classe, [this, classe](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            return new TJanelaTeste(p, pai, classe, vistos, acoes.value(classe));
        });
    }

    void SetUp() override
    {
        inst.CopiaBasesModelo();
        // What is absent from this list matters as much as what is in it: BtnHistcli, for example,
        // must stay hidden because its window is not registered. Adding a class can therefore
        // change the expected buttons, tabs and menu items.
        for (const char* c : {"TFrmNovoCadcli", "TFrmNovoCadVec", "TFrmNovoMalaDirCli", "TFrmCaixa", "TFrmNovoVenda",
                              "TFrmDespesa", "TFrmReceita", "TFrmAgendaServicos", "TFrmEnviaSugest", "TFrmCadSeg",
                              "TFrmLancVale", "TFrmNovoCadProd", "TFrmConsHie", "TFrmNovoUsr", "TFrmHotBar",
                              "TFrmImportacao", "TFrmDevProd", "TFrmDevProdCli", "TFrmCtrDevProdCli", "TFrmNovoCtrMovCaixa",
                              "TFrmCtrCxa", "TFrmNovoBackup"})
            registra(QString::fromLatin1(c));
    }

    // Rows written before the program starts, through a module of their own.
    void prepara(const std::function<void(TDMPrincipal&)>& f)
    {
        // A message script of its own keeps whatever is said during the preparation out of the
        // list the tests check.
        TMensagensRoteiro m;
        TDMPrincipal prep(m);
        // Brings the database up to date first, since f writes to tables and columns that have to
        // exist.
        prep.AtualizaDatabase();
        f(prep);
        // All three databases are closed before the program under test opens them through its own
        // module.
        prep.CloseBD();
        prep.DBLOG().close();
        prep.DBFOTO().close();
    }
    // Values are bound by position to the question marks. A failing ASSERT leaves just this
    // helper: the test is marked as failed but carries on with its next statement.
    static void sql(TDMPrincipal& p, const QString& texto, const QVariantList& valores = {})
    {
        QSqlQuery q(p.DBAUTO());
        ASSERT_TRUE(q.prepare(texto)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void usuario(TDMPrincipal& p, int cod, const QString& login)
    {
        // The password is stored as a hash of SENHA followed by the login, which is the text
        // inicia types. For ANA that is SENHAANA.
        sql(p, QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (?, ?, ?, ?)"),
            {cod, login + QStringLiteral(" DA SILVA"), login, Senhas::Hash(QStringLiteral("SENHA") + login)});
    }
    // A screen of the launcher: its launcher code and tab (over the catalogue's row, if any).
    void tela(TDMPrincipal& p, int tel, int sis, const QString& aba)
    {
        sql(p, QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) "
                              "VALUES (?, 'TELA', ?, ?) MATCHING (CM_COD_TEL)"),
            {tel, sis, aba});
    }
    // per is 0 for allowed and 1 for denied. A missing row is a third state, and what it means
    // depends on whether the user has other rows: ANA loses a button without a row, BETO keeps
    // them all.
    void direito(TDMPrincipal& p, int usr, int tel, int per)
    {
        sql(p, QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
            {proximoDireito++, usr, tel, per});
    }
    // btn is the launcher code of the button, such as 42 for BtnCadVec, not the screen code 1042
    // that the rights use.
    void favorito(TDMPrincipal& p, int usr, int btn, int ordem)
    {
        sql(p, QStringLiteral("INSERT INTO TAB_HOT_BAR (CM_COD_HOT, CM_COD_BTN, CM_COD_USR, CM_ORD_EM) VALUES (?, ?, ?, ?)"),
            {proximoFavorito++, btn, usr, ordem});
    }

    // Four users: ANA with some screens allowed and some denied, BETO without any rights row,
    // CAIO denied everything, DIGO without the customer register.
    void usuarios()
    {
        // The rows give every state the tests need: allowed, denied and absent within one user, a
        // user without rows, one denied throughout, and one who loses the first button of a tab.
        prepara([this](TDMPrincipal& p) {
            for (const auto& [cod, login] : std::initializer_list<std::pair<int, const char*>>{
                     {ANA, "ANA"}, {BETO, "BETO"}, {CAIO, "CAIO"}, {DIGO, "DIGO"}})
                usuario(p, cod, QString::fromLatin1(login));
            tela(p, 1001, 1, QStringLiteral("CLI"));  // btnCadcli
            tela(p, 1042, 42, QStringLiteral("CLI")); // BtnCadVec
            tela(p, 1003, 3, QStringLiteral("CLI"));  // btnMaladireta
            tela(p, 1078, 78, QStringLiteral("CXA")); // BtnCaixa
            tela(p, 1020, 20, QStringLiteral("VND")); // BtnBalcao
            tela(p, 39, -1, QStringLiteral("FIN"));   // "Saída (conta a pagar)"
            tela(p, 40, -1, QStringLiteral("FIN"));   // "Entrada (conta a receber)"
            direito(p, ANA, 1001, 0);
            direito(p, ANA, 1042, 0);
            direito(p, ANA, 1003, 1);
            direito(p, ANA, 1078, 0);
            direito(p, ANA, 1020, 1);
            direito(p, ANA, 39, 1);
            direito(p, ANA, 40, 0);
            direito(p, ANA, 56, 1); // identifies only where the right is missing
            // Denies CAIO every screen set up above, so that no tab has an allowed screen left for
            // him.
            for (int tel : {1001, 1042, 1003, 1078, 1020, 39, 40})
                direito(p, CAIO, tel, 1);
            direito(p, DIGO, 1001, 1);
            direito(p, DIGO, 1042, 0);
            direito(p, DIGO, 1003, 0);
        });
    }

    // The program's start with the login of the user (none: the built-in user).
    void inicia(std::optional<Usuario> u)
    {
        // Indexed by the Usuario values, which start at 1, hence the empty entry in front.
        static const QStringList logins{QString(), QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("CAIO"),
                                        QStringLiteral("DIGO")};
        dm = std::make_unique<TDMPrincipal>(msg);
        frm = std::make_unique<TfrmPrincipal>(*dm);
        // Has to come before FormCreate, which does not return until the login window has been
        // answered. Without a user nothing is scheduled, as the built-in user starts with no
        // login.
        if (u)
            respondeLogin(frm.get(), QStringLiteral("frmLogin"), logins.at(*u), QStringLiteral("SENHA") + logins.at(*u));
        frm->FormCreate({QStringLiteral("/opt/quellox/Quellox")});
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
        // Fatal inside this helper, because the launcher is used right below.
        ASSERT_NE(frm->BTNS, nullptr);
        // What the start timer does once the window shows.
        frm->BTNS->CriaAcessoRapido();
    }
    TFrmBotoes& botoes() { return *frm->BTNS; }
    // Asks isHidden() rather than isVisible(), because most tests do not show the main window and
    // isVisible() would then be false for every button. The name must exist: a button left out of
    // the program is hidden, not missing.
    bool visivel(const QString& nome) { return !botoes().Botao(nome)->isHidden(); }
    QList<bool> abas()
    {
        QList<bool> r;
        for (int i = 0; i < botoes().pgControlPrinc->count(); ++i)
            r << botoes().pgControlPrinc->isTabVisible(i);
        return r;
    }
    QStringList classesVistas() const
    {
        QStringList r;
        for (const TVisto& v : vistos)
            r << v.classe;
        return r;
    }
    QStringList favoritos()
    {
        QStringList r;
        // findChildren gives direct children in the order they were added, so the result also
        // shows the order in which the strip was built. Hidden buttons are skipped.
        for (QToolButton* b : botoes().PanelHotBar->findChildren<QToolButton*>())
            if (!b->isHidden())
                r << b->text();
        return r;
    }
};

// ---- visibility by rights ----------------------------------------------------------------------

struct CasoVisibilidade {
    Usuario usuario;
    QStringList visiveis;
    QStringList ocultos;
    QList<bool> abas; // Cliente ... Administração, Favoritos
};

// The parameter comes through WithParamInterface because Lancador already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class VisibilidadePorDireitos : public Lancador, public ::testing::WithParamInterface<CasoVisibilidade> {};

TEST_P(VisibilidadePorDireitos, ButtonsAndTabsFollowTheUsersRightsAndTheWindowsOfTheProgram)
{
    const CasoVisibilidade& c = GetParam();
    // The rights have to be in the database before the login, when the launcher reads them.
    usuarios();
    inicia(c.usuario);
    for (const QString& b : c.visiveis)
        EXPECT_TRUE(visivel(b)) << b.toStdString();
    for (const QString& b : c.ocultos)
        EXPECT_FALSE(visivel(b)) << b.toStdString();
    EXPECT_EQ(abas(), c.abas);
    EXPECT_FALSE(botoes().BtnLogOff->isHidden());
    EXPECT_TRUE(botoes().BtnFechar->isHidden()); // the screen is not 768 high
    // Windows not in the program give no button, and a popup without any item none either.
    for (const char* b : {"BtnHistcli", "BtnReciboAvulso", "BtnOS", "btnCtrFornec"})
        EXPECT_FALSE(visivel(QString::fromLatin1(b))) << b;
}

// ANA's tabs follow from her rows: CLI, CXA and FIN each have an allowed screen and show. FIN
// shows although 39 is denied, because 40 is allowed, while the only VND screen is denied. The
// last tab, for the favourites, shows in all three cases, even for CAIO.
INSTANTIATE_TEST_SUITE_P(
    Usuarios, VisibilidadePorDireitos,
    ::testing::Values(
        // Allowed rows show their buttons; denied ones and codes without a row are hidden; popup
        // buttons (-2) stay. Tabs with an allowed screen show.
        CasoVisibilidade{ANA,
                         {"btnCadcli", "BtnCadVec", "BtnCaixa", "BtnContas", "BtnUsrLog", "BtnCadSeg"},
                         {"btnMaladireta", "BtnBalcao", "btnAgenda", "BtnCadProd"},
                         {true, false, false, true, false, false, false, true, false, true}},
        // No rights row: every button of the program stays, but only "Favoritos" shows.
        CasoVisibilidade{BETO,
                         {"btnCadcli", "btnMaladireta", "BtnBalcao", "btnAgenda", "BtnCadProd", "BtnContas"},
                         {},
                         {false, false, false, false, false, false, false, false, false, true}},
        // Everything denied: every coded button goes, the popup buttons stay.
        CasoVisibilidade{CAIO,
                         {"BtnContas", "BtnUsrLog", "BtnRelatFin"},
                         {"btnCadcli", "BtnCadVec", "btnMaladireta", "BtnCaixa", "BtnBalcao", "btnAgenda"},
                         {false, false, false, false, false, false, false, false, false, true}}));

TEST_F(Lancador, SairAndMinimiseAppearAfterALoginOnlyWithoutTheTitleBar)
{
    usuarios();
    inicia(ANA);
    EXPECT_TRUE(botoes().BtnFechar->isHidden());
    EXPECT_TRUE(botoes().btnMinimizar->isHidden());
    frm->bMostraSair = true; // a screen exactly 768 high
    // The flag alone changes nothing on screen; the two buttons follow it when the user's rights
    // are applied again.
    botoes().AplicaUsuario();
    EXPECT_FALSE(botoes().BtnFechar->isHidden());
    EXPECT_FALSE(botoes().btnMinimizar->isHidden());
}

TEST_F(Lancador, BuiltInUserSeesEveryButtonButUsuarioAtualAndNoLogoff)
{
    // No user has been registered in this test, so the start goes through without a login and
    // leaves -1 as the signed-in code.
    inicia(std::nullopt);
    EXPECT_EQ(dm->iCodLogado, -1);
    EXPECT_TRUE(visivel(QStringLiteral("btnCadcli")));
    EXPECT_TRUE(visivel(QStringLiteral("btnAgenda")));
    EXPECT_FALSE(visivel(QStringLiteral("BtnUsrLog")));
    // Hidden even for the user who sees everything, because the reason is the missing window and
    // not a right.
    EXPECT_FALSE(visivel(QStringLiteral("BtnHistcli")));
    EXPECT_TRUE(botoes().BtnLogOff->isHidden());
    // All ten tabs show, including those that stay hidden for a registered user without rights
    // rows.
    EXPECT_EQ(abas(), QList<bool>(10, true));
    EXPECT_EQ(botoes().pgControlPrinc->currentIndex(), 0);
    EXPECT_EQ(botoes().windowTitle(), QStringLiteral("ACESSO DO SISTEMA"));
}

TEST_F(Lancador, HiddenButtonsLeaveNoGap)
{
    usuarios();
    // DIGO is denied 1001, the first button of the tab, and allowed the two that follow it.
    inicia(DIGO);
    frm->resize(1024, 700);
    // Positions exist only after a layout pass, so the window has to be shown, its tab selected
    // and the pending events processed before x() means anything.
    frm->show();
    botoes().pgControlPrinc->setCurrentIndex(0);
    QApplication::processEvents();
    QToolButton* cadcli = botoes().Botao(QStringLiteral("btnCadcli"));
    QToolButton* vec = botoes().Botao(QStringLiteral("BtnCadVec"));
    QToolButton* mala = botoes().Botao(QStringLiteral("btnMaladireta"));
    ASSERT_TRUE(cadcli->isHidden());
    // "Cad. de Veículos" takes the first place, the next follows 1 pixel after it.
    EXPECT_EQ(vec->x(), 2);
    EXPECT_EQ(mala->x(), vec->x() + vec->width() + 1);
    EXPECT_TRUE(mala->isVisible());
}

// ---- the openers -------------------------------------------------------------------------------

TEST_F(Lancador, ButtonOpenerRecordsItsCodeWhileTheWindowShowsAndFreesIt)
{
    usuarios();
    inicia(ANA);
    // A QPointer turns null when its object is deleted, which makes the release of the dialog
    // observable.
    QPointer<QDialog> aberta;
    bool desativado = false;
    dm->ClienteAtual.iCodCli = 9; // the customer the user worked with last: the register opens on him
    // Runs while the window is open, the one moment at which the disabled button can be seen. It
    // replaces the automatic close and therefore rejects the dialog itself.
    acoes.insert(QStringLiteral("TFrmNovoCadcli"), [&](QDialog* j) {
        aberta = j;
        desativado = !botoes().Botao(QStringLiteral("btnCadcli"))->isEnabled();
        j->reject();
    });
    botoes().Botao(QStringLiteral("btnCadcli"))->click();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].classe, QStringLiteral("TFrmNovoCadcli"));
    // The button's code is in place while the window shows. iTagMenu keeps -50, the value both
    // fields have when nothing is open, because no menu item was involved.
    EXPECT_EQ(vistos[0].iTagBtn, 1);
    EXPECT_EQ(vistos[0].iTagMenu, -50);
    // The docked launcher opens the full register. From the re-access popup the same button sets
    // this property to false, as a later test checks.
    EXPECT_EQ(vistos[0].propriedades.value(QStringLiteral("bCadFull")), QVariant(true));
    EXPECT_EQ(vistos[0].propriedades.value(QStringLiteral("iCodAbre")).toInt(), 9);
    EXPECT_TRUE(desativado);
    EXPECT_TRUE(botoes().Botao(QStringLiteral("btnCadcli"))->isEnabled());
    EXPECT_EQ(dm->iTagBtn, -50);
    EXPECT_EQ(dm->iTagMenu, -50);
    // Checked without processing any events in between, so the dialog has to be gone by the time
    // click() returns.
    EXPECT_TRUE(aberta.isNull()); // freed on close
}

TEST_F(Lancador, AgendaRecordsBothCodesAndDisablesTheMainWindowMeanwhile)
{
    usuarios();
    // BETO, because ANA has no row for the agenda and would not get its button.
    inicia(BETO);
    botoes().Botao(QStringLiteral("btnAgenda"))->click();
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmAgendaServicos")});
    // This button records a menu code as well as its own, unlike the customer register, which
    // leaves iTagMenu at -50.
    EXPECT_EQ(vistos[0].iTagBtn, 95);
    EXPECT_EQ(vistos[0].iTagMenu, 593);
    EXPECT_FALSE(vistos[0].bPrincipalAtivo);
    EXPECT_FALSE(vistos[0].bLancadorAtivo);
    // The window must stay usable although the launcher, its parent, is disabled. A disabled
    // agenda could not be closed.
    EXPECT_TRUE(vistos[0].bJanelaAtiva);
    EXPECT_TRUE(frm->isEnabled());
    EXPECT_TRUE(botoes().isEnabled());
    EXPECT_EQ(dm->iTagBtn, -50);
    EXPECT_EQ(dm->iTagMenu, -50);
}

TEST_F(Lancador, PopupItemsAreEnabledByRowAndByDialogAtEveryPopup)
{
    usuarios();
    inicia(ANA);
    QMenu* ctas = botoes().Menu(QStringLiteral("PopupCtas"));
    // The click opens the menu and returns at once. The rights of its items are worked out at this
    // point, so the checks have to follow it.
    botoes().Botao(QStringLiteral("BtnContas"))->click();
    EXPECT_TRUE(ctas->isVisible());
    // Denied by row (39), allowed by row (40); the report's window is not in the program.
    EXPECT_FALSE(botoes().ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasPagar"))->isEnabled());
    QAction* receber = botoes().ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasReceber"));
    EXPECT_TRUE(receber->isEnabled());
    // An item whose window is missing is not created at all, whereas a denied one exists and is
    // disabled.
    EXPECT_EQ(botoes().ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnRelatcontas2")), nullptr);
    receber->trigger();
    EXPECT_FALSE(ctas->isVisible());
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].classe, QStringLiteral("TFrmReceita"));
    EXPECT_EQ(vistos[0].titulo, QStringLiteral("ENTRADA"));
    EXPECT_EQ(vistos[0].propriedades.value(QStringLiteral("iTipoDespesa")), QVariant(1));
    // For a menu item the roles are reversed: iTagMenu carries its code and iTagBtn stays at -50.
    EXPECT_EQ(vistos[0].iTagMenu, 529);
    EXPECT_EQ(vistos[0].iTagBtn, -50);
    EXPECT_EQ(dm->iTagMenu, -50);

    // A disabled item opens nothing.
    botoes().ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasPagar"))->trigger();
    // Still the one window opened before.
    EXPECT_EQ(vistos.size(), 1);

    // By dialog: ANA has no row for 73 and must not identify (56 denied): enabled at once.
    botoes().Botao(QStringLiteral("BtnCadSeg"))->click();
    EXPECT_TRUE(botoes().ItemMenu(QStringLiteral("PopSeguradora"), QStringLiteral("CadSeguradora"))->isEnabled());
    EXPECT_TRUE(msg.pedidosID.isEmpty());
    // Closed by hand, because the next click has to open the menu afresh for the rights to be read
    // again.
    botoes().Menu(QStringLiteral("PopSeguradora"))->hide();

    // A change of rights shows at the next popup: now 73 is denied and nobody identifies.
    sql(*dm, QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (900, 1, 73, 1)"));
    botoes().Botao(QStringLiteral("BtnCadSeg"))->click();
    EXPECT_FALSE(botoes().ItemMenu(QStringLiteral("PopSeguradora"), QStringLiteral("CadSeguradora"))->isEnabled());
    // Denied by row, and nobody identifies himself when asked, so the item ends up disabled. The
    // request has to name screen 73 and to be made once for this popup.
    ASSERT_EQ(msg.pedidosID.size(), 1);
    EXPECT_EQ(msg.pedidosID[0].iCodTel, 73);
    botoes().Menu(QStringLiteral("PopSeguradora"))->hide();
}

TEST_F(Lancador, SuggestionItemFillsTheSubject)
{
    usuarios();
    inicia(BETO);
    botoes().Botao(QStringLiteral("BtnRelatFin"))->click();
    botoes().ItemMenu(QStringLiteral("PopRelatFin"), QStringLiteral("BtnSugestRelat"))->trigger();
    ASSERT_EQ(vistos.size(), 1);
    // The subject is read from the eSubject field of the test window, so it must have been filled
    // by the time the window shows.
    EXPECT_EQ(vistos[0].eSubject, QStringLiteral("QUELLOX: Sugest. de relatório"));
    EXPECT_EQ(vistos[0].iTagMenu, 544);
}

TEST_F(Lancador, TheTwoDevolucaoButtonsShareTheirMenuUnderOtherScreens)
{
    usuarios();
    // A second round of preparation after usuarios(). The key counter carries on from the first
    // one, so the new rows do not collide with those already written.
    prepara([this](TDMPrincipal& p) {
        direito(p, ANA, 143, 1); // the sales tab's new return: denied
        direito(p, ANA, 166, 0); // the workshop's: allowed
    });
    inicia(ANA);
    // The two actions are fetched once and checked after both clicks, so it is the same menu whose
    // items change state with the button that opened it.
    QAction* nova = botoes().ItemMenu(QStringLiteral("PopDevolucao"), QStringLiteral("BtnNovDevProdCli"));
    QAction* controle = botoes().ItemMenu(QStringLiteral("PopDevolucao"), QStringLiteral("BtnCtrDevProdCli"));
    botoes().Botao(QStringLiteral("BtnDevVnd"))->click();
    EXPECT_FALSE(nova->isEnabled());
    EXPECT_TRUE(controle->isEnabled()); // no row for 146: allowed
    // Closed so that the second button opens the menu anew and judges its items by its own
    // screens: new return is denied through 143 and allowed through 166.
    botoes().Menu(QStringLiteral("PopDevolucao"))->hide();
    botoes().Botao(QStringLiteral("BtnDevOficina"))->click();
    EXPECT_TRUE(nova->isEnabled());
    EXPECT_TRUE(controle->isEnabled());
    nova->trigger();
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmDevProdCli")});
    EXPECT_EQ(vistos[0].iTagMenu, 521);
}

TEST_F(Lancador, CashMovementsOfferTheOldControlOnlyWhileItHasRows)
{
    usuarios();
    inicia(BETO);
    QToolButton* movimentos = botoes().Botao(QStringLiteral("btnCtrCxa"));
    // While the old table is missing or has no rows, the click opens the new control directly and
    // shows no menu.
    movimentos->click();
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmNovoCtrMovCaixa")});
    EXPECT_EQ(vistos[0].iTagBtn, 80);
    // The table may or may not be part of the model database, so it is created when missing; one
    // column is enough for a row to exist.
    if (!dm->TemTabela(QStringLiteral("TAB_MOV_CXA")))
        sql(*dm, QStringLiteral("CREATE TABLE TAB_MOV_CXA (CM_COD_MOV INTEGER NOT NULL PRIMARY KEY)"));
    sql(*dm, QStringLiteral("INSERT INTO TAB_MOV_CXA (CM_COD_MOV) VALUES (1)"));
    movimentos->click();
    // The same button now opens its menu instead of a window, so the count stays at 1.
    EXPECT_EQ(vistos.size(), 1);
    QMenu* menu = botoes().Menu(QStringLiteral("PopMovCxa"));
    ASSERT_TRUE(menu->isVisible());
    botoes().ItemMenu(QStringLiteral("PopMovCxa"), QStringLiteral("ControledeCaixaAntigo1"))->trigger();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[1].classe, QStringLiteral("TFrmCtrCxa"));
    // The old control is reached through a menu item and is therefore recorded under iTagMenu, not
    // under the button's 80.
    EXPECT_EQ(vistos[1].iTagMenu, 524);
}

// ---- checks before the window ------------------------------------------------------------------

struct CasoRecusa {
    // Either the name of a button or "menu/item" for a popup item, told apart by the slash.
    const char* botao;
    // Puts the program into the state that causes the refusal. Left empty where the freshly
    // prepared database already is in that state.
    std::function<void(TDMPrincipal&)> situacao;
    TTipoMensagem tipo;
    QString titulo;
    QString texto;
};

class Recusas : public Lancador, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(Recusas, TheNoticeInsteadOfTheWindow)
{
    const CasoRecusa& c = GetParam();
    usuarios();
    // BETO has no rights rows and therefore every button, so a refusal here comes from the
    // situation and not from a right.
    inicia(BETO);
    if (c.situacao)
        c.situacao(*dm);
    const QString controle = QString::fromLatin1(c.botao);
    // PopBck/BtnRestCria, for example, splits into the menu PopBck and its item BtnRestCria, which
    // is triggered without opening the menu.
    if (controle.contains(QLatin1Char('/')))
        botoes().ItemMenu(controle.section(QLatin1Char('/'), 0, 0), controle.section(QLatin1Char('/'), 1))->trigger();
    else
        botoes().Botao(controle)->click();
    EXPECT_TRUE(vistos.isEmpty());
    // The last message is the one compared, so the list must not be empty; earlier messages would
    // not disturb the case.
    ASSERT_FALSE(msg.ditas.isEmpty());
    EXPECT_EQ(msg.ditas.last().tipo, c.tipo);
    EXPECT_EQ(msg.ditas.last().titulo, c.titulo);
    EXPECT_EQ(msg.ditas.last().texto, c.texto);
    // A refused click must leave no code behind, or a later window would be taken for this
    // button's.
    EXPECT_EQ(dm->iTagBtn, -50);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusas,
    ::testing::Values(
        CasoRecusa{"BtnCaixa", [](TDMPrincipal& p) { p.bSemCaixa = true; }, TTipoMensagem::Informacao,
                   QStringLiteral("Informação"), AcoesLancamento::kSemCaixa},
        CasoRecusa{"BtnImportar", [](TDMPrincipal& p) { p.bEstacao = true; }, TTipoMensagem::Informacao,
                   QStringLiteral("Aviso"),
                   QStringLiteral("Rotinas de importação devem ser feitas no SERVIDOR(computador onde está instalado o "
                                  "sistema) com as estações de trabalho fechadas.")},
        // No professional and no supplier registered.
        CasoRecusa{"btnvale", {}, TTipoMensagem::Informacao, QStringLiteral("Aviso"),
                   QStringLiteral("Necessário cadastrar um funcionário antes de utilizar essa função.")},
        CasoRecusa{"BtnDevProd", {}, TTipoMensagem::Informacao, QStringLiteral("Aviso"),
                   QStringLiteral("Antes de acessar essa janela é necessário cadastrar um fornecedor.")},
        CasoRecusa{"BtnUsrLog", [](TDMPrincipal& p) { p.iCodLogado = -1; }, TTipoMensagem::Informacao,
                   QStringLiteral("Aviso"), QStringLiteral("Nenhum usuário logado.")},
        CasoRecusa{"PopBck/BtnRestCria", [](TDMPrincipal& p) { p.bEstacao = true; }, TTipoMensagem::Erro,
                   QStringLiteral("Aviso"), QStringLiteral("Backup disponível apenas no servidor.")},
        // The maker's address is a setting; this installation has none.
        CasoRecusa{"PopManual/MenuItem4", {}, TTipoMensagem::Informacao, QStringLiteral("Aviso"),
                   QStringLiteral("Não foi possível abrir o manual online.")}));

TEST_F(Lancador, WithoutProductsTheQuestionLeadsToTheProductRegister)
{
    usuarios();
    inicia(BETO);
    // The Yes to the question whether to go to the product register.
    msg.respostas = {true};
    botoes().Botao(QStringLiteral("BtnConsHie"))->click();
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_EQ(msg.ditas[0].titulo, QStringLiteral("Pergunta"));
    EXPECT_EQ(msg.ditas[0].texto, AcoesLancamento::TextoSemProduto(false));
    // The product register opens as its own button would: its code 8 is recorded.
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmNovoCadProd")});
    EXPECT_EQ(vistos[0].iTagBtn, 8);
}

TEST_F(Lancador, WithoutTheRightToTheProductRegisterTheUserIsTold)
{
    usuarios();
    inicia(ANA); // BtnCadProd hidden by rights; "Cons. Hierarquica" clicked all the same
    msg.respostas = {true};
    botoes().Botao(QStringLiteral("BtnConsHie"))->click();
    EXPECT_TRUE(vistos.isEmpty());
    // The Yes is accepted first and the right checked afterwards, hence two messages: the
    // question, then the notice.
    ASSERT_EQ(msg.ditas.size(), 2);
    EXPECT_EQ(msg.ditas[1].texto, QStringLiteral("Cadastro de produtos não disponível para o usuário logado."));
}

TEST_F(Lancador, AnInactiveProductDoesNotCountButAnActiveOneOpens)
{
    usuarios();
    inicia(BETO);
    if (!dm->TemTabela(QStringLiteral("TAB_CAD_PROD")))
        sql(*dm, QStringLiteral("CREATE TABLE TAB_CAD_PROD (CM_COD_EST INTEGER NOT NULL PRIMARY KEY, CM_STA_TUS VARCHAR(2))"));
    // With 'IN' the product counts as inactive, so the catalogue is still treated as empty and the
    // question comes.
    sql(*dm, QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_STA_TUS) VALUES (1, 'IN')"));
    botoes().Botao(QStringLiteral("BtnConsHie"))->click();
    EXPECT_EQ(msg.ditas.size(), 1); // asked, answered No
    EXPECT_TRUE(vistos.isEmpty());
    // A status of NULL counts as active. A condition that merely compared the column with 'IN'
    // would lose this row, since in SQL a comparison with NULL is not true.
    sql(*dm, QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_STA_TUS) VALUES (2, NULL)"));
    botoes().Botao(QStringLiteral("BtnConsHie"))->click();
    // Still the single question from the first click, so this time the window opened without
    // asking.
    EXPECT_EQ(msg.ditas.size(), 1);
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmConsHie")});
    EXPECT_EQ(vistos[0].iTagBtn, 14);
}

// ---- favourites --------------------------------------------------------------------------------

TEST_F(Lancador, FavouritesInOrderOfTheButtonsTheUserSees)
{
    usuarios();
    // Button 42 is written first but has position 2, so the strip has to sort by CM_ORD_EM. The
    // denied 3, the unknown 999 and 72 without a window drop out and leave no gap, and BETO's row
    // must not add a second Caixa.
    prepara([this](TDMPrincipal& p) {
        favorito(p, ANA, 42, 2);  // BtnCadVec
        favorito(p, ANA, 1, 1);   // btnCadcli
        favorito(p, ANA, 3, 3);   // btnMaladireta: denied
        favorito(p, ANA, 999, 4); // no catalogue row
        favorito(p, ANA, 72, 5);  // BtnHistcli: its window is not in the program
        favorito(p, ANA, 78, 6);  // BtnCaixa
        favorito(p, BETO, 78, 1);
    });
    inicia(ANA);
    EXPECT_EQ(favoritos(), (QStringList{QStringLiteral("Personalizar"), QStringLiteral("Cadastro"),
                                        QStringLiteral("Cad. de Veículos"), QStringLiteral("Caixa")}));
    // A favourite opens its window without a launcher code.
    QList<QToolButton*> copias = botoes().PanelHotBar->findChildren<QToolButton*>();
    copias[1]->click();
    ASSERT_EQ(classesVistas(), QStringList{QStringLiteral("TFrmNovoCadcli")});
    // 0 is neither the button's own code nor the idle -50. The re-access popup depends on this, as
    // it finds no button to hide for such a window.
    EXPECT_EQ(vistos[0].iTagBtn, 0);

    // "Personalizar" edits the signed-in user's favourites, then the strip is rebuilt.
    copias[0]->click();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[1].classe, QStringLiteral("TFrmHotBar"));
    EXPECT_EQ(vistos[1].propriedades.value(QStringLiteral("iCodUsr")), QVariant(ANA));
    // Closing the window starts a timer instead of rebuilding the strip at once. The strip cannot
    // be rebuilt while the click on one of its own buttons is still being handled without risk to
    // that button.
    EXPECT_TRUE(botoes().TimerHotBar->isActive());
    sql(*dm, QStringLiteral("DELETE FROM TAB_HOT_BAR WHERE CM_COD_BTN = 42"));
    // Called by hand rather than waited for. The row deleted just above is gone from the strip
    // afterwards, which shows that the favourites are read from the database again.
    botoes().TimerHotBarTimer();
    EXPECT_FALSE(botoes().TimerHotBar->isActive());
    EXPECT_EQ(favoritos(), (QStringList{QStringLiteral("Personalizar"), QStringLiteral("Cadastro"), QStringLiteral("Caixa")}));
}

// ---- logoff and logon --------------------------------------------------------------------------

TEST_F(Lancador, LogoffThenLogonOfAnotherUserAppliesHisRights)
{
    usuarios();
    prepara([this](TDMPrincipal& p) { favorito(p, DIGO, 3, 1); });
    inicia(ANA);
    ASSERT_FALSE(visivel(QStringLiteral("btnMaladireta")));
    // A cash desk chosen by ANA. It must not carry over to the next user, so it is expected to be
    // -1 after the logoff.
    dm->iCodCxaSel = 4;
    int durante = 0;
    bool hotBar = false;
    QString logado;
    // Arranged before the click, which blocks until the logon window closes. The function given
    // last runs while that window is up and notes the state between the two users.
    respondeLogin(frm.get(), QStringLiteral("FrmLogon"), QStringLiteral("DIGO"), QStringLiteral("SENHADIGO"), false, [&] {
        durante = dm->iCodLogado;
        hotBar = dm->bHotBar;
        logado = dm->sLogado;
    });
    botoes().BtnLogOff->click();
    // ANA is already signed out while the logon window waits, so nothing done in the meantime can
    // run under her code.
    EXPECT_EQ(durante, -1);
    EXPECT_TRUE(hotBar);
    EXPECT_EQ(logado, QStringLiteral("LOGOFF"));
    EXPECT_EQ(dm->iCodCxaSel, -1);
    EXPECT_EQ(dm->iCodLogado, DIGO);
    EXPECT_EQ(dm->iCodUsr, DIGO);
    EXPECT_EQ(dm->sLogado, QStringLiteral("DIGO DA SILVA"));
    EXPECT_FALSE(dm->bHotBar);
    // DIGO's rights, not ANA's: the mailing is his, the customer register and the cash desk not.
    EXPECT_TRUE(visivel(QStringLiteral("btnMaladireta")));
    EXPECT_FALSE(visivel(QStringLiteral("btnCadcli")));
    EXPECT_FALSE(visivel(QStringLiteral("BtnCaixa")));
    // DIGO's two allowed screens, 1042 and 1003, are both on the customers' tab, so it is the only
    // one besides the favourites.
    EXPECT_EQ(abas(), (QList<bool>{true, false, false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(botoes().BtnLogOff->isHidden());
    EXPECT_EQ(favoritos(), (QStringList{QStringLiteral("Personalizar"), QStringLiteral("Mala Direta")}));
}

TEST_F(Lancador, LogoffWithoutLogonLeavesNoScreenOpen)
{
    usuarios();
    inicia(BETO);
    // Closes the logon window without signing in, so the empty login and password are not used.
    respondeLogin(frm.get(), QStringLiteral("FrmLogon"), {}, {}, true);
    botoes().BtnLogOff->click();
    EXPECT_EQ(dm->iCodLogado, -1);
    // The code is -1 just as for the built-in user, who sees every button. After a logoff the same
    // code has to mean the opposite, so the launcher cannot decide by the code alone.
    EXPECT_FALSE(visivel(QStringLiteral("btnCadcli")));
    EXPECT_FALSE(visivel(QStringLiteral("btnAgenda")));
    EXPECT_EQ(abas(), (QList<bool>{false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(favoritos(), QStringList{QStringLiteral("Personalizar")});
    // The way back in.
    EXPECT_FALSE(botoes().BtnLogOff->isHidden());
    // Arranged a second time, because the first timer stopped itself once it had answered.
    respondeLogin(frm.get(), QStringLiteral("FrmLogon"), QStringLiteral("ANA"), QStringLiteral("SENHAANA"));
    botoes().BtnLogOff->click();
    EXPECT_EQ(dm->iCodLogado, ANA);
    EXPECT_TRUE(visivel(QStringLiteral("btnCadcli")));
    EXPECT_FALSE(visivel(QStringLiteral("btnMaladireta")));
}

// ---- the re-access popup -----------------------------------------------------------------------

TEST_F(Lancador, CtrlWOverAnOpenWindowHidesItsButtonAndOpensOthers)
{
    usuarios();
    inicia(ANA);
    QStringList noPopup;
    // Three levels are nested here: the click waits for the vehicle window, whose action waits in
    // ctrlW for the popup, in which a third window opens. Each level has to close its own window
    // for the one outside it to continue.
    acoes.insert(QStringLiteral("TFrmNovoCadVec"), [&](QDialog* j) {
        // Scheduled before ctrlW, which does not return until the popup has closed.
        quandoAbrir(j, QStringLiteral("FrmBotoes"), [&, j](QWidget* w) {
            auto* popup = static_cast<TFrmBotoes*>(w);
            EXPECT_TRUE(popup->bReacesso);
            EXPECT_TRUE(popup->bEsc);
            // Hidden because its window is the one already open. The popup knows it by the code
            // the opener recorded, 42.
            EXPECT_TRUE(popup->Botao(QStringLiteral("BtnCadVec"))->isHidden());
            EXPECT_FALSE(popup->Botao(QStringLiteral("btnCadcli"))->isHidden());
            EXPECT_FALSE(popup->Botao(QStringLiteral("BtnCaixa"))->isHidden());
            EXPECT_TRUE(popup->Botao(QStringLiteral("btnMaladireta"))->isHidden()); // still by rights
            EXPECT_TRUE(popup->BtnLogOff->isHidden());
            EXPECT_TRUE(popup->BtnFechar->isHidden());
            EXPECT_EQ(popup->pgControlPrinc->currentIndex(), TFrmBotoes::kAbaFavoritos);
            EXPECT_TRUE(dm->bHotBar);
            // A second Ctrl+W is refused while the popup is open.
            ctrlW(popup);
            // The reduced customer register from the popup; the codes go back to -50 after it,
            // though the outer window is still open.
            popup->Botao(QStringLiteral("btnCadcli"))->click();
            // The vehicle window's 42 is not restored when the inner window closes.
            EXPECT_EQ(dm->iTagBtn, -50);
            popup->reject();
            Q_UNUSED(j);
        });
        ctrlW(j);
        // Reached only if the popup gave control back, so this entry proves that ctrlW returned.
        noPopup << QStringLiteral("fechou");
        j->reject();
    });
    botoes().Botao(QStringLiteral("BtnCadVec"))->click();
    EXPECT_EQ(noPopup, QStringList{QStringLiteral("fechou")});
    // The vehicle window comes first although it closes last, because a test window notes what it
    // saw before it runs its action.
    ASSERT_EQ(classesVistas(), (QStringList{QStringLiteral("TFrmNovoCadVec"), QStringLiteral("TFrmNovoCadcli")}));
    EXPECT_EQ(vistos[1].iTagBtn, 1);
    // The same button as in the docked launcher, where the property is true: here the register
    // opens reduced.
    EXPECT_EQ(vistos[1].propriedades.value(QStringLiteral("bCadFull")), QVariant(false));
    ASSERT_EQ(msg.Textos(), QStringList{QStringLiteral("Feche a janela atual antes de utilizar a função (CTRL + W) novamente.")});
    EXPECT_FALSE(dm->bHotBar);
    EXPECT_EQ(dm->iTagBtn, -50);
    // The docked launcher is untouched by the popup.
    EXPECT_TRUE(visivel(QStringLiteral("BtnCadVec")));
}

TEST_F(Lancador, CtrlWOverAWindowOpenedFromAFavouriteHidesNothing)
{
    usuarios();
    prepara([this](TDMPrincipal& p) { favorito(p, ANA, 42, 1); });
    inicia(ANA);
    bool vecNoPopup = false;
    // The window is opened from a favourite and so has code 0, which belongs to no button. The
    // popup cannot tell which one to hide and leaves BtnCadVec in place.
    acoes.insert(QStringLiteral("TFrmNovoCadVec"), [&](QDialog* j) {
        quandoAbrir(j, QStringLiteral("FrmBotoes"), [&](QWidget* w) {
            auto* popup = static_cast<TFrmBotoes*>(w);
            vecNoPopup = !popup->Botao(QStringLiteral("BtnCadVec"))->isHidden();
            // The popup's favourites are the signed-in user's too.
            EXPECT_EQ(popup->PanelHotBar->findChildren<QToolButton*>().size(), 2);
            popup->reject();
        });
        ctrlW(j);
        j->reject();
    });
    botoes().PanelHotBar->findChildren<QToolButton*>().at(1)->click();
    EXPECT_TRUE(vecNoPopup);
}

TEST_F(Lancador, CtrlWOverAMenuWindowHidesItsItemAndEscClosesThePopup)
{
    usuarios();
    inicia(ANA);
    bool itemOculto = false, outroVisivel = false, fechou = false;
    acoes.insert(QStringLiteral("TFrmReceita"), [&](QDialog* j) {
        quandoAbrir(j, QStringLiteral("FrmBotoes"), [&](QWidget* w) {
            auto* popup = static_cast<TFrmBotoes*>(w);
            // Visible and enabled are separate things here: the item of the open window
            // disappears, while BtnCtasPagar, denied to ANA by 39, stays in the menu.
            itemOculto = !popup->ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasReceber"))->isVisible();
            outroVisivel = popup->ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasPagar"))->isVisible();
            // Esc closes the popup, which lets ctrlW return. No reject() follows, so the test
            // would hang here if the key did nothing.
            QTest::keyClick(popup, Qt::Key_Escape);
            fechou = !popup->isVisible();
        });
        ctrlW(j);
        j->reject();
    });
    botoes().Botao(QStringLiteral("BtnContas"))->click();
    botoes().ItemMenu(QStringLiteral("PopupCtas"), QStringLiteral("BtnCtasReceber"))->trigger();
    EXPECT_TRUE(itemOculto);
    EXPECT_TRUE(outroVisivel);
    EXPECT_TRUE(fechou);
    // Esc leaves the docked launcher where it is.
    QTest::keyClick(&botoes(), Qt::Key_Escape);
    EXPECT_FALSE(botoes().isHidden());
}

// ---- the table and the catalogue ----------------------------------------------------------------

TEST(AcoesLancamentoTabela, CatalogueOfButtonsNamesTheLaunchersButtons)
{
    TTesteBanco b;
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CM_COD_BTN, CM_NOM_BTN, CM_TXT_BTN, CM_ABA_BTN FROM TAB_CAD_BTN")));
    int linhas = 0;
    QSet<QString> nomes;
    while (q.next()) {
        ++linhas;
        // The rows are matched to the table in code by name, and the title, tab and code are then
        // compared, so a change on one side has to be made on the other too.
        const TAcaoLancamento* a = AcoesLancamento::Procura(q.value(1).toString());
        ASSERT_NE(a, nullptr) << q.value(1).toString().toStdString();
        EXPECT_FALSE(a->EhItem());
        EXPECT_EQ(q.value(2).toString(), a->titulo);
        EXPECT_EQ(q.value(3).toString(), a->aba);
        // Entries without a positive code are checked by name, title and tab alone.
        if (a->codigo > 0)
            EXPECT_EQ(q.value(0).toInt(), a->codigo) << a->nome.toStdString();
        nomes.insert(a->nome);
    }
    // Equal sizes mean that no name occurs twice in the catalogue. Together with the next check
    // this makes the match one to one: every entry that is not a menu item has exactly one row.
    EXPECT_EQ(nomes.size(), linhas);
    // The lambda is called on the spot and counts the menu items, since EhItem() adds 1 for each
    // of them. They have no row and are subtracted.
    EXPECT_EQ(linhas, AcoesLancamento::Tabela().size() - [] {
        int itens = 0;
        for (const TAcaoLancamento& a : AcoesLancamento::Tabela())
            itens += a.EhItem();
        return itens;
    }());
}

// ---- how it looks ------------------------------------------------------------------------------

TEST_F(Lancador, Screenshot)
{
    // Fills in whatever the fixture has left out: entries of the kind Proprio get a launcher that
    // does nothing, the others a test window. It has to happen before inicia, when the launcher
    // decides which buttons to leave out.
    std::list<Janelas::TRegistroLancador> proprios;
    for (const TAcaoLancamento& a : AcoesLancamento::Tabela()) {
        if (a.tipo == TTipoAcao::Proprio)
            proprios.emplace_back(a.nome, [](TLancamento&) {});
        else if (!a.classe.isEmpty() && !Janelas::Existe(a.classe))
            registra(a.classe);
    }
    // The built-in user's strip, the default while no user is registered.
    prepara([this](TDMPrincipal& p) {
        int ordem = 1;
        // Written for user -1, the built-in one, with positions counting up from 1 in the order
        // listed.
        for (int btn : {1, 22, 20, 78, 8, 29})
            favorito(p, -1, btn, ordem++);
    });
    inicia(std::nullopt);
    frm->show();
    QApplication::processEvents(); // the window's stored appearance comes first
    for (QSize tamanho : {QSize(1024, 768), QSize(1920, 1080)}) {
        frm->resize(tamanho);
        // The narrow picture shows the tab with index 8 and the wide one the favourites, so two
        // different pages are captured.
        botoes().pgControlPrinc->setCurrentIndex(tamanho.width() == 1024 ? 8 : TFrmBotoes::kAbaFavoritos);
        QApplication::processEvents();
        const QString arquivo = tamanho.width() == 1024 ? QStringLiteral("/tmp/launcher.png") : QStringLiteral("/tmp/launcher_1920.png");
        // The check covers the saving of the picture, not its content; judging the look is left to
        // whoever opens the files.
        EXPECT_TRUE(frm->grab().save(arquivo));
    }
}

} // namespace
