#pragma once
// A QR code as a picture: the modules drawn iPixels pixels wide and a quiet zone of iMargem
// modules around them, black on white; error correction level L (the consumer receipt's) unless
// another is asked (the photo-by-phone address is drawn at H).
#include <QImage>
#include <QString>

namespace QrCode {

enum class TNivel { L, M, Q, H };
// A null image when the text cannot be encoded (too long for any version).
QImage Imagem(const QString& sTexto, int iPixels = 3, int iMargem = 4, TNivel nivel = TNivel::L);
// Imagem written as a BMP file, replacing one that was there; false when it could not be made
// or written.
bool GravaBmp(const QString& sTexto, const QString& sArquivo, int iPixels = 3, int iMargem = 4);

} // namespace QrCode
