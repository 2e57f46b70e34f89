// The photo-by-phone servers on 127.0.0.1, posted to as a phone's browser would (multipart, with
// QNetworkAccessManager): what is stored and what is refused, the static files, the QR code read
// back by zbarimg, the window's strip and choice, and the treatment into the 800 x 600 frame.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "dfe/core/QrCode.h"
#include "online/FotoCelular.h"
#include "online/FrmFotoCelular.h"
#include "online/ServidorFotoCelular.h"
#include "support/Ambiente.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

QByteArray fotoJpeg(int w, int h, QColor cor = Qt::red)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 90);
    return b;
}

struct TResposta {
    int status = 0;
    QByteArray corpo;
    QByteArray tipo;
};

// One request as a phone's browser makes it, on this thread's event loop (the servers share it).
TResposta pedeHttp(const QUrl& url, const QByteArray& metodo, QHttpMultiPart* multi = nullptr, const QByteArray& corpo = {},
                   const QByteArray& tipoCorpo = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    if (!tipoCorpo.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, tipoCorpo);
    QNetworkReply* r = multi ? nam.post(req, multi) : nam.sendCustomRequest(req, metodo, corpo);
    if (multi)
        multi->setParent(r);
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    laco.exec();
    TResposta t{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll(),
                r->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    r->deleteLater();
    QCoreApplication::processEvents(); // the photo's announcement, queued to this thread
    return t;
}

QHttpMultiPart* multipart(const QByteArray& dados, const QByteArray& tipo = "image/jpeg", const QByteArray& nome = "foto.jpg")
{
    auto* m = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart p;
    p.setHeader(QNetworkRequest::ContentTypeHeader, tipo);
    p.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"fotocli\"; filename=\"" + nome + "\"");
    p.setBody(dados);
    m->append(p);
    return m;
}

class FotoCelular_ : public ::testing::Test {
protected:
    TTesteBanco b;
    TServidorFotoCelular srv;
    QString pasta;

    void SetUp() override
    {
        pasta = FotoCelular::Pasta();
        ASSERT_TRUE(srv.Inicia(QStringLiteral("127.0.0.1"), 0, 0, pasta));
    }
    QUrl pagina(const QString& caminho, const QString& codigo) const
    {
        QUrl u(QStringLiteral("http://127.0.0.1:%1%2").arg(srv.PortaPagina()).arg(caminho));
        if (!codigo.isNull()) {
            QUrlQuery q;
            q.addQueryItem(QStringLiteral("c"), codigo);
            u.setQuery(q);
        }
        return u;
    }
    QStringList guardadas() const { return QDir(pasta).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name); }
};

