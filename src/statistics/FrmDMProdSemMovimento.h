#pragma once
// "IMPRESSÃO - PRODUTOS SEM MOVIMENTAÇÃO": the print module of the no-movement list, over the
// layout "ProdSemMovimentacao", to the preview or a PDF. The caller fills its fields and hands
// it the list's query with its start date.
#include "statistics/RelatEst.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMProdSemMovimento {
public:
    explicit TFrmDMProdSemMovimento(TDMPrincipal& principal);
    ~TFrmDMProdSemMovimento();

    QString sQtdGrade, sFabricante, sGrupo, sSubGrupo, sDataIni;
    RelatEst::TConsulta QryProd; // the list's query, its start date bound

    std::unique_ptr<TRelatorio> Relatorio();
    bool imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
