#include "taxes/TributosIcms.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace TributosIcms {

namespace {

using G = TGrupo;

struct TCodigoGrupos {
    const char* codigo;
    TGrupos grupos;
};

// The table of groups per code: what each code shows, checks, stores and loads.
const QList<TCodigoGrupos>& tributosIcmsTabela()
{
    static const QList<TCodigoGrupos> t = {
        {"101", {G::Credito}},
        {"102", {}},
        {"103", {}},
        {"201", {G::Credito, G::BlocoSt}},
        {"202", {G::BlocoSt}},
        {"203", {G::BlocoSt}},
        {"300", {}},
        {"400", {}},
        {"500", {G::Par500}},
        {"900", {G::Credito, G::ModoIcms, G::ReducaoIcms, G::AliquotaIcms, G::BlocoSt}},
        {"00", {G::ModoIcms, G::AliquotaIcms}},
        {"10", {G::ModoIcms, G::AliquotaIcms, G::BlocoSt}},
        {"010", {G::ModoIcms, G::AliquotaIcms, G::OperacaoPropria, G::BlocoSt, G::UfSt}},
        {"20", {G::ModoIcms, G::ReducaoIcms, G::AliquotaIcms}},
        {"30", {G::BlocoSt}},
        {"40", {G::Desoneracao}},
        {"41", {G::Desoneracao}},
        {"041", {}},
        {"50", {G::Desoneracao}},
        {"51", {G::ModoIcms, G::ReducaoIcms, G::AliquotaIcms}},
        {"60", {}},
        {"70", {G::ModoIcms, G::ReducaoIcms, G::AliquotaIcms, G::BlocoSt}},
        {"90", {G::ModoIcms, G::AliquotaIcms, G::OperacaoPropria, G::BlocoSt, G::UfSt}},
        {"090", {G::ModoIcms, G::ReducaoIcms, G::AliquotaIcms, G::BlocoSt}},
    };
    return t;
}

QStringList tributosIcmsLista(std::initializer_list<const char*> itens)
{
    QStringList r;
    for (const char* i : itens)
        r << s(i);
    return r;
}

// The largest value a NUMERIC(18,2) keeps, in hundredths.
constexpr qint64 kTributosIcmsMaxCentesimos = 999999999999999999LL;

// A list column holds the index as text; anything else is no choice.
int tributosIcmsIndice(const QVariant& v, int iMax)
{
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    return ok && i >= 0 && i <= iMax ? i : -1;
}

} // namespace

const QStringList& CodigosSimples()
{
    static const QStringList c = tributosIcmsLista({"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"});
    return c;
}

const QStringList& CodigosNormal()
{
    static const QStringList c =
        tributosIcmsLista({"00", "10", "010", "20", "30", "40", "41", "041", "50", "51", "60", "70", "90", "090"});
    return c;
}

TGrupos GruposDoCodigo(const QString& sCodigo)
{
    for (const auto& c : tributosIcmsTabela())
        if (sCodigo == QLatin1String(c.codigo))
            return c.grupos;
    return {};
}

QString DevolveCodigoSituTrib(const QString& sSituacao)
{
    const int i = sSituacao.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : sSituacao.left(i).trimmed();
}

const QStringList& ModosBcIcms()
{
    static const QStringList l =
        tributosIcmsLista({"Margem valor agregado", "Pauta (valor)", "Preço tabelado max. (Valor)", "Valor da operação"});
    return l;
}

const QStringList& ModosBcIcmsSt()
{
    static const QStringList l =
        tributosIcmsLista({"Preço tabelado ou Máximo sugerido", "Lista Negativa (valor)", "Lista Positiva (valor)",
                           "Lista Neutra (valor)", "Margem valor agregado (%)", "Pauta (valor)", "Valor da operação"});
    return l;
}

const QStringList& MotivosDesoneracao()
{
    static const QStringList l = tributosIcmsLista(
        {"Táxi", "Deficiente Físico", "Produtor agropecuário", "Frotista/ Locadora", "Diplomático/ Consular",
         "Utili. e Motoc. da Amazônia Ocid. e Áreas de Livre Comércio", "SUFRAMA", "Venda a Órgãos Públicos", "Outros"});
    return l;
}

const QList<QPair<int, QString>>& MotivosDesoneracaoST()
{
    static const QList<QPair<int, QString>> l = {{3, s("3 - Uso na agropecuária")},
                                                 {9, s("9 - Outros")},
                                                 {12, s("12 - Órgão de fomento e desenvolvimento agropecuário")}};
    return l;
}

