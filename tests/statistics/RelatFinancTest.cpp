// The custom finance reports on a real embedded database: a definition's items and the refusals
// of its three windows (repeats, a whole kind or category covering parts, a name used already in
// any case), the triggers that take items with their definition or category; the run over the
// settled entries of a period and account, its print lines with category and kind subtotals and
// final totals, an empty definition, and the print buffer emptied after each print and private
// to each of two stations printing at once.
#include "statistics/NovoRelatFinanc.h"
#include "statistics/RelatFinanc.h"
#include "statistics/FrmRelatFinanc.h"

#include "context/DMPrincipal.h"
#include "payables/ImpFluxo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <QTemporaryDir>

#include <atomic>
#include <latch>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so accented expectations such as "já foi incluído" match the
// program's messages only while the literals keep their UTF-8 bytes.
QString u8RF(const char* t) { return QString::fromUtf8(t); }

// These share the values 900 and 901 with the category keys below, but they go into TAB_CAD_BCO
// and the account column, so the two sets don't meet.
constexpr int kBcoA = 900, kBcoB = 901;
// Categories and descriptions of the fixture: (key, kind, name).
constexpr int kVendas = 900, kServicos = 901, kAluguel = 902, kLuz = 903, kOutrasRec = 904, kOutrasDesp = 905, kServicosDesp = 906;

