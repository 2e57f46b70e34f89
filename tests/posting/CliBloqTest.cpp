// The blocked-customer check: the debt parts by the "DEV" and "ABE" rules (kinds, settled
// payments, due today, orders "EM ABERTO" by the exit-date flags, sales), the block decision under
// the two general settings and the customer's exemption, the list (one row per payment, only the
// parts the settings block on) and the window with its release "Desbloquear".
#include "posting/CliBloq.h"
#include "pickers/FrmCliBloq.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "posting/Querys1.h"
#include "context/Senhas.h"
#include "database/SchemaRunner.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kCli = 20;
constexpr int kOutroCli = 21;

class CliBloq : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;
    int proximaChave = 1;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        cliente(kCli, "oficina do zé", "zé motors", "S");
        cliente(kOutroCli, "OUTRO", "", "S");
    }

    void exec(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    static QVariant nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }

    void cliente(int cod, const char* nome, const char* fantasia, const char* bloqSaldo)
    {
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_BLOQ_SALDO, CM_ATI_VO) VALUES (?, ?, ?, ?, 'True')"),
             {cod, s(nome), s(fantasia), s(bloqSaldo)});
    }
    // baixa: "S", "N", "" or null (a null QVariant).
    void pagamento(int cli, const char* tipo, int diasAteVencer, double valor, const QVariant& baixa = s("N"))
    {
        exec(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
               "VALUES (?, ?, ?, ?, ?, ?)"),
             {proximaChave++, cli, s(tipo), hoje.addDays(diasAteVencer), valor,
              baixa.isNull() ? nulo(QMetaType::QString) : baixa});
    }
    void ordem(int cod, int cli, const char* status, bool comSaida, double total, const QVariant& sinal, int num = 0,
               const char* tip = "OS")
    {
        exec(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_DAT_ENT, CM_DAT_SAI, "
               "CM_VAL_TOT, CM_VAL_SINAL, CM_VEC, CM_PLC_VEC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'GOL 1.0', 'ABC1234')"),
             {cod, s(tip), num ? num : cod, cli, s(status), QDate(2026, 5, 2), comSaida ? QVariant(QDate(2026, 5, 10)) : nulo(QMetaType::QDate),
              total, sinal.isNull() ? nulo(QMetaType::Double) : sinal});
    }
    void venda(int cod, int cli, const char* status, double total, double sinal, const char* tipo = "VENDA")
    {
        exec(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_VAL_TOT, "
               "CM_VAL_SINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {cod, cod + 1000, cli, s(tipo), s(status), QDateTime(QDate(2026, 6, 3), QTime(15, 40)), total, sinal});
    }
    // Ticks the columns of a rule row ("DEV" or "ABE").
    void marca(const char* tipo, const QStringList& colunas, const char* valor = "S")
    {
        for (const QString& c : colunas)
            exec(s("UPDATE TAB_CFG_SALDO_CLI SET ") + c + s(" = ? WHERE CM_TIPO = ?"), {s(valor), s(tipo)});
    }
    void bloqueios(bool bAtrasado, bool bAberto)
    {
        exec(s("UPDATE TAB_CON_FIG SET CM_BLOQ_CLI = ?, CM_BLOQ_CLI_ABERTO = ?"),
             {bAtrasado ? s("S") : s("N"), bAberto ? s("S") : s("N")});
    }
    void limpa()
    {
        b.Sql(s("DELETE FROM TAB_PGT_VND"));
        b.Sql(s("DELETE FROM TAB_CAD_OS"));
        b.Sql(s("DELETE FROM TAB_VND_BAL"));
        b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_BLT = 'N', CM_PGT_PRV = 'N', CM_PGT_DEP = 'N', CM_PGT_CHQ = 'N', "
                "CM_PGT_CAR = 'N', CM_OS_CAIXA = 'N', CM_OS_CARTEIRA = 'N', CM_OS_ABERTO_COM_SAIDA = 'N', "
                "CM_OS_ABERTO_SEM_SAIDA = 'N', CM_VND_CAIXA = 'N', CM_VND_CARTEIRA = 'N', CM_VND_ABERTO = 'N'"));
        bloqueios(false, false);
    }
    void usuario(int cod, const QString& login, const QString& senha)
    {
        exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (?, ?, ?, ?)"),
             {cod, login, login, Senhas::Hash(senha)});
    }
    void direito(int usr, int tela, int per)
    {
        exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
             {proximaChave++, usr, tela, per});
    }
};

