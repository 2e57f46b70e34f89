#pragma once
// The consumables finder's work: the products of destination "INSUMO" matching a text in any of
// seven columns, and the pick handed back to the opener (a key, or a "qty:key;" entry appended
// to the pick list).
#include <QSqlQuery>
#include <QString>

class TDMPrincipal;

class TPesqInsumo {
public:
    explicit TPesqInsumo(TDMPrincipal& principal) : m_p(principal) {}

    enum class TTipo { IniciaCom = 0, Tem = 1 };
    struct TFiltro {
        QString sTexto;
        TTipo tipo = TTipo::IniciaCom;
        bool bIncluiInativos = false;
    };
    // The executed, forward-only query of the listed supplies, in description order, with the
    // grid's columns (CM_COD_FOR, CM_COD_AUT, CM_DES_PROD, CM_UNI_DAD, CM_QTD_EST, CM_QTD_DSP,
    // FABRICANTE, CM_COD_EST, CM_COD_BAR, LOCAL). Raises TErroBanco on an engine error.
    QSqlQuery Filtra(const TFiltro& filtro);

    // The pick of a listed product (0 or less: the list is empty, notice shown). With bInclusao
    // the quantity is asked first (false when cancelled: the finder stays open); with bLista the
    // entry is appended to sCodProdSel, otherwise iCodProdSel takes the key.
    bool Seleciona(int iCodEst, bool bInclusao, bool bLista);

private:
    TDMPrincipal& m_p;
};
