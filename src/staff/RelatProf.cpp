/*
 * Gathers what one professional earned and owes over a period and prints it. Filtra starts with
 * the commission rows joined to their orders and counter sales, folds them into documents, counts,
 * totals and a summary by kind, then adds advances, absences, time bank and loan instalments. The
 * setting read by CarregaQuery decides whether open documents count, and the same flag words the
 * text of Situacoes. For the print, emite makes its own TRelatProf from the public fields, so
 * these must be set before Imprimir or GerarPDF is called. It then hands the figures to the layout
 * as parameters and named datasets, and drops the sections not chosen.
 */
#include "staff/RelatProf.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "staff/Emprestimos.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Blanks and case are ignored, so " s " counts as yes. A missing row or a NULL column becomes an
// empty text and therefore means no.
bool configuracaoSim(const QVariant& v)
{
    return v.toString().trimmed().toUpper() == QLatin1String("S");
}

// Pairs the kind code stored in CM_TIPO with its label. The labels carry accents, which is why
// Rotulo passes them through s() while the plain codes are compared as Latin-1.
struct TTipoCms {
    const char* sTipo;
    const char* sRotulo;
};
// The kinds and their labels.
const TTipoCms kTipos[] = {
    {"GER", "Gerente da OS"},         {"GERV", "Gerente da Venda"},       {"PROD", "Produtos Vendidos (OS)"},
    {"VPRO", "Produtos Vendidos (Balcão)"}, {"SERV", "Seus serviços"}, {"TOS", "Total OS"},
    {"TPR", "Total produtos"},        {"TSV", "Total serviços"},          {"TVD", "Total Venda"},
};

} // namespace

// The setting is read at once so that Situacoes and Filtra agree from the first call. A later
// change in the configuration is not noticed by this object until CarregaQuery runs again.
TRelatProf::TRelatProf(TDMPrincipal& principal) : m_p(principal)
{
    CarregaQuery();
}

