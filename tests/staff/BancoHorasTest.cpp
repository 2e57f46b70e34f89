// The time bank and absences against a real database: hours texts read as signed minutes, the
// valuation at the hour value of the moment, the totals of a period, the refusals, the hour value
// under its right, and both windows from the launcher.
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "staff/BancoHoras.h"
#include "staff/FrmBancoHoras.h"
#include "staff/PagtoProf.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each TEST_F, so the row counts below include only what the
// test itself has entered.
class BancoHoras : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // The 20 an hour set here is behind the amounts the tests expect: 8h30 is 510 minutes, and
        // 510 / 60 * 20 gives 170,00.
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_GAN_HOR) VALUES (1, 'JOAO', 'JOAO', 20)"));
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
};

} // namespace

// Plain TEST without the fixture, since reading, writing and valuing hours are static calls that
// need no database.
TEST(BancoHorasTexto, HoursTextsAreReadAsSignedMinutesAndWrittenBack)
{
    struct Caso {
        const char* texto;
        bool ok;
        int minutos;
        const char* mostrado;
    };
    // Without a colon the last two digits are the minutes, so "0830" is 8 * 60 + 30 = 510. An
    // unsigned text needs four digits, which is why "830" is refused, while a minus may stand
    // before three or four: "-130" is -(60 + 30) = -90. Minutes above 59 and three-digit hours are
    // refused.
    const Caso casos[] = {
        {"0830", true, 510, "08:30"},  {"08:30", true, 510, "08:30"}, {"-030", true, -30, "-00:30"}, {"-0:30", true, -30, "-00:30"},
        {"-130", true, -90, "-01:30"}, {"0000", true, 0, "00:00"},    {"9959", true, 5999, "99:59"}, {"0860", false, 0, ""},
        {"0899", false, 0, ""},        {"ab:cd", false, 0, ""},       {"", false, 0, ""},           {"830", false, 0, ""},
        {"--30", false, 0, ""},        {"08:3", false, 0, ""},
        // A negative entry typed as the list shows it, and ten hours or more.
        {"-01:30", true, -90, "-01:30"}, {"-0130", true, -90, "-01:30"}, {"-10:00", true, -600, "-10:00"},
        {"-99:59", true, -5999, "-99:59"}, {"10:00", true, 600, "10:00"}, {"-100:00", false, 0, ""}, {"-01:60", false, 0, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        // A start value that no case expects, so a call that returns true without setting the
        // minutes fails the comparison. After a refusal the value is not checked.
        int m = 12345;
        EXPECT_EQ(TBancoHoras::Minutos(s(k.texto), m), k.ok);
        if (k.ok) {
            EXPECT_EQ(m, k.minutos);
            EXPECT_EQ(TBancoHoras::Horas(m), s(k.mostrado));
        }
    }
    // Totals past 99 hours keep every digit.
    EXPECT_EQ(TBancoHoras::Horas(125 * 60 + 30), s("125:30"));
    // The sign applies to the whole total, so -7530 minutes is written as one minus before 125:30.
    EXPECT_EQ(TBancoHoras::Horas(-(125 * 60 + 30)), s("-125:30"));
    const TCentavos vinte = TCentavos::DeCentavos(2000);
    EXPECT_EQ(TBancoHoras::Valor(vinte, 510).Texto(), s("170,00"));
    EXPECT_EQ(TBancoHoras::Valor(vinte, -30).Texto(), s("-10,00"));
    EXPECT_EQ(TBancoHoras::Valor(vinte, -90).Texto(), s("-30,00"));
    // One minute at 10,00 an hour is 1000 / 60 = 16.67 cents, which must round to 17; cutting the
    // fraction off would give 0,16.
    EXPECT_EQ(TBancoHoras::Valor(TCentavos::DeCentavos(1000), 1).Texto(), s("0,17"));
}

TEST_F(BancoHoras, EntriesAreValuedWhenSavedAndAChangedHourValueKeepsTheOldOnes)
{
    TBancoHoras h(*b.dm);
    ASSERT_GT(h.Lanca(1, QDate(2026, 3, 10), s("08:30"), s("sábado")), 0);
    ASSERT_GT(h.Lanca(1, QDate(2026, 3, 11), s("-0:30"), QString()), 0);
    // The text is stored without its colon, as sign, one hour digit and two minute digits,
    // whichever way it was typed. Trimming keeps any padding of the column out of the comparison.
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_HOR FROM TAB_BCO_HOR WHERE CM_DAT_SV = '2026-03-11'")).toString().trimmed(), s("-030"));
    EXPECT_EQ(b.Valor(s("SELECT CM_HOR_UTI FROM TAB_BCO_HOR WHERE CM_DAT_SV = '2026-03-11'")).toString(), s("N"));
    b.msg.ditas.clear();
    struct Caso {
        const char* texto;
        const char* aviso;
    };
    // Spaces around a lone colon count as an empty field and get the same message as no text at
    // all. The other message is for a field that is filled in but unreadable.
    const Caso recusas[] = {
        {"", "O Total de horas deve ser preenchido"},
        {"  :  ", "O Total de horas deve ser preenchido"},
        {"08:60", "Valor inválido verifique o preenchimento dos campos e tente novamente"},
        {"xx:10", "Valor inválido verifique o preenchimento dos campos e tente novamente"},
    };
    for (const Caso& k : recusas) {
        SCOPED_TRACE(k.texto);
        // Emptied on each round because the whole list is compared, which also proves that a
        // refusal gives exactly one message.
        b.msg.ditas.clear();
        EXPECT_EQ(h.Lanca(1, QDate(2026, 3, 12), s(k.texto), QString()), -1);
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
    }
    // Still the two entries from the start, so none of the refused texts left a row.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_BCO_HOR")), 2);

    // The hour value changes under its right; later entries only take it.
    b.msg.ditas.clear();
    // Text that is no number and a number below zero are refused with different messages, checked
    // together in the order of the calls.
    EXPECT_FALSE(h.AlteraGanhoHora(1, s("abc")));
    EXPECT_FALSE(h.AlteraGanhoHora(1, s("-1")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Valor incorreto"), s("Novo valor não pode ser menor que zero.")}));
    EXPECT_TRUE(h.AlteraGanhoHora(1, s("40,00")));
    ASSERT_GT(h.Lanca(1, QDate(2026, 4, 1), s("0100"), QString()), 0);
    // Entries come back newest first: 1 April, 11 March, 10 March. The April hour is worth 40,00,
    // while the March ones keep the 20 they were saved at: 40 - 10 + 170 = 200,00, and 60 - 30 +
    // 510 = 540 minutes, or 09:00.
    const auto p = h.Filtra(1, QDate(2026, 3, 1), QDate(2026, 4, 30));
    ASSERT_EQ(p.entradas.size(), 3);
    EXPECT_EQ(p.entradas.at(0).valor.Texto(), s("40,00"));
    EXPECT_EQ(p.entradas.at(1).valor.Texto(), s("-10,00"));
    EXPECT_EQ(p.entradas.at(2).valor.Texto(), s("170,00"));
    EXPECT_EQ(p.total.Texto(), s("200,00"));
    EXPECT_EQ(TBancoHoras::Horas(p.iMinutos), s("09:00"));
    // The pay of March takes March's entries.
    TPagtoProf pg(*b.dm);
    pg.DefineProfissional(1);
    pg.DefineReferencia(3, 2026);
    // 170,00 - 10,00; the 40,00 of April stays out because the reference is March.
    EXPECT_EQ(pg.DevolveBcoHoras().Texto(), s("160,00"));
    // An empty period.
    const auto vazio = h.Filtra(1, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_TRUE(vazio.entradas.isEmpty());
    EXPECT_EQ(TBancoHoras::Horas(vazio.iMinutos), s("00:00"));
    // Deleting asks nothing.
    EXPECT_TRUE(h.Exclui(p.entradas.at(0).iCodBco));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_BCO_HOR")), 2);
}

TEST_F(BancoHoras, AbsencesTakeAZeroOrEmptyDiscountAndRefuseANegativeOne)
{
    TFaltas f(*b.dm);
    struct Caso {
        const char* nome;
        double desconto;
        bool ok;
    };
    // The zero discount is saved as a real absence, so it counts in the quantity below while
    // adding nothing to the total.
    const Caso casos[] = {{"zero", 0, true}, {"a discount", 45.5, true}, {"one cent below zero", -0.01, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        EXPECT_EQ(f.Lanca(1, QDate(2026, 3, 9), k.desconto, s("médico")) > 0, k.ok);
        if (!k.ok)
            EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor do desconto deve ser maior ou igual a zero.")});
    }
    b.msg.ditas.clear();
    // A default QDate is null and stands for a date left empty.
    EXPECT_EQ(f.Lanca(1, QDate(), 1, QString()), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data da falta deve ser preenchida.")});
    f.Lanca(1, QDate(2026, 4, 2), 10, QString()); // outside March
    const auto p = f.Filtra(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The zero and the 45,50 absences. The refused one was never saved, and the April one would
    // have raised the total to 55,50.
    EXPECT_EQ(p.faltas.size(), 2);
    EXPECT_EQ(p.total.Texto(), s("45,50"));
    TPagtoProf pg(*b.dm);
    pg.DefineProfissional(1);
    pg.DefineReferencia(3, 2026);
    EXPECT_EQ(pg.DevolveFaltas().Texto(), s("45,50"));
    EXPECT_TRUE(f.Exclui(p.faltas.at(0).iCodFal));
    EXPECT_FALSE(f.Exclui(-1));
    // The list was not cleared after the earlier refusal, so only its last message is compared. On
    // an empty list value() returns an empty string, and the test fails instead of crashing.
    EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s("Nenhuma falta selecionada para ser excluída."));
}

// "Banco de Horas" and "Lançar Falta" from the launcher: an entry of each, shown with its totals.
TEST_F(BancoHoras, FromTheLauncherHoursAndAnAbsenceAreEntered)
{
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* horas = botoes.Botao(s("btnbcohoras"));
    QToolButton* falta = botoes.Botao(s("BtnLancFalta"));
    ASSERT_NE(horas, nullptr);
    ASSERT_NE(falta, nullptr);
    const QDate hoje = b.dm->DataServidor();
    bool abriu = false;
    // Registered before the click that opens the window. The checks run inside the callback, so
    // abriu is what shows that they ran at all.
    QuandoAbrir<TFrmLancBcoHora>([&](TFrmLancBcoHora* w) {
        abriu = true;
        // The timer is stopped so that the choice of professional runs once, called by hand, and
        // only after EscolheProfissional has been replaced by one that returns 1 without asking.
        w->TimerSelFun->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        EXPECT_EQ(w->LblSalario->text(), s("0,00"));
        EXPECT_EQ(w->LblGanho->text(), s("20,00"));
        w->BtnLancar->click();
        EXPECT_FALSE(w->Painel->isHidden());
        EXPECT_EQ(w->DtpData->date(), hoje);
        DigitaEm(w->EdtHoras, s("08:30"));
        w->BtnSalvar->click();
        EXPECT_TRUE(w->Painel->isHidden()) << b.msg.Textos().join(s(" | ")).toStdString();
        // Stops here if the row is missing, because item(0, 1) would then be null.
        ASSERT_EQ(w->Grade->rowCount(), 1);
        EXPECT_EQ(w->Grade->item(0, 1)->text(), s("08:30"));
        EXPECT_EQ(w->LblTotal->text(), s("170,00"));
        EXPECT_EQ(w->LblHoras->text(), s("08:30"));
        w->reject();
    });
    horas->click();
    ASSERT_TRUE(abriu);
    // Reset, or the first window's true would hide that the second never opened.
    abriu = false;
    QuandoAbrir<TFrmLancFalta>([&](TFrmLancFalta* w) {
        abriu = true;
        w->TimerSelFun->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        w->BtnLancar->click();
        // A discount that is not a number leaves the panel open, so the same entry can be
        // corrected and saved again.
        DigitaEm(w->EdtValor, s("x1"));
        w->BtnSalvar->click();
        EXPECT_FALSE(w->Painel->isHidden());
        DigitaEm(w->EdtValor, s("30,00"));
        w->BtnSalvar->click();
        EXPECT_TRUE(w->Painel->isHidden());
        EXPECT_EQ(w->LblQuantidade->text(), s("1"));
        EXPECT_EQ(w->LblTotal->text(), s("30,00"));
        w->reject();
    });
    falta->click();
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(b.msg.Textos().contains(s("Digite apenas números.")));
    // A single row, so the save refused for "x1" wrote nothing.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FAL_TAS")), 1);
}
