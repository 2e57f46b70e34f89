// The discount checks of orders, budgets (services) and sales: the signed-in user's limit, and
// another user who may authorise a larger discount.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QSqlQuery>

namespace {
// The limit is kept with two decimals; a hair of rounding must not refuse an equal percentage.
bool dentroDoLimite(double dLimite, double dPorc)
{
    return dLimite + 1e-9 >= dPorc;
}
} // namespace

int TDMPrincipal::DescontoServicos(double dPorc)
{
    return descontoAutorizado(false, dPorc);
}

int TDMPrincipal::DescontoVendas(double dPorc)
{
    return descontoAutorizado(true, dPorc);
}

int TDMPrincipal::descontoAutorizado(bool bVendas, double dPorc)
{
    IMensagens::TPedidoID pedido;
    pedido.bDescOS = !bVendas;
    pedido.bDescvnd = bVendas;
    pedido.dPerc = dPorc;
    if (iCodLogado <= 0) {
        // Only the built-in user (no user registered yet) goes unchecked.
        if (UsuarioSistema()) {
            sLoginUsado = QStringLiteral("SEM LOGIN");
            return -1;
        }
        // After a logoff nobody answers for the discount: someone who may give it identifies.
        iCodUsado = -1;
        return m_msg.Identifica(*this, pedido) ? iCodUsado : kDescontoRecusado;
    }
    iCodUsado = -1;
    QSqlQuery q(DBAUTO());
    q.prepare(bVendas ? QStringLiteral("SELECT CM_DESC_VND, CM_LOG_USR FROM TAB_CAD_USR WHERE CM_COD_USR = :USR")
                      : QStringLiteral("SELECT CM_DESC_OS, CM_LOG_USR FROM TAB_CAD_USR WHERE CM_COD_USR = :USR"));
    q.bindValue(QStringLiteral(":USR"), iCodLogado);
    Executa(q);
    const bool achou = q.next();
    const double dLimite = achou ? q.value(0).toDouble() : 0;
    if (achou && dentroDoLimite(dLimite, dPorc)) {
        sLoginUsado = q.value(1).toString();
        return iCodLogado;
    }
    m_msg.Aviso(QStringLiteral("O usuário logado só pode dar descontos de até ") + Texto::FormatFloat(QStringLiteral("#0.00"), dLimite)
                    + QStringLiteral("%.") + QStringLiteral("\n")
                    + QStringLiteral("É necessário informar um usuário que possa dar descontos de no mínimo") + QStringLiteral(" ")
                    + Texto::FormatFloat(QStringLiteral("#0.00"), dPorc) + QStringLiteral("%."),
                QStringLiteral("Aviso"));
    if (m_msg.Identifica(*this, pedido))
        return iCodUsado;
    iCodUsado = -1;
    return kDescontoRecusado;
}
