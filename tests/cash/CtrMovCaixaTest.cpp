// The cash movement control on a real embedded database: which movements each filter lists and
// in what order, its three totals, the filter warning, the expansion of a movement into its
// invoice and of the invoice into its documents, the print's rows and marks, and the window
// driven offscreen (kind boxes, month box, refused dates, the preview of both layouts).
#include "cash/CtrMovCaixa.h"
#include "cash/FrmDMImpMovCaixa.h"
#include "cash/FrmNovoCtrMovCaixa.h"
#include "cash/GrupoCaixa.h"
#include "orders/BaseOs.h"
#include "reports/Relatorio.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "ui/ModeloConsulta.h"
#include "support/Previa.h"

#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

// One row of TAB_MOVIMENTO_CAIXA as the tests seed it; SetUp turns the text in quando into a
// QDateTime, so it has to keep the form yyyy-MM-dd hh:mm:ss.
struct TMovCtrMovCaixaTest {
    int cod;
    int cxa;
    const char* quando;
    const char* tipo;
    double valor;
    // The movement's direct link to an invoice, -1 for none. It is apart from pgt, the link to a
    // payment that in turn names an invoice: movement 1 has both, movement 2 a payment only.
    int fatura;
    int pgt;
};

// Two registers (10 and 12), February 2024 with a movement of every kind, one of an unknown kind,
// and one on each side of the month.
const TMovCtrMovCaixaTest kMovsCtrMovCaixaTest[] = {
    {1, 10, "2024-02-01 09:00:00", "DIN", 100.00, 500, 900}, {2, 10, "2024-02-10 10:00:00", "CAR", 50.25, -1, 901},
    {3, 10, "2024-02-29 18:00:00", "DTR", 5.00, 500, -1},    {4, 12, "2024-02-15 11:00:00", "SDIN", 30.00, -1, -1},
    {5, 12, "2024-02-15 12:00:00", "DEP", 200.00, -1, 902},  {6, 10, "2024-02-20 08:00:00", "PRV", 70.00, -1, -1},
    {7, 10, "2024-03-01 00:00:00", "CHQ", 40.00, -1, -1},    {8, 12, "2024-01-31 23:59:59", "REF", 10.00, -1, -1},
    {9, 10, "2024-02-05 10:00:00", "SBLT", 20.00, -1, -1},   {10, 10, "2024-02-06 10:00:00", "XYZ", 1.00, -1, -1},
    {11, 12, "2024-02-07 10:00:00", "BLT", 15.00, -1, -1},   {12, 10, "2024-02-08 10:00:00", "SCAR", 12.00, -1, -1},
};

// GoogleTest builds a new fixture for each test, so rows and messages of one test do not reach the
// next. The expected lists and totals below are worked out from the twelve seeded movements; a row
// added to or changed in that table means recounting them.
class TFixtureCtrMovCaixaTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (10, 'CAIXA UM', 'A', 'A')"));
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (12, 'CAIXA DOIS', 'F', 'A')"));
        // The movements go in before any invoice or payment exists. Codes such as 500 and 900
        // point to nothing until a test calls fatura() or pagamento() for them.
        for (const TMovCtrMovCaixaTest& m : kMovsCtrMovCaixaTest)
            movimento(m.cod, m.cxa, QDateTime::fromString(QString::fromLatin1(m.quando), QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      QString::fromLatin1(m.tipo), m.valor, m.fatura, m.pgt);
    }
    // Columns the tests do not vary (day code, user, login, note) are fixed in the SQL. The bound
    // values must stay in the order of the question marks, which skips those constants.
    void movimento(int cod, int cxa, const QDateTime& quando, const QString& tipo, double valor, int fatura = -1, int pgt = -1)
    {
        Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                     "CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (?, ?, 1, ?, ?, ?, 3, 'ANA', ?, ?, 'OBS')"),
                {cod, cxa, quando, tipo, valor, fatura, pgt});
    }
    // Type and value are fixed because the tests use this row just as the link from a payment code
    // to an invoice code.
    void pagamento(int cod, int fatura)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA) VALUES (?, 'DIN', 1, ?)"), {cod, fatura});
    }
    // cod is the key that movements, payments and items refer to, while numero is what the user
    // sees: invoice 500 shows as 42 in the grid and in print.
    void fatura(int cod, int numero, int cli, const QString& nome, double total)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (?, ?, ?, ?, '2024-02-01', 'EM', ?)"),
                {cod, numero, cli, nome, total});
    }
    static TFiltroMovCaixa fevereiro()
    {
        TFiltroMovCaixa f;
        f.dIni = QDate(2024, 2, 1);
        f.dFim = QDate(2024, 2, 29);
        return f;
    }
    // Keeps the codes in the order the query returns them, so comparing the result with an
    // expected list checks the sorting as well as the selection.
    QList<int> lista(const TFiltroMovCaixa& f)
    {
        TCtrMovCaixa c(*b.dm);
        QSqlQuery q = c.AbreLista(f);
        QList<int> r;
        while (q.next())
            r << q.value(QStringLiteral("CM_COD_MOV_CXA")).toInt();
        return r;
    }
};

