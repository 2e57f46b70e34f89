#include "products/PesqProdGeral.h"

#include "products/SufixosAdiados.h"

#include "pickers/LocCli.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QBrush>
#include <QColor>
#include <QSqlQuery>
#include "context/FiltroLike.h"
#include "ui/QtdPesquisa.h"
#include "core/Utf8.h"

#include <QSqlRecord>

namespace {

const QString& P()
{
    return TLocCli::kParametro;
}

QString padrao(const QString& sTexto, TPesqProdGeral::TModoTexto modo)
{
    return modo == TPesqProdGeral::TModoTexto::Tem ? QStringLiteral("%") + sTexto + QStringLiteral("%")
                                                   : sTexto + QStringLiteral("%");
}

const QString kSemLocal = QStringLiteral("Sem registro de localização");

} // namespace

// ---- the model ----------------------------------------------------------------------------------

QVariant TModeloProdutos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const QString campo = record().fieldName(indice.column());
    if (papel == Qt::ForegroundRole && campo == QLatin1String("CM_QTD_DSP")) {
        const QVariant v = TModeloConsulta::data(indice, Qt::DisplayRole);
        if (!v.isNull() && v.toDouble() <= 0)
            return QBrush(QColor(Qt::red));
        return {};
    }
    if (papel == Qt::DisplayRole) {
        const QVariant v = TModeloConsulta::data(indice, papel);
        if (v.isNull())
            return v;
        if (campo == QLatin1String("CM_VAL_CMP") || campo == QLatin1String("CM_VAL_VND"))
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        if (campo == QLatin1String("CM_VAL_VRJ"))
            return Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
        if (campo == QLatin1String("CM_QTD_EST") || campo == QLatin1String("CM_QTD_DSP"))
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        return v;
    }
    if (papel == Qt::TextAlignmentRole && campo.startsWith(QLatin1String("CM_VAL_"))) 
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return TModeloConsulta::data(indice, papel);
}

int TModeloProdutos::Coluna(const QString& sCampo) const
{
    return record().indexOf(sCampo);
}

QVariant TModeloProdutos::Campo(int iLinha, const QString& sCampo) const
{
    if (iLinha < 0 || iLinha >= rowCount())
        return {};
    return record(iLinha).value(sCampo);
}

// ---- the finder ---------------------------------------------------------------------------------

TPesqProdGeral::TPesqProdGeral(TDMPrincipal& principal) : m_p(principal) {}

QStringList TPesqProdGeral::TextosModo()
{
    return {s("Inicia com"), s("Tem")};
}

QStringList TPesqProdGeral::TextosOrdem()
{
    return {s("Descrição"), s("Qtd. Estoque"), s("Qtd. Disp."), s("Entradas"), s("Saidas"),
            s("Valor compra"), s("Valor venda"), s("Cód. Loja"), s("Cód. Fabricante")};
}

QString TPesqProdGeral::ordem(TOrdem o) const
{
    switch (o) {
    case TOrdem::Descricao: return QStringLiteral("A.CM_DES_PROD");
    case TOrdem::QtdEstoque: return QStringLiteral("A.CM_QTD_EST");
    case TOrdem::QtdDisp: return QStringLiteral("A.CM_QTD_DSP");
    case TOrdem::Entradas: return QStringLiteral("A.CM_ENT_EST");
    case TOrdem::Saidas: return QStringLiteral("A.CM_SAI_EST");
    case TOrdem::ValorCompra: return QStringLiteral("A.CM_VAL_CMP");
    case TOrdem::ValorVenda: return QStringLiteral("A.CM_VAL_VND");
    case TOrdem::CodLoja: return QStringLiteral("A.CM_COD_AUT");
    case TOrdem::CodFabricante: return QStringLiteral("A.CM_COD_FOR");
    }
    return QStringLiteral("A.CM_DES_PROD");
}

