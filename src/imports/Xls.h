#pragma once
// The .xls reader of TPlanilha (Planilha.h): BIFF8 workbooks of Excel 97 to 2003, through
// libfreexl, whose names stay in Xls.cpp.
#include "imports/Planilha.h"

#include <memory>

std::unique_ptr<TFormatoPlanilha> CriaFonteXls();
