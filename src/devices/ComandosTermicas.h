#pragma once
// Command bytes both thermal printers (Bematech MP, Daruma) take alike.
#include <QByteArray>
#include <QString>

#include <memory>

class TPrintGNRDialog;

namespace ComandosTermicas {
// A picture file as a raster (GS v 0), dark pixels printed, no wider than iPontosMax dots; empty
// with sErro saying why when the file cannot be read as a picture.
QByteArray Imagem(const QString& sArquivo, int iPontosMax, QString& sErro);
// The text printer's output of the path, opened and initialised (ESC @); null with sErro saying
// why when it does not answer.
std::unique_ptr<TPrintGNRDialog> Abre(const QString& sCaminho, QString& sErro);
// Sends the bytes; a failure lets the output go (null) with sErro saying why. sFechada is the
// reason when there is no output open.
bool Envia(std::unique_ptr<TPrintGNRDialog>& imp, const QByteArray& bytes, const QString& sFechada, QString& sErro);
} // namespace ComandosTermicas
