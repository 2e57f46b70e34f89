#pragma once
// The vehicle outlines of the inspection sheet, on which the shop marks where the body is dented,
// scratched or broken: each drawing shows both sides, the top, the front and the back.
#include <QImage>

namespace DesenhosChkList {
QImage Carro();
QImage Caminhao();
QImage Moto();
} // namespace DesenhosChkList
