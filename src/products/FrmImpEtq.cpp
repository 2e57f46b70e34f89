// The label sheet page drawn with QPainter on a printer or a PDF writer, in device units worked
// out from millimetres (fonts keep their point sizes so).
#include "products/FrmImpEtq.h"

#include "products/ModeloEtq.h"
#include "ui/Aplicacao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Prepara measures the font at this resolution and SalvaPdf writes at it, so a line height worked
// out in millimetres fits the text as drawn. Changing it in one place only would let boxes and
// glyphs drift apart.
constexpr double kDpiFrmImpEtq = 1200.0;

// A point size below 1 is raised to 1, since QFont refuses zero and negative sizes.
QFont fonteFrmImpEtq(int iPontos)
{
    QFont f(TAplicacao::Familia(QStringLiteral("Arial")));
    f.setPointSize(qMax(1, iPontos));
    return f;
}

} // namespace

TFrmImpEtq::TFrmImpEtq() = default;

// Must run before Etiqueta, which takes its line height, letter width and box width from here. It
// leaves labels already laid out and the sheet count alone.
void TFrmImpEtq::Prepara(const TModeloEtq& m)
{
    m_iFonte = qMax(1, m.iTamFnt);
    // Measured as printed: a device of the PDF's resolution.
    QImage medida(8, 8, QImage::Format_Mono);
    // QImage takes whole dots per metre: 1200 / 0.0254 is 47244.09, stored as 47244.
    medida.setDotsPerMeterX(qRound(kDpiFrmImpEtq / 0.0254));
    medida.setDotsPerMeterY(qRound(kDpiFrmImpEtq / 0.0254));
    const QFontMetricsF fm(fonteFrmImpEtq(m_iFonte), &medida);
    m_dLinha = fm.height() * 25.4 / kDpiFrmImpEtq;
    m_dLetraA = fm.horizontalAdvance(QLatin1Char('A')) * 25.4 / kDpiFrmImpEtq;
    m_dCaixa = m.dLargura - 0.5;
    dAltBar = m.dAltBar;
    bDescr = m.bDes;
    bFab = m.bFab;
    bCodInt = m.bCodInt;
    bCod = m.bCod;
    bcodFab = m.bCodFab;
    bLocal = m.bLoc;
    bAplic = m.bAplic;
    bValor = m.bVal;
    bCodBarra = m.bBar;
    // Without a barcode the kind and the legend flag keep their previous values, as nothing draws
    // with them then.
    if (m.bBar) {
        tipoBarras = BarrasEtiqueta::TipoDe(m.sTipBar);
        bLegendaBarras = m.sTxtBar.trimmed() != QLatin1String("bcoNone");
    }
}

// Only the counters move: the boxes of earlier sheets stay in the list under their own sheet
// index. A sheet started and left without labels still comes out as a blank page.
void TFrmImpEtq::NovaFolha()
{
    ++m_iFolhas;
    m_iNaFolha = 0;
}

// Lays out one label on the current sheet without drawing it. The unnamed parameters have no
// effect on the layout.
void TFrmImpEtq::CriaEtiqueta(const QString& sNome, const QString& sCodInt, double iLrgMax, int /*iFont*/, int /*iNum2*/,
                              int /*iNum*/, double /*iDec*/, double /*iWidth*/, double iHeigth, double iTop, double iLeft,
                              const QString& sCodigoBarras, const QString& /*sCidade*/, const QString& /*sUf*/,
                              const QString& sValor, const QString& sLocal, const QString& sAplic, const QString& sCodFab,
                              const QString& sFab, const QString& sCod)
{
    // Sheets are counted from 1 but indexed from 0, as desenhaFolha expects.
    const int folha = m_iFolhas - 1;
    m_etiquetas.append({folha, QPointF(iLeft, iTop)});
    ++m_iNaFolha;
    // The running top of the next box. With iTop 10, lines of 3.2 mm and two flags set, the boxes
    // start at 10.1 and 13.3 and the barcode at 16.5.
    double topo = iTop + 0.1;
    // A cleared flag takes no room, so later lines move up; a set flag with an empty text still
    // takes its line.
    auto caixa = [&](bool bFlag, const QString& texto) {
        if (!bFlag)
            return;
        m_caixas.append({folha, QRectF(iLeft, topo, iLrgMax, iHeigth), texto, false});
        topo += iHeigth;
    };
    caixa(bDescr, sNome);
    caixa(bFab, sFab);
    caixa(bCodInt, sCodInt);
    caixa(bCod, sCod);
    caixa(bcodFab, sCodFab);
    caixa(bLocal, sLocal);
    caixa(bAplic, sAplic);
    caixa(bValor, sValor);
    if (bCodBarra && !sCodigoBarras.isEmpty() && dAltBar > 0)
        m_caixas.append({folha, QRectF(iLeft, topo, iLrgMax, dAltBar), sCodigoBarras, true});
}

void TFrmImpEtq::Etiqueta(const TTextosEtq& t, const QString& sCodigoBarras, double dTopo, double dEsquerda)
{
    CriaEtiqueta(t.sDescr, QStringLiteral("Cod:") + t.sCodInt, m_dCaixa, m_iFonte, 0, 0, m_dLetraA, m_dCaixa + 0.5,
                 m_dLinha, dTopo, dEsquerda, sCodigoBarras, QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
                 QStringLiteral("R$:") + t.sValor, QStringLiteral("Local:") + t.sLocal, QStringLiteral("Apl:") + t.sAplic,
                 QStringLiteral("Cod:") + t.sCodFab, QStringLiteral("Fab:") + t.sFab, QStringLiteral("Cod:") + t.sCod);
}

void TFrmImpEtq::desenhaFolha(QPainter& p, int iFolha, double dpi) const
{
    const double k = dpi / 25.4;
    const QFont fonte = fonteFrmImpEtq(m_iFonte);
    p.setFont(fonte);
    p.setPen(Qt::black);
    for (const TCaixa& c : m_caixas) {
        if (c.iFolha != iFolha)
            continue;
        const QRectF r(c.mm.left() * k, c.mm.top() * k, c.mm.width() * k, c.mm.height() * k);
        if (c.bBarras) {
            BarrasEtiqueta::Desenha(p, r, tipoBarras, c.sTexto, bLegendaBarras);
            // The barcode drawing shares this painter, so the label font is set again for the text
            // boxes that follow.
            p.setFont(fonte);
        } else {
            // A text longer than its label is cut at the label's edge.
            p.save();
            p.setClipRect(r);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, c.sTexto);
            p.restore();
        }
    }
}

// The page layout is set before the painter begins, so that it already holds for the first page.
bool TFrmImpEtq::Desenha(QPagedPaintDevice& d) const
{
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&d))
        return false;
    const double dpi = d.logicalDpiX();
    for (int f = 0; f < m_iFolhas; ++f) {
        // The device starts with its first page open, so three sheets need only two page breaks.
        if (f > 0)
            d.newPage();
        desenhaFolha(p, f, dpi);
    }
    return p.end();
}

bool TFrmImpEtq::SalvaPdf(const QString& sArquivo) const
{
    QPdfWriter w(sArquivo);
    w.setResolution(static_cast<int>(kDpiFrmImpEtq));
    w.setCreator(QStringLiteral("Quellox"));
    return Desenha(w);
}
