#pragma once
// The tools of the NF-e window's "NF-e" and "PRÉ-VISUALIZAÇÃO" pages, without the window: the
// number typed by hand, the vehicle data of the service orders a document was made from, and the
// DANFE preview built by the emission module.
#include <QString>
#include <QStringList>

class TFrmNovoModuloNFE;
class TPrepNFe;

namespace FerramentasNFe {

// The greatest number an NF-e may have (nine digits).
constexpr qint64 kMaiorNumeroNFe = 999999999;

// A number typed by hand: digits only (blanks around them aside), from 1 to kMaiorNumeroNFe.
bool LeNumeroManual(const QString& sTexto, qint64& iNumero);

// "Alterar Nº" once the user typed sTexto: a text that is no whole number in range is refused
// with "Número informado está incorreto. Informe apenas números."; a number another document of
// the model, series and environment holds, or one inside a voided range, is refused with its
// notice. Otherwise the number is written into the document's stored header in one unit of work
// that holds the numbering row of that model, series and environment, so another station's
// numbering waits for it (or this one waits for the other's and then sees its number). The
// header row shows the number afterwards and the change is logged. False, told, when refused.
bool AlteraNumero(TPrepNFe& prep, const QString& sTexto);

// The vehicle line of every service order the document was made from, in the order of its link
// rows: "VEICULO:<vehicle>/PLACA:<plate>/KM:<km>/FROTA:<fleet>". Throws TErroBanco.
QStringList LinhasVeiculos(TPrepNFe& prep);
// The additional information with the vehicle lines: the text there was, then each line after a
// carriage return (one order: the text and its line).
QString InfoComVeiculos(const QString& sAtual, const QStringList& linhas);

// The preview of the saved document: built by the module in its preview mode (its XML kept in the
// header's CM_XML_PRE), then printed as the PDF sPdf, or, with bImprime, as a report (no PDF).
// True when the PDF was written; the module's flags are left off whatever happens.
bool GeraPreVisualizacao(TPrepNFe& prep, TFrmNovoModuloNFE& modulo, bool bImprime, const QString& sPdf);

} // namespace FerramentasNFe
