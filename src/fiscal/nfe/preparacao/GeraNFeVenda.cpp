#include "fiscal/nfe/preparacao/GeraNFeVenda.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/GeraNFeComum.h"
#include "fiscal/nfe/preparacao/GeraNFeProduto.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QVariantMap>

#include <optional>
#include <vector>

// The sale is read by SQL here: the fiscal layer stands below the sales, whose classes it may not
// include.
namespace {

QString colVenda(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

// One line of the sale with what the document's line takes of it.
struct TOrigemGeraNFeVenda {
    QVariantMap linha;
    double dQuantidade = 0; // ordered less cancelled
    TCentavos vDesconto;    // the line's own
    TCentavos vParte;       // its share of the sale's general discount
};

class TGeradorNFeVenda {
public:
    TGeradorNFeVenda(TPrepNFe& prep, int iCodVnd, bool bLote)
        : m_prep(prep), m_db(prep.Db()), m_iCodVnd(iCodVnd), m_bLote(bLote)
    {
    }

    bool Gera();
    void Adiciona();

private:
    bool leVenda();
    void linha(const TOrigemGeraNFeVenda& o);
    int inclui(const TOrigemGeraNFeVenda& o, const QVariantMap& prod);

    TPrepNFe& m_prep;
    QSqlDatabase m_db;
    int m_iCodVnd;
    bool m_bLote;
    int m_iCodCli = 0;
    GeraNFeComum::TConfigLinhas m_cfg;
    std::vector<TOrigemGeraNFeVenda> m_linhas;
    std::optional<GeraNFeComum::TProgresso> m_progresso; // none in a batch
};

// The sale and its lines, each with its share of the general discount: what the sale's discount
// holds beyond its lines' own, over the base CM_VAL_TOT + CM_VAL_DES.
bool TGeradorNFeVenda::leVenda()
{
    const QVariantMap vnd =
        Sql::PrimeiraLinha(m_db, QStringLiteral("SELECT CM_COD_CLI, CM_VAL_DES, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {m_iCodVnd});
    if (vnd.isEmpty())
        return false;
    m_iCodCli = vnd.value(colVenda("CM_COD_CLI")).toInt();
    const TCentavos vDes = TCentavos::DeColuna(vnd.value(colVenda("CM_VAL_DES")));
    const TCentavos vTot = TCentavos::DeColuna(vnd.value(colVenda("CM_VAL_TOT")));

    QSqlQuery q = Sql::Consulta(m_db, QStringLiteral("SELECT * FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"), {m_iCodVnd});
    TCentavos vDesLinhas;
    std::vector<TCentavos> valores;
    const Sql::TColunasLinha colunas = Sql::ColunasLinha(q);
    while (q.next()) {
        TOrigemGeraNFeVenda o;
        o.linha = Sql::Linha(q, colunas);
        o.dQuantidade = o.linha.value(colVenda("CM_QTD_ITE")).toDouble() - o.linha.value(colVenda("CM_QTD_CAN")).toDouble();
        o.vDesconto = TCentavos::DeColuna(o.linha.value(colVenda("CM_VAL_DES")));
        vDesLinhas += o.vDesconto;
        valores.push_back(TCentavos::DeColuna(o.linha.value(colVenda("CM_VAL_TOT"))));
        m_linhas.push_back(std::move(o));
    }
    const std::vector<TCentavos> partes =
        GeraNFeProduto::Reparte(vDes - vDesLinhas, vTot + vDes, valores, std::vector<bool>(valores.size(), true));
    for (size_t i = 0; i < m_linhas.size(); ++i)
        m_linhas[i].vParte = partes[i];
    m_cfg = GeraNFeComum::LeConfigLinhas(m_db);
    return true;
}

int TGeradorNFeVenda::inclui(const TOrigemGeraNFeVenda& o, const QVariantMap& prod)
{
    TRegistroNFe& l = GeraNFeProduto::NovoProdutoFonte(m_prep, o.linha, GeraNFeProduto::kColunasItemVenda, o.dQuantidade,
                                                       o.vDesconto + o.vParte, prod);
    const int iChave = l.Chave();
    if (m_bLote)
        l.Define(colVenda("CM_NUM_ITE_PED"), GeraNFeComum::NumeroItem(m_prep, m_cfg));
    m_prep.GravaProduto(l);
    return iChave;
}

void TGeradorNFeVenda::linha(const TOrigemGeraNFeVenda& o)
{
    const QVariantMap prod = GeraNFeProduto::Catalogo(m_db, o.linha.value(colVenda("CM_COD_EST")));
    int iChave = 0;
    {
        m_prep.bNaoRecalcProd = true;
        const auto volta = qScopeGuard([this] { m_prep.bNaoRecalcProd = false; });
        if (m_bLote && !prod.isEmpty())
            iChave = GeraNFeProduto::LinhaParaJuntar(m_prep, kLinhaProduto, prod.value(colVenda("CM_COD_EST")).toInt(),
                                                     TCentavos::DeColuna(o.linha.value(colVenda("CM_VAL_UNI"))));
        if (iChave > 0)
            GeraNFeProduto::Junta(m_prep, kLinhaProduto, iChave, o.dQuantidade, o.vDesconto + o.vParte);
        else
            iChave = inclui(o, prod);
    }
    // In a batch the number came with the insert (a merged line keeps its own).
    GeraNFeComum::CompletaProduto(m_prep, iChave, m_cfg, m_bLote ? QString() : GeraNFeComum::NumeroItem(m_prep, m_cfg));
    if (m_progresso)
        m_progresso->Avanca();
}

bool TGeradorNFeVenda::Gera()
{
    TUnitOfWork uow(m_db);
    m_prep.bPermiteInsert = true;
    m_prep.iItemPed = 1;
    if (!leVenda()) {
        m_prep.Mensagens().Aviso(QString::fromUtf8("A venda %1 não foi encontrada.").arg(m_iCodVnd), kAviso);
        return false;
    }
    if (m_prep.iCodCli <= 0)
        m_prep.iCodCli = m_iCodCli;

    TRegistroNFe& cab = m_prep.NovoCabecalho();
    cab.Define(colVenda("CM_COD_VND"), m_iCodVnd);
    cab.Define(colVenda("CM_COD_CLI"), m_prep.iCodCli);
    cab.Define(colVenda("CM_COD_FOR"), -1);
    if (!m_prep.GravaCabecalho())
        return false;
    GeraNFeComum::AbreCriado(m_prep);

    const int iTotalLinhas =
        Sql::Primeiro(m_db, QStringLiteral("select count(-1)TOTAL from tab_ite_vnd where CM_COD_VND = ?"), {m_iCodVnd}).toInt();
    GeraNFeProduto::GeraLinhas(m_prep, iTotalLinhas, m_progresso, [this] {
        for (const TOrigemGeraNFeVenda& o : m_linhas)
            linha(o);
    });
    uow.Confirma();
    return true;
}

void TGeradorNFeVenda::Adiciona()
{
    TUnitOfWork uow(m_db);
    m_prep.bPermiteInsert = true;
    if (!leVenda())
        return;
    for (const TOrigemGeraNFeVenda& o : m_linhas)
        linha(o);
    uow.Confirma();
}

} // namespace

bool GeraNFeVenda(TPrepNFe& prep, int iCodVnd, bool)
{
    return GeraNFeComum::GeraDocumento(prep,
                                       QString::fromUtf8("Não foi possível preparar o documento da NFE/DANFE da venda. Nada foi gravado."),
                                       [&] { return TGeradorNFeVenda(prep, iCodVnd, false).Gera(); });
}

void AdcionaVenda(TPrepNFe& prep, int iCodVnd, bool)
{
    GeraNFeProduto::AdicionaLinhas(prep, [&] { TGeradorNFeVenda(prep, iCodVnd, true).Adiciona(); });
}
