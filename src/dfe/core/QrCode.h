#pragma once
// The QR code of a consumer receipt as a picture: error correction level L, the modules drawn
// iPixels pixels wide and a quiet zone of iMargem modules around them, black on white.
#include <QImage>
#include <QString>

namespace QrCode {

// A null image when the text cannot be encoded (too long for any version).
QImage Imagem(const QString& sTexto, int iPixels = 3, int iMargem = 4);
// Imagem written as a BMP file, replacing one that was there; false when it could not be made
// or written.
bool GravaBmp(const QString& sTexto, const QString& sArquivo, int iPixels = 3, int iMargem = 4);

} // namespace QrCode
