/*
 * Takes a photo out of an upload body, stores it under a free number, and prepares a framed copy
 * from which the user picks one of two files. FotoDoCorpo cuts out the raw bytes, and GuardaFoto
 * decodes such bytes and writes a new JPEG. TTrataFoto then works on files: Trata makes the copy
 * through TrataArquivo and Tratada, and must succeed before UsaTratada has anything to return. The
 * numbering lock is the one piece of state shared between calls.
 */
#include "online/FotoCelular.h"

#include "core/Instalacao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImageReader>
#include <QMutex>
#include <QNetworkInterface>
#include <QPainter>
#include <QUuid>

namespace FotoCelular {

namespace {

// One lock for the whole process, whatever the folder; a local static is built once even when two
// threads arrive together.
QMutex& travaNumeracao()
{
    static QMutex m;
    return m;
}

// Text, negatives and values above 65535 give the default, so 70000 for the page port yields 8081.
// Zero is accepted.
quint16 portaConfig(const QString& chave, quint16 padrao)
{
    bool ok = false;
    const int p = Instalacao::Config(chave, padrao).toInt(&ok);
    return ok && p >= 0 && p <= 65535 ? quint16(p) : padrao;
}

} // namespace

QString Pasta()
{
    const QString p = Instalacao::Arquivo(QStringLiteral("Fotos_Celular"));
    QDir().mkpath(p);
    return p;
}

QString ArquivoIni() { return Instalacao::Arquivo(QStringLiteral("FotoCelular.ini")); }

QString EnderecoAnunciado()
{
    QFile f(ArquivoIni());
    // The file's existence decides: an empty or unreadable one gives an empty address, with no
    // fall back to the network interfaces.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).trimmed();
    }
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return {};
}

quint16 PortaPagina() { return portaConfig(QStringLiteral("FotoCelular/PortaPagina"), 8081); }
quint16 PortaArquivos() { return portaConfig(QStringLiteral("FotoCelular/PortaArquivos"), 8082); }

QString GuardaFoto(const QString& sPasta, const QByteArray& dados)
{
    if (dados.isEmpty() || dados.size() > kTamanhoMaximo)
        return {};
    QBuffer buf;
    buf.setData(dados);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf);
    // The buffer has no file name, so the format is found from the bytes themselves.
    const QByteArray formato = leitor.format();
    if (formato != "jpeg" && formato != "png")
        return {};
    // Applies the orientation stored by the phone to the pixels; it must be set before read().
    leitor.setAutoTransform(true);
    const QImage foto = leitor.read();
    if (foto.isNull())
        return {};
    QByteArray jpeg;
    {
        QBuffer saida(&jpeg);
        saida.open(QIODevice::WriteOnly);
        if (!foto.save(&saida, "JPEG", 100))
            return {};
    }
    QDir().mkpath(sPasta);
    QMutexLocker trava(&travaNumeracao());
    // NewOnly fails on an existing file, so with 1 and 2 taken the photo becomes Image[3].jpg. A
    // number freed by deletion is used again.
    for (int n = 1; n < 100000; ++n) {
        const QString caminho = QDir(sPasta).filePath(QStringLiteral("Image[%1].jpg").arg(n));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue; // taken (or, rarely, not writable: the next number is tried)
        // A short write removes the file, leaving no truncated photo and freeing its number.
        if (f.write(jpeg) != jpeg.size()) {
            f.close();
            f.remove();
            return {};
        }
        return caminho;
    }
    return {};
}

QByteArray FotoDoCorpo(const QByteArray& corpo, const QByteArray& tipoConteudo)
{
    const QByteArray tipo = tipoConteudo.toLower();
    if (!tipo.contains("multipart/form-data") || !tipo.contains("boundary"))
        return {};
    QByteArray limite;
    // Split from the header as received, not from the lower-case copy, because the boundary must
    // match the body letter for letter.
    for (QByteArray campo : tipoConteudo.split(';')) {
        campo = campo.trimmed();
        if (campo.toLower().startsWith("boundary=")) {
            limite = campo.mid(9).trimmed();
            if (limite.size() >= 2 && limite.startsWith('"') && limite.endsWith('"'))
                limite = limite.mid(1, limite.size() - 2);
        }
    }
    if (limite.isEmpty())
        return {};
    const QByteArray delimitador = "--" + limite;
    if (corpo.size() <= delimitador.size() + 4)
        return {};
    const qsizetype ct = corpo.indexOf("Content-Type");
    if (ct < 0)
        return {};
    const qsizetype ini = corpo.indexOf("\r\n\r\n", ct);
    if (ini < 0)
        return {};
    const qsizetype fim = corpo.indexOf("\r\n" + delimitador, ini + 4);
    if (fim < 0)
        return {};
    // The 4 skips the blank line's CR LF CR LF: with ini 120 and fim 5124, 5000 bytes are taken
    // from position 124.
    return corpo.mid(ini + 4, fim - ini - 4);
}

