#include "platform/Camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QEventLoop>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

// ---- Qt Multimedia -----------------------------------------------------------------------------

struct TCameraQt::TDados {
    std::unique_ptr<QCamera> camera;
    QMediaCaptureSession sessao;
    QVideoSink sinkProprio;           // frames when there is no video box
    QPointer<QVideoSink> sink;        // where the frames arrive
    QMetaObject::Connection ligacao;
    QVideoFrame ultimo;
};

TCameraQt::TCameraQt(QObject* pai) : QObject(pai), m_d(std::make_unique<TDados>()) {}

TCameraQt::~TCameraQt()
{
    Libera();
}

QStringList TCameraQt::Dispositivos()
{
    QStringList nomes;
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
        nomes << d.description();
    return nomes;
}

QWidget* TCameraQt::CriaJanelaVideo(QWidget* pai)
{
    auto* video = new QVideoWidget(pai);
    video->setAspectRatioMode(Qt::KeepAspectRatio);
    return video;
}

bool TCameraQt::Abre(int iIndice, QWidget* janelaVideo)
{
    Libera();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (iIndice < 0 || iIndice >= devices.size())
        return false;
    m_d->camera = std::make_unique<QCamera>(devices.at(iIndice));
    m_d->sessao.setCamera(m_d->camera.get());
    if (auto* video = qobject_cast<QVideoWidget*>(janelaVideo)) {
        m_d->sessao.setVideoOutput(video);
        m_d->sink = video->videoSink();
    } else {
        m_d->sessao.setVideoSink(&m_d->sinkProprio);
        m_d->sink = &m_d->sinkProprio;
    }
    if (m_d->sink)
        m_d->ligacao = connect(m_d->sink, &QVideoSink::videoFrameChanged, this,
                               [this](const QVideoFrame& f) { m_d->ultimo = f; });
    m_d->camera->start();
    if (m_d->camera->error() != QCamera::NoError) {
        Libera();
        return false;
    }
    return true;
}

bool TCameraQt::Aberta() const
{
    return m_d->camera && m_d->camera->isActive();
}

QImage TCameraQt::Captura()
{
    if (!m_d->camera)
        return {};
    // The frame after this call: a camera just started gives its first frames late and dark.
    m_d->ultimo = QVideoFrame();
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    QMetaObject::Connection c;
    if (m_d->sink)
        c = connect(m_d->sink, &QVideoSink::videoFrameChanged, &espera, &QEventLoop::quit);
    limite.start(3000);
    espera.exec();
    disconnect(c);
    return m_d->ultimo.isValid() ? m_d->ultimo.toImage() : QImage();
}

void TCameraQt::Libera()
{
    if (m_d->ligacao)
        disconnect(m_d->ligacao);
    m_d->ligacao = {};
    if (m_d->camera)
        m_d->camera->stop();
    m_d->sessao.setCamera(nullptr);
    m_d->sessao.setVideoOutput(nullptr);
    m_d->camera.reset();
    m_d->sink = nullptr;
    m_d->ultimo = QVideoFrame();
}

// ---- simulator ---------------------------------------------------------------------------------

TCameraSimulada::TCameraSimulada() : imagem(ImagemTeste()) {}

QImage TCameraSimulada::ImagemTeste()
{
    QImage i(130, 172, QImage::Format_RGB32);
    QPainter p(&i);
    p.fillRect(0, 0, 65, 86, Qt::red);
    p.fillRect(65, 0, 65, 86, Qt::green);
    p.fillRect(0, 86, 65, 86, Qt::blue);
    p.fillRect(65, 86, 65, 86, Qt::yellow);
    return i;
}

QWidget* TCameraSimulada::CriaJanelaVideo(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

bool TCameraSimulada::Abre(int iIndice, QWidget* janelaVideo)
{
    Libera();
    if (bFalhaAbre || iIndice < 0 || iIndice >= sDispositivos.size())
        return false;
    iAberto = iUltimoAberto = iIndice;
    if (auto* l = qobject_cast<QLabel*>(janelaVideo))
        l->setPixmap(QPixmap::fromImage(imagem));
    return true;
}

QImage TCameraSimulada::Captura()
{
    if (iAberto < 0 || bFalhaCaptura)
        return {};
    ++iCapturas;
    return imagem;
}

void TCameraSimulada::Libera()
{
    if (iAberto >= 0)
        ++iLiberacoes;
    iAberto = -1;
}

std::unique_ptr<ICamera> Camera::Padrao()
{
    return std::make_unique<TCameraQt>();
}