bool MotivoDesoneracaoST(int iCodigo)
{
    for (const auto& m : MotivosDesoneracaoST())
        if (m.first == iCodigo)
            return true;
    return false;
}

const QStringList& UFs()
{
    static const QStringList l =
        tributosIcmsLista({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    return l;
}

bool LeTaxa(const QString& sTexto, qint64& centesimos)
{
    double d = 0;
    if (!Texto::LeNumero(sTexto, d) || !std::isfinite(d) || std::fabs(d) >= 1e16)
        return false;
    // The hundredths the column keeps of it, by the one rounding rule.
    const qint64 c = TCentavos::DeReais(d).Centavos();
    if (c < 0 || c > kTributosIcmsMaxCentesimos)
        return false;
    centesimos = c;
    return true;
}

QVariant TaxaParaColuna(qint64 centesimos)
{
    return TCentavos::DeCentavos(centesimos).ParaColuna();
}

QString TaxaTexto(const QVariant& coluna)
{
    return Texto::FormatFloat(QStringLiteral("#0.00"), TCentavos::DeColuna(coluna).Reais());
}

// ---- TTributosIcms ------------------------------------------------------------------------------

TTributosIcms::TTributosIcms(TDMPrincipal& principal) : m_p(principal) {}

QStringList TTributosIcms::Situacoes(const QString& sTipo)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DES_CRI FROM TAB_SITU_TRIB WHERE CM_TIP_SITU = :TIPO ORDER BY CM_COD_SITU_TRIB"));
    q.bindValue(QStringLiteral(":TIPO"), sTipo);
    Executa(q);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

bool TTributosIcms::EmpresaSimples()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_REG_TRI FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    Executa(q);
    // Without a company, or with its regime not set, the Simples Nacional as before.
    if (!q.next() || q.value(0).isNull())
        return true;
    // The MEI's lines take the Simples' codes too.
    return q.value(0).toInt() == 1 || q.value(0).toInt() == 4;
}

bool TTributosIcms::JaPossui(int iCodEst, const QString& sCodSitu)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = :CODEST AND CM_COD_SITU = :CODSITU"));
    q.bindValue(QStringLiteral(":CODEST"), iCodEst);
    q.bindValue(QStringLiteral(":CODSITU"), sCodSitu);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

bool TTributosIcms::Guarda(const QString& sCodSitu, const TCampos& c, QVariantMap* colunas, QString* sCampo)
{
    const TGrupos g = GruposDoCodigo(sCodSitu);
    IMensagens& msg = m_p.Mensagens();
    auto recusa = [&](const char* texto, const char* campo) {
        msg.Aviso(s(texto), kAviso);
        if (sCampo)
            *sCampo = QLatin1String(campo);
        return false;
    };
    auto escreve = [&](const char* coluna, const QVariant& v) {
        if (colunas)
            colunas->insert(QLatin1String(coluna), v);
    };
    qint64 v = 0;
    if (g.contains(G::Credito)) {
        if (!LeTaxa(c.sAlqCred, v))
            return recusa("Valor informado na: \"Alíquota de crédito\" está preenchido de forma incorreta.", "EdtAlqCred");
        escreve("CM_ALQ_CRED", TaxaParaColuna(v));
    }
    if (g.contains(G::BlocoSt)) {
        if (c.iModBcSt < 0 || c.iModBcSt >= ModosBcIcmsSt().size())
            return recusa("A \"Modalid. de determ. da BC ICMS ST\" deve ser informada.", "CmbModBcSt");
        qint64 reducao = 0, margem = 0, aliquota = 0;
        if (!LeTaxa(c.sPerReduSt, reducao))
            return recusa("Valor informado no: \"% Redução da BC ICMS ST\" está preenchido de forma incorreta.", "EdtPerReduSt");
        if (!LeTaxa(c.sPerAdiSt, margem))
            return recusa("Valor informado no: \"% margem de valor adic. ICMS ST\" está preenchido de forma incorreta.",
                          "EdtPerAdiSt");
        if (!LeTaxa(c.sAlqSt, aliquota))
            return recusa("Valor informado na: \"Alíquota do ICMS ST\" está preenchido de forma incorreta.", "EdtAlqSt");
        escreve("CM_MOD_BC_ICMS_ST", QString::number(c.iModBcSt));
        escreve("CM_PER_REDU_BC_ICMS_ST", TaxaParaColuna(reducao));
        escreve("CM_PER_ADI_BC_ICMS_ST", TaxaParaColuna(margem));
        escreve("CM_ALQ_ICMS_ST", TaxaParaColuna(aliquota));
    }
    if (g.contains(G::UfSt)) {
        const QString uf = c.sUfSt.trimmed().toUpper();
        bool existe = false;
        if (uf.size() == 2) {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_UF WHERE CM_UF = :UF"));
            q.bindValue(QStringLiteral(":UF"), uf);
            Executa(q);
            existe = q.next() && q.value(0).toInt() > 0;
        }
        if (!existe)
            return recusa("Valor informado no campo: \"UF do ICMS ST devido na operação\" está incorreto.", "CmbUfSt");
        escreve("CM_UF_ICMS_ST", uf);
    }
    if (g.contains(G::ModoIcms)) {
        if (c.iModBcIcms < 0 || c.iModBcIcms >= ModosBcIcms().size())
            return recusa("A \"Modalid. de determ. da BC ICMS\" deve ser informada.", "CmbModBcIcms");
        escreve("CM_MOD_BC_ICMS", QString::number(c.iModBcIcms));
    }
    if (g.contains(G::ReducaoIcms)) {
        if (!LeTaxa(c.sPerReduBcIcms, v))
            return recusa("Valor informado no: \"% Redução da BC ICMS\" está preenchido de forma incorreta.", "EdtPerReduBcIcms");
        escreve("CM_PER_REDU_BC_ICMS", TaxaParaColuna(v));
    }
    if (g.contains(G::AliquotaIcms)) {
        if (!LeTaxa(c.sAlqIcms, v))
            return recusa("Valor informado na: \"Alíquota do ICMS\" está preenchido de forma incorreta.", "EdtAlqIcms");
        escreve("CM_ALQ_ICMS", TaxaParaColuna(v));
    }
    if (g.contains(G::OperacaoPropria)) {
        if (!LeTaxa(c.sBcOpeProp, v))
            return recusa("Valor informado na: \" BC da operação própria\" está preenchido de forma incorreta.", "EdtBcOpeProp");
        escreve("CM_BC_ICMS_OPE_PROP", TaxaParaColuna(v));
    }
    if (g.contains(G::Desoneracao)) {
        if (c.iMotDeso < 0 || c.iMotDeso >= MotivosDesoneracao().size())
            return recusa("O \"Motivo da desoneração do ICMS\" deve ser informado.", "CmbMotDeso");
        escreve("CM_MOT_IVO_DESO_ICMS", QString::number(c.iMotDeso));
    }
    if (g.contains(G::Par500)) {
        qint64 propria = 0, interna = 0;
        if (!LeTaxa(c.sAlqOpePropria, propria))
            return recusa("Valor informado na: \"Alíquota da operação própria\" está preenchido de forma incorreta.",
                          "EdtAlqOpePropria");
        if (!LeTaxa(c.sAlqInterna, interna))
            return recusa("Valor informado na: \"Alíquota interna\" está preenchido de forma incorreta.", "EdtAlqInterna");
        escreve("CM_BC_ICMS_OPE_PROP", TaxaParaColuna(propria));
        escreve("CM_ALQ_ICMS_ST", TaxaParaColuna(interna));
    }
    // The class decides its CST: one of the shipped table, whatever the code typed beside it.
    const std::optional<IbsCbs::TClassificacao> cls = IbsCbs::Classificacao(m_p.DBAUTO(), c.sCClassTrib);
    if (!cls)
        return recusa("A \"Classificação tributária (cClassTrib)\" do IBS/CBS deve ser escolhida na tabela.", "EdtCClassTrib");
    if (!c.sCstIbsCbs.trimmed().isEmpty() && c.sCstIbsCbs.trimmed() != cls->sCst)
        return recusa("O \"CST IBS/CBS\" não corresponde à classificação tributária escolhida.", "EdtCClassTrib");
    escreve("CM_CST_IBSCBS", cls->sCst);
    escreve("CM_CCLASSTRIB", cls->sCClassTrib);
    return true;
}

bool TTributosIcms::CarregaSituTrib(int iCodEst, const QString& sCodSitu)
{
    m_chave = -1;
    m_linha.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = :CODEST AND CM_COD_SITU = :CODSITU "
                             "ORDER BY CM_COD_TRIB_PROD"));
    q.bindValue(QStringLiteral(":CODEST"), iCodEst);
    q.bindValue(QStringLiteral(":CODSITU"), sCodSitu);
    Executa(q);
    if (!q.next())
        return false;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m_linha.insert(r.fieldName(i).toUpper(), r.value(i));
    m_chave = m_linha.value(QStringLiteral("CM_COD_TRIB_PROD")).toInt();
    return true;
}

