#pragma once
// "RELATÓRIO DE ORDENS DE SERVIÇOS": one row per service order of a customer in a period,
// optionally for one plate, with the orders' totals; prints, saves as PDF, mails or writes a CSV
// file, and opens the detailed report (Alt+H). The order window's "Re&latório" opens it with the
// order's customer, the server's month and the list built; a double click on a row then shows
// that order in the order window (bAbreOS: the chosen order goes back in TDMPrincipal::iCodOs).
#include "orders/RelatorioOsJanela.h"

class TFrmRelatorioOS : public TFrmRelatorioOsBase {
    Q_OBJECT
    Q_PROPERTY(QString sCliente MEMBER sCliente)
    Q_PROPERTY(int iMes MEMBER iMes)
    Q_PROPERTY(int iAno MEMBER iAno)
    Q_PROPERTY(bool bGerar MEMBER bGerar)
    Q_PROPERTY(bool bAbreOS MEMBER bAbreOS)
public:
    explicit TFrmRelatorioOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sCliente;   // the document's customer name, for the customer box
    int iMes = 0, iAno = 0;
    bool bGerar = false; // the list built when the window shows
    bool bAbreOS = false; // opened from the order window: a double click shows the order there
    TCentavos dTot;      // the listed orders' net totals

    QPushButton* BtnDetalhado = nullptr; // "Detal&hado"
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void geralista() override;
    void BtnDetalhadoClick();
    void DBGridDblClick(const QModelIndex& i);

protected:
    void preencheModulo(TFrmDMImpRelatOS& dm) override;
    void aoMostrar() override;
};
