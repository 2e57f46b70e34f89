#include "sales/SituacoesVenda.h"

#include "core/Mensagens.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

const QString TSituacoesVenda::kSemSituacao = QStringLiteral("SEM SITUAÇÃO");
const QString TSituacoesVenda::kVendaSendoFeita =
    QStringLiteral("Existe uma VENDA sendo feita. Salve ou cancele essa VENDA antes de utilizar essa função.");

QList<QPair<QString, int>> TSituacoesVenda::Situacoes() const
{
    QList<QPair<QString, int>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), m_bOrcamento ? QStringLiteral("SELECT CM_SITUACAO, CM_COD_SITUACAO FROM TAB_SITUACAO "
                                                                            "WHERE CM_ORC_VND = 'S' ORDER BY CM_COD_SITUACAO")
                                                           : QStringLiteral("SELECT CM_SITUACAO, CM_COD_SITUACAO FROM TAB_SITUACAO WHERE CM_VND = 'S' "
                                                                            "ORDER BY CM_COD_SITUACAO"));
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toInt()});
    return r;
}

bool TSituacoesVenda::PodeUsar()
{
    const QVariant numero =
        m_iCodVnd > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {m_iCodVnd})
                      : QVariant();
    if (!numero.isValid() || numero.isNull()) {
        m_p.Mensagens().Aviso(m_bOrcamento ? QString::fromUtf8("Existe um ORÇAMENTO sendo feito. Salve ou cancele esse ORÇAMENTO antes "
                                                                "de utilizar essa função.")
                                           : kVendaSendoFeita,
                              QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

bool TSituacoesVenda::grava(int iCod, int iCodUsr, const QString& sNomUsr)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = ?, CM_USR_SITUACAO = ?, CM_COD_USR_SITUACAO = ? "
                                               "WHERE CM_COD_VND = ?"),
                                {iCod, sNomUsr.left(150), iCodUsr, m_iCodVnd});
    if (q.numRowsAffected() < 1)
        return false;
    return true;
}

bool TSituacoesVenda::gravaPeloAutorizador(int iCod)
{
    // The user who granted the right answers for the change.
    QSqlQuery u = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                                {m_p.iCodUsado});
    const bool temUsr = u.next();
    return grava(iCod, temUsr ? u.value(0).toInt() : m_p.iCodUsado, temUsr ? u.value(1).toString().trimmed() : m_p.sLogado);
}

bool TSituacoesVenda::Seleciona(const std::function<bool()>& abre)
{
    if (!PodeUsar() || !m_p.TemAutorizacao(kDireito))
        return false;
    m_p.iCodSituacao = -1;
    if (!abre()) {
        m_p.iCodSituacao = -1;
        return false;
    }
    return m_p.iCodSituacao > 0 && gravaPeloAutorizador(m_p.iCodSituacao);
}

bool TSituacoesVenda::Escolhe(const QString& sTexto)
{
    if (!PodeUsar() || !m_p.TemAutorizacao(kDireito))
        return false;
    // Among this kind's situations only, as the box lists them: a label of another kind may bear
    // the same name.
    const QVariant cod = Sql::Primeiro(
        m_p.DBAUTO(),
        m_bOrcamento ? QStringLiteral("SELECT FIRST 1 CM_COD_SITUACAO FROM TAB_SITUACAO WHERE CM_SITUACAO = ? AND CM_ORC_VND = 'S' "
                                      "ORDER BY CM_COD_SITUACAO")
                     : QStringLiteral("SELECT FIRST 1 CM_COD_SITUACAO FROM TAB_SITUACAO WHERE CM_SITUACAO = ? AND CM_VND = 'S' "
                                      "ORDER BY CM_COD_SITUACAO"),
        {sTexto.trimmed()});
    m_p.iCodSituacao = cod.isValid() ? cod.toInt() : 0;
    return gravaPeloAutorizador(m_p.iCodSituacao);
}

bool TSituacoesVenda::Remove()
{
    if (!PodeUsar())
        return false;
    return grava(-1, m_p.iCodLogado, m_p.sLogado);
}

QList<TSituacoesVenda::THistorico> TSituacoesVenda::Historico() const
{
    QList<THistorico> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT IIF(L.CM_COD_SITUACAO > 0, S.CM_SITUACAO, ?), L.CM_NOM_USR, L.CM_DATA, L.CM_HORA "
                                               "FROM TAB_LOG_SITUACAO L LEFT JOIN TAB_SITUACAO S ON S.CM_COD_SITUACAO = L.CM_COD_SITUACAO "
                                               "WHERE L.CM_COD_VND = ? ORDER BY L.CM_DATA DESC, L.CM_HORA DESC, L.CM_COD_LOG DESC"),
                                {kSemSituacao, m_iCodVnd});
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                  q.value(3).toTime().toString(QStringLiteral("HH:mm:ss"))});
    return r;
}
