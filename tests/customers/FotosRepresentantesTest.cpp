// Customer and representative photos as files beside the executable (replaced only once the new
// file is whole and reads back, the kind told by the content), the camera simulator's frame as
// the photo, the photo box of the customer register driven offscreen, and the capture-device
// picker.
#include "customers/CadDigital.h"
#include "customers/FotoCli.h"
#include "customers/FrmCadDigital.h"
#include "customers/FrmCadUserCli.h"
#include "customers/Representantes.h"
#include "pickers/FrmSelcionaDispositivo.h"
#include "pickers/LocCli.h"
#include "customers/PainelFotoCli.h"
#include "platform/Camera.h"
#include "platform/LeitorDigital.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <QSqlError>

namespace {

// A single flat colour lets one sampled pixel stand for the whole picture, and JPEG compression
// barely shifts it.
QImage lisa(const QColor& cor, const QSize& tamanho = QSize(40, 50))
{
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

// Encodes in memory with the writer named by formato, so the kind of the bytes is settled here and
// the file name they are saved under later can disagree with it. The buffer must be open for
// writing before save, and it fills bytes directly.
QByteArray codifica(const QImage& imagem, const char* formato)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, formato);
    return bytes;
}

// The kind of picture a file holds, by its content.
QByteArray formatoDe(const QString& caminho)
{
    QImageReader r(caminho);
    // By default the reader tries the file's suffix first. Going by the content alone is what lets
    // a test catch a JPEG stored under a .bmp name.
    r.setDecideFormatFromContent(true);
    return r.format();
}

// For the default 40 x 50 picture this is pixel (20, 25). A picture that failed to load gives an
// invalid colour whose red reads 0, so comparing it with Qt::red fails instead of passing by
// chance.
QColor centro(const QImage& i)
{
    return i.pixelColor(i.width() / 2, i.height() / 2);
}

// JPEG is lossy, so a red that went through it need not come back as exactly 255,0,0. A margin
// below 40 on each channel absorbs that, while red and blue stay 255 apart on two channels and
// can't be confused.
bool parecida(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

class Fotos : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so b is constructed again each time.
    // Tests that expect an empty photo folder or a first key of 1 depend on that.
    TTesteBanco b;

    QString foto(const char* nome) const { return b.inst.Caminho(QStringLiteral("Fotos_Clientes/") + QString::fromLatin1(nome)); }
    void grava(const char* relativo, const QByteArray& conteudo) const { b.inst.Escreve(QString::fromLatin1(relativo), conteudo); }
    // Lists folders as well as files, so a leftover scratch entry of either kind shows up in a
    // comparison. The order is by name, which puts 25.bmp before 25.jpg, and a missing folder
    // gives an empty list.
    QStringList arquivos(const QString& pasta = QStringLiteral("Fotos_Clientes")) const
    {
        return QDir(b.inst.Caminho(pasta)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The default empty path plays a user who closes the file dialog without picking anything.
    // With salvo false the customer record counts as having unsaved changes.
    TAcoesFoto acoes(int codigo, const QString& escolhido = {}, bool salvo = true)
    {
        TAcoesFoto a(*b.dm, TAcoesFoto::TDono::Cliente, codigo, salvo);
        // The path is captured by value because the returned object outlives this function's
        // parameter.
        a.EscolheArquivo = [escolhido] { return escolhido; };
        return a;
    }
};

// ---- picking a file ----------------------------------------------------------------------------

struct CasoArquivo {
    const char* escolhido;     // name of the picked file
    const char* formato;       // what it really holds
    const char* antigas;       // photos already there, "bmp", "jpg", "bmp+jpg" or ""
    // Names in alphabetical order joined by commas, the way the test joins what arquivos returns,
    // for example "25.bmp,25.jpg".
    const char* resultado;     // files of the folder afterwards
    // Spelled as Qt's reader reports it: "jpeg", although the same kind is written with "JPG".
    const char* formatoFinal;  // the kind the photo in use holds
};

// Fotos already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FotosArquivo : public Fotos, public ::testing::WithParamInterface<CasoArquivo> {};

TEST_P(FotosArquivo, FicaComONomeQueOConteudoDiz)
{
    const CasoArquivo c = GetParam();
    const QString antigas = QString::fromLatin1(c.antigas);
    // Two separate checks, so "bmp+jpg" creates both files. The old photos are blue and the new
    // one is red, which tells later whose picture is shown.
    if (antigas.contains(QLatin1String("bmp")))
        grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::blue), "BMP"));
    if (antigas.contains(QLatin1String("jpg")))
        grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    const QString origem = b.inst.Caminho(QString::fromLatin1(c.escolhido));
    // The name and the content come from different fields of the case. "retrato.jpg" with "BMP"
    // writes a bitmap under a JPEG's name and must end as 25.bmp.
    b.inst.Escreve(QString::fromLatin1(c.escolhido), codifica(lisa(Qt::red), c.formato));
    // The yes answers the replacement question. Where the case has no old photo that question
    // isn't asked and the answer stays unused.
    b.msg.respostas = {true};

    EXPECT_TRUE(acoes(25, origem).SelecionaFoto());

    EXPECT_EQ(arquivos().join(QLatin1Char(',')), QString::fromLatin1(c.resultado));
    // Looks the photo up from the folder again instead of trusting the name just written, so an
    // old file that still took precedence would be found here and show blue.
    const TFotoCli f(TFotoCli::kPastaClientes, 25);
    EXPECT_EQ(formatoDe(f.Arquivo()), QByteArray(c.formatoFinal));
    EXPECT_TRUE(parecida(centro(f.Imagem()), Qt::red));
    EXPECT_TRUE(b.msg.Textos().contains(s("Foto selecionada com sucesso.")));
    // An equality of two conditions: the question must appear when an old photo exists and must be
    // absent when none does.
    EXPECT_EQ(b.msg.Textos().contains(s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?")), !antigas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FotosArquivo,
    ::testing::Values(
        // A JPEG with a bitmap's name is a .jpg photo: kept as .bmp it would never load back.
        CasoArquivo{"FOTO.bmp", "JPG", "", "25.jpg", "jpeg"},
        CasoArquivo{"FOTO.BMP", "JPG", "", "25.jpg", "jpeg"},
        CasoArquivo{"retrato.bmp", "BMP", "", "25.bmp", "bmp"},
        // A bitmap under a JPEG's name is still a bitmap.
        CasoArquivo{"retrato.jpg", "BMP", "", "25.bmp", "bmp"},
        CasoArquivo{"retrato.jpeg", "JPG", "", "25.jpg", "jpeg"},
        // Another kind of picture becomes a real JPEG.
        CasoArquivo{"retrato.jpg", "PNG", "", "25.jpg", "jpeg"},
        // The old photo of the other ending goes, so the new one is the one shown.
        CasoArquivo{"retrato.jpg", "JPG", "bmp", "25.jpg", "jpeg"},
        CasoArquivo{"retrato.bmp", "BMP", "jpg", "25.bmp", "bmp"},
        CasoArquivo{"retrato.bmp", "BMP", "bmp+jpg", "25.bmp,25.jpg", "bmp"},
        CasoArquivo{"retrato.jpg", "JPG", "bmp+jpg", "25.jpg", "jpeg"}));

TEST_F(Fotos, UmaCopiaQueFalhaGuardaAFotoAntiga)
{
    // The bytes are kept, not just the picture, so the later comparison also notices an old file
    // that was rewritten with the same image.
    const QByteArray antiga = codifica(lisa(Qt::blue), "BMP");
    grava("Fotos_Clientes/25.bmp", antiga);
    // Not a picture at all.
    b.inst.Escreve(QStringLiteral("lixo.jpg"), QByteArray("isto não é uma foto"));
    // A picture whose place cannot be written: a folder stands where 25.jpg would go.
    QDir().mkpath(foto("25.jpg/ocupado"));
    // This one is a valid JPEG, so it gets past the reading and fails at the writing. The folder
    // in its way has a subfolder inside, so a plain removal of an empty directory wouldn't clear
    // it.
    b.inst.Escreve(QStringLiteral("nova.jpg"), codifica(lisa(Qt::red), "JPG"));

    // The two names fail at different stages, the first when the content is read and the second
    // when the file is put in place. Both must leave 25.bmp as it was.
    for (const char* escolhido : {"lixo.jpg", "nova.jpg"}) {
        // Cleared in each round, so that last() below can't pick up the message of the round
        // before.
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(acoes(25, b.inst.Caminho(QString::fromLatin1(escolhido))).SelecionaFoto()) << escolhido;
        EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível selecionar a foto. Tente novamente.")) << escolhido;
        QFile f(foto("25.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The final listing after this loop still names 25.jpg. That entry is the blocking folder,
        // not a photo.
        EXPECT_EQ(f.readAll(), antiga) << escolhido;
    }
    // No scratch file is left behind.
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("25.bmp"), QStringLiteral("25.jpg")}));
}

