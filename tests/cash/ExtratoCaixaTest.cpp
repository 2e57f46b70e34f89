// The cash day statement: the procedure's rows and five running balances over a small day of
// every movement kind, the opening row of a quiet day, and the statement window with its chooser.
#include "cash/ExtratoCaixa.h"
#include "cash/FrmExtratoCaixa.h"
#include "cash/FrmSelDiaDeCaixa.h"
#include "cash/GrupoCaixa.h"
#include "ui/GrupoPeriodo.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TFixtureExtratoCaixa : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (10, 'CAIXA 1', 'A', 'A')"));
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (11, 'CAIXA 2', 'F', 'A')"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_CARD_ABRE, "
                "CM_CHQ_ABRE) VALUES (7, 10, '2026-03-05', 'ABERTO', 100, 15, 20)"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA) "
                "VALUES (8, 11, '2026-02-10', 'FECHADO', '2026-02-11 08:00:00')"));
    }
    void Mov(int cod, const char* tipo, const char* hora, double valor, int fatura = -1, int dia = 7)
    {
        MovimentoCaixaTeste(b, cod, 10, dia, s(tipo), s("2026-03-05 ") + s(hora), valor, fatura);
    }
    void DiaCompleto()
    {
        // An invoice of one counter sale, for the details of the first sale.
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT) "
                "VALUES (1, 301, 'VENDA', 'QUITADA', 50)"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS) VALUES (500, -1, -1, 'EM')"));
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (900, 500, 'VENDA', -1, 1, -1, 50, 'N')"));
        // Inserted out of time order; the change at 10:00 follows the supply of the same time
        // by its key.
        Mov(13, "XYZ", "13:40:00", 9);
        Mov(12, "SBLT", "13:30:00", 70);
        Mov(1, "DIN", "09:00:00", 50, 500);
        Mov(3, "DTR", "10:00:00", 5);
        Mov(2, "REF", "10:00:00", 30);
        Mov(4, "CAR", "11:00:00", 25.5);
        Mov(5, "CHQ", "11:30:00", 40);
        Mov(6, "BLT", "12:00:00", 70);
        Mov(7, "DEP", "12:10:00", 90);
        Mov(8, "PRV", "12:20:00", 12);
        Mov(9, "SDIN", "13:00:00", 60);
        Mov(10, "SCAR", "13:10:00", 10.5);
        Mov(11, "SCHQ", "13:20:00", 20);
        Mov(14, "DIN", "09:30:00", 999, -1, 8); // another day
    }
};

} // namespace

// Each row: the movement's text, its signed value (none for an unknown kind) and the five balances
// after it; cash starts at the opening cash and cards and cheques at the amounts the day opened
// with.
TEST_F(TFixtureExtratoCaixa, SaldosCorridosDoDia)
{
    DiaCompleto();
    const struct {
        const char* movimento;
        qint64 valor; // cents; -1 with bValor false
        bool bValor;
        qint64 din, car, chq, blt, dep;
        const char* hora;
    } esperado[] = {
        {"ABERTURA DO CAIXA", 0, true, 10000, 1500, 2000, 0, 0, "00:00:00"},
        {"DINHEIRO", 5000, true, 15000, 1500, 2000, 0, 0, "09:00:00"},
        {"SUPRIMENTO", 3000, true, 18000, 1500, 2000, 0, 0, "10:00:00"},
        {"TROCO", -500, true, 17500, 1500, 2000, 0, 0, "10:00:00"},
        {"CARTAO", 2550, true, 17500, 4050, 2000, 0, 0, "11:00:00"},
        {"CHEQUE", 4000, true, 17500, 4050, 6000, 0, 0, "11:30:00"},
        {"BOLETO", 7000, true, 17500, 4050, 6000, 7000, 0, "12:00:00"},
        {"DEP. DOC. TED.", 9000, true, 17500, 4050, 6000, 7000, 9000, "12:10:00"},
        {"PREVISTO", 1200, true, 17500, 4050, 6000, 7000, 9000, "12:20:00"},
        {"SANGRIA EM DINHEIRO", -6000, true, 11500, 4050, 6000, 7000, 9000, "13:00:00"},
        {"SANGRIA EM CARTAO", -1050, true, 11500, 3000, 6000, 7000, 9000, "13:10:00"},
        {"SANGRIA EM CHEQUE", -2000, true, 11500, 3000, 4000, 7000, 9000, "13:20:00"},
        {"SANGRIA EM BOLETO", -7000, true, 11500, 3000, 4000, 0, 9000, "13:30:00"},
        {"", 0, false, 11500, 3000, 4000, 0, 9000, "13:40:00"},
    };
    const QList<TLinhaExtrato> linhas = ExtratoCaixa::Extrato(*b.dm, 7);
    ASSERT_EQ(linhas.size(), static_cast<qsizetype>(std::size(esperado)));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const auto& e = esperado[i];
        const TLinhaExtrato& l = linhas[i];
        SCOPED_TRACE(e.movimento);
        EXPECT_EQ(l.sMovimento, s(e.movimento));
        EXPECT_EQ(l.bValor, e.bValor);
        if (e.bValor)
            EXPECT_EQ(l.iValor.Centavos(), e.valor);
        EXPECT_EQ(l.iSaldoDin.Centavos(), e.din);
        EXPECT_EQ(l.iSaldoCar.Centavos(), e.car);
        EXPECT_EQ(l.iSaldoChq.Centavos(), e.chq);
        EXPECT_EQ(l.iSaldoBlt.Centavos(), e.blt);
        EXPECT_EQ(l.iSaldoDep.Centavos(), e.dep);
        EXPECT_EQ(l.data, QDateTime(QDate(2026, 3, 5), QTime::fromString(s(e.hora), s("hh:mm:ss"))));
        if (e.bValor && i > 0) {
            EXPECT_EQ(l.iCredito.Centavos(), e.valor > 0 ? e.valor : 0);
            EXPECT_EQ(l.iDebito.Centavos(), e.valor < 0 ? -e.valor : 0);
        }
    }
    EXPECT_TRUE(linhas[0].sTipo.isEmpty());
    EXPECT_EQ(linhas[1].sTipo, s("DIN"));
    EXPECT_EQ(linhas[1].sDetalhes, s("VENDA:301"));
    EXPECT_EQ(linhas[13].sTipo, s("XYZ"));
}

