// Check digits and the bars of Interleaved 2 of 5 through libzint.
#include "reports/CodigoBarras.h"

#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

bool soDigitosCodigoBarras(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

struct TApagaSimboloCodigoBarras {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

namespace CodigoBarras {

int DigitoMod10(const QString& digitos)
{
    if (!soDigitosCodigoBarras(digitos))
        return -1;
    int soma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - '0') * peso;
        peso = peso == 3 ? 1 : 3;
    }
    return (10 - soma % 10) % 10;
}

QString Ean13(const QString& digitos12)
{
    if (digitos12.size() != 12 || !soDigitosCodigoBarras(digitos12))
        return {};
    return digitos12 + QString::number(DigitoMod10(digitos12));
}

QString DigitosItf(const QString& digitos)
{
    if (!soDigitosCodigoBarras(digitos))
        return {};
    QString r = digitos + QString::number(DigitoMod10(digitos));
    if (r.size() % 2 != 0)
        r.prepend(QLatin1Char('0'));
    return r;
}

QImage Itf(const QString& digitos, int iModulo, int iAltura)
{
    if (!soDigitosCodigoBarras(digitos) || digitos.size() % 2 != 0 || iModulo < 1 || iAltura < 1)
        return {};
    std::unique_ptr<zint_symbol, TApagaSimboloCodigoBarras> simbolo(ZBarcode_Create());
    if (!simbolo)
        return {};
    zint_symbol* z = simbolo.get();
    z->symbology = BARCODE_C25INTER;
    z->option_2 = 0; // the check digit, when wanted, is already among the digits
    z->show_hrt = 0;
    z->scale = 0.5f * static_cast<float>(iModulo); // zint draws 2 pixels per module at scale 1
    z->height = static_cast<float>(iAltura) / static_cast<float>(iModulo);
    z->whitespace_width = 10; // the quiet zone of ten narrow bars on each side
    const QByteArray dados = digitos.toLatin1();
    if (ZBarcode_Encode_and_Buffer(z, reinterpret_cast<const unsigned char*>(dados.constData()),
                                   static_cast<int>(dados.size()), 0)
        >= ZINT_ERROR)
        return {};
    if (!z->bitmap || z->bitmap_width < 1 || z->bitmap_height < 1)
        return {};
    QImage img(z->bitmap_width, z->bitmap_height, QImage::Format_RGB888);
    for (int y = 0; y < z->bitmap_height; ++y)
        memcpy(img.scanLine(y), z->bitmap + static_cast<qsizetype>(y) * z->bitmap_width * 3,
               static_cast<size_t>(z->bitmap_width) * 3);
    return img.convertToFormat(QImage::Format_Mono);
}

QList<QPair<double, double>> Code128(const QString& texto, int& iModulos)
{
    iModulos = 0;
    if (texto.isEmpty())
        return {};
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return {};
    std::unique_ptr<zint_symbol, TApagaSimboloCodigoBarras> simbolo(ZBarcode_Create());
    if (!simbolo)
        return {};
    zint_symbol* z = simbolo.get();
    z->symbology = BARCODE_CODE128;
    z->show_hrt = 0;
    z->whitespace_width = 0;
    const QByteArray dados = texto.toLatin1();
    if (ZBarcode_Encode(z, reinterpret_cast<const unsigned char*>(dados.constData()), static_cast<int>(dados.size()))
            >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(z, 0) >= ZINT_ERROR || !z->vector || z->vector->width <= 0 || z->width <= 0)
        return {};
    // The vector's units per module depend on its scale: the bars are read back in modules.
    const double porModulo = static_cast<double>(z->vector->width) / z->width;
    QList<QPair<double, double>> barras;
    for (const zint_vector_rect* r = z->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            barras.append({r->x / porModulo, r->width / porModulo});
    std::sort(barras.begin(), barras.end());
    iModulos = z->width;
    return barras;
}

} // namespace CodigoBarras
