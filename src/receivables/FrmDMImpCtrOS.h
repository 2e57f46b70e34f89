#pragma once
// The print of the service-order control: "RELATÓRIO DE ORDENS DE SERVIÇO" (report ImpCtrOS).
// It lists exactly the rows of the window's list in their order (the caller hands over the
// list's statement and bound values), one line per order with its discounts summed, and repeats
// the period, the customer, the vehicle or plate, an "X" in the box of each status shown and the
// window's totals as shown. The caller fills the fields, then previews or writes a PDF.
#include "reports/DadosRelatorio.h"

#include <QString>
#include <QVariantList>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrOS {
public:
    explicit TFrmDMImpCtrOS(TDMPrincipal& principal);
    ~TFrmDMImpCtrOS();

    QString sIni, sFim;
    QString sQtd, sPecas, sSv, sPecasDes, sSvDes, sSubtotal, sDesc, sGeral;
    QString sCliente;      // "TODOS" for every customer
    QString sVeiculoPlaca; // set only when a vehicle or plate filters
    bool bEmAberto = false, bEmCarteira = false, bFaturadas = false, bCanceladas = false, bNoCaixa = false, bQuitada = false;
    QString sSqlLista;
    QVariantList valoresLista;

    // The listed orders with "Descontos" (general, products' and services' discounts).
    TDadosRelatorio QryOs();
    // The report ready for any output; null with Erro() when it cannot be made.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints; false with Erro().
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF (".PDF" added to a name without it, the folder kept as given); false with Erro().
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
