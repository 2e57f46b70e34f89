// The budget conversion benchmark program.
//   efetivaorc_bench gera <folder> [orders] [lines]   makes ZAVOR.CDB there (the service-order
//                                                     benchmark's generator) and fills it
//   efetivaorc_bench mede <folder> [runs]             times turning a 50-line budget into an order
// Before the runs, each run's budget is made (untimed) as a copy of one of the 50-line orders
// spread over the database: a customer budget "OC" of the same customer, vehicle, values and
// lines. Each run converts its own budget; the first run warms the page cache and is not counted.
// Then the same for walk-in budgets: each copy a budget "AVU" of a person of its own, with its
// typed vehicle, converted with the person registered as a new customer.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "ordens_bench.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/EfetivaOrc.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QStringList>
#include <QTextStream>

#include <exception>
#include <vector>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 300;

// A customer budget copied from order iCodOs (its lines with new keys); its key.
int copiaOrcamento(TDMPrincipal& dm, int iCodOs, int iNumOrc)
{
    QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork u(db);
    const int cod = Sql::Primeiro(db, QStringLiteral("SELECT GEN_ID(GEN_TAB_CAD_OS_ID, 1) FROM RDB$DATABASE")).toInt();
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, "
                                  "CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_KM_OS, CM_DAT_ENT, CM_HOR_ENT, CM_VAL_PCS, CM_VAL_SVS, "
                                  "CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_TIP_VRJ, CM_COD_SEG, CM_BLO_QUE, CM_COD_FUN) "
                                  "SELECT ?, 'OC', 'CLI', ?, 'EM ABERTO', CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, "
                                  "CM_KM_OS, CM_DAT_ENT, CM_HOR_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, "
                                  "CM_VAL_TOT, 'N', -1, 'N', -1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                   {cod, iNumOrc, iCodOs});
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, "
                                  "CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_PLC_VEC) "
                                  "SELECT GEN_ID(GEN_TAB_PEC_OS_ID, 1), ?, ?, 'OC', CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                                  "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_PLC_VEC FROM TAB_PEC_OS "
                                  "WHERE CM_COD_OS = ?"),
                   {cod, iNumOrc, iCodOs});
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, "
                                  "CM_DES_SOS, CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_PER_CMS, "
                                  "CM_TER_CRO, CM_COD_FOR) SELECT GEN_ID(GEN_TAB_SVC_OS_ID, 1), ?, ?, 'OC', CM_COD_SV, CM_COD_SVS, "
                                  "CM_DES_SOS, CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, 0, "
                                  "CM_TER_CRO, CM_COD_FOR FROM TAB_SVC_OS WHERE CM_COD_OS = ?"),
                   {cod, iNumOrc, iCodOs});
    u.Confirma();
    return cod;
}

// The same copy as a walk-in budget of a person of its own (customer 1, a typed name and vehicle).
int copiaAvulso(TDMPrincipal& dm, int iCodOs, int iNumOrc, int i)
{
    const int cod = copiaOrcamento(dm, iCodOs, iNumOrc);
    QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP_ORC = 'AVU', CM_COD_CLI = 1, CM_CTR_VEC = NULL, CM_NOM_CLI = ?, "
                                  "CM_PES_SOA = 'F', CM_TEL_CLI = '1133334444' WHERE CM_COD_OS = ?"),
                   {QStringLiteral("PESSOA AVULSA %1").arg(i), cod});
    QString erro;
    if (dm.InsereIncrementa(QStringLiteral("TAB_CTR_CLI_VEC"), QStringLiteral("CM_COD_CTR"),
                            QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC, CM_MODELO) "
                                           "VALUES (:CHAVE, :ORC, :PLACA, 'UNO')"),
                            {{QStringLiteral("ORC"), cod}, {QStringLiteral("PLACA"), QStringLiteral("AVU%1").arg(i, 4, 10, QLatin1Char('0'))}},
                            &erro) <= 0)
        throw TErroBanco(erro);
    u.Confirma();
    return cod;
}

