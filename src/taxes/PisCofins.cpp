/*
 * Turns an entry of two fixed tables, one for products and one for services, into the definition
 * of a TLinhaTributo row, and adds the rules for the situation, the kind of calculation and the
 * rates. The constructor hands the row two hooks, one for its defaults and one for its check, so
 * Salva passes through the row and comes back to verifica here. Until then the situation lives in
 * two places: its key in the row and its list text in TextoSituacao. Abre clears that text, so it
 * must be supplied again before a variant with a situation can be saved.
 */
#include "taxes/PisCofins.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

namespace {

const QString kPercentualPisCofins = QStringLiteral("PR");
const QString kValorPisCofins = QStringLiteral("VL");

TDefLinhaTributo defLinhaPisCofins(const TDefPisCofins& d)
{
    // The rate columns depend on the tax, so they are worked out once and used for both the fields
    // and their labels: a COFINS variant gives CM_ALQ_COFINS_PER_CENT and CM_ALQ_COFINS_REAIS.
    const QString percentual = d.ColunaPercentual();
    const QString reais = d.ColunaReais();
    TDefLinhaTributo def;
    def.sTabela = QString::fromLatin1(d.sTabela);
    def.sChave = QString::fromLatin1(d.sChave);
    def.bPorProduto = d.bPorItem;
    def.sColunaItem = QString::fromLatin1(d.sColunaItem);
    def.sTabelaItem = QString::fromLatin1(d.sTabelaItem);
    def.sSemItem = s(d.sSemItem);
    // A variant without its own text for this notice keeps the one TDefLinhaTributo starts with.
    if (d.sOutraEstacao)
        def.sOutraEstacao = s(d.sOutraEstacao);
    // The products' ST variants choose no situation: their rows leave those columns as they are (null).
    if (d.bSituacao)
        def.campos << s("CM_COD_PIS_COFINS") << s("CM_COD_SITU");
    // Both rates belong to the row whatever the calculation, so switching between "PR" and "VL"
    // loses neither.
    def.campos << s("CM_TIP_CALC") << percentual << reais;
    def.rotulos.insert(percentual, s("Alíquota (Percentual)"));
    def.rotulos.insert(reais, s("Alíquota (Reais)"));
    def.rotulos.insert(s("CM_COD_SITU"), s("Situação Tributária"));
    return def;
}

// What the services' rows differ in from the products'.
TDefPisCofins variantePisCofinsServico(const char* sClasse, const char* sTitulo, const char* sTabela, const char* sChave,
                                       bool bPorServico, bool bCofins)
{
    // The fixed true is bSituacao: the services' ST variants choose a situation too, unlike the
    // products' ST variants.
    TDefPisCofins d{sClasse, sTitulo, sTabela, sChave, bPorServico, true, bCofins};
    d.sColunaItem = "CM_COD_SV";
    d.sTabelaItem = "TAB_CAD_SV";
    d.sSemItem = "Esse serviço não existe no cadastro.";
    d.sColunaNomeItem = "CM_NOM_SV";
    d.sOutraEstacao = "Essa definição já foi salva em outra estação. Abra-a novamente para alterá-la.";
    return d;
}

} // namespace

const QList<TDefPisCofins>& TPisCofins::VariantesServicos()
{
    // Built on the first call and kept until the program ends, so the pointers Variante returns
    // into it stay valid.
    static const QList<TDefPisCofins> v = {
        variantePisCofinsServico("TFrmPISPadraoSV", "PIS - Padrão", "TAB_PIS_PDR_SV", "CM_COD_PIS_PDR", false, false),
        variantePisCofinsServico("TFrmPISSTPadraoSV", "PIS ST - Padrão", "TAB_PIS_ST_PDR_SV", "CM_COD_PIS_ST_PDR", false, false),
        variantePisCofinsServico("TFrmCOFINSPadraoSV", "COFINS - Padrão", "TAB_COFINS_PDR_SV", "CM_COD_COFINS_PDR", false, true),
        variantePisCofinsServico("TFrmCOFINSSTPadraoSV", "COFINS ST - Padrão", "TAB_COFINS_ST_PDR_SV", "CM_COD_COFINS_ST_PDR", false, true),
        variantePisCofinsServico("TFrmPisSV", "PIS - Serviço", "TAB_PIS_SV", "CM_COD_PIS_SV", true, false),
        variantePisCofinsServico("TFrmPisSTSV", "PIS ST - Serviço", "TAB_PIS_ST_SV", "CM_COD_PIS_ST_SV", true, false),
        variantePisCofinsServico("TFrmCofinsSV", "COFINS - Serviço", "TAB_COFINS_SV", "CM_COD_COFINS_SV", true, true),
        variantePisCofinsServico("TFrmCofinsSTSV", "COFINS ST - Serviço", "TAB_COFINS_ST_SV", "CM_COD_COFINS_ST_SV", true, true),
    };
    return v;
}

