// Advances to professionals against a real database: the checks before saving, the advance and
// its paid finance entry written together, the list and the month's total by month and year,
// the monthly limit, deletion with the finance entry, and the window from the launcher.
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "staff/FrmLancVale.h"
#include "staff/PagtoProf.h"
#include "staff/Vales.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Checks advances to professionals from the rules in TVales up to the windows that create and list
// them. Each test starts from professional 1 alone and usually takes a valid advance from novo(),
// changing only the fields it is about. The message double in b records what the code says and
// supplies queued answers and values, so tests load it before a call and read it afterwards.
// Saving is followed into TAB_CONTAS, where CM_COD_VALE ties the finance entry to its advance, and
// the month's total is also compared with what TPagtoProf reads.
class Vales : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
    // Everything needed for a successful save except optional texts: professional 1, account 1,
    // and a date in ISO form. An unreadable date string would give an invalid QDate, which the
    // save refuses.
    TVales::TNovo novo(const char* data, double valor)
    {
        TVales::TNovo v;
        v.iCodFun = 1;
        v.data = QDate::fromString(s(data), Qt::ISODate);
        v.dValor = valor;
        v.iCodBco = 1;
        return v;
    }
};

} // namespace

TEST_F(Vales, ASaveIsRefusedByItsChecksInOrderAndWritesNothing)
{
    struct Caso {
        const char* nome;
        int fun;
        bool data;
        double valor;
        int bco;
        const char* aviso;
    };
    // Each row spoils one field of a valid advance. The amount 0.004 is zero once taken to the
    // cent, so it gets the same refusal as 0. A missing account and an unknown one, 777, share one
    // message.
    const Caso casos[] = {
        {"no professional", -1, true, 10, 1, "Necessário selecionar um funcionário antes de lançar uma vale."},
        {"no date", 1, false, 10, 1, "A data do vale deve ser preenchida."},
        {"zero", 1, true, 0, 1, "O valor do vale deve ser maior que zero."},
        {"half a cent rounds down to zero", 1, true, 0.004, 1, "O valor do vale deve ser maior que zero."},
        {"negative", 1, true, -0.01, 1, "O valor do vale deve ser maior que zero."},
        {"no account", 1, true, 10, -1, "Banco\\Conta deve ser preenchido."},
        {"dated 1800-01-01", 1, true, 10, 1, "A data do vale está incorreta."},
        {"dated 9999-12-31", 1, true, 10, 1, "A data do vale está incorreta."},
        {"an account that does not exist", 1, true, 10, 777, "Banco\\Conta deve ser preenchido."},
    };
    TVales v(*b.dm);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Messages accumulate across cases, so without clearing them the comparison with a single
        // expected message would fail from the second case on.
        b.msg.ditas.clear();
        TVales::TNovo n = novo("2026-03-10", k.valor);
        n.iCodFun = k.fun;
        n.iCodBco = k.bco;
        if (!k.data)
            n.data = QDate();
        // The case name carries the date: mid(6) drops "dated " and leaves, for example,
        // 1800-01-01. Renaming such a case changes what it tests.
        if (QString::fromUtf8(k.nome).startsWith(QLatin1String("dated ")))
            n.data = QDate::fromString(QString::fromUtf8(k.nome).mid(6), Qt::ISODate);
        EXPECT_EQ(v.Lanca(n), -1);
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
    }
    // Checked once after all cases: a single refused save that wrote either the advance or its
    // finance entry would show here.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VAL")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
}

