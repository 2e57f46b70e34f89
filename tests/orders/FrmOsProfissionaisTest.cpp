// The order window driven offscreen through what it gained for commissions, kits and situations:
// a professional added to a line from the "Profissionais" tab through the add window (and by a
// key in its grid), a whole kit added from the products tab's "Incluir KIT" through the picker,
// the situation chosen in the header box or in its register with the history page, its removal,
// the printed message removed, a discount cleared by the check read again on every page, the
// seller list of a product line, and a requested part marked as delivered.
#include "BaseOs.h"
#include "orders/FrmAddFuncOS.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "pickers/FrmAddKit.h"
#include "orders/FrmCadSituacoes.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "orders/SituacoesOs.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTableWidget>
#include <QAction>

using namespace BaseOs;

namespace {

class JanelaOsProfissionais : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, "
                "CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, CM_COD_FUN, CM_COD_MSG) "
                "VALUES (101, 'OS', 1, 2, 'JOÃO', 'EM ABERTO', DATE '2026-01-10', 100, 0, 100, 0, 0, 0, 'N', 'N', -1, 3)"));
        Peca(b, 10, 101, -1, 100, s("OS"));
        Funcionario(b, 2, s("LIA"));
        Percentuais(b, 2, {{"PV", 5}});
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 101}});
        ASSERT_NE(frm, nullptr);
        ASSERT_EQ(frm->Logica().Codigo(), 101);
    }
};

TEST_F(JanelaOsProfissionais, AbasEBotoesFazemSuaAcaoPrincipal)
{
    // "Profissionais": the line's commission through the add window.
    frm->PageControl->setCurrentWidget(frm->TabProfissionais);
    ASSERT_EQ(frm->GrdProdSv->rowCount(), 1);
    QuandoAbrir<TFrmAddFuncOS>([](TFrmAddFuncOS* w) {
        ASSERT_EQ(w->LstProfissionais->count(), 1);
        w->BtnAdicionar->click();
    });
    frm->BtnAddCms->click();
    ASSERT_EQ(frm->GrdComissao->rowCount(), 1);
    EXPECT_EQ(frm->GrdComissao->item(0, 0)->text(), s("LIA"));
    EXPECT_EQ(frm->GrdComissao->item(0, 3)->text(), s("5,00"));
    EXPECT_EQ(ComissoesDaOs(b, 101).first(), s("PROD|10|2|5.00|100.00|5.00"));

    // "Incluir KIT" of the products tab: the whole kit through the picker.
    b.Sql(s("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (1, 'REVISAO')"));
    b.Sql(s("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI) "
            "VALUES (1, 1, 'SERVIÇO', -1, 'ALINHAMENTO', 2, 50)"));
    frm->PageControl->setCurrentWidget(reinterpret_cast<QWidget*>(frm->TabProdutos));
    b.msg.respostas = {true};
    QuandoAbrir<TFrmAddKit>([](TFrmAddKit* w) {
        // The order's vehicle filter is on; this kit has no application line.
        w->ChkFiltroAplicSimples->click();
        w->BtnIncluirKit->click();
    });
    frm->BtnKitPc->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_SV, CM_QTD_SV, CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = 101")),
              QStringList{s("-1|2|100.00")});
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toDouble(), 200);

    // The situation box: a first label (no history from none), then another (a history row), then
    // the removal (a row listed without situation).
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (11, 'Aguardando peça', 'S')"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (12, 'Em montagem', 'S')"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (13, 'Venda pronta', 'N')"));
    frm->Logica().Abre(101);
    frm->BtnAtualizar->click();
    ASSERT_EQ(frm->DbCmbSituacao->count(), 6); // the blank, the three a shop starts with and two of orders
    for (int cod : {11, 12}) {
        const int i = frm->DbCmbSituacao->findData(cod);
        ASSERT_GT(i, 0);
        frm->DbCmbSituacao->setCurrentIndex(i);
        emit frm->DbCmbSituacao->activated(i);
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), 12);
    EXPECT_EQ(frm->DbCmbSituacao->currentText(), s("EM MONTAGEM"));
    frm->BtnRemSituacao->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), -1);
    ASSERT_EQ(frm->GrdHistSituacao->rowCount(), 2);
    QStringList hist;
    for (int l = 0; l < 2; ++l)
        hist << frm->GrdHistSituacao->item(l, 0)->text();
    EXPECT_EQ(hist, (QStringList{TSituacoesOs::kSemSituacao, s("Em montagem")}));

    // "Remover mensagem".
    b.msg.respostas = {true};
    frm->BtnRemMensagem->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MSG FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), -1);
}

