#pragma once
// Photos taken with a phone: the folder they land in, the address the page servers announce,
// the storing of one upload (decoded and written again, so only a real picture is kept) and the
// treatment that fits a photo into an 800 x 600 white frame.
//
// Files beside the executable (Instalacao): the folder "Fotos_Celular" with the received photos
// "Image[N].jpg", N the first free number from 1; "FotoCelular.ini", whose trimmed text is a fixed
// address to announce. The ports are installation settings "FotoCelular/PortaPagina" (8081) and
// "FotoCelular/PortaArquivos" (8082).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace FotoCelular {

inline constexpr qint64 kTamanhoMaximo = 10 * 1024 * 1024; // the largest upload body taken

QString Pasta();          // made when missing
QString ArquivoIni();     // FotoCelular.ini
// The trimmed text of FotoCelular.ini when it exists, else the PC's first IPv4 address that is
// not a loopback one; empty when there is none.
QString EnderecoAnunciado();
quint16 PortaPagina();
quint16 PortaArquivos();

// The bytes of an upload kept as a new "Image[N].jpg" in sPasta: only a picture that decodes as
// JPEG or PNG is taken, and it is written again as a JPEG (so nothing but pixels is kept). Taking
// the number and creating the file is one step under a lock, so two uploads at once never share a
// number. The path written, or empty when nothing was stored.
QString GuardaFoto(const QString& sPasta, const QByteArray& dados);

// The photo of one multipart/form-data body: the contents of its first part that carries a
// Content-Type, up to the next delimiter; empty when the body holds none.
QByteArray FotoDoCorpo(const QByteArray& corpo, const QByteArray& tipoConteudo);

// The photo as the treatment window shows it: shrunk proportionally (never enlarged) and centred
// in an 800 x 600 white frame.
QImage Tratada(const QImage& foto);
// Treats the file sOrigem into the JPEG sDestino (quality 100); false when either fails.
bool TrataArquivo(const QString& sOrigem, const QString& sDestino);
// A file's size in kilobytes; 0 when it cannot be read.
double TamanhoArquivo(const QString& sCaminho);

// The treatment window's work (TFrmTrataFoto): the received photo, its treated copy (a scratch
// file of this station's own temporary folder), and the choice of one of them, the other file
// deleted.
class TTrataFoto {
public:
    explicit TTrataFoto(const QString& sImagemRecebida) : sImagem(sImagemRecebida) {}
    ~TTrataFoto();
    QString sImagem;
    QString sImgTratada;
    bool ImagemExiste() const;
    // A new treated copy (the earlier one deleted); false when it could not be written.
    bool Trata();
    // "Usar Tratada": the treated file, the received one deleted; empty when there is none.
    QString UsaTratada();
    // "Usar original": the received file, the treated one deleted.
    QString UsaOriginal();

private:
    bool m_escolhida = false;
};

} // namespace FotoCelular