// A new database counts what a shop expects before anyone sets the rules: open the portfolio's
// orders and sales and the slips, deposits and planned receipts not yet due; overdue those kinds
// past their day. Cheques, cards and orders or sales in the cash or open count nowhere.
TEST_F(CliBloq, NewDatabaseStartsWithTheShopsUsualRules)
{
    const TCliBloq::TRegras r = TCliBloq(*b.dm).Regras();
    const QStringList tipos{s("BLT"), s("PRV"), s("DEP")};
    EXPECT_EQ(r.sTiposAtrasados, tipos);
    EXPECT_EQ(r.sTiposAbertos, tipos);
    EXPECT_EQ(r.sStatusOS, QStringList{s("CARTEIRA")});
    EXPECT_EQ(r.sStatusVenda, QStringList{s("CARTEIRA")});
    EXPECT_FALSE(r.bOSAbertoComSaida);
    EXPECT_FALSE(r.bOSAbertoSemSaida);

    pagamento(kCli, "BLT", -3, 40);  // overdue
    pagamento(kCli, "DEP", 0, 25);   // due today: open
    pagamento(kCli, "CHQ", -3, 99);  // not a counted kind
    ordem(1, kCli, "CARTEIRA", true, 100, 0);
    ordem(2, kCli, "CAIXA", true, 70, 0);
    venda(1, kCli, "CARTEIRA", 100, 0);
    venda(2, kCli, "EM ABERTO", 55, 0);
    const TCliBloq::TTotais t = TCliBloq(*b.dm).Totais(kCli);
    EXPECT_EQ(t.dAtrasado.Centavos(), 4000);
    EXPECT_EQ(t.dEmAberto.Centavos(), 22500);
}

// The script that gives the usual rules to databases made while every switch was off: such a
// database gets them; rules a shop has set, even a single switch, stay as they are.
TEST_F(CliBloq, UsualRulesReachOnlyADatabaseWhoseSwitchesAreAllOff)
{
    QString texto;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.numero == 1455)
            texto = sc.texto;
    ASSERT_FALSE(texto.isEmpty());
    const auto roda = [&] {
        for (const QString& cmd : TSchemaRunner::DivideComandos(texto))
            b.Sql(cmd);
    };
    const QStringList usuais{s("BLT"), s("PRV"), s("DEP")};

    limpa();
    roda();
    TCliBloq::TRegras r = TCliBloq(*b.dm).Regras();
    EXPECT_EQ(r.sTiposAtrasados, usuais);
    EXPECT_EQ(r.sTiposAbertos, usuais);
    EXPECT_EQ(r.sStatusOS, QStringList{s("CARTEIRA")});
    EXPECT_EQ(r.sStatusVenda, QStringList{s("CARTEIRA")});

    limpa();
    marca("DEV", {s("CM_PGT_CHQ")});
    roda();
    r = TCliBloq(*b.dm).Regras();
    EXPECT_EQ(r.sTiposAtrasados, QStringList{s("CHQ")});
    EXPECT_TRUE(r.sTiposAbertos.isEmpty());
    EXPECT_FALSE(r.TemOrdens());
    EXPECT_FALSE(r.TemVendas());
}

