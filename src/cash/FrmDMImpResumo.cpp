/*
 * Gathers one register's day into m_resumo and prints it in the form the configured printer needs.
 * ChamaImpressao is the entry: it loads the data, settles whether to print, and passes the set of
 * routines from Rotinas to ImpressaoCaixa, which is given one for each kind of output. The roll
 * and the two block forms share textoDMImpResumo, while the ink form goes through Relatorio and
 * Imprimir. None of these routines reads the movements again, so CarregaInfo must run before them,
 * and all forms show the same loaded figures.
 */
#include "cash/FrmDMImpResumo.h"
#include "core/TipoMovimentoCaixa.h"

#include "devices/ImpressaoCaixa.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

// The result has 14 characters; on the roll it shares its line with the kind and the amount, so a
// longer format leaves less room for the amount.
QString momentoDMImpResumo(const QDateTime& d)
{
    return d.toString(QStringLiteral("dd/MM/yy hh:mm"));
}

// The word of a bleed kind on the text summaries.
QString palavraDMImpResumo(const QString& sTipo)
{
    // The words carry no accents here, unlike those of TipoSangria, which serve the ink report.
    if (sTipo == Codigo(TTipoMovimentoCaixa::SangriaDinheiro))
        return QStringLiteral("DINHEIRO");
    if (sTipo == Codigo(TTipoMovimentoCaixa::SangriaCartao))
        return QStringLiteral("CARTAO");
    // Whatever is neither cash nor card reads as a cheque. The caller passes only the three bleed
    // kinds, so a new kind needs its own case here.
    return QStringLiteral("CHEQUE");
}

// The text of both forms up to the end of the bleeds; w the width, a line to write each.
void textoDMImpResumo(const TResumoDia& r, int w, const std::function<void(const QString&)>& linha, bool bBobina)
{
    using namespace Texto;
    // The amount gets the width the label leaves: with 48 columns, "DINHEIRO" takes 8 and the
    // amount is fitted into 40. A label must therefore stay shorter than w.
    const auto valor = [&](const QString& sRotulo, TCentavos i) {
        linha(sRotulo + TrataTexto(i.Texto(), true, false, false, w - static_cast<int>(sRotulo.size())));
    };
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("RESUMO DO DIA"), w));
    const QString sEmissao = QStringLiteral("EMISSAO:") + r.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (bBobina) {
        linha(AlinhaEsquerda(QStringLiteral("CAIXA: ") + RemoveAcentos(r.sCaixa), w));
        linha(AlinhaEsquerda(sEmissao, w));
    } else {
        // The name is cut at 40 characters, so with the 7 of "CAIXA: " the line has at most 47 and
        // fits the 48 columns used for this form.
        linha(QStringLiteral("CAIXA: ") + RemoveAcentos(r.sCaixa).left(40));
        linha(sEmissao);
    }
    // The opening block appears only if at least one amount is above zero, and then lists just
    // those amounts. The current totals below are printed even when zero.
    if (r.iDinAbre.Positivo() || r.iCardAbre.Positivo() || r.iChqAbre.Positivo()) {
        linha(Centraliza(QStringLiteral("-"), QStringLiteral("ABERTURA"), w));
        if (r.iDinAbre.Positivo())
            valor(QStringLiteral("DINHEIRO"), r.iDinAbre);
        if (r.iCardAbre.Positivo())
            valor(QStringLiteral("CARTAO"), r.iCardAbre);
        if (r.iChqAbre.Positivo())
            valor(QStringLiteral("CHEQUE"), r.iChqAbre);
    }
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("TOTAIS EM CAIXA"), w));
    valor(QStringLiteral("DINHEIRO"), r.iDinheiro);
    valor(QStringLiteral("CARTAO"), r.iCartao);
    valor(QStringLiteral("CHEQUE"), r.iCheque);
    valor(QStringLiteral("CARTEIRA"), r.iCarteira);
    if (!r.suprimentos.isEmpty()) {
        linha(Centraliza(QStringLiteral("-"), QStringLiteral("SUPRIMENTOS"), w));
        for (const TResumoDia::TMovimento& m : r.suprimentos)
            valor(momentoDMImpResumo(m.data), m.iValor);
    }
    // Bleeds kind by kind, the heading once before the first kind that has some. The roll puts
    // the kind on each line after a gap of its width; the thermal text puts it on a line alone.
    const int g = w <= 40 ? 1 : w == 48 ? 3 : 6;
    bool bTitulo = false;
    // The order of this list is the order on paper: cash, card, cheque. Within a kind the bleeds
    // keep the order in which they were loaded.
    for (TTipoMovimentoCaixa tipo :
         {TTipoMovimentoCaixa::SangriaDinheiro, TTipoMovimentoCaixa::SangriaCartao, TTipoMovimentoCaixa::SangriaCheque}) {
        const QString sTipo = Codigo(tipo);
        QList<TResumoDia::TMovimento> lista;
        for (const TResumoDia::TMovimento& m : r.sangrias)
            if (m.sTipo == sTipo)
                lista << m;
        // A kind without bleeds gets neither its word nor the heading; with no bleeds at all the
        // whole section is absent.
        if (lista.isEmpty())
            continue;
        if (!bTitulo) {
            linha(Centraliza(QStringLiteral("-"), QStringLiteral("SANGRIAS"), w));
            bTitulo = true;
        }
        if (!bBobina)
            linha(palavraDMImpResumo(sTipo));
        // On a 48-column roll the label of a cash bleed is 14 for the moment, 3 for the gap and 8
        // for "DINHEIRO", 25 in all, which leaves 23 for the amount. Without the roll the label is
        // the moment alone.
        for (const TResumoDia::TMovimento& m : lista)
            valor(momentoDMImpResumo(m.data) + (bBobina ? AddCarater(QStringLiteral(" "), g) + palavraDMImpResumo(sTipo) : QString()),
                  m.iValor);
    }
}

} // namespace

