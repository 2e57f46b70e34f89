/*
 * Finds, stores and deletes product pictures in the CATFOTOS folder, where a picture belongs to a
 * product by its file name alone: manufacturer code, description or original code plus an ending.
 * The FotoProd functions do the searching and writing, Fotopeca words the refusal of a name, and
 * TFotoProd leads the user through webcam, phone, file and delete actions by way of callbacks set
 * from outside. The new pictures go through Grava, which checks the bytes and replaces the target
 * in one step. sArquivoFoto holds the path to show and falls back to the placeholder.
 */
#include "products/FotoProd.h"

#include "platform/Camera.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSaveFile>
#include <QSet>

namespace {

const QString kPasta = QStringLiteral("CATFOTOS");
const QString kIndisponivel = QStringLiteral("Indisponivel.jpg");

// Forbidden in a picture name, in the order the name dialog tests them.
const QString kProibidos = QStringLiteral("/\\:<>?*|\"");

bool controle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// The files of CATFOTOS by their lower-case names, read once per lookup: the folder may hold
// thousands of pictures, and a product open tries up to nine names.
class TPastaFotos {
public:
    // Hidden and system files are listed too, so such a picture is still found. When two names
    // differ only in case, the one listed later wins in m_semCaixa, while m_exatos keeps both.
    TPastaFotos()
    {
        const QDir d(FotoProd::Pasta());
        m_pasta = d.path();
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            m_exatos.insert(n);
            m_semCaixa.insert(n.toLower(), n);
        }
    }
    // The existing file of that name (the exact name first), empty when none.
    QString Procura(const QString& nome) const
    {
        if (m_exatos.contains(nome))
            return m_pasta + QLatin1Char('/') + nome;
        // Falls back to the name without regard to case and returns the spelling on disk: asked
        // for "X1.jpg" with "x1.JPG" in the folder, it gives the path of "x1.JPG".
        const QString n = m_semCaixa.value(nome.toLower());
        return n.isEmpty() ? QString() : m_pasta + QLatin1Char('/') + n;
    }

private:
    QString m_pasta;
    QSet<QString> m_exatos;
    QHash<QString, QString> m_semCaixa;
};

// Judges by content and not by file name. canRead only recognises the format, so the picture is
// also decoded, which refuses data that starts like an image but yields none; empty content fails
// as well.
bool ehImagem(const QByteArray& conteudo)
{
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    QImageReader leitor(&b);
    leitor.setDecideFormatFromContent(true);
    return leitor.canRead() && !leitor.read().isNull();
}

// Compares absolute paths as text, so neither file has to exist. Links are not resolved and case
// counts.
bool mesmoArquivo(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Both name and folder must match: an "indisponivel.JPG" in CATFOTOS is the placeholder, one in
// another folder is an ordinary picture.
bool ehIndisponivel(const QString& arquivo)
{
    const QFileInfo fi(arquivo);
    return fi.fileName().compare(kIndisponivel, Qt::CaseInsensitive) == 0
           && mesmoArquivo(fi.absolutePath(), FotoProd::Pasta());
}

} // namespace

namespace FotoProd {

QString Pasta()
{
    return Instalacao::Arquivo(kPasta);
}

QString Indisponivel()
{
    return Instalacao::Arquivo(kPasta + QLatin1Char('/') + kIndisponivel);
}

// Outer blanks are refused and not trimmed, so callers trim first. With the slashes and the colon
// forbidden, "AB/12" can never lead to a subfolder or another drive.
bool NomeValido(const QString& sNome)
{
    if (sNome.isEmpty() || sNome != sNome.trimmed())
        return false;
    for (const QChar c : sNome)
        if (controle(c) || kProibidos.contains(c))
            return false;
    return true;
}

// sExt is appended as given and must bring its own dot. The empty result for a bad name is what
// Grava reports as an invalid name.
QString Caminho(const QString& sNome, const QString& sExt)
{
    if (!NomeValido(sNome))
        return {};
    return Instalacao::Arquivo(kPasta + QLatin1Char('/') + sNome + sExt);
}

QString ProcuraFoto(const QString& sCodOrg, const QString& sCodFor, const QString& sDescricao)
{
    const QString org = sCodOrg.trimmed();
    const QString fab = sCodFor.trimmed();
    const QString des = sDescricao.trimmed();
    // Saves reading the folder when there is no name to try.
    if (org.isEmpty() && fab.isEmpty() && des.isEmpty())
        return Indisponivel();
    const TPastaFotos pasta;
    // The ending ranks above the name: with X1.jpg for the manufacturer code and PARAFUSO.gif for
    // the description, the GIF is returned, because all three names are tried as .gif before any
    // as .jpg.
    for (const QString& ext : {QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".bmp")}) {
        for (const QString& nome : {fab, des, org}) {
            // A name that could reach outside the folder, or an empty one, names no picture.
            if (!NomeValido(nome))
                continue;
            if (const QString achado = pasta.Procura(nome + ext); !achado.isEmpty())
                return achado;
        }
    }
    return Indisponivel();
}