// Stores the categories, descriptions and two accounts that the tests choose from. It inserts no
// kinds: those must already be in the test database. Each GERAL description takes the key of its
// category, so a constant such as kServicos can be passed both as category and as description.
void preparaRF(TTesteBanco& b)
{
    // SERVICOS exists under kinds 1 and 3 and DIVERSAS under 9 and 10, so a selection or subtotal
    // that matched by name alone would mix income with expenses.
    const struct {
        int iCod, iTipo;
        const char* nome;
    } categ[] = {{kVendas, 1, "VENDAS"},     {kServicos, 1, "SERVICOS"},     {kAluguel, 2, "ALUGUEL"},
                 {kLuz, 2, "LUZ"},           {kOutrasRec, 9, "DIVERSAS"},    {kOutrasDesp, 10, "DIVERSAS"},
                 {kServicosDesp, 3, "SERVICOS"}};
    for (const auto& c : categ) {
        b.Sql(u8RF("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (?, ?, ?)"), {c.iCod, c.iTipo, u8RF(c.nome)});
        // One description per category, named alike across categories on purpose.
        b.Sql(u8RF("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (?, 'GERAL', ?, ?)"),
              {c.iCod, c.iTipo, c.iCod});
    }
    // A second description for VENDAS, and the only one whose key differs from its category's. It
    // lets a test pick part of a category and see two lines under one subtotal.
    b.Sql(u8RF("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (910, 'PECAS', 1, ?)"),
          {kVendas});
    b.Sql(u8RF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (?, 'BANCO A')"), {kBcoA});
    b.Sql(u8RF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (?, 'BANCO B')"), {kBcoB});
}

// Stores one entry. A settled one gets the same date in CM_DAT_VENC and CM_DAT_LANC and its full
// value in CM_VALOR_LAN; an open one gets a null CM_DAT_LANC, a zero CM_VALOR_LAN and the status
// EM ABERTO.
void contaRF(TTesteBanco& b, int iCod, int iTipo, int iCateg, int iDescr, int iBco, const QDate& data, double valor, bool bPago = true)
{
    // The columns name the description before the category, the reverse of this function's
    // parameters, so the bound list has iDescr ahead of iCateg. Swapping them would go unnoticed
    // for GERAL, whose two keys are equal, and show only with 910.
    b.Sql(u8RF("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
               "CM_DAT_LANC, CM_VALOR, CM_VALOR_LAN, CM_STA_TUS, CM_PARCELA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1/2')"),
          {iCod, iTipo, iDescr, iCateg, iBco, data, bPago ? QVariant(data) : QVariant(QMetaType::fromType<QDate>()), valor, bPago ? valor : 0.0,
           bPago ? u8RF("PAGO") : u8RF("EM ABERTO")});
}

// Counts the stored rows instead of reading Itens, so it also sees what a trigger or Salvar
// changed without a call to LeItens.
int itensRF(TTesteBanco& b, int iCodRelat)
{
    return b.Valor(u8RF("SELECT COUNT(*) FROM TAB_CONTAS_RELAT WHERE CM_COD_RELAT = ?"), {iCodRelat}).toInt();
}

// Flattens each print line to its texts joined by '|', a '#', then its marks joined the same way.
// Empty cells keep their separators, so a value in the wrong column fails too: a blank line of
// four texts and four marks reads "|||#||N|N".
QStringList textosRF(const QList<TImpFluxo::TLinha>& linhas)
{
    QStringList r;
    for (const auto& l : linhas)
        r << (l.textos.join(u'|') + u'#' + l.marcas.join(u'|'));
    return r;
}

// One definition is built up and taken down step by step, so each count depends on the calls
// before it. Notices are read with ditas.last(), so each check has to come right after the call
// that speaks.
TEST(NovoRelatFinanc, ItemsRepeatsAndTheirNotices)
{
    TTesteBanco b;
    preparaRF(b);
    TNovoRelatFinanc n(*b.dm, -1);
    ASSERT_GT(n.iCodRelat, 0);
    // The new definition is stored at once, nameless.
    EXPECT_TRUE(b.Valor(u8RF("SELECT CM_NOME FROM TAB_RELAT_FIN WHERE CM_COD_RELAT = ?"), {n.iCodRelat}).isNull());
    EXPECT_EQ(n.Tipos().size(), 7);

    EXPECT_TRUE(n.IncluiTipo(2));
    EXPECT_FALSE(n.IncluiTipo(2));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Esse TIPO já foi incluído."));
    // Kind 2 is in the definition whole, so its parts are refused; kind 1 has nothing in it yet
    // and may still be added in parts.
    EXPECT_FALSE(n.PodeIncluirPartes(2));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(u8RF("Esse TIPO de conta já foi incluído no relatório.")));
    EXPECT_TRUE(n.PodeIncluirPartes(1));

    // Kind 1 has VENDAS and SERVICOS; the lower-case fragment finds just the first, so the search
    // ignores case.
    EXPECT_EQ(n.Categorias(1, u8RF("vend")).size(), 1);
    // The same category marked twice is added once.
    EXPECT_EQ(n.AdicionaCategorias(1, {kVendas, kVendas}), 1);
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("1 Categorias adicionadas.\n1 Categorias Não adicionadas (repetidas)."));

    // The category-and-description window's refusals, in their order.
    const struct {
        int iCateg, iDescr;
        const char* aviso;
    } casos[] = {
        {kServicos, 0, "Necessário selecionar uma DESCRIÇÃO."},
        {0, kServicos, "Necessário selecionar uma CATEGORIA."},
        {kServicos, kVendas, "Necessário selecionar a descrição novamente."},
        {kVendas, 910, "Essa CATEGORIA já foi incluída no relatório."},
    };
    // Zero stands for nothing chosen. In the third case description 900 belongs to VENDAS, not to
    // SERVICOS, so the pair doesn't fit; in the fourth VENDAS is already in whole, which covers
    // its description 910.
    for (const auto& c : casos) {
        EXPECT_FALSE(n.SelecionaCategDescr(1, c.iCateg, c.iDescr)) << c.aviso;
        EXPECT_EQ(b.msg.ditas.last().texto, u8RF(c.aviso));
    }
    EXPECT_TRUE(n.SelecionaCategDescr(1, kServicos, kServicos));
    EXPECT_FALSE(n.SelecionaCategDescr(1, kServicos, kServicos));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Essa CATEGORIA + DESCRIÇÃO já foi incluída no relatório."));
    // The three are kind 2 whole, VENDAS whole and SERVICOS with its GERAL; none of the refused
    // calls left a row.
    EXPECT_EQ(itensRF(b, n.iCodRelat), 3);

    // Itens doesn't follow the order of adding: kind 2 went in first but comes last. A whole kind
    // shows TODAS as its category, a whole category shows TODAS as its description.
    ASSERT_EQ(n.Itens.size(), 3);
    EXPECT_EQ(n.Itens.at(0).sCategoria, u8RF("VENDAS"));
    EXPECT_EQ(n.Itens.at(0).sDescricao, u8RF("TODAS"));
    EXPECT_EQ(n.Itens.at(2).sCategoria, u8RF("TODAS"));
    // The argument is a position in Itens, not a key. Position 0 is VENDAS, and with two items
    // left position 5 is out of range and gets the notice.
    EXPECT_TRUE(n.ExcluiItem(0));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Item excluído com sucesso."));
    EXPECT_EQ(itensRF(b, n.iCodRelat), 2);
    EXPECT_FALSE(n.ExcluiItem(5));
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Nenhum item para ser excluído."));

    // Deleting a category in the register takes its items from every definition; deleting the
    // definition takes the rest.
    b.Sql(u8RF("DELETE FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {kServicos});
    // Kind 2 whole and SERVICOS with GERAL were left; removing that description from its register
    // took the second, with no call on n.
    EXPECT_EQ(itensRF(b, n.iCodRelat), 1);
    // Answers are queued before the call that asks; true is Yes, here to the confirmation of the
    // deletion.
    b.msg.respostas = {true};
    EXPECT_TRUE(n.ExcluiRelatorio());
    EXPECT_EQ(itensRF(b, n.iCodRelat), 0);
}

TEST(NovoRelatFinanc, SavingNamesAndRedundantItems)
{
    TTesteBanco b;
    preparaRF(b);
    TNovoRelatFinanc a(*b.dm, -1);
    EXPECT_FALSE(a.Salvar());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("O NOME DO RELATÓRIO deve ser preenchido."));
    // The name is stored without its outer blanks and in capitals, which is also the form the next
    // definition's name is compared in.
    a.sNome = u8RF("  Despesas da loja ");
    ASSERT_TRUE(a.Salvar());
    EXPECT_EQ(b.Valor(u8RF("SELECT CM_NOME FROM TAB_RELAT_FIN WHERE CM_COD_RELAT = ?"), {a.iCodRelat}).toString(), u8RF("DESPESAS DA LOJA"));

    // A name another definition has, in any case and blanks, is refused.
    TNovoRelatFinanc c(*b.dm, -1);
    c.sNome = u8RF("despesas DA loja  ");
    EXPECT_FALSE(c.Salvar());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Já existe um RELATÓRIO com esse NOME. O programa não permite repetições."));
    c.sNome = u8RF("Outro");

    // A whole kind added after some of its categories: No keeps the items and the window open,
    // Yes drops the categories.
    c.AdicionaCategorias(2, {kAluguel});
    // A whole kind may follow its parts, while parts after a whole kind are refused by
    // PodeIncluirPartes. The overlap is raised only by Salvar, which asks what to do with it.
    ASSERT_TRUE(c.IncluiTipo(2));
    b.msg.respostas = {false};
    EXPECT_FALSE(c.Salvar());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(u8RF("Você adicionou o tipo:DESPESAS FIXAS no relatório.\nPorém existem categorias desse")));
    // Both ALUGUEL and the whole of kind 2 are still stored after the No; the Yes below leaves
    // just the kind.
    EXPECT_EQ(itensRF(b, c.iCodRelat), 2);
    b.msg.respostas = {true};
    EXPECT_TRUE(c.Salvar());
    EXPECT_EQ(itensRF(b, c.iCodRelat), 1);

    // A description item whose category is later added whole.
    ASSERT_TRUE(c.SelecionaCategDescr(1, kVendas, 910));
    c.AdicionaCategorias(1, {kVendas});
    b.msg.respostas = {true};
    EXPECT_TRUE(c.Salvar());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(u8RF("Você adicionou categorias no relatório.")));
    // Itens is read again from the tables so that the checks see what Salvar left: kind 2 whole
    // and VENDAS whole, with item 910 gone.
    c.LeItens();
    ASSERT_EQ(c.Itens.size(), 2);
    for (const auto& i : c.Itens)
        EXPECT_NE(i.iDescr, 910);

    // Reopening an existing definition reads its name.
    TNovoRelatFinanc d(*b.dm, a.iCodRelat);
    EXPECT_EQ(d.sNome, u8RF("DESPESAS DA LOJA"));
}

