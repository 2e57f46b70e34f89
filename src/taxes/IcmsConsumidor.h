#pragma once
// The simplified ICMS of the consumer receipts, as a standard row and as the row of one product
// (CM_COD_EST identifies it; these tables draw no key):
// - NFC-e (TAB_ICMS_NFCE_PDR, TAB_ICMS_NFCE_PROD): how the base is determined (CM_MOD_BC, 3
//   "Valor da operação" for a new row), the rate and the percent reduction of the base;
// - SAT CF-e (TAB_ICMS_SAT_PDR, TAB_ICMS_SAT_PROD): the CST or CSOSN ("102" for a new row) and the
//   rate (0 for a new row).
// The standard tables hold one row, which a save changes (its code too) rather than adding one.
//
// Saving checks (notice under "Aviso", the save stops):
//   NFC-e: no base mode: "Favor selecionar a modalidade de determinação da BC do ICMS."; the rate
//   below zero: "A alíquota do ICMS não pode ser menor que zero."; the reduction below zero: "O
//   percentual de redução da BC ICMS não pode ser menor que zero.";
//   SAT: no code: "Favor selecionar o CST ou CSOSN."; the rate below zero: "A alíquota do ICMS não
//   pode ser menor que zero.";
// a value below zero is put back to 0, so the user sees the 0 and saves again.
#include "taxes/LinhaTributo.h"

#include <QList>
#include <QString>

#include <utility>

class TDMPrincipal;

struct TOpcaoIcmsConsumidor {
    const char* sCodigo;
    const char* sDescricao; // as the list shows it
};

// What the NFC-e and the SAT rows share: the row, whether it is a product's, opening and saving.
class TIcmsConsumidor {
public:
    bool Produto() const { return m_bProduto; }
    TLinhaTributo& Linha() { return m_linha; }
    void Abre(int iCodEst = 0) { m_linha.Abre(iCodEst); }
    bool Salva() { return m_linha.Salva(); }

protected:
    TIcmsConsumidor(TDMPrincipal& principal, TDefLinhaTributo def, bool bProduto)
        : m_bProduto(bProduto), m_linha(principal, std::move(def))
    {
    }
    bool m_bProduto;
    TLinhaTributo m_linha;
};

class TIcmsNFCe : public TIcmsConsumidor {
public:
    // The base modes, 0 to 3.
    static const QList<TOpcaoIcmsConsumidor>& Modalidades();

    TIcmsNFCe(TDMPrincipal& principal, bool bProduto);

private:
    QString verifica();
};

class TIcmsSAT : public TIcmsConsumidor {
public:
    // The CST and CSOSN codes offered.
    static const QList<TOpcaoIcmsConsumidor>& Codigos();

    TIcmsSAT(TDMPrincipal& principal, bool bProduto);

private:
    QString verifica();
};
