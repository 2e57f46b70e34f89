#pragma once
// "Impressão dos Pagamentos para Fornecedor (detalhado)" (report "ImpPgtFornec"): the header
// picture and the supplier, the section "ENTRADAS", the box "TOTAIS R$" with the six figures as
// the payment window shows them at that moment, the section "PAGAMENTOS" and a footer with the
// moment it was made and the page. Made for one print or one PDF; it reads the payment as the
// window does (TPgtFornec).
#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpPgtFornec {
public:
    explicit TFrmDMImpPgtFornec(TDMPrincipal& principal) : m_p(principal) {}

    int iCodPgt = -1;
    int iCodFor = -1;
    // The six figures as shown.
    QString sEntradas, sDescontos, sAcrescimo, sPagar, sLancado, sRestante;

    // The report with the payment's data; null with Erro() when the layout cannot be read.
    std::unique_ptr<TRelatorio> CarregaDados();
    // The preview, from which it is printed.
    bool Imprimir();
    // The PDF at that path as chosen (".PDF" added when its name does not end in ".pdf"; an
    // existing file replaced only after the question); true when the file exists afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
