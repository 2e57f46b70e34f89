// The staff pay benchmark program.
//   pagamentos_bench gera <folder> [professionals]   makes ZAVOR.CDB there: the default entry
//                                                    types, the professionals with position,
//                                                    salary, a year of orders and sales with
//                                                    commissions, advances, time bank, absences
//                                                    and a loan split over the year
//   pagamentos_bench mede <folder> [runs]            times loading and posting a salary payment
// Each run pays another professional and month. The first run warms the caches and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "staff/Emprestimos.h"
#include "staff/LancFolha.h"
#include "staff/PagtoProf.h"
#include "staff/RelatProf.h"
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"

#include <QDate>
#include <QSqlQuery>
#include <QTextStream>

#include <stdexcept>

namespace {
// Fills a database with a year of payroll data and times three jobs on it: loading a salary
// payment, posting one, and reporting a professional's year. gera numbers the professionals from 1
// without gaps, and mede relies on that when it turns a run number into a professional and a
// month. Both script the answers to the module's questions in msg. The order of the measures
// matters: loaded payments are cancelled again, while nothing here takes a posted one back, so the
// report runs on a database that holds them.
QTextStream saida(stdout);

// Targets in milliseconds. They are only printed beside the results: mede returns 0 even when one
// is missed.
constexpr double kAlvoCargaMs = 200, kAlvoLancaMs = 100, kAlvoRelatMs = 500;
// Also the last day of the month used, since each document falls on day 1 + d. Keep it at 28 or
// less, or February yields an invalid date.
constexpr int kDocsMes = 15; // orders and as many sales per professional and month

int gera(const QString& pasta, int n)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    QSqlDatabase db = p.DBAUTO();
    msg.respostas = {true};
    TCadLancFolha(p).PadraoZavor();
    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_CARGO (CM_COD_CARGO, CM_DESCRICAO, CM_PERC_ADIANT, CM_PERC_VT) VALUES (1, 'MECANICO', 40, 6)"));
    // Orders take the odd numbers and sales the even ones from this one counter, which also keys
    // the commission rows, so none collide. Each professional uses 12 * 15 * 2 = 360 numbers: the
    // second starts at 361.
    int doc = 1;
    static const char* const status[] = {"FATURADA", "QUITADA", "CARTEIRA", "EM ABERTO"};
    for (int f = 1; f <= n; ++f) {
        {
            // One unit of work per professional, confirmed after the twelve months. The inner
            // block ends it before the loan is made through TEmprestimos.
            TUnitOfWork u(db);
            Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_COD_CARGO, CM_GAN_HOR) "
                                             "VALUES (?, ?, ?, 1, 20)"),
                          {f, QStringLiteral("PROFISSIONAL %1").arg(f), QStringLiteral("P%1").arg(f)});
            Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_HIST_SAL (CM_COD_HIST_SAL, CM_COD_FUN, CM_DATA_INI, CM_VALOR, CM_COD_CARGO) "
                                             "VALUES (?, ?, '2024-01-01', 1500, 1)"),
                          {f, f});
            Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CTR_BNF_FUN (CM_COD_CTR, CM_COD_FUN, CM_COD_LAN, CM_VAL_BNF) VALUES (?, ?, 5, 120)"),
                          {f, f});
            for (int m = 1; m <= 12; ++m) {
                for (int d = 0; d < kDocsMes; ++d, doc += 2) {
                    const QDate dia(2025, m, 1 + d);
                    const QString st = QString::fromLatin1(status[d % 4]);
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_DAT_SAI, CM_STA_TUS) VALUES (?, 'OS', ?, ?)"),
                                  {doc, dia, st});
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_TIPO, CM_DAT_VND, CM_STA_TUS) VALUES (?, 'VENDA', ?, ?)"),
                                  {doc + 1, QDateTime(dia, QTime(10, 0)), st});
                    // -1 fills the document column that does not apply: this row belongs to the
                    // order, the next one to the sale.
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_FUN, CM_TOT_CMS) "
                                                     "VALUES (?, ?, -1, ?, 12.5)"),
                                  {doc, doc, f});
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_FUN, CM_TOT_CMS) "
                                                     "VALUES (?, -1, ?, ?, 7.25)"),
                                  {doc + 1, doc + 1, f});
                }
                // Numbers the months across all professionals from 1: professional 2 in March
                // gives 12 + 3 = 15. Rows that come in pairs use k * 2 and k * 2 + 1, here 30 and
                // 31, so the pairs of different months never meet.
                const int k = (f - 1) * 12 + m;
                for (int v = 0; v < 2; ++v)
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_COD_BCO) "
                                                     "VALUES (?, ?, ?, 50, 1)"),
                                  {k * 2 + v, f, QDate(2025, m, 5 + v)});
                for (int h = 0; h < 2; ++h)
                    Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_BCO_HOR (CM_COD_BCO, CM_COD_FUN, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT, CM_HOR_UTI) "
                                                     "VALUES (?, ?, ?, '0130', 30, 'N')"),
                                  {k * 2 + h, f, QDate(2025, m, 10 + h)});
                Sql::Consulta(db, QStringLiteral("INSERT INTO TAB_FAL_TAS (CM_COD_FAL, CM_COD_FUN, CM_DAT_FAL, CM_VAL_DES) VALUES (?, ?, ?, 40)"),
                              {k, f, QDate(2025, m, 20)});
            }
            u.Confirma();
        }
        TEmprestimos e(p);
        const int emp = e.Novo(f, QDate(2025, 1, 31), 1200, 1, QString());
        msg.respostas = {true};
        e.Parcela(emp, QStringLiteral("12"), QDate(2025, 1, 31));
        if (f % 10 == 0)
            saida << f << " professionals" << Qt::endl;
    }
    return 0;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TDMPrincipal& p = *dm;
    const int n = Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN")).toInt();
    // n is the divisor in the choice of professional below, so an empty table has to stop here.
    if (n <= 0)
        throw std::runtime_error("no professionals");
    TPagtoProf::LimpaAbandonados(p);
    const auto abre = [&](TPagtoProf& pg, int i) {
        // The step of 7 scatters the runs: with 50 professionals run 8 takes 1 + 56 % 50 = 7 and
        // month 1 + 8 % 12 = 9. At that count a pair of professional and month comes back only
        // after 300 runs.
        pg.DefineProfissional(1 + (i * 7) % n);
        pg.DefineReferencia(1 + i % 12, 2025);
        // A second payment of a month is told first: the runs go on.
        msg.respostas = {true};
        return pg.Novo(TTipoPagto::Salario);
    };
    TFalhas fCarga;
    TPagtoProf carga(p);
    // The payment object is reused, so the second function cancels what a run loaded and the next
    // one starts anew. This measure posts nothing.
    const TCronometragem tCarga = Cronometra(
        rodadas,
        [&](int i) {
            if (!abre(carga, i)) {
                fCarga.conta(QStringLiteral("not opened: ") + Ditas(msg));
                return 0;
            }
            return int(carga.Lancamentos().size());
        },
        [&] { carga.Cancela(false); });
    saida << QStringLiteral("%1 professionals, %2 commission rows").arg(n).arg(Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_COMISSOES")).toInt())
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("loading a \"PAGAMENTO DE SALARIO\" (TPagtoProf::Novo; rows: entries)"), tCarga)
          << Alvo(tCarga, kAlvoCargaMs) << fCarga.texto() << Qt::endl;

    TFalhas fLanca;
    TPagtoProf lanca(p);
    // Counts the payments opened, as the function that opens them gets no run number. The first is
    // opened ahead of the measure and the later ones by the second function, so the timed function
    // holds the posting and not the loading.
    int proxima = 0;
    abre(lanca, proxima++);
    TPagtoProf::TLancar l;
    l.iCodBco = 1;
    l.sMeio = QStringLiteral("DINHEIRO");
    l.data = QDate(2025, 12, 31);
    const TCronometragem tLanca = Cronometra(
        rodadas,
        [&](int) {
            if (!lanca.Lanca(l)) {
                fLanca.conta(QStringLiteral("not posted: ") + Ditas(msg));
                lanca.Cancela(false);
                return 0;
            }
            return 1;
        },
        [&] { abre(lanca, proxima++); });
    // Opening is one ahead of posting, so a payment can be left that no run will post.
    lanca.Cancela(false);
    saida << LinhaCronometragem(QStringLiteral("\"Lançar pagamento\" (TPagtoProf::Lanca: payment, finance entry, instalments; rows: payments)"),
                                tLanca)
          << Alvo(tLanca, kAlvoLancaMs) << fLanca.texto() << Qt::endl;

    // The professional report of the year: his orders and sales with their commissions, the
    // summary by kind, advances, absences, time bank and loan instalments.
    TRelatProf relat(p);
    relat.dataIni = QDate(2025, 1, 1);
    relat.dataFim = QDate(2025, 12, 31);
    // Only the professional changes from run to run; the period is fixed above. The row count adds
    // up five lists of the report.
    const TCronometragem tRelat = Cronometra(rodadas, [&](int i) {
        relat.iCodFun = 1 + (i * 7) % n;
        const TRelatProf::TDados d = relat.Filtra();
        return int(d.documentos.size() + d.vales.size() + d.faltas.faltas.size() + d.horas.entradas.size() + d.parcelas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("the professional report of a year (TRelatProf::Filtra; rows: listed)"), tRelat)
          << Alvo(tRelat, kAlvoRelatMs) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // 50 professionals and 31 runs apply when the command line gives no number.
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("pagamentos_bench gera <folder> [professionals] | mede <folder> [runs]"), gera, 50,
                                mede, 31);
}
