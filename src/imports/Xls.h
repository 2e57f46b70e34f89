#pragma once
// The .xls reader of TPlanilha (Planilha.h): BIFF8 workbooks of Excel 97 to 2003, through
// libfreexl, whose names stay in Xls.cpp; the values of formula cells, which libfreexl leaves
// out, are read from the workbook stream itself.
#include "imports/Planilha.h"

#include <memory>

std::unique_ptr<TFormatoPlanilha> CriaFonteXls();
