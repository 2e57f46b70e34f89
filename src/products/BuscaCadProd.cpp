#include "products/BuscaCadProd.h"

#include "database/ErroBanco.h"
#include "products/PesqProdGeral.h"
#include "products/SufixosAdiados.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace {

// The columns each kind searches, by CmbPesq index. The key (CM_COD_EST) is searched as text.
const char* const kColunasTipo0[] = {"CM_COD_ORG", "CM_DES_PROD", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP",
                                     "CM_COD_FOR_LMP", "CM_COD_EST", "CM_COD_BAR", "CM_COD_PROD1", "CM_COD_PROD2",
                                     "CM_COD_PROD3", "CM_COD_PROD4", "CM_COD_PROD5", "CM_COD_PROD6"};

QStringList colunasDoTipo(int iTipo)
{
    switch (iTipo) {
    case TBuscaCadProd::Descricao:
        return {s("CM_DES_PROD")};
    case TBuscaCadProd::CodMontadora:
        return {s("CM_COD_ORG")};
    case TBuscaCadProd::CodFabricante:
        return {s("CM_COD_FOR"), s("CM_COD_FOR_LMP")};
    case TBuscaCadProd::CodLoja:
        return {s("CM_COD_AUT"), s("CM_COD_AUT_LMP")};
    case TBuscaCadProd::CodBarras:
        return {s("CM_COD_BAR")};
    case TBuscaCadProd::CodSistema:
        return {s("CM_COD_EST")};
    default:
        break;
    }
    QStringList r;
    for (const char* c : kColunasTipo0)
        r << s(c);
    return r;
}

int tipoValido(int iTipo)
{
    return iTipo >= TBuscaCadProd::CodigosDescricao && iTipo <= TBuscaCadProd::CodSistema ? iTipo
                                                                                         : TBuscaCadProd::CodigosDescricao;
}

// The text before the first LIKE wildcard, and whether there is one.
QString prefixoSemCuringa(const QString& sTexto, bool* bCuringa)
{
    for (int i = 0; i < sTexto.size(); ++i)
        if (sTexto[i] == QLatin1Char('%') || sTexto[i] == QLatin1Char('_')) {
            *bCuringa = true;
            return sTexto.left(i);
        }
    *bCuringa = false;
    return sTexto;
}

const QString kChaveTexto = QStringLiteral("CAST(P.CM_COD_EST AS VARCHAR(11))");

// A bound text takes the type of the column it is compared with, so a text longer than the
// column would be refused by the engine ("string right truncation") instead of simply not
// matching: every typed value goes in as a text of its own, wide enough for any pattern that
// can match (see semCuringasRepetidos).
constexpr int kLarguraTexto = 512;
const QString kTexto = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(kLarguraTexto);
// No searched column holds more than this (CM_COD_BAR).
constexpr int kMaiorColuna = 254;

// "%%" matches what "%" matches; a run of them is one.
QString semCuringasRepetidos(const QString& padrao)
{
    QString r;
    r.reserve(padrao.size());
    for (const QChar c : padrao)
        if (c != QLatin1Char('%') || !r.endsWith(QLatin1Char('%')))
            r += c;
    return r;
}

// The marks of 0362_busca_produtos_candidatos.sql, written as there so the engine finds their
// indexes: a product whose searched texts hold small letters, and one with an extra code.
const QString kMarcaMinusculas = QStringLiteral(
    "IIF((CM_DES_PROD IS NULL OR CM_DES_PROD = UPPER(CM_DES_PROD)) AND (CM_COD_ORG IS NULL OR CM_COD_ORG = UPPER(CM_COD_ORG)) AND (CM_COD_AUT IS NULL OR CM_COD_AUT = UPPER(CM_COD_AUT)) AND (CM_COD_FOR IS NULL OR CM_COD_FOR = UPPER(CM_COD_FOR)) AND (CM_COD_AUT_LMP IS NULL OR CM_COD_AUT_LMP = UPPER(CM_COD_AUT_LMP)) AND (CM_COD_FOR_LMP IS NULL OR CM_COD_FOR_LMP = UPPER(CM_COD_FOR_LMP)) AND (CM_COD_BAR IS NULL OR CM_COD_BAR = UPPER(CM_COD_BAR)), 0, 1)");
