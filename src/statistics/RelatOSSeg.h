#pragma once
// "RELATÓRIO DE OS x SEGURADORA": the service orders that carry an insurer (all insurers or one)
// in a period by entry or exit date, optionally of one situation, in the chosen order; the
// totals are the sums of the orders listed; and an order's products and services charged to
// the insurer.
#include "core/Dinheiro.h"
#include "statistics/RelatEst.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

namespace RelatOSSeg {

enum class TOrdem { Entrada, Saida, Cliente, NumOs, Veiculo };

struct TFiltro {
    int iCodSeg = 0;   // 0: every insurer
    QString sSituacao; // empty or "TODAS": every situation
    bool bSaida = false;
    QDate de, ate;
    TOrdem ordem = TOrdem::Entrada;
};

// The grid's columns lead the query: CM_NUM_OS, CM_VEC, CM_FAB_VEC, CM_PLC_VEC, CM_APO_LIC,
// CM_SINS_TRO, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_TOT, CM_FRAN_QUIA, CM_TOT_SEG, CM_NUM_NFE,
// CM_NOM_CLI, CM_OBS_IMP, CM_VAL_PCS, CM_VAL_SVS; then CM_DES_PC, CM_DES_SV, CM_VAL_DES,
// CM_COD_OS.
inline constexpr int kColunasGrade = 16;
RelatEst::TConsulta Consulta(TDMPrincipal& principal, const TFiltro& f);

struct TTotais {
    int iQtd = 0;
    TCentavos produtos, servicos, subtotal, descontos, geral, franquia, seguradora;
};
// The totals of the rows a query gave.
TTotais Totais(const QList<QVariantMap>& linhas);

// "TODAS" and the situations offered for service orders.
QStringList Situacoes(TDMPrincipal& principal);
// The insurer's name, "TODOS" for 0.
QString NomeSeguradora(TDMPrincipal& principal, int iCodSeg);

// The order's lines charged to the insurer.
RelatEst::TConsulta Produtos(int iCodOs);
RelatEst::TConsulta Servicos(int iCodOs);

} // namespace RelatOSSeg
