// The cheque and card control windows driven offscreen over a small fixture, their printouts
// read back with pdftotext, the receipt-data dialog's refusals and net value, and the launcher's
// entries that open them.
#include "orders/BaseOs.h"
#include "receivables/AltDadosPgt.h"
#include "receivables/FrmAltDadosPgt.h"
#include "receivables/FrmDMImpCtrChq.h"
#include "receivables/FrmNovoCtrCard.h"
#include "receivables/FrmNovoCtrChq.h"
#include "posting/Querys1.h"
#include "ui/AcoesLancamento.h"
#include "CtrTeste.h"
#include "ui/Editores.h"
#include "posting/Querys1.h"
#include "ui/GrupoPeriodo.h"
#include "suppliers/Fornecedores.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureFrmCtrChqTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (2, 'BANCO DO BRASIL', 'BB')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (10, 'CLIENTE DEZ')"));
        Executa(b, s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'FORNECEDOR SETE')"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (500, 42, 10, CURRENT_DATE, 'EM', 250)"));
        Os(b, 60, s("FATURADA"));
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_VALOR_DOC) VALUES (1, 500, 'OS', 60, -1, 250)"));
        // Three cheques of today's month in the internal cash, one pending for two days.
        const struct {
            int cod;
            const char* num;
            double valor;
            int dias;
        } cheques[] = {{1, "1001", 100.00, 0}, {2, "1002", 50.25, 2}, {3, "1003", 30.00, 5}};
        for (const auto& c : cheques)
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_NUM_CHQ, CM_NOM_BCO, "
                         "CM_NUM_AGC, CM_COD_BCO, CM_VAL_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_CHQ_PGT, CM_LAN_FLX, CM_DAT_PGT, "
                         "CM_PAR_CEL, CM_COD_OS, CM_COD_VND, CM_COD_REC) VALUES (?, 'CHQ', 10, 500, ?, 'ITAU', '0001', 1, ?, "
                         "?, 'N', 'N', 'S', CURRENT_TIMESTAMP, '1/1', -1, -1, -1)"),
                    {c.cod, s(c.num), c.valor, b.dm->DataServidor().addDays(c.dias)});
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, CM_TAR_IFA, "
                     "CM_VAL_CARD, CM_TIP_CARD, CM_BND_CARD, CM_NOM_OPE, CM_NUM_APR, CM_BAX_PGT, CM_BOM_PAR, CM_DAT_PGT, "
                     "CM_LAN_FLX, CM_COD_OS, CM_COD_VND, CM_COD_REC) VALUES (20, 'CAR', 10, 500, 1, 100, 2.5, 97.5, 'DÉBITO', "
                     "'VISA', 'CIELO', '10042', 'N', CURRENT_DATE, CURRENT_TIMESTAMP, 'S', -1, -1, -1)"));
        TFrmQuerys1 posta(*b.dm);
        for (int c : {1, 2, 3, 20})
            posta.LancaRecebimento(c);
    }
    template <class T>
    static int visivel(T& w, const char* campo)
    {
        const int c = w.Modelo()->Coluna(s(campo));
        return c < 0 || w.DBGrid->isColumnHidden(c) ? -1 : w.DBGrid->horizontalHeader()->visualIndex(c);
    }
    QString pdf(TFrmDMImpCtrRecebimentos& imp, const QString& caminho)
    {
        EXPECT_TRUE(imp.GerarPDF(caminho)) << imp.Erro().toStdString();
        return Pdf::Texto(caminho + s(".PDF"));
    }
};

TEST_F(TFixtureFrmCtrChqTest, LancadorMostraAsDuasEntradas)
{
    CtrTeste::ConfereLancador({"TFrmNovoCtrChq", "TFrmNovoCtrCard"});
}