const QString kMarcaExtras = QStringLiteral(
    "IIF(COALESCE(CM_COD_PROD1, '') = '' AND COALESCE(CM_COD_PROD2, '') = '' AND COALESCE(CM_COD_PROD3, '') = '' AND COALESCE(CM_COD_PROD4, '') = '' AND COALESCE(CM_COD_PROD5, '') = '' AND COALESCE(CM_COD_PROD6, '') = '', 0, 1)");

// A key is written with digits and a sign only.
bool podeSerChave(const QString& padrao)
{
    for (const QChar c : padrao)
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('%') && c != QLatin1Char('_'))
            return false;
    return true;
}

} // namespace

const QString& TBuscaCadProd::MarcaMinusculas() { return kMarcaMinusculas; }

QStringList TBuscaCadProd::Tipos()
{
    return {s("Códigos & Descrição"), s("Descrição"),  s("Cód. Montadora"), s("Cód. Fabricante"),
            s("Cód. Loja"),           s("Cód. Barras"), s("Cód. Sistema")};
}

QString TBuscaCadProd::MensagemNaoEncontrado(int iTipo)
{
    switch (tipoValido(iTipo)) {
    case Descricao:
        return s("A descrição não foi encontrada.");
    case CodMontadora:
        return s("O código não foi encontrado.");
    case CodFabricante:
        return s("O código do fabricante não foi encontrado.");
    case CodLoja:
        return s("O código da loja não foi encontrado.");
    case CodBarras:
        return s("O código de barras não foi encontrado.");
    case CodSistema:
        return s("O código do sistema não foi encontrado.");
    default:
        return {};
    }
}

QString TBuscaCadProd::Padrao(const TFiltro& filtro)
{
    const QString texto = filtro.sTexto.toUpper();
    return filtro.bTem ? QLatin1Char('%') + texto + QLatin1Char('%') : texto + QLatin1Char('%');
}

std::optional<std::vector<std::pair<qint64, qint64>>> TBuscaCadProd::FaixasDeChave(const QString& sPrefixo)
{
    if (sPrefixo.isEmpty())
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    constexpr qint64 kMin = std::numeric_limits<qint32>::min();
    std::vector<std::pair<qint64, qint64>> faixas;
    const bool bNegativo = sPrefixo.startsWith(QLatin1Char('-'));
    const QString digitos = bNegativo ? sPrefixo.mid(1) : sPrefixo;
    if (digitos.isEmpty()) { // "-": every negative key
        faixas.push_back({kMin, -1});
        return faixas;
    }
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return faixas; // no key's text holds anything but digits after its sign
    if (digitos.size() > 10)
        return faixas;
    if (digitos[0] == QLatin1Char('0')) { // integers are written without leading zeros
        if (!bNegativo && digitos.size() == 1)
            faixas.push_back({0, 0});
        return faixas;
    }
    // The keys written with the prefix and 0, 1, 2 ... more digits: v, v0-v9, v00-v99 ...
    const qint64 limite = bNegativo ? -kMin : kMax;
    qint64 de = digitos.toLongLong();
    qint64 ate = de;
    while (de <= limite) {
        if (bNegativo)
            faixas.push_back({-std::min(ate, limite), -de});
        else
            faixas.push_back({de, std::min(ate, limite)});
        de *= 10;
        ate = ate * 10 + 9;
    }
    return faixas;
}

