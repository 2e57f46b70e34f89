#pragma once
// What the service- and consumable-line tests share: an open order to put lines on, the service
// finder's picks, and whether a text was told.
#include "context/Escolha.h"
#include "core/Dinheiro.h"
#include "pickers/PesqServGeral.h"
#include "support/Ambiente.h"

#include <QDialog>
#include <QVariant>

namespace LinhasOsTeste {

// A service picked in the finder: service, quantity as typed, value, supplier (-1 for none).
inline TServicoEscolhido Escolhido(int iCodSv, const char* sQtd, double dValor, int iCodFor = -1)
{
    return {iCodSv, QString::fromUtf8(sQtd), TCentavos::DeReais(dValor), iCodFor};
}

// What the finder answers when it is left after those picks (in list mode every close is OK).
inline Janelas::TResposta RespostaDoBuscador(const QList<TServicoEscolhido>& escolhidos)
{
    return {QDialog::Accepted, QVariant::fromValue(escolhidos)};
}

// An order "EM ABERTO" with no lines, totals or insurer.
inline void OsAberta(TTesteBanco& b, int iCodOs, int iNumOs, const QString& sVeiculo = QString())
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_VEC, CM_VAL_PCS, "
                         "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_SEG, CM_COD_FUN) "
                         "VALUES (%1, 'OS', %2, 'EM ABERTO', 2, '%3', 0, 0, 0, 0, 0, 0, 0, -1)")
              .arg(iCodOs)
              .arg(iNumOs)
              .arg(sVeiculo));
}

inline bool Disse(const TMensagensRoteiro& msg, const QString& texto)
{
    for (const auto& m : msg.ditas)
        if (m.texto == texto)
            return true;
    return false;
}

} // namespace LinhasOsTeste
