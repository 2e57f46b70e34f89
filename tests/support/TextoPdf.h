#pragma once
// The text of a PDF in the order the report drew it (support/Pdf.h), to check what a report
// wrote.
#include "support/Pdf.h"

inline QString TextoPdf(const QString& pdf)
{
    return Pdf::Texto(pdf);
}
