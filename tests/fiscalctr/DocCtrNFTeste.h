#pragma once
// Documents of the control lists laid straight into the tables: a header of a model, date,
// recipient, number, total, environment, operation, purpose and nature, with its batch row when
// it has a status.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QString>

struct TDocCtrNF {
    QString sModelo = QStringLiteral("55");
    QDate dEmissao = QDate(2026, 12, 10);
    QString sRazao = QStringLiteral("CLIENTE LTDA");
    int iNumero = 1;
    double dTotal = 100.0;
    int iAmbiente = 2;
    int iTipOpe = 1;
    int iFinalidade = 1;
    QString sNatureza = QStringLiteral("VENDA");
    QString sStatus; // empty: no batch row

    // Written with the key given (a new one when 0); the key.
    int Grava(TTesteBanco& b, int iCod = 0) const
    {
        if (iCod <= 0)
            iCod = b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"));
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TIP_AMB, CM_DAT_EMI, CM_RAZ_SOC, "
                "CM_TIP_OPE, CM_FIN_ALD, CM_NAT_OPE, CM_TOT_NF) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?)"),
              {iCod, sModelo, iNumero, iAmbiente, dEmissao, sRazao, iTipOpe, iFinalidade, sNatureza, dTotal});
        if (!sStatus.isEmpty())
            b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
                  {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCod, sStatus});
        return iCod;
    }
};
