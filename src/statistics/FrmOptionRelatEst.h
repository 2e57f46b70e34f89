#pragma once
// "OPÇÕES DE IMPRESSÃO - RELATÓRIO DE PRODUTOS": one of seven print kinds and three options over
// the product report's list (OptionRelatEst), to the preview or a PDF.
#include "statistics/OptionRelatEst.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmOptionRelatEst : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOptionRelatEst(TDMPrincipal& principal, QWidget* pai = nullptr);

    OptionRelatEst::TOrigem Origem; // the report window's list, filters and total

    QRadioButton *RadNormal = nullptr, *RadCompra = nullptr, *RadListaPreco = nullptr, *RadListaPreco2 = nullptr,
                 *RadInvent1 = nullptr, *RadInvent2 = nullptr, *RadInvent3 = nullptr;
    QCheckBox *ChkNaplic = nullptr, *chkNaoImpLocal = nullptr, *ChkNValorEst = nullptr;
    QComboBox* cmbCodigoImp = nullptr;
    QPushButton *BtnImprimir = nullptr, *btnSalvarPDF = nullptr;

    OptionRelatEst::TOpcoes Opcoes() const;
    void BtnImprimirClick();
    // The PDF of the chosen kind at that path (the save dialog's answer); the notice told.
    bool SalvaPDF(const QString& sCaminho);
    void btnSalvarPDFClick();

private:
    TDMPrincipal& m_p;
};
