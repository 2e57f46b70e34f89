// The fill-in defaults notice ("INFORMAÇÃO") over the window that called it: the preparation
// asks it over its own window, which is not shown yet when it is made from the cash receipt or
// the order's print options (a window that stays on top and raises itself when activated), the
// making's wait window up. On the offscreen screen the notice is transient for that caller and
// the wait window is out of its way; on an X server under openbox it stays over the caller and is
// the active window, also after the caller raises itself.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "fiscal/comum/FrmInfoPreencheNF.h"
#include "ui/FrmAguarde.h"
#include "support/Ambiente.h"
#include "support/TelaX.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* const kVarFilhoInfoPreenche = "QUELLOX_INFO_PREENCHE_X11"; // set: this run is the X server's client

using TConfereInfoPreenche = std::function<void(QWidget* principal, QWidget* chamador, QWidget* aviso)>;

// The caller as the cash receipt is (a dialog that stays on top and raises itself when
// activated), opened modally over the main window; over it, as the preparation does, a window
// of its own not yet shown, over which the notice of the NFC-e is opened.
void AbreAvisoPreenche(TDMPrincipal& dm, QWidget& principal, const TConfereInfoPreenche& confere)
{
    QDialog chamador(&principal);
    chamador.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    chamador.setWindowTitle(QStringLiteral("Recebimento"));
    chamador.resize(700, 500);
    dm.LigaPrevineFormHide(&chamador);
    QDialog preparacao(&chamador);
    // The wait window of the making, as the messages show it (no parent, on top of everything).
    TFrmAguarde gerando;
    gerando.lblFazendo->setText(QStringLiteral("Gerando...(1/2)"));
    bool bConferiu = false;
    QTimer::singleShot(0, &chamador, [&] {
        QTimer::singleShot(0, [&] {
            auto* aviso = qobject_cast<TFrmInfoPreencheNF*>(QApplication::activeModalWidget());
            if (aviso) {
                EXPECT_FALSE(gerando.isVisible()) << "the wait window covers the notice";
                confere(&principal, &chamador, aviso);
                bConferiu = true;
                aviso->BtnDepois->click();
            }
        });
        gerando.show();
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmInfoPreencheNF"), dm, &preparacao, {{"bNFCe", true}});
        chamador.reject();
    });
    chamador.exec();
    EXPECT_TRUE(bConferiu);
    EXPECT_FALSE(preparacao.isVisible());
}

TEST(InfoPreencheSobreQuemChama, TransientForTheWindowThatCalledThePreparation)
{
    TTesteBanco b;
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    AbreAvisoPreenche(*b.dm, principal, [](QWidget*, QWidget* chamador, QWidget* aviso) {
        ASSERT_NE(aviso->windowHandle(), nullptr);
        EXPECT_EQ(aviso->windowHandle()->transientParent(), chamador->windowHandle());
        EXPECT_TRUE(aviso->isVisible());
    });
}

bool AguardaInfoPreenche(const std::function<bool()>& pronto)
{
    for (int i = 0; i < 100; ++i) {
        if (pronto())
            return true;
        QTest::qWait(50);
    }
    return pronto();
}

// The client run by the test below on its X server.
TEST(InfoPreencheSobreQuemChamaX11Filho, OverTheCallerAndActive)
{
    if (qEnvironmentVariableIsEmpty(kVarFilhoInfoPreenche))
        GTEST_SKIP() << "run by InfoPreencheSobreQuemChamaX11 as the X server's client";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TTesteBanco b;
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    AbreAvisoPreenche(*b.dm, principal, [&](QWidget* p, QWidget* chamador, QWidget* aviso) {
        const WId idP = p->winId(), idC = chamador->winId(), idA = aviso->winId();
        ASSERT_TRUE(AguardaInfoPreenche([&] { return TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING").contains(idA); }));
        QTest::qWait(200);
        chamador->raise();
        QTest::qWait(300);
        const QList<WId> pilha = TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING");
        EXPECT_GT(pilha.indexOf(idA), pilha.indexOf(idC)) << "the notice is behind its caller";
        EXPECT_GT(pilha.indexOf(idA), pilha.indexOf(idP)) << "the notice is behind the main window";
        EXPECT_TRUE(AguardaInfoPreenche([&] { return TTelaX::JanelasDaRaiz("_NET_ACTIVE_WINDOW").value(0) == idA; }))
            << "the notice is not the active window";
    });
}

TEST(InfoPreencheSobreQuemChamaX11, OverTheCallerUnderAWindowManager)
{
    TTelaX tela(TTelaX::ComOpenbox);
    ASSERT_TRUE(tela.Pronta()) << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("InfoPreencheSobreQuemChamaX11Filho.*"), &saida,
                              {QString::fromLatin1(kVarFilhoInfoPreenche) + QStringLiteral("=1")}),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[       OK ] InfoPreencheSobreQuemChamaX11Filho."))) << saida.toStdString();
}

} // namespace
