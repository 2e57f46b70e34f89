#pragma once
// A print started from a window shown modally, as its button starts it: the preview it opens
// over that window (whose child it is), the copies it is set to, and its pages printed to a PDF
// file through the preview's own print path, as a user with no printer but a PDF one would.
#include "support/PreviaPDF.h"

#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QTimer>

#include <functional>

struct TPreviaSobreJanela {
    bool vista = false;    // a preview showed with its pages
    QWidget* pai = nullptr; // its parent window
    int copias = -1;       // the copies its printer was set to
    QString texto;         // the text of the PDF printed from it
};

// Shows janela modally and, from within it, runs acao; the preview acao opens is read, printed to
// sPdf and closed, and then janela.
inline TPreviaSobreJanela PreviaSobreJanela(QDialog& janela, const QString& sPdf, const std::function<void()>& acao)
{
    TPreviaSobreJanela r;
    QTimer::singleShot(0, &janela, [&] {
        r.vista = QuandoPreviaPronta(acao, [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget* previa) {
            r.pai = dlg->parentWidget();
            r.copias = dlg->printer()->copyCount();
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(sPdf);
            previa->print();
        });
        janela.accept();
    });
    janela.exec();
    if (r.vista)
        r.texto = TextoDoPDF(sPdf);
    return r;
}
