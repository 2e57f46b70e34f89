#pragma once
// An invoice to make an NFC-e of (on FixturaNFe::BaseOrdem: its customer, products and service):
// the company's regime, the NFC-e fill-in defaults and standard ICMS row, the invoice with its
// documents, its received payments and the card register they point at.
#include <QString>

class TDMPrincipal;

namespace FixturaFaturaNFCe {

// What the NFC-e defaults give a line: CFOP, service CFOP, origin and situation.
inline const QString kCFOPPadrao = QStringLiteral("5102");
inline const QString kCFOPSvPadrao = QStringLiteral("5933");
inline const QString kCSTPadrao = QStringLiteral("500");
inline const QString kOrigemPadrao = QStringLiteral("2");

// BaseOrdem, the company in regime iRegTri, NFC-e settings in homologation, one NFC-e defaults
// row (above; PIS and COFINS "-1", no default), the standard NFC-e ICMS row (18 %) taken by every
// product of BaseOrdem, and the catalogue service's ISSQN rate at 5 %.
void Base(TDMPrincipal& dm, int iRegTri);

// The invoice of iCodCli with its own discount; a document of it ("OS" or "VENDA").
void Fatura(TDMPrincipal& dm, int iCodFatura, int iCodCli, double dDesconto = 0);
void ItemFatura(TDMPrincipal& dm, int iCodItem, int iCodFatura, bool bOS, int iCodigo);

// A card of the register (sTipo "DÉBITO", "CRÉDITO" ...) and its brand with the NFC-e brand
// code and the acquirer's CNPJ; iCodBnd 0 leaves the card without a brand.
void Cartao(TDMPrincipal& dm, int iCodCard, const QString& sTipo, int iCodBnd);
void Bandeira(TDMPrincipal& dm, int iCodBnd, const QString& sBndNFCe, const QString& sCnpjCred);

// A received payment of the invoice: kind, amount, the cash change it gave, the card (0: none)
// and its approval number.
void Pagamento(TDMPrincipal& dm, int iCodPgt, int iCodFatura, const QString& sTipo, double dValor, double dTroco = 0, int iCodCard = 0,
               const QString& sNumApr = QString());

} // namespace FixturaFaturaNFCe