bool TTributosIcms::CarregadoSimples() const
{
    return m_linha.value(QStringLiteral("CM_TIP_SITU")).toString().trimmed() == kSimples;
}

TCampos TTributosIcms::CarregaValores(const QString& sCodSitu) const
{
    TCampos c;
    if (!Carregado())
        return c;
    const TGrupos g = GruposDoCodigo(sCodSitu);
    auto col = [this](const char* nome) { return m_linha.value(QLatin1String(nome)); };
    if (g.contains(G::Credito))
        c.sAlqCred = TaxaTexto(col("CM_ALQ_CRED"));
    if (g.contains(G::ModoIcms))
        c.iModBcIcms = tributosIcmsIndice(col("CM_MOD_BC_ICMS"), ModosBcIcms().size() - 1);
    if (g.contains(G::ReducaoIcms))
        c.sPerReduBcIcms = TaxaTexto(col("CM_PER_REDU_BC_ICMS"));
    if (g.contains(G::AliquotaIcms))
        c.sAlqIcms = TaxaTexto(col("CM_ALQ_ICMS"));
    if (g.contains(G::OperacaoPropria))
        c.sBcOpeProp = TaxaTexto(col("CM_BC_ICMS_OPE_PROP"));
    if (g.contains(G::Desoneracao))
        c.iMotDeso = tributosIcmsIndice(col("CM_MOT_IVO_DESO_ICMS"), MotivosDesoneracao().size() - 1);
    if (g.contains(G::BlocoSt)) {
        c.iModBcSt = tributosIcmsIndice(col("CM_MOD_BC_ICMS_ST"), ModosBcIcmsSt().size() - 1);
        c.sPerReduSt = TaxaTexto(col("CM_PER_REDU_BC_ICMS_ST"));
        c.sPerAdiSt = TaxaTexto(col("CM_PER_ADI_BC_ICMS_ST"));
        c.sAlqSt = TaxaTexto(col("CM_ALQ_ICMS_ST"));
    }
    if (g.contains(G::UfSt))
        c.sUfSt = col("CM_UF_ICMS_ST").toString().trimmed();
    if (g.contains(G::Par500)) {
        c.sAlqInterna = TaxaTexto(col("CM_ALQ_ICMS_ST"));
        c.sAlqOpePropria = TaxaTexto(col("CM_BC_ICMS_OPE_PROP"));
    }
    if (!col("CM_CCLASSTRIB").toString().trimmed().isEmpty()) {
        c.sCstIbsCbs = col("CM_CST_IBSCBS").toString().trimmed();
        c.sCClassTrib = col("CM_CCLASSTRIB").toString().trimmed();
    }
    return c;
}