// A 1600 x 800 photo shrinks to 800 x 400 and is drawn 100 pixels down; a 400 x 300 one keeps its
// size at (200, 150). A null photo gives the blank frame.
QImage Tratada(const QImage& foto)
{
    QImage quadro(800, 600, QImage::Format_RGB32);
    quadro.fill(Qt::white);
    if (foto.isNull())
        return quadro;
    QSize tam = foto.size();
    if (tam.width() > 800 || tam.height() > 600)
        tam.scale(800, 600, Qt::KeepAspectRatio);
    QPainter pintor(&quadro);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect alvo((800 - tam.width()) / 2, (600 - tam.height()) / 2, tam.width(), tam.height());
    pintor.drawImage(alvo, foto);
    return quadro;
}

bool TrataArquivo(const QString& sOrigem, const QString& sDestino)
{
    QImageReader leitor(sOrigem);
    leitor.setAutoTransform(true);
    const QSize tam = leitor.size();
    // a large JPEG is decoded straight at about the frame's size: far less work than all its pixels
    if (tam.isValid() && (tam.width() > 1600 || tam.height() > 1200)) {
        // 4000 x 3000 is read at 1600 x 1200, twice the frame, which leaves detail for the smooth
        // shrink in Tratada.
        QSize menor = tam;
        menor.scale(1600, 1200, Qt::KeepAspectRatio);
        leitor.setScaledSize(menor);
    }
    const QImage foto = leitor.read();
    if (foto.isNull())
        return false;
    // Removed only after the source has decoded, so an unreadable source leaves an existing
    // destination alone.
    QFile::remove(sDestino);
    return Tratada(foto).save(sDestino, "JPEG", 100);
}

double TamanhoArquivo(const QString& sCaminho)
{
    QFileInfo fi(sCaminho);
    if (!fi.exists() || !fi.isReadable())
        return 0;
    return double(fi.size()) / 1024.0;
}

TTrataFoto::~TTrataFoto()
{
    // closed without a choice: the treated copy goes, the received photo stays in its folder
    if (!m_escolhida && !sImgTratada.isEmpty())
        QFile::remove(sImgTratada);
}

bool TTrataFoto::ImagemExiste() const { return !sImagem.isEmpty() && QFileInfo::exists(sImagem); }

bool TTrataFoto::Trata()
{
    if (!sImgTratada.isEmpty())
        QFile::remove(sImgTratada);
    const QString pasta = QDir::temp().filePath(QStringLiteral("quellox-fotos"));
    QDir().mkpath(pasta);
    // The random name keeps copies of different windows apart. It stays set even when the
    // treatment fails, which is why UsaTratada checks the file too.
    sImgTratada = QDir(pasta).filePath(QStringLiteral("Tratada_%1.jpg").arg(QUuid::createUuid().toString(QUuid::Id128)));
    if (!ImagemExiste() || !TrataArquivo(sImagem, sImgTratada)) {
        QFile::remove(sImgTratada);
        return false;
    }
    return true;
}

QString TTrataFoto::UsaTratada()
{
    // Checked before the received photo is deleted, so the only remaining picture is never lost.
    if (sImgTratada.isEmpty() || !QFileInfo::exists(sImgTratada))
        return {};
    // Keeps the destructor from deleting the file whose path the caller is about to receive.
    m_escolhida = true;
    QFile::remove(sImagem);
    return sImgTratada;
}

QString TTrataFoto::UsaOriginal()
{
    m_escolhida = true;
    if (!sImgTratada.isEmpty())
        QFile::remove(sImgTratada);
    return sImagem;
}

} // namespace FotoCelular
