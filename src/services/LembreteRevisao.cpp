#include "services/LembreteRevisao.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

TLembreteRevisao::TLembreteRevisao(TDMPrincipal& principal, int iCodOs) : m_p(principal), m_iCodOs(iCodOs) {}

QList<TLembreteRevisao::TLinha> TLembreteRevisao::Produtos()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_POS, CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_LMB_REV, CM_LMB_ADO, "
                                               "CM_VAL_UNI, CM_VAL_TOT FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                                {m_iCodOs});
    QList<TLinha> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                  q.value(5).toInt(), q.value(6).toString().trimmed() == QLatin1String("S"), q.value(7).toDouble(),
                  q.value(8).toDouble()});
    return r;
}

QList<TLembreteRevisao::TLinha> TLembreteRevisao::Servicos()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_SOS, CM_QTD_SV, CM_COD_SVS, CM_DES_SOS, CM_LMB_REV, CM_LMB_ADO, CM_VAL_SVS, "
                                               "CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
                                {m_iCodOs});
    QList<TLinha> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), QString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toInt(), q.value(5).toString().trimmed() == QLatin1String("S"), q.value(6).toDouble(),
                  q.value(7).toDouble()});
    return r;
}

bool TLembreteRevisao::OfereceCadastro()
{
    const QVariantList k{m_iCodOs, m_iCodOs};
    const int linhas = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?) + "
                                                    "(SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ?) FROM RDB$DATABASE"),
                                     k)
                           .toInt();
    const int comDias = Sql::Primeiro(m_p.DBAUTO(),
                                      QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_LMB_REV > 0) + "
                                                     "(SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_LMB_REV > 0) "
                                                     "FROM RDB$DATABASE"),
                                      k)
                            .toInt();
    return linhas > 0 && comDias == 0;
}

void TLembreteRevisao::Grava(bool bServico, int iChave, int iDias, bool bRevisado)
{
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(),
                   bServico ? QStringLiteral("UPDATE TAB_SVC_OS SET CM_LMB_REV = ?, CM_LMB_ADO = ? WHERE CM_COD_SOS = ? AND CM_COD_OS = ?")
                            : QStringLiteral("UPDATE TAB_PEC_OS SET CM_LMB_REV = ?, CM_LMB_ADO = ? WHERE CM_COD_POS = ? AND CM_COD_OS = ?"),
                   {qMax(0, iDias), bRevisado ? QStringLiteral("S") : QStringLiteral("N"), iChave, m_iCodOs});
    u.Confirma();
}

void TLembreteRevisao::CarregaValores()
{
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PEC_OS L SET CM_LMB_REV = COALESCE((SELECT P.CM_LMB_REV FROM TAB_CAD_PROD P "
                                  "WHERE P.CM_COD_EST = L.CM_COD_EST), 0), CM_LMB_ADO = COALESCE(NULLIF(TRIM(CM_LMB_ADO), ''), 'N') "
                                  "WHERE L.CM_COD_OS = ? AND L.CM_COD_EST > 0"),
                   {m_iCodOs});
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_SVC_OS L SET CM_LMB_REV = COALESCE((SELECT S.CM_LMB_REV FROM TAB_CAD_SV S "
                                  "WHERE S.CM_COD_SV = L.CM_COD_SV), 0), CM_LMB_ADO = COALESCE(NULLIF(TRIM(CM_LMB_ADO), ''), 'N') "
                                  "WHERE L.CM_COD_OS = ? AND L.CM_COD_SV > 0"),
                   {m_iCodOs});
    u.Confirma();
}
