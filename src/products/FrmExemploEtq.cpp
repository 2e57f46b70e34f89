// The instruction picture is drawn here, so it needs no image file beside the program.
#include "products/FrmExemploEtq.h"

#include "core/Utf8.h"
#include "context/Janelas.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmExemploEtq);

namespace {

// Draws a measuring line from a to b with an arrowhead at both ends, and its text at a place the
// caller chooses. The point a must be the left or upper one, or the heads would point inwards.
void setaExemploEtq(QPainter& p, QPointF a, QPointF b, const QString& texto, QPointF ondeTexto)
{
    p.drawLine(a, b);
    const QPointF d = b - a;
    // The longer extent decides the direction of the heads; equal extents count as vertical.
    const bool horizontal = qAbs(d.x()) > qAbs(d.y());
    for (const QPointF& ponta : {a, b}) {
        // The strokes run from the tip back along the line: forwards at a, backwards at b. For the
        // margin, from (20,120) to (70,120), they end at x = 26 on the left and at x = 64 on the
        // right, 4 above and below the line.
        const double sinal = ponta == a ? 1 : -1;
        if (horizontal) {
            p.drawLine(ponta, ponta + QPointF(6 * sinal, -4));
            p.drawLine(ponta, ponta + QPointF(6 * sinal, 4));
        } else {
            p.drawLine(ponta, ponta + QPointF(-4, 6 * sinal));
            p.drawLine(ponta, ponta + QPointF(4, 6 * sinal));
        }
    }
    p.drawText(ondeTexto, texto);
}

QPixmap desenhoExemploEtq()
{
    QPixmap px(640, 420);
    px.fill(Qt::white);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet, two labels across and three down.
    const QRectF folha(20, 20, 330, 380);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(folha);
    // These sizes are pixels of the picture. Columns start at x = 70 and 200, rows at y = 80, 185
    // and 290, so the last label ends at (310,370), inside the sheet's corner at (350,400).
    const double x0 = 70, y0 = 80, w = 110, h = 80, dh = 20, dv = 25;
    p.setPen(QPen(Qt::black, 1));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            p.setBrush(QColor(239, 231, 67));
            p.drawRect(QRectF(x0 + c * (w + dh), y0 + r * (h + dv), w, h));
            p.setBrush(Qt::NoBrush);
        }
    p.setPen(QPen(Qt::red, 1));
    // The arrows are computed from the same sizes as the labels and follow them when those change.
    // Some text positions are fixed numbers, such as the 55 here, and would need moving by hand.
    setaExemploEtq(p, {x0 + 20, folha.top()}, {x0 + 20, y0}, s("Topo"), {x0 + 26, 55});
    setaExemploEtq(p, {folha.left(), y0 + 40}, {x0, y0 + 40}, s("Margem"), {22, y0 + 34});
    setaExemploEtq(p, {x0 + w, y0 + 20}, {x0 + w + dh, y0 + 20}, s("Dist. horizontal"), {x0 + w - 20, y0 - 4});
    setaExemploEtq(p, {x0 + 60, y0 + h}, {x0 + 60, y0 + h + dv}, s("Dist. vertical"), {x0 + 66, y0 + h + 18});
    setaExemploEtq(p, {x0, y0 + h + dv + h - 10}, {x0 + w, y0 + h + dv + h - 10}, s("Largura"), {x0 + 30, y0 + h + dv + h - 14});
    // The height is measured on the third row, from y = 290 to 370, clear of the width arrow in
    // the second.
    setaExemploEtq(p, {x0 + w - 10, y0 + 2 * (h + dv)}, {x0 + w - 10, y0 + 2 * (h + dv) + h}, s("Altura"),
                   {x0 + 40, y0 + 2 * (h + dv) + 45});
    p.setPen(Qt::black);
    // The text starts at x = 370, right of the sheet's edge at 350, and wraps before 620.
    const QRectF texto(370, 40, 250, 340);
    p.drawText(texto, Qt::TextWordWrap,
               s("Meça a folha de etiquetas com uma régua, em milímetros:\n\n"
                 "Topo: do alto da folha à primeira linha de etiquetas.\n"
                 "Margem: da esquerda da folha à primeira coluna.\n"
                 "Distância horizontal: entre duas etiquetas de uma linha.\n"
                 "Distância vertical: entre duas linhas de etiquetas.\n"
                 "Largura e altura de uma etiqueta.\n\n"
                 "Linhas e colunas: esta folha tem 2 etiquetas por linha e 3 por coluna."));
    return px;
}

} // namespace

TFrmExemploEtq::TFrmExemploEtq(TDMPrincipal&, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExemploEtq"));
    setWindowTitle(s("Instrução para modelo de etiqueta"));
    auto* lay = new QVBoxLayout(this);
    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("ImgExemplo"));
    img->setPixmap(desenhoExemploEtq());
    lay->addWidget(img);
}