QVariantMap TTributosIcms::linhaDaSituacao(const QString& sCodSitu, bool bSimples, const QVariantMap& valores) const
{
    QVariantMap l = valores;
    l.insert(QStringLiteral("CM_COD_SITU"), sCodSitu);
    l.insert(QStringLiteral("CM_TIP_SITU"), bSimples ? kSimples : kNormal);
    return l;
}

bool TTributosIcms::Salva(int iCodEst, bool bSimples, const QString& sCodSitu, const TCampos& campos, bool bAltera)
{
    const QString perdida = s("Essa tributação não existe mais: foi excluída em outro computador.");
    if (bAltera && !Carregado()) {
        m_p.Mensagens().Aviso(perdida, kAviso);
        return false;
    }
    QVariantMap valores;
    if (!Guarda(sCodSitu, campos, &valores))
        return false;
    QVariantMap linha = linhaDaSituacao(sCodSitu, bSimples, valores);
    linha.insert(QStringLiteral("CM_COD_EST"), iCodEst);
    const QString repetida = s("O produto selecionado já possui essa situação tributária cadastrada.\r"
                               "O programa não permite cadastros repetidos.");
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Another station may have given the product this code since the wizard checked it.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = :CODEST AND CM_COD_SITU = :CODSITU "
                             "AND CM_COD_TRIB_PROD <> :CHAVE"));
    q.bindValue(QStringLiteral(":CODEST"), iCodEst);
    q.bindValue(QStringLiteral(":CODSITU"), sCodSitu);
    q.bindValue(QStringLiteral(":CHAVE"), bAltera ? m_chave : -1);
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0) {
        m_p.Mensagens().Aviso(repetida, kAviso);
        return false;
    }
    if (bAltera) {
        QStringList sets;
        QVariantList binds;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            sets << it.key() + QStringLiteral(" = ?");
            binds << it.value();
        }
        binds << m_chave;
        const int n = ExecutaComando(db, QStringLiteral("UPDATE TAB_TRIB_PROD SET %1 WHERE CM_COD_TRIB_PROD = ?")
                                             .arg(sets.join(QStringLiteral(", "))),
                                     binds);
        if (n != 1) {
            m_p.Mensagens().Aviso(perdida, kAviso);
            return false;
        }
    } else {
        QString erro;
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"), linha, &erro) <= 0) {
            m_p.Mensagens().Aviso(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro, kAviso);
            return false;
        }
    }
    u.Confirma();
    return true;
}

