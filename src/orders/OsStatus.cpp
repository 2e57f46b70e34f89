// What the status buttons of an order need of the record: its invoice, and the block switch
// ("Bloquear OS" / "Desbloquear OS": a blocked order can only be changed after a user with the
// unblocking right lets it go).
#include "orders/Os.h"

#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"

namespace {
} // namespace

bool TOs::Bloqueada() const
{
    return Texto(QStringLiteral("CM_BLO_QUE")).trimmed() == QLatin1String("S");
}

bool TOs::BloqueiaOS()
{
    sCampoFoco.clear();
    if (!TemOS())
        return false;
    if (NaoSalva()) {
        if (!m_p.Mensagens().Pergunta(s("Antes de bloquear a OS é necessário salva-la. Deseja salvar agora?"), QStringLiteral("Pergunta"))) {
            sCampoFoco = QStringLiteral("EdtPesq");
            return false;
        }
        if (!Salva())
            return false;
    }
    if (!PodeAlterarOS(Codigo()))
        return false;
    if (m_editando) {
        if (!m_p.Mensagens().Pergunta(s("Antes de utilizar este recurso é necessario salvar as alterações OS. Deseja salvar agora?"),
                                      QStringLiteral("Aviso")))
            return false;
        if (!posta(false))
            return false;
    }
    // An order whose flag was never set is not blocked (nothing guards it), so the switch blocks it.
    const QString bloq = Texto(QStringLiteral("CM_BLO_QUE")).trimmed();
    if (bloq.isEmpty() || bloq == QLatin1String("N")) {
        if (!m_p.Mensagens().Pergunta(s("Ao bloquear uma OS, os dados dessa OS não poderão ser alterados até que um usuário com "
                                        "autorização desbloquei a OS.\rDeseja bloquear essa OS?"),
                                      QStringLiteral("Pergunta")))
            return false;
        if (!DefineCampo(QStringLiteral("CM_BLO_QUE"), QStringLiteral("S")) || !posta(false))
            return false;
        m_p.Mensagens().Informacao(s("A OS foi bloqueada."), s("Informação"));
        return true;
    }
    // Unblocking needs screen 80; a user without it (or one who must always identify) may be
    // authorised by another in "Identifique-se".
    if (!m_p.TemAutorizacao(80)) {
        m_p.Mensagens().Informacao(s("Usuário utilizado não tem permissão para desbloquear a OS."), s("Informação"));
        sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    if (!DefineCampo(QStringLiteral("CM_BLO_QUE"), QStringLiteral("N")) || !posta(false))
        return false;
    m_p.Mensagens().Informacao(s("A OS foi desbloqueada."), s("Informação"));
    return true;
}

int TOs::CodigoFatura()
{
    if (!TemOS() || !m_p.TemTabela(QStringLiteral("TAB_ITENS_FATURA")))
        return -1;
    const QVariant f = SqlLinhasOs::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ?"),
                                             {Codigo()});
    return f.isNull() ? -1 : f.toInt();
}

TOs::TBotoesStatus TOs::BotoesDoStatus()
{
    return BotoesStatus(TFrmQuerys1(m_p).PodeReabrir(CodigoFatura()));
}
