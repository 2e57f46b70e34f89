#include "services/DesenhosChkList.h"

#include "core/Utf8.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kPxMmChk = 6; // about 150 dpi
constexpr double kLarguraChk = 186, kAlturaChk = 66; // mm, the drawing's box on the sheet

enum class TVeiculoChk { Carro, Caminhao, Moto };

QImage telaChk()
{
    QImage img(int(kLarguraChk * kPxMmChk), int(kAlturaChk * kPxMmChk), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void rotuloChk(QPainter& p, const QRectF& area, const QString& texto)
{
    QFont f(s("Arial"));
    f.setPixelSize(int(3 * kPxMmChk));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.bottom() - 4 * kPxMmChk, area.width(), 4 * kPxMmChk), Qt::AlignCenter, texto);
}

void rodaChk(QPainter& p, const QPointF& c, double r)
{
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.setBrush(Qt::NoBrush);
}

// A side view facing left inside area (the label under it); espelho faces it right.
void ladoChk(QPainter& p, QRectF area, TVeiculoChk tipo, bool espelho, const QString& rotulo)
{
    rotuloChk(p, area, rotulo);
    area.setBottom(area.bottom() - 5 * kPxMmChk);
    p.save();
    if (espelho) {
        p.translate(area.left() + area.right(), 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(Qt::black, 3));
    const double w = area.width(), h = area.height(), x = area.left(), y = area.top();
    const double r = h * 0.16, base = y + h - r;
    QPainterPath c;
    if (tipo == TVeiculoChk::Carro) {
        c.moveTo(x + w * 0.03, base);
        c.lineTo(x + w * 0.02, base - h * 0.30);
        c.lineTo(x + w * 0.28, base - h * 0.36);
        c.lineTo(x + w * 0.40, base - h * 0.70);
        c.lineTo(x + w * 0.75, base - h * 0.70);
        c.lineTo(x + w * 0.92, base - h * 0.38);
        c.lineTo(x + w * 0.98, base - h * 0.32);
        c.lineTo(x + w * 0.98, base);
        c.closeSubpath();
        p.drawPath(c);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(x + w * 0.32, base - h * 0.36), QPointF(x + w * 0.90, base - h * 0.36));
        p.drawLine(QPointF(x + w * 0.58, base - h * 0.68), QPointF(x + w * 0.58, base - h * 0.05));
        p.setPen(QPen(Qt::black, 3));
        rodaChk(p, QPointF(x + w * 0.22, base), r);
        rodaChk(p, QPointF(x + w * 0.80, base), r);
    } else if (tipo == TVeiculoChk::Caminhao) {
        // cab on the left, the body behind it
        c.moveTo(x + w * 0.02, base);
        c.lineTo(x + w * 0.02, base - h * 0.55);
        c.lineTo(x + w * 0.07, base - h * 0.80);
        c.lineTo(x + w * 0.27, base - h * 0.80);
        c.lineTo(x + w * 0.27, base);
        c.closeSubpath();
        p.drawPath(c);
        p.drawRect(QRectF(x + w * 0.29, base - h * 0.84, w * 0.69, h * 0.78));
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(x + w * 0.06, base - h * 0.74, w * 0.15, h * 0.22));
        p.setPen(QPen(Qt::black, 3));
        rodaChk(p, QPointF(x + w * 0.14, base), r);
        rodaChk(p, QPointF(x + w * 0.72, base), r);
        rodaChk(p, QPointF(x + w * 0.86, base), r);
    } else {
        const double rr = h * 0.24, b = y + h - rr;
        rodaChk(p, QPointF(x + w * 0.18, b), rr);
        rodaChk(p, QPointF(x + w * 0.82, b), rr);
        c.moveTo(x + w * 0.18, b);
        c.lineTo(x + w * 0.30, b - h * 0.40);  // fork
        c.lineTo(x + w * 0.36, b - h * 0.62);  // handlebar
        c.moveTo(x + w * 0.33, b - h * 0.48);
        c.lineTo(x + w * 0.55, b - h * 0.50);  // tank
        c.lineTo(x + w * 0.80, b - h * 0.44);  // seat
        c.lineTo(x + w * 0.92, b - h * 0.36);
        c.moveTo(x + w * 0.82, b);
        c.lineTo(x + w * 0.62, b - h * 0.30);  // swing arm
        c.lineTo(x + w * 0.42, b - h * 0.10);  // engine
        c.lineTo(x + w * 0.33, b - h * 0.48);
        p.setBrush(Qt::NoBrush);
        p.drawPath(c);
    }
    p.restore();
}