void TRelatProf::CarregaQuery()
{
    m_bProfAberto = configuracaoSim(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_PROF_ABERTO FROM TAB_CON_FIG")));
}

QString TRelatProf::Situacoes() const
{
    return m_bProfAberto ? s("FATURADA, CARTEIRA, QUITADA e EM ABERTO") : s("FATURADA, CARTEIRA e QUITADA");
}

// A kind absent from the table is returned as its own label, so its commission still appears in
// the summary under the raw code instead of a blank line.
QString TRelatProf::Rotulo(const QString& sTipo)
{
    for (const TTipoCms& t : kTipos)
        if (sTipo == QLatin1String(t.sTipo))
            return s(t.sRotulo);
    return sTipo;
}

// Fills the documents, the counts, the order and sale totals, the commission total and the summary
// by kind. It adds to d rather than resetting it, so it expects the fresh TDados that Filtra
// passes.
void TRelatProf::documentos(TDados& d) const
{
    // The status codes are bound as parameters, so this list and the placeholder text below must
    // grow together: three codes normally, four when open documents count too.
    QVariantList st = CodigosParaLigar({TStatusDocumento::Faturada, TStatusDocumento::Carteira, TStatusDocumento::Quitada});
    if (m_bProfAberto)
        st << Codigo(TStatusDocumento::EmAberto);
    const QString sSt = m_bProfAberto ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral("(?, ?, ?)");
    // Each of his commission rows with its document, a document's rows together.
    const QString os = QStringLiteral(
        "SELECT 'OS', O.CM_NUM_OS, O.CM_NOM_CLI, O.CM_VEC, O.CM_PLC_VEC, O.CM_DAT_SAI, "
        "COALESCE(O.CM_VAL_PCS, 0) - COALESCE(O.CM_DES_PC, 0), COALESCE(O.CM_VAL_SVS, 0) - COALESCE(O.CM_DES_SV, 0), "
        "COALESCE(O.CM_VAL_TOT, 0) + COALESCE(O.CM_VAL_DES, 0) + COALESCE(O.CM_DES_SV, 0) + COALESCE(O.CM_DES_PC, 0), "
        "COALESCE(O.CM_VAL_DES, 0) + COALESCE(O.CM_DES_SV, 0) + COALESCE(O.CM_DES_PC, 0), O.CM_VAL_TOT, O.CM_COD_OS, "
        "C.CM_TIPO, C.CM_TOT_CMS, C.CM_SOBRE_VALOR FROM TAB_CAD_OS O JOIN TAB_COMISSOES C ON C.CM_COD_OS = O.CM_COD_OS "
        "WHERE C.CM_COD_FUN = ? AND O.CM_TIP = 'OS' AND O.CM_STA_TUS IN %1 AND O.CM_DAT_SAI BETWEEN ? AND ? ORDER BY O.CM_COD_OS")
                           .arg(sSt);
    // Returns the same fifteen columns in the same positions as the order query, so one loop reads
    // both. A sale has no vehicle and no services, hence the '-', the empty plate and the literal
    // 0; its parts value is the sum of its items. The subtotal puts the discount back: a total of
    // 90,00 with 10,00 off gives 100,00.
    const QString vnd = QStringLiteral(
        "SELECT 'VENDA', V.CM_NUM_ORC, V.CM_NOM_CLI, '-', '', CAST(V.CM_DAT_VND AS DATE), "
        "COALESCE((SELECT SUM(I.CM_VAL_TOT) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND), 0), 0, "
        "COALESCE(V.CM_VAL_TOT, 0) + COALESCE(V.CM_VAL_DES, 0), COALESCE(V.CM_VAL_DES, 0), V.CM_VAL_TOT, V.CM_COD_VND, "
        "C.CM_TIPO, C.CM_TOT_CMS, C.CM_SOBRE_VALOR FROM TAB_VND_BAL V JOIN TAB_COMISSOES C ON C.CM_COD_VND = V.CM_COD_VND "
        "WHERE C.CM_COD_FUN = ? AND V.CM_TIPO = 'VENDA' AND V.CM_STA_TUS IN %1 AND V.CM_DAT_VND >= ? AND V.CM_DAT_VND < ? "
        "ORDER BY V.CM_COD_VND")
                            .arg(sSt);
    // The kinds a document's list columns take, by document kind.
    static const QStringList kOs{QStringLiteral("PROD"), QStringLiteral("SERV"), QStringLiteral("GER"),
                                 QStringLiteral("TOS"),  QStringLiteral("TPR"),  QStringLiteral("TSV")};
    // A kind outside its document's list gets no column but still counts in the document's
    // commission and in the summary. GERV on an order, for instance, would enter geral and not
    // porTipo.
    static const QStringList kVnd{QStringLiteral("VPRO"), QStringLiteral("GERV"), QStringLiteral("TVD")};
    QHash<QString, TResumo> resumo;
    QList<TDocumento> todos;
    for (int k = 0; k < 2; ++k) {
        const bool bOs = k == 0;
        // Values are bound by position: professional, status codes, then the two dates, the order
        // in which both queries place their question marks.
        QVariantList v{iCodFun};
        // An order is compared by BETWEEN with both days included. A sale is compared with
        // date-times, so its upper limit is midnight of the day after and excluded: a period
        // ending 31/01 takes a sale made at 18:30 that day and leaves out one made at 00:00 on
        // 01/02.
        v += st;
        if (bOs)
            v << dataIni << dataFim;
        else
            v << QDateTime(dataIni, QTime(0, 0)) << QDateTime(dataFim.addDays(1), QTime(0, 0));
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), bOs ? os : vnd, v);
        while (q.next()) {
            const int cod = q.value(11).toInt();
            // A new document starts when the code or the type changes. This relies on each query
            // being ordered by document code. The type is compared as well because the first sale
            // may carry the same code as the last order.
            if (todos.isEmpty() || todos.last().iCod != cod || todos.last().sTipo != q.value(0).toString()) {
                TDocumento doc;
                doc.sTipo = q.value(0).toString();
                doc.iNumero = q.value(1).toInt();
                doc.sCliente = q.value(2).toString().trimmed();
                doc.sVeiculo = bOs ? q.value(3).toString().trimmed() + QStringLiteral(" ") + q.value(4).toString().trimmed()
                                   : QStringLiteral("-");
                doc.data = q.value(5).toDate();
                doc.peca = TCentavos::DeColuna(q.value(6));
                doc.svs = TCentavos::DeColuna(q.value(7));
                doc.subtot = TCentavos::DeColuna(q.value(8));
                doc.desconto = TCentavos::DeColuna(q.value(9));
                doc.total = TCentavos::DeColuna(q.value(10));
                doc.iCod = cod;
                todos << doc;
                // Counted once per document, not per commission row, and before the
                // zero-commission filter further down. The counts and totals can therefore exceed
                // what the list shows.
                if (bOs) {
                    ++d.iQtdOs;
                    d.totalOs += doc.total;
                } else {
                    ++d.iQtdVnd;
                    d.totalVnd += doc.total;
                }
            }
            // From here on the work is per commission row. An order with PROD 10,00 over 200,00
            // and GER 5,00 over 200,00 stays one document: iParticipou is 2 and geral 15,00, while
            // its PROD column shows 10,00 or, with bSobreValor, 200,00.
            TDocumento& doc = todos.last();
            const QString tipo = q.value(12).toString().trimmed();
            const TCentavos cms = TCentavos::DeColuna(q.value(13));
            const TCentavos sobre = TCentavos::DeColuna(q.value(14));
            ++doc.iParticipou;
            doc.geral += cms;
            if ((bOs ? kOs : kVnd).contains(tipo))
                doc.porTipo[tipo] += bSobreValor ? sobre : cms;
            // The commission total takes each row read, whatever its kind and whether or not its
            // document ends up listed.
            d.totalCms += cms;
            // Indexing the hash creates the entry at the first row of a kind. Both measures are
            // summed here, so the summary does not depend on bSobreValor.
            TResumo& r = resumo[tipo];
            r.sTipo = tipo;
            r.sRotulo = Rotulo(tipo);
            r.totCms += cms;
            r.sobreValor += sobre;
        }
    }
    // Without bIncluiZero a document needs a commission above zero in sum, so rows of 5,00 and
    // -5,00 cancel out and hide it. The test looks at geral, not at the measure shown in the
    // columns.
    for (const TDocumento& doc : todos)
        if (bIncluiZero ? doc.iParticipou > 0 : doc.geral.Positivo())
            d.documentos << doc;
    // The rows arrived by document code, orders before sales, so they are put in reading order
    // here: date, then "OS" before "VENDA", then number.
    std::stable_sort(d.documentos.begin(), d.documentos.end(), [](const TDocumento& a, const TDocumento& b) {
        if (a.data != b.data)
            return a.data < b.data;
        if (a.sTipo != b.sTipo)
            return a.sTipo < b.sTipo;
        return a.iNumero < b.iNumero;
    });
    // A hash gives its values in no dependable order. Sorting by label keeps the summary in the
    // same order from one run to the next.
    d.comissoes = resumo.values();
    std::sort(d.comissoes.begin(), d.comissoes.end(), [](const TResumo& a, const TResumo& b) { return a.sRotulo < b.sRotulo; });
}

