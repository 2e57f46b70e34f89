#pragma once
// "CONTROLE DE ORÇAMENTOS DE SERVIÇO": the service budgets of registered or walk-in customers,
// filtered by customer, vehicle or plate, status, situation and period, with their totals, sorted
// by a clicked title, cancelled or reopened from the grid's menu, opened in their budget window by
// a double click, saved as CSV and printed (TFrmDMImpCtrOrc). Optional grids show the product and
// service lines of the selected budget. Rules: TCtrOrcSV.
#include "orders/CtrOrcSV.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QFrame;
class TComboAoAbrir;
class TGrupoPeriodo;
class TModeloConsulta;

class TFrmCtrOrcSV : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrOrcSV(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrOrcSV() override;

    TCtrOrcSV Logica;
    int iCodCliSel = 1;
    bool bCli = false, bEntr = false, bNumOs = false, bVec = false;

    // "CLIENTES"
    QRadioButton* RadCad = nullptr;  // "Cadastrados"
    QRadioButton* RadNCad = nullptr; // "Não Cadastrados"
    // "CLIENTE"
    QGroupBox* GrpCliente = nullptr;
    QToolButton* ImgPesqCEP = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos"
    // "VEÍCULO - PLACA"
    QRadioButton* RadVec = nullptr;
    QRadioButton* RadPlaca = nullptr;
    QLineEdit* EdtVec = nullptr;
    // status
    QRadioButton* RadTodas = nullptr;
    QRadioButton* RadEspera = nullptr;
    QRadioButton* RadNAprov = nullptr;
    TComboAoAbrir* CmbboxSituacao = nullptr;
    // "PERÍODO"
    TGrupoPeriodo* Periodo = nullptr;
    QCheckBox* chkSemFiltro = nullptr;
    // "GRADES"
    QCheckBox* ChkPc = nullptr;
    QCheckBox* ChkSv = nullptr;
    // "TOTAIS"
    QLineEdit* EdtQtdOs = nullptr;
    QLineEdit* EdtTotpc = nullptr;
    QLineEdit* EdtTotServ = nullptr;
    QLineEdit* EdtTotpcDes = nullptr;
    QLineEdit* EdtTotServDes = nullptr;
    QLineEdit* EdtSubTot = nullptr;
    QLineEdit* EdtDesc = nullptr;
    QLineEdit* EdtTotGeral = nullptr;
    QToolButton* ImgLocCli = nullptr;
    QFrame* PnlDescontos = nullptr;
    QLabel* LblDescGeral = nullptr;
    QLabel* LblDescProdutos = nullptr;
    QLabel* LblDescServicos = nullptr;

    QWidget* PnlGrades = nullptr;
    QTableView* DbGridOS = nullptr;
    QTableView* DbGridPeca = nullptr;
    QTableView* DbGridSv = nullptr;
    QMenu* PopOrc = nullptr;
    QAction* BtnReaprov = nullptr; // "Reabrir"
    QAction* btnCancel = nullptr;  // "Cancelar"
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnSalvaEmCSV = nullptr;

    TModeloConsulta* QryOs() const { return m_modelo; }
    TModeloConsulta* QryPcOs() const { return m_pecas; }
    TModeloConsulta* QrySvOs() const { return m_servicos; }
    TCtrOrcSV::TTotais Totais() const { return m_totais; }

    // The filter as the controls stand.
    TCtrOrcSV::TFiltro Filtro() const;
    void Filtra();
    // A click on the title of that budget grid column.
    void DbGridOSTitleButtonClick(int iColuna);
    // The budget of a grid row (the current one for -1); iCodOS 0 when there is none.
    TCtrOrcSV::TOrcamento Orcamento(int iLinha = -1) const;
    // The grid menu's items set for the current row; false when the menu does not open.
    bool PopOrcPopup();
    void btnCancelClick();
    void BtnReaprovClick();
    void DbGridOSDblClick();
    void ImgPesqCEPClick();
    void cxButton1Click();
    void CmbboxSituacaoDropDown();
    void BtnSalvaEmCSVClick();
    // The CSV of the grid written to that file; an empty name asks for it in the save dialog.
    bool SalvaCSV(const QString& sArquivo);
    void BtnImprimirClick();
    // The print module as "Imprimir" fills it; false after the notice when the grid is empty.
    bool PreparaImpressao(class TFrmDMImpCtrOrc& imp);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaFiltros(class QVBoxLayout* lay);
    void criaTotais(class QHBoxLayout* lay);
    void leCliente();
    void mostraDetalhes();
    void ajustaGrades();
    TDMPrincipal& m_p;
    TModeloConsulta* m_modelo = nullptr;
    TModeloConsulta* m_pecas = nullptr;
    TModeloConsulta* m_servicos = nullptr;
    TCtrOrcSV::TTotais m_totais;
    bool m_iniciado = false;
};