void topoChk(QPainter& p, QRectF area, TVeiculoChk tipo, const QString& rotulo)
{
    rotuloChk(p, area, rotulo);
    area.setBottom(area.bottom() - 5 * kPxMmChk);
    p.setPen(QPen(Qt::black, 3));
    const double w = area.width(), h = area.height(), x = area.left(), y = area.top();
    if (tipo == TVeiculoChk::Moto) {
        const QRectF corpo(x + w * 0.10, y + h * 0.38, w * 0.80, h * 0.24);
        p.drawRoundedRect(corpo, h * 0.1, h * 0.1);
        p.drawLine(QPointF(x + w * 0.28, y + h * 0.10), QPointF(x + w * 0.28, y + h * 0.90)); // handlebar
        return;
    }
    const QRectF corpo(x + w * 0.03, y + h * 0.08, w * 0.94, h * 0.84);
    if (tipo == TVeiculoChk::Carro) {
        p.drawRoundedRect(corpo, h * 0.2, h * 0.2);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(x + w * 0.36, y + h * 0.20, w * 0.38, h * 0.60));
        p.drawLine(QPointF(x + w * 0.28, corpo.top()), QPointF(x + w * 0.28, corpo.bottom()));
    } else {
        p.drawRect(QRectF(corpo.left(), corpo.top() + h * 0.06, w * 0.22, corpo.height() - h * 0.12));
        p.drawRect(QRectF(x + w * 0.27, corpo.top(), w * 0.70, corpo.height()));
    }
}

void frenteChk(QPainter& p, QRectF area, TVeiculoChk tipo, bool traseira, const QString& rotulo)
{
    rotuloChk(p, area, rotulo);
    area.setBottom(area.bottom() - 5 * kPxMmChk);
    p.setPen(QPen(Qt::black, 3));
    const double w = area.width(), h = area.height(), x = area.left(), y = area.top();
    if (tipo == TVeiculoChk::Moto) {
        p.drawRect(QRectF(x + w * 0.42, y + h * 0.45, w * 0.16, h * 0.50)); // wheel seen from the front
        p.drawLine(QPointF(x + w * 0.15, y + h * 0.15), QPointF(x + w * 0.85, y + h * 0.15));
        p.drawEllipse(QPointF(x + w * 0.5, y + h * 0.30), w * 0.10, h * 0.10);
        return;
    }
    const double topo = tipo == TVeiculoChk::Carro ? 0.20 : 0.05;
    QPainterPath c;
    c.moveTo(x + w * 0.05, y + h * 0.90);
    c.lineTo(x + w * 0.05, y + h * 0.50);
    c.lineTo(x + w * (tipo == TVeiculoChk::Carro ? 0.20 : 0.08), y + h * topo);
    c.lineTo(x + w * (tipo == TVeiculoChk::Carro ? 0.80 : 0.92), y + h * topo);
    c.lineTo(x + w * 0.95, y + h * 0.50);
    c.lineTo(x + w * 0.95, y + h * 0.90);
    c.closeSubpath();
    p.drawPath(c);
    p.setPen(QPen(Qt::black, 2));
    if (!traseira || tipo == TVeiculoChk::Carro)
        p.drawRect(QRectF(x + w * 0.22, y + h * (topo + 0.06), w * 0.56, h * 0.22)); // glass
    p.drawEllipse(QPointF(x + w * 0.18, y + h * 0.65), w * 0.06, h * 0.06);
    p.drawEllipse(QPointF(x + w * 0.82, y + h * 0.65), w * 0.06, h * 0.06);
    p.drawRect(QRectF(x + w * 0.38, y + h * 0.62, w * 0.24, h * 0.10)); // plate
}

QImage desenhaChk(TVeiculoChk tipo)
{
    QImage img = telaChk();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = img.width(), H = img.height();
    ladoChk(p, QRectF(W * 0.01, H * 0.02, W * 0.47, H * 0.48), tipo, false, s("Lado esquerdo"));
    ladoChk(p, QRectF(W * 0.52, H * 0.02, W * 0.47, H * 0.48), tipo, true, s("Lado direito"));
    frenteChk(p, QRectF(W * 0.02, H * 0.54, W * 0.20, H * 0.45), tipo, false, s("Frente"));
    topoChk(p, QRectF(W * 0.27, H * 0.54, W * 0.46, H * 0.45), tipo, s("Teto"));
    frenteChk(p, QRectF(W * 0.78, H * 0.54, W * 0.20, H * 0.45), tipo, true, s("Traseira"));
    return img;
}
} // namespace

namespace DesenhosChkList {
QImage Carro()
{
    return desenhaChk(TVeiculoChk::Carro);
}
QImage Caminhao()
{
    return desenhaChk(TVeiculoChk::Caminhao);
}
QImage Moto()
{
    return desenhaChk(TVeiculoChk::Moto);
}
} // namespace DesenhosChkList
