#pragma once
// "CONTROLE DE OS X SEGURADORA": the print of the orders per insurer (layout "ImpCtrOSseg") with
// the window's totals.
#include "statistics/RelatEst.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMCtrOSseg {
public:
    explicit TFrmDMCtrOSseg(TDMPrincipal& principal);
    ~TFrmDMCtrOSseg();

    int iCodSeg = 0;
    QString sIni, sFim, sSeguradora, sSituacao, sQtdOS, sTotPc, sTotServ, sSubTot, sDesc, sTotGeral, sTotFranquia, sTotSeguradora;
    RelatEst::TConsulta QryOs;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
