// One service order made through the order window as a user makes it: a new order for a
// customer's vehicle, three products from the search box (one as "2 * CODE"), two services whose
// catalogue consumables the database lays out, the save, closing and reopening, a quantity typed
// in the grid, and another station's change found before the next line and shown after the
// window's short reload. Then a typed line its page refuses, which stops "Salvar" as it stops the
// close; a line's product or service replaced, which zeroes that line's commissions; and a line
// deleted under a discount, which checks the larger share against the user's limit.
#include "BaseOs.h"
#include "invoicing/FrmCaixa.h"
#include "invoicing/Caixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/FrmNovoValeCompra.h"
#include "invoicing/FrmPgtDevProdCli.h"
#include "invoicing/FrmPgtFatura.h"
#include "receivables/FrmParcelaCard.h"
#include "ui/ModeloConsulta.h"
#include "orders/AbaInsumosOs.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/FrmOs.h"
#include "orders/VisaoGeralOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Previa.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <QTimer>

namespace {

using BaseOs::Conta;
using BaseOs::Linhas;

class PercursoOs : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, "
                "CM_ANO_MODELO, CM_MTR_VEC, CM_CMB) VALUES (10, 2, 'ABC1D23', 'GOL', 'PADRAO', 'PRATA', 'VOLKSWAGEN', 2015, '1.0', 'FLEX')"));
        produto(1, "FILTRO DE OLEO", "UN", 30);
        produto(2, "PASTILHA DE FREIO", "JG", 120);
        produto(3, "OLEO 5W30", "LT", 40);
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        servico(12, "TROCA DE OLEO", 35);
        servico(15, "ALINHAMENTO", 20);
        // The oil change takes four litres of the registered oil; the alignment a loose grease.
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (1, 12, 4, 3, 'LT', 'L3', 'OLEO 5W30')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (2, 15, 1, -1, 'UN', '', 'GRAXA')"));
    }

    void produto(int cod, const char* des, const char* uni, double valor)
    {
        BaseOs::Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, "
                             "CM_VAL_VRJ, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 10, 0, 10, 'VENDA', 'AT')"),
                        {cod, s(des), s(uni), QStringLiteral("L%1").arg(cod), QStringLiteral("F%1").arg(cod), valor, valor});
    }
    void servico(int cod, const char* nome, double valor)
    {
        BaseOs::Executa(b, s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_VAL_MIN, CM_VAL_SV, CM_PER_CMS, "
                             "CM_STA_TUS) VALUES (?, ?, ?, 1, 'N', ?, 0, 'AT')"),
                        {cod, QStringLiteral("SV%1").arg(cod), s(nome), valor});
    }

    TFrmOs& abre(const Janelas::Propriedades& props)
    {
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, props);
        return *frm;
    }
    template <class T>
    T* acha(const char* nome)
    {
        return AchaControle<T>(frm, nome);
    }
    // The tab brought to front, then the text typed in its search box and Enter.
    void pesquisa(QWidget* aba, const char* caixa, const QString& texto) { BaseOs::PesquisaNaAba(frm->PageControl, aba, caixa, texto); }
    QString total() { return acha<QLabel>("LblTotal")->text(); }
    // The products tab in front and the editor of the quantity cell of a line opened.
    QLineEdit* editaQuantidade(int linha) { return BaseOs::EditaQuantidade(frm, linha); }
    // The notice of a fraction typed for a unit that takes none.
    const QString kRecusaFracao =
        s("Utilize vírgula apenas para produtos com unidade LT(Litro) e MT(metro) e KG(Kilo); Registro não foi salvo.");
    // A new order for the customer's vehicle whose first product line has such a fraction left in
    // its quantity cell, nothing told yet; answers the order's key, or 0 when no editor opened.
    int novaComFracaoDigitada()
    {
        abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
        pesquisa(frm->TabProdutos, "EdtPesq", s("L1"));
        QLineEdit* editor = editaQuantidade(0);
        if (!editor)
            return 0;
        editor->setText(s("1,5"));
        b.msg.ditas.clear();
        return frm->Logica().Codigo();
    }
    double disponivel(int prod) { return b.Valor(QStringLiteral("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(prod)).toDouble(); }
    QStringList pecas(int cod)
    {
        return Linhas(b, s("SELECT CM_COD_EST, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_NUM_OS FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                      {cod});
    }
    QStringList servicos(int cod)
    {
        return Linhas(b, s("SELECT CM_COD_SV, CM_QTD_SV, CM_VAL_TOT, CM_NUM_OS FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {cod});
    }
    QString ditas() const { return b.msg.Textos().join(QStringLiteral(" / ")); }
};

TEST_F(PercursoOs, UmaOsInteiraPelaJanela)
{
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << ditas().toStdString();
    ASSERT_EQ(frm->PageControl->count(), 9); // "Extras", "Recebimentos" and "Profissionais" among them

    // Three products: two filters at once, then one of each of the others.
    pesquisa(frm->TabProdutos, "EdtPesq", s("2 * L1"));
    pesquisa(frm->TabProdutos, "EdtPesq", s("L2"));
    pesquisa(frm->TabProdutos, "EdtPesq", s("L3"));
    EXPECT_EQ(pecas(cod), (QStringList{s("1|2.00|30.00|60.00|-"), s("2|1.00|120.00|120.00|-"), s("3|1.00|40.00|40.00|-")}))
        << ditas().toStdString();
    EXPECT_EQ(frm->TabProdutos->Logica().Linhas().size(), 3);
    EXPECT_EQ(disponivel(1), 8);
    EXPECT_EQ(total(), s("220,00"));

    // Two services; the oil change lays out four litres of the registered oil.
    pesquisa(frm->TabServicos, "EdtPesqSv", s("SV12"));
    pesquisa(frm->TabServicos, "EdtPesqSv", s("SV15"));
    EXPECT_EQ(servicos(cod), (QStringList{s("12|1|35.00|-"), s("15|1|20.00|-")})) << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_DESCRICAO, CM_QTD, CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_OS = ? ORDER BY CM_DESCRICAO"), {cod}),
              (QStringList{s("GRAXA|1.00|AUTOMATICA"), s("OLEO 5W30|4.00|AUTOMATICA")}));
    EXPECT_EQ(disponivel(3), 5);
    EXPECT_EQ(total(), s("275,00"));
    // The overview under the header follows every line entered in the tabs.
    frm->PageControl->setCurrentWidget(frm->TabGeral);
    EXPECT_EQ(frm->VisaoGeral->DbGridProdGeral->model()->rowCount(), 3);
    EXPECT_EQ(frm->VisaoGeral->DbGridSvGeral->model()->rowCount(), 2);
    frm->PageControl->setCurrentWidget(frm->TabInsumos);
    EXPECT_EQ(AchaControle<QTableView>(frm->TabInsumos, "dbGridInsumos")->model()->rowCount(), 2);

    // The save numbers the order and its lines.
    QTest::keyClick(frm, Qt::Key_F7);
    const int num = b.Valor(QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)).toInt();
    ASSERT_GT(num, 0) << ditas().toStdString();
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_NUM_OS = ?"), {cod, num}), 3);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_NUM_OS = ?"), {cod, num}), 2);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)).toDouble(), 275);
    b.msg.ditas.clear();
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();

    // Reopened: every tab shows the order's lines again.
    abre({{"iCodOS", cod}});
    EXPECT_EQ(acha<QLabel>("LblNumero")->text(), QString::number(num));
    EXPECT_EQ(frm->TabProdutos->Logica().Linhas().size(), 3);
    EXPECT_EQ(frm->TabServicos->Modelo()->rowCount(), 2);
    EXPECT_EQ(AchaControle<QTableView>(frm->TabInsumos, "dbGridInsumos")->model()->rowCount(), 2);
    EXPECT_EQ(total(), s("275,00"));

    // A second brake set typed in the grid: stock and totals follow.
    QLineEdit* editor = editaQuantidade(1);
    ASSERT_NE(editor, nullptr);
    editor->setText(s("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(pecas(cod).value(1), s("2|2.00|120.00|240.00|") + QString::number(num)) << ditas().toStdString();
    EXPECT_EQ(disponivel(2), 8);
    EXPECT_EQ(total(), s("395,00"));

    // Another station adds a product line: the next new service line finds it, says so and the
    // window reads the order again shortly after.
    BaseOs::OutraEstacao(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_QTD_POS, "
                                                        "CM_DES_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_COD_EST) "
                                                        "VALUES (900, %1, %2, 'OS', 1, 'PALHETA', 25, 25, -1)")
                                             .arg(cod)
                                             .arg(num));
    b.msg.ditas.clear();
    frm->PageControl->setCurrentWidget(frm->TabServicos);
    frm->TabServicos->Grade()->setFocus();
    QTest::keyClick(frm->TabServicos->Grade(), Qt::Key_Insert);
    EXPECT_TRUE(b.msg.Textos().contains(s("Essa OS foi alterada em outro computador e será atualizada."))) << ditas().toStdString();
    EXPECT_EQ(frm->TabServicos->Modelo()->rowCount(), 2);
    EXPECT_TRUE(frm->TimerRefresh->isActive());
    QTRY_COMPARE(frm->TabProdutos->Logica().Linhas().size(), 4);
    EXPECT_FALSE(frm->TimerRefresh->isActive());
    // With the counts read again, a new line is taken.
    b.msg.ditas.clear();
    QTest::keyClick(frm->TabServicos->Grade(), Qt::Key_Insert);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    EXPECT_EQ(frm->TabServicos->Modelo()->rowCount(), 3);
}

} // namespace

