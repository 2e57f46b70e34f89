/*
 * Edits one PIS or COFINS definition row through a TCadastro that the constructor sets up from the
 * member's entry in a fixed table. Abre must come first: it sets the service code that the insert
 * hook, the filter and the save checks all read, then puts the first row into edit or starts a new
 * one. The situation lives in two places, the text shown and the code in the row, and they may
 * drift apart while the user types. Salva runs antesDeSalvar through the register's hook, and that
 * is where the two are reconciled and a refused field is named.
 */
#include "services/PisCofinsSV.h"

#include "database/ErroBanco.h"
#include "shell/telas/Cadastro.h"
#include "shell/modulo/DMPrincipal.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {

const QString kCalcPercentualPisCofinsSV = QStringLiteral("PR");
const QString kCalcValorPisCofinsSV = QStringLiteral("VL");

} // namespace

QString TDefPisCofinsSV::ColunaPercentual() const
{
    return bCofins ? QStringLiteral("CM_ALQ_COFINS_PER_CENT") : QStringLiteral("CM_ALQ_PIS_PER_CENT");
}

QString TDefPisCofinsSV::ColunaReais() const
{
    return bCofins ? QStringLiteral("CM_ALQ_COFINS_REAIS") : QStringLiteral("CM_ALQ_PIS_REAIS");
}

const QList<TDefPisCofinsSV>& MembrosPisCofinsSV()
{
    using M = TMembroPisCofinsSV;
    // The entries must stay in the order of the enum, since DefPisCofinsSV uses the enum value as
    // index: Cofins is 6 and finds the seventh entry. Being static, the list also outlives every
    // TPisCofinsSV, which keeps a reference into it.
    static const QList<TDefPisCofinsSV> membros = {
        {M::PISPadrao, QStringLiteral("TFrmPISPadraoSV"), s("PIS - Padrão"), QStringLiteral("TAB_PIS_PDR_SV"),
         QStringLiteral("CM_COD_PIS_PDR"), false, false},
        {M::PISSTPadrao, QStringLiteral("TFrmPISSTPadraoSV"), s("PIS ST - Padrão"), QStringLiteral("TAB_PIS_ST_PDR_SV"),
         QStringLiteral("CM_COD_PIS_ST_PDR"), false, false},
        {M::COFINSPadrao, QStringLiteral("TFrmCOFINSPadraoSV"), s("COFINS - Padrão"), QStringLiteral("TAB_COFINS_PDR_SV"),
         QStringLiteral("CM_COD_COFINS_PDR"), true, false},
        {M::COFINSSTPadrao, QStringLiteral("TFrmCOFINSSTPadraoSV"), s("COFINS ST - Padrão"),
         QStringLiteral("TAB_COFINS_ST_PDR_SV"), QStringLiteral("CM_COD_COFINS_ST_PDR"), true, false},
        {M::Pis, QStringLiteral("TFrmPisSV"), s("PIS - Serviço"), QStringLiteral("TAB_PIS_SV"), QStringLiteral("CM_COD_PIS_SV"),
         false, true},
        {M::PisST, QStringLiteral("TFrmPisSTSV"), s("PIS ST - Serviço"), QStringLiteral("TAB_PIS_ST_SV"),
         QStringLiteral("CM_COD_PIS_ST_SV"), false, true},
        {M::Cofins, QStringLiteral("TFrmCofinsSV"), s("COFINS - Serviço"), QStringLiteral("TAB_COFINS_SV"),
         QStringLiteral("CM_COD_COFINS_SV"), true, true},
        {M::CofinsST, QStringLiteral("TFrmCofinsSTSV"), s("COFINS ST - Serviço"), QStringLiteral("TAB_COFINS_ST_SV"),
         QStringLiteral("CM_COD_COFINS_ST_SV"), true, true},
    };
    return membros;
}

const TDefPisCofinsSV& DefPisCofinsSV(TMembroPisCofinsSV membro)
{
    return MembrosPisCofinsSV().at(static_cast<int>(membro));
}

