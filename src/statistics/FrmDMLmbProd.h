#pragma once
// The print of the missing and low products (layout "ProdemFalta"), with each product's
// application under it when bAplicacao is set (the PDF never carries it).
#include "statistics/RelatEst.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMLmbProd {
public:
    explicit TFrmDMLmbProd(TDMPrincipal& principal);
    ~TFrmDMLmbProd();

    bool bAplicacao = false;
    RelatEst::TConsulta QryPeca;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