TBuscaCadProd::TCondicao TBuscaCadProd::Condicao(const TFiltro& filtro) const
{
    TCondicao c;
    const QString texto = filtro.sTexto.toUpper();
    const QString padrao = semCuringasRepetidos(Padrao(filtro));
    bool bCuringa = false;
    const QString prefixo = prefixoSemCuringa(texto, &bCuringa);
    // A pattern asking for more characters than any column holds finds nothing; any other fits
    // in the width of the bound texts once its runs of % are one.
    static_assert(2 * kMaiorColuna + 1 <= kLarguraTexto);
    // The catalogue's texts are Windows-1252, so a character outside it matches nothing (and the
    // engine would refuse to convert it).
    const bool bCabe = padrao.size() - padrao.count(QLatin1Char('%')) <= kMaiorColuna
                       && Codificacao::DeWindows1252(Codificacao::ParaWindows1252(padrao)) == padrao;

    QStringList comparacoes;
    for (const QString& coluna : bCabe ? colunasDoTipo(tipoValido(filtro.iTipo)) : QStringList()) {
        if (coluna == QLatin1String("CM_COD_EST")) {
            if (filtro.bTem) {
                comparacoes << kChaveTexto + s(" LIKE ") + kTexto;
                c.valores << padrao;
                continue;
            }
            const auto faixas = FaixasDeChave(prefixo);
            if (!faixas) { // every key starts with an empty prefix
                if (bCuringa) {
                    comparacoes << kChaveTexto + s(" LIKE ") + kTexto;
                    c.valores << padrao;
                } else {
                    comparacoes << s("P.CM_COD_EST IS NOT NULL");
                }
                continue;
            }
            if (faixas->empty())
                continue; // no key can match this text
            QStringList entre;
            for (const auto& [de, ate] : *faixas) {
                if (de == ate) {
                    entre << s("P.CM_COD_EST = ?");
                    c.valores << int(de);
                } else {
                    entre << s("P.CM_COD_EST BETWEEN ? AND ?");
                    c.valores << int(de) << int(ate);
                }
            }
            QString cond = QLatin1Char('(') + entre.join(s(" OR ")) + QLatin1Char(')');
            if (bCuringa) {
                cond = QLatin1Char('(') + cond + s(" AND ") + kChaveTexto + s(" LIKE ") + kTexto + QLatin1Char(')');
                c.valores << padrao;
            }
            comparacoes << cond;
            continue;
        }
        const QString expr = s("UPPER(P.") + coluna + QLatin1Char(')');
        if (filtro.bTem) {
            comparacoes << expr + s(" LIKE ") + kTexto;
            c.valores << padrao;
        } else if (!bCuringa) {
            comparacoes << expr + s(" STARTING WITH ") + kTexto;
            c.valores << texto;
        } else if (prefixo.isEmpty()) {
            comparacoes << expr + s(" LIKE ") + kTexto;
            c.valores << padrao;
        } else {
            comparacoes << QLatin1Char('(') + expr + s(" STARTING WITH ") + kTexto + s(" AND ") + expr + s(" LIKE ")
                               + kTexto + QLatin1Char(')');
            c.valores << prefixo << padrao;
        }
    }
    const QString busca = comparacoes.isEmpty() ? s("(1 = 0)") : QLatin1Char('(') + comparacoes.join(s(" OR ")) + QLatin1Char(')');
    c.sql = filtro.bInativos ? busca : s("(P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') AND ") + busca;
    return c;
}

QString TBuscaCadProd::TrechoCandidatos(const TFiltro& filtro)
{
    const int iTipo = tipoValido(filtro.iTipo);
    if (!filtro.bTem || iTipo == CodSistema)
        return {};
    const QString padrao = semCuringasRepetidos(Padrao(filtro));
    // The suffixes know nothing of the key.
    if (iTipo == CodigosDescricao && podeSerChave(padrao))
        return {};
    return TPesqProdGeral::TrechoSufixo(padrao);
}

int TBuscaCadProd::contaAte(const QString& sFontes, const QString& sTrecho, int iLimite)
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(s("SELECT COUNT(*) FROM (SELECT FIRST %1 S.CM_COD_EST FROM (").arg(iLimite + 1) + sFontes + s(") S)")))
        throw TErroBanco(q.lastError());
    q.addBindValue(sTrecho);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

