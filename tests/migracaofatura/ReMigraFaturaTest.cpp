// The re-migration of the utilities window over a database already in the invoice model: the rows
// that still carry an older status code are converted again, the later recomputations run over the
// whole database, and a second run writes nothing. Reached as the shop reaches it (Alt+M in the
// utilities window); a step failing halfway is taken up by the next run without doubling a row.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "database/SchemaRunner.h"
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/MigraFatura.h"
#include "maintenance/ReMigraFatura.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>

namespace testes_remigracao {

// A database of today's model where some rows still carry the older codes (an older station's
// work, a partial restore): each row is a case named by its key.
const char* const kFixtura[] = {
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (3001, 'CLIENTE QUE PAGOU A MAIS', '44555666000199', 'J')",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (3002, 'JOSE DE SOUZA', '12345678909', 'F')",
    // An invoice of today's model: order 902, and order 903 whose status an older station put back.
    "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_NUM_ERO, CM_STA_TUS, CM_SUB_TOT, CM_TOT_TAL) VALUES (950, 3002, -1, 950, 'EM', 80, 80)",
    "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC) VALUES (951, 950, 'OS', 902, -1, -1, 50)",
    "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC) VALUES (952, 950, 'OS', 903, -1, -1, 30)",
    "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) VALUES (901, 91, 'OS', 3002, 100.00, '2026-02-01', '2026-02-10', 'OK')",
    "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) VALUES (902, 92, 'OS', 3002, 50.00, '2026-02-01', '2026-02-02', 'FATURADA')",
    "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) VALUES (903, 93, 'OS', 3002, 30.00, '2026-02-01', '2026-02-02', 'OK')",
    "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_NAO_APR, CM_STA_TUS) VALUES (904, 94, 'OC', 3002, 70.00, '2026-02-01', 'True', 'PD')",
    "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_NAO_APR, CM_STA_TUS) VALUES (905, 95, 'OC', 3002, 70.00, '2026-02-01', NULL, 'OK')",
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (941, 901, 3002, 'DIN', 100.00, 'S', '2026-02-10', 970)",
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (942, 902, 3002, 950, 'DIN', 50.00, 'S', '2026-02-02', -1)",
    // Sales: a quote and a cancelled sale with the older codes; a sale of today's model whose items
    // share its discount; a sale whose items add up to nothing.
    "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (911, 81, 'ORC', 1, 'BALCAO', '2026-02-03', 15.00, 0)",
    "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (912, 82, 'CAN', 3002, 'JOSE DE SOUZA', '2026-02-03', 20.00, 0)",
    "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (913, 83, 'VENDA', 'FATURADA', 3002, 'JOSE DE SOUZA', '2026-02-04', 180.00, 20.00)",
    "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (914, 84, 'VENDA', 'FATURADA', 3002, 'JOSE DE SOUZA', '2026-02-04', 0, 2.00)",
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_VND, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (943, 912, 3002, 'DIN', 20.00, 'S', '2026-02-03', 970)",
    "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) VALUES (921, 913, 'VD', 'PASTILHA', 1, 0, 100.00, 100.00, 0)",
    "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) VALUES (922, 913, 'VD', 'DISCO', 1, 0, 100.00, 100.00, 5.00)",
    "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ) VALUES (923, 914, 'VD', 'BRINDE', 1, 0, 10.00, 10.00, 0, 7.77)",
    "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) VALUES (924, 914, 'VD', 'ESTORNO', 1, 0, -10.00, -10.00, 0)",
    // Slips: one of the invoice keeps its code, one on no invoice gets its own.
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_NOS_NUM, CM_COD_PARC) VALUES (931, 3002, 950, 'BLT', 30.00, 'N', '2026-03-01', '0001', '931-2')",
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_NOS_NUM) VALUES (932, 3002, 'BLT', 30.00, 'N', '2026-03-01', '0002')",
    // A portfolio of 300.00 paid 320.00.
    "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_NUM_ERO, CM_STA_TUS, CM_NOM_CLI, CM_TOT_ACR, CM_TOT_DES) VALUES (960, 3001, -1, 960, 'EM', 'CARTEIRA', 0, 0)",
    "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (961, 960, 'OS', -1, -1, -1, 300.00, 'S')",
    "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (962, 3001, 960, 'DIN', 320.00, 'S', '2026-02-05')",
    // A register open with 100.00, then "DIN" 50.00, "REF" 20.00 and "SDIN" 30.00.
    "INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS) VALUES (970, 'CAIXA ANTIGO', 'A')",
    "INSERT INTO TAB_ABR_FEC_CXA (CM_COD_CTR, CM_COD_CXA, CM_DAT_ABR, CM_DAT_FEC, CM_VAL_DIN_ABR, CM_VAL_CAR_ABR, CM_VAL_CHQ_ABR, CM_VAL_CSG_ABR) VALUES (971, 970, '2026-02-06 08:00:00', NULL, 100.00, 0, 0, 0)",
    "INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV) VALUES (972, 970, '2026-02-06 09:00:00', 'DIN', 50.00)",
    "INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV) VALUES (973, 970, '2026-02-06 10:00:00', 'REF', 20.00)",
    "INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV) VALUES (974, 970, '2026-02-06 11:00:00', 'SDIN', 30.00)",
};

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The rows only one of two pictures holds, each marked by its side: empty when they are equal.
QStringList diferencas(const QStringList& a, const QStringList& b)
{
    QStringList r;
    for (const QString& x : a)
        if (!b.contains(x))
            r << s("- ") + x;
    for (const QString& x : b)
        if (!a.contains(x))
            r << s("+ ") + x;
    return r;
}

