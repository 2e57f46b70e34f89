#pragma once
// A counter sale or sales quote as a plain-text receipt: on a 75, 80 or 89 mm roll or matrix
// printer (40, 48, 60 columns, through the text printer's path) or on a Bematech or Daruma
// thermal printer (48 columns, through their drivers). Every receipt prints the same content in
// the same order (company, banner, number and date, customer, seller, items, totals, remark,
// closing banner); they differ in width, in a few labels and in what the thermal ones add.
//
// Two column rules recur. Coluna(v, C, P): v cut to C characters (no cut for C < 0), then padded
// with blanks to P characters when shorter than P - 1, else left as it is. ADireita(t, v, N): v
// after t with blanks so that its last character falls on column N; with no room it follows t
// directly (the line grows).
//
// A document print opens no cash drawer: the roll receipts end with the paper cut alone (the
// drawer opens where cash is received).
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDMPrincipal;
class TPrintGNRDialog;

namespace ImpVndRecibo {

inline constexpr const char* kSemLocal = "Sem registro de localização";

// What a receipt reads of the document, once per print.
struct TDados {
    QVariantMap aut, vnd, cli;
    QList<QVariantMap> itens;  // in CM_COD_ITE_VND order
    QStringList locais;        // locais[i]: the place of itens[i] (kSemLocal when none)
    QString sVendedor;         // the seller's short name, empty when none
    TCentavos totProd;         // the items' CM_VAL_TOT summed
    bool bNaoFiscal = true;    // "NAO E CUPOM FISCAL" banners
    bool bBloqCabecalho = false; // CM_BLOQ_IMP_CAB: Bematech leaves the company block out
    QDateTime agora;           // the server's date and time
};
// bLocais: the items' places are read too (only "Imprimir Localização" needs them).
TDados Carrega(TDMPrincipal& principal, int iCodVnd, bool bLocais);

struct TOpcoes {
    bool bOcultaCodigo = false; // "Ocultar Código dos produtos"
    bool bOcultaCnpj = false;   // "Ocultar CPF/CNPJ e RG/IE"
    bool bOcultaEnd = false;    // "Ocultar Endereço"
    bool bOcultaObs = false;    // "Ocultar Observação"
    bool bImpLoc = false;       // "Imprimir Localização"
    int iPulaLinhas = 3;        // blank lines before the cut, less one (rolls)
};

// The column rules above.
QString Coluna(const QString& sValor, int iCorte, int iColuna);
QString ADireita(const QString& sTexto, const QString& sValor, int iColuna);
// A quantity as the receipts write it: 1,5 and 2.
QString Quantidade(double dQtd);
// The unit part of an item's second line: "UN X ", "PÇ" printed "PC", "   X " without a unit.
QString ParteUnidade(const QString& sUnidade);

// Columns of a roll width in mm (75, 80, 89); 0 for any other.
int Colunas(int iMilimetros);

// The roll receipt written on an open text printer (BeginDOC done): all its lines, the end
// feed and the cut. iColunas 40, 48 or 60. Throws TErroImpressora when the printer fails.
void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TDados& d, const TOpcoes& op);
// The thermal blocks in program text, each one send to the driver (which converts to the ANSI
// code page and ends the receipt with its cut).
QStringList BlocosBematech(const TDados& d, const TOpcoes& op);
QStringList BlocosDaruma(const TDados& d, const TOpcoes& op);

// The receipt of document iCodVnd on the roll printer at sPorta, one copy. A printer path not
// chosen, or a printer that cannot be reached, is told ("Aviso") and false returned; a failure
// halfway leaves the printer output closed.
bool ImprimeBobina(TDMPrincipal& principal, int iCodVnd, int iMilimetros, const QString& sPorta, const TOpcoes& op);
// On the Bematech configuration named sNomeCfg (no such configuration is told); the driver
// retries the opening once and tells its own failure.
bool ImprimeBematech(TDMPrincipal& principal, int iCodVnd, const QString& sNomeCfg, const TOpcoes& op);
bool ImprimeDaruma(TDMPrincipal& principal, int iCodVnd, const TOpcoes& op);
// The same over data already read.
bool ImprimeBobina(TDMPrincipal& principal, const TDados& d, int iMilimetros, const QString& sPorta, const TOpcoes& op);
bool ImprimeBematech(TDMPrincipal& principal, const TDados& d, const QString& sNomeCfg, const TOpcoes& op);
bool ImprimeDaruma(TDMPrincipal& principal, const TDados& d, const TOpcoes& op);

} // namespace ImpVndRecibo