// Reads everything anew on each call and keeps nothing in the object. With no professional chosen
// the result is empty and the database is not queried.
TRelatProf::TDados TRelatProf::Filtra() const
{
    TDados d;
    if (iCodFun <= 0)
        return d;
    documentos(d);
    // The LEFT JOIN keeps advances without a matching account, and a NULL in the account's own
    // code, column 5, tells them apart. An advance of 50,00 whose account is missing raises
    // totalVales by 50,00 and adds no line.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT V.CM_DAT_VAL, V.CM_VAL_PGT, V.CM_ESP_CIE, V.CM_PAG_POR, B.CM_NOME_CTA, B.CM_COD_BCO "
                                               "FROM TAB_CAD_VAL V LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = V.CM_COD_BCO "
                                               "WHERE V.CM_COD_FUN = ? AND V.CM_DAT_VAL BETWEEN ? AND ? ORDER BY V.CM_DAT_VAL, V.CM_COD_VAL"),
                                {iCodFun, dataIni, dataFim});
    while (q.next()) {
        const TCentavos valor = TCentavos::DeColuna(q.value(1));
        d.totalVales += valor;
        // An advance whose account is gone still counts, but is not listed.
        if (!q.value(5).isNull())
            d.vales << TValeLinha{q.value(0).toDate(), valor, q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                                  q.value(4).toString().trimmed()};
    }
    d.faltas = TFaltas(m_p).Filtra(iCodFun, dataIni, dataFim);
    d.horas = TBancoHoras(m_p).Filtra(iCodFun, dataIni, dataFim);
    // Instalments are picked by their own date, not by the date of the loan, so an old loan
    // appears here through the instalments that fall in the period.
    QSqlQuery p = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_COD_PGT_EMPRESTIMO_FUN, P.CM_DATA, P.CM_VALOR, P.CM_STATUS, P.CM_TIPO, E.CM_DATA, E.CM_VALOR "
                                               "FROM TAB_PGT_EMPRESTIMO_FUN P JOIN TAB_EMPRESTIMO_FUN E ON E.CM_COD_EMPRESTIMO_FUN = P.CM_COD_EMPRESTIMO_FUN "
                                               "WHERE E.CM_COD_FUN = ? AND P.CM_DATA BETWEEN ? AND ? "
                                               "ORDER BY P.CM_DATA DESC, P.CM_COD_PGT_EMPRESTIMO_FUN DESC"),
                                {iCodFun, dataIni, dataFim});
    // Each instalment enters totalDescontar whatever its status; the status only travels along for
    // display.
    while (p.next()) {
        TParcela x{p.value(0).toInt(), p.value(1).toDate(), TCentavos::DeColuna(p.value(2)), p.value(3).toString().trimmed(),
                   p.value(4).toString().trimmed(), p.value(5).toDate(), TCentavos::DeColuna(p.value(6))};
        d.totalDescontar += x.valor;
        d.parcelas << x;
    }
    // Whatever the period: the loans still active.
    const TEmprestimos::TLista ativos = TEmprestimos(m_p).Lista(iCodFun, TEmprestimos::TFiltro::Ativo);
    d.emprestado = ativos.emprestado;
    d.aPagar = ativos.aDescontar;
    return d;
}

