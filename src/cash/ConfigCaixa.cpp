#include "cash/ConfigCaixa.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>

TConfigCaixa::TConfigCaixa(TDMPrincipal& principal)
    : m_p(principal),
      m_linhas(std::make_unique<TCadastro>(
          principal, TDefCadastro{s("TAB_CTR_IMP_CAIXA"), s("CM_COD_CTR_IMP_CAIXA"),
                                  {s("CM_COD_IMP_CAIXA"), s("CM_OPCAO"), s("CM_MOD_ELO_IMP"), s("CM_QTD_COPIAS"),
                                   s("CM_COD_CFG_EXT")},
                                  s("CM_COD_IMP_CAIXA"),
                                  s("CM_COD_CFG_CAIXA = :CFG"),
                                  {{s("CFG"), -1}}}))
{
    m_linhas->PerguntaFechar = s("Deseja salvar as alterações na configuração do caixa?");
    m_linhas->AntesDeSalvar = [](TCadastro& c) {
        const QVariant ext = c.Valor(s("CM_COD_CFG_EXT"));
        return VerificaLinha(c.Valor(s("CM_MOD_ELO_IMP")).toString().trimmed(), ext.isNull() ? -1 : ext.toInt(),
                             c.Valor(s("CM_QTD_COPIAS")).toInt());
    };
}

TConfigCaixa::~TConfigCaixa() = default;

void TConfigCaixa::Verifica()
{
    TUnitOfWork u(m_p.DBAUTO());
    m_cfg = m_p.VerificaConfigCaixaPC(&m_pc, &m_padrao);
    m_p.VerificaImpressoesCaixa(m_cfg);
    u.Confirma();
}

QString TConfigCaixa::TituloGrupo() const
{
    return m_padrao ? s("IMPRESSÕES DO CAIXA (PADRÃO)") : s("IMPRESSÕES DO CAIXA (DESSE COMPUTADOR)");
}

void TConfigCaixa::DefinePadrao(bool bPadrao)
{
    TUnitOfWork u(m_p.DBAUTO());
    m_p.VerificaConfigCaixaPC(&m_pc);
    ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CFG_PC_CAIXA SET CM_USA_PDR = ? WHERE CM_COD_CFG_PC_CAIXA = ?"),
                   {bPadrao ? s("S") : s("N"), m_pc});
    m_cfg = m_p.VerificaConfigCaixaPC(&m_pc, &m_padrao);
    m_p.VerificaImpressoesCaixa(m_cfg);
    u.Confirma();
}

void TConfigCaixa::DefineTodasOpcao(const QString& sOpcao)
{
    // Every option addresses the configuration in force by its own key, "PADRÃO" included.
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = ? WHERE CM_COD_CFG_CAIXA = ?"), {sOpcao, m_cfg});
    u.Confirma();
}

void TConfigCaixa::DefineTodosModelo(const QString& sModelo)
{
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CTR_IMP_CAIXA SET CM_MOD_ELO_IMP = ? WHERE CM_COD_CFG_CAIXA = ?"),
                   {sModelo, m_cfg});
    u.Confirma();
}

QString TConfigCaixa::ImpNFCe() const
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_IMP_NFCE FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?"), {m_cfg})
        .toString()
        .trimmed();
}

QString TConfigCaixa::ImpSAT() const
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_IMP_SAT FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?"), {m_cfg})
        .toString()
        .trimmed();
}

void TConfigCaixa::defineColunaPC(const char* sColuna, const QString& sValor)
{
    // The column name is one of the two fixed ones below, never an outside value.
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(),
                   s("UPDATE TAB_CFG_PC_CAIXA SET %1 = ? WHERE CM_COD_CFG_PC_CAIXA = ?").arg(QLatin1String(sColuna)),
                   {sValor, m_cfg});
    u.Confirma();
}

void TConfigCaixa::DefineNFCe(const QString& sOpcao)
{
    defineColunaPC("CM_IMP_NFCE", sOpcao);
}

void TConfigCaixa::DefineSAT(const QString& sOpcao)
{
    defineColunaPC("CM_IMP_SAT", sOpcao);
}

void TConfigCaixa::Abre()
{
    m_linhas->DefineParametro(s("CFG"), m_cfg);
    m_linhas->Abre();
}

QString TConfigCaixa::VerificaLinha(const QString& sModelo, int iCfgExt, int iCopias)
{
    if (sModelo == QLatin1String("BEMATECH") && iCfgExt < 1)
        return s("Quando o modelo de impressão for BEMATECH será necessário informar a configuração BEMATECH.");
    if (iCopias < 1)
        return s("A quantidade de cópias deve ser maior que zero.");
    return {};
}

QList<TItemEscolha> TConfigCaixa::Opcoes()
{
    return {{s("IMP"), s("Sempre imprimir"), {}}, {s("PERG"), s("Perguntar"), {}}, {s("NIMP"), s("Não imprimir"), {}}};
}

QList<TItemEscolha> TConfigCaixa::Modelos()
{
    return {{s("TINTA"), s("Jato de tinta/Laser"), {}}, {s("BOB56"), s("Bobina 56mm"), {}},
            {s("BOB75"), s("Bobina 75mm"), {}},         {s("BOB80"), s("Bobina 80mm"), {}},
            {s("BOB89"), s("Bobina 89mm"), {}},         {s("BEMATECH"), s("Bematech"), {}},
            {s("DARUMA"), s("Daruma"), {}}};
}

QList<TItemEscolha> TConfigCaixa::Impressoes() const
{
    QList<TItemEscolha> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_IMP_CAIXA, CM_DES_CRI FROM TAB_IMP_CAIXA ORDER BY CM_COD_IMP_CAIXA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), {}});
    return r;
}

QList<TItemEscolha> TConfigCaixa::ConfigsBematech() const
{
    QList<TItemEscolha> r{{-1, s("NÃO SELECIONADA"), {}}};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_COD_CFG_IMP_MP, CM_NOME_CFG FROM TAB_CFG_IMP_MP ORDER BY CM_NOME_CFG"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), {}});
    return r;
}
