// The text printer: the column padding, the bytes of every control sequence, the code page, and
// where the bytes go (a file, a device, a raw network printer, a CUPS queue through lp, the save
// dialog), each failure a TErroImpressora naming the printer and leaving the object reusable.
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/ServidorHttp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray lePrintGNR(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QByteArray hexPrintGNR(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// What one operation on an open printer writes, read back from the file it went to.
QByteArray escritoPrintGNR(const std::function<void(TPrintGNRDialog&)>& operacao, TPrintGNRDialog* pImp = nullptr)
{
    QTemporaryDir dir;
    TPrintGNRDialog local;
    TPrintGNRDialog& imp = pImp ? *pImp : local;
    imp.PortaPar = dir.filePath(QStringLiteral("saida.prn"));
    imp.BeginDOC();
    operacao(imp);
    imp.EndDoc();
    return lePrintGNR(dir.filePath(QStringLiteral("saida.prn")));
}

// A short receipt with accents, bold, columns and the cut.
void documentoPrintGNR(TPrintGNRDialog& imp)
{
    imp.Reset();
    imp.setNegrito(false);
    imp.AddString(s("AÇÃO é ok"), 1);
    imp.WriteStr();
    imp.CR();
    imp.LF();
    imp.setNegrito(true);
    imp.AddString(QStringLiteral("TOTAL"), 1);
    imp.AddString(QStringLiteral("10,00"), 20);
    imp.WriteStr();
    imp.CR();
    imp.LF();
    imp.Guilhotina();
}

QString erroPrintGNR(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const TErroImpressora& e) {
        return e.Texto();
    }
    return QStringLiteral("<nenhum erro>");
}

// A folder put first in PATH while the object lives, holding a stand-in for CUPS' lp that keeps
// its arguments and what it read, and ends with 1 once the file "falha" is in the folder.
class TLpPrintGNR {
public:
    TLpPrintGNR()
    {
        QFile lp(dir.filePath(QStringLiteral("lp")));
        EXPECT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\n"
                 "d=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$d/argumentos\"\n"
                 "cat > \"$d/entrada\"\n"
                 "if [ -f \"$d/falha\" ]; then echo 'lp: recusado' >&2; exit 1; fi\n"
                 "exit 0\n");
        lp.close();
        lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + m_path);
    }
    ~TLpPrintGNR() { qputenv("PATH", m_path); }
    QString Caminho(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
    QTemporaryDir dir;

private:
    QByteArray m_path;
};

} // namespace

TEST(PrintGNRDialog, AddStringPadsUpToTheColumnOnlyWhileTheLineIsShortOfIt)
{
    struct Caso {
        const char* linha;
        int coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", 1, "ab"},      {"", 2, " ab"},       {"", 5, "    ab"},   {"xyz", 1, "xyzab"}, {"xyz", 2, "xyzab"},
        {"xyz", 5, "xyz ab"}, {"wxyz", 1, "wxyzab"}, {"wxyz", 2, "wxyzab"}, {"wxyz", 5, "wxyzab"}, {"", 0, "ab"},
        {"uvwxyz", 5, "uvwxyzab"},
    };
    for (const Caso& c : casos) {
        TPrintGNRDialog imp;
        imp.AddString(QString::fromLatin1(c.linha), 1);
        imp.AddString(QStringLiteral("ab"), c.coluna);
        EXPECT_EQ(imp.Pendente(), QString::fromLatin1(c.esperado)) << c.linha << " at " << c.coluna;
    }
}

