#pragma once
// The statistics print (layout "ImpEstatistica"): the picture of a chart that a statistics
// window saved, with its year, titles, measure and the statuses counted.
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpEstatistica {
public:
    explicit TFrmDMImpEstatistica(TDMPrincipal& principal);
    ~TFrmDMImpEstatistica();

    QString sAno, sTitulo, sTitulo2, sTipo, sOS, sCaminhoImagem;
    int iQtdCop = 0;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
