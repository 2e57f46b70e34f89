#pragma once
// "CONTROLE DE VALE COMPRAS": the purchase vouchers of a period (by issue date or date of use), of
// one status or all, found by number, customer name or CPF/CNPJ, with the total of their values.
// The selected voucher is reprinted (TFrmDMImpValeCompra) or cancelled; "Gerar vale-compra" opens
// the issue window by class name; the list prints, goes to a PDF ("VALECOMPRAS") or its grid to a
// CSV. Rules: TCtrValeCompra.
#include "receivables/CtrValeCompra.h"
#include "ui/ModeloConsulta.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMPrincipal;
class TFrmDMImpCtrValeCompra;
class TGrupoPeriodo;

// The list's model: amounts as "#,##0.00" on the right, dates as DD/MM/YYYY, texts trimmed.
class TModeloCtrValeCompra : public TModeloConsulta {
public:
    explicit TModeloCtrValeCompra(QObject* pai) : TModeloConsulta(pai) {}
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
};

class TFrmCtrValeCompra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrValeCompra(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrValeCompra() override;

    TCtrValeCompra Logica;
    QString sTipoOrder = QStringLiteral("CM_NUM_VALE");
    TFiltroValeCompra UltimoFiltro; // the filter the list shows

    TGrupoPeriodo* Periodo = nullptr;
    QRadioButton* RadEmi = nullptr; // "Data de emissão"
    QRadioButton* radUso = nullptr; // "Data de uso"
    QRadioButton* RadCancelados = nullptr;
    QRadioButton* RadUtilizados = nullptr;
    QRadioButton* RadEmitidos = nullptr;
    QRadioButton* RadTodos = nullptr;
    QLineEdit* edtPesq = nullptr;
    QLineEdit* EdtTotal = nullptr; // "TOTAL NA GRADE"
    QTableView* DbgridPgtcard = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* cxButton4 = nullptr; // "Imprimir" of the selection
    QPushButton* cxButton6 = nullptr; // "Cancelar"
    QPushButton* BtnSalvaEmCSV = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btnGerarValeCompra = nullptr;
    QMenu* PopImprimir = nullptr;

    TModeloCtrValeCompra* QryVales() const { return m_lista; }

    // The filter the controls make now.
    TFiltroValeCompra Filtro() const;
    // The list and its total rebuilt; false (told) when the database refused.
    bool Filtra();
    void radUsoMouseUp();
    void DbgridPgtcardTitleButtonClick(int iColuna);
    void cxButton4Click();
    // True when the voucher was cancelled.
    bool cxButton6Click();
    void btnGerarValeCompraClick();
    // "Imprimir" and "Salvar em *.PDF" of the list. sArquivo names the PDF instead of asking
    // (tests); true when printed or written.
    bool BtnImprimirClick();
    bool SalvaremPDF1Click(const QString& sArquivo = QString());
    // The grid's shown columns to that file; an empty name asks in the save dialog.
    bool BtnSalvaEmCSVClick(const QString& sArquivo = QString());
    // The module filled as the list stands.
    void PreparaImpressao(TFrmDMImpCtrValeCompra& imp);

protected:
    void showEvent(QShowEvent* e) override;

private:
    int linhaAtual() const;
    void mostraObs();
    TDMPrincipal& m_p;
    TModeloCtrValeCompra* m_lista = nullptr;
    bool m_iniciado = false;
};
