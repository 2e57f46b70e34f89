// "Preparar NFS-e" of the order's print options for an order whose NFS-e was cancelled: the
// question whether to make a new one opens over the options window, which stays on top, both
// where the dispatch asks it (a Betha city) and where the engine's preparation window asks it as
// it shows, not yet on the screen (Fortaleza). On the offscreen screen the question is transient
// for the options window; on an X server under openbox it is stacked over it and is the active
// window, also after the options window is raised.
#include "FixturaNFSeZv.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "orders/FrmoptionsOS.h"
#include "ui/Mensagens.h"
#include "support/TelaX.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const char* const kVarFilhoPerguntaNFSe = "QUELLOX_PERGUNTA_NFSE_X11"; // set: this run is the X server's client

using TConferePerguntaNFSe = std::function<void(QWidget* principal, QWidget* opcoes, QMessageBox* pergunta)>;

struct TCasoPerguntaNFSe {
    const char* nome;
    bool bMotor; // the engine's city: its preparation window asks
};
const TCasoPerguntaNFSe kCasosPerguntaNFSe[] = {{"asked by the dispatch (Betha)", false},
                                                 {"asked by the engine's preparation as it shows", true}};

class PerguntaNFSeSobreOpcoes : public TFixturaNFSeZv {
protected:
    // The order's NFS-e cancelled; the options window opened modally over the main window as the
    // order window opens it, with the program's own message boxes; its "Preparar NFS-e" clicked.
    // `confere` runs while the question is up, which is then answered No; the preparation that
    // opens then is closed.
    void Pergunta(QWidget& principal, const TCasoPerguntaNFSe& caso, const TConferePerguntaNFSe& confere)
    {
        if (caso.bMotor) {
            banco.Sql(QStringLiteral("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_SITU_RPS) VALUES (905, ?, 'CA')"), {kOrdem});
        } else {
            banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                                     "VALUES ((SELECT MAX(CM_COD_MUN_NFSE) + 1 FROM TAB_CAD_MUN_NFSE), '9000001', 'CIDADE', 'XX', "
                                     "'N', 'BETHA')"));
            banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '9000001'"));
            banco.Sql(QStringLiteral("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA) VALUES (1)"));
            banco.Sql(QStringLiteral("INSERT INTO TAB_RPS_BETHA (CM_COD_RPS_BETHA, CM_COD_OS, CM_SITU_RPS) VALUES (5, ?, 'CA')"), {kOrdem});
        }
        TMensagensTela tela;
        TDMPrincipal dm(tela);
        dm.bConsultaStatus = false;
        dm.AtualizaDatabase();
        ASSERT_FALSE(dm.bProblemas);
        // Betha's preparation stands in closed: only the question is looked at there.
        const Janelas::TRegistro betha(QStringLiteral("TFrmPrepNFSeBetha"),
                                       [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new QDialog(pai); });

        std::unique_ptr<QDialog> janela =
            Janelas::CriaModal(QStringLiteral("TFrmoptionsOS"), dm, &principal, {{"iCodOS", kOrdem}, {"iCodRep", 0}});
        auto* opcoes = qobject_cast<TFrmoptionsOS*>(janela.get());
        ASSERT_NE(opcoes, nullptr);
        bool bConferiu = false, bPreparacao = false;
        QStringList outras;
        // Whatever is modal on top answered as it comes up: the question looked at, any other box
        // noted, the preparation closed.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* topo = QApplication::activeModalWidget();
            if (!topo || topo == opcoes || !topo->isVisible())
                return;
            if (auto* caixa = qobject_cast<QMessageBox*>(topo)) {
                if (caixa->text().startsWith(QString::fromUtf8("Essa NFS-e foi cancelada."))) {
                    vigia.stop();
                    confere(&principal, opcoes, caixa);
                    bConferiu = true;
                    vigia.start();
                    caixa->button(QMessageBox::No)->click();
                } else {
                    outras << caixa->text();
                    caixa->reject();
                }
                return;
            }
            if (auto* d = qobject_cast<QDialog*>(topo); d && d->parentWidget() == opcoes) {
                bPreparacao = true;
                d->reject();
            }
        });
        vigia.start();
        QTimer::singleShot(0, opcoes, [&] {
            opcoes->BtnPrepNFSe->click();
            opcoes->reject();
        });
        opcoes->exec();
        vigia.stop();
        EXPECT_TRUE(bConferiu) << outras.join('\n').toStdString();
        EXPECT_TRUE(bPreparacao);
        EXPECT_TRUE(outras.isEmpty()) << outras.join('\n').toStdString();
    }
};

