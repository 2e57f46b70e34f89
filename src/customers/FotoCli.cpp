/*
 * Stores one photo per customer or representative as a file named by the code, and runs the
 * register's actions on it. TFotoCli handles the files: new content goes through colocaNoLugar,
 * which swaps it in only once it is whole and readable. A .bmp file wins over a .jpg one for
 * display, so the writers also deal with a file of the other ending. TAcoesFoto adds the
 * saved-record check, the questions and the notices, and gets its file or frame from a camera, a
 * file chooser or a phone.
 */
#include "customers/FotoCli.h"

#include "platform/Camera.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

const QString TFotoCli::kPastaClientes = QStringLiteral("Fotos_Clientes");
const QString TFotoCli::kPastaRepresentantes = QStringLiteral("Fotos_Repre");

namespace {


const QString kBmp = QStringLiteral(".bmp");
const QString kJpg = QStringLiteral(".jpg");

// On Windows the path is passed in wide characters, so accents in the folder name survive;
// elsewhere the bytes follow the encoding Qt uses for file names.
std::filesystem::path caminhoFsFotoCli(const QString& s)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(s.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(s).toStdString());
#endif
}

// The format the bytes hold, by their content ("bmp", "jpeg", "png" ...), empty for no picture.
QByteArray formatoDe(const QByteArray& conteudo)
{
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    QImageReader leitor(&b);
    leitor.setDecideFormatFromContent(true);
    const QByteArray formato = leitor.format();
    // A recognised signature alone is not enough, the reader must also accept the data. Lower case
    // lets the callers compare with plain constants.
    return leitor.canRead() ? formato.toLower() : QByteArray();
}

