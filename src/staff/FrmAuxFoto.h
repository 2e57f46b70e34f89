#pragma once
// "auxilia fotos": the hidden helper the professionals register keeps for the camera, holding
// the capture device (platform/Camera: Qt Multimedia, or the simulator in tests and demos) and its
// video box, and letting both go when the register closes.
#include <QWidget>

#include <memory>

class ICamera;

class TFrmAuxFoto : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAuxFoto(QWidget* pai = nullptr);
    ~TFrmAuxFoto() override;
    ICamera& Camera() { return *m_camera; }
    void DefineCamera(std::unique_ptr<ICamera> camera);
    QWidget* VideoWindow = nullptr;

private:
    std::unique_ptr<ICamera> m_camera;
};
