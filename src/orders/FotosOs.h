#pragma once
// The photos of a service order, kept in the photo database (TAB_FOTOS_OS): one row per photo
// with its title, the source file's extension and the file's bytes unchanged. Each insert,
// title change and delete is committed on the photo connection at once; the main transaction is
// not involved.
//
// The stored extension becomes part of file names (a photo saved or copied for a report), and
// it comes from outside (the chosen file, a phone on the network): only a known picture
// extension is kept, ".jpg" otherwise.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class TDMPrincipal;

class TFotosOs {
public:
    struct TFoto {
        int iCodigo = 0;
        QString sTitulo;
        QString sExtensao;
        QByteArray conteudo;
    };

    TFotosOs(TDMPrincipal& principal, int iCodOs);

    // ".jpg", ".jpeg", ".png" or ".bmp" (in small letters) as given, with or without its dot;
    // ".jpg" for anything else.
    static QString ExtensaoSegura(const QString& sExtensao);
    static QString ExtensaoDoArquivo(const QString& sArquivo);

    // The photo database connected; false after "Sem conexão com banco de dados de FOTOS.".
    bool Conecta();

    int Conta();
    // "imagem " and the number the next photo would have.
    static QString TituloProposto(int iFotos) { return QStringLiteral("imagem ") + QString::number(iFotos + 1); }
    static QString TextoContador(int iFotos) { return QString::number(iFotos) + QStringLiteral(" fotos"); }

    QList<TFoto> Lista();
    std::optional<TFoto> Foto(int iCodFoto);

    // The file as a new photo of the order, its title as typed. The new key, or -1 when the file
    // cannot be read.
    int Adiciona(const QString& sTitulo, const QString& sArquivo);
    void Renomeia(int iCodFoto, const QString& sTitulo);
    void Apaga(int iCodFoto);
    // The photo's bytes into the file; false when the file is not there afterwards.
    static bool Salva(const TFoto& foto, const QString& sDestino);
    // "FotoOS_" + key + stored extension.
    static QString NomeProposto(const TFoto& foto);
    // The picture for a thumbnail, decoded from the stored bytes; empty when they do not decode.
    static QImage Imagem(const TFoto& foto);

    // Thumbnail j's frame (two per row) and the thumbnail panel's height for n photos.
    static QRect Quadro(int j);
    static int AlturaPainel(int iFotos);

private:
    TDMPrincipal& m_p;
    int m_iCodOs;
};