struct TCasoFiltroCtrMovCaixaTest {
    const char* nome;
    // Receives the February filter and changes just what the case is about.
    std::function<void(TFiltroMovCaixa&)> ajusta;
    QList<int> movimentos; // newest first
    // In cents, to compare exactly: 36525 is 365,25, the sum of 100,00 + 50,25 + 200,00 + 15,00
    // from movements 1, 2, 5 and 11.
    qint64 entradas, saidas;
};

// Clears "Todas" and the eight kinds but keeps period and register. Call it before setting the
// wanted flags, since it would wipe them afterwards.
void SoCtrMovCaixaTest(TFiltroMovCaixa& f)
{
    f.bTodos = f.bDin = f.bCard = f.bChq = f.bBlt = f.bTroco = f.bSangria = f.bSupri = f.bDep = false;
}

TEST_F(TFixtureCtrMovCaixaTest, CadaFiltroListaSeusMovimentosESomaSeusTotais)
{
    // The seeded dates test the edges of the month: movement 3, at 18:00 on the 29th, is in, while
    // 7, at midnight of March 1st, and 8, one second before February, appear only without a
    // period. The single bSangria flag covers SDIN, SCAR and SBLT, hence 30,00 + 12,00 + 20,00 =
    // 6200 cents.
    const TCasoFiltroCtrMovCaixaTest casos[] = {
        // every kind (PRV and unknown codes listed, counted in no total), of the month only
        {"todos", [](TFiltroMovCaixa&) {}, {3, 6, 5, 4, 2, 12, 11, 10, 9, 1}, 36525, 6700},
        {"um caixa", [](TFiltroMovCaixa& f) { f.iCodCxa = 10; }, {3, 6, 2, 12, 10, 9, 1}, 15025, 3700},
        {"só depósitos", [](TFiltroMovCaixa& f) { SoCtrMovCaixaTest(f); f.bDep = true; }, {5}, 20000, 0},
        {"só troco", [](TFiltroMovCaixa& f) { SoCtrMovCaixaTest(f); f.bTroco = true; }, {3}, 0, 500},
        {"sangrias de todos os tipos", [](TFiltroMovCaixa& f) { SoCtrMovCaixaTest(f); f.bSangria = true; }, {4, 12, 9}, 0, 6200},
        {"dinheiro e cartão do caixa 10",
         [](TFiltroMovCaixa& f) { SoCtrMovCaixaTest(f); f.bDin = f.bCard = true; f.iCodCxa = 10; }, {2, 1}, 15025, 0},
        {"boleto", [](TFiltroMovCaixa& f) { SoCtrMovCaixaTest(f); f.bBlt = true; }, {11}, 1500, 0},
        {"sem período", [](TFiltroMovCaixa& f) { f.bSemPeriodo = true; }, {7, 3, 6, 5, 4, 2, 12, 11, 10, 9, 1, 8}, 41525, 6700},
        {"um dia, as duas pontas incluídas", [](TFiltroMovCaixa& f) { f.dIni = f.dFim = QDate(2024, 2, 15); }, {5, 4}, 20000, 3000},
    };
    TCtrMovCaixa c(*b.dm);
    for (const TCasoFiltroCtrMovCaixaTest& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new filter for each case, so that the flags changed by one do not carry over to the
        // next.
        TFiltroMovCaixa f = fevereiro();
        caso.ajusta(f);
        EXPECT_EQ(lista(f), caso.movimentos);
        // The totals are asked with the same filter as the list, so the two must agree on which
        // movements count, apart from the PRV and XYZ rows, which are listed without being summed.
        const TTotaisMovCaixa t = c.Totais(f);
        EXPECT_EQ(t.iEntradas.Centavos(), caso.entradas);
        EXPECT_EQ(t.iSaidas.Centavos(), caso.saidas);
        // The balance may be negative: "só troco" has no entries and 500 cents of exits, which
        // gives -500.
        EXPECT_EQ(t.Saldo().Centavos(), caso.entradas - caso.saidas);
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Normaliza changes the filter it is given and returns whether "Todas" is in force afterwards. The
// steps share one filter, so each starts from what the previous one left.
TEST_F(TFixtureCtrMovCaixaTest, FiltroSemNenhumaOpcaoAvisaEMarcaTodas)
{
    TCtrMovCaixa c(*b.dm);
    TFiltroMovCaixa f = fevereiro();
    f.bTodos = false;
    EXPECT_TRUE(c.Normaliza(f)); // all eight ticked: "Todas" too, silently
    EXPECT_TRUE(f.bTodos);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    SoCtrMovCaixaTest(f);
    f.bChq = true;
    // With one kind of the eight ticked there is nothing to correct: the result is false and
    // "Todas" stays off.
    EXPECT_FALSE(c.Normaliza(f));
    EXPECT_FALSE(f.bTodos);
    SoCtrMovCaixaTest(f);
    // With nothing ticked the call warns once, ticks all nine flags and returns true, so the
    // caller goes on with a filter that lists something.
    EXPECT_TRUE(c.Normaliza(f));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("É necessário selecionar alguma opção de FILTRO."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    EXPECT_TRUE(f.bTodos && f.bDin && f.bCard && f.bChq && f.bBlt && f.bTroco && f.bSangria && f.bSupri && f.bDep);
}

TEST_F(TFixtureCtrMovCaixaTest, TiposMostradosPeloNome)
{
    const QList<QPair<const char*, const char*>> casos{{"DIN", "DINHEIRO"},          {"CAR", "CARTÃO"},
                                                       {"DEP", "DEP. DOC. TED."},    {"REF", "SUPRIMENTO"},
                                                       {"DTR", "TROCO"},             {"SCAR", "SANGRIA - CARTÃO"},
                                                       {"SBLT", "SANGRIA - BOLETO"}, {"PRV", "PREVISTO"},
                                                       {"XYZ", ""}};
    // A code the program does not know gives an empty text, not the code itself. The names go
    // through fromUtf8 because they hold accents; the codes are plain ASCII.
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TCtrMovCaixa::Movimento(QString::fromLatin1(codigo)), QString::fromUtf8(texto)) << codigo;
}

// A movement opens into its invoice: change by its own, the others by their payment's; without a
// payment row it says so; a payment whose invoice is gone opens an empty grid. The invoice opens
// into its documents with what each kind adds.
TEST_F(TFixtureCtrMovCaixaTest, MovimentoAbreFaturaEDocumentos)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (9, 'CLIENTE NOVE', '12345678901')"));
    // The name on the invoice differs from the one registered for customer 9, so the check further
    // down can tell which of the two was used.
    fatura(500, 42, 9, s("AVULSO X"), 100.00);
    fatura(501, 43, 1, s("JOAO BALCAO"), 7.50);
    pagamento(900, 500);
    // Payment 901 names an invoice that is never inserted, for the case where the movement opens
    // but the grid stays empty.
    pagamento(901, 777);
    Os(b, 60, s("QUITADA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_DAT_SAI = '2024-02-01', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234' WHERE CM_COD_OS = 60"));
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, "
                 "CM_DAT_VND) VALUES (70, 170, 9, 'MARIA', 'VENDA', 'QUITADA', 10, '2024-02-03 10:00:00')"));
    // Seventy characters, more than the sixty the receipt's description keeps, so the expected
    // text is cut and ends in "...".
    const QString razao = QString(70, QLatin1Char('R'));
    Executa(b, s("INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_CNPJ, CM_VAL_REC, CM_STA_TUS) "
                 "VALUES (80, '2024-02-04', ?, '11222333000181', 5, 'QUITADO')"),
            {razao});
    int item = 1;
    // Adds one document to invoice 500, with -1 in the links its kind does not use. item grows at
    // each call to give each row its own key. The five values add up to the invoice's 100,00.
    const auto doc = [&](const char* tipo, int os, int vnd, int rec, double valor, const char* des) {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_DES_CRI) VALUES (?, 500, ?, ?, ?, ?, ?, ?)"),
                {item++, QString::fromLatin1(tipo), os, vnd, rec, valor, QString::fromUtf8(des)});
    };
    doc("OS", 60, -1, -1, 40.00, "");
    doc("FRANQUIA", 60, -1, -1, 10.00, "");
    doc("VENDA", -1, 70, -1, 30.00, "");
    doc("RECIBO", -1, -1, 80, 15.00, "");
    doc("AVULSO", -1, -1, -1, 5.00, "LAVAGEM");

    TCtrMovCaixa c(*b.dm);
    struct TCaso {
        const char* tipo;
        int fatura, pgt;
        bool abre;
        int esperada;
    };
    // DTR is resolved by its own invoice code with no payment, DIN and CAR by the payment with no
    // invoice code. SDIN has neither, so the call refuses and hands back -1.
    const TCaso casos[] = {{"DTR", 500, -1, true, 500}, {"DIN", -1, 900, true, 500}, {"CAR", -1, 901, true, 777},
                           {"SDIN", -1, -1, false, -1}};
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        b.msg.ditas.clear();
        // Starts at a value no case expects, so the -1 of the refused case has to be written by
        // the call.
        int f = -2;
        EXPECT_EQ(c.FaturaDoMovimento(QString::fromLatin1(caso.tipo), caso.fatura, caso.pgt, f), caso.abre);
        EXPECT_EQ(f, caso.esperada);
        EXPECT_EQ(b.msg.ditas.isEmpty(), caso.abre);
        if (!caso.abre)
            EXPECT_EQ(b.msg.ditas[0].texto, s("Esse movimento não possui uma fatura."));
    }
    EXPECT_TRUE(c.Fatura(777).isEmpty());
    const QList<TFaturaMovCaixa> f500 = c.Fatura(500);
    ASSERT_EQ(f500.size(), 1);
    EXPECT_EQ(f500[0].vNumero.toInt(), 42);
    EXPECT_EQ(f500[0].iTotal.Centavos(), 10000);
    EXPECT_EQ(f500[0].sNomeCli, s("CLIENTE NOVE")); // a registered customer by his register
    EXPECT_EQ(c.Fatura(501)[0].sNomeCli, s("JOAO BALCAO")); // a walk-in one by the invoice's name

    const QList<TItemFaturaMovCaixa> itens = c.ItensFatura(500);
    QStringList infos;
    for (const TItemFaturaMovCaixa& it : itens)
        infos << it.sTipoDoc + QLatin1Char('|') + it.sInfoAdicional;
    // The documents come grouped by kind, not in the order they were inserted (OS, FRANQUIA,
    // VENDA, RECIBO, AVULSO). A sale is shown by CM_NUM_ORC, 170, and not by its key 70; a loose
    // item shows its own description.
    EXPECT_EQ(infos, (QStringList{s("VENDA|Número:170 - Data:03/02/2024"),
                                  s("RECIBO|Número:80 - Data:04/02/2024 - Cliente:") + razao.left(60) + s("..."),
                                  s("OS|Número:60 - Saída em:01/02/2024 -GOL/ABC1234"),
                                  s("FRANQUIA|Franquia da OS Número:60 - Saída em:01/02/2024 -GOL/ABC1234"),
                                  s("AVULSO|LAVAGEM")}));
    EXPECT_EQ(itens[0].iValor.Centavos(), 3000);
}