TEST(PrintGNRDialog, EachControlSequenceWritesItsBytes)
{
    struct Caso {
        const char* nome;
        std::function<void(TPrintGNRDialog&)> operacao;
        const char* hex;
    };
    const Caso casos[] = {
        {"Reset", [](TPrintGNRDialog& i) { i.Reset(); }, "1b40"},
        {"CR", [](TPrintGNRDialog& i) { i.CR(); }, "0d"},
        {"LF", [](TPrintGNRDialog& i) { i.LF(); }, "0a"},
        {"PulaPagina", [](TPrintGNRDialog& i) { i.PulaPagina(); }, "0c"},
        {"Guilhotina", [](TPrintGNRDialog& i) { i.Guilhotina(); }, "1d56001b70003c78"},
        {"Gaveta", [](TPrintGNRDialog& i) { i.Gaveta(QStringLiteral("25"), QStringLiteral("250")); }, "1b700019fa"},
        {"Gaveta2", [](TPrintGNRDialog& i) { i.Gaveta2(QStringLiteral("60"), QStringLiteral("120")); },
         "1b703020" "3630" "20" "313230"},
        {"QRCode", [](TPrintGNRDialog& i) { i.QRCode(s("Aé")); }, "1d6f00010002" "1d6b0b4c6b" "41e9" "00" "0c"},
        {"TamanhoFonte true", [](TPrintGNRDialog& i) { i.TamanhoFonte(true); }, "1b4d30"},
        {"TamanhoFonte false", [](TPrintGNRDialog& i) { i.TamanhoFonte(false); }, "1b4d31"},
        {"Negrito true", [](TPrintGNRDialog& i) { i.setNegrito(true); }, "1b47"},
        {"Negrito false", [](TPrintGNRDialog& i) { i.setNegrito(false); }, "1b48"},
        {"Compress true", [](TPrintGNRDialog& i) { i.setCompress(true); }, "1b0f"},
        {"Compress false", [](TPrintGNRDialog& i) { i.setCompress(false); }, "12"},
        {"DezCPI", [](TPrintGNRDialog& i) { i.setDezCPI(true); }, "1b50"},
        {"DozeCPI", [](TPrintGNRDialog& i) { i.setDozeCPI(true); }, "1b4d"},
        {"UmOitavo", [](TPrintGNRDialog& i) { i.setUmOitavo(true); }, "1b30"},
        {"SetDois", [](TPrintGNRDialog& i) { i.setSetDois(true); }, "1b31"},
        {"UmSexto", [](TPrintGNRDialog& i) { i.setUmSexto(true); }, "1b32"},
        {"NDuzentos", [](TPrintGNRDialog& i) { i.setNDuzentos(true); }, "1b33"},
        {"SetPagina", [](TPrintGNRDialog& i) { i.Comprimento = 11; i.setSetPagina(true); }, "1b43000b"},
        {"texto", [](TPrintGNRDialog& i) { i.AddString(QStringLiteral("A"), 3); i.WriteStr(); }, "202041"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(escritoPrintGNR(c.operacao).toHex(), hexPrintGNR(c.hex).toHex()) << c.nome;
    EXPECT_EQ(TPrintGNRDialog::Int2TB(0x1234), hexPrintGNR("3412"));
    EXPECT_EQ(TPrintGNRDialog::Int2TB(65535), hexPrintGNR("ffff"));
    EXPECT_EQ(TPrintGNRDialog::Int2TB(7), hexPrintGNR("0700"));
}

TEST(PrintGNRDialog, SpacingPitchAndPageSetToFalseWriteNothingButAreStored)
{
    TPrintGNRDialog imp;
    const QByteArray ligados = escritoPrintGNR(
        [](TPrintGNRDialog& i) {
            i.setDezCPI(true), i.setDozeCPI(true), i.setUmOitavo(true), i.setUmSexto(true);
            i.setSetDois(true), i.setNDuzentos(true), i.setSetPagina(true);
        },
        &imp);
    EXPECT_EQ(ligados, hexPrintGNR("1b50" "1b4d" "1b30" "1b32" "1b31" "1b33" "1b430000"));
    EXPECT_TRUE(imp.DezCPI() && imp.DozeCPI() && imp.UmOitavo() && imp.UmSexto() && imp.SetDois() && imp.NDuzentos()
                && imp.SetPagina());
    // Closed, false only stores.
    imp.setDezCPI(false);
    EXPECT_FALSE(imp.DezCPI());
    const QByteArray desligados = escritoPrintGNR(
        [](TPrintGNRDialog& i) {
            i.setDezCPI(false), i.setDozeCPI(false), i.setUmOitavo(false), i.setUmSexto(false);
            i.setSetDois(false), i.setNDuzentos(false), i.setSetPagina(false);
        },
        &imp);
    EXPECT_EQ(desligados, QByteArray());
    EXPECT_FALSE(imp.DezCPI() || imp.DozeCPI() || imp.UmOitavo() || imp.UmSexto() || imp.SetDois() || imp.NDuzentos()
                 || imp.SetPagina());
}

TEST(PrintGNRDialog, TextGoesOutInWindows1252WithControlBytesUnchanged)
{
    const auto texto = [](const QString& t) {
        return escritoPrintGNR([&t](TPrintGNRDialog& i) { i.AddString(t, 1); i.WriteStr(); });
    };
    EXPECT_EQ(texto(s("Ç")), hexPrintGNR("c7"));
    EXPECT_EQ(texto(s("ã")), hexPrintGNR("e3"));
    EXPECT_EQ(texto(s("é")), hexPrintGNR("e9"));
    EXPECT_EQ(texto(s("€ 1")), hexPrintGNR("802031"));
    EXPECT_EQ(texto(s("ł")), QByteArray("?"));
    EXPECT_EQ(texto(s("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(texto(QStringLiteral("\x01\x1b" "E\t")), hexPrintGNR("011b4509"));
}

TEST(PrintGNRDialog, ASequenceWithNoOutputOpenThrows)
{
    TPrintGNRDialog imp;
    imp.PortaPar = QStringLiteral("/tmp/nao-usado.prn");
    const std::function<void()> acoes[] = {
        [&] { imp.setNegrito(false); },
        [&] { imp.setNegrito(true); },
        [&] { imp.setCompress(false); },
        [&] { imp.CR(); },
        [&] { imp.Reset(); },
        [&] { imp.Guilhotina(); },
        [&] { imp.WriteStr(); },
    };
    for (const auto& acao : acoes)
        EXPECT_TRUE(erroPrintGNR(acao).contains(QStringLiteral("/tmp/nao-usado.prn")));
    EXPECT_TRUE(imp.Negrito());
    // After a document it is closed again.
    escritoPrintGNR([](TPrintGNRDialog& i) { i.Reset(); }, &imp);
    EXPECT_FALSE(imp.Aberto());
    EXPECT_NE(erroPrintGNR([&] { imp.LF(); }), QStringLiteral("<nenhum erro>"));
}

TEST(PrintGNRDialog, NoPrinterChosenIsRefusedSayingWhereToChooseIt)
{
    for (const QString& caminho : {QString(), QStringLiteral("  "), s("NÃO SELECIONADA")}) {
        TPrintGNRDialog imp;
        imp.PortaPar = caminho;
        const QString erro = erroPrintGNR([&] { imp.BeginDOC(); });
        EXPECT_TRUE(erro.contains(s("Nenhuma impressora foi escolhida para esta impressão"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(s("CAIXA > CONFIGURAÇÕES > Configurações Matricial"))) << erro.toStdString();
        EXPECT_FALSE(imp.Aberto());
    }
}

TEST(PrintGNRDialog, AMissingDeviceIsNeverCreatedAndAFailingWriteClosesTheOutput)
{
    const QString ausente = QStringLiteral("/dev/quellox-impressora-ausente");
    TPrintGNRDialog imp;
    imp.PortaPar = ausente;
    EXPECT_TRUE(erroPrintGNR([&] { imp.BeginDOC(); }).contains(ausente));
    EXPECT_FALSE(QFileInfo::exists(ausente));

    if (!QFileInfo::exists(QStringLiteral("/dev/lp0"))) {
        TPrintGNRDialog lpt;
        lpt.Porta = TPortGNR::gnrLPT1;
        EXPECT_TRUE(erroPrintGNR([&] { lpt.BeginDOC(); }).contains(QStringLiteral("/dev/lp0")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/lp0")));
    }

    // /dev/full opens and refuses every write (a full disk).
    imp.PortaPar = QStringLiteral("/dev/full");
    imp.BeginDOC();
    const QString erro = erroPrintGNR([&] { imp.Reset(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("/dev/full"))) << erro.toStdString();
    EXPECT_FALSE(imp.Aberto());
    imp.EndDoc();

    EXPECT_EQ(escritoPrintGNR(documentoPrintGNR, &imp), escritoPrintGNR(documentoPrintGNR));
}

// Paths kept from Windows (a shop's older data): a port name goes to the device it stands for,
// and a share or a drive path is refused naming the forms this computer takes; none of them
// leaves a file of that name in the working folder while the receipt is told as printed.
TEST(PrintGNRDialog, APathKeptFromWindowsIsItsDeviceOrATellingRefusalNeverAFile)
{
    QTemporaryDir dir;
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const struct {
        const char* caminho;
        const char* dispositivo; // nullptr: refused as a Windows path
    } casos[] = {
        {"LPT2", "/dev/lp1"},           {"lpt2:", "/dev/lp1"},
        {"COM12", "/dev/ttyS11"},       {"USB", "/dev/usb/lp0"},
        {"\\\\CAIXA1\\EPSON", nullptr}, {"C:\\ZAVOR\\recibo.txt", nullptr},
    };
    for (const auto& c : casos) {
        if (c.dispositivo && QFileInfo::exists(QString::fromLatin1(c.dispositivo)))
            continue;
        TPrintGNRDialog imp;
        imp.PortaPar = QString::fromLatin1(c.caminho);
        const QString erro = erroPrintGNR([&] {
            imp.BeginDOC();
            documentoPrintGNR(imp);
            imp.EndDoc();
        });
        if (c.dispositivo)
            EXPECT_TRUE(erro.contains(s("não foi encontrada")) && erro.contains(QString::fromLatin1(c.dispositivo))) << erro.toStdString();
        else
            EXPECT_TRUE(erro.contains(s("é do Windows")) && erro.contains(QStringLiteral("cups:FILA"))) << erro.toStdString();
        EXPECT_FALSE(imp.Aberto());
        EXPECT_FALSE(TPrintGNRDialog::ArquivoComum(QString::fromLatin1(c.caminho))) << c.caminho;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << QDir(dir.path()).entryList().join(QLatin1Char(' ')).toStdString();
    QDir::setCurrent(antes);
}

TEST(PrintGNRDialog, AFileIsTruncatedAndEachOperationIsWrittenAsItRuns)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("recibo.prn"));
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("documento anterior, mais longo que o novo");
    antigo.close();

    TPrintGNRDialog imp;
    imp.PortaPar = caminho;
    imp.BeginDOC();
    EXPECT_EQ(lePrintGNR(caminho), QByteArray());
    imp.Reset();
    imp.AddString(QStringLiteral("ok"), 1);
    EXPECT_EQ(lePrintGNR(caminho), hexPrintGNR("1b40"));
    imp.WriteStr();
    EXPECT_EQ(lePrintGNR(caminho), QByteArray("\x1b@ok"));
    imp.EndDoc();

    // Text added and never written is dropped by the next document.
    imp.AddString(QStringLiteral("perdido"), 1);
    imp.BeginDOC();
    EXPECT_EQ(imp.Pendente(), QString());
    imp.EndDoc();
    EXPECT_EQ(lePrintGNR(caminho), QByteArray());
}

TEST(PrintGNRDialog, ANetworkPrinterReceivesTheBytesTheFileGets)
{
    const QByteArray arquivo = escritoPrintGNR(documentoPrintGNR);
    ASSERT_TRUE(arquivo.contains(hexPrintGNR("41c7c34f")));

    TImpressoraRede rede(2);
    ASSERT_NE(rede.Porta(), 0);
    TPrintGNRDialog imp;
    imp.PortaPar = rede.Caminho();
    imp.BeginDOC();
    documentoPrintGNR(imp);
    imp.EndDoc();
    imp.PortaPar = QStringLiteral("127.0.0.1:%1").arg(rede.Porta());
    imp.BeginDOC();
    documentoPrintGNR(imp);
    imp.EndDoc();
    EXPECT_EQ(rede.Documentos(), (QList<QByteArray>{arquivo, arquivo}));
}

TEST(PrintGNRDialog, AClosedPortIsATellingErrorAndTheObjectPrintsAfterwards)
{
    const QString fechada = QStringLiteral("tcp://127.0.0.1:%1").arg(TServidorHttp::PortaFechada());
    TPrintGNRDialog imp;
    imp.PortaPar = fechada;
    const QString erro = erroPrintGNR([&] { imp.BeginDOC(); });
    EXPECT_TRUE(erro.contains(fechada)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(s("recusada"))) << erro.toStdString();
    EXPECT_FALSE(imp.Aberto());
    EXPECT_NE(erroPrintGNR([&] { imp.Reset(); }), QStringLiteral("<nenhum erro>"));
    imp.EndDoc();

    for (const char* malformado : {"tcp://127.0.0.1", "tcp://127.0.0.1:0", "tcp://127.0.0.1:70000"}) {
        imp.PortaPar = QString::fromLatin1(malformado);
        EXPECT_TRUE(erroPrintGNR([&] { imp.BeginDOC(); }).contains(QString::fromLatin1(malformado))) << malformado;
    }

    TImpressoraRede rede;
    imp.PortaPar = rede.Caminho();
    imp.BeginDOC();
    documentoPrintGNR(imp);
    imp.EndDoc();
    EXPECT_EQ(rede.Documentos(), QList<QByteArray>{escritoPrintGNR(documentoPrintGNR)});
}

TEST(PrintGNRDialog, ACupsQueueGetsTheWholeDocumentThroughLpInRawMode)
{
    TLpPrintGNR lp;
    TPrintGNRDialog imp;
    for (const char* caminho : {"cups:Recibos_80.mm-1", "CUPS://Recibos_80.mm-1"}) {
        QFile::remove(lp.Caminho("entrada"));
        imp.PortaPar = QString::fromLatin1(caminho);
        imp.BeginDOC();
        documentoPrintGNR(imp);
        EXPECT_FALSE(QFileInfo::exists(lp.Caminho("entrada"))) << "sent before EndDoc";
        imp.EndDoc();
        EXPECT_EQ(lePrintGNR(lp.Caminho("argumentos")), QByteArray("-d\nRecibos_80.mm-1\n-o\nraw\n")) << caminho;
        EXPECT_EQ(lePrintGNR(lp.Caminho("entrada")), escritoPrintGNR(documentoPrintGNR)) << caminho;
    }
}

TEST(PrintGNRDialog, ABadQueueNameRunsNothingAndAFailingLpIsAnError)
{
    TLpPrintGNR lp;
    TPrintGNRDialog imp;
    for (const char* caminho : {"cups:a;b", "cups:x y", "cups:", "cups:$(reboot)", "cups:fila/outra"}) {
        imp.PortaPar = QString::fromLatin1(caminho);
        const QString erro = erroPrintGNR([&] { imp.BeginDOC(); });
        EXPECT_TRUE(erro.contains(s("não é válido"))) << caminho << ": " << erro.toStdString();
        EXPECT_FALSE(imp.Aberto()) << caminho;
    }
    EXPECT_FALSE(QFileInfo::exists(lp.Caminho("argumentos")));

    QFile falha(lp.Caminho("falha"));
    ASSERT_TRUE(falha.open(QIODevice::WriteOnly));
    falha.close();
    imp.PortaPar = QStringLiteral("cups:recibos");
    imp.BeginDOC();
    documentoPrintGNR(imp);
    const QString erro = erroPrintGNR([&] { imp.EndDoc(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("recibos"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(s("código 1"))) << erro.toStdString();
    EXPECT_FALSE(imp.Aberto());

    QFile::remove(lp.Caminho("falha"));
    imp.BeginDOC();
    imp.Reset();
    imp.EndDoc();
    EXPECT_EQ(lePrintGNR(lp.Caminho("entrada")), hexPrintGNR("1b40"));
}

TEST(PrintGNRDialog, WithoutLpTheQueueIsATellingError)
{
    QTemporaryDir vazio;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(vazio.path()));
    TPrintGNRDialog imp;
    imp.PortaPar = QStringLiteral("cups:recibos");
    imp.BeginDOC();
    imp.Reset();
    const QString erro = erroPrintGNR([&] { imp.EndDoc(); });
    qputenv("PATH", path);
    EXPECT_TRUE(erro.contains(s("o programa lp (CUPS) não foi encontrado"))) << erro.toStdString();
    EXPECT_FALSE(imp.Aberto());
}

TEST(PrintGNRDialog, TheFilePortAsksForTheFileInASaveDialog)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("impresso.txt"));
    TPrintGNRDialog imp;
    imp.Porta = TPortGNR::gnrFile;
    RespondeDialogoArquivo(QStringLiteral("SaveDlgImpressao"), [&](QFileDialog* d) { EscolheArquivo(d, caminho); });
    imp.BeginDOC();
    imp.Reset();
    imp.EndDoc();
    EXPECT_EQ(lePrintGNR(caminho), hexPrintGNR("1b40"));

    RespondeDialogoArquivo(QStringLiteral("SaveDlgImpressao"), [](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(erroPrintGNR([&] { imp.BeginDOC(); }).contains(s("cancelada")));
    EXPECT_FALSE(imp.Aberto());
}

TEST(PrintGNRDialog, CancellingThePrintDialogOfTheConfigurePortPrintsNothing)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QStringLiteral("ImpressoraConfigure"))
            return;
        timer->stop();
        timer->deleteLater();
        d->reject();
    });
    timer->start();
    TPrintGNRDialog imp;
    imp.Porta = TPortGNR::gnrConfigure;
    EXPECT_TRUE(erroPrintGNR([&] { imp.BeginDOC(); }).contains(s("nenhuma impressora foi escolhida")));
    EXPECT_FALSE(imp.Aberto());
}