const QList<TDefPisCofins>& TPisCofins::Variantes()
{
    // The three flags are positional: per item, with a situation, COFINS. "PIS ST - Produto" is
    // true, false, false, so it has a product, no situation and the PIS columns.
    static const QList<TDefPisCofins> v = {
        {"TFrmPISPadrao", "PIS - Padrão", "TAB_PIS_PDR", "CM_COD_PIS_PDR", false, true, false},
        {"TFrmPISSTPadrao", "PIS ST - Padrão", "TAB_PIS_ST_PDR", "CM_COD_PIS_ST_PDR", false, false, false},
        {"TFrmCOFINSPadrao", "COFINS - Padrão", "TAB_COFINS_PDR", "CM_COD_COFINS_PDR", false, true, true},
        {"TFrmCOFINSSTPadrao", "COFINS ST - Padrão", "TAB_COFINS_ST_PDR", "CM_COD_COFINS_ST_PDR", false, false, true},
        {"TFrmPisProduto", "PIS - Produto", "TAB_PIS_PROD", "CM_COD_PIS_PROD", true, true, false},
        {"TFrmPisSTProduto", "PIS ST - Produto", "TAB_PIS_ST_PROD", "CM_COD_PIS_ST_PROD", true, false, false},
        {"TFrmCofinsProduto", "COFINS - Produto", "TAB_COFINS_PROD", "CM_COD_COFINS_PROD", true, true, true},
        {"TFrmCofinsSTProduto", "COFINS ST - Produto", "TAB_COFINS_ST_PROD", "CM_COD_COFINS_ST_PROD", true, false, true},
    };
    return v;
}

const TDefPisCofins* TPisCofins::Variante(const QString& sClasse)
{
    // The products' table is searched first, then the services'; the comparison is exact, case
    // included.
    for (const QList<TDefPisCofins>* l : {&Variantes(), &VariantesServicos()})
        for (const TDefPisCofins& d : *l)
            if (sClasse == QLatin1String(d.sClasse))
                return &d;
    return nullptr;
}

TPisCofins::TPisCofins(TDMPrincipal& principal, const TDefPisCofins& def)
    : m_p(principal), m_def(def), m_linha(principal, defLinhaPisCofins(def))
{
    m_linha.Padroes = [](TLinhaTributo& l) { l.DefineValor(s("CM_TIP_CALC"), kPercentualPisCofins); };
    // The hook keeps this object's address, so the object must not be moved or destroyed while
    // m_linha can still call it. An empty text from verifica accepts the row; other text is the
    // notice that refuses it.
    m_linha.Verifica = [this](TLinhaTributo&) { return verifica(); };
}

QString TDefPisCofins::ColunaPercentual() const
{
    return bCofins ? s("CM_ALQ_COFINS_PER_CENT") : s("CM_ALQ_PIS_PER_CENT");
}

QString TDefPisCofins::ColunaReais() const
{
    return bCofins ? s("CM_ALQ_COFINS_REAIS") : s("CM_ALQ_PIS_REAIS");
}

QString TPisCofins::ColunaPercentual() const
{
    return m_def.ColunaPercentual();
}

QString TPisCofins::ColunaReais() const
{
    return m_def.ColunaReais();
}

QList<TPisCofins::TSituacao> TPisCofins::Situacoes()
{
    QList<TSituacao> l;
    // Read from the database on each call, without a cache, so EscolheSituacao and
    // DefineTextoSituacao each run this query again.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_SITU_PIS_COFINS, CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB_PIS_COFINS "
                                                "ORDER BY CM_COD_SITU_PIS_COFINS"));
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString()});
    return l;
}

void TPisCofins::Abre(int iCodEst)
{
    // The text belonged to the row opened before; left in place, it could pass the check in
    // verifica for a row it was not chosen for.
    TextoSituacao.clear();
    m_linha.Abre(iCodEst);
}

