// "DEFINIR ALÍQUOTAS": the rate at a list position written into exactly the marked products, "Marcar
// todos" reaching inactive products too, reopening clearing the marks, two stations marking and
// applying at once each keeping their own marks, and the window driven by its controls.
#include "taxes/DefAlq.h"
#include "taxes/FrmDefAlq.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <latch>

namespace {

class DefAlq : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        // Rates 1, 3 and 4: code 2 was deleted.
        b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (1, 7)"));
        b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (3, 18)"));
        b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (4, 12)"));
        for (int i = 1; i <= 5; ++i)
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_ALQ) VALUES (?, ?, ?, 1)"),
                  {i, s("PRODUTO %1").arg(i), i == 5 ? s("IN") : s("AT")});
    }
    QString aliquotas()
    {
        QStringList r;
        for (int i = 1; i <= 5; ++i)
            r << b.Valor(s("SELECT CM_COD_ALQ FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {i}).toString();
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(DefAlq, TheRateOfTheChosenPositionGoesToTheMarkedProductsOnly)
{
    const struct {
        const char* caso;
        std::function<void(TDefAlq&)> marca;
        int posicao;
        const char* depois;
    } casos[] = {
        {"three marked by hand, the second entry (code 3, 18,00)",
         [](TDefAlq& d) {
             d.Marca(1, true);
             d.Marca(2, true);
             d.Marca(4, true);
         },
         1, "3 3 1 3 1"},
        {"one marked and unmarked again, another kept", [](TDefAlq& d) {
             d.Marca(2, true);
             d.Marca(2, false);
             d.Marca(3, true);
         },
         2, "1 1 4 1 1"},
        {"all marked: the inactive product too", [](TDefAlq& d) { d.MarcaTodos(true); }, 2, "4 4 4 4 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_ALQ = 1"));
        TDefAlq d(*b.dm, s("CAIXA1"));
        ASSERT_TRUE(d.Abre());
        ASSERT_EQ(d.Aliquotas().size(), 3);
        EXPECT_EQ(d.Aliquotas().at(1).sTexto, s("18,00"));
        EXPECT_EQ(d.Aliquotas().at(0).sTexto, s("07,00"));
        c.marca(d);
        ASSERT_TRUE(d.PodeDefinir());
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_GT(d.Aplica(c.posicao), 0);
        EXPECT_EQ(aliquotas(), s(c.depois));
        EXPECT_EQ(b.msg.ditas.constLast().texto, s("Alíquotas definidas com sucesso!"));
        // The products stay marked after the rate went to them.
        EXPECT_TRUE(d.PodeDefinir());
        // The shared product column is no one's mark.
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_SEL_ECT = 'S'")).toInt(), 0);
    }
}

TEST_F(DefAlq, ReopeningClearsTheMarksAndNothingMarkedIsTold)
{
    {
        TDefAlq d(*b.dm, s("CAIXA1"));
        ASSERT_TRUE(d.Abre());
        d.MarcaTodos(true);
        EXPECT_EQ(d.QtdMarcados(), 5);
    }
    TDefAlq d(*b.dm, s("CAIXA1"));
    ASSERT_TRUE(d.Abre());
    EXPECT_EQ(d.QtdMarcados(), 0);
    b.msg.ditas.clear();
    EXPECT_FALSE(d.PodeDefinir());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto,
              s("Nenhum PRODUTO marcado. Para defenir a ALÍQUOTA é necessário marcar pelo menos um PRODUTO."));
    // "Não" to the question writes nothing.
    d.Marca(1, true);
    b.msg.respostas = {false};
    EXPECT_EQ(d.Aplica(1), -1);
    EXPECT_EQ(aliquotas(), s("1 1 1 1 1"));
}

TEST_F(DefAlq, MarkingAllOfAnEmptyCatalogueAndNoRateRegistered)
{
    b.Sql(s("DELETE FROM TAB_CAD_PROD"));
    TDefAlq d(*b.dm, s("CAIXA1"));
    ASSERT_TRUE(d.Abre());
    d.MarcaTodos(true);
    EXPECT_EQ(d.QtdMarcados(), 0);
    b.Sql(s("DELETE FROM TAB_CAD_ALQ"));
    b.msg.ditas.clear();
    EXPECT_FALSE(d.Abre());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Nenhuma ALÍQUOTA cadastrada.")));
}

TEST_F(DefAlq, TwoStationsMarkingAtOnceKeepTheirOwnMarks)
{
    std::latch marcaram(2), reabriu(2);
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        static_cast<TMensagensRoteiro&>(dm.Mensagens()).respostas = {true};
        dm.sNomePC = s("ESTACAO%1").arg(estacao + 1);
        TDefAlq d(dm);
        if (!d.Abre())
            throw std::runtime_error("sem alíquotas");
        const QList<int> meus = estacao == 0 ? QList<int>{1, 2} : QList<int>{3};
        for (int p : meus)
            d.Marca(p, true);
        marcaram.arrive_and_wait();
        // The second station opens its window again meanwhile, which clears only its own marks.
        if (estacao == 1) {
            TDefAlq outra(dm);
            outra.Abre();
            outra.Marca(3, true);
        }
        reabriu.arrive_and_wait();
        if (d.Aplica(estacao == 0 ? 1 : 2) != static_cast<int>(meus.size()))
            throw std::runtime_error("aplicou a outros produtos");
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(aliquotas(), s("3 3 4 1 1"));
}

TEST_F(DefAlq, TheWindowMarksByAClickAndAppliesFromItsPanel)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmDefAlq>(janela, s("TFrmDefAlq"), *b.dm);
    ASSERT_NE(w, nullptr);
    auto* grade = AchaControle<QTableView>(w, "DBGrid1");
    // The active products by description.
    ASSERT_EQ(grade->model()->rowCount(), 4);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), s("Marcar"));
    EXPECT_EQ(grade->model()->index(1, 2).data().toString(), s("PRODUTO 2"));
    const QRect celula = grade->visualRect(grade->model()->index(1, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(grade->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    auto* painel = AchaControle<QGroupBox>(w, "PnlDefAlq");
    EXPECT_FALSE(painel->isVisible());
    AchaControle<QPushButton>(w, "BitBtn1")->click();
    EXPECT_TRUE(painel->isVisible());
    EXPECT_FALSE(grade->isEnabled());
    auto* lista = AchaControle<QComboBox>(w, "CmbAlq");
    ASSERT_EQ(lista->count(), 3);
    lista->setCurrentIndex(2);
    b.msg.respostas = {true};
    AchaControle<QPushButton>(w, "BtnAplq")->click();
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(aliquotas(), s("1 4 1 1 1"));
}

} // namespace