// Looks for the picture a new one would replace, so it answers empty where ProcuraFoto gives the
// placeholder. Its order of endings is the reverse of that search in part: .bmp comes first and
// .gif last.
QString FotoDoNome(const QString& sNome)
{
    if (!NomeValido(sNome))
        return {};
    const TPastaFotos pasta;
    for (const QString& ext : {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif")})
        if (const QString achado = pasta.Procura(sNome + ext); !achado.isEmpty())
            return achado;
    return {};
}

QString ExtensaoDestino(const QString& sArquivo)
{
    // By the file's own ending, so "foto.bmp.jpg" is a JPEG picture and not a bitmap.
    const QString ext = QFileInfo(sArquivo).suffix().toLower();
    // Both spellings end as one: "foto.JPEG" is stored with ".jpg", the only JPEG ending the
    // searches try. Other types, GIF included, give an empty result, which colocaArquivo treats as
    // not accepted.
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral(".jpg");
    if (ext == QLatin1String("bmp"))
        return QStringLiteral(".bmp");
    return {};
}

// Stores the bytes unchanged, without encoding them again. Name and content are checked before the
// disk is touched, and erro may be null when the caller does not want the reason.
bool Grava(const QByteArray& conteudo, const QString& sDestino, QString* erro)
{
    const auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (sDestino.isEmpty())
        return falha(QStringLiteral("nome de foto inválido"));
    if (!ehImagem(conteudo))
        return falha(QStringLiteral("o arquivo não é uma imagem"));
    if (!QDir().mkpath(QFileInfo(sDestino).absolutePath()))
        return falha(QStringLiteral("a pasta CATFOTOS não pôde ser criada"));
    // Written beside the target and renamed over it once whole.
    QSaveFile f(sDestino);
    if (!f.open(QIODevice::WriteOnly))
        return falha(f.errorString());
    if (f.write(conteudo) != conteudo.size()) {
        f.cancelWriting();
        return falha(f.errorString());
    }
    // Until this succeeds the target still holds the old picture; each earlier return leaves it
    // untouched.
    if (!f.commit())
        return falha(f.errorString());
    return true;
}

bool GravaImagem(const QImage& imagem, const QString& sDestino, QString* erro)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // The bytes are BMP whatever sDestino says, so the caller must pass a path ending in .bmp, as
    // CapturaWebcam does.
    if (imagem.isNull() || !imagem.save(&b, "BMP")) {
        if (erro)
            *erro = QStringLiteral("a imagem não pôde ser convertida");
        return false;
    }
    return Grava(bytes, sDestino, erro);
}

} // namespace FotoProd

namespace Fotopeca {

// An empty answer means the name is accepted; otherwise the answer is the message to show. bCodigo
// tells whether the name came from the manufacturer code or the description, which changes the
// wording.
QString Recusa(const QString& sNome, bool bCodigo)
{
    if (sNome.isEmpty())
        return bCodigo ? s("Não é possível salvar a foto da peça sem o código do fabricante.")
                       : s("Não é possível salvar a foto da peça sem a descrição.");
    QChar primeiro;
    // Follows the order of kProibidos and not the position in the name: for "a|b/c" the slash is
    // the one found. That character then picks among the messages for a code.
    for (const QChar c : kProibidos)
        if (sNome.contains(c)) {
            primeiro = c;
            break;
        }
    // Control characters cannot be in a file name either; they are refused after the nine.
    if (primeiro.isNull())
        for (const QChar c : sNome)
            if (controle(c)) {
                primeiro = c;
                break;
            }
    if (primeiro.isNull())
        return {};
    const QString lista = s(" pois ele não pode conter caracteres invalidos como: \\ , / , : , < , > , ? , * , | , \" .\r");
    if (!bCodigo)
        return s("Não é possível salvar a foto da peça por essa descrição pois ela não pode conter caracteres invalidos "
                 "como: \\ , / , : , < , > , ? , * , | , \" .\rVocê pode alterar a descrição, ou tentar salvar pelo "
                 "código da fabricante.");
    // A code such as "A:1" takes this text, while "A*1" passes both tests and gets the last one.
    if (QStringLiteral("/\\:<").contains(primeiro))
        return s("Não é possível salvar a foto da peça por esse código do fabricante") + lista
               + s("Você pode alterar o código, ou tentar salvar pelo descrição.");
    if (primeiro == QLatin1Char('"'))
        return s("Não é possível salvar a foto da peça por essa código do fabricante") + lista
               + s("Você pode alterar o código, ou tentar salvar pela descrição.");
    return s("Não é possível salvar a foto da peça por esse código do fabricante") + lista
           + s("Você pode alterar o código, ou tentar salvar pela descrição.");
}

} // namespace Fotopeca