TEST_F(JanelaOsProfissionais, SituacaoNumaOsNaoSalvaERecusaDoDireito)
{
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (11, 'Aguardando', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 226, 1)"));
    b.dm->iCodLogado = 7;
    TSituacoesOs& sit = frm->Situacoes();
    EXPECT_FALSE(sit.Escolhe(s("Aguardando")));
    EXPECT_TRUE(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).isNull());
    // The register is not opened without the right either.
    frm->BtnCadSituacao->click();
    EXPECT_TRUE(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).isNull());
    // An unsaved order refuses every situation action.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL WHERE CM_COD_OS = 101"));
    frm->Logica().Abre(101);
    b.msg.ditas.clear();
    EXPECT_FALSE(sit.Remove());
    EXPECT_EQ(b.msg.ditas.last().texto, TSituacoesOs::kOsSendoFeita);
}

} // namespace

namespace {

// A discount that a removed line makes larger than the user may give, refused: the services page
// and the commission lines show the net values set back to the totals.
TEST_F(JanelaOsProfissionais, DescontoZeradoPelaQuedaDoValorReleAsOutrasAbas)
{
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_OS) VALUES (5, 'JOSE', 'JOSE', 'x', 10)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    b.dm->iCodLogado = 5;
    Servico(b, {.sos = 20, .os = 101, .liquido = 100});
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_VAL_LIQ = 80 WHERE CM_COD_SOS = 20"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_SVS = 100, CM_DES_SV = 20, CM_VAL_TOT = 180 WHERE CM_COD_OS = 101"));
    frm->BtnAtualizar->click();
    frm->PageControl->setCurrentWidget(reinterpret_cast<QWidget*>(frm->TabServicos));
    QAbstractItemModel* sv = frm->TabServicos->Modelo();
    int colLiq = -1;
    for (int c = 0; c < sv->columnCount(); ++c)
        if (sv->headerData(c, Qt::Horizontal).toString() == s("Valor Líquido"))
            colLiq = c;
    ASSERT_GE(colLiq, 0);
    ASSERT_EQ(sv->rowCount(), 1);
    EXPECT_EQ(sv->index(0, colLiq).data().toString(), s("80,00"));

    frm->PageControl->setCurrentWidget(reinterpret_cast<QWidget*>(frm->TabProdutos));
    QTableView* grade = frm->TabProdutos->Grade();
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    AchaControle<QAction>(frm->TabProdutos, "Excluirprodutoselecionado")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.msg.Textos().contains(s("ATENÇÃO!!!! O Desconto será zerado."))) << b.msg.Textos().join(" / ").toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_LIQ FROM TAB_SVC_OS WHERE CM_COD_SOS = 20")).toDouble(), 100);
    EXPECT_EQ(sv->index(0, colLiq).data().toString(), s("100,00"));
    ASSERT_EQ(frm->GrdProdSv->rowCount(), 1);
    EXPECT_EQ(frm->GrdProdSv->item(0, 7)->text(), s("100,00"));
}

} // namespace

