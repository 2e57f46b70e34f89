// The portfolio control over two customers' orders and sales in "CARTEIRA" of two months: what
// the list and its total take by customer and period, the limits box of a chosen customer, the
// balances of every customer; receiving a portfolio (two stations at once make one invoice, the
// invoice window opened on it, nothing left told, the cash screen in its mode); the refused period.
#include "invoicing/RecebeCarteira.h"
#include "core/Utf8.h"
#include "CtrTeste.h"
#include "receivables/FrmCtrCart.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class CtrCartTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_ATI_VO, CM_CNPJ_CLI, CM_LIM_CSG) "
                "VALUES (2, 'ANA LIMA', 'ANINHA', 'True', '11144477735', 500)"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_LIM_CSG) VALUES (3, 'BRUNO REIS', 'True', 0)"));
        // An order and a sale of the same amount; an insured order counts by its deductible.
        Os(10, 2, "CARTEIRA", 100.10, "2026-03-02");
        Venda(20, 2, "CARTEIRA", 100.10, "2026-03-31");
        Os(11, 2, "CARTEIRA", 80, "2026-02-27", 5, 30);
        Os(12, 2, "FATURADA", 999, "2026-03-10");
        Venda(21, 3, "CARTEIRA", 0.35, "2026-03-15");
        Venda(22, 3, "EM ABERTO", 999, "2026-03-15");
    }
    void Os(int cod, int cli, const char* status, double total, const char* saida, int seguradora = 0, double franquia = 0)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_DAT_SAI, "
                "CM_COD_SEG, CM_FRAN_QUIA, CM_VAL_TOT, CM_STA_TUS) VALUES (?, ?, ?, 'NOME NA OS', 'GOL', 'ABC1D23', ?, ?, ?, ?, ?)"),
              {cod, 1000 + cod, cli, QDate::fromString(s(saida), Qt::ISODate), seguradora, franquia, total, s(status)});
    }
    void Venda(int cod, int cli, const char* status, double total, const char* data)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_DAT_VND, CM_VAL_TOT, "
                "CM_STA_TUS) VALUES (?, ?, ?, 'NOME NA VENDA', '11144477735', ?, ?, ?)"),
              {cod, 2000 + cod, cli, QDateTime(QDate::fromString(s(data), Qt::ISODate), QTime(18, 45)), total, s(status)});
    }
    TFrmCtrCart* janela() { return CtrTeste::AbreEmMarco<TFrmCtrCart>(j, s("TFrmCtrCart"), *b.dm); }
};