// ---- the menu's actions ------------------------------------------------------------------------

TFotoProd::TFotoProd(TDMPrincipal& principal) : m_p(principal)
{
    SemProduto();
}

// The three texts are kept because the picture is searched again with them after a picture is
// stored from a file or deleted.
void TFotoProd::Carrega(const QString& sOrg, const QString& sFor, const QString& sDes)
{
    m_bTemProduto = true;
    sCodOrg = sOrg;
    sCodFor = sFor;
    sDescricao = sDes;
    sArquivoFoto = FotoProd::ProcuraFoto(sCodOrg, sCodFor, sDescricao);
}

void TFotoProd::SemProduto()
{
    // This flag makes preparaArquivo and ExcluiFoto refuse until Carrega is called.
    m_bTemProduto = false;
    sCodOrg.clear();
    sCodFor.clear();
    sDescricao.clear();
    sArquivoFoto = FotoProd::Indisponivel();
}

QString TFotoProd::TituloDialogo()
{
    return s("Selecione uma foto para o cliente");
}

QString TFotoProd::FiltroDialogo()
{
    return s("Arquivos do tipo (*.jpg *.jpeg *.bmp)");
}

bool TFotoProd::salvo()
{
    if (Editando && Editando()) {
        m_p.Mensagens().Aviso(s("Salve as alterações no cadastro de produtos antes de cadastrar uma foto."));
        return false;
    }
    return true;
}

QString TFotoProd::pedeNome()
{
    // Emptied first, so a cancelled or refused dialog does not leave the name of an earlier
    // picture behind.
    sTipo.clear();
    const QString nome = PedeNome ? PedeNome(sCodFor, sDescricao).trimmed() : QString();
    // The dialog refuses such names already; a name that slipped through still stores nothing.
    if (!Fotopeca::Recusa(nome, false).isEmpty())
        return {};
    sTipo = nome;
    return nome;
}

// Common way out when no camera could be used: lets the device go, turns the video off, warns, and
// returns false so that callers can return its result directly.
bool TFotoProd::falhaWebcam(ICamera& camera)
{
    camera.Libera();
    video(false);
    m_p.Mensagens().Aviso(s("Não foi possível localizar a webcam."));
    return false;
}

bool TFotoProd::CapturaWebcam(ICamera& camera, QWidget* janelaVideo)
{
    if (!salvo())
        return false;
    const QString nome = pedeNome();
    if (nome.isEmpty())
        return false;
    IMensagens& msg = m_p.Mensagens();
    const QStringList nomes = camera.Dispositivos();
    if (nomes.isEmpty()) {
        msg.Aviso(s("Nenhuma webcam encontrada."));
        return falhaWebcam(camera);
    }
    // A single camera is taken without asking. With two or more, an unset chooser, a cancel below
    // 0 or an index past the list ends as a failure.
    int indice = 0;
    if (nomes.size() >= 2) {
        indice = EscolheDispositivo ? EscolheDispositivo(nomes) : -1;
        if (indice < 0 || indice >= nomes.size())
            return falhaWebcam(camera);
    }
    // Releases whatever was open from an earlier attempt before the chosen device is opened.
    camera.Libera();
    if (!camera.Abre(indice, janelaVideo))
        return falhaWebcam(camera);
    video(true);

    const QString alvo = FotoProd::Caminho(nome, QStringLiteral(".bmp"));
    // The old picture stays until the new frame is in place: a No below, or a failed write,
    // must not leave the product without one.
    if (QFileInfo(alvo).isFile() && !msg.Pergunta(s("Esse nome de foto ja está cadastrado. Deseja substituí-lo?")))
        return false;
    if (!msg.Pergunta(s("Verifique o posicionamento do produto na imagem.\rTirar uma foto agora?"))) {
        camera.Libera();
        video(false);
        msg.Aviso(s("Não foi possível localizar a câmera."));
        return false;
    }
    const QImage quadro = camera.Captura();
    QString erro;
    // A null frame is caught first and logs an empty reason; a failed write logs the one from
    // Grava.
    if (quadro.isNull() || !FotoProd::GravaImagem(quadro, alvo, &erro)) {
        m_p.RegistraLOG(s("FOTO"), s("Foto da câmera não gravada (%1): %2").arg(nome, erro));
        camera.Libera();
        video(false);
        msg.Aviso(s("Erro."));
        return false;
    }
    // Both fields change only after the file is stored, so a failed capture leaves the shown
    // picture as it was.
    UltimaCaptura = quadro;
    sArquivoFoto = alvo;
    return true;
}