TEST_F(PercursoOs, FecharComLinhaRecusadaFicaComALinhaDigitada)
{
    struct Caso {
        const char* nome;
        bool bSalva; // the order saved before the close
    };
    for (const Caso& c : {Caso{"nao_salva", false}, Caso{"salva", true}}) {
        SCOPED_TRACE(c.nome);
        abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
        const int cod = frm->Logica().Codigo();
        pesquisa(frm->TabProdutos, "EdtPesq", s("L1"));
        if (c.bSalva)
            QTest::keyClick(frm, Qt::Key_F7);
        // A fraction typed for a unit that takes none, left in its cell as the window closes.
        QLineEdit* editor = editaQuantidade(0);
        ASSERT_NE(editor, nullptr);
        editor->setText(s("1,5"));
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        frm->reject();
        EXPECT_TRUE(frm->isVisible());
        EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('/')).contains(s("Utilize vírgula apenas para produtos com unidade"))) << ditas().toStdString();
        // The order is neither saved without the line nor dropped.
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = ? AND CM_NUM_OS IS NULL"), {cod}), c.bSalva ? 0 : 1);
        EXPECT_EQ(pecas(cod).size(), 1);
        // Mended, the window closes.
        b.msg.respostas = {true};
        frm->reject();
        EXPECT_FALSE(frm->isVisible()) << ditas().toStdString();
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_ENT = DATE '2026-01-10'"));
    }
}