TEST_F(CtrCartTeste, ListaLimitesESaldos)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DA CARTEIRA"));
    EXPECT_EQ(w->EdtCliente->text(), s("TODOS"));
    EXPECT_FALSE(w->GrpLimite->isVisible());
    EXPECT_EQ(CtrTeste::LinhasGrade(w->QryCarteira), (QStringList{s("OS|1010|02/03/2026|100,10|NOME NA OS|GOL ABC1D23"),
                                                   s("VENDA|2021|15/03/2026|0,35|NOME NA VENDA|CPF:11144477735"),
                                                   s("VENDA|2020|31/03/2026|100,10|NOME NA VENDA|CPF:11144477735")}));
    EXPECT_EQ(w->EdtTotal->text(), s("200,55"));

    // One customer: its rows only, and its limit used by every document whatever the period.
    w->DefineCliente(2);
    EXPECT_EQ(w->EdtCliente->text(), s("ANA LIMA"));
    EXPECT_TRUE(w->GrpLimite->isVisible());
    EXPECT_EQ(w->QryCarteira->rowCount(), 2);
    EXPECT_EQ(w->EdtTotal->text(), s("200,20"));
    EXPECT_EQ(w->EdtLimTotal->text(), s("500,00"));
    EXPECT_EQ(w->EdtLimUtilizado->text(), s("230,20"));
    EXPECT_EQ(w->EdtLimDisponivel->text(), s("269,80"));
    w->Periodo->chkignora->setChecked(true);
    EXPECT_EQ(w->QryCarteira->rowCount(), 3);
    EXPECT_EQ(w->EdtTotal->text(), s("230,20"));
    w->Periodo->chkignora->setChecked(false);
    w->Periodo->EscolheMes(1); // "Fevereiro" of 2026
    EXPECT_EQ(w->Periodo->Fim(), QDate(2026, 2, 28));
    EXPECT_EQ(CtrTeste::LinhasGrade(w->QryCarteira), QStringList{s("FRANQUIA|1011|27/02/2026|30,00|NOME NA OS|GOL ABC1D23")});
    EXPECT_EQ(w->EdtTotal->text(), s("30,00"));
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmCtrCartFranquia.png"));
    w->BtnTodos->click();
    EXPECT_FALSE(w->GrpLimite->isVisible());
    EXPECT_EQ(w->iCodCliSel, 1);

    // A start after the end is refused and the start goes back.
    w->Periodo->datapickini->setFocus();
    w->Periodo->datapickini->setDate(QDate(2026, 4, 1));
    EXPECT_FALSE(w->Periodo->ConfereInicio());
    EXPECT_EQ(b.msg.Textos().last(), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(w->Periodo->Inicio(), QDate(2026, 2, 1));

    EXPECT_EQ(CtrTeste::LinhasGrade(w->QrySaldo), (QStringList{s("2|ANA LIMA|ANINHA|11144477735|230,20"), s("3|BRUNO REIS|||0,35")}));
    EXPECT_EQ(w->EdtTotalSaldo->text(), s("230,55"));
}

// Two stations receive the same portfolio at once: one invoice holds every document, the other
// station writes nothing and is told there is nothing left.
TEST_F(CtrCartTeste, DuasEstacoesUmaFatura)
{
    std::atomic<int> feitas{0}, vazias{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        const int f = RecebeCarteira::Cria(dm, 2, -1);
        (f > 0 ? feitas : vazias)++;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(vazias.load(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 1);
    // The insured order goes by its deductible, as the cash's portfolio list adds it.
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_TIP_DOC || ':' || CM_VALOR_DOC, ';') FROM (SELECT CM_TIP_DOC, CM_VALOR_DOC FROM "
                        "TAB_ITENS_FATURA ORDER BY CM_TIP_DOC, CM_VALOR_DOC)"))
                  .toString(),
              s("FRANQUIA:30.00;OS:100.10;VENDA:100.10"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_TAL FROM TAB_FATURA")).toDouble(), 230.2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_CLI = 2 AND CM_STA_TUS = 'CARTEIRA'")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = 2 AND CM_STA_TUS = 'CARTEIRA'")).toInt(), 0);
}

