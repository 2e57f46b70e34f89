#pragma once
// The printout of an insurer receipt (report "ImpRecebSeguradora"): the header picture and the
// insurer, the section "ORDENS DE SERVIÇO", the box "TOTAIS R$" with the six figures as the
// window shows them, the section "RECEBIMENTOS" and a footer with the moment it was made and
// the page. Made for one print, never shown; it reads the orders and entries as the window does.
#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMRecebSeguradora {
public:
    explicit TFrmDMRecebSeguradora(TDMPrincipal& principal) : m_p(principal) {}

    int iCodSeg = -1;
    int iCodReceb = -1;
    // The six figures as shown.
    QString sOSSendoReceb, sDescontos, sAcrescimo, sReceber, sLancado, sRestante;

    // The report with the receipt's data loaded; null with Erro() when the layout cannot be read.
    std::unique_ptr<TRelatorio> CarregaDados();
    // The preview, from which it is printed.
    bool Imprimir();
    // The PDF at that path (".PDF" added when it has no ".pdf"; an existing file replaced only
    // after the question); true when the file exists afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