namespace {

// A numbered order of customer 2's vehicle with the given product and service totals.
void OsNumerada(TTesteBanco& b, int cod, double pecas, double servicos, double desPc = 0, const char* usuarioDesc = "")
{
    BaseOs::Executa(b,
                    s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_PLC_VEC, "
                      "CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, "
                      "CM_BLO_QUE, CM_COD_SEG, CM_COD_FUN, CM_USER_DESC) "
                      "VALUES (?, 'OS', ?, 2, 'JOÃO DA SILVA', 10, 'ABC1D23', 'EM ABERTO', DATE '2026-01-10', ?, ?, ?, ?, 0, 0, 'N', "
                      "'N', -1, -1, ?)"),
                    {cod, cod, pecas, servicos, pecas + servicos - desPc, desPc, s(usuarioDesc)});
}

// A product line of the order as the window stores it.
void LinhaPeca(TTesteBanco& b, int pos, int os, int est, const char* cod, const char* des, double valor, double liquido,
               const char* vendedor = "", int fun = -1)
{
    BaseOs::Executa(b,
                    s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                      "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_APL_FUN, CM_COD_FUN, CM_COBRADO_DE, CM_LMB_REV, CM_LMB_ADO) "
                      "VALUES (?, ?, ?, 'OS', ?, ?, ?, 'UN', 1, ?, ?, ?, ?, ?, 'CLIENTE', 0, 'N')"),
                    {pos, os, os, est, s(cod), s(des), valor, valor, liquido, s(vendedor), fun});
}

} // namespace

TEST_F(PercursoOs, SalvarComLinhaRecusadaNaoNumeraEFicaComALinhaDigitada)
{
    const QString& recusa = kRecusaFracao;
    struct Caso {
        const char* nome;
        bool bClique; // the button clicked, or F7
    };
    for (const Caso& c : {Caso{"F7", false}, Caso{"clique", true}}) {
        SCOPED_TRACE(c.nome);
        const auto salva = [&] {
            if (c.bClique)
                QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
            else
                QTest::keyClick(frm, Qt::Key_F7);
            QCoreApplication::processEvents();
        };
        // The fraction is left in its cell as "Salvar" is pressed.
        const int cod = novaComFracaoDigitada();
        ASSERT_GT(cod, 0);
        salva();
        // Told once; the order keeps no number and the line is still the one being typed.
        EXPECT_EQ(b.msg.Textos().count(recusa), 1) << ditas().toStdString();
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = ? AND CM_NUM_OS IS NULL"), {cod}), 1);
        EXPECT_TRUE(frm->TabProdutos->Logica().Editando());
        EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
        EXPECT_EQ(pecas(cod), QStringList{s("1|1.00|30.00|30.00|-")});

        // Mended, the save takes the line and numbers the order with it.
        QLineEdit* editor = editaQuantidade(0);
        ASSERT_NE(editor, nullptr);
        editor->setText(s("2"));
        b.msg.ditas.clear();
        salva();
        const int num = b.Valor(QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)).toInt();
        ASSERT_GT(num, 0) << ditas().toStdString();
        EXPECT_EQ(pecas(cod), QStringList{s("1|2.00|30.00|60.00|") + QString::number(num)});
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
        frm->reject();
        EXPECT_FALSE(frm->isVisible()) << ditas().toStdString();
        // Not today's: the next new order for the vehicle asks nothing.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_ENT = DATE '2026-01-10'"));
    }
}