TEST_F(Fotos, RecusasEPerguntasDaEscolha)
{
    grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    b.inst.Escreve(QStringLiteral("nova.bmp"), codifica(lisa(Qt::red), "BMP"));
    const QString nova = b.inst.Caminho(QStringLiteral("nova.bmp"));

    // Customer 25 already has a photo, yet just one message is expected. The unsaved record
    // therefore has to be refused before the replacement question comes up.
    EXPECT_FALSE(acoes(25, nova, false).SelecionaFoto());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")});

    b.msg.ditas.clear();
    b.msg.respostas = {false};
    // Answering no ends the attempt quietly. No notice follows the question, even though a valid
    // new.bmp path was ready.
    EXPECT_FALSE(acoes(25, nova).SelecionaFoto());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?")});

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    // The replacement is agreed to but no file is picked. The old photo may therefore not be
    // removed at the moment of the yes, and the listing below checks that 25.jpg is still there.
    EXPECT_FALSE(acoes(25, QString()).SelecionaFoto());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma foto foi selecionada."));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
}

TEST_F(Fotos, FotoRecebidaDoCelularEApagadaDepoisDeCopiada)
{
    b.inst.Escreve(QStringLiteral("recebida.jpg"), codifica(lisa(Qt::red), "JPG"));
    const QString recebida = b.inst.Caminho(QStringLiteral("recebida.jpg"));
    // No picked file is given, because the path comes from RecebeDoCelular. Customer 25 has no
    // photo yet, so no answer needs to be queued.
    TAcoesFoto a = acoes(25);
    a.RecebeDoCelular = [recebida] { return recebida; };
    EXPECT_TRUE(a.CapturaPeloCelular());
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
    // The received file is a temporary one, so it must go once the copy is in the customer's
    // folder.
    EXPECT_FALSE(QFile::exists(recebida));
}

// ---- the camera --------------------------------------------------------------------------------

TEST_F(Fotos, OQuadroDaCameraViraAFotoBmpEApagaAJpg)
{
    grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    TCameraSimulada camera;
    // With a single device there is nothing to choose, so no EscolheDispositivo is needed here.
    camera.sDispositivos = {QStringLiteral("USB Camera")};
    // Taken in order: the first yes replaces the existing JPG, the second takes the photo.
    b.msg.respostas = {true, true};
    TAcoesFoto a = acoes(25);
    QList<bool> video;
    // Records each switch of the live picture, so the test can check the order as well as the
    // final state.
    a.MostraVideo = [&](bool v) { video << v; };

    EXPECT_TRUE(a.CapturaWebcam(camera, nullptr));

    // An existing .jpg gets its own wording, which warns that the file will be deleted. The cases
    // further down, which start with a .bmp, expect the shorter question.
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Esse cliente já possui uma foto(JPG) cadastrada. Caso você tire outra, a foto(JPG) será "
                                             "excluída. Deseja substituir a foto?"),
                                           s("Verifique o posicionamento do Cliente em frente à câmera.\r\nTirar a foto?.")}));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.bmp")});
    const QImage gravada = TFotoCli(TFotoCli::kPastaClientes, 25).Imagem();
    // BMP loses nothing, so the stored frame can be compared exactly. The conversion is needed
    // because QImage's == also compares the pixel format, and a loaded file may come back in
    // another one.
    EXPECT_EQ(gravada.convertToFormat(QImage::Format_RGB32), TCameraSimulada::ImagemTeste());
    EXPECT_EQ(camera.iCapturas, 2);
    EXPECT_FALSE(camera.Aberta());
    // On for the preview and off again at the end, so the box isn't left on a dead picture.
    EXPECT_EQ(video, QList<bool>({true, false}));
}

struct CasoCamera {
    const char* nome;
    QStringList dispositivos;
    // Any other value is the index handed back by the picker, with -1 for a cancelled choice.
    int escolha;             // what the picker answers (-2: the picker must not open)
    // Left empty where the run must end before a question is asked.
    QList<bool> respostas;
    bool bFalhaAbre;
    QStringList ditas;       // notices and questions, in order
    int aberto;              // the device started (-1 none)
};

class FotosCamera : public Fotos, public ::testing::WithParamInterface<CasoCamera> {};