namespace {

// "..." beside the box: the register opened for orders, a label added there offered for orders,
// one of sales refused, the chosen one stored.
TEST_F(JanelaOsProfissionais, RegistroDeSituacoesIncluiESelecionaParaAOs)
{
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS, CM_VND) VALUES (11, 'A vender', 'N', 'S')"));
    QuandoAbrir<TFrmCadSituacoes>([this](TFrmCadSituacoes* w) {
        // The register lists by label, the three a shop starts with among them.
        const auto linha = [w](const char* rotulo) {
            const QList<QTableWidgetItem*> achados = w->GrdSituacoes->findItems(s(rotulo), Qt::MatchFixedString);
            return achados.isEmpty() ? -1 : achados.first()->row();
        };
        ASSERT_EQ(w->GrdSituacoes->rowCount(), 4);
        ASSERT_GE(linha("A vender"), 0);
        w->GrdSituacoes->setCurrentCell(linha("A vender"), 0);
        w->BtnSelecionar->click();
        EXPECT_EQ(b.msg.ditas.last().texto, s("Para selecionar essa situação, marque o tipo OS na grade."));
        w->EdtNova->setText(s("Pronto para entrega"));
        w->BtnIncluir->click();
        ASSERT_EQ(w->GrdSituacoes->rowCount(), 5);
        ASSERT_GE(linha("Pronto para entrega"), 0);
        w->GrdSituacoes->setCurrentCell(linha("Pronto para entrega"), 0);
        w->BtnSelecionar->click();
    });
    frm->BtnCadSituacao->click();
    EXPECT_EQ(Linhas(b, s("SELECT S.CM_SITUACAO, S.CM_OS FROM TAB_CAD_OS O JOIN TAB_SITUACAO S ON S.CM_COD_SITUACAO = O.CM_COD_SITUACAO "
                          "WHERE O.CM_COD_OS = 101")),
              QStringList{s("Pronto para entrega|S")});
    EXPECT_EQ(frm->DbCmbSituacao->currentText(), s("PRONTO PARA ENTREGA"));
}

} // namespace

namespace {

// The seller cell of a product line: its list opening makes a negative quantity positive; with
// nobody enabled as a seller it tells where sellers come from and does not open.
TEST_F(JanelaOsProfissionais, ListaDeVendedoresPreparaALinhaOuAvisa)
{
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_QTD_POS = -2 WHERE CM_COD_POS = 10"));
    frm->BtnAtualizar->click();
    frm->PageControl->setCurrentWidget(reinterpret_cast<QWidget*>(frm->TabProdutos));
    QTableView* grade = frm->TabProdutos->Grade();
    const QModelIndex celula = grade->model()->index(0, TModeloPecasOs::ColunaDe(s("CM_APL_FUN")));
    grade->setFocus();
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    auto* cmb = grade->findChild<QComboBox*>(s("DbCmbVendedor"));
    ASSERT_NE(cmb, nullptr);
    EXPECT_GE(cmb->findText(s("LIA")), 0);
    cmb->showPopup();
    EXPECT_DOUBLE_EQ(frm->TabProdutos->Logica().Valor(s("CM_QTD_POS")).toDouble(), 2);
    cmb->hidePopup();

    b.Sql(s("UPDATE TAB_CAD_FUN SET CM_VND_DOR = 'N'"));
    grade->closePersistentEditor(celula);
    QCoreApplication::processEvents();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    QCoreApplication::processEvents();
    cmb = nullptr;
    for (QComboBox* c : grade->findChildren<QComboBox*>(s("DbCmbVendedor")))
        if (c->isVisible())
            cmb = c;
    ASSERT_NE(cmb, nullptr);
    b.msg.ditas.clear();
    cmb->showPopup();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("O campo VENDEDOR é preenchido APENAS com funcionários que")));
}

} // namespace