TFrmDMImpResumo::TFrmDMImpResumo(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpResumo::~TFrmDMImpResumo() = default;

QString TFrmDMImpResumo::TipoSangria(const QString& sTipo)
{
    if (sTipo == Codigo(TTipoMovimentoCaixa::Suprimento))
        return s("SUPLEMENTO");
    if (sTipo == Codigo(TTipoMovimentoCaixa::SangriaDinheiro))
        return s("DINHEIRO");
    if (sTipo == Codigo(TTipoMovimentoCaixa::SangriaCheque))
        return s("CHEQUE");
    if (sTipo == Codigo(TTipoMovimentoCaixa::SangriaCartao))
        return s("CARTÃO");
    // An unknown code is shown as it is, so the row still says something about its kind.
    return sTipo;
}

// Everything is collected in a local summary and assigned to m_resumo at the end, so an exception
// on the way would leave the previous summary whole. iCodCaixa and iCodDiaCaixa must be set before
// the call, as they select every figure.
void TFrmDMImpResumo::CarregaInfo()
{
    QSqlDatabase db = m_p.DBAUTO();
    TResumoDia r;
    m_p.AbreAut();
    // The name is looked up only among registers with status 'A'; the amounts and movements below
    // do not have that condition.
    r.sCaixa = Sql::Primeiro(db, QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'A'"),
                             {iCodCaixa})
                   .toString();
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_DIN_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE FROM TAB_DIA_CXA "
                                                       "WHERE CM_COD_CXA = ? AND CM_COD_DIA_CXA = ?"),
                                    {iCodCaixa, iCodDiaCaixa});
        if (q.next()) {
            // Tells a day that was found with zero amounts from one that was not found. Relatorio
            // prints the zeros in the first case and leaves the opening boxes empty in the second.
            r.bTemDia = true;
            r.iDinAbre = TCentavos::DeColuna(q.value(0));
            r.iCardAbre = TCentavos::DeColuna(q.value(1));
            r.iChqAbre = TCentavos::DeColuna(q.value(2));
        }
    }
    const TFrmQuerys1::TTotaisCaixa t = TFrmQuerys1::De(m_p).TotaisEmCaixa(iCodCaixa, iCodDiaCaixa);
    r.iDinheiro = t.dTotDinCxa;
    r.iCartao = t.dTotCardCxa;
    r.iCheque = t.dTotChqCxa;
    // The two names differ by one letter: dTotCartCxa is the carteira total, dTotCardCxa the card
    // total. Swapping them would still compile.
    r.iCarteira = t.dTotCartCxa;
    // The register and the day are bound first and the kinds after them, so each statement must
    // keep its placeholders in that order and select date, kind and value as its first three
    // columns.
    const auto movimentos = [&](const QString& sql, const QVariantList& tipos, QList<TResumoDia::TMovimento>& lista) {
        QSqlQuery q = Sql::Consulta(db, sql, QVariantList{iCodCaixa, iCodDiaCaixa} + tipos);
        // The kind is trimmed because it is later compared for equality with the codes; padding
        // from the column would make a bleed match no kind and drop out of the text forms.
        while (q.next())
            lista << TResumoDia::TMovimento{q.value(0).toDateTime(), q.value(1).toString().trimmed(),
                                            TCentavos::DeColuna(q.value(2))};
    };
    movimentos(QStringLiteral("SELECT CM_DATA, CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_CXA = ? "
                              "AND CM_COD_DIA_CXA = ? AND CM_TIPO = ? ORDER BY CM_COD_MOV_CXA"),
               CodigosParaLigar({TTipoMovimentoCaixa::Suprimento}), r.suprimentos);
    // The three placeholders must match the number of codes bound below. Bleeds come by date, with
    // the movement code deciding between equal dates; the ink report keeps this order across
    // kinds, while the text forms regroup them.
    movimentos(QStringLiteral("SELECT CM_DATA, CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_CXA = ? "
                              "AND CM_COD_DIA_CXA = ? AND CM_TIPO IN (?, ?, ?) "
                              "ORDER BY CM_DATA, CM_COD_MOV_CXA"),
               CodigosParaLigar({TTipoMovimentoCaixa::SangriaDinheiro, TTipoMovimentoCaixa::SangriaCartao,
                                 TTipoMovimentoCaixa::SangriaCheque}),
               r.sangrias);
    r.emissao = m_p.DataHoraServidor();
    m_resumo = r;
}

