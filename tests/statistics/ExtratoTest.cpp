// The account statement and the income statement as procedure tables on a real embedded
// database: the statement's rows, signs and five summary lines, one month's final balance as the
// next one's balance brought forward, a transfer on both ends naming the other account, and the
// final balance equal to the movements window's current balance; the DRE's figures for all
// accounts and one; the statement's print through the buffer; both windows from the launcher.
#include "statistics/Extrato.h"
#include "statistics/FrmExtrato.h"

#include "payables/Movimentacoes.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u8EX(const char* t) { return QString::fromUtf8(t); }

constexpr int kA = 800, kB = 801;

void contaEX(TTesteBanco& b, int iCod, int iTipo, int iBco, const QDate& data, double valor, bool bPago = true, const char* parcela = "1/1")
{
    b.Sql(u8EX("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
               "CM_DAT_LANC, CM_VALOR, CM_VALOR_LAN, CM_STA_TUS, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_FOR) "
               "VALUES (?, ?, 800, 800, ?, ?, ?, ?, ?, ?, ?, 'FORNECEDOR', 800)"),
          {iCod, iTipo, iBco, data, bPago ? QVariant(data) : QVariant(QMetaType::fromType<QDate>()), valor, bPago ? valor : 0.0,
           bPago ? u8EX("PAGO") : u8EX("EM ABERTO"), u8EX(parcela)});
}

void preparaEX(TTesteBanco& b)
{
    b.Sql(u8EX("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8EX("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8EX("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO A')"));
    b.Sql(u8EX("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (801, 'BANCO B')"));
    b.Sql(u8EX("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (800, 'IMOBILIARIA LTDA')"));
}

void transfEX(TTesteBanco& b, int iCod, int iOrig, int iDest, const QDate& deb, const QDate& cred, double valor)
{
    b.Sql(u8EX("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_DAT_DEBITO, CM_DAT_CRED, CM_VAL_TRANSF, "
               "CM_TIP_TRANSF) VALUES (?, ?, ?, ?, ?, ?, 'TRANSF')"),
          {iCod, iOrig, iDest, deb, cred, valor});
}

QStringList resumoEX(const TExtrato& e)
{
    QStringList r;
    for (const auto& l : e.Linhas)
        r << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(l.data.isValid() ? l.data.toString(QStringLiteral("dd/MM")) : QString(), l.sDescricao,
                      l.bTemValor ? l.valor.TextoSimples() : QString(), l.saldo.TextoSimples(), l.sTipo);
    return r;
}

} // namespace

