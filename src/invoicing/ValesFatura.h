#pragma once
// Purchase vouchers (TAB_VALE_COMPRA) spent as payments of an invoice in receiving: the "VAL"
// row of a voucher (its whole face value, settled, never posted to finance), the merge of an
// invoice's vouchers into one at conclusion, and the spending of a voucher.
//
// A voucher goes from "EMITIDO" to "UTILIZADO" only by one conditional update with a row-count
// check (Utiliza): two open invoices may hold the same voucher, but only the first to conclude
// spends it; the other is told which voucher was taken and its whole unit of work is undone.
// Adding a voucher already spent or cancelled is refused at once.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class QWidget;
class TDMPrincipal;

namespace ValesFatura {

// The 12-character number of a voucher: the key in decimal followed by the date as YYMMDD, its
// first 12 characters, zeros on the left up to 12. Key 4815 on 7 March 2024 is "004815240307";
// a key of seven digits or more pushes the last digits of the date out.
QString NumeroVale(int iCodVale, const QDate& data);

// A new "EMITIDO" voucher of the day `hoje` (the server's date): its key from the table's
// generator, its number (NumeroVale, left in sNumero), the value and who it is for (-1
// and empty texts: nobody; an empty text is stored as none). For the caller's unit of work.
// Returns the key; throws TErroBanco when it cannot be saved.
int EmiteVale(TDMPrincipal& principal, const QDate& hoje, TCentavos iCentavos, int iCodCli, const QString& sNome,
              const QString& sCnpj, const QString& sObs, QString& sNumero);

// The "VAL" row of the voucher in the invoice, in one unit of work holding the invoice's row:
// the key of the payment, or -1 after "Esse vale compra já foi utilizado nessa fatura." (the
// invoice holds it already), "O VALE COMPRA selecionado não poderá ser utilizado." (it is not
// "EMITIDO") or "Nenhum VALE COMPRA encontrado com esse número." (no such voucher). Throws
// TErroBanco; nothing stays then.
int AdicionaVale(TDMPrincipal& principal, int iCodFatura, int iCodVale, int iCodCxa, int iCodDiaCxa);

// The "Vale Compra" entry of invoice receiving: the use dialog TFrmUtiValCompra opened by class
// name over `janela` (dimmed meanwhile), and the voucher it chose added (AdicionaVale). A database error is shown under "ERRO". True when a row was
// written.
bool ValeCompra(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCxa, int iCodDiaCxa);

// The conclusion's voucher check, before it writes anything. Fewer than two unprocessed "VAL"
// rows: true. Otherwise the question "Os VALE COMPRAS serão convertidos em um uníco VALE
// COMPRA. ..." (No: false, nothing changed); on Yes, one unit of work: a new "EMITIDO" voucher
// of nobody for the sum of those rows, each old voucher spent into it (Utiliza: nothing used, its whole value as
// change, "Convertido no vale compra: " + the new number), their rows replaced by one "VAL" row
// of the new voucher on register iCodCxa and day iCodDiaCxa; true. Throws TErroBanco (a voucher
// another invoice spent meanwhile, with its number) and then nothing of the merge stays.
bool VerificaVales(TDMPrincipal& principal, int iCodFatura, int iCodCxa, int iCodDiaCxa);

// Spends the voucher: "EMITIDO" to "UTILIZADO" with the server's date as CM_DAT_USO, what the
// invoice used of it, the change given back and how ("Sem troco", "Em dinheiro", "Vale compra:
// <número>" ...). For the conclusion's own unit of work, which it joins. Throws TErroBanco,
// naming the voucher, when it is no longer "EMITIDO" (another invoice spent it first, or it was
// cancelled) or does not exist.
void Utiliza(TDMPrincipal& principal, int iCodVale, TCentavos dValorUti, TCentavos dValTroco, const QString& sTroco);

// What the invoice's spent vouchers paid beyond what they were used for and did not hand back in
// cash ("Sem troco", a new voucher): settled when they were spent, so it is no change of a later
// conclusion of the invoice.
TCentavos ExcessoResolvido(TDMPrincipal& principal, int iCodFatura);

} // namespace ValesFatura
