#pragma once
// The entries report "Relação de Entrada de Produtos" (layout EntradasNF): exactly the entries the
// entries list shows, in its order (the caller hands over the list's own query), with the
// supplier chosen or "TODOS", the period unless the list is not filtered by period, and the
// list's "Valor R$" total as shown.
#include <QSqlQuery>
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpEntradasNf {
public:
    explicit TFrmDMImpEntradasNf(TDMPrincipal& principal);
    ~TFrmDMImpEntradasNf();

    QString sTotal;
    QString sDataini, sDatafim;
    QString sFornec;
    bool bPeriodo = false;    // "Sem filtro": the period is not printed
    bool bFornecedor = false; // one supplier chosen

    // The report over the rows of the query (TNovoEntradaProd::ListaRelatorio); null with
    // Erro() when it cannot be made.
    std::unique_ptr<TRelatorio> Relatorio(QSqlQuery& entradas);
    bool Imprimir(QSqlQuery& entradas, QWidget* pai = nullptr);
    bool GerarPDF(QSqlQuery& entradas, const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