// The helpers below the pages that save an unsaved order first ("&Defeitos", "De&finir
// descontos") stop as "Salvar" does when a typed line is refused: the order keeps no number and
// the line stays as typed.
TEST_F(PercursoOs, AjudanteQueSalvaAntesParaNaLinhaRecusada)
{
    const QString& recusa = kRecusaFracao;
    struct Caso {
        const char* botao;
        const char* pergunta;
    };
    for (const Caso& c : {Caso{"BtnDefeitos", "Antes de descrever os defeitos reportados é necessário salvar a OS.\rDeseja salvar agora?"},
                          Caso{"BtnDesconto", "Antes de dar um desconto é necessário salvar a OS. Deseja salvar agora?"}}) {
        SCOPED_TRACE(c.botao);
        const int cod = novaComFracaoDigitada();
        ASSERT_GT(cod, 0);
        b.msg.respostas = {true};
        auto* botao = frm->findChild<QPushButton*>(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr);
        // A helper window that opens after a save (which must not happen) is closed at once.
        QTimer fechaAjudante;
        QObject::connect(&fechaAjudante, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != frm)
                d->reject();
        });
        fechaAjudante.start(50);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        fechaAjudante.stop();
        EXPECT_EQ(b.msg.Textos().count(s(c.pergunta)), 1) << ditas().toStdString();
        EXPECT_EQ(b.msg.Textos().count(recusa), 1) << ditas().toStdString();
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = ? AND CM_NUM_OS IS NULL"), {cod}), 1);
        EXPECT_TRUE(frm->TabProdutos->Logica().Editando());
        EXPECT_EQ(pecas(cod), QStringList{s("1|1.00|30.00|30.00|-")});
        // Mended, the line is typed again; the order is left unsaved for the next case.
        QLineEdit* editor = editaQuantidade(0);
        ASSERT_NE(editor, nullptr);
        editor->setText(s("2"));
        b.msg.respostas = {false, false};
        frm->reject();
        QCoreApplication::processEvents();
    }
}