TPisCofinsSV::TPisCofinsSV(TDMPrincipal& principal, TMembroPisCofinsSV membro)
    : m_p(principal), m_def(DefPisCofinsSV(membro))
{
    QStringList campos = {QStringLiteral("CM_COD_PIS_COFINS"), QStringLiteral("CM_COD_SITU"), QStringLiteral("CM_TIP_CALC"),
                          m_def.ColunaPercentual(), m_def.ColunaReais()};
    TDefCadastro def{m_def.sTabela, m_def.sChave, campos, m_def.sChave};
    // Per-service tables carry CM_COD_SV as an extra field and are filtered by it. The parameter
    // starts at 0 and gets its real value in Abre.
    if (m_def.bPorServico) {
        def.campos.prepend(QStringLiteral("CM_COD_SV"));
        def.sFiltro = QStringLiteral("CM_COD_SV = :CODSV");
        def.parametros = {{QStringLiteral("CODSV"), 0}};
    }
    m_cad = std::make_unique<TCadastro>(m_p, def);
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad->Rotulo(m_def.ColunaPercentual(), s("Alíquota (Percentual)"));
    m_cad->Rotulo(m_def.ColunaReais(), s("Alíquota (Reais)"));
    // The hook reads m_iCodEst when a row is started, not when it is installed, so Abre has to set
    // the code before it calls Novo.
    m_cad->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_TIP_CALC"), kCalcPercentualPisCofinsSV);
        if (m_def.bPorServico)
            c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodEst);
    };
    // An empty text lets the save go on; any other text is the refusal.
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

// Defined here because the header only forward-declares TCadastro, and unique_ptr needs the
// complete type to delete it.
TPisCofinsSV::~TPisCofinsSV() = default;

QList<TSituacaoPisCofins> TPisCofinsSV::Situacoes() const
{
    QList<TSituacaoPisCofins> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_SITU_PIS_COFINS, CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB_PIS_COFINS "
                              "ORDER BY CM_COD_SITU_PIS_COFINS"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return r;
}

bool TPisCofinsSV::existeServico() const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = :COD"));
    q.bindValue(QStringLiteral(":COD"), m_iCodEst);
    Executa(q);
    return q.next();
}

// Counts in the database rather than in the rows loaded by Abre, so a row another station has
// committed since then can be seen.
bool TPisCofinsSV::temLinha() const
{
    QSqlQuery q(m_p.DBAUTO());
    // The table name is the member's own, from the table above.
    if (m_def.bPorServico) {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_SV = :COD").arg(m_def.sTabela));
        q.bindValue(QStringLiteral(":COD"), m_iCodEst);
    } else {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_def.sTabela));
    }
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

void TPisCofinsSV::Abre(int iCodEst)
{
    // Zero or a negative code becomes 0, which the save later refuses for a per-service member.
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    m_sNomeServico.clear();
    if (m_def.bPorServico) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = :COD"));
        q.bindValue(QStringLiteral(":COD"), m_iCodEst);
        Executa(q);
        if (q.next())
            m_sNomeServico = q.value(0).toString();
        // The filter parameter has to be in place before the register opens, or it would load the
        // rows of the previous service.
        m_cad->DefineParametro(QStringLiteral("CODSV"), m_iCodEst);
    }
    m_cad->Abre();
    if (m_cad->QuantidadeGravada() > 0) {
        m_cad->Posiciona(0);
        m_cad->Edita();
    } else {
        m_cad->Novo();
    }
    // The drop-down shows the description of the situation stored.
    m_sTextoSituacao.clear();
    // A new row has no situation yet, so its text stays empty and the save asks for one.
    const QVariant cod = m_cad->Valor(QStringLiteral("CM_COD_PIS_COFINS"));
    if (!cod.isNull())
        for (const TSituacaoPisCofins& sit : Situacoes())
            if (sit.iCodigo == cod.toInt())
                m_sTextoSituacao = sit.sDescricao;
}

// Only a text equal to a description, apart from outer blanks, changes the code in the row. With
// situation 3 chosen, typing "abc" leaves code 3 beside the text "abc", and antesDeSalvar refuses
// that pair.
void TPisCofinsSV::DefineTextoSituacao(const QString& sTexto)
{
    m_sTextoSituacao = sTexto;
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return;
    for (const TSituacaoPisCofins& sit : Situacoes())
        if (sit.sDescricao == t) {
            m_cad->DefineValor(QStringLiteral("CM_COD_PIS_COFINS"), sit.iCodigo);
            return;
        }
}

// Sets text and code together, so the two agree after a pick. A code that is not in the table
// changes nothing.
void TPisCofinsSV::EscolheSituacao(int iCodigo)
{
    for (const TSituacaoPisCofins& sit : Situacoes())
        if (sit.iCodigo == iCodigo) {
            m_sTextoSituacao = sit.sDescricao;
            m_cad->DefineValor(QStringLiteral("CM_COD_PIS_COFINS"), iCodigo);
            return;
        }
}

bool TPisCofinsSV::Percentual() const
{
    // A null or blank CM_TIP_CALC counts as not percentage.
    return m_cad->Valor(QStringLiteral("CM_TIP_CALC")).toString().trimmed() == kCalcPercentualPisCofinsSV;
}

