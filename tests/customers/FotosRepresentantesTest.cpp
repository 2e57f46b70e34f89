// Customer and representative photos as files beside the executable (replaced only once the new
// file is whole and reads back, the kind told by the content), the camera simulator's frame as
// the photo, the photo box of the customer register driven offscreen, and the capture-device
// picker.
#include "customers/FotoCli.h"
#include "customers/FrmSelcionaDispositivo.h"
#include "customers/PainelFotoCli.h"
#include "platform/Camera.h"
#include "shell/Janelas.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QImage lisa(const QColor& cor, const QSize& tamanho = QSize(40, 50))
{
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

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
    r.setDecideFormatFromContent(true);
    return r.format();
}

QColor centro(const QImage& i)
{
    return i.pixelColor(i.width() / 2, i.height() / 2);
}

bool parecida(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

class Fotos : public ::testing::Test {
protected:
    TTesteBanco b;

    QString foto(const char* nome) const { return b.inst.Caminho(QStringLiteral("Fotos_Clientes/") + QString::fromLatin1(nome)); }
    void grava(const char* relativo, const QByteArray& conteudo) const { b.inst.Escreve(QString::fromLatin1(relativo), conteudo); }
    QStringList arquivos(const QString& pasta = QStringLiteral("Fotos_Clientes")) const
    {
        return QDir(b.inst.Caminho(pasta)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    TAcoesFoto acoes(int codigo, const QString& escolhido = {}, bool salvo = true)
    {
        TAcoesFoto a(*b.dm, TAcoesFoto::TDono::Cliente, codigo, salvo);
        a.EscolheArquivo = [escolhido] { return escolhido; };
        return a;
    }
};

// ---- picking a file ----------------------------------------------------------------------------

struct CasoArquivo {
    const char* escolhido;     // name of the picked file
    const char* formato;       // what it really holds
    const char* antigas;       // photos already there, "bmp", "jpg", "bmp+jpg" or ""
    const char* resultado;     // files of the folder afterwards
    const char* formatoFinal;  // the kind the photo in use holds
};

class FotosArquivo : public Fotos, public ::testing::WithParamInterface<CasoArquivo> {};

TEST_P(FotosArquivo, FicaComONomeQueOConteudoDiz)
{
    const CasoArquivo c = GetParam();
    const QString antigas = QString::fromLatin1(c.antigas);
    if (antigas.contains(QLatin1String("bmp")))
        grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::blue), "BMP"));
    if (antigas.contains(QLatin1String("jpg")))
        grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    const QString origem = b.inst.Caminho(QString::fromLatin1(c.escolhido));
    b.inst.Escreve(QString::fromLatin1(c.escolhido), codifica(lisa(Qt::red), c.formato));
    b.msg.respostas = {true};

    EXPECT_TRUE(acoes(25, origem).SelecionaFoto());

    EXPECT_EQ(arquivos().join(QLatin1Char(',')), QString::fromLatin1(c.resultado));
    const TFotoCli f(TFotoCli::kPastaClientes, 25);
    EXPECT_EQ(formatoDe(f.Arquivo()), QByteArray(c.formatoFinal));
    EXPECT_TRUE(parecida(centro(f.Imagem()), Qt::red));
    EXPECT_TRUE(b.msg.Textos().contains(s("Foto selecionada com sucesso.")));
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
    const QByteArray antiga = codifica(lisa(Qt::blue), "BMP");
    grava("Fotos_Clientes/25.bmp", antiga);
    // Not a picture at all.
    b.inst.Escreve(QStringLiteral("lixo.jpg"), QByteArray("isto não é uma foto"));
    // A picture whose place cannot be written: a folder stands where 25.jpg would go.
    QDir().mkpath(foto("25.jpg/ocupado"));
    b.inst.Escreve(QStringLiteral("nova.jpg"), codifica(lisa(Qt::red), "JPG"));

    for (const char* escolhido : {"lixo.jpg", "nova.jpg"}) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(acoes(25, b.inst.Caminho(QString::fromLatin1(escolhido))).SelecionaFoto()) << escolhido;
        EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível selecionar a foto. Tente novamente.")) << escolhido;
        QFile f(foto("25.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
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

    EXPECT_FALSE(acoes(25, nova, false).SelecionaFoto());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")});

    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(acoes(25, nova).SelecionaFoto());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?")});

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(acoes(25, QString()).SelecionaFoto());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma foto foi selecionada."));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
}

TEST_F(Fotos, FotoRecebidaDoCelularEApagadaDepoisDeCopiada)
{
    b.inst.Escreve(QStringLiteral("recebida.jpg"), codifica(lisa(Qt::red), "JPG"));
    const QString recebida = b.inst.Caminho(QStringLiteral("recebida.jpg"));
    TAcoesFoto a = acoes(25);
    a.RecebeDoCelular = [recebida] { return recebida; };
    EXPECT_TRUE(a.CapturaPeloCelular());
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
    EXPECT_FALSE(QFile::exists(recebida));
}

// ---- the camera --------------------------------------------------------------------------------

TEST_F(Fotos, OQuadroDaCameraViraAFotoBmpEApagaAJpg)
{
    grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    TCameraSimulada camera;
    camera.sDispositivos = {QStringLiteral("USB Camera")};
    b.msg.respostas = {true, true};
    TAcoesFoto a = acoes(25);
    QList<bool> video;
    a.MostraVideo = [&](bool v) { video << v; };

    EXPECT_TRUE(a.CapturaWebcam(camera, nullptr));

    EXPECT_EQ(b.msg.Textos(), QStringList({s("Esse cliente já possui uma foto(JPG) cadastrada. Caso você tire outra, a foto(JPG) será "
                                             "excluída. Deseja substituir a foto?"),
                                           s("Verifique o posicionamento do Cliente em frente à câmera.\r\nTirar a foto?.")}));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.bmp")});
    const QImage gravada = TFotoCli(TFotoCli::kPastaClientes, 25).Imagem();
    EXPECT_EQ(gravada.convertToFormat(QImage::Format_RGB32), TCameraSimulada::ImagemTeste());
    EXPECT_EQ(camera.iCapturas, 2);
    EXPECT_FALSE(camera.Aberta());
    EXPECT_EQ(video, QList<bool>({true, false}));
}

struct CasoCamera {
    const char* nome;
    QStringList dispositivos;
    int escolha;             // what the picker answers (-2: the picker must not open)
    QList<bool> respostas;
    bool bFalhaAbre;
    QStringList ditas;       // notices and questions, in order
    int aberto;              // the device started (-1 none)
};

class FotosCamera : public Fotos, public ::testing::WithParamInterface<CasoCamera> {};

TEST_P(FotosCamera, CadaFalhaLiberaACameraESemFoto)
{
    const CasoCamera c = GetParam();
    grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::blue), "BMP"));
    TCameraSimulada camera;
    camera.sDispositivos = c.dispositivos;
    camera.bFalhaAbre = c.bFalhaAbre;
    b.msg.respostas = c.respostas;
    TAcoesFoto a = acoes(25);
    bool abriuSeletor = false;
    a.EscolheDispositivo = [&](const QStringList& nomes) {
        abriuSeletor = true;
        EXPECT_EQ(nomes, c.dispositivos);
        return c.escolha;
    };

    const bool tirou = a.CapturaWebcam(camera, nullptr);

    EXPECT_EQ(b.msg.Textos(), c.ditas) << c.nome;
    EXPECT_EQ(abriuSeletor, c.escolha != -2) << c.nome;
    EXPECT_EQ(camera.iUltimoAberto, c.aberto) << c.nome;
    EXPECT_FALSE(camera.Aberta()) << c.nome;
    const bool trocada = TFotoCli(TFotoCli::kPastaClientes, 25).Imagem().convertToFormat(QImage::Format_RGB32)
                         == TCameraSimulada::ImagemTeste();
    EXPECT_EQ(tirou, trocada) << c.nome;
}