// Every row of the tables the re-migration reads or writes, without the moments written as "now":
// two equal texts are two databases in the same state.
QStringList retrato(TDMPrincipal& dm, bool bSemMarca = false)
{
    QStringList linhas;
    for (const char* tabela : {"TAB_CAD_OS", "TAB_VND_BAL", "TAB_ITE_VND", "TAB_FATURA", "TAB_ITENS_FATURA", "TAB_PGT_VND", "TAB_TROCO",
                               "TAB_VALE_COMPRA", "TAB_VALE_CARTEIRA", "TAB_CAD_CXA", "TAB_ABR_FEC_CXA", "TAB_MOV_CXA", "TAB_CAD_SGR",
                               "TAB_CAD_CTA", "TAB_MIGRA_FATURA"}) {
        QStringList desta;
        QSqlQuery q(dm.DBAUTO());
        EXPECT_TRUE(q.exec(s("SELECT * FROM ") + s(tabela))) << tabela;
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList cols;
            for (int c = 0; c < r.count(); ++c) {
                if (r.value(c).typeId() == QMetaType::QDateTime || (bSemMarca && r.fieldName(c) == s("CM_RE_MIGRA")))
                    continue;
                cols << r.fieldName(c) + s("=") + (r.value(c).isNull() ? s("<nulo>") : r.value(c).toString());
            }
            desta << s(tabela) + s(" ") + cols.join(s("|"));
        }
        desta.sort();
        linhas << desta;
    }
    return linhas;
}

// Rows dated "today" by a run on either side of midnight: the later day written as the earlier,
// so that two runs compare as the same day's.
QStringList noMesmoDia(QStringList l, const QDate& antes, const QDate& depois)
{
    if (antes != depois)
        for (QString& x : l) {
            x.replace(s("=") + depois.toString(Qt::ISODate), s("=") + antes.toString(Qt::ISODate));
            // The day also stands in texts the steps write ("Sangria de caixa:02/01/2027").
            x.replace(depois.toString(s("dd/MM/yyyy")), antes.toString(s("dd/MM/yyyy")));
        }
    return l;
}