QString TPesqProdGeral::colunas(bool bLocalLivre, bool bAplicacao) const
{
    // The location is the location record's description when the shop keeps them as records
    // (CM_TIP_LOCAL "AT"), else the free text.
    const QString local = !bLocalLivre && m_bLocalRegistro
                              ? QStringLiteral("(SELECT L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = A.CM_COD_LOC)")
                              : QStringLiteral("A.CM_LOC_EST");
    return QStringLiteral("A.CM_COD_FOR, A.CM_COD_AUT, A.CM_DES_PROD, A.CM_UNI_DAD, A.CM_QTD_EST, A.CM_QTD_DSP, A.CM_VAL_VND, "
                          "A.CM_VAL_VRJ, A.CM_VAL_CMP, (SELECT F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = A.CM_COD_FAB) "
                          "AS FABRICANTE, A.CM_COD_BAR, A.CM_COD_ORG, A.CM_COD_EST, COALESCE(NULLIF(TRIM(%1), ''), '%2') AS LOCAL, "
                          "A.CM_STA_TUS%3")
        .arg(local, kSemLocal, bAplicacao ? QStringLiteral(", A.CM_APL_ICA") : QString());
}

QString TPesqProdGeral::ativo(const QString& a) const
{
    // An empty status counts as active.
    return QStringLiteral("COALESCE(%1CM_STA_TUS, '') <> 'IN'").arg(a);
}

bool TPesqProdGeral::valorZeroPermitido()
{
    return m_bValorZero;
}

QSqlQuery& TPesqProdGeral::preparada(const QString& sql)
{
    if (const auto it = m_preparadas.find(sql); it != m_preparadas.end())
        return *it->second;
    // Each text keeps a statement on the server: a long session of varied filters starts over.
    if (m_preparadas.size() >= kMaxPreparadas)
        m_preparadas.clear();
    auto q = std::make_unique<QSqlQuery>(m_p.DBAUTO());
    q->setForwardOnly(true); // read once, forward (the models too)
    if (!q->prepare(sql))
        throw TErroBanco(q->lastError());
    return *m_preparadas.emplace(sql, std::move(q)).first->second;
}

void TPesqProdGeral::leConfiguracao(bool bSeMudou)
{
    if (!m_versaoCfg.isNull() && !bSeMudou)
        return;
    // The row's record version changes with every committed change of it, here or at another
    // station; the settings window's save is such a change.
    QVariant versao;
    {
        QSqlQuery& q = preparada(QStringLiteral("SELECT FIRST 1 RDB$RECORD_VERSION FROM TAB_CON_FIG"));
        Executa(q);
        versao = q.next() ? q.value(0) : QVariant(0);
        q.finish();
    }
    if (!m_versaoCfg.isNull() && versao == m_versaoCfg)
        return;
    m_p.AbreCfgGer();
    m_bLocalRegistro = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");
    m_bValorZero = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PESQ_PROD_ZERO")));
    m_versaoCfg = versao;
}

QVariant TPesqProdGeral::codigo(const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = preparada(sql);
    TLocCli::Liga(q, valores);
    Executa(q);
    const QVariant r = q.next() ? q.value(0) : QVariant();
    // Its transaction ends here, not at the next search.
    q.finish();
    return r;
}

void TPesqProdGeral::condicoesCadastro(TFiltro& filtro, QStringList& condicoes, QVariantList& valores)
{
    if (filtro.sFabricante != kTodosFab) {
        const QVariant fab = codigo(QStringLiteral("SELECT FIRST 1 CM_COD_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB = ") + P(),
                                    {filtro.sFabricante});
        if (fab.isNull()) {
            filtro.sFabricante = kTodosFab;
        } else {
            condicoes << QStringLiteral("A.CM_COD_FAB = ?");
            valores << fab.toInt();
        }
    }
    if (filtro.sGrupo != kTodos) {
        const QVariant grp = codigo(QStringLiteral("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = ") + P(),
                                    {filtro.sGrupo});
        if (!grp.isNull()) {
            condicoes << QStringLiteral("A.CM_COD_GRP = ?");
            valores << grp.toInt();
            if (filtro.sSubgrupo != kTodos) {
                const QVariant sub = codigo(QStringLiteral("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_DES_SUB = ")
                                                + P() + QStringLiteral(" AND CM_COD_GRP = ?"),
                                            {filtro.sSubgrupo, grp.toInt()});
                if (!sub.isNull()) {
                    condicoes << QStringLiteral("A.CM_COD_SUB = ?");
                    valores << sub.toInt();
                }
            }
        }
    }
}

