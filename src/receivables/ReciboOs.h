#pragma once
// The receipt of a service order's payments: the amount it covers, the matrix text receipt
// ("Matricial") and the report receipt with its PDF (TFrmDMImpReciboOS, report "ReciboOS").
//
// Two totals, as the shop has always printed them: the report's received amount counts every row
// but cash and portfolio ones, settled or not, plus the settled cash; the matrix TOTAL counts the
// settled rows of every kind but card and cheque. Money in cents.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
class TFrmDMImpReciboOS;
class QWidget;

struct TTotaisReciboOs {
    TCentavos iDin, iCar, iChq, iBlt, iDpl; // every row of the kind
    TCentavos iTotalMatriz; // settled rows but "CAR" and "CHQ"
    TCentavos iRecebido;    // dTotRec
};

namespace ReciboOs {

inline const char* const kJanelaMatriz = "OFICINA>ORDEM DE SERVIÇO>PAGTO";

TTotaisReciboOs Totais(TDMPrincipal& principal, int iCodOs);
// The amount in words as the order's receipt writes it: the invoice receipt's words closed by a
// full stop ("Um Real.", "Cinquenta Centavos."); empty for zero and, after its notice, outside
// 0 .. 999.999,99.
QString Extenso(TDMPrincipal& principal, TCentavos iValor);
// The module filled for the order: its total, the received amount and its words. False after
// "Nenhum valor para imprimir um recibo." when nothing was received.
bool Prepara(TDMPrincipal& principal, int iCodOs, TFrmDMImpReciboOS& modulo);
// "Jato de Tinta - Laser": the preview. "Salvar em PDF" once the path is chosen: the PDF and its
// notice ("Arquivo gerado com sucesso!" or "Não foi possível gerar o PDF."). True when made.
bool ImprimeRelatorio(TDMPrincipal& principal, int iCodOs);
bool SalvaPdf(TDMPrincipal& principal, int iCodOs, const QString& sCaminho);
// "E-mail          ": the PDF in the temporary PDF folder ("RECIBO_OS_..."; an older one of that
// name removed first), then the e-mail dialog TFrmEnviodeEmail (by class name: tpEmail
// "tpReciboOS", iCodCli the control row's customer, sAnexo the file), modally. The file, empty
// when it was not made.
QString EnviaEmail(TDMPrincipal& principal, int iCodOs, QWidget* pai);
// "Matricial": the matrix receipt on this PC's printer for the window and "RECIBO"; a printer
// failure is told. True when printed.
bool Matricial(TDMPrincipal& principal, int iCodOs);
// A value line: the label, blanks, the value as "####0.00R$", 58 characters in all.
QString LinhaValor(const QString& sRotulo, TCentavos iValor);
// The matrix receipt on an open printer output: reset, bold off, the lines ended by CR LF.
void ImprimeMatriz(TDMPrincipal& principal, TPrintGNRDialog& imp, int iCodOs, const QDateTime& emissao);

} // namespace ReciboOs

// The report module of the receipt: created for one print, never shown.
class TFrmDMImpReciboOS {
public:
    explicit TFrmDMImpReciboOS(TDMPrincipal& principal) : m_p(principal) {}

    int iCodOs = -1;
    TCentavos dTotOS;
    TCentavos dTotRec;
    QString sExtenso;

    // The report with the order's data loaded; null with Erro() when the layout cannot be read.
    std::unique_ptr<TRelatorio> CarregaDados();
    // The preview, from which it is printed.
    bool Imprimir();
    // The PDF at that path (upper case, ".PDF" added); true when the file exists afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
