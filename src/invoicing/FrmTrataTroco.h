#pragma once
// "O QUE FAZER COM  O TROCO DEFINIDO": the defined change of an invoice being reopened, one row
// per way it was given, each with its choice ("Escolhas") picked from a list; "Aplicar escolhas"
// does them (TTrataTroco) and closes with OK, "Cancelar" closes with Cancel and the caller stops.
// There is no other way out: Esc and Alt+F4 name the two buttons.
#include "invoicing/TrataTroco.h"

#include "ui/DialogoTrancado.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmTrataTroco : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
public:
    explicit TFrmTrataTroco(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodFatura = -1;
    TTrataTroco Trata;

    QLineEdit* EdtTotal = nullptr; // "TOTAL DE TROCO DEFINIDO"
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BtnAplicar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnAplicarClick();
    void BtnCancelarClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void mostra();
    TDMPrincipal& m_p;
};
