/*
 * Tilts and scales a chart's view, and writes pictures of chart widgets as BMP files. `Salva`
 * serves the user and reports the outcome in messages, while `ParaImpressao` picks its own file
 * name and returns the path without a message.
 */
#include "statistics/ImagemGrafico.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPixmap>
#include <QTransform>

namespace ImagemGrafico {

// Builds the transform from scratch and replaces the view's current one, so the values are
// absolute and repeated calls don't add up. An angle of 0 becomes a full turn, which changes
// nothing; a zoom of 150 scales by 1.5.
void AplicaVisual(QGraphicsView& grafico, int iGirar, int iInclinacao, int iAproximacao)
{
    QTransform t;
    t.rotate(360 - iGirar, Qt::YAxis);
    t.rotate(360 - iInclinacao, Qt::XAxis);
    const double z = iAproximacao * 0.01; // a percentage
    t.scale(z, z);
    grafico.setTransform(t);
}

bool Salva(QWidget& grafico, const QString& sArquivo, IMensagens& msg, QWidget* pai)
{
    QString arq = sArquivo;
    if (arq.isEmpty()) {
        arq = QFileDialog::getSaveFileName(pai, s("Salvar gráfico"), {}, s("Imagem BMP *.bmp (*.bmp)"));
        // Cancelling returns false without a message; a failed write also shows an error.
        if (arq.isEmpty())
            return false;
        if (QFileInfo(arq).suffix().isEmpty())
            arq += s(".bmp");
    }
    // The format is stated, so the file is a BMP whatever extension the name has.
    if (!grafico.grab().save(arq, "BMP")) {
        msg.Erro(s("Não foi possível salvar a imagem do gráfico."));
        return false;
    }
    msg.Informacao(s("A imagem do gráfico foi salva com sucesso."), kAviso);
    return true;
}

QString ParaImpressao(QWidget& grafico)
{
    const QString pasta = Instalacao::Arquivo(s("GRAFICOS"));
    QDir().mkpath(pasta);
    // Read once, so that the date and time parts of the name belong to the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate d = agora.date();
    const QTime h = agora.time();
    const QString arq = QDir(pasta).filePath(
        s("ImgEst%1%2%3%4%5%6.bmp").arg(d.year()).arg(d.month()).arg(d.day()).arg(h.hour()).arg(h.minute()).arg(h.second()));
    QFile::remove(arq);
    grafico.grab().save(arq, "BMP");
    return arq;
}

} // namespace ImagemGrafico
