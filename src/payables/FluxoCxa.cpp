/*
 * Reads the rows of the view FLX_CXA through a filter, adds them up and sends them to a report.
 * Carrega returns the rows and amounts together with the filter that produced them, and Imprimir
 * and GerarPDF work from that object instead of querying FLX_CXA again, so a print matches what
 * was loaded even if the filter has changed since. Both go through emite, which prepares the
 * report and leaves the last step, preview or file, to a function it is given.
 */
#include "payables/FluxoCxa.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

// Carrega compares this text in two places, the prefix search and the sum of outflows, so it has
// to match the descriptions stored in the view.
const QString kCarteira = QStringLiteral("PAGAMENTO DE CARTEIRA");

// A column name can't be bound as a parameter, so it is written into the SQL text; this list
// decides which names get there. The match is case-sensitive, and anything else, such as valor in
// small letters, sorts by DATA.
QString ordem(const QString& sColuna)
{
    static const QStringList colunas{QStringLiteral("DATA"), QStringLiteral("DESCR"), QStringLiteral("REFER"), QStringLiteral("FORNC"),
                                     QStringLiteral("TIPO"), QStringLiteral("VALOR"), QStringLiteral("BANCO")};
    return colunas.contains(sColuna) ? sColuna : QStringLiteral("DATA");
}

} // namespace

TFluxoCxa::TCarga TFluxoCxa::Carrega(const TFiltro& f) const
{
    TCarga c;
    c.filtro = f;
    // One selection gives the list and the period's totals: the kind buttons choose the rows
    // listed, never the totals.
    QString sql = QStringLiteral("SELECT DATA, DESCR, REFER, FORNC, VALOR, OBS, TIPO, BANCO FROM FLX_CXA WHERE FILTRO = ?");
    // Each condition below adds its question mark and its value together; the two have to stay in
    // the same order, as binding is by position.
    QVariantList v{f.bPrevisao ? QStringLiteral("PR") : QStringLiteral("FL")};
    if (!f.sDescricao.isEmpty()) {
        if (f.sDescricao == kCarteira) {
            sql += QStringLiteral(" AND DESCR STARTING WITH ?");
        } else {
            sql += QStringLiteral(" AND DESCR = ?");
        }
        v << f.sDescricao;
    }
    if (!f.sReferencia.isEmpty()) {
        sql += QStringLiteral(" AND REFER = ?");
        v << f.sReferencia;
    }
    if (f.iCodBco > 0) {
        sql += QStringLiteral(" AND CODBCO = ?");
        v << f.iCodBco;
    }
    if (!f.bSemPeriodo) {
        sql += QStringLiteral(" AND DATA BETWEEN ? AND ?");
        v << f.dataIni << f.dataFim;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(ordem(f.sOrdem));
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.data = q.value(0).toDate();
        l.sDescricao = q.value(1).toString().trimmed();
        l.sReferencia = q.value(2).toString().trimmed();
        l.sFornecedor = q.value(3).toString().trimmed();
        l.valor = TCentavos::DeColuna(q.value(4));
        l.sObs = q.value(5).toString().trimmed();
        l.bSaida = q.value(6).toString().trimmed() == QLatin1String("D");
        l.sBanco = q.value(7).toString().trimmed();
        // With PAGAMENTO DE CARTEIRA chosen, an outflow described as PAGAMENTO DE CARTEIRA 12 is
        // listed but not added to saidas, while an inflow with that description is added to
        // entradas.
        if (l.bSaida) {
            // Outflows count an exact description only, even for the portfolio's prefix.
            if (f.sDescricao != kCarteira || l.sDescricao == kCarteira)
                c.saidas += l.valor;
        } else {
            c.entradas += l.valor;
        }
        // The second test compares two booleans: with Saidas chosen, true matches the outflows;
        // with Entradas chosen, false matches the inflows. It comes after the sums, so hidden rows
        // have already been counted.
        if (f.tipo == TTipo::Todos || (f.tipo == TTipo::Saidas) == l.bSaida)
            c.linhas << l;
    }
    // The account's realised balances, whatever the view, kinds, description and reference.
    QString saldo = QStringLiteral("SELECT %1 FROM FLX_CXA WHERE FILTRO = 'FL'");
    QVariantList vs;
    const QDate hoje = m_p.DataServidor();
    // Conditional sums let one pass over the view give three balances. The outer CASE has no ELSE,
    // so a row outside the dates gives NULL, which SUM skips; COALESCE turns a sum of no rows into
    // 0.
    const QString soma = QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN (CASE WHEN TIPO = 'C' THEN VALOR ELSE -VALOR END) END), 0)");
    if (f.bSemPeriodo) {
        saldo = saldo.arg(soma.arg(QStringLiteral("1 = 1")));
    } else {
        saldo = saldo.arg(QStringList{soma.arg(QStringLiteral("DATA <= ?")), soma.arg(QStringLiteral("DATA <= ?")), soma.arg(QStringLiteral("DATA <= ?"))}
                              .join(QStringLiteral(", ")));
        // These three dates fill the SELECT list in the order initial, final, current. They
        // precede the account's code because its question mark comes later, in the WHERE clause.
        vs << f.dataIni.addDays(-1) << f.dataFim << hoje;
    }
    if (f.iCodBco > 0) {
        saldo += QStringLiteral(" AND CODBCO = ?");
        vs << f.iCodBco;
    }
    QSqlQuery s = Sql::Consulta(m_p.DBAUTO(), saldo, vs);
    if (s.next()) {
        c.saldoIni = TCentavos::DeColuna(s.value(0));
        // Without a period the query returns a single column that sums every date, so the three
        // balances are the same figure.
        c.saldoFim = f.bSemPeriodo ? c.saldoIni : TCentavos::DeColuna(s.value(1));
        c.saldoAtual = f.bSemPeriodo ? c.saldoIni : TCentavos::DeColuna(s.value(2));
    }
    return c;
}

