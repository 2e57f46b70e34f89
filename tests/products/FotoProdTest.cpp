// Product pictures in CATFOTOS: which file a product shows (names and endings in their order,
// any case, names that could leave the folder ignored), the picture-name dialog and its refusals,
// storing a chosen file, a phone picture and a camera frame (the old picture kept until the new
// one is in place), deleting the picture shown, and the register's picture box.
#include "platform/Camera.h"
#include "products/FotoProd.h"
#include "products/FrmFotopeca.h"
#include "products/FrmMostraFoto.h"
#include "products/PainelFotoProd.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>
#include <QMenu>

namespace {

// Encodes a solid 8 x 6 picture in memory and returns the bytes of the encoded file. The colour
// lets a test make pictures whose bytes differ, so that a replaced file can be told from the old
// one by comparing contents.
QByteArray imagem(const char* formato, QColor cor = Qt::red)
{
    QImage i(8, 6, QImage::Format_RGB32);
    i.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    i.save(&b, formato);
    return bytes;
}

// A file that can't be opened and an empty file both give an empty array. A comparison between two
// results therefore means something only when at least one of the files is known to hold data.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FotoProdutos : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so messages, queued answers and the
    // open data start afresh in each one. Within a single test they carry over, which is why the
    // tests clear b.msg.ditas between steps.
    TTesteBanco b;
    QString catfotos() const { return b.inst.Caminho(s("CATFOTOS")); }
    // The default content "x" is no picture. That is enough where a file is looked up or deleted
    // by name; tests that load or store a picture pass real bytes from imagem().
    void poe(const QString& nome, const QByteArray& bytes = "x") const { b.inst.Escreve(s("CATFOTOS/") + nome, bytes); }
    bool existe(const QString& nome) const { return b.inst.Existe(s("CATFOTOS/") + nome); }
    QString nomeDe(const QString& caminho) const { return QFileInfo(caminho).fileName(); }
    // Empties the folder and creates it again, subfolders included, such as the A made by
    // "A/B.gif". Indisponivel.jpg goes too, so a test that needs the placeholder on disk has to
    // put it back.
    void limpa() const
    {
        QDir(catfotos()).removeRecursively();
        QDir().mkpath(catfotos());
    }
    // The product's actions with a name dialog answering `nome`.
    TFotoProd acoes(const QString& nome, const QString& codFor = s("FAB1"), const QString& des = s("DISCO"))
    {
        TFotoProd f(*b.dm);
        // Loading the product makes it look for its picture, so sArquivoFoto is already set when
        // the caller gets the object. Files that should be found at once must be in the folder
        // before acoes() is called.
        f.Carrega(s("ORG1"), codFor, des);
        // The name is captured by value because the callback outlives this call. Since it takes
        // the place of the dialog, the dialog's own refusal of forbidden characters isn't run for
        // names given this way.
        f.PedeNome = [nome](const QString&, const QString&) { return nome; };
        return f;
    }
};

} // namespace

