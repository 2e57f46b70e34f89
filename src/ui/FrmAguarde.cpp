#include "ui/FrmAguarde.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The outline of the window's picture: a tab at the top left over a box with a rounded corner.
const int kContorno[][2] = {
    {11, 27}, {11, 25}, {12, 24}, {12, 23}, {16, 19}, {18, 19}, {18, 18}, {20, 18}, {20, 17}, {22, 17},
    {22, 16}, {24, 16}, {26, 16}, {26, 15}, {28, 15}, {30, 15}, {30, 14}, {32, 14}, {47, 14}, {48, 15},
    {51, 15}, {52, 16}, {54, 16}, {55, 17}, {57, 17}, {58, 18}, {59, 18}, {60, 19}, {61, 19}, {67, 25},
    {67, 27}, {68, 28}, {68, 33}, {66, 35}, {67, 35}, {69, 37}, {251, 37}, {251, 137}, {249, 139}, {250, 139},
    {250, 141}, {248, 143}, {249, 143}, {247, 145}, {248, 145}, {246, 147}, {245, 148}, {246, 148}, {244, 150}, {240, 154},
    {239, 154}, {237, 156}, {236, 156}, {235, 157}, {233, 157}, {232, 158}, {231, 158}, {230, 159}, {17, 159}, {17, 157},
    {17, 93}, {16, 92}, {15, 93}, {14, 91}, {11, 88}, {11, 86}, {10, 85}, {10, 59}, {11, 58}, {11, 54},
    {10, 53}, {10, 48}, {11, 47}, {11, 44}, {10, 43}, {10, 38}, {11, 37}, {11, 35}, {10, 34}, {10, 27},
    {11, 27}};
} // namespace

TFrmAguarde::TFrmAguarde(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    lblFazendo = new QLabel(QStringLiteral("Aguarde"), this);
    lblFazendo->setObjectName(QStringLiteral("lblFazendo"));
    lblFazendo->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lblFazendo->setWordWrap(true);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPixelSize(15);
    lblFazendo->setFont(fonte);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 0); // a running marquee
    Progress->setTextVisible(false);
    Progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(40, 211, 0); }"));

    // The outline is a fixed drawing, so the window keeps the size it was drawn for and the
    // contents stay inside its box.
    const QPolygon contorno = Contorno();
    const QRect caixa = contorno.boundingRect();
    setFixedSize(274, 192);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(caixa.left() + 12, caixa.top() + 30, width() - caixa.right() + 12, height() - caixa.bottom() + 10);
    lay->addWidget(lblFazendo, 1);
    lay->addWidget(Progress);
    setMask(QRegion(contorno, Qt::WindingFill));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmAguarde::Timer1Timer);
}

QPolygon TFrmAguarde::Contorno() const
{
    // Drawn for a window with a frame and a caption: the points start below them.
    const int dx = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int dy = style()->pixelMetric(QStyle::PM_TitleBarHeight) + dx;
    QPolygon p;
    for (const auto& v : kContorno)
        p << QPoint(v[0] + dx, v[1] + dy);
    return p;
}

void TFrmAguarde::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QWidget* sobre = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (sobre == this)
        sobre = nullptr;
    const QRect area = sobre ? sobre->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
    Timer1->start();
}

void TFrmAguarde::Timer1Timer()
{
    // The caller keeps the main thread busy; these passes let the window draw itself once.
    Timer1->stop();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    update();
    for (int i = 0; i < 2; ++i)
        QApplication::processEvents();
    repaint();
}

void TFrmAguarde::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Dark), 2));
    p.setBrush(palette().color(QPalette::Window));
    p.drawPolygon(Contorno(), Qt::WindingFill);
}
