// Rights checks: the signed-in user's rows, screen 56 (identify for everything), another user
// authorising one action by password or fingerprint, discount limits, the built-in user while
// nobody is registered, refusal after a logoff, and tab visibility.
#include "access/FrmNovoID.h"
#include "access/NovoID.h"
#include "platform/LeitorDigital.h"
#include "context/Senhas.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <QSqlError>

namespace {
constexpr int kTela = 100; // a guarded action of some window

// Each test gets a new fixture object, hence its own TTesteBanco and key counter. The helpers
// write rows by plain SQL and set the sign-in fields on b.dm. b.msg records what is said and
// asked, and plays back the typed attempts queued in tentativasID.
class Direitos : public ::testing::Test {
protected:
    TTesteBanco b;
    // Next CM_COD_PER. It keeps growing when a test empties TAB_CAD_PER, so a key is not used
    // twice within one test.
    int proximoDireito = 1;

    // A failing ASSERT leaves just this helper, which is why it returns void; the calling test
    // carries on without the row.
    void usuario(int cod, const QString& login, const QString& senha, double descOS = 0, double descVnd = 0,
                 const QByteArray& digital = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_OS, "
                                 "CM_DESC_VND, CM_DIG_TAL) VALUES (:C, :N, :L, :S, :DO, :DV, :D)"));
        q.bindValue(QStringLiteral(":C"), cod);
        // Name and login are kept apart on purpose: user JOAO is stored as name "JOAO DA SILVA"
        // and login "JOAO", so a lookup on the wrong column finds nobody.
        q.bindValue(QStringLiteral(":N"), login + QStringLiteral(" DA SILVA"));
        q.bindValue(QStringLiteral(":L"), login);
        // The row holds the hash, while the tests type the clear password; the identification has
        // to go through the same hashing to match.
        q.bindValue(QStringLiteral(":S"), Senhas::Hash(senha));
        q.bindValue(QStringLiteral(":DO"), descOS);
        q.bindValue(QStringLiteral(":DV"), descVnd);
        // Without a template a typed null is bound rather than an empty blob.
        q.bindValue(QStringLiteral(":D"), digital.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(digital));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // A right row; no value stands for a null CM_PER_USR.
    void direito(int usr, int tel, std::optional<int> per)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (:K, :U, :T, :P)"));
        q.bindValue(QStringLiteral(":K"), proximoDireito++);
        q.bindValue(QStringLiteral(":U"), usr);
        q.bindValue(QStringLiteral(":T"), tel);
        // The test is on presence, not on value: direito(5, 100, 0) stores 0, which allows, and
        // std::nullopt stores a null.
        q.bindValue(QStringLiteral(":P"), per ? QVariant(*per) : QVariant(QMetaType(QMetaType::Int)));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void tela(int tel, const QString& aba)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (:T, 'TELA', -1, :A)"));
        q.bindValue(QStringLiteral(":T"), tel);
        q.bindValue(QStringLiteral(":A"), aba);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Signs in by setting the fields directly, with no password and no check that the user row
    // exists. That is what lets a test enter as -1.
    void entra(int cod, const QString& nome)
    {
        b.dm->iCodLogado = cod;
        b.dm->iCodUsr = cod;
        b.dm->sLogado = nome;
    }
    // Keeps the order in which the warnings were said, but drops those of another kind or title. A
    // test that expects complete silence looks at b.msg.ditas instead.
    QStringList avisos() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            if (d.tipo == TTipoMensagem::Aviso && d.titulo == QStringLiteral("Aviso"))
                r << d.texto;
        return r;
    }
};

const QString kSemAutorizacao = QStringLiteral("Usuário selecionado não possui autorização para essa função. "
                                               "Utilize o LOGIN e SENHA de um usuário que possua essa autorização.");
} // namespace

