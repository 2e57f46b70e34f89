#pragma once
// What the tests of the small tax-settings windows share: products to open them on, a pick from a
// list as the user makes it, a stored rate read as the decimal the column keeps, the notices told.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

// A product with a manufacturer (iCodFab > 0, registered under sFabricante) or without one.
inline void ProdutoTributoTeste(TTesteBanco& b, int iCodEst, const QString& sDescricao, int iCodFab = 0,
                                const QString& sFabricante = {})
{
    if (iCodFab > 0)
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (?, ?)"), {iCodFab, sFabricante});
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR, CM_COD_FAB) "
            "VALUES (?, ?, 'UN', ?, ?, ?, ?)"),
          {iCodEst, sDescricao, s("L%1").arg(iCodEst), s("F%1").arg(iCodEst), s("789%1").arg(iCodEst),
           iCodFab > 0 ? QVariant(iCodFab) : QVariant()});
}

// Picks the entry of that text from the list, as a click in its drop-down does.
inline void EscolheNaListaTributo(QComboBox* c, const QString& sTexto)
{
    ASSERT_NE(c, nullptr);
    const int i = c->findText(sTexto);
    ASSERT_GE(i, 0) << sTexto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Types over the text of an editable list, as the keyboard does (accents included).
inline void DigitaNaListaTributo(QComboBox* c, const QString& sTexto)
{
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->lineEdit(), nullptr);
    c->setFocus();
    c->lineEdit()->selectAll();
    c->lineEdit()->insert(sTexto);
}

// The first column of the statement as the text of the decimal stored ("12.50"), "" for null; a
// rate compared so is the exact decimal, never a double.
inline QString DecimalGravadoTributo(TTesteBanco& b, const QString& sql, const QVariantList& valores = {})
{
    const QVariant v = b.Valor(s("SELECT CAST((%1) AS VARCHAR(30)) FROM RDB$DATABASE").arg(sql), valores);
    return v.isNull() ? QString() : v.toString();
}

// How many times the text was told (any kind of notice or question).
inline int VezesDitoTributo(const TMensagensRoteiro& msg, const QString& sTexto)
{
    int n = 0;
    for (const auto& m : msg.ditas)
        n += m.texto == sTexto ? 1 : 0;
    return n;
}