TEST_F(PercursoOs, TrocarOProdutoOuOServicoDeUmaLinhaZeraAsComissoesDela)
{
    // A seller and mechanic earning 10 % of his product and service lines.
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (7, 'JOSE SOUZA', 'ZE')"));
    BaseOs::Percentuais(b, 7, {{"PV", 10}, {"SV", 10}});
    OsNumerada(b, 101, 30, 35);
    LinhaPeca(b, 1, 101, 1, "L1", "FILTRO DE OLEO", 30, 30, "ZE", 7);
    BaseOs::Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, "
                         "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_APL_FUN, CM_COD_FUN, CM_PER_CMS, CM_TER_CRO, CM_COD_FOR, "
                         "CM_COBRADO_DE, CM_LMB_REV, CM_LMB_ADO) "
                         "VALUES (1, 101, 101, 'OS', 12, 'SV12', 'TROCA DE OLEO', 'MECANICA', 1, 35, 35, 35, 'ZE', 7, 0, 'N', -1, "
                         "'CLIENTE', 0, 'N')"));
    // The line commissions: kind|line|professional|percent|value|amount.
    const auto comissoes = [this] {
        return Linhas(b, s("SELECT CM_TIPO, CM_COD_PK, CM_COD_FUN, CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS FROM TAB_COMISSOES "
                           "WHERE CM_COD_OS = 101 AND CM_TIPO IN ('PROD', 'SERV') ORDER BY CM_TIPO"));
    };
    ASSERT_EQ(comissoes(), (QStringList{s("PROD|1|7|10.00|-|3.00"), s("SERV|1|7|10.00|-|3.50")}));
    abre({{"iCodOS", 101}});

    // Another product picked by its code in the line's code cell.
    const auto trocaProduto = [this](const char* codigo) {
        frm->PageControl->setCurrentWidget(frm->TabProdutos);
        QTableView* grade = frm->TabProdutos->Grade();
        const QModelIndex i = grade->model()->index(0, TModeloPecasOs::ColunaDe(s("CM_COD_PEC")));
        grade->setFocus();
        grade->setCurrentIndex(i);
        grade->edit(i);
        auto* caixa = qobject_cast<TCaixaBuscaProduto*>(grade->indexWidget(i));
        ASSERT_NE(caixa, nullptr);
        caixa->lineEdit()->selectAll();
        QTest::keyClicks(caixa->lineEdit(), s(codigo));
        QAbstractItemView* lista = caixa->completer()->popup();
        ASSERT_TRUE(lista->isVisible());
        lista->setCurrentIndex(lista->model()->index(0, 0));
        b.msg.ditas.clear();
        QTest::keyClick(lista, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // The filter's line becomes the brake pads.
    trocaProduto("L2");
    ASSERT_EQ(pecas(101), QStringList{s("2|1.00|120.00|120.00|101")}) << ditas().toStdString();
    EXPECT_EQ(comissoes(), (QStringList{s("PROD|1|7|0.00|-|0.00"), s("SERV|1|7|10.00|-|3.50")}));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você substituiu um produto da OS. Portanto as comissões lançadas foram ZERADAS.")});

    // The alignment typed over the oil change's code.
    frm->PageControl->setCurrentWidget(frm->TabServicos);
    TModeloServicosOs* modelo = frm->TabServicos->Modelo();
    b.msg.ditas.clear();
    ASSERT_TRUE(modelo->setData(modelo->index(0, modelo->ColunaDe(s("CM_COD_SVS"))), s("SV15"))) << ditas().toStdString();
    EXPECT_EQ(servicos(101), QStringList{s("15|1|20.00|101")});
    EXPECT_EQ(comissoes(), (QStringList{s("PROD|1|7|0.00|-|0.00"), s("SERV|1|7|0.00|-|0.00")}));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você substituiu um serviço da OS. Portanto as comissões lançadas foram ZERADAS.")});

    // Another product on a line without commissions changes nothing and says nothing.
    b.Sql(s("DELETE FROM TAB_COMISSOES WHERE CM_COD_OS = 101"));
    trocaProduto("L3");
    EXPECT_EQ(pecas(101), QStringList{s("3|1.00|40.00|40.00|101")});
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
}

TEST_F(PercursoOs, ExcluirUmProdutoConfereODescontoQueFicouMaiorComOLimiteDoUsuario)
{
    // The signed-in user holds every right without identifying (screen 56 off).
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_OS) VALUES (5, 'JOSE', 'JOSE', 'x', 10)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOSE");
    const QString zerado = s("ATENÇÃO!!!! O Desconto será zerado.");
    struct Caso {
        const char* nome;
        double limite;      // the user's discount limit
        const char* ordem;  // general, products and services discounts|total|who allowed
        const char* liquido; // net value of the line left
        bool bZerado;
    };
    const Caso casos[] = {
        // 30 off 300 was 10 %; off the 100 left it is 30 %.
        {"dentro do limite", 30, "0.00|30.00|0.00|70.00|JOSE", "100.00|70.00", false},
        {"acima do limite, ninguém autoriza", 10, "0.00|0.00|0.00|100.00|", "100.00|100.00", true},
    };
    int cod = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++cod;
        BaseOs::Executa(b, s("UPDATE TAB_CAD_USR SET CM_DESC_OS = ? WHERE CM_COD_USR = 5"), {c.limite});
        OsNumerada(b, cod, 300, 0, 30, "CHEFE");
        LinhaPeca(b, cod * 10 + 1, cod, -1, "", "PALHETA", 100, 90);
        LinhaPeca(b, cod * 10 + 2, cod, -1, "", "RETROVISOR", 200, 180);
        abre({{"iCodOS", cod}});
        frm->PageControl->setCurrentWidget(frm->TabProdutos);
        QTableView* grade = frm->TabProdutos->Grade();
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(1, 0));
        b.msg.ditas.clear();
        AchaControle<QAction>(frm->TabProdutos, "Excluirprodutoselecionado")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_TOT, CM_VAL_LIQ FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {cod}), QStringList{s(c.liquido)});
        EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_DES, CM_DES_PC, CM_DES_SV, CM_VAL_TOT, COALESCE(CM_USER_DESC, '') FROM TAB_CAD_OS "
                          "WHERE CM_COD_OS = ?"), {cod}),
                  QStringList{s(c.ordem)})
            << ditas().toStdString();
        EXPECT_EQ(b.msg.Textos().contains(zerado), c.bZerado) << ditas().toStdString();
        // Above his limit the user was told so and asked for someone who may allow it.
        EXPECT_EQ(b.msg.pedidosID.size(), c.bZerado ? 1 : 0);
        b.msg.pedidosID.clear();
        EXPECT_EQ(total(), c.bZerado ? s("100,00") : s("70,00"));
        frm->reject();
    }
}

// ---- the order's money, from "Receber..." to "QUITADA" -------------------------------------------

namespace {

// The road of an order's money through the program's own windows: the order made in its window
// (products, a service whose consumable comes out of stock), "Receber..." in a cash mode, and the
// invoice received in cash and card until the order is "QUITADA". Stock and finance checked on
// the way.
class PercursoDinheiroOs : public PercursoOs {
protected:
    int cod = 0;

