#pragma once
// The older four-level storage locations (corridor TAB_COR_DOR, bookcase TAB_EST_NTE, shelf
// TAB_PRA_TLE, box TAB_CAD_BOX) and their conversion into the flat locations of TAB_LOCAL_PROD.
// A box's text joins the descriptions of its chain in that order; the general settings choose
// whether the bookcase's side shows (CM_OCU_LADO "S" hides it) and whether separators go between
// the parts (CM_TIRA_TRACO "S" drops them).
#include <QString>

#include <functional>

class TDMPrincipal;

class TLocalizacoes {
public:
    explicit TLocalizacoes(TDMPrincipal& principal) : m_p(principal) {}

    // The text of one box from its four descriptions and the bookcase's side.
    static QString TextoBox(const QString& sCorredor, const QString& sEstante, const QString& sLado,
                            const QString& sPrateleira, const QString& sBox, bool bMostraLado, bool bSeparadores);
    // The text of the stored box by the settings in force; empty when there is no such box. A
    // missing link of the chain gives empty descriptions from there up.
    QString TextoBox(int iCodBox);

    using Progresso = std::function<void(int feitos, int total)>;
    // "Cad. Localização": every flat location deleted, one location made per box (its text, the
    // box in CM_COD_OLD, the key from the table's generator) and every product that named a box
    // (CM_COD_LOC above 0) pointed at the location made from it; a code that names no box becomes
    // null. One transaction: all of it or nothing. Boxes whose texts come out the same share the
    // first one's location, since a location text is never repeated. Returns the locations made.
    int ConverteParaLocalizacoes(const Progresso& progresso = {});

private:
    bool mostraLado() const;
    bool separadores() const;
    TDMPrincipal& m_p;
};