QByteArray leArquivo(const QString& sArquivo)
{
    // A file that cannot be opened gives the same empty bytes as an empty one, and formatoDe then
    // reports no picture.
    QFile f(sArquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TFotoCli::TFotoCli(const QString& sPasta, int iCodigo) : m_sPasta(sPasta), m_iCodigo(iCodigo) {}

QString TFotoCli::CriaPasta(const QString& sPasta)
{
    const QString pasta = Instalacao::Arquivo(sPasta);
    // mkpath also succeeds when the folder already exists, so an empty result means a real
    // failure.
    if (!QDir().mkpath(pasta))
        return {};
    return pasta;
}

QString TFotoCli::caminho(const QString& sExt) const
{
    return Instalacao::Arquivo(m_sPasta + QLatin1Char('/') + QString::number(m_iCodigo) + sExt);
}

QString TFotoCli::ArquivoBmp() const
{
    const QString c = caminho(kBmp);
    // Without a positive code there is no photo, even if a file such as 0.bmp exists. The disk is
    // asked on each call, so the answer follows changes made meanwhile.
    return m_iCodigo > 0 && QFileInfo(c).isFile() ? c : QString();
}

QString TFotoCli::ArquivoJpg() const
{
    const QString c = caminho(kJpg);
    return m_iCodigo > 0 && QFileInfo(c).isFile() ? c : QString();
}

// This order decides which photo is shown and deleted when both endings exist.
QString TFotoCli::Arquivo() const
{
    const QString bmp = ArquivoBmp();
    return bmp.isEmpty() ? ArquivoJpg() : bmp;
}

QImage TFotoCli::LeImagem(const QString& sArquivo)
{
    if (sArquivo.isEmpty())
        return {};
    QImageReader leitor(sArquivo);
    // A photo's ending need not tell its kind (a JPEG saved as .bmp): the content does.
    leitor.setDecideFormatFromContent(true);
    return leitor.read();
}

QImage TFotoCli::Imagem() const
{
    return LeImagem(Arquivo());
}

QString TFotoCli::ExtensaoPorConteudo(const QString& sArquivo)
{
    const QByteArray formato = formatoDe(leArquivo(sArquivo));
    if (formato.isEmpty())
        return {};
    // Every readable format other than a bitmap answers .jpg, in line with CopiaArquivo, which
    // converts such pictures to JPEG.
    return formato == "bmp" || formato == "dib" ? kBmp : kJpg;
}

// The only place where a photo file is put under its final name. The bytes go to a temporary file,
// are read back as a picture and then take the target's place. A failure at any step leaves the
// former photo untouched and puts the reason in erro, which may be null. It does not touch a photo
// with the other ending; that is left to the callers.
bool TFotoCli::colocaNoLugar(const QByteArray& conteudo, const QString& sExt, QString* erro)
{
    const auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (m_iCodigo <= 0)
        return falha(QStringLiteral("código inválido"));
    const QString pasta = CriaPasta(m_sPasta);
    if (pasta.isEmpty())
        return falha(QStringLiteral("a pasta %1 não pôde ser criada").arg(m_sPasta));
    // Created in the photo folder itself, because a rename works as one step only within the same
    // volume. Qt replaces the XXXXXX to make the name unique.
    QTemporaryFile tmp(pasta + QLatin1Char('/') + QString::number(m_iCodigo) + QStringLiteral("_XXXXXX.tmp"));
    if (!tmp.open())
        return falha(tmp.errorString());
    // The byte count and the flush both have to succeed, so a full disk shows up here and not
    // after the old photo is replaced.
    const bool escrito = tmp.write(conteudo) == conteudo.size() && tmp.flush();
    tmp.close();
    if (!escrito || tmp.error() != QFileDevice::NoError)
        return falha(tmp.errorString());
    if (LeImagem(tmp.fileName()).isNull())
        return falha(QStringLiteral("a foto gravada não pôde ser lida de volta"));
    // rename replaces the target in one step: the old photo stays until the new one is whole.
    std::error_code ec;
    std::filesystem::rename(caminhoFsFotoCli(tmp.fileName()), caminhoFsFotoCli(caminho(sExt)), ec);
    if (ec)
        return falha(QString::fromLocal8Bit(ec.message().c_str()));
    // Until here auto-remove stays on, so each failed return deletes the temporary file by itself.
    // After the rename that name no longer belongs to this object.
    tmp.setAutoRemove(false);
    return true;
}

// The picture is encoded in memory first, so a failed conversion never reaches the disk.
bool TFotoCli::GravaImagem(const QImage& imagem, bool bApagaJpg, QString* erro)
{
    if (imagem.isNull()) {
        if (erro)
            *erro = QStringLiteral("nenhuma imagem");
        return false;
    }
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    if (!imagem.save(&b, "BMP")) {
        if (erro)
            *erro = QStringLiteral("a imagem não pôde ser convertida");
        return false;
    }
    if (!colocaNoLugar(bytes, kBmp, erro))
        return false;
    // The .jpg goes last, after the new .bmp is in place, so a failed write cannot leave the
    // person without a photo.
    if (bApagaJpg) {
        if (const QString jpg = ArquivoJpg(); !jpg.isEmpty())
            QFile::remove(jpg);
    }
    return true;
}

// Bitmaps and JPEGs are copied byte for byte, so they lose no quality and keep their true kind
// whatever the source's name says. Other pictures, such as a PNG, are encoded again as JPEG at
// quality 95.
bool TFotoCli::CopiaArquivo(const QString& sOrigem, QString* erro)
{
    QByteArray conteudo = leArquivo(sOrigem);
    const QByteArray formato = formatoDe(conteudo);
    if (formato.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("o arquivo não é uma imagem");
        return false;
    }
    QString ext = kJpg;
    if (formato == "bmp" || formato == "dib") {
        ext = kBmp;
    } else if (formato != "jpeg" && formato != "jpg") {
        // Another kind of picture is kept as what its name will say.
        QImage imagem;
        imagem.loadFromData(conteudo);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        if (imagem.isNull() || !imagem.save(&b, "JPG", 95)) {
            if (erro)
                *erro = QStringLiteral("a imagem não pôde ser convertida");
            return false;
        }
        conteudo = jpeg;
    }
    // Looked up before the new file is placed; afterwards Arquivo could answer the new one. If
    // 12.bmp exists and a JPEG arrives, it becomes 12.jpg and 12.bmp is removed. If the endings
    // are equal, the rename has already replaced the old file and nothing is left to remove.
    const QString antiga = Arquivo();
    const bool antigaBmp = !antiga.isEmpty() && antiga == ArquivoBmp();
    if (!colocaNoLugar(conteudo, ext, erro))
        return false;
    // The photo it replaced had the other ending: it would still win (.bmp) or linger (.jpg).
    if (!antiga.isEmpty() && antigaBmp != (ext == kBmp))
        QFile::remove(antiga);
    return true;
}

bool TFotoCli::Apaga()
{
    const QString atual = Arquivo();
    return !atual.isEmpty() && QFile::remove(atual);
}

// ---- the register's photo actions --------------------------------------------------------------

TAcoesFoto::TAcoesFoto(TDMPrincipal& principal, TDono dono, int iCodigo, bool bSalvo)
    : m_p(principal), m_dono(dono), m_iCodigo(iCodigo), m_bSalvo(bSalvo)
{
}

// A light value built from the owner's folder and the code; it holds no picture, so making a new
// one for each use costs little.
TFotoCli TAcoesFoto::Foto() const
{
    return TFotoCli(m_dono == TDono::Cliente ? TFotoCli::kPastaClientes : TFotoCli::kPastaRepresentantes, m_iCodigo);
}

QString TAcoesFoto::TituloDialogo()
{
    return s("Selecione uma foto para o cliente");
}

QString TAcoesFoto::FiltroDialogo()
{
    return s("Arquivos do tipo (*.jpg *.jpeg *.bmp)");
}

// The file is named by the record's code, so a record not yet saved cannot have a photo. The
// caller passes the notice because its wording varies.
bool TAcoesFoto::salvo(const QString& sAviso)
{
    if (m_bSalvo && m_iCodigo > 0)
        return true;
    m_p.Mensagens().Aviso(sAviso);
    return false;
}

// Returns false so that callers can end with it in one statement. It releases the camera even when
// the opening failed.
bool TAcoesFoto::falhaCamera(ICamera& camera)
{
    camera.Libera();
    video(false);
    m_p.Mensagens().Aviso(s("Não foi possível localizar a câmera."));
    return false;
}

// Checks the record, picks a device, opens it, asks the questions with the live video on and only
// then takes the picture. Each way out after the camera is first used has to release it, or the
// device could stay busy.
bool TAcoesFoto::CapturaWebcam(ICamera& camera, QWidget* janelaVideo)
{
    const bool cliente = m_dono == TDono::Cliente;
    if (!salvo(cliente ? s("Salve as alterações no CADASTRO DE CLIENTES antes de cadastrar uma foto.")
                       : s("Salve as alterações no cadastro de REPRESENTANTES antes de cadastrar uma foto.")))
        return false;
    IMensagens& msg = m_p.Mensagens();
    const QStringList nomes = camera.Dispositivos();
    if (nomes.isEmpty()) {
        msg.Aviso(s("Nenhuma câmera encontrada."));
        if (cliente)
            return falhaCamera(camera);
        camera.Libera();
        return false;
    }
    int indice = 0;
    // A single camera is used without asking. With two or more, a chooser that is not set counts
    // as a cancel, and an index outside the list is refused like one.
    if (nomes.size() >= 2) {
        indice = EscolheDispositivo ? EscolheDispositivo(nomes) : -1;
        if (indice < 0 || indice >= nomes.size()) {
            if (cliente)
                return falhaCamera(camera);
            camera.Libera();
            return false;
        }
    }
    if (!camera.Abre(indice, janelaVideo))
        return falhaCamera(camera);
    video(true);

    // The way out for a No in the questions below: it undoes the opening and video(true) and gives
    // no notice.
    const auto para = [&] {
        camera.Libera();
        video(false);
        return false;
    };
    TFotoCli foto = Foto();
    const bool temBmp = foto.TemBmp();
    const bool temJpg = foto.TemJpg();
    // A customer who has only a .jpg gets a question of its own, since that file will be deleted.
    // For a representative only a .bmp is asked about, because a .jpg stays on disk.
    if (cliente) {
        if (temBmp && !msg.Pergunta(s("Esse cliente já possui uma foto cadastrada. Deseja substituí-la?")))
            return para();
        if (!temBmp && temJpg
            && !msg.Pergunta(s("Esse cliente já possui uma foto(JPG) cadastrada. Caso você tire outra, a foto(JPG) "
                               "será excluída. Deseja substituir a foto?")))
            return para();
        if (!msg.Pergunta(s("Verifique o posicionamento do Cliente em frente à câmera.\r\nTirar a foto?.")))
            return para();
    } else {
        if (temBmp && !msg.Pergunta(s("Este representante já possui uma foto cadastrada. Deseja substituí-la?")))
            return para();
        if (!msg.Pergunta(s("Verifique o posicionamento do representante na câmera.\rTirar uma foto agora?.")))
            return para();
    }
    // Two frames in a row, the second kept: a camera just started often gives a dark first one.
    QImage quadro = camera.Captura();
    // A null second frame does not discard the first, so one good capture is enough.
    const QImage segundo = camera.Captura();
    if (!segundo.isNull())
        quadro = segundo;
    QString erro;
    // The customer's .jpg photo goes once the new .bmp one is in place; the representative's stays
    // (the .bmp one wins on display).
    const bool ok = !quadro.isNull() && foto.GravaImagem(quadro, cliente && !temBmp && temJpg, &erro);
    // Released before any notice, so the camera is not held while a message waits for the user.
    camera.Libera();
    video(false);
    if (!ok) {
        // The reason goes to the log only; the user gets the short notice. erro is empty when no
        // frame came at all.
        m_p.RegistraLOG(s("FOTO"), s("Foto da câmera não gravada (%1): %2").arg(foto.Codigo()).arg(erro));
        msg.Aviso(s("Erro."));
        return false;
    }
    return true;
}

// The common end of the file and phone actions. CopiaArquivo judges the content, so a file that is
// not a picture is refused here even with a picture's ending.
bool TAcoesFoto::colocaArquivo(const QString& sOrigem)
{
    QString erro;
    if (Foto().CopiaArquivo(sOrigem, &erro)) {
        m_p.Mensagens().Informacao(s("Foto selecionada com sucesso."), kInformacao);
        return true;
    }
    m_p.RegistraLOG(s("FOTO"), s("Foto não copiada de %1 (%2): %3").arg(sOrigem).arg(m_iCodigo).arg(erro));
    m_p.Mensagens().Informacao(s("Não foi possível selecionar a foto. Tente novamente."), kInformacao);
    return false;
}

// The two owners differ in order: a customer's replacement is confirmed before the file is chosen,
// a representative's after it. In both, a No leaves the present photo alone.
bool TAcoesFoto::SelecionaFoto()
{
    IMensagens& msg = m_p.Mensagens();
    const QString substitui = s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?");
    if (m_dono == TDono::Cliente) {
        if (!salvo(s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")))
            return false;
        if (!Foto().Arquivo().isEmpty() && !msg.Pergunta(substitui))
            return false;
        const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
        if (arquivo.isEmpty()) {
            msg.Aviso(s("Nenhuma foto foi selecionada."));
            return false;
        }
        return colocaArquivo(arquivo);
    }
    if (!salvo(s("Salve as alterações no cadastro de REPRESENTANTES antes de cadastrar uma foto.")))
        return false;
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) {
        msg.Aviso(s("Nenhuma foto foi selecionada."));
        return false;
    }
    if (!Foto().Arquivo().isEmpty() && !msg.Pergunta(substitui))
        return false;
    return colocaArquivo(arquivo);
}

bool TAcoesFoto::CapturaPeloCelular()
{
    if (!salvo(m_dono == TDono::Cliente
                   ? s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")
                   : s("Salve as alterações no cadastro de REPRESENTANTES antes de cadastrar uma foto.")))
        return false;
    // A receiver that is not set and one that returns nothing end alike, without a notice.
    const QString recebido = RecebeDoCelular ? RecebeDoCelular().trimmed() : QString();
    if (recebido.isEmpty())
        return false;
    if (!Foto().Arquivo().isEmpty()
        && !m_p.Mensagens().Pergunta(s("Este cliente já possui uma foto cadastrada. Deseja substituí-la?")))
        return false;
    if (!colocaArquivo(recebido))
        return false;
    // The received file is removed only after a successful copy; on a No or a failure it stays
    // where it was.
    QFile::remove(recebido);
    return true;
}

bool TAcoesFoto::ExcluiFoto()
{
    // The representatives' menu item has no action.
    if (m_dono != TDono::Cliente)
        return false;
    if (!salvo(s("Salve as alterações no cadastro de clientes antes de selecionar uma foto.")))
        return false;
    // The file is looked up before the question, so nobody is asked to delete a photo that does
    // not exist.
    TFotoCli foto = Foto();
    IMensagens& msg = m_p.Mensagens();
    if (foto.Arquivo().isEmpty() || !msg.Pergunta(s("Deseja apagar a foto desse cliente"))) {
        msg.Informacao(s("Nenhuma foto para ser excluída."), kInformacao);
        return false;
    }
    if (!foto.Apaga()) {
        msg.Aviso(s("Erro."));
        return false;
    }
    msg.Informacao(s("Foto apagada com sucesso."), kInformacao);
    return true;
}