// ---- the print ---------------------------------------------------------------------------------

namespace {

QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Both outputs share this path: the first callback fills the report, and saida, supplied by the
// caller, previews it or writes the PDF.
bool TFrmDMRelatProf::emite(const std::function<bool(TRelatorio&)>& saida)
{
    return TRelatorio::Emite(
        m_p, QStringLiteral("RelatProf"),
        [&](TRelatorio& r) {
            // A database error raised while filling stops here: its message goes to m_erro, which
            // Erro returns, and the false reports the failure to Emite.
            try {
                TRelatProf rel(m_p);
                rel.iCodFun = iCodfun;
                rel.dataIni = Dataini;
                rel.dataFim = DataFim;
                rel.bIncluiZero = bIncluiZero;
                // Two flags with similar names. bMedidaSobreValor picks the measure summed into
                // the document columns, while this class's own bSobreValor is only passed to the
                // layout as the parameter "sobrevalor".
                rel.bSobreValor = bMedidaSobreValor;
                const TRelatProf::TDados d = rel.Filtra();
                r.DefineEmpresa();
                r.DefineParametro(QStringLiteral("lblNome"),
                                  Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodfun})
                                      .toString()
                                      .trimmed());
                r.DefineParametro(QStringLiteral("lblPeriodo"), dataTexto(Dataini) + QStringLiteral(" a ") + dataTexto(DataFim));
                // The box texts are printed as the caller set them. They are not derived from the
                // figures just read, so the caller must keep them in step with the period and the
                // professional.
                r.DefineParametro(QStringLiteral("lblComissoes"), sComissoes);
                r.DefineParametro(QStringLiteral("lblVales"), sVales);
                r.DefineParametro(QStringLiteral("lblFaltas"), sFaltas);
                r.DefineParametro(QStringLiteral("lblHoras"), sHoras);
                r.DefineParametro(QStringLiteral("lblEmprestimos"), sEmprestimos);
                r.DefineParametro(QStringLiteral("detalhes"), bDetalhes);
                r.DefineParametro(QStringLiteral("total"), bTotal);
                r.DefineParametro(QStringLiteral("totprod"), bTotProd);
                r.DefineParametro(QStringLiteral("totsv"), bTotSv);
                r.DefineParametro(QStringLiteral("sobrevalor"), bSobreValor);
                QList<QVariantMap> docs;
                // Without details the list stays empty, but the dataset is still defined below. In
                // each map the GER and GERV columns are added for GERENTE, and likewise PROD with
                // VPRO and TOS with TVD: a document is an order or a sale, so one side of each sum
                // is zero.
                if (bDetalhes)
                    for (const auto& x : d.documentos)
                        docs << QVariantMap{{QStringLiteral("TIPO"), x.sTipo},
                                            {QStringLiteral("NUMERO"), x.iNumero},
                                            {QStringLiteral("DATA"), x.data},
                                            {QStringLiteral("CLIENTE"), x.sCliente},
                                            {QStringLiteral("PECA"), x.peca.Reais()},
                                            {QStringLiteral("SVS"), x.svs.Reais()},
                                            {QStringLiteral("TOTAL"), x.total.Reais()},
                                            {QStringLiteral("GERENTE"), (x.Coluna(QStringLiteral("GER")) + x.Coluna(QStringLiteral("GERV"))).Reais()},
                                            {QStringLiteral("PROD"), (x.Coluna(QStringLiteral("PROD")) + x.Coluna(QStringLiteral("VPRO"))).Reais()},
                                            {QStringLiteral("SERV"), x.Coluna(QStringLiteral("SERV")).Reais()},
                                            {QStringLiteral("SOBRETOTAL"), (x.Coluna(QStringLiteral("TOS")) + x.Coluna(QStringLiteral("TVD"))).Reais()},
                                            {QStringLiteral("TPR"), x.Coluna(QStringLiteral("TPR")).Reais()},
                                            {QStringLiteral("TSV"), x.Coluna(QStringLiteral("TSV")).Reais()},
                                            {QStringLiteral("GERAL"), x.geral.Reais()}};
                r.DefineDados(TDadosRelatorio::DasLinhas(docs));
                QList<QVariantMap> cms;
                // The marked kinds limit only this summary. The document list and its GERAL value
                // keep the commission of unmarked kinds, and with nothing marked the summary has
                // no rows.
                for (const auto& c : d.comissoes)
                    if (tiposMarcados.contains(c.sTipo))
                        cms << QVariantMap{{QStringLiteral("TIPO"), c.sRotulo},
                                           {QStringLiteral("TOTCMS"), c.totCms.Reais()},
                                           {QStringLiteral("SOBREVALOR"), c.sobreValor.Reais()}};
                r.DefineDados(QStringLiteral("Comissoes"), TDadosRelatorio::DasLinhas(cms));
                QList<QVariantMap> vales;
                for (const auto& v : d.vales)
                    vales << QVariantMap{{QStringLiteral("CM_DAT_VAL"), v.data},
                                         {QStringLiteral("CM_VAL_PGT"), v.valor.Reais()},
                                         {QStringLiteral("CM_ESP_CIE"), v.sEspecie},
                                         {QStringLiteral("CM_PAG_POR"), v.sPagoPor},
                                         {QStringLiteral("CM_NOME_CTA"), v.sConta}};
                r.DefineDados(QStringLiteral("Vales"), TDadosRelatorio::DasLinhas(vales));
                QList<QVariantMap> faltas;
                for (const auto& f : d.faltas.faltas)
                    faltas << QVariantMap{{QStringLiteral("CM_DAT_FAL"), f.data},
                                          {QStringLiteral("CM_VAL_DES"), f.desconto.Reais()},
                                          {QStringLiteral("CM_MOT_IVO"), f.sMotivo}};
                r.DefineDados(QStringLiteral("Faltas"), TDadosRelatorio::DasLinhas(faltas));
                QList<QVariantMap> horas;
                // Worked time is held in minutes and goes to the layout already formatted by
                // TBancoHoras::Horas, whereas the money values go as numbers.
                for (const auto& h : d.horas.entradas)
                    horas << QVariantMap{{QStringLiteral("CM_DAT_SV"), h.data},
                                         {QStringLiteral("CM_TOT_HOR"), TBancoHoras::Horas(h.iMinutos)},
                                         {QStringLiteral("CM_VAL_TOT"), h.valor.Reais()},
                                         {QStringLiteral("CM_OBS"), h.sObs}};
                r.DefineDados(QStringLiteral("Horas"), TDadosRelatorio::DasLinhas(horas));
                QList<QVariantMap> parcelas;
                for (const auto& p : d.parcelas)
                    parcelas << QVariantMap{{QStringLiteral("CM_DATA"), p.data},
                                            {QStringLiteral("CM_VALOR"), p.valor.Reais()},
                                            {QStringLiteral("CM_STATUS"), p.sStatus},
                                            {QStringLiteral("CM_TIPO"), p.sTipo},
                                            {QStringLiteral("DATAEMPREST"), p.dataEmprest},
                                            {QStringLiteral("VALOREMPREST"), p.valorEmprest.Reais()}};
                r.DefineDados(QStringLiteral("Emprestimos"), TDadosRelatorio::DasLinhas(parcelas));
                // The sections left out.
                const std::pair<bool, const char*> secoes[] = {
                    {bResumo, "Comissoes"}, {bVales, "Vales"}, {bFaltas, "Faltas"}, {bBancoHoras, "Horas"}, {bDescEmprest, "Emprestimos"}};
                // The names must match those given to DefineDados above. The document list is
                // absent from this table because bDetalhes governs it by emptying its rows.
                for (const auto& [bSim, nome] : secoes)
                    if (!bSim)
                        r.RemovePagina(QString::fromLatin1(nome));
                return true;
            } catch (const TErroBanco& e) {
                m_erro = e.Mensagem();
                return false;
            }
        },
        saida, m_erro);
}

bool TFrmDMRelatProf::Imprimir(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmDMRelatProf::GerarPDF(const QString& sCaminho)
{
    // Success needs both the report's own result and the file on disk. The path checked is the one
    // CaminhoPDF derives from sCaminho, which may differ from the text passed in.
    const bool ok = emite([&](TRelatorio& r) { return r.GeraPDF(sCaminho); });
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
