// Dialogs over the windows that called them (ui/RegrasDeTela.h): a dialog the program
// makes without a parent (the authority's reply window), one made over the main window while a
// window that stays on top is up, and a question, each opened from the NFC-e question window and
// from the customer finder. On the offscreen screen each is transient for its caller; on an X
// server under openbox, with no compositor, the window manager's own stacking keeps each over its
// caller and the main window, and activates it, also after both raise themselves.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/RegrasDeTela.h"
#include "support/Ambiente.h"
#include "support/TelaX.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const char* const kVarFilhoX11 = "QUELLOX_EMPILHAMENTO_X11"; // set: this run is the X server's client

enum class TDialogo {
    SemPai,       // made with no parent, as the emission makes its reply window
    PaiPrincipal, // made over the main window while the caller is up
    Pergunta,     // a question through the message boxes
};

struct TCaso {
    const char* chamador;
    TDialogo dialogo;
    const char* nome;
};

// The NFC-e question window and the customer finder both stay on top; the first raises itself
// each time it is activated.
const TCaso kCasos[] = {
    {"TFrmPergNFCE", TDialogo::SemPai, "reply window without a parent over the NFC-e question"},
    {"TFrmPergNFCE", TDialogo::PaiPrincipal, "window of the main window over the NFC-e question"},
    {"TFrmPergNFCE", TDialogo::Pergunta, "question over the NFC-e question"},
    {"TFrmLoccli", TDialogo::SemPai, "reply window without a parent over the finder"},
    {"TFrmLoccli", TDialogo::PaiPrincipal, "window of the main window over the finder"},
    {"TFrmLoccli", TDialogo::Pergunta, "question over the finder"},
};

using TConfere = std::function<void(QWidget* principal, QWidget* chamador, QWidget* dialogo)>;

// The caller opened modally over the main window, the dialog opened from it; `confere` runs while
// both are up, then both close.
void AbreSobre(TDMPrincipal& dm, QWidget& principal, const TCaso& caso, const TConfere& confere)
{
    std::unique_ptr<QDialog> chamador = Janelas::CriaModal(QString::fromLatin1(caso.chamador), dm, &principal);
    ASSERT_NE(chamador, nullptr);
    QDialog* c = chamador.get();
    bool bConferiu = false;
    QTimer::singleShot(0, c, [&] {
        if (caso.dialogo == TDialogo::Pergunta) {
            QTimer::singleShot(0, [&] {
                auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (caixa) {
                    confere(&principal, c, caixa);
                    bConferiu = true;
                    caixa->button(QMessageBox::No)->click();
                }
            });
            TMensagensTela().Pergunta(QStringLiteral("Deseja preparar a NFC-e para esta fatura?"), QStringLiteral("Aviso"));
        } else {
            std::unique_ptr<QDialog> d(Janelas::Cria(QStringLiteral("TFrmMsgRetornoNFE"), dm,
                                                     caso.dialogo == TDialogo::PaiPrincipal ? &principal : nullptr));
            if (d) {
                QDialog* dd = d.get();
                QTimer::singleShot(0, dd, [&, dd] {
                    confere(&principal, c, dd);
                    bConferiu = true;
                    dd->accept();
                });
                d->exec();
            }
        }
        c->reject();
    });
    chamador->exec();
    EXPECT_TRUE(bConferiu);
}

// ---- the offscreen screen: the transient parents ----

TEST(Empilhamento, EveryDialogIsTransientForTheWindowThatCalledIt)
{
    TTesteBanco b;
    QMainWindow principal;
    principal.setObjectName(QStringLiteral("frmPrincipal"));
    principal.resize(1024, 700);
    principal.show();
    for (const TCaso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        AbreSobre(*b.dm, principal, caso, [](QWidget*, QWidget* chamador, QWidget* dialogo) {
            ASSERT_NE(dialogo->windowHandle(), nullptr);
            EXPECT_EQ(dialogo->windowHandle()->transientParent(), chamador->windowHandle());
        });
    }
}