TEST_F(CliBloq, DebtPartsAndTheBlockDecision)
{
    const QStringList car{s("CM_PGT_CAR")};
    const QStringList todosPagamentos{s("CM_PGT_BLT"), s("CM_PGT_PRV"), s("CM_PGT_DEP"), s("CM_PGT_CHQ"), s("CM_PGT_CAR")};
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool bAtrasado, bAberto; // CM_BLOQ_CLI, CM_BLOQ_CLI_ABERTO
        double atrasado, emAberto;
        bool bloqueado;
    } casos[] = {
        {"exempt customer owes but is never blocked",
         [&] {
             exec(s("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'N' WHERE CM_COD_CLI = ?"), {kCli});
             marca("DEV", car);
             marca("ABE", car);
             pagamento(kCli, "CAR", -30, 500);
             pagamento(kCli, "CAR", 30, 70);
         },
         true, true, 500, 70, false},
        {"card due tomorrow does not block for overdue debt",
         [&] {
             marca("DEV", car);
             pagamento(kCli, "CAR", 1, 100);
         },
         true, false, 0, 0, false},
        {"the same card one day overdue blocks",
         [&] {
             marca("DEV", car);
             pagamento(kCli, "CAR", -1, 100);
         },
         true, false, 100, 0, true},
        {"overdue card not ticked in DEV does not count",
         [&] {
             marca("DEV", {s("CM_PGT_BLT"), s("CM_PGT_CHQ")});
             pagamento(kCli, "CAR", -1, 100);
         },
         true, false, 0, 0, false},
        {"due today is open, not overdue",
         [&] {
             marca("DEV", car);
             marca("ABE", car);
             pagamento(kCli, "CAR", 0, 80);
         },
         true, false, 0, 80, false},
        {"due today blocks for open debt",
         [&] {
             marca("ABE", car);
             pagamento(kCli, "CAR", 0, 80);
         },
         false, true, 0, 80, true},
        {"settled payments never count; an empty or missing flag is unsettled",
         [&] {
             marca("DEV", todosPagamentos);
             pagamento(kCli, "BLT", -5, 10, s("S"));
             pagamento(kCli, "BLT", -5, 20, s(""));
             pagamento(kCli, "PRV", -5, 40, QVariant());
             pagamento(kCli, "DEP", -5, 80, s("N"));
             pagamento(kCli, "DIN", -5, 1000); // cash never counts
             pagamento(kOutroCli, "CHQ", -5, 3000);
         },
         true, false, 140, 0, true},
        {"order EM ABERTO with exit date counts its balance with COM_SAIDA S / SEM_SAIDA N",
         [&] {
             marca("ABE", {s("CM_OS_ABERTO_COM_SAIDA")});
             ordem(1, kCli, "EM ABERTO", true, 300, 50.0);
         },
         false, true, 0, 250, true},
        {"the flags swapped leave it out",
         [&] {
             marca("ABE", {s("CM_OS_ABERTO_SEM_SAIDA")});
             ordem(1, kCli, "EM ABERTO", true, 300, 50.0);
         },
         false, true, 0, 0, false},
        {"both flags take orders with and without exit date",
         [&] {
             marca("ABE", {s("CM_OS_ABERTO_COM_SAIDA"), s("CM_OS_ABERTO_SEM_SAIDA")});
             ordem(1, kCli, "EM ABERTO", true, 300, 50.0);
             ordem(2, kCli, "EM ABERTO", false, 100, 0.0);
         },
         false, true, 0, 350, true},
        {"ticked order statuses; budgets, other statuses and other customers are left out",
         [&] {
             marca("ABE", {s("CM_OS_CAIXA"), s("CM_OS_CARTEIRA")});
             ordem(1, kCli, "CAIXA", true, 100, 0.0);
             ordem(2, kCli, "CARTEIRA", true, 200, 20.0);
             ordem(3, kCli, "EM ABERTO", true, 400, 0.0);
             ordem(4, kCli, "QUITADA", true, 800, 0.0);
             ordem(5, kCli, "CAIXA", true, 1600, 0.0, 0, "OC");
             ordem(6, kOutroCli, "CAIXA", true, 3200, 0.0);
         },
         false, true, 0, 280, true},
        {"an order without a down payment owes its whole total",
         [&] {
             marca("ABE", {s("CM_OS_CAIXA")});
             ordem(1, kCli, "CAIXA", false, 120, QVariant());
         },
         false, true, 0, 120, true},
        {"ticked sale statuses of counter sales",
         [&] {
             marca("ABE", {s("CM_VND_CAIXA"), s("CM_VND_ABERTO")});
             venda(1, kCli, "CAIXA", 90, 10);
             venda(2, kCli, "EM ABERTO", 60, 0);
             venda(3, kCli, "CARTEIRA", 500, 0);
             venda(4, kCli, "CAIXA", 700, 0, "ORCAMENTO");
         },
         false, true, 0, 140, true},
        {"open debt under the overdue block alone does not block",
         [&] {
             marca("ABE", {s("CM_VND_CARTEIRA")});
             venda(1, kCli, "CARTEIRA", 90, 0);
         },
         true, false, 0, 90, false},
        {"nothing ticked, nothing owed",
         [&] {
             pagamento(kCli, "CAR", -10, 100);
             ordem(1, kCli, "CAIXA", true, 100, 0.0);
         },
         true, true, 0, 0, false},
    };
    TFrmQuerys1 querys(*b.dm);
    for (const Caso& c : casos) {
        limpa();
        exec(s("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S' WHERE CM_COD_CLI = ?"), {kCli});
        c.prepara();
        bloqueios(c.bAtrasado, c.bAberto);
        TCliBloq cb(*b.dm);
        const TCliBloq::TTotais t = cb.Totais(kCli);
        EXPECT_DOUBLE_EQ(t.dAtrasado.Reais(), c.atrasado) << c.nome;
        EXPECT_DOUBLE_EQ(t.dEmAberto.Reais(), c.emAberto) << c.nome;
        EXPECT_EQ(querys.ClienteBloqueado(kCli), c.bloqueado) << c.nome;
        EXPECT_EQ(querys.ClienteDevedor(kCli), c.atrasado > 0) << c.nome;
        EXPECT_EQ(querys.ClienteEmAberto(kCli), c.emAberto > 0) << c.nome;
    }
}

