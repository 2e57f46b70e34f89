#pragma once
// The defect sheet ("Defeito"): the document's header, customer and vehicle, one printed line per
// reported defect, and two ruled boxes for the products to buy and the services, for handwriting.
// The caller sets the document and the texts of TFolhaDefeito, then previews or writes a PDF.
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMDefReportAvu {
public:
    explicit TFrmDMDefReportAvu(TDMPrincipal& principal);

    int iCodOs = 0;
    QString sCqrlOS;  // "lblCqrlOS": the caption before the document number
    QString sTel;     // "lblTel": the phones line
    QString snomcli;  // "lblCliente": the walk-in customer's name
    QString sTipoImp; // "Avulso" for a walk-in budget

    // The preview, from which the user prints.
    bool Visualiza(QWidget* pai = nullptr);
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool prepara(TRelatorio& r);
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QString m_erro;
};
