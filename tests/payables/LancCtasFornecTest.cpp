// An entry's bills in the older accounts table: the split in instalments to the cent with the
// month-apart due dates, the series written whole or not at all, each row's checks in order, its
// status and the interest or discount from the amount paid, and the stamp on closing.
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "payables/FrmLancCtasFornec.h"
#include "payables/FrmPagamentoNf.h"
#include "payables/LancCtasFornec.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

TEST(LancCtasFornecParcelas, CortadasAoCentavoComORestoNaUltimaEUmMesEntreElas)
{
    struct Caso {
        qint64 total;
        int n;
        QDate primeira;
        std::vector<qint64> valores;
        std::vector<QDate> vencimentos;
    } casos[] = {
        {10000, 3, QDate(2026, 3, 10), {3333, 3333, 3334}, {QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10)}},
        {1000, 4, QDate(2026, 3, 10), {250, 250, 250, 250},
         {QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10), QDate(2026, 6, 10)}},
        // The day February lacks becomes its last and is carried on.
        {30000, 3, QDate(2026, 1, 31), {10000, 10000, 10000}, {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28)}},
        {30000, 3, QDate(2024, 1, 31), {10000, 10000, 10000}, {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)}},
        {1, 2, QDate(2026, 3, 10), {0, 1}, {QDate(2026, 3, 10), QDate(2026, 4, 10)}},
        {12345, 1, QDate(2026, 3, 10), {12345}, {QDate(2026, 3, 10)}},
        {12345, 0, QDate(2026, 3, 10), {12345}, {QDate(2026, 3, 10)}},
    };
    for (const Caso& c : casos) {
        const auto p = LancCtasFornec::MontaParcelas(TCentavos::DeCentavos(c.total), c.n, c.primeira);
        ASSERT_EQ(p.size(), qsizetype(c.valores.size())) << c.total << "/" << c.n;
        qint64 soma = 0;
        for (qsizetype i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].iValor.Centavos(), c.valores[i]) << c.total << "/" << c.n << " #" << i;
            EXPECT_EQ(p[i].dVencimento, c.vencimentos[i]) << c.total << "/" << c.n << " #" << i;
            EXPECT_EQ(p[i].sParcela, c.n <= 1 ? QStringLiteral("1/1") : QStringLiteral("%1/%2").arg(i + 1).arg(c.n));
            soma += p[i].iValor.Centavos();
        }
        EXPECT_EQ(soma, c.total);
    }
}

class LancCtasFornec_ : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (5, 'AUTOPEÇAS SUL LTDA', 'SUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (2, 'BANCO X', 'BANCO X AG 1')"));
        entrada(10, "4711", 100.00);
    }
    void entrada(int cod, const char* nr, double total)
    {
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_FOR_NEC, CM_COD_FOR, CM_VAL_NF, CM_STA_TUS) "
                "VALUES (?, ?, '2026-12-01', 'AUTOPEÇAS SUL LTDA', 5, ?, 'CONTA A PAGAR')"),
              {cod, s(nr), total});
    }
    int linhas(int nf = 10) { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"), {nf}).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(LancCtasFornec_, ASerieGravaCadaParcelaComOsValoresDaEntrada)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    EXPECT_EQ(l.iValNf.Centavos(), 10000);
    const QDate primeira = QDate::currentDate().addDays(1);
    ASSERT_TRUE(l.LancaParcelas(3, primeira, 2));
    ASSERT_EQ(linhas(), 3);
    EXPECT_EQ(l.TotalLancado().Centavos(), 10000);
    EXPECT_EQ(l.DividaRestante().Centavos(), 0);
    EXPECT_EQ(l.Contas().Quantidade(), 3);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_NF = 10 AND CM_PAR_CEL = '3/3'"));
    EXPECT_EQ(r.value(s("CM_TIP_CTA")).toString(), s("PG"));
    EXPECT_EQ(r.value(s("CM_NUM_NF")).toString(), s("4711"));
    EXPECT_EQ(r.value(s("CM_COD_FOR")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_FOR_NEC")).toString(), s("AUTOPEÇAS SUL LTDA"));
    EXPECT_EQ(r.value(s("CM_DES_CRI")).toString(), s("ENTRADA DE PRODUTOS"));
    EXPECT_EQ(r.value(s("CM_REF_REN")).toString(), s("COMPRA DE PRODUTOS"));
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("Pagamento da NF:4711 De:01/12/2026"));
    EXPECT_EQ(r.value(s("CM_DAT_VEN")).toDate(), primeira.addMonths(2));
    EXPECT_EQ(std::llround(r.value(s("CM_VAL_REAL")).toDouble() * 100), 3334);
    EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), 2);
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("ABERTO"));
}