// "Receber" from a balance row: the invoice window opened on the new invoice of the documents;
// again, nothing left is told and no invoice made; in the mode "QUESTIONAR" the cash screen takes
// it and this window writes nothing.
TEST_F(CtrCartTeste, Receber)
{
    b.dm->bSemCaixa = true;
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QList<int> faturas;
    QList<int> caixa;
    Janelas::TRegistro falsaFatura(s("TFrmFatura"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &faturas] {
            faturas << d->property("iCodFatura").toInt();
            d->accept();
        });
        return d;
    });
    Janelas::TRegistro falsaCaixa(s("TFrmCaixa"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &caixa] {
            caixa << (d->property("bReceberCarteira").toBool() ? d->property("iCodCli").toInt() : -1);
            d->accept();
        });
        return d;
    });
    w->GridSaldo->setCurrentIndex(w->QrySaldo->index(1, 0));
    w->BtnReceber->click();
    ASSERT_EQ(faturas.size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI || '|' || CM_STA_TUS || '|' || CM_SEM_CAIXA || '|' || CM_TOT_TAL FROM TAB_FATURA "
                        "WHERE CM_COD_FATURA = ?"),
                      {faturas.first()})
                  .toString(),
              s("3|PR|S|0.35"));
    EXPECT_EQ(w->QrySaldo->rowCount(), 1); // the lists follow
    EXPECT_EQ(w->EdtTotalSaldo->text(), s("230,20"));

    b.msg.ditas.clear();
    w->Receber(3);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O cliente não possui nenhuma pendência em carteira.")});
    EXPECT_EQ(faturas.size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 1);

    // A double click on a walk-in row does nothing.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 1 WHERE CM_COD_OS = 10"));
    w->Filtra();
    w->GridCarteira->setCurrentIndex(w->QryCarteira->index(0, 0));
    w->GridCarteiraDblClick();
    EXPECT_EQ(faturas.size(), 1);

    // Several documents: the user picks those paid now in the portfolio list; leaving it without
    // a pick writes nothing, and what was not picked stays in the portfolio.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 2 WHERE CM_COD_OS = 10"));
    QStringList escolha;
    QList<int> listas;
    Janelas::TRegistro falsaLista(s("TFrmEnviadosCarteira"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &escolha, &listas] {
            listas << (d->property("bEscolhe").toBool() ? d->property("iCodcli").toInt() : -1);
            d->setProperty("escolha", escolha);
            escolha.isEmpty() ? d->reject() : d->accept();
        });
        return d;
    });
    w->Receber(2);
    EXPECT_EQ(listas, QList<int>{2});
    EXPECT_EQ(faturas.size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 1);
    escolha = QStringList{s("OS;10"), s("FRANQUIA;11")};
    w->Receber(2);
    ASSERT_EQ(faturas.size(), 2);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_TIP_DOC || ':' || CM_VALOR_DOC, ';') FROM (SELECT CM_TIP_DOC, CM_VALOR_DOC FROM "
                        "TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? ORDER BY CM_TIP_DOC)"),
                      {faturas.last()})
                  .toString(),
              s("FRANQUIA:30.00;OS:100.10"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 20")).toString(), s("CARTEIRA"));

    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR'"));
    w->Receber(2);
    EXPECT_EQ(caixa, QList<int>{2});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FATURA")).toInt(), 2);
}

// The sheet from the control: "Normal" and "Detalhada" ask for a customer to print but save
// "TODOS" to a PDF; the chosen customer's sheet and the balances read back; an empty list prints
// nothing.
TEST_F(CtrCartTeste, Impressao)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    EXPECT_FALSE(w->ImprimeCarteira(false, false));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um CLIENTE! "));
    ASSERT_TRUE(w->ImprimeCarteira(false, true, dir.filePath(s("todos"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso!"));
    const QString todos = Pdf::Texto(dir.filePath(s("todos.PDF")));
    for (const char* x : {"RELAÇÃO DE PENDÊNCIAS EM CARTEIRA", "1010", "2020", "2021"})
        EXPECT_TRUE(todos.contains(s(x))) << x << "\n" << todos.toStdString();

    w->DefineCliente(2);
    ASSERT_TRUE(w->ImprimeCarteira(true, true, dir.filePath(s("ana"))));
    const QString ana = Pdf::Texto(dir.filePath(s("ana.PDF")));
    for (const char* x : {"ANA LIMA", "500,00", "230,20", "269,80", "200,20", "01/03/2026", "31/03/2026", "1010", "2020"})
        EXPECT_TRUE(ana.contains(s(x))) << x << "\n" << ana.toStdString();
    EXPECT_FALSE(ana.contains(s("2021")));

    ASSERT_TRUE(w->ImprimeSaldos(true, dir.filePath(s("saldos"))));
    const QString saldos = Pdf::Texto(dir.filePath(s("saldos.PDF")));
    for (const char* x : {"ANA LIMA", "BRUNO REIS", "230,20", "0,35", "Total a Receber R$:", "230,55"})
        EXPECT_TRUE(saldos.contains(s(x))) << x << "\n" << saldos.toStdString();

    w->DefineCliente(3);
    w->Periodo->EscolheMes(0);
    b.msg.ditas.clear();
    w->BtnImprimirClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum item na relação da carteira a ser impresso.")});
}

} // namespace
