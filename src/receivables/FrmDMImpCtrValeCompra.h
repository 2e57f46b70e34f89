#pragma once
// The print of the purchase vouchers control, "RELATORIO DE VALE COMPRA" (report
// ImpCtrValeCompra): the rows of the very statement the list shows, the period line
// (sDataPeriodo, "Sem Filtro" without a period), the status filter (sTipoFiltro) and the total as
// the "TOTAL NA GRADE" box shows it (sTotal). The caller fills the fields, then prints or writes
// the PDF.
#include <QString>
#include <QVariantList>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrValeCompra {
public:
    explicit TFrmDMImpCtrValeCompra(TDMPrincipal& principal);
    ~TFrmDMImpCtrValeCompra();

    QString sDataPeriodo;
    QString sTipoFiltro;
    QString sTotal;
    int iQtdCop = 1; // 0 or less prints one
    QString sSqlLista;
    QVariantList valoresLista;

    // The report ready for any output; null with Erro() when it cannot be made.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints; false with Erro().
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at that path (".PDF" added to the file's name when it has no ".pdf"; its folder as
    // chosen); true when the file is in place afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
