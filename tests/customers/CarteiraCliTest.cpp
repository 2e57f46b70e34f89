// The register's credit pages over a small customer: the portfolio with an insured order at its
// deductible, the period that moves the list but not the limit used, the planned receipts, the
// receiving limits (zero asked, a second of a kind refused, removal) and the debt notice's table.
#include "invoicing/FrmFatura.h"
#include "customers/CarteiraCli.h"
#include "invoicing/Caixa.h"
#include "posting/CliBloq.h"
#include "customers/FrmNovoCadcli.h"
#include "core/Utf8.h"
#include "context/ClienteBusca.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CarteiraCliTest : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmNovoCadcli> frm;

    void SetUp() override
    {
        b.dm->ClienteAtual.iCodCli = -1;
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_PES_SOA, CM_ATI_VO, CM_LIM_CSG) "
                "VALUES (7, 'OFICINA DO ZÉ LTDA', 'ZÉ', 'J', 'True', 500)"));
    }
    void Os(int cod, const char* status, double total, const char* saida, int seguradora = 0, double franquia = 0)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_DAT_SAI, "
                "CM_COD_SEG, CM_FRAN_QUIA, CM_VAL_TOT, CM_STA_TUS) VALUES (?, ?, 7, 'OFICINA DO ZÉ LTDA', 'GOL 1.0', 'ABC1D23', "
                "?, ?, ?, ?, ?)"),
              {cod, QString::number(1000 + cod), QDate::fromString(s(saida), Qt::ISODate), seguradora, franquia, total,
               s(status)});
    }
    void Venda(int cod, const char* status, double total, const char* data)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_DAT_VND, CM_VAL_TOT, "
                "CM_STA_TUS) VALUES (?, ?, 7, 'OFICINA DO ZÉ LTDA', '11222333000181', ?, ?, ?)"),
              {cod, QString::number(2000 + cod), QDateTime(QDate::fromString(s(data), Qt::ISODate), QTime(15, 30)), total,
               s(status)});
    }
    void Fatura(int cod, double total)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, "
                "CM_TOT_TAL) VALUES (?, ?, 7, -1, DATE '2024-03-01', 'FC', ?)"),
              {cod, QString::number(cod), total});
    }
    void Previsto(int cod, int fatura, double valor, const char* bomPara)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_BOM_PAR) "
                "VALUES (?, 'PRV', ?, ?, 7, ?)"),
              {cod, valor, fatura, QDate::fromString(s(bomPara), Qt::ISODate)});
    }
    TFrmNovoCadcli& Abre()
    {
        frm = std::make_unique<TFrmNovoCadcli>(*b.dm); // on the newest customer, 7
        return *frm;
    }
    static QStringList Linhas(const QAbstractItemModel* m)
    {
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                c << m->index(r, k).data().toString();
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

} // namespace

// All of the portfolio by default; an insured order counts its deductible; a closed order is not
// there. A period shows its documents and total, while the limit used stays that of them all.
TEST_F(CarteiraCliTest, PaginaCarteiraMostraDocumentosELimite)
{
    Os(1, "CARTEIRA", 300, "2024-03-05", 2, 80);
    Os(2, "CARTEIRA", 100, "2024-04-10");
    Os(3, "FECHADA", 999, "2024-03-06");
    Venda(1, "CARTEIRA", 100, "2024-03-20");
    TFrmNovoCadcli& f = Abre();
    EXPECT_EQ(Linhas(f.QryCarteira),
              (QStringList{s("OS|1001|OFICINA DO ZÉ LTDA|GOL 1.0 ABC1D23|05/03/2024|80,00"),
                           s("OS|1002|OFICINA DO ZÉ LTDA|GOL 1.0 ABC1D23|10/04/2024|100,00"),
                           s("VENDA|2001|OFICINA DO ZÉ LTDA|CPF:11222333000181|20/03/2024|100,00")}));
    EXPECT_EQ(f.EdtLimTotal->text(), s("500,00"));
    EXPECT_EQ(f.EdtLimUtilizado->text(), s("280,00"));
    EXPECT_EQ(f.EdtLimDisponivel->text(), s("220,00"));
    EXPECT_EQ(f.EdtNomeCarteira->text(), s("OFICINA DO ZÉ LTDA"));
    EXPECT_EQ(f.EdtFanLimites->text(), s("ZÉ"));

    f.datapickini->setDate(QDate(2024, 3, 1));
    f.Datapickfim->setDate(QDate(2024, 3, 31));
    f.ChkSemPeriodo->setChecked(false);
    ASSERT_EQ(f.QryCarteira->rowCount(), 2);
    EXPECT_EQ(f.QryCarteira->index(0, 5).data().toString(), s("80,00"));
    EXPECT_EQ(f.QryCarteira->index(1, 0).data().toString(), s("VENDA"));
    EXPECT_EQ(f.sTotPeriodoCarteira, s("180,00"));
    EXPECT_EQ(f.EdtLimUtilizado->text(), s("280,00"));
    // Full totals, the deductible aside, are what a receipt of the portfolio invoices.
    EXPECT_EQ(CarteiraCli::TotalAReceber(*b.dm, 7).Centavos(), 50000);

    // An end before the start is refused and the end date goes back.
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.Datapickfim, &entra);
    f.Datapickfim->setDate(QDate(2024, 2, 10));
    emit f.Datapickfim->editingFinished();
    EXPECT_EQ(f.Datapickfim->date(), QDate(2024, 3, 31));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
}