// A definition with kind 2 whole, kind 1 reduced to "VENDAS", kind 10 reduced to its "DIVERSAS"
// (so kind 1's choice does not leak into it) and one description of kind 3.
int definicaoRF(TTesteBanco& b, const QString& sNome)
{
    TNovoRelatFinanc n(*b.dm, -1);
    n.IncluiTipo(2);
    n.AdicionaCategorias(1, {kVendas});
    n.AdicionaCategorias(10, {kOutrasDesp});
    n.SelecionaCategDescr(3, kServicosDesp, kServicosDesp);
    n.sNome = sNome;
    // An ASSERT_ macro can't be used in a function that returns a value, so a failed save throws
    // and ends the calling test.
    if (!n.Salvar())
        throw std::runtime_error("definição não salva");
    return n.iCodRelat;
}

// Each entry that must stay out breaks one rule, noted beside it, and has a value of its own, so a
// wrong total points to the entry that slipped in.
TEST(RelatFinanc, SelectionTotalsAndPrintLines)
{
    TTesteBanco b;
    preparaRF(b);
    const QDate mar(2026, 3, 10);
    contaRF(b, 1, 1, kVendas, kVendas, kBcoA, mar, 100.10);
    contaRF(b, 2, 1, kVendas, kVendas, kBcoB, mar, 50.00);
    contaRF(b, 3, 1, kVendas, 910, kBcoA, mar, 30.00);
    contaRF(b, 4, 1, kServicos, kServicos, kBcoA, mar, 999.00);       // category not chosen
    contaRF(b, 5, 2, kAluguel, kAluguel, kBcoA, mar, 40.00);
    contaRF(b, 6, 2, kLuz, kLuz, kBcoA, mar, 20.05);
    contaRF(b, 7, 2, kLuz, kLuz, kBcoA, mar, 7.00, false);            // open: not counted
    contaRF(b, 8, 2, kLuz, kLuz, kBcoA, QDate(2026, 4, 1), 8.00);     // settled after the period
    contaRF(b, 9, 10, kOutrasDesp, kOutrasDesp, kBcoA, mar, 5.00);
    contaRF(b, 10, 9, kOutrasRec, kOutrasRec, kBcoA, mar, 777.00);    // kind not in the definition
    contaRF(b, 11, 3, kServicosDesp, kServicosDesp, kBcoA, mar, 12.00);
    b.msg.respostas = {true, true, true};
    const int iDef = definicaoRF(b, u8RF("Geral"));

    TRelatFinanc r(*b.dm);
    // Abre picks a definition by itself, so it has to run after one is stored; with a single
    // definition that is the one chosen.
    r.Abre();
    EXPECT_EQ(r.iCodRelat, iDef);
    r.dataIni = QDate(2026, 3, 1);
    r.dataFim = QDate(2026, 3, 31);
    ASSERT_TRUE(r.FiltraRelat());
    QStringList vistos;
    for (const auto& l : r.Linhas)
        vistos << QStringLiteral("%1|%2|%3|%4").arg(l.sTipoCta, l.sCategoria, l.sDescricao, l.valor.Texto());
    // Entries of one description are summed across accounts: 100,10 from account A and 50,00 from
    // B give 150,10. The rows go by the kind's name, not its number, which puts kind 1, RECEITA,
    // last.
    EXPECT_EQ(vistos, (QStringList{u8RF("DESPESAS FIXAS|ALUGUEL|GERAL|40,00"), u8RF("DESPESAS FIXAS|LUZ|GERAL|20,05"),
                                   u8RF("DESPESAS VARIÁVEIS|SERVICOS|GERAL|12,00"), u8RF("OUTRAS SAÍDAS|DIVERSAS|GERAL|5,00"),
                                   u8RF("RECEITA|VENDAS|GERAL|150,10"), u8RF("RECEITA|VENDAS|PECAS|30,00")}))
        << vistos.join(u'\n').toStdString();

    // A kind or category name is printed only on its first line, so PECAS comes with both blank. A
    // change of category closes with a subtotal and a blank line, then a change of kind does the
    // same. VENDAS is 150,10 + 30,00 = 180,10; the expenses are 60,05 + 12,00 + 5,00 = 77,05; the
    // balance is 180,10 - 77,05 = 103,05.
    const QStringList esperado = {
        u8RF("DESPESAS FIXAS|ALUGUEL|GERAL|40,00#S|S|N|N"),
        u8RF("||TOTAL ALUGUEL|40,00#||Z|S"),
        u8RF("|||#||N|N"),
        u8RF("|LUZ|GERAL|20,05#S|S|N|N"),
        u8RF("||TOTAL LUZ|20,05#||Z|S"),
        u8RF("|||#||N|N"),
        u8RF("||TOTAL DESPESAS FIXAS|60,05#||T|S"),
        u8RF("|||#||N|N"),
        u8RF("DESPESAS VARIÁVEIS|SERVICOS|GERAL|12,00#S|S|N|N"),
        u8RF("||TOTAL SERVICOS|12,00#||Z|S"),
        u8RF("|||#||N|N"),
        u8RF("||TOTAL DESPESAS VARIÁVEIS|12,00#||T|S"),
        u8RF("|||#||N|N"),
        u8RF("OUTRAS SAÍDAS|DIVERSAS|GERAL|5,00#S|S|N|N"),
        u8RF("||TOTAL DIVERSAS|5,00#||Z|S"),
        u8RF("|||#||N|N"),
        u8RF("||TOTAL OUTRAS SAÍDAS|5,00#||T|S"),
        u8RF("|||#||N|N"),
        u8RF("RECEITA|VENDAS|GERAL|150,10#S|S|N|N"),
        u8RF("||PECAS|30,00#S|S|N|N"),
        u8RF("||TOTAL VENDAS|180,10#||Z|S"),
        u8RF("|||#||N|N"),
        u8RF("||TOTAL RECEITA|180,10#||T|S"),
        u8RF("|||#||N|N"),
        u8RF("|||#||N|N"),
        u8RF("||TOTAL ENTRADAS|180,10#||T|S"),
        u8RF("||TOTAL SAÍDAS|77,05#||T|S"),
        u8RF("||BALANÇO DO RELATÓRIO|103,05#||T|S"),
    };
    EXPECT_EQ(textosRF(r.LinhasImpressao()), esperado) << textosRF(r.LinhasImpressao()).join(u'\n').toStdString();

    // One account: only its entries.
    r.iCodBcoCta = kBcoB;
    // A new account takes effect in Linhas only after another FiltraRelat. Entry 2 is the only one
    // in account B, hence 5000 cents.
    ASSERT_TRUE(r.FiltraRelat());
    ASSERT_EQ(r.Linhas.size(), 1);
    EXPECT_EQ(r.Linhas.first().valor.Centavos(), 5000);
    // Only income: one final total with the income.
    EXPECT_EQ(textosRF(r.LinhasImpressao()).last(), u8RF("||TOTAL DO RELATÓRIO|50,00#||T|S"));

    // The print goes through the buffer, which is empty again afterwards.
    r.iCodBcoCta = -1;
    // -1 stands for all accounts; without this second run the print would hold only account B's
    // line and the balance of 103,05 would be missing.
    ASSERT_TRUE(r.FiltraRelat());
    QTemporaryDir pasta;
    const QString base = pasta.filePath(u8RF("relat"));
    QString erro;
    ASSERT_TRUE(r.Imprimir(u8RF("TODAS AS CONTAS"), erro, base)) << erro.toStdString();
    // Imprimir takes the path without an extension and the file is found under ".PDF". Runs of
    // blanks and line breaks in the extracted text are reduced to one space so that names of
    // several words can be found.
    const QString texto = TextoPdf(base + u8RF(".PDF")).simplified();
    for (const char* e : {"GERAL", "TODAS AS CONTAS", "01/03/2026", "31/03/2026", "TOTAL VENDAS", "BALANÇO DO RELATÓRIO", "103,05"})
        EXPECT_TRUE(texto.contains(u8RF(e))) << e << "\n" << texto.toStdString();
    EXPECT_EQ(b.Valor(u8RF("SELECT COUNT(*) FROM TAB_IMP_RELAT_FIN")).toInt(), 0);
}

