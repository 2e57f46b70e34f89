#include "cash/SelModoCaixa.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

QString TSelModoCaixa::Gravado(TModoOperacaoCaixa modo)
{
    switch (modo) {
    case TModoOperacaoCaixa::Automatico:
        return QStringLiteral("AUTOMATICO");
    case TModoOperacaoCaixa::Manual:
        return QStringLiteral("QUESTIONAR");
    case TModoOperacaoCaixa::SemCaixa:
        return QStringLiteral("SEMCAIXA");
    case TModoOperacaoCaixa::Nenhum:
        break;
    }
    return {};
}

QString TSelModoCaixa::ModoAtual(TDMPrincipal& principal)
{
    return Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_ENV_CAIXA FROM TAB_CON_FIG")).toString().trimmed();
}

bool TSelModoCaixa::Continuar(TModoOperacaoCaixa modo)
{
    if (modo == TModoOperacaoCaixa::Nenhum) {
        m_p.Mensagens().Aviso(s("Selecione o modo de operação do caixa."), kAviso);
        return false;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = :MODO"));
    q.bindValue(QStringLiteral(":MODO"), Gravado(modo));
    Executa(q);
    m_p.AbreCfgGer();
    m_p.bSemCaixa = modo == TModoOperacaoCaixa::SemCaixa;
    m_p.bCaixaAuto = modo == TModoOperacaoCaixa::Automatico;
    m_p.iCodMovCxaAuto = -1;
    if (m_p.bSemCaixa) {
        m_p.iCodCxaAuto = -1;
    } else {
        const QVariant cxa = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_CXA_AUTO FROM TAB_CON_FIG"));
        m_p.iCodCxaAuto = cxa.isNull() ? -1 : cxa.toInt();
    }
    return true;
}
