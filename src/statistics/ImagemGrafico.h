#pragma once
// What the chart windows do with a chart's picture: the view bars' look (rotation and elevation
// as a perspective tilt, zoom as a scale), "Salvar imagem" as BMP, and the picture of a print in
// the folder GRAFICOS ("ImgEst" + year, month, day, hour, minute, second, without leading zeros).
#include <QString>

class IMensagens;
class QGraphicsView;
class QWidget;

namespace ImagemGrafico {

void AplicaVisual(QGraphicsView& grafico, int iGirar, int iInclinacao, int iAproximacao);
// sArquivo empty asks for one ("Salvar gráfico", ".bmp" added to a name without extension);
// false when cancelled or not written.
bool Salva(QWidget& grafico, const QString& sArquivo, IMensagens& msg, QWidget* pai = nullptr);
// The picture for a print, an older file of that name replaced; its path.
QString ParaImpressao(QWidget& grafico);

} // namespace ImagemGrafico