// The window on today's month: its lists, total, number option, status boxes, "Fluxo" in the
// grid, a destination through the supplier picker, the deposit of the marked, the prints' refusals
// and the preview, and the CSV of what it shows.
TEST_F(TFixtureFrmCtrChqTest, JanelaDeCheques)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoCtrChq>(janela, s("TFrmNovoCtrChq"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE CHEQUES"));
    EXPECT_EQ(w->EdtCliente->text(), s("TODOS"));
    EXPECT_EQ(w->CmbBanco->itemText(0), s("Todos"));
    EXPECT_EQ(w->CmbBanco->itemText(1), s("ITAU"));
    EXPECT_EQ(w->CmbBcoConta->count(), 3);
    EXPECT_EQ(w->Modelo()->rowCount(), 3);
    EXPECT_EQ(w->EdtTotal->text(), s("180,25"));
    EXPECT_EQ(visivel(*w, "NUMERO"), -1);
    w->chkNumeros->click();
    EXPECT_EQ(visivel(*w, "NUMERO"), 2);
    EXPECT_EQ(w->Modelo()->Campo(0, s("NUMERO")).toString(), s("OS:60"));
    w->chkNumeros->click();
    EXPECT_EQ(visivel(*w, "NUMERO"), -1);

    // The three status boxes unticked: told, and all four ticked again.
    w->chkPendentes->click();
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_EQ(w->Modelo()->rowCount(), 0); // none overdue or settled: pending alone was the whole list
    w->chkBaixados->click();
    w->chkVencidos->click();
    EXPECT_EQ(b.msg.Textos().last(), s("É necessário selecionar alguma opção de FILTRO."));
    EXPECT_TRUE(w->chkTodos->isChecked() && w->chkPendentes->isChecked());
    EXPECT_EQ(w->Modelo()->rowCount(), 3);

    // "Fluxo" unticked in the grid: the cheque's finance entry goes.
    const int fluxo = w->Modelo()->Coluna(s("CM_LAN_FLX"));
    w->Modelo()->setData(w->Modelo()->index(0, fluxo), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = 1")), 0);
    EXPECT_EQ(w->Modelo()->data(w->Modelo()->index(0, fluxo), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Passed on to the supplier the picker hands back.
    TJanelasSubstitutas outras{"TFrmSelFornec"};
    outras.acoes.insert(s("TFrmSelFornec"), [&](QDialog* d) {
        d->setProperty("escolha", QVariant::fromValue(TFornecedorEscolhido{7, s("FORNECEDOR SETE")}));
        d->accept();
    });
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->DBGrid->setCurrentIndex(w->Modelo()->index(1, 1));
    w->PopGrade->findChild<QAction*>(s("Fornecedor1"))->trigger();
    EXPECT_EQ(b.msg.Textos().last(), s("O CHEQUE foi encaminhado com sucesso."));
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_TIN, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 2")), QStringList{s("FORNECEDOR SETE|S")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 2")), 1);

    // The marked cheques deposited: the one passed on loses its destination.
    w->BtnMarcar->click();
    EXPECT_EQ(w->BtnMarcar->text(), s("Desmarcar todos"));
    w->BtnMarcar->click();
    const int marca = w->Modelo()->Coluna(s("CM_COD_PGT"));
    // With Shift held the rows from the last mark to the clicked one take its mark.
    w->Modelo()->setData(w->Modelo()->index(0, marca), Qt::Checked, Qt::CheckStateRole);
    QTest::keyPress(w->DBGrid, Qt::Key_Shift, Qt::ShiftModifier);
    w->Modelo()->setData(w->Modelo()->index(2, marca), Qt::Checked, Qt::CheckStateRole);
    QTest::keyRelease(w->DBGrid, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(w->Modelo()->marcados, (QSet<int>{1, 2, 3}));
    w->Modelo()->setData(w->Modelo()->index(0, marca), Qt::Unchecked, Qt::CheckStateRole);
    w->Modelo()->setData(w->Modelo()->index(2, marca), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(w->Modelo()->marcados, QSet<int>{2});
    b.msg.respostas = {true};
    w->Depositar(2);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_COD_BCO, CM_BAX_PGT, CM_DES_TIN FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CHQ' ORDER BY 1")),
              (QStringList{s("1|1|N|-"), s("2|2|N|-"), s("3|1|N|-")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 2")), 0);
    EXPECT_TRUE(w->Modelo()->marcados.isEmpty());

    // Prints: "Normal" with the number option refused; "Detalhada" previews.
    b.msg.ditas.clear();
    w->chkNumeros->click();
    w->PopImprimir->findChild<QAction*>(s("Normal1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Para imprimir o número da OS/Venda, utilize a opção: DETALHADA.")});
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->PopImprimir->findChild<QAction*>(s("Detalhada1"))->trigger(); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_GE(vista.paginas, 1);

    // The CSV holds the shown columns' titles and texts.
    const std::unique_ptr<QStandardItemModel> csv = w->Exibidos();
    EXPECT_EQ(csv->rowCount(), 3);
    EXPECT_EQ(csv->horizontalHeaderItem(2)->text(), s("OS/Venda"));
    EXPECT_EQ(csv->item(0, 5)->text(), s("100,00"));

    // "De" after "Até" is refused and comes back; the list stays. "Bom para" lists by the good-for
    // date: the cheque good for five days from now is out of a period that ends in two.
    const QDate hoje = b.dm->DataServidor();
    w->Periodo->datapickini->setDate(hoje);
    w->Periodo->Datapickfim->setDate(hoje.addDays(2));
    ASSERT_TRUE(w->Periodo->ConfereFim());
    b.msg.ditas.clear();
    w->Periodo->sDatAnt = hoje.toString(s("dd/MM/yyyy")); // kept as the picker took the focus
    w->Periodo->datapickini->setDate(hoje.addDays(3));
    EXPECT_FALSE(w->Periodo->ConfereInicio());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")});
    EXPECT_EQ(w->Periodo->Inicio(), hoje);
    EXPECT_EQ(w->Modelo()->rowCount(), 3);
    w->RdbBomPara->click();
    EXPECT_EQ(w->Modelo()->rowCount(), 2);
    EXPECT_EQ(w->EdtTotal->text(), s("150,25"));
    w->RdbLancado->click();

    // An empty list prints nothing.
    b.msg.ditas.clear();
    w->EdtNumChq->setText(s("999"));
    w->Filtra();
    EXPECT_EQ(w->Modelo()->rowCount(), 0);
    EXPECT_EQ(w->EdtTotal->text(), s("0,00"));
    w->PopImprimir->findChild<QAction*>(s("Detalhada1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não há relação de cheques a ser impressa.")});

    // The number option, ticked at the close, is ticked at the next opening.
    w->close();
    janela.reset();
    auto* outra = MostraJanela<TFrmNovoCtrChq>(janela, s("TFrmNovoCtrChq"), *b.dm);
    ASSERT_NE(outra, nullptr);
    EXPECT_TRUE(outra->chkNumeros->isChecked());
    EXPECT_EQ(visivel(*outra, "NUMERO"), 2);
}

// The bulk actions and "Marcar todos" act on the cheques the grid shows: a number typed in the
// filter and not applied with Enter changes nothing of what they reach.
TEST_F(TFixtureFrmCtrChqTest, AcoesEmMassaSoNosChequesDaGrade)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoCtrChq>(janela, s("TFrmNovoCtrChq"), *b.dm);
    ASSERT_NE(w, nullptr);
    struct Caso {
        const char* acao;
        bool marcaTodos;    // "Marcar todos" first
        const char* coluna; // what the action ticks
    } casos[] = {
        {"BaixaTodosdagrade1", false, "CM_BAX_PGT"},
        {"BaixaTodosmarcados1", true, "CM_BAX_PGT"},
        {"FluxoTodosdagrade1", false, "CM_LAN_FLX"},
        {"FluxoTodosmarcados1", true, "CM_LAN_FLX"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N', CM_LAN_FLX = 'N' WHERE CM_TIP_PGT = 'CHQ'"));
        w->EdtNumChq->setText(s("1002"));
        w->Filtra();
        ASSERT_EQ(w->Modelo()->rowCount(), 1);
        w->EdtNumChq->setText(QString()); // edited, not applied
        if (c.marcaTodos) {
            w->BtnMarcar->click();
            EXPECT_EQ(w->Modelo()->marcados, QSet<int>{2});
        }
        b.msg.respostas = {true, true};
        QAction* a = w->PopOpcoes->findChild<QAction*>(s(c.acao));
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, %1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CHQ' ORDER BY 1").arg(s(c.coluna))),
                  (QStringList{s("1|N"), s("2|S"), s("3|N")}));
        if (w->BtnMarcar->text() != s("Marcar todos"))
            w->BtnMarcar->click();
    }
}

// 100,00 at 2,50 percent: the fee's column shows 2,50, the net 97,50, the totals 100,00 and
// 97,50; the operator typed over changes that row only; the fee's title sorts by date.
TEST_F(TFixtureFrmCtrChqTest, JanelaDeCartoes)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoCtrCard>(janela, s("TFrmNovoCtrCard"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE CARTÕES"));
    ASSERT_EQ(w->Modelo()->rowCount(), 1);
    const auto texto = [&](const char* campo) { return w->Modelo()->index(0, w->Modelo()->Coluna(s(campo))).data().toString(); };
    EXPECT_EQ(texto("CM_TAR_IFA"), s("2,50"));
    EXPECT_EQ(texto("TARIFA"), s("2,50"));
    EXPECT_EQ(texto("CM_VAL_CARD"), s("97,50"));
    EXPECT_EQ(w->EdtTotalBruto->text(), s("100,00"));
    EXPECT_EQ(w->EdtTotalLiquido->text(), s("97,50"));
    EXPECT_EQ(w->CmbTipo->count(), 7); // "Todos", then debit, credit, instalments, Pix, static Pix and transfer

    w->Modelo()->setData(w->Modelo()->index(0, w->Modelo()->Coluna(s("CM_NOM_OPE"))), s("REDE"), Qt::EditRole);
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_OPE FROM TAB_PGT_VND WHERE CM_COD_PGT = 20")), QStringList{s("REDE")});
    EXPECT_EQ(texto("CM_NOM_OPE"), s("REDE"));

    w->Ordena(w->Modelo()->Coluna(s("TARIFA")));
    EXPECT_EQ(w->sOrdem, s("CM_DAT_PGT"));
    w->Ordena(w->Modelo()->Coluna(s("CM_VAL_CARD")));
    EXPECT_EQ(w->sOrdem, s("CM_VAL_CARD"));

    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->PopImprimir->findChild<QAction*>(s("Normal1"))->trigger(); });
    EXPECT_GE(vista.paginas, 1);
}

// "Todos da grade" of the card control reaches the cards the grid shows: an approval number
// typed and not applied with Enter, or a card another station added since, is left alone.
TEST_F(TFixtureFrmCtrChqTest, CartoesTodosDaGradeSoOsDaGrade)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoCtrCard>(janela, s("TFrmNovoCtrCard"), *b.dm);
    ASSERT_NE(w, nullptr);
    const auto cartao = [&](int cod, const char* apr) {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, CM_TAR_IFA, "
                     "CM_VAL_CARD, CM_TIP_CARD, CM_BND_CARD, CM_NOM_OPE, CM_NUM_APR, CM_BAX_PGT, CM_BOM_PAR, CM_DAT_PGT, "
                     "CM_LAN_FLX, CM_COD_OS, CM_COD_VND, CM_COD_REC) VALUES (?, 'CAR', 10, 500, 1, 40, 0, 40, 'DÉBITO', "
                     "'VISA', 'CIELO', ?, 'N', CURRENT_DATE, CURRENT_TIMESTAMP, 'N', -1, -1, -1)"),
                {cod, s(apr)});
        TFrmQuerys1(*b.dm).LancaRecebimento(cod);
    };
    cartao(21, "77777");
    // The cash-flow mark reaches every card shown, a settled one too.
    const struct {
        const char* acao;
        const char* coluna;
        const char* baixa20;
    } casos[] = {{"MarcarBaixa1", "CM_BAX_PGT", "N"}, {"MarcarFluxo1", "CM_LAN_FLX", "S"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao);
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = 22"));
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N', CM_LAN_FLX = 'N' WHERE CM_TIP_PGT = 'CAR'"));
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = ? WHERE CM_COD_PGT = 20"), {s(c.baixa20)});
        w->EdtNumApr->setText(s("10042"));
        w->Filtra();
        ASSERT_EQ(w->Modelo()->rowCount(), 1);
        w->EdtNumApr->setText(QString()); // edited, not applied
        cartao(22, "10042");              // another station's, after the listing
        b.msg.respostas = {true, true};
        w->PopOpcoes->findChild<QAction*>(s(c.acao))->trigger();
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, %1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CAR' ORDER BY 1").arg(s(c.coluna))),
                  (QStringList{s("20|S"), s("21|N"), s("22|N")}));
    }
}

