#include "fiscal/nfe/preparacao/DocumentoNFe.h"

#include "core/Texto.h"
#include "database/Colunas.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kTabCab = QStringLiteral("TAB_CAB_DANFE");
const QString kChaveCab = QStringLiteral("CM_COD_DANFE");
const QString kTabItem = QStringLiteral("TAB_ITEM_DANFE");
const QString kChaveItem = QStringLiteral("CM_COD_ITE_DANFE");

Colunas::TColuna ColunaDocumentoNFe(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna)
{
    const std::optional<Colunas::TColuna> c = Colunas::Coluna(db, sTabela, sColuna);
    if (!c)
        throw TErroProgramacao(QStringLiteral("%1 não tem a coluna %2").arg(sTabela, sColuna));
    return *c;
}

bool IguaisDocumentoNFe(const QVariant& a, const QVariant& b)
{
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a == b;
}

} // namespace

TRegistroNFe::TRegistroNFe(QSqlDatabase db, QString sTabela, QString sChave)
    : m_db(std::move(db)), m_sTabela(std::move(sTabela)), m_sChave(std::move(sChave))
{
}

bool TRegistroNFe::Nulo(const QString& sColuna) const
{
    return m_valores.value(sColuna).isNull();
}

QString TRegistroNFe::Texto(const QString& sColuna) const
{
    const QVariant v = m_valores.value(sColuna);
    return v.isNull() ? QString() : v.toString();
}

int TRegistroNFe::Inteiro(const QString& sColuna) const
{
    const QVariant v = m_valores.value(sColuna);
    return v.isNull() ? 0 : static_cast<int>(std::llround(v.toDouble()));
}

double TRegistroNFe::Numero(const QString& sColuna) const
{
    const QVariant v = m_valores.value(sColuna);
    return v.isNull() ? 0.0 : v.toDouble();
}

TCentavos TRegistroNFe::Centavos(const QString& sColuna) const
{
    return TCentavos::DeColuna(m_valores.value(sColuna));
}

void TRegistroNFe::Define(const QString& sColuna, const QVariant& valor)
{
    const Colunas::TColuna c = ColunaDocumentoNFe(m_db, m_sTabela, sColuna);
    QVariant v = valor;
    // A number typed as text ("1,5") is read as the user wrote it; a text that is no number is
    // refused, never taken as 0.
    if ((c.tipo == Colunas::TTipo::Decimal || c.tipo == Colunas::TTipo::Inteiro) && !v.isNull()
        && v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        double d = 0;
        bool ok = Texto::LeNumero(t, d);
        if (!ok)
            d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw TErroProgramacao(QString::fromUtf8("%1.%2: \"%3\" não é um número").arg(m_sTabela, sColuna, t));
        v = d;
    }
    if (c.tipo == Colunas::TTipo::Decimal && !v.isNull()) {
        qint64 escalado = 0;
        if (!Colunas::Escalado(v.toDouble(), c.iEscala, escalado))
            throw TErroProgramacao(QStringLiteral("%1.%2: valor fora do alcance").arg(m_sTabela, sColuna));
        v = static_cast<double>(escalado) / std::pow(10.0, c.iEscala);
    } else if (c.tipo == Colunas::TTipo::Inteiro && !v.isNull()) {
        v = static_cast<qlonglong>(std::llround(v.toDouble()));
    }
    if (IguaisDocumentoNFe(m_valores.value(sColuna), v) && m_valores.contains(sColuna))
        return;
    m_valores.insert(sColuna, v);
    m_alteradas.insert(sColuna);
}

void TRegistroNFe::DefineNumero(const QString& sColuna, double valor)
{
    Define(sColuna, QVariant(valor));
}

void TRegistroNFe::Grava()
{
    if (!Alterado())
        return;
    if (m_valores.value(m_sChave).isNull())
        throw TErroProgramacao(QStringLiteral("%1 sem chave").arg(m_sTabela));
    QStringList colunas;
    QVariantList valores;
    if (m_bNovo) {
        QStringList marcas;
        for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it) {
            if (it.value().isNull())
                continue;
            colunas << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        Sql::Consulta(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(m_sTabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                      valores);
    } else {
        QStringList sets;
        for (const QString& c : std::as_const(m_alteradas)) {
            if (c == m_sChave)
                continue;
            sets << c + QStringLiteral(" = ?");
            valores << m_valores.value(c);
        }
        if (!sets.isEmpty()) {
            valores << m_valores.value(m_sChave);
            // A row another station deleted takes no update: told, not taken as saved.
            if (ExecutaComando(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_sTabela, sets.join(QLatin1Char(',')), m_sChave),
                               valores)
                == 0)
                throw TErroBanco(QString::fromUtf8("O registro %1 de %2 não existe mais: foi excluído por outra estação.")
                                     .arg(m_valores.value(m_sChave).toString(), m_sTabela));
        }
    }
    m_bNovo = false;
    m_alteradas.clear();
    m_gravados = m_valores;
}

