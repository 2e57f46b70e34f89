#include "fiscal/preparacao/PrepNFe.h"

#include "core/Mensagens.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/preparacao/RecalculoNFe.h"
#include "fiscal/preparacao/RegrasICMSNFe.h"
#include "fiscal/preparacao/RegrasOutrosNFe.h"
#include "fiscal/preparacao/RegrasPisCofinsNFe.h"
#include "fiscal/preparacao/TotaisNFe.h"
#include "shell/modulo/DMPrincipal.h"

TPrepNFe::TPrepNFe(TDMPrincipal& principal)
    : m_principal(principal),
      m_doc(principal.DBAUTO()),
      m_icms(std::make_unique<TRegrasICMSNFe>(*this)),
      m_pisCofins(std::make_unique<TRegrasPisCofinsNFe>(*this)),
      m_outros(std::make_unique<TRegrasOutrosNFe>(*this)),
      m_recalculo(std::make_unique<TRecalculoNFe>(*this)),
      m_totais(std::make_unique<TTotaisNFe>(*this))
{
}

TPrepNFe::~TPrepNFe() = default;

IMensagens& TPrepNFe::Mensagens()
{
    return m_principal.Mensagens();
}

QSqlDatabase TPrepNFe::Db() const
{
    return m_principal.DBAUTO();
}

QString TPrepNFe::ProblemasEmpresa()
{
    return {};
}

void TPrepNFe::CarregaEmpresa()
{
    const QVariantMap aut = Sql::PrimeiraLinha(Db(), QStringLiteral("SELECT FIRST 1 CM_UF, CM_COD_MUN FROM TAB_CAD_AUT"));
    sUFEmitente = aut.value(QStringLiteral("CM_UF")).toString().trimmed();
    sCodMunEmitente = aut.value(QStringLiteral("CM_COD_MUN")).toString().trimmed();
}

bool TPrepNFe::Abre(int iCodDanfe)
{
    return m_doc.Carrega(iCodDanfe);
}

TRegistroNFe& TPrepNFe::NovoCabecalho()
{
    TRegistroNFe& cab = m_doc.NovoCabecalho();
    cab.Define(QStringLiteral("CM_MOD_ELO"), QStringLiteral("55"));
    cab.Define(QStringLiteral("CM_CALC_PADRAO"), QStringLiteral("S"));
    cab.Define(QStringLiteral("CM_LOC_ENTRG"), QStringLiteral("N"));
    cab.Define(QStringLiteral("CM_LOC_RETIR"), QStringLiteral("N"));
    return cab;
}

bool TPrepNFe::GravaCabecalho()
{
    TRegistroNFe& cab = m_doc.Cabecalho();
    TUnitOfWork uow(Db());
    if (cab.Novo()) {
        const int iCod = m_principal.Incrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE"));
        if (iCod <= 0) {
            Mensagens().Aviso(QString::fromUtf8("Não foi possível criar uma NF-e. Tente novamente."), kAviso);
            return false;
        }
        cab.Define(QStringLiteral("CM_COD_DANFE"), iCod);
        iCodDanfeCriada = iCod;
        cab.Grava();
        if (!bLoteDanfe) {
            auto ref = [&](const char* c) { return cab.Nulo(QString::fromLatin1(c)) ? QVariant(-1) : cab.Valor(QString::fromLatin1(c)); };
            const int iCtr = m_principal.Incrementa(QStringLiteral("TAB_CTR_DANFE"), QStringLiteral("CM_COD_CTR_DANFE"));
            Sql::Consulta(Db(),
                          QStringLiteral("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {iCtr, iCod, ref("CM_COD_OS"), ref("CM_COD_VND"), ref("CM_COD_DEV"), ref("CM_COD_NF")});
        }
    } else {
        cab.Grava();
    }
    uow.Confirma();
    return true;
}

bool TPrepNFe::PodeEditar(const TRegistroNFe*)
{
    return true;
}

TRegistroNFe& TPrepNFe::NovoProduto()
{
    if (!bPermiteInsert)
        throw TErroProgramacao(QString::fromUtf8("linha de NF-e inserida fora de uma operação que a permite"));
    return m_doc.NovaLinha(kLinhaProduto, m_principal.Incrementa(QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE")));
}

TRegistroNFe& TPrepNFe::NovoServico()
{
    if (!bPermiteInsert)
        throw TErroProgramacao(QString::fromUtf8("linha de NF-e inserida fora de uma operação que a permite"));
    return m_doc.NovaLinha(kLinhaServico, m_principal.Incrementa(QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE")));
}

void TPrepNFe::GravaProduto(TRegistroNFe& linha)
{
    if (linha.Novo() && linha.Texto(QStringLiteral("CM_ORI_GEM")).isEmpty())
        m_icms->PreencheOrigemPadrao(linha);
    if (!bNaoRecalcProd) {
        m_recalculo->VerificaICMS(linha);
        if (linha.Texto(QStringLiteral("CM_CALC_AUTO")) == QLatin1String("S"))
            m_recalculo->RecalculaProd(linha);
    }
    linha.Grava();
    PedeRecalculo();
}

void TPrepNFe::GravaServico(TRegistroNFe& linha)
{
    m_recalculo->RecalculaSV(linha);
    linha.Grava();
    PedeRecalculo();
}

void TPrepNFe::PedeRecalculo()
{
    if (m_doc.Cabecalho().Texto(QStringLiteral("CM_CALC_PADRAO")) == QLatin1String("S"))
        m_totais->CalcTotaisNFE();
}

bool TPrepNFe::CarregaPadrao()
{
    bAvisaPadrao = false;
    return Sql::Primeiro(Db(), QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_NFE WHERE CM_TIPO = ?"), {sPadrao}).toInt() > 0;
}