const QString kSubstitui = QString::fromUtf8("Esse cliente já possui uma foto cadastrada. Deseja substituí-la?");
const QString kPosicao = QString::fromUtf8("Verifique o posicionamento do Cliente em frente à câmera.\r\nTirar a foto?.");
const QString kNaoLocaliza = QString::fromUtf8("Não foi possível localizar a câmera.");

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
    grava("Fotos_Clientes/25.bmp", codifica(lisa(Qt::red), "BMP"));
    grava("Fotos_Clientes/25.jpg", codifica(lisa(Qt::blue), "JPG"));
    TCameraSimulada camera;
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    auto* pilha = painel.findChild<QStackedWidget*>(QStringLiteral("PnlFoto"));
    auto* imagem = painel.findChild<QLabel*>(QStringLiteral("Imgcli"));
    ASSERT_TRUE(pilha && imagem);
    EXPECT_EQ(pilha->currentWidget()->objectName(), QStringLiteral("imgnotfound"));

    painel.MostraCliente(25);
    EXPECT_EQ(pilha->currentWidget(), imagem);
    EXPECT_TRUE(parecida(centro(imagem->pixmap().toImage()), Qt::red));

    auto* excluir = painel.findChild<QAction*>(QStringLiteral("ExcluirFoto"));
    ASSERT_TRUE(excluir);
    b.msg.respostas = {true};
    excluir->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Deseja apagar a foto desse cliente"), s("Foto apagada com sucesso.")}));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.jpg")});
    EXPECT_TRUE(parecida(centro(imagem->pixmap().toImage()), Qt::blue));

    b.msg.ditas.clear();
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
    EXPECT_FALSE(semCamera.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"))->isEnabled());

    camera.sDispositivos = {QStringLiteral("USB Camera")};
    TPainelFotoCli painel(*b.dm, nullptr, &camera);
    auto* webcam = painel.findChild<QAction*>(QStringLiteral("CapturarFotoWebcam"));
    EXPECT_TRUE(webcam->isEnabled());
    b.dm->bFoto = false; // the camera layer could not be made
    painel.PreparaCamera();
    EXPECT_FALSE(webcam->isEnabled());
    b.dm->bFoto = true;
    painel.PreparaCamera();
    EXPECT_TRUE(webcam->isEnabled());

    painel.MostraCliente(25);
    painel.DefineSalvo(false);
    webcam->trigger();
    painel.findChild<QAction*>(QStringLiteral("SelecionarFoto"))->trigger();
    painel.findChild<QAction*>(QStringLiteral("CapturarPeloCelular"))->trigger();
    painel.findChild<QAction*>(QStringLiteral("ExcluirFoto"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Salve as alterações no CADASTRO DE CLIENTES antes de cadastrar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto."),
                                           s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")}));
    EXPECT_EQ(camera.iUltimoAberto, -1);

    // Saved: the frame becomes the photo and the box shows it.
    painel.DefineSalvo(true);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    webcam->trigger();
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("25.bmp")});
    EXPECT_EQ(painel.findChild<QStackedWidget*>(QStringLiteral("PnlFoto"))->currentWidget()->objectName(), QStringLiteral("Imgcli"));
}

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

