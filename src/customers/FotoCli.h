#pragma once
// A person's photo kept as a file beside the executable: "Fotos_Clientes\<customer>.bmp" or
// ".jpg", "Fotos_Repre\<representative>.bmp" or ".jpg"; when both exist the .bmp one is the
// photo. A new photo is written under a temporary name, read back as a picture, and only then
// renamed over the old one, so a failed write never loses the photo that was there.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class ICamera;
class QWidget;
class TDMPrincipal;

class TFotoCli {
public:
    static const QString kPastaClientes;        // "Fotos_Clientes"
    static const QString kPastaRepresentantes;  // "Fotos_Repre"

    TFotoCli(const QString& sPasta, int iCodigo);

    // The folder in the installation, made when missing; empty when it cannot be made.
    static QString CriaPasta(const QString& sPasta);

    int Codigo() const { return m_iCodigo; }
    // The existing files (names matched in any case), empty when missing.
    QString ArquivoBmp() const;
    QString ArquivoJpg() const;
    bool TemBmp() const { return !ArquivoBmp().isEmpty(); }
    bool TemJpg() const { return !ArquivoJpg().isEmpty(); }
    // The photo in use: the .bmp one, else the .jpg one, else empty.
    QString Arquivo() const;
    // The photo's picture, its format read from the content (an empty image when none loads).
    QImage Imagem() const;
    static QImage LeImagem(const QString& sArquivo);

    // Which file a picture file would become, by its content: a bitmap is the .bmp photo, any
    // other picture the .jpg one. Empty when the file is not a picture.
    static QString ExtensaoPorConteudo(const QString& sArquivo);

    // A frame from the camera as the .bmp photo. bApagaJpg: a .jpg photo goes once the new one is
    // in place (the customer's camera replaces it; the representative's keeps it).
    bool GravaImagem(const QImage& imagem, bool bApagaJpg, QString* erro = nullptr);
    // A picture file as the photo: kept as a .bmp when it holds a bitmap, else as a .jpg (a
    // picture of another kind is written as JPEG). The old photo goes once the new one is in
    // place. False, with the old photo untouched, when the file is no picture or cannot be
    // written.
    bool CopiaArquivo(const QString& sOrigem, QString* erro = nullptr);
    // Deletes the photo in use (the .bmp one when both exist); false when there was none.
    bool Apaga();

private:
    QString caminho(const QString& sExt) const;
    bool colocaNoLugar(const QByteArray& conteudo, const QString& sExt, QString* erro);

    QString m_sPasta;
    int m_iCodigo;
};

// The photo actions of a register (customer or representative): take it with a camera, pick a
// file, receive one from a phone, delete it; the questions and notices go through the main
// module's messages. The window hands in its dialogs as functions, so tests answer them.
class TAcoesFoto {
public:
    enum class TDono { Cliente, Representante };

    // bSalvo: the register's record is saved (browsing); every action needs it.
    TAcoesFoto(TDMPrincipal& principal, TDono dono, int iCodigo, bool bSalvo);

    // The open-picture dialog: the chosen path, empty when cancelled.
    std::function<QString()> EscolheArquivo;
    // The device picker over the friendly names: the chosen position, -1 when cancelled.
    std::function<int(const QStringList& nomes)> EscolheDispositivo;
    // The photo-by-phone window: the path of the received picture, empty when none came.
    std::function<QString()> RecebeDoCelular;
    // The video box comes to the front (true) or goes back and hides (false).
    std::function<void(bool bVideo)> MostraVideo;

    TFotoCli Foto() const;

    // Each answers whether the photo changed.
    bool CapturaWebcam(ICamera& camera, QWidget* janelaVideo);
    bool SelecionaFoto();
    bool CapturaPeloCelular();
    bool ExcluiFoto();

    // The caption of the file dialog and its filter (as Qt writes filters).
    static QString TituloDialogo();
    static QString FiltroDialogo();

private:
    bool salvo(const QString& sAviso);
    bool colocaArquivo(const QString& sOrigem);
    bool falhaCamera(ICamera& camera);
    void video(bool b)
    {
        if (MostraVideo)
            MostraVideo(b);
    }

    TDMPrincipal& m_p;
    TDono m_dono;
    int m_iCodigo;
    bool m_bSalvo;
};
