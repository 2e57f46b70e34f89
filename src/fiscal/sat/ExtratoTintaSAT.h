#pragma once
// The CF-e extract on an ink printer or as a PDF (TFrmDMSAT's ImpTinta): the extract's lines
// written as rows of TAB_IMP_SAT for the CF-e (its old rows deleted first), then one A4 page drawn
// from those rows in their writing order, the key's Code 128 set C and the QR picture below them.
// Made beside the 80-mm extract, in ExtratoSAT.cpp: the print module is one.
#include <QList>
#include <QString>

#include <utility>

class QWidget;
class TDMPrincipal;

namespace ExtratoTintaSAT {

// One row: a label-value row fills esq and dir, a centre row cen, a left row esq.
struct TLinhaTinta {
    QString esq, cen, dir;
    bool operator==(const TLinhaTinta&) const = default;
};

// The rows of the sale extract from the authorised CF-e.
QList<TLinhaTinta> LinhasVenda(const QString& sXml, const QString& sCpfCnpj, const QString& sChave44);

// The rows of the cancellation extract: "CIMA" the cancelled CF-e, "BAIXO" the cancellation.
std::pair<QList<TLinhaTinta>, QList<TLinhaTinta>> LinhasCancelamento(const QString& sXml, const QString& sXmlCanc,
                                                                      const QString& sCpfCnpj, const QString& sChave44);

// The path a PDF goes to: ".PDF" added when it has no ".pdf" (its case kept).
QString CaminhoPDF(const QString& sCaminho);

// The sale extract of CF-e iCodSAT: the preview in front of pai (bPDF false) or the PDF at
// sCaminhoPDF. False when the CF-e has no XML ("Sem o XML do CF-e."), when the user keeps an
// existing file, or, for a PDF, when the file is not there afterwards.
bool ImpTinta(TDMPrincipal& principal, int iCodSAT, bool bPDF, const QString& sCaminhoPDF, QWidget* pai = nullptr);

// The cancellation extract, as ImpTinta: its upper rows, bars and QR, then the cancellation's;
// false without the cancellation XML ("Sem o XML de cancelamento do CF-e.") or the sale XML.
bool ImpCancTinta(TDMPrincipal& principal, int iCodSAT, bool bPDF, const QString& sCaminhoPDF, QWidget* pai = nullptr);

} // namespace ExtratoTintaSAT