// The counter-sale customer taken off the exception list (which cannot take him back): another
// walk-in buyer's overdue planned receipt still blocks no walk-in budget or sale.
TEST_F(CliBloq, WalkInCustomerIsNeverBlocked)
{
    limpa();
    marca("DEV", {s("CM_PGT_PRV")});
    bloqueios(true, true);
    exec(s("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S' WHERE CM_COD_CLI = 1"));
    pagamento(1, "PRV", -3, 150);
    TFrmQuerys1 querys(*b.dm);
    EXPECT_TRUE(querys.ClienteDevedor(1));
    EXPECT_FALSE(querys.ClienteBloqueado(1));
    EXPECT_FALSE(querys.ClienteBloqueado(0));
}

TEST_F(CliBloq, ListShowsOneRowPerDebtOfThePartsTheSettingsBlockOn)
{
    limpa();
    marca("DEV", {s("CM_PGT_CAR"), s("CM_PGT_BLT")});
    marca("ABE", {s("CM_PGT_CHQ"), s("CM_OS_CAIXA"), s("CM_VND_CARTEIRA")});
    // Two payments alike in kind, due date and amount: both are owed.
    pagamento(kCli, "CAR", -3, 75.5);
    pagamento(kCli, "CAR", -3, 75.5);
    pagamento(kCli, "BLT", -10, 30);
    pagamento(kCli, "CHQ", 5, 200);
    ordem(7, kCli, "CAIXA", true, 300, 50.0, 15);
    venda(9, kCli, "CARTEIRA", 40, 0);

    // Only the overdue block on: the totals still count the open debt, the list shows only the
    // overdue payments.
    bloqueios(true, false);
    TCliBloq cb(*b.dm);
    const TCliBloq::TTotais t = cb.Totais(kCli);
    EXPECT_DOUBLE_EQ(t.dAtrasado.Reais(), 181);
    EXPECT_DOUBLE_EQ(t.dEmAberto.Reais(), 490);
    EXPECT_DOUBLE_EQ(t.AReceber().Reais(), 671);
    QList<TCliBloq::TItem> itens = cb.Lista(kCli);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].sReferencia, s("BOLETO"));
    EXPECT_EQ(itens[0].data, hoje.addDays(-10));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(itens[i].sTipo, s("PAGAMENTO ATRASADO "));
        EXPECT_EQ(itens[i].sReferencia, s("CARTÃO"));
        EXPECT_DOUBLE_EQ(itens[i].dValor.Reais(), 75.5);
        EXPECT_EQ(itens[i].iChave, -1);
    }

    // Both blocks on: every part, each TIPO of 19 characters.
    bloqueios(true, true);
    itens = cb.Lista(kCli);
    ASSERT_EQ(itens.size(), 6);
    EXPECT_EQ(itens[3].sTipo, s("PAGAMENTO EM ABERTO"));
    EXPECT_EQ(itens[3].sReferencia, s("CHEQUE"));
    EXPECT_EQ(itens[4].sTipo, s("ORDEM DE SERVIÇO   "));
    EXPECT_EQ(itens[4].sReferencia, s("Nº:15 - GOL 1.0 - PLACA: ABC1234"));
    EXPECT_EQ(itens[4].data, QDate(2026, 5, 2));
    EXPECT_DOUBLE_EQ(itens[4].dValor.Reais(), 250);
    EXPECT_EQ(itens[4].iChave, 7);
    EXPECT_EQ(itens[5].sTipo, s("VENDA BALCÃO       "));
    EXPECT_EQ(itens[5].sReferencia, s("Nº:1009"));
    EXPECT_EQ(itens[5].data, QDate(2026, 6, 3));
    EXPECT_EQ(itens[5].iChave, 9);
    for (const auto& it : itens)
        EXPECT_EQ(it.sTipo.size(), 19) << it.sTipo.toStdString();
}

