#pragma once
// The steps every product line made from a source document (a sale line, an order's part) goes
// through: the catalogue columns with the CEST found without a prompt, the running item number,
// the merge into an earlier line of the same product and unit price, the NCM "00" rule and the
// tax fill-ins in their order; and the spread of a general discount over the lines, to the cent.
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <vector>

class TPrepNFe;
class TRegistroNFe;

namespace GeraNFeProduto {

// What the NF-e settings say about the lines made from a source.
struct TConfig {
    int iMultiplicador = 0; // 0: the plain running number
    bool bZeraNCM = false;  // an empty NCM becomes "00"
};
// A row that cannot be read leaves the plain running number and the NCM as it is.
TConfig LeConfig(const QSqlDatabase& db);

// The next item number of the buyer's order as text (multiplier times prep.iItemPed), advancing it.
QString NumeroItem(TPrepNFe& prep, const TConfig& cfg);

// The catalogue product of a source line's key; empty when the key is null, not above 0 or unknown.
QVariantMap Catalogo(const QSqlDatabase& db, const QVariant& vCodEst);

// The columns of a new line that come from the catalogue (product or empty: a line without product)
// and those every source line sets: discount, counted in the total, automatic recompute.
void PreencheCatalogo(TPrepNFe& prep, TRegistroNFe& linha, const QVariantMap& prod, TCentavos vDesconto);

// The document's product line of that key (the rules may reload the lists: found again each time).
TRegistroNFe& Linha(TPrepNFe& prep, int iChave);
// The first product line (by key) of the catalogue product, when its unit price is this one; 0 when
// there is none.
int LinhaParaJuntar(TPrepNFe& prep, int iCodEst, TCentavos vUnitario);
// The source line's quantity and discount added to the line; its value follows the new quantity.
void Junta(TPrepNFe& prep, int iChave, double dQuantidade, TCentavos vDesconto);
// After the line's insert or merge: the NCM "00" rule, the item number when bNumera, the PIS,
// COFINS, fuel, IPI, CFOP (and interstate sharing for an interstate document) fill-ins, then ICMS.
void Completa(TPrepNFe& prep, int iChave, const TConfig& cfg, bool bNumera);

// Each line's share of vDesconto: its value's percentage of vBase to five places cut to two,
// times the discount, by Arredondar; then made to add up to vDesconto over the lines with a
// value above 0 (what is left goes on the last of them, an excess comes off from the end, none
// below 0). All 0 when there is nothing to spread or no base.
std::vector<TCentavos> Reparte(TCentavos vDesconto, TCentavos vBase, const std::vector<TCentavos>& valores);

// A whole document made by gera inside its unit of work: the flags of the run cleared at the end
// whatever happens; a database failure shown under "ERRO" after sErro; on any failure the
// preparation shows again the document it had, since nothing of the new one was kept.
bool Gera(TPrepNFe& prep, const QString& sErro, const std::function<bool()>& gera);

} // namespace GeraNFeProduto