// Returns false when the user declines or the option is not one of the three known here; otherwise
// the result is that of ImpressaoCaixa::Imprime.
bool TFrmDMImpResumo::ChamaImpressao()
{
    // Loaded before the question, so the figures are those of the moment the summary was asked
    // for, however long the user takes to answer.
    CarregaInfo();
    const QString sDocumento = s("RESUMO DO DIA");
    int iCopias = 0, iCfgExt = -1;
    QString sCaminho, sOpcao, sModelo;
    m_p.SelecionaCtrImpCaixa(sDocumento, iCopias, sCaminho, iCfgExt, sOpcao, sModelo);
    // A summary is never skipped without asking: "NIMP" asks as "PERG" does.
    if (sOpcao == QLatin1String("NIMP") || sOpcao == QLatin1String("PERG")) {
        if (!m_p.Mensagens().Pergunta(s("Deseja imprimir o RESUMO DO DIA agora?"), kPergunta))
            return false;
    } else if (sOpcao != QLatin1String("IMP")) {
        return false;
    }
    return ImpressaoCaixa::Imprime(m_p, sDocumento, QString(), Rotinas(), true);
}

// The routines capture this object, so they may be called only while it exists. ChamaImpressao
// uses them within its own call.
TRotinasRecibo TFrmDMImpResumo::Rotinas()
{
    TRotinasRecibo r;
    r.tinta = [this](int iCopias) {
        // The copies reach the ink form through the field, so it must be set before Imprimir reads
        // it.
        iQtdCop = iCopias;
        Imprimir();
    };
    r.texto = [this](TPrintGNRDialog& imp, int iColunas) { ImpBobinaResumo(imp, iColunas); };
    r.blocos48 = [this] { return ImpBematechResumo(); };
    r.blocosDaruma = [this] { return ImpDaruma(); };
    return r;
}

void TFrmDMImpResumo::ImpBobinaResumo(TPrintGNRDialog& imp, int w)
{
    using namespace Texto;
    const auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    textoDMImpResumo(m_resumo, w, linha, true);
    linha(AddCarater(QStringLiteral("-"), w));
    // Five empty lines move the paper on before the cut, so the last printed line is clear of the
    // blade.
    for (int i = 0; i < 5; ++i)
        linha(QString());
    imp.Guilhotina();
}