TEST_F(CliBloq, WindowShowsTheCustomerTotalsAndList)
{
    limpa();
    marca("DEV", {s("CM_PGT_DEP")});
    marca("ABE", {s("CM_PGT_PRV")});
    pagamento(kCli, "DEP", -2, 1234.5);
    pagamento(kCli, "PRV", 2, 0.5);
    bloqueios(true, false);
    TFrmCliBloq frm(*b.dm);
    frm.setProperty("iCodCli", kCli);
    frm.show();
    EXPECT_EQ(frm.windowTitle(), s("CLIENTE BLOQUEADO"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtCliente"))->text(), s("OFICINA DO ZÉ"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtFantasia"))->text(), s("ZÉ MOTORS"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtAtrasado"))->text(), s("1.234,50"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtEmAberto"))->text(), s("0,50"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtAReceber"))->text(), s("1.235,00"));
    auto* lista = frm.findChild<QStandardItemModel*>(s("QryLista"));
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 0)->text(), s("PAGAMENTO ATRASADO "));
    EXPECT_EQ(lista->item(0, 1)->text(), s("DEP. DOC. TED."));
    EXPECT_EQ(lista->item(0, 2)->text(), hoje.addDays(-2).toString(s("dd/MM/yyyy")));
    EXPECT_EQ(lista->item(0, 3)->text(), s("1.234,50"));

    TFrmCliBloq todos(*b.dm);
    todos.setProperty("iCodCli", 1);
    todos.show();
    EXPECT_EQ(todos.findChild<QLineEdit*>(s("EdtCliente"))->text(), s("TODOS"));
    EXPECT_EQ(todos.findChild<QLineEdit*>(s("EdtFantasia"))->text(), s("TODOS"));
    EXPECT_EQ(todos.findChild<QLineEdit*>(s("EdtAtrasado"))->text(), s("0,00"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CliBloq, DesbloquearReleasesOnlyWhenAuthorised)
{
    usuario(5, s("JOAO"), s("X"));
    usuario(7, s("GERENTE"), s("G3R"));
    direito(5, 176, 1);
    direito(7, 176, 0);
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOAO");
    limpa();
    marca("DEV", {s("CM_PGT_CHQ")});
    pagamento(kCli, "CHQ", -1, 10);
    bloqueios(true, false);
    TFrmQuerys1 querys(*b.dm);
    ASSERT_TRUE(querys.ClienteBloqueado(kCli));

    // Refused: the window stays open and the customer stays blocked.
    TFrmCliBloq frm(*b.dm);
    frm.setProperty("iCodCli", kCli);
    frm.show();
    b.msg.tentativasID = {{s("GERENTE"), s("ERRADA")}, {{}, {}, {}, true}};
    frm.findChild<QPushButton*>(s("BtnDesbloquear"))->click();
    EXPECT_FALSE(frm.Escolha().isValid());
    EXPECT_TRUE(frm.isVisible());
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 176);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Acesso negado.")});

    // Granted by another user: released for this one action, the window closes with OK.
    b.msg.tentativasID = {{s("GERENTE"), s("G3R")}};
    frm.findChild<QPushButton*>(s("BtnDesbloquear"))->click();
    EXPECT_EQ(frm.Escolha(), QVariant(true));
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.dm->iCodUsado, 7);
    // The release covers the caller's one action: the next check blocks again.
    EXPECT_TRUE(querys.ClienteBloqueado(kCli));

    // "OK" closes without releasing.
    auto outra = Janelas::CriaModal(s("TFrmCliBloq"), *b.dm, nullptr, {{"iCodCli", kCli}});
    ASSERT_TRUE(outra);
    outra->show();
    outra->findChild<QPushButton*>(s("BtnOk"))->click();
    EXPECT_FALSE(outra->isVisible());
    EXPECT_EQ(outra->result(), QDialog::Accepted);
    EXPECT_FALSE(outra->property(Janelas::kPropriedadeEscolha).isValid());

    // What the document windows get from Libera: the release only when it was granted.
    const auto libera = [&](const char* botao) {
        QTimer::singleShot(0, [botao] {
            auto* w = qobject_cast<TFrmCliBloq*>(QApplication::activeModalWidget());
            ASSERT_TRUE(w);
            w->findChild<QPushButton*>(s(botao))->click();
        });
        return TFrmCliBloq::Libera(*b.dm, nullptr, kCli);
    };
    EXPECT_FALSE(libera("BtnOk"));
    b.msg.tentativasID = {{s("GERENTE"), s("G3R")}};
    EXPECT_TRUE(libera("BtnDesbloquear"));
}

} // namespace
