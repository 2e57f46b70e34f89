#pragma once
// A print started from a window shown modally, as its button starts it: the preview it opens
// over that window (whose child it is), the copies it is set to, and its pages printed to a PDF
// file through the preview's own print path, as a user with no printer but a PDF one would.
#include "devices/ImpressaoCaixa.h"
#include "support/DocumentoCaixa.h"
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

// A cash document set to "TINTA" with iCopias copies on this PC (after VerificaConfigImpCaixa),
// printed from a window shown modally: its preview shows over that window with the copies and
// no notice. The text of the PDF printed from the preview, empty when none showed.
inline QString PreviaDoDocumentoCaixa(TTesteBanco& b, const QString& sDocumento, const TRotinasRecibo& rotinas, int iCopias,
                                      const QString& sPdf)
{
    DefineImpressaoCaixa(b, sDocumento, QStringLiteral("IMP"), QStringLiteral("TINTA"), iCopias);
    QDialog janela;
    janela.setWindowTitle(sDocumento);
    bool impresso = false;
    const TPreviaSobreJanela previa =
        PreviaSobreJanela(janela, sPdf, [&] { impresso = ImpressaoCaixa::Imprime(*b.dm, sDocumento, QString(), rotinas); });
    const std::string avisos = b.msg.Textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(previa.vista) << avisos;
    EXPECT_TRUE(impresso);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << avisos;
    EXPECT_EQ(previa.pai, &janela);
    EXPECT_EQ(previa.copias, iCopias);
    return previa.texto;
}
