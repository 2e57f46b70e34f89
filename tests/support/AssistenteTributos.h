#pragma once
// The product's tax-situation wizard driven as the user does it: the regime of the code ticked,
// "Avançar", the code picked in its list, "Avançar" to the fill-in page.
#include "taxes/FrmCadTributosProd.h"
#include "taxes/TributosIcms.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

// False when the wizard did not reach the fill-in page.
inline bool EscolheSituacaoNoAssistente(TFrmCadTributosProd& w, const QString& sCodigo)
{
    const bool simples = TributosIcms::CodigosSimples().contains(sCodigo);
    (simples ? w.RadSimples : w.RadNormal)->setChecked(true);
    w.BtnAvancar->click();
    QComboBox* lista = simples ? w.CmbSimples : w.CmbNormal;
    lista->setCurrentIndex(-1);
    for (int i = 0; i < lista->count(); ++i)
        if (TributosIcms::DevolveCodigoSituTrib(lista->itemText(i)) == sCodigo)
            lista->setCurrentIndex(i);
    w.BtnAvancar->click();
    return w.iPagina == 2;
}
