#pragma once
// "RELATÓRIO DETALHADO DE ORDENS DE SERVIÇOS": one row per product or service line of the
// customer's orders in the period (from the view RELAT_OS), optionally only products or only
// services, with the gross, discount and net totals of those orders, each counted once. Opened
// from the summary ("Detal&hado") with its customer, plate and period.
#include "orders/RelatorioOsJanela.h"

class QGroupBox;

class TFrmRelatdet : public TFrmRelatorioOsBase {
    Q_OBJECT
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
public:
    explicit TFrmRelatdet(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sPlaca; // the plate chosen in the summary
    TCentavos dTot, dDesc, dTotLiq;

    QLabel* LblNome = nullptr; // "Nome:" in "  CLIENTE SELECIONADO  "
    QRadioButton* RbTodos = nullptr;    // "Produtos e Serviços"
    QRadioButton* RbProdutos = nullptr; // "Produtos"
    QRadioButton* RbServicos = nullptr; // "Serviços"

    TRelatorioOs::TItens Itens() const;

public slots:
    void geralista() override;

protected:
    void preencheModulo(TFrmDMImpRelatOS& dm) override;
    void aoMostrar() override;
};
