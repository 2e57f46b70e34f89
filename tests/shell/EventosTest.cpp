// The notices a user may silence: kept per user in TAB_MOSTRAR_MSG, the box's rules, the
// reactivation and the screen dialog.
#include "shell/DMPrincipal.h"
#include "shell/NaoMostrar.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
bool Disse(const TMensagensRoteiro& msg, TTipoMensagem tipo, const QString& titulo, const QString& texto)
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

} // namespace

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
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), texto));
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
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Mensagens reativadas")));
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