// The print's rows carry each movement's own invoice (or "0", "0,00" and no customer), and the
// marks of the kinds not ticked are blank.
TEST_F(TFixtureCtrMovCaixaTest, ImpressaoLevaFaturaDeCadaMovimentoEMarcas)
{
    // No payment row is inserted in this test, so the invoice in the print must come from the
    // movement's own CM_COD_FATURA. Movements 1 and 3 carry 500 there; movement 2 has -1.
    fatura(500, 42, 9, s("AVULSO X"), 1234.5);
    TFiltroMovCaixa f = fevereiro();
    f.iCodCxa = 10;
    SoCtrMovCaixaTest(f);
    f.bDin = f.bCard = f.bTroco = true;
    // The statement and its bound values belong together: both are handed to the print, which runs
    // the list's own query.
    const TCtrMovCaixa::TConsulta c = TCtrMovCaixa::Lista(f);
    TFrmDMImpMovCaixa imp(*b.dm);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    // The ticked kinds are given apart from the query and have to match the filter above, or the
    // marks would not describe the rows printed.
    imp.bTroco = imp.bDinhero = imp.bCartao = true;
    imp.sTitulo = s("RELATÓRIO DE MOVIMENTO DE CAIXA");
    for (bool detalhada : {false, true}) {
        imp.bDetalhada = detalhada;
        // A null report means failure, with the reason in Erro(). Both layouts must carry the same
        // rows and marks.
        std::unique_ptr<TRelatorio> r = imp.Relatorio();
        ASSERT_TRUE(r) << imp.Erro().toStdString();
        const TDadosRelatorio& d = r->Dados();
        ASSERT_EQ(d.Linhas(), 3);
        QStringList linhas;
        for (int i = 0; i < d.Linhas(); ++i)
            linhas << d.Valor(i, QStringLiteral("movimento")).toString() + QLatin1Char('|') + d.Valor(i, QStringLiteral("NumeroFatura")).toString()
                          + QLatin1Char('|') + d.Valor(i, QStringLiteral("Valor")).toString() + QLatin1Char('|')
                          + d.Valor(i, QStringLiteral("Cliente")).toString();
        // Valor is the invoice's total, not the movement's: the change of 5,00 prints 1.234,50.
        EXPECT_EQ(linhas, (QStringList{s("TROCO|42|1.234,50|AVULSO X"), s("CARTÃO|0|0,00|"), s("DINHEIRO|42|1.234,50|AVULSO X")}));
        EXPECT_EQ(r->Parametro(QStringLiteral("lblXTroco")).toString(), s("X"));
        EXPECT_EQ(r->Parametro(QStringLiteral("lblXTodos")).toString(), QString());
        EXPECT_EQ(r->Parametro(QStringLiteral("lblXSangria")).toString(), QString());
        EXPECT_EQ(r->Parametro(QStringLiteral("lblTitulo")).toString(), s("RELATÓRIO DE MOVIMENTO DE CAIXA"));
        EXPECT_GE(r->Paginas(), 1);
    }
}