TEST_F(Direitos, SignedInUserRowsAndScreen56DecideWhetherToAsk)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    entra(5, QStringLiteral("JOAO DA SILVA"));
    // One empty optional with two meanings in the table: in tela with temLinha set it writes a
    // null right, in tela56 it means that no row is written.
    const std::optional<int> falta;
    struct Caso {
        const char* nome;
        bool temLinha;             // a row for the screen (falta there: a null right)
        std::optional<int> tela, tela56; // falta for 56: no row
        bool pergunta; // the identification opens (and is cancelled here)
        bool acesso;   // TemAutorizacaoAcesso
    } casos[] = {
        {"allowed, 56 denied", true, 0, 1, false, true},
        {"no row, 56 denied", false, falta, 1, false, true},
        {"null right, 56 denied", true, falta, 1, false, true},
        {"denied", true, 1, 1, true, false},
        {"any other value is denied", true, 2, 1, true, false},
        {"allowed, 56 allowed: identify anyway", true, 0, 0, true, true},
        // A missing row for 56 reads as allowed, so the user must identify.
        {"allowed, no row for 56", true, 0, falta, true, true},
        {"no rows at all", false, falta, falta, true, true},
    };
    // The rule traced here: 0, null or no row allows and other values deny. TemAutorizacao skips
    // the question only when the screen is allowed and 56 is denied. With 0 for the screen and 0
    // for 56 it asks, although TemAutorizacaoAcesso says true.
    for (const Caso& c : casos) {
        b.Sql(QStringLiteral("DELETE FROM TAB_CAD_PER"));
        b.msg.pedidosID.clear();
        if (c.temLinha)
            direito(5, kTela, c.tela);
        if (c.tela56)
            direito(5, 56, c.tela56);
        // 99 is nobody's code, so finding 5 or -1 afterwards shows that the call itself wrote the
        // field.
        b.dm->iCodUsado = 99;
        // No attempt is queued, so a dialog that opens counts as cancelled. The result is
        // therefore false exactly in the cases that ask.
        const bool ok = b.dm->TemAutorizacao(kTela);
        EXPECT_EQ(ok, !c.pergunta) << c.nome;
        EXPECT_EQ(b.dm->iCodUsado, c.pergunta ? -1 : 5) << c.nome;
        ASSERT_EQ(b.msg.pedidosID.size(), c.pergunta ? 1 : 0) << c.nome;
        if (c.pergunta) {
            EXPECT_EQ(b.msg.pedidosID[0].iCodTel, kTela);
            EXPECT_FALSE(b.msg.pedidosID[0].bDescOS || b.msg.pedidosID[0].bDescvnd);
        }
        // Set again because TemAutorizacao has just written 5 or -1; the plain access check must
        // leave the field alone.
        b.dm->iCodUsado = 99;
        EXPECT_EQ(b.dm->TemAutorizacaoAcesso(kTela), c.acesso) << c.nome;
        EXPECT_EQ(b.dm->iCodUsado, 99) << c.nome;
    }
    EXPECT_EQ(b.dm->TemAutorizacaoAcesso(kTela + 1), true); // another screen, no row
}

TEST_F(Direitos, AnotherUserAuthorisesOneActionWhileTheDialogStaysOpenForFailures)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    usuario(7, QStringLiteral("GERENTE"), QStringLiteral("G3R"));
    usuario(8, QStringLiteral("CAIXA"), QStringLiteral("CX"));
    entra(5, QStringLiteral("JOAO DA SILVA"));
    // A 1 denies JOAO the screen, which is what makes the identification open.
    direito(5, kTela, 1);
    direito(7, kTela, 0);
    direito(8, kTela, 1);
    b.dm->sLoginUsado = QStringLiteral("ANTES");
    // One dialog takes these in order. The first five each fail with a notice and leave it open;
    // the sixth passes although the login has spaces around it and both texts are in small
    // letters.
    b.msg.tentativasID = {
        {QString(), QStringLiteral("G3R")},
        {QStringLiteral("GERENTE"), QString()},
        {QStringLiteral("GERENTE"), QStringLiteral("ERRADA")},
        {QStringLiteral("NINGUEM"), QStringLiteral("G3R")},
        {QStringLiteral("CAIXA"), QStringLiteral("CX")}, // right password, no right to the screen
        {QStringLiteral(" gerente "), QStringLiteral("g3r")},
    };
    EXPECT_TRUE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, 7);
    EXPECT_EQ(b.dm->iCodLogado, 5); // only this one action; the signed-in user stays
    // A request for a screen leaves sLoginUsado untouched; a discount request, tested further
    // down, does set it.
    EXPECT_EQ(b.dm->sLoginUsado, QStringLiteral("ANTES"));
    // Five notices for six attempts. A wrong password and an unknown login give the same "Acesso
    // negado.", while a right password without the right to the screen gets the longer text.
    EXPECT_EQ(avisos(), (QStringList{QStringLiteral("Campo LOGIN deve ser preenchido."),
                                     QStringLiteral("Campo SENHA deve ser preenchido."), QStringLiteral("Acesso negado."),
                                     QStringLiteral("Acesso negado."), kSemAutorizacao}));
    EXPECT_TRUE(b.msg.tentativasID.isEmpty());

    // A user without a row for the screen may authorise: a missing row reads as allowed.
    usuario(9, QStringLiteral("ANA"), QStringLiteral("A"));
    // ANA has no row in TAB_CAD_PER at all, unlike CAIXA, whose row says 1.
    b.msg.tentativasID = {{QStringLiteral("ANA"), QStringLiteral("A")}};
    EXPECT_TRUE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, 9);
}

