#pragma once
// "Impressao da Ficha Cliente": the blank customer record sheet ("Ficha de Cadastro"), two forms a
// page, that customers fill in by hand; printed from its preview or written as a PDF.
#include <QString>

class QWidget;
class TDMPrincipal;

class TFrmDMFichaCli {
public:
    explicit TFrmDMFichaCli(TDMPrincipal& principal);

    bool Imprimir(QWidget* pai = nullptr);
    // Writes the sheet to that path, kept in the case it was given (file names are case-sensitive
    // here), with ".PDF" appended when it does not end in ".pdf" in any case. An existing file is
    // replaced only when the user agrees. True when the file is there afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
