#pragma once
// The report preview a call opens (QPrintPreviewDialog "VisualizaRelatorio"), watched while the
// call runs and closed once its pages are laid out, as a user would after looking at it.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

struct TPreviaVista {
    QString nome;      // the dialog's objectName; empty when none showed
    QString titulo;    // its window title
    int paginas = -1;  // the pages it laid out
    int copias = -1;   // the copies its printer is set to
};

// Runs acao; once the first preview it opens has its pages laid out, naPrevia gets it and it is
// closed (unless naPrevia took it away). False when no preview showed (a failure when one stayed
// up without its pages).
inline bool QuandoPreviaPronta(const std::function<void()>& acao,
                               const std::function<void(QPrintPreviewDialog*, QPrintPreviewWidget*)>& naPrevia)
{
    bool vista = false;
    QTimer timer;
    timer.setInterval(20);
    int tentativas = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (++tentativas > 1000) {
            timer.stop();
            ADD_FAILURE() << "the preview did not show";
            if (dlg)
                dlg->reject();
            return;
        }
        auto* previa = dlg ? dlg->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!previa || previa->pageCount() == 0)
            return;
        timer.stop();
        QPointer<QPrintPreviewDialog> guarda(dlg);
        naPrevia(dlg, previa);
        vista = true;
        if (guarda) // naPrevia may have closed it with its window
            guarda->close();
    });
    timer.start();
    acao();
    return vista;
}

inline TPreviaVista FechaPreviaAoAbrir(const std::function<void()>& acao)
{
    TPreviaVista vista;
    QuandoPreviaPronta(acao, [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget* previa) {
        vista.nome = dlg->objectName();
        vista.titulo = dlg->windowTitle();
        vista.paginas = previa->pageCount();
        vista.copias = dlg->printer() ? dlg->printer()->copyCount() : -1;
    });
    return vista;
}