TEST_F(FotoProdutos, ThePictureShownFollowsTheOrderOfEndingsAndNames)
{
    // Each row gives the files on disk, the three product values and the file expected. The ending
    // is the outer order (.gif, .jpg, .bmp) and the name the inner one (fab, des, org). With
    // ORG.gif and FAB.jpg, the .gif round finds no FAB or DES but does find ORG, so FAB.jpg is not
    // reached.
    struct Caso {
        const char* nome;
        QStringList arquivos;
        const char* org;
        const char* fab;
        const char* des;
        const char* mostrado;
    } casos[] = {
        {"endings first: a .gif of any name before a .jpg", {"ORG.gif", "FAB.jpg"}, "ORG", "FAB", "DES", "ORG.gif"},
        {"then names: maker code, description, car maker code", {"ORG.gif", "DES.gif", "FAB.gif"}, "ORG", "FAB", "DES", "FAB.gif"},
        {"description before car maker code", {"ORG.jpg", "DES.jpg"}, "ORG", "FAB", "DES", "DES.jpg"},
        {".bmp last", {"FAB.bmp", "ORG.jpg"}, "ORG", "FAB", "DES", "ORG.jpg"},
        {"only a .bmp", {"DES.bmp"}, "ORG", "FAB", "DES", "DES.bmp"},
        {"values are trimmed", {"FAB.jpg"}, " ORG ", " FAB ", " DES ", "FAB.jpg"},
        {"names matched in any case", {"fab.JPG"}, "", "FAB", "", "fab.JPG"},
        {"nothing found: the placeholder", {"OUTRO.jpg", "Indisponivel.jpg"}, "ORG", "FAB", "DES", "Indisponivel.jpg"},
        {"all three empty: only the placeholder", {".gif", "Indisponivel.jpg"}, " ", "", "", "Indisponivel.jpg"},
        {"an empty maker code is no name", {".gif", "DES.jpg"}, "", "", "DES", "DES.jpg"},
        {"a name with a separator is never a path", {"A/B.gif", "DES.bmp"}, "", "A/B", "DES", "DES.bmp"},
    };
    for (const Caso& c : casos) {
        // Files left by an earlier row would change the result: FAB.gif from the second row would
        // win in the third, where DES.jpg is expected.
        limpa();
        for (const QString& a : c.arquivos)
            poe(a);
        const QString achado = FotoProd::ProcuraFoto(s(c.org), s(c.fab), s(c.des));
        // The name is compared as it is spelled on disk. Code FAB has to find "fab.JPG" and return
        // that spelling, not one put together from the code.
        EXPECT_EQ(nomeDe(achado), s(c.mostrado)) << c.nome;
        // The folder is checked apart from the name, because nomeDe() drops it. A hit inside
        // CATFOTOS/A would show up here as a different folder.
        EXPECT_EQ(QFileInfo(achado).absolutePath(), QFileInfo(catfotos()).absoluteFilePath()) << c.nome;
    }
    // A description climbing out of the folder finds nothing there.
    limpa();
    // The file lies beside CATFOTOS, exactly where "../SEGREDO" plus ".jpg" would lead if it were
    // joined to the folder. The placeholder's name is expected although limpa() has just removed
    // that file, so the lookup returns it without needing it on disk.
    b.inst.Escreve(s("SEGREDO.jpg"), "x");
    EXPECT_EQ(nomeDe(FotoProd::ProcuraFoto(QString(), QString(), s("../SEGREDO"))), s("Indisponivel.jpg"));
}