TEST_F(Vales, AnAdvanceIsPostedWithItsPaidFinanceEntryAndItsHistoryText)
{
    struct Caso {
        const char* especie;
        const char* pagoPor;
        const char* historico;
    };
    // The history is built from two optional pieces. The payer's piece brings its own leading
    // space, which stays even when no kind of payment comes before it, as in the second case.
    const Caso casos[] = {
        {"", "", ""},
        {"", "MARIA", " Pago por: MARIA"},
        {"DINHEIRO", "", "Espécie: DINHEIRO"},
        {"CHEQUE", "ANA", "Espécie: CHEQUE Pago por: ANA"},
    };
    TVales v(*b.dm);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.historico);
        TVales::TNovo n = novo("2026-03-10", 100);
        n.sEspecie = s(k.especie);
        n.sPagoPor = s(k.pagoPor);
        const int cod = v.Lanca(n);
        ASSERT_GT(cod, 0);
        // The inner joins return a row only if the entry has both a category and a description, so
        // a missing one shows up as an empty map.
        const QVariantMap c = b.Linha(s("SELECT C.*, G.CM_CATEG_CTA, D.CM_DESCR FROM TAB_CONTAS C "
                                        "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                                        "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA WHERE C.CM_COD_VALE = ?"),
                                      {cod});
        ASSERT_FALSE(c.isEmpty());
        EXPECT_EQ(c.value(s("CM_HISTORICO")).toString(), s(k.historico));
        // Compared in whole cents, so 100,00 is 10000 and no floating-point tolerance is needed.
        EXPECT_EQ(TCentavos::DeColuna(c.value(s("CM_VALOR"))).Centavos(), 10000);
        EXPECT_EQ(c.value(s("CM_COD_TIP_CTA")).toInt(), 4);
        EXPECT_EQ(c.value(s("CM_COD_MEIO_PGT")).toInt(), 1);
        EXPECT_EQ(c.value(s("CM_CATEG_CTA")).toString().trimmed(), s("SALARIO"));
        EXPECT_EQ(c.value(s("CM_DESCR")).toString().trimmed(), s("VALE"));
        EXPECT_EQ(c.value(s("CM_STA_TUS")).toString().trimmed(), s("PAGO"));
        EXPECT_EQ(c.value(s("CM_DAT_LANC")).toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(c.value(s("CM_COD_FUN")).toInt(), 1);
    }
    // Messages are not cleared in the loop, so index 0 belongs to the first save. value(0) gives
    // an empty string if there is none, which fails the comparison instead of reading out of
    // range.
    EXPECT_EQ(b.msg.Textos().value(0), s("Vale lançado com sucesso"));
}