const QStringList& TBuscaCadProd::amostraCatalogo()
{
    if (m_bAmostra)
        return m_amostra;
    // Keys spread over the range in use stand for the whole catalogue (keys come from a
    // generator, so their spread is the products' spread), read once per search object.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.exec(s("SELECT MIN(CM_COD_EST), MAX(CM_COD_EST) FROM TAB_CAD_PROD")))
        throw TErroBanco(q.lastError());
    qint64 de = 0, ate = -1;
    if (q.next() && !q.value(0).isNull()) {
        de = q.value(0).toLongLong();
        ate = q.value(1).toLongLong();
    }
    q.finish();
    if (ate >= de) {
        QStringList marcas;
        QVariantList chaves;
        for (int i = 0; i < kAmostra; ++i) {
            marcas << s("?");
            chaves << int(de + (ate - de) * i / (kAmostra - 1));
        }
        if (!q.prepare(s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST IN (") + marcas.join(QLatin1Char(','))
                       + s(")")))
            throw TErroBanco(q.lastError());
        for (const QVariant& v : chaves)
            q.addBindValue(v);
        Executa(q);
        while (q.next())
            m_amostra << q.value(0).toString(); // a null description sorts first, as the empty text
        std::sort(m_amostra.begin(), m_amostra.end());
    }
    m_bAmostra = true;
    return m_amostra;
}

double TBuscaCadProd::fracaoAntes(const QString& sDescricao)
{
    const QStringList& a = amostraCatalogo();
    if (a.isEmpty())
        return 0;
    const auto it = std::lower_bound(a.begin(), a.end(), sDescricao);
    return double(it - a.begin()) / double(a.size());
}

TBuscaCadProd::TCondicao TBuscaCadProd::Consulta(const TFiltro& filtro)
{
    TCondicao c = Condicao(filtro);
    bUsouSufixos = false;
    QString origem = s("TAB_CAD_PROD P");
    QVariantList valoresOrigem;
    // Ordered by the description alone, the engine walks the description's index and the first
    // rows come at once, unless the matches are few and far between: then reading only the
    // candidates, or one pass over the table, and sorting what matches is quicker, which the
    // second key brings about.
    bool bOrdena = false;
    if (filtro.bTem && !filtro.sTexto.isEmpty()) {
        bOrdena = true;
        const QString trecho = TrechoCandidatos(filtro);
        const QString padrao = semCuringasRepetidos(Padrao(filtro));
        if (trecho.isEmpty() && tipoValido(filtro.iTipo) == CodigosDescricao && podeSerChave(padrao)) {
            // A number may be part of a key, which has no suffixes, so they cannot be the
            // candidates; but when the other columns hold it often, the walk of the description
            // index fills the first page at once instead of every product being read and sorted.
            const QString numero = TPesqProdGeral::TrechoSufixo(padrao);
            if (!numero.isEmpty()
                && contaAte(s("SELECT CM_COD_EST FROM TAB_PROD_SUF WHERE CM_SUF STARTING WITH ?"), numero, iDensa) > iDensa)
                bOrdena = false;
        } else if (!trecho.isEmpty()) {
            // A product can match only through a word holding the run (its suffix starts with
            // it), a text in small letters, its suffixes waiting in the queue or, for "Códigos &
            // Descrição", an extra code.
            QStringList fontes{s("SELECT CM_COD_EST FROM TAB_PROD_SUF WHERE CM_SUF STARTING WITH ?"),
                               s("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE ") + kMarcaMinusculas + s(" = 1"),
                               SufixosAdiados::ProdutosNaFila()};
            if (tipoValido(filtro.iTipo) == CodigosDescricao)
                fontes << s("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE ") + kMarcaExtras + s(" = 1");
            const QString todas = fontes.join(s(" UNION ALL "));
            bool bCandidatos = contaAte(todas, trecho, iDensa) <= iDensa;
            // Many candidates: the walk is quick when matches come early in description order,
            // and slow when they all lie far into it (a word only in descriptions starting with
            // P). A few candidates' descriptions against a sample of the catalogue tell which;
            // the far case reads the candidates when they are not too many for that either.
            if (!bCandidatos && iDensaLonge > iDensa && longeNaOrdem(c, trecho))
                bCandidatos = contaAte(todas, trecho, iDensaLonge) <= iDensaLonge;
            if (bCandidatos) {
                bUsouSufixos = true;
                // The outer join keeps the engine to the candidates first.
                origem = QLatin1Char('(') + fontes.join(s(" UNION ")) + s(") S LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = S.CM_COD_EST");
                valoresOrigem << trecho;
            } else {
                bOrdena = false; // a common run: the first page fills at once in description order
            }
        }
    }
    // The application text is left out: reading it for every match before the first row shows
    // would cost a procedure call per product; the model reads it per shown row.
    c.sql = s("SELECT P.CM_COD_ORG, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_QTD_DSP, P.CM_DES_PROD, "
              "F.CM_DES_FAB AS FABRICANTE, P.CM_VAL_VND, P.CM_VAL_VRJ, P.CM_COD_EST FROM ")
            + origem + s(" LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB WHERE ") + c.sql
            + (bOrdena ? s(" ORDER BY P.CM_DES_PROD, P.CM_COD_EST") : s(" ORDER BY P.CM_DES_PROD"));
    c.valores = valoresOrigem + c.valores;
    return c;
}

bool TBuscaCadProd::longeNaOrdem(const TCondicao& condicao, const QString& sTrecho)
{
    // The first suffix rows come in key order, unrelated to the description: a fair sample of
    // the matches. The smallest of their descriptions is about where the walk finds its first.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(s("SELECT MIN(P.CM_DES_PROD), COUNT(*) FROM (SELECT FIRST %1 CM_COD_EST FROM TAB_PROD_SUF WHERE "
                     "CM_SUF STARTING WITH ?) S LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = S.CM_COD_EST WHERE ")
                       .arg(kAmostra)
                   + condicao.sql))
        throw TErroBanco(q.lastError());
    q.addBindValue(sTrecho);
    for (const QVariant& v : condicao.valores)
        q.addBindValue(v);
    Executa(q);
    if (!q.next() || q.value(1).toInt() == 0)
        return true; // no sampled candidate matches: the matches are elsewhere or none
    return fracaoAntes(q.value(0).toString()) > dLonge;
}

