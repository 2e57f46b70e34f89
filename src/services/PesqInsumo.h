#pragma once
// The consumables finder's work: the products of destination "INSUMO" matching a text in any of
// seven columns, and the pick handed back to the opener (the product, with the quantity asked).
#include "products/ProdutoEscolhido.h"

#include <QSqlQuery>
#include <QString>

#include <optional>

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
    // the quantity is asked first (false when cancelled: the finder stays open, nothing picked).
    bool Seleciona(int iCodEst, bool bInclusao);
    // The last completed pick: the product, with the quantity typed when it was asked.
    const std::optional<TProdutoEscolhido>& Escolhido() const { return m_escolhido; }

private:
    TDMPrincipal& m_p;
    std::optional<TProdutoEscolhido> m_escolhido;
};