TEST_F(Vales, TheListAndTheMonthTotalCompareMonthAndYearAndDeletingTakesTheFinanceEntry)
{
    TVales v(*b.dm);
    // The first and last days of March test both ends of the month. The same month of 2025 and the
    // first of April must stay out of its total.
    const int a = v.Lanca(novo("2026-03-01", 100));
    const int c = v.Lanca(novo("2026-03-31", 50));
    v.Lanca(novo("2025-03-15", 70));
    v.Lanca(novo("2026-04-01", 30));
    // An advance whose account is gone is not listed.
    b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_COD_BCO) VALUES (900, 1, '2026-03-05', 5, 999)"));
    // Without the month filter the list holds all four saved advances, and TotalMes has to pick
    // out 100 + 50 = 150 by itself. Comparing the month alone would also take the 70 of 2025.
    const auto todos = v.Lista(1, 3, 2026, false);
    EXPECT_EQ(todos.size(), 4);
    EXPECT_EQ(TVales::TotalMes(todos, 3, 2026).Texto(), s("150,00"));
    const auto mes = v.Lista(1, 3, 2026, true);
    ASSERT_EQ(mes.size(), 2);
    EXPECT_EQ(TVales::TotalMes(mes, 3, 2026).Texto(), s("150,00"));
    // Pay reads the same month.
    TPagtoProf p(*b.dm);
    // The professional and the month have to be set before the advances are read. The result is
    // 155 and not 150 because pay also counts the 5 whose account is missing, which the list
    // leaves out.
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    EXPECT_EQ(p.DevolveVales().Texto(), s("155,00"));

    // Answers to the confirmations in call order: the first deletion is declined, the second try
    // on the same advance is accepted, then the deletion of c is accepted.
    b.msg.respostas = {false, true, true};
    EXPECT_FALSE(v.Exclui(a));
    EXPECT_TRUE(v.Exclui(a));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_VALE = ?"), {a}), 0);
    // Deleting one advance must take only its own finance entry, so the entry of c has to be there
    // still.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_VALE = ?"), {c}), 1);
    EXPECT_TRUE(v.Exclui(c));
    // Zero although advance 900 is still stored in March, because the list never returns it.
    EXPECT_EQ(TVales::TotalMes(v.Lista(1, 3, 2026, true), 3, 2026).Texto(), s("0,00"));
    b.msg.ditas.clear();
    EXPECT_FALSE(v.Exclui(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum vale selecionado para ser excluído.")});
}

TEST_F(Vales, TheMonthlyLimitAsksAtZeroAndEscChangesNothing)
{
    TVales v(*b.dm);
    struct Caso {
        const char* nome;
        QList<double> valores;
        QList<bool> respostas;
        bool ok;
        double esperado;
    };
    // The cases run in order on one professional, and each expected limit is what the earlier ones
    // left: 300 is set, survives Esc and a declined zero, and becomes 0 only when zero is
    // confirmed. An empty list of values stands for Esc.
    const Caso casos[] = {
        {"a value", {300}, {}, true, 300},
        {"Esc", {}, {}, false, 300},
        {"zero refused", {0}, {false}, false, 300},
        {"zero confirmed", {0}, {true}, true, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.valores = k.valores;
        b.msg.respostas = k.respostas;
        EXPECT_EQ(v.AlteraValorMaximo(1), k.ok);
        EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_MAX FROM TAB_CAD_FUN WHERE CM_COD_FUN = 1")).toDouble(), k.esperado);
    }
}

// "Vales" → the professional → "Novo Vale" → 100,00 → listed, and the pay of the month sees it.
TEST_F(Vales, FromTheLauncherAnAdvanceIsMadeAndListed)
{
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* vales = botoes.Botao(s("btnvale"));
    ASSERT_NE(vales, nullptr);
    EXPECT_EQ(vales->text(), s("Vales"));
    bool abriu = false;
    // Two handlers are nested: this one drives the list window and registers another for the entry
    // dialog. Each must be registered before the click that opens its window.
    QuandoAbrir<TFrmLancVale>([&](TFrmLancVale* w) {
        abriu = true;
        w->TimerSelFun->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        EXPECT_EQ(w->EdtNome->text(), s("JOAO"));
        // The expected date comes from the database server and not from the local clock, which may
        // differ.
        const QDate hoje = b.dm->DataServidor();
        QuandoAbrir<TFrmCriaVale>([&](TFrmCriaVale* d) {
            EXPECT_EQ(d->DtpData->date(), hoje);
            DigitaEm(d->EdtValor, s("abc"));
            d->BtnSalvar->click();
            EXPECT_TRUE(d->isVisible());
            // Amounts no column keeps are refused with their reason, never posted as another.
            for (const char* v : {"1e20", "123456789012345678901", "10,005"}) {
                DigitaEm(d->EdtValor, s(v));
                d->BtnSalvar->click();
                EXPECT_TRUE(d->isVisible()) << v;
            }
            EXPECT_TRUE(b.msg.Textos().contains(s("O valor do vale é grande demais (mais de 13 algarismos antes dos centavos).")))
                << b.msg.Textos().join(s(" | ")).toStdString();
            DigitaEm(d->EdtValor, s("100,00"));
            d->BtnSalvar->click();
            EXPECT_FALSE(d->isVisible()) << b.msg.Textos().join(s(" | ")).toStdString();
        });
        w->btnNovoVale->click();
        // Asserted before the cells are read, since item() returns a null pointer for a row that
        // does not exist.
        ASSERT_EQ(w->DBGrid1->rowCount(), 1);
        EXPECT_EQ(w->DBGrid1->item(0, 1)->text(), s("100,00"));
        EXPECT_EQ(w->LblTotal->text(), s("100,00"));
        w->reject();
    });
    vales->click();
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(b.msg.Textos().contains(s("Digite apenas números.")));
    // One entry in total shows that the four refused inputs posted nothing and that the accepted
    // one was posted once.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_VALE > 0")), 1);
}