namespace {

// "Marcar como Entregue (Retirado)": only a part whose latest request is "SOLICITADO" opens the
// stock-request window, for delivery of that line.
TEST_F(JanelaOsProfissionais, MarcarComoEntregueSoComSolicitacaoPendente)
{
    TJanelasSubstitutas janelas({"TFrmSolicitacaoEstoque"});
    frm->PageControl->setCurrentWidget(reinterpret_cast<QWidget*>(frm->TabProdutos));
    QTableView* grade = frm->TabProdutos->Grade();
    QAction* marca = AchaControle<QAction>(frm->TabProdutos, "MarcarcomoEntregue");
    const QString pendente = s("É necessário que o produto esteja SOLICITADO para ser marcado como entregue(retirado).");
    struct Caso {
        const char* nome;
        const char* solicitacao; // the line's latest request, empty for none
        bool abre;
    } casos[] = {{"nunca solicitado", "", false}, {"já entregue", "ENTREGUE", false}, {"solicitado", "SOLICITADO", true}};
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.solicitacao)
            b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (?, 10, 'OS', 1, 101, ?)"), {++chave, s(c.solicitacao)});
        frm->TabProdutos->Recarrega();
        grade->setCurrentIndex(grade->model()->index(0, 0));
        janelas.abertas.clear();
        b.msg.ditas.clear();
        marca->trigger();
        EXPECT_EQ(!janelas.abertas.isEmpty(), c.abre);
        if (c.abre) {
            EXPECT_EQ(janelas.props.value("iCodPk").toInt(), 10);
            EXPECT_EQ(janelas.props.value("iNumOrig").toInt(), 1);
            EXPECT_EQ(janelas.props.value("sTipo").toString(), s("ENTREGUE"));
        } else {
            ASSERT_FALSE(b.msg.ditas.isEmpty());
            EXPECT_EQ(b.msg.ditas.last().texto, pendente);
        }
    }
}

} // namespace

