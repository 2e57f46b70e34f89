#pragma once
// The long cash history the cash benchmarks measure on, loaded by the engine itself: registers
// 1001 on, closed cash days of a fixed number of movements each (one register's day a calendar
// day, the registers in turn) from 2024-01-01 on, every kind of movement.
#include "Carga.h"

#include <QSqlDatabase>
#include <QString>
#include <QTextStream>

inline bool CarregaHistoricoCaixa(QSqlDatabase& db, QTextStream& saida, int nDias, int nMovimentosDia, int nCaixas)
{
    // Day d belongs to register MOD(d, caixas) + 1 and to the calendar day d - 1 days after
    // 2024-01-01; movement m of the day every 20 seconds from 08:00, its kind by m mod 12.
    return ExecutaCarga(db, saida, "TAB_CAD_CXA",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= %1) DO BEGIN "
                                       "INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) "
                                       "VALUES (1000 + :C, 'CAIXA ' || :C, 'F', 'A'); C = C + 1; END END")
                            .arg(nCaixas))
           && ExecutaCarga(
               db, saida, "TAB_DIA_CXA and TAB_MOVIMENTO_CAIXA",
               QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE M INTEGER; DECLARE K INTEGER = 1; "
                              "DECLARE CXA INTEGER; DECLARE DIA DATE; BEGIN WHILE (D <= %1) DO BEGIN "
                              "CXA = 1000 + MOD(D, %3) + 1; DIA = DATEADD(D - 1 DAY TO DATE '2024-01-01'); "
                              "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
                              "VALUES (:D, :CXA, :DIA, 'FECHADO', 200); "
                              "M = 1; WHILE (M <= %2) DO BEGIN "
                              "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                              "CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (:K, :CXA, :D, "
                              "DATEADD(:M * 20 SECOND TO DATEADD(8 HOUR TO CAST(:DIA AS TIMESTAMP))), "
                              "DECODE(MOD(:M, 12), 0, 'DTR', 1, 'SDIN', 2, 'CAR', 3, 'CHQ', 4, 'BLT', 5, 'DEP', 6, 'SCAR', "
                              "7, 'REF', 8, 'PRV', 9, 'SBLT', 'DIN'), 10 + MOD(:M * 37, 300), -1, 'SISTEMA', :K, :K, ''); "
                              "K = K + 1; M = M + 1; END D = D + 1; END END")
                   .arg(nDias)
                   .arg(nMovimentosDia)
                   .arg(nCaixas));
}