// A good photo lands as the first free Image[N].jpg, decoded and written again; the page answers
// with its message.
TEST_F(FotoCelular_, FotoBoaGuardadaNoPrimeiroNumeroLivre)
{
    QFile::copy(QStringLiteral(":/MOBILE/ICONE72.png"), QDir(pasta).filePath(QStringLiteral("Image[1].jpg")));
    QFile::copy(QStringLiteral(":/MOBILE/ICONE72.png"), QDir(pasta).filePath(QStringLiteral("Image[3].jpg")));
    QString anunciada;
    QObject::connect(&srv, &TServidorFotoCelular::FotoRecebida, [&](const QString& c) { anunciada = c; });
    const TResposta r = pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "POST", multipart(fotoJpeg(640, 480)));
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(QString::fromUtf8(r.corpo).contains(s("Verifique a foto no sistema zavor<br>Você pode enviar mais fotos.")));
    EXPECT_EQ(anunciada, QDir(pasta).filePath(QStringLiteral("Image[2].jpg")));
    const QImage lida(anunciada);
    EXPECT_EQ(lida.size(), QSize(640, 480));
    // a PNG is taken too, and stored as a JPEG
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImage(50, 40, QImage::Format_RGB32).save(&buf, "PNG");
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "POST", multipart(png, "image/png", "a.png")).status, 200);
    QFile f(QDir(pasta).filePath(QStringLiteral("Image[4].jpg")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
}

// Nothing is stored without the code, with a wrong or a stale one, by a GET, with another content
// type, with a body over the limit, or with a text file named .jpg.
TEST_F(FotoCelular_, RecusasNaoGuardamNada)
{
    const QByteArray boa = fotoJpeg(100, 80);
    const QString antigo = srv.Codigo();
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), QString()), "POST", multipart(boa)).status, 403);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), QStringLiteral("errado")), "POST", multipart(boa)).status, 403);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/"), QStringLiteral("errado")), "GET").status, 403);
    ASSERT_TRUE(srv.Inicia(QStringLiteral("127.0.0.1"), 0, 0, pasta)); // reopened: a new code
    EXPECT_NE(srv.Codigo(), antigo);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), antigo), "POST", multipart(boa)).status, 403);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "GET").status, 405);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "POST", nullptr, boa, "image/jpeg").status, 400);
    EXPECT_EQ(pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "POST", multipart("isto é texto", "image/jpeg", "a.jpg")).status,
              400);
    QByteArray grande = boa;
    grande.append(QByteArray(11 * 1024 * 1024, 'x'));
    EXPECT_NE(pedeHttp(pagina(QStringLiteral("/Foto"), srv.Codigo()), "POST", multipart(grande)).status, 200);
    EXPECT_TRUE(guardadas().isEmpty()) << guardadas().join(QLatin1Char(',')).toStdString();
    // the page with the right code is served
    const TResposta p = pedeHttp(pagina(QStringLiteral("/"), srv.Codigo()), "GET");
    EXPECT_EQ(p.status, 200);
    EXPECT_TRUE(p.corpo.contains("action=\"Foto?c=" + srv.Codigo().toLatin1() + "\""));
    EXPECT_TRUE(p.corpo.contains("name=\"fotocli\""));
}

// The static server gives the MOBILE files with their types, and nothing outside them.
TEST_F(FotoCelular_, ArquivosEstaticosSoDoMobile)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(srv.PortaArquivos());
    const TResposta css = pedeHttp(QUrl(base + QStringLiteral("dist/css/estilo.css")), "GET");
    EXPECT_EQ(css.status, 200);
    EXPECT_EQ(css.tipo, QByteArray("text/css"));
    EXPECT_EQ(pedeHttp(QUrl(base + QStringLiteral("favicon.ico")), "GET").tipo, QByteArray("image/x-icon"));
    for (const char* fora : {"dist/../../etc/passwd", "%2E%2E/%2E%2E/etc/passwd", "nada.css"}) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, srv.PortaArquivos());
        ASSERT_TRUE(s.waitForConnected(5000));
        s.write(QByteArray("GET /") + fora + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QByteArray resposta;
        QEventLoop laco;
        QObject::connect(&s, &QTcpSocket::readyRead, [&] {
            resposta += s.readAll();
            if (resposta.contains("\r\n\r\n"))
                laco.quit();
        });
        QObject::connect(&s, &QTcpSocket::disconnected, &laco, &QEventLoop::quit);
        if (!resposta.contains("\r\n\r\n"))
            laco.exec();
        EXPECT_TRUE(resposta.startsWith("HTTP/1.1 404")) << fora << " " << resposta.left(40).constData();
    }
}

