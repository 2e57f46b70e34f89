#pragma once
// PIS and COFINS (and their ST) of a line being prepared, from the product's or the service's
// tax rows.
//
// A product line takes its product's own row (TAB_PIS_PROD ...) or, when the product's flag
// (CM_PIS_PDR ...) is "S", the first standard row (TAB_PIS_PDR ...); without a row, or without the
// product, the fill-in defaults of the document's kind (TAB_PADROES_NFE of sPadrao, or the one
// TAB_PADROES_NFCE row of an NFC-e, whose CST "-1" means no default). A service line takes the
// service's rows alike and nothing when there is none. An NFC-e has no PIS ST nor COFINS ST.
//
// A row by percentage works on the line's base (BaseLinhaNFe), one by value per unit on the
// quantity sold. A base, rate, value or quantity of 0 makes the amount 0: a line never keeps
// declaring the tax of an earlier fill-in. The fill-ins only set columns; the caller saves the
// line (the recompute of its post rounds the amounts).
//
// On a document dated from the contributions' extinction (TransicaoTributos) every fill-in (and
// the recompute, by Extingue) leaves the line what the note carries: no base, no rate, no amount,
// and as code the CST of the groups without values an NF-e still carries (the calendar's for the
// issuer's regime, else the one the fill-in gave when it is of that form), none on an NFC-e.
#include "core/Dinheiro.h"

#include <QString>

class TPrepNFe;
class TRegistroNFe;

// Which panels of a tax group the line page shows: the rate and base, the value per unit and
// quantity, and the amount.
struct TPaineisCalculoNFe {
    bool bPercentual = false;
    bool bReais = false;
    bool bTotal = false;
    bool operator==(const TPaineisCalculoNFe&) const = default;
};

// The panels of a calculation kind column (CM_TIP_CALC_PIS ...): the amount always, with the
// value per unit for kind 2 and the rate for any other (1, 0 or empty); none without a line.
TPaineisCalculoNFe PaineisCalculoNFe(const TRegistroNFe* linha, const QString& sColunaTipo);

// The panels of a PIS or COFINS group and of its ST group (never shown on an NFC-e).
struct TPaineisPisCofinsNFe {
    TPaineisCalculoNFe normal; // PnlPisAliquotaPercent, PnlPisAliquotaReais, PnlTotPis ...
    TPaineisCalculoNFe st;     // PnlPisSTAliquotaPercent, PnlPisSTAliquotaReais, PnlTotPisST ...
    bool operator==(const TPaineisPisCofinsNFe&) const = default;
};

class TRegrasPisCofinsNFe {
public:
    explicit TRegrasPisCofinsNFe(TPrepNFe& prep) : m_prep(prep) {}

    // A product line, by its CM_COD_EST.
    void PreenchePIS(TRegistroNFe& linha);
    void PreencheCOFINS(TRegistroNFe& linha);
    // A service line, by its CM_COD_EST (the service's code).
    void PreenchePISSV(TRegistroNFe& linha);
    void PreencheCOFINSSV(TRegistroNFe& linha);

    // A product line from the fill-in defaults alone.
    void PreenchePisPadrao(TRegistroNFe& linha);
    void PreencheCofinsPadrao(TRegistroNFe& linha);
    void PreenchePisSTPadrao(TRegistroNFe& linha);
    void PreencheCofinsSTPadrao(TRegistroNFe& linha);

    // On a document dated from the contributions' extinction: the line's PIS and COFINS (and
    // their ST) as the note carries them, and true; false (nothing changed) before that day.
    bool Extingue(TRegistroNFe& linha);

    // What the line page shows for the line's calculation kinds (the same on a product and on a
    // service line; bNFCe: no ST group).
    static TPaineisPisCofinsNFe CarregaPIS(const TRegistroNFe* linha, bool bNFCe = false);
    static TPaineisPisCofinsNFe CarregaCOFINS(const TRegistroNFe* linha, bool bNFCe = false);
    static TPaineisPisCofinsNFe CarregaPISSV(const TRegistroNFe* linha, bool bNFCe = false) { return CarregaPIS(linha, bNFCe); }
    static TPaineisPisCofinsNFe CarregaCOFINSSV(const TRegistroNFe* linha, bool bNFCe = false) { return CarregaCOFINS(linha, bNFCe); }

private:
    struct TGrupo;
    // 0 PIS, 1 PIS ST, 2 COFINS, 3 COFINS ST.
    static const TGrupo& Grupo(int i);
    void Produto(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo& grupoST);
    void Servico(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo& grupoST);
    // The register's row (own or standard, by the flag of the product's or service's row);
    // false when there is none.
    bool AplicaRegistro(TRegistroNFe& linha, const TGrupo& grupo, bool bServico, int iCodigo, const QString& sFlag);
    void AplicaPadrao(TRegistroNFe& linha, const TGrupo& grupo);
    // The kind, base or quantity, rate or value and amount of a group by value per unit or by
    // percentage.
    static void Calcula(TRegistroNFe& linha, const TGrupo& grupo, bool bPorValor, TCentavos valor, double dAliq);
    bool NFCe() const;
    // The document's date has no PIS nor COFINS: the group's columns cleared, its code the one
    // the note carries, and true.
    bool Extintos(TRegistroNFe& linha, const TGrupo& grupo, const TGrupo* grupoST = nullptr) const;
    // The company is of the Simples Nacional (CRT 1, 2 or 4).
    bool Simples() const;

    TPrepNFe& m_prep;
};
