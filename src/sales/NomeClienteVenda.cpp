#include "sales/NomeClienteVenda.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"

QString TNomeClienteVenda::nomeNoCadastro(bool& bAchou) const
{
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                        {m_v.Valor(QStringLiteral("CM_COD_CLI")).toInt()});
    bAchou = nome.isValid();
    return bAchou ? nome.toString().trimmed() : QString();
}

bool TNomeClienteVenda::NomeDiferente() const
{
    if (!m_v.TemVenda())
        return false;
    bool achou = false;
    const QString nome = nomeNoCadastro(achou);
    return achou && nome != m_v.Texto(QStringLiteral("CM_NOM_CLI")).trimmed();
}

bool TNomeClienteVenda::Atualiza()
{
    sCampoFoco.clear();
    const bool semPergunta = bSemPergunta;
    bSemPergunta = false;
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    if (m_v.EmAndamento()) {
        if (!m_p.Mensagens().Pergunta(m_v.TextosPartes().sSalvarAntesNome, kPergunta)) {
            sCampoFoco = QStringLiteral("EdtPesq");
            return false;
        }
        if (!(Salva && Salva()) || m_v.EmAndamento())
            return false;
    }
    if (!m_v.PodeAlterarVenda(m_v.Codigo()) || !m_p.TemAutorizacao(133))
        return false;
    if (!semPergunta && !m_p.Mensagens().Pergunta(m_v.TextosPartes().sPerguntaNome, kPergunta))
        return false;
    try {
        bool achou = false;
        const QString novo = nomeNoCadastro(achou);
        if (!achou) {
            m_p.Mensagens().Aviso(s("Cliente não localizado."), kAviso);
            return false;
        }
        const QString antigo = m_v.Texto(QStringLiteral("CM_NOM_CLI")).trimmed();
        m_p.RegistraLOG(m_v.TextosPartes().sEventoNome + antigo + QStringLiteral(" para:") + novo,
                        m_v.TextosPartes().sTextoLog + QString::number(m_v.Numero()));
        if (m_v.DefineCampo(QStringLiteral("CM_NOM_CLI"), novo) && m_v.Posta())
            return true;
        m_v.DescartaEdicao();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    return false;
}
