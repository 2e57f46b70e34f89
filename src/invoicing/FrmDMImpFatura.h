#pragma once
// The print module of the invoice, the cash document "FATURA": after receiving has committed an
// invoice's conclusion, from receiving's "Imprimir fatura" (forced) and from the cash screen's
// "Imprimir" on its invoice list.
//
//   TFrmDMImpFatura m(principal);
//   m.iCodFatura = 12; m.sTroco = "5,00"; m.dRecibo = dTrocoAnt; m.bForcaImp = true;
//   m.ChamaImpressao();
//
// It reads the invoice, its documents and payments by the key (ImpFatura.h), then this PC's
// option ("NIMP", "PERG" with "Deseja imprimir a FATURA agora?", "IMP"; forced prints as "IMP"),
// asks "Impressão detalhada?" once and prints on the model: "TINTA" the report ImpFatura or
// ImpFaturaDetalhado in the print preview, the rolls at 32, 40, 48 or 60 columns and the thermal
// printers at 48, each copy a whole document. An invoice with a loose receipt prints the short
// text layout whatever the answer (the report keeps it).
#include "invoicing/ImpFatura.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
struct TRotinasRecibo;

class TFrmDMImpFatura {
public:
    explicit TFrmDMImpFatura(TDMPrincipal& principal);
    ~TFrmDMImpFatura();

    // Inputs.
    int iCodFatura = -1;
    bool bForcaImp = false;
    TCentavos dRecibo;   // the previous change of an invoice under correction, off the paid total
    QString sTroco;      // the change, already formatted, printed as it is
    // Set from the answer to "Impressão detalhada?".
    bool bDetalhada = false;

    // The whole print. True when something went to a printer.
    bool ChamaImpressao();

    // Reads the invoice; false when there is none. Throws TErroBanco.
    bool CarregaInfo();
    const TImpFatura& Dados() const { return m_dados; }

    // The outputs of one copy, in the layout the text prints use (the short one with a loose receipt).
    void ImprimirBob(TPrintGNRDialog& imp, int iColunas);
    QStringList BlocosBematech();
    QStringList BlocosDaruma();
    bool DetalhadaNoTexto() const { return bDetalhada && !m_dados.TemRecibo(); }

    // The report of the layout bDetalhada chose, ready for any output (null when the layout cannot
    // be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview; throws TErroImpressora.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TRotinasRecibo rotinas();

    TDMPrincipal& m_principal;
    TImpFatura m_dados;
    QString m_erro;
};