// The printouts as PDFs: three one-line rows ending with the window's total; the detailed one
// with the orders' numbers at the line's start and no invoice caption; the "X" only in the
// boxes shown; "Sem Filtro" without a period; the card's net total. ".PDF" goes on the file's
// name, the folder stays as given.
TEST_F(TFixtureFrmCtrChqTest, ImpressoesEmPdf)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + s("/Relatorios Da Loja");
    ASSERT_TRUE(QDir().mkpath(pasta));
    TCtrChq c(*b.dm);
    TFiltroCtrChq f;
    f.bSemPeriodo = true;
    f.bTodos = f.bBaixados = f.bVencidos = false;
    TFrmDMImpCtrChq imp(*b.dm);
    const TConsultaRecebimentos lista = c.Lista(f);
    imp.sSqlLista = lista.sSql;
    imp.valoresLista = lista.valores;
    imp.bPendentes = true;
    imp.sDataPeriodo = s("Sem Filtro");
    imp.sTotal = c.Total(f).Texto();
    imp.sCliente = s("TODOS");
    const QString normal = pdf(imp, pasta + s("/cheques"));
    EXPECT_TRUE(QFileInfo::exists(pasta + s("/cheques.PDF")));
    EXPECT_TRUE(normal.contains(s("RELATÓRIO DE RECEBIMENTOS EM CHEQUES")));
    EXPECT_TRUE(normal.contains(s("Total R$: 180,25")) || normal.contains(s("Total R$:\n180,25"))) << normal.toStdString();
    EXPECT_EQ(normal.count(s("ITAU")), 3);
    EXPECT_TRUE(normal.contains(s("Sem Filtro")));
    EXPECT_EQ(normal.count(QRegularExpression(s("^X$|^X | X$| X "), QRegularExpression::MultilineOption)), 1) << normal.toStdString();
    EXPECT_FALSE(normal.contains(s("Nº fatura:")));

    imp.bDetalhada = true;
    const QString detalhada = pdf(imp, pasta + s("/detalhada"));
    EXPECT_EQ(detalhada.count(s("Nº fatura:")), 3);
    EXPECT_EQ(detalhada.count(s("CLIENTE DEZ")), 3);
    imp.bNumeros = true;
    f.bNumeros = true;
    const TConsultaRecebimentos numeros = c.Lista(f);
    imp.sSqlLista = numeros.sSql;
    const QString comNumeros = pdf(imp, pasta + s("/numeros"));
    EXPECT_FALSE(comNumeros.contains(s("Nº fatura:")));
    EXPECT_EQ(comNumeros.count(s("OS:60")), 3);

    TCtrCard k(*b.dm);
    TFiltroCtrCard fk;
    fk.bSemPeriodo = true;
    TFrmDMImpCtrCard card(*b.dm);
    const TConsultaRecebimentos lk = k.Lista(fk);
    card.sSqlLista = lk.sSql;
    card.valoresLista = lk.valores;
    const TTotaisCtrCard t = k.Totais(fk);
    card.sTotal = t.bruto.Texto();
    card.sTotLiquido = t.liquido.Texto();
    const QString cartoes = pdf(card, pasta + s("/cartoes"));
    EXPECT_TRUE(cartoes.contains(s("RELATÓRIO DE RECEBIMENTOS EM CARTÕES")));
    EXPECT_TRUE(cartoes.contains(s("97,50")));
    EXPECT_TRUE(cartoes.contains(s("Total Líquido R$:")));
    EXPECT_TRUE(cartoes.contains(s("VISA")));
}

