// Discounts of orders and budgets: the user's service-discount limit and another user's
// authorisation, the general and differentiated discounts with the lines' net values and the
// payment-control row, the refusals that leave everything as it was, one transaction for all
// of it, and the window driven by name.
#include "database/ErroBanco.h"
#include "services/DesOs.h"
#include "services/FrmDesOs.h"
#include "context/Janelas.h"
#include "context/Senhas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "LinhasOsTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using TCaixa = TDesOs::TCaixa;
constexpr int kOS = 50;
constexpr int kCliente = 7;

class DesOs : public ::testing::Test {
protected:
    TTesteBanco b;

    void exec(const QString& sql, const QVariantList& valores = {}) { ExecutaSql(b, sql, valores); }
    void usuario(int cod, const QString& login, double descOS)
    {
        exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_OS) VALUES (?, ?, ?, ?, ?)"),
             {cod, login, login, Senhas::Hash(QStringLiteral("SENHA")) /* typed in upper case */, descOS});
    }
    void entra(int cod, const QString& login)
    {
        b.dm->iCodLogado = cod;
        b.dm->sLogado = login;
    }
    // An order (or budget) with its lines; every line's net value starts at -1, so a line the
    // discount recomputes shows it.
    void ordem(const QList<double>& pcs, const QList<double>& svs, double desPc = 0, double desSv = 0, double valDes = 0,
               const QString& status = QStringLiteral("ABERTA"), const QString& tip = QStringLiteral("OS"))
    {
        double totPc = 0, totSv = 0;
        int k = 1;
        for (double v : pcs) {
            totPc += v;
            exec(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ) "
                   "VALUES (?, ?, 1, ?, ?, -1)"),
                 {k++, kOS, v, v});
        }
        k = 1;
        for (double v : svs) {
            totSv += v;
            exec(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_QTD_SV, CM_VAL_TOT, CM_VAL_LIQ, CM_PER_CMS) "
                   "VALUES (?, ?, 1, ?, -1, 10)"),
                 {k++, kOS, v});
        }
        exec(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_COD_CLI, CM_STA_TUS, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, "
               "CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kOS, tip, kCliente, status, totPc, totSv, desPc, desSv, valDes, totPc + totSv - desPc - desSv - valDes});
    }
    QList<double> liquidos(const char* tabela, const char* chave)
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CM_VAL_LIQ FROM %1 WHERE CM_COD_OS = %2 ORDER BY %3")
                               .arg(QLatin1String(tabela)).arg(kOS).arg(QLatin1String(chave))));
        QList<double> r;
        while (q.next())
            r << q.value(0).toDouble();
        return r;
    }
    struct TLinhaOrdem {
        double valDes, desPc, desSv, valTot;
        QString usuario;
        bool operator==(const TLinhaOrdem&) const = default;
    };
    TLinhaOrdem linhaOrdem()
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CM_VAL_DES, CM_DES_PC, CM_DES_SV, CM_VAL_TOT, CM_USER_DESC FROM TAB_CAD_OS "
                                          "WHERE CM_COD_OS = %1")
                               .arg(kOS)));
        EXPECT_TRUE(q.next());
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                q.value(4).toString()};
    }
    struct TControle {
        int cli;
        double tot, pago, resto;
        bool operator==(const TControle&) const = default;
    };
    QList<TControle> controles()
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST FROM TAB_CTR_PGT "
                                          "WHERE CM_COD_OS = %1 ORDER BY CM_COD_CTR_PGT")
                               .arg(kOS)));
        QList<TControle> r;
        while (q.next())
            r << TControle{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
        return r;
    }
    QStringList avisos() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            if (d.tipo != TTipoMensagem::Pergunta && !d.texto.startsWith(s("O usuário logado")))
                r << d.titulo + QStringLiteral(": ") + d.texto;
        return r;
    }
};

std::ostream& operator<<(std::ostream& os, const QList<double>& l)
{
    for (double v : l)
        os << v << ' ';
    return os;
}

} // namespace

// ---- the discount limit -------------------------------------------------------------------------