TEST_F(FotoProdutos, PictureNamesWithForbiddenCharactersAreRefusedWithTheirText)
{
    // This middle part is common to the three maker-code texts. The texts are compared whole, so
    // the spaces and the "\r" that breaks the line in the message count as well.
    const QString lista = s(" pois ele não pode conter caracteres invalidos como: \\ , / , : , < , > , ? , * , | , \" .\r");
    const QString cod1 = s("Não é possível salvar a foto da peça por esse código do fabricante") + lista
                         + s("Você pode alterar o código, ou tentar salvar pelo descrição.");
    const QString cod2 = s("Não é possível salvar a foto da peça por esse código do fabricante") + lista
                         + s("Você pode alterar o código, ou tentar salvar pela descrição.");
    const QString cod3 = s("Não é possível salvar a foto da peça por essa código do fabricante") + lista
                         + s("Você pode alterar o código, ou tentar salvar pela descrição.");
    // A description has one text for its refusals, so a slash and a quote lead to the same
    // message.
    const QString des = s("Não é possível salvar a foto da peça por essa descrição pois ela não pode conter caracteres "
                          "invalidos como: \\ , / , : , < , > , ? , * , | , \" .\rVocê pode alterar a descrição, ou "
                          "tentar salvar pelo código da fabricante.");
    // codigo is true when the name is a maker code and false when it is a description; an empty
    // esperado means the name is accepted. "A?B<C" shows the order: the ? comes first in the name,
    // but < belongs to the group tested earlier, so cod1 is expected.
    struct Caso {
        const char* nome;
        bool codigo;
        QString esperado;
    } casos[] = {
        {"AB/12", true, cod1},   {"AB\\12", true, cod1}, {"AB:12", true, cod1},  {"AB<12", true, cod1},
        {"AB>12", true, cod2},   {"AB?12", true, cod2},  {"AB*12", true, cod2},  {"AB|12", true, cod2},
        {"AB\"12", true, cod3},
        // The order of the test decides, not the place in the name.
        {"A?B<C", true, cod1},   {"A\"B*", true, cod2},
        {"PASTILHA 1/2\"", false, des}, {"FILTRO \"X\"", false, des},
        {"AB-12", true, QString()}, {"DISCO DE FREIO", false, QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Fotopeca::Recusa(s(c.nome), c.codigo), c.esperado) << c.nome;
}

TEST_F(FotoProdutos, NameDialogOffersTheCodeOnlyWhenThereIsOneAndStaysOpenOnARefusal)
{
    TFrmFotopeca semCodigo(*b.dm);
    // A code made of spaces counts as no code: the code option is disabled and the description is
    // preselected, so Continuar can be pressed at once.
    semCodigo.setProperty("sCodFor", s("  "));
    semCodigo.setProperty("sDescricao", s("DISCO"));
    semCodigo.show();
    EXPECT_FALSE(semCodigo.findChild<QRadioButton*>(s("RadCodigo"))->isEnabled());
    EXPECT_TRUE(semCodigo.findChild<QRadioButton*>(s("RadDescricao"))->isChecked());
    semCodigo.findChild<QPushButton*>(s("BtnContinuar"))->click();
    EXPECT_EQ(semCodigo.result(), QDialog::Accepted);
    EXPECT_EQ(semCodigo.property("sTipo").toString(), s("DISCO"));

    TFrmFotopeca comCodigo(*b.dm);
    // Both values are chosen to be refused, the code for its slash and the description for its
    // slash and quote. Each press of Continuar must then add a message and leave the dialog open.
    comCodigo.setProperty("sCodFor", s(" AB/1 "));
    comCodigo.setProperty("sDescricao", s("DISCO 1/2\""));
    comCodigo.show();
    EXPECT_EQ(comCodigo.windowTitle(), s("FOTO DO PRODUTO"));
    EXPECT_TRUE(comCodigo.findChild<QRadioButton*>(s("RadCodigo"))->isChecked());
    comCodigo.findChild<QPushButton*>(s("BtnContinuar"))->click();
    EXPECT_TRUE(comCodigo.isVisible());
    // After a refusal sTipo must still be empty, so a caller reading it can't pick up the refused
    // name.
    EXPECT_TRUE(comCodigo.property("sTipo").toString().isEmpty());
    comCodigo.findChild<QRadioButton*>(s("RadDescricao"))->setChecked(true);
    comCodigo.findChild<QPushButton*>(s("BtnContinuar"))->click();
    EXPECT_TRUE(comCodigo.isVisible());
    // Exactly two messages also shows that the first dialog accepted DISCO without one. The
    // assertion stops the test before ditas[0] and ditas[1] are read from a shorter list.
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(s("por esse código do fabricante")));
    EXPECT_TRUE(b.msg.ditas[1].texto.contains(s("por essa descrição")));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Aviso"));
    comCodigo.findChild<QPushButton*>(s("BtnCancelar"))->click();
    EXPECT_EQ(comCodigo.result(), QDialog::Rejected);
}