// A second series splits only what is still owed; with nothing owed it writes nothing, and the
// debt never goes below zero.
TEST_F(LancCtasFornec_, SegundaSerieParcelaSoODevido)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    TCadastro& c = l.Contas();
    ASSERT_TRUE(c.Novo());
    c.DefineValor(s("CM_DAT_VEN"), QDate::currentDate().addDays(5));
    c.DefineValor(s("CM_VAL_REAL"), 40.00);
    ASSERT_TRUE(c.Salva()) << c.UltimaRecusa().toStdString();
    ASSERT_TRUE(l.LancaParcelas(2, QDate::currentDate().addDays(10), 1));
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CAST(CM_VAL_REAL * 100 AS INTEGER), ',') FROM (SELECT CM_VAL_REAL FROM TAB_CAD_CTA "
                        "WHERE CM_COD_NF = 10 ORDER BY CM_COD_CTA)")).toString(),
              s("4000,3000,3000"));
    EXPECT_EQ(l.DividaRestante().Centavos(), 0);
    b.msg.ditas.clear();
    EXPECT_FALSE(l.LancaParcelas(2, QDate::currentDate().addDays(10), 1));
    EXPECT_EQ(ultima(), s("O total da entrada já foi lançado: não há dívida restante para parcelar."));
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(l.DividaRestante().Centavos(), 0);
}

TEST_F(LancCtasFornec_, UmCentavoEmDuasNaoGravaNenhumaParcela)
{
    entrada(11, "12", 0.01);
    TLancCtasFornec l(*b.dm, 11);
    ASSERT_TRUE(l.Abre());
    EXPECT_FALSE(l.LancaParcelas(2, QDate::currentDate(), 1));
    EXPECT_EQ(ultima(), s("O valor deve ser maior que zero"));
    EXPECT_EQ(linhas(11), 0);
}

TEST_F(LancCtasFornec_, UmaParcelaVencidaNasceVencida)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    ASSERT_TRUE(l.LancaParcelas(1, QDate::currentDate().addDays(-3), 1));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_CTA WHERE CM_COD_NF = 10")).toString(), s("VENCIDO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_PAR_CEL FROM TAB_CAD_CTA WHERE CM_COD_NF = 10")).toString(), s("1/1"));
}

TEST_F(LancCtasFornec_, NumeroDeParcelasDigitado)
{
    struct {
        const char* texto;
        int n;
        bool avisa;
    } casos[] = {{"3", 3, false}, {"0", 1, true}, {"-2", 1, true}, {"abc", 1, false}, {"", 1, false}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        EXPECT_EQ(LancCtasFornec::LeNumeroParcelas(*b.dm, s(c.texto)), c.n) << c.texto;
        EXPECT_EQ(ultima(), c.avisa ? s("O numero de parcelas deve ser maior do que zero") : QString()) << c.texto;
    }
}

