#pragma once
// "CONTROLE DA CARTEIRA": the orders and counter sales customers took to pay later ("CARTEIRA"),
// one customer's or everybody's, in a period or not, with their total; the chosen customer's
// limit, used and available; the balance of every customer with a document in portfolio; the
// portfolio sheet printed or saved; and the receiving of one customer's portfolio (a double
// click on a row, or "Receber" of the balances), which hands it to the cash screen or makes its
// invoice (invoicing/RecebeCarteira.h) and opens the invoice window. The list itself only reads.
#include "receivables/CtrCart.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QGroupBox;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCtrCart : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrCart(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrCart() override;

    int iCodCliSel = 1; // 1: every customer
    QString sDatAnt;

    QLineEdit* EdtCliente = nullptr;
    QToolButton* ImgPesqCli = nullptr;
    QPushButton* BtnTodos = nullptr;
    QGroupBox* GrpLimite = nullptr;
    QLineEdit* EdtLimTotal = nullptr;      // "Total:"
    QLineEdit* EdtLimUtilizado = nullptr;  // "Utilizado:"
    QLineEdit* EdtLimDisponivel = nullptr; // "Disponível:"
    TGrupoPeriodo* Periodo = nullptr;
    QTabWidget* PgCtr = nullptr;
    QTableView* GridCarteira = nullptr; // "EM CARTEIRA"
    QStandardItemModel* QryCarteira = nullptr;
    QLineEdit* EdtTotal = nullptr; // "TOTAL"
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;
    QTableView* GridSaldo = nullptr; // "SALDO POR CLIENTE"
    QStandardItemModel* QrySaldo = nullptr;
    QLineEdit* EdtTotalSaldo = nullptr;
    QPushButton* BtnReceber = nullptr;
    QPushButton* BtnImprimirSaldo = nullptr;
    QMenu* PopImprimirSaldo = nullptr;

    // The documents and "TOTAL" of the filter as it stands.
    void Filtra();
    // The balances and their total.
    void FiltraSaldos();
    // The customer box and the limits of a customer (1: "TODOS", limits hidden), then Filtra.
    void DefineCliente(int iCodCli);
    TFiltroCarteira Filtro() const;
    // Receiving the customer's portfolio: the right (46), the cash mode, the automatic cash day,
    // the invoice of its documents and the invoice window; the lists read again afterwards.
    void Receber(int iCodCli);
    // A double click on a row of either grid, and "Receber": the row's customer when above 1.
    void GridCarteiraDblClick();
    void GridSaldoDblClick();

    // The portfolio sheet of the chosen customer ("Normal" / "Detalhada": printing asks for a
    // customer, the PDF does not) and the balances, printed or saved ("CTRCARTEIRA"); sArquivo
    // names the PDF instead of asking (tests). True when done.
    bool ImprimeCarteira(bool bDetalhada, bool bPdf, const QString& sArquivo = QString());
    bool ImprimeSaldos(bool bPdf, const QString& sArquivo = QString());
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
