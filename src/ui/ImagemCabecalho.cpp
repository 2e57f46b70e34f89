#include "ui/ImagemCabecalho.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ImagemCabecalho {
namespace {

fs::path caminhoFs(const QString& caminho)
{
#ifdef Q_OS_WIN
    return fs::path(caminho.toStdWString());
#else
    return fs::path(QFile::encodeName(caminho).toStdString());
#endif
}

// A scratch file of this program's own, gone when the object goes unless it was renamed away.
struct TTemporario {
    QString caminho;
    ~TTemporario()
    {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
};

// "PASTA/NOME_XXXXXX.ext" beside the target: the scratch names of one target share its name.
QString modeloTemporario(const QString& alvo, const char* extensao)
{
    const QFileInfo f(alvo);
    return f.absolutePath() + QLatin1Char('/') + f.completeBaseName().toUpper() + QStringLiteral("_XXXXXX.") +
           QString::fromLatin1(extensao);
}

// Writes the picture to a temporary file beside the target and reads it back: a file that does
// not load as a picture of the header's size never replaces the old one.
bool escreveConferido(const QImage& imagem, const QSize& tamanho, const char* formato, const QString& alvo,
                      TTemporario& tmp, QString& erro)
{
    QTemporaryFile arquivo(modeloTemporario(alvo, "tmp"));
    arquivo.setAutoRemove(false);
    if (!arquivo.open()) {
        erro = arquivo.errorString();
        return false;
    }
    tmp.caminho = arquivo.fileName();
    const bool escrito = imagem.save(&arquivo, formato, 100) && arquivo.flush();
    arquivo.close();
    if (!escrito || arquivo.error() != QFileDevice::NoError) {
        erro = arquivo.errorString();
        return false;
    }
    QImageReader leitor(tmp.caminho, formato);
    const QImage lida = leitor.read();
    if (lida.isNull() || lida.size() != tamanho) {
        erro = s("a imagem gravada não pôde ser conferida");
        return false;
    }
    return true;
}

} // namespace

bool GravaArquivos(const QImage& imagem, const QSize& tamanho, const QString& alvoBmp, const QString& alvoJpg, QString* erro)
{
    QString motivo;
    const QString nomeBmp = QFileInfo(alvoBmp).fileName(), nomeJpg = QFileInfo(alvoJpg).fileName();
    const auto falha = [&](const QString& arquivo, const QString& texto) {
        if (erro)
            *erro = arquivo + QStringLiteral(": ") + texto;
        return false;
    };
    if (imagem.isNull() || imagem.size() != tamanho)
        return falha(nomeBmp, s("a imagem do cabeçalho não foi gerada"));

    // Both new files are complete and checked before either old one is touched.
    TTemporario bmp, jpg, copiaJpg;
    if (!escreveConferido(imagem, tamanho, "BMP", alvoBmp, bmp, motivo))
        return falha(nomeBmp, motivo);
    if (!escreveConferido(imagem, tamanho, "JPG", alvoJpg, jpg, motivo))
        return falha(nomeJpg, motivo);

    std::error_code ec;
    // The old JPEG is copied aside, so that it comes back when the bitmap cannot be replaced.
    if (QFileInfo(alvoJpg).isFile()) {
        QTemporaryFile c(modeloTemporario(alvoJpg, "old"));
        c.setAutoRemove(false);
        if (!c.open())
            return falha(nomeJpg, c.errorString());
        copiaJpg.caminho = c.fileName();
        c.close();
        fs::copy_file(caminhoFs(alvoJpg), caminhoFs(copiaJpg.caminho), fs::copy_options::overwrite_existing, ec);
        if (ec)
            return falha(nomeJpg, QString::fromLocal8Bit(ec.message().c_str()));
    }
    // rename replaces the target in one step: a reader sees the old picture or the new one.
    fs::rename(caminhoFs(jpg.caminho), caminhoFs(alvoJpg), ec);
    if (ec)
        return falha(nomeJpg, QString::fromLocal8Bit(ec.message().c_str()));
    jpg.caminho.clear();
    fs::rename(caminhoFs(bmp.caminho), caminhoFs(alvoBmp), ec);
    if (ec) {
        std::error_code ignorado;
        if (copiaJpg.caminho.isEmpty())
            fs::remove(caminhoFs(alvoJpg), ignorado);
        else if (fs::rename(caminhoFs(copiaJpg.caminho), caminhoFs(alvoJpg), ignorado); !ignorado)
            copiaJpg.caminho.clear();
        return falha(nomeBmp, QString::fromLocal8Bit(ec.message().c_str()));
    }
    bmp.caminho.clear();
    return true;
}

QString FonteParaTexto(const QFont& fonte)
{
    TDMPrincipal::TFontStyles estilos = 0;
    const bool marcados[] = {fonte.bold(), fonte.italic(), fonte.underline(), fonte.strikeOut()};
    for (int i = 0; i < 4; ++i)
        estilos |= marcados[i] ? 1u << i : 0u;
    const int pontos = fonte.pointSize() > 0 ? fonte.pointSize() : QFontInfo(fonte).pointSize();
    return QStringLiteral("%1,%2,%3").arg(fonte.family()).arg(pontos).arg(TDMPrincipal::StyleToString(estilos));
}

bool TextoParaFonte(const QString& texto, QFont& fonte)
{
    // The name up to the first comma, the size up to the next, the styles in the rest.
    bool ok = false;
    const int pontos = texto.section(QLatin1Char(','), 1, 1).trimmed().toInt(&ok);
    const QString nome = texto.section(QLatin1Char(','), 0, 0).trimmed();
    if (!ok || pontos <= 0 || nome.isEmpty())
        return false;
    const TDMPrincipal::TFontStyles estilos = TDMPrincipal::StringToStyle(texto.section(QLatin1Char(','), 2));
    fonte = QFont(nome, pontos);
    fonte.setBold(estilos & (1u << TDMPrincipal::fsBold));
    fonte.setItalic(estilos & (1u << TDMPrincipal::fsItalic));
    fonte.setUnderline(estilos & (1u << TDMPrincipal::fsUnderline));
    fonte.setStrikeOut(estilos & (1u << TDMPrincipal::fsStrikeOut));
    return true;
}

void DesenhaImagem(QPainter& pintor, const QRect& caixa, const QImage& imagem, const TAjuste& a)
{
    if (imagem.isNull())
        return;
    QSize tamanho = imagem.size();
    if (a.esticar && !a.proporcional)
        tamanho = caixa.size();
    else if (a.proporcional && (a.esticar || tamanho.width() > caixa.width() || tamanho.height() > caixa.height()))
        tamanho = tamanho.scaled(caixa.size(), Qt::KeepAspectRatio);
    QPoint origem = caixa.topLeft();
    if (a.centralizado)
        origem += QPoint((caixa.width() - tamanho.width()) / 2, (caixa.height() - tamanho.height()) / 2);
    pintor.save();
    pintor.setClipRect(caixa);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(QRect(origem, tamanho), imagem);
    pintor.restore();
}

TAjuste Ajuste(const QString& cnt, const QString& str, const QString& pro)
{
    return {Texto::StringToBoolean(cnt), Texto::StringToBoolean(str), Texto::StringToBoolean(pro)};
}

QByteArray ComoBitmap(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return bytes;
}

} // namespace ImagemCabecalho
