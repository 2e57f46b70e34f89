// "Preparar NFS-e" of the order's print options for an order whose NFS-e was cancelled: the
// question whether to make a new one opens over the options window, which stays on top. On the
// offscreen screen the question is transient for it; on an X server under openbox it is stacked
// over it and is the active window, also after the options window is raised.
#include "orders/FrmoptionsOS.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"
#include "support/TelaX.h"
#include "BaseOs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const char* const kVarFilhoPerguntaNFSe = "QUELLOX_PERGUNTA_NFSE_X11"; // set: this run is the X server's client
constexpr int kOsPerguntaNFSe = 101;

using TConferePerguntaNFSe = std::function<void(QWidget* principal, QWidget* opcoes, QMessageBox* pergunta)>;

// The order's NFS-e (a Betha city's) cancelled; the options window opened modally over the main
// window as the order window opens it, with the program's own message boxes; its "Preparar NFS-e"
// clicked. `confere` runs while the question is up, which is then answered No.
void PerguntaSobreOpcoes(QWidget& principal, const TConferePerguntaNFSe& confere)
{
    TTesteBanco b;
    BaseOs::OsDoCliente(b);
    b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
            "VALUES ((SELECT MAX(CM_COD_MUN_NFSE) + 1 FROM TAB_CAD_MUN_NFSE), '9000001', 'CIDADE', 'XX', 'N', 'BETHA')"));
    b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_RAZ_SOC, CM_COD_MUN, CM_CNPJ, CM_INS_MUN) "
            "VALUES (1, 'OFICINA', '9000001', '11222333000181', '4455') MATCHING (CM_COD_AUT)"));
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA) VALUES (1)"));
    b.Sql(s("INSERT INTO TAB_RPS_BETHA (CM_COD_RPS_BETHA, CM_COD_OS, CM_SITU_RPS) VALUES (5, ?, 'CA')"), {kOsPerguntaNFSe});

    TMensagensTela tela;
    TDMPrincipal dm(tela);
    dm.bNaoVerificaStatus = true;
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas);
    // The Betha preparation closes as it shows: only the question is looked at here.
    int iPreparacoes = 0;
    const Janelas::TRegistro prep(s("TFrmPrepNFSeBetha"), [&iPreparacoes](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        ++iPreparacoes;
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });

    std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(s("TFrmoptionsOS"), dm, &principal, {{"iCodOS", kOsPerguntaNFSe}, {"iCodRep", 0}});
    auto* opcoes = qobject_cast<TFrmoptionsOS*>(janela.get());
    ASSERT_NE(opcoes, nullptr);
    bool bConferiu = false;
    QTimer::singleShot(0, opcoes, [&] {
        QTimer::singleShot(0, [&] {
            auto* pergunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pergunta && pergunta->text().startsWith(s("Essa NFS-e foi cancelada."))) {
                confere(&principal, opcoes, pergunta);
                bConferiu = true;
                pergunta->button(QMessageBox::No)->click();
            }
        });
        opcoes->BtnPrepNFSe->click();
        opcoes->reject();
    });
    opcoes->exec();
    EXPECT_TRUE(bConferiu);
    EXPECT_EQ(iPreparacoes, 1);
}

TEST(PerguntaNFSeSobreOpcoes, TransientForTheOptionsWindow)
{
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    PerguntaSobreOpcoes(principal, [](QWidget*, QWidget* opcoes, QMessageBox* pergunta) {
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
TEST(PerguntaNFSeSobreOpcoesX11Filho, OverTheOptionsWindowAndActive)
{
    if (qEnvironmentVariableIsEmpty(kVarFilhoPerguntaNFSe))
        GTEST_SKIP() << "run by PerguntaNFSeSobreOpcoesX11 as the X server's client";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QMainWindow principal;
    principal.resize(1024, 700);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    PerguntaSobreOpcoes(principal, [](QWidget* p, QWidget* opcoes, QMessageBox* pergunta) {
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

TEST(PerguntaNFSeSobreOpcoesX11, OverTheOptionsWindowUnderAWindowManager)
{
    TTelaX tela(TTelaX::ComOpenbox);
    ASSERT_TRUE(tela.Pronta()) << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("PerguntaNFSeSobreOpcoesX11Filho.*"), &saida,
                              {QString::fromLatin1(kVarFilhoPerguntaNFSe) + QStringLiteral("=1")}),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[       OK ] PerguntaNFSeSobreOpcoesX11Filho."))) << saida.toStdString();
}

} // namespace
