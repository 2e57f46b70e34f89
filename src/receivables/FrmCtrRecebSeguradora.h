#pragma once
// "CONTROLE DE RECEBIMENTOS DA SEGURADORA": the insurer receipts of a period, of one insurer or
// of all, open, settled or both, with their total; a click on a row's "+" under "Ordens de
// Serviço" or "Recebimentos" shows its service orders or its finance entries below the list, and
// a double click opens the receipt in TFrmRecebSeguradora (by class name), after which the list
// is read again. The window only reads. Rules: TCtrRecebSeguradora.
#include "receivables/CtrRecebSeguradora.h"
#include "ui/ModeloConsulta.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

// The list's model: amounts as "#,##0.00" on the right, dates as DD/MM/YYYY, texts trimmed.
class TModeloCtrRecebSeguradora : public TModeloConsulta {
public:
    explicit TModeloCtrRecebSeguradora(QObject* pai) : TModeloConsulta(pai) {}
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
};

class TFrmCtrRecebSeguradora : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrRecebSeguradora(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrRecebSeguradora() override;

    TCtrRecebSeguradora Logica;
    int iCodSeg = 0; // 0: every insurer

    TGrupoPeriodo* Periodo = nullptr;
    QLineEdit* EdtTotal = nullptr; // "TOTAL SELECIONADO"
    QToolButton* Image2 = nullptr; // the insurer search
    QLineEdit* EdtSeguradora = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos"
    QRadioButton* RadEmAberto = nullptr;
    QRadioButton* RadQuitada = nullptr;
    QRadioButton* RadAmbos = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    QTableView* GridOrdens = nullptr;
    QTableView* GridRecebimentos = nullptr;

    TModeloCtrRecebSeguradora* QryReceb() const { return m_lista; }
    QStandardItemModel* QryOrdens() const { return m_ordens; }
    QStandardItemModel* QryRecebimentos() const { return m_recebimentos; }

    TFiltroRecebSeg Filtro() const;
    // The list and its total rebuilt; false (told) when the database refused.
    bool Filtra();
    void Image2Click();
    void cxButton1Click();
    // The sub-lists of a row.
    void wwExpandButton1BeforeExpand(int iLinha);
    void wwExpandButton2BeforeExpand(int iLinha);
    void wwDBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int codReceb(int iLinha) const;
    TDMPrincipal& m_p;
    TModeloCtrRecebSeguradora* m_lista = nullptr;
    QStandardItemModel* m_ordens = nullptr;
    QStandardItemModel* m_recebimentos = nullptr;
    bool m_iniciado = false;
};
