#pragma once
// "RESUMO PIS/COFINS": the period (a month or two dates, never inverted), "Imprimir" to the
// preview and "Salvar em PDF"; the report is TFrmDMResumoPisCofins's.
#include <QDialog>

class QPushButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmResumoPisConfis : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResumoPisConfis(TDMPrincipal& principal, QWidget* pai = nullptr);

    TGrupoPeriodo* Periodo = nullptr;
    QPushButton *BtnImprimir = nullptr, *cxButton1 = nullptr;

    void BtnImprimirClick();
    void cxButton1Click();
    // The PDF to a chosen path; true when written.
    bool SalvaPDF(const QString& sCaminho);

private:
    TDMPrincipal& m_p;
};
