#pragma once
// The product register's picture box, group "IMAGEM DO PRODUTO" with the size hint "238 x 177":
// the catalogue picture (Image12), a fresh camera frame (ImgBmp) and the camera's live preview
// (VideoWindow) stacked in one place, the button "Foto do produto" (BtnOpFotos) with its menu,
// and "Ampliar" (or a double click on a picture) opening TFrmMostraFoto.
//
// The register calls Carrega on each product it shows (SemProduto on an empty register), sets
// PedeSalvar (its TFrmNovoCadProd.PedeSalvar, run before the menu) and Editando, and calls
// LiberaCamera when it deactivates or closes. The actions are TFotoProd's.
#include "products/FotoProd.h"

#include <QPixmap>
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

class TPainelFotoProd : public QWidget {
    Q_OBJECT
public:
    // camera: the capture devices to use; null for the PC's own (Qt Multimedia).
    explicit TPainelFotoProd(TDMPrincipal& principal, QWidget* pai = nullptr, ICamera* camera = nullptr);
    ~TPainelFotoProd() override;

    void Carrega(const QString& sCodOrg, const QString& sCodFor, const QString& sDescricao);
    void SemProduto();
    QString sArquivoFoto() const { return m_foto.sArquivoFoto; }

    // Run before the menu opens; false keeps it closed.
    std::function<bool()> PedeSalvar;
    // The register's record is being edited or inserted.
    std::function<bool()> Editando;

    // Camera set-up of the register's creation: with the photo switch (bFoto) on, the webcam
    // item is enabled only when a capture device exists (else the preview is hidden); with it
    // off the item is disabled.
    void PreparaCamera();
    // Stops the preview and lets the camera go; nothing while a capture is asking its questions.
    void LiberaCamera();

    TFotoProd& Foto() { return m_foto; }
    int iDispTv = -1; // capture device chosen in the picker

    QGroupBox* GrpImagem = nullptr;       // "IMAGEM DO PRODUTO"
    QLabel* LblTamanho = nullptr;         // "238 x 177"
    QStackedWidget* PnlFoto = nullptr;
    QLabel* Image12 = nullptr;            // the catalogue picture
    QLabel* ImgBmp = nullptr;             // the frame just taken
    QWidget* VideoWindow = nullptr;       // the live preview
    QLabel* LblAmpliar = nullptr;         // "Ampliar"
    QPushButton* BtnOpFotos = nullptr;    // "Foto do produto"
    QMenu* PopFotos = nullptr;
    QAction* BtnFoto = nullptr;              // "Capturar foto(webcam)"
    QAction* Capturarpelocelular1 = nullptr; // "Capturar pelo celular"
    QAction* BtnSelFoto = nullptr;           // "Selecionar foto"
    QAction* Excluirfoto1 = nullptr;         // "Excluir foto"

signals:
    void FotoAlterada();

public slots:
    void BtnOpFotosClick();
    void BtnFotoClick();
    void Capturarpelocelular1Click();
    void BtnSelFotoClick();
    void Excluirfoto1Click();
    void LblAmpliarClick();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void resizeEvent(class QResizeEvent* e) override;

private:
    void mostraFoto();
    void mostraVideo(bool bVideo);
    void ajusta();

    TDMPrincipal& m_p;
    std::unique_ptr<ICamera> m_cameraPropria;
    ICamera* m_camera;
    TFotoProd m_foto;
    QPixmap m_pixmap;
    QPixmap m_captura;
    bool m_bCapturando = false;
};
