#pragma once
// Command bytes both thermal printers (Bematech MP, Daruma) take alike.
#include <QByteArray>
#include <QString>

namespace ComandosTermicas {
// A picture file as a raster (GS v 0), dark pixels printed, no wider than iPontosMax dots; empty
// with sErro saying why when the file cannot be read as a picture.
QByteArray Imagem(const QString& sArquivo, int iPontosMax, QString& sErro);
} // namespace ComandosTermicas