QString TPesqProdGeral::TrechoSufixo(const QString& sPadrao)
{
    QString melhor;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= sPadrao.size(); ++i) {
        const QChar ch = i < sPadrao.size() ? sPadrao.at(i) : QChar(QLatin1Char(' '));
        if (ch != QLatin1Char('%') && ch != QLatin1Char('_') && ch != QLatin1Char(' '))
            continue;
        const QString trecho = sPadrao.mid(inicio, i - inicio);
        inicio = i + 1;
        if (trecho.size() > melhor.size())
            melhor = trecho;
    }
    if (melhor.size() < 3)
        return {};
    for (const QChar ch : melhor) {
        // The columns are WIN1252: a character it cannot store is left to the plain LIKE.
        if (ch.unicode() > 0xFF || (ch.unicode() >= 0x80 && ch.unicode() < 0xA0))
            return {};
    }
    return melhor.left(kTamanhoSufixo);
}

void TPesqProdGeral::abre(TModeloProdutos& modelo, const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = preparada(sql);
    TLocCli::Liga(q, valores);
    Executa(q);
    // The model reads the rows lazily: a screenful first, more as the grid scrolls. It shares
    // the run with the prepared statement.
    modelo.setQuery(q);
    static const QList<std::pair<const char*, const char*>> titulos = {
        {"CM_COD_EQV", "Cód. Equivalente"}, {"CM_COD_FOR", "Cód. Fab."}, {"CM_COD_AUT", "Cód. Loja"},
        {"CM_DES_PROD", "Descrição"}, {"CM_UNI_DAD", "Un."}, {"CM_QTD_EST", "Qtd. Estq."},
        {"CM_QTD_DSP", "Qtd. Disp."}, {"CM_VAL_VND", "Venda"}, {"CM_VAL_VRJ", "Venda 2"},
        {"CM_VAL_CMP", "Compra"}, {"FABRICANTE", "Fabricante"}, {"CM_COD_BAR", "Cód. Barras"},
        {"CM_COD_ORG", "Cód. Montadora"}, {"CM_COD_EST", "Cód. Sistema"}, {"LOCAL", "Localização"},
        {"CM_STA_TUS", "Status"}};
    for (const auto& [campo, titulo] : titulos) {
        const int c = modelo.Coluna(QString::fromLatin1(campo));
        if (c >= 0)
            modelo.setHeaderData(c, Qt::Horizontal, s(titulo));
    }
}

int TPesqProdGeral::contaAte(const QString& sFrom, const QVariantList& valores)
{
    // Bounded: the count stops one past the limit, so a common value costs no more than that.
    return codigo(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS X FROM ").arg(qMax(iDensa, 0) + 1) + sFrom
                      + QStringLiteral(")"),
                  valores)
        .toInt();
}

