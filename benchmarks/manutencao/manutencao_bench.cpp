// The stock-recalculation benchmark program.
//   manutencao_bench gera <folder>          makes ZAVOR.CDB there: the products benchmark's 200,000
//                                           products, 500,000 entry lines and 500,000 sale items
//                                           over 50,000 sales of every status
//   manutencao_bench mede <folder> [runs]   times "Recalcular Estoque" (TManutEstoque::Manut)
// Before each run every product's counters are spoilt (untimed), so each run rewrites them all:
// the worst case; the old versions the spoiling leaves are collected before the clock starts. A last run on sound counters shows that a second recalculation changes nothing.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../produtos/produtos_bench.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "products/ManutEstoque.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

void sql(TDMPrincipal& dm, const QString& comando)
{
    QSqlQuery q(dm.DBAUTO());
    Executa(q, comando);
}

int gera(const QString& pasta)
{
    if (GeraProdutos(pasta, TTamanhos{}, saida) != 0)
        return 1;
    TMensagensConsole msg;
    const auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        return 1;
    saida << "movement lines..." << Qt::endl;
    // Made inside the engine: a million round trips would take longer than the measure.
    sql(*dm, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE P INTEGER; BEGIN "
                 "SELECT MAX(CM_COD_EST) FROM TAB_CAD_PROD INTO :P; "
                 "WHILE (I < 50000) DO BEGIN "
                 "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) VALUES (:I + 1, :I + 1, "
                 "IIF(MOD(:I, 10) = 0, 'ORÇAMENTO', 'VENDA'), DECODE(MOD(:I, 5), 0, 'EM ABERTO', 1, 'FATURADA', 2, 'QUITADA', "
                 "3, 'CANCELADA', 'CARTEIRA'), CURRENT_TIMESTAMP); I = I + 1; END "
                 "I = 0; WHILE (I < 500000) DO BEGIN "
                 "INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (:I + 1, MOD(:I * 7919, :P) + 1, "
                 "1 + MOD(:I, 9), CURRENT_DATE); "
                 "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_TIP) VALUES (:I + 1, "
                 "MOD(:I, 50000) + 1, MOD(:I * 104729, :P) + 1, 1 + MOD(:I, 3), 'OC'); I = I + 1; END END"));
    return 0;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensConsole msg;
    const auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        return 1;
    TManutEstoque job(dm->DBAUTO());
    int mudadas = 0;
    // The spoiling leaves an old version of every product behind; a shop's counters go astray a
    // few at a time and their old versions are gone long before a recalculation. So the engine
    // collects them (a full read of the register) before the clock starts, not inside the run.
    const auto estraga = [&] {
        sql(*dm, QStringLiteral("UPDATE TAB_CAD_PROD SET CM_QTD_EST = -1, CM_QTD_DSP = -1"));
        Sql::Primeiro(dm->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD"));
    };
    const TCronometragem c = Cronometra(
        rodadas, [&](int) { mudadas = job.Manut(); return double(mudadas); }, estraga);
    sql(*dm, QStringLiteral("UPDATE TAB_CAD_PROD SET CM_QTD_EST = -1, CM_QTD_DSP = -1"));
    job.Manut();
    const int segunda = job.Manut();
    saida << LinhaCronometragem(QStringLiteral("Recalcular Estoque"), c, QStringLiteral(", rows changed per run"))
          << Qt::endl;
    saida << "a second recalculation changed " << segunda << " rows" << Qt::endl;
    return segunda == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
            return gera(a.at(2));
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), a.size() > 3 && a.at(3).toInt() > 0 ? a.at(3).toInt() : 5);
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: manutencao_bench gera <folder> | mede <folder> [runs]" << Qt::endl;
    return 2;
}