// The re-migration from the utilities window, as the shop reaches it: Alt+M.
int pelosUtilitarios(TDMPrincipal& dm)
{
    auto utilitarios = Janelas::CriaModal(s("TFrmUtilitarios"), dm, nullptr);
    if (!utilitarios)
        return -2;
    auto* acao = utilitarios->findChild<QAction*>(s("ActRemigra"));
    if (!acao || acao->shortcut() != QKeySequence(s("Alt+M")))
        return -3;
    acao->trigger();
    return 0;
}

class ReMigracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* c : kFixtura)
            b.Sql(s(c));
    }
    QString v(const char* sql) { return b.Valor(s(sql)).toString(); }
    int concluidos() const
    {
        int n = 0;
        for (const auto& r : b.msg.ditas)
            n += r.texto == s("Processo de atualização concluído.") ? 1 : 0;
        return n;
    }
    TTesteBanco b;
};

TEST_F(ReMigracao, OlderRowsAreConvertedAndTheRecomputationsHoldWhateverRunsAgain)
{
    ASSERT_EQ(pelosUtilitarios(*b.dm), 0);
    ASSERT_EQ(concluidos(), 1) << b.msg.Textos().join(s("|")).toStdString();

    struct Caso {
        const char* nome;
        const char* sql;
        const char* esperado;
    };
    const Caso casos[] = {
        {"order OK paid in full: its invoice, no planned receipt",
         "SELECT O.CM_STA_TUS || '/' || CAST(F.CM_TOT_TAL * 100 AS INTEGER) || '/' || (SELECT COUNT(*) FROM TAB_PGT_VND P WHERE "
         "P.CM_COD_FATURA = F.CM_COD_FATURA AND P.CM_TIP_PGT = 'PRV') FROM TAB_CAD_OS O JOIN TAB_ITENS_FATURA I ON I.CM_COD_OS = O.CM_COD_OS "
         "JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA WHERE O.CM_COD_OS = 901",
         "FATURADA/10000/0"},
        {"the payment moved onto the invoice", "SELECT (SELECT I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = 901) - CM_COD_FATURA "
                                                "FROM TAB_PGT_VND WHERE CM_COD_PGT = 941", "0"},
        {"an order of today's model is not touched", "SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 902", "FATURADA"},
        {"an order already on an invoice gets no second one",
         "SELECT CM_STA_TUS || '/' || (SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_OS = 903) FROM TAB_CAD_OS WHERE CM_COD_OS = 903", "OK/1"},
        {"a refused budget is cancelled", "SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 904", "CANCELADA"},
        {"a budget is open", "SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 905", "EM ABERTO"},
        {"a quote ORC without payments", "SELECT CM_TIPO || '/' || CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 911", "ORÇAMENTO/EM ABERTO"},
        {"a sale CAN with payments gets its invoice, cancelled",
         "SELECT V.CM_TIPO || '/' || V.CM_STA_TUS || '/' || COUNT(I.CM_COD_ITEM_FATURA) FROM TAB_VND_BAL V LEFT JOIN TAB_ITENS_FATURA I "
         "ON I.CM_COD_VND = V.CM_COD_VND WHERE V.CM_COD_VND = 912 GROUP BY V.CM_TIPO, V.CM_STA_TUS",
         "VENDA/CANCELADA/1"},
        {"items of 200.00 under a discount of 20.00: 10 percent each, and the item's own on top",
         "SELECT LIST(CAST(CM_VAL_LIQ * 100 AS INTEGER), ',') FROM (SELECT CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_VND = 913 ORDER BY CM_COD_ITE_VND)",
         "9000,8500"},
        {"an item whose sale's items add up to nothing is left as it was; a negative one nets 0",
         "SELECT LIST(CAST(CM_VAL_LIQ * 100 AS INTEGER), ',') FROM (SELECT CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_VND = 914 ORDER BY CM_COD_ITE_VND)",
         "777,0"},
        {"a slip of an invoice keeps its code; one on no invoice gets its own",
         "SELECT LIST(CM_COD_PARC, ',') FROM (SELECT CM_COD_PARC FROM TAB_PGT_VND WHERE CM_COD_PGT IN (931, 932) ORDER BY CM_COD_PGT)", "931-2,932-1"},
        {"a portfolio of 300.00 paid 320.00: one voucher of 20.00",
         "SELECT COUNT(*) || '/' || CAST(SUM(CM_VALOR) * 100 AS INTEGER) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = 3001", "1/2000"},
        {"the register bled SDIN 140.00 and closed",
         "SELECT X.CM_STA_TUS || '/' || (SELECT CAST(SUM(CM_VAL_MOV) * 100 AS INTEGER) FROM TAB_MOV_CXA M WHERE M.CM_COD_CXA = 970 AND "
         "M.CM_ORI_MOV = 'SANGRIA DE CAIXA' AND M.CM_TIP_MOV = 'SDIN') || '/' || (SELECT CAST(SUM(CM_VAL_LAN) * 100 AS INTEGER) FROM "
         "TAB_CAD_CTA WHERE CM_REF_REN = 'SANGRIA DE CAIXA (DINHEIRO)') FROM TAB_CAD_CXA X WHERE X.CM_COD_CXA = 970",
         "F/14000/14000"},
        {"quote numbers go on after the sale numbers", "SELECT IIF(GEN_ID(GEN_NUM_ORC, 0) >= GEN_ID(GEN_NUM_VND, 0), 'S', 'N') FROM RDB$DATABASE", "S"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(v(c.sql), s(c.esperado)) << c.nome;
    EXPECT_GE(b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT CONTAINING 'deixad'")).toInt(), 2)
        << "the order already invoiced and the item without a share are listed";

    // The second run, from the window's own name: nothing left to convert, nothing to recompute.
    const QDate dia = b.dm->DataServidor();
    const QStringList depois = retrato(*b.dm);
    EXPECT_EQ(Janelas::AbreModal(s("TFrmReMigracao"), *b.dm, nullptr), int(QDialog::Accepted));
    EXPECT_EQ(concluidos(), 2);
    const QDate outroDia = b.dm->DataServidor();
    EXPECT_EQ(diferencas(noMesmoDia(depois, dia, outroDia), noMesmoDia(retrato(*b.dm), dia, outroDia)), QStringList());
}

TEST_F(ReMigracao, AStepThatFailsHalfwayIsTakenUpByTheNextRunWithoutDoublingARow)
{
    // A clean run on a copy of the same rows, for the comparison.
    const QDate antes = b.dm->DataServidor();
    QStringList limpo;
    {
        TTesteBanco outro;
        for (const char* c : kFixtura)
            outro.Sql(s(c));
        TFrmManutCriaFatura w(*outro.dm);
        w.bRemigrar = true;
        ASSERT_TRUE(w.Executa()) << w.sErro.toStdString();
        limpo = retrato(*outro.dm);
    }
    // The cancelled sale cannot be written: the run stops in the sales' step, after the orders.
    b.Sql(s("CREATE EXCEPTION E_TESTE_REMIGRA 'venda travada'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_REMIGRA FOR TAB_VND_BAL BEFORE UPDATE AS BEGIN IF (OLD.CM_COD_VND = 912 AND "
            "NEW.CM_STA_TUS IS DISTINCT FROM OLD.CM_STA_TUS) THEN EXCEPTION E_TESTE_REMIGRA; END"));
    {
        TFrmManutCriaFatura w(*b.dm);
        w.bRemigrar = true;
        EXPECT_FALSE(w.Executa());
        EXPECT_TRUE(w.sErro.startsWith(s("REMIGRA_VENDAS: "))) << w.sErro.toStdString();
        EXPECT_EQ(w.Concluidos.size(), 4);
    }
    EXPECT_EQ(v("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 901"), s("FATURADA"));
    EXPECT_EQ(v("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 912"), s("CAN"));
    EXPECT_EQ(v("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_VND = 912"), s("0")) << "the sale's unit went back whole";
    b.Sql(s("DROP TRIGGER T_TESTE_REMIGRA"));
    b.Sql(s("DROP EXCEPTION E_TESTE_REMIGRA"));
    {
        TFrmManutCriaFatura w(*b.dm);
        w.bRemigrar = true;
        EXPECT_TRUE(w.Executa()) << w.sErro.toStdString();
    }
    // Keys handed out differ by nature (a failed unit consumed none of the kept rows): the rows
    // themselves, without the invoice keys and numbers, are the same.
    const auto semChaves = [](QStringList l) {
        for (QString& x : l)
            x.replace(QRegularExpression(s("(CM_COD_FATURA|CM_NUM_ERO|CM_COD_ITEM_FATURA|CM_CHAVE|CM_COD_PGT|CM_COD_VALE_COMPRA|CM_NUM_VALE|"
                                           "CM_COD_MOV|CM_COD_SGR|CM_COD_CTA|CM_COD_CTR|CM_COD_TROCO)=[^|]*")),
                      s("\\1=#"));
        l.sort();
        return l;
    };
    const QDate depois = b.dm->DataServidor();
    EXPECT_EQ(diferencas(semChaves(noMesmoDia(limpo, antes, depois)), semChaves(noMesmoDia(retrato(*b.dm), antes, depois))), QStringList());
}

TEST(ReMigracaoMigrado, OnADatabaseTheMigrationConvertedNoDocumentChangesAndNoRegisterIsBledAgain)
{
    TTesteBanco b;
    {
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/migracao/fatura.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& c : TSchemaRunner::DivideComandos(QString::fromUtf8(f.readAll())))
            if (!c.trimmed().isEmpty())
                b.Sql(c);
    }
    for (const TPassoMigracao& passo : PassosMigracaoFatura()) {
        QString erro;
        if (passo.precisa(*b.dm))
            ASSERT_TRUE(passo.executa(*b.dm, {}, erro)) << passo.sNome.toStdString() << ": " << erro.toStdString();
    }
    // The sale items' net values are recomputed whatever ran before: the item the migration had
    // left as it was (its sale of total 0 had no share to give) takes one now, and so does the
    // manual exit its sale's status made a sale line.
    const auto semItens = [&] {
        QStringList l = retrato(*b.dm, true);
        l.removeIf([](const QString& x) { return x.startsWith(s("TAB_ITE_VND ")); });
        return l;
    };
    const QDate antes = b.dm->DataServidor();
    const QStringList migrado = semItens();
    const QString liquidos = s("SELECT LIST(CM_COD_ITE_VND || ':' || COALESCE(CAST(CM_VAL_LIQ * 100 AS INTEGER), -1), ',') FROM "
                               "(SELECT * FROM TAB_ITE_VND ORDER BY CM_COD_ITE_VND)");
    EXPECT_EQ(b.Valor(liquidos).toString(), s("401:3000,402:-1,403:-1,404:2500"));
    TFrmManutCriaFatura w(*b.dm);
    w.bRemigrar = true;
    ASSERT_TRUE(w.Executa()) << w.sErro.toStdString();
    const QDate depois = b.dm->DataServidor();
    EXPECT_EQ(diferencas(noMesmoDia(migrado, antes, depois), noMesmoDia(semItens(), antes, depois)), QStringList());
    EXPECT_EQ(b.Valor(liquidos).toString(), s("401:3000,402:1000,403:4000,404:2500"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_RE_MIGRA IS DISTINCT FROM 'N'")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_RE_MIGRA IS DISTINCT FROM 'N'")).toInt(), 0);
}

} // namespace testes_remigracao