    void SetUp() override
    {
        PercursoOs::SetUp();
        b.dm->bCancelaRandom = true;
        BaseOs::Executa(b, s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP'")); // this cash issues no NFC-e
        BaseOs::Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                             "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
        BaseOs::Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) "
                             "VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        BaseOs::Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (71, 'BANCO', 'BANCO', 'N')"));
        BaseOs::Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, CM_COD_OPE, "
                             "CM_NOM_OPE, CM_COD_BND, CM_COD_BCO) VALUES (1, 'VISA', 'DÉBITO', 2, '1;', 3, 'CIELO', 4, 71)"));
    }

    void modo(const char* envCaixa, const char* btnOs = "QUESTIONAR")
    {
        BaseOs::Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = ?, CM_BTN_OS = ?"), {s(envCaixa), s(btnOs)});
    }
    QString status() { return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}).value(0); }

    // A saved order: two filters, the oil change (four litres of the registered oil laid out).
    // 2 x 30 + 35 = 95,00.
    void novaOs()
    {
        abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
        cod = frm->Logica().Codigo();
        ASSERT_GT(cod, 0) << ditas().toStdString();
        pesquisa(frm->TabProdutos, "EdtPesq", s("2 * L1"));
        pesquisa(frm->TabServicos, "EdtPesqSv", s("SV12"));
        QTest::keyClick(frm, Qt::Key_F7);
        ASSERT_GT(b.Valor(QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)).toInt(), 0)
            << ditas().toStdString();
        ASSERT_EQ(total(), s("95,00"));
        ASSERT_EQ(disponivel(1), 8);
        ASSERT_EQ(disponivel(3), 6);
    }

    // "Receber..." and the item of its menu.
    void receber(const QString& item)
    {
        bool achou = false;
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(m);
            for (QAction* a : m->actions())
                if (a->text() == item) {
                    achou = true;
                    a->trigger();
                }
            m->close();
        });
        b.msg.ditas.clear();
        b.msg.respostas = {true}; // today as the exit date
        frm->BtnEnviaCaixaClick();
        EXPECT_TRUE(achou) << item.toStdString() << " " << ditas().toStdString();
    }

    // In receiving: 50,00 in cash, the rest on the debit card, then the conclusion.
    void recebeDinheiroECartao(TFrmPgtFatura* w)
    {
        EXPECT_EQ(w->EdtTotal->text(), s("95,00"));
        QuandoAbrir<TFrmLancDin>([](TFrmLancDin* d) {
            DigitaEm(d->EdtValor, s("50"));
            QTest::keyClick(d->EdtValor, Qt::Key_Return);
        });
        w->Dinheiro1->trigger();
        EXPECT_EQ(w->EdtTotalLancar->text(), s("45,00"));
        QuandoAbrir<TFrmParcelaCard>([this](TFrmParcelaCard* c) {
            const int visa = c->DbLookCard->findText(s("VISA - DÉBITO"));
            ASSERT_GE(visa, 0);
            c->DbLookCard->setCurrentIndex(visa);
            emit c->DbLookCard->activated(visa);
            DigitaEm(c->EdtNumApr, s("A1"));
            EXPECT_EQ(c->EdtTotal->text(), s("45,00"));
            b.msg.ditas.clear();
            c->BtnLanc->click();
            EXPECT_EQ(c->result(), int(QDialog::Accepted)) << ditas().toStdString();
            if (c->isVisible())
                c->reject();
        });
        w->Manualmente1->trigger();
        EXPECT_EQ(w->EdtTotalLancar->text(), s("0,00"));
        b.msg.respostas = {true};
        w->BtnConcluir->click();
        EXPECT_FALSE(w->isVisible()) << ditas().toStdString();
    }

    // What the concluded invoice left: the order settled, its two payments, the cash on the day
    // and the finance entries of both payments.
    void confereQuitada(int iCodDiaCxa)
    {
        EXPECT_EQ(status(), s("QUITADA"));
        EXPECT_EQ(Linhas(b, s("SELECT P.CM_TIP_PGT, P.CM_VAL_PGT FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I "
                              "ON I.CM_COD_FATURA = P.CM_COD_FATURA WHERE I.CM_COD_OS = ? ORDER BY P.CM_TIP_PGT"),
                         {cod}),
                  (QStringList{s("CAR|45.00"), s("DIN|50.00")}));
        // The cash on the day received (none without a cash desk); the cash settled in the
        // finance, the card waiting for the card company, net of its fee.
        if (iCodDiaCxa > 0)
            EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? AND CM_TIPO = 'DIN'"),
                             {iCodDiaCxa}),
                      QStringList{s("DIN|50.00")});
        else
            EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")), 0);
        EXPECT_EQ(Linhas(b, s("SELECT P.CM_TIP_PGT, C.CM_STA_TUS, C.CM_VALOR FROM TAB_CONTAS C JOIN TAB_PGT_VND P "
                              "ON P.CM_COD_PGT = C.CM_COD_PGT JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = P.CM_COD_FATURA "
                              "WHERE I.CM_COD_OS = ? ORDER BY P.CM_TIP_PGT DESC"),
                         {cod}),
                  (QStringList{s("DIN|PAGO|50.00"), s("CAR|EM ABERTO|44.10")}));
        // Receiving moves no stock: what the lines took when they were typed stays taken.
        EXPECT_EQ(disponivel(1), 8);
        EXPECT_EQ(disponivel(3), 6);
    }
};