// The window: the fixed address of FotoCelular.ini, its QR code read back by zbarimg as the
// address with its code; a phone's photo joins the strip and "Usar foto" hands it back treated.
TEST_F(FotoCelular_, JanelaEnderecoQrEFoto)
{
    srv.Para();
    b.inst.Escreve(QStringLiteral("FotoCelular.ini"), " 127.0.0.1 \r\n");
    Instalacao::GravaConfig(QStringLiteral("FotoCelular/PortaPagina"), 0);
    Instalacao::GravaConfig(QStringLiteral("FotoCelular/PortaArquivos"), 0);
    TFrmFotoPeloCelular w(*b.dm);
    w.OnOff();
    ASSERT_TRUE(w.Servidor().Ativo());
    const QString esperado =
        QStringLiteral("http://127.0.0.1:%1/?c=%2").arg(w.Servidor().PortaPagina()).arg(w.Servidor().Codigo());
    EXPECT_EQ(w.LblEndereco->text(), esperado);
    EXPECT_TRUE(w.Servidor().Pagina(QString()).contains(
        QStringLiteral("http://127.0.0.1:%1/dist/css/estilo.css").arg(w.Servidor().PortaArquivos()).toLatin1()));
    const QString png = b.inst.Caminho(QStringLiteral("qr.png"));
    ASSERT_TRUE(w.ImgQRCode->pixmap().save(png));
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    ASSERT_TRUE(z.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(z.readAllStandardOutput()).trimmed(), esperado);

    const TResposta r = pedeHttp(QUrl(QString(esperado).replace(QStringLiteral("/?c="), QStringLiteral("/Foto?c="))), "POST",
                                 multipart(fotoJpeg(4000, 2000)));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(w.Recentes->count(), 1);
    EXPECT_EQ(QFileInfo(w.sImgSel).fileName(), QStringLiteral("Image[1].jpg"));
    w.Trata = [](const QString& sImagem, bool) {
        FotoCelular::TTrataFoto t(sImagem);
        return t.Trata() ? t.UsaTratada() : QString();
    };
    b.dm->setProperty("sFotoUsada", QString());
    w.BtnUsarFotoClick();
    const QString escolhida = b.dm->property("sFotoUsada").toString();
    ASSERT_FALSE(escolhida.isEmpty());
    EXPECT_EQ(QImage(escolhida).size(), QSize(800, 600));
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("Image[1].jpg")))); // the treated copy took its place
    QFile::remove(escolhida);
    // closed, the servers stop listening
    const quint16 porta = w.Servidor().PortaPagina();
    w.reject();
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    EXPECT_FALSE(s.waitForConnected(3000));
}

TEST_F(FotoCelular_, NadaSelecionado)
{
    TFrmFotoPeloCelular w(*b.dm);
    w.BtnUsarFotoClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma imagem selecionada."));
}

// The three sizes of the treatment, by pixel probes of the 800 x 600 JPEG.
TEST(TratamentoFoto, TresTamanhos)
{
    const auto perto = [](QRgb a, QColor b) {
        return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
    };
    QTemporaryDir dir;
    const struct {
        int w, h;
        QPoint branco; // a white probe (none: (-1, -1))
        QPoint foto;
    } casos[] = {{4000, 3000, {-1, -1}, {5, 5}}, {4000, 2000, {400, 50}, {400, 300}}, {640, 480, {40, 30}, {400, 300}}};
    for (const auto& c : casos) {
        const QString origem = dir.filePath(QStringLiteral("o%1.jpg").arg(c.w));
        const QString destino = dir.filePath(QStringLiteral("t%1.jpg").arg(c.w));
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fotoJpeg(c.w, c.h, QColor(200, 0, 0)));
        f.close();
        ASSERT_TRUE(FotoCelular::TrataArquivo(origem, destino));
        const QImage t(destino);
        ASSERT_EQ(t.size(), QSize(800, 600)) << c.w;
        EXPECT_TRUE(perto(t.pixel(c.foto), QColor(200, 0, 0))) << c.w;
        EXPECT_TRUE(perto(t.pixel(795, 595), c.branco.x() < 0 ? QColor(200, 0, 0) : QColor(Qt::white))) << c.w;
        if (c.branco.x() >= 0)
            EXPECT_TRUE(perto(t.pixel(c.branco), Qt::white)) << c.w;
    }
}

} // namespace
