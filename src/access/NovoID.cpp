/*
 * Decides whether a second user may authorise one requested action. Typed credentials go through
 * TLogin and a finger sample through the reader, and both paths end in autoriza with the matching
 * user record. An empty string means granted, and only then is the authorising user written to the
 * shared TDMPrincipal.
 */
#include "access/NovoID.h"

#include "access/Login.h"
#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

namespace {
// "#0.00%" with the comma decimal.
QString percentualNovoID(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}
} // namespace

bool TNovoID::FechaDeImediato()
{
    return m_p.UsuarioSistema();
}

QString TNovoID::Confere(const QString& login, const QString& senha)
{
    QString aviso;
    const QSqlRecord r = TLogin(m_p).Confere(login, senha, aviso);
    return r.isEmpty() ? aviso : autoriza(r);
}

QString TNovoID::ConfereDigital(const QByteArray& amostra)
{
    if (!m_leitor || amostra.isEmpty())
        return QStringLiteral("Acesso negado.");
    QSqlQuery q(m_p.DBAUTO());
    // Ordering by code fixes the order in which templates are tried, so if two match, the lower
    // user code is used.
    Executa(q, QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND, CM_DIG_TAL FROM TAB_CAD_USR "
                              "WHERE CM_COD_USR > 0 AND CM_DIG_TAL IS NOT NULL ORDER BY CM_COD_USR"));
    while (q.next()) {
        if (m_leitor->Verifica(amostra, q.value(QStringLiteral("CM_DIG_TAL")).toByteArray()))
            return autoriza(q.record());
    }
    return QStringLiteral("Acesso negado.");
}

QString TNovoID::autoriza(const QSqlRecord& usuario)
{
    const int codigo = usuario.value(QStringLiteral("CM_COD_USR")).toInt();
    const bool desconto = m_pedido.bDescOS || m_pedido.bDescvnd;
    // A discount request is judged by the limit alone; the right to the screen code is checked
    // only for other requests.
    if (desconto) {
        // With both flags set the service limit applies. For a limit of 10.00, a request of 10.00
        // passes and 10.01 is refused.
        const double limite = usuario.value(m_pedido.bDescOS ? QStringLiteral("CM_DESC_OS") : QStringLiteral("CM_DESC_VND")).toDouble();
        // The limit is kept with two decimals; a hair of rounding must not refuse an equal one.
        if (limite + 1e-9 < m_pedido.dPerc)
            return QStringLiteral("Usuário selecionado só pode dar ") + percentualNovoID(limite) + QStringLiteral(" desconto. ")
                   + QStringLiteral("Necessário usuário com permissão de dar no mínimo ") + percentualNovoID(m_pedido.dPerc)
                   + QStringLiteral(" desconto.");
    } else if (m_p.PermissaoUsuario(codigo, m_pedido.iCodTel) != 0) {
        return QStringLiteral("Usuário selecionado não possui autorização para essa função. Utilize o LOGIN e SENHA "
                              "de um usuário que possua essa autorização.");
    }
    m_p.iCodUsado = codigo;
    if (desconto)
        m_p.sLoginUsado = usuario.value(QStringLiteral("CM_LOG_USR")).toString();
    return {};
}
