#pragma once
// The PIS and COFINS settings, normal and substitution (ST), of every product (the standard row of
// TAB_PIS_PDR ...) and of one product (TAB_PIS_PROD ...): one design, eight tables. A row holds
// the tax situation (normal variants only: CM_COD_PIS_COFINS, the key of TAB_SITU_TRIB_PIS_COFINS,
// and CM_COD_SITU, its CST), the calculation ("PR" a percentage, "VL" reais per unit) and both
// rates, each kept whatever the calculation: only the one of the chosen kind is edited.
//
// Saving checks, in this order (notice under "Aviso", the save stops):
//   1. (with a situation) the list text blank: "Necessário selecionar uma situação tributária.";
//   2. (with a situation) no situation chosen, or none whose description is the list text:
//      "Favor re-selecionar a situação tributária."; the situation's key and CST are then both
//      taken from the row found, so they never disagree;
//   3. the percent rate below zero: "A alíquota em percentual não pode ser menor que zero.", and
//      the rate becomes 0;
//   4. the reais rate below zero: "A alíquota em reais não pode ser menor que zero.", and it
//      becomes 0;
// then TLinhaTributo's own (the product, the columns, the key).
#include "taxes/LinhaTributo.h"

#include <QList>
#include <QString>

class TDMPrincipal;

struct TDefPisCofins {
    const char* sClasse;  // the window's class name
    const char* sTitulo;  // its caption
    const char* sTabela;
    const char* sChave;
    bool bProduto;        // a product's row (CM_COD_EST) rather than the standard
    bool bSituacao;       // the tax situation is chosen (not in the ST variants)
    bool bCofins;         // COFINS rate columns rather than PIS
};

class TPisCofins {
public:
    // The eight variants, standard ones first.
    static const QList<TDefPisCofins>& Variantes();
    // The variant of a window class; null when none.
    static const TDefPisCofins* Variante(const QString& sClasse);

    TPisCofins(TDMPrincipal& principal, const TDefPisCofins& def);

    const TDefPisCofins& Def() const { return m_def; }
    TLinhaTributo& Linha() { return m_linha; }
    QString ColunaPercentual() const;
    QString ColunaReais() const;

    struct TSituacao {
        int iCodigo = 0;    // CM_COD_SITU_PIS_COFINS
        QString sCst;       // CM_COD_SITU
        QString sDescricao; // CM_DES_CRI, as the list shows it
    };
    // The tax situations in key order.
    QList<TSituacao> Situacoes();

    void Abre(int iCodEst = 0);
    bool Percentual() const; // "PR"
    void DefinePercentual(bool bPercentual);
    // A situation picked from the list (its key); the list's text is handed in TextoSituacao.
    void EscolheSituacao(int iCodigo);
    QString TextoSituacao;

    bool Salva();

private:
    QString verifica();

    TDMPrincipal& m_p;
    TDefPisCofins m_def;
    TLinhaTributo m_linha;
};
