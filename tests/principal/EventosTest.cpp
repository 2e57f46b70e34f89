// The main window while the program runs: the clock and its forced restart on a simulated clock,
// the information box, the keys of the window and of every window, the notices a user may
// silence and the delayed openers of orders and budgets.
#include "context/DMPrincipal.h"
#include "principal/FrmBotoes.h"
#include "principal/FrmPrincipal.h"
#include "principal/FrmStatusBar.h"
#include "context/Janelas.h"
#include "context/NaoMostrar.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <QLayout>
#include <QToolButton>

namespace {

bool DisseEventosTest(const TMensagensRoteiro& msg, TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
    for (const auto& d : msg.ditas)
        if (d.tipo == tipo && d.titulo == titulo && d.texto == texto)
            return true;
    return false;
}

// Runs `acao` once a visible top-level window of that objectName is up (inside its modal loop).
void AoAbrir(const QString& nome, std::function<void(QWidget*)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome, acao] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nome && w->isVisible()) {
                t->stop();
                t->deleteLater();
                acao(w);
                return;
            }
    });
    t->start();
}

// The main window on a fresh database, with a status bar, its clock on a time the test sets and
// the end of the program watched instead of ending the test's loop.
struct TJanela {
    TTesteBanco b;
    TfrmPrincipal frm{*b.dm};
    QDateTime agora;
    int fim = -99; // the exit code the program ended with; -99 while it runs
    TJanela()
    {
        frm.StatusBar = new TFrmStatusBar(frm.PnlstatusBar);
        frm.PnlstatusBar->layout()->addWidget(frm.StatusBar);
        frm.Agora = [this] { return agora; };
        frm.FimDoPrograma = [this](int codigo) { fim = codigo; };
    }
    void Tique(const QDateTime& quando)
    {
        agora = quando;
        frm.Timer1Timer();
    }
    void Mostra()
    {
        frm.show();
        frm.activateWindow();
        QApplication::processEvents();
    }
};

const QString kReiniciar = QStringLiteral("O programa precisa ser reiniciado.");

} // namespace

TEST(Relogio, RestartsOnceSixteenWholeHoursHavePassed)
{
    TJanela j;
    EXPECT_TRUE(j.frm.Timer1->isActive());
    EXPECT_EQ(j.frm.Timer1->interval(), 1000);
    const QDateTime inicio(QDate(2024, 3, 4), QTime(8, 0, 0));
    j.Tique(inicio);
    EXPECT_EQ(j.frm.StatusBar->PnlDataHora->text(), QStringLiteral("04/03/2024 08:00:00"));

    // Left running from 08:00: nothing at 23:00 nor a second before midnight, the restart at 00:00.
    for (const QDateTime& quando : {inicio.addSecs(15 * 3600), inicio.addSecs(16 * 3600 - 1)}) {
        j.Tique(quando);
        EXPECT_TRUE(j.b.msg.ditas.isEmpty()) << quando.toString().toStdString();
        EXPECT_EQ(j.fim, -99);
    }
    EXPECT_EQ(j.frm.StatusBar->PnlDataHora->text(), QStringLiteral("04/03/2024 23:59:59"));

    j.Tique(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0)));
    ASSERT_EQ(j.b.msg.ditas.size(), 1);
    EXPECT_TRUE(DisseEventosTest(j.b.msg, TTipoMensagem::Informacao, QStringLiteral("Informação"), kReiniciar));
    EXPECT_FALSE(j.frm.Timer1->isActive());
    EXPECT_EQ(j.fim, 0); // through the shutdown's steps, without "Deseja finalizar o Sistema?"
}

TEST(Relogio, RestartWaitsForTheWindowOpenOverTheMainOne)
{
    TJanela j;
    const QDateTime inicio(QDate(2024, 3, 4), QTime(8, 0, 0));
    j.Tique(inicio);
    QDialog os(&j.frm);
    os.setObjectName(QStringLiteral("FrmOsAberta"));
    int ditasComJanela = -1;
    AoAbrir(QStringLiteral("FrmOsAberta"), [&](QWidget*) {
        j.Tique(inicio.addSecs(17 * 3600));
        ditasComJanela = j.b.msg.ditas.size();
        os.reject();
    });
    os.exec();
    EXPECT_EQ(ditasComJanela, 0);
    EXPECT_EQ(j.fim, -99);
    EXPECT_TRUE(j.frm.Timer1->isActive());

    j.Tique(inicio.addSecs(17 * 3600 + 1));
    EXPECT_TRUE(DisseEventosTest(j.b.msg, TTipoMensagem::Informacao, QStringLiteral("Informação"), kReiniciar));
    EXPECT_EQ(j.fim, 0);
}

