#pragma once
// "CONTROLE DE ENTREGAS - VENDAS BALCÃO": the delivered counter sales of a period (invoiced, in
// the portfolio or paid) with their delivery fee, deliverer and the deliverer's commission, for
// every deliverer or one, optionally one customer; for one deliverer the "COMISSÃO" group sums
// what he earned. A double click opens the sale; "Imprimir" prints the list
// (TFrmDMImpCtrEntregadores). Rules: TCtrVenda.
#include "sales/FrmNovoCtrVendaBase.h"

class TFrmCtrEntregador : public TJanelaCtrVenda {
    Q_OBJECT
public:
    explicit TFrmCtrEntregador(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrEntregador() override;

    int iCodEntregador = -1;
    QToolButton* Image1 = nullptr;     // the deliverer picker
    QLineEdit* wwDBEdit2 = nullptr;    // the deliverer's nickname, "TODOS"
    QPushButton* cxButton2 = nullptr;  // "Todos"
    QLineEdit* EdtQtd = nullptr;
    QLineEdit* EdtValor = nullptr;
    QGroupBox* grpentregador = nullptr;
    QLineEdit* EdtComissQtd = nullptr;
    QLineEdit* EdtComissPorcent = nullptr;
    QLineEdit* EdtTotalComissao = nullptr;

    TCtrVenda::TFiltroEntregas Filtro() const;
    void Filtra() override;
    // The deliverer chosen (a key above 0) or every one (-1), as the picker and "Todos" set it.
    void DefineEntregador(int iCod);
    void Image1Click();
    void DbGridOSDblClick();
    void PreparaImpressao(class TFrmDMImpCtrEntregadores& imp);
    void BtnImprimirClick();

private:
    TCtrVenda::TEntregador m_entregador;
};
