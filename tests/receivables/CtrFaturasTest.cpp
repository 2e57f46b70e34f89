// The invoice control over a few invoices of one month: which issued invoices a filter lists and
// what the total comes to, the walk-in customer's typed name, the numbers-only search, the sort
// by a title, the printed list read back from its PDF (period, rows, total), the CSV's bytes, a
// cancelled PDF writing nothing, "Nova fatura" without a customer, the double click opening
// receiving in the mode the invoice's kind asks for, and the OS payments summary's texts.
#include "core/Utf8.h"
#include "CtrTeste.h"
#include "receivables/FrmCtrFaturas.h"
#include "receivables/FrmPagtosOS.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CtrFaturasTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI) VALUES (2, 'ANA LIMA', 'True', '11144477735')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'BRUNO REIS', 'True')"));
        // key, number, status, customer, date, total, kind
        fatura(1, 101, "EM", 2, "2026-03-02", 100.10, "NORMAL");
        fatura(2, 102, "EM", 3, "2026-03-15", 20.05, "AVULSA");
        fatura(3, 103, "EM", 1, "2026-03-31", 5.50, "NORMAL"); // walk-in
        fatura(4, 104, "RC", 2, "2026-03-20", 999, "NORMAL");
        fatura(5, 105, "CR", 2, "2026-03-21", 999, "NORMAL");
        fatura(6, 99, "EM", 2, "2026-02-28", 40, "NORMAL");
        fatura(7, 106, "EM", 9, "2026-03-05", 70, "NORMAL"); // its customer row is gone
    }
    void fatura(int cod, int num, const char* status, int cli, const char* data, double total, const char* tipo)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_DAT_EMI, CM_TOT_TAL, "
                "CM_NOM_CLI, CM_CNPJ_CLI) VALUES (?, ?, ?, ?, ?, ?, ?, 'JOSE DO BALCAO', '22233344405')"),
              {cod, num, cli, s(status), s(tipo), QDate::fromString(s(data), Qt::ISODate), total});
    }
    TFrmCtrFaturas* janela() { return CtrTeste::AbreEmMarco<TFrmCtrFaturas>(j, s("TFrmCtrFaturas"), *b.dm); }
    static QStringList numeros(TFrmCtrFaturas* w)
    {
        QStringList r;
        for (int i = 0; i < w->QryFaturas()->rowCount(); ++i)
            r << w->QryFaturas()->Campo(i, s("NUMEROFATURA")).toString();
        return r;
    }
};

// The month's issued invoices: never one in receiving or correction, never one whose customer
// row is gone; the walk-in shows what was typed and leaves once a customer is chosen; without a
// period every issued invoice; the total is the sum of exactly the listed rows.
TEST_F(CtrFaturasTeste, ListaETotal)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE FATURAS"));
    EXPECT_EQ(w->EdtCliente->text(), s("TODOS"));
    EXPECT_EQ(numeros(w), (QStringList{s("101"), s("102"), s("103")}));
    EXPECT_EQ(w->EdtTotal->text(), s("125,65"));
    EXPECT_EQ(w->QryFaturas()->data(w->QryFaturas()->index(2, w->QryFaturas()->Coluna(s("NOMECLI")))).toString(), s("JOSE DO BALCAO"));
    EXPECT_EQ(w->QryFaturas()->data(w->QryFaturas()->index(0, w->QryFaturas()->Coluna(s("TOTAL")))).toString(), s("100,10"));

    w->iCodCliSel = 2;
    w->Filtra();
    EXPECT_EQ(numeros(w), QStringList{s("101")});
    w->BtnTodosClick();
    w->Periodo->chkignora->setChecked(true);
    w->Filtra();
    EXPECT_EQ(numeros(w), (QStringList{s("99"), s("101"), s("102"), s("103")}));
    EXPECT_EQ(w->EdtTotal->text(), s("165,65"));

    // A letter in the search: the notice, and the list without a number filter.
    w->EdtNumFatura->setText(s("12A"));
    w->Filtra();
    EXPECT_EQ(b.msg.Textos().last(), s("Informe apenas números no campo: PESQUISAR."));
    EXPECT_EQ(w->QryFaturas()->rowCount(), 4);
    w->EdtNumFatura->setText(s("102"));
    w->Filtra();
    EXPECT_EQ(numeros(w), QStringList{s("102")});
    EXPECT_EQ(w->EdtTotal->text(), s("20,05"));

    // "Total" sorts at once; a title outside the sort columns waits for the next filtering.
    w->EdtNumFatura->clear();
    w->DbGridFaturasTitleButtonClick(w->QryFaturas()->Coluna(s("TOTAL")));
    EXPECT_EQ(numeros(w), (QStringList{s("103"), s("102"), s("99"), s("101")}));
    w->DbGridFaturasTitleButtonClick(w->QryFaturas()->Coluna(s("ITENS")));
    EXPECT_EQ(numeros(w).first(), s("103"));
    w->Filtra();
    EXPECT_EQ(numeros(w).first(), s("99"));
}