TEST(Extrato, RowsSignsSummaryAndTransfers)
{
    TTesteBanco b;
    preparaEX(b);
    contaEX(b, 1, 1, kA, QDate(2026, 2, 20), 500.0);        // before: brought forward
    contaEX(b, 2, 2, kA, QDate(2026, 2, 21), 120.0);        // before
    contaEX(b, 3, 1, kA, QDate(2026, 3, 3), 1000.0);
    contaEX(b, 4, 2, kA, QDate(2026, 3, 5), 300.0, true, "2/3");
    contaEX(b, 5, 3, kA, QDate(2026, 3, 6), 999.0, false);  // open: never
    contaEX(b, 6, 9, kB, QDate(2026, 3, 6), 40.0);          // another account
    transfEX(b, 1, kA, kB, QDate(2026, 3, 10), QDate(2026, 3, 11), 100.0);
    TExtrato e(*b.dm);
    e.iCodBcoCta = kA;
    e.dataIni = QDate(2026, 3, 1);
    e.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(e.Filtra());
    EXPECT_EQ(resumoEX(e), (QStringList{u8EX("28/02|SALDO ANTERIOR||380,00|C"), u8EX("03/03|LOJA|1000,00|1380,00|C"),
                                        u8EX("05/03|LOJA(2/3)|-300,00|1080,00|D"), u8EX("10/03|SAIDA DE VALORES|-100,00|980,00|D"),
                                        u8EX("|SALDO ANTERIOR||380,00|C"), u8EX("|RECEITAS NO PERÍODO||1000,00|C"),
                                        u8EX("|DESPESAS NO PERÍODO||-400,00|D"), u8EX("|BALANÇO NO PERÍODO||600,00|C"),
                                        u8EX("|SALDO FINAL||980,00|C")}))
        << resumoEX(e).join(u'\n').toStdString();
    // Each end of the transfer names the other account.
    EXPECT_EQ(e.Linhas.at(3).sOrigDest, u8EX("BANCO B"));
    EXPECT_EQ(e.Linhas.at(1).sOrigDest, u8EX("IMOBILIARIA LTDA"));
    TExtrato eb(*b.dm);
    eb.iCodBcoCta = kB;
    eb.dataIni = QDate(2026, 3, 1);
    eb.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(eb.Filtra());
    ASSERT_EQ(eb.Linhas.size(), 8);
    EXPECT_EQ(eb.Linhas.at(2).data, QDate(2026, 3, 11));
    EXPECT_EQ(eb.Linhas.at(2).valor.Centavos(), 10000);
    EXPECT_EQ(eb.Linhas.at(2).sOrigDest, u8EX("BANCO A"));

    // One month's final balance is the next one's balance brought forward.
    const TCentavos marco = e.SaldoFinal();
    e.AvancaMes(1);
    ASSERT_TRUE(e.Filtra());
    EXPECT_EQ(e.Linhas.first().saldo, marco);
    EXPECT_EQ(e.Linhas.first().data, QDate(2026, 3, 31));
    // A period without movement: brought forward and the five lines, nothing in between.
    EXPECT_EQ(e.Linhas.size(), 6);
    EXPECT_EQ(e.SaldoFinal(), marco);
    // Up to today the final balance is the movements window's current balance of the account.
    e.dataIni = QDate(2026, 1, 1);
    e.dataFim = b.dm->DataServidor();
    ASSERT_TRUE(e.Filtra());
    TMovimentacoes m(*b.dm);
    m.iCodBcoCta = kA;
    m.dataIni = e.dataIni;
    m.dataFim = e.dataFim;
    m.Carrega(true);
    EXPECT_EQ(e.SaldoFinal(), m.totais.atual);
    // A wrong period is told.
    e.dataIni = e.dataFim.addDays(1);
    EXPECT_FALSE(e.Filtra());
    EXPECT_EQ(b.msg.ditas.last().texto, u8EX("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
}

// The balance brought forward is the final balance of a statement of every day before: entries of
// several kinds and categories, and ones whose description or category is gone (which no
// statement lists), give the same figure both ways.
TEST(Extrato, BroughtForwardIsTheFinalBalanceOfEverythingBefore)
{
    TTesteBanco b;
    preparaEX(b);
    b.Sql(u8EX("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (801, 1, 'VENDAS')"));
    contaEX(b, 1, 1, kA, QDate(2025, 11, 3), 700.0);
    contaEX(b, 2, 9, kA, QDate(2025, 12, 4), 55.5);
    contaEX(b, 3, 3, kA, QDate(2026, 1, 5), 80.25);
    contaEX(b, 4, 10, kA, QDate(2026, 2, 6), 19.99);
    contaEX(b, 5, 2, kA, QDate(2026, 2, 7), 300.0);
    contaEX(b, 6, 1, kA, QDate(2026, 2, 8), 1234.0);
    contaEX(b, 7, 2, kA, QDate(2026, 2, 9), 111.0);
    b.Sql(u8EX("UPDATE TAB_CONTAS SET CM_COD_CATEG_CTA = 801 WHERE CM_COD_CONTA = 2"));
    b.Sql(u8EX("UPDATE TAB_CONTAS SET CM_COD_DESCR_CTA = 999 WHERE CM_COD_CONTA = 6")); // its description is gone
    b.Sql(u8EX("UPDATE TAB_CONTAS SET CM_COD_CATEG_CTA = 998 WHERE CM_COD_CONTA = 7"));  // its category is gone
    transfEX(b, 1, kB, kA, QDate(2026, 1, 9), QDate(2026, 1, 10), 45.0);
    TExtrato antes(*b.dm);
    antes.iCodBcoCta = kA;
    antes.dataIni = QDate(2000, 1, 1);
    antes.dataFim = QDate(2026, 2, 28);
    ASSERT_TRUE(antes.Filtra());
    EXPECT_EQ(antes.Linhas.first().saldo.Centavos(), 0);
    EXPECT_EQ(antes.SaldoFinal().Centavos(), 70000 + 5550 - 8025 - 1999 - 30000 + 4500);
    TExtrato marco(*b.dm);
    marco.iCodBcoCta = kA;
    marco.dataIni = QDate(2026, 3, 1);
    marco.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(marco.Filtra());
    EXPECT_EQ(marco.Linhas.first().saldo, antes.SaldoFinal());
}

// A settled entry with no value counts as 0: the balances after it and the summary lines stay
// filled and right.
TEST(Extrato, ASettledEntryWithNoValueKeepsTheBalances)
{
    TTesteBanco b;
    preparaEX(b);
    contaEX(b, 1, 1, kA, QDate(2026, 3, 2), 1000.0);
    contaEX(b, 2, 2, kA, QDate(2026, 3, 3), 0.0);
    contaEX(b, 3, 2, kA, QDate(2026, 3, 4), 250.0);
    contaEX(b, 4, 1, kA, QDate(2026, 3, 5), 0.0);
    b.Sql(u8EX("UPDATE TAB_CONTAS SET CM_VALOR_LAN = NULL WHERE CM_COD_CONTA IN (2, 4)"));
    TExtrato e(*b.dm);
    e.iCodBcoCta = kA;
    e.dataIni = QDate(2026, 3, 1);
    e.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(e.Filtra());
    EXPECT_EQ(resumoEX(e), (QStringList{u8EX("28/02|SALDO ANTERIOR||0,00|C"), u8EX("02/03|LOJA|1000,00|1000,00|C"),
                                        u8EX("03/03|LOJA||1000,00|D"), u8EX("04/03|LOJA|-250,00|750,00|D"),
                                        u8EX("05/03|LOJA||750,00|C"), u8EX("|SALDO ANTERIOR||0,00|C"),
                                        u8EX("|RECEITAS NO PERÍODO||1000,00|C"), u8EX("|DESPESAS NO PERÍODO||-250,00|D"),
                                        u8EX("|BALANÇO NO PERÍODO||750,00|C"), u8EX("|SALDO FINAL||750,00|C")}))
        << resumoEX(e).join(u'\n').toStdString();
    EXPECT_EQ(e.SaldoFinal().Centavos(), 75000);
}

TEST(Extrato, PrintThroughTheBuffer)
{
    TTesteBanco b;
    preparaEX(b);
    contaEX(b, 3, 1, kA, QDate(2026, 3, 3), 1000.0);
    TExtrato e(*b.dm);
    e.iCodBcoCta = kA;
    e.dataIni = QDate(2026, 3, 1);
    e.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(e.Filtra());
    const auto linhas = e.LinhasImpressao();
    ASSERT_EQ(linhas.size(), e.Linhas.size());
    EXPECT_EQ(linhas.at(0).textos.value(1), u8EX("SALDO ANTERIOR"));
    EXPECT_EQ(linhas.at(0).marcas.value(1), u8EX("S"));
    EXPECT_EQ(linhas.at(1).textos.value(1), u8EX("ALUGUEL>LOJA - FOR>IMOBILIARIA LTDA"));
    EXPECT_EQ(linhas.at(1).marcas.value(1), QString());
    EXPECT_EQ(linhas.last().textos.value(2), u8EX("0,00"));
    QTemporaryDir pasta;
    const QString base = pasta.filePath(u8EX("extrato"));
    QString erro;
    ASSERT_TRUE(e.Imprimir(u8EX("BANCO A"), erro, base)) << erro.toStdString();
    const QString texto = TextoPdf(base + u8EX(".PDF")).simplified();
    for (const char* esperado : {"EXTRATO FINANCEIRO", "BANCO A", "01/03/2026", "SALDO FINAL", "1.000,00", "ALUGUEL>LOJA"})
        EXPECT_TRUE(texto.contains(u8EX(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(b.Valor(u8EX("SELECT COUNT(*) FROM TAB_IMP_FLUXO")).toInt(), 0);
}

TEST(DRE, FiguresOfAMonthForAllAccountsAndOne)
{
    TTesteBanco b;
    preparaEX(b);
    contaEX(b, 1, 1, kA, QDate(2026, 3, 2), 10000.0);
    contaEX(b, 2, 5, kA, QDate(2026, 3, 3), 800.0);
    contaEX(b, 3, 3, kA, QDate(2026, 3, 4), 3000.0);
    contaEX(b, 4, 2, kA, QDate(2026, 3, 5), 2000.0, false); // open, due in March: counts by its due date
    contaEX(b, 5, 4, kA, QDate(2026, 3, 6), 2500.0);
    contaEX(b, 6, 9, kA, QDate(2026, 3, 6), 777.0);         // other income: no part
    contaEX(b, 7, 1, kB, QDate(2026, 3, 7), 50.0);
    transfEX(b, 1, kB, kA, QDate(2026, 3, 8), QDate(2026, 3, 8), 100.0);
    TDRE d(*b.dm);
    d.sAno = u8EX("2026");
    d.iMes = 3;
    const auto linhas = [&d] {
        QStringList r;
        for (const auto& l : d.Linhas)
            r << l.sDescricao + u'|' + l.valor.Texto() + u'|' + l.sTipo;
        return r;
    };
    d.iCodBcoCta = kA;
    ASSERT_TRUE(d.Filtra());
    EXPECT_EQ(linhas(), (QStringList{u8EX("RECEITA BRUTA|10.100,00|C"), u8EX("TRIBUTOS|-800,00|D"), u8EX("LUCRO BRUTO|9.300,00|C"),
                                     u8EX("TOTAL DE DESPESAS VARIÁVEIS|3.000,00|D"), u8EX("LUCRO OPERACIONAL|6.300,00|C"),
                                     u8EX("TOTAL DE DESPESAS FIXAS|2.000,00|D"), u8EX("GASTO COM PESSOAL|2.500,00|D"),
                                     u8EX("LUCRO LÍQUIDO NO PERÍODO|1.800,00|C")}));
    // All accounts: B's income counts, transfers do not.
    d.iCodBcoCta = -1;
    ASSERT_TRUE(d.Filtra());
    EXPECT_EQ(linhas().first(), u8EX("RECEITA BRUTA|10.050,00|C"));
    EXPECT_EQ(linhas().last(), u8EX("LUCRO LÍQUIDO NO PERÍODO|1.750,00|C"));
    // Account B alone: its income in, its transfer out among the variable expenses; a loss.
    d.iCodBcoCta = kB;
    ASSERT_TRUE(d.Filtra());
    EXPECT_EQ(linhas().at(3), u8EX("TOTAL DE DESPESAS VARIÁVEIS|100,00|D"));
    EXPECT_EQ(linhas().last(), u8EX("PREJUÍZO LÍQUIDO NO PERÍODO|-50,00|D"));
    // A month without entries: eight lines of zeros.
    d.iCodBcoCta = -1;
    d.iMes = 1;
    ASSERT_TRUE(d.Filtra());
    ASSERT_EQ(d.Linhas.size(), 8);
    EXPECT_EQ(linhas().at(2), u8EX("LUCRO BRUTO|0,00|C"));
    EXPECT_EQ(linhas().last(), u8EX("LUCRO LÍQUIDO NO PERÍODO|0,00|C"));
    // The year: fewer than four digits takes this year after the notice.
    d.sAno = u8EX("26");
    ASSERT_TRUE(d.Filtra());
    EXPECT_EQ(d.sAno, QString::number(b.dm->DataServidor().year()));
    EXPECT_EQ(b.msg.ditas.last().texto, u8EX("Informe o ano com 4 digitos."));
    d.sAno = u8EX("20x6");
    EXPECT_FALSE(d.Filtra());
    EXPECT_EQ(b.msg.ditas.last().texto, u8EX("Ano: Valor incorreto."));
}

TEST(FrmExtrato, BothWindowsFromTheLauncher)
{
    TTesteBanco b;
    preparaEX(b);
    const QDate hoje = b.dm->DataServidor();
    contaEX(b, 1, 1, kA, QDate(hoje.year(), hoje.month(), 1), 250.0);
    ASSERT_TRUE(Janelas::Existe(u8EX("TFrmExtrato")));
    ASSERT_TRUE(Janelas::Existe(u8EX("TFrmDRE")));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmExtrato>(j, u8EX("TFrmExtrato"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblBcoCta->text(), u8EX("BANCO A")); // the first account by name
    ASSERT_EQ(w->DbGridFluxo->rowCount(), 7);
    EXPECT_EQ(w->DbGridFluxo->item(6, 3)->text(), u8EX("SALDO FINAL"));
    EXPECT_EQ(w->DbGridFluxo->item(6, 5)->text(), u8EX("250,00"));
    std::unique_ptr<QDialog> k;
    auto* dre = MostraJanela<TFrmDRE>(k, u8EX("TFrmDRE"), *b.dm);
    ASSERT_NE(dre, nullptr);
    ASSERT_EQ(dre->DbGridFluxo->rowCount(), 8);
    EXPECT_EQ(dre->DbGridFluxo->item(0, 1)->text(), u8EX("250,00"));
}