TTributosIcms::TResultadoTodos TTributosIcms::SalvaTodos(bool bSimples, const QString& sCodSitu, const TCampos& campos,
                                                         bool bSubstitui, const std::function<void(const QString&)>& progresso)
{
    TResultadoTodos r;
    QVariantMap valores;
    if (!Guarda(sCodSitu, campos, &valores))
        return r;
    QVariantMap linha = linhaDaSituacao(sCodSitu, bSimples, valores);
    linha.insert(QStringLiteral("CM_ICMS_PDR"), QStringLiteral("S"));

    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // What each product holds now: its first standard row and whether another row has the code.
    struct TLinhas {
        int iPadrao = -1;
        QList<int> comCodigo; // rows of the code
    };
    QHash<int, TLinhas> doProduto;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT CM_COD_EST, CM_COD_TRIB_PROD, CM_COD_SITU, CM_ICMS_PDR FROM TAB_TRIB_PROD "
                                 "WHERE CM_COD_EST <> :NOVOS ORDER BY CM_COD_EST, CM_COD_TRIB_PROD"));
        q.bindValue(QStringLiteral(":NOVOS"), kProdutoNovos);
        Executa(q);
        while (q.next()) {
            TLinhas& l = doProduto[q.value(0).toInt()];
            const int chave = q.value(1).toInt();
            const QString cod = q.value(2).toString().trimmed();
            if (l.iPadrao < 0 && q.value(3).toString().trimmed() == QLatin1String("S")) {
                l.iPadrao = chave;
            }
            if (cod == sCodSitu)
                l.comCodigo << chave;
        }
    }
    QList<int> produtos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        Executa(q, QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_PROD ORDER BY CM_COD_EST"));
        while (q.next())
            produtos << q.value(0).toInt();
    }
    const int total = produtos.size();
    QSqlQuery apaga(db);
    if (!apaga.prepare(QStringLiteral("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = ?")))
        throw TErroBanco(apaga.lastError());
    int n = 0;
    for (int iCodEst : produtos) {
        ++n;
        if (progresso && (n == 1 || n == total || n % 100 == 0)) {
            progresso(QStringLiteral("%1/%2").arg(n).arg(total));
            QCoreApplication::processEvents();
        }
        if (iCodEst == kProdutoNovos)
            continue;
        const TLinhas l = doProduto.value(iCodEst);
        if (l.iPadrao > 0 && !bSubstitui) {
            ++r.iMantidos;
            continue;
        }
        const int substituida = l.iPadrao > 0 ? l.iPadrao : -1;
        QList<int> restantes = l.comCodigo;
        restantes.removeAll(substituida);
        if (!restantes.isEmpty()) {
            ++r.iMantidos;
            continue;
        }
        if (substituida > 0) {
            apaga.addBindValue(substituida);
            Executa(apaga);
        }
        QVariantMap nova = linha;
        nova.insert(QStringLiteral("CM_COD_EST"), iCodEst);
        QString erro;
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"), nova, &erro) <= 0)
            throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
        ++r.iGravados;
    }
    u.Confirma();
    return r;
}

} // namespace TributosIcms
