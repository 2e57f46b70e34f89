#pragma once
// What the tests of the sale prints share: the company, a registered customer with a seller, and
// sale 40 (key 1) and quote 7 (key 2) with two items each: a located product of 1,5 "PÇ" and a
// loose line with a 10-character code, a 29-character description and a discount of 5,00.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QString>
#include <QVariantList>

namespace ImpVndTeste {

inline constexpr int kVenda = 1;
inline constexpr int kOrcamento = 2;
inline constexpr int kCliente = 20;

inline void Executa(TTesteBanco& b, const char* sql, const QVariantList& v = {}) { b.Sql(s(sql), v); }

inline void Item(TTesteBanco& b, int iCod, int iCodVnd, const char* num, int iCodEst, const char* cod, const char* des, const char* un,
                 double q, double unit, double des_)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
            "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'OC', -1)"),
          {iCod, iCodVnd, s(num), iCodEst, s(cod), s(des), s(un), q, unit, q * unit, des_, q * unit - des_});
}

inline void Documento(TTesteBanco& b, int iCodVnd, int iNum, const char* tipo, int iCodCli)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_DAT_VND, "
            "CM_DAT_VALID, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_OBS_VND) "
            "VALUES (?, ?, ?, 'EM ABERTO', ?, 'JOÃO DA SILVA', 7, '2026-03-05 09:15:00', '2026-03-12', 95.5, 5, 5.5, "
            "'ENTREGAR PELA MANHÃ; LIGAR ANTES')"),
          {iCodVnd, iNum, s(tipo), iCodCli});
    Item(b, iCodVnd * 10 + 1, iCodVnd, "001", 301, "FLT01", "FILTRO DE OLEO", "PÇ", 1.5, 10, 0);
    Item(b, iCodVnd * 10 + 2, iCodVnd, "002", -1, "AMT-DIANT1", "AMORTECEDOR DIANTEIRO ESQUERD", "", 2, 40, 5);
}

inline void Prepara(TTesteBanco& b)
{
    Executa(b, "UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PEÇAS MODELO', CM_END = 'RUA DAS FLORES 100', CM_CID = 'BELO HORIZONTE', "
               "CM_UF = 'MG', CM_TELS = '(31) 3333-4444', CM_CNPJ = '11.222.333/0001-81', CM_IE = '0620001'");
    Executa(b, "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_CNPJ_CLI, CM_IE_CLI, CM_TEL1_CLI, CM_TCM_CLI, CM_END_CLI, "
               "CM_NUM_END, CM_CEP_CLI, CM_CID_CLI, CM_BAI_CLI) VALUES (20, 'JOÃO DA SILVA', 'F', '123.456.789-09', 'MG-123', "
               "'3132221111', '31988887777', 'RUA PROFESSOR MORAIS', '55', '30110-000', 'BELO HORIZONTE', 'CENTRO')");
    Executa(b, "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN) VALUES (7, 'ANA')");
    Executa(b, "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_LOC_EST) VALUES (301, 'PRATELEIRA A3')");
    Documento(b, kVenda, 40, "VENDA", kCliente);
    Documento(b, kOrcamento, 7, "ORÇAMENTO", kCliente);
}

} // namespace ImpVndTeste
