#pragma once
// The requisition control's list ("CONTROLE DE REQUISICÕES DE PRODUTOS"): the requisitions of
// every document by status, period, number, order and people, every typed value bound.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDMPrincipal;

namespace CtrReqProd {

enum class TSituacao { Todas, EmAberto, Baixadas, Requisitadas };

struct TFiltro {
    TSituacao situacao = TSituacao::Requisitadas;
    QString sNumReq, sNumOs;                         // typed texts
    QString sRequerente, sRetiradaPor, sBaixadaPor; // empty or "Todos": no condition
    bool bIgnorarPeriodo = false;
    bool bDataBaixa = false; // the period on the write-off date instead of the requisition's
    QDate de, ate;
};

inline const QString kTodos = QStringLiteral("Todos");

class TCtrReqProd {
public:
    explicit TCtrReqProd(TDMPrincipal& principal);
    // The rows, newest requisition first, with "Numero" and "Situacao" beside the columns. A
    // number typed wrongly, or an order number no order has, is told and cleared in the filter,
    // and the list is made without it.
    QList<QVariantMap> Filtra(TFiltro& filtro);
    // "Todos" followed by the distinct names of the column, in alphabetical order.
    QStringList Nomes(const QString& sColuna);

private:
    TDMPrincipal& m_p;
};

} // namespace CtrReqProd