TEST_P(FotosCamera, CadaFalhaLiberaACameraESemFoto)
{
    const CasoCamera c = GetParam();
    // The blue photo serves twice: it triggers the replacement question, and it shows whether the
    // file was changed.
    grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::blue), "BMP"));
    TCameraSimulada camera;
    camera.sDispositivos = c.dispositivos;
    camera.bFalhaAbre = c.bFalhaAbre;
    b.msg.respostas = c.respostas;
    TAcoesFoto a = acoes(25);
    bool abriuSeletor = false;
    // Captures by reference, which holds because the picker is called inside CapturaWebcam, while
    // these locals are alive. It also checks that the names arrive in the device order, since the
    // answer is a position in that list.
    a.EscolheDispositivo = [&](const QStringList& nomes) {
        abriuSeletor = true;
        EXPECT_EQ(nomes, c.dispositivos);
        return c.escolha;
    };

    const bool tirou = a.CapturaWebcam(camera, nullptr);

    EXPECT_EQ(b.msg.Textos(), c.ditas) << c.nome;
    // -2 is kept apart from -1 because a cancelled picker did open, while with no device or just
    // one it must not.
    EXPECT_EQ(abriuSeletor, c.escolha != -2) << c.nome;
    EXPECT_EQ(camera.iUltimoAberto, c.aberto) << c.nome;
    // Checked in the successful cases too: however the attempt ends, the device must be free for
    // another program or a later try.
    EXPECT_FALSE(camera.Aberta()) << c.nome;
    const bool trocada = TFotoCli(TFotoCli::kPastaClientes, 25).Imagem().convertToFormat(QImage::Format_RGB32)
                         == TCameraSimulada::ImagemTeste();
    // The return value and the file must agree. Reporting success with the blue photo still there
    // fails, and so does a changed photo reported as false.
    EXPECT_EQ(tirou, trocada) << c.nome;
}

// These texts are compared whole with what was shown, so a change of punctuation or line break in
// the messages has to be made here as well.
const QString kSubstitui = QString::fromUtf8("Esse cliente já possui uma foto cadastrada. Deseja substituí-la?");
const QString kPosicao = QString::fromUtf8("Verifique o posicionamento do Cliente em frente à câmera.\r\nTirar a foto?.");
const QString kNaoLocaliza = QString::fromUtf8("Não foi possível localizar a câmera.");

// The last column shows the order of the steps. In "não substitui" device 0 was started although
// the answer is no, so the camera opens before the replacement question. In "não abre" the start
// fails, no question follows and the index stays -1. With no device at all there are two notices,
// one for the empty list and one for the failed search.
INSTANTIATE_TEST_SUITE_P(
    Casos, FotosCamera,
    ::testing::Values(
        CasoCamera{"nenhuma", {}, -2, {}, false, {QString::fromUtf8("Nenhuma câmera encontrada."), kNaoLocaliza}, -1},
        CasoCamera{"seletor cancelado", {"A", "B"}, -1, {}, false, {kNaoLocaliza}, -1},
        CasoCamera{"segunda escolhida", {"A", "B"}, 1, {true, true}, false, {kSubstitui, kPosicao}, 1},
        CasoCamera{"uma sem seletor", {"A"}, -2, {true, true}, false, {kSubstitui, kPosicao}, 0},
        CasoCamera{"não substitui", {"A"}, -2, {false}, false, {kSubstitui}, 0},
        CasoCamera{"não tira", {"A"}, -2, {true, false}, false, {kSubstitui, kPosicao}, 0},
        CasoCamera{"não abre", {"A"}, -2, {}, true, {kNaoLocaliza}, -1}));

// ---- the photo box of the customer register ----------------------------------------------------

TEST_F(Fotos, PainelMostraABmpApagaEMostraAJpg)
{
    // Both kinds are present in different colours, so the colour on screen tells which file was
    // loaded.
    grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::red), "BMP"));
    grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    // Declared before the panel that receives its address, so it is destroyed after it.
    TCameraSimulada camera;
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    auto* pilha = painel.findChild<QStackedWidget*>(QStringLiteral("PnlFoto"));
    auto* imagem = painel.findChild<QLabel*>(QStringLiteral("Imgcli"));
    ASSERT_TRUE(pilha && imagem);
    // Before a customer is shown the box must already be on its placeholder page.
    EXPECT_EQ(pilha->currentWidget()->objectName(), QStringLiteral("imgnotfound"));

    painel.MostraCliente(25);
    EXPECT_EQ(pilha->currentWidget(), imagem);
    // Red means the .bmp was preferred over the .jpg of the same customer.
    EXPECT_TRUE(parecida(centro(imagem->pixmap().toImage()), Qt::red));

    auto* excluir = painel.findChild<QAction*>(QStringLiteral("ExcluirFoto"));
    ASSERT_TRUE(excluir);
    // The answer has to be queued first, because trigger runs the whole action, question included,
    // before it returns.
    b.msg.respostas = {true};
    excluir->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Deseja apagar a foto desse cliente"), s("Foto apagada com sucesso.")}));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
    // MostraCliente isn't called again, so the action itself must reload the box. With the .bmp
    // gone it falls back to the blue .jpg.
    EXPECT_TRUE(parecida(centro(imagem->pixmap().toImage()), Qt::blue));

    b.msg.ditas.clear();
    // With just 25.jpg left and a no waiting as answer, the attempt must end in the notice below
    // and leave the file alone.
    b.msg.respostas = {false};
    excluir->trigger();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma foto para ser excluída."));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});

    painel.MostraCliente(0); // a new customer
    EXPECT_EQ(pilha->currentWidget()->objectName(), QStringLiteral("imgnotfound"));
}

