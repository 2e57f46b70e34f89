// The payments control against a real database: posted payments by period and professional,
// the total from the same rows, a payment in progress left out, the PDF read back and the CSV.
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "reports/Relatorio.h"
#include "staff/CtrPgtFun.h"
#include "staff/LancFolha.h"
#include "staff/PagtoProf.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class CtrPgtFun : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (2, 'MARIA', 'MARIA')"));
        b.msg.respostas = {true};
        TCadLancFolha(*b.dm).PadraoZavor();
    }
    // A posted payment of one 13th-salary entry of that value on that day.
    void paga(int fun, const QDate& dia, double valor)
    {
        TPagtoProf p(*b.dm);
        p.DefineProfissional(fun);
        p.DefineReferencia(dia.month(), dia.year());
        b.msg.respostas = {true};
        ASSERT_TRUE(p.Novo(TTipoPagto::Decimo));
        ASSERT_TRUE(p.AlteraValor(p.Lancamentos().at(0).iCodCtr, valor));
        for (const auto& l : p.Lancamentos().mid(1))
            p.AlteraValor(l.iCodCtr, 0);
        TPagtoProf::TLancar l;
        l.iCodBco = 1;
        l.sMeio = s("DINHEIRO");
        l.data = dia;
        ASSERT_TRUE(p.Lanca(l)) << b.msg.Textos().join(s(" | ")).toStdString();
    }
};

} // namespace

TEST_F(CtrPgtFun, ThePeriodAndTheProfessionalSelectTheRowsAndTheTotal)
{
    paga(1, QDate(2026, 3, 1), 100);
    paga(1, QDate(2026, 3, 31), 50);
    paga(2, QDate(2026, 3, 15), 70);
    paga(2, QDate(2026, 4, 1), 999);
    // One still being built is no payment.
    TPagtoProf aberto(*b.dm);
    aberto.DefineProfissional(1);
    aberto.DefineReferencia(3, 2026);
    b.msg.respostas = {true};
    ASSERT_TRUE(aberto.Novo(TTipoPagto::Ferias));
    struct Caso {
        const char* nome;
        int fun;
        bool ignora;
        int linhas;
        const char* total;
    };
    const Caso casos[] = {
        {"March, everyone (the last day included)", -1, false, 3, "220,00"},
        {"March, one", 1, false, 2, "150,00"},
        {"every period, one", 2, true, 2, "1.069,00"},
        {"every period, everyone", -1, true, 4, "1.219,00"},
    };
    TCtrPgtFun c(*b.dm);
    c.dataIni = QDate(2026, 3, 1);
    c.dataFim = QDate(2026, 3, 31);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        c.iCodFun = k.fun;
        c.bIgnoraPeriodo = k.ignora;
        const auto l = c.Filtra();
        EXPECT_EQ(l.pagamentos.size(), k.linhas);
        EXPECT_EQ(l.total.Texto(), s(k.total));
    }
    // By professional, then date.
    c.iCodFun = -1;
    c.bIgnoraPeriodo = false;
    const auto l = c.Filtra();
    EXPECT_EQ(l.pagamentos.at(0).sProfissional + l.pagamentos.at(1).sProfissional + l.pagamentos.at(2).sProfissional, s("JOAOJOAOMARIA"));
    // The print lists the grid's rows and the period.
    const QString pdf = b.inst.Caminho(s("Controle"));
    QString erro;
    ASSERT_TRUE(c.GerarPDF(pdf, erro)) << erro.toStdString();
    const QString texto = TextoPdf(TRelatorio::CaminhoPDF(pdf));
    for (const char* esperado : {"JOAO", "MARIA", "01/03/2026", "31/03/2026", "220,00", "PAGAMENTO DE 13"})
        EXPECT_TRUE(texto.contains(s(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("999,00")));
    c.bIgnoraPeriodo = true;
    ASSERT_TRUE(c.GerarPDF(pdf, erro));
}

// The month box sets the period to that month; the list then holds another payment on the row
// under the cursor, and the entries shown below are that payment's, not the one shown before.
TEST_F(CtrPgtFun, AfterThePeriodChangesTheEntriesAreTheRowsPayment)
{
    const QDate hoje = b.dm->DataServidor();
    const QDate antes = QDate(hoje.year(), hoje.month(), 1).addMonths(hoje.month() == 1 ? 1 : -1);
    paga(1, hoje, 123.45);
    paga(2, antes, 67.89);
    TFrmCtrPgtFun w(*b.dm);
    ASSERT_EQ(w.DbGridHist->rowCount(), 1);
    w.DbGridHist->setCurrentCell(0, 0);
    ASSERT_GT(w.GrdLanc->rowCount(), 0);
    EXPECT_EQ(w.GrdLanc->item(0, 2)->text(), s("123,45"));

    w.Periodo->EscolheMes(antes.month() - 1);
    EXPECT_EQ(w.CmbBoxMes->currentIndex(), antes.month() - 1);
    EXPECT_EQ(w.datapickini->date(), QDate(hoje.year(), antes.month(), 1));
    EXPECT_EQ(w.Datapickfim->date().day(), w.Datapickfim->date().daysInMonth());
    ASSERT_EQ(w.DbGridHist->rowCount(), 1);
    EXPECT_EQ(w.DbGridHist->item(0, 0)->text(), s("MARIA"));
    ASSERT_GT(w.GrdLanc->rowCount(), 0);
    EXPECT_EQ(w.GrdLanc->item(0, 2)->text(), s("67,89"));

    // A month with no payment shows no entries.
    w.Periodo->EscolheMes(antes.month() % 12);
    if (w.DbGridHist->rowCount() == 0)
        EXPECT_EQ(w.GrdLanc->rowCount(), 0);
}

TEST_F(CtrPgtFun, FromTheLauncherTheWindowListsAndExportsTheCsv)
{
    const QDate hoje = b.dm->DataServidor();
    paga(1, hoje, 123.45);
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* ctr = botoes.Botao(s("BtnCtrPgtFun"));
    ASSERT_NE(ctr, nullptr);
    const QString csv = b.inst.Caminho(s("pagtos.csv"));
    bool abriu = false;
    QuandoAbrir<TFrmCtrPgtFun>([&](TFrmCtrPgtFun* w) {
        abriu = true;
        ASSERT_EQ(w->DbGridHist->rowCount(), 1);
        EXPECT_EQ(w->lblTotPago->text(), s("123,45"));
        w->DbGridHist->setCurrentCell(0, 0);
        EXPECT_GT(w->GrdLanc->rowCount(), 0);
        w->EscolheProfissional = [] { return 2; };
        w->ImgSelProf->click();
        EXPECT_EQ(w->DbGridHist->rowCount(), 0);
        w->EscolheProfissional = [] { return -1; };
        w->ImgSelProf->click();
        EXPECT_EQ(w->EdtProfissional->text(), s("TODOS"));
        EXPECT_EQ(w->DbGridHist->rowCount(), 1);
        w->PedeCaminhoCSV = [&] { return csv; };
        w->BtnCsv->click();
        w->reject();
    });
    ctr->click();
    ASSERT_TRUE(abriu);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString conteudo = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(conteudo.contains(s("JOAO"))) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains(s("123,45"))) << conteudo.toStdString();
}
