#pragma once
// Suppliers (TAB_CAD_FOR), as much as the registers and documents that name one need: a name by
// code, and the picker's search by name.
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TFornecedores {
public:
    explicit TFornecedores(TDMPrincipal& principal) : m_p(principal) {}

    // CM_RAZ_SOC of the supplier, empty when there is none with that code.
    QString Nome(int iCodFor) const;

    // The picker's statement: code, company name, trade name, state, city and CNPJ of the
    // suppliers whose company name, trade name or CNPJ (in capitals) holds the text as typed
    // (anywhere, or at the start with bComecaCom; the user's own % and _ are wildcards), by company
    // name; every supplier for a blank text. iCodNaoMostra above 0 is left out. Its values go in
    // parametros, bound by name.
    static QString SqlPesquisa(const QString& texto, bool bComecaCom, int iCodNaoMostra, QVariantMap& parametros);

    // A pick: the supplier left in the hand-back fields (iCodSelFornec, sFornec). False when the
    // code names no supplier.
    bool Seleciona(int iCodFor);

private:
    TDMPrincipal& m_p;
};