TEST_F(FotoProdutos, AChosenFileReplacesTheFirstPictureOfTheNameOnlyOnceItIsInPlace)
{
    limpa();
    poe(s("FAB1.jpg"), imagem("JPG", Qt::blue));
    // Plain text is enough here, as this file is compared only by its bytes and found by its name.
    poe(s("FAB1.gif"), "gif antigo");
    // The source lies outside CATFOTOS and ends in upper-case .JPEG. It must be stored under the
    // picture name as FAB1.jpg, so the ending is normalised and the source's own name is dropped.
    const QString escolhido = b.inst.Caminho(s("fora/Nova.JPEG"));
    b.inst.Escreve(s("fora/Nova.JPEG"), imagem("JPG", Qt::green));
    TFotoProd f = acoes(s("FAB1"));
    f.EscolheArquivo = [&] { return escolhido; };
    // Answers are queued before the call, as the questions are asked while it runs. This single
    // yes is for the replacement.
    b.msg.respostas = {true};
    ASSERT_TRUE(f.SelecionaFoto());
    // Asked about the .jpg (.bmp, .jpg, .gif order), stored as .jpg, the .gif untouched.
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse produto já possui uma foto cadastrada. Deseja substituí-la?"),
                                           s("Foto selecionada com sucesso.")}));
    // Equal bytes mean that the picture is copied as it is and not decoded and encoded again.
    EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.jpg"))), conteudo(escolhido));
    EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.gif"))), QByteArray("gif antigo"));
    EXPECT_TRUE(QFileInfo::exists(escolhido)); // the chosen file is never deleted
    EXPECT_EQ(nomeDe(f.sArquivoFoto), s("FAB1.gif")); // the display looks again: .gif first
    EXPECT_EQ(f.sTipo, s("FAB1"));

    // A bitmap over a .jpg: the .bmp comes in, then the .jpg goes.
    b.inst.Escreve(s("fora/nova.bmp"), imagem("BMP"));
    const QString bmp = b.inst.Caminho(s("fora/nova.bmp"));
    f.EscolheArquivo = [&] { return bmp; };
    // Leaves FAB1.jpg as the one file of this name, so the replacement is about a picture whose
    // ending differs from that of the new file.
    QFile::remove(b.inst.Caminho(s("CATFOTOS/FAB1.gif")));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(f.SelecionaFoto());
    EXPECT_TRUE(existe(s("FAB1.bmp")));
    // The old file has to go because the display prefers .jpg to .bmp. If FAB1.jpg stayed, the
    // product would go on showing the old picture after a successful replacement.
    EXPECT_FALSE(existe(s("FAB1.jpg")));
}

TEST_F(FotoProdutos, AFailedOrCancelledChoiceKeepsTheOldPicture)
{
    limpa();
    poe(s("DISCO.jpg"), imagem("JPG"));
    const QByteArray antiga = conteudo(b.inst.Caminho(s("CATFOTOS/DISCO.jpg")));
    // The ending is a handled one but the content is text, so this row fails only if the content
    // itself is examined. The .png below is the opposite case: a real picture of a kind that isn't
    // stored.
    b.inst.Escreve(s("fora/falsa.bmp"), "isto não é uma imagem");
    b.inst.Escreve(s("fora/outra.png"), imagem("PNG"));
    // An empty arquivo stands for a cancelled file dialog. In all three rows the replacement
    // question comes first, so a yes to it must not touch the old picture until a new one has been
    // accepted.
    struct Caso {
        const char* nome;
        QString arquivo;
        QStringList textos;
    } casos[] = {
        {"dialog cancelled", QString(),
         {s("Esse produto já possui uma foto cadastrada. Deseja substituí-la?"), s("Nenhuma foto foi selecionada.")}},
        {"not a picture", b.inst.Caminho(s("fora/falsa.bmp")),
         {s("Esse produto já possui uma foto cadastrada. Deseja substituí-la?"),
          s("Não foi possível selecionar a foto. Tente novamente.")}},
        {"a kind not handled", b.inst.Caminho(s("fora/outra.png")),
         {s("Esse produto já possui uma foto cadastrada. Deseja substituí-la?"),
          s("Não foi possível selecionar a foto. Tente novamente.")}},
    };
    for (const Caso& c : casos) {
        // The maker code is empty, so the product is tied to DISCO.jpg by its description.
        TFotoProd f = acoes(s("DISCO"), QString());
        f.EscolheArquivo = [&] { return c.arquivo; };
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(f.SelecionaFoto()) << c.nome;
        EXPECT_EQ(b.msg.Textos(), c.textos) << c.nome;
        EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/DISCO.jpg"))), antiga) << c.nome;
        // The whole folder is listed, not just the old file, so a partial copy or a working file
        // left behind by the failed attempt would be noticed.
        EXPECT_EQ(QDir(catfotos()).entryList(QDir::Files), QStringList{s("DISCO.jpg")}) << c.nome;
    }
    // No to the replacement: the dialog does not even open.
    TFotoProd f = acoes(s("DISCO"), QString());
    // Set by the callback if the file dialog is asked for, which shows that a no to the
    // replacement ends the action before that step.
    bool aberto = false;
    f.EscolheArquivo = [&] {
        aberto = true;
        return QString();
    };
    b.msg.respostas = {false};
    EXPECT_FALSE(f.SelecionaFoto());
    EXPECT_FALSE(aberto);
    // A name that is no file name stores nothing, whatever the dialog let through.
    TFotoProd g = acoes(s("../DISCO"));
    g.EscolheArquivo = [&] { return b.inst.Caminho(s("fora/outra.png")); };
    EXPECT_FALSE(g.SelecionaFoto());
    EXPECT_FALSE(b.inst.Existe(s("DISCO.png")));
}

