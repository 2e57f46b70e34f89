#pragma once
// What the header designers share: the picture pair they write (a bitmap and the same picture as
// JPEG at quality 100, never half-replaced), fonts kept as text ("MS Sans Serif,8,[fsBold]") and
// how an image box shows its picture.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace ImagemCabecalho {

// Puts the picture in place of the two files. Each is written under a temporary name beside its
// target, read back and checked to be a picture of `tamanho`, and only then renamed over the old
// one; when anything fails both old files stay as they were and the reason, naming the file, is
// left in *erro.
bool GravaArquivos(const QImage& imagem, const QSize& tamanho, const QString& sBmp, const QString& sJpg,
                   QString* erro = nullptr);

// Fonts as the system keeps them: name, size in points and styles, "Arial,10,[fsBold]".
QString FonteParaTexto(const QFont& fonte);
bool TextoParaFonte(const QString& texto, QFont& fonte);

// How an image box shows its picture ("S" flags of a designer's row).
struct TAjuste {
    bool centralizado = false;
    bool esticar = false;
    bool proporcional = false; // scaled to fit, keeping its shape (up only when also stretched)
};
void DesenhaImagem(QPainter& pintor, const QRect& caixa, const QImage& imagem, const TAjuste& ajuste);
// The box's flags from the row's three "S"/"N" columns.
TAjuste Ajuste(const QString& cnt, const QString& str, const QString& pro);
// A picture as the bitmap bytes the designers store in their rows.
QByteArray ComoBitmap(const QImage& imagem);

} // namespace ImagemCabecalho
