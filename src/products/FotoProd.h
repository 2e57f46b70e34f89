#pragma once
// A product's picture: a file in the folder CATFOTOS beside the executable, named by the
// product's maker code or its description (so products that share a description share a
// picture), with the ending ".gif", ".jpg" or ".bmp". No database row is involved.
//
// Names come from product fields, so a name is used as a file name only when it holds none of
// the characters \ / : < > ? * | " nor a control character: such a name can never reach outside
// CATFOTOS. A new picture is written under a temporary name and renamed over the target once
// whole; the picture it replaces goes only after that, so a failed copy never loses it.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class ICamera;
class QWidget;
class TDMPrincipal;

namespace FotoProd {

// The folder CATFOTOS in the installation (its name matched in any case).
QString Pasta();
// CATFOTOS\Indisponivel.jpg, the placeholder shown when a product has no picture.
QString Indisponivel();
// Whether a trimmed name may be a picture name: not empty, no forbidden or control character.
bool NomeValido(const QString& sNome);
// The picture file of that name and ending (".bmp" ...) in CATFOTOS, matched in any case;
// empty when the name is not valid.
QString Caminho(const QString& sNome, const QString& sExt);

// The picture shown for a product: for ".gif", ".jpg", ".bmp" in turn, the names maker code
// (CM_COD_FOR), description (CM_DES_PROD) and car maker's code (CM_COD_ORG), each trimmed; the
// first file that exists, else the placeholder. With all three empty only the placeholder.
QString ProcuraFoto(const QString& sCodOrg, const QString& sCodFor, const QString& sDescricao);

// The picture already stored under a picture name: ".bmp", then ".jpg", then ".gif"; empty
// when none.
QString FotoDoNome(const QString& sNome);

// The ending a chosen or received picture is stored with, from its file name: ".jpg" for
// ".jpg"/".jpeg", ".bmp" for ".bmp" (any case); empty for any other kind.
QString ExtensaoDestino(const QString& sArquivo);

// Writes the bytes as the file sDestino (in CATFOTOS) through a temporary name; false with the
// reason when they are no readable picture or cannot be written.
bool Grava(const QByteArray& conteudo, const QString& sDestino, QString* erro = nullptr);
// A camera frame as a bitmap at sDestino.
bool GravaImagem(const QImage& imagem, const QString& sDestino, QString* erro = nullptr);

} // namespace FotoProd

// The "Foto do produto" menu's actions over the product shown. The register's dialogs come in
// as functions, so tests answer them; questions and notices go through the main module.
class TFotoProd {
public:
    explicit TFotoProd(TDMPrincipal& principal);

    // The product shown (Carrega) or none (SemProduto); sArquivoFoto follows it.
    void Carrega(const QString& sCodOrg, const QString& sCodFor, const QString& sDescricao);
    void SemProduto();
    bool TemProduto() const { return m_bTemProduto; }
    QString sCodOrg, sCodFor, sDescricao;

    // Full path of the picture shown or just stored.
    QString sArquivoFoto;
    // The picture name chosen last in TFrmFotopeca.
    QString sTipo;

    // The record is being edited or inserted (the register's state).
    std::function<bool()> Editando;
    // TFrmNovoCadProd.PedeSalvar: settles pending edits; false stops.
    std::function<bool()> PedeSalvar;
    // TFrmFotopeca over the product's maker code and description: the chosen name, empty when
    // cancelled.
    std::function<QString(const QString& sCodFor, const QString& sDescricao)> PedeNome;
    // The open-picture dialog: the chosen path, empty when cancelled.
    std::function<QString()> EscolheArquivo;
    // The capture-device picker over the friendly names: the position, -1 when cancelled.
    std::function<int(const QStringList& nomes)> EscolheDispositivo;
    // The photo-by-phone window: the path of the received picture, empty when none came.
    std::function<QString()> RecebeDoCelular;
    // The live preview comes to the front (true) or goes away (false).
    std::function<void(bool bVideo)> MostraVideo;

    // "Capturar foto(webcam)": true when a frame was stored (it is then in UltimaCaptura). The
    // camera stays claimed after a capture, and after a No to the replacement question.
    bool CapturaWebcam(ICamera& camera, QWidget* janelaVideo);
    QImage UltimaCaptura;
    // "Capturar pelo celular" and "Selecionar foto": true when the picture was stored.
    bool CapturaPeloCelular();
    bool SelecionaFoto();
    // "Excluir foto": deletes the picture shown; true when deleted.
    bool ExcluiFoto();

    // The file dialog's caption and filter (as Qt writes filters).
    static QString TituloDialogo();
    static QString FiltroDialogo();

private:
    bool salvo();
    QString pedeNome();
    // The guards of the file and phone paths, then the name; empty stops.
    QString preparaArquivo();
    // The picture already stored under the name, and whether it may be replaced.
    bool substitui(const QString& sNome, QString& sAntiga);
    bool colocaArquivo(const QString& sOrigem, const QString& sNome, const QString& sAntiga);
    bool falhaWebcam(ICamera& camera);
    void video(bool b)
    {
        if (MostraVideo)
            MostraVideo(b);
    }

    TDMPrincipal& m_p;
    bool m_bTemProduto = false;
};

// TFrmFotopeca's rule without widgets: the name from the chosen field, or the notice that
// refuses it.
namespace Fotopeca {
// The refusal text for a name taken from the maker code (bCodigo) or the description, or empty
// when the name may be used.
QString Recusa(const QString& sNome, bool bCodigo);
} // namespace Fotopeca