TEST_F(Direitos, CancelOrRunningOutRefusesAndClearsWhoAuthorised)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    usuario(7, QStringLiteral("GERENTE"), QStringLiteral("G3R"));
    entra(5, QStringLiteral("JOAO DA SILVA"));
    direito(5, kTela, 1);
    // A code left over from an earlier authorisation; a refusal has to wipe it, or the old user
    // would pass for the one who authorised.
    b.dm->iCodUsado = 7;
    // The fourth member set to true is the cancel. The valid login after it must never be tried.
    b.msg.tentativasID = {{QStringLiteral("GERENTE"), QStringLiteral("ERRADA")}, {{}, {}, {}, true}, {QStringLiteral("GERENTE"), QStringLiteral("G3R")}};
    EXPECT_FALSE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, -1);
    EXPECT_EQ(b.msg.tentativasID.size(), 1); // the dialog closed at "Cancelar"
    // With the queue empty the dialog ends as if cancelled, the second way to a refusal.
    b.msg.tentativasID.clear();
    EXPECT_FALSE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, -1);
}

TEST_F(Direitos, DiscountModeChecksTheLimitNotTheScreenRights)
{
    // The last two numbers are CM_DESC_OS and CM_DESC_VND: GERENTE may give 10 on services and 30
    // on sales, CAIXA 15 and 5.
    usuario(7, QStringLiteral("GERENTE"), QStringLiteral("G"), 10, 30);
    usuario(8, QStringLiteral("CAIXA"), QStringLiteral("C"), 15, 5);
    entra(7, QStringLiteral("GERENTE DA SILVA"));
    // Screen rights for CAIXA that must play no part: the outcomes below follow from the two
    // limits and the password alone.
    direito(8, -1, 1);
    direito(8, 56, 0);
    // servicos picks the limit: true compares with CM_DESC_OS, false with CM_DESC_VND. So 15 is
    // refused to GERENTE on services (limit 10) and accepted on sales (limit 30). The notice shows
    // two decimals with a comma, 5.5 as "5,50%".
    struct Caso {
        bool servicos;
        double perc;
        QString login, senha;
        QString aviso; // empty: accepted
    } casos[] = {
        {true, 15, QStringLiteral("GERENTE"), QStringLiteral("G"),
         QStringLiteral("Usuário selecionado só pode dar 10,00% desconto. Necessário usuário com permissão de dar no mínimo 15,00% desconto.")},
        {true, 15, QStringLiteral("CAIXA"), QStringLiteral("C"), QString()},
        {true, 12.5, QStringLiteral("CAIXA"), QStringLiteral("C"), QString()},
        {false, 15, QStringLiteral("GERENTE"), QStringLiteral("G"), QString()},
        {false, 30, QStringLiteral("GERENTE"), QStringLiteral("G"), QString()}, // the limit itself is allowed
        {false, 5.5, QStringLiteral("CAIXA"), QStringLiteral("C"),
         QStringLiteral("Usuário selecionado só pode dar 5,00% desconto. Necessário usuário com permissão de dar no mínimo 5,50% desconto.")},
        {false, 1, QStringLiteral("CAIXA"), QStringLiteral("ERRADA"), QStringLiteral("Acesso negado.")},
    };
    for (const Caso& c : casos) {
        // avisos() reads the whole list, so the notices of the previous case have to go first.
        b.msg.ditas.clear();
        b.dm->iCodUsado = -1;
        b.dm->sLoginUsado = QStringLiteral("ANTES");
        IMensagens::TPedidoID pedido;
        // Exactly one of the two flags is set in each request.
        pedido.bDescOS = c.servicos;
        pedido.bDescvnd = !c.servicos;
        pedido.dPerc = c.perc;
        b.msg.tentativasID = {{c.login, c.senha}};
        const bool ok = b.msg.Identifica(*b.dm, pedido);
        const std::string nome = c.login.toStdString() + " " + std::to_string(c.perc);
        EXPECT_EQ(ok, c.aviso.isEmpty()) << nome;
        EXPECT_EQ(avisos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << nome;
        // On success the code is that of the login typed, 8 for CAIXA and 7 for GERENTE, not the
        // signed-in user's; on refusal the -1 set above stays.
        EXPECT_EQ(b.dm->iCodUsado, ok ? (c.login == QStringLiteral("CAIXA") ? 8 : 7) : -1) << nome;
        EXPECT_EQ(b.dm->sLoginUsado, ok ? c.login : QStringLiteral("ANTES")) << nome;
    }
}

TEST_F(Direitos, BuiltInUserPassesOnlyWhileNoUserIsRegistered)
{
    // TAB_CAD_USR holds no user at this point, and that is the condition for -1 to pass.
    entra(-1, QStringLiteral("SISTEMA"));
    EXPECT_TRUE(b.dm->UsuarioSistema());
    EXPECT_TRUE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, -1);
    EXPECT_TRUE(b.dm->TemAutorizacaoAcesso(kTela));
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
    // The dialog opened directly closes at once with OK, asking nothing.
    TFrmNovoID frm(*b.dm);
    frm.iCodTel = kTela;
    // Nobody presses a button here, so exec returns only because the dialog closes itself; if it
    // stayed open the test would hang.
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // The built-in user registers the first user: from then on it is nobody.
    usuario(1, QStringLiteral("JOAO"), QStringLiteral("X"));
    // Nothing but the new row has changed since the first call, and the sign-in fields still say
    // -1. The answer must therefore be looked up again at each call, not remembered.
    EXPECT_FALSE(b.dm->UsuarioSistema());
    EXPECT_FALSE(b.dm->TemAutorizacao(kTela));
    EXPECT_FALSE(b.dm->TemAutorizacaoAcesso(kTela));
    // The refusal comes without opening the identification. The list is never cleared in this
    // test, so this covers the earlier calls too.
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
    EXPECT_FALSE(TNovoID(*b.dm, {}).FechaDeImediato());
}