TEST_F(Fotos, PainelLigaAWebcamSoComCameraEPedeOClienteSalvo)
{
    TCameraSimulada camera;
    TPainelFotoCli semCamera(*b.dm, nullptr, &camera);
    // The panel looks for devices while it is built, so with an empty list the action starts out
    // disabled.
    EXPECT_FALSE(semCamera.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"))->isEnabled());

    camera.sDispositivos = {QStringLiteral("USB Camera")};
    // A second panel is built after the device is added, to see the enabled state come from
    // construction alone, without a call to PreparaCamera.
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    auto* webcam = painel.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"));
    EXPECT_TRUE(webcam->isEnabled());
    // The device is still listed, so this shows that bFoto alone is enough to turn the action off.
    // The change takes effect at the next PreparaCamera, which has to be called again in both
    // directions.
    b.dm->bFoto = false; // the camera layer could not be made
    painel.PreparaCamera();
    EXPECT_FALSE(webcam->isEnabled());
    b.dm->bFoto = true;
    painel.PreparaCamera();
    EXPECT_TRUE(webcam->isEnabled());

    painel.MostraCliente(25);
    // Other tests take photos after MostraCliente without calling DefineSalvo, so the unsaved
    // state must be set explicitly, and after the customer is shown.
    painel.DefineSalvo(false);
    webcam->trigger();
    painel.findChild<QAction*>(QStringLiteral("SelecionarFoto"))->trigger();
    painel.findChild<QAction*>(QStringLiteral("CapturarPeloCelular"))->trigger();
    painel.findChild<QAction*>(QStringLiteral("ExcluirFoto"))->trigger();
    // One refusal for each of the four triggers, in the same order. The webcam has its own wording
    // and the other three share one.
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Salve as alterações no CADASTRO DE CLIENTES antes de cadastrar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")}));
    // Still -1, so the refusal came before any device was started.
    EXPECT_EQ(camera.iUltimoAberto, -1);

    // Saved: the frame becomes the photo and the box shows it.
    painel.DefineSalvo(true);
    b.msg.ditas.clear();
    // One answer is enough. Customer 25 has no photo, so the question about the position is the
    // only one.
    b.msg.respostas = {true};
    webcam->trigger();
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.bmp")});
    EXPECT_EQ(painel.findChild<QStackedWidget*>(QStringLiteral("PnlFoto"))->currentWidget()->objectName(), QStringLiteral("Imgcli"));
}

// A camera whose window loses the focus (a question over it) just before the frame is taken.
struct TCameraForaDeFoco : TCameraSimulada {
    // Runs inside Captura, so a test can act at the moment when the camera is open and the frame
    // not yet taken.
    std::function<void()> antes;
    QImage Captura() override
    {
        // Calling an empty std::function throws, and the test below empties the hook once the
        // photo is taken.
        if (antes)
            antes();
        return TCameraSimulada::Captura();
    }
};

TEST_F(Fotos, SairDeFocoDuranteACapturaNaoParaACamera)
{
    TCameraForaDeFoco camera;
    camera.sDispositivos = {QStringLiteral("USB Camera")};
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    // Set after the panel exists, because the hook calls back into it. If LiberaCamera closed the
    // camera at this point, the capture would lose its device and no 25.bmp would be written.
    camera.antes = [&] { painel.LiberaCamera(); }; // what the register does when it is deactivated
    painel.MostraCliente(25);
    b.msg.respostas = {true};
    painel.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"))->trigger();
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.bmp")});
    EXPECT_FALSE(camera.Aberta()); // let go once the photo was taken
    camera.antes = {};
    painel.LiberaCamera();
    // There were three occasions to let go: the call during the capture, the end of the capture
    // and the call just above. Together they may count as one release.
    EXPECT_EQ(camera.iLiberacoes, 1);
}

// No phone window is registered in this test, so the action must end in a single notice with no
// file written.
TEST_F(Fotos, SemAJanelaDoCelularUmAvisoENadaMuda)
{
    Janelas::TEscopo escopo;
    TCameraSimulada camera;
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    painel.MostraCliente(25);
    painel.findChild<QAction*>(QStringLiteral("CapturarPeloCelular"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A captura de fotos pelo celular ainda não está disponível nesta versão.")});
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(Fotos, JanelaDoCelularRegistradaEntregaAFoto)
{
    grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::blue), "BMP"));
    b.inst.Escreve(QStringLiteral("PDFTEMP/recebida.jpg"), codifica(lisa(Qt::red), "JPG"));
    const QString recebida = b.inst.Caminho(QStringLiteral("PDFTEMP/recebida.jpg"));
    // The phone window leaves the received file in the main module and closes.
    Janelas::TRegistro celular(QStringLiteral("TFrmFotoPeloCelular"), [recebida](TDMPrincipal& p, QWidget* pai) {
        auto* d = new QDialog(pai);
        // The timer fires once events are processed, which is when the dialog is already waiting
        // for its result. Passing d as context drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, d, [d, &p, recebida] {
            // The path must be stored before accept, because accept ends the wait and the caller
            // then reads the property.
            p.setProperty("sFotoUsada", recebida);
            d->accept();
        });
        return d;
    });
    b.dm->setProperty("sFotoUsada", QStringLiteral("/antiga/foto.jpg")); // cleared before the window opens
    TCameraSimulada camera;
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    painel.MostraCliente(25);
    b.msg.respostas = {true};
    // Doesn't return until the window has closed and the copy is finished, so the checks below
    // need no waiting.
    painel.findChild<QAction*>(QStringLiteral("CapturarPeloCelular"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?"),
                                           s("Foto selecionada com sucesso.")}));
    // The received file is a JPEG, so it becomes 25.jpg and the old 25.bmp has to go, or it would
    // still be the one shown.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
    EXPECT_FALSE(QFile::exists(recebida));
    // Nothing asks the panel to reload, so red here shows that it refreshed itself after the
    // phone's photo.
    EXPECT_TRUE(parecida(centro(painel.findChild<QLabel*>(QStringLiteral("Imgcli"))->pixmap().toImage()), Qt::red));
}

// ---- the capture-device picker -----------------------------------------------------------------

TEST_F(Fotos, SeletorRecusaSemEscolhaEDevolveAPosicao)
{
    // Each flag is set by name as a property, and the window must behave the same under all four.
    for (const char* modo : {"bCli", "bRep", "bPeca", "bProf"}) {
        // 7 is neither -1 nor a position in a list of two, so reading -1 further down proves the
        // window reset the variable. It is declared before the window, which keeps a pointer to it
        // in use until the choice.
        int iDisptv = 7;
        TFrmSelcionaDispositivo frm(*b.dm);
        frm.setProperty(modo, true);
        frm.DefineDispositivos({QStringLiteral("Camera A"), QStringLiteral("Camera B")}, &iDisptv);
        frm.show();
        EXPECT_EQ(iDisptv, -1) << modo; // none chosen yet
        b.msg.ditas.clear();
        // Selecting without a choice must give a notice and leave the window open. The index stays
        // unset, so the caller can't mistake it for device 0.
        frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione um dispositivo antes de continuar.")}) << modo;
        EXPECT_TRUE(frm.isVisible()) << modo;

        auto* lista = frm.findChild<QComboBox*>(QStringLiteral("CmbDevices"));
        ASSERT_EQ(lista->count(), 2);
        // Qt emits activated when the user picks an entry, not when code changes the current
        // index, so the signal is sent by hand to play a real choice.
        emit lista->activated(1);
        frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
        EXPECT_EQ(frm.result(), QDialog::Accepted) << modo;
        EXPECT_EQ(iDisptv, 1) << modo;
    }
}

TEST_F(Fotos, SeletorModalFechadoSemEscolhaNaoDaDispositivo)
{
    // Escolhe blocks in its own event loop, so the reaction has to be scheduled before the call.
    // It then runs while the window is open.
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->reject();
    });
    EXPECT_EQ(TFrmSelcionaDispositivo::Escolhe(*b.dm, nullptr, {QStringLiteral("A"), QStringLiteral("B")}, "bCli"), -1);
    QTimer::singleShot(0, [] {
        auto* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        // Position 0 is the smallest valid answer, so a test for "greater than zero" in place of
        // "not -1" would show up here.
        emit w->findChild<QComboBox*>(QStringLiteral("CmbDevices"))->activated(0);
        w->findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
    });
    EXPECT_EQ(TFrmSelcionaDispositivo::Escolhe(*b.dm, nullptr, {QStringLiteral("A"), QStringLiteral("B")}, "bRep"), 0);
}

// ---- representatives ---------------------------------------------------------------------------