void TPesqProdGeral::Filtra(TFiltro& filtro, TModeloProdutos& modelo)
{
    leConfiguracao(true);
    bUsouSufixos = false;
    bUsouFornecedor = false;
    bUsouAplicacoes = false;
    QStringList condicoes;
    QVariantList valores;
    if (bFiltraDestinacao)
        condicoes << QStringLiteral("A.CM_DESTINACAO = 'VENDA'");
    if (!filtro.bInativos)
        condicoes << ativo(QStringLiteral("A."));
    condicoesCadastro(filtro, condicoes, valores);
    // (the vehicle application condition comes last, below)
    // The candidates: the products of a short list (the suffix rows of the text's run, or the
    // chosen supplier's codes) when one is short, else the whole table walked in the order's
    // index. Whichever is used, the conditions below decide, so the rows are the same.
    QString candidatos;
    QVariantList valoresCandidatos;
    int nCandidatos = qMax(iDensa, 0) + 1;
    if (!filtro.sTexto.trimmed().isEmpty()) {
        const QString p = padrao(filtro.sTexto, filtro.modo);
        QStringList testes;
        for (const char* c : {"A.CM_DES_PROD", "A.CM_COD_ORG", "A.CM_COD_AUT", "A.CM_COD_FOR", "A.CM_COD_AUT_LMP", "A.CM_COD_FOR_LMP"})
            testes << FiltroLike::Condicao(QString::fromLatin1(c), p, valores);
        // A product found only by its barcode is listed only when active, whatever the
        // "Incluir inativos" box says.
        testes << QStringLiteral("(") + FiltroLike::Condicao(QStringLiteral("A.CM_COD_BAR"), p, valores) + QStringLiteral(" AND ")
                      + ativo(QStringLiteral("A.")) + QStringLiteral(")");
        condicoes << QStringLiteral("(") + testes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        // Without a fixed start no index serves the seven LIKEs: the suffix table gives the
        // products that can match, unless the run is so common that walking the order's index
        // fills the first page at once.
        const QString trecho = FiltroLike::PrefixoFixo(p).isEmpty() ? TrechoSufixo(p) : QString();
        if (!trecho.isEmpty()) {
            const QString fonte = QStringLiteral("TAB_PROD_SUF WHERE CM_SUF STARTING WITH ") + P();
            const int n = contaAte(fonte, {trecho});
            if (n <= iDensa) {
                bUsouSufixos = true;
                nCandidatos = n;
                // The products whose suffixes still wait in the queue are candidates too.
                candidatos = QStringLiteral("SELECT CM_COD_EST FROM ") + fonte + QStringLiteral(" UNION ")
                             + SufixosAdiados::ProdutosNaFila();
                valoresCandidatos = {trecho};
            }
        }
    }
    if (bFiltraValor && !valorZeroPermitido())
        condicoes << QStringLiteral("A.CM_VAL_VND > 0");
    if (filtro.iCodFornec >= 1) {
        // A supplier sells a small part of the catalogue: its own rows (through their index on
        // the supplier) are then a shorter start than probing every product for them.
        const QString fonte = QStringLiteral("TAB_FOR_NEC_PROD WHERE CM_COD_FOR = ?");
        const int n = contaAte(fonte, {filtro.iCodFornec});
        if (n <= iDensa && n < nCandidatos) {
            if (bUsouSufixos) {
                // The suffix run stays a condition, so the rows stay those of the LIKEs.
                bUsouSufixos = false;
            }
            bUsouFornecedor = true;
            candidatos = QStringLiteral("SELECT DISTINCT CM_COD_EST FROM ") + fonte;
            valoresCandidatos = {filtro.iCodFornec};
        } else {
            condicoes << QStringLiteral("EXISTS (SELECT 1 FROM TAB_FOR_NEC_PROD B WHERE B.CM_COD_EST = A.CM_COD_EST AND B.CM_COD_FOR = ?)");
            valores << filtro.iCodFornec;
        }
    }
    {
        // The vehicle the part must fit, by the active application tab. A vehicle that few
        // parts fit: its applications are a shorter start than the walk of the whole catalogue,
        // and being the start they are the condition.
        QVariantList valoresAplicacao;
        const QString fonte = AplicacoesVeiculo::FonteEspecifica(filtro.aplicacao, valoresAplicacao);
        const int n = fonte.isEmpty() ? 0
                                      : codigo(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS X FROM ").arg(qMax(iDensaAplicacoes, 0) + 1)
                                                   + fonte + QStringLiteral(")"),
                                               valoresAplicacao)
                                            .toInt();
        if (!fonte.isEmpty() && n <= iDensaAplicacoes && n < nCandidatos) {
            if (bUsouFornecedor) {
                // The supplier was the start, not a condition: it becomes one.
                condicoes << QStringLiteral("EXISTS (SELECT 1 FROM TAB_FOR_NEC_PROD B WHERE B.CM_COD_EST = A.CM_COD_EST AND B.CM_COD_FOR = ?)");
                valores << filtro.iCodFornec;
            }
            bUsouSufixos = false;
            bUsouFornecedor = false;
            bUsouAplicacoes = true;
            nCandidatos = n;
            candidatos = QStringLiteral("SELECT DISTINCT X.CM_COD_EST FROM ") + fonte;
            valoresCandidatos = valoresAplicacao;
        } else if (const QString c = AplicacoesVeiculo::Condicao(filtro.aplicacao, QStringLiteral("A."), valores); !c.isEmpty()) {
            condicoes << c;
        }
    }
    QString sql;
    if (candidatos.isEmpty()) {
        sql = QStringLiteral("SELECT ") + colunas(false) + QStringLiteral(" FROM TAB_CAD_PROD A");
        if (!condicoes.isEmpty())
            sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + ordem(filtro.ordem);
    } else {
        // A narrow first step: only the keys of the candidates that pass are sorted (the sort
        // of whole rows cost more than reading them), the key breaking ties so the order is
        // fixed; then each sorted key's row is read. The outer joins keep the engine to that
        // order: candidates first, their products after.
        condicoes.prepend(QStringLiteral("A.CM_COD_EST IS NOT NULL"));
        sql = QStringLiteral("SELECT ") + colunas(false) + QStringLiteral(" FROM (SELECT A.CM_COD_EST AS CM_COD_CAND FROM (")
              + candidatos + QStringLiteral(") S LEFT JOIN TAB_CAD_PROD A ON A.CM_COD_EST = S.CM_COD_EST WHERE ")
              + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + ordem(filtro.ordem)
              + QStringLiteral(", A.CM_COD_EST) N LEFT JOIN TAB_CAD_PROD A ON A.CM_COD_EST = N.CM_COD_CAND");
    }
    abre(modelo, sql, valoresCandidatos + valores);
}

