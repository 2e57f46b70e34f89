#pragma once
// What the waiting-vehicles list and the delivery-forecast list share on screen: the kind filter
// "FILTRO", the read-only grid of vehicles with the two remarks of the current row below it, the
// double click that opens the order or budget and rebuilds the list, and the "Imprimir" menu.
#include "orders/ListaVeiculosOs.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

#include <functional>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class TDMPrincipal;

class TFrmListaVeiculos : public QDialog {
    Q_OBJECT
public:
    // The grid's columns, in their order on screen.
    struct TColuna {
        QString sTitulo;
        QString sCampo;
        int iLargura; // characters
    };
    // The grid shows the columns of those fields, in that order.
    TFrmListaVeiculos(TDMPrincipal& principal, QWidget* parent, const QString& sTitulo, const QStringList& campos);
    // The field of a grid column; empty for none.
    QString Campo(int iColuna) const;

    QGroupBox* GrpFiltro = nullptr;
    QRadioButton* RdbAmbos = nullptr;
    QRadioButton* RdbOS = nullptr;
    QRadioButton* RdbOrcamentos = nullptr;
    QTableView* DBGrid = nullptr;
    QStandardItemModel* QryOs = nullptr;
    QPlainTextEdit* MmoObsInt = nullptr;
    QPlainTextEdit* MmoObsImp = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    // The rows shown, as read (CM_* columns, "Tipo").
    const QList<QVariantMap>& Linhas() const { return m_linhas; }
    // The query text the list was last built with.
    QString Consulta() const { return m_consulta; }
    // Rebuilds the list from the filters.
    virtual void Filtra() = 0;
    // The double click on row iLinha: the order or budget of that row opened and the list rebuilt.
    void AbreDocumento(int iLinha);
    // Where a PDF is saved: the path chosen in the save dialog from the proposed name; empty when
    // cancelled.
    std::function<QString(const QString& sProposto)> EscolheArquivo;

protected:
    ListaVeiculosOs::TFiltro filtro() const;
    // Reads the rows of that query and shows them.
    void mostra(const QString& sConsulta, bool bPeriodo, const QDate& ini, const QDate& fim);
    // The print module given the list's query: the preview, or the PDF at the path chosen from
    // the proposed name (false when cancelled or not written; why it failed is told).
    void imprime(ListaVeiculosOs::TDMImpListaVeiculos& dm);
    bool salvaPDF(ListaVeiculosOs::TDMImpListaVeiculos& dm, const QString& sProposto);
    void showEvent(QShowEvent* e) override;
    QVBoxLayout* m_lay = nullptr;
    QHBoxLayout* m_topo = nullptr;   // the filter groups, left to right
    QHBoxLayout* m_notas = nullptr;  // notes beside the print button
    TDMPrincipal& m_p;

private:
    void mostraObservacoes();
    QList<TColuna> m_colunas;
    QList<QVariantMap> m_linhas;
    QString m_consulta;
    bool bDuploClick = false;
};
