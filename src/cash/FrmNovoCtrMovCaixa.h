#pragma once
// "CONTROLE DE MOVIMENTOS DE CAIXA": the cash movements of one register or of all over a period,
// filtered by kind, with their entries, outflows and balance; a movement opens into its invoice
// and the invoice into its documents; "Imprimir" prints the list, normal or detailed. Only reads.
// Rules: TCtrMovCaixa.
#include "cash/CtrMovCaixa.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TGrupoPeriodo;
class TGrupoCaixa;
class TModeloConsulta;

class TFrmNovoCtrMovCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoCtrMovCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoCtrMovCaixa() override;

    TCtrMovCaixa Logica;

    TGrupoPeriodo* Periodo = nullptr;
    QCheckBox* chkTodos = nullptr;
    QCheckBox* chkDin = nullptr;
    QCheckBox* chkCard = nullptr;
    QCheckBox* ChkChq = nullptr;
    QCheckBox* chkBlt = nullptr;
    QCheckBox* chkTroco = nullptr;
    QCheckBox* chkSangria = nullptr;
    QCheckBox* chkSupri = nullptr;
    QCheckBox* chkDepDocTed = nullptr;
    TGrupoCaixa* GrpCaixa = nullptr; // "CAIXA": one register or all
    QLineEdit* EdtEntr = nullptr;
    QLineEdit* EdtSai = nullptr;
    QLineEdit* EdtSaldo = nullptr;
    QTableView* DBGridMov = nullptr;
    QTableView* DBGridFatura = nullptr;
    QTableView* DBGridItens = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    // The controls as a filter, and the list and totals rebuilt from them.
    TFiltroMovCaixa Filtro() const;
    void Filtra();
    // The movement of that list row opened into its invoice (the invoice grid shown), and the
    // invoice of that row into its documents.
    bool ExpandeMovimento(int iLinha);
    void ExpandeFatura(int iLinha);
    void Impressao(bool bDetalha);
    TModeloConsulta* ModeloMov() const { return m_mov; }
    QStandardItemModel* ModeloFatura() const { return m_fatura; }
    QStandardItemModel* ModeloItens() const { return m_itens; }

public slots:

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tipoClicado(QCheckBox* box, bool bMarcado);
    QList<QCheckBox*> tipos() const;
    TDMPrincipal& m_p;
    TModeloConsulta* m_mov = nullptr;
    QStandardItemModel* m_fatura = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QList<int> m_faturas; // the invoice key of each invoice grid row
    bool m_iniciado = false;
};
