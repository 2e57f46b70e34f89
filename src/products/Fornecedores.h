#pragma once
// Suppliers (TAB_CAD_FOR), as much as the product register needs: a name by code, and the
// picker's search by name.
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TFornecedores {
public:
    explicit TFornecedores(TDMPrincipal& principal) : m_p(principal) {}

    // CM_RAZ_SOC of the supplier, empty when there is none with that code.
    QString Nome(int iCodFor) const;

    // The picker's statement: code, company name, fantasy name, CNPJ and city of the suppliers
    // whose company or fantasy name starts with the text (any case; the user's own % and _ are
    // wildcards), by company name; every supplier for a blank text. Its values go in parametros.
    static QString SqlPesquisa(const QString& texto, QVariantMap& parametros);

    // A pick: the supplier left in the hand-back fields (iCodSelFornec, sFornec). False when the
    // code names no supplier.
    bool Seleciona(int iCodFor);

private:
    TDMPrincipal& m_p;
};
