// What follows the main window's show: the background picture, the customer code, the two
// first-run timers with their questions and notices, the end of failed and logged starts, and
// the shutdown question.
#include "online/ConectaMYSQL.h"
#include "principal/FrmPrincipal.h"
#include "principal/FrmStatusBar.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QLayout>

namespace {

// Differs from the end codes expected here, 0 and 1, so an end with code 0 can be told from no end
// at all.
constexpr int kAindaRodando = -100;

const QString kTextoFundo = QStringLiteral(
    "Problemas ao carregar a imagem de fundo. Você pode selecionar uma imagem novamente clicando no botão: "
    "FUNDO; localizado no canto superior direito da janela principal.");

// Encodes a plain picture in memory, so no picture file has to come with the tests. The size is
// what the checks use to tell which picture was loaded.
QByteArray Bmp(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
}

// The title must match whole, the text only at its start. Without inicioTexto each message under
// the title counts, since every text starts with the empty string.
int Conta(const TMensagensRoteiro& msg, const QString& titulo, const QString& inicioTexto = {})
{
    int n = 0;
    for (const auto& d : msg.ditas)
        n += d.titulo == titulo && d.texto.startsWith(inicioTexto);
    return n;
}

// The main window made on a test installation with the model databases, the program's end
// watched instead of ending the test's own loop.
class Inicio : public ::testing::Test {
protected:
    // The order of these members matters: the window works on dm and dm on msg, and destruction
    // runs in reverse, so the window goes first and the installation last.
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
    std::unique_ptr<TfrmPrincipal> frm;
    int fim = kAindaRodando;

    // Only the databases are put in place here. The window is left to Cria, because some tests
    // must write files before the program starts.
    void SetUp() override { inst.CopiaBasesModelo(); }

