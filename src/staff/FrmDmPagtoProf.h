#pragma once
// The receipt of a staff payment (layout PagtoProf): the company, the professional with his
// position, the payment's entries with their credits and debits apart, the month, the totals
// and the observations, to a printer or a PDF file. The caller sets the fields.
#include "reports/DadosRelatorio.h"

#include <QString>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDmPagtoProf {
public:
    explicit TFrmDmPagtoProf(TDMPrincipal& principal) : m_p(principal) {}

    int iCodPgt = -1;
    int iCodFun = -1;
    QString sMes, sAno, sProvento, sDesconto, sLiquido, sObs;

    // The fields filled from a payment as stored: its professional, month, year, totals and
    // observations ("Imprimir Selecionado", and the receipt offered after posting).
    void DoPagamento(int iCodPagamento);
    // The entries: "CM_DES_LAN", "PROVENTO" (the value of a credit, else empty), "DESCONTO".
    TDadosRelatorio Dados();

    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
};
