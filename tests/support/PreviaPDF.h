#pragma once
// The report preview a call opens, printed through its own print path to a PDF file (as a user
// pressing its print button with a PDF printer) and closed; the text of such a file.
#include "core/Utf8.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The text of a PDF in the order the report drew it (support/Pdf.h).
inline QString TextoDoPDF(const QString& caminho)
{
    return Pdf::Texto(caminho);
}

// Runs acao; the first preview it opens is printed to caminho and closed. False when no preview
// showed.
inline bool ImprimePreviaEmPDF(const std::function<void()>& acao, const QString& caminho)
{
    return QuandoPreviaPronta(acao, [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget* previa) {
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(caminho);
        previa->print();
    });
}
