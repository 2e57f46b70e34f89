#pragma once
// The customer budget's text prints: the dot-matrix Matricial (76 columns) and Matricial 2 (80
// normal / 137 condensed columns), the roll receipts Bobina and Bobina 2 at 89 mm (58 columns
// from column 2) and 80 mm (48 from column 1), and the 48-column thermal receipt on a Bematech
// or Daruma printer. They read the budget as the order's prints do (ImpOs::Carrega) and build
// their lines from the same pieces; a money value never loses a digit to its column.
//
// None of them reads the report options of the print window; only the thermal receipt prints
// the products' places, when asked.
//
// A walk-in budget (TOrigemOrc::Avulso) prints the same forms with its own titles ("ORC. AVULSO
// NR:", "ORÇ AVULSO:") over the person typed on the budget (ImpOrcAvulso::Carrega), and its
// thermal receipt has no address line.
#include "orders/ImpOs.h"
#include "orders/ImpOsTermica.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;

namespace ImpOrc {

enum class TLayoutOrc { Matricial, Matricial2, Bobina89, Bobina80, Bobina2_89, Bobina2_80 };
enum class TOrigemOrc { Cliente, Avulso };

// The layout written on the printer (PortaPar set by the caller); iPulaLinhas + 1 empty lines
// end a roll. Throws TErroImpressora when the printer cannot be written.
void Imprime(TPrintGNRDialog& imp, TLayoutOrc layout, const ImpOs::TDadosTexto& d, int iPulaLinhas = 3,
             TOrigemOrc origem = TOrigemOrc::Cliente);
// The budget on that printer path, a failure told; true when printed.
bool ImprimeNaPorta(TDMPrincipal& principal, int iCodOs, TLayoutOrc layout, const QString& sPorta, int iPulaLinhas = 3,
                    TOrigemOrc origem = TOrigemOrc::Cliente);

// The thermal receipt as the blocks sent one by one (program text; the drivers convert it).
QStringList BlocosBematech(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op = {}, TOrigemOrc origem = TOrigemOrc::Cliente);
QStringList BlocosDaruma(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op = {}, TOrigemOrc origem = TOrigemOrc::Cliente);
// Printed on the Bematech configuration named sNomeCfg / on the Daruma printer; a missing
// configuration or a silent printer is told. True when sent.
bool ImprimeBematech(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, const QString& sNomeCfg,
                     const ImpOs::TOpcoesTermica& op = {}, TOrigemOrc origem = TOrigemOrc::Cliente);
bool ImprimeDaruma(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op = {},
                   TOrigemOrc origem = TOrigemOrc::Cliente);

} // namespace ImpOrc