TEST_F(FotoProdutos, APhonePictureIsStoredAndTheReceivedFileRemovedOnlyOnSuccess)
{
    limpa();
    poe(s("FAB1.jpg"), imagem("JPG"));
    b.inst.Escreve(s("recebidas/foto.bmp"), imagem("BMP", Qt::yellow));
    const QString recebida = b.inst.Caminho(s("recebidas/foto.bmp"));
    // Read before the call, because on success the received file is removed and could no longer be
    // compared.
    const QByteArray bytes = conteudo(recebida);
    TFotoProd f = acoes(s("FAB1"));
    bool salvou = false;
    // Called before the picture is taken over; returning true lets the action go on. The flag
    // proves that the call was made.
    f.PedeSalvar = [&] {
        salvou = true;
        return true;
    };
    // The path comes back with a space on each side, and the file must still be found, so the
    // value is trimmed before use.
    f.RecebeDoCelular = [&] { return s(" ") + recebida + s(" "); };
    b.msg.respostas = {true};
    ASSERT_TRUE(f.CapturaPeloCelular());
    EXPECT_TRUE(salvou);
    EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.bmp"))), bytes);
    EXPECT_FALSE(existe(s("FAB1.jpg")));
    EXPECT_FALSE(QFileInfo::exists(recebida));
    // FAB1.bmp can be the one shown only because FAB1.jpg is gone, since .jpg is looked for before
    // .bmp.
    EXPECT_EQ(nomeDe(f.sArquivoFoto), s("FAB1.bmp"));

    // A broken transfer: the received file and the old picture both stay.
    b.inst.Escreve(s("recebidas/quebrada.jpg"), "meia foto");
    const QString quebrada = b.inst.Caminho(s("recebidas/quebrada.jpg"));
    f.RecebeDoCelular = [&] { return quebrada; };
    b.msg.ditas.clear();
    // The replacement is agreed to, so the bitmap stays because the new file can't be read as a
    // picture, not because of the answer.
    b.msg.respostas = {true};
    EXPECT_FALSE(f.CapturaPeloCelular());
    EXPECT_TRUE(QFileInfo::exists(quebrada));
    EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.bmp"))), bytes);
    EXPECT_EQ(b.msg.Textos().last(), s("Não foi possível selecionar a foto. Tente novamente."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));

    // Nothing received ends silently; no product shown asks for one first.
    b.msg.ditas.clear();
    // FAB1.bmp exists, so a replacement question would be due if the action went on. The empty
    // message list shows that the file is received before the question is asked.
    f.RecebeDoCelular = [] { return QString(); };
    EXPECT_FALSE(f.CapturaPeloCelular());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // RecebeDoCelular still returns nothing, which would end silently. Getting a message here
    // means that the check for a product comes before the attempt to receive.
    f.SemProduto();
    EXPECT_FALSE(f.CapturaPeloCelular());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Cadastre um produto antes de tirar uma foto.")});
}

