#pragma once
// The payment receipt of a received invoice ("RECIBO DE PAGAMENTO") as text: what it shows, read
// from the database by the invoice's key, and its lines on the roll printers (32, 40, 48 or 60
// columns) and the thermal ones (Bematech and Daruma, 48). The print module
// TFrmDMImpReciboFatura (FrmDMImpReciboFatura.h) prints it as the cash document "RECIBO".
//
// The receipt shows the invoice, its items in the list order (sales, receipts, orders,
// deductibles, loose items last), the payments that are money in hand (cash, vouchers, cards,
// cheques, and bank slips and deposits once settled; planned and portfolio rows never), the total
// of each kind shown and the amount received, which is the sum of the payments listed (change is
// not taken off). It is read only after receiving committed, so it prints what is stored.
#include "invoicing/Fatura.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;

// One payment listed on the receipt.
struct TPagamentoRecibo {
    int iCodPgt = -1;
    QString sTipo;    // the kind code ("DIN", "CAR" ...)
    QString sTipoPgt; // its name on the receipt ("DINHEIRO", "CARTÃO" ...)
    QDate data;       // cash and vouchers: the day paid; the others: the good-for date
    QDate bomPara;
    QString sParcela; // as stored
    TCentavos iValor;
};

// The sum of every payment of one kind of the invoice, settled or not.
struct TTotalFormaRecibo {
    QString sTipo, sTipoPgt;
    TCentavos iTotal;
};

struct TReciboFatura {
    TDadosFatura fatura;
    QList<TItemFatura> itens;           // a deductible keeps only its kind and value here
    QList<TPagamentoRecibo> pagamentos; // by kind code, then key
    QList<TTotalFormaRecibo> totais;    // the kinds in the order they first appear in pagamentos
    QString sNome, sCnpj;               // who paid: the registered customer, or the invoice's walk-in payer
    TCentavos iRecibo;                  // the amount received
    QString sExtenso;                   // iRecibo in words (empty above 999.999,99, after the notice)
    bool Existe() const { return fatura.Existe(); }
};

// A line of the item blocks; bCheia: it fills the 48 columns and goes to the Daruma without a
// line feed of its own (that printer's wrap ends it).
struct TLinhaReciboFatura {
    QString sTexto;
    bool bCheia = false;
};

namespace ReciboFatura {

// The receipt of the invoice as stored; Existe() false when there is no such invoice. The amount
// in words is written here once (an amount out of its range is told through the main module's
// messages here, once, not on every copy). Throws TErroBanco when the database refuses.
TReciboFatura Carrega(TDMPrincipal& principal, int iCodFatura);

// "DINHEIRO", "CARTÃO", "CHEQUE", "BOLETO", "VALE", "PREVISTO", "DEP/DOC/TED" or "TROCO" for the
// kind code; empty for any other.
QString NomeForma(const QString& sTipo);
// The invoice's number, or "Nao Emitida" ("Não Emitida" with bAcentos) while it has none.
QString Numero(const TReciboFatura& recibo, bool bAcentos = false);
// The payer's masked tax number and its caption: a CPF for up to 11 digits, a CNPJ beyond.
bool PagadorJuridico(const TReciboFatura& recibo);

// The receipt sentence, the payer's name cut to iLargura: "Recebemos de NOME, CPF:999.999.999-99.o
// valor de R$ 1,00 (Um Real) referente a fatura de número: 12 , no valor de R$ 1,00".
QString Frase(const TReciboFatura& recibo, int iLargura);
// A payment's date ("DD/MM/YY"), value and parcel ("1/1" when none is stored).
void CarregaDetPgt(const TPagamentoRecibo& pgt, QString& sData, TCentavos& iValor, QString& sParcela);

// The item blocks of iColunas (the three-part lines on 60), and the line of the loose items'
// total that follows them (empty when there are none).
QList<TLinhaReciboFatura> LinhasItens(const TReciboFatura& recibo, int iColunas);
QString TotalAvulsos(const TReciboFatura& recibo, int iColunas);
// One line per payment listed, and one per kind with its total.
QStringList LinhasPagamentos(const TReciboFatura& recibo, int iColunas);
QStringList LinhasTotais(const TReciboFatura& recibo, int iColunas);

// One copy on the open roll printer: the company header of the width, the sentence, the items,
// the payments, the totals, the remarks, five line feeds and the cut.
void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboFatura& recibo);
// The thermal blocks of 48 columns, lines ended by a line feed (bDaruma: the full item lines
// without one). The printer's driver feeds and cuts after the last.
QStringList Blocos(TDMPrincipal& principal, const TReciboFatura& recibo, bool bDaruma);

} // namespace ReciboFatura