namespace {

// A key typed in the line commissions: "Adicionar" while the line has none, then the percent on
// the "%" column and the value on "R$".
TEST_F(JanelaOsProfissionais, TeclaNaGradeDeComissoesAdicionaOuRedefine)
{
    frm->PageControl->setCurrentWidget(frm->TabProfissionais);
    QuandoAbrir<TFrmAddFuncOS>([](TFrmAddFuncOS* w) { w->BtnAdicionar->click(); });
    QTest::keyClick(frm->GrdComissao, Qt::Key_Return);
    ASSERT_EQ(frm->GrdComissao->rowCount(), 1);
    frm->GrdComissao->setCurrentCell(0, 1);
    b.msg.valores = {8};
    QTest::keyClick(frm->GrdComissao, Qt::Key_8);
    EXPECT_EQ(ComissoesDaOs(b, 101).first(), s("PROD|10|2|8.00|100.00|8.00"));
    frm->GrdComissao->setCurrentCell(0, 2);
    b.msg.valores = {3};
    QTest::keyClick(frm->GrdComissao, Qt::Key_Return);
    EXPECT_EQ(Linhas(b, s("SELECT CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'PROD'")),
              QStringList{s("-|3.00|3.00")});
    // Moving about asks nothing.
    b.msg.ditas.clear();
    QTest::keyClick(frm->GrdComissao, Qt::Key_Down);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// A general commission redefined by a key in its "R$" column while the order is open; once the
// order is settled ("QUITADA") the same key is refused and the amount stays.
TEST_F(JanelaOsProfissionais, ComissaoGeralDeOsQuitadaNaoEhRedefinida)
{
    frm->PageControl->setCurrentWidget(frm->TabProfissionais);
    QuandoAbrir<TFrmAddFuncOS>([](TFrmAddFuncOS* w) { w->BtnAdicionar->click(); });
    frm->BtnAddCms->click();
    const auto linhaTotalOs = [this] {
        for (int r = 0; r < frm->GrdComissoesGerais->rowCount(); ++r)
            if (frm->GrdComissoesGerais->item(r, 1) && frm->GrdComissoesGerais->item(r, 1)->text() == s("Total OS"))
                return r;
        return -1;
    };
    const QString sql = s("SELECT CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'TOS' AND CM_COD_FUN = 2");
    const struct {
        const char* status;
        double valor;
        const char* depois;
        bool recusa;
    } casos[] = {{"EM ABERTO", 5, "-|5.00|5.00", false}, {"QUITADA", 250, "-|5.00|5.00", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = 101"), {s(c.status)});
        const int r = linhaTotalOs();
        ASSERT_GE(r, 0);
        frm->GrdComissoesGerais->setCurrentCell(r, 3);
        b.msg.ditas.clear();
        b.msg.valores = {c.valor};
        QTest::keyClick(frm->GrdComissoesGerais, Qt::Key_Return);
        EXPECT_EQ(Linhas(b, sql), QStringList{s(c.depois)});
        EXPECT_EQ(b.msg.Textos().contains(s("Essa OS está marcada como: QUITADA, Portanto não poderá ser alterada.")), c.recusa)
            << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(b.msg.Textos().contains(s("A comissão foi atualizada.")), !c.recusa);
    }
}

} // namespace

namespace {

// The box after the shop replaced a label it started with, the window open meanwhile: the new
// label takes the row the deleted one freed, yet the box lists by key, so two choices in a row by
// position store what was shown, and the history has a row for each.
TEST_F(JanelaOsProfissionais, DuasTrocasSeguidasDepoisDeTrocarUmaSituacaoInicial)
{
    const auto itens = [this] {
        QStringList r;
        for (int i = 0; i < frm->DbCmbSituacao->count(); ++i)
            r << frm->DbCmbSituacao->itemText(i) + QLatin1Char('|') + frm->DbCmbSituacao->itemData(i).toString();
        return r;
    };
    EXPECT_EQ(itens(), (QStringList{s("|-1"), s("AGUARDANDO APROVAÇÃO|1"), s("EM EXECUÇÃO|2"), s("CONCLUÍDO|3")}));
    // ANA holds right 226 and is not asked for a password.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 56, 1)"));
    b.dm->iCodLogado = 7;
    b.dm->sLogado = s("ANA");
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_SITUACAO = -1 WHERE CM_COD_OS = 101"));
    b.Sql(s("DELETE FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = 2"));
    frm->BtnAtualizar->click(); // reading the list again frees the deleted row's place
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (4, 'Aguardando peça', 'S')"));
    frm->BtnAtualizar->click();
    EXPECT_EQ(itens(), (QStringList{s("|-1"), s("AGUARDANDO APROVAÇÃO|1"), s("CONCLUÍDO|3"), s("AGUARDANDO PEÇA|4")}));

    const struct {
        int indice;
        int gravada;
        QString mostrada;
    } trocas[] = {{3, 4, s("AGUARDANDO PEÇA")}, {2, 3, s("CONCLUÍDO")}};
    for (const auto& t : trocas) {
        frm->DbCmbSituacao->setCurrentIndex(t.indice);
        emit frm->DbCmbSituacao->activated(t.indice);
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), t.gravada);
        EXPECT_EQ(frm->DbCmbSituacao->currentText(), t.mostrada);
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_SITUACAO, CM_COD_USR, CM_NOM_USR, CM_COD_VND FROM TAB_LOG_SITUACAO "
                          "WHERE CM_COD_OS = 101 ORDER BY CM_COD_LOG")),
              (QStringList{s("4|7|ANA|-1"), s("3|7|ANA|-1")}));
    ASSERT_EQ(frm->GrdHistSituacao->rowCount(), 2);
    QStringList hist;
    for (int l = 0; l < 2; ++l)
        hist << frm->GrdHistSituacao->item(l, 0)->text() + QLatin1Char('|') + frm->GrdHistSituacao->item(l, 1)->text();
    EXPECT_EQ(hist, (QStringList{s("CONCLUÍDO|ANA"), s("Aguardando peça|ANA")}));
}

} // namespace
