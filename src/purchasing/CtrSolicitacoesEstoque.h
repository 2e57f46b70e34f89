#pragma once
// The stock room's list of part lines of orders and sale lines with stock requests
// (TAB_SOLI_ESTOQUE, one row per status change, the newest the line's status), its filter and the
// request history of one line. Lines deleted from their documents take their requests with them
// (triggers), so they drop out of the list.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

namespace CtrSolicitacoes {

inline const QString kSolicitado = QStringLiteral("SOLICITADO");
inline const QString kEntregue = QStringLiteral("ENTREGUE");
inline const QString kDevolvido = QStringLiteral("DEVOLVIDO");

struct TFiltro {
    QString sSituacao; // empty: every status
    bool bIgnorarPeriodo = true;
    QDate de, ate;
    QString sNumero; // the origin number contains it
};

// One line: CHAVE (the line key), TIPO, NUMERO (origin), QTD, CODIGO, DESCRICAO, SITUACAO and
// DATA (of the newest request), COD_OS, COD_VND (-1 for the other kind).
QList<QVariantMap> Lista(TDMPrincipal& principal, const TFiltro& filtro);
// The requests of a line, oldest first: CM_DATA, CM_TIPO, CM_USR_POR, CM_USR_PARA.
QList<QVariantMap> Historico(TDMPrincipal& principal, int iCodOS, int iCodVnd, int iCodPk);
// Every request of the line deleted; how many.
int Apaga(TDMPrincipal& principal, int iCodOS, int iCodVnd, int iCodPk);

} // namespace CtrSolicitacoes
