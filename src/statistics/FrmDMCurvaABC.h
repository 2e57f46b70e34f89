#pragma once
// The ABC curve's print (layout "ImpCurvaABC"): the classified products with the period and
// the limits.
#include "statistics/CurvaABC.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMCurvaABC {
public:
    explicit TFrmDMCurvaABC(TDMPrincipal& principal);
    ~TFrmDMCurvaABC();

    QString sEnqA, sEnqB, sEnqC, sDatIni, sDatFim;
    CurvaABC::TResultado Dados;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
