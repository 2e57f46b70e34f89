#pragma once
// The label sheet page: an A4 portrait page with 10 mm margins on which labels are laid out as
// boxes at absolute positions in millimetres, from the printable area's top left corner. A page
// is prepared from a model (Prepara: the line height and box width its font gives, the print
// flags), filled by CriaEtiqueta, label by label, and then previewed, printed or saved as PDF.
// A batch fills several sheets: NovaFolha starts the next one.
//
// One label, from its top plus 0.1 mm, stacks one-line boxes as wide as the label less 0.5 mm:
// the description, "Fab:", "Cod:" (internal, store and maker's codes), "Local:", "Apl:", "R$:"
// (each only when its flag is set, no blank after the colon), then the barcode, dAltBar mm high.
#include "products/BarrasEtiqueta.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
struct TModeloEtq;
struct TTextosEtq;

class TFrmImpEtq {
public:
    TFrmImpEtq();

    bool bDescr = false, bFab = false, bCodInt = false, bCod = false, bcodFab = false, bLocal = false,
         bAplic = false, bValor = false, bCodBarra = false, bLegendaBarras = false;
    BarrasEtiqueta::TTipo tipoBarras = BarrasEtiqueta::TTipo::Itf;
    double dAltBar = 0;
    bool bLote = false;

    // Steps of a print: the measures of the model's font (one line's height and the letter "A"'s
    // width, in mm), the box width, the flags and the barcode kind.
    void Prepara(const TModeloEtq& modelo);
    double AlturaLinha() const { return m_dLinha; }
    double LarguraA() const { return m_dLetraA; }
    double LarguraCaixa() const { return m_dCaixa; }
    int Fonte() const { return m_iFonte; }

    // One label at (iTop, iLeft) mm. sCodigoBarras is the symbol's content (BarrasEtiqueta::
    // Conteudo), empty for a label without barcode; the texts come with their prefixes.
    // sCidade and sUf are not printed.
    void CriaEtiqueta(const QString& sNome, const QString& sCodInt, double iLrgMax, int iFont, int iNum2, int iNum,
                      double iDec, double iWidth, double iHeigth, double iTop, double iLeft, const QString& sCodigoBarras,
                      const QString& sCidade, const QString& sUf, const QString& sValor, const QString& sLocal,
                      const QString& sAplic, const QString& sCodFab, const QString& sFab, const QString& sCod);

    // CriaEtiqueta with a product's texts and their prefixes; sCodigoBarras as above.
    void Etiqueta(const TTextosEtq& textos, const QString& sCodigoBarras, double dTopo, double dEsquerda);

    struct TCaixa {
        int iFolha = 0;
        QRectF mm;      // from the printable area's top left corner
        QString sTexto; // the text, or the barcode's content
        bool bBarras = false;
    };
    const QList<TCaixa>& Caixas() const { return m_caixas; }
    // The top left corner (left, top in mm) of every label laid out, in order, and its sheet.
    struct TEtiquetaPosta {
        int iFolha = 0;
        QPointF pos;
    };
    const QList<TEtiquetaPosta>& Etiquetas() const { return m_etiquetas; }
    int Folhas() const { return m_iFolhas; }
    int EtiquetasNaFolha() const { return m_iNaFolha; }
    void NovaFolha();

    // Every sheet on the device (a QPrinter or a QPdfWriter), one page each; false when the
    // device could not be opened.
    bool Desenha(QPagedPaintDevice& dispositivo) const;
    // The sheets as a PDF file; false when it could not be written.
    bool SalvaPdf(const QString& sArquivo) const;

private:
    void desenhaFolha(QPainter& p, int iFolha, double dpi) const;
    QList<TCaixa> m_caixas;
    QList<TEtiquetaPosta> m_etiquetas;
    double m_dLinha = 0, m_dLetraA = 0, m_dCaixa = 0;
    int m_iFonte = 8;
    int m_iFolhas = 1;
    int m_iNaFolha = 0;
};
