#pragma once
// The program's own fonts (ui/Aplicacao.h) for the tests whose results hang on their widths:
// window sizes, the columns of a PDF read as laid out on paper.
#include "ui/Aplicacao.h"

#include <QStringList>

#include <gtest/gtest.h>

// Success while the program's fonts are installed; else a failure naming the missing families
// and the package that brings them.
inline ::testing::AssertionResult FontesDoPrograma()
{
    const QStringList faltam = TAplicacao::FontesEmFalta();
    if (faltam.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "faltam as fontes do programa " << faltam.join(QStringLiteral(", ")).toStdString() << " (pacote Debian "
           << TAplicacao::kPacoteFontes
           << ", instalado por scripts/install-deps.sh): larguras e colunas dependeriam das fontes da máquina";
}