// The printed list read back: its title, period line, rows and total; "Sem Filtro" without a
// period; ".PDF" added to the chosen name in the chosen folder; a cancelled dialog writes
// nothing. The CSV holds the grid's columns and rows as they show.
TEST_F(CtrFaturasTeste, PdfECsv)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(s("Relatórios"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(w->SalvaremPDF1Click(pasta + s("/faturas_marco")));
    const QString pdf = pasta + s("/faturas_marco.PDF");
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(pasta).entryList().join(s(",")).toStdString();
    const QString t = Pdf::Texto(pdf);
    for (const char* x : {"RELATÓRIO DE FATURAS", "01/03/2026 à 31/03/2026", "ANA LIMA", "JOSE DO BALCAO", "15/03/2026",
                          "Total em Faturas R$:", "125,65"})
        EXPECT_TRUE(t.contains(s(x))) << x << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("999,00")));

    w->Periodo->chkignora->setChecked(true);
    w->Filtra();
    ASSERT_TRUE(w->SalvaremPDF1Click(dir.filePath(s("todas"))));
    const QString t2 = Pdf::Texto(dir.filePath(s("todas.PDF")));
    EXPECT_TRUE(t2.contains(s("Sem Filtro"))) << t2.toStdString();
    EXPECT_TRUE(t2.contains(s("165,65")));

    const QStringList antes = QDir(Texto::PastaPDF()).entryList(QDir::Files);
    RespondeDialogoArquivo(s("SaveDlgPDF"), [](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(w->SalvaremPDF1Click());
    EXPECT_EQ(QDir(Texto::PastaPDF()).entryList(QDir::Files), antes);

    w->Periodo->chkignora->setChecked(false);
    w->Filtra();
    const QString csv = dir.filePath(s("faturas.csv"));
    ASSERT_TRUE(w->SalvaCSV(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = QString(s("Número;Emissão;Total;Cliente;CNPJ / CPF\r\n"
                                          "101;02/03/2026;100,10;ANA LIMA;11144477735\r\n"
                                          "102;15/03/2026;20,05;BRUNO REIS;\r\n"
                                          "103;31/03/2026;5,50;JOSE DO BALCAO;22233344405\r\n"))
                                    .toLatin1();
    EXPECT_EQ(f.readAll(), esperado);
}

// "Nova fatura" with every customer: the notice, and no filtering; the double click opens
// receiving by class name, a loose invoice to work on and any other to look at.
TEST_F(CtrFaturasTeste, NovaFaturaEDuploClique)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    w->btnNovaFaturaClick();
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um CLIENTE."));

    QList<QPair<int, QString>> abertas;
    Janelas::TRegistro falsa(s("TFrmPgtFatura"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &abertas] {
            abertas << qMakePair(d->property("icodFatura").toInt(),
                                 d->property("bAvulsa").toBool() ? s("avulsa") : d->property("bVisualizar").toBool() ? s("ver") : s("?"));
            d->accept();
        });
        return d;
    });
    w->DbGridFaturas->setCurrentIndex(w->QryFaturas()->index(0, 0));
    w->DbGridFaturasDblClick();
    w->DbGridFaturas->setCurrentIndex(w->QryFaturas()->index(1, 0));
    w->DbGridFaturasDblClick();
    EXPECT_EQ(abertas, (QList<QPair<int, QString>>{{1, s("ver")}, {2, s("avulsa")}}));

    w->EdtNumFatura->setText(s("777"));
    w->Filtra();
    w->DbGridFaturasDblClick();
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum FATURA na grade para ser visualizada."));
}

// The OS payments summary shows what its opener set, by property.
TEST_F(CtrFaturasTeste, ResumoPagamentosOs)
{
    auto* w = MostraJanela<TFrmPagtosOS>(j, s("TFrmPagtosOS"), *b.dm, nullptr,
                                         {{"lblPeriodo", s("PERÍODO DE: 01/03/2026 ATÉ 31/03/2026")}, {"EdtCard", s("1.234,50")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("PAGAMENTOS DE ORDENS DE SERVIÇO NO PERÍODO"));
    EXPECT_EQ(w->LblPeriodo->text(), s("PERÍODO DE: 01/03/2026 ATÉ 31/03/2026"));
    EXPECT_EQ(w->EdtCard->text(), s("1.234,50"));
    EXPECT_EQ(w->Edtdin->text(), s("0,00"));
    EXPECT_TRUE(w->EdtTotBxa->isReadOnly());
    w->BtnFechar->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

} // namespace
