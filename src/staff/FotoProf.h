#pragma once
// A professional's photo: "Fotos_Profissionais/<code>.bmp" or ".jpg" in the installation's data
// folder, the .bmp one shown when both exist. It is taken with a camera, picked from a file or
// deleted; a new photo is decoded first, written under a temporary name and only then put over
// the old one (customers/FotoCli.h does the file work), so a failed one never loses the old photo.
#include <QString>
#include <QStringList>

#include <functional>

class ICamera;
class QWidget;
class TDMPrincipal;
class TFotoCli;

class TFotoProf {
public:
    static const QString kPasta; // "Fotos_Profissionais"

    // bSalvo: the professional's row is browsed (no edit pending); every action needs it.
    TFotoProf(TDMPrincipal& principal, int iCodFun, bool bSalvo);

    // The open-picture dialog: the chosen path, empty when cancelled.
    std::function<QString()> EscolheArquivo;
    // The photo received from a phone (the photo-by-phone window): its file, empty when none.
    std::function<QString()> RecebeDoCelular;
    // The device picker (TFrmSelcionaDispositivo): the chosen position, -1 when cancelled.
    std::function<int(const QStringList& nomes)> EscolheDispositivo;
    // The video box comes to the front (true) or hides (false).
    std::function<void(bool)> MostraVideo;

    // The photo shown now, empty when there is none.
    QString Arquivo() const;

    // Each answers whether the photo changed.
    bool CapturaWebcam(ICamera& camera, QWidget* janelaVideo);
    bool SelecionaFoto();
    // The photo from the phone stored as the professional's, its received file deleted afterwards.
    bool CapturaPeloCelular();
    bool ExcluiFoto();

    static QString TituloDialogo();
    static QString FiltroDialogo();

private:
    bool salvo(const char* sAviso);
    bool colocaArquivo(const QString& arquivo, bool bDoCelular);
    TDMPrincipal& m_p;
    int m_iCod;
    bool m_bSalvo;
};