// Manual cash: the order goes to the cash, the cashier's screen lists it, invoices it and receives it.
TEST_F(PercursoDinheiroOs, CaixaManualDoEnvioAQuitada)
{
    modo("QUESTIONAR");
    b.dm->iCodCxaSel = 60;
    novaOs();
    receber(s("Enviar ao caixa"));
    EXPECT_EQ(status(), s("CAIXA")) << ditas().toStdString();
    EXPECT_TRUE(b.msg.Textos().contains(s("A ORDEM DE SERVIÇO foi enviada ao CAIXA."))) << ditas().toStdString();
    // The order is closed against changes now: its buttons say so.
    EXPECT_FALSE(frm->BtnEnviaCaixa->isVisible());
    frm->reject();

    std::unique_ptr<QDialog> jc;
    auto* caixa = MostraJanela<TFrmCaixa>(jc, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    ASSERT_EQ(caixa->Caixa().Enviados().rowCount(), 1);
    bool recebeu = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            recebeu = true;
            EXPECT_EQ(w->iCodDiaCxa, 61);
            recebeDinheiroECartao(w);
        });
        f->btnConcluir->click();
    });
    b.msg.ditas.clear();
    caixa->BtnFaturar->click();
    ASSERT_TRUE(recebeu) << ditas().toStdString();
    EXPECT_EQ(caixa->Caixa().Enviados().rowCount(), 0);
    confereQuitada(61);

    // The order window shows it settled, with its invoice to view.
    abre({{"iCodOS", cod}});
    EXPECT_EQ(acha<QLabel>("LblStatus")->text(), s("QUITADA"));
    EXPECT_TRUE(frm->BtnVisualizarFatura->isVisible());
}

// Automatic cash: "Receber Agora" makes the invoice in receiving at once, on the automatic
// register's day.
TEST_F(PercursoDinheiroOs, CaixaAutomaticoReceberAgora)
{
    modo("AUTOMATICO");
    b.dm->iCodCxaAuto = 60;
    novaOs();
    bool recebeu = false;
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
        recebeu = true;
        EXPECT_TRUE(w->bCaixaAuto);
        EXPECT_EQ(w->iCodDiaCxa, 61);
        recebeDinheiroECartao(w);
    });
    receber(s("Receber Agora"));
    ASSERT_TRUE(recebeu) << ditas().toStdString();
    confereQuitada(61);
    EXPECT_EQ(acha<QLabel>("LblStatus")->text(), s("QUITADA"));
}

// No cash desk: "Receber Agora" receives at once, with no register behind it.
TEST_F(PercursoDinheiroOs, SemCaixaReceberAgora)
{
    modo("SEMCAIXA");
    b.dm->bSemCaixa = true;
    b.dm->iCodCxaAuto = -1;
    novaOs();
    bool recebeu = false;
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
        recebeu = true;
        recebeDinheiroECartao(w);
    });
    receber(s("Receber Agora"));
    ASSERT_TRUE(recebeu) << ditas().toStdString();
    confereQuitada(-1);
}

