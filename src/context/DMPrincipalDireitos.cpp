// Rights checks: a screen code per guarded action, the user's rows of TAB_CAD_PER, and the
// identification of another user who authorises one action. Rights are read at every call, so a
// change in the access-control windows takes effect without a new logon.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "core/Mensagens.h"

#include <QSqlQuery>

namespace {
// A user who holds this screen must identify for every guarded action.
constexpr int kPedirSenhaPermissoesGerais = 56;
} // namespace

int TDMPrincipal::PermissaoUsuario(int iUsuario, int iCodTel)
{
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_PER_USR FROM TAB_CAD_PER WHERE CM_COD_USR = :USR AND CM_COD_TEL = :TEL "
                             "ORDER BY CM_COD_PER"));
    q.bindValue(QStringLiteral(":USR"), iUsuario);
    q.bindValue(QStringLiteral(":TEL"), iCodTel);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

bool TDMPrincipal::TemUsuarios()
{
    QSqlQuery q(DBAUTO());
    Executa(q, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR > 0"));
    return q.next() && q.value(0).toInt() > 0;
}

bool TDMPrincipal::UsuarioSistema()
{
    return iCodLogado == -1 && !TemUsuarios();
}

bool TDMPrincipal::TemAutorizacao(int iCodTel)
{
    iCodUsado = -1;
    // Nobody but the built-in user goes unchecked; after a logoff no one is signed in and the
    // action is refused.
    if (iCodLogado <= 0)
        return UsuarioSistema();
    if (PermissaoUsuario(iCodLogado, iCodTel) == 0 && PermissaoUsuario(iCodLogado, kPedirSenhaPermissoesGerais) != 0) {
        iCodUsado = iCodLogado;
        return true;
    }
    IMensagens::TPedidoID pedido;
    pedido.iCodTel = iCodTel;
    if (m_msg.Identifica(*this, pedido))
        return true;
    iCodUsado = -1;
    return false;
}

bool TDMPrincipal::TemAutorizacaoAcesso(int iCodTel)
{
    if (iCodLogado <= 0)
        return UsuarioSistema();
    return PermissaoUsuario(iCodLogado, iCodTel) == 0;
}

int TDMPrincipal::PermissoesAba(int iUsuario, const QString& sAba)
{
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(DISTINCT P.CM_COD_TEL) FROM TAB_CAD_PER P "
                             "JOIN TAB_CAD_TEL T ON T.CM_COD_TEL = P.CM_COD_TEL "
                             "WHERE P.CM_COD_USR = :USR AND COALESCE(P.CM_PER_USR, 0) = 0 AND T.CM_ABA = :ABA"));
    q.bindValue(QStringLiteral(":USR"), iUsuario);
    q.bindValue(QStringLiteral(":ABA"), sAba);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

const QList<TDMPrincipal::TAbaPrincipal>& TDMPrincipal::AbasPrincipais()
{
    static const QList<TAbaPrincipal> abas{
        {QStringLiteral("Cliente"), QStringLiteral("CLI")},
        {QStringLiteral("Vendas"), QStringLiteral("VND")},
        {QStringLiteral("Oficina"), QStringLiteral("OFC")},
        {QStringLiteral("Caixa"), QStringLiteral("CXA")},
        {QStringLiteral("Produtos"), QStringLiteral("PRO")},
        {QStringLiteral("Profissionais"), QStringLiteral("FUN")},
        {QStringLiteral("Fornecedores"), QStringLiteral("FOR")},
        {QStringLiteral("Financeiro"), QStringLiteral("FIN")},
        {QStringLiteral("Administração"), QStringLiteral("ADM")},
        {QStringLiteral("Favoritos"), QString()},
    };
    return abas;
}

QList<bool> TDMPrincipal::DesativaAbas(int iUsuario)
{
    QList<bool> visiveis;
    for (const TAbaPrincipal& aba : AbasPrincipais())
        visiveis << (aba.codigo.isEmpty() || PermissoesAba(iUsuario, aba.codigo) > 0);
    return visiveis;
}
