#pragma once
// The print module of a purchase voucher, the cash document "VALE COMPRA": after the issue
// window saved a voucher, and for a reprint on demand.
//
//   TFrmDMImpValeCompra m(principal);
//   m.iCodValeCompra = iCod;
//   if (m.CarregaInfo()) m.ChamaImpressao();   // as this PC is set to print "VALE COMPRA"
//   ... or m.Imprimir() for the report at once (refund vouchers, one copy)
//
// This PC's option ("NIMP" nothing unless bPergunta, "PERG" "Deseja imprimir o VALE COMPRA
// agora?", "IMP"), model and copies come from the cash print family (ImpressaoCaixa::Imprime).
// "TINTA" shows the report ImpValeCompra in the print preview, with the number as an Interleaved
// 2 of 5 barcode; the rolls "BOB56", "BOB75", "BOB80", "BOB89" print the text at 32, 40, 48 or 60
// columns; Bematech and Daruma get the 48-column blocks (the Daruma also its EAN-13 tag). A
// printing failure never touches the voucher.
#include "invoicing/ValeCompra.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
struct TRotinasRecibo;

class TFrmDMImpValeCompra {
public:
    explicit TFrmDMImpValeCompra(TDMPrincipal& principal);
    ~TFrmDMImpValeCompra();

    // Inputs.
    int iCodValeCompra = -1;
    int iQtdCop = 1;        // copies of the report; 0 or less is 1
    bool bPergunta = false; // prints even when this PC's option is "NIMP" (a reprint on demand)

    // Reads the voucher; false when there is none (nothing prints then). Throws TErroBanco.
    bool CarregaInfo();
    const TValeCompra& Vale() const { return m_vale; }
    // Prints as this PC is set to. True when something went to a printer.
    bool ChamaImpressao();
    // The report in the print preview (any printer, a PDF printer included). Throws
    // TErroImpressora when it cannot be laid out.
    void Imprimir();

    // The routines the print family calls.
    TRotinasRecibo Rotinas();
    // One copy on the open roll printer of iColunas (32, 40, 48 or 60), the cut included.
    void ImprimirBob(TPrintGNRDialog& imp, int iColunas);
    // The four text blocks of 48 columns (the fourth only with a remark).
    QStringList BlocosBematech();
    // The same blocks and the barcode tag "<ean13><h90>" + number + "</h90></ean13>".
    QStringList BlocosDaruma();

    // The report with its texts and barcode, ready for any output (null when the layout cannot
    // be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    QString Erro() const { return m_erro; }

    // "CPF:" for a CPF/CNPJ of fewer than 12 characters (trimmed), "CNPJ:" otherwise, with the
    // masked number; empty when there is none.
    static QString LinhaCpfCnpj(const QString& sCnpj);

    // A voucher just issued: a refund's at once on the report, one copy; any other as this PC is
    // set to. A printing failure is told under "ERRO" and leaves the voucher as it is.
    static void ImprimeEmitido(TDMPrincipal& principal, int iCodVale, bool bDevolucao);

private:
    TDMPrincipal& m_p;
    TValeCompra m_vale;
    QString m_erro;
};