// The receipt-data dialog: a negative fee and an unknown account refused with nothing written; a
// fee of 2,50 on 100,00 leaves 97,50 net in the row and in its finance entry.
TEST_F(TFixtureFrmCtrChqTest, AlterarDadosDoRecebimento)
{
    TAltDadosPgt a(*b.dm, 20);
    a.bTarifa = a.bBancoConta = true;
    TDadosPgt d;
    ASSERT_TRUE(a.Carrega(d));
    EXPECT_EQ(d.sConta, s("CAIXA INTERNO"));
    d.dTarifa = -1;
    EXPECT_FALSE(a.Salva(d));
    d.dTarifa = 3;
    d.sConta = s("NENHUMA");
    EXPECT_FALSE(a.Salva(d));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A tarifa não pode ser menor que zero."), s("Banco/Conta não encontrado. Tente novamente.")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TAR_IFA, CM_VAL_CARD, CM_COD_BCO FROM TAB_PGT_VND WHERE CM_COD_PGT = 20")),
              QStringList{s("2.50|97.50|1")});
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TAR_IFA = 0, CM_VAL_CARD = 100 WHERE CM_COD_PGT = 20"));
    d.dTarifa = 2.5;
    d.sConta = s("BANCO DO BRASIL");
    EXPECT_TRUE(a.Salva(d));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TAR_IFA, CM_VAL_CARD, CM_COD_BCO FROM TAB_PGT_VND WHERE CM_COD_PGT = 20")),
              QStringList{s("2.50|97.50|2")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR, CM_COD_BCO_CTA FROM TAB_CONTAS WHERE CM_COD_PGT = 20")), QStringList{s("97.50|2")});

    // A fee of 100 % or more leaves nothing of the receipt; a receipt another station removed
    // meanwhile is told, not "saved".
    for (const double tarifa : {100.0, 120.0}) {
        b.msg.ditas.clear();
        d.dTarifa = tarifa;
        EXPECT_FALSE(a.Salva(d));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("A tarifa deve ser menor que 100%.")});
    }
    Executa(b, s("DELETE FROM TAB_CONTAS WHERE CM_COD_PGT = 20"));
    Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = 20"));
    b.msg.ditas.clear();
    d.dTarifa = 3;
    EXPECT_FALSE(a.Salva(d));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse recebimento foi excluído em outra estação. Nada foi alterado.")});
    EXPECT_EQ(Linhas(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = 20")), QStringList{s("0")});
}

// The dialog shows the panels its opener asks for, and "Salvar" writes the cheque's number and
// note and closes with OK.
TEST_F(TFixtureFrmCtrChqTest, JanelaAlterarDados)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmAltDadosPgt>(janela, s("TFrmAltDadosPgt"), *b.dm, nullptr,
                                            {{"iCodPgt", 1}, {"bBomPara", true}, {"bNumChq", true}, {"bObs", true}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("ALTERAR DADOS DO RECEBIMENTO"));
    EXPECT_TRUE(w->EdtNumChq->isVisibleTo(w));
    EXPECT_FALSE(w->EdtTarifa->isVisibleTo(w));
    EXPECT_FALSE(w->CmbBancoConta->isVisibleTo(w));
    EXPECT_EQ(w->EdtNumChq->text(), s("1001"));
    DigitaEm(w->EdtNumChq, s("2002"));
    DigitaEm(w->EdtObs, s("TROCADO"));
    w->BtnSalvar->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(Linhas(b, s("SELECT CM_NUM_CHQ, CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")), QStringList{s("2002|TROCADO")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_PGT = 1")), QStringList{s("Cheque Nº 2002 - TROCADO")});
}

} // namespace
