#pragma once
// "DADOS - PRODUTO COMBUSTÍVEL": the fuel data of the product icodEst (TProdCombustivel), in the
// row iCodCombu the register found for it (0 or less: none). "Salvar" stores and closes;
// "Cancelar", Esc, Alt+F4 and the close box drop what was typed without asking.
#include "taxes/FrmTributoLinha.h"
#include "taxes/ProdCombustivel.h"

class QLineEdit;

class TFrmProdCombustivel : public TFrmTributoLinha {
    Q_OBJECT
    Q_PROPERTY(int icodEst MEMBER icodEst)
    // The name the other tax windows take the product by, for an opener that uses it here too.
    Q_PROPERTY(int iCodEst MEMBER icodEst)
    Q_PROPERTY(int iCodCombu MEMBER iCodCombu)
public:
    explicit TFrmProdCombustivel(TDMPrincipal& principal, QWidget* parent = nullptr);

    int icodEst = 0;
    int iCodCombu = -1;
    TProdCombustivel Combustivel;

    QLineEdit* EdtCodAnp = nullptr;
    QLineEdit* EdtCodif = nullptr;
    QLineEdit* EdtAliqCide = nullptr;
    QLineEdit* EdtMixGn = nullptr;

protected:
    TLinhaTributo& linha() override { return Combustivel.Linha(); }
    void abre() override { Combustivel.Abre(icodEst, iCodCombu); }
    void mostra() override;
    void focaCampo(const QString& sCampo) override;
    void focaInicio() override;
};
