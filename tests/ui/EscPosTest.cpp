// The ESC/POS writer of the fiscal receipts: the bytes of each tag, of the QR-code and Code-128
// blocks, the code page, and the sending (one document per copy at a raw network printer, none
// for a negative count, a printer that is off told by the text printer's error).
#include "ui/EscPos.h"

#include "core/Utf8.h"
#include "ui/PrintGNRDialog.h"
#include "support/ImpressoraRede.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

QByteArray hexEscPos(const char* hex) { return QByteArray::fromHex(hex); }

} // namespace

// Each adding call is one entry followed by CR LF, its tags replaced wherever they stand.
TEST(EscPos, CadaEntradaComSeusBytes)
{
    struct TCaso {
        const char* nome;
        std::function<void(TFrmEscPos&)> adiciona;
        QByteArray esperado;
    };
    const QString sQr300(300, QLatin1Char('A'));
    // 126 + 3 = 0x81, a byte Windows-1252 has no character for: it must still go out as itself.
    const QString sQr126(126, QLatin1Char('B'));
    const TCaso casos[] = {
        {"centro", [](TFrmEscPos& e) { e.AdicionaLinha(s("<center>ABC")); }, hexEscPos("1b6131414243") + "\r\n"},
        {"negrito desligado é 32", [](TFrmEscPos& e) { e.AdicionaLinha(s("</b>")); }, hexEscPos("1b4532") + "\r\n"},
        {"negrito no meio", [](TFrmEscPos& e) { e.AdicionaLinha(s("a<b>b")); }, "a" + hexEscPos("1b4531") + "b\r\n"},
        {"</large> inteiro", [](TFrmEscPos& e) { e.AdicionaLinha(s("<large>X</large>")); },
         hexEscPos("1d2110") + "X" + hexEscPos("1d2100") + "\r\n"},
        {"os outros", [](TFrmEscPos& e) { e.AdicionaLinha(s("<left><right><cut><normal><small>")); },
         hexEscPos("1b61301b61321d56311b4d301b4d31") + "\r\n"},
        {"sem marca, em Windows-1252", [](TFrmEscPos& e) { e.AdicionaLinha(s("Ação <B>")); },
         hexEscPos("41e7e36f203c423e") + "\r\n"},
        {"vazia", [](TFrmEscPos& e) { e.AdicionaLinha(QString()); }, "\r\n"},
        {"duas entradas", [](TFrmEscPos& e) { e.AdicionaLinha(s("a\nb")); e.AdicionaLinha(s("c")); }, "a\nb\r\nc\r\n"},
        {"QR de 300", [&](TFrmEscPos& e) { e.AdicionaQRCode(sQr300); },
         hexEscPos("1d286b0400314132001d286b03003143041d286b03003145301d286b2f01315030") + sQr300.toLatin1()
             + hexEscPos("1d286b0300315130") + "\r\n"},
        {"QR de 126", [&](TFrmEscPos& e) { e.AdicionaQRCode(sQr126); },
         hexEscPos("1d286b0400314132001d286b03003143041d286b03003145301d286b8100315030") + sQr126.toLatin1()
             + hexEscPos("1d286b0300315130") + "\r\n"},
        {"barras de 1", [](TFrmEscPos& e) { e.AdicionaBarras128c(s("1")); },
         hexEscPos("1d68321d77021d48301d6b49187b43") + QByteArray(21, '\0') + hexEscPos("01") + "\r\n"},
        {"barras longas ficam com 44",
         [](TFrmEscPos& e) { e.AdicionaBarras128c(s("1234567890123456789012345678901234567890123499")); },
         hexEscPos("1d68321d77021d48301d6b49187b43") + hexEscPos("0c22384e5a0c22384e5a0c22384e5a0c22384e5a0c22")
             + "\r\n"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmEscPos escpos;
        c.adiciona(escpos);
        EXPECT_EQ(escpos.Bytes().toHex(' '), c.esperado.toHex(' '));
    }
}

TEST(EscPos, BarrasSoDeDigitosEDoisBytes)
{
    TFrmEscPos escpos;
    escpos.AdicionaLinha(s("antes"));
    try {
        escpos.AdicionaBarras128c(s("12 34"));
        ADD_FAILURE() << "a blank was taken";
    } catch (const TErroEscPos& e) {
        EXPECT_EQ(e.Texto(), s("Parâmetro \"ANumStr\" deve conter apenas números"));
    }
    EXPECT_EQ(escpos.FBuffer.size(), 1);
    EXPECT_EQ(TFrmEscPos::Int2TB(303), hexEscPos("2f01"));
    EXPECT_EQ(TFrmEscPos::Int2TB(65535), hexEscPos("ffff"));
    EXPECT_THROW(TFrmEscPos::Int2TB(65536), TErroEscPos);
    EXPECT_THROW(TFrmEscPos::Int2TB(-1), TErroEscPos);
}

// Two extra copies are three whole documents, each the same stream; a spent writer takes no more.
TEST(EscPos, CopiasSaoDocumentosIguais)
{
    TImpressoraRede impressora(3);
    TFrmEscPos escpos;
    escpos.sCaminhoImpressora = impressora.Caminho();
    escpos.iCopias = 2;
    escpos.AdicionaLinha(s("<center>NFC-e"));
    escpos.AdicionaLinha(s("<cut>"));
    const QByteArray esperado = escpos.Bytes();
    escpos.Imprimir();
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 3);
    for (const QByteArray& d : docs)
        EXPECT_EQ(d, esperado);
    EXPECT_THROW(escpos.AdicionaLinha(s("depois")), std::logic_error);
    EXPECT_THROW(escpos.Imprimir(), std::logic_error);
}

TEST(EscPos, CopiasNegativasNaoImprimemEImpressoraDesligadaAvisa)
{
    QTemporaryDir dir;
    TFrmEscPos nada;
    nada.sCaminhoImpressora = dir.filePath(s("recibo.prn"));
    nada.iCopias = -1;
    nada.AdicionaLinha(s("x"));
    nada.Imprimir();
    EXPECT_FALSE(QFile::exists(dir.filePath(s("recibo.prn"))));

    const QString sDesligada = ImpressoraDesligada();
    TFrmEscPos escpos;
    escpos.sCaminhoImpressora = sDesligada;
    escpos.AdicionaLinha(s("x"));
    try {
        escpos.Imprimir();
        ADD_FAILURE() << "the printer that is off took the receipt";
    } catch (const TErroImpressora& e) {
        EXPECT_TRUE(e.Texto().contains(sDesligada)) << e.Texto().toStdString();
    }
}
