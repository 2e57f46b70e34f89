/*
 * Loads a walk-in budget like any order, then replaces its whole customer map with one built from
 * the budget row.
 */
#include "orders/ImpOrcAvulso.h"

#include "core/Utf8.h"

namespace ImpOrcAvulso {

QVariantMap Pessoa(const QVariantMap& os)
{
    // The row's CM_TEL_CLI and CM_CEL_CLI change names here; address columns are simply absent.
    return {{s("CM_RAZ_SOC"), os.value(s("CM_NOM_CLI"))},   {s("CM_PES_SOA"), os.value(s("CM_PES_SOA"))},
            {s("CM_CNPJ_CLI"), os.value(s("CM_CNPJ_CLI"))}, {s("CM_TEL1_CLI"), os.value(s("CM_TEL_CLI"))},
            {s("CM_TC1_CLI"), os.value(s("CM_CEL_CLI"))},   {s("CM_MAIL_CLI"), os.value(s("CM_MAIL_CLI"))}};
}

ImpOs::TDadosTexto Carrega(TDMPrincipal& principal, int iCodOs)
{
    ImpOs::TDadosTexto d = ImpOs::Carrega(principal, iCodOs);
    d.cli = Pessoa(d.os);
    return d;
}

} // namespace ImpOrcAvulso
