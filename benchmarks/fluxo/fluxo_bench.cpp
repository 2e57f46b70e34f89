// The cash-flow benchmark program.
//   fluxo_bench mede <folder> [runs]   times the cash flow on the history lancamentos_bench made
// The window's opening is TFrmNovoFluxo made and shown: its month rows folded (TFluxoCaixa::Abre),
// its accounts, then its month's list, totals and balances. It is timed on copies of the kept
// database as it was made, so every run meets the rows the history left (the kept one is never
// opened by the window); a first opening and, on the same copy, a second one, which meets what
// the first left (rows it deleted are collected by the next reader). The window's refresh is
// TFluxoCaixa::Filtra: the period's list and totals and the balances at its start, at its end
// and today. Then, on copies whose month rows are put back as an older release kept them (one per
// settled entry, no connection named) and whose update is due again, the update (the module's
// connection, the fold in its scripts) and the window's first and second openings after it. The anchor is the engine's own sum of the month's settled entries, the least any
// refresh of that month reads.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "context/DMPrincipal.h"
#include "payables/FluxoCaixa.h"
#include "payables/FrmNovoFluxo.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {

QTextStream saida(stdout);
constexpr double kAlvoMesMs = 300;
constexpr double kAlvoAberturaMs = 1000;
// Each opening run copies the whole database: a few runs tell the median.
constexpr int kRodadasAbertura = 3;

// The kept folder's files copied into a fresh folder beside it; false when a copy failed.
bool copiaPasta(const QString& de, const QString& para)
{
    QDir(para).removeRecursively();
    if (!QDir().mkpath(para))
        return false;
    for (const QString& nome : QDir(de).entryList(QDir::Files))
        if (!QFile::copy(de + QStringLiteral("/") + nome, para + QStringLiteral("/") + nome))
            return false;
    return true;
}

// The window made and shown (the fold, its accounts, its month's list and balances), then closed.
double abreJanela(TDMPrincipal& dm, QString* pTotais)
{
    QElapsedTimer t;
    t.start();
    auto w = std::make_unique<TFrmNovoFluxo>(dm);
    w->show();
    const double ms = t.nsecsElapsed() / 1e6;
    if (pTotais)
        *pTotais = w->lblEntradas->text() + QStringLiteral(" in, ") + w->lblSaidas->text() + QStringLiteral(" out");
    w->close();
    return ms;
}

// The copy's month rows as an older release left them, one per settled entry in its account and
// in the total (no connection named), and the update that folds them due again.
bool envelhece(const QString& pasta)
{
    TMensagensRoteiro msg;
    const auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        return false;
    QSqlQuery q(dm->DBAUTO());
    const char* const comandos[] = {
        "DELETE FROM TAB_FLUXO_SALDO",
        "INSERT INTO TAB_FLUXO_SALDO (CM_VISAO, CM_COD_BCO, CM_MES, CM_ENTRA, CM_SAI) "
        "SELECT V.X, IIF(V.X = 'T', 0, C.CM_COD_BCO_CTA), DATEADD(1 - EXTRACT(DAY FROM C.CM_DAT_LANC) DAY TO C.CM_DAT_LANC), "
        "IIF(C.CM_COD_TIP_CTA IN (1, 9), COALESCE(C.CM_VALOR_LAN, 0), 0), "
        "IIF(C.CM_COD_TIP_CTA IN (2, 3, 4, 5, 10), COALESCE(C.CM_VALOR_LAN, 0), 0) "
        "FROM TAB_CONTAS C CROSS JOIN (SELECT 'T' AS X FROM RDB$DATABASE UNION ALL SELECT 'C' FROM RDB$DATABASE) V "
        "WHERE C.CM_STA_TUS = 'PAGO' AND C.CM_DAT_LANC IS NOT NULL AND C.CM_COD_BCO_CTA IS NOT NULL",
        "DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 2500",
    };
    for (const char* c : comandos)
        if (!q.exec(QString::fromLatin1(c))) {
            saida << "could not put the month rows back as an older release kept them: " << c << Qt::endl;
            return false;
        }
    return true;
}

int gera(const QString&, int)
{
    saida << "the history is made by lancamentos_bench gera" << Qt::endl;
    return 1;
}

