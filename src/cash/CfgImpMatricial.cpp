#include "cash/CfgImpMatricial.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "platform/Plataforma.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

TCfgImpMatricial::TCfgImpMatricial(TDMPrincipal& principal, const QString& sJanela, bool bPadrao)
    : m_p(principal), m_sJanela(sJanela),
      m_nome(bPadrao ? s("TODOS") : NomeConfig(Plataforma::NomeDoComputador())),
      m_linhas(std::make_unique<TCadastro>(
          principal,
          TDefCadastro{s("TAB_CAD_IMP_MTR"), s("CM_COD_IMP_MTR"), {s("CM_JAN_ELA"), s("CM_IMP_SAO"), s("CM_CMH_IMP")},
                       s("CM_JAN_ELA, CM_IMP_SAO"),
                       // One window key, or every key that starts with the prefix (all: an empty one).
                       s("CM_COD_CFG_IMP_MTR = :CFG AND CM_JAN_ELA STARTING WITH :PREFIXO AND "
                         "(CAST(:EXATA AS INTEGER) = 0 OR CM_JAN_ELA = :JANELA)"),
                       {}}))
{
}

TCfgImpMatricial::~TCfgImpMatricial() = default;

QString TCfgImpMatricial::NomeConfig(const QString& sNomeComputador)
{
    return sNomeComputador == QLatin1String("TODOS") ? s("TODOS1") : sNomeComputador;
}

void TCfgImpMatricial::Verifica()
{
    m_cfg = m_p.VerificaCfgImpMatricial(m_nome);
    Abre();
}

bool TCfgImpMatricial::UsaPadrao() const
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_USA_PDR FROM TAB_CFG_IMP_MTR WHERE CM_COD_CFG_IMP_MTR = ?"), {m_cfg})
               .toString()
               .trimmed() == QLatin1String("S");
}

void TCfgImpMatricial::DefineUsaPadrao(bool bPadrao)
{
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CFG_IMP_MTR SET CM_USA_PDR = ? WHERE CM_COD_CFG_IMP_MTR = ?"),
                   {bPadrao ? s("S") : s("N"), m_cfg});
    u.Confirma();
}

void TCfgImpMatricial::MostraTodas(bool bTodas)
{
    m_todas = bTodas;
    Abre();
}

int TCfgImpMatricial::DefineTodas(const QString& sCaminho, bool bVazias)
{
    const QString sLimpo = sCaminho.trimmed();
    if (sLimpo.isEmpty())
        return 0;
    const bool prefixo = m_sJanela == QLatin1String("CAIXA>");
    TUnitOfWork u(m_p.DBAUTO());
    const int n = ExecutaComando(
        m_p.DBAUTO(),
        s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_CFG_IMP_MTR = ? AND CM_JAN_ELA STARTING WITH ? AND "
          "(CAST(? AS INTEGER) = 0 OR CM_JAN_ELA = ?) AND (CAST(? AS INTEGER) = 0 OR TRIM(COALESCE(CM_CMH_IMP, '')) = '')"),
        {sLimpo, m_cfg, m_todas || !prefixo ? s("") : m_sJanela, m_todas || prefixo ? 0 : 1, m_sJanela, bVazias ? 1 : 0});
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this] { Abre(); }, m_p.Mensagens(), QStringLiteral("As impressoras foram gravadas."));
    return n;
}

void TCfgImpMatricial::Abre()
{
    const bool prefixo = m_sJanela == QLatin1String("CAIXA>");
    m_linhas->DefineParametro(s("CFG"), m_cfg);
    m_linhas->DefineParametro(s("PREFIXO"), m_todas || !prefixo ? s("") : m_sJanela);
    m_linhas->DefineParametro(s("EXATA"), m_todas || prefixo ? 0 : 1);
    m_linhas->DefineParametro(s("JANELA"), m_sJanela);
    m_linhas->Abre();
}
