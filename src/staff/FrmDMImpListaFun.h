#pragma once
// "Impressão do relatório de funcionários": the loaded professional's sheet (layout CadProf: his
// whole row with his salary, position and department) or the list of the active professionals
// (layout ImpRelatFun, by code), to a printer or a PDF file.
#include "reports/DadosRelatorio.h"

#include <QString>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpListaFun {
public:
    explicit TFrmDMImpListaFun(TDMPrincipal& principal) : m_p(principal) {}

    bool bCadastro = false; // the sheet
    bool bRelatorio = false; // the list
    int iCodFun = -1;        // the sheet's professional

    // The rows of the sheet: one, with "Salario" (the newest salary row by date, 0 without one),
    // "Cargo" and "Departamento" (empty without one).
    TDadosRelatorio DadosCadastro();
    // The rows of the list: every professional without a dismissal date, by code, with "Cargo".
    TDadosRelatorio DadosLista();

    bool Imprimir(QWidget* pai = nullptr);
    // The PDF (the path's case kept, ".PDF" added only when it does not end in ".pdf", an existing
    // file replaced only when the user agrees, asked once); true when the file is there.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
};
