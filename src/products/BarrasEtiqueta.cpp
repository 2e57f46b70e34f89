// The label barcodes through libzint's vector output: the rectangles of the bars scaled into the
// label's box.
#include "products/BarrasEtiqueta.h"

#include "reports/CodigoBarras.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace {

// Compares with "0" to "9" because QChar::isDigit would also accept digits of other scripts, which
// no barcode here can carry. An empty text is refused.
bool soDigitosBarrasEtiqueta(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The digits of a GS1 code of n digits (check included): a shorter text is padded with zeros to
// n - 1 and gets its check digit, a full one must carry the right check digit.
QString gs1BarrasEtiqueta(const QString& s, int n)
{
    if (!soDigitosBarrasEtiqueta(s) || s.size() > n)
        return {};
    if (s.size() == n)
        return CodigoBarras::DigitoMod10(s.left(n - 1)) == s.at(n - 1).unicode() - '0' ? s : QString();
    // For n = 8, "123" becomes "0000123"; the weights 3 and 1 from the right give 9 + 2 + 3 = 14,
    // so the check digit is 6 and the result "00001236".
    const QString dados = s.rightJustified(n - 1, QLatin1Char('0'));
    return dados + QString::number(CodigoBarras::DigitoMod10(dados));
}

// Interleaved 2 of 5 and Code 128 set C encode digits in pairs, so an odd count gets a zero in
// front: "123" becomes "0123".
QString parBarrasEtiqueta(const QString& s)
{
    if (!soDigitosBarrasEtiqueta(s))
        return {};
    return s.size() % 2 != 0 ? QStringLiteral("0") + s : s;
}

struct TApagaSimboloBarrasEtiqueta {
    void operator()(zint_symbol* z) const { ZBarcode_Delete(z); }
};

} // namespace

namespace BarrasEtiqueta {

// The names are compared with regard to case, and one that matches none, an empty one included, is
// taken as Itf.
TTipo TipoDe(const QString& sTipBar)
{
    const QString t = sTipBar.trimmed();
    if (t == QLatin1String("CodeEAN8"))
        return TTipo::Ean8;
    if (t == QLatin1String("CodeEAN13"))
        return TTipo::Ean13;
    if (t == QLatin1String("CodeUPC_A"))
        return TTipo::UpcA;
    if (t == QLatin1String("CodeEAN128A"))
        return TTipo::Code128A;
    if (t == QLatin1String("CodeEAN128B"))
        return TTipo::Code128B;
    if (t == QLatin1String("CodeEAN128C"))
        return TTipo::Code128C;
    return TTipo::Itf;
}

// Gives the text to encode, or an empty one when the kind cannot carry sTexto; Desenha refuses an
// empty text, so the result can be passed straight on.
QString Conteudo(TTipo tipo, const QString& sTexto)
{
    switch (tipo) {
    case TTipo::Ean8:
        return gs1BarrasEtiqueta(sTexto, 8);
    case TTipo::Ean13:
        return gs1BarrasEtiqueta(sTexto, 13);
    case TTipo::UpcA:
        return gs1BarrasEtiqueta(sTexto, 12);
    case TTipo::Code128A:
    case TTipo::Code128B: {
        if (sTexto.isEmpty() || sTexto.size() > 80)
            return {};
        for (const QChar c : sTexto) {
            const char16_t u = c.unicode();
            // Set A holds the control characters and goes up to "_" (95), so it has no lower-case
            // letters; set B holds the printable ASCII characters.
            const bool ok = tipo == TTipo::Code128A ? u <= 95 : (u >= 32 && u <= 126);
            if (!ok)
                return {};
        }
        return sTexto;
    }
    case TTipo::Code128C:
        return sTexto.size() > 80 ? QString() : parBarrasEtiqueta(sTexto);
    case TTipo::Itf:
        return sTexto.size() > 80 ? QString() : parBarrasEtiqueta(sTexto);
    }
    return {};
}

bool Desenha(QPainter& p, const QRectF& caixa, TTipo tipo, const QString& sConteudo, bool bLegenda)
{
    if (sConteudo.isEmpty() || caixa.width() <= 0 || caixa.height() <= 0)
        return false;
    std::unique_ptr<zint_symbol, TApagaSimboloBarrasEtiqueta> simbolo(ZBarcode_Create());
    if (!simbolo)
        return false;
    zint_symbol* z = simbolo.get();
    switch (tipo) {
    case TTipo::Ean8:
    case TTipo::Ean13:
        // One symbology serves both, as zint tells EAN-8 from EAN-13 by the number of digits. The
        // _CHK kinds expect the check digit in the data, which Conteudo has put there or verified.
        z->symbology = BARCODE_EANX_CHK;
        break;
    case TTipo::UpcA:
        z->symbology = BARCODE_UPCA_CHK;
        break;
    case TTipo::Itf:
        z->symbology = BARCODE_C25INTER;
        break;
    default:
        // Zint picks the Code 128 sets itself, so A, B and C differ only in what Conteudo lets
        // through.
        z->symbology = BARCODE_CODE128;
        break;
    }
    z->show_hrt = 0; // the text under the bars is drawn here, in the label's font
    z->whitespace_width = 10;
    const QByteArray dados = sConteudo.toLatin1();
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (ZBarcode_Encode(z, reinterpret_cast<const unsigned char*>(dados.constData()), static_cast<int>(dados.size()))
        >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(z, 0) >= ZINT_ERROR || !z->vector || z->vector->width <= 0 || z->vector->height <= 0)
        return false;

    QRectF barras = caixa;
    QFont fonte = p.font();
    if (bLegenda) {
        // The box height in points: 32 units at 96 dpi are 24 points, a quarter of which gives a
        // 6-point caption; the bounds hold it between 4 and 8.
        const double pontos = caixa.height() * 72.0 / qMax(1, p.device()->logicalDpiY());
        fonte.setPointSizeF(qBound(4.0, pontos * 0.25, 8.0));
        const QFontMetricsF fm(fonte, p.device());
        const double alturaTexto = fm.height();
        // The bars keep at least 40% of the height, even if the caption then has less room than
        // its font asks for.
        barras.setHeight(qMax(caixa.height() * 0.4, caixa.height() - alturaTexto));
    }
    // Width and height are scaled separately, so the symbol fills its area whatever its own
    // proportions.
    const double sx = barras.width() / z->vector->width;
    const double sy = barras.height() / z->vector->height;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const zint_vector_rect* r = z->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            p.drawRect(QRectF(barras.left() + r->x * sx, barras.top() + r->y * sy, r->width * sx, r->height * sy));
    if (bLegenda) {
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.drawText(QRectF(caixa.left(), barras.bottom(), caixa.width(), caixa.bottom() - barras.bottom()),
                   Qt::AlignHCenter | Qt::AlignTop, sConteudo);
    }
    p.restore();
    return true;
}

} // namespace BarrasEtiqueta