class Representantes : public Fotos {
protected:
    // Two customers are needed to check that one never sees the other's representatives. Turning
    // off both CPF settings keeps saving silent, so tests that count messages see just their own.
    void SetUp() override
    {
        cliente(40, "OFICINA DO ZÉ");
        cliente(41, "OUTRO CLIENTE");
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_VAL_CPF = 'False', CM_INF_CPF = 'False'"));
    }
    void cliente(int codigo, const char* nome)
    {
        QSqlQuery q(b.dm->DBAUTO());
        // Bound values carry the accented names unchanged and need no quoting.
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (?, ?)"));
        q.addBindValue(codigo);
        q.addBindValue(s(nome));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Returns the key that Salva writes into the record. EXPECT is used because the ASSERT macros
    // can't stand in a function that returns a value; after a refusal the result would be -1.
    int novo(int cli, const char* nome, const char* cpf = "", const char* depto = "")
    {
        TRepresentante r;
        r.sNome = s(nome);
        r.sCpf = s(cpf);
        r.sDepto = s(depto);
        EXPECT_TRUE(TRepresentantes(*b.dm, cli).Salva(r)) << nome;
        return r.iCodRep;
    }
    QString campo(int rep, const char* coluna)
    {
        // A column name can't be a bound value, so it is placed in the SQL text. The callers pass
        // fixed names.
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_REP WHERE CM_COD_REP = %2").arg(QString::fromLatin1(coluna)).arg(rep)).toString();
    }
    QStringList nomes(const QList<TRepresentante>& l)
    {
        QStringList r;
        for (const auto& x : l)
            r << x.sNome;
        return r;
    }
};

TEST_F(Representantes, SalvaComChaveDaTabelaInteiraEOsCamposNormalizados)
{
    TRepresentante r;
    // The spaces at both ends and the lower case are deliberate: the stored name below is trimmed
    // and in capitals.
    r.sNome = s("  maria da silva ");
    r.sCpf = s("529.982.247-25");
    r.sTel = s("(11)3333-4444");
    r.sTelCel = s("11 98888 7777");
    r.sMail = s("Maria@Oficina.COM.br");
    ASSERT_TRUE(TRepresentantes(*b.dm, 40).Salva(r));
    EXPECT_EQ(r.iCodRep, 1);
    EXPECT_EQ(novo(41, "JOÃO"), 2); // the key is unique over every customer's representatives
    EXPECT_EQ(campo(1, "CM_COD_CLI"), QStringLiteral("40"));
    EXPECT_EQ(campo(1, "CM_NOM_REP"), s("MARIA DA SILVA"));
    // Stored as digits only, so 529.982.247-25 becomes 52998224725. The quick search by CPF looks
    // at this form.
    EXPECT_EQ(campo(1, "CM_CPF_REP"), QStringLiteral("52998224725"));
    // Typed without a space after the area code, and stored with one.
    EXPECT_EQ(campo(1, "CM_TEL"), QStringLiteral("(11) 3333-4444"));
    EXPECT_EQ(campo(1, "CM_MAIL"), QStringLiteral("maria@oficina.com.br"));
    EXPECT_EQ(campo(1, "CM_INA_TVO"), QStringLiteral("N"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // An edit keeps the key and the customer.
    r.sDepto = s("Compras");
    // r still holds key 1 from the first save, which is what makes this an update instead of a new
    // row.
    ASSERT_TRUE(TRepresentantes(*b.dm, 40).Salva(r));
    EXPECT_EQ(r.iCodRep, 1);
    // Unlike the name, the department keeps its upper and lower case as typed.
    EXPECT_EQ(campo(1, "CM_DEP_TO"), s("Compras"));
    // Two rows, one for each customer. A third would mean that the edit had inserted a copy.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_REP")).toInt(), 2);
}

TEST_F(Representantes, NomeEmBrancoRecusado)
{
    TRepresentante r;
    // Blanks alone must count as an empty name, so the check has to look at the trimmed text.
    r.sNome = s("   ");
    EXPECT_FALSE(TRepresentantes(*b.dm, 40).Salva(r));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O NOME do representante deve ser preenchido.")});
    // A refused record keeps the key -1, so a later save still treats it as new.
    EXPECT_EQ(r.iCodRep, -1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_REP")).toInt(), 0);
}

// A representative's name without control characters and a birth date of a living person: each
// refusal names the field as the window does, and nothing is stored.
TEST_F(Representantes, NomeComControleENascimentoForaDaVidaRecusados)
{
    // The limit in the third message is worked out from the server's date, the same source as
    // here, so a different clock on the test machine doesn't matter.
    const QDate hoje = b.dm->DataServidor();
    // The first case leaves the birth date unset, which must not raise a complaint of its own.
    // Each case breaks a single rule, so exactly one message is expected.
    const struct {
        QString sNome;
        QDate dNasc;
        QString aviso;
    } casos[] = {
        {s("MARIA\tSOUZA"), {}, s("O campo Nome não aceita o caractere de controle U+0009 (tabulação). Apague-o.")},
        {s("MARIA"), QDate(2999, 1, 1), s("A data 01/01/2999 do campo Nascimento está no futuro. Informe uma data até hoje.")},
        {s("MARIA"), QDate(1700, 1, 1), s("A data 01/01/1700 do campo Nascimento é antiga demais. Informe uma data a partir de %1.")
                                            .arg(hoje.addYears(-130).toString(QStringLiteral("dd/MM/yyyy")))},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TRepresentante r;
        r.sNome = c.sNome;
        r.dNasc = c.dNasc;
        EXPECT_FALSE(TRepresentantes(*b.dm, 40).Salva(r)) << c.aviso.toStdString();
        EXPECT_EQ(b.msg.Textos(), QStringList{c.aviso});
        EXPECT_EQ(r.iCodRep, -1);
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_REP")).toInt(), 0);
}

TEST_F(Representantes, ValidaCPF)
{
    // Eleven equal digits satisfy the check-digit sums. For 11111111111 the first sum is 54, 54
    // mod 11 is 10 and 11 - 10 gives 1, the digit that is there. They need a refusal of their own.
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_FALSE(TRepresentantes::ValidaCPF(QString(11, QLatin1Char(d)))) << d;
    // For 529982247 the weights 10 to 2 give 295, 295 mod 11 is 9, and 11 - 9 gives the first
    // digit 2. With it, the weights 11 to 2 give 347, the remainder is 6 and the second digit is
    // 5. 12345678909 covers the other branch: its first remainder is 1, and 11 - 1 = 10 is written
    // as 0.
    for (const char* bom : {"52998224725", "11144477735", "12345678909"})
        EXPECT_TRUE(TRepresentantes::ValidaCPF(s(bom))) << bom;
    // In order: a wrong last digit, ten digits, twelve digits, a letter in the last place, and
    // empty text.
    for (const char* ruim : {"52998224724", "5299822472", "529982247250", "5299822472A", ""})
        EXPECT_FALSE(TRepresentantes::ValidaCPF(s(ruim))) << ruim;
}

TEST_F(Representantes, CpfInvalidoSoAvisaEESalvo)
{
    struct Caso {
        const char* valida;
        const char* cpf;
        bool aviso;
    };
    // An invalid CPF draws a notice when the setting is 'True', an empty one draws none, and with
    // 'False' nothing is checked. In all six cases the record is saved, which novo itself checks.
    for (const Caso& c : {Caso{"True", "111.111.111-11", true}, Caso{"True", "123", true}, Caso{"True", "529.982.247-24", true},
                          Caso{"True", "529.982.247-25", false}, Caso{"True", "", false}, Caso{"False", "111.111.111-11", false}}) {
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_VAL_CPF = '%1'").arg(QString::fromLatin1(c.valida)));
        b.msg.ditas.clear();
        const int rep = novo(40, "FULANO", c.cpf);
        EXPECT_EQ(b.msg.Textos(), c.aviso ? QStringList{s("CPF digitado não é valido.")} : QStringList()) << c.cpf << c.valida;
        // The expected value is the typed text without dots and hyphen, so even the invalid
        // 111.111.111-11 must be stored, as 11111111111.
        QString digitos = s(c.cpf);
        digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
        EXPECT_EQ(campo(rep, "CM_CPF_REP"), digitos) << c.cpf;
    }
}

TEST_F(Representantes, NotaDaValidacaoPodeSerDesligada)
{
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_VAL_CPF = 'True', CM_INF_CPF = 'True'"));
    // The answers to the note's "don't show again" box, used in order: left open at the first
    // save, ticked at the second.
    b.msg.marcaNaoMostrar = {false, true};
    novo(40, "A");
    ASSERT_EQ(b.msg.ditas.size(), 1);
    // Just the beginning and the end are compared, which leaves the text between them free to
    // change.
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("A validação de CNPJ/CPF está ativa.\r\n")));
    EXPECT_TRUE(b.msg.ditas.first().texto.endsWith(s("\"VALIDAR CNPJ/CPF\".")));
    novo(40, "B"); // ticked this time: no more notes
    // The tick is written to the settings table, so the note stays off for later saves and not
    // just for this object.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_INF_CPF FROM TAB_CON_FIG")).toString(), QStringLiteral("False"));
    b.msg.ditas.clear();
    novo(40, "C");
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Representantes, BuscaRapidaPorNomeCpfEDepartamento)
{
    novo(40, "ANA PAULA", "529.982.247-25", "Compras");
    novo(40, "BRUNO", "111.444.777-35", "Oficina");
    // The apostrophe would end a string in SQL text, so finding this name shows that the search
    // handles it.
    novo(40, "O'NEIL", "", "");
    // Matches both "ana" and "COMPRAS" but belongs to customer 41, so it must be missing from all
    // the lists below.
    novo(41, "ANA DE OUTRO", "", "Compras");
    TRepresentantes reps(*b.dm, 40);
    using B = TRepresentantes::TBusca;
    EXPECT_EQ(nomes(reps.Lista()), QStringList({s("ANA PAULA"), s("BRUNO"), s("O'NEIL")}));
    // Typed in small letters and found in capitals: the case doesn't matter.
    EXPECT_EQ(nomes(reps.Lista(B::Nome, s("ana"))), QStringList{s("ANA PAULA")});
    EXPECT_EQ(nomes(reps.Lista(B::Nome, s("O'N"))), QStringList{s("O'NEIL")});
    // The underscore matches any one character, so A_A finds the ANA of ANA PAULA.
    EXPECT_EQ(nomes(reps.Lista(B::Nome, s("A_A"))), QStringList{s("ANA PAULA")}); // the user's own wildcards
    // Compared with the stored digits: 444 lies inside 11144477735.
    EXPECT_EQ(nomes(reps.Lista(B::CPF, s("444"))), QStringList{s("BRUNO")});
    EXPECT_EQ(nomes(reps.Lista(B::Departamento, s("COMPRAS"))), QStringList{s("ANA PAULA")});
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // A search without a match returns an empty list and names the field that was searched. The
    // successful searches above stay silent.
    for (const auto& [tipo, aviso] : {std::pair{B::Nome, "NOME não encontrado."}, std::pair{B::CPF, "CPF não encontrado."},
                                      std::pair{B::Departamento, "DEPARTAMENTO não encontrado."}}) {
        b.msg.ditas.clear();
        EXPECT_TRUE(reps.Lista(tipo, s("ZZZ")).isEmpty());
        EXPECT_EQ(b.msg.Textos(), QStringList{s(aviso)});
    }
}

TEST_F(Representantes, UsadoSoPodeSerInativado)
{
    const int usado = novo(40, "USADO");
    const int livre = novo(40, "LIVRE");
    // An order that refers to the representative is what counts as having been used.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_USR_CLI) VALUES (1, %1)").arg(usado));
    TRepresentantes reps(*b.dm, 40);
    using E = TRepresentantes::TExclusao;

    // -1 stands for no selection and 9999 for a key without a row. Both give the same notice and
    // change nothing.
    EXPECT_EQ(reps.Exclui(-1), E::Nenhum);
    EXPECT_EQ(reps.Exclui(9999), E::Nenhum);
    EXPECT_EQ(b.msg.Textos(), QStringList(2, s("Nenhum representante selecionado para ser excluído.")));

    b.msg.ditas.clear();
    // The first attempt is answered no, so the row stays active. The second goes through and marks
    // it inactive without deleting it.
    b.msg.respostas = {false};
    EXPECT_EQ(reps.Exclui(usado), E::Mantido);
    b.msg.respostas = {true};
    EXPECT_EQ(reps.Exclui(usado), E::Inativado);
    EXPECT_EQ(campo(usado, "CM_INA_TVO"), QStringLiteral("S"));
    // The messages weren't cleared between the two attempts. The refused one left two, the
    // explanation and the question, so mid(2) keeps the three of the second attempt.
    EXPECT_EQ(b.msg.Textos().mid(2), QStringList({s("Esse REPRESENTANTE já foi utilizado, portanto, não poderá ser excluído. Se quiser, ele pode ser inativado."),
                                                  s("Deseja INATIVAR esse REPRESENTANTE?"), s("Representante INATIVADO com sucesso.")}));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_EQ(reps.Exclui(livre), E::Excluido);
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Deseja excluir esse REPRESENTANTE?"), s("Representante excluído com sucesso.")}));
    // The row left is the one in use, now inactive, so the order still points at an existing
    // representative.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_REP")).toInt(), 1);
    // Another customer's representative is not this customer's to delete.
    EXPECT_EQ(TRepresentantes(*b.dm, 41).Exclui(usado), E::Nenhum);
}

TEST_F(Representantes, JanelaAbreNumNovoSalvaEFotoDeixaSoEle)
{
    TCameraSimulada camera;
    TFrmCadUserCli frm(*b.dm, nullptr, &camera);
    // Set before show, because the window decides on opening whether it starts in a new record,
    // and that depends on the customer's list.
    frm.setProperty("iCodCli", 40);
    frm.show();
    // No representative yet: straight into a new one.
    EXPECT_TRUE(frm.Editando());
    EXPECT_TRUE(frm.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->isEnabled());
    EXPECT_FALSE(frm.findChild<QPushButton*>(QStringLiteral("BtnNovo"))->isEnabled());
    EXPECT_FALSE(frm.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"))->isEnabled());

    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtNome")), QStringLiteral("carla"));
    frm.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    ASSERT_FALSE(frm.Editando());
    const int carla = frm.Atual().iCodRep;
    EXPECT_EQ(campo(carla, "CM_NOM_REP"), QStringLiteral("CARLA"));
    // Saved outside the window, so its list doesn't know the new row until the search below reads
    // the table.
    const int davi = novo(40, "DAVI");

    // The photo: the panel then holds only that representative.
    b.inst.Escreve(QStringLiteral("davi.jpg"), codifica(lisa(Qt::red), "JPG"));
    // Replaces the file dialog, which would block an unattended run.
    frm.PainelFoto->EscolheArquivo = [this] { return b.inst.Caminho(QStringLiteral("davi.jpg")); };
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("GrdRep"));
    frm.findChild<QLineEdit*>(QStringLiteral("EdtBusca"))->setText(QStringLiteral("DAVI"));
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // Emitted directly, standing in for a double click on the single row that the search left.
    emit grade->doubleClicked(grade->model()->index(0, 0));
    EXPECT_EQ(frm.Atual().iCodRep, davi);
    frm.findChild<QAction*>(QStringLiteral("SelecionarFoto"))->trigger();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Foto selecionada com sucesso."));
    // Representatives have their own folder, and the file is named by the representative's key, so
    // it can't collide with a customer's photo of the same number.
    EXPECT_EQ(arquivos(QStringLiteral("Fotos_Repre")), QStringList{QStringLiteral("%1.jpg").arg(davi)});
    EXPECT_EQ(frm.Atual().iCodRep, davi);
    EXPECT_EQ(frm.findChild<QStackedWidget*>(QStringLiteral("PnlFoto"))->currentWidget()->objectName(), QStringLiteral("Imgcli"));
    EXPECT_EQ(frm.findChild<QPushButton*>(QStringLiteral("BtnFotoCli"))->text(), s("Capturar &Foto"));

    // Unsaved changes: the photo and the fingerprint wait; closing asks.
    QTest::keyClicks(frm.findChild<QLineEdit*>(QStringLiteral("EdtNome")), QStringLiteral("X"));
    b.msg.ditas.clear();
    frm.findChild<QAction*>(QStringLiteral("SelecionarFoto"))->trigger();
    frm.findChild<QPushButton*>(QStringLiteral("BtnDigital"))->click();
    b.msg.respostas = {false};
    // Invoked by name as a slot. It reaches the window's own handling of a close, where the
    // question about unsaved changes is asked.
    QMetaObject::invokeMethod(&frm, "reject");
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Salve as alterações no cadastro de REPRESENTANTES antes de cadastrar uma foto."),
                                           s("Salve as alterações no cadastro de representantes antes de cadastrar uma DIGITAL."),
                                           s("Deseja salvar as alteraçõs no cadastro de representantes?")}));
    // The answer was no, so the typed X must not reach the table.
    EXPECT_EQ(campo(davi, "CM_NOM_REP"), QStringLiteral("DAVI"));
    EXPECT_NE(carla, davi);
}