TEST_F(DesOs, DescontoServicosGivesWhoAnswersForTheDiscount)
{
    // Nobody registered yet: the built-in user gives any discount.
    EXPECT_EQ(b.dm->DescontoServicos(80), -1);
    EXPECT_EQ(b.dm->sLoginUsado, s("SEM LOGIN"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    usuario(1, QStringLiteral("ANA"), 10);
    usuario(2, QStringLiteral("CHEFE"), 50);
    usuario(3, QStringLiteral("BETO"), 12);
    const QString acima = s("O usuário logado só pode dar descontos de até 10,00%.\nÉ necessário informar um usuário que "
                            "possa dar descontos de no mínimo 12,50%.");
    using T = TMensagensRoteiro::TentativaID;
    struct Caso {
        const char* nome;
        int logado;
        double porc;
        QList<T> tentativas;
        int esperado;
        QString login;
        QStringList ditas;
        int pedidos;
    } casos[] = {
        {"within the limit", 1, 9.99, {}, 1, QStringLiteral("ANA"), {}, 0},
        {"equal to the limit", 1, 10, {}, 1, QStringLiteral("ANA"), {}, 0},
        {"above: another user authorises", 1, 12.5, {{QStringLiteral("CHEFE"), QStringLiteral("senha")}}, 2,
         QStringLiteral("CHEFE"), {acima}, 1},
        {"above: a user with too small a limit, then cancel", 1, 12.5,
         {{QStringLiteral("BETO"), QStringLiteral("senha")}, {{}, {}, {}, true}}, -5, QString(),
         {acima, s("Usuário selecionado só pode dar 12,00% desconto. Necessário usuário com permissão de dar no mínimo "
                   "12,50% desconto.")},
         1},
        {"above: wrong password, then nobody", 1, 12.5, {{QStringLiteral("CHEFE"), QStringLiteral("errada")}}, -5, QString(),
         {acima, s("Acesso negado.")}, 1},
        // After a logoff nobody answers for the discount: someone must identify.
        {"nobody signed in: identified", -1, 30, {{QStringLiteral("CHEFE"), QStringLiteral("senha")}}, 2,
         QStringLiteral("CHEFE"), {}, 1},
        {"nobody signed in: cancelled", -1, 30, {}, -5, QString(), {}, 1},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.pedidosID.clear();
        b.msg.tentativasID = c.tentativas;
        b.dm->sLoginUsado.clear();
        entra(c.logado, c.logado > 0 ? QStringLiteral("ANA") : QString());
        EXPECT_EQ(b.dm->DescontoServicos(c.porc), c.esperado) << c.nome;
        EXPECT_EQ(b.dm->sLoginUsado, c.login) << c.nome;
        EXPECT_EQ(b.msg.Textos(), c.ditas) << c.nome;
        ASSERT_EQ(b.msg.pedidosID.size(), c.pedidos) << c.nome;
        if (c.pedidos) {
            EXPECT_TRUE(b.msg.pedidosID[0].bDescOS) << c.nome;
            EXPECT_DOUBLE_EQ(b.msg.pedidosID[0].dPerc, c.porc) << c.nome;
        }
        EXPECT_EQ(b.dm->iCodUsado, c.esperado == 2 ? 2 : -1) << c.nome;
    }
}

// ---- storing discounts -------------------------------------------------------------------------

TEST_F(DesOs, DiscountsKeepTheOrderItsLinesAndItsPaymentRowInLine)
{
    // ANA may give no discount at all, so every check asks CHEFE and shows its percentage.
    usuario(1, QStringLiteral("ANA"), 0);
    usuario(2, QStringLiteral("CHEFE"), 100);
    struct TAcao {
        TCaixa caixa;
        const char* texto; // as "Desconto de:" shows it
    };
    struct Caso {
        const char* nome;
        QList<double> pcs, svs;
        double desPc, desSv, valDes;
        const char* status;
        bool orc;
        std::optional<double> pago; // a payment-control row already there, with this paid
        QList<TAcao> acoes;
        QList<bool> respostas;
        // expected
        QList<bool> lancados;
        QList<int> checados; // hundredths of a percent
        TLinhaOrdem ordem;
        QList<double> liqPc, liqSv;
        QList<TControle> ctr;
        QStringList ditas; // notices, "caption: text"
    };
    const QString ok = s("Informação: Desconto lançado com sucesso!");
    const QList<Caso> casos{
        {"10 % general of 100: the lines keep their whole value", {30, 30}, {40}, 0, 0, 0, "ABERTA", false, {},
         {{TCaixa::Geral, "10,00"}}, {}, {true}, {1000}, {10, 0, 0, 90, QStringLiteral("CHEFE")}, {30, 30}, {40},
         {{kCliente, 90, 0, 90}}, {ok}},
        {"products 6 then services 4: checked at 6 % and then 10 %", {30, 30}, {40}, 0, 0, 0, "ABERTA", false, {},
         {{TCaixa::Produtos, "6,00"}, {TCaixa::Servicos, "4,00"}}, {}, {true, true}, {600, 1000},
         {0, 6, 4, 90, QStringLiteral("CHEFE")}, {27, 27}, {36}, {{kCliente, 90, 0, 90}}, {ok, ok}},
        {"a differentiated discount drops the general one, after asking", {60}, {40}, 0, 0, 10, "ABERTA", false, 30,
         {{TCaixa::Servicos, "4,00"}}, {true}, {true}, {400}, {0, 0, 4, 96, QStringLiteral("CHEFE")}, {60}, {36},
         {{kCliente, 96, 30, 66}}, {ok}},
        {"general 0 clears every discount and restores the net values", {30, 30}, {40}, 6, 4, 0, "ABERTA", false, 0,
         {{TCaixa::Geral, "0,00"}}, {true}, {true}, {}, {0, 0, 0, 100, QStringLiteral("ANA")}, {30, 30}, {40},
         {{kCliente, 100, 0, 100}}, {ok}},
        {"a line of 0 or less gets net 0", {60, 0, -5}, {50}, 0, 0, 0, "ABERTA", false, {},
         {{TCaixa::Produtos, "5,50"}}, {}, {true}, {524}, {0, 5.5, 0, 99.5, QStringLiteral("CHEFE")}, {54, 0, 0},
         {50}, {{kCliente, 99.5, 0, 99.5}}, {ok}},
        {"a budget never touches the payment-control rows", {30, 30}, {40}, 0, 0, 0, "ABERTA", true, 20,
         {{TCaixa::Geral, "10,00"}}, {}, {true}, {1000}, {10, 0, 0, 90, QStringLiteral("CHEFE")}, {30, 30}, {40},
         {{kCliente, 100, 20, 80}}, {ok}},
        {"general over differentiated, answered No: nothing changes", {30, 30}, {40}, 6, 4, 0, "ABERTA", false, {},
         {{TCaixa::Geral, "10,00"}}, {false}, {false}, {}, {0, 6, 4, 90, QString()}, {-1, -1}, {-1}, {}, {}},
        {"an order in CAIXA refuses, nothing changes", {30, 30}, {40}, 0, 0, 0, "CAIXA", false, {},
         {{TCaixa::Geral, "10,00"}}, {}, {false}, {1000}, {0, 0, 0, 100, QString()}, {-1, -1}, {-1}, {},
         {s("Aviso: Essa OS/ORÇAMENTO está marcada como: CAIXA, Portanto não poderá ser alterada.")}},
        {"more than the total", {30, 30}, {40}, 0, 0, 0, "ABERTA", false, {}, {{TCaixa::Geral, "100,01"}}, {}, {false},
         {}, {0, 0, 0, 100, QString()}, {-1, -1}, {-1}, {},
         {s("Aviso: O valor do desconto não pode ser maior que o valor total.")}},
        {"more than the products", {30, 30}, {40}, 0, 0, 0, "ABERTA", false, {}, {{TCaixa::Produtos, "60,01"}}, {},
         {false}, {}, {0, 0, 0, 100, QString()}, {-1, -1}, {-1}, {},
         {s("Aviso: O valor do desconto não pode ser maior que o valor total dos produtos.")}},
        {"exactly the products total, whose lines add up to it only in cents", {10.1, 20.2}, {40}, 0, 0, 0, "ABERTA",
         false, {}, {{TCaixa::Produtos, "30,30"}}, {}, {true}, {4310}, {0, 30.3, 0, 40, QStringLiteral("CHEFE")}, {0, 0},
         {40}, {{kCliente, 40, 0, 40}}, {ok}},
        {"not a number, or below zero", {30, 30}, {40}, 0, 0, 0, "ABERTA", false, {},
         {{TCaixa::Servicos, "abc"}, {TCaixa::Servicos, "-1,00"}}, {}, {false, false}, {}, {0, 0, 0, 100, QString()},
         {-1, -1}, {-1}, {}, {s("Informação: Valor incorreto"), s("Informação: Valor incorreto")}},
        {"no services to discount", {30}, {}, 0, 0, 0, "ABERTA", false, {}, {{TCaixa::Servicos, "1,00"}}, {}, {false},
         {}, {0, 0, 0, 30, QString()}, {-1}, {}, {}, {s("Aviso: O total dos serviços é igual a zero")}},
        {"an empty order", {}, {}, 0, 0, 0, "ABERTA", false, {}, {{TCaixa::Geral, "0,00"}}, {}, {false}, {},
         {0, 0, 0, 0, QString()}, {}, {}, {}, {s("Aviso: O total geral é igual a zero")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(QStringLiteral("DELETE FROM TAB_CAD_OS"));
        b.Sql(QStringLiteral("DELETE FROM TAB_PEC_OS"));
        b.Sql(QStringLiteral("DELETE FROM TAB_SVC_OS"));
        b.Sql(QStringLiteral("DELETE FROM TAB_CTR_PGT"));
        ordem(c.pcs, c.svs, c.desPc, c.desSv, c.valDes, QString::fromLatin1(c.status),
              c.orc ? QStringLiteral("OC") : QStringLiteral("OS"));
        if (c.pago) {
            const double tot = linhaOrdem().valTot;
            exec(s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) "
                   "VALUES (1, ?, ?, ?, ?, ?)"),
                 {kOS, kCliente, tot, *c.pago, tot - *c.pago});
        }
        entra(1, QStringLiteral("ANA"));
        b.msg.ditas.clear();
        b.msg.pedidosID.clear();
        b.msg.respostas = c.respostas;
        b.msg.tentativasID.clear();
        for (int i = 0; i < 4; ++i)
            b.msg.tentativasID << TMensagensRoteiro::TentativaID{QStringLiteral("CHEFE"), QStringLiteral("senha")};
        TDesOs d(*b.dm, kOS, c.orc);
        d.Abre();
        QList<bool> lancados;
        for (const TAcao& a : c.acoes)
            lancados << d.LancaDesconto(a.caixa, QString::fromUtf8(a.texto));
        EXPECT_EQ(lancados, c.lancados);
        QList<int> checados; // in hundredths of a percent
        for (const auto& p : b.msg.pedidosID)
            checados << qRound(p.dPerc * 100);
        EXPECT_EQ(checados, c.checados);
        EXPECT_EQ(linhaOrdem(), c.ordem);
        EXPECT_EQ(liquidos("TAB_PEC_OS", "CM_COD_POS"), c.liqPc);
        EXPECT_EQ(liquidos("TAB_SVC_OS", "CM_COD_SOS"), c.liqSv);
        EXPECT_EQ(controles(), c.ctr);
        EXPECT_EQ(avisos(), c.ditas);
    }
}

TEST_F(DesOs, OpeningShowsTheGrossTotalAndTheBoxesFromTheStoredRow)
{
    ordem({30, 30}, {40}, 6, 4, 0);
    TDesOs d(*b.dm, kOS, false);
    d.Abre();
    EXPECT_DOUBLE_EQ(d.dTotOS.Reais(), 100);
    EXPECT_DOUBLE_EQ(d.dTotPC.Reais(), 60);
    EXPECT_DOUBLE_EQ(d.dTotSV.Reais(), 40);
    EXPECT_DOUBLE_EQ(d.dDescPc.Reais(), 6);
    EXPECT_DOUBLE_EQ(d.dDescSV.Reais(), 4);
    struct Caso {
        TCaixa caixa;
        const char* digitado;
        bool ok;
        const char* desconto;
    } porcentagens[] = {
        {TCaixa::Geral, "10", true, "10,00"},   {TCaixa::Geral, " ", true, "0,00"},
        {TCaixa::Produtos, "12,5", true, "7,50"}, {TCaixa::Servicos, "33,333", true, "13,33"},
        {TCaixa::Geral, "1.5", false, "antes"}, {TCaixa::Geral, "abc", false, "antes"},
    };
    for (const Caso& c : porcentagens) {
        QString desconto = QStringLiteral("antes");
        EXPECT_EQ(d.DescontoPorPorcentagem(c.caixa, QString::fromUtf8(c.digitado), desconto), c.ok) << c.digitado;
        EXPECT_EQ(desconto, QString::fromUtf8(c.desconto)) << c.digitado;
    }
    QString desconto = QStringLiteral("antes");
    EXPECT_TRUE(TDesOs::DescontoPorValor(QStringLiteral("1234,5"), desconto));
    EXPECT_EQ(desconto, s("1.234,50"));
    EXPECT_TRUE(TDesOs::DescontoPorValor(QString(), desconto));
    EXPECT_EQ(desconto, s("0,00"));
    EXPECT_FALSE(TDesOs::DescontoPorValor(QStringLiteral("1,2,3"), desconto));
}

TEST_F(DesOs, AFailurePartWayLeavesTheOrderItsLinesAndItsPaymentRowAsTheyWere)
{
    ordem({30, 30}, {40}, 6, 4, 0);
    // The payment-control row, the last thing a discount writes, is refused.
    b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_CTR 'recusado'"));
    b.Sql(QStringLiteral("CREATE TRIGGER TESTE_CTR_BI FOR TAB_CTR_PGT BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CTR; END"));
    b.msg.respostas = {true};
    TDesOs d(*b.dm, kOS, false);
    EXPECT_THROW(d.LancaDesconto(TCaixa::Geral, QStringLiteral("10,00")), TErroBanco);
    EXPECT_EQ(linhaOrdem(), (TLinhaOrdem{0, 6, 4, 90, QString()}));
    EXPECT_EQ(liquidos("TAB_PEC_OS", "CM_COD_POS"), (QList<double>{-1, -1}));
    EXPECT_EQ(liquidos("TAB_SVC_OS", "CM_COD_SOS"), QList<double>{-1});
    EXPECT_TRUE(controles().isEmpty());
}

TEST_F(DesOs, ThePaymentRowTakesTheNextKeyWhenAnotherStationTookItMeanwhile)
{
    ordem({60}, {40});
    // Another station's row with the next key, committed while this discount's transaction runs
    // and so unseen by it.
    b.Sql(QStringLiteral("CREATE TRIGGER TESTE_OUTRA_ESTACAO FOR TAB_CAD_OS AFTER UPDATE AS BEGIN "
                         "IN AUTONOMOUS TRANSACTION DO "
                         "INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT) VALUES (1, 999, 5); END"));
    TDesOs d(*b.dm, kOS, false);
    EXPECT_TRUE(d.LancaDesconto(TCaixa::Geral, QStringLiteral("10,00")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_CTR_PGT FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(kOS)).toInt(), 2);
    EXPECT_EQ(controles(), (QList<TControle>{{kCliente, 90, 0, 90}}));
}

// A discount its column cannot keep is refused with the notice naming the field, before any other
// check, and nothing is written.
TEST_F(DesOs, ADiscountItsColumnCannotKeepIsRefusedAndNothingIsWritten)
{
    ordem({30, 30}, {40});
    const struct {
        TCaixa caixa;
        const char* texto;
    } casos[] = {{TCaixa::Geral, "1e20"}, {TCaixa::Produtos, "1e17"}, {TCaixa::Servicos, "5e16"}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TDesOs d(*b.dm, kOS, false);
        EXPECT_FALSE(d.LancaDesconto(c.caixa, QString::fromLatin1(c.texto))) << c.texto;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.texto;
        EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("O valor ")) && b.msg.ditas.last().texto.contains(s("Desconto de")))
            << b.msg.ditas.last().texto.toStdString();
        EXPECT_EQ(linhaOrdem(), (TLinhaOrdem{0, 0, 0, 100, QString()}));
        EXPECT_EQ(liquidos("TAB_PEC_OS", "CM_COD_POS"), (QList<double>{-1, -1}));
        EXPECT_TRUE(controles().isEmpty());
    }
}

