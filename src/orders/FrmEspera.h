#pragma once
// "VEÍCULOS EM ESPERA": every order and budget still in the shop (no exit date, not cancelled),
// sorted by a click on a column title, opened by a double click, printed or saved as a PDF.
#include "orders/FrmListaVeiculos.h"

class QPushButton;

class TFrmEspera : public TFrmListaVeiculos {
    Q_OBJECT
public:
    explicit TFrmEspera(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The sort flags: exactly one is set after any sort choice.
    bool bCliente = false, bOS = true, bVec = false, bPlaca = false, bPrev = false, bPrisma = false;

    void Filtra() override;
    // A click on the title of that grid column.
    void OrdenaPelaColuna(int iColuna);
    void ImprimirClick();
    // The PDF of the list; false when the dialog was cancelled or the file not written.
    bool SalvarPDFClick();
    // "Enviar SMS": the SMS menu of the current row.
    QPushButton* BitBtn1 = nullptr;
    void BitBtn1Click();

private:
    QString ordem() const;
};
