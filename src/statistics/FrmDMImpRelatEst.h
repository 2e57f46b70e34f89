#pragma once
// The product report's print module: the rows of the product list with what each one prints
// (maker, group, subgroup under its group, location text, the quantity missing to the maximum,
// the row's stock value), over one of four layouts chosen by the print kind, to the preview or a
// PDF. The caller fills its fields and the product query, then calls one output.
#include "statistics/RelatEst.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpRelatEst {
public:
    explicit TFrmDMImpRelatEst(TDMPrincipal& principal);
    ~TFrmDMImpRelatEst();

    // "Normal", "ListaCompra", "ListaPreco", "ListaPreco2", "Inventario1", "Inventario2", "Inventario3".
    QString sTipoImp = QStringLiteral("Normal");
    QString sTitulo, sRodape, sValorEst, sValTot, sGrupo, sSubGrupo;
    bool bAplicacao = false; // the application line under each product
    bool bLocaliza = false;  // the location column left blank
    int iMostrarCod = 0;     // 0 maker's code, 1 store code, 2 automaker code, 3 system key

    // QryProd: the product rows, read with their printed values.
    void AbreProdutos(const RelatEst::TConsulta& consulta);
    const QList<QVariantMap>& Linhas() const { return m_linhas; }

    // The layout of the print kind ("ImpRelatEstNormal", "ImpRelatEstListaPreco",
    // "ImpRelatEstListaPreco2", "ImpRelatInventario").
    QString Layout() const;
    // The loaded report, adjusted to the kind and the options; null when the layout cannot be read.
    std::unique_ptr<TRelatorio> Relatorio();

    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The code column and caption iMostrarCod names.
    static QString ColunaCodigo(int iMostrarCod);
    static QString TituloCodigo(int iMostrarCod);

private:
    TDMPrincipal& m_p;
    QList<QVariantMap> m_linhas;
    QString m_erro;
};
