#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/NumeraRps.h"

#include <QDir>
#include <QFile>

namespace FamiliasSimplesNFSe {

QString Sem(QString t, const QString& fora)
{
    for (const QChar c : fora)
        t.remove(c);
    return t;
}

QString Numero(double d)
{
    QString t = QString::number(TCentavos::DeReais(d).Reais(), 'f', 2);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NomeSeguro(const QString& sNome)
{
    QString r;
    for (const QChar c : sNome)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            r += c;
    return r;
}

void CopiaTeste(const QString& sNome, const QByteArray& conteudo)
{
    const QString pasta = Instalacao::Config(QStringLiteral("NFSe/PastaTeste")).toString().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists())
        return;
    QFile f(QDir(pasta).filePath(sNome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

} // namespace FamiliasSimplesNFSe

TPrepNFSeFamilia::TPrepNFSeFamilia(TDMPrincipal& principal, const TRpsFamiliaNFSe& familia, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, familia.tabela, mensagens), m_f(familia)
{
}

QVariantMap TPrepNFSeFamilia::Cfg() const { return TCfgNFSeFamilia::Le(m_p, m_f.sTabelaCfg); }

bool TPrepNFSeFamilia::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    novaLinha();
    NovoRps();
    calcula();
    m_bEditando = true;
    return true;
}

void TPrepNFSeFamilia::novaLinha()
{
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[m_tabela.sColuna] = m_tabela.Codigo(TSituacaoRps::Preparado);
    m_rps[QStringLiteral("CM_STA_TUS")] = QStringLiteral("N");
    m_rps[QStringLiteral("CM_COD_OS")] = iCodOs;
    m_rps[QStringLiteral("CM_COD_CLI")] = iCodCli;
    m_rps[QStringLiteral("CM_RAZ_SOC")] =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString();
    m_rps[QStringLiteral("CM_VAL_SV")] = TCentavos::DeReais(dTotSv).Reais();
    for (const char* c : {"CM_VAL_DEDU", "CM_VAL_ISS_RET", "CM_VAL_OUTRAS_RET", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND"})
        m_rps[QString::fromLatin1(c)] = 0.0;
    m_rps[QStringLiteral("CM_ALQ_SV")] = Cfg().value(QStringLiteral("CM_ALQ_ISS")).toDouble();
}

void TPrepNFSeFamilia::calcula() { calculaValores(Cfg(), m_f.bBaseServicos); }

bool TPrepNFSeFamilia::Salva() { return gravaPreparadoAbrasf(m_f.editaveis, true); }

void TPrepNFSeFamilia::Cancela()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    else
        Abre(-1);
}

QString TPrepNFSeFamilia::Municipio(const QString& sCodigo) const
{
    const QString cod = sCodigo.isEmpty() ? Texto(QStringLiteral("CM_COD_MUN")).trimmed() : sCodigo.trimmed();
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {cod}).toString();
}

bool TPrepNFSeFamilia::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(msg()))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, m_tabela, m_iCodRps, msg())) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        msg().Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_iCodRps = -1;
    return true;
}

void TPrepNFSeFamilia::LocalDoServico(bool bTomador)
{
    const QString mun =
        bTomador ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Campo(QStringLiteral("CM_COD_CLI"))})
                       .toString()
                 : Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString();
    Altera(QStringLiteral("CM_COD_MUN"), mun.trimmed());
    Salva();
}

bool TPrepNFSeFamilia::numera(const QStringList& colunasNumero)
{
    TNumeracaoRpsNFSe n{QLatin1String(m_f.sTabelaCfg), QStringLiteral("CM_COD_CFG_NFSE"), m_tabela.sTabela, m_tabela.sChave, colunasNumero};
    try {
        switch (NumeraRps(m_p, n, m_iCodRps)) {
        case TNumeroRps::SemContador:
            msg().Aviso(s("Não foi possível numerar o RPS. Tente novamente."), kAviso);
            return false;
        case TNumeroRps::NumeradoEmOutra:
            // Its number stands and this one is not taken.
            return Carrega(m_iCodRps) && !Texto(QStringLiteral("CM_NUM_RPS")).trimmed().isEmpty();
        case TNumeroRps::Numerado:
            break;
        }
    } catch (const TErroBanco& e) {
        msg().Aviso(e.Mensagem(), kAviso);
        return false;
    }
    return Carrega(m_iCodRps);
}

bool TPrepNFSeFamilia::muda(TTransicaoRpsNFSe t)
{
    return MudancaRpsNFSe::GravaPassagem(m_p, m_tabela, m_iCodRps, t);
}
