#pragma once
// "CONTROLE DE ORDENS DE SERVIÇO": the service orders of a period by status, situation,
// customer, vehicle or plate and entry or exit date, coloured by status, with their totals; the
// current order's products and services below; an order unfolds into its invoice, the invoice
// into its documents and payments. A double click opens the order (TFrmOs, by class name, with
// the right to the order's button); "Pagamentos" shows what the listed orders' invoices received
// (TFrmPagtosOS). "Imprimir" previews the list (TFrmDMImpCtrOS), "Salvar em *.CSV" writes the
// grid and Alt+R the item list. Only reads; seven boxes are remembered. Rules: TCtrOs.
#include "receivables/CtrOs.h"
#include "ui/ModeloConsulta.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TComboAoAbrir;
class TFrmDMImpCtrOS;
class TGrupoPeriodo;

// The rows of the order list (status colours) or of a line grid (lines outside the catalogue in
// red), money as "#,##0.00" and dates as DD/MM/YYYY.
class TModeloCtrOs : public TModeloConsulta {
public:
    // sCampoCor: CM_STA_TUS for the order list, the line's catalogue key for a line grid, empty
    // for no colour.
    TModeloCtrOs(const QString& sCampoCor, QObject* pai) : TModeloConsulta(pai), m_sCampoCor(sCampoCor) {}
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // The colours of a status (false for one the legend does not name).
    static bool CorStatus(const QString& sStatus, QColor& texto, QColor& fundo);

private:
    QString m_sCampoCor;
};

class TFrmCtrOs : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrOs(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrOs() override;

    TCtrOs Logica;
    int iCodCliSel = 1;
    bool bCli = false, bEntr = false, bSai = false, bNumOs = false, bVec = false;

    QCheckBox* chkTodos = nullptr;
    QCheckBox* chkEmAberto = nullptr;
    QCheckBox* chkCaixa = nullptr;
    QCheckBox* chkCanceladas = nullptr;
    QCheckBox* ChkemCarteira = nullptr;
    QCheckBox* chkFaturadas = nullptr;
    QCheckBox* chkQuitada = nullptr;
    QCheckBox* chkCorrigindo = nullptr;
    TComboAoAbrir* CmbboxSituacao = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QToolButton* ImgPesqCli = nullptr;
    QPushButton* BtnTodosCli = nullptr;
    QRadioButton* RdbVeiculo = nullptr;
    QRadioButton* RdbPlaca = nullptr;
    QLineEdit* EdtVeiculo = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QRadioButton* RdbEntrada = nullptr;
    QRadioButton* RdbSaida = nullptr;
    QCheckBox* ChkPc = nullptr;
    QCheckBox* ChkSv = nullptr;
    QLineEdit* EdtQtdOs = nullptr;
    QLineEdit* EdtTotPc = nullptr;
    QLineEdit* EdtTotSv = nullptr;
    QLineEdit* EdtTotPcDes = nullptr;
    QLineEdit* EdtTotSvDes = nullptr;
    QLineEdit* EdtSubTot = nullptr;
    QLineEdit* EdtDesc = nullptr;
    QLineEdit* EdtTotGeral = nullptr;
    QToolButton* ImgDescontos = nullptr;
    QGroupBox* PnlDescontos = nullptr; // "DESCONTOS"
    QLineEdit* EdtDescGeral = nullptr;
    QLineEdit* EdtDescPc = nullptr;
    QLineEdit* EdtDescSv = nullptr;
    QPushButton* BtnFechaDesc = nullptr;
    QTableView* DbGridOS = nullptr;
    QTableView* DbGridFatura = nullptr;
    QTableView* DbGridItens = nullptr;
    QTableView* DbGridPgt = nullptr;
    QTableView* DbGridPeca = nullptr;
    QTableView* DbGridSv = nullptr;
    QTableView* DbGridCsv = nullptr; // the item list, hidden
    QPushButton* BtnPagtos = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnSalvaEmCSV = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

    TFiltroCtrOs Filtro() const;
    // The boxes made consistent, the list and its totals read again, the line grids shown.
    void Filtra();
    // The item list read again.
    void GeraListaCsv();
    // A click on the title of that grid column.
    void DbGridOSTitleButtonClick(int iColuna);
    void ImgPesqCliClick();
    void BtnTodosCliClick();
    void CmbboxSituacaoDropDown();
    // The invoice of that row's order unfolded; false (the notice given) when it has none.
    bool ExpandeFatura(int iLinha);
    void ExpandeItens();
    void ExpandePagamentos();
    void DbGridOSDblClick();
    // "Pagamentos": what the listed orders' invoices received, in TFrmPagtosOS.
    void BtnPagtosClick();
    // "Imprimir": false after the notice when the grid is empty.
    bool PreparaImpressao(TFrmDMImpCtrOS& imp);
    void BtnImprimirClick();
    // The grid's shown columns (or, bItens, the item list) written to that file; an empty name
    // asks in the save dialog.
    bool SalvaCSV(const QString& sArquivo, bool bItens = false);
    // The key (CM_COD_OS) of a grid row, the current one for -1; 0 when there is none.
    int CodOs(int iLinha = -1) const;

    TModeloCtrOs* QryOs() const { return m_modelo; }
    TModeloCtrOs* QryPecas() const { return m_pecas; }
    TModeloCtrOs* QryServicos() const { return m_servicos; }
    TModeloCtrOs* QryItensCsv() const { return m_itensCsv; }
    QStandardItemModel* QryFatura() const { return m_fatura; }
    QStandardItemModel* QryItensFatura() const { return m_itens; }
    QStandardItemModel* QryPgtFatura() const { return m_pgts; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void statusClicado(QCheckBox* box);
    QList<QCheckBox*> status() const;
    void mostraLinhas();
    void leCliente();
    void refaz();
    TDMPrincipal& m_p;
    TModeloCtrOs* m_modelo = nullptr;
    TModeloCtrOs* m_pecas = nullptr;
    TModeloCtrOs* m_servicos = nullptr;
    TModeloCtrOs* m_itensCsv = nullptr;
    QStandardItemModel* m_fatura = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QStandardItemModel* m_pgts = nullptr;
    QVBoxLayout* m_grades = nullptr;
    QList<int> m_visiveis;
    int m_iCodFatura = -1;
    bool m_iniciado = false;
};
