#pragma once
// "  CONTROLE DE MOVIMENTO DOS CAIXAS": the older movements (TAB_MOV_CXA) of one register or of
// all over a period, one kind at a time, sorted by a clicked title, reversals, discounts and
// counter sales in colour, with three totals of the period. Only reads. Rules: TCtrCxa.
#include "cash/CtrCxa.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TComboAoAbrir;
class TGrupoPeriodo;
class TModeloConsulta;

class TFrmCtrCxa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrCxa(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrCxa() override;

    TCtrCxa Logica;
    bool bCaixa = false, bData = false, bOrigem = false, bLogin = false, bValor = false, btipo = false;

    TComboAoAbrir* CmbCxa = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QButtonGroup* RadioTipos = nullptr;
    QLineEdit* EdtSelecionado = nullptr;
    QLineEdit* EdtGanhos = nullptr;
    QLineEdit* EdtPerdas = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* LblLegenda = nullptr;
    QPushButton* BtnImprimir = nullptr;

    TCtrCxa::TFiltro Filtro() const;
    void Filtra();
    // A click on the title of that grid column: its sort, then Filtra.
    void OrdenaPelaColuna(int iColuna);
    TModeloConsulta* Modelo() const { return m_modelo; }
    QRadioButton* Radio(TCtrCxa::TTipo tipo) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void preencheCaixas();
    TCtrCxa::TOrdem ordem() const;
    TDMPrincipal& m_p;
    TModeloConsulta* m_modelo = nullptr;
    bool m_iniciado = false;
};
