#pragma once
// The customer's photo box of the customer register ("FOTO (130x172)"): the photo, the picture
// for a missing one and the camera's live video stacked in one panel, and the button "Foto do
// Cliente" with its menu (webcam, phone, file, delete). The photo is a file in
// "Fotos_Clientes" (TFotoCli); the actions are TAcoesFoto's.
//
// The register calls MostraCliente after each load or move (0 or less for a new customer),
// DefineSalvo whenever its record's state changes (the actions need a saved customer),
// LiberaCamera before opening the representatives window and when it deactivates or closes,
// and PreparaCamera again afterwards.
#include "customers/FotoCli.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class ICamera;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class TDMPrincipal;

class TPainelFotoCli : public QWidget {
    Q_OBJECT
public:
    // camera: the capture devices to use; null for the PC's own (Qt Multimedia).
    explicit TPainelFotoCli(TDMPrincipal& principal, QWidget* pai = nullptr, ICamera* camera = nullptr);
    ~TPainelFotoCli() override;

    void MostraCliente(int iCodCli);
    // The same box for a representative's photo (Fotos_Repre): the button reads "Capturar
    // &Foto", the picker opens in representative mode and "Excluir foto" has no action.
    // MostraCliente then takes the representative's code.
    void DefineRepresentante();
    void DefineSalvo(bool bSalvo) { m_bSalvo = bSalvo; }
    int CodigoCliente() const { return m_iCodCli; }
    // Switches the webcam item on when the camera may be used and a device exists.
    void PreparaCamera();
    // Stops and lets go of the camera; the photo comes back to the front. While a photo is
    // being taken the capture lets go itself when it ends: its own questions take the focus
    // from the window, whose deactivation would otherwise stop the camera under it.
    void LiberaCamera();

    // The photo-by-phone window (TFrmFotoPeloCelular) when the program has it: switched on,
    // shown modally, and the path it received (left in the main module's "sFotoUsada"
    // property). Without it a notice says so and nothing is received.
    static QString FotoPeloCelular(TDMPrincipal& principal, QWidget* pai);

    // The dialogs the actions open, replaceable (tests answer them): the open-picture dialog,
    // the capture-device picker (position or -1) and the phone window.
    std::function<QString()> EscolheArquivo;
    std::function<int(const QStringList& nomes)> EscolheDispositivo;
    std::function<QString()> RecebeDoCelular;

    int iDisptv = -1; // capture device chosen in the picker

    QGroupBox* GrpFoto = nullptr;        // "FOTO (130x172)"
    QStackedWidget* PnlFoto = nullptr;   // the three views, one in front
    QLabel* Imgcli = nullptr;            // the photo, centred and proportional
    QLabel* imgnotfound = nullptr;       // stands for a missing photo
    QWidget* VideoWindow = nullptr;      // the camera's live video
    QPushButton* BtnFotoCli = nullptr;   // "Foto do Cliente"
    QMenu* PopupFoto = nullptr;
    QAction* CapturarFotoWebcam = nullptr; // "Capturar foto(webcam)"
    QAction* CapturarPeloCelular = nullptr;
    QAction* SelecionarFoto = nullptr;
    QAction* ExcluirFoto = nullptr;

signals:
    void FotoAlterada(int iCodCli);

public slots:
    void BtnFotoCliClick();
    void CapturarFotoWebcamClick();
    void CapturarPeloCelularClick();
    void SelecionarFotoClick();
    void ExcluirFotoClick();

protected:
    void resizeEvent(class QResizeEvent* e) override;

private:
    TAcoesFoto acoes();
    QString pasta() const;
    void mostraFoto();
    void mostraVideo(bool bVideo);
    void ajustaFoto();
    void termina(bool bAlterada); // the box shows the photo as it is now

    TDMPrincipal& m_p;
    TAcoesFoto::TDono m_dono = TAcoesFoto::TDono::Cliente;
    std::unique_ptr<ICamera> m_cameraPropria;
    ICamera* m_camera;
    int m_iCodCli = -1;
    bool m_bSalvo = true;
    bool m_bCapturando = false;
    QPixmap m_foto;
};
