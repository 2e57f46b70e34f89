#pragma once
// The print of the customer payments report, "RELATÓRIO DE PAGAMENTOS DO CLIENTE" (report
// PagtosCli): the customer's block on every page (name, code, trade name, tax number with its
// mask, the period line, the four totals the window shows) and the payment rows rebuilt by the
// window's own rules (TRelatPgtCli; no status choice counts as all three).
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpPagtosCli {
public:
    explicit TFrmDMImpPagtosCli(TDMPrincipal& principal);
    ~TFrmDMImpPagtosCli();

    int iCodCli = -1;
    QDate dateini, datefim;
    bool bQuitados = true, bAberto = true, bAtraso = true;
    bool bIgnorar = false; // no period
    TCentavos dGrade, dQuitado, dAberto, dAtraso;

    // The report with the customer and the payments loaded; null with Erro().
    std::unique_ptr<TRelatorio> CarregaDados();
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at that path (".PDF" added to the file's name when it has no ".pdf"); true when the
    // file is in place afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