// The two radios share one column, so each click writes a complete choice: unticking "Percentual"
// stores "VL", just as ticking "Valor" does. The order in which the two click events arrive
// therefore does not matter.
void TPisCofinsSV::ClicaPercentual(bool bMarcado)
{
    m_cad->DefineValor(QStringLiteral("CM_TIP_CALC"), bMarcado ? kCalcPercentualPisCofinsSV : kCalcValorPisCofinsSV);
}

void TPisCofinsSV::ClicaValor(bool bMarcado)
{
    m_cad->DefineValor(QStringLiteral("CM_TIP_CALC"), bMarcado ? kCalcValorPisCofinsSV : kCalcPercentualPisCofinsSV);
}

QVariant TPisCofinsSV::AliquotaPercentual() const
{
    return m_cad->Valor(m_def.ColunaPercentual());
}

QVariant TPisCofinsSV::AliquotaReais() const
{
    return m_cad->Valor(m_def.ColunaReais());
}

void TPisCofinsSV::DefineAliquotaPercentual(const QVariant& v)
{
    m_cad->DefineValor(m_def.ColunaPercentual(), v);
}

void TPisCofinsSV::DefineAliquotaReais(const QVariant& v)
{
    m_cad->DefineValor(m_def.ColunaReais(), v);
}

// Runs inside the register's save and returns the notice of the first check that fails, or an
// empty text to accept. It also fills in CM_COD_SITU and CM_COD_SV, so those columns are right
// whatever the dialog set.
QString TPisCofinsSV::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    if (m_sTextoSituacao.trimmed().isEmpty()) {
        c.RecusaNoCampo(kCampoSituacao);
        return s("Necessário selecionar uma situação tributária.");
    }
    // Text was typed but never matched a situation, so the row still has no code to save.
    const QVariant cod = c.Valor(QStringLiteral("CM_COD_PIS_COFINS"));
    if (cod.isNull() || cod.toString().trimmed().isEmpty()) {
        c.RecusaNoCampo(kCampoSituacao);
        return s("Favor re-selecionar a situação tributária.");
    }
    // The code copied is the chosen situation's, and the text shown must be that situation's.
    const TSituacaoPisCofins* escolhida = nullptr;
    // The list is kept in a local because escolhida points into it; looping over a temporary would
    // leave the pointer dangling.
    const QList<TSituacaoPisCofins> situacoes = Situacoes();
    for (const TSituacaoPisCofins& sit : situacoes)
        if (sit.iCodigo == cod.toInt())
            escolhida = &sit;
    // Catches both a situation no longer in the table and a text changed after the choice.
    if (!escolhida || escolhida->sDescricao != m_sTextoSituacao.trimmed()) {
        c.RecusaNoCampo(kCampoSituacao);
        return s("Favor re-selecionar a situação tributária.");
    }
    c.DefineValor(QStringLiteral("CM_COD_SITU"), escolhida->sCodigo);
    // Null and anything that does not convert to a number are not negative here, so an empty rate
    // passes, as does 0; -1.5 is refused.
    const auto negativo = [&c](const QString& coluna) {
        const QVariant v = c.Valor(coluna);
        bool ok = false;
        const double d = v.toDouble(&ok);
        return !v.isNull() && ok && d < 0;
    };
    if (negativo(m_def.ColunaPercentual())) {
        // The rate is reset before refusing, so the row stays pending with 0 and the next save
        // passes this check. With both rates negative, the percentage is refused first and the
        // value in reais on the following save.
        c.DefineValor(m_def.ColunaPercentual(), 0.0);
        c.RecusaNoCampo(m_def.ColunaPercentual());
        return s("A alíquota em percentual não pode ser menor que zero.");
    }
    if (negativo(m_def.ColunaReais())) {
        c.DefineValor(m_def.ColunaReais(), 0.0);
        c.RecusaNoCampo(m_def.ColunaReais());
        return s("A alíquota em reais não pode ser menor que zero.");
    }
    // A per-service row belongs to a stored service: never one under key 0 or of a service
    // another station removed.
    if (m_def.bPorServico && (m_iCodEst <= 0 || !existeServico()))
        return s("Esse serviço não existe no cadastro.");
    // Written again at save time so that the row belongs to the service just verified.
    if (m_def.bPorServico)
        c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodEst);
    // One row only: a station that found none may not add a second beside another's.
    if (c.Estado() == TEstadoCadastro::Inserindo && temLinha())
        return s("Essa definição já foi salva em outra estação. Abra-a novamente para alterá-la.");
    return {};
}

bool TPisCofinsSV::Salva()
{
    const bool ok = m_cad->Salva();
    // A successful save clears the field left by an earlier refusal.
    m_sCampoRecusado = ok ? QString() : m_cad->CampoRecusado();
    return ok;
}

void TPisCofinsSV::Cancela()
{
    m_cad->Cancela();
}
