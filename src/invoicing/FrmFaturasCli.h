#pragma once
// "FATURAS DO CLIENTE": the other issued invoices of the customer of the invoice being received
// (iCodCli, iCodFatura set by receiving's "Outra Fatura (unificar)"), all or only those with a
// planned receipt, by period, invoice number or the number of an order or sale they hold;
// "Selecionar" merges the chosen one into the invoice being received (TFaturasCli) and closes.
#include "invoicing/JanelaListaFaturas.h"

class QRadioButton;

class TFrmFaturasCli : public TJanelaListaFaturas {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
public:
    explicit TFrmFaturasCli(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmFaturasCli() override;

    int iCodCli = -1;
    int iCodFatura = -1;

    QLineEdit* EdtNomeCli = nullptr;
    QLineEdit* EdtCodCli = nullptr;
    QRadioButton* RbTodas = nullptr;
    QRadioButton* RbComPrevisto = nullptr;
    QLineEdit* EdtNumOsVnd = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    TFiltroFaturas Filtro() override;
    // True when the chosen invoice was merged (the window then closes).
    bool BtnSelecionarClick();

protected:
    void inicia() override;
};