void TPesqProdGeral::Similares(int iCodPrincipal, const TFiltro& filtro, TModeloProdutos& modelo)
{
    leConfiguracao(false);
    QStringList condicoes{QStringLiteral("B.CM_COD_PAI = ?")};
    QVariantList valores{iCodPrincipal};
    if (bFiltraDestinacao)
        condicoes << QStringLiteral("A.CM_DESTINACAO = 'VENDA'");
    if (!filtro.bInativos)
        condicoes << ativo(QStringLiteral("A."));
    condicoes << QStringLiteral("A.CM_COD_EST <> ?");
    valores << iCodPrincipal;
    if (bFiltraValor && !valorZeroPermitido())
        condicoes << QStringLiteral("A.CM_VAL_VND > 0");
    // The links first (the outer join keeps the engine to them), then their products.
    abre(modelo,
         QStringLiteral("SELECT ") + colunas(false, true)
             + QStringLiteral(" FROM TAB_CAD_SIM B LEFT JOIN TAB_CAD_PROD A ON A.CM_COD_EST = B.CM_COD_EST WHERE ")
             + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY A.CM_DES_PROD"),
         valores);
}

void TPesqProdGeral::Complementares(int iCodPrincipal, TModeloProdutos& modelo)
{
    leConfiguracao(false);
    abre(modelo,
         QStringLiteral("SELECT ") + colunas(true)
             + QStringLiteral(" FROM TAB_CAD_COMP C LEFT JOIN TAB_CAD_PROD A ON A.CM_COD_EST = C.CM_COD_EST "
                              "WHERE C.CM_COD_PAI = ? AND A.CM_COD_EST <> ? AND ")
             + ativo(QStringLiteral("A.")) + QStringLiteral(" ORDER BY A.CM_DES_PROD"),
         {iCodPrincipal, iCodPrincipal});
}

