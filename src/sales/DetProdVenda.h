#pragma once
// The purchase data of a sale's or quote's lines ("DETALHAR PRODUTOS DA VENDA/ORÇAMENTO"): the
// invoice number, the purchase value and total and the supplier of each line. A purchase value
// belongs to loose lines only (its total follows the quantity); a registered product has its
// purchase data in the catalogue, so a value typed for it is refused and both columns go back to
// 0. Purchase data may be filled in for a sale in any status.
#include "core/Dinheiro.h"
#include "context/Janelas.h"
#include "suppliers/Fornecedores.h"

#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

class TDetProdVenda {
public:
    TDetProdVenda(TDMPrincipal& principal, int iCodVnd);

    // The supplier picker (TFrmSelFornec) by class name; true when a supplier was chosen.
    TEscolheFornecedor AbreFornecedores;

    struct TLinha {
        int iCodIte = -1;
        int iCodEst = -1;
        double dQtd = 0;
        QString sUnid, sCodigo, sDescr;
        TCentavos unit, total;
        QString sNumNF;
        TCentavos valCmp, totCmp;
        int iCodFor = -1;
        QString sFornecedor;
    };
    void Abre();
    const QList<TLinha>& Linhas() const { return m_linhas; }

    // The typed invoice number and purchase value of a line, by the rules above.
    bool GravaCompra(int iCodIte, const QString& sNumNF, TCentavos valCmp);
    bool DefineFornecedor(int iCodIte);
    bool RemoveFornecedor(int iCodIte);

private:
    const TLinha* linha(int iCodIte) const;

    TDMPrincipal& m_p;
    int m_iCodVnd;
    QList<TLinha> m_linhas;
};
