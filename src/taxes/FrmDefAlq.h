#pragma once
// "DEFINIR ALÍQUOTAS": the active products with a mark each ("Marcar", one click), "Marcar
// todos", and the rate panel that writes one registered rate into the marked products. The
// marks are this station's own; the rules are TDefAlq's.
#include "taxes/DefAlq.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableView;
class QWidget;
class TModeloConsulta;
class TModeloMarcasDefAlq;

class TFrmDefAlq : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDefAlq(TDMPrincipal& principal, QWidget* parent = nullptr);

    QWidget* PnlTopo = nullptr;
    QCheckBox* ChkTdos = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QGroupBox* PnlDefAlq = nullptr;
    QComboBox* CmbAlq = nullptr;
    QPushButton* BtnAplq = nullptr;
    QPushButton* cxButton1 = nullptr;
    TDefAlq Logica;

public slots:
    void ChkTdosClick();
    void BitBtn1Click();
    void BtnAplqClick();
    void cxButton1Click();
    // A click on the row's mark.
    void MarcaLinha(int iLinha);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abreLista();
    void mostraPainel(bool bMostra);
    TDMPrincipal& m_p;
    TModeloConsulta* m_qry = nullptr;
    TModeloMarcasDefAlq* m_marcas = nullptr;
    bool m_abriu = false;
};