// The orders made by the runs (budgets of customers turned into orders: the history has none)
// go again with their lines, marks and payment controls, their stock given back by the lines'
// triggers, so the kept history stays as it was made.
void limpa(TDMPrincipal& dm)
{
    QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork u(db);
    const QString feitas = QStringLiteral(" WHERE CM_COD_OS IN (SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_TIP_ORC IN ('CLI', 'AVU'))");
    for (const char* tabela : {"TAB_PEC_OS", "TAB_SVC_OS", "TAB_INSUMO_OS", "TAB_COMISSOES", "TAB_CTR_EFT", "TAB_CTR_PGT"})
        ExecutaComando(db, QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) + feitas);
    // The walk-in runs' typed vehicles and the customers they registered, with their representatives.
    const QString novos = QStringLiteral(" WHERE CM_COD_CLI IN (SELECT CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_OBS = ?)");
    const QString obs = QString::fromUtf8("Cadastrado via efetivação de orçamento");
    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC IN (SELECT CM_COD_OS FROM TAB_CAD_OS WHERE "
                                      "CM_TIP_ORC = 'AVU')"));
    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CAD_OS WHERE CM_TIP_ORC IN ('CLI', 'AVU')"));
    for (const char* tabela : {"TAB_CTR_CLI_VEC", "TAB_CAD_REP"})
        ExecutaComando(db, QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) + novos, {obs});
    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CAD_CLI WHERE CM_OBS = ?"), {obs});
    u.Confirma();
}

int mede(TDMPrincipal& dm, TMensagensRoteiro& msg, int nOs, int rodadas)
{
    // A run stopped half-way left its orders: the history's own count without them.
    limpa(dm);
    nOs = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'")).toInt();
    // The settings that would refuse the copied lines (most have no staff member) are off; short
    // lines stay (no question).
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CON_FIG SET CM_KM_OS = 'N', CM_OS_COM_FUN = 'N', CM_OS_COM_VND = 'N', "
                                               "CM_TER_EST = 'N'"));
    const int numBase =
        Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COALESCE(MAX(CM_NUM_OS), 0) FROM TAB_CAD_OS WHERE CM_TIP = 'OC'")).toInt() + 1;
    std::vector<int> orcamentos;
    for (int i = 0; i <= rodadas; ++i)
        orcamentos.push_back(copiaOrcamento(dm, ChaveMedida(nOs, i % kOrdensMedidas), numBase + i));
    TFalhas falhas;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        try {
            msg.respostas = {true, true}; // confirm; the current date and time
            TEfetivaOrc e(dm);
            const int cod = orcamentos[static_cast<size_t>(i)];
            if (!e.Efetiva(cod)) {
                falhas.conta(QStringLiteral("not converted: ") + Ditas(msg));
                return 0;
            }
            msg.ditas.clear();
            return Sql::Primeiro(dm.DBAUTO(),
                                 QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_TIP = 'OS') + "
                                                "(SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_TIP = 'OS') FROM RDB$DATABASE"),
                                 {cod, cod})
                .toInt();
        } catch (const std::exception& e) {
            falhas.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    limpa(dm);
    saida << QStringLiteral("%1 orders; each run converts its own budget copied from one of %2 orders of 50 lines (\"rows\": the "
                            "lines converted)")
                 .arg(nOs)
                 .arg(kOrdensMedidas)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("turning a 50-line budget into a service order (TEfetivaOrc::Efetiva)"), c)
          << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;

    // Walk-in budgets: the person registered with the conversion.
    msg.ditas.clear();
    const int numAvu =
        Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COALESCE(MAX(CM_NUM_OS), 0) FROM TAB_CAD_OS WHERE CM_TIP = 'OC'")).toInt() + 1;
    std::vector<int> avulsos;
    for (int i = 0; i <= rodadas; ++i)
        avulsos.push_back(copiaAvulso(dm, ChaveMedida(nOs, i % kOrdensMedidas), numAvu + i, i));
    TFalhas falhasAvu;
    const TCronometragem a = Cronometra(rodadas, [&](int i) {
        try {
            msg.respostas = {true, true}; // confirm; the current date and time
            TEfetivaOrc e(dm);
            const int cod = avulsos[static_cast<size_t>(i)];
            if (!e.Efetiva(cod)) {
                falhasAvu.conta(QStringLiteral("not converted: ") + Ditas(msg));
                return 0;
            }
            msg.ditas.clear();
            return Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI C JOIN TAB_CAD_OS O ON O.CM_COD_CLI = "
                                                             "C.CM_COD_CLI WHERE O.CM_COD_OS = ? AND O.CM_TIP = 'OS'"),
                                 {cod})
                .toInt();
        } catch (const std::exception& e) {
            falhasAvu.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    limpa(dm);
    saida << LinhaCronometragem(QStringLiteral("turning a 50-line walk-in budget into a service order of its new customer "
                                               "(\"rows\": customers registered)"),
                                a)
          << Alvo(a, kAlvoMs) << falhasAvu.texto() << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return ProgramaOrdens(argc, argv, QStringLiteral("efetivaorc_bench"), mede);
}
