#include "cash/SelecionarCaixa.h"

#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

void TSelecionarCaixa::Le()
{
    m_linhas.clear();
    // Who opened the register's current day (its newest open day).
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_CXA, C.CM_DES_CXA, C.CM_RES_TRI, U.CM_NOM_USR, U.CM_COD_USR "
                       "FROM TAB_CAD_CXA C "
                       "LEFT JOIN TAB_CAD_USR U ON U.CM_COD_USR = (SELECT FIRST 1 D.CM_COD_USR_ABRE FROM TAB_DIA_CXA D "
                       "  WHERE D.CM_COD_CXA = C.CM_COD_CXA AND D.CM_STA_TUS = ? ORDER BY D.CM_COD_DIA_CXA DESC) "
                       "WHERE C.CM_STA_TUS = 'A' AND COALESCE(C.CM_AUTOMATICO, 'N') <> 'S' ORDER BY C.CM_DES_CXA"),
        {Codigo(TStatusDiaCaixa::Aberto)});
    while (q.next()) {
        TLinhaCaixa l;
        l.iCodCxa = q.value(0).toInt();
        l.sCaixa = q.value(1).toString();
        l.sRestrito = q.value(2).toString().trimmed();
        l.sAbertoPor = q.value(3).toString();
        l.iCodUserAbre = q.value(4).isNull() ? -1 : q.value(4).toInt();
        m_linhas << l;
    }
}

bool TSelecionarCaixa::Seleciona(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum CAIXA ABERTO na grade para ser selecionado. Você pode abrir um CAIXA clicando em: ABRIR "
                                "OUTRO CAIXA."),
                              kAviso);
        return false;
    }
    const TLinhaCaixa& l = m_linhas.at(iLinha);
    if (l.sRestrito == QLatin1String("S") && (l.iCodUserAbre < 0 || l.iCodUserAbre != m_p.iCodLogado)) {
        m_p.Mensagens().Aviso(s("Esse CAIXA foi aberto em modo RESTRITO, portanto, só o usuário que o abriu poderá selecioná-lo."),
                              kAviso);
        return false;
    }
    m_p.iCodCxaSel = l.iCodCxa;
    return true;
}

void TLocCaixa::Le()
{
    m_linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CXA, CM_DES_CXA, CM_RES_TRI, CM_INA_TVO FROM TAB_CAD_CXA "
                                                             "ORDER BY CM_DES_CXA"));
    while (q.next()) {
        TLinhaCaixa l;
        l.iCodCxa = q.value(0).toInt();
        l.sCaixa = q.value(1).toString();
        l.sRestrito = q.value(2).toString().trimmed();
        l.sAtivo = q.value(3).toString().trimmed();
        m_linhas << l;
    }
}

bool TLocCaixa::Seleciona(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_linhas.size())
        return false;
    m_escolha = m_linhas.at(iLinha).iCodCxa;
    return true;
}
