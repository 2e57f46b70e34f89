/*
 * Builds the video box from the default camera and releases a camera before it is destroyed or
 * replaced.
 */
#include "staff/FrmAuxFoto.h"

#include "platform/Camera.h"

#include <QVBoxLayout>

TFrmAuxFoto::TFrmAuxFoto(QWidget* pai) : QWidget(pai), m_camera(Camera::Padrao())
{
    setObjectName(QStringLiteral("FrmAuxFoto"));
    setWindowTitle(QStringLiteral("auxilia fotos"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    VideoWindow = m_camera->CriaJanelaVideo(this);
    // The camera may supply no video widget; VideoWindow is then null, which users of it have to
    // allow for.
    if (VideoWindow) {
        VideoWindow->setObjectName(QStringLiteral("VideoWindow"));
        lay->addWidget(VideoWindow);
    }
    hide();
}

TFrmAuxFoto::~TFrmAuxFoto()
{
    if (m_camera)
        m_camera->Libera();
}

void TFrmAuxFoto::DefineCamera(std::unique_ptr<ICamera> camera)
{
    if (m_camera)
        m_camera->Libera();
    m_camera = std::move(camera);
}
