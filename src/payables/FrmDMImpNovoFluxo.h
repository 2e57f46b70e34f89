#pragma once
// "NOVO FLUXO DE CAIXA": the print of the cash flow over the lines its window wrote in the print
// buffer (TImpFluxo): the detailed list on A4 landscape (report "FluxoPerso"), the grouped ones
// on A4 portrait ("NovoFluxo", the category and description columns as the grouping has them),
// with the period and the five totals in the header. Made for one print or one PDF.
#include <QString>

#include <memory>

class TDMPrincipal;
class TImpFluxo;
class TRelatorio;

class TFrmDMImpNovoFluxo {
public:
    explicit TFrmDMImpNovoFluxo(TDMPrincipal& principal) : m_p(principal) {}

    QString sDataIni, sDataFim, sEntradas, sSaidas, sBalanco, sSaldoIni, sSaldoFim;
    bool bNenhum = true, bTipo = false, bCategoria = false, bDescricao = false;

    std::unique_ptr<TRelatorio> CarregaDados(TImpFluxo& buffer);
    bool Imprimir(TImpFluxo& buffer);
    bool GerarPDF(TImpFluxo& buffer, const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