// A day without movements is its opening row alone; an empty opening cash starts at 0,00.
TEST_F(TFixtureExtratoCaixa, DiaSemMovimentos)
{
    b.Sql(s("UPDATE TAB_DIA_CXA SET CM_DIN_ABRE = NULL, CM_CARD_ABRE = NULL, CM_CHQ_ABRE = NULL WHERE CM_COD_DIA_CXA = 7"));
    const QList<TLinhaExtrato> linhas = ExtratoCaixa::Extrato(*b.dm, 7);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].sMovimento, s("ABERTURA DO CAIXA"));
    EXPECT_EQ(linhas[0].iSaldoDin.Centavos(), 0);
    EXPECT_EQ(linhas[0].iSaldoCar.Centavos(), 0);
    EXPECT_EQ(linhas[0].iSaldoChq.Centavos(), 0);
    EXPECT_EQ(ExtratoCaixa::DescricaoDia(*b.dm, 7), s("CAIXA 1 - 05/03/2026"));
}

// The chooser's days: by register, by period, or every day with "Sem Período".
TEST_F(TFixtureExtratoCaixa, DiasDoSeletor)
{
    const QDate ini(2026, 3, 1), fim(2026, 3, 31);
    const auto codigos = [](const QList<TDiaDeCaixa>& dias) {
        QList<int> c;
        for (const TDiaDeCaixa& d : dias)
            c << d.iCodDia;
        return c;
    };
    EXPECT_EQ(codigos(ExtratoCaixa::Dias(*b.dm, -1, false, ini, fim)), QList<int>{7});
    EXPECT_EQ(codigos(ExtratoCaixa::Dias(*b.dm, -1, true, ini, fim)), (QList<int>{7, 8}));
    EXPECT_EQ(codigos(ExtratoCaixa::Dias(*b.dm, 11, true, ini, fim)), QList<int>{8});
    EXPECT_EQ(codigos(ExtratoCaixa::Dias(*b.dm, 11, false, ini, fim)), QList<int>{});
    const QList<TDiaDeCaixa> todos = ExtratoCaixa::Dias(*b.dm, -1, true, ini, fim);
    EXPECT_FALSE(todos[0].fechado.isValid());
    EXPECT_EQ(todos[1].fechado, QDate(2026, 2, 11));
    EXPECT_EQ(todos[1].sCaixa, s("CAIXA 2"));
}

// The window: the chooser shows after the window, a day chosen there fills the grid and the day
// line; an empty chooser list says so and stays open; closing the chooser without a day asks,
// and No closes the statement.
TEST_F(TFixtureExtratoCaixa, JanelaComSeletor)
{
    DiaCompleto();
    TFrmExtratoCaixa janela(*b.dm);
    int passo = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* seletor = qobject_cast<TFrmSelDiaDeCaixa*>(QApplication::activeModalWidget());
        if (!seletor)
            return;
        if (passo == 0) {
            // "Sem Período" and register 2: its one day, then back to every day of every register.
            seletor->GrpPeriodo->chkignora->setChecked(true);
            EXPECT_EQ(seletor->DBGrid1->model()->rowCount(), 2);
            seletor->DBGrid1->selectRow(0);
            seletor->BtnSelecionar->click();
            passo = 1;
        } else if (passo == 1) {
            seletor->GrpCaixa->Seleciona(11);
            seletor->GrpPeriodo->chkignora->setChecked(false);
            EXPECT_EQ(seletor->DBGrid1->model()->rowCount(), 0);
            seletor->BtnSelecionar->click(); // nothing to choose: stays open
            EXPECT_TRUE(seletor->isVisible());
            seletor->reject();
            passo = 2;
            timer.stop();
        }
    });
    timer.start();
    janela.SelecionaDia();
    EXPECT_EQ(janela.iCodDia, 7);
    EXPECT_EQ(janela.EdtCaixaDia->text(), s("CAIXA 1 - 05/03/2026"));
    auto* modelo = qobject_cast<QStandardItemModel*>(janela.DBGrid1->model());
    ASSERT_EQ(modelo->rowCount(), 14);
    EXPECT_EQ(modelo->item(3, 1)->text(), s("TROCO"));
    EXPECT_EQ(modelo->item(3, 2)->text(), s("-5,00"));
    EXPECT_EQ(modelo->item(3, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(modelo->item(2, 2)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(modelo->item(3, 3)->text(), s("175,00"));
    EXPECT_EQ(modelo->item(1, 8)->text(), s("VENDA:301"));
    EXPECT_EQ(modelo->headerData(7, Qt::Horizontal).toString(), s("Dep. Doc. Ted."));

    timer.start();
    b.msg.respostas = {false};
    janela.SelecionaDia();
    EXPECT_EQ(passo, 2);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Nenhum dia de caixa para ser selecionado."));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário selecionar um dia de caixa. Deseja selecionar agora?"));
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}
