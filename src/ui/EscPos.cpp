#include "ui/EscPos.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "ui/PrintGNRDialog.h"

#include <QStringList>

TErroEscPos::TErroEscPos(const QString& sTexto) : std::invalid_argument(sTexto.toStdString()), m_texto(sTexto) {}

namespace {

struct TMarcaEscPos {
    const char* tag;
    const char* bytes;
};

// In the order they are replaced; "<large>" never matches inside "</large>".
constexpr TMarcaEscPos kMarcasEscPos[] = {
    {"<b>", "\x1b\x45\x31"},      {"</b>", "\x1b\x45\x32"},     {"<left>", "\x1b\x61\x30"},
    {"<right>", "\x1b\x61\x32"},  {"<center>", "\x1b\x61\x31"}, {"<cut>", "\x1d\x56\x31"},
    {"<large>", "\x1d\x21\x10"},  {"</large>", "\x1d\x21\x00"}, {"<normal>", "\x1b\x4d\x30"},
    {"<small>", "\x1b\x4d\x31"},
};

constexpr int kDigitosBarrasEscPos = 44;

} // namespace

void TFrmEscPos::exigeAberto() const
{
    if (m_impresso)
        throw std::logic_error("TFrmEscPos: the receipt was already printed");
}

QByteArray TFrmEscPos::Int2TB(int AInteger)
{
    if (AInteger < 0 || AInteger > 0xffff)
        throw TErroEscPos(s("O valor %1 não cabe em dois bytes (0 a 65535).").arg(AInteger));
    return TPrintGNRDialog::Int2TB(AInteger);
}

void TFrmEscPos::AdicionaLinha(const QString& sTexto)
{
    exigeAberto();
    QString sLinha = sTexto;
    // Every command byte of the tags is below 0x80, so it crosses the code page unchanged.
    for (const TMarcaEscPos& m : kMarcasEscPos)
        sLinha.replace(QLatin1String(m.tag), QString::fromLatin1(m.bytes, 3));
    FBuffer.append(Codificacao::ParaWindows1252(sLinha));
}

QByteArray TFrmEscPos::BlocoQRCode(const QString& sConteudo, int iModulo)
{
    const QByteArray dados = Codificacao::ParaWindows1252(sConteudo);
    QByteArray b;
    b += QByteArray("\x1d\x28\x6b\x04\x00\x31\x41\x32\x00", 9);          // model 2
    b += QByteArray("\x1d\x28\x6b\x03\x00\x31\x43", 7) + char(iModulo); // module size
    b += QByteArray("\x1d\x28\x6b\x03\x00\x31\x45\x30", 8);              // level L
    b += QByteArray("\x1d\x28\x6b", 3) + Int2TB(int(dados.size()) + 3) + QByteArray("\x31\x50\x30", 3) + dados;
    b += QByteArray("\x1d\x28\x6b\x03\x00\x31\x51\x30", 8);              // print it
    return b;
}

void TFrmEscPos::AdicionaQRCode(const QString& sConteudo)
{
    exigeAberto();
    FBuffer.append(BlocoQRCode(sConteudo));
}

void TFrmEscPos::AdicionaBarras128c(const QString& sConteudo)
{
    exigeAberto();
    FBuffer.append(BlocoBarras128c(sConteudo));
}

QByteArray TFrmEscPos::BlocoBarras128c(const QString& sConteudo)
{
    for (const QChar c : sConteudo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw TErroEscPos(s("Parâmetro \"ANumStr\" deve conter apenas números"));
    const QString sDigitos = sConteudo.rightJustified(kDigitosBarrasEscPos, QLatin1Char('0'), true);
    QByteArray b("\x1d\x68\x32\x1d\x77\x02\x1d\x48\x30\x1d\x6b\x49\x18{C", 15);
    for (int i = 0; i < kDigitosBarrasEscPos; i += 2)
        b += char(sDigitos.mid(i, 2).toInt());
    return b;
}

QByteArray TFrmEscPos::Bytes() const
{
    QByteArray b;
    for (const QByteArray& entrada : FBuffer)
        b += entrada + "\r\n";
    return b;
}

void TFrmEscPos::Imprimir()
{
    exigeAberto();
    const QByteArray bytes = Bytes();
    // Whatever happens below, the writer is spent: the caller makes a new one to print again.
    m_impresso = true;
    FBuffer.clear();
    for (int i = 0; i <= iCopias; ++i) {
        TPrintGNRDialog imp;
        imp.PortaPar = sCaminhoImpressora;
        imp.BeginDOC();
        imp.EnviaBytes(bytes);
        imp.EndDoc();
    }
}