TEST_F(Direitos, AfterLogoffGuardedActionsAreRefused)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    direito(5, kTela, 0);
    entra(5, QStringLiteral("JOAO DA SILVA"));
    // Denying 56 lets JOAO's own right answer without a question, so the first check passes with
    // nothing typed.
    direito(5, 56, 1);
    ASSERT_TRUE(b.dm->TemAutorizacao(kTela));
    // Logoff: nobody is signed in until the next logon.
    b.dm->iCodLogado = -1;
    b.dm->iCodUsr = -1;
    b.dm->sLogado = QStringLiteral("LOGOFF");
    b.dm->bAdm = false;
    // A valid login is ready, so the refusals below cannot come from a lack of input. It also has
    // to remain unused until Identifica takes it.
    b.msg.tentativasID = {{QStringLiteral("JOAO"), QStringLiteral("X")}};
    EXPECT_FALSE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, -1);
    EXPECT_FALSE(b.dm->TemAutorizacaoAcesso(kTela));
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
    // A register that opens the dialog itself gets a real identification, not a free pass.
    IMensagens::TPedidoID pedido;
    pedido.iCodTel = kTela;
    EXPECT_TRUE(b.msg.Identifica(*b.dm, pedido));
    EXPECT_EQ(b.dm->iCodUsado, 5);
    EXPECT_FALSE(b.msg.Identifica(*b.dm, pedido)); // nothing typed: cancelled
}

TEST_F(Direitos, FingerprintIdentifiesTheUserWhoseTemplateMatches)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    usuario(7, QStringLiteral("GERENTE"), QStringLiteral("G"), 0, 0, QByteArray("DEDO-7"));
    usuario(8, QStringLiteral("CAIXA"), QStringLiteral("C"), 0, 0, QByteArray("DEDO-8"));
    entra(5, QStringLiteral("JOAO DA SILVA"));
    direito(5, kTela, 1);
    direito(8, kTela, 1);
    TLeitorDigitalSimulado leitor;
    b.msg.leitorDigital = &leitor;
    // The third member is the finger. DEDO-9 matches nobody, DEDO-8 finds CAIXA, who is denied the
    // screen, and DEDO-7 finds GERENTE, who has no row and so is allowed.
    b.msg.tentativasID = {{{}, {}, QByteArray("DEDO-9")}, {{}, {}, QByteArray("DEDO-8")}, {{}, {}, QByteArray("DEDO-7")}};
    EXPECT_TRUE(b.dm->TemAutorizacao(kTela));
    EXPECT_EQ(b.dm->iCodUsado, 7);
    EXPECT_EQ(avisos(), (QStringList{QStringLiteral("Acesso negado."), kSemAutorizacao}));

    // Without a reader no finger identifies anybody.
    EXPECT_EQ(TNovoID(*b.dm, {}).ConfereDigital(QByteArray("DEDO-7")), QStringLiteral("Acesso negado."));
}

