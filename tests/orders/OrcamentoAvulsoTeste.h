#pragma once
// A walk-in budget made by SQL for the walk-in print tests: the customer budget's rows of
// OrcamentoTeste made an "AVU" budget of the fixed customer 1 for a typed person (ANA PEREIRA
// LIMA, CPF, phone and mobile, e-mail) with her typed vehicle row, no declarant. Customer 1 and
// the customer João both have an address, a document, phones and an e-mail, none of which may
// reach a walk-in print.
#include "OrcamentoTeste.h"

namespace OrcamentoAvulsoTeste {

using OrcamentoTeste::kOrc;

inline const char* kNomeAvulso = "ANA PEREIRA LIMA DE ALBUQUERQUE E SOUZA MACHADO";

inline void OrcamentoAvulso(TTesteBanco& b)
{
    using BaseOs::Executa;
    OrcamentoTeste::OrcamentoDoCliente(b);
    Executa(b, s("UPDATE TAB_CAD_CLI SET CM_END_CLI = 'RUA DO BALCAO', CM_NUM_END = '1', CM_BAI_CLI = 'CENTRO', CM_CNPJ_CLI = '52998224725', "
                 "CM_TEL1_CLI = '3100000000', CM_TC1_CLI = '31900000000', CM_MAIL_CLI = 'balcao@loja.test' WHERE CM_COD_CLI = 1"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_TIP_ORC = 'AVU', CM_COD_CLI = 1, CM_NOM_CLI = ?, CM_PES_SOA = 'F', "
                 "CM_CNPJ_CLI = '12345678909', CM_TEL_CLI = '(31)3344-5566', CM_CEL_CLI = '(31)97777-6655', "
                 "CM_MAIL_CLI = 'ana@cliente.test', CM_NOM_DECLARACAO = NULL, CM_CPF_DECLARACAO = NULL WHERE CM_COD_OS = ?"),
            {s(kNomeAvulso), kOrc});
    Executa(b, s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC, CM_MODELO, CM_COR_VEC) VALUES (5190, ?, 'ABC1D23', "
                 "'GOL 1.0', 'PRATA')"),
            {kOrc});
}

} // namespace OrcamentoAvulsoTeste
