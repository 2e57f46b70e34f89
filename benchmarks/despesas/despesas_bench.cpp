// The payables benchmark program.
//   despesas_bench gera <folder> [entries]   makes ZAVOR.CDB there with every schema script and fills it
//   despesas_bench mede <folder> [runs]      times the three measures
// The ledger is loaded by the engine itself (one EXECUTE BLOCK per table, each in one
// transaction): finance entries of every kind over ten years, a fifth of them in instalment
// series; 50,000 product entries of 50 suppliers, the first with 5,000, most of them paid; the
// accounts and classifications the measures use. Each measure runs once before timing to warm the
// page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/ContaFinanceira.h"
#include "payables/CtrFornec.h"
#include "payables/PgtFornec.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
QTextStream saida(stdout);

constexpr int kFornecedores = 50;
constexpr int kEntradas = 50000;
constexpr int kEntradasMedido = 5000; // of supplier 1
constexpr int kCateg = 800, kDescr = 800, kConta = 800;

bool executa(QSqlDatabase& db, const char* nome, const QString& sql)
{
    return ExecutaCarga(db, saida, nome, sql);
}

int gera(const QString& pasta, int nContas)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    bool ok = executa(db, "classifications and account",
                      QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                     "INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (%1, 2, 'ALUGUEL'); "
                                     "INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) "
                                     "VALUES (%2, 'LOJA', 2, %1); "
                                     "INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) "
                                     "VALUES (%3, 'BANCO DA LOJA', 'BANCO DA LOJA', 'N'); END")
                          .arg(kCateg)
                          .arg(kDescr)
                          .arg(kConta))
              && executa(db, "TAB_CAD_FOR",
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (:I, 'FORNECEDOR ' || :I, "
                                        "'F' || :I); I = I + 1; END END")
                             .arg(kFornecedores))
              // Entry c: kind 2 to 5 or 1, due over ten years, every fifth the head of a series of
              // up to 5, the older ninety percent settled.
              && executa(db, "TAB_CONTAS",
                         QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE D DATE; BEGIN WHILE (C <= %1) DO BEGIN "
                             "D = DATEADD(MOD(C, 3650) DAY TO DATE '2015-01-02'); "
                             "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECORRENCIA, CM_PARCELA, CM_TIP_ORIG_DEST, CM_RECORRENCIA, "
                             "CM_COD_PARCELAMENTO, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, "
                             "CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_COD_BCO_CTA, CM_COD_TIP_CTA, "
                             "CM_NUM_DOC, CM_COD_MEIO_PGT, CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_FOR, CM_COD_FUN, "
                             "CM_COD_BCO_ORIG_DEST, CM_HISTORICO) VALUES (:C, -1, IIF(MOD(:C, 5) = 0, '1/1', MOD(:C, 5) || '/4'), "
                             "'FORNECEDOR', IIF(MOD(:C, 5) = 0, 'NAO', 'MENSAL'), IIF(MOD(:C, 5) = 0, -1, :C - MOD(:C, 5) + 1), "
                             "%2, %3, :D, :D, IIF(:C < %1 * 9 / 10, :D, NULL), IIF(:C < %1 * 9 / 10, 'PAGO', 'EM ABERTO'), "
                             "10 + MOD(:C, 990), IIF(:C < %1 * 9 / 10, 10 + MOD(:C, 990), NULL), 0, 0, %4, 2 + MOD(:C, 4), "
                             "'DOC ' || :C, 1 + MOD(:C, 10), -1, -1, 1 + MOD(:C, %5), -1, -1, ''); "
                             "C = C + 1; END END")
                             .arg(nContas)
                             .arg(kCateg)
                             .arg(kDescr)
                             .arg(kConta)
                             .arg(kFornecedores))
              // Product entry n: supplier 1 for the first 5,000, then the others in turn; nine in
              // ten paid, one in a payment of its own.
              && executa(db, "TAB_CAD_NF, TAB_PGT_FORNEC and TAB_CTR_NF_PGT_FORNEC",
                         QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE F INTEGER; DECLARE S VARCHAR(20); BEGIN "
                             "WHILE (N <= %1) DO BEGIN "
                             "F = IIF(N <= %2, 1, 2 + MOD(N, %3 - 1)); "
                             "S = DECODE(MOD(N, 10), 0, 'EM ABERTO', 1, 'FATURADA', 'QUITADA'); "
                             "INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, CM_TOT_PROD, "
                             "CM_STA_TUS) VALUES (:N, :N, DATEADD(MOD(:N, 3650) DAY TO DATE '2015-01-02'), :F, 'FORNECEDOR ' || :F, "
                             "100 + MOD(:N, 900), 100 + MOD(:N, 900), :S); "
                             "IF (S <> 'EM ABERTO') THEN BEGIN "
                             "INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_DAT_PGT, CM_STA_TUS, CM_VAL_TOT, CM_DES_CNT, "
                             "CM_ACR_CMO, CM_TOT_LAN, CM_DIV_RES) VALUES (:N, :F, DATEADD(MOD(:N, 3650) DAY TO DATE '2015-01-02'), "
                             ":S, 100 + MOD(:N, 900), 0, 0, 100 + MOD(:N, 900), 0); "
                             "INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (:N, :N, :N); "
                             "END N = N + 1; END END")
                             .arg(kEntradas)
                             .arg(kEntradasMedido)
                             .arg(kFornecedores));
    if (!ok)
        return 1;
    ok = EstatisticasCarga(db, saida,
                           {QStringLiteral("TAB_CONTAS"), QStringLiteral("TAB_CAD_NF"), QStringLiteral("TAB_PGT_FORNEC"),
                            QStringLiteral("TAB_CTR_NF_PGT_FORNEC")});
    saida << QStringLiteral("%1 finance entries, %2 product entries in %3 (%4 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_NF")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// 1. An expense of 12 monthly instalments saved: the entry, instalments 2 to 12, one unit of work.