TEST_F(Representantes, BuscaComAlteracoesPendentesPerguntaSeSalva)
{
    novo(40, "GABI");
    TCameraSimulada camera;
    TFrmCadUserCli frm(*b.dm, nullptr, &camera);
    frm.iCodCli = 40;
    frm.show();
    ASSERT_FALSE(frm.Editando());
    auto* nome = frm.findChild<QLineEdit*>(QStringLiteral("EdtNome"));
    auto* busca = frm.findChild<QLineEdit*>(QStringLiteral("EdtBusca"));
    // Sends the focus event straight to the search box, because a window driven offscreen can't be
    // relied on to receive real focus.
    const auto entraNaBusca = [&] {
        QFocusEvent entrada(QEvent::FocusIn);
        QApplication::sendEvent(busca, &entrada);
    };
    const QString pergunta = s("As alterações no cadastro do Representante não foram salvas. Deseja salvar as alterações?");

    QTest::keyClicks(nome, QStringLiteral("X"));
    b.msg.respostas = {false};
    entraNaBusca();
    EXPECT_EQ(b.msg.Textos(), QStringList{pergunta});
    EXPECT_FALSE(frm.Editando());
    // Answering no restores the stored name in the field, so the X is gone.
    EXPECT_EQ(nome->text(), QStringLiteral("GABI"));

    QTest::keyClicks(nome, QStringLiteral("Y"));
    b.msg.respostas = {true};
    entraNaBusca();
    EXPECT_FALSE(frm.Editando());
    // The result is GABIY and not GABIXY, which shows that the discarded X didn't come back with
    // the second edit.
    EXPECT_EQ(campo(frm.Atual().iCodRep, "CM_NOM_REP"), QStringLiteral("GABIY"));

    b.msg.ditas.clear();
    entraNaBusca(); // nothing pending: no question
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Representantes, CameraDoRepresentanteGuardaAJpgEPerguntaSoPelaBmp)
{
    const int rep = novo(40, "ELISA");
    // The temporary byte array behind constData lives until the end of this statement, so the
    // pointer stays valid for the whole call.
    grava(QStringLiteral("Fotos_Repre/%1.jpg").arg(rep).toLatin1().constData(), codifica(lisa(Qt::blue), "JPG"));
    TCameraSimulada camera;
    camera.sDispositivos = {QStringLiteral("A"), QStringLiteral("B")};
    TAcoesFoto a(*b.dm, TAcoesFoto::TDono::Representante, rep, true);
    a.EscolheDispositivo = [](const QStringList&) { return 1; };
    // A single answer, for the position. The representative's .jpg doesn't lead to a replacement
    // question.
    b.msg.respostas = {true};
    EXPECT_TRUE(a.CapturaWebcam(camera, nullptr));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Verifique o posicionamento do representante na câmera.\rTirar uma foto agora?.")});
    // The .jpg stays beside the new .bmp here, whereas for a customer the camera's photo removes
    // it.
    EXPECT_EQ(arquivos(QStringLiteral("Fotos_Repre")), QStringList({QStringLiteral("%1.bmp").arg(rep), QStringLiteral("%1.jpg").arg(rep)}));
    EXPECT_EQ(camera.iUltimoAberto, 1);

    // Cancelling the picker takes no photo and says nothing.
    b.msg.ditas.clear();
    a.EscolheDispositivo = [](const QStringList&) { return -1; };
    EXPECT_FALSE(a.CapturaWebcam(camera, nullptr));
    // A customer's cancelled picker ends in a notice that the camera wasn't found. For a
    // representative it must stay silent.
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// ---- fingerprint enrolment ---------------------------------------------------------------------

class Digitais : public Representantes {
protected:
    TLeitorDigitalSimulado leitor;
    // Every byte value, as a reader's template may hold.
    QByteArray dedo(char marca)
    {
        QByteArray d;
        for (int i = 0; i < 256; ++i)
            d += static_cast<char>(i);
        // Templates with different marks differ in this first byte alone, so a match that ignored
        // part of the data would confuse two fingers.
        d[0] = marca;
        return d;
    }
    QByteArray guardada(const char* tabela, const char* chave, int codigo)
    {
        QSqlQuery q(b.dm->DBAUTO());
        // The table and key column are placed in the text because names can't be bound. An empty
        // result stands for a row without a stored template.
        q.prepare(QStringLiteral("SELECT CM_DIG_TAL FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
        q.addBindValue(codigo);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toByteArray();
    }
    // Clicks "Cadastrar Digital"; while the enrolment window is open the fingers given touch the reader.
    void cadastra(TFrmCadDigital& frm, const QList<QByteArray>& toques)
    {
        // Clicking the button blocks while the enrolment window is open, so the touches must be
        // scheduled first. The list is captured by value because they run later, from that
        // window's event loop.
        QTimer::singleShot(0, [this, toques] {
            for (const QByteArray& t : toques)
                leitor.Toca(t);
            // If the touches completed the enrolment the window has already closed and there is
            // nothing to do. Otherwise it is dismissed here, or the click would never return. The
            // name check avoids closing some other dialog.
            if (auto* w = QApplication::activeModalWidget(); w && w->objectName() == QStringLiteral("FrmDigital"))
                static_cast<QDialog*>(w)->reject();
        });
        frm.findChild<QPushButton*>(QStringLiteral("BtnCadastrarDigital"))->click();
    }
};

TEST_F(Digitais, ClienteCadastradoVerificadoESubstituido)
{
    TFrmCadDigital frm(*b.dm, nullptr, &leitor);
    frm.setProperty("bCadCli", true);
    frm.setProperty("iCodCli", 40);
    frm.show();
    const QByteArray a = dedo('A');
    // The empty reading in third place must not count. The four good ones around it complete the
    // template and the last touch verifies it.
    cadastra(frm, {a, a, QByteArray(), a, a, a});
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40), a);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Digital cadastrada com sucesso.")});
    // The stored template is also tried through the finder, which must lead back to customer 40.
    EXPECT_EQ(TLocCli(*b.dm).BuscaDigital(leitor, a), 40);
    EXPECT_FALSE(leitor.Capturando());

    // A second enrolment replaces the template.
    TFrmCadDigital outra(*b.dm, nullptr, &leitor);
    outra.bCadCli = true;
    outra.iCodCli = 40;
    outra.show();
    const QByteArray c = dedo('C');
    cadastra(outra, {c, c, c, c, c});
    EXPECT_EQ(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40), c);
    // The neighbouring customer has no template, so the write was limited to the one row.
    EXPECT_TRUE(guardada("TAB_CAD_CLI", "CM_COD_CLI", 41).isEmpty());
}

