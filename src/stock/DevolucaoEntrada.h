#pragma once
// A return to the supplier made from a purchase entry that holds its NF-e XML: the XML items
// with the quantity each can still return (in the stock unit of the entry line at the same
// position, less what earlier returns of this NF-e sent back), and the writing of the return,
// its lines and the return NF-e's preparation rows (header referring to the supplier's key, link,
// lines carrying the items' values and taxes as bought) as one unit of work.
#include "core/Dinheiro.h"
#include "stock/NFeCompra.h"

#include <QHash>
#include <QList>
#include <QString>

class TDMPrincipal;

class TDevolucaoEntrada {
public:
    struct TItem {
        TItemNFeCompra xml;
        QString sFatConv = QStringLiteral("M"); // "M": one purchase unit is dQtdConv stock units
        double dQtdConv = 1;
        double dQtdEntr = 0;      // the quantity entered, in the stock unit
        double dJaDevolvida = 0;  // sent back by earlier returns of this NF-e
        double dQtdDev = 0;       // to return now; starts at what is left
        TCentavos valCmp;         // unit value of the return: (vProd - vDesc) / dQtdEntr
        int iCodEst = -1;         // product of the entry line at this position; -1: no such line
        bool bMarcado = false;
    };

    explicit TDevolucaoEntrada(TDMPrincipal& principal);

    // Reads the XML and the entry; false with the notice told.
    bool Carrega(int iCodEntrada, int iCodFor, const QString& sXML);
    const TNFeCompra& NFe() const { return m_nfe; }
    QList<TItem>& Itens() { return m_itens; }

    // "Concluir" after its question: checks every marked item in order (the first failure told,
    // nothing written), then writes it all in one unit of work. The new return's key, or -1.
    int Conclui();
    // The checks alone: the first failure's notice, empty when the marked items may be returned.
    QString Confere() const;

private:
    static TCentavos parteDoPago(const TItem& it);
    QHash<int, double> devolvidas() const;
    // The message of the first marked item that returns more than is left, counted now.
    QString excedeDevolvidas();
    TDMPrincipal& m_p;
    int m_iCodEntrada = -1;
    int m_iCodFor = -1;
    TNFeCompra m_nfe;
    QList<TItem> m_itens;
};