    void Cria(const QStringList& args = {})
    {
        // To start again within a test, reset frm and then dm before calling this: assigning dm
        // first would destroy the old module while the old window still refers to it.
        fim = kAindaRodando;
        dm = std::make_unique<TDMPrincipal>(msg);
        frm = std::make_unique<TfrmPrincipal>(*dm);
        // Set before FormCreate, so that an end asked during the creation is noted as well.
        frm->FimDoPrograma = [this](int codigo) { fim = codigo; };
        // Keys pressed by earlier tests may still count as held: the show reads Ctrl.
        frm->winId();
        // windowHandle() is null until the native window exists; the winId() call above creates
        // it.
        QTest::keyRelease(frm->windowHandle(), Qt::Key_Control, Qt::NoModifier);
        // The first argument stands in the place of the program's path, as in argv; the test's own
        // follow it.
        frm->FormCreate(QStringList{QStringLiteral("/opt/quellox/Quellox")} + args);
    }
    // Shows the window and lets the start run until it is complete or the program ended.
    void MostraAteOFim()
    {
        frm->show();
        // Either outcome ends the wait, so callers check fim and bAberturaFinalizada to know which
        // one came. ASSERT leaves only this helper: after 30 seconds the failure is recorded and
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return frm->bAberturaFinalizada || fim != kAindaRodando; }, 30000));
    }
    void Sql(const QString& sql)
    {
        QSqlQuery q(dm->DBAUTO());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QVariant Valor(const QString& sql)
    {
        // A failed statement or an empty result gives an invalid QVariant, which reads as 0 or as
        // empty text.
        QSqlQuery q(dm->DBAUTO());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

} // namespace

TEST_F(Inicio, EveryStepIsLoggedInOrderAndAnOpeningLogRunEndsOnceTheStartIsComplete)
{
    // Written before the start, which reads it. The name is in mixed case here and in capitals in
    // CustomerCodeFromTheFileOrNoneAtAll; the code must be found under both.
    inst.Escreve(QStringLiteral("CodCli.txt"), "123\r\n");
    Cria({QStringLiteral("logabertura")});
    // Stand-ins for the launcher's buttons the built-in user may not use.
    for (const char* nome : {"BtnLogOff", "BtnUsrLog"}) {
        // The buttons must be in the panel before the show, because the start is expected to hide
        // them; they are looked up by these object names further down.
        auto* b = new QPushButton(frm->PnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        frm->PnlBotoes->layout()->addWidget(b);
    }
    // Set before the show, so that the address check of the start finds it and gives the notice
    // counted below.
    frm->StatusBar->bAlertaIP = true;
    MostraAteOFim();

    // Nobody closed the window: with logabertura the start asks for the end itself, with code 0,
    // once it is complete.
    EXPECT_EQ(fim, 0);
    EXPECT_TRUE(frm->bAberturaFinalizada);
    EXPECT_EQ(frm->iCodCliAdm, 123);
    EXPECT_EQ(frm->StatusBar->PnlCC->text(), QStringLiteral("CC: 123"));
    // A code typed later in the run (a backup sent to the maker) is the window's at once.
    TFrmConexaoMYSQL::GuardaCodCli(QStringLiteral(" 456 "));
    // The spaces around the code are dropped: " 456 " becomes 456 in the window, in the status bar
    // and in what LeCodCli reads back.
    EXPECT_EQ(frm->iCodCliAdm, 456);
    EXPECT_EQ(frm->StatusBar->PnlCC->text(), QStringLiteral("CC: 456"));
    EXPECT_EQ(TFrmConexaoMYSQL::LeCodCli(), 456);
    EXPECT_EQ(frm->StatusBar->PnlServidor->text(), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(QFileInfo(dm->sLocalEmail).absoluteFilePath(), QFileInfo(QDir(inst.Pasta()).filePath(QStringLiteral("email.eml"))).absoluteFilePath());
    EXPECT_TRUE(frm->findChild<QPushButton*>(QStringLiteral("BtnLogOff"))->isHidden());
    EXPECT_TRUE(frm->findChild<QPushButton*>(QStringLiteral("BtnUsrLog"))->isHidden());
    EXPECT_EQ(Conta(msg, QStringLiteral("Aviso"), QStringLiteral("O IP do arquivo de configuração difere")), 1);

    const QStringList passos = PassosDoLog(inst.Pasta());
    const QStringList esperados = {
        QStringLiteral("LOGIN [OK]"), QStringLiteral("CARREGA STORAGE"), QStringLiteral("CARREGA STORAGE [OK]"),
        QStringLiteral("CARREGA FUNDO LOCAL"), QStringLiteral("CARREGA FUNDO LOCAL [OK]"),
        QStringLiteral("DEFINIR CC CLIENTE"), QStringLiteral("DEFINIR CC CLIENTE [OK][123]"), QStringLiteral("TMSTART"),
        QStringLiteral("CRIA ACESSO RAPIDO"), QStringLiteral("CRIA ACESSO RAPIDO [OK]"), QStringLiteral("TMSHOW"),
        QStringLiteral("APAGA XML"), QStringLiteral("APAGA XML [OK]"), QStringLiteral("VERIFICAR IP ERRADO"),
        QStringLiteral("VERIFICAR IP ERRADO [OK]"), QStringLiteral("ABERTURA FINALIZADA [OK]")};
    // Starts at -1 so that the first search begins at index 0.
    int ultimo = -1;
    for (const QString& e : esperados) {
        // Each search begins after the step found before, so a step logged too early counts as
        // missing, while other steps may stand in between. A missing one gives -1 and fails the
        // check below; the max then keeps the last good place, and the remaining steps are still
        // compared from there.
        const int i = passos.indexOf(e, ultimo + 1);
        EXPECT_GT(i, ultimo) << "missing or out of order: " << e.toStdString();
        ultimo = std::max(ultimo, i);
    }
    // value() gives an empty string for an index out of range, so an empty log fails the
    // comparison instead of stopping the test run.
    EXPECT_EQ(passos.value(passos.size() - 1), QStringLiteral("ABERTURA FINALIZADA [OK]"));

    // The run ends by itself: its close asks nothing.
    const int ditas = msg.ditas.size();
    // No answer is prepared for a question, and the unchanged number of messages shows that none
    // was asked.
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(msg.ditas.size(), ditas);
}

TEST_F(Inicio, TheProgramRunOnItsOwnWithTheOpeningLogEndsAfterTheLastStep)
{
    QString saida;
    // FimDoPrograma is not replaced in this run, so the code 0 comes from the program's own end.
    // Its output is kept to be shown when the run fails or exceeds the minute.
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    const QStringList passos = PassosDoLog(inst.Pasta());
    EXPECT_TRUE(passos.contains(QStringLiteral("TMSHOW")));
    EXPECT_EQ(passos.value(passos.size() - 1), QStringLiteral("ABERTURA FINALIZADA [OK]"));
}

TEST_F(Inicio, AStartThatEndsAtTheFirstActivationShowsNothingAndClosesWithoutAQuestion)
{
    // Two ways to end before the show's steps: a database file of 8192 meaningless bytes ends with
    // 1, a run for the scripts only ends with 0. The second argument is a single word list joined
    // by "+".
    const struct {
        bool baseEstragada;
        const char* arg;
        int codigo;
    } casos[] = {{true, "logabertura", 1}, {false, "scriptsonly+logabertura", 0}};
    for (const auto& c : casos) {
        // A new installation for each turn, so the log read below holds the steps of this start
        // alone and the damaged file has no model database beside it.
        TTesteInstalacao propria;
        if (c.baseEstragada)
            propria.Escreve(QStringLiteral("ZAVOR.CDB"), QByteArray(8192, 'x'));
        else
            propria.CopiaBasesModelo();
        msg.ditas.clear();
        Cria({QString::fromLatin1(c.arg)});
        // Counted after Cria, which may itself report the damaged database; from the show on
        // nothing more may be told.
        const int ditasAntes = msg.ditas.size();
        MostraAteOFim();
        EXPECT_EQ(fim, c.codigo) << c.arg;
        EXPECT_FALSE(frm->bAberturaFinalizada) << c.arg;
        // Nothing of the show ran: its first step would have been logged.
        const QStringList passos = PassosDoLog(propria.Pasta());
        // Proves that the log was being written, so the steps absent below were really not run.
        EXPECT_TRUE(passos.contains(QStringLiteral("LOGIN [OK]"))) << c.arg;
        EXPECT_FALSE(passos.contains(QStringLiteral("CARREGA STORAGE"))) << c.arg;
        EXPECT_FALSE(passos.contains(QStringLiteral("TMSTART"))) << c.arg;
        EXPECT_TRUE(frm->close()) << c.arg;
        EXPECT_EQ(msg.ditas.size(), ditasAntes) << c.arg;
        // propria is destroyed at the end of the turn, while frm and dm belong to the fixture;
        // they are released first so that neither outlives its installation.
        frm.reset();
        dm.reset();
    }
}

TEST_F(Inicio, VehicleKindQuestionIsAskedOnlyWhileTheSettingSaysSo)
{
    Cria();
    // The model database comes with the question still pending.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CM_PERG_VEC FROM TAB_CON_FIG")).toString(), QStringLiteral("S"));
    // The choice and the answer are prepared before the show, since the question comes from a
    // timer while MostraAteOFim is waiting.
    msg.escolhasVec = {{.bLeves = true}};
    msg.respostas = {true}; // "Confirma a seleção?"
    MostraAteOFim();
    EXPECT_EQ(fim, kAindaRodando); // without the opening log the program goes on
    EXPECT_EQ(Conta(msg, QStringLiteral("CONFIGURAÇÕES INICIAIS")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CM_PERG_VEC FROM TAB_CON_FIG")).toString(), QStringLiteral("N"));

    // The next start does not ask again.
    frm.reset();
    dm.reset();
    msg.ditas.clear();
    // inst is still the same, so this start reads the N stored by the first one. No choice is
    // prepared for it.
    Cria();
    MostraAteOFim();
    EXPECT_EQ(Conta(msg, QStringLiteral("CONFIGURAÇÕES INICIAIS")), 0);
}

TEST_F(Inicio, BackgroundPictureShownSkippedWithCtrlOrDroppedWhenUnreadable)
{
    // A picture skipped with Ctrl is only not shown: no notice, and the file stays. An unreadable
    // one is also deleted and its path emptied, so the notice and the loss of the file go
    // together.
    const struct {
        const char* nome;
        QByteArray conteudo;
        bool ctrl;
        bool mostrada;
        bool aviso;
        bool arquivoFica;
    } casos[] = {
        {"valid picture", Bmp(64, 48), false, true, false, true},
        {"left Ctrl held", Bmp(64, 48), true, false, false, true},
        {"unreadable", QByteArray("isto nao e uma imagem"), false, false, true, false},
    };
    for (const auto& c : casos) {
        // Written again on each turn, as the rows need different contents. It ends in .bmp here
        // and is looked for with .BMP below, so the case of the name must not matter.
        inst.Escreve(QStringLiteral("IMG_FUNDO.bmp"), c.conteudo);
        msg.ditas.clear();
        Cria();
        // Set between the creation and the show. The path names no picture of the test: what is
        // loaded is the file in the installation, and this text is only expected to stay, or to be
        // emptied with an unreadable picture.
        frm->EdtImgFundo->setText(QStringLiteral("/algum/lugar/fundo.bmp"));
        // Pressed only after Cria, which releases the key, and before the show, which reads it.
        if (c.ctrl)
            QTest::keyPress(frm->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        MostraAteOFim();
        // Released at once, so that the key does not count as held in what follows.
        if (c.ctrl)
            QTest::keyRelease(frm->windowHandle(), Qt::Key_Control, Qt::NoModifier);
        // isHidden() tells the state of the widget itself, whatever its parents show. The title
        // label is the reverse of the picture: exactly one of the two is on the window.
        EXPECT_EQ(!frm->Imgfundo->isHidden(), c.mostrada) << c.nome;
        EXPECT_EQ(frm->lblFantasia->isHidden(), c.mostrada) << c.nome;
        if (c.mostrada)
            EXPECT_EQ(frm->Imgfundo->pixmap().size(), QSize(64, 48)) << c.nome;
        EXPECT_EQ(Conta(msg, QStringLiteral("Aviso"), kTextoFundo), c.aviso ? 1 : 0) << c.nome;
        EXPECT_EQ(frm->EdtImgFundo->text().isEmpty(), c.aviso) << c.nome;
        EXPECT_EQ(Instalacao::Existe(QStringLiteral("IMG_FUNDO.BMP")), c.arquivoFica) << c.nome;
        frm.reset();
        dm.reset();
    }
}

TEST(InicioFundo, ServerModeCopiesThePictureChosenInTheComposerOnlyWhenThereIsNone)
{
    TTesteBanco b;
    // Puts the background in server mode before TInicio is asked for the picture.
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PLA_NO_FUNDO = 'SERVIDOR'"));
    b.inst.Escreve(QStringLiteral("escolhida.bmp"), Bmp(30, 20));
    TfrmPrincipal::TInicio inicio(*b.dm);

    // The spaces around the path are dropped before the file is looked for.
    auto fundo = inicio.CarregaFundo(QStringLiteral("  ") + b.inst.Caminho(QStringLiteral("escolhida.bmp")) + QStringLiteral(" "));
    EXPECT_TRUE(fundo.bCopiou);
    EXPECT_FALSE(fundo.bFalhou);
    EXPECT_EQ(fundo.imagem.size(), QSize(30, 20));
    EXPECT_TRUE(Instalacao::Existe(QStringLiteral("IMG_FUNDO.BMP")));

    // The picture in place stays: a later choice is not copied over it.
    b.inst.Escreve(QStringLiteral("outra.bmp"), Bmp(10, 10));
    fundo = inicio.CarregaFundo(b.inst.Caminho(QStringLiteral("outra.bmp")));
    EXPECT_FALSE(fundo.bCopiou);
    // The size tells the files apart: 30 x 20 is still the first picture, not the 10 x 10 one just
    // chosen.
    EXPECT_EQ(fundo.imagem.size(), QSize(30, 20));

    // A choice that names no file leaves nothing behind and tells nothing.
    QFile::remove(b.inst.Caminho(QStringLiteral("IMG_FUNDO.BMP")));
    // The picture in place had to be removed first, otherwise it would be loaded and the missing
    // choice would never matter.
    fundo = inicio.CarregaFundo(b.inst.Caminho(QStringLiteral("sumiu.bmp")));
    EXPECT_FALSE(fundo.bCopiou);
    EXPECT_FALSE(fundo.bFalhou);
    EXPECT_TRUE(fundo.imagem.isNull());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST(InicioCodCli, CustomerCodeFromTheFileOrNoneAtAll)
{
    // Spaces and line ends around the number are accepted, as in " 77 \r\n", but the rest must be
    // a number as a whole: "12a" is not read as 12 nor "1 2" as 1. Anything else gives -1, which
    // the panel shows as dashes.
    const struct {
        const char* conteudo; // null: no file
        int codigo;
        const char* painel;
    } casos[] = {
        {nullptr, -1, "CC: ----"}, {"123", 123, "CC: 123"}, {" 77 \r\n", 77, "CC: 77"},
        {"12a", -1, "CC: ----"},   {"", -1, "CC: ----"},    {"1 2", -1, "CC: ----"},
    };
    for (const auto& c : casos) {
        // Made anew for each row, so the file written for one row is not there for the row without
        // a file.
        TTesteBanco b;
        if (c.conteudo)
            b.inst.Escreve(QStringLiteral("CODCLI.TXT"), c.conteudo);
        const int codigo = TfrmPrincipal::TInicio(*b.dm).LeCodCliAdm();
        EXPECT_EQ(codigo, c.codigo) << (c.conteudo ? c.conteudo : "(no file)");
        EXPECT_EQ(TfrmPrincipal::TInicio::TextoCC(codigo), QString::fromLatin1(c.painel));
    }
}

TEST(InicioArquivos, TemporaryXmlFilesOneToFiftyAreDeleted)
{
    TTesteBanco b;
    // Both ends of the range, 1 and 50, and a name in capitals.
    const char* apagados[] = {"temp[1].xml", "temp[50].xml", "TEMP[7].XML"};
    // The nearest names that must survive: the numbers just outside the range, a name without a
    // number, and one with a valid number but a longer ending, which shows that the whole name has
    // to match.
    const char* ficam[] = {"temp[0].xml", "temp[51].xml", "temp.xml", "temp[2].xml.bak"};
    for (const char* n : apagados)
        b.inst.Escreve(QString::fromLatin1(n), "<x/>");
    for (const char* n : ficam)
        b.inst.Escreve(QString::fromLatin1(n), "<x/>");
    TfrmPrincipal::TInicio(*b.dm).ApagaTempXml();
    for (const char* n : apagados)
        EXPECT_FALSE(QFile::exists(b.inst.Caminho(QString::fromLatin1(n)))) << n;
    for (const char* n : ficam)
        EXPECT_TRUE(QFile::exists(b.inst.Caminho(QString::fromLatin1(n)))) << n;
}

TEST_F(Inicio, ScreenResolutionNoticeAndTheBorderlessLayoutAt768)
{
    // One side too small is enough for the notice: 1023 x 900 fails by the width and 1280 x 720 by
    // the height. Exactly 1024 x 768 is sufficient, so it gives no notice, but it is the one size
    // here that takes the border away and sets bMostraSair.
    const struct {
        QSize tela;
        bool aviso;
        bool semBorda;
    } casos[] = {
        {{800, 600}, true, false},
        {{1023, 900}, true, false},
        {{1280, 720}, true, false},
        {{1280, 1024}, false, false},
        {{1024, 768}, false, true},
    };
    for (const auto& c : casos) {
        msg.ditas.clear();
        Cria();
        // The size is passed in, so the result does not depend on the screen the tests run on.
        frm->AjustaResolucao(c.tela);
        EXPECT_EQ(Conta(msg, QStringLiteral("Aviso"), QStringLiteral("A resolução da tela recomendada")), c.aviso ? 1 : 0)
            << c.tela.width() << "x" << c.tela.height();
        EXPECT_EQ(frm->bMostraSair, c.semBorda);
        EXPECT_EQ(bool(frm->windowFlags() & Qt::FramelessWindowHint), c.semBorda);
        frm.reset();
        dm.reset();
    }
    Cria();
    frm->AjustaResolucao({800, 600});
    // ditas was last cleared for the 1024 x 768 row, so this count also covers that row having
    // told nothing.
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_EQ(msg.ditas[0].tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(msg.ditas[0].texto,
              QStringLiteral("A resolução da tela recomendada para uso do sistema é de no mínimo: 1024 x 768 .\r"
                             "A resolução atual do seu sistema é de 800X600\r"
                             "Pode ser que alguns botões ou campos do sistema não fiquem visíveis.\r"
                             "Para ter acesso a todos os botões e campos configure seu monitor para resolução para no mínimo: 1024 x 768"));
}

TEST(InicioIP, WrongAddressWarningUnlessSilencedByIpokIni)
{
    // With a host the notice carries a link built on it and another title; without one it sends
    // the user to the support. IPOK.INI silences it even when the alert is on, and without the
    // alert there is nothing to tell.
    const struct {
        bool alerta;
        bool ipok;
        const char* host;
        const char* titulo; // null: no warning
        const char* trecho;
    } casos[] = {
        {true, false, "", "Aviso", "Entre em contato com o suporte Zavor."},
        {true, false, "suporte.exemplo.com.br", "PROBLEMA COM IP",
         "<a href=\"http://suporte.exemplo.com.br/chat/NovoChat/areaonline/mostrasolu.php?cod=529\">solução(clique aqui)</a>"},
        {true, true, "", nullptr, ""},
        {false, false, "", nullptr, ""},
    };
    for (const auto& c : casos) {
        TTesteBanco b;
        // The file is written without giving any content: being there is what counts.
        if (c.ipok)
            b.inst.Escreve(QStringLiteral("IPOK.INI"));
        // Must be stored before VerificaIP, which takes the title and the text from it.
        Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), QString::fromLatin1(c.host));
        TfrmPrincipal::TInicio(*b.dm).VerificaIP(c.alerta);
        if (!c.titulo) {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << c.alerta << c.ipok;
            // Rows without a warning stop here, as the checks below read the first message.
            continue;
        }
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.host;
        EXPECT_EQ(b.msg.ditas[0].titulo, QString::fromLatin1(c.titulo));
        EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QStringLiteral("O IP do arquivo de configuração difere do IP do computador.")));
        EXPECT_TRUE(b.msg.ditas[0].texto.contains(QString::fromUtf8(c.trecho))) << b.msg.ditas[0].texto.toStdString();
    }
}

TEST_F(Inicio, ClosingAsksNoKeepsTheWindowYesKeepsTheAppearanceAndLeavesTheLoggedList)
{
    Cria();
    MostraAteOFim();
    // Enters this run in the list of logged users, so that there is a row for the close to remove.
    dm->SinalLog();
    ASSERT_GT(dm->iCodLog, 0);
    // Built now, while iCodLog belongs to this dm, and run three times: before the close, after No
    // and after Yes.
    const QString linhaLogado = QStringLiteral("SELECT COUNT(*) FROM TAB_LOG_ADO WHERE CM_COD_LOG = ") + QString::number(dm->iCodLog);
    ASSERT_EQ(Valor(linhaLogado).toInt(), 1);
    msg.ditas.clear();

    msg.respostas = {false};
    // close() gives false when the window refuses the event, which is what No must lead to: the
    // window stays, the end is not asked and the logged row remains.
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_EQ(msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(msg.ditas[0].titulo, QStringLiteral("Pergunta "));
    EXPECT_EQ(msg.ditas[0].texto, QStringLiteral("Deseja finalizar o Sistema?"));
    EXPECT_EQ(fim, kAindaRodando);
    EXPECT_EQ(Valor(linhaLogado).toInt(), 1);

    // A font unlike the usual one, set before the accepted close, so that finding it after the
    // next start can only come from what the close stored.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(40);
    f.setBold(true);
    frm->lblFantasia->setFont(f);
    msg.respostas = {true};
    // No backup this month: the advice shows once, modal over the main window, before the end.
    QString aviso;
    // The timer has to be started before close(), which does not return while the advice is open.
    // It fires inside the advice's own event loop, copies the text and accepts the window, and
    // this lets close() go on.
    QTimer::singleShot(200, [&] {
        if (auto* infos = QApplication::activeModalWidget(); infos && infos->objectName() == QLatin1String("FrmInfos")) {
            if (auto* memo = infos->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                aviso = memo->toPlainText();
            static_cast<QDialog*>(infos)->accept();
        }
    });
    EXPECT_TRUE(frm->close());
    // aviso is filled only by the timer, so this also proves that the advice was on the screen.
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("IMPORTANTE\n")));
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("você não tiver backup você perderá todas as suas informações")));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(fim, 0);
    EXPECT_EQ(Valor(linhaLogado).toInt(), 0);
    // The next start shows the title as it was left.
    frm.reset();
    dm.reset();
    // The same installation is opened again, so the font below is read from the storage.
    Cria();
    MostraAteOFim();
    EXPECT_EQ(frm->lblFantasia->font().pointSize(), 40);
    EXPECT_TRUE(frm->lblFantasia->font().bold());
}
