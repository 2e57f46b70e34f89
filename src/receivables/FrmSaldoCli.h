#pragma once
// "RELAÇÃO DE SALDO A RECEBER DE CLIENTES": what each customer still owes, overdue and open, by
// the balance rules (TCliBloq), narrowed by customer, vehicle or plate, period and overdue only.
// The current row's customer shows his payments, orders and sales below; a double click on an
// order or a sale opens it.
#include "posting/CliBloq.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmSaldoCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSaldoCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCliSel = 1; // 1: every customer
    bool bCli = true;   // sorted by company name
    bool bFantas = false; // sorted by trade name

    QLineEdit* EdtCliente = nullptr;
    QToolButton* ImgPesqCEP = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos"
    QRadioButton* RadVec = nullptr;
    QRadioButton* RadPlaca = nullptr;
    QLineEdit* EdtVec = nullptr;
    QCheckBox* chkAtrasados = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QLineEdit* EdtAberto = nullptr;
    QLineEdit* EdtAtrasado = nullptr;
    QLineEdit* EdtGeral = nullptr;
    QTableWidget* DgGridPgt = nullptr;  // "Cliente", "Fantasia", "Em aberto", "Atrasado", "A receber"
    QTableWidget* DbGridPgts = nullptr; // "TIPO", "Referência", "Data", "Valor R$"
    QPushButton* btnConfig = nullptr;
    QPushButton* BtnPrint = nullptr; // "Imprimir"
    QPushButton* BtnInstrucoes = nullptr; // the maker's manual pages and reference guide
    class QMenu* PopImprimir = nullptr;

    // The filter the window's state gives the computation; the list, its detail and its reports
    // keep the one it was last listed with (m_listado), so a vehicle typed and not applied with
    // Enter changes none of them.
    TCliBloq::TFiltro Filtro() const;

public slots:
    void Filtra();
    void DefineCliente(int iCodCli);
    void Expande(int iLinha);
    void DbGridPgtsDblClick(int iLinha);
    void btnConfigClick();
    void BtnPrintClick();
    // The four reports: summary or detailed, to the preview or into a PDF.
    void Imprime(bool bDetalhada, bool bPDF);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TCliBloq m_regras;
    QList<TCliBloq::TSaldoCliente> m_saldos;
    QList<TCliBloq::TItem> m_itens;
    TCliBloq::TFiltro m_listado;
    bool m_mostrada = false;
};
