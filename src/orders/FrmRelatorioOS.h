#pragma once
// "RELATÓRIO DE ORDENS DE SERVIÇOS": one row per service order of a customer in a period,
// optionally for one plate, with the orders' totals; prints, saves as PDF, mails or writes a CSV
// file, and opens the detailed report (Alt+H). The order window's "Re&latório" opens it with the
// order's customer, the server's month and the list built; a double click on a row then shows
// that order in the order window (bAbreOS: the order double-clicked is the window's choice,
// property escolha).
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "orders/RelatorioOsJanela.h"

#include <optional>

class TFrmRelatorioOS : public TFrmRelatorioOsBase {
    Q_OBJECT
    Q_PROPERTY(QString sCliente MEMBER sCliente)
    Q_PROPERTY(int iMes MEMBER iMes)
    Q_PROPERTY(int iAno MEMBER iAno)
    Q_PROPERTY(bool bGerar MEMBER bGerar)
    Q_PROPERTY(bool bAbreOS MEMBER bAbreOS)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmRelatorioOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sCliente;   // the document's customer name, for the customer box
    int iMes = 0, iAno = 0;
    bool bGerar = false; // the list built when the window shows
    bool bAbreOS = false; // opened from the order window: a double click shows the order there
    TCentavos dTot;      // the listed orders' net totals

    QPushButton* BtnDetalhado = nullptr; // "Detal&hado"
    QPushButton* BtnInstrucoes = nullptr;

    // The order double-clicked to be shown; empty until one is.
    std::optional<int> OrdemEscolhida() const { return m_ordemEscolhida; }
    QVariant Escolha() const { return Janelas::Variante(m_ordemEscolhida); }

public slots:
    void geralista() override;
    void BtnDetalhadoClick();
    void DBGridDblClick(const QModelIndex& i);

protected:
    void preencheModulo(TFrmDMImpRelatOS& dm) override;
    void aoMostrar() override;

private:
    std::optional<int> m_ordemEscolhida;
};