TEST(RelatFinanc, NoDefinitionEmptyDefinitionAndOnlyExpenses)
{
    TTesteBanco b;
    preparaRF(b);
    contaRF(b, 1, 2, kAluguel, kAluguel, kBcoA, QDate(2026, 3, 5), 40.00);
    TRelatFinanc r(*b.dm);
    r.Abre();
    EXPECT_EQ(r.iCodRelat, 0);
    EXPECT_FALSE(r.FiltraRelat());
    EXPECT_EQ(b.msg.ditas.last().texto, u8RF("Nenhum relatório selecionado para ser gerado"));

    TNovoRelatFinanc vazia(*b.dm, -1);
    vazia.sNome = u8RF("VAZIO");
    ASSERT_TRUE(vazia.Salvar());
    // r was opened before this definition existed, so its key is set by hand.
    r.iCodRelat = vazia.iCodRelat;
    r.dataIni = QDate(2026, 3, 1);
    r.dataFim = QDate(2026, 3, 31);
    // A run that finds nothing still succeeds; only the lack of a chosen definition makes it
    // return false.
    ASSERT_TRUE(r.FiltraRelat());
    EXPECT_TRUE(r.Linhas.isEmpty());
    EXPECT_EQ(textosRF(r.LinhasImpressao()), (QStringList{u8RF("|||#||N|N"), u8RF("||TOTAL DO RELATÓRIO|0,00#||T|S")}));

    TNovoRelatFinanc desp(*b.dm, -1);
    desp.IncluiTipo(2);
    desp.sNome = u8RF("FIXAS");
    ASSERT_TRUE(desp.Salvar());
    r.iCodRelat = desp.iCodRelat;
    ASSERT_TRUE(r.FiltraRelat());
    // With expenses alone there is one final total, and it is printed as a positive 40,00.
    EXPECT_EQ(textosRF(r.LinhasImpressao()).last(), u8RF("||TOTAL DO RELATÓRIO|40,00#||T|S"));
    EXPECT_EQ(r.Definicoes().size(), 2);
}