class PerguntaNFSeSobreOpcoesTabela : public PerguntaNFSeSobreOpcoes,
                                      public ::testing::WithParamInterface<TCasoPerguntaNFSe> {};

TEST_P(PerguntaNFSeSobreOpcoesTabela, TransientForTheOptionsWindow)
{
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    Pergunta(principal, GetParam(), [](QWidget*, QWidget* opcoes, QMessageBox* pergunta) {
        ASSERT_NE(pergunta->windowHandle(), nullptr);
        EXPECT_EQ(pergunta->windowHandle()->transientParent(), opcoes->windowHandle());
    });
}

bool AguardaPerguntaNFSe(const std::function<bool()>& pronto)
{
    for (int i = 0; i < 100; ++i) {
        if (pronto())
            return true;
        QTest::qWait(50);
    }
    return pronto();
}

// The client run by the test below on its X server.
TEST_P(PerguntaNFSeSobreOpcoesTabela, X11OverTheOptionsWindowAndActive)
{
    if (qEnvironmentVariableIsEmpty(kVarFilhoPerguntaNFSe))
        GTEST_SKIP() << "run by PerguntaNFSeSobreOpcoesX11 as the X server's client";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    Pergunta(principal, GetParam(), [](QWidget* p, QWidget* opcoes, QMessageBox* pergunta) {
        const WId idP = p->winId(), idO = opcoes->winId(), idQ = pergunta->winId();
        ASSERT_TRUE(AguardaPerguntaNFSe([&] { return TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING").contains(idQ); }));
        QTest::qWait(200);
        opcoes->raise();
        QTest::qWait(300);
        const QList<WId> pilha = TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING");
        EXPECT_GT(pilha.indexOf(idQ), pilha.indexOf(idO)) << "the question is behind the options window";
        EXPECT_GT(pilha.indexOf(idQ), pilha.indexOf(idP)) << "the question is behind the main window";
        EXPECT_TRUE(AguardaPerguntaNFSe([&] { return TTelaX::JanelasDaRaiz("_NET_ACTIVE_WINDOW").value(0) == idQ; }))
            << "the question is not the active window";
    });
}

INSTANTIATE_TEST_SUITE_P(Casos, PerguntaNFSeSobreOpcoesTabela, ::testing::ValuesIn(kCasosPerguntaNFSe),
                         [](const ::testing::TestParamInfo<TCasoPerguntaNFSe>& i) {
                             return std::string(i.param.bMotor ? "Motor" : "Betha");
                         });

TEST(PerguntaNFSeSobreOpcoesX11, OverTheOptionsWindowUnderAWindowManager)
{
    TTelaX tela(TTelaX::ComOpenbox);
    ASSERT_TRUE(tela.Pronta()) << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("*/PerguntaNFSeSobreOpcoesTabela.X11OverTheOptionsWindowAndActive/*"), &saida,
                              {QString::fromLatin1(kVarFilhoPerguntaNFSe) + QStringLiteral("=1")}),
              0)
        << saida.toStdString();
    EXPECT_EQ(saida.count(QStringLiteral("[       OK ] Casos/PerguntaNFSeSobreOpcoesTabela.X11")), 2) << saida.toStdString();
}

} // namespace