// ---- the window ---------------------------------------------------------------------------------

TEST_F(DesOs, TheWindowTypesStoresAndRemembersTheMode)
{
    ordem({30, 30}, {40});
    auto abre = [&] {
        std::unique_ptr<QDialog> frm(Janelas::Cria(QStringLiteral("TFrmDesOs"), *b.dm, nullptr));
        EXPECT_TRUE(frm);
        frm->setProperty("iCodOS", kOS);
        frm->show();
        return frm;
    };
    auto frm = abre();
    EXPECT_EQ(frm->windowTitle(), s("DEFINIR DESCONTO"));
    auto edt = [&](const char* nome) { return frm->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    EXPECT_EQ(edt("EdtTotOS")->text(), s("100,00"));
    EXPECT_EQ(edt("EdtTotPC")->text(), s("60,00"));
    EXPECT_EQ(edt("EdtTotSV")->text(), s("40,00"));
    auto* geral = frm->findChild<QStackedWidget*>(QStringLiteral("PgcGeral"));
    auto* dif = frm->findChild<QStackedWidget*>(QStringLiteral("PgcDiferenciado"));
    EXPECT_EQ(geral->currentWidget()->objectName(), s("GrpGeral"));
    EXPECT_EQ(dif->currentWidget()->objectName(), s("PnlInfo"));

    edt("EdtPorc")->setText(QStringLiteral("10"));
    EXPECT_EQ(edt("EdtDesc")->text(), s("10,00"));
    // Text that is not a number is refused with a notice, the amount shown kept.
    edt("EdtPorc")->setText(QStringLiteral("10x"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Porcentagem de desconto inválida. Digite novamente.")});
    EXPECT_EQ(edt("EdtDesc")->text(), s("10,00"));
    b.msg.ditas.clear();
    edt("EdtValor")->setText(QStringLiteral("x"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor de desconto inválido. Digite novamente.")});
    EXPECT_EQ(edt("EdtValor")->text(), s("0,00"));
    EXPECT_EQ(edt("EdtDesc")->text(), s("0,00"));

    // A differentiated discount leaves the window open with the current discount shown.
    frm->findChild<QRadioButton*>(QStringLiteral("RbDiferenciado"))->setChecked(true);
    EXPECT_EQ(geral->currentWidget()->objectName(), s("PnlBranco"));
    EXPECT_EQ(dif->currentIndex(), 0);
    b.msg.ditas.clear();
    edt("EdtDesPc")->setText(QStringLiteral("6"));
    frm->findChild<QPushButton*>(QStringLiteral("BtnLancDesPC"))->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Desconto lançado com sucesso!")});
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("LblDescAtualPC"))->text(), s("6,00"));
    EXPECT_EQ(linhaOrdem(), (TLinhaOrdem{0, 6, 0, 94, s("SEM LOGIN")}));
    frm->reject();
    frm.reset();

    // Reopened in the mode used last; the general discount closes it with OK.
    frm = abre();
    EXPECT_TRUE(frm->findChild<QRadioButton*>(QStringLiteral("RbDiferenciado"))->isChecked());
    EXPECT_EQ(frm->findChild<QStackedWidget*>(QStringLiteral("PgcGeral"))->currentWidget()->objectName(), s("PnlBranco"));
    frm->findChild<QRadioButton*>(QStringLiteral("RbGeral"))->setChecked(true);
    frm->findChild<QLineEdit*>(QStringLiteral("EdtPorc"))->setText(QStringLiteral("10"));
    b.msg.respostas = {true};
    frm->findChild<QPushButton*>(QStringLiteral("BtnLancDesGer"))->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(linhaOrdem(), (TLinhaOrdem{10, 0, 0, 90, s("SEM LOGIN")}));
}

// The discount window of a budget that another station turned into an order meanwhile: the row is
// an order now, owed through its payment control, which a budget's discount never touches. The
// discount is refused and the order, its lines and its payment control stay as they were.
TEST_F(DesOs, BudgetTurnedIntoAnOrderMeanwhileTakesNoDiscount)
{
    usuario(1, QStringLiteral("ANA"), 100);
    entra(1, QStringLiteral("ANA"));
    ordem({100}, {50}, 0, 0, 0, QStringLiteral("EM ABERTO"), QStringLiteral("OC"));
    TDesOs d(*b.dm, kOS, true);
    d.Abre();
    exec(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OS' WHERE CM_COD_OS = ?"), {kOS});
    exec(s("INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, ?)"), {kOS});
    exec(s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) VALUES (1, ?, ?, 150, 0, 150)"),
         {kOS, kCliente});
    const TLinhaOrdem antes = linhaOrdem();
    const QList<TControle> controlesAntes = controles();
    for (const TCaixa caixa : {TCaixa::Produtos, TCaixa::Servicos, TCaixa::Geral}) {
        b.msg.ditas.clear();
        EXPECT_FALSE(d.LancaDesconto(caixa, QStringLiteral("10")));
        EXPECT_EQ(avisos(), QStringList{s("Aviso: Esse orçamento já foi efetivado e transformado em OS.")});
        EXPECT_EQ(linhaOrdem(), antes);
        EXPECT_EQ(controles(), controlesAntes);
        EXPECT_EQ(liquidos("TAB_PEC_OS", "CM_COD_POS"), QList<double>{-1});
    }
}