void TRegistroNFe::Desfaz()
{
    m_valores = m_gravados;
    m_alteradas.clear();
}

TRegistroNFe TRegistroNFe::Le(QSqlDatabase db, const QString& sTabela, const QString& sChave, const QVariantMap& linha)
{
    TRegistroNFe r(std::move(db), sTabela, sChave);
    r.m_valores = linha;
    r.m_gravados = linha;
    r.m_bNovo = false;
    return r;
}

TDocumentoNFe::TDocumentoNFe(QSqlDatabase db)
    : m_db(std::move(db)), m_cab(m_db, kTabCab, kChaveCab)
{
}

bool TDocumentoNFe::Carrega(int iCodDanfe)
{
    m_produtos.clear();
    m_servicos.clear();
    const QVariantMap cab = Sql::PrimeiraLinha(m_db, QStringLiteral("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    if (cab.isEmpty()) {
        m_cab = TRegistroNFe(m_db, kTabCab, kChaveCab);
        return false;
    }
    m_cab = TRegistroNFe::Le(m_db, kTabCab, kChaveCab, cab);
    RecarregaLinhas();
    return true;
}

void TDocumentoNFe::RecarregaLinhas()
{
    m_produtos.clear();
    m_servicos.clear();
    QSqlQuery q = Sql::Consulta(m_db, QStringLiteral("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_ITE_DANFE"),
                                {CodDanfe()});
    const Sql::TColunasLinha colunas = Sql::ColunasLinha(q);
    while (q.next()) {
        TRegistroNFe r = TRegistroNFe::Le(m_db, kTabItem, kChaveItem, Sql::Linha(q, colunas));
        (r.Texto(QStringLiteral("CM_PC_SV")) == kLinhaServico ? m_servicos : m_produtos).push_back(std::move(r));
    }
}

TRegistroNFe& TDocumentoNFe::NovoCabecalho()
{
    m_produtos.clear();
    m_servicos.clear();
    m_cab = TRegistroNFe(m_db, kTabCab, kChaveCab);
    return m_cab;
}

TRegistroNFe& TDocumentoNFe::NovaLinha(const QString& sTipo, int iChave)
{
    if (CodDanfe() <= 0)
        throw TErroProgramacao(QString::fromUtf8("linha de NF-e sem cabeçalho gravado"));
    std::vector<TRegistroNFe>& lista = sTipo == kLinhaServico ? m_servicos : m_produtos;
    TRegistroNFe r(m_db, kTabItem, kChaveItem);
    r.Define(kChaveItem, iChave);
    r.Define(kChaveCab, CodDanfe());
    r.Define(QStringLiteral("CM_PC_SV"), sTipo);
    lista.push_back(std::move(r));
    return lista.back();
}

void TDocumentoNFe::RemoveLinha(const QString& sTipo, int iCodItem)
{
    std::vector<TRegistroNFe>& lista = sTipo == kLinhaServico ? m_servicos : m_produtos;
    Sql::Consulta(m_db, QStringLiteral("DELETE FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iCodItem});
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const TRegistroNFe& r) { return r.Chave() == iCodItem; }), lista.end());
}

void TDocumentoNFe::Grava()
{
    // A failing row rolls back the rows saved before it: they go back to what they were (a new
    // header new again), so that saving again after the fault writes them all.
    TRegistroNFe cab = m_cab;
    std::vector<TRegistroNFe> produtos = m_produtos, servicos = m_servicos;
    try {
        TUnitOfWork uow(m_db);
        m_cab.Grava();
        for (TRegistroNFe& r : m_produtos)
            r.Grava();
        for (TRegistroNFe& r : m_servicos)
            r.Grava();
        uow.Confirma();
    } catch (...) {
        // Element by element: the rows stay where the callers' references point.
        m_cab = std::move(cab);
        for (std::size_t i = 0; i < m_produtos.size(); ++i)
            m_produtos[i] = std::move(produtos[i]);
        for (std::size_t i = 0; i < m_servicos.size(); ++i)
            m_servicos[i] = std::move(servicos[i]);
        throw;
    }
}

TCentavos BaseLinhaNFe(const TRegistroNFe& linha)
{
    return linha.Centavos(QStringLiteral("CM_VAL_TOT")) + linha.Centavos(QStringLiteral("CM_TOT_SEGURO"))
         + linha.Centavos(QStringLiteral("CM_TOT_FRETE")) + linha.Centavos(QStringLiteral("CM_TOT_OUTRAS"))
         - linha.Centavos(QStringLiteral("CM_TOT_DESCONTO"));
}

TCentavos ValorCIDELinhaNFe(const TRegistroNFe& linha)
{
    const double dBase = linha.Numero(QStringLiteral("CM_BC_CIDE"));
    const double dAliq = linha.Numero(QStringLiteral("CM_ALQ_CIDE"));
    return dBase > 0 && dAliq > 0 ? TCentavos::DeReais(dBase * dAliq) : TCentavos();
}