TEST_F(FotoProdutos, CameraCaptureStoresABitmapAndKeepsTheOldOneWhenNoPictureIsTaken)
{
    limpa();
    const QString semWebcam = s("Não foi possível localizar a webcam.");
    // No device, and a cancelled device picker.
    {
        // With no devices two messages appear, one for the empty list and one for the failed
        // capture. After a cancelled picker just the second one does. The inner block keeps this
        // camera and its actions apart from those used below.
        TCameraSimulada cam;
        TFotoProd f = acoes(s("FAB1"));
        EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
        EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhuma webcam encontrada."), semWebcam}));
        b.msg.ditas.clear();
        cam.sDispositivos = {s("Cam A"), s("Cam B")};
        f.EscolheDispositivo = [](const QStringList&) { return -1; };
        EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
        EXPECT_EQ(b.msg.Textos(), QStringList{semWebcam});
        EXPECT_FALSE(cam.Aberta());
    }
    // The second device chosen, an existing picture replaced by the frame.
    poe(s("FAB1.bmp"), imagem("BMP", Qt::blue));
    const QByteArray antiga = conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.bmp")));
    TCameraSimulada cam;
    cam.sDispositivos = {s("Cam A"), s("Cam B")};
    TFotoProd f = acoes(s("FAB1"));
    // Picks the last device, index 1 of two. iUltimoAberto is compared with that index later,
    // which shows that the choice reaches the camera instead of the first device being opened.
    f.EscolheDispositivo = [](const QStringList& nomes) { return nomes.size() - 1; };
    QList<bool> videos;
    f.MostraVideo = [&](bool v) { videos << v; };

    // No to "Tirar uma foto agora?": the camera goes and the old picture stays.
    b.msg.ditas.clear();
    // The answers are used in the order of the questions: yes to the replacement, no to taking the
    // picture. Agreeing to replace must not remove the old bitmap yet, as no frame exists at that
    // point.
    b.msg.respostas = {true, false};
    EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse nome de foto ja está cadastrado. Deseja substituí-lo?"),
                                           s("Verifique o posicionamento do produto na imagem.\rTirar uma foto agora?"),
                                           s("Não foi possível localizar a câmera.")}));
    EXPECT_EQ(conteudo(b.inst.Caminho(s("CATFOTOS/FAB1.bmp"))), antiga);
    EXPECT_FALSE(cam.Aberta());

    // No to the replacement: the preview stays on, nothing else asked.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(b.msg.ditas.size(), 1);
    // The step before left the camera closed, so this call opened it. Refusing the replacement
    // leaves it running, unlike refusing to take the picture, which closes it.
    EXPECT_TRUE(cam.Aberta());
    EXPECT_EQ(cam.iUltimoAberto, 1);

    // Yes twice: the frame is the picture, as a bitmap; the camera stays claimed.
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    ASSERT_TRUE(f.CapturaWebcam(cam, nullptr));
    // The stored file is read back from disk, so its format and the size of the frame are checked
    // on what was really written.
    QImageReader leitor(b.inst.Caminho(s("CATFOTOS/FAB1.bmp")));
    EXPECT_EQ(leitor.format(), QByteArray("bmp"));
    EXPECT_EQ(leitor.read().size(), TCameraSimulada::ImagemTeste().size());
    EXPECT_EQ(nomeDe(f.sArquivoFoto), s("FAB1.bmp"));
    // The frame is also kept in memory, apart from the file.
    EXPECT_FALSE(f.UltimaCaptura.isNull());
    EXPECT_TRUE(cam.Aberta());
    EXPECT_TRUE(videos.contains(true));

    // A frame that does not come: "Erro." and the camera lets go.
    cam.bFalhaCaptura = true;
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(b.msg.Textos().last(), s("Erro."));
    EXPECT_FALSE(cam.Aberta());

    // A record being edited is refused first.
    f.Editando = [] { return true; };
    b.msg.ditas.clear();
    EXPECT_FALSE(f.CapturaWebcam(cam, nullptr));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve as alterações no cadastro de produtos antes de cadastrar uma foto.")});
}

