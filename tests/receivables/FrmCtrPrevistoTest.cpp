// The planned-receipt and deposit control windows driven offscreen over a small fixture: their
// lists, totals and status boxes, receiving a planned amount, the row dialogs (answered through
// the window's opener), the grid's "Baixa" and "Fluxo", the bulk settle, the prints' refusals,
// the PDFs read back with pdftotext, and the launcher's entries that open them.
#include "orders/BaseOs.h"
#include "receivables/FrmCtrDepDocTed.h"
#include "receivables/FrmCtrPrevisto.h"
#include "receivables/FrmDMImpCtrPrevisto.h"
#include "posting/Querys1.h"
#include "ui/AcoesLancamento.h"
#include "CtrTeste.h"
#include "ui/GrupoPeriodo.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

// What the window asked its opener for.
struct TAbertaFrmCtrPrevistoTest {
    QString classe;
    QVariantMap props;
};

class TFixtureFrmCtrPrevistoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;
    QList<TAbertaFrmCtrPrevistoTest> abertas;
    std::function<int(const QString&)> responde = [](const QString&) { return int(QDialog::Rejected); };
    // What a dialog that returns its choice chose (invalid: none).
    std::function<QVariant(const QString&)> escolha = [](const QString&) { return QVariant(); };

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (2, 'BANCO DO BRASIL', 'BB')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (10, 'CLIENTE DEZ')"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (500, 42, 10, 'CLIENTE DEZ', CURRENT_DATE, 'EM', 250)"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (501, 43, 1, 'JOSÉ AVULSO', CURRENT_DATE, 'EM', 80)"));
        Os(b, 60, s("FATURADA"));
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_VALOR_DOC) VALUES (1, 500, 'OS', 60, -1, 250)"));
        const struct {
            int cod;
            const char* tipo;
            int cli, fatura, conta;
            double valor;
            int dias;
            const char* baixa;
        } linhas[] = {{1, "PRV", 10, 500, -1, 100.00, 0, "N"}, {2, "PRV", 10, 500, -1, 50.25, -1, "N"},
                      {3, "PRV", 10, 500, -1, 30.00, 5, "S"},  {4, "PRV", 1, 501, -1, 20.10, 1, "N"},
                      {11, "DEP", 10, 500, 2, 200.00, 0, "N"}, {12, "DEP", 10, 500, 1, 75.50, -1, "N"},
                      {13, "DEP", 1, 501, 2, 60.00, 2, "S"},   {14, "DEP", 10, 500, 2, 10.00, 3, "N"}};
        TFrmQuerys1 posta(*b.dm);
        for (const auto& l : linhas) {
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, "
                         "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_DAT_PGT, CM_PAR_CEL, CM_COD_OS, CM_COD_VND, CM_COD_REC) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, '1/2', -1, -1, -1)"),
                    {l.cod, s(l.tipo), l.cli, l.fatura, l.conta, l.valor, hoje.addDays(l.dias), s(l.baixa), QDateTime(hoje, QTime(9, l.cod))});
            posta.LancaRecebimento(l.cod);
        }
    }
    void registra(const QString& classe, const Janelas::Propriedades& props)
    {
        TAbertaFrmCtrPrevistoTest a{classe, {}};
        for (const auto& [nome, valor] : props)
            a.props.insert(QString::fromLatin1(nome), valor);
        abertas << a;
    }
    RecebimentoDocumento::Abre abre()
    {
        return [this](const QString& classe, const Janelas::Propriedades& props) {
            registra(classe, props);
            return responde(classe);
        };
    }
    RecebimentoDocumento::Escolhe escolhe()
    {
        return [this](const QString& classe, const Janelas::Propriedades& props) {
            registra(classe, props);
            return escolha(classe);
        };
    }
    template <class T>
    static int posicao(T& w, const char* campo)
    {
        const int c = w.Modelo()->Coluna(s(campo));
        return c < 0 || w.DBGrid->isColumnHidden(c) ? -1 : w.DBGrid->horizontalHeader()->visualIndex(c);
    }
    template <class T>
    static QString celula(T& w, int linha, const char* campo)
    {
        return w.Modelo()->data(w.Modelo()->index(linha, w.Modelo()->Coluna(s(campo))), Qt::DisplayRole).toString();
    }
    QString pgt(int cod)
    {
        return Linhas(b, s("SELECT CM_BAX_PGT, CM_BOM_PAR - CURRENT_DATE, CM_LAN_FLX, CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod})
            .join(QString());
    }
};

TEST_F(TFixtureFrmCtrPrevistoTest, LancadorMostraAsDuasEntradas)
{
    CtrTeste::ConfereLancador({"TFrmCtrPrevisto", "TFrmCtrDepDocTed"});
}

TEST_F(TFixtureFrmCtrPrevistoTest, JanelaDePrevistos)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrPrevisto>(janela, s("TFrmCtrPrevisto"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->Abre = abre();
    w->Escolhe = escolhe();
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE RECEBIMENTOS PREVISTOS"));
    EXPECT_FALSE(w->chkBaixados->isVisible());
    EXPECT_FALSE(w->BtnOpcoes->isVisible());
    ASSERT_EQ(w->Modelo()->rowCount(), 4);
    EXPECT_EQ(w->EdtTotal->text(), s("200,35"));
    EXPECT_EQ(celula(*w, 3, "NOMECLIENTE"), s("JOSÉ AVULSO"));
    EXPECT_EQ(posicao(*w, "NUMERO"), -1);
    w->chkNumeros->click();
    EXPECT_EQ(posicao(*w, "NUMERO"), 1);
    EXPECT_EQ(celula(*w, 0, "NUMERO"), s("OS:60"));

    // "Pendentes" unticked: only the overdue one; "Vencidos" too: told, and every box back.
    w->chkPendentes->click();
    EXPECT_FALSE(w->chkTodos->isChecked());
    ASSERT_EQ(w->Modelo()->rowCount(), 1);
    EXPECT_EQ(w->Modelo()->Codigo(0), 2);
    EXPECT_EQ(w->EdtTotal->text(), s("50,25"));
    w->chkVencidos->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É necessário selecionar alguma opção de FILTRO.")});
    EXPECT_TRUE(w->chkTodos->isChecked() && w->chkPendentes->isChecked() && w->chkVencidos->isChecked());
    // "Todos" unticked alone: both boxes still ticked mean "Todos".
    w->chkTodos->click();
    EXPECT_TRUE(w->chkTodos->isChecked());
    EXPECT_EQ(w->Modelo()->rowCount(), 4);

    // A double-click with the cash mode "QUESTIONAR" goes through the cash screen.
    Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR'"));
    w->DBGrid->setCurrentIndex(w->Modelo()->index(3, 2));
    emit w->DBGrid->doubleClicked(w->Modelo()->index(3, 2));
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].classe, s("TFrmCaixa"));
    EXPECT_EQ(abertas[0].props.value(s("iCodFatura")).toInt(), 501);
    EXPECT_TRUE(abertas[0].props.value(s("bRecebePrevisto")).toBool());
    // Otherwise straight to receiving on the automatic register's day, with the change given last.
    Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'AUTOMATICO'"));
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_DATA, CM_VALOR) VALUES (1, 501, CURRENT_DATE - 1, 3)"));
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_DATA, CM_VALOR) VALUES (2, 501, CURRENT_DATE, 1.5)"));
    w->DBGrid->setCurrentIndex(w->Modelo()->index(3, 2));
    emit w->DBGrid->doubleClicked(w->Modelo()->index(3, 2));
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[1].classe, s("TFrmPgtFatura"));
    EXPECT_EQ(abertas[1].props.value(s("icodFatura")).toInt(), 501);
    EXPECT_TRUE(abertas[1].props.value(s("bPrevisto")).toBool());
    EXPECT_TRUE(abertas[1].props.value(s("bCaixaAuto")).toBool());
    EXPECT_EQ(abertas[1].props.value(s("dTrocoAnt")).toDouble(), 1.5);
    EXPECT_EQ(abertas[1].props.value(s("iCodCxa")).toInt(), b.dm->iCodCxaAuto);

    // "Alterar Bom para": cancelled writes nothing; accepted, the date chosen.
    abertas.clear();
    w->DBGrid->setCurrentIndex(w->Modelo()->index(0, 2));
    w->PopGrade->findChild<QAction*>(s("AlterarBompara1"))->trigger();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].classe, s("TFrmAltBomParaPgt"));
    EXPECT_EQ(abertas[0].props.value(s("sObs")).toString(), hoje.toString(s("dd/MM/yyyy")));
    EXPECT_EQ(pgt(1), s("N|0|S|-"));
    escolha = [this](const QString& classe) -> QVariant {
        if (classe == s("TFrmAltBomParaPgt"))
            return hoje.addDays(7).toString(s("dd/MM/yyyy"));
        if (classe == s("TFrmAltObsCtrPgt"))
            return s("PAGA NA SEXTA");
        return {};
    };
    responde = [](const QString&) { return int(QDialog::Accepted); };
    w->PopGrade->findChild<QAction*>(s("AlterarBompara1"))->trigger();
    EXPECT_EQ(pgt(1), s("N|7|S|-"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_DAT_VENC - CURRENT_DATE FROM TAB_CONTAS WHERE CM_COD_PGT = 1")), QStringList{s("7")});
    // The rows came back in their order: the one good for 7 days is still the first entered.
    w->DBGrid->setCurrentIndex(w->Modelo()->index(0, 2));
    w->PopGrade->findChild<QAction*>(s("Alterarobservacao1"))->trigger();
    EXPECT_EQ(pgt(1), s("N|7|S|PAGA NA SEXTA"));
    EXPECT_EQ(celula(*w, 0, "CM_OBS"), s("PAGA NA SEXTA"));

    // The whole list as a PDF: a name without extension gets ".PDF", in the folder chosen.
    QTemporaryDir dir;
    const QString pasta = dir.path() + s("/Relatorios Da Loja");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QString arquivo = pasta + s("/previstos do mes");
    w->PedeArquivoPDF = [&] { return arquivo; };
    w->chkNumeros->click();
    b.msg.ditas.clear();
    w->PopImprimir->findChild<QAction*>(s("SalvaremPDF1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    ASSERT_TRUE(QFileInfo::exists(pasta + s("/previstos do mes.PDF")));
    const QString texto = Pdf::Texto(pasta + s("/previstos do mes.PDF"));
    EXPECT_TRUE(texto.contains(s("RECEBIMENTOS PREVISTOS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("Nº FATURA")));
    EXPECT_TRUE(texto.contains(s("JOSÉ AVULSO")));
    EXPECT_TRUE(texto.contains(s("200,35")));
    EXPECT_TRUE(texto.contains(s("Total R$:")));
    EXPECT_EQ(texto.count(s("CLIENTE DEZ")), 3);

    // With the numbers and without a period; a name with its extension in small letters keeps it.
    w->chkNumeros->click();
    w->Periodo->chkignora->click();
    arquivo = pasta + s("/numeros.pdf");
    b.msg.ditas.clear();
    w->PopImprimir->findChild<QAction*>(s("SalvaremPDF1"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_FALSE(QFileInfo::exists(arquivo + s(".PDF")));
    const QString numeros = Pdf::Texto(arquivo);
    EXPECT_TRUE(numeros.contains(s("Nº OS/VENDA")));
    EXPECT_TRUE(numeros.contains(s("OS:60")));
    EXPECT_TRUE(numeros.contains(s("Sem Filtro")));
    // The same name again, the replacement refused: nothing written, and told.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    const QDateTime antes = QFileInfo(arquivo).lastModified();
    w->PopImprimir->findChild<QAction*>(s("SalvaremPDF1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"),
                                           s("Não foi possível gerar o PDF.")}));
    EXPECT_EQ(QFileInfo(arquivo).lastModified(), antes);
    // The save dialog cancelled: nothing at all.
    arquivo.clear();
    b.msg.ditas.clear();
    w->PopImprimir->findChild<QAction*>(s("SalvaremPDF1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{});

    // An empty list: receiving and printing are told, the row dialogs do nothing.
    w->DefineCliente(77);
    EXPECT_EQ(w->Modelo()->rowCount(), 0);
    EXPECT_EQ(w->EdtTotal->text(), s("0,00"));
    abertas.clear();
    b.msg.ditas.clear();
    w->Recebe();
    w->PopImprimir->findChild<QAction*>(s("Imprimir1"))->trigger();
    w->PopImprimir->findChild<QAction*>(s("SalvaremPDF1"))->trigger();
    w->PopGrade->findChild<QAction*>(s("AlterarBompara1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum recebimento previsto selecionado."), s("Não há relação de previstos a ser impressa."),
                                           s("Não há relação de previstos a ser impressa.")}));
    EXPECT_TRUE(abertas.isEmpty());

    // The number option, ticked at the close, is ticked at the next opening.
    ASSERT_TRUE(w->chkNumeros->isChecked());
    w->close();
    janela.reset();
    auto* outra = MostraJanela<TFrmCtrPrevisto>(janela, s("TFrmCtrPrevisto"), *b.dm);
    ASSERT_NE(outra, nullptr);
    EXPECT_TRUE(outra->chkNumeros->isChecked());
}

TEST_F(TFixtureFrmCtrPrevistoTest, JanelaDeDepositos)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrDepDocTed>(janela, s("TFrmCtrDepDocTed"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->Abre = abre();
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE RECEBIMENTOS EM DEPÓSITO DOC. TED."));
    EXPECT_EQ(w->chkBaixados->text(), s("Quitados"));
    EXPECT_EQ(w->CmbBcoConta->count(), 3);
    EXPECT_EQ(w->CmbBcoConta->itemText(0), s("Todas"));
    ASSERT_EQ(w->Modelo()->rowCount(), 4);
    EXPECT_EQ(w->EdtTotal->text(), s("345,50"));
    EXPECT_EQ(celula(*w, 2, "BCOCONTA"), s("BANCO DO BRASIL"));
    EXPECT_EQ(celula(*w, 2, "NOMECLIENTE"), s("JOSÉ AVULSO"));

    // One account: its rows and total.
    w->CmbBcoConta->setCurrentIndex(1);
    emit w->CmbBcoConta->activated(1);
    EXPECT_EQ(w->Modelo()->rowCount(), 3);
    EXPECT_EQ(w->EdtTotal->text(), s("270,00"));
    w->CmbBcoConta->setCurrentIndex(0);
    emit w->CmbBcoConta->activated(0);

    // "Quitados" with "Vencidos": the settled and the overdue.
    w->chkPendentes->click();
    EXPECT_EQ(w->Modelo()->rowCount(), 2);
    w->chkTodos->click();
    ASSERT_EQ(w->Modelo()->rowCount(), 4);

    // "Baixa" of the row due today asks nothing; "Fluxo" unticked takes its entry out.
    const int baixa = w->Modelo()->Coluna(s("CM_BAX_PGT"));
    w->Modelo()->setData(w->Modelo()->index(0, baixa), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(pgt(11), s("S|0|S|-"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_PGT = 11")), QStringList{s("PAGO")});
    const int fluxo = w->Modelo()->Coluna(s("CM_LAN_FLX"));
    w->Modelo()->setData(w->Modelo()->index(1, fluxo), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(pgt(12), s("N|-1|N|-"));
    EXPECT_EQ(w->Modelo()->data(w->Modelo()->index(1, fluxo), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // "Opções": the open rows settled with today's date; the settled one keeps its own.
    b.msg.respostas = {true, true};
    w->PopOpcoes->findChild<QAction*>(s("MarcarBaixa1"))->trigger();
    EXPECT_EQ(b.msg.Textos().last(), s("Processo concluído."));
    EXPECT_EQ(pgt(12), s("S|0|N|-"));
    EXPECT_EQ(pgt(14), s("S|0|S|-"));
    EXPECT_EQ(pgt(13), s("S|2|S|-"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->PopOpcoes->findChild<QAction*>(s("MarcarFluxo1"))->trigger();
    EXPECT_EQ(pgt(12), s("S|0|S|-"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_PGT = 12")), QStringList{s("PAGO")});

    // "Alterar Dados" opens the payment-data dialog on the row with its panels.
    abertas.clear();
    w->DBGrid->setCurrentIndex(w->Modelo()->index(1, 2));
    w->PopGrade->findChild<QAction*>(s("AlterarDados1"))->trigger();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].classe, s("TFrmAltDadosPgt"));
    EXPECT_EQ(abertas[0].props.value(s("iCodPgt")).toInt(), w->Modelo()->Codigo(1));
    EXPECT_TRUE(abertas[0].props.value(s("bBancoConta")).toBool());
    EXPECT_FALSE(abertas[0].props.value(s("bTarifa")).toBool());

    // Prints: "Normal" with the number option refused; "Detalhada" previews.
    b.msg.ditas.clear();
    w->chkNumeros->click();
    w->PopImprimir->findChild<QAction*>(s("Normal1"))->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Para imprimir o número da OS/Venda, utilize a opção: DETALHADA.")});
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->PopImprimir->findChild<QAction*>(s("Detalhada1"))->trigger(); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_GE(vista.paginas, 1);

    // An empty list.
    w->DefineCliente(77);
    b.msg.ditas.clear();
    w->PopImprimir->findChild<QAction*>(s("Detalhada1"))->trigger();
    w->PopOpcoes->findChild<QAction*>(s("MarcarBaixa1"))->trigger();
    emit w->DBGrid->doubleClicked(QModelIndex());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não há relação de Depósito DOC. TED. a ser impressa."), s("Nenhum Depósito DOC. TED. selecionado."),
                                           s("Nenhum recebimento selecionado.")}));

    // The number option is not kept.
    w->close();
    janela.reset();
    auto* outra = MostraJanela<TFrmCtrDepDocTed>(janela, s("TFrmCtrDepDocTed"), *b.dm);
    ASSERT_NE(outra, nullptr);
    EXPECT_FALSE(outra->chkNumeros->isChecked());
}

// "Todos da grade" of the deposit control reaches the deposits the grid shows, not one another
// station added after the listing.
TEST_F(TFixtureFrmCtrPrevistoTest, DepositosTodosDaGradeSoOsDaGrade)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrDepDocTed>(janela, s("TFrmCtrDepDocTed"), *b.dm);
    ASSERT_NE(w, nullptr);
    const struct {
        const char* acao;
        QList<bool> respostas;
        const char* coluna;
    } casos[] = {{"MarcarBaixa1", {true, true}, "CM_BAX_PGT"}, {"MarcarFluxo1", {true}, "CM_LAN_FLX"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao);
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = 15"));
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N', CM_LAN_FLX = 'N' WHERE CM_COD_PGT = 14"));
        w->Filtra();
        ASSERT_EQ(w->Modelo()->rowCount(), 4);
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, "
                     "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_DAT_PGT, CM_PAR_CEL, CM_COD_OS, CM_COD_VND, CM_COD_REC) "
                     "VALUES (15, 'DEP', 10, 500, 2, 5, ?, 'N', 'N', ?, '1/1', -1, -1, -1)"),
                {hoje, QDateTime(hoje, QTime(10, 0))});
        TFrmQuerys1(*b.dm).LancaRecebimento(15);
        b.msg.respostas = c.respostas;
        w->PopOpcoes->findChild<QAction*>(s(c.acao))->trigger();
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, %1 FROM TAB_PGT_VND WHERE CM_COD_PGT IN (14, 15) ORDER BY 1").arg(s(c.coluna))),
                  (QStringList{s("14|S"), s("15|N")}));
    }
}

// "Banco/Conta" read again when it drops: an account gone meanwhile (renamed at another station)
// leaves "Todas", and the grid then lists every account too.
TEST_F(TFixtureFrmCtrPrevistoTest, ContaQueSumiuDaListaVoltaATodasNaGrade)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrDepDocTed>(janela, s("TFrmCtrDepDocTed"), *b.dm);
    ASSERT_NE(w, nullptr);
    const int i = w->CmbBcoConta->findText(s("BANCO DO BRASIL"));
    ASSERT_GT(i, 0);
    w->CmbBcoConta->setCurrentIndex(i);
    emit w->CmbBcoConta->activated(i);
    ASSERT_EQ(w->Modelo()->rowCount(), 3);
    Executa(b, s("UPDATE TAB_CAD_BCO SET CM_NOME_CTA = 'BB AGENCIA CENTRO' WHERE CM_COD_BCO = 2"));
    w->RecarregaContas();
    EXPECT_EQ(w->CmbBcoConta->currentText(), s("Todas"));
    EXPECT_EQ(w->Modelo()->rowCount(), 4);
}

// The deposit report: the situation of each row (an open one due today already "VENCIDO"), the
// registered walk-in's name, the total as the window shows it; detailed, the second line with the
// invoice, or the orders' numbers without its caption.
TEST_F(TFixtureFrmCtrPrevistoTest, RelatorioDeDepositos)
{
    QTemporaryDir dir;
    TCtrDepDocTed c(*b.dm);
    TFiltroCtrDepDocTed f;
    f.bSemPeriodo = true;
    TFrmDMImpCtrDepDocTed imp(*b.dm);
    const auto le = [&](const char* nome) {
        const TConsultaRecebimentos l = c.Lista(f);
        imp.sSqlLista = l.sSql;
        imp.valoresLista = l.valores;
        const QString caminho = dir.path() + s("/") + s(nome);
        EXPECT_TRUE(imp.GerarPDF(caminho)) << imp.Erro().toStdString();
        return Pdf::Texto(caminho + s(".PDF"));
    };
    imp.sDataPeriodo = s("Sem Filtro");
    imp.sTotal = c.Total(f).Texto();
    imp.sCliente = s("TODOS");
    imp.sBancoConta = s("Todas");
    imp.bTodos = imp.bBaixados = imp.bPendentes = imp.bVencidos = true;
    const QString normal = le("normal");
    EXPECT_TRUE(normal.contains(s("RELATÓRIO DE RECEBIMENTOS EM DEP. DOC. TED."))) << normal.toStdString();
    EXPECT_EQ(normal.count(s("VENCIDO")), 2); // today's and yesterday's
    EXPECT_EQ(normal.count(s("QUITADO")), 1);
    EXPECT_EQ(normal.count(s("PENDENTE")), 1);
    EXPECT_TRUE(normal.contains(s("345,50")));
    EXPECT_TRUE(normal.contains(s("Sem Filtro")));
    EXPECT_FALSE(normal.contains(s("Fatura Nº:")));
    EXPECT_FALSE(normal.contains(s("BALCÃO")));

    imp.bDetalhada = true;
    const QString detalhada = le("detalhada");
    EXPECT_EQ(detalhada.count(s("Fatura Nº:")), 4);
    EXPECT_TRUE(detalhada.contains(s("BALCÃO")));
    EXPECT_FALSE(detalhada.contains(s("JOSÉ AVULSO")));
    EXPECT_TRUE(detalhada.contains(s("250,00"))); // the invoice's total
    imp.bNumeros = f.bNumeros = true;
    const QString numeros = le("numeros");
    EXPECT_FALSE(numeros.contains(s("Fatura Nº:")));
    EXPECT_EQ(numeros.count(s("OS:60")), 3);

    EXPECT_EQ(TFrmDMImpCtrDepDocTed::Situacao(s("N"), hoje, QDateTime(hoje, QTime(0, 0, 1))), s("VENCIDO"));
    EXPECT_EQ(TFrmDMImpCtrDepDocTed::Situacao(s("N"), hoje.addDays(1), QDateTime(hoje, QTime(23, 59))), s("PENDENTE"));
    EXPECT_EQ(TFrmDMImpCtrDepDocTed::Situacao(s("S"), hoje.addDays(-9), QDateTime(hoje, QTime(12, 0))), s("QUITADO"));
}

} // namespace