// The window on today's month: the totals shown, the kind boxes' rules, the month box, a refused
// date, the register's "Todos", the expansion and both prints through the preview.
TEST_F(TFixtureCtrMovCaixaTest, JanelaFiltraPelosControles)
{
    const QDateTime agora = b.dm->DataHoraServidor();
    const QDate hoje = agora.date();
    // These two rows are what the window finds in the current month, as the seeded ones are from
    // early 2024. The period takes in the whole last day, so they are listed even when the test
    // runs before 08:00.
    movimento(101, 10, QDateTime(hoje, QTime(8, 0)), s("DIN"), 80.00, 500, 900);
    movimento(102, 12, QDateTime(hoje, QTime(9, 0)), s("DTR"), 100.00, 500);
    fatura(500, 42, 1, s("BALCAO"), 80.00);
    pagamento(900, 500);
    // Created after the rows are in place, because the list is already filled when the window is
    // first checked.
    TFrmNovoCtrMovCaixa w(*b.dm);
    w.show();
    EXPECT_EQ(w.windowTitle(), s("CONTROLE DE MOVIMENTOS DE CAIXA"));
    EXPECT_EQ(w.Periodo->Inicio(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(w.Periodo->Fim(), hoje);
    // The month box counts from zero: January is 0.
    EXPECT_EQ(w.Periodo->CmbBoxMes->currentIndex(), hoje.month() - 1);
    EXPECT_EQ(w.GrpCaixa->EdtCaixa->text(), s("TODOS"));
    EXPECT_EQ(w.ModeloMov()->rowCount(), 2);
    EXPECT_EQ(w.EdtEntr->text(), s("80,00"));
    EXPECT_EQ(w.EdtSai->text(), s("100,00"));
    EXPECT_EQ(w.EdtSaldo->text(), s("-20,00"));
    EXPECT_EQ(w.EdtSaldo->palette().color(QPalette::Text), QColor(Qt::red));
    // The newest comes first, so the change of 09:00 is in row 0. The grid's display gives the
    // name, while Campo, used further down, gives the stored code.
    EXPECT_EQ(w.ModeloMov()->index(0, w.ModeloMov()->Coluna(s("CM_TIPO"))).data().toString(), s("TROCO"));

    // "Todas" clicked while ticked unticks it alone; with the eight still ticked, ticked again.
    w.chkTodos->click();
    EXPECT_TRUE(w.chkTodos->isChecked());
    // Unticking a kind unticks "Todas"; unticking the last one warns and ticks all again.
    for (QCheckBox* c : {w.chkDin, w.chkCard, w.ChkChq, w.chkBlt, w.chkSangria, w.chkSupri, w.chkDepDocTed})
        c->click();
    EXPECT_FALSE(w.chkTodos->isChecked());
    // Of the kinds only change is still ticked, which leaves the 100,00 exit and no entries.
    EXPECT_EQ(w.ModeloMov()->rowCount(), 1);
    EXPECT_EQ(w.EdtEntr->text(), s("0,00"));
    EXPECT_EQ(w.EdtSaldo->text(), s("-100,00"));
    w.chkTroco->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("É necessário selecionar alguma opção de FILTRO."));
    EXPECT_TRUE(w.chkTodos->isChecked() && w.chkTroco->isChecked() && w.chkDin->isChecked());
    EXPECT_EQ(w.ModeloMov()->rowCount(), 2);

    // The expansion of the cash movement (second row) into its invoice.
    const int linhaDin = w.ModeloMov()->Campo(0, s("CM_TIPO")).toString() == s("DIN") ? 0 : 1;
    // The row was looked up by its stored code and not assumed from the sorting. The movement
    // reaches invoice 500 through payment 900.
    ASSERT_TRUE(w.ExpandeMovimento(linhaDin));
    EXPECT_TRUE(w.DBGridFatura->isVisibleTo(&w));
    ASSERT_EQ(w.ModeloFatura()->rowCount(), 1);
    EXPECT_EQ(w.ModeloFatura()->item(0, 1)->text(), s("42"));
    EXPECT_EQ(w.ModeloFatura()->item(0, 3)->text(), s("80,00"));

    // The preview of each layout.
    for (QAction* a : w.PopImprimir->actions()) {
        // Goes through the actions of the print menu, so a layout added there is tested too.
        const TPreviaVista vista = FechaPreviaAoAbrir([&] { a->trigger(); });
        EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
        EXPECT_GE(vista.paginas, 1);
    }

    // February of a leap year ends on the 29th; the list then holds none of today's rows.
    w.Periodo->datapickini->setDate(QDate(2024, 5, 3));
    // The argument is the zero-based month, 1 for February, and the year comes from the start
    // date, which is why that was first set to a day in 2024.
    w.Periodo->EscolheMes(1);
    EXPECT_EQ(w.Periodo->Inicio(), QDate(2024, 2, 1));
    EXPECT_EQ(w.Periodo->Fim(), QDate(2024, 2, 29));
    EXPECT_EQ(w.ModeloMov()->rowCount(), 10);
    EXPECT_EQ(w.EdtEntr->text(), s("365,25"));

    // "De" later than "Até" is refused and comes back; the list stays.
    b.msg.ditas.clear();
    // The text the start date returns to when refused. March 5th is later than the end, February
    // 29th, so ConfereInicio warns, restores 01/02/2024 and returns false.
    w.Periodo->sDatAnt = s("01/02/2024");
    w.Periodo->datapickini->setDate(QDate(2024, 3, 5));
    EXPECT_FALSE(w.Periodo->ConfereInicio());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(w.Periodo->Inicio(), QDate(2024, 2, 1));
    EXPECT_EQ(w.ModeloMov()->rowCount(), 10);

    // "Sem Período" lists every movement.
    w.Periodo->chkignora->click();
    // The twelve seeded movements, the unknown kind among them, plus the two of today.
    EXPECT_EQ(w.ModeloMov()->rowCount(), 14);
}

} // namespace