TEST_F(Digitais, JanelaDeCadastroMostraOPasso)
{
    TCadDigital cad(*b.dm, TCadDigital::TAlvo::Cliente, 40);
    TFrmDigital frm(*b.dm, cad, leitor);
    frm.show();
    // Showing the window is enough to start the reader, with no button to press.
    ASSERT_TRUE(leitor.Capturando());
    auto* instrucao = frm.findChild<QLabel*>(QStringLiteral("LblInstrucao"));
    auto* leituras = frm.findChild<QLabel*>(QStringLiteral("LblLeituras"));
    EXPECT_EQ(instrucao->text(), s("Coloque o mesmo dedo na leitora 4 vezes"));
    EXPECT_EQ(leituras->text(), s("0 de 4"));
    const QByteArray a = dedo('A');
    for (int i = 0; i < 3; ++i)
        leitor.Toca(a);
    EXPECT_EQ(leituras->text(), s("3 de 4"));
    // The fourth reading both saves the template and moves the window on to the verification step.
    leitor.Toca(a);
    EXPECT_EQ(instrucao->text(), s("Coloque o dedo novamente para verificação."));
    EXPECT_EQ(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40), a); // stored before the check
    // Left before the check: the unverified template does not stay.
    frm.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
    EXPECT_FALSE(leitor.Capturando());
    EXPECT_FALSE(cad.bDigitalCad);
    EXPECT_TRUE(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40).isEmpty());
}

