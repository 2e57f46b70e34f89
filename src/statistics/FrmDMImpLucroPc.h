#pragma once
// The print module of the profit per product (layout "ImpLucroPc"): the list of the period with
// its four totals. The window hands it the list it calculated; without one the module
// calculates the period itself (LucroPC), with the same walk.
#include "statistics/LucroPC.h"

#include <QDate>
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpLucroPc {
public:
    explicit TFrmDMImpLucroPc(TDMPrincipal& principal);
    ~TFrmDMImpLucroPc();

    QDate dDataIni, dDataFim;
    QString sDataIni, sDataFim, sQtdPc, sTotCompras, sTotLucro, sTotVnd;
    int iQtdCop = 1;
    LucroPC::TResultado Dados;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
