#include "orders/SolicitacaoEstoque.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

TSolicitacaoEstoque::TSolicitacaoEstoque(TDMPrincipal& principal, TDados dados) : m_p(principal), m_d(std::move(dados))
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN, CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_DAT_DEM IS NULL "
                                                             "ORDER BY CM_APL_FUN"));
    while (q.next()) {
        const QString n = q.value(1).toString().trimmed();
        if (!n.isEmpty())
            m_funcionarios.append({q.value(0).toInt(), n});
    }
    QSqlQuery l = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_COD_SIS = ? "
                                                             "AND CM_DAT_DEM IS NULL ORDER BY CM_COD_FUN"),
                                {m_p.iCodLogado});
    if (l.next())
        m_logado = l.value(0).toInt();
}

bool TSolicitacaoEstoque::ParaSoEstoque() const { return m_d.sTipo == QLatin1String("SOLICITADO"); }

int TSolicitacaoEstoque::PorInicial() const { return m_d.sTipo == QLatin1String("DEVOLVIDO") ? -1 : m_logado; }

int TSolicitacaoEstoque::ParaInicial() const
{
    if (ParaSoEstoque())
        return kEstoque;
    return m_d.sTipo == QLatin1String("DEVOLVIDO") ? m_logado : -1;
}

QString TSolicitacaoEstoque::nome(int iCod) const
{
    if (iCod == kEstoque)
        return kNomeEstoque;
    for (const TFuncionario& f : m_funcionarios)
        if (f.iCod == iCod)
            return f.sNome;
    return {};
}

QString TSolicitacaoEstoque::Recusa(int iPor, int iPara) const
{
    // Only the entries the lists offer count: a dismissed or unknown key is no choice.
    if (iPor <= 0 || nome(iPor).isEmpty())
        return s("Necessário informar o campo POR.");
    const bool bParaValido = ParaSoEstoque() ? iPara == kEstoque : (iPara >= 1 && !nome(iPara).isEmpty());
    if (!bParaValido)
        return s("Necessário informar o campo PARA.");
    return {};
}

int TSolicitacaoEstoque::Grava(int iPor, int iPara)
{
    const QString recusa = Recusa(iPor, iPara);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Informacao(recusa, s("Informação"));
        return -1;
    }
    const QVariantMap linha{{QStringLiteral("CM_COD_OS"), m_d.iCodOS},
                            {QStringLiteral("CM_COD_VND"), m_d.iCodVnd},
                            {QStringLiteral("CM_COD_PK"), m_d.iCodPk},
                            {QStringLiteral("CM_DATA"), m_p.DataServidor()},
                            {QStringLiteral("CM_TIPO"), m_d.sTipo},
                            {QStringLiteral("CM_COD_USR_POR"), iPor},
                            {QStringLiteral("CM_USR_POR"), nome(iPor)},
                            {QStringLiteral("CM_COD_USR_PARA"), iPara},
                            {QStringLiteral("CM_USR_PARA"), nome(iPara)},
                            {QStringLiteral("CM_NUM_ORIG"), m_d.iNumOrig},
                            {QStringLiteral("CM_TIP_ORIG"), m_d.sTipoOrig}};
    QString erro;
    const int chave = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_SOLI_ESTOQUE"), QStringLiteral("CM_COD_SOLI_ESTOQUE"), linha, &erro);
    if (chave < 1) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), QStringLiteral("Aviso"));
        return -1;
    }
    return chave;
}