int TBuscaCadProd::Conta(const TFiltro& filtro)
{
    const TCondicao c = Condicao(filtro);
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(s("SELECT COUNT(*) AS TOTAL FROM TAB_CAD_PROD P WHERE ") + c.sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : c.valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

TBuscaCadProd::TResultado TBuscaCadProd::Pesquisa(const TFiltro& filtro, TModeloBuscaCadProd& modelo, int* iCodEst)
{
    modelo.Abre(Consulta(filtro));
    // The model has read its first page: whether there are none, one or more rows is known
    // without counting every match again.
    const int linhas = modelo.rowCount();
    if (linhas == 0) {
        const QString msg = MensagemNaoEncontrado(filtro.iTipo);
        if (!msg.isEmpty())
            m_p.Mensagens().Informacao(msg, s("Aviso"));
        return TResultado::Nenhum;
    }
    if (linhas == 1 && !modelo.canFetchMore()) {
        if (iCodEst)
            *iCodEst = modelo.CodEst(0);
        return TResultado::Um;
    }
    return TResultado::Varios;
}

QString TBuscaCadProd::Aplicacao(int iCodEst)
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(s("SELECT RESULT FROM APLICACAO(?)")))
        throw TErroBanco(q.lastError());
    q.addBindValue(iCodEst);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

// ---- the grid model ---------------------------------------------------------------------------

namespace {
const TModeloBuscaCadProd::TColunaGrade kColunasBuscaCadProd[] = {
    {"CM_COD_ORG", "Cod. Montadora", 15}, {"CM_COD_AUT", "Cód. Loja", 14},     {"CM_COD_FOR", "Cód. Fab.", 15},
    {"CM_QTD_DSP", "Qtd. Disp.", 9},      {"CM_DES_PROD", "Descrição", 61},    {"FABRICANTE", "Fabricante", 23},
    {"CM_VAL_VND", "Venda", 8},           {"CM_VAL_VRJ", "Venda 2", 9},        {"CM_APL_ICA", "CM_APL_ICA", 2000},
    {"CM_COD_EST", "CM_COD_EST", 0},
};
} // namespace

const TModeloBuscaCadProd::TColunaGrade& TModeloBuscaCadProd::Coluna(int iColuna)
{
    return kColunasBuscaCadProd[std::clamp(iColuna, 0, int(NumColunas) - 1)];
}

TModeloBuscaCadProd::TModeloBuscaCadProd(TDMPrincipal& principal, QObject* parent)
    : TModeloConsulta(parent), m_p(principal)
{
    setObjectName(s("QryBusca"));
}

int TModeloBuscaCadProd::colunaSql(int iColuna) const
{
    // The statement has every column but the application text, in the same order.
    if (iColuna < ColAplIca)
        return iColuna;
    if (iColuna == ColCodEst)
        return ColCodEst - 1;
    return -1;
}

void TModeloBuscaCadProd::Abre(const TBuscaCadProd::TCondicao& consulta)
{
    m_aplicacoes.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true); // the model reads it once, forward
    if (!q.prepare(consulta.sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : consulta.valores)
        q.addBindValue(v);
    Executa(q);
    setQuery(std::move(q));
    if (lastError().isValid())
        throw TErroBanco(lastError());
}

void TModeloBuscaCadProd::Limpa()
{
    m_aplicacoes.clear();
    clear();
}

void TModeloBuscaCadProd::FetchAll()
{
    while (canFetchMore())
        fetchMore();
}

int TModeloBuscaCadProd::CodEst(int iLinha) const
{
    if (iLinha < 0 || iLinha >= rowCount() || TModeloConsulta::columnCount() == 0)
        return 0;
    return TModeloConsulta::data(TModeloConsulta::index(iLinha, colunaSql(ColCodEst))).toInt();
}

int TModeloBuscaCadProd::columnCount(const QModelIndex& parent) const
{
    // The grid keeps its columns (widths, order) while no search has run yet.
    return parent.isValid() ? 0 : int(NumColunas);
}

QVariant TModeloBuscaCadProd::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || item.column() >= NumColunas || TModeloConsulta::columnCount() == 0)
        return {};
    if (item.column() == ColAplIca) {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
            return {};
        const int iCodEst = CodEst(item.row());
        auto it = m_aplicacoes.constFind(iCodEst);
        if (it == m_aplicacoes.constEnd()) {
            if (!m_qryAplicacao) {
                m_qryAplicacao.emplace(m_p.DBAUTO());
                m_qryAplicacao->setForwardOnly(true);
                m_qryAplicacao->prepare(s("SELECT RESULT FROM APLICACAO(?)"));
            }
            QString texto;
            m_qryAplicacao->bindValue(0, iCodEst);
            if (m_qryAplicacao->exec() && m_qryAplicacao->next())
                texto = m_qryAplicacao->value(0).toString();
            m_qryAplicacao->finish();
            it = m_aplicacoes.insert(iCodEst, texto);
        }
        return it->isEmpty() ? QVariant() : QVariant(*it);
    }
    const QModelIndex origem = TModeloConsulta::index(item.row(), colunaSql(item.column()));
    if (role == Qt::DisplayRole && (item.column() == ColValVnd || item.column() == ColValVrj)) {
        const QVariant v = TModeloConsulta::data(origem);
        return v.isNull() ? QVariant() : QVariant(Texto::FormatFloat(s("#,##0.00"), v.toDouble()));
    }
    if (role == Qt::DisplayRole && item.column() == ColQtdDsp) {
        const QVariant v = TModeloConsulta::data(origem);
        return v.isNull() ? QVariant() : QVariant(Texto::FloatToStr(v.toDouble()));
    }
    if (role == Qt::TextAlignmentRole && (item.column() == ColValVnd || item.column() == ColValVrj || item.column() == ColQtdDsp))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return TModeloConsulta::data(origem, role);
}

QVariant TModeloBuscaCadProd::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < NumColunas) {
        if (role == Qt::DisplayRole)
            return s(kColunasBuscaCadProd[section].titulo);
        return {};
    }
    return TModeloConsulta::headerData(section, orientation, role);
}
