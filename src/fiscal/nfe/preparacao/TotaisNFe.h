#pragma once
// The document's totals from its lines, and a header value spread over the lines.
//
// The totals are sums of the saved lines in cents (a line's post saves it before the totals are
// asked for); the header is written and saved. A spread gives shares only to the lines counted in
// the total (CM_IND_TOT 1), by value (Dinheiro::Rateio): the shares add up to the value, none
// below 0, and a discount's share never above its line's value. All lines are posted in one unit of work (each post recomputes its line).
#include "core/Dinheiro.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

class TPrepNFe;
class TValidacaoNFe;

class TTotaisNFe {
public:
    explicit TTotaisNFe(TPrepNFe& prep) : m_prep(prep) {}

    // The header's totals from the lines (NF-e or NFC-e by the document's model), saved.
    void CalcTotaisNFE();
    // What CalcTotaisNFE writes, by header column, without touching the header.
    QMap<QString, TCentavos> TotaisDasLinhas();
    // vValor over the lines' column sColuna in proportion to their values, replacing what they
    // hold (bSoma: added to it); false (with a message) when refused, no line changed: a discount
    // above what the lines are worth is refused. sColuna: CM_TOT_FRETE (NF-e only), CM_TOT_SEGURO,
    // CM_TOT_DESCONTO or CM_TOT_OUTRAS.
    bool DistribuiValor(const QString& sColuna, TCentavos vValor, bool bSoma = false);
    // "Recalcular": asks, then the totals and the notice. Desistiu: the user said No; Recusado:
    // the document may no longer be changed (the guard's notice was shown).
    enum class TRecalculo { Desistiu, Recusado, Feito };
    TRecalculo Recalcular();
    // A header "+" button: asks whether to replace the lines' sColuna with a share of vValor, then
    // spreads it, recomputes the totals and says so; false when not done.
    bool AplicaValor(const QString& sColuna, TCentavos vValor);

    // The word a spread's messages give the column ("FRETE", "SEGURO", "DESCONTO", "OUTROS").
    static QString PalavraDistribuicao(const QString& sColuna);

    // Whether every header total (as the header holds it now, saved or not) is what the lines
    // give, in cents; the header is never changed. When bValidando, each total that disagrees is
    // one "TOTAIS" row of grade. TotaisNFeCompara.cpp.
    bool ComparaTotaisNFE(bool bValidando, TValidacaoNFe* grade);
    // The NFC-e's comparison: no freight, import tax, IPI, ST or sharing of its own.
    bool ComparaTotaisNFCE(bool bValidando, TValidacaoNFe* grade);
    // The workstation's date (the interstate sharing is compared only after 2015).
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

private:
    TPrepNFe& m_prep;
};