TEST_F(FotoProdutos, DeletingRemovesThePictureShownAndNeverThePlaceholder)
{
    limpa();
    poe(s("Indisponivel.jpg"), imagem("JPG"));
    // Named by the car maker code and by the maker code: the product shows the maker-code one.
    poe(s("ORG1.jpg"));
    poe(s("FAB1.jpg"));
    // Deleting asks for no picture name, so the empty answer plays no part. The file is the one
    // the display found, through FAB1 and not ORG1, because the maker code is looked up first.
    TFotoProd f = acoes(QString());
    ASSERT_EQ(nomeDe(f.sArquivoFoto), s("FAB1.jpg"));
    b.msg.respostas = {false};
    EXPECT_FALSE(f.ExcluiFoto());
    EXPECT_TRUE(existe(s("FAB1.jpg")));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(f.ExcluiFoto());
    EXPECT_FALSE(existe(s("FAB1.jpg")));
    // Just the file on display is deleted. The product's other picture stays and becomes the one
    // shown, with no new call to Carrega.
    EXPECT_TRUE(existe(s("ORG1.jpg")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja apagar a foto desse produto?"), s("Foto excluída com sucesso.")}));
    EXPECT_EQ(nomeDe(f.sArquivoFoto), s("ORG1.jpg"));

    // Shown the placeholder: nothing to delete.
    TFotoProd g(*b.dm);
    g.Carrega(QString(), s("SEMFOTO"), s("SEM FOTO"));
    b.msg.ditas.clear();
    // A yes is queued on purpose: if the action asked its question here, the placeholder would be
    // deleted and the last check would fail.
    b.msg.respostas = {true};
    EXPECT_FALSE(g.ExcluiFoto());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma foto para ser excluída.")});
    EXPECT_TRUE(existe(s("Indisponivel.jpg")));
}

TEST_F(FotoProdutos, ThePictureBoxShowsTheProductAndOpensTheEnlargedWindow)
{
    limpa();
    poe(s("DISCO.jpg"), imagem("JPG"));
    // The panel gets a pointer to the camera. Declared first, the camera is destroyed after the
    // panel and so outlives it.
    TCameraSimulada cam;
    cam.sDispositivos = {s("Cam A")};
    TPainelFotoProd painel(*b.dm, nullptr, &cam);
    painel.show();
    EXPECT_EQ(painel.findChild<QGroupBox*>(s("GrpImagem"))->title(), s("IMAGEM DO PRODUTO"));
    EXPECT_EQ(painel.findChild<QLabel*>(s("LblTamanho"))->text(), s("238 x 177"));
    EXPECT_EQ(painel.findChild<QPushButton*>(s("BtnOpFotos"))->text(), s("Foto do produto"));
    EXPECT_TRUE(painel.findChild<QAction*>(s("BtnFoto"))->isEnabled());
    painel.Carrega(s("ORG"), QString(), s("DISCO"));
    EXPECT_EQ(nomeDe(painel.sArquivoFoto()), s("DISCO.jpg"));
    QLabel* img = painel.findChild<QLabel*>(s("Image12"));
    EXPECT_FALSE(img->pixmap().isNull());
    EXPECT_EQ(img->toolTip(), s("Duplo clique para ampliar"));

    // PedeSalvar refused: the menu stays closed.
    painel.PedeSalvar = [] { return false; };
    painel.BtnOpFotosClick();
    EXPECT_FALSE(painel.PopFotos->isVisible());

    // A double click opens "FOTO DO PRODUTO" over the file shown.
    QString aberto;
    // The double click doesn't return until the modal window closes, so the check has to be armed
    // beforehand. The timer fires inside that window's event loop, reads the window and closes it.
    // If no such window opens, aberto stays empty and the comparison after the event fails.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TFrmMostraFoto*>(QApplication::activeModalWidget())) {
            aberto = d->property("sArquivoFoto").toString();
            EXPECT_FALSE(d->findChild<QLabel*>(s("ImgFoto"))->pixmap().isNull());
            EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
            d->close();
        }
    });
    // The event is built by hand and sent straight to the label, so the test doesn't depend on the
    // window system or on the pointer's position.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(img, &duplo);
    EXPECT_EQ(aberto, painel.sArquivoFoto());

    // No device, or the photo switch off: the webcam item is off.
    TCameraSimulada semCam;
    TPainelFotoProd outro(*b.dm, nullptr, &semCam);
    EXPECT_FALSE(outro.findChild<QAction*>(s("BtnFoto"))->isEnabled());
    // Switched off before the panel is built. cam still has a device, so the switch alone accounts
    // for the disabled item.
    b.dm->bFoto = false;
    TPainelFotoProd desligado(*b.dm, nullptr, &cam);
    EXPECT_FALSE(desligado.findChild<QAction*>(s("BtnFoto"))->isEnabled());
}

