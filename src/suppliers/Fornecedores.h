#pragma once
// Suppliers (TAB_CAD_FOR), as much as the registers and documents that name one need: a name by
// code, and the picker's search by name.
#include "context/Janelas.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;
class TDMPrincipal;

// The supplier chosen in the picker TFrmSelFornec: its code and CM_RAZ_SOC.
struct TFornecedorEscolhido {
    int iCodFor = 0;
    QString sRazaoSocial;
};
Q_DECLARE_METATYPE(TFornecedorEscolhido)

// A hook that opens the picker: the supplier chosen, nothing when cancelled.
using TEscolheFornecedor = std::function<std::optional<TFornecedorEscolhido>()>;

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

    // A pick: the supplier with that code, nothing when the code names none.
    std::optional<TFornecedorEscolhido> Seleciona(int iCodFor) const;

    // The picker over `pai` (its window dimmed meanwhile with bEsmaecido), opened by class name so
    // a test may stand in for it: the supplier chosen, nothing when it was cancelled.
    static std::optional<TFornecedorEscolhido> Escolhe(TDMPrincipal& principal, QWidget* pai,
                                                       const Janelas::Propriedades& propriedades = {},
                                                       bool bEsmaecido = false);

private:
    TDMPrincipal& m_p;
};