int mede(const QString& pastaGuardada, int rodadas)
{
    // Every measure on a copy: the kept history stays as it was made.
    const QString pasta = pastaGuardada + QStringLiteral("-copia");
    std::vector<double> primeiras, segundas, scripts;
    QString sTotais;
    for (int i = 0; i < kRodadasAbertura; ++i) {
        if (!copiaPasta(pastaGuardada, pasta)) {
            saida << "could not copy " << pastaGuardada << " to " << pasta << Qt::endl;
            return 1;
        }
        if (i + 1 == kRodadasAbertura)
            break; // the last copy is opened by the month's measures below
        TMensagensRoteiro msgAbre;
        QElapsedTimer t;
        t.start();
        const auto dmAbre = AbrePrincipal(pasta, msgAbre);
        if (!dmAbre)
            return 1;
        scripts.push_back(t.nsecsElapsed() / 1e6);
        primeiras.push_back(abreJanela(*dmAbre, nullptr));
        segundas.push_back(abreJanela(*dmAbre, &sTotais));
    }
    TMensagensRoteiro msg;
    QElapsedTimer tPrincipal;
    tPrincipal.start();
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    scripts.push_back(tPrincipal.nsecsElapsed() / 1e6);
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(CM_DAT_LANC), MIN(CM_DAT_LANC), MIN(CM_COD_BCO_CTA) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO'"))
        || !q.next() || q.value(0).isNull()) {
        saida << "no settled entries in " << pasta << ": make the history with lancamentos_bench gera first" << Qt::endl;
        return 1;
    }
    const QDate ultimo = q.value(0).toDate();
    const QDate primeiro = q.value(1).toDate();
    const int iConta = q.value(2).toInt();
    saida << QStringLiteral("%1 finance entries (%2 settled, %3 to %4), %5 month rows as kept")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO'")))
                 .arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")), ultimo.toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")))
          << Qt::endl;

    saida << LinhaMediana(QStringLiteral("the main module connected on a copy of the kept database, its pending schema scripts run"),
                          scripts, 1e12)
                 .section(QStringLiteral("  ["), 0, 0)
          << Qt::endl;
    primeiras.push_back(abreJanela(dm, nullptr));
    segundas.push_back(abreJanela(dm, &sTotais));
    saida << LinhaMediana(QStringLiteral("the window's first opening on the history as made (TFrmNovoFluxo: the fold, its month)"),
                          primeiras, kAlvoAberturaMs)
          << Qt::endl;
    saida << LinhaMediana(QStringLiteral("the window's second opening (TFrmNovoFluxo)"), segundas, kAlvoAberturaMs) << Qt::endl;
    saida << QStringLiteral("  its month: %1; %2 month rows after it").arg(sTotais).arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")))
          << Qt::endl;

    TFluxoCaixa f(dm);
    const QDate inicioMes(ultimo.year(), ultimo.month(), 1);
    const QDate fimMes = inicioMes.addMonths(1).addDays(-1);

    // The anchor: the engine summing the month's settled entries by their date.
    const TCronometragem ancora = Cronometra(rodadas, [&](int) {
        QSqlQuery s(db);
        s.prepare(QStringLiteral("SELECT SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' AND CM_DAT_LANC BETWEEN ? AND ?"));
        s.addBindValue(inicioMes);
        s.addBindValue(fimMes);
        return s.exec() && s.next() ? 1 : 0;
    });
    saida << LinhaCronometragem(QStringLiteral("anchor: the engine's sum of the month's settled entries"), ancora) << Qt::endl;

    // The balances and totals alone, as a refresh computes them after its list.
    f.iCodBcoCta = 0;
    f.dataIni = inicioMes;
    f.dataFim = fimMes;
    const TCronometragem totais = Cronometra(rodadas, [&](int) {
        f.CalcTotais();
        return 1;
    });
    saida << LinhaCronometragem(QStringLiteral("the month's balances and totals alone, all accounts (TFluxoCaixa::CalcTotais)"), totais)
          << Qt::endl;

    const struct {
        const char* nome;
        QDate de, ate;
        int iConta;
        double alvo;
    } casos[] = {
        {"the cash flow of the last month, all accounts", inicioMes, fimMes, 0, kAlvoMesMs},
        {"the cash flow of the last month, one account", inicioMes, fimMes, iConta, kAlvoMesMs},
        {"the cash flow of the last year, all accounts", fimMes.addYears(-1).addDays(1), fimMes, 0, 0},
    };
    for (const auto& c : casos) {
        TFalhas falhas;
        f.iCodBcoCta = c.iConta;
        f.dataIni = c.de;
        f.dataFim = c.ate;
        const TCronometragem t = Cronometra(rodadas, [&](int) {
            try {
                f.Filtra();
                return static_cast<int>(f.Linhas.size());
            } catch (const std::exception& e) {
                falhas.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        });
        saida << LinhaCronometragem(QString::fromUtf8(c.nome) + QStringLiteral(" (TFluxoCaixa::Filtra)"), t)
              << (c.alvo > 0 ? Alvo(t, c.alvo) : QString()) << falhas.texto() << Qt::endl;
        saida << QStringLiteral("  start %1, in %2, out %3, end %4")
                     .arg(TFluxoCaixa::TextoTotal(f.totais.saldoIni, true), TFluxoCaixa::TextoTotal(f.totais.entradas, false),
                          TFluxoCaixa::TextoTotal(f.totais.saidas, false), TFluxoCaixa::TextoTotal(f.totais.saldoFim, true))
              << Qt::endl;
    }
    // An older release's database: its update, then the window's first and second openings.
    {
        std::vector<double> atualizacoes, primeirasV, segundasV;
        qint64 linhasV = 0;
        const QString pastaV = pastaGuardada + QStringLiteral("-antiga");
        for (int i = 0; i < kRodadasAbertura; ++i) {
            if (!copiaPasta(pastaGuardada, pastaV) || !envelhece(pastaV))
                return 1;
            TMensagensRoteiro msgV;
            QElapsedTimer t;
            t.start();
            const auto dmV = AbrePrincipal(pastaV, msgV);
            if (!dmV)
                return 1;
            atualizacoes.push_back(t.nsecsElapsed() / 1e6);
            primeirasV.push_back(abreJanela(*dmV, nullptr));
            segundasV.push_back(abreJanela(*dmV, nullptr));
            linhasV = ContaCarga(dmV->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_FLUXO_SALDO"));
        }
        QDir(pastaV).removeRecursively();
        saida << LinhaMediana(QStringLiteral("an older release's database (a month row per settled entry): the update, its fold included"),
                              atualizacoes, 1e12)
                     .section(QStringLiteral("  ["), 0, 0)
              << Qt::endl;
        saida << LinhaMediana(QStringLiteral("  then the window's first opening"), primeirasV, kAlvoAberturaMs) << Qt::endl;
        saida << LinhaMediana(QStringLiteral("  and its second opening"), segundasV, kAlvoAberturaMs) << Qt::endl;
        saida << QStringLiteral("  %1 month rows after them").arg(linhasV) << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("fluxo_bench mede <folder> [runs]"), gera, 0, mede, 11);
}