TEST(RelatFinanc, TwoStationsPrintingAtOnceSeeOnlyTheirLines)
{
    TTesteBanco b;
    // The first latch keeps both stations' lines in the table together before either reads; the
    // second keeps each buffer alive until both have read. Without them one station could finish
    // before the other starts, and the test would prove nothing.
    std::latch gravaram(2), leram(2);
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        {
            TImpFluxo buffer(dm, QStringLiteral("RELAT_FIN"), 6);
            QList<TImpFluxo::TLinha> linhas;
            // The stations write different numbers of lines, so reading the other's lines, or both
            // sets, already shows in the size.
            for (int i = 0; i < 3 + estacao; ++i)
                linhas << TImpFluxo::TLinha{{QStringLiteral("E%1").arg(estacao), QString::number(i)}, {QStringLiteral("S")}};
            buffer.Grava(linhas);
            gravaram.arrive_and_wait();
            const auto lidas = buffer.Linhas();
            if (lidas.size() != linhas.size())
                throw std::runtime_error("leu linhas de outra impressão");
            for (int i = 0; i < lidas.size(); ++i)
                if (lidas.at(i).value(QStringLiteral("CM_COL1_TXT")).toString() != QStringLiteral("E%1").arg(estacao)
                    || lidas.at(i).value(QStringLiteral("CM_COL2_TXT")).toString() != QString::number(i))
                    throw std::runtime_error("linha fora de ordem ou alheia");
            leram.arrive_and_wait();
        }
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(b.Valor(u8RF("SELECT COUNT(*) FROM TAB_IMP_RELAT_FIN")).toInt(), 0);
}

