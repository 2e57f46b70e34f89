#pragma once
// The work of the sale print options window (TFrmNovoOptionImpVnd): the printer keys of the sale
// prints, the status guard of the printable remark, which report layout a document takes, and
// where the PDF of an e-mail is written.
#include "context/TiposImpressao.h"

#include <QString>
#include <QVariantMap>

class TDMPrincipal;

namespace ImpVndOpcoes {

inline constexpr const char* kJanelaMatricial = "VENDAS>VENDA DIRETA";
inline constexpr const char* kTipoTermica = "VENDA BALCÃO";
inline constexpr int kMaxObs = 254;
// The printer-path kind of a roll width (75, 80, 89): "IMPRESSÃO DA VENDA 75MM" ...
QString TipoCaminho(int iMilimetros);

// "CANCELADA", "CAIXA", "CARTEIRA", "QUITADA" and "FATURADA" lock the document.
bool StatusFechado(const QString& sStatus);
// Reads the document's status fresh; a locked one is told ("Essa venda está marcada como: ...")
// and false returned.
bool PodeAlterarVenda(TDMPrincipal& principal, int iCodVnd);
// The remark as stored: no tab characters, at most kMaxObs characters.
QString ObsGravavel(const QString& sObs);
// Stores the remark and commits.
void GravaObs(TDMPrincipal& principal, int iCodVnd, const QString& sObs);

// The layout of a document row: the sale's or the quote's, the customer's or the walk-in's
// (customer code below 2).
ImpVnd TipoImpressao(const QVariantMap& vnd);
// The document is a sale (CM_TIPO "VENDA").
bool Venda(const QVariantMap& vnd);
// The name of its PDF: "VND_" + number, for a sale and a quote alike.
QString NomePDF(const QVariantMap& vnd);
// The PDF of an e-mail: in this station's own folder, apart for sales and quotes (whose numbers
// overlap), under the document's name; an older file of that name is gone. Its folder is removed
// with it once sent (RemovePDFEmail).
QString ArquivoPDFEmail(const QVariantMap& vnd);
void RemovePDFEmail(const QString& sArquivo);
// "Nr. cópias:" and "Pular": a whole number, else the default.
int Inteiro(const QString& sTexto, int iPadrao);

} // namespace ImpVndOpcoes
