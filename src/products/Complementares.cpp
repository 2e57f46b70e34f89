/*
 * Maintains the one-way list of products offered with the open product, and supplies the SQL and
 * titles for the grids that show it. Carrega sets the open product; Adiciona then checks that
 * product, the candidate and the pair before inserting one link in a unit of work.
 * AdicionaPesquisa puts the product finder in front of that same path. iCodTrans carries the
 * candidate's key between the interface and this class, and some refusals of a drop reset it to
 * -1.
 */
#include "products/Complementares.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QStringList>

namespace {
// Compared with the result of destinacao, which is trimmed and in capitals, so this text has to
// stay in that form.
const QString kVenda = QStringLiteral("VENDA");
} // namespace

TComplementares::TComplementares(TDMPrincipal& principal) : m_p(principal) {}

// The columns are qualified with P, so a statement using them must give TAB_CAD_PROD that alias.
// Their order is tied to TitulosGrade, which assigns titles by position: a column added here needs
// its title at the same index.
QString TComplementares::ColunasGrade()
{
    return QStringLiteral("P.CM_COD_EST, P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_QTD_EST, P.CM_VAL_VND, P.CM_COD_ORG, "
                          "P.CM_COD_AUT, P.CM_COD_FOR");
}

void TComplementares::TitulosGrade(QAbstractItemModel* modelo)
{
    const QStringList t = {s("Código"), s("Descrição"), s("Un"), s("Qtd. Estoque"), s("Venda R$"),
                           s("Cód. Montadora"), s("Cód. Loja"), s("Cód. Fabricante")};
    for (int i = 0; i < t.size(); ++i)
        modelo->setHeaderData(i, Qt::Horizontal, t.at(i));
}

QString TComplementares::SqlPesquisa()
{
    static const QStringList colunas = {
        QStringLiteral("P.CM_COD_ORG"), QStringLiteral("P.CM_DES_PROD"), QStringLiteral("P.CM_COD_AUT"),
        QStringLiteral("P.CM_COD_FOR"), QStringLiteral("P.CM_COD_AUT_LMP"), QStringLiteral("P.CM_COD_FOR_LMP"),
        QStringLiteral("CAST(P.CM_COD_EST AS VARCHAR(20))"), QStringLiteral("P.CM_COD_BAR"),
        QStringLiteral("P.CM_COD_PROD1"), QStringLiteral("P.CM_COD_PROD2"), QStringLiteral("P.CM_COD_PROD3"),
        QStringLiteral("P.CM_COD_PROD4"), QStringLiteral("P.CM_COD_PROD5"), QStringLiteral("P.CM_COD_PROD6")};
    QStringList condicoes;
    // Every condition uses the same :PADRAO, so one value serves all the columns. The column side
    // is in capitals, which is why PadraoPesquisa capitalises the text too.
    for (const QString& c : colunas)
        condicoes << QStringLiteral("UPPER(%1) LIKE :PADRAO").arg(c);
    // The IS NULL test keeps products without a status, since NULL <> 'IN' is not true in SQL. The
    // parentheses around the OR list make the status filter apply to every column matched.
    return QStringLiteral("SELECT %1 FROM TAB_CAD_PROD P WHERE (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') AND (%2) "
                          "ORDER BY P.CM_DES_PROD")
        .arg(ColunasGrade(), condicoes.join(QStringLiteral(" OR ")));
}

// "abc" becomes "%ABC%", and an empty text becomes "%%", which matches every value that is not
// NULL.
QString TComplementares::PadraoPesquisa(const QString& texto)
{
    // Used as typed (blanks too); the user's own % and _ stay wildcards.
    return QLatin1Char('%') + texto.toUpper() + QLatin1Char('%');
}

// The join drops a link whose product row does not exist, while Lista reads the links alone and
// would still return that key.
QString TComplementares::SqlLista()
{
    return QStringLiteral("SELECT %1 FROM TAB_CAD_COMP C JOIN TAB_CAD_PROD P ON P.CM_COD_EST = C.CM_COD_EST "
                          "WHERE C.CM_COD_PAI = :CODPAI ORDER BY C.CM_COD_COMP")
        .arg(ColunasGrade());
}