// Exactly one save may win. The loser has to get false from Salvar rather than an exception, since
// the error texts of both stations must be empty.
TEST(NovoRelatFinanc, TwoStationsSavingOneNameAtOnceKeepOne)
{
    TTesteBanco b;
    std::latch abriram(2);
    std::atomic<int> salvos{0};
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TNovoRelatFinanc n(dm, -1);
        // Both definitions are created before either is named and saved, so the two Salvar calls
        // compete. The counter is atomic because both stations may raise it.
        abriram.arrive_and_wait();
        n.sNome = u8RF("CAIXA");
        if (n.Salvar())
            ++salvos;
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(salvos.load(), 1);
    EXPECT_EQ(b.Valor(u8RF("SELECT COUNT(*) FROM TAB_RELAT_FIN WHERE CM_NOME = 'CAIXA'")).toInt(), 1);
}

TEST(FrmRelatFinanc, TheLauncherWindowStaysCoveredUntilGenerated)
{
    TTesteBanco b;
    preparaRF(b);
    const QDate hoje = b.dm->DataServidor();
    // The test sets no period in the window, so the entry is dated the first of the server's
    // current month, which the window's opening period has to include.
    contaRF(b, 1, 2, kAluguel, kAluguel, kBcoA, QDate(hoje.year(), hoje.month(), 1), 40.00);
    TNovoRelatFinanc n(*b.dm, -1);
    n.IncluiTipo(2);
    n.sNome = u8RF("fixas");
    ASSERT_TRUE(n.Salvar());
    ASSERT_TRUE(Janelas::Existe(u8RF("TFrmRelatFinanc")));
    // j holds the dialog and w is only a typed pointer to it, so j must outlive each use of w.
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmRelatFinanc>(j, u8RF("TFrmRelatFinanc"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8RF("RELATÓRIO FINANCEIRO - GERAL"));
    EXPECT_EQ(w->dbLookRelat->currentText(), u8RF("FIXAS"));
    EXPECT_TRUE(w->pnlOcultaGrade->isVisible());
    EXPECT_FALSE(w->btnImprimir->isEnabled());
    w->FiltraRelat();
    EXPECT_FALSE(w->pnlOcultaGrade->isVisible());
    EXPECT_TRUE(w->btnImprimir->isEnabled());
    ASSERT_EQ(w->DbGridFluxo->rowCount(), 1);
    EXPECT_EQ(w->DbGridFluxo->item(0, 3)->text(), u8RF("40,00"));
    // A change of account covers it again.
    w->PopBcoCta->actions().at(1)->trigger();
    EXPECT_EQ(w->lblBco->text(), u8RF("BANCO A"));
    EXPECT_TRUE(w->pnlOcultaGrade->isVisible());
}

} // namespace