TEST_F(Direitos, TheDialogTakesATypedLoginAndAFingerOnTheReader)
{
    usuario(5, QStringLiteral("JOAO"), QStringLiteral("X"));
    usuario(7, QStringLiteral("GERENTE"), QStringLiteral("G3R"), 0, 0, QByteArray("DEDO-7"));
    entra(5, QStringLiteral("JOAO DA SILVA"));
    direito(5, kTela, 1);
    TLeitorDigitalSimulado leitor;
    TFrmNovoID frm(*b.dm, &leitor);
    frm.iCodTel = kTela;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Identifique-se"));
    int passo = 0;
    QTimer t;
    t.setInterval(20);
    // exec() blocks in its own event loop, so the timer plays the user. The first tick types a
    // wrong password and presses OK; the second touches the reader, which works only if the dialog
    // is still open.
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (!frm.isVisible())
            return;
        if (passo++ == 0) {
            frm.findChild<QLineEdit*>(QStringLiteral("EdtLogin"))->setText(QStringLiteral("gerente"));
            frm.findChild<QLineEdit*>(QStringLiteral("EdtSenha"))->setText(QStringLiteral("errada"));
            frm.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        } else {
            // The failed password must not have stopped the capture, or the finger would go
            // unnoticed.
            EXPECT_TRUE(leitor.Capturando());
            leitor.Toca(QByteArray("DEDO-7"));
        }
    });
    t.start();
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    // Two ticks and no third: the matching finger closed the dialog at once.
    EXPECT_EQ(passo, 2);
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Acesso negado.")});
    EXPECT_EQ(b.dm->iCodUsado, 7);
    EXPECT_FALSE(leitor.Capturando());

    // "Cancelar" leaves who authorised as it was.
    b.dm->iCodUsado = 42;
    TFrmNovoID outro(*b.dm, &leitor);
    outro.iCodTel = kTela;
    // A zero timer fires once exec() is running its loop; clicking before exec() would come too
    // early to end it.
    QTimer::singleShot(0, &outro, [&] { outro.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click(); });
    EXPECT_EQ(outro.exec(), QDialog::Rejected);
    // The dialog itself does not touch iCodUsado on cancel; the -1 after a refusal seen in the
    // other tests comes from going through TemAutorizacao.
    EXPECT_EQ(b.dm->iCodUsado, 42);
}

TEST_F(Direitos, TabsShowWhereTheUserHoldsAnAllowedScreen)
{
    // Screens of their own, outside the codes the schema registers.
    tela(9200, QStringLiteral("FIN"));
    tela(9201, QStringLiteral("FIN"));
    tela(9202, QStringLiteral("ADM"));
    tela(9203, QStringLiteral("CLI"));
    direito(5, 9200, 0);
    direito(5, 9201, std::nullopt); // a null right reads as allowed
    direito(5, 9202, 1);
    direito(6, 9200, 1);
    direito(6, 9203, 0);
    direito(6, 9999, 0); // a right to a screen that is not known counts for no tab
    // Counts both FIN screens of user 5, the one with 0 and the one with null.
    EXPECT_EQ(b.dm->PermissoesAba(5, QStringLiteral("FIN")), 2);
    EXPECT_EQ(b.dm->PermissoesAba(5, QStringLiteral("ADM")), 0);
    // Here the rule differs from TemAutorizacao: a tab needs a row, so a screen without one adds
    // nothing.
    EXPECT_EQ(b.dm->PermissoesAba(5, QStringLiteral("CLI")), 0); // no row is no right here
    EXPECT_EQ(b.dm->PermissoesAba(6, QStringLiteral("FIN")), 0);

    // Turns the flags into tab titles. In spite of the name DesativaAbas, a true flag marks a tab
    // that is shown, at the same index as in AbasPrincipais.
    auto visiveis = [&](int usr) {
        QStringList r;
        const QList<bool> v = b.dm->DesativaAbas(usr);
        const auto& abas = TDMPrincipal::AbasPrincipais();
        EXPECT_EQ(v.size(), 10);
        for (int i = 0; i < v.size() && i < abas.size(); ++i)
            if (v[i])
                r << abas[i].titulo;
        return r;
    };
    EXPECT_EQ(visiveis(5), (QStringList{QStringLiteral("Financeiro"), QStringLiteral("Favoritos")}));
    EXPECT_EQ(visiveis(6), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Favoritos")}));
    // Asked again after user 6, to show that nothing of the previous user's answer stays behind.
    EXPECT_EQ(visiveis(5), (QStringList{QStringLiteral("Financeiro"), QStringLiteral("Favoritos")}));
    // User 77 has no rights at all and still gets "Favoritos", which does not depend on them.
    EXPECT_EQ(visiveis(77), QStringList{QStringLiteral("Favoritos")});
}