// The whole summary becomes a single block, 48 columns wide, with the kind of the bleeds on a line
// of its own.
QStringList TFrmDMImpResumo::ImpBematechResumo()
{
    QString sTexto;
    textoDMImpResumo(m_resumo, 48, [&sTexto](const QString& t) { sTexto += t + QLatin1Char('\n'); }, false);
    return {sTexto};
}

// The same text as the 48-column form, followed by a second block that holds the feeds and the
// closing tag.
QStringList TFrmDMImpResumo::ImpDaruma()
{
    // Every line ends with its own line feed, so a one-word line never runs into the next one.
    return ImpBematechResumo() << QStringLiteral("\n\n\n<gui></gui>");
}

// Works from m_resumo and does not load it. Movements become rows and everything else becomes
// parameters; with no movements the row list is empty.
std::unique_ptr<TRelatorio> TFrmDMImpResumo::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpResumoDia"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    const TResumoDia& r = m_resumo;
    // The supplies, then the bleeds, each under its own heading (a group by SECAO).
    QList<QVariantMap> linhas;
    for (const TResumoDia::TMovimento& m : r.suprimentos) {
        QVariantMap l;
        // The number groups the rows, so the rows of a section must stay together: supplies are
        // added first with 1, bleeds after them with 2.
        l[QStringLiteral("SECAO")] = 1;
        l[QStringLiteral("CAB_TITULO")] = s("SUPRIMENTOS");
        l[QStringLiteral("CAB_TIPO")] = QString();
        l[QStringLiteral("TIPO")] = QString();
        l[QStringLiteral("CM_DATA")] = m.data;
        // The row carries the value as a number, whereas the totals below are passed as finished
        // text.
        l[QStringLiteral("CM_VALOR")] = m.iValor.Reais();
        linhas << l;
    }
    for (const TResumoDia::TMovimento& m : r.sangrias) {
        QVariantMap l;
        l[QStringLiteral("SECAO")] = 2;
        l[QStringLiteral("CAB_TITULO")] = s("SANGRIAS");
        l[QStringLiteral("CAB_TIPO")] = s("TIPO");
        l[QStringLiteral("TIPO")] = TipoSangria(m.sTipo);
        l[QStringLiteral("CM_DATA")] = m.data;
        l[QStringLiteral("CM_VALOR")] = m.iValor.Reais();
        linhas << l;
    }
    relatorio->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    const auto abertura = [&](TCentavos i) { return r.bTemDia ? i.Texto() : QString(); };
    relatorio->DefineParametro(QStringLiteral("CM_FAN_TAS"), m_p.QryAut.Texto(QStringLiteral("CM_FAN_TAS")));
    // Taken from the station's clock as the report is built; the text forms print the server's
    // time kept by CarregaInfo.
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    relatorio->DefineParametro(QStringLiteral("CM_DES_CXA"), r.sCaixa);
    relatorio->DefineParametro(QStringLiteral("CM_DIN_ABRE"), abertura(r.iDinAbre));
    relatorio->DefineParametro(QStringLiteral("CM_CARD_ABRE"), abertura(r.iCardAbre));
    relatorio->DefineParametro(QStringLiteral("CM_CHQ_ABRE"), abertura(r.iChqAbre));
    relatorio->DefineParametro(QStringLiteral("lblValDinheiro"), r.iDinheiro.Texto());
    relatorio->DefineParametro(QStringLiteral("lblValCartao"), r.iCartao.Texto());
    relatorio->DefineParametro(QStringLiteral("lblValCheque"), r.iCheque.Texto());
    relatorio->DefineParametro(QStringLiteral("lblValCarteira"), r.iCarteira.Texto());
    return relatorio;
}

void TFrmDMImpResumo::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o RESUMO DO DIA: ") + m_erro);
    // A count below 1 is raised to 1. Failures of the preview are described by the report, those
    // of the building by m_erro.
    if (!relatorio->Visualiza(nullptr, qMax(1, iQtdCop)))
        throw TErroImpressora(s("Não foi possível imprimir o RESUMO DO DIA: ") + relatorio->Erro());
}
