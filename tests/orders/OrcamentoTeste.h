/*
 * Fills a test database with one complete budget through direct SQL, so the stored figures are
 * exactly what is written here and no order logic computes them. OrcamentoDoCliente lays down the
 * company, the customer and the message, then the header, and hangs the lines, defect and payment
 * on it through the shared kOrc key. OrcamentoAvulso builds on these same rows, so a change here
 * reaches the walk-in prints too.
 */
#pragma once
// A customer budget made by SQL for the budget's print tests: a "OC"/"CLI" row with two products
// (one "PÇ", one without unit and a long description), an outsourced service entered before an
// own one, a payment, a defect, a message and a long printable remark; products 12.365,67 (a
// total wider than its column), services 80,00, discounts 10,00.
#include "BaseOs.h"

#include "core/Utf8.h"

namespace OrcamentoTeste {

constexpr int kOrc = 5101;
constexpr int kCliOrc = 5102;

// The key is kOrc * 10 + i, so product 2 gets 51012; keep i unique per budget and between 0 and 9,
// as 10 would give 51020, in the range of 5102. The 318 and 'OC' must match the header's.
inline void Produto(TTesteBanco& b, int i, const QString& cod, const QString& des, const QString& un, double q, double unit)
{
    BaseOs::Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                         "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COD_FUN) VALUES (?, ?, 318, 'OC', -1, ?, ?, ?, ?, ?, ?, -1)"),
                    {kOrc * 10 + i, kOrc, cod, des, un, q, unit, q * unit});
}

// Keys follow Produto's scheme, in a separate table; i = 1 also yields service 71 and code SV01.
inline void Servico(TTesteBanco& b, int i, const QString& terceiro, const QString& des, int q, double unit)
{
    BaseOs::Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, "
                         "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, CM_TER_CRO) VALUES (?, ?, 318, 'OC', ?, ?, ?, 'MECANICA', ?, ?, ?, -1, ?)"),
                    {kOrc * 10 + i, kOrc, 70 + i, s("SV0%1").arg(i), des, q, unit, q * unit, terceiro});
}

inline void OrcamentoDoCliente(TTesteBanco& b)
{
    using BaseOs::Executa;
    BaseOs::EmpresaModelo(b);
    BaseOs::ClienteJoao(b, kCliOrc);
    Executa(b, s("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (51, 'ORCAMENTO VALIDO POR 10 DIAS')"));
    // The totals are literals: 12365.67 + 80 - (5 + 3 + 2) = 12435.67. Changing a product or
    // service line means updating them by hand.
    Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, "
                 "CM_FAB_VEC, CM_COR_VEC, CM_ANO_VEC, CM_PLC_VEC, CM_CMB_VEC, CM_KM_OS, CM_PRI_OS, CM_DAT_ENT, CM_VAL_PCS, "
                 "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN, CM_COD_MSG, CM_OBS_IMP, CM_MES_GAR, "
                 "CM_KM_GAR, CM_NOM_DECLARACAO, CM_CPF_DECLARACAO) VALUES (?, 'OC', 'CLI', 318, 'EM ABERTO', ?, 'JOÃO DA SILVA', "
                 "'GOL 1.0', 'VOLKSWAGEN', 'PRATA', '2015', 'ABC1D23', 'FLEX', '85000', '12', '2026-03-02', 12365.67, 80, 5, 3, 2, "
                 "12435.67, -1, 51, ?, '3 MESES', '5000', 'MARIA SOUZA', '222.333.444-05')"),
            {kOrc, kCliOrc, s("TROCAR A CORREIA DENTADA NA PROXIMA REVISAO. ") + s("OBSERVACAO LONGA ").repeated(8)});
    Produto(b, 1, s("FLT01"), s("FILTRO DE OLEO"), s("PÇ"), 2, 10);
    // With the first product's 2 x 10 = 20, this reaches the header's 12365.67.
    Produto(b, 2, s("AMT-DIANT-01"), s("AMORTECEDOR DIANTEIRO ESQUERDO REFORCADO PARA ESTRADA DE TERRA"), s(""), 1, 12345.67);
    // Entered first, it also has the lower key, 51011.
    Servico(b, 1, s("S"), s("GUINCHO"), 1, 50);
    Servico(b, 2, s("N"), s("TROCA DE OLEO"), 1, 30);
    Executa(b, s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (1, ?, 'BARULHO NA SUSPENSAO')"), {kOrc});
    // The key comes from the generator, unlike the fixed ones above.
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_BAX_PGT, CM_DAT_PGT) "
                 "VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 'DIN', 100, ?, 'N', '2026-03-02')"),
            {kOrc, kCliOrc});
}

} // namespace OrcamentoTeste
