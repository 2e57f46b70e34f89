#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/AliquotasNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

TLinhaRpsNFSe::TLinhaRpsNFSe(TDMPrincipal& principal, const TTabelaRpsNFSe& tabela, IMensagens* mensagens)
    : m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens()), m_tabela(tabela)
{
}

bool TLinhaRpsNFSe::Carrega(int iCodRps)
{
    const QVariantMap r =
        Sql::PrimeiraLinha(m_p.DBAUTO(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_tabela.sTabela, m_tabela.sChave), {iCodRps});
    if (r.isEmpty())
        return false;
    m_rps = r;
    m_iCodRps = iCodRps;
    m_bEditando = false;
    carregada();
    return true;
}

void TLinhaRpsNFSe::Altera(const QString& c, const QVariant& v)
{
    if (m_rps.value(c) == v)
        return;
    m_rps[c] = v;
    m_bEditando = true;
    // A rate or a base typed in is the note's: its ISS follows it.
    if (c == QLatin1String("CM_ALQ_SV") || c == QLatin1String("CM_BC_CALC")) {
        const TCentavos base = TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_BC_CALC")));
        const double alq = m_rps.value(QStringLiteral("CM_ALQ_SV")).toDouble();
        m_rps[QStringLiteral("CM_VAL_ISS")] = alq > 0 && base.Positivo() ? base.Percentual(alq).Reais() : 0.0;
    }
}

QString TLinhaRpsNFSe::Situacao() const { return m_tabela.Texto(Texto(m_tabela.sColuna).trimmed()); }

void TLinhaRpsNFSe::calculaValores(const QVariantMap& cfg, bool bBaseServicos)
{
    auto cent = [&](const char* c) { return TCentavos::DeColuna(m_rps.value(QString::fromLatin1(c))); };
    const TCentavos sv = cent("CM_VAL_SV");
    // The withholdings on what the taker pays, by a taker that withholds, of the RPS's day.
    const TCentavos pago = ValoresPagosNFSe::Pago(sv, cent("CM_VAL_DES_INCOND"), cent("CM_VAL_DES_COND"));
    const bool retem = ValoresPagosNFSe::TomadorRetem(m_p, m_rps.value(QStringLiteral("CM_COD_CLI")).toInt());
    auto alq = [&](const char* c) { return cfg.value(QString::fromLatin1(c)).toDouble(); };
    const ValoresPagosNFSe::TRetencoes ret =
        ValoresPagosNFSe::Retencoes(pago, {alq("CM_ALQ_PIS"), alq("CM_ALQ_COFINS"), alq("CM_ALQ_INSS"), alq("CM_ALQ_IR"), alq("CM_ALQ_CSLL")},
                                    retem, diaDoRps());
    ValoresPagosNFSe::Escreve(m_rps, ret);
    // The ABRASF base: the services less the deductions and the unconditional discount (a
    // conditional one, given on payment, does not lower it).
    const TCentavos base = bBaseServicos ? sv : sv - cent("CM_VAL_DEDU") - cent("CM_VAL_DES_INCOND");
    m_rps[QStringLiteral("CM_BC_CALC")] = base.Reais();
    // The RPS's own rate (the settings' one it was made with, or the one typed over it).
    const QVariant alqRps = m_rps.value(QStringLiteral("CM_ALQ_SV"));
    const double alqIss = alqRps.isNull() || !alqRps.isValid() ? cfg.value(QStringLiteral("CM_ALQ_ISS")).toDouble()
                                                               : alqRps.toDouble();
    m_rps[QStringLiteral("CM_VAL_ISS")] = alqIss > 0 && base.Positivo() ? base.Percentual(alqIss).Reais() : 0.0;
    const TCentavos liq = sv - ret.Soma() - cent("CM_VAL_ISS_RET") - cent("CM_VAL_OUTRAS_RET") - cent("CM_VAL_DES_COND")
                          - cent("CM_VAL_DES_INCOND");
    m_rps[QStringLiteral("CM_VAL_LIQ_NFSE")] = liq.Reais();
}

QDate TLinhaRpsNFSe::diaDoRps() const
{
    return ValoresPagosNFSe::DiaDoRps(m_p, m_rps.value(QStringLiteral("CM_DAT_EMI")));
}

bool TLinhaRpsNFSe::recusaDoEnvio()
{
    QString r = OrdemRpsZv::RecusaOrdemCancelada(m_p, m_rps.value(QStringLiteral("CM_COD_OS")).toInt());
    if (r.isEmpty())
        r = ValoresPagosNFSe::RecusaPisCofinsExtintos(m_rps, diaDoRps());
    if (r.isEmpty())
        return false;
    m_msg.Aviso(r, kAviso);
    return true;
}

bool TLinhaRpsNFSe::grava(const TGravacaoRpsNFSe& g)
{
    if (!m_bEditando)
        return true;
    // A rate typed over in the preparation is held to the same rule as the settings' one.
    if (const QString r = AliquotasNFSe::RecusaDaLinha(m_rps, g.novas + g.editaveis); !r.isEmpty()) {
        m_msg.Aviso(r, kAviso);
        return false;
    }
    try {
        if (m_iCodRps <= 0) {
            QVariantMap linha;
            for (const QString& c : g.novas + g.editaveis)
                linha[c] = m_rps.value(c);
            QString erro;
            const int chave = m_p.InsereLinhaIncrementa(m_tabela.sTabela, m_tabela.sChave, linha, &erro);
            if (chave <= 0) {
                // A lost connection is told as such in every family (it says to repeat once the
                // program reconnects); otherwise the engine's reason where the family shows it.
                if (!erro.isEmpty() && TUnitOfWork::ConexaoPerdida(TErroBanco(erro)))
                    m_msg.Aviso(erro, kAviso);
                else
                    m_msg.Aviso(s("Não foi possível salvar o registro. Tente novamente.")
                                    + (g.bMotivoInsercao && !erro.isEmpty() ? s("\n") + erro : QString()),
                                kAviso);
                return false;
            }
            return Carrega(chave);
        }
        TMudancaRpsNFSe edicao = MudancaRpsNFSe::Edicao(g.de, g.editaveis, m_rps);
        edicao.sCondicao = g.sCondicao;
        edicao.valoresCondicao = g.valoresCondicao;
        TUnitOfWork u(m_p.DBAUTO());
        if (MudancaRpsNFSe::Muda(m_p.DBAUTO(), m_tabela, m_iCodRps, edicao) != 1) {
            m_msg.Aviso(DesfechoEnvioNFSe::EdicaoRecusada(m_p.DBAUTO(), m_tabela, m_iCodRps, g.sRecusa), kAviso);
            Carrega(m_iCodRps);
            return false;
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    m_bEditando = false;
    return true;
}

bool TLinhaRpsNFSe::gravaPreparadoAbrasf(const QStringList& editaveis, bool bMotivoInsercao)
{
    if (!m_bEditando)
        return true;
    if (Texto(QStringLiteral("CM_DISCR_SV")).size() > 150) {
        m_msg.Aviso(s("A discriminação dos serviços pode ter no máximo 150 caracteres."), kAviso);
        return false;
    }
    TGravacaoRpsNFSe g;
    g.novas = {QStringLiteral("CM_SITU_RPS"), QStringLiteral("CM_STA_TUS"), QStringLiteral("CM_COD_OS"), QStringLiteral("CM_COD_CLI"),
               QStringLiteral("CM_RAZ_SOC")};
    g.editaveis = editaveis;
    g.de = {m_tabela.Codigo(TSituacaoRps::Preparado)};
    g.bMotivoInsercao = bMotivoInsercao;
    return grava(g);
}