// An order and a sale of the same amount are two debts, not one: each reading of what the
// customer has in portfolio (the register's limit used, the send to the portfolio's check, the
// open balance of the default rules) counts both.
TEST_F(CarteiraCliTest, OrdemEVendaDeMesmoValorContamAsDuas)
{
    Os(1, "CARTEIRA", 100, "2024-03-05");
    Venda(1, "CARTEIRA", 100, "2024-03-05");
    // The balance rules count service orders ("OS", not budgets) and sales ("VENDA", not quotes).
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OS'"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA'"));
    TFrmNovoCadcli& f = Abre();
    EXPECT_EQ(f.EdtLimUtilizado->text(), s("200,00"));
    EXPECT_EQ(f.EdtLimDisponivel->text(), s("300,00"));
    EXPECT_EQ(CarteiraCli::Utilizado(*b.dm, 7).Centavos(), 20000);
    EXPECT_EQ(CarteiraCli::TotalAReceber(*b.dm, 7).Centavos(), 20000);
    EXPECT_EQ(TCaixa(*b.dm).TotalCarteira(7).Centavos(), 20000);
    EXPECT_EQ(TCliBloq(*b.dm).Totais(7).dEmAberto.Centavos(), 20000);
}

// Every planned row with its invoice, and their total.
TEST_F(CarteiraCliTest, PaginaPrevistoMostraOsRecebimentosPrevistos)
{
    Fatura(10, 250);
    Fatura(11, 40.5);
    Previsto(1, 10, 100, "2024-04-01");
    Previsto(2, 10, 150, "2024-05-01");
    Previsto(3, 11, 40.5, "2024-04-15");
    TFrmNovoCadcli& f = Abre();
    EXPECT_EQ(Linhas(f.QryPrevisto).size(), 3);
    EXPECT_TRUE(Linhas(f.QryPrevisto).contains(s("10|01/05/2024|250,00|150,00")));
    EXPECT_EQ(f.EdtTotPrevisto->text(), s("290,50"));
}

