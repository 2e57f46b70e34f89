#pragma once
// "CONTROLE DE ORÇAMENTOS DE VENDA": the sales quotes of a period, all, open or cancelled, by
// situation and customer, with the same totals as the sales list; a double click opens the quote
// (TFrmNovoOrcamento), "Imprimir" prints the list (TFrmDMImpCtrVnd with bOrcamento). The status
// choice and "Produtos" are remembered. Rules: TCtrVenda.
#include "sales/FrmNovoCtrVendaBase.h"

class QCheckBox;
class QRadioButton;
class TComboAoAbrir;

class TFrmCtrOrcVenda : public TJanelaCtrVenda {
    Q_OBJECT
public:
    explicit TFrmCtrOrcVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrOrcVenda() override;

    QRadioButton* RadTodas = nullptr;  // "Todos"
    QRadioButton* RadEspera = nullptr; // "Em Aberto"
    QRadioButton* RadNAprov = nullptr; // "Cancelados"
    TComboAoAbrir* CmbboxSituacao = nullptr;
    QCheckBox* ChkPc = nullptr;
    QLineEdit* EdtQtdOs = nullptr;
    QLineEdit* EdtTotpc = nullptr;
    QLineEdit* EdtEntregas = nullptr;
    QLineEdit* EdtSubTot = nullptr;
    QLineEdit* EdtDesc = nullptr;
    QLineEdit* EdtTotGeral = nullptr;
    QTableView* DbGridPeca = nullptr;

    TCtrVenda::TFiltro Filtro() const;
    void Filtra() override;
    void DbGridOSDblClick();
    void CmbboxSituacaoDropDown();
    // The print module as "Imprimir" fills it.
    void PreparaImpressao(class TFrmDMImpCtrVnd& imp);
    void BtnImprimirClick();
    TModeloConsulta* QryItemVnd() const { return m_pecas; }

private:
    void mostraProdutos();
    TModeloConsulta* m_pecas = nullptr;
};
