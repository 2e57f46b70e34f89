#pragma once
// The .xlsx reader of TPlanilha (Planilha.h): the workbook's zip opened by libzip and the first
// worksheet's XML streamed by libxml2's reader, with the shared strings and the cell styles that
// tell dates from numbers read first. libzip's and libxml2's names stay in Xlsx.cpp.
#include "imports/Planilha.h"

#include <memory>

std::unique_ptr<TFormatoPlanilha> CriaFonteXlsx();
