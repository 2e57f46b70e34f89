#pragma once
// What the three control lists of counter sales share (sales, sales quotes, deliveries): the
// period group, the customer group ("CLIENTE": the search picture, the name, "Todos"), the list
// grid sorted by a click on its "Cliente", "Nº", "Data" or "Total" title, its model (money
// "#,##0.00", dates DD/MM/YYYY, rows coloured by status), the CSV of the grid's columns, and the
// opening of a sale or quote by class name with its key, after which the list filters again.
#include "sales/FrmNovoCtrVendaRegras.h"

#include "ui/ModeloConsulta.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TGrupoPeriodo;

// The list's rows as the grid shows them. bCores: the status colours of the sales list (or, with
// bOrcamento, of the quotes list); the deliveries' commission column is worked out per row.
class TModeloCtrVenda : public TModeloConsulta {
public:
    enum class TCores { Nenhuma, Vendas, Orcamentos };
    TModeloCtrVenda(TCores cores, QObject* pai) : TModeloConsulta(pai), m_cores(cores) {}
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // The commission of a deliveries row, in cents.
    TCentavos Comissao(int iLinha) const;

private:
    TCores m_cores;
};

class TJanelaCtrVenda : public QDialog {
    Q_OBJECT
public:
    TJanelaCtrVenda(TDMPrincipal& principal, QWidget* parent);
    ~TJanelaCtrVenda() override;

    TCtrVenda Logica;
    int iCodCliSel = 1;
    QString sDatAnt;
    bool bCli = false, bNum = false, bData = false, bTot = false;

    TGrupoPeriodo* Periodo = nullptr;
    QGroupBox* GrpCliente = nullptr;
    QToolButton* ImgPesqCEP = nullptr;
    QLineEdit* wwDBEdit1 = nullptr; // the customer's name
    QPushButton* cxButton1 = nullptr; // "Todos"
    QTableView* DbGridOS = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnSalvaEmCSV = nullptr;

    TModeloCtrVenda* QryVnd() const { return m_modelo; }
    virtual void Filtra() = 0;
    // The order the title flags chose.
    TCtrVenda::TOrdem Ordem() const;
    // A click on the title of that grid column.
    void DbGridOSTitleButtonClick(int iColuna);
    void ImgPesqCEPClick();
    void cxButton1Click();
    // The grid's shown columns written to that file; an empty name asks in the save dialog.
    bool SalvaCSV(const QString& sArquivo);
    // The key (CM_COD_VND) of a grid row, the current one for -1; 0 when there is none.
    int CodVenda(int iLinha = -1) const;

protected:
    void showEvent(QShowEvent* e) override;
    // A double click on the customer's name searches as the picture does.
    bool eventFilter(QObject* o, QEvent* e) override;
    // The grid's columns shown, in order with their titles, after each reload.
    void mostraColunas(const QList<QPair<const char*, const char*>>& campos);
    // Opens the sale or quote of the current row in `classe` when the user may (the launcher's
    // button `botao` shows), else `sSemAcesso` under "Aviso"; then filters again.
    void abreDocumento(const QString& classe, const QString& botao, const QString& sSemAcesso);
    void leCliente();
    // The current row's products in `grade` while `chk` is ticked, under `titulos`.
    void mostraProdutosEm(QCheckBox* chk, QTableView* grade, TModeloConsulta* pecas, const QStringList& titulos);
    // "TODAS" and the situations marked for quotes (bOrcamento) or for sales.
    void preencheSituacoes(QComboBox* cmb, bool bOrcamento);
    TDMPrincipal& m_p;
    TModeloCtrVenda* m_modelo = nullptr;
    QList<int> m_visiveis; // the grid's shown columns, for the CSV
    bool m_iniciado = false;
};