TEST_F(LancCtasFornec_, ChecagensDaLinhaEmOrdemESituacao)
{
    const QDate hoje(2026, 6, 15);
    struct Caso {
        const char* nome;
        QDate venc;
        qint64 valor;
        QDate pagoEm;
        std::optional<qint64> pago;
        int bco;
        std::vector<bool> respostas;
        bool aceita;
        const char* diz;        // the last notice ("" none)
        const char* status;
        qint64 pagoFinal, juros, desconto;
    } casos[] = {
        {"sem vencimento", {}, 100, {}, {}, 1, {}, false, "A data de vencimento deve ser preenchida.", "", 0, 0, 0},
        {"valor zero", hoje, 0, {}, {}, 1, {}, false, "O valor deve ser maior que zero", "", 0, 0, 0},
        {"sem banco", hoje, 100, {}, {}, 0, {}, false, "É necessário selecionar um \"Banco/Conta\" para esse pagamento.", "",
         0, 0, 0},
        {"a vencer", hoje, 100, {}, {}, 1, {}, true, "", "ABERTO", 0, 0, 0},
        {"vence hoje", hoje, 100, {}, {}, 1, {}, true, "", "ABERTO", 0, 0, 0},
        {"vencida", hoje.addDays(-1), 100, {}, {}, 1, {}, true, "", "VENCIDO", 0, 0, 0},
        {"paga sem valor", hoje, 100, hoje, {}, 1, {}, true, "", "QUITADO", 100, 0, 0},
        {"paga com zero", hoje, 100, hoje, 0, 1, {}, false, "O valor pago deve ser maior que zero.", "QUITADO", 0, 0, 0},
        {"paga a mais", hoje, 100, hoje, 130, 1, {}, true, "", "QUITADO", 130, 30, 0},
        {"paga a menos", hoje, 100, hoje, 80, 1, {}, true, "", "QUITADO", 80, 0, 20},
        {"valor negativo", hoje, 100, {}, -5, 1, {}, false, "O valor pago deve ser maior que zero.", "ABERTO", 0, 0, 0},
        {"valor sem data, hoje sim", hoje, 100, {}, 150, 1, {true}, true, "Deseja colocar o dia de hoje como a data de \"PAGO EM\"?",
         "QUITADO", 150, 50, 0},
        {"valor sem data, hoje não", hoje, 100, {}, 150, 1, {false}, true,
         "Sem a data de \"PAGO EM\" o valor do pagamento não pode ser preenchido.", "ABERTO", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas.clear();
        for (bool r : c.respostas)
            b.msg.respostas << r;
        TContaEntrada conta;
        conta.dVencimento = c.venc;
        conta.iValor = TCentavos::DeCentavos(c.valor);
        conta.dPagoEm = c.pagoEm;
        if (c.pago)
            conta.iValorPago = TCentavos::DeCentavos(*c.pago);
        conta.iCodBco = c.bco;
        EXPECT_EQ(LancCtasFornec::Confere(*b.dm, conta, hoje), c.aceita) << c.nome;
        EXPECT_EQ(ultima(), s(c.diz)) << c.nome;
        if (!c.aceita)
            continue;
        EXPECT_EQ(conta.sStatus, s(c.status)) << c.nome;
        EXPECT_EQ(conta.iValorPago.value_or(TCentavos()).Centavos(), c.pagoFinal) << c.nome;
        EXPECT_EQ(conta.iJuros.Centavos(), c.juros) << c.nome;
        EXPECT_EQ(conta.iDesconto.Centavos(), c.desconto) << c.nome;
        EXPECT_EQ(conta.dPagoEm.isValid(), std::string(c.status) == "QUITADO") << c.nome;
    }
}

TEST_F(LancCtasFornec_, LinhaDaGradeSalvaComJurosEExcluiPerguntando)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    TCadastro& c = l.Contas();
    ASSERT_TRUE(c.Novo());
    // The defaults of a row inserted in the grid.
    EXPECT_EQ(c.Valor(s("CM_COD_BCO")).toInt(), 1);
    EXPECT_EQ(c.Valor(s("CM_PAR_CEL")).toString(), s("1/1"));
    EXPECT_EQ(c.Valor(s("CM_STA_TUS")).toString(), s("ABERTO"));
    EXPECT_EQ(c.Valor(s("CM_OBS")).toString(), s("Pagamento da NF:4711 De:01/12/2026"));
    c.DefineValor(s("CM_VAL_REAL"), 50.0);
    c.DefineValor(s("CM_VAL_LAN"), 55.25);
    b.msg.respostas = {true}; // today as the paid date
    ASSERT_TRUE(c.Salva()) << c.UltimaRecusa().toStdString();
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_NF = 10"));
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("QUITADO"));
    EXPECT_EQ(r.value(s("CM_DAT_LAN")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(std::llround(r.value(s("CM_JUR_OS")).toDouble() * 100), 525);
    EXPECT_EQ(std::llround(r.value(s("CM_DES_CNT")).toDouble() * 100), 0);
    EXPECT_EQ(r.value(s("CM_TIP_CTA")).toString(), s("PG"));
    EXPECT_GT(r.value(s("CM_COD_CTA")).toInt(), 0);
    EXPECT_EQ(l.TotalLancado().Centavos(), 5000);
    EXPECT_EQ(l.DividaRestante().Centavos(), 5000);

    b.msg.respostas = {false};
    EXPECT_FALSE(l.ExcluiPagamento());
    EXPECT_EQ(linhas(), 1);
    b.msg.respostas = {true};
    EXPECT_TRUE(l.ExcluiPagamento());
    EXPECT_EQ(ultima(), s("Deseja excluir o pagamento selecionado?"));
    EXPECT_EQ(linhas(), 0);
    b.msg.ditas.clear();
    EXPECT_FALSE(l.ExcluiPagamento());
    EXPECT_EQ(ultima(), s("Nenhum pagamento selecionado para ser excluído."));
}

TEST_F(LancCtasFornec_, LinhaRecusadaNaoGravaEFecharNaoDeixa)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    ASSERT_TRUE(l.Contas().Novo());
    l.Contas().DefineValor(s("CM_VAL_REAL"), 0.0);
    EXPECT_FALSE(l.Fecha());
    EXPECT_EQ(ultima(), s("O valor deve ser maior que zero"));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(LancCtasFornec_, FecharCarimbaOFornecedorEONumeroAtuaisDaEntrada)
{
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    ASSERT_TRUE(l.LancaParcelas(2, QDate::currentDate(), 1));
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_NR_NF = '4711-A', CM_FOR_NEC = 'OUTRO', CM_COD_FOR = NULL WHERE CM_COD_NF = 10"));
    ASSERT_TRUE(l.Fecha());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 10 AND CM_NUM_NF = '4711-A' "
                        "AND CM_FOR_NEC = 'OUTRO' AND CM_COD_FOR IS NULL"))
                  .toInt(),
              2);
}