// ---- the capture-device picker -----------------------------------------------------------------

TEST_F(Fotos, SeletorRecusaSemEscolhaEDevolveAPosicao)
{
    for (const char* modo : {"bCli", "bRep", "bPeca", "bProf"}) {
        int iDisptv = 7;
        TFrmSelcionaDispositivo frm(*b.dm);
        frm.setProperty(modo, true);
        frm.DefineDispositivos({QStringLiteral("Camera A"), QStringLiteral("Camera B")}, &iDisptv);
        frm.show();
        EXPECT_EQ(iDisptv, -1) << modo; // none chosen yet
        b.msg.ditas.clear();
        frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione um dispositivo antes de continuar.")}) << modo;
        EXPECT_TRUE(frm.isVisible()) << modo;

        auto* lista = frm.findChild<QComboBox*>(QStringLiteral("CmbDevices"));
        ASSERT_EQ(lista->count(), 2);
        emit lista->activated(1);
        frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
        EXPECT_EQ(frm.result(), QDialog::Accepted) << modo;
        EXPECT_EQ(iDisptv, 1) << modo;
    }
}

TEST_F(Fotos, SeletorModalFechadoSemEscolhaNaoDaDispositivo)
{
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->reject();
    });
    EXPECT_EQ(TFrmSelcionaDispositivo::Escolhe(*b.dm, nullptr, {QStringLiteral("A"), QStringLiteral("B")}, "bCli"), -1);
    QTimer::singleShot(0, [] {
        auto* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        emit w->findChild<QComboBox*>(QStringLiteral("CmbDevices"))->activated(0);
        w->findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
    });
    EXPECT_EQ(TFrmSelcionaDispositivo::Escolhe(*b.dm, nullptr, {QStringLiteral("A"), QStringLiteral("B")}, "bRep"), 0);
}

} // namespace