// After "QUITADA": a correction that touches no values and its conclusion; reopened with its
// receipts kept as an advance and received again on top of it; reopened with its receipts
// removed, which takes the cash and the finance entries back.
TEST_F(PercursoDinheiroOs, CorrecaoEReaberturasDeUmaOsQuitada)
{
    modo("AUTOMATICO");
    b.dm->iCodCxaAuto = 60;
    novaOs();
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) { recebeDinheiroECartao(w); });
    receber(s("Receber Agora"));
    ASSERT_EQ(status(), s("QUITADA")) << ditas().toStdString();

    // "Corrigir": the order is held; lines are refused while it is; the conclusion settles it again.
    ASSERT_TRUE(frm->BtnCorrigir->isVisible());
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->BtnCorrigir->click();
    EXPECT_EQ(status(), s("CORRIGINDO")) << ditas().toStdString();
    EXPECT_TRUE(b.msg.Textos().contains(s("A OS está com a situação: CORRIGINDO."))) << ditas().toStdString();
    EXPECT_TRUE(frm->BtnConcluirCorrecao->isVisible());
    b.msg.ditas.clear();
    pesquisa(frm->TabProdutos, "EdtPesq", s("L2"));
    EXPECT_EQ(pecas(cod).size(), 1) << ditas().toStdString();
    EXPECT_EQ(disponivel(2), 10);
    frm->BtnConcluirCorrecao->click();
    EXPECT_EQ(status(), s("QUITADA")) << ditas().toStdString();

    // "Reabrir OS" > "Manter recebimentos como SINAL": open again, the 95,00 received as its advance.
    const auto reabre = [&](const QString& item) {
        bool achou = false;
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(m);
            EXPECT_EQ(m->objectName(), s("PopReabrir"));
            for (QAction* a : m->actions())
                if (a->text() == item) {
                    achou = true;
                    a->trigger();
                }
            m->close();
        });
        b.msg.ditas.clear();
        b.msg.respostas = {true, true, true};
        frm->BtnReabrirOS->click();
        EXPECT_TRUE(achou) << item.toStdString();
    };
    ASSERT_TRUE(frm->BtnReabrirOS->isVisible());
    reabre(s("Manter recebimentos como SINAL"));
    EXPECT_EQ(status(), s("EM ABERTO")) << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}), QStringList{s("95.00")});
    EXPECT_EQ(Linhas(b, s("SELECT F.CM_TIPO_FATURA, COUNT(P.CM_COD_PGT) FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F "
                          "ON F.CM_COD_FATURA = I.CM_COD_FATURA LEFT JOIN TAB_PGT_VND P ON P.CM_COD_FATURA = F.CM_COD_FATURA "
                          "WHERE I.CM_COD_OS = ? GROUP BY F.CM_TIPO_FATURA"),
                     {cod}),
              QStringList{s("SINAL|2")});
    EXPECT_EQ(frm->EdtSinal->text(), s("95,00"));

    // Received again: the advance covers it all.
    bool recebeu = false;
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
        recebeu = true;
        EXPECT_EQ(w->EdtTotalLancar->text(), s("0,00"));
        b.msg.respostas = {true};
        w->BtnConcluir->click();
        EXPECT_FALSE(w->isVisible()) << ditas().toStdString();
    });
    receber(s("Receber Agora"));
    ASSERT_TRUE(recebeu);
    confereQuitada(61);

    // "Remover recebimentos (CORRIGIR)": open, nothing received, the cash and finance taken back.
    reabre(s("Remover recebimentos (CORRIGIR)"));
    EXPECT_EQ(status(), s("EM ABERTO")) << ditas().toStdString();
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = P.CM_COD_FATURA "
                         "WHERE I.CM_COD_OS = ?"),
                    {cod}),
              0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT > 0")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT SUM(IIF(CM_TIPO = 'DIN', CM_VALOR, 0)) FROM TAB_MOVIMENTO_CAIXA "
                          "WHERE CM_COD_DIA_CXA = 61")),
              QStringList{s("0.00")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}), QStringList{s("0.00")});
    // The lines kept their stock all along.
    EXPECT_EQ(disponivel(1), 8);
    EXPECT_EQ(disponivel(3), 6);
}

// An advance taken on the open order, then the order cancelled: asked first, the advance given
// back as a purchase voucher through the refund window, the order "CANCELADA" and every piece of
// its stock back, the consumable's too.
TEST_F(PercursoDinheiroOs, CancelarComSinalDevolveOSinalEOEstoque)
{
    modo("AUTOMATICO");
    b.dm->iCodCxaAuto = 60;
    novaOs();
    bool recebeu = false;
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
        recebeu = true;
        QuandoAbrir<TFrmLancDin>([](TFrmLancDin* d) {
            DigitaEm(d->EdtValor, s("20"));
            QTest::keyClick(d->EdtValor, Qt::Key_Return);
        });
        w->Dinheiro1->trigger();
        b.msg.respostas = {true};
        w->BtnConcluir->click();
        EXPECT_FALSE(w->isVisible()) << ditas().toStdString();
    });
    receber(s("Receber um sinal"));
    ASSERT_TRUE(recebeu);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("EM ABERTO|20.00")});
    EXPECT_EQ(frm->EdtSinal->text(), s("20,00"));

    bool devolveu = false;
    QuandoAbrir<TFrmPgtDevProdCli>([&](TFrmPgtDevProdCli* d) {
        devolveu = true;
        EXPECT_EQ(d->EdtTotDevolver->text(), s("20,00"));
        QuandoAbrir<TFrmNovoValeCompra>([this](TFrmNovoValeCompra* v) {
            b.msg.respostas = {true}; // no CPF/CNPJ on the customer: go on
            // The voucher issued is printed at once: its preview looked at and closed.
            const TPreviaVista vista = FechaPreviaAoAbrir([&] { v->BtnGerar->click(); });
            EXPECT_EQ(vista.titulo, s("Vale Compra"));
        });
        d->BtnGerarValeCompra->click();
        EXPECT_EQ(d->EdtTotDevolvido->text(), s("20,00")) << ditas().toStdString();
        b.msg.respostas = {true, true};
        d->BtnConcluir->click();
        EXPECT_FALSE(d->isVisible()) << ditas().toStdString();
        if (d->isVisible())
            d->reject();
    });
    b.msg.ditas.clear();
    b.msg.respostas = {true, true}; // cancel it; give the advance back first
    frm->BtnCancelarOS->click();
    ASSERT_TRUE(devolveu) << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("CANCELADA|0.00")})
        << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR, CM_STA_TUS FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = 2")), QStringList{s("20.00|EMITIDO")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_TIP <> 'OC'"), {cod}), 0);
    EXPECT_EQ(disponivel(1), 10);
    EXPECT_EQ(disponivel(3), 10);
}

} // namespace