TEST(Atalhos, F6ShowsTheEmbeddedEngineCodeVersionRoleAndDate)
{
    TJanela j;
    j.Mostra();
    j.b.dm->bEmbarcado = true;
    j.frm.iCodCliAdm = 4321;
    j.frm.StatusBar->PnlVersao->setText(QStringLiteral("Versão : 2017.05.22-A"));
    j.frm.StatusBar->PnlServidor->setText(QStringLiteral("SERVIDOR"));
    QTest::keyClick(j.frm.windowHandle(), Qt::Key_F6);
    const QString esperado = QStringLiteral("Código Zavor:4321Versão : 2017.05.22-A\rSERVIDOR\rFirebird Embutido\r"
                                            "Data no computador:")
        + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(DisseEventosTest(j.b.msg, TTipoMensagem::Informacao, j.frm.windowTitle(), esperado)) << j.b.msg.Textos().join('|').toStdString();

    j.b.dm->bEmbarcado = false;
    EXPECT_TRUE(j.frm.TextoInfo().startsWith(QStringLiteral("Versão : 2017.05.22-A\rSERVIDOR\rFirebird 3.0\r")));
}

TEST(Atalhos, F2RunsTheLaunchersProductSearchWhileItShows)
{
    Janelas::TEscopo escopo;
    int pesquisas = 0;
    Janelas::TRegistroLancador pesquisa(QStringLiteral("BtnPesquisar"), [&](TLancamento&) { ++pesquisas; });
    TJanela j;
    j.frm.BTNS = new TFrmBotoes(*j.b.dm, j.frm.PnlBotoes, true);
    j.frm.PnlBotoes->layout()->addWidget(j.frm.BTNS);
    j.Mostra();
    QTest::keyClick(j.frm.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(pesquisas, 1);
    j.frm.BTNS->Botao(QStringLiteral("BtnPesquisar"))->hide();
    QTest::keyClick(j.frm.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(pesquisas, 1);
}

TEST(Atalhos, AltF4KeepsTheWindowOpenAndPrintScreenAsksAnywhere)
{
    TJanela j;
    j.Mostra();
    QTest::keyClick(j.frm.windowHandle(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(DisseEventosTest(j.b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Utilize o botão \"SAIR\"")));
    EXPECT_TRUE(j.frm.isVisible());
    EXPECT_EQ(j.fim, -99);

    const QString print = QStringLiteral("Deseja enviar esse PRINT SCREEN para Zavor?");
    QTest::keyRelease(j.frm.windowHandle(), Qt::Key_Print);
    EXPECT_EQ(j.b.msg.Textos().count(print), 1);

    // In another window, and once per key however many widgets see it.
    QDialog outra(&j.frm);
    outra.setObjectName(QStringLiteral("Outra"));
    auto* edt = new QPushButton(QStringLiteral("x"), &outra);
    edt->setFocus();
    AoAbrir(QStringLiteral("Outra"), [&](QWidget* w) {
        QTest::keyRelease(w->windowHandle(), Qt::Key_Print);
        outra.accept();
    });
    outra.exec();
    EXPECT_EQ(j.b.msg.Textos().count(print), 2);
}

TEST(Atalhos, CtrlYBringsBackAModalWindowWithoutClosingIt)
{
    TJanela j;
    j.Mostra();
    QDialog os(&j.frm);
    os.setObjectName(QStringLiteral("FrmOsAberta"));
    bool abertaDepois = false;
    AoAbrir(QStringLiteral("FrmOsAberta"), [&](QWidget* w) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        // Once the key is done with, back in the window's own loop: it is still open.
        QTimer::singleShot(0, &os, [&] {
            abertaDepois = os.isVisible();
            os.done(7);
        });
    });
    EXPECT_EQ(os.exec(), 7); // its loop ended by the window itself, not by the key
    EXPECT_TRUE(abertaDepois);
}

TEST(NaoMostrar, ASilencedMessageStaysSilentForThatUserOnly)
{
    TTesteBanco b;
    TNaoMostrar nm(*b.dm);
    const QString texto = QStringLiteral("Verifique os dados do endereço, pois podem existir erros nas informações retornadas.");
    // One code per case: what the user answers and whether the box is ticked, what the call gives
    // and whether the message is silenced from then on.
    const struct {
        bool pergunta;
        bool sim;
        bool marca;
        bool resultado;
        bool silenciada;
    } casos[] = {
        {false, false, true, true, true},   // notice, box ticked
        {false, false, false, true, false}, // notice, box left
        {true, true, true, true, true},     // "sempre será SIM" with Yes
        {true, false, true, false, false},  // ticked but No: a No never becomes a standing Yes
        {true, false, false, false, false},
        {true, true, false, true, false},
    };
    b.dm->iCodLogado = 1;
    int codigo = 0;
    for (const auto& c : casos) {
        ++codigo;
        b.msg.respostas = {c.sim};
        b.msg.marcaNaoMostrar = {c.marca};
        b.msg.ditas.clear();
        EXPECT_EQ(nm.MsgGeralNaoMostrar(codigo, QStringLiteral("FrmCep"), c.pergunta, {}, texto, QStringLiteral("Aviso")),
                  c.resultado)
            << codigo;
        ASSERT_EQ(b.msg.ditas.size(), 1) << codigo;
        EXPECT_EQ(b.msg.ditas[0].tipo, c.pergunta ? TTipoMensagem::Pergunta : TTipoMensagem::Informacao);
        // The row came the first time, with the asking window's name in lower case.
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_FORM FROM TAB_MOSTRAR_MSG WHERE CM_COD_MSG = %1 AND CM_COD_USR = 1").arg(codigo)).toString(),
                  QStringLiteral("frmcep"));

        // Met again: silenced ones answer Yes without a dialog; the others are shown (answered No).
        b.msg.respostas.clear();
        b.msg.ditas.clear();
        const bool deNovo = nm.MsgGeralNaoMostrar(codigo, QStringLiteral("FrmCep"), c.pergunta, {}, texto, QStringLiteral("Aviso"));
        EXPECT_EQ(b.msg.ditas.isEmpty(), c.silenciada) << codigo;
        EXPECT_EQ(deNovo, c.silenciada || !c.pergunta) << codigo;
        EXPECT_EQ(nm.NaoMostrar(codigo, QStringLiteral("FrmCep")), c.silenciada) << codigo;
    }

    // Another user meets the silenced notice for the first time.
    b.dm->iCodLogado = 2;
    b.msg.ditas.clear();
    EXPECT_TRUE(nm.MsgGeralNaoMostrar(1, QStringLiteral("FrmCep"), false, {}, texto, QStringLiteral("Aviso")));
    EXPECT_TRUE(DisseEventosTest(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), texto));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MOSTRAR FROM TAB_MOSTRAR_MSG WHERE CM_COD_MSG = 1 AND CM_COD_USR = 2")).toString(),
              QStringLiteral("S"));

    // On Windows XP everything is shown, whatever was chosen, and nothing is read or written.
    b.dm->iCodLogado = 1;
    b.dm->bXP = true;
    b.msg.ditas.clear();
    b.msg.marcaNaoMostrar = {true};
    EXPECT_TRUE(nm.MsgGeralNaoMostrar(1, QStringLiteral("FrmCep"), false, {}, texto, QStringLiteral("Aviso")));
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_FALSE(nm.MsgGeralNaoMostrar(50, QStringLiteral("FrmCep"), true, {}, texto, QStringLiteral("Pergunta")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MOSTRAR_MSG WHERE CM_COD_MSG = 50")).toInt(), 0);
}

TEST(NaoMostrar, ReactivationGivesBackTheSignedInUsersMessagesOnly)
{
    TTesteBanco b;
    TNaoMostrar nm(*b.dm);
    for (int usuario : {1, 2}) {
        b.dm->iCodLogado = usuario;
        for (int codigo : {1, 6}) {
            nm.NaoMostrar(codigo, QStringLiteral("FrmRecebimento"));
            nm.MarcaNaoMostrar(codigo);
        }
    }
    b.dm->iCodLogado = 1;
    ReativaMensagens(*b.dm);
    EXPECT_TRUE(DisseEventosTest(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Mensagens reativadas")));
    EXPECT_FALSE(nm.NaoMostrar(1, {}));
    EXPECT_FALSE(nm.NaoMostrar(6, {}));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MOSTRAR_MSG WHERE CM_COD_USR = 2 AND CM_MOSTRAR = 'N'")).toInt(), 2);
    // The table is in the catalogue of the system's tables.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_TAB FROM TAB_TABS_BD WHERE CM_COD_TAB = 60")).toString(),
              QStringLiteral("TAB_MOSTRAR_MSG"));
}

TEST(NaoMostrar, TheScreenDialogOffersTheBoxAndTheExpandedText)
{
    TMensagensTela tela;
    const struct {
        bool pergunta;
        const char* expandido;
        const char* caixa;
        const char* botao;
        bool resposta;
    } casos[] = {
        {true, "Mais detalhes.", "Não perguntar novamente. (sempre será SIM)", "BtnNao", false},
        {true, "", "Não perguntar novamente. (sempre será SIM)", "BtnSim", true},
        {false, "  ", "Não mostrar novamente.", "BtnOk", true},
    };
    for (const auto& c : casos) {
        QString caixa;
        bool temSaibaMais = false, saibaMaisMostra = false;
        AoAbrir(QStringLiteral("FrmMsgNaoMostrar"), [&](QWidget* w) {
            auto* chk = w->findChild<QCheckBox*>(QStringLiteral("ChkNaoMostrar"));
            caixa = chk->text();
            if (auto* saiba = w->findChild<QPushButton*>(QStringLiteral("BtnSaibaMais"))) {
                temSaibaMais = true;
                saiba->click();
                saibaMaisMostra = w->findChild<QLabel*>(QStringLiteral("LblSaibaMais"))->isVisible();
            }
            chk->click();
            w->findChild<QPushButton*>(QString::fromLatin1(c.botao))->click();
        });
        bool marcado = false;
        const bool r = tela.MsgNaoMostrar(c.pergunta, QString::fromUtf8(c.expandido), QStringLiteral("Texto"),
                                          QStringLiteral("Aviso"), marcado);
        EXPECT_EQ(r, c.resposta) << c.botao;
        EXPECT_TRUE(marcado);
        EXPECT_EQ(caixa, QString::fromUtf8(c.caixa));
        EXPECT_EQ(temSaibaMais, !QString::fromUtf8(c.expandido).trimmed().isEmpty());
        EXPECT_EQ(saibaMaisMostra, temSaibaMais);
    }
}

namespace {
// What a window made for an opener was given, read when it shows.
struct TAberta {
    QVariant iCodOS;
    bool pedinteAberta = true; // the window that asked was still visible when this one was made
    bool bOsVec = false;
    TClienteEscolhido clienteNovo;
};
} // namespace

// The title's right-click menu: the font chosen (its size kept between 24 and 100), the shadow's
// colour, the default look back; a dialog left changes nothing; what was set is what the window
// stores for the next run.
TEST(Titulo, TheTitlesMenuSetsFontAndShadowAndGivesTheDefaultBack)
{
    TJanela j;
    QLabel* titulo = j.frm.lblFantasia;
    auto acao = [&](const char* nome) { return j.frm.findChild<QAction*>(QString::fromLatin1(nome)); };
    ASSERT_TRUE(acao("Alterarfonte1") && acao("Alterarsombra1") && acao("Restaurarinicial1"));
    auto* menu = j.frm.findChild<QMenu*>(QStringLiteral("Popupfantas"));
    ASSERT_NE(menu, nullptr);
    QStringList itens;
    for (QAction* a : menu->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Alterar fonte"), QStringLiteral("Alterar sombra"), QStringLiteral("Restaurar padrão")}));
    auto sombra = [&] {
        auto* e = qobject_cast<QGraphicsDropShadowEffect*>(titulo->graphicsEffect());
        return e ? e->color() : QColor();
    };

    const QFont antes = titulo->font();
    j.frm.EscolheFonte = [](QFont&) { return false; };
    acao("Alterarfonte1")->trigger();
    EXPECT_EQ(titulo->font(), antes);
    const struct {
        int pedido, tomado;
    } tamanhos[] = {{12, 24}, {48, 48}, {150, 100}};
    for (const auto& c : tamanhos) {
        j.frm.EscolheFonte = [&](QFont& f) {
            f = QFont(QStringLiteral("DejaVu Serif"), c.pedido);
            return true;
        };
        acao("Alterarfonte1")->trigger();
        EXPECT_EQ(titulo->font().pointSize(), c.tomado) << c.pedido;
        EXPECT_EQ(titulo->font().family(), QStringLiteral("DejaVu Serif"));
    }
    j.frm.EscolheCor = [](QColor&) { return false; };
    const QColor sombraAntes = sombra();
    acao("Alterarsombra1")->trigger();
    EXPECT_EQ(sombra(), sombraAntes);
    j.frm.EscolheCor = [](QColor& c) {
        c = QColor(0x20, 0x40, 0x80);
        return true;
    };
    acao("Alterarsombra1")->trigger();
    EXPECT_EQ(sombra(), QColor(0x20, 0x40, 0x80));
    j.b.dm->CarregaStorage(&j.frm);
    EXPECT_EQ(j.b.dm->RecuperaStorage(QStringLiteral("frmPrincipal"), QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"),
                                      QStringLiteral("ShadowColor"))
                  .value<QColor>(),
              QColor(0x20, 0x40, 0x80));

    acao("Restaurarinicial1")->trigger();
    EXPECT_EQ(titulo->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(titulo->font().pointSize(), 100);
    EXPECT_EQ(titulo->palette().color(titulo->foregroundRole()), QColor(Qt::white));
    EXPECT_EQ(sombra(), QColor(Qt::black));
}

TEST(Abridores, EachOpensItsWindowOnceAfterTheAskingWindowClosed)
{
    const struct {
        const char* timer;
        int intervalo;
        const char* classe;
        bool bOsVec;
        bool passaChave;
    } casos[] = {
        {"TimerEfetivaOS", 750, "TFrmOs", false, true},
        {"TimerEfetivaOS", 750, "TFrmOs", true, false},
        {"timerEfetivaOrc", 750, "TFrmNovoSvOrc", false, true},
        {"timerEfetivaOrc", 750, "TFrmNovoSvOrc", true, false},
        {"TimerAbreOrcAvu", 450, "TFrmNovoSvOrcAvulso", true, true},
    };
    TJanela j;
    Janelas::TEscopo escopo;
    for (const auto& c : casos) {
        QList<TAberta> abertas;
        QEventLoop espera;
        QDialog pedinte(&j.frm);
        pedinte.setObjectName(QStringLiteral("FrmPedinte"));
        // The document's window: it reads what it was handed once shown, then closes.
        Janelas::TRegistro registro(QString::fromLatin1(c.classe), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* frm = qobject_cast<TfrmPrincipal*>(pai);
            TAberta a;
            a.pedinteAberta = pedinte.isVisible();
            a.bOsVec = frm->bOsVec;
            a.clienteNovo = frm->clienteNovo;
            abertas.append(a);
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [d, &abertas, &espera] {
                abertas.last().iCodOS = d->property("iCodOS");
                d->accept();
                espera.quit();
            });
            return d;
        });
        auto* timer = j.frm.findChild<QTimer*>(QString::fromLatin1(c.timer));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.intervalo);
        AoAbrir(QStringLiteral("FrmPedinte"), [&](QWidget*) {
            j.frm.iCodOs = 77;
            j.frm.bOsVec = c.bOsVec;
            j.frm.clienteNovo = TClienteEscolhido{12, 34, {}, {}};
            timer->start();
            pedinte.accept();
        });
        pedinte.exec();
        QTimer guarda; // a broken opener must not hang the run
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, &espera, &QEventLoop::quit);
        guarda.start(10000);
        espera.exec();

        ASSERT_EQ(abertas.size(), 1) << c.classe;
        EXPECT_FALSE(abertas[0].pedinteAberta);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(abertas[0].iCodOS, c.passaChave ? QVariant(77) : QVariant()) << c.classe;
        EXPECT_EQ(abertas[0].bOsVec, c.bOsVec);
        EXPECT_EQ(abertas[0].clienteNovo.iCodCli, 12);
        EXPECT_EQ(abertas[0].clienteNovo.iCodCtr, 34);
    }
    // A window not registered yet: the opener opens nothing.
    j.frm.TimerEfetivaOSTimer();
    EXPECT_FALSE(j.frm.TimerEfetivaOS->isActive());
}
