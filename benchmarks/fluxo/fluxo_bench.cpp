// The cash-flow benchmark program.
//   fluxo_bench mede <folder> [runs]   times the cash flow on the history lancamentos_bench made
// The window's refresh is TFluxoCaixa::Filtra: the period's list and totals and the balances at
// its start, at its end and today. The anchor is the engine's own sum of the month's settled
// entries, the least any refresh of that month reads.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "context/DMPrincipal.h"
#include "payables/FluxoCaixa.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {

QTextStream saida(stdout);
constexpr double kAlvoMesMs = 300;

int gera(const QString&, int)
{
    saida << "the history is made by lancamentos_bench gera" << Qt::endl;
    return 1;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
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
    saida << QStringLiteral("%1 finance entries (%2 settled, %3 to %4), %5 month rows")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO'")))
                 .arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")), ultimo.toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")))
          << Qt::endl;

    TFluxoCaixa f(dm);
    f.Abre(); // folds the month rows, as the window does when it opens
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("fluxo_bench mede <folder> [runs]"), gera, 0, mede, 11);
}
