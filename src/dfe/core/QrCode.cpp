#include "dfe/core/QrCode.h"

#include <QFile>

#include <qrencode.h>

#include <memory>

namespace QrCode {

QImage Imagem(const QString& sTexto, int iPixels, int iMargem, TNivel nivel)
{
    const QByteArray dados = sTexto.toUtf8();
    const QRecLevel nivelQr = nivel == TNivel::H   ? QR_ECLEVEL_H
                              : nivel == TNivel::Q ? QR_ECLEVEL_Q
                              : nivel == TNivel::M ? QR_ECLEVEL_M
                                                   : QR_ECLEVEL_L;
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(QRcode_encodeString8bit(dados.constData(), 0, nivelQr), QRcode_free);
    if (!qr || iPixels <= 0 || iMargem < 0)
        return {};
    const int iModulos = qr->width;
    const int iLado = (iModulos + 2 * iMargem) * iPixels;
    QImage img(iLado, iLado, QImage::Format_Mono);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    img.fill(0);
    for (int y = 0; y < iModulos; ++y)
        for (int x = 0; x < iModulos; ++x) {
            if (!(qr->data[y * iModulos + x] & 1))
                continue;
            for (int dy = 0; dy < iPixels; ++dy)
                for (int dx = 0; dx < iPixels; ++dx)
                    img.setPixel((iMargem + x) * iPixels + dx, (iMargem + y) * iPixels + dy, 1);
        }
    return img;
}

bool GravaBmp(const QString& sTexto, const QString& sArquivo, int iPixels, int iMargem)
{
    const QImage img = Imagem(sTexto, iPixels, iMargem);
    if (img.isNull())
        return false;
    QFile::remove(sArquivo);
    return img.save(sArquivo, "BMP");
}

} // namespace QrCode
