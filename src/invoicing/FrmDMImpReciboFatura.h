#pragma once
// The print module of the invoice payment receipt, the cash document "RECIBO": after receiving
// has committed an invoice's conclusion, and from the receiving window's "Imprimir recibo".
//
//   TFrmDMImpReciboFatura::ChamaImpressao(principal, iCodFatura);                  // conclusion
//   TFrmDMImpReciboFatura::ChamaImpressao(principal, iCodFatura, sTroco, true);    // "Imprimir recibo"
//
// It reads the invoice, its items and payments from the database by the key (ReciboFatura.h),
// so call it after the commit, and prints through the cash print family (ImpressaoCaixa::Imprime):
// this PC's option ("NIMP", "PERG" with "Deseja imprimir o RECIBO DA FATURA agora?", "IMP"; the
// forced flag prints as "IMP"), model and copies. "TINTA" prints the report ImpReciboFatura; the
// rolls "BOB56", "BOB75", "BOB80", "BOB89" print the text at 32, 40, 48 or 60 columns; Bematech
// and Daruma get the 48-column blocks. A printer failure is told under "ERRO" and writes nothing.
#include "invoicing/ReciboFatura.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
struct TRotinasRecibo;

class TFrmDMImpReciboFatura {
public:
    explicit TFrmDMImpReciboFatura(TDMPrincipal& principal);
    ~TFrmDMImpReciboFatura();

    // Inputs.
    int iCodFatura = -1;
    // The change shown under the payments of the report, "#,##0.00"; empty (or "0,00") shows none.
    QString sTroco;
    // Prints even when this PC's option is "NIMP" or "PERG" (never without a set-up).
    bool bForcaImp = false;

    // Creates the module for the invoice, prints it as this PC is set to and frees it. True when
    // something went to a printer.
    static bool ChamaImpressao(TDMPrincipal& principal, int iCodFatura, const QString& sTroco = QString(),
                               bool bForcaImp = false);
    // The same for the inputs set above. An invoice that is not there prints nothing.
    bool ChamaImpressao();

    // Reads the receipt of iCodFatura; false when there is no such invoice.
    bool CarregaInfo();
    const TReciboFatura& Recibo() const { return m_recibo; }
    // The amount received, in cents.
    TCentavos dRecibo() const { return m_recibo.iRecibo; }

    // The routines the print family calls: report, roll text, thermal blocks.
    TRotinasRecibo Rotinas();
    // One copy on the open roll printer of iColunas.
    void ImprimirBob(TPrintGNRDialog& imp, int iColunas);
    QStringList BlocosBematech();
    QStringList BlocosDaruma();

    // The report with its rows and texts, ready for any output (null when the layout cannot be
    // read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview, from which it is printed (on any printer, a PDF printer
    // included). Throws TErroImpressora when it cannot be laid out.
    void Imprimir(int iCopias);
    QString Erro() const { return m_erro; }

    // The whole change of a concluded invoice as stored (its cash change plus the change given
    // another way), "#,##0.00": what "Imprimir recibo" hands as sTroco.
    static QString TrocoDaFatura(TDMPrincipal& principal, int iCodFatura);

private:
    TDMPrincipal& m_principal;
    TReciboFatura m_recibo;
    QString m_erro;
};