// The window manager names the active window late: a question asked meanwhile still goes over the
// window just opened, not over the one the manager last named.
TEST(Empilhamento, TheCallerIsTheWindowLastOpenedBeforeTheManagerActivatesIt)
{
    QMainWindow principal;
    principal.show();
    QApplication::setActiveWindow(&principal);
    QCoreApplication::processEvents();
    QDialog janela(&principal);
    janela.setWindowFlag(Qt::WindowStaysOnTopHint);
    janela.show();
    QApplication::setActiveWindow(&principal);
    EXPECT_EQ(TRegrasDeTela::JanelaQueChama(), &janela);
    QDialog semPai;
    semPai.show();
    ASSERT_NE(semPai.windowHandle(), nullptr);
    EXPECT_EQ(semPai.windowHandle()->transientParent(), janela.windowHandle());
    semPai.hide();
    // A window without a frame that is not modal (the wait window) calls nothing.
    QDialog nota(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    nota.show();
    EXPECT_EQ(TRegrasDeTela::JanelaQueChama(), &janela);
    nota.hide();
    // A window the modal one on top blocks calls nothing, even activated later; a window the
    // modal opened does.
    janela.hide();
    QDialog modal;
    QWidget bloqueada;
    QDialog filha(&modal);
    QTimer::singleShot(0, &modal, [&] {
        bloqueada.show();
        QApplication::setActiveWindow(&bloqueada);
        EXPECT_EQ(TRegrasDeTela::JanelaQueChama(), &modal);
        filha.show();
        EXPECT_EQ(TRegrasDeTela::JanelaQueChama(), &filha);
        filha.hide();
        bloqueada.hide();
        modal.reject();
    });
    modal.exec();
}

// ---- an X server with a window manager: the stacking it keeps ----

// Waits until `pronto` holds, letting the events run; false when it never did.
bool Aguarda(const std::function<bool()>& pronto)
{
    for (int i = 0; i < 100; ++i) {
        if (pronto())
            return true;
        QTest::qWait(50);
    }
    return pronto();
}

// The client run by the test below on its X server.
TEST(EmpilhamentoX11Filho, EveryDialogStaysOverItsCallerAndIsActive)
{
    if (qEnvironmentVariableIsEmpty(kVarFilhoX11))
        GTEST_SKIP() << "run by EmpilhamentoX11 as the X server's client";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TTesteBanco b;
    QMainWindow principal;
    principal.setObjectName(QStringLiteral("frmPrincipal"));
    principal.resize(1024, 700);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    for (const TCaso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        AbreSobre(*b.dm, principal, caso, [&](QWidget* p, QWidget* chamador, QWidget* dialogo) {
            const WId idP = p->winId(), idC = chamador->winId(), idD = dialogo->winId();
            ASSERT_TRUE(Aguarda([&] { return TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING").contains(idD); }));
            // The caller raises itself as it is activated (TDMPrincipal::PrevineFormHide), and the
            // main window is brought forward: the dialog stays over both.
            QTest::qWait(200);
            chamador->raise();
            p->raise();
            QTest::qWait(300);
            const QList<WId> pilha = TTelaX::JanelasDaRaiz("_NET_CLIENT_LIST_STACKING");
            EXPECT_GT(pilha.indexOf(idD), pilha.indexOf(idC)) << "the dialog is behind its caller";
            EXPECT_GT(pilha.indexOf(idD), pilha.indexOf(idP)) << "the dialog is behind the main window";
            EXPECT_TRUE(Aguarda([&] { return TTelaX::JanelasDaRaiz("_NET_ACTIVE_WINDOW").value(0) == idD; }))
                << "the dialog is not the active window";
        });
    }
}

// Xvfb on a display it picks itself, openbox on it, and this test program again as their client.
TEST(EmpilhamentoX11, EveryModalStaysOverItsCallerUnderAWindowManager)
{
    TTelaX tela(TTelaX::ComOpenbox);
    ASSERT_TRUE(tela.Pronta()) << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("EmpilhamentoX11Filho.*"), &saida,
                              {QString::fromLatin1(kVarFilhoX11) + QStringLiteral("=1")}),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[       OK ] EmpilhamentoX11Filho."))) << saida.toStdString();
}

} // namespace
