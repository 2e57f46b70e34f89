// The income and expense report on a real embedded database: a table of filter cases over one
// fixture (its total always the sum of its rows), the value boxes' notices, the order, opening an
// entry, the window from the launcher, and the PDF read back with pdftotext.
#include "statistics/FrmRelatContas.h"
#include "statistics/RelatContas.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lists, totals and labels the entries of TAB_CONTAS through TRelatContas, then drives the same
// report through its window. Each test starts from a new TTesteBanco, fills it with preparaRC,
// sets the filter fields on the report, calls Filtra and reads back the rows and totals. The
// expected keys and sums are all worked out from the six entries of preparaRC, so changing one of
// those entries changes the expectations throughout. Amounts are compared in cents, as integers.
QString u8RC(const char* t) { return QString::fromUtf8(t); }

// The keys are fixed numbers, so this runs once on each new database. Category and description 800
// belong to kind 2, an expense, and 801 to kind 1, an income; the entries below have to keep these
// pairs for the category and description checks to hold.
void preparaRC(TTesteBanco& b)
{
    b.Sql(u8RC("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8RC("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (801, 1, 'SERVIÇOS')"));
    b.Sql(u8RC("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8RC("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (801, 'MÃO DE OBRA', 1, 801)"));
    b.Sql(u8RC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO A')"));
    // Two customers share one name on purpose. Only the code tells them apart, so a filter that
    // went by name would list entries 3 and 4 where the case for customer 801 expects entry 4
    // alone.
    b.Sql(u8RC("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (800, 'JOSÉ DA SILVA')"));
    b.Sql(u8RC("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (801, 'JOSÉ DA SILVA', '529.982.247-25')"));
    // Every entry goes to bank 800 with payment means 1, which is why the "DINHEIRO" case lists
    // all the March entries. A positive iCli makes the origin "CLIENTE"; the -1 of the others
    // gives "OUTRO".
    const auto conta = [&b](int iCod, int iTipo, int iDescr, int iCateg, const QDate& venc, double valor, const char* status, const QVariant& lanc,
                            double valorLan, const char* parcela, int iCli, const char* doc) {
        b.Sql(u8RC("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
                   "CM_VALOR, CM_STA_TUS, CM_DAT_LANC, CM_VALOR_LAN, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_CLI, CM_NUM_DOC, CM_COD_MEIO_PGT) "
                   "VALUES (?, ?, ?, ?, 800, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
              {iCod, iTipo, iDescr, iCateg, venc, valor, u8RC(status), lanc, valorLan, u8RC(parcela),
               iCli > 0 ? u8RC("CLIENTE") : u8RC("OUTRO"), iCli, u8RC(doc)});
    };
    // An open entry has a typed null as its settlement date and counts by its due date, while a
    // settled one counts by the settlement date. The default order follows from that: entry 1 on
    // the 5th, 3 on the 11th, 4 on the 12th, 5 on the 15th and 2 on the 20th.
    conta(1, 2, 800, 800, QDate(2026, 3, 5), 300.0, "EM ABERTO", QVariant(QMetaType::fromType<QDate>()), 0, "2/3", -1, "NF 123");
    // Due at 100,00 but settled at 110,00: the totals take the settled amount, hence the 11000 in
    // the sums below.
    conta(2, 2, 800, 800, QDate(2026, 3, 1), 100.0, "PAGO", QDate(2026, 3, 20), 110.0, "1/1", -1, "");
    conta(3, 1, 801, 801, QDate(2026, 3, 10), 50.0, "PAGO", QDate(2026, 3, 11), 50.0, "1/1", 800, "");
    conta(4, 1, 801, 801, QDate(2026, 3, 12), 70.0, "EM ABERTO", QVariant(QMetaType::fromType<QDate>()), 0, "1/1", 801, "REC 9");
    conta(5, 6, 800, 800, QDate(2026, 3, 15), 20.0, "PAGO", QDate(2026, 3, 15), 20.0, "1/1", -1, "");  // a transfer entry
    // Neither its due date nor its settlement date is in March, so it appears only when the period
    // is switched off, and then last.
    conta(6, 2, 800, 800, QDate(2026, 2, 25), 40.0, "PAGO", QDate(2026, 4, 2), 40.0, "1/1", -1, "");    // settled in April
}

qint64 somaRC(const TRelatContas& r)
{
    // Adding whole cents keeps the sum exact, so it can be compared for equality with the report's
    // own total.
    qint64 t = 0;
    for (const auto& l : r.Linhas)
        t += l.valor.Centavos();
    return t;
}

} // namespace

TEST(RelatContas, FiltersTotalsAndOrder)
{
    TTesteBanco b;
    preparaRC(b);
    const struct {
        const char* nome;
        std::function<void(TRelatContas&)> filtro;
        // The keys are compared as a list, so a case checks the order of the rows as well as which
        // ones were chosen.
        QList<int> chaves;
        qint64 total;
    } casos[] = {
        {"all kinds, transfers too", [](TRelatContas&) {}, {1, 3, 4, 5, 2}, 30000 + 11000 + 5000 + 7000 + 2000},
        {"TODAS ENTRADAS", [](TRelatContas& x) { x.iPosTipo = 8; }, {3, 4}, 12000},
        {"TODAS SAIDAS", [](TRelatContas& x) { x.iPosTipo = 9; }, {1, 2}, 41000},
        {"settled", [](TRelatContas& x) { x.sSituacao = QStringLiteral("PAGO"); }, {3, 5, 2}, 18000},
        {"from 60,00", [](TRelatContas& x) { x.sValorDe = QStringLiteral("60"); }, {1, 4, 2}, 48000},
        {"up to 1.000,00 from 60", [](TRelatContas& x) { x.sValorDe = QStringLiteral("60"); x.sValorAte = QStringLiteral("1.000,00"); },
         {1, 4, 2}, 48000},
        {"document", [](TRelatContas& x) { x.sDocumento = QStringLiteral("123"); }, {1}, 30000},
        {"one customer of two with one name", [](TRelatContas& x) { x.sTipoOrigDest = QStringLiteral("CLIENTE"); x.iCodOrigDest = 801; }, {4}, 7000},
        {"customers", [](TRelatContas& x) { x.sTipoOrigDest = QStringLiteral("CLIENTE"); }, {3, 4}, 12000},
        {"category with its accent", [](TRelatContas& x) { x.iPosTipo = 1; x.sCategoria = QString::fromUtf8("SERVIÇOS"); }, {3, 4}, 12000},
        {"payment means", [](TRelatContas& x) { x.sMeioPgt = QStringLiteral("DINHEIRO"); }, {1, 3, 4, 5, 2}, 55000},
        {"no period", [](TRelatContas& x) { x.bSemPeriodo = true; }, {1, 3, 4, 5, 2, 6}, 59000},
    };
    for (const auto& k : casos) {
        // A new report for each case keeps one case's filter from reaching the next. The March
        // period is set before the case's own function runs, so that function can still override
        // it, as "no period" does.
        TRelatContas r(*b.dm);
        r.dataIni = QDate(2026, 3, 1);
        r.dataFim = QDate(2026, 3, 31);
        k.filtro(r);
        r.Filtra();
        QList<int> chaves;
        for (const auto& l : r.Linhas)
            chaves << l.iCodCta;
        EXPECT_EQ(chaves, k.chaves) << k.nome;
        EXPECT_EQ(r.total.Centavos(), k.total) << k.nome;
        EXPECT_EQ(r.total.Centavos(), somaRC(r)) << k.nome;
        // The two sides are added up again from the rows, independently of the report. In the
        // first case entries 3 and 4 give 12000 and entries 1 and 2 give 41000; the total of 55000
        // is 2000 higher because transfer 5 is listed but falls on neither side.
        qint64 entradas = 0, saidas = 0;
        for (const auto& l : r.Linhas) {
            // Kinds 1 and 9 are income, 2 to 5 and 10 are expenses. Kind 6, the transfer, matches
            // neither branch. The income test has to come first, since 1 is also below 6.
            if (l.iCodTipo == 1 || l.iCodTipo == 9)
                entradas += l.valor.Centavos();
            else if (l.iCodTipo < 6 || l.iCodTipo == 10)
                saidas += l.valor.Centavos();
        }
        EXPECT_EQ(r.entradas.Centavos(), entradas) << k.nome;
        EXPECT_EQ(r.saidas.Centavos(), saidas) << k.nome;
        EXPECT_EQ(r.Saldo().Centavos(), entradas - saidas) << k.nome;
    }
    {
        // Incomes of 120,00 and expenses of 410,00 listed with a transfer of 20,00: the balance
        // is what is left, the transfer is neither.
        TRelatContas r(*b.dm);
        r.dataIni = QDate(2026, 3, 1);
        r.dataFim = QDate(2026, 3, 31);
        r.Filtra();
        EXPECT_EQ(r.entradas.Centavos(), 12000);
        EXPECT_EQ(r.saidas.Centavos(), 41000);
        EXPECT_EQ(r.Saldo().Centavos(), -29000);
    }
    TRelatContas r(*b.dm);
    r.dataIni = QDate(2026, 3, 1);
    r.dataFim = QDate(2026, 3, 31);
    r.Filtra();
    // Row 0 is entry 1, whose instalment "2/3" is put in front of its description.
    EXPECT_EQ(r.Linhas.at(0).sDescricao, u8RC("(2/3)LOJA"));
    EXPECT_EQ(r.Linhas.at(0).sTipoCta, u8RC("DESP. FIXAS"));
    EXPECT_EQ(r.Linhas.at(1).sOrigDest, u8RC("JOSÉ DA SILVA"));
    EXPECT_EQ(r.Linhas.at(3).sTipoCta, QString()); // a transfer entry has no kind text
    // A column the report can't sort by returns false and leaves the earlier choice in place:
    // after the refused "HISTORICO" the list still runs by value, from entry 5 at 20,00 to entry 1
    // at 300,00.
    ASSERT_TRUE(r.OrdenaPor(u8RC("VALOR")));
    EXPECT_FALSE(r.OrdenaPor(u8RC("HISTORICO")));
    r.Filtra();
    EXPECT_EQ(r.Linhas.first().iCodCta, 5);
    EXPECT_EQ(r.Linhas.last().iCodCta, 1);
    EXPECT_EQ(TRelatContas::CodigosTipo(9), (QList<int>{2, 3, 4, 5, 10}));
    // Position 8 stands for all incomes together rather than one kind, so no single kind's
    // categories are offered, only "TODAS".
    r.iPosTipo = 8;
    EXPECT_EQ(r.Categorias(), QStringList{u8RC("TODAS")});
    r.iPosTipo = 1;
    const QStringList categorias = r.Categorias(); // the kind's categories by name, the seeds among them
    EXPECT_EQ(categorias.value(0), u8RC("TODAS"));
    EXPECT_TRUE(categorias.contains(u8RC("SERVIÇOS")));
    EXPECT_FALSE(categorias.contains(u8RC("ALUGUEL")));
    // The descriptions narrow with the chosen category: "LOJA" belongs to category 800 and stays
    // out.
    r.sCategoria = u8RC("SERVIÇOS");
    EXPECT_EQ(r.Descricoes(), (QStringList{u8RC("TODAS"), u8RC("MÃO DE OBRA")}));
}

TEST(RelatContas, ValueBoxesOpeningAndHeader)
{
    TTesteBanco b;
    preparaRC(b);
    TRelatContas r(*b.dm);
    r.dataIni = QDate(2026, 3, 1);
    r.dataFim = QDate(2026, 3, 31);
    // Text that is not a number raises the notice and puts the box back to 0,00. The empty upper
    // box also becomes 0,00, but without a notice.
    r.sValorDe = u8RC("abc");
    r.sValorAte = QString();
    r.Filtra();
    EXPECT_EQ(b.msg.Textos(), QStringList{u8RC("O VALOR R$ \"DE\" está incorreto.")});
    EXPECT_EQ(r.sValorDe, u8RC("0,00"));
    EXPECT_EQ(r.sValorAte, u8RC("0,00"));
    // The notices pile up in the list, so it is emptied to let the next comparison see only what
    // the second Filtra says.
    b.msg.ditas.clear();
    // The dot separates thousands, so this reads as 1500 and not 1.5. An upper limit of 100 is
    // below it and goes back to 0,00, which counts as no upper limit: the caption then says only
    // "A partir de".
    r.sValorDe = u8RC("1.500");
    r.sValorAte = u8RC("100");
    r.Filtra();
    EXPECT_EQ(b.msg.Textos(), QStringList{u8RC("O VALOR R$ \"ATÉ\" não pode ser menor que o \"DE\".")});
    EXPECT_EQ(r.sValorDe, u8RC("1.500,00"));
    EXPECT_EQ(r.sValorAte, u8RC("0,00"));
    EXPECT_EQ(r.Valores(), u8RC("A partir de 1.500,00"));
    r.sValorAte = u8RC("2.000,00");
    EXPECT_EQ(r.Valores(), u8RC("De 1.500,00 até 2.000,00"));
    EXPECT_EQ(r.Periodo(), u8RC("01/03/2026 até 31/03/2026"));
    r.bSemPeriodo = true;
    EXPECT_EQ(r.Periodo(), u8RC("SEM FILTRO"));
    r.sTipoOrigDest = u8RC("CLIENTE");
    // The caption gets the customer's name from the code, as only the code is set here.
    r.iCodOrigDest = 800;
    EXPECT_EQ(r.OrigDest(), u8RC("CLIENTE /JOSÉ DA SILVA"));

    // Opening: a customer's receipt or an opening balance belongs to its window.
    TRelatContas r2(*b.dm);
    // A second report is needed because the first still carries its value limits, its customer and
    // the period switched off.
    r2.dataIni = QDate(2026, 3, 1);
    r2.dataFim = QDate(2026, 3, 31);
    // These updates come before Filtra, so the rows are read with them in place. Entry 3, on row
    // 1, now refers to a payment and may not be opened here; entry 1, on row 0, refers to a
    // CM_COD_NF and still opens as an expense, but with bSemLancarNovo set.
    b.Sql(u8RC("UPDATE TAB_CONTAS SET CM_COD_PGT = 5 WHERE CM_COD_CONTA = 3"));
    b.Sql(u8RC("UPDATE TAB_CONTAS SET CM_COD_NF = 5 WHERE CM_COD_CONTA = 1"));
    r2.Filtra();
    auto a = r2.AbreLinha(1);
    EXPECT_EQ(a.sAviso, u8RC("Esse lançamento só pode ser alterado na janela de pagamento da FATURA."));
    a = r2.AbreLinha(0);
    EXPECT_EQ(a.sClasse, u8RC("TFrmDespesa"));
    EXPECT_EQ(a.sTitulo, u8RC("SAÍDA"));
    EXPECT_TRUE(a.bSemLancarNovo);
    // Row 2 is entry 4, an income with no payment code, so it opens in the ordinary income window.
    a = r2.AbreLinha(2);
    EXPECT_EQ(a.sClasse, u8RC("TFrmReceita"));
}

// The window from the launcher opens on the server's month; its PDF carries the header, the rows
// and the total, and leaves the detail columns out.
TEST(FrmRelatContas, TheWindowListsAndWritesThePdf)
{
    TTesteBanco b;
    preparaRC(b);
    // The date comes from the server because the window takes its opening month from there; the
    // local clock could be in another month.
    const QDate hoje = b.dm->DataServidor();
    // Both dates move to today, so entries 1 and 3 fall in the opening month whichever date counts
    // for them. They add up to 300,00 + 50,00 = 350,00.
    b.Sql(u8RC("UPDATE TAB_CONTAS SET CM_DAT_VENC = ?, CM_DAT_LANC = ? WHERE CM_COD_CONTA IN (1, 3)"), {hoje, hoje});
    // This text serves as a marker: finding it in the PDF would mean that a detail column was
    // printed.
    b.Sql(u8RC("UPDATE TAB_CONTAS SET CM_HISTORICO = 'SO NO DETALHE' WHERE CM_COD_CONTA = 1"));
    ASSERT_TRUE(Janelas::Existe(u8RC("TFrmRelatContas")));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmRelatContas>(j, u8RC("TFrmRelatContas"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8RC("RELATÓRIO DE ENTRADAS & SAÍDAS"));
    ASSERT_EQ(w->DbGridContas->rowCount(), 2);
    EXPECT_EQ(w->lblTotal->text(), u8RC("350,00"));
    QTemporaryDir pasta;
    const QString base = pasta.filePath(u8RC("relatcontas"));
    // The box is ticked to show that even then the detail text stays out of the PDF.
    w->chkIncDet->setChecked(true);
    // The path is given without an extension and the file is looked for with ".PDF" in capitals,
    // which matters where file names are case-sensitive.
    w->PdfClick(base);
    ASSERT_TRUE(QFile::exists(base + u8RC(".PDF"))) << b.msg.Textos().join(u'\n').toStdString();
    // Runs of spaces and line breaks become single spaces, so the search doesn't depend on how the
    // page layout spaces the words.
    const QString texto = TextoPdf(base + u8RC(".PDF")).simplified();
    for (const char* esperado : {"RELATÓRIO DE CONTAS", "(2/3)LOJA", "300,00", "50,00", "350,00", "TODOS", "BANCO A"})
        EXPECT_TRUE(texto.contains(u8RC(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u8RC("SO NO DETALHE")));
}
