/*
 * Builds a frameless splash window, clips it to a fixed outline and centres it on the primary
 * screen. The constructor sizes the widget and fills its layout, then calls the static
 * CreateOddWindow, which turns a table of points into the window's mask. The table and the window
 * size belong together, so a change to one needs a change to the other.
 */
#include "principal/FrmSplash2.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Pairs of x and y in window pixels, walked clockwise from the left edge: up and over the tab (x
// 19 to 189), along the panel's top at y 39, down the right side and back along the bottom. The
// largest values, 665 and 285, fit the 666 by 286 window. Order matters, since neighbouring points
// are joined by straight edges.
constexpr int kContornoFrmSplash2[][2] = {
    {1, 62}, {1, 58}, {2, 57}, {2, 56}, {3, 55}, {3, 54}, {4, 53}, {4, 52}, {6, 50}, {6, 49}, {11, 44}, {13, 44}, {13, 43},
    {14, 42}, {16, 42}, {16, 41}, {18, 41}, {18, 40}, {19, 39}, {19, 12}, {20, 11}, {20, 9}, {21, 8}, {21, 7}, {25, 3},
    {27, 3}, {27, 2}, {29, 2}, {29, 1}, {31, 1}, {179, 1}, {180, 2}, {181, 2}, {182, 3}, {183, 3}, {187, 7}, {187, 8},
    {188, 9}, {188, 10}, {189, 11}, {189, 38}, {190, 39}, {644, 39}, {645, 40}, {648, 40}, {649, 41}, {650, 41}, {651, 42},
    {652, 42}, {654, 44}, {655, 44}, {660, 49}, {660, 50}, {662, 52}, {662, 53}, {663, 54}, {663, 55}, {664, 56}, {664, 57},
    {665, 58}, {665, 265}, {663, 267}, {664, 267}, {664, 268}, {662, 270}, {663, 270}, {661, 272}, {662, 272}, {660, 274},
    {659, 275}, {660, 275}, {658, 277}, {654, 281}, {653, 281}, {651, 283}, {650, 283}, {649, 284}, {647, 284}, {646, 285},
    {20, 285}, {19, 283}, {18, 284}, {17, 282}, {16, 283}, {15, 281}, {14, 282}, {13, 280}, {12, 281}, {11, 279}, {6, 274},
    {6, 273}, {4, 271}, {4, 270}, {3, 269}, {3, 268}, {2, 267}, {2, 266}, {1, 265}, {1, 263}, {0, 262}, {0, 62}, {1, 62}};
} // namespace

void TFrmSplash2::CreateOddWindow(QWidget* janela, bool bTitulo)
{
    // Without a frame of its own the window has no border or caption to offset.
    QPolygon p;
    for (const auto& pt : kContornoFrmSplash2)
        p << QPoint(pt[0], pt[1]);
    QRegion regiao = bTitulo ? QRegion(0, 0, 666, 0) : QRegion();
    regiao = regiao.xored(QRegion(p, Qt::WindingFill));
    // What lies outside the mask is neither drawn nor clickable, and the mask does not grow with
    // the window.
    janela->setMask(regiao);
}

TFrmSplash2::TFrmSplash2(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash2"));
    setFixedSize(666, 286);
    setStyleSheet(QStringLiteral("TFrmSplash2 { background: #1d3557; } QLabel { color: white; }"));
    // A QWidget subclass without its own paintEvent needs this to show a style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(40, 60, 40, 30);
    ImgProduto = new QLabel(this);
    ImgProduto->setObjectName(QStringLiteral("ImgProduto"));
    ImgProduto->setAlignment(Qt::AlignCenter);
    QFont f = ImgProduto->font();
    f.setPointSize(36);
    f.setBold(true);
    ImgProduto->setFont(f);
    // One picture per edition, chosen by the program's own name.
    const QString exe = QFileInfo(QApplication::applicationFilePath()).fileName().toUpper();
    // The extension stays in the name, so a program called demo.exe shows DEMO.EXE.
    ImgProduto->setText(exe.contains(QLatin1String("QUELLOX")) || exe.isEmpty() ? QStringLiteral("QUELLOX") : exe);
    LblCarregando = new QLabel(QStringLiteral("Carregando o sistema ..........."), this);
    LblCarregando->setObjectName(QStringLiteral("LblCarregando"));
    lay->addWidget(ImgProduto, 1);
    lay->addWidget(LblCarregando);
    CreateOddWindow(this, false);
    // On a 1920 by 1080 screen at the origin, (959, 539) less (332, 142) puts the top left corner
    // at (627, 397).
    if (QScreen* s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}
