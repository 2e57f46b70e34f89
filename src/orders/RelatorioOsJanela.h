#pragma once
// What the two order-report windows (summary, detailed) share: the customer and vehicle pickers
// with their rules, the period and its date kind, "&Todos", the ordering by column title, the
// grid, the print menu (F9), the e-mail, the CSV file and the keys. Each window builds its own
// list (geralista) and fills the report module for its own kind (GeraRelatorio).
#include "orders/RelatorioOs.h"
#include "context/TiposImpressao.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QStandardItemModel;
class QTableView;
class TFrmDMImpRelatOS;

class TFrmRelatorioOsBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QDate dDataIni MEMBER dDataIni)
    Q_PROPERTY(QDate dDataFim MEMBER dDataFim)
public:
    TFrmRelatorioOsBase(TDMPrincipal& principal, QWidget* pai, bool bDetalhe);
    ~TFrmRelatorioOsBase() override;

    // Set by the opener: the customer to position on and the period.
    int iCodCli = 0;
    QDate dDataIni, dDataFim;

    QComboBox* CmbCliente = nullptr;  // customer box: "Razão social", "Fantasia"
    QComboBox* CmbVeiculo = nullptr;  // the customer's vehicles: "Placa" (detailed: also "Veículo")
    QStandardItemModel* QryCli = nullptr;
    QStandardItemModel* QryVecOs = nullptr;
    QDateEdit* DtIni = nullptr;       // "De:"
    QDateEdit* DtFim = nullptr;       // "Até:"
    QRadioButton* RbEntrada = nullptr; // "Data de &Entrada OS"
    QRadioButton* RbSaida = nullptr;   // "Data de &Saída OS"
    QPushButton* BtnTodos = nullptr;
    QTableView* DBGrid = nullptr;
    QSqlQueryModel* QryLista = nullptr;
    QLabel* LblTotal = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;     // "Imprimir", "Salvar em PDF"
    QPushButton* BtnEmail = nullptr;  // "E&nviar por e-mail"
    QPushButton* BtnCSV = nullptr;    // "Salvar em *.CSV"

    // The filter the window's boxes stand for now, and the one the list was last built with.
    TRelatorioOs::TFiltro Filtro() const;
    const TRelatorioOs::TFiltro& FiltroFeito() const { return m_feito; }
    bool ListaFeita() const { return m_bFeita; }
    TRelatorioOs::TOrdem Ordem() const { return m_ordem; }
    // The customer and plate chosen (0 and empty when none).
    int ClienteEscolhido() const;
    QString PlacaEscolhida() const;
    // Positions the customer box on that customer, loads his vehicles and, with a plate, chooses
    // it; no list is built.
    void PosicionaCliente(int iCod, const QString& sPlaca = QString());

    // For the tests: the path the PDF goes to (without ".pdf"; empty: cancelled). The save
    // dialog while not set.
    std::function<QString(const QString& sProposto)> EscolheArquivo;

public slots:
    virtual void geralista() = 0;
    void GeraRelatorio(TtipoRelatorios formato);
    void BtnTodosClick();
    void BtnCSVClick();
    // A click on a column title: that column the only ordering and the list rebuilt, or another
    // title: the entry date again, applied at the next rebuild.
    void TituloClicado(int iColuna);
    // The customer drop-down closed on another customer: his vehicles first; none at all is told
    // and empties the box; otherwise no vehicle and the list rebuilt.
    void ClienteMudou(int i);
    void VeiculoMudou(int i);

protected:
    void showEvent(QShowEvent* e) override;
    // The module filled for this window's kind, before the common fields.
    virtual void preencheModulo(TFrmDMImpRelatOS& dm) = 0;
    // The list from the filter as it stands (m_feito and m_sql kept), false when refused.
    void guardaFeito(const TRelatorioOs::TFiltro& f, const QString& sql);
    virtual void aoMostrar();
    // Lays out the common boxes into the window; the window adds its own above and below.
    class QHBoxLayout* criaFiltros();
    class QHBoxLayout* criaBotoes();

    TDMPrincipal& m_p;
    TRelatorioOs m_rel;
    // The columns whose title orders the list, and the ordering each gives.
    QList<QPair<int, TRelatorioOs::TOrdem>> m_titulos;
    QString m_sql; // the list's statement as last built
    bool m_carregando = false;

private:
    void carregaClientes();
    // The vehicles of the customer into the box, none chosen; false when he has no documents.
    bool carregaVeiculos(int iCod);
    void dataFechada();

    bool m_bDetalhe;
    bool m_mostrada = false;
    bool m_bFeita = false;
    TRelatorioOs::TFiltro m_feito;
    TRelatorioOs::TOrdem m_ordem = TRelatorioOs::TOrdem::Entrada;
    int m_cliAntes = -1, m_vecAntes = -1;
};
