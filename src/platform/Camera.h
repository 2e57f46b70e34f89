#pragma once
// The video-capture devices as the photo windows need them: the devices by name, one of them
// previewed in a video box, the current frame taken as a picture, and the device let go. Qt
// Multimedia drives the real cameras; the simulator serves tests and demos.
#include <QImage>
#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

class ICamera {
public:
    virtual ~ICamera() = default;
    // Friendly names of the capture devices, in enumeration order.
    virtual QStringList Dispositivos() = 0;
    // A video box for the preview, to be placed in the caller's layout (owned by pai).
    virtual QWidget* CriaJanelaVideo(QWidget* pai) = 0;
    // Starts the device at that position with its preview in the video box (which may be null).
    // False when the device is missing or does not start.
    virtual bool Abre(int iIndice, QWidget* janelaVideo) = 0;
    virtual bool Aberta() const = 0;
    // The current frame; a null image when none could be had.
    virtual QImage Captura() = 0;
    // Stops the device and lets it go; harmless when nothing is open.
    virtual void Libera() = 0;
};

// The PC's cameras through Qt Multimedia.
class TCameraQt : public QObject, public ICamera {
    Q_OBJECT
public:
    explicit TCameraQt(QObject* pai = nullptr);
    ~TCameraQt() override;

    QStringList Dispositivos() override;
    QWidget* CriaJanelaVideo(QWidget* pai) override;
    bool Abre(int iIndice, QWidget* janelaVideo) override;
    bool Aberta() const override;
    QImage Captura() override;
    void Libera() override;

private:
    struct TDados;
    std::unique_ptr<TDados> m_d;
};

// A camera without hardware: the devices it is told to have, and a fixed picture as every frame.
class TCameraSimulada : public ICamera {
public:
    TCameraSimulada();
    QStringList sDispositivos;       // the devices this PC "has"
    QImage imagem;                   // what every frame shows (a drawn test card by default)
    bool bFalhaAbre = false;         // the device refuses to start
    bool bFalhaCaptura = false;      // frames come back empty
    int iAberto = -1;                // device open now, -1 for none
    int iUltimoAberto = -1;          // the last device started
    int iCapturas = 0;               // frames taken
    int iLiberacoes = 0;             // times the camera was let go while open

    QStringList Dispositivos() override { return sDispositivos; }
    QWidget* CriaJanelaVideo(QWidget* pai) override;
    bool Abre(int iIndice, QWidget* janelaVideo) override;
    bool Aberta() const override { return iAberto >= 0; }
    QImage Captura() override;
    void Libera() override;

    // The drawn test card: 130 x 172, a colour per quarter, so a test can tell it back.
    static QImage ImagemTeste();
};

namespace Camera {
// The camera the windows use when none is handed to them.
std::unique_ptr<ICamera> Padrao();
} // namespace Camera
