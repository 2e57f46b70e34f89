#include "fiscal/nfe/preparacao/GeraNFeEstoque.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeComum.h"
#include "fiscal/nfe/preparacao/GeraNFeProduto.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"

#include <QVariantMap>

#include <utility>
#include <vector>

// The entry and the return come as the stock reads them (TFonteNFe): the fiscal layer stands below
// the stock subsystem.
namespace {

QString colEstoque(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

// What tells an entry's document from a return's.
struct TFonteGeraNFeEstoque {
    TTipoFonteNFe tipo;
    bool bDevolucao = false;
    QString sPadrao;     // the fill-in defaults' use
    const char* sChave;  // the source code's column in the header
    QString sNaoAchada;  // told when the source is not there
};

TFonteGeraNFeEstoque entradaGeraNFeEstoque()
{
    return {TTipoFonteNFe::Entrada, false, s("ENTRADA"), "CM_COD_NF", s("A entrada %1 não foi encontrada.")};
}

TFonteGeraNFeEstoque devolucaoGeraNFeEstoque()
{
    return {TTipoFonteNFe::Devolucao, true, s("DEVOLUÇÃO"), "CM_COD_DEV", s("A devolução %1 não foi encontrada.")};
}

class TGeradorNFeEstoque {
public:
    TGeradorNFeEstoque(TPrepNFe& prep, TFonteGeraNFeEstoque fonte, int iCodigo, int iCodFor)
        : m_prep(prep), m_db(prep.Db()), m_fonte(std::move(fonte)), m_iCodigo(iCodigo), m_iCodFor(iCodFor)
    {
    }

    bool Gera();

private:
    void linha(const TLinhaFonteNFe& origem);

    TPrepNFe& m_prep;
    QSqlDatabase m_db;
    TFonteGeraNFeEstoque m_fonte;
    int m_iCodigo, m_iCodFor;
    GeraNFeComum::TConfigLinhas m_cfg;
};

bool TGeradorNFeEstoque::Gera()
{
    TUnitOfWork uow(m_db);
    m_prep.bPermiteInsert = true;
    m_prep.iItemPed = 1;
    const TFonteNFe fonte = m_iCodigo > 0 ? FonteNFe::Le(m_db, m_fonte.tipo, m_iCodigo) : TFonteNFe();
    if (!fonte.bExiste) {
        m_prep.Mensagens().Aviso(m_fonte.sNaoAchada.arg(m_iCodigo), kAviso);
        return false;
    }
    m_cfg = GeraNFeComum::LeConfigLinhas(m_db);
    const std::vector<TLinhaFonteNFe>& linhas = fonte.produtos;

    // The kind of document (prep.bDevolucao, iCodNF) gives the defaults of an entry or a return.
    TRegistroNFe& cab = m_prep.NovoCabecalho();
    cab.Define(colEstoque(m_fonte.sChave), m_iCodigo);
    cab.Define(s("CM_COD_FOR"), m_iCodFor);
    cab.Define(s("CM_COD_CLI"), -1);
    if (!m_prep.GravaCabecalho())
        return false;
    GeraNFeComum::AbreCriado(m_prep);

    const int iTotal = static_cast<int>(linhas.size());
    m_prep.bGerandoNFe = true;
    m_prep.bAdiaTotais = true;
    {
        GeraNFeComum::TProgresso progresso(m_prep, iTotal);
        for (const TLinhaFonteNFe& origem : linhas) {
            linha(origem);
            progresso.Avanca();
        }
    }
    m_prep.bAdiaTotais = false;
    m_prep.PedeRecalculo();
    uow.Confirma();
    return true;
}

void TGeradorNFeEstoque::linha(const TLinhaFonteNFe& origem)
{
    const int iCodEst = origem.iCodCatalogo;
    const QVariantMap prod =
        iCodEst > 0 ? Sql::PrimeiraLinha(m_db,
                                         s("SELECT CM_COD_EST, CM_NCM, CM_EXT_IPI, CM_UNI_DAD, CM_CST, CM_ORI_GEM, CM_COD_EAN, "
                                           "CM_POR_CNT_TRIB, CM_FONTE_TRIB, CM_VAL_IVA, CM_CEST, CM_COD_AUT, CM_COD_FOR, CM_CFOP_ENT "
                                           "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                         {iCodEst})
                    : QVariantMap();

    m_prep.bNaoRecalcProd = true;
    TRegistroNFe& l = m_prep.NovoProduto();
    const int iChave = l.Chave();
    l.Define(s("CM_COD_PROD"), origem.vCodigo);
    l.Define(s("CM_DES_PROD"), origem.vDescricao);
    l.Define(s("CM_QTD_VND"), origem.vQuantidade);
    l.Define(s("CM_QTD_TRIB"), origem.vQuantidade);
    l.Define(s("CM_VAL_UNI"), origem.vUnitario);
    l.Define(s("CM_VAL_UNI_TRIB"), origem.vUnitario);
    l.Define(s("CM_VAL_TOT"), origem.vTotal);
    // A return gives back the goods at their value: no charges of its own, no discount.
    if (m_fonte.bDevolucao)
        l.Define(s("CM_TOT_DESCONTO"), 0);
    else {
        l.Define(s("CM_TOT_DESCONTO"), origem.vDescontoNota);
        l.Define(s("CM_TOT_OUTRAS"), origem.vOutras);
        l.Define(s("CM_TOT_FRETE"), origem.vFrete);
        l.Define(s("CM_TOT_SEGURO"), origem.vSeguro);
    }
    l.Define(s("CM_IND_TOT"), 1);
    l.Define(s("CM_CALC_PADRAO"), s("S"));
    l.Define(s("CM_CALC_AUTO"), s("S"));
    l.Define(s("CM_PROD_COMB"), s("N"));
    l.Define(s("CM_TIP_CALC_IPI"), 1);
    l.Define(s("CM_SEM_MVA"), s("N"));
    l.Define(s("CM_REG_TRI"), s("S"));
    if (prod.isEmpty()) {
        // Not in the catalogue: the user completes the line.
        l.Define(s("CM_COD_EST"), -1);
        l.Define(s("CM_UNI_DAD"), s("UN"));
        l.Define(s("CM_UNI_TRIB"), s("UN"));
        l.Define(s("CM_VAL_IVA"), 0);
    } else {
        GeraNFeComum::CopiaColunas(l, prod,
                                   {{"CM_COD_EST", "CM_COD_EST"}, {"CM_NCM", "CM_NCM"}, {"CM_EXT_IPI", "CM_EXT_IPI"},
                                    {"CM_UNI_DAD", "CM_UNI_DAD"}, {"CM_UNI_TRIB", "CM_UNI_DAD"}, {"CM_ORI_GEM", "CM_ORI_GEM"},
                                    {"CM_EAN_TRIB", "CM_COD_EAN"}, {"CM_POR_CNT_TRIB", "CM_POR_CNT_TRIB"},
                                    {"CM_FONTE_TRIB", "CM_FONTE_TRIB"}, {"CM_VAL_IVA", "CM_VAL_IVA"}});
        // The catalogue's CST as the line's two characters ("060" gives "60").
        const QVariant cst = prod.value(s("CM_CST"));
        if (!cst.isNull())
            l.Define(s("CM_CST"), TRegrasICMSNFe::CSTintToString(cst.toInt()).mid(1, 2));
        const QString sCest = GeraNFeComum::CestDoProduto(m_prep, prod);
        if (!sCest.isEmpty())
            l.Define(s("CM_CEST"), sCest);
        // cProd is required: a line that carries no code (a product with the shop's code only)
        // takes the product's own.
        if (l.Texto(s("CM_COD_PROD")).trimmed().isEmpty())
            l.Define(s("CM_COD_PROD"), GeraNFeProduto::CodigoDoProduto(prod));
    }
    l.Define(s("CM_NUM_ITE_PED"), GeraNFeComum::NumeroItem(m_prep, m_cfg));
    m_prep.GravaProduto(l);
    GeraNFeComum::CompletaProduto(m_prep, iChave, m_cfg, QString());
    if (m_fonte.bDevolucao && !prod.isEmpty()) {
        // A return takes the CFOP returning the purchase, never the product's sale CFOP.
        const QString sCompra =
            origem.sCFOPCompra.isEmpty() ? prod.value(s("CM_CFOP_ENT")).toString().trimmed() : origem.sCFOPCompra;
        TRegistroNFe& feita = GeraNFeComum::Linha(m_prep, kLinhaProduto, iChave);
        const bool bInter = m_prep.Documento().Cabecalho().Inteiro(s("CM_DES_TINO")) == 2;
        const QString sAtual = feita.Texto(s("CM_CFOP")).trimmed();
        const QString sCFOP = sCompra.isEmpty() && TValidacaoNFe::ValidaCFOPDevolucao(sAtual)
                                  ? sAtual
                                  : TRegrasICMSNFe::CFOPDevolucaoCompra(sCompra, bInter);
        if (sCFOP != sAtual) {
            feita.Define(s("CM_CFOP"), sCFOP);
            m_prep.GravaProduto(feita);
        }
    }
}

bool geraGeraNFeEstoque(TPrepNFe& prep, TFonteGeraNFeEstoque fonte, int iCodigo, int iCodFor, int iCodNF)
{
    // The document's kind as the window's opening sets it, so that the defaults are the right ones.
    prep.bDevolucao = true;
    prep.sPadrao = fonte.sPadrao;
    prep.iCodFor = iCodFor;
    prep.iCodNF = iCodNF;
    const QString sFalha = s("Não foi possível preparar o documento da NFE/DANFE da %1. Nada foi gravado.")
                               .arg(fonte.bDevolucao ? s("DEVOLUÇÃO") : s("ENTRADA"));
    return GeraNFeComum::GeraDocumento(prep, sFalha, [&] { return TGeradorNFeEstoque(prep, std::move(fonte), iCodigo, iCodFor).Gera(); });
}

} // namespace

bool GeraNFeEntrada(TPrepNFe& prep, int iCodNF, int iCodFor)
{
    return geraGeraNFeEstoque(prep, entradaGeraNFeEstoque(), iCodNF, iCodFor, iCodNF);
}

bool GeraNFeDevolucao(TPrepNFe& prep, int iCodDev, int iCodFor)
{
    return geraGeraNFeEstoque(prep, devolucaoGeraNFeEstoque(), iCodDev, iCodFor, 0);
}
