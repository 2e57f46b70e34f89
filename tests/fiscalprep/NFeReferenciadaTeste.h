#pragma once
// Documents the referenced-NF-e choice lists, laid straight into the tables: a header of a date,
// recipient, number and key, its batch row when it was sent, a link to the service order it came
// from; and the referenced NF-e XML files of tests/fixtures/nfe_referenciada.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QString>

namespace NFeReferenciada {

inline const QString kChave200 = QStringLiteral("35110211222333000181550010000000151123456783");
inline const QString kChave310 = QStringLiteral("35150711222333000181550010000003101876543212");
inline const QString kChave400 = QStringLiteral("35240611222333000181550020000040001112233443");

inline QString Fixtura(const char* nome)
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_referenciada/") + QString::fromLatin1(nome);
}

// A header of model 55, series 1, environment 2, an exit (CM_TIP_OPE 1) unless bEntrada.
inline int Cabecalho(TTesteBanco& b, const QDate& dEmissao, const QString& sRazao, int iNumero, const QString& sChave,
                     bool bEntrada = false)
{
    const int iCod = b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"));
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TIP_AMB, CM_DAT_EMI, CM_RAZ_SOC, "
            "CM_CHA_VE_NFE, CM_TIP_OPE, CM_NAT_OPE, CM_TOT_NF) VALUES (?, '55', '1', ?, 2, ?, ?, ?, ?, 'VENDA', 123.45)"),
          {iCod, iNumero, dEmissao, sRazao, sChave, bEntrada ? 0 : 1});
    return iCod;
}

inline void Lote(TTesteBanco& b, int iCodDanfe, const QString& sStatus)
{
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
          {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCodDanfe, sStatus});
}

// A service order with its vehicle (the customer's vehicle row holds the fleet number), linked
// to the document.
inline void OrdemLigada(TTesteBanco& b, int iCodDanfe, int iCodOS, const QString& sVeiculo, const QString& sPlaca,
                        const QString& sKm, const QString& sFrota)
{
    const int iCtrVec = b.dm->Incrementa(s("TAB_CTR_CLI_VEC"), s("CM_COD_CTR"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_PLC_VEC, CM_FRO_TA, CM_VEC) VALUES (?, ?, ?, ?)"),
          {iCtrVec, sPlaca, sFrota, sVeiculo});
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_KM_OS) "
            "VALUES (?, 'OS', ?, 'OFICINA DO ZE', ?, ?, ?, ?)"),
          {iCodOS, iCodOS, iCtrVec, sVeiculo, sPlaca, sKm});
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
            "VALUES (?, ?, ?, -1, -1, -1)"),
          {b.dm->Incrementa(s("TAB_CTR_DANFE"), s("CM_COD_CTR_DANFE")), iCodDanfe, iCodOS});
}

} // namespace NFeReferenciada
