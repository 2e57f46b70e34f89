// The end asked by the operating system (TfrmPrincipal::PedeFim, what a signal calls): what is open
// over the main window is closed as its close would close it, its questions answered by nobody,
// then the shutdown's steps run without their question.
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "principal/FrmPrincipal.h"
#include "support/Ambiente.h"

#include <QEventLoop>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kFimAindaNaoDado = -100;

// The main window after a complete start on the model databases, its end watched; RodaAteOFim
// runs an event loop as the program's would run.
class FimPedido : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
    std::unique_ptr<TfrmPrincipal> frm;
    QEventLoop laco;
    int fim = kFimAindaNaoDado;

    void SetUp() override
    {
        inst.CopiaBasesModelo();
        dm = std::make_unique<TDMPrincipal>(msg);
        frm = std::make_unique<TfrmPrincipal>(*dm);
        frm->FimDoPrograma = [this](int codigo) {
            fim = codigo;
            laco.quit();
        };
        frm->FormCreate({QStringLiteral("/opt/quellox/Quellox")});
        ASSERT_FALSE(dm->bProblemas);
        frm->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return frm->bAberturaFinalizada; }, 30000));
        msg.ditas.clear();
    }
    void TearDown() override
    {
        frm.reset();
        dm.reset();
    }
    void RodaAteOFim()
    {
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
        limite.start(30000);
        laco.exec();
    }
    int Conta(const QString& texto)
    {
        int n = 0;
        for (const auto& d : msg.ditas)
            n += d.texto == texto;
        return n;
    }
};

} // namespace

TEST_F(FimPedido, ARegisterWithATypedRowClosesWithoutSavingItThenTheShutdownRuns)
{
    {
        QSqlQuery q(dm->DBAUTO());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TAB_TESTE_FIM (CM_COD INTEGER NOT NULL PRIMARY KEY, CM_DES VARCHAR(20))")));
    }
    TCadastro cad(*dm, TDefCadastro{QStringLiteral("TAB_TESTE_FIM"), QStringLiteral("CM_COD"), {QStringLiteral("CM_DES")},
                                    QStringLiteral("CM_DES")});
    cad.Abre();
    TFrmCadastroGrade janela(*dm, cad, {{QStringLiteral("CM_DES"), QStringLiteral("Descrição")}}, {}, frm.get());
    QTimer::singleShot(0, &janela, [&] {
        janela.BtnNovo->click();
        janela.Grade->model()->setData(janela.Grade->currentIndex(), QStringLiteral("pastilha"));
        frm->PedeFim();
    });
    janela.exec();
    EXPECT_FALSE(janela.isVisible());
    // Its own close asked, and nobody said Yes: the row was dropped.
    EXPECT_EQ(Conta(QStringLiteral("Os dados do cadastro foram alterados. Deseja salvá-los?")), 1);
    EXPECT_EQ(cad.Estado(), TEstadoCadastro::Navegando);
    QSqlQuery q(dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_TESTE_FIM")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    EXPECT_EQ(fim, kFimAindaNaoDado);
    RodaAteOFim();
    EXPECT_EQ(fim, 0);
    EXPECT_TRUE(frm->Encerrado());
    // The shutdown's steps without their question.
    EXPECT_EQ(Conta(QStringLiteral("Deseja finalizar o Sistema?")), 0);
    // Only the shutdown's steps store the main window's appearance.
        EXPECT_TRUE(dm->RecuperaStorage(QStringLiteral("frmPrincipal"), QStringLiteral("lblFantasia"), QStringLiteral("tjvlabel"),
                                       QStringLiteral("Font"))
                        .isValid());
    EXPECT_EQ(frm->CodigoSaida(), 0);
}

// A message box on the screen is answered No by its close; a window that refuses every close
// still goes, without its own close.
TEST_F(FimPedido, ABoxIsAnsweredNoAndAWindowThatRefusesToCloseStillGoes)
{
    class TTeimosa : public QDialog {
    public:
        using QDialog::QDialog;
        int recusas = 0;
        void reject() override { ++recusas; }
    };
    TTeimosa teimosa(frm.get());
    bool resposta = true;
    QTimer::singleShot(0, &teimosa, [&] {
        QTimer::singleShot(0, frm.get(), [&] { frm->PedeFim(); });
        resposta = TMensagensTela().Pergunta(QStringLiteral("Deseja salvar?"), QStringLiteral("Pergunta"));
    });
    EXPECT_EQ(teimosa.exec(), QDialog::Rejected);
    EXPECT_FALSE(resposta);
    EXPECT_EQ(teimosa.recusas, 1);
    EXPECT_FALSE(teimosa.isVisible());
    RodaAteOFim();
    EXPECT_EQ(fim, 0);
}
