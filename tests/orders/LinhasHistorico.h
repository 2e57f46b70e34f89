#pragma once
// Product and service lines of an order written straight into its tables, each under the next
// key, for the lists read from RELAT_OS (vehicle histories, order reports).
#include "core/Utf8.h"
#include "support/Ambiente.h"

struct TLinhasHistorico {
    TTesteBanco& b;
    int m_linha = 0;
    // tipo: the kind of document the product line says it belongs to ("OC": a budget's).
    void peca(int cod, const char* descr, double qtd, double unit, const char* tipo = "OS")
    {
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, ?, -1, ?, 'UN', ?, ?, ?, ?, -1)"),
              {++m_linha, cod, s(tipo), s(descr), qtd, unit, qtd * unit, qtd * unit});
    }
    void servico(int cod, const char* descr, double valor)
    {
        b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, "
                "CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, 'OS', -1, ?, 1, ?, ?, ?, -1)"),
              {++m_linha, cod, s(descr), valor, valor, valor});
    }
};