bool TPisCofins::Percentual() const
{
    // Only "PR" counts as a percentage; an empty kind reads as false, just as "VL" does.
    return m_linha.Texto(s("CM_TIP_CALC")).trimmed() == kPercentualPisCofins;
}

void TPisCofins::DefinePercentual(bool bPercentual)
{
    m_linha.DefineValor(s("CM_TIP_CALC"), bPercentual ? kPercentualPisCofins : kValorPisCofins);
}

QString TPisCofins::NomeItem()
{
    // A standard row has no item to name, and a variant without a name column has nowhere to read
    // one from.
    if (!m_def.bPorItem || !m_def.sColunaNomeItem)
        return QString();
    // Table and column names cannot be bound as parameters, so they come from the fixed variant;
    // the item's code is bound. In the service variants CodEst carries the service's code,
    // compared here with CM_COD_SV.
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     s("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(QString::fromLatin1(m_def.sColunaNomeItem), QString::fromLatin1(m_def.sTabelaItem),
                                              QString::fromLatin1(m_def.sColunaItem)),
                                     {m_linha.CodEst()});
    return v.isNull() ? QString() : v.toString();
}

void TPisCofins::EscolheSituacao(int iCodigo)
{
    // The key goes into the row and the description into TextoSituacao, because verifica needs
    // both. A key that is not in the list leaves the text as it was.
    m_linha.DefineValor(s("CM_COD_PIS_COFINS"), iCodigo);
    for (const TSituacao& st : Situacoes())
        if (st.iCodigo == iCodigo)
            TextoSituacao = st.sDescricao;
}

void TPisCofins::DefineTextoSituacao(const QString& sTexto)
{
    // The text is kept even when it matches nothing, and the row then keeps its earlier key.
    // verifica looks the text up again, so an unknown description is refused there instead of
    // being saved under that earlier key.
    TextoSituacao = sTexto;
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return;
    for (const TSituacao& st : Situacoes())
        if (st.sDescricao.trimmed() == t) {
            // With repeated descriptions the lowest key wins, since Situacoes is in key order; the
            // query in verifica picks in the same order.
            m_linha.DefineValor(s("CM_COD_PIS_COFINS"), st.iCodigo);
            return;
        }
}

bool TPisCofins::Salva()
{
    return m_linha.Salva();
}

QString TPisCofins::verifica()
{
    if (m_def.bSituacao) {
        if (TextoSituacao.trimmed().isEmpty()) {
            // The field to focus is given under the name kCampoSituacao, not a column name, since
            // the user picks from the list and not in CM_COD_PIS_COFINS.
            m_linha.RecusaNoCampo(kCampoSituacao);
            return s("Necessário selecionar uma situação tributária.");
        }
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    s("SELECT FIRST 1 CM_COD_SITU_PIS_COFINS, CM_COD_SITU FROM TAB_SITU_TRIB_PIS_COFINS "
                                      "WHERE CM_DES_CRI = ? ORDER BY CM_COD_SITU_PIS_COFINS"),
                                    {TextoSituacao});
        // A matching text is not enough by itself: the row must already hold a key. The null test
        // comes first, so next() is not called without one; after it, next() has placed the query
        // on the row read below.
        if (m_linha.Valor(s("CM_COD_PIS_COFINS")).isNull() || !q.next()) {
            m_linha.RecusaNoCampo(kCampoSituacao);
            return s("Favor re-selecionar a situação tributária.");
        }
        m_linha.DefineValor(s("CM_COD_PIS_COFINS"), q.value(0).toInt());
        m_linha.DefineValor(s("CM_COD_SITU"), q.value(1).toString().trimmed());
    }
    if (m_linha.AbaixoDeZero(ColunaPercentual())) {
        // The rate is zeroed before the refusal, so this check passes on the next attempt. With
        // -1.65 percent and -2 reais, the first save reports the percentage, the second the reais,
        // and a third gets past both with the rates at 0.
        m_linha.DefineValor(ColunaPercentual(), 0.0);
        m_linha.RecusaNoCampo(ColunaPercentual());
        return s("A alíquota em percentual não pode ser menor que zero.");
    }
    if (m_linha.AbaixoDeZero(ColunaReais())) {
        m_linha.DefineValor(ColunaReais(), 0.0);
        m_linha.RecusaNoCampo(ColunaReais());
        return s("A alíquota em reais não pode ser menor que zero.");
    }
    return QString();
}