TEST_F(Digitais, VerificacaoQueFalhaLimpaEAJanelaFica)
{
    TFrmCadDigital frm(*b.dm, nullptr, &leitor);
    frm.bCadCli = true;
    frm.iCodCli = 40;
    frm.show();
    const QByteArray a = dedo('A');
    // Four readings of one finger and then another one, so the template gets stored first and the
    // check fails afterwards.
    cadastra(frm, {a, a, a, a, dedo('Z')});
    // A failed check leaves the window open for another attempt, with the stored template already
    // wiped.
    EXPECT_TRUE(frm.isVisible());
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40).isEmpty());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Falha no cadastro da Digital.")});
}

TEST_F(Digitais, RepresentanteNaSuaLinha)
{
    const int rep = novo(40, "FABIO");
    TFrmCadDigital frm(*b.dm, nullptr, &leitor);
    frm.bRepCli = true;
    frm.iCodRep = rep;
    frm.show();
    const QByteArray f = dedo('F');
    cadastra(frm, {f, f, f, f, f});
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(guardada("TAB_CAD_REP", "CM_COD_REP", rep), f);
    // The template belongs to the representative's row, and the customer's own stays empty.
    EXPECT_TRUE(guardada("TAB_CAD_CLI", "CM_COD_CLI", 40).isEmpty());
    // The finder at the counter knows the customer by the representative's finger.
    EXPECT_EQ(TLocCli(*b.dm).BuscaDigital(leitor, f), 40);
}

TEST_F(Digitais, SemLeitoraOuClienteBalcaoSoAvisa)
{
    leitor.bConectada = false;
    TFrmCadDigital frm(*b.dm, nullptr, &leitor);
    frm.bCadCli = true;
    frm.iCodCli = 40;
    frm.show();
    cadastra(frm, {});
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Leitora biométrica não encontrada.")});
    TFrmCadDigital semNenhuma(*b.dm, nullptr, nullptr); // the program's messages hold no reader here
    semNenhuma.bCadCli = true;
    semNenhuma.iCodCli = 40;
    cadastra(semNenhuma, {});
    // The second notice comes from the window built without a reader, which must be treated like
    // one that isn't connected.
    EXPECT_EQ(b.msg.Textos().size(), 2);

    // The reader is back, so the refusal that follows can come only from the customer code 1, the
    // counter customer.
    leitor.bConectada = true;
    b.msg.ditas.clear();
    frm.iCodCli = 1;
    cadastra(frm, {});
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não é possível alterar os dados do cliente balcão.")});
    // The same check called directly, with the last argument saying that the record isn't saved.
    // Customer 40 is otherwise acceptable, so the refusal comes from that alone.
    EXPECT_FALSE(TCadDigital::PodeCadastrarCliente(*b.dm, 40, false));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve as alterações no cadastro de clientes antes de cadastrar uma DIGITAL."));
}

} // namespace
