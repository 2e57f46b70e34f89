#pragma once
// A purchase entry: its header of TAB_CAD_NF and its lines of TAB_ITE_NF, computed here (unit
// conversion, the header's freight, insurance, other costs, ICMS-ST and discount spread over the
// lines, each line's cost per stock unit, the header totals) and written as one transaction. The
// stock counters follow the lines through the database triggers; nothing here writes them.
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class TDMPrincipal;

struct TLinhaEntrada {
    int iCodIte = 0;           // CM_COD_ITE; 0 until the line is saved
    int iCodEst = 0;           // product
    QString sCodPec;           // manufacturer code at inclusion
    QString sDesIte;           // description at inclusion
    QString sUniDad;           // stock unit
    QString sUniDadEntr;       // purchase unit
    QString sFatConv = QStringLiteral("M"); // "M": one purchase unit is dQtdConv stock units; else dQtdConv make one
    double dQtdConv = 1;
    double dQtdEntr = 0;       // quantity in the purchase unit
    double dValUni = 0;        // value per purchase unit, four decimals
    QString sNcm;
    QString sCfopEntSped;
    QString sObs;
    QVariant vCst;             // origin and CST of the product at inclusion; null when it has none
    QVariant vCsosn;

    // The line's shares of the header's amounts, for the whole line.
    TCentavos iFrete;
    TCentavos iSeguro;
    TCentavos iOutros;
    TCentavos iIcmsSt;
    TCentavos iDesconto;

    // Computed by Calcula.
    double dQtdPec = 0;        // quantity in the stock unit
    TCentavos iValTot;         // CM_VAL_TOT: purchase quantity × value − discount
    TCentavos iCustoUni;       // CM_CUSTO_UNI, per stock unit, shares included
    TCentavos iCustoTot;       // CM_CUSTO_TOT
    std::optional<TCentavos> iCustoUniSalvo; // the unit cost last written, none for a line never saved

    // Gross value (purchase quantity × value) in ten-millionths of a real, exact for the columns'
    // three and four decimals (the name is older than the thousandths).
    qint64 BrutoMilionesimos() const;
    // Conversion, value and cost of the line; a factor not above 0 becomes 1.
    void Calcula();
};

class TEntradaCompra {
public:
    int iCodNf = 0;            // 0 until saved
    QString sNrNf;
    QDate dDatNf;
    QString sForNec;
    int iCodFor = 0;
    QString sObs;
    QString sStatus = Codigo(TStatusEntrada::EmAberto);
    // "S" (true): the header totals are the sums of the lines, recomputed at every save; "N":
    // they are typed, and only the entry's total is computed from them (Recalcula).
    bool bCalcAuto = true;

    // Header amounts. The five spread amounts go over the lines in Rateia, or one at a time in
    // DistribuiValor.
    TCentavos iProdutos;       // CM_TOT_PROD, the base of a spread
    TCentavos iValNf;          // CM_VAL_NF, "TOTAL DA ENTRADA"
    TCentavos iFrete;
    TCentavos iSeguro;
    TCentavos iOutros;
    TCentavos iIcmsSt;
    TCentavos iDesconto;
    TCentavos iIpi;

    QList<TLinhaEntrada> linhas;

    // The header totals, from the lines (automatic calculation).
    TCentavos TotalProdutos() const; // sum of the gross values
    TCentavos TotalEntrada() const;  // products + ICMS-ST + freight + insurance + IPI + other − discount

    // Shares `valor` over the weights: each weight's percentage of the total cut after
    // the second decimal, its share rounded to the cent, and what is left, of either sign, on the
    // last one so that the shares sum to the amount exactly. No weights, or a total not above 0,
    // give all zeros.
    static QList<TCentavos> Distribui(TCentavos valor, const QList<qint64>& pesos);
    // The same over a base of its own (a typed products total), in the weights' unit.
    static QList<TCentavos> Distribui(TCentavos valor, const QList<qint64>& pesos, qint64 total);
    // Spreads the five header amounts over the lines by their gross value and recomputes each
    // line.
    void Rateia();

    // The header amounts one spread at a time, and the line column each goes to.
    enum class TParcela { Frete, Seguro, Desconto, Outros, IcmsSt };
    TCentavos& Parcela(TParcela parcela);
    static TCentavos& Parcela(TLinhaEntrada& linha, TParcela parcela);
    // Spreads `valor` as the header's amount over the lines, by each line's share of the
    // products total (the lines' sum with the automatic calculation, the typed one without), the
    // rest of either sign on the last line, and recomputes the lines. False, with nothing
    // changed, when there is no line or the products total is not above 0.
    bool DistribuiValor(TParcela parcela, TCentavos valor);
    // The header totals: with bCalcAuto the sums of the lines, otherwise only the entry's total
    // from the typed amounts.
    void Recalcula();

    // The first of the closing checks that fails, in their order; an empty text when all pass.
    // bProdutos: the products total is not above 0 (the window offers a recalculation); bNumero:
    // the number is blank (the focus goes to it).
    struct TFalhaConclusao {
        QString sMensagem;
        bool bProdutos = false;
        bool bNumero = false;
    };
    TFalhaConclusao ConfereConclusao() const;

    // The first line of the product, -1 when it has none.
    qsizetype LinhaDoProduto(int iCodEst) const;

    // Writes the header and its lines, the new ones with keys from the generators, lines taken
    // out of the list deleted, all as one transaction. Throws TErroBanco (nothing written then);
    // "Não foi possível salvar o registro. Tente novamente." when no key could be had, and a
    // refusal when another station saved the entry since it was loaded or last saved here. Returns
    // the positions of the lines whose unit cost is new (every new line, and those whose cost
    // changed since their last save), for the product price update.
    QList<qsizetype> Salva(TDMPrincipal& dm);
    // The closing save: the entry as Salva writes it and, in the same transaction, the header's
    // supplier and number into the entry's bills of TAB_CAD_CTA.
    QList<qsizetype> Conclui(TDMPrincipal& dm);
    // The entry with its lines in key order; false when there is no such entry.
    bool Carrega(TDMPrincipal& dm, int iCodNota);
    // Deletes the entry: its lines (the stock goes back out), its bills of TAB_CAD_CTA and the
    // header, all or nothing. Finance rows, supplier payments and NF-e links that name it stay.
    static void Exclui(TDMPrincipal& dm, int iCodNf);

private:
    QList<qsizetype> salva(TDMPrincipal& dm, bool bConclui);
    QList<int> m_linhasSalvas; // keys of the lines as last written
    int m_iVersao = 0;         // the entry's count of saves when it was loaded or last saved here
};
