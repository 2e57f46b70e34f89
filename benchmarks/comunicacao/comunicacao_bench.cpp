// The communication benchmark (benchmarks/comunicacao.sh): a bulk mailing of N queued recipients
// through the real queue and sender to the tests' SMTP server on 127.0.0.1 (STARTTLS and login,
// one connection per message, no pause between batches), and a 4000 x 3000 photo posted as a
// phone does to the photo-by-phone server and treated into its 800 x 600 copy.
#include "../comum/Cronometro.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "online/FotoCelular.h"
#include "online/MalaDireta.h"
#include "online/ServidorFotoCelular.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSmtp.h"
#include "ui/Email.h"
#include "ui/Aplicacao.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <QUrlQuery>

#include <exception>

namespace {

QTextStream saida(stdout);

void mala(TTesteBanco& b, int n)
{
    TServidorSmtp::Opcoes o;
    o.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(o);
    if (!srv.Ouvindo())
        throw std::runtime_error("SMTP server");
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, "
                         "CM_REQ_AUT, CM_PASS_WRD, CM_MAIL_PDR) VALUES (7, 'MARIA', 'MARIA', 'loja@oficina.test', "
                         "'loja@oficina.test', '127.0.0.1', ?, 'S', ?, 'N')"),
          {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    b.dm->iCodLogado = b.dm->iCodUsr = 7;
    TMalaDireta m(*b.dm, false);
    m.sAssunto = QStringLiteral("PROMOCAO DE REVISAO");
    m.sTexto = QStringLiteral("Revisao completa com desconto neste mes.\r\nAgende pelo telefone.");
    for (int i = 0; i < n; ++i)
        m.emails << QStringLiteral("cliente%1@clientes.test").arg(i, 5, 10, QLatin1Char('0'));
    m.iQtd = 50;
    m.iSeg = 0;
    // the SMTP exchange alone, the same message through the same sender: what the server's side
    // of the conversation costs, taken out of the queue's own rate below
    TContaSmtp conta;
    QString sNome;
    TEmail& email = TEmail::De(*b.dm);
    if (!email.ContaDoEnvio(kContaEmailUsuario, conta, sNome))
        throw std::runtime_error("account");
    TEmail::TMensagemMala um;
    um.sAssunto = m.sAssunto;
    um.sTexto = m.sTexto;
    const int nTroca = qMin(n, 200);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < nTroca; ++i) {
        QString erro;
        bool doEndereco = false;
        email.EnviaMalaDireta(conta, sNome, QStringLiteral("medida@clientes.test"), um, erro, doEndereco);
    }
    const double trocaPorMsg = t.nsecsElapsed() / 1e9 / nTroca;
    t.restart();
    m.Enfileira();
    const double fila = t.nsecsElapsed() / 1e9;
    t.restart();
    const TMalaDireta::TResultado r = m.Executa({}, {}, {});
    const double envio = t.nsecsElapsed() / 1e9;
    const double taxa = r.iOK / envio;
    const double propria = envio - trocaPorMsg * r.iOK;
    const double taxaPropria = propria > 0 ? r.iOK / propria : 0;
    saida << QStringLiteral("mailing: %1 queued in %2 s; %3 sent in %4 s = %5 messages/s; the SMTP exchange alone %6 ms a "
                            "message; without it %7 messages/s (target over 50) %8%9")
                 .arg(n)
                 .arg(fila, 0, 'f', 2)
                 .arg(r.iOK)
                 .arg(envio, 0, 'f', 2)
                 .arg(taxa, 0, 'f', 1)
                 .arg(trocaPorMsg * 1000, 0, 'f', 1)
                 .arg(taxaPropria, 0, 'f', 1)
                 .arg(taxaPropria > 50 ? QStringLiteral("OK") : QStringLiteral("SLOW"))
                 .arg(r.iOK == n && srv.MensagensPara("medida@clientes.test") == nTroca ? QString()
                                                                                       : QStringLiteral(" (MESSAGES MISSING)"))
          << Qt::endl;
}

void foto(int rodadas)
{
    const QString pasta = FotoCelular::Pasta();
    TServidorFotoCelular srv;
    if (!srv.Inicia(QStringLiteral("127.0.0.1"), 0, 0, pasta))
        throw std::runtime_error("photo server");
    // a phone's photo: a picture with detail, not one colour, so the codec works as on a real one
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            linha[x] = qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255);
    }
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG", 85);
    }
    QString recebida;
    QObject::connect(&srv, &TServidorFotoCelular::FotoRecebida, [&](const QString& c) { recebida = c; });
    QNetworkAccessManager nam;
    QUrl url(QStringLiteral("http://127.0.0.1:%1/Foto").arg(srv.PortaPagina()));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("c"), srv.Codigo());
    url.setQuery(q);
    int falhas = 0;
    const TCronometragem c = Cronometra(
        rodadas,
        [&](int) {
            auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart p;
            p.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
            p.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"fotocli\"; filename=\"foto.jpg\"");
            p.setBody(jpeg);
            multi->append(p);
            recebida.clear();
            QNetworkReply* r = nam.post(QNetworkRequest(url), multi);
            multi->setParent(r);
            QEventLoop laco;
            QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
            laco.exec();
            r->deleteLater();
            QCoreApplication::processEvents();
            const QString tratada = QDir::temp().filePath(QStringLiteral("bench_tratada.jpg"));
            if (recebida.isEmpty() || !FotoCelular::TrataArquivo(recebida, tratada))
                ++falhas;
            return 1.0;
        },
        [&] {
            QFile::remove(recebida);
            QFile::remove(QDir::temp().filePath(QStringLiteral("bench_tratada.jpg")));
        });
    saida << LinhaCronometragem(QStringLiteral("photo 4000x3000 (%1 KB) upload to treated copy").arg(jpeg.size() / 1024), c)
          << Alvo(c, 400) << (falhas ? QStringLiteral(" (%1 FAILED)").arg(falhas) : QString()) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    const QStringList a = QApplication::arguments();
    const int n = a.value(1).toInt() > 0 ? a.value(1).toInt() : 5000;
    const int rodadas = a.value(2).toInt() > 0 ? a.value(2).toInt() : 15;
    try {
        TTesteBanco banco;
        mala(banco, n);
        foto(rodadas);
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