TEST_F(LancCtasFornec_, UmFornecedorDeNomeLongoCabeNasContasPeloInicio)
{
    // The entry holds 150 characters of the name; its bills keep the first 100.
    const QString longo = s("AUTOPEÇAS ") + QString(140, QLatin1Char('X'));
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_FOR_NEC = ? WHERE CM_COD_NF = 10"), {longo});
    TLancCtasFornec l(*b.dm, 10);
    ASSERT_TRUE(l.Abre());
    ASSERT_TRUE(l.LancaParcelas(2, QDate::currentDate(), 1));
    TCadastro& c = l.Contas();
    ASSERT_TRUE(c.Novo());
    c.DefineValor(s("CM_VAL_REAL"), 5.00);
    ASSERT_TRUE(c.Salva()) << c.UltimaRecusa().toStdString();
    // The row saved from the grid is edited there too.
    const int k = c.Chave();
    c.DefineValor(s("CM_VAL_REAL"), 7.50);
    ASSERT_TRUE(c.Salva()) << c.UltimaRecusa().toStdString();
    EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_VAL_REAL FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {k}).toDouble() * 100), 750);
    ASSERT_TRUE(l.Fecha());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 10 AND CM_FOR_NEC = ?"), {longo.left(100)}).toInt(), 3);
}

TEST_F(LancCtasFornec_, JanelaLancaUmaParcelaQuandoONumeroNaoServe)
{
    std::unique_ptr<QDialog> janela;
    auto* f = MostraJanela<TFrmLancCtasFornec>(janela, s("TFrmLancCtasFornec"), *b.dm, nullptr, {{"iCodNF", 10}});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), s("ENTRADA DE PRODUTOS - CONTA A PAGAR"));
    EXPECT_EQ(f->EdtTotalEntrada->text(), s("100,00"));
    EXPECT_EQ(f->EdtTotalLancado->text(), s("0,00"));
    struct {
        const char* texto;
        const char* diz;
    } casos[] = {{"abc", ""}, {"0", "O numero de parcelas deve ser maior do que zero"}};
    for (const auto& c : casos) {
        // Each case from an entry with nothing launched yet.
        b.Sql(s("DELETE FROM TAB_CAD_CTA WHERE CM_COD_NF = 10"));
        b.msg.ditas.clear();
        QuandoAbrir<TFrmPagamentoNf>([&](TFrmPagamentoNf* d) {
            d->EdtParcelas->setText(s(c.texto));
            d->BtnLancar->click();
        });
        f->BtnLancarPagamento->click();
        EXPECT_EQ(ultima(), s(c.diz)) << c.texto;
        EXPECT_EQ(linhas(), 1) << c.texto;
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 10 AND CM_PAR_CEL = '1/1' "
                            "AND CM_VAL_REAL = 100"))
                      .toInt(),
                  1)
            << c.texto;
    }
    EXPECT_EQ(f->EdtTotalLancado->text(), s("100,00"));
    EXPECT_EQ(f->EdtDividaRestante->text(), s("0,00"));

    // A second "Lançar pagamento" with the whole total launched writes nothing: the debt stays 0.
    b.msg.ditas.clear();
    QuandoAbrir<TFrmPagamentoNf>([](TFrmPagamentoNf* d) {
        d->EdtParcelas->setText(s("2"));
        d->BtnLancar->click();
    });
    f->BtnLancarPagamento->click();
    EXPECT_EQ(ultima(), s("O total da entrada já foi lançado: não há dívida restante para parcelar."));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(f->EdtDividaRestante->text(), s("0,00"));

    // Closing the dialog without "Lançar" writes nothing.
    QuandoAbrir<TFrmPagamentoNf>([](TFrmPagamentoNf* d) { d->reject(); });
    f->BtnLancarPagamento->click();
    EXPECT_EQ(linhas(), 1);

    // A row inserted below the last and left untouched does not keep the window open.
    ASSERT_TRUE(f->Cadastro().Novo());
    f->reject();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(linhas(), 1);
}

} // namespace
