#include "fiscal/nfe/preparacao/FrmPrepNFCePagamentos.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"

TPagamentosNFCe::TPagamentosNFCe(TPrepNFe& prep)
    : TListaNFe(prep, s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE"),
                {s("CM_COD_DANFE"), s("CM_PAR_CEL"), s("CM_DAT_VENC"), s("CM_VAL_PGT"), s("CM_FORMA"), s("CM_BANDEIRA"),
                 s("CM_NUM_AUT"), s("CM_CNPJ_CRED"), s("CM_INTEGRA_PGT")},
                s("CM_COD_DANFE = :COD"),
                {s("Deseja excluir o pagamento selecionado?"), s("O pagamento foi excluído com sucesso"), kAviso,
                 s("Nenhum pagamento selecionado para ser excluído"), s("Deseja excluir todos pagamentos da NFC-e?"),
                 s("Os pagamentos foram excluídos com sucesso."), s("Nenhum pagamento para ser excluído.")})
{
}

QString TPagamentosNFCe::recusa(const TCadastro& c) const
{
    const QVariant v = c.Valor(s("CM_VAL_PGT"));
    double d = 0;
    bool bLido = false;
    if (!Colunas::Vazio(v)) {
        if (v.typeId() == QMetaType::QString)
            bLido = Texto::LeNumero(v.toString(), d);
        else
            d = v.toDouble(&bLido);
    }
    // In cents: 0,004 is no payment. A text that is no number is left to the column's own check.
    if (Colunas::Vazio(v) || (bLido && !TCentavos::DeReais(d).Positivo()))
        return s("O valor do pagamento deve ser maior que zero.\rESC para cancelar.");
    return {};
}