QStringList TFluxoCxa::Descricoes() const
{
    // The fixed texts come before the registered ones. Carrega filters by any text that isn't
    // empty, so a caller has to turn Todas into an empty string; the same goes for Referencias.
    QStringList r{QStringLiteral("Todas"), QStringLiteral("PAGAMENTO DE VALE"), QStringLiteral("FATURA"), QStringLiteral("ENTRADA DE PRODUTOS"),
                  QStringLiteral("SALARIO DO PROFISSIONAL")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CR FROM TAB_CAD_DES ORDER BY CM_DES_CR"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList TFluxoCxa::Referencias() const
{
    QStringList r{QStringLiteral("Todas"), QStringLiteral("COMPRA DE PRODUTOS")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_REF FROM TAB_REF_REN ORDER BY CM_DES_REF"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QList<QPair<int, QString>> TFluxoCxa::Contas() const
{
    // The code -1 can go into the filter as it is, since Carrega adds the account condition just
    // for codes above 0.
    QList<QPair<int, QString>> r{{-1, QStringLiteral("Todas")}};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO, CM_COD_BCO"));
    while (q.next())
        r << QPair<int, QString>{q.value(0).toInt(), q.value(1).toString().trimmed()};
    return r;
}

namespace {

// The layout of the orientation, its detail one line, or two with the notes under each row.
QByteArray layout(bool bHorizontal, bool bObs)
{
    QFile f(bHorizontal ? QStringLiteral(":/layouts/ImpFluxoCxaHorizontal.json") : QStringLiteral(":/layouts/ImpFluxoCxaVertical.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    QJsonObject detalhe = raiz.value(QStringLiteral("detalhe")).toObject();
    // Items marked obs are dropped and the detail's height is set to 5, so rows printed without
    // notes leave no gap where the notes would be.
    if (!bObs) {
        QJsonArray itens;
        for (const QJsonValue& i : detalhe.value(QStringLiteral("itens")).toArray())
            if (i.toObject().value(QStringLiteral("visivel")).toString() != QLatin1String("obs"))
                itens << i;
        detalhe.insert(QStringLiteral("itens"), itens);
        detalhe.insert(QStringLiteral("altura"), 5);
    }
    // detalhe is a copy, as QJsonObject hands out values, so the changes reach the layout just
    // through this insert.
    raiz.insert(QStringLiteral("detalhe"), detalhe);
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

bool emite(TDMPrincipal& p, const TFluxoCxa::TCarga& c, const TFluxoCxa::TImpressao& imp, QString& erro,
           const std::function<bool(TRelatorio&)>& saida)
{
    // Steps run in a fixed order: check the layout, load the company's data, set parameters and
    // rows, and call saida last, when the report is complete. A failure in the first two returns
    // early with its message in erro.
    erro.clear();
    TRelatorio r(p, layout(imp.bHorizontal, imp.bObs));
    if (!r.Valido()) {
        erro = r.Erro();
        return false;
    }
    try {
        r.DefineEmpresa();
    } catch (const TErroBanco& e) {
        erro = e.Mensagem();
        return false;
    }
    // The loaded period, with the loaded rows and totals.
    r.DefineParametro(QStringLiteral("lblIni"), c.filtro.bSemPeriodo ? QString() : c.filtro.dataIni.toString(QStringLiteral("dd/MM/yyyy")));
    r.DefineParametro(QStringLiteral("lblFim"), c.filtro.bSemPeriodo ? QString() : c.filtro.dataFim.toString(QStringLiteral("dd/MM/yyyy")));
    r.DefineParametro(QStringLiteral("lblBanco"), imp.sBanco);
    r.DefineParametro(QStringLiteral("obs"), imp.bObs);
    r.DefineParametro(QStringLiteral("lblReceita"), c.entradas.Texto());
    r.DefineParametro(QStringLiteral("lblDespesas"), c.saidas.Texto());
    r.DefineParametro(QStringLiteral("lblSaldo"), c.Total().Texto());
    r.DefineParametro(QStringLiteral("lblSaldoIni"), c.saldoIni.Texto());
    r.DefineParametro(QStringLiteral("lblSaldofim"), c.saldoFim.Texto());
    r.DefineParametro(QStringLiteral("lblSaldoAtu"), c.saldoAtual.Texto());
    r.DefineParametro(QStringLiteral("agora"), p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // The rows go out under the view's own column names, with bSaida turned back into the D or C
    // that Carrega read.
    QList<QVariantMap> linhas;
    for (const auto& l : c.linhas)
        linhas << QVariantMap{{QStringLiteral("DATA"), l.data},
                              {QStringLiteral("DESCR"), l.sDescricao},
                              {QStringLiteral("REFER"), l.sReferencia},
                              {QStringLiteral("FORNC"), l.sFornecedor},
                              {QStringLiteral("VALOR"), l.valor.Reais()},
                              {QStringLiteral("OBS"), l.sObs},
                              {QStringLiteral("TIPO"), l.bSaida ? QStringLiteral("D") : QStringLiteral("C")},
                              {QStringLiteral("BANCO"), l.sBanco}};
    r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
    const bool ok = saida(r);
    // erro takes whatever the report holds after saida, also when it succeeded, so the result is
    // judged by the return value.
    erro = r.Erro();
    return ok;
}

} // namespace

bool TFluxoCxa::Imprimir(const TCarga& c, const TImpressao& imp, QString& erro, QWidget* pai) const
{
    return emite(m_p, c, imp, erro, [pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFluxoCxa::GerarPDF(const TCarga& c, const TImpressao& imp, const QString& sCaminho, QString& erro) const
{
    const bool ok = emite(m_p, c, imp, erro, [&](TRelatorio& r) { return r.GeraPDF(sCaminho); });
    // A true from GeraPDF isn't enough: the file also has to exist at the path that CaminhoPDF
    // derives from sCaminho.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