void TPesqProdGeral::FiltraEquivalentes(TFiltro& filtro, TModeloProdutos& modelo)
{
    leConfiguracao(false);
    bEquivalentesPorSufixos = false;
    QStringList condicoes;
    QVariantList valores;
    QString origem = QStringLiteral("TAB_COD_EQV_PROD E");
    QVariantList valoresOrigem;
    if (filtro.sTexto.trimmed().isEmpty()) {
        // Nothing to look for: an empty list with the list's columns.
        condicoes << QStringLiteral("1 = 0");
    } else {
        condicoes << QStringLiteral("A.CM_COD_EST IS NOT NULL");
        if (!bEntraNF)
            condicoes << QStringLiteral("A.CM_DESTINACAO = 'VENDA'");
        const QString p = padrao(filtro.sTexto, filtro.modo);
        condicoes << FiltroLike::Condicao(QStringLiteral("E.CM_COD_EQV"), p, valores);
        // Without a fixed start (whose STARTING WITH walks the codes' index), the code rows that
        // can match come from the codes' suffixes, as the main list's do; the LIKE decides. The
        // outer join keeps the engine to that order: candidates first, their rows after.
        const QString trecho = FiltroLike::PrefixoFixo(p).isEmpty() ? TrechoSufixo(p) : QString();
        if (!trecho.isEmpty()) {
            bEquivalentesPorSufixos = true;
            origem = QStringLiteral("(SELECT DISTINCT CM_COD_CTR_EQV FROM TAB_PROD_EQV_SUF WHERE CM_SUF STARTING WITH ") + P()
                     + QStringLiteral(") S LEFT JOIN TAB_COD_EQV_PROD E ON E.CM_COD_CTR_EQV = S.CM_COD_CTR_EQV");
            valoresOrigem = {trecho};
        }
        if (!filtro.bInativos)
            condicoes << ativo(QStringLiteral("A."));
        condicoesCadastro(filtro, condicoes, valores);
        if (const QString c = AplicacoesVeiculo::Condicao(filtro.aplicacao, QStringLiteral("A."), valores); !c.isEmpty())
            condicoes << c;
        if (bFiltraValor && !valorZeroPermitido())
            condicoes << QStringLiteral("A.CM_VAL_VND > 0");
        if (filtro.iCodFornec >= 1) {
            condicoes << QStringLiteral("EXISTS (SELECT 1 FROM TAB_FOR_NEC_PROD B WHERE B.CM_COD_EST = A.CM_COD_EST AND B.CM_COD_FOR = ?)");
            valores << filtro.iCodFornec;
        }
    }
    abre(modelo,
         QStringLiteral("SELECT E.CM_COD_EQV, ") + colunas(false) + QStringLiteral(" FROM ") + origem
             + QStringLiteral(" LEFT JOIN TAB_CAD_PROD A ON A.CM_COD_EST = E.CM_COD_EST WHERE ")
             + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + ordem(filtro.ordem),
         valoresOrigem + valores);
}

