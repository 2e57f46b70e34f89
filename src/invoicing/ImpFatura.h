#pragma once
// The invoice as its prints show it ("FATURA" and "ITENS DA FATURA"): what they read from the
// database by the invoice's key, and their text on the roll printers (32, 40, 48 or 60 columns)
// and the thermal ones (Bematech and Daruma, 48), each in a short and a detailed layout. The
// print modules TFrmDMImpFatura and TFrmDMImpItemFatura send it through the cash print family.
//
// Both prints read the stored rows, so they print what receiving committed. The detail lines of
// an order or a sale are every stored line: two equal part lines of one order print twice, so
// that the lines always add up to the document's total.
#include "invoicing/Fatura.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;

// One payment row of the invoice (every kind, change rows included).
struct TPagamentoImpFatura {
    int iCodPgt = -1;
    QString sTipo;    // "DIN", "CAR" ...
    QString sTipoPgt; // its label ("DINHEIRO", "CARTÃO" ... "TROCO"; empty for other codes)
    QDate data;       // cash and vouchers: the day taken; the others: the good-for date
    QDate bomPara;
    QString sParcela;  // as stored
    TCentavos iValor;
};

// One document of the invoice with what its detailed blocks show.
struct TItemImpFatura {
    TItemFatura item;
    TCentavos iSubTotal, iDesconto;  // the document before its discount, and the discount
    QList<TDetalheFatura> detalhes;  // the lines of an order or a sale; none for the other kinds
};

struct TImpFatura {
    TDadosFatura fatura;
    QString sNome, sCnpj; // the customer printed: the register's, or the invoice's own for a walk-in one
    QList<TItemImpFatura> itens;              // sales, receipts, orders, deductibles, loose items last
    QList<TPagamentoImpFatura> pagamentos;    // by kind code, then key
    TCentavos iLancado, iRestante;            // paid (less the previous change), still owed
    bool Existe() const { return fatura.Existe(); }
    // A loose receipt among the items: the text prints then keep to the short layout.
    bool TemRecibo() const;
    // The sum of the invoice's payments of that kind.
    TCentavos TotalForma(const QString& sTipo) const;
};

// A printed line; bCheia: on the Daruma it goes without a line feed of its own (it fills the 48
// columns and the printer's wrap ends it).
struct TLinhaImpFatura {
    QString sTexto;
    bool bCheia = false;
};
using TLinhasImpFatura = QList<TLinhaImpFatura>;

namespace ImpFatura {

enum class TSaida { Bobina, Bematech, Daruma };

// The invoice as stored; Existe() false when there is no such invoice. iRecibo: the previous change
// of an invoice under correction, taken off the paid total. Throws TErroBanco.
TImpFatura Carrega(TDMPrincipal& principal, int iCodFatura, TCentavos iRecibo = {});

// The number, or "Nao Emitida" while the invoice has none.
QString Numero(const TImpFatura& dados);
// The customer's tax number is a CNPJ (12 digits or more).
bool Juridico(const QString& sCnpj);
// "DINHEIRO", "CARTÃO", "CHEQUE", "BOLETO", "VALE", "PREVISTO", "DEP/DOC/TED", "TROCO"; empty otherwise.
QString NomeForma(const QString& sTipo);
// The detail line of an order's or a sale's line: quantity in 5, unit and description, amount.
QString LinhaDetalhe(const TDetalheFatura& d, int iColunas);
// The payment lines, and the totals per kind followed by the change line.
QStringList LinhasPagamentos(const TImpFatura& dados, int iColunas);
QStringList LinhasTotais(const TImpFatura& dados, int iColunas, const QString& sTroco);

// ---- the invoice ("FATURA") ----
// Everything between the company header and the remarks, in order.
TLinhasImpFatura Corpo(const TImpFatura& dados, int iColunas, TSaida saida, bool bDetalhada, const QString& sTroco);
// One copy on the open roll printer: header of the paper, body, remarks, rule, five line feeds, cut.
void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TImpFatura& dados, bool bDetalhada,
                   const QString& sTroco);
// The thermal blocks, lines ended by a line feed (the Daruma's full lines without one in the short
// layout). The printer's driver feeds and cuts after the last.
QStringList Blocos(TDMPrincipal& principal, const TImpFatura& dados, TSaida saida, bool bDetalhada, const QString& sTroco);

// ---- the invoice's items ("ITENS DA FATURA") ----
// The head (number, date, total, customer, title) and the item blocks with their closing.
TLinhasImpFatura CabecaItens(const TImpFatura& dados, int iColunas, TSaida saida);
QList<TLinhasImpFatura> BlocosItens(const TImpFatura& dados, int iColunas, TSaida saida, bool bDetalhada);
void EscreveBobinaItens(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TImpFatura& dados,
                        bool bDetalhada);
QStringList BlocosTermicaItens(TDMPrincipal& principal, const TImpFatura& dados, TSaida saida, bool bDetalhada);

} // namespace ImpFatura

namespace ImpFatura {
// The text output of a model, or none for "TINTA" and unknown models.
bool SaidaTexto(const QString& sModelo);
} // namespace ImpFatura

// ---- the reports' rows ----
namespace ImpFatura {
// The report of that layout, empty; null with erro saying why when the layout cannot be read.
std::unique_ptr<TRelatorio> NovoRelatorio(TDMPrincipal& principal, const QString& sLayout, QString& erro);
// One row of the reports: the group it belongs to (its key, its title, two heading lines and the
// column heads) and up to six columns, all as printed.
QVariantMap LinhaRelatorio(const QString& sGrupo, const QString& sTitulo, const QStringList& cabecas,
                           const QStringList& colunas, const QString& sLinha1 = QString(), const QString& sLinha2 = QString());
// The lines a document shows in the detailed reports: an order's or a sale's own lines, one line
// "RC" "RECIBO AVULSO" for a loose receipt and "AV" "ITEM AVULSO" for a loose item.
QList<TDetalheFatura> LinhasRelatorio(const TItemImpFatura& x);
// A document as the reports head it: sPrefixo ("Número:", "N° ") and its number, its dates in the
// database's own text, vehicle; its amount before discounts, the discounts (an order's product and
// service discounts included) and a sale's delivery.
struct TDocumentoRelatorio {
    QString sInfo;
    TCentavos iSubTotal, iDesconto, iEntrega;
};
TDocumentoRelatorio DocumentoRelatorio(TDMPrincipal& principal, const TItemFatura& item, const QString& sPrefixo);
} // namespace ImpFatura
