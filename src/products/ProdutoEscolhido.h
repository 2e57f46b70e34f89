#pragma once
// A product picked in a finder (the general product finder, the consumables finder): its key, the
// quantity as typed, which the opener reads and checks as it adds the line, and in a stock entry
// what the purchase value prompt answered. A finder of several picks hands their list back as its
// choice (context/Escolha.h, TResposta::Escolhidos), in pick order.
#include "core/Dinheiro.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

struct TProdutoEscolhido {
    TProdutoEscolhido() = default;
    TProdutoEscolhido(int iCodEst, QString sQtd, TCentavos valorCmp = {}, bool bAuto = false, bool bMantem = false)
        : iCodEst(iCodEst), sQtd(std::move(sQtd)), valorCmp(valorCmp), bAuto(bAuto), bMantem(bMantem)
    {
    }

    int iCodEst = 0; // CM_COD_EST
    QString sQtd;    // as typed
    // A stock entry's pick (the finder's purchase mode): the purchase value, "update the purchase
    // price" and "keep the sale price".
    TCentavos valorCmp;
    bool bAuto = false;
    bool bMantem = false;

    friend bool operator==(const TProdutoEscolhido&, const TProdutoEscolhido&) = default;
};

Q_DECLARE_METATYPE(TProdutoEscolhido)