void medeParcelado(TDMPrincipal& dm, int rodadas)
{
    QString falha;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        TContaFinanceira conta(dm, TLadoConta::Saida);
        conta.EditaParcelas = [](int) {};
        conta.Novo(2);
        conta.d.iCateg = kCateg;
        conta.d.iDescr = kDescr;
        conta.d.iBcoCta = kConta;
        conta.d.iFor = 1;
        conta.d.valor = TCentavos::DeCentavos(10000 + i);
        conta.d.vencimento = QDate(2026, 1, 31);
        conta.d.sRecorrencia = QStringLiteral("MENSAL");
        conta.sQtdParcelas = QStringLiteral("12");
        try {
            if (!conta.Salva())
                falha = QStringLiteral("not saved");
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        return 12;
    });
    saida << LinhaCronometragem(QStringLiteral("expense of 12 instalments saved"), c) << Alvo(c, 50) << Qt::endl;
    if (!falha.isEmpty())
        saida << "  failed: " << falha << Qt::endl;
}

// 2. "Concluir Pagamento" of a supplier payment of one new entry with eight parts (cash, debit
// and credit card, deposit, two own cheques, two slips), its status and the entry's written in
// one unit of work; the payment is made untimed before each run, and the whole road (the
// payment, its parts one action each, the conclusion) is told beside it.
void medePagamento(TDMPrincipal& dm, int rodadas)
{
    QSqlDatabase db = dm.DBAUTO();
    int iProxima = Sql::Primeiro(db, QStringLiteral("SELECT MAX(CM_COD_NF) FROM TAB_CAD_NF")).toInt() + 1;
    QString falha;
    const auto novaEntrada = [&] {
        ExecutaComando(db,
                       QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, "
                                      "CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, 1, 'FORNECEDOR 1', 800, 'EM ABERTO')"),
                       {iProxima, QString::number(iProxima)});
        return iProxima++;
    };
    std::vector<double> caminhos;
    std::unique_ptr<TPgtFornec> p;
    double dInicio = 0;
    QElapsedTimer relogio;
    relogio.start();
    // The payment of a new entry with its eight parts, ready to be concluded.
    const auto prepara = [&] {
        const int iEntrada = novaEntrada();
        dInicio = relogio.nsecsElapsed() / 1e6;
        p = std::make_unique<TPgtFornec>(dm);
        try {
            p->Abre(-1, 1, QString::number(iEntrada));
            const QDate hoje = QDate::currentDate();
            for (const char* forma : {"DIN", "CAR", "CCR", "DEP"})
                if (!p->LancaUnica(QString::fromLatin1(forma), QStringLiteral("100,00"), hoje, QStringLiteral("BANCO DA LOJA"), hoje,
                                   QDate()))
                    falha = QStringLiteral("part not made");
            for (const char* forma : {"CHQ", "BLT"}) {
                TPgtFornec::TParcelamento t;
                t.sForma = QString::fromLatin1(forma);
                t.sParcelas = QStringLiteral("2");
                t.sTotal = QStringLiteral("200,00");
                t.data = hoje;
                t.bomPara = hoje.addDays(30);
                t.lembrete = hoje.addDays(29);
                t.sNumero = QStringLiteral("1001");
                t.sConta = QStringLiteral("BANCO DA LOJA");
                if (!p->LancaParcelas(t))
                    falha = QStringLiteral("split not made");
            }
            if (p->Partes.size() != 8)
                falha = QStringLiteral("%1 parts").arg(p->Partes.size());
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
    };
    prepara();
    const TCronometragem c = Cronometra(
        rodadas,
        [&](int) {
            try {
                if (!p->Concluir() || p->sStatus != QStringLiteral("FATURADA"))
                    falha = QStringLiteral("not concluded: ") + p->sStatus;
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
            caminhos.push_back(relogio.nsecsElapsed() / 1e6 - dInicio);
            return 8;
        },
        prepara);
    saida << LinhaCronometragem(QStringLiteral("\"Concluir Pagamento\" of a supplier payment of 8 parts"), c) << Alvo(c, 100) << Qt::endl;
    std::sort(caminhos.begin(), caminhos.end());
    if (!caminhos.empty())
        saida << QStringLiteral("  the whole road (the payment, its 8 parts one action each, the conclusion): median %1 ms")
                     .arg(caminhos[caminhos.size() / 2], 0, 'f', 1)
              << Qt::endl;
    if (!falha.isEmpty())
        saida << "  failed: " << falha << Qt::endl;
}

// 3. The purchases control of supplier 1: every status, no period, its list and four totals.
void medeCompras(TDMPrincipal& dm, int rodadas)
{
    TCtrComprasFornec c(dm);
    c.filtro = {1, true, {}, {}};
    c.bTodas = true;
    c.ordem = TCtrComprasFornec::TOrdem::Data;
    const TCronometragem t = Cronometra(rodadas, [&](int) {
        c.Filtra();
        return static_cast<int>(c.Linhas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("purchases control of one supplier"), t) << Alvo(t, 200) << Qt::endl;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    saida << QStringLiteral("%1 finance entries, %2 product entries")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_NF")))
          << Qt::endl;
    medeParcelado(dm, rodadas);
    medePagamento(dm, rodadas);
    medeCompras(dm, rodadas);
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("despesas_bench gera <folder> [entries] | mede <folder> [runs]"), gera, 500000, mede, 101);
}