TEST_F(FotoProdutos, ThePhoneItemGoesThroughThePhoneWindowWhenTheProgramHasIt)
{
    limpa();
    TCameraSimulada cam;
    TPainelFotoProd painel(*b.dm, nullptr, &cam);
    painel.Carrega(QString(), s("FAB9"), s("CORREIA"));
    // Answers with the maker code, so the picture is expected under FAB9 and no name dialog opens.
    painel.Foto().PedeNome = [](const QString& codFor, const QString&) { return codFor; };
    {
        // Not built yet: its notice, nothing stored.
        Janelas::TEscopo sem;
        painel.findChild<QAction*>(s("Capturarpelocelular1"))->trigger();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("A captura de fotos pelo celular ainda não está disponível nesta versão.")});
    }
    b.inst.Escreve(s("recebidas/c.jpg"), imagem("JPG", Qt::green));
    const QString recebida = b.inst.Caminho(s("recebidas/c.jpg"));
    // Registers a small dialog under the phone window's name. The path travels in the property
    // sFotoUsada of the TDMPrincipal object, so it is set before accept() hands control back. The
    // timer has the dialog as its context and is dropped if the dialog is destroyed first.
    Janelas::TRegistro celular(s("TFrmFotoPeloCelular"), [recebida](TDMPrincipal& p, QWidget* pai) {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &p, recebida] {
            p.setProperty("sFotoUsada", recebida);
            d->accept();
        });
        return d;
    });
    b.msg.ditas.clear();
    painel.findChild<QAction*>(s("Capturarpelocelular1"))->trigger();
    // No FAB9 picture existed, so there is no replacement question and the success notice is the
    // one message.
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Foto selecionada com sucesso.")});
    EXPECT_TRUE(existe(s("FAB9.jpg")));
    EXPECT_FALSE(QFileInfo::exists(recebida));
    EXPECT_EQ(nomeDe(painel.sArquivoFoto()), s("FAB9.jpg"));
    EXPECT_FALSE(painel.findChild<QLabel*>(s("Image12"))->pixmap().isNull());
}

TEST_F(FotoProdutos, TheWebcamItemShowsTheFrameTakenUntilTheCameraIsLetGo)
{
    limpa();
    TCameraSimulada cam;
    cam.sDispositivos = {s("Cam A")};
    TPainelFotoProd painel(*b.dm, nullptr, &cam);
    painel.Carrega(QString(), s("FAB7"), s("BOMBA"));
    painel.Foto().PedeNome = [](const QString& codFor, const QString&) { return codFor; };
    // The stack switches between two labels: ImgBmp for the frame just taken and Image12 for the
    // product's stored picture.
    auto* pilha = painel.findChild<QStackedWidget*>(s("PnlFoto"));
    // One answer is enough, since no FAB7 picture exists and the replacement question is skipped.
    b.msg.respostas = {true};
    painel.findChild<QAction*>(s("BtnFoto"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Verifique o posicionamento do produto na imagem.\rTirar uma foto agora?")});
    EXPECT_TRUE(existe(s("FAB7.bmp")));
    EXPECT_EQ(pilha->currentWidget(), painel.findChild<QLabel*>(s("ImgBmp")));
    EXPECT_FALSE(painel.findChild<QLabel*>(s("ImgBmp"))->pixmap().isNull());
    EXPECT_TRUE(cam.Aberta());
    // The frame taken leaves the camera open, so it has to be released explicitly. Loading the
    // product after that brings Image12 back, now with the bitmap found on disk.
    painel.LiberaCamera();
    EXPECT_FALSE(cam.Aberta());
    painel.Carrega(QString(), s("FAB7"), s("BOMBA"));
    EXPECT_EQ(pilha->currentWidget(), painel.findChild<QLabel*>(s("Image12")));
    EXPECT_EQ(nomeDe(painel.sArquivoFoto()), s("FAB7.bmp"));
}
