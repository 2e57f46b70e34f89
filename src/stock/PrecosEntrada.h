#pragma once
// A product's prices following the unit cost of a purchase entry line: the new purchase price,
// the cost and sale prices proposed from the product's percentages (or the sale price kept and
// the profit recomputed), asked or written at once, then the product register's price chain.
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;

class TPrecosEntrada {
public:
    // "Atualizar valor de compra automaticamente no cadastro.": write without asking; switched
    // off after every update.
    bool bAuto = false;
    // "Manter valor de venda (recalcular % lucro)".
    bool bMantemVenda = false;

    struct TAtual {
        double dValCmp = 0, dAcrCmp = 0, dValCust = 0, dPorLcr = 0, dValVnd = 0, dDesVrj = 0;
    };
    struct TProposta {
        bool bMuda = false;       // false when the purchase price is already the new one
        bool bObrigatoria = false; // the question is asked even with bAuto on
        double dCompra = 0, dCusto = 0, dVenda = 0, dVenda2 = 0, dLucro = 0;
    };
    // The proposal for a unit cost, pure.
    static TProposta Propoe(const TAtual& atual, double dCusto, bool bMantemVenda);
    // The question shown before the prices are written.
    static QString Pergunta(const QString& sDescricao, double dCmpAtual, double dCustAtual, double dVndAtual,
                            const TProposta& p);

    // The update for one product and the line's unit cost (the chain works on its reais): asks through the main module's
    // messages as the options and the proposal say, writes the five prices through the price
    // chain and commits. True when the product was written. Throws TErroBanco on a refused write
    // (nothing written then).
    bool Verifica(TDMPrincipal& dm, int iCodEst, TCentavos dCusto);
};