QStringList TPesqProdGeral::Aplicacoes(int iCodEst)
{
    // Read on every move of the grids.
    QSqlQuery& q = preparada(QStringLiteral("SELECT CM_DESCRICAO FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = ? ORDER BY CM_COD_APLICACAO"));
    q.addBindValue(iCodEst);
    Executa(q);
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

namespace {
QStringList lista(TDMPrincipal& p, const QString& primeiro, const QString& sql, const QVariantList& valores = {})
{
    QStringList r{primeiro};
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    TLocCli::Liga(q, valores);
    Executa(q);
    while (q.next())
        r << q.value(0).toString();
    return r;
}
} // namespace

QStringList TPesqProdGeral::Fabricantes()
{
    return lista(m_p, kTodosFab, QStringLiteral("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB IS NOT NULL ORDER BY CM_DES_FAB"));
}

QStringList TPesqProdGeral::Grupos()
{
    return lista(m_p, kTodos, QStringLiteral("SELECT CM_DES_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP IS NOT NULL ORDER BY CM_DES_GRP"));
}

QStringList TPesqProdGeral::Subgrupos(const QString& sGrupo)
{
    if (sGrupo == kTodos)
        return {kTodos};
    return lista(m_p, kTodos,
                 QStringLiteral("SELECT S.CM_DES_SUB FROM TAB_SUB_GRP S JOIN TAB_GRP_PROD G ON G.CM_COD_GRP = S.CM_COD_GRP "
                                "WHERE G.CM_DES_GRP = ")
                     + P() + QStringLiteral(" AND S.CM_DES_SUB IS NOT NULL ORDER BY S.CM_DES_SUB"),
                 {sGrupo});
}

QString TPesqProdGeral::NomeFornecedor(int iCodFornec)
{
    if (iCodFornec < 1 || !m_p.TemTabela(QStringLiteral("TAB_CAD_FOR")))
        return {};
    return codigo(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {iCodFornec}).toString();
}

// ---- the pick -----------------------------------------------------------------------------------

TPesqProdGeral::TProduto TPesqProdGeral::Produto(const TModeloProdutos& modelo, int iLinha)
{
    TProduto p;
    if (iLinha < 0 || iLinha >= modelo.rowCount())
        return p;
    const QSqlRecord r = modelo.record(iLinha);
    p.iCodEst = r.value(QStringLiteral("CM_COD_EST")).toInt();
    p.sDescricao = r.value(QStringLiteral("CM_DES_PROD")).toString();
    p.dQtdDisp = r.value(QStringLiteral("CM_QTD_DSP")).toDouble();
    p.dValCmp = r.value(QStringLiteral("CM_VAL_CMP")).toDouble();
    return p;
}

TPesqProdGeral::TResultado TPesqProdGeral::Escolhe(const TProduto& produto, const QString& sTextoPesquisa)
{
    IMensagens& msg = m_p.Mensagens();
    if (bSeleciona) {
        // Read straight from the rights table: no one else may authorise a pick.
        if (m_p.PermissaoUsuario(m_p.iCodLogado, 20) != 0) {
            msg.Informacao(s("Usuário logado não possui permissão para acessar o cadastro de produtos."), s("Informação"));
            m_iSelecionado = -1;
            return TResultado::Recusado;
        }
        m_iSelecionado = produto.iCodEst;
        return TResultado::Selecionado;
    }
    if (produto.iCodEst <= 0)
        return TResultado::Nada;
    QString sQtd;
    switch (QtdDaPesquisa(m_p, sTextoPesquisa, sQtd)) {
    case TQtdPesquisa::Recusada:
        return TResultado::FocoPesquisa;
    case TQtdPesquisa::Cancelada:
        return TResultado::Nada;
    case TQtdPesquisa::Informada:
        break;
    }
    if (bEntraNF)
        return PedeValCmp(sQtd, produto.iCodEst, produto.dValCmp) ? TResultado::Incluido : TResultado::Nada;
    m_p.AbreCfgGer();
    if (produto.dQtdDisp < 0 && bOrcamento
        && Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")))) {
        msg.Aviso(s("A quantidade disponível em estoque do produto:\r") + produto.sDescricao + s(" não é suficiente."), s("Aviso"));
        return TResultado::Recusado;
    }
    m_escolhidos.append({produto.iCodEst, sQtd});
    return TResultado::Incluido;
}

bool TPesqProdGeral::PedeValCmp(const QString& sQtd, int iCodEst, double dValCmpAtual)
{
    bAuto = false;
    bMantem = false;
    dValorCmp = 0;
    if (!abreValCmp || !abreValCmp(dValCmpAtual, *this))
        return false;
    m_escolhidos.append({iCodEst, sQtd, TCentavos::DeReais(dValorCmp), bAuto, bMantem});
    return true;
}
