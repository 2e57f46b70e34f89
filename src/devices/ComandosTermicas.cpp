#include "devices/ComandosTermicas.h"

#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QImage>

namespace ComandosTermicas {

QByteArray Imagem(const QString& sArquivo, int iPontosMax, QString& sErro)
{
    QImage img(sArquivo);
    if (img.isNull()) {
        sErro = s("A imagem \"%1\" não pôde ser lida.").arg(sArquivo);
        return {};
    }
    if (img.width() > iPontosMax)
        img = img.scaledToWidth(iPontosMax, Qt::SmoothTransformation);
    img = img.convertToFormat(QImage::Format_Grayscale8);
    const int iBytesLinha = (img.width() + 7) / 8;
    QByteArray b("\x1d\x76\x30\x00", 4);
    for (int v : {iBytesLinha & 0xff, iBytesLinha >> 8, img.height() & 0xff, img.height() >> 8})
        b.append(static_cast<char>(v));
    for (int y = 0; y < img.height(); ++y) {
        const uchar* linha = img.constScanLine(y);
        for (int x0 = 0; x0 < iBytesLinha * 8; x0 += 8) {
            int v = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (x0 + bit < img.width() && linha[x0 + bit] < 128)
                    v |= 0x80 >> bit;
            b.append(static_cast<char>(v));
        }
    }
    return b;
}

std::unique_ptr<TPrintGNRDialog> Abre(const QString& sCaminho, QString& sErro)
{
    auto imp = std::make_unique<TPrintGNRDialog>();
    imp->PortaPar = sCaminho;
    try {
        imp->BeginDOC();
        imp->EnviaBytes(QByteArrayLiteral("\x1b\x40"));
    } catch (const TErroImpressora& e) {
        sErro = e.Texto();
        return nullptr;
    }
    return imp;
}

bool Envia(std::unique_ptr<TPrintGNRDialog>& imp, const QByteArray& bytes, const QString& sFechada, QString& sErro)
{
    if (!imp || !imp->Aberto()) {
        sErro = sFechada;
        return false;
    }
    try {
        imp->EnviaBytes(bytes);
    } catch (const TErroImpressora& e) {
        imp.reset();
        sErro = e.Texto();
        return false;
    }
    return true;
}

} // namespace ComandosTermicas