bool TFotoProd::colocaArquivo(const QString& sOrigem, const QString& sNome, const QString& sAntiga)
{
    const QString ext = FotoProd::ExtensaoDestino(sOrigem);
    const QString alvo = ext.isEmpty() ? QString() : FotoProd::Caminho(sNome, ext);
    QByteArray conteudo;
    if (QFile f(sOrigem); f.open(QIODevice::ReadOnly))
        conteudo = f.readAll();
    // Preset for an ending that is not accepted, where alvo is empty and Grava never runs. A
    // source that cannot be opened leaves conteudo empty, and Grava replaces this text with its
    // own reason.
    QString erro = QStringLiteral("tipo de arquivo não aceito");
    if (alvo.isEmpty() || !FotoProd::Grava(conteudo, alvo, &erro)) {
        m_p.RegistraLOG(s("FOTO"), s("Foto do produto não copiada de %1 (%2): %3").arg(sOrigem, sNome, erro));
        m_p.Mensagens().Informacao(s("Não foi possível selecionar a foto. Tente novamente."), kInformacao);
        return false;
    }
    // The replaced picture had another ending; with the same one the rename has replaced it.
    if (!sAntiga.isEmpty() && !mesmoArquivo(sAntiga, alvo))
        QFile::remove(sAntiga);
    sArquivoFoto = alvo;
    m_p.Mensagens().Informacao(s("Foto selecionada com sucesso."), kInformacao);
    // The new file is shown during the notice; this search then settles which picture the product
    // really has, which may be another name or ending that ranks higher.
    sArquivoFoto = FotoProd::ProcuraFoto(sCodOrg, sCodFor, sDescricao);
    return true;
}

QString TFotoProd::preparaArquivo()
{
    if (!m_bTemProduto) {
        m_p.Mensagens().Aviso(s("Cadastre um produto antes de tirar uma foto."));
        return {};
    }
    // Edits are settled before the name dialog. An empty return tells both callers to stop,
    // whatever the cause.
    if (PedeSalvar && !PedeSalvar())
        return {};
    return pedeNome();
}

bool TFotoProd::substitui(const QString& sNome, QString& sAntiga)
{
    // Filled in before the question, as the caller needs the old path to delete it later. With no
    // old picture the answer is true and nothing is asked.
    sAntiga = FotoProd::FotoDoNome(sNome);
    return sAntiga.isEmpty()
           || m_p.Mensagens().Pergunta(s("Esse produto já possui uma foto cadastrada. Deseja substituí-la?"));
}

bool TFotoProd::CapturaPeloCelular()
{
    const QString nome = preparaArquivo();
    if (nome.isEmpty())
        return false;
    const QString recebido = RecebeDoCelular ? RecebeDoCelular().trimmed() : QString();
    if (recebido.isEmpty())
        return false;
    QString antiga;
    if (!substitui(nome, antiga))
        return false;
    if (!colocaArquivo(recebido, nome, antiga))
        return false;
    // The received file goes only after it was stored; a No to the replacement or a failed copy
    // leaves it where it is.
    QFile::remove(recebido);
    return true;
}

bool TFotoProd::SelecionaFoto()
{
    const QString nome = preparaArquivo();
    if (nome.isEmpty())
        return false;
    QString antiga;
    if (!substitui(nome, antiga))
        return false;
    // Asked for after the replacement question, so a No there spares the user the file dialog.
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma foto foi selecionada."));
        return false;
    }
    return colocaArquivo(arquivo, nome, antiga);
}

bool TFotoProd::ExcluiFoto()
{
    if (!salvo())
        return false;
    IMensagens& msg = m_p.Mensagens();
    // The picture the user sees, and only a picture of CATFOTOS that is not the placeholder.
    const QString atual = sArquivoFoto;
    // Guards the removal below: sArquivoFoto can be the placeholder or a file that has vanished,
    // and the folder must be CATFOTOS itself, not one inside it.
    const bool temFoto = m_bTemProduto && !atual.isEmpty() && QFileInfo(atual).isFile() && !ehIndisponivel(atual)
                         && mesmoArquivo(QFileInfo(atual).absolutePath(), FotoProd::Pasta());
    if (!temFoto) {
        msg.Aviso(s("Nenhuma foto para ser excluída."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar a foto desse produto?")))
        return false;
    if (!QFile::remove(atual)) {
        msg.Aviso(s("Erro."));
        return false;
    }
    // The product may have a second picture: after X1.jpg is deleted, a PARAFUSO.bmp for its
    // description appears in its place, and otherwise the placeholder.
    sArquivoFoto = FotoProd::ProcuraFoto(sCodOrg, sCodFor, sDescricao);
    msg.Aviso(s("Foto excluída com sucesso."));
    return true;
}