// A zero limit only when confirmed; one limit per kind; removal after the question.
TEST_F(CarteiraCliTest, LimitesPorFormaDeRecebimento)
{
    TFrmNovoCadcli& f = Abre();
    ASSERT_TRUE(f.PodeCadastrarLimite(s("CAD")));
    b.msg.respostas = {false};
    EXPECT_FALSE(f.CadastraLimite(s("CAD"), 0));
    EXPECT_EQ(f.QryLimites->rowCount(), 0);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Atenção!!!\nDeseja definir o limite como zero?"));
    // The value prompt left with Esc: no question, no limit, no notice.
    b.msg.valores.clear();
    b.msg.respostas = {true};
    const qsizetype ditas = b.msg.ditas.size();
    f.AdicionaLimite(s("CAD"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LIMITE_RECEB_CLI")).toInt(), 0);
    ASSERT_EQ(b.msg.ditas.size(), ditas + 1);
    EXPECT_EQ(b.msg.ditas.last().titulo, s("INFORME O VALOR"));
    b.msg.respostas.clear();
    b.msg.valores = {1234.565};
    f.AdicionaLimite(s("CAD"));
    EXPECT_EQ(Linhas(f.QryLimites), QStringList{s("CARTÃO DÉBITO|1.234,57")});
    EXPECT_EQ(b.msg.ditas.last().texto, s("Limite adiconado com sucesso."));
    EXPECT_FALSE(f.PodeCadastrarLimite(s("CAD")));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Esse cliente já possui um limite para essa forma de recebimento."));
    EXPECT_TRUE(f.PodeCadastrarLimite(s("PRV")));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FORMA_RECEBIMENTO FROM TAB_LIMITE_RECEB_CLI WHERE CM_COD_CLI = 7")).toInt(), 2);

    b.msg.respostas = {true};
    f.BtnExcluirLimiteClick();
    EXPECT_EQ(f.QryLimites->rowCount(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LIMITE_RECEB_CLI")).toInt(), 0);
    EXPECT_EQ(b.msg.ditas.last().texto, s("O limite foi excluído com sucesso."));
}

// The notice at the load: any cent owed counts, and an invoice of two planned rows is one debt.
TEST_F(CarteiraCliTest, AvisoDeDividasAoCarregar)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVISO_DIV_CLI = 'S'"));
    const struct {
        double carteira, fatura;
        const char* aviso;
    } casos[] = {
        {0, 0, ""},
        {0.49, 0, "Esse cliente possui dívidas em CARTEIRA."},
        {0.50, 0, "Esse cliente possui dívidas em CARTEIRA."},
        {0, 0.50, "Esse cliente possui dívidas em PREVISTO."},
        {1.50, 60, "Esse cliente possui dívidas em CARTEIRA e PREVISTO."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        b.Sql(s("DELETE FROM TAB_VND_BAL"));
        b.Sql(s("DELETE FROM TAB_PGT_VND"));
        b.Sql(s("DELETE FROM TAB_FATURA"));
        if (c.carteira > 0)
            Venda(1, "CARTEIRA", c.carteira, "2024-03-20");
        if (c.fatura > 0) {
            Fatura(10, c.fatura);
            Previsto(1, 10, c.fatura / 2, "2024-04-01");
            Previsto(2, 10, c.fatura / 2, "2024-05-01");
        }
        b.msg.ditas.clear();
        Abre();
        const QString aviso = s(c.aviso);
        if (aviso.isEmpty()) {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
        } else {
            ASSERT_EQ(b.msg.ditas.size(), 1) << b.msg.Textos().join(s(" | ")).toStdString();
            EXPECT_EQ(b.msg.ditas[0].texto, aviso);
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        }
        EXPECT_EQ(CarteiraCli::DividaPrevista(*b.dm, 7).Centavos(), qRound64(c.fatura * 100));
    }
}

// "Receber" of the portfolio page reaches the invoice window with every document of the portfolio
// in one new invoice; the page then shows nothing left, and a second "Receber" is told so without
// an invoice. The invoice window, asked for a portfolio already received elsewhere, says so and
// closes. "Receber" of the planned receipts without a row, and the print menu of an empty list,
// only tell.
TEST_F(CarteiraCliTest, ReceberDaPaginaChegaNaFatura)
{
    Os(1, "CARTEIRA", 300, "2024-03-05", 2, 80);
    Venda(1, "CARTEIRA", 100, "2024-03-20");
    b.dm->bSemCaixa = true;
    TFrmNovoCadcli& f = Abre();
    QStringList itens;
    int iFatura = -1;
    Janelas::TRegistro fatura(s("TFrmFatura"), [&](TDMPrincipal& dm, QWidget* pai) -> QDialog* {
        auto* w = new TFrmFatura(dm, pai);
        QTimer::singleShot(0, w, [w, &itens, &iFatura] {
            iFatura = w->iCodFatura;
            for (const TItemFatura& i : w->Fatura().Itens)
                itens << i.sTipo + s(":") + i.iValor.Texto();
            w->accept();
        });
        return w;
    });
    f.cxButton9->click();
    EXPECT_EQ(itens, (QStringList{s("VENDA:100,00"), s("FRANQUIA:80,00")}));
    ASSERT_GT(iFatura, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS || '|' || CM_COD_CLI || '|' || CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                      {iFatura})
                  .toString(),
              s("PR|7|180.00"));
    EXPECT_EQ(f.QryCarteira->rowCount(), 0);
    b.msg.ditas.clear();
    f.cxButton9->click();
    f.BtnImprimirCarteira->click();
    f.cxButton10->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O cliente não possui nenhuma pendência em carteira."),
                                           s("Nenhum item na relação da carteira a ser impresso."),
                                           s("Nenhum recebimento previsto selecionado.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 1);

    b.msg.ditas.clear();
    TFrmFatura vazia(*b.dm);
    vazia.iCodCliente = 7;
    vazia.bReceberCarteira = true;
    vazia.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(vazia.isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O cliente não possui nenhuma pendência em carteira.")});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 1);
}

// The magnifier of a credit page picks another customer: the register shows him on the portfolio
// page with his documents; closed without a choice, nothing changes.
TEST_F(CarteiraCliTest, LupaDaPaginaTrocaDeCliente)
{
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_ATI_VO, CM_LIM_CSG) VALUES (8, 'OUTRO CLIENTE', 'F', 'True', 0)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_STA_TUS) "
            "VALUES (30, 3030, 8, 'OUTRO CLIENTE', TIMESTAMP '2024-03-20 10:00:00', 12.5, 'CARTEIRA')"));
    TFrmNovoCadcli& f = Abre();
    int escolhido = 8;
    QList<bool> geral;
    Janelas::TRegistro loccli(s("TFrmLoccli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &escolhido, &geral] {
            geral << (d->property("bGeral").toBool() && !d->property("bBalcao").toBool());
            d->setProperty("escolha", QVariant::fromValue(TClienteBusca{escolhido, {}}));
            d->accept();
        });
        return d;
    });
    f.ImgPesqPrevisto->click();
    EXPECT_EQ(geral, QList<bool>{true});
    EXPECT_EQ(f.EdtNomeCarteira->text(), s("OUTRO CLIENTE"));
    EXPECT_EQ(f.PgPrincipal->currentWidget()->objectName(), s("TabCarteira"));
    EXPECT_EQ(Linhas(f.QryCarteira), QStringList{s("VENDA|3030|OUTRO CLIENTE|CPF:|20/03/2024|12,50")});
    escolhido = -1;
    f.ImgPesqLimites->click();
    EXPECT_EQ(f.EdtNomeCarteira->text(), s("OUTRO CLIENTE"));
}
