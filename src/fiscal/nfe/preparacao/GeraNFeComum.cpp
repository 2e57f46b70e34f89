#include "fiscal/nfe/preparacao/GeraNFeComum.h"

#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace GeraNFeComum {

namespace {

QString colGeraNFeComum(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

QString textoProgressoGeraNFeComum(int iLinha, int iTotal)
{
    return QStringLiteral("Gerando...(%1/%2)").arg(iLinha).arg(iTotal);
}

// The company's CM_REG_TRI of the normal regime.
constexpr int kRegimeNormalGeraNFeComum = 3;

void repintaGeraNFeComum()
{
    // The wait window repaints; what the user types waits for the document.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TConfigLinhas LeConfigLinhas(const QSqlDatabase& db)
{
    TConfigLinhas cfg;
    // A multiplier that cannot be read (none, not above 0, or the row unreadable) leaves the
    // plain running number.
    try {
        const QVariantMap r = Sql::PrimeiraLinha(db, QStringLiteral("SELECT FIRST 1 CM_MULTI_NUM_ITEM, CM_ZERO_NCM FROM TAB_NFE_CFG ORDER BY CM_COD_CFG"));
        bool ok = false;
        const int iMulti = r.value(colGeraNFeComum("CM_MULTI_NUM_ITEM")).toInt(&ok);
        cfg.iMultiplicador = ok && iMulti > 0 ? iMulti : 0;
        cfg.bZeraNCM = r.value(colGeraNFeComum("CM_ZERO_NCM")).toString().trimmed() == QLatin1String("S");
    } catch (const TErroBanco&) {
        cfg = TConfigLinhas();
    }
    return cfg;
}

QString NumeroItem(TPrepNFe& prep, const TConfigLinhas& cfg)
{
    const int iItem = cfg.iMultiplicador > 0 ? cfg.iMultiplicador * prep.iItemPed : prep.iItemPed;
    ++prep.iItemPed;
    return QString::number(iItem);
}

void CopiaColunas(TRegistroNFe& linha, const QVariantMap& origem, std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    for (const auto& [destino, fonte] : colunas)
        linha.Define(colGeraNFeComum(destino), origem.value(colGeraNFeComum(fonte)));
}

QString CestDoProduto(TPrepNFe& prep, const QVariantMap& produto) { return CestDoProduto(prep.Principal(), produto); }

QString CestDoProduto(TDMPrincipal& principal, const QVariantMap& produto)
{
    const QString sCest = produto.value(colGeraNFeComum("CM_CEST")).toString().trimmed();
    const QString sNCM = produto.value(colGeraNFeComum("CM_NCM")).toString().trimmed();
    if (!sCest.isEmpty() || sNCM.isEmpty())
        return sCest;
    // Never a choice to make while the document is being made.
    if (!principal.DM1)
        principal.DM1 = new TFrmQuerys1(principal, &principal);
    const bool bEscolhia = principal.DM1->bEscolhe;
    principal.DM1->bEscolhe = false;
    const auto volta = qScopeGuard([&] { principal.DM1->bEscolhe = bEscolhia; });
    return principal.DM1->DevolveCest(sNCM);
}

TRegistroNFe& Linha(TPrepNFe& prep, const QString& sTipo, int iChave)
{
    auto& lista = sTipo == kLinhaServico ? prep.Documento().Servicos() : prep.Documento().Produtos();
    for (TRegistroNFe& r : lista)
        if (r.Chave() == iChave)
            return r;
    throw TErroProgramacao(QStringLiteral("linha %1 da NF-e não está no documento").arg(iChave));
}

void CompletaProduto(TPrepNFe& prep, int iChave, const TConfigLinhas& cfg, const QString& sNumeroItem)
{
    const auto linha = [&]() -> TRegistroNFe& { return Linha(prep, kLinhaProduto, iChave); };
    const auto semRecalculo = qScopeGuard([&] { prep.bNaoRecalcProd = false; });
    if (cfg.bZeraNCM && linha().Texto(colGeraNFeComum("CM_NCM")).trimmed().isEmpty()) {
        linha().Define(colGeraNFeComum("CM_NCM"), QStringLiteral("00"));
        prep.bNaoRecalcProd = true;
        prep.GravaProduto(linha());
    }

    const bool bNFCe = prep.Documento().NFCe();
    prep.bNaoRecalcProd = true;
    if (!sNumeroItem.isEmpty())
        linha().Define(colGeraNFeComum("CM_NUM_ITE_PED"), sNumeroItem);
    prep.PisCofins().PreenchePIS(linha());
    prep.PisCofins().PreencheCOFINS(linha());
    prep.Outros().PreencheCombustivel(linha());
    // An NFC-e line came with its CFOP and carries no IPI nor interstate sharing.
    if (!bNFCe) {
        prep.ICMS().PreencheCFOP(linha());
        prep.Outros().PreencheIPI(linha());
        if (prep.Documento().Cabecalho().Inteiro(colGeraNFeComum("CM_DES_TINO")) == 2)
            prep.ICMS().PreencheICMSInter(linha());
    }
    prep.GravaProduto(linha());
    prep.bNaoRecalcProd = false;

    if (!bNFCe) {
        prep.ICMS().PreencheICMS(linha());
    } else if (prep.iRegTriEmpresa == kRegimeNormalGeraNFeComum) {
        // The NFC-e's ICMS row is for the normal regime only; its fill-in leaves the save here.
        prep.ICMS().PreencheICMS(linha());
        prep.GravaProduto(linha());
    }
}

void AbreCriado(TPrepNFe& prep)
{
    prep.Abre(prep.iCodDanfeCriada);
    prep.VerificaDestinoNFe();
    // What the window's party row gives when it opens: the state the fuel and sharing fill-ins take.
    prep.sUFDestinatario = prep.ICMS().UFParte();
}

TProgresso::TProgresso(TPrepNFe& prep, int iTotal) : m_prep(prep), m_iTotal(iTotal)
{
    m_prep.Mensagens().Aguarde(textoProgressoGeraNFeComum(m_iLinha, m_iTotal));
    repintaGeraNFeComum();
    m_desdeRepintura.start();
}

TProgresso::~TProgresso()
{
    m_prep.Mensagens().FimAguarde();
}

void TProgresso::Avanca()
{
    ++m_iLinha;
    if (m_iLinha <= m_iTotal)
        m_prep.Mensagens().Aguarde(textoProgressoGeraNFeComum(m_iLinha, m_iTotal));
    // A few times a second is what the eye follows; each repaint of the screen costs more than
    // a line of a short document takes to make.
    if (m_desdeRepintura.elapsed() >= 100) {
        repintaGeraNFeComum();
        m_desdeRepintura.restart();
    }
}

bool GeraDocumento(TPrepNFe& prep, const QString& sFalha, const std::function<bool()>& gera)
{
    const int iAnterior = prep.iCodDanfeCriada;
    const auto flags = qScopeGuard([&] {
        prep.bPermiteInsert = false;
        prep.bGerandoNFe = false;
        prep.bAdiaTotais = false;
        prep.bNaoRecalcProd = false;
    });
    // Nothing was kept: the preparation must not show rows the database does not have.
    const auto volta = [&] {
        prep.iCodDanfeCriada = iAnterior;
        prep.Abre(iAnterior);
    };
    bool bFeito = false;
    try {
        const TPrepNFe::TLeiturasDaGeracao leituras(prep);
        bFeito = gera();
    } catch (const TErroBanco& e) {
        prep.Mensagens().Erro(sFalha + QStringLiteral("\r") + e.Mensagem(), QStringLiteral("ERRO"));
        bFeito = false;
    } catch (...) {
        volta();
        throw;
    }
    if (!bFeito) {
        volta();
        return false;
    }
    prep.Abre(prep.iCodDanfeCriada);
    return true;
}

} // namespace GeraNFeComum
