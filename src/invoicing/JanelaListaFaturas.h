#pragma once
// What the windows over a list of issued invoices share (the invoice control, the customer's
// invoices, the invoices with planned receipts): the period group, the invoice-number search
// ("Número da fatura:", Enter filters), the customer group where the window has one ("CLIENTE":
// the search picture, the name, "Todos"), the invoice grid, and the two sub-lists a row opens
// into by a click on its "Ítens" or "Pagtos." cell. The derived window builds its layout from
// these parts and says which filter its controls make (Filtro) and what a filtering shows
// besides the list (Filtra).
#include "invoicing/GradeListaFaturas.h"
#include "invoicing/ListaFaturas.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TJanelaListaFaturas : public QDialog {
    Q_OBJECT
public:
    // bCliente: the window has the customer group. The period group always has its "Sem filtro"
    // box.
    TJanelaListaFaturas(TDMPrincipal& principal, QWidget* parent, bool bCliente);
    ~TJanelaListaFaturas() override;

    TListaFaturas Logica;
    int iCodCliSel = -1;
    TFiltroFaturas UltimoFiltro; // the filter the list shows

    TGrupoPeriodo* Periodo = nullptr;
    QGroupBox* GrpCliente = nullptr;
    QToolButton* ImgPesqCli = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QPushButton* BtnTodos = nullptr;
    QGroupBox* GrpPesquisar = nullptr;
    QLineEdit* EdtNumFatura = nullptr;
    QTableView* DbGridFaturas = nullptr;
    QTableView* DbGridItens = nullptr;
    QTableView* DbGridPgts = nullptr;

    TModeloListaFaturas* QryFaturas() const { return m_lista; }
    QStandardItemModel* QryItens() const { return m_itens; }
    QStandardItemModel* QryPgts() const { return m_pgts; }

    // The filter the controls make now (the number box read with its notice).
    virtual TFiltroFaturas Filtro();
    // The list rebuilt for Filtro(); false (told) when the database refused.
    virtual bool Filtra();
    // The key of a grid row, the current one for -1; -1 when there is none.
    int CodFatura(int iLinha = -1) const;
    // The sub-lists of a row.
    void ExpandeItens(int iLinha);
    void ExpandePagamentos(int iLinha);
    void ImgPesqCliClick();
    void BtnTodosClick();
    // The grid's shown columns (but the sub-lists' buttons) written to that file; an empty name
    // asks in the save dialog. True when written.
    bool SalvaCSV(const QString& sArquivo = QString());

protected:
    void showEvent(QShowEvent* e) override;
    // What the window does the first time it shows, before its first filtering.
    virtual void inicia() {}
    void leCliente();
    QString m_sTituloCliente = QString::fromUtf8("Cliente");
    TDMPrincipal& m_p;
    TModeloListaFaturas* m_lista = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QStandardItemModel* m_pgts = nullptr;
    bool m_iniciado = false;
};