QList<int> TComplementares::Lista(int iCodPai) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_COMP WHERE CM_COD_PAI = :PAI ORDER BY CM_COD_COMP"));
    q.bindValue(QStringLiteral(":PAI"), iCodPai);
    Executa(q);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// An unknown product gives an empty text, which is not "VENDA", so callers refuse it like a
// product with another purpose. In that case sDescricao is left untouched.
QString TComplementares::destinacao(int iCodEst, QString* sDescricao) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DESTINACAO, CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = :EST"));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    Executa(q);
    if (!q.next())
        return {};
    if (sDescricao)
        *sDescricao = q.value(1).toString();
    return q.value(0).toString().trimmed().toUpper();
}

// Always returns false, so a check can show its notice and leave in one statement.
bool TComplementares::recusa(const QString& texto)
{
    m_p.Mensagens().Aviso(texto, QStringLiteral("Aviso"));
    return false;
}

bool TComplementares::ProdutoAceita()
{
    // A product being inserted has no key yet: its links would be written under key 0.
    if (m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao())) {
        m_p.Mensagens().Aviso(s("Cadastre um produto antes de utilizar essa função."), QStringLiteral("AVISO"));
        return false;
    }
    if (destinacao(m_iCodEst) != kVenda)
        return recusa(s("Esse produto é destinado à INSUMO e, por este motivo, não é possível cadastrar produtos complementares"));
    return true;
}

bool TComplementares::Adiciona(int iCandidato, TOrigem origem)
{
    // Checked again even after AdicionaPesquisa has done so, because drops and grid picks arrive
    // here directly.
    if (!ProdutoAceita()) {
        if (origem == TOrigem::Arrasto)
            iCodTrans = -1;
        return false;
    }
    // Only a drop with key -1 gets a notice; any other key of 0 or less, such as -1 from the grid,
    // ends silently below.
    if (origem == TOrigem::Arrasto && iCandidato == -1)
        return recusa(s("Não foi possível inserir o produto. Tente novamente."));
    if (iCandidato <= 0)
        return false;
    {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_COMP WHERE CM_COD_EST = :EST AND CM_COD_PAI = :PAI"));
        q.bindValue(QStringLiteral(":EST"), iCandidato);
        q.bindValue(QStringLiteral(":PAI"), m_iCodEst);
        Executa(q);
        if (q.next() && q.value(0).toInt() > 0)
            return recusa(s("Esse produto já está cadastrado na lista de complementares."));
    }
    if (iCandidato == m_iCodEst)
        return recusa(s("Você não pode cadastrar o produto na sua lista de complementares."));
    QString sDescricao;
    // One read gives both the purpose to check and the description copied into the link, cut to
    // 120 characters at the insert.
    if (destinacao(iCandidato, &sDescricao) != kVenda) {
        if (origem == TOrigem::Arrasto)
            iCodTrans = -1;
        return recusa(s("Esse produto é destinado à INSUMO e, por este motivo, não é possível cadastrá-lo como produto complementar"));
    }
    TUnitOfWork uow(m_p.DBAUTO());
    QString erro;
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_CAD_COMP"), QStringLiteral("CM_COD_COMP"),
        QStringLiteral("INSERT INTO TAB_CAD_COMP (CM_COD_COMP, CM_COD_EST, CM_COD_PAI, CM_DES_PROD) "
                       "VALUES (:CHAVE, :EST, :PAI, :DES)"),
        {{QStringLiteral("EST"), iCandidato}, {QStringLiteral("PAI"), m_iCodEst}, {QStringLiteral("DES"), sDescricao.left(120)}},
        &erro);
    // Without a positive key the method returns before Confirma, so true is returned only for a
    // confirmed link.
    if (chave <= 0)
        return recusa(s("Não foi possível salvar o registro. Tente novamente."));
    uow.Confirma();
    return true;
}

bool TComplementares::AdicionaPesquisa()
{
    // Checked before the finder opens, so the user is not asked to choose a product that could not
    // be added.
    if (!ProdutoAceita())
        return false;
    const int iCodEst = PesquisaProduto ? PesquisaProduto() : -1;
    if (iCodEst <= 0)
        return false;
    iCodTrans = iCodEst;
    return Adiciona(iCodTrans, TOrigem::Pesquisa);
}
