// The products page of the order window driven offscreen over an order on a real database: the search
// box and F11, typing in the quantity cell with Enter and leaving its column, the code and description
// look-up cells, the seller cell and column, the context menu, the stock-only grid, the blocked order,
// the price table box and the page's stored settings.
#include "orders/AbaPecasOs.h"
#include "orders/Os.h"
#include "ui/ModeloConsulta.h"
#include "support/Ambiente.h"

#include "BaseOs.h"
#include "LinhasOsTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <QCompleter>

namespace {


class AbaPecasOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};
    std::unique_ptr<TAbaPecasOs> aba;
    QStringList abertas;          // windows opened by class name
    Janelas::Propriedades props;  // the options of the last one
    std::function<QVariant()> janela; // what the window opened chooses

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, "
                "CM_PLC_VEC, CM_VEC, CM_CTR_VEC, CM_TIP_VRJ, "
                "CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, "
                "CM_VAL_TOT, CM_COD_SEG, CM_COD_FUN) "
                "VALUES (1, 'OS', 50, 'EM ABERTO', 'ABC1D23', 'GOL 1.0', 10, 'N', "
                "0, 0, 0, 0, 0, 0, 0, -1)"));
        produto(10, "FILTRO DE OLEO", "UN", 25.50, 22.00);
        produto(11, "FLUIDO DE FREIO", "LT", 30.00, 27.00);
        produto(12, "FLUIDO RADIADOR", "LT", 18.00, 15.00);
        config("CM_CMP_BUS", "LOJA");
    }

    void produto(int cod, const char* des, const char* uni, double vnd, double vrj)
    {
        BaseOs::Executa(b,
                        s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, "
                          "CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, "
                          "CM_VAL_VRJ, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, "
                          "CM_STA_TUS, CM_LOC_EST) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, 100, 0, 100, 'VENDA', 'AT', ?)"),
                        {cod, s(des), s(uni), QStringLiteral("L%1").arg(cod), QStringLiteral("F%1").arg(cod), vnd, vrj,
                         QStringLiteral("PRATELEIRA %1").arg(cod)});
    }

    void config(const char* coluna, const char* valor)
    {
        BaseOs::Executa(b, s("UPDATE TAB_CON_FIG SET %1 = ?").arg(s(coluna)), {s(valor)});
    }

    // The page over order 1, shown and active, its windows answered by the test.
    void cria()
    {
        ASSERT_TRUE(os.Abre(1));
        aba = std::make_unique<TAbaPecasOs>(*b.dm, os);
        aba->Logica().AbreJanela = [this](const QString& classe, const Janelas::Propriedades& p) {
            abertas << classe;
            props = p;
            return Janelas::TResposta(QDialog::Accepted, janela ? janela() : QVariant());
        };
        aba->resize(900, 500);
        aba->show();
        aba->activateWindow();
        QApplication::setActiveWindow(aba.get());
    }

    template <class T> T* controle(const char* nome) const
    {
        T* c = aba->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    QTableView* grade() const { return aba->Grade(); }
    QModelIndex celula(int linha, const char* campo) const { return grade()->model()->index(linha, TModeloPecasOs::ColunaDe(s(campo))); }
    QString texto(int linha, const char* campo) const { return celula(linha, campo).data().toString(); }

    // The order's lines: quantity|unit value|total|description|code|product|seller key.
    QStringList linhas()
    {
        return BaseOs::Linhas(b, s("SELECT CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_DES_PEC, "
                                   "CM_COD_PEC, CM_COD_EST, CM_COD_FUN "
                                   "FROM TAB_PEC_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_POS"));
    }

    // A line of a product, as the search box adds it.
    void linha(int pos, int est, double qtd, const char* des, const char* uni, double uni_val)
    {
        BaseOs::Executa(b,
                        s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, "
                          "CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, "
                          "CM_COD_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, "
                          "CM_COD_FUN, CM_TEM_REV) "
                          "VALUES (?, 1, 50, 'OS', ?, ?, ?, ?, ?, ?, ?, ?, -1, 'S')"),
                        {pos, est, s(des), s(uni), QStringLiteral("L%1").arg(est), qtd, uni_val, qtd * uni_val, qtd * uni_val});
    }

    // Opens the cell's editor, types the text and, with bEnter, presses Enter in it.
    QWidget* digita(const QModelIndex& i, const QString& t, bool bEnter)
    {
        grade()->setFocus();
        grade()->setCurrentIndex(i);
        grade()->edit(i);
        auto* e = qobject_cast<QLineEdit*>(grade()->indexWidget(i));
        EXPECT_NE(e, nullptr);
        if (!e)
            return nullptr;
        e->setText(t);
        if (bEnter) {
            QTest::keyClick(e, Qt::Key_Return);
            QCoreApplication::processEvents(); // the cell hands its text over after
                                               // the key
        }
        return e;
    }

    bool disse(const QString& t) const { return LinhasOsTeste::Disse(b.msg, t); }

    QVariant opcao(const char* nome) const
    {
        for (const auto& [n, v] : props)
            if (qstrcmp(n, nome) == 0)
                return v;
        return {};
    }
};

TEST_F(AbaPecasOsTeste, OCampoPesquisarIncluiAQuantidadeDigitadaEMostraALinha)
{
    cria();
    auto* edt = controle<QLineEdit>("EdtPesq");
    EXPECT_EQ(edt->text(), s("QTDE * CODIGO"));
    EXPECT_EQ(controle<QLabel>("LblPesq")->text(), s("<F11> Pesquisar:"));
    QSignalSpy alterou(aba.get(), &TAbaPecasOs::alterou);

    edt->setFocus();
    edt->setText(QString());
    QTest::keyClicks(edt, s("2 * l10"));
    EXPECT_EQ(edt->text(), s("2 * L10")); // typed in capitals
    QTest::keyClick(edt, Qt::Key_Return);

    EXPECT_EQ(linhas(), QStringList{s("2.00|25.50|51.00|FILTRO DE OLEO|L10|10|-1")});
    EXPECT_EQ(texto(0, "CM_QTD_POS"), s("2"));
    EXPECT_EQ(texto(0, "CM_DES_PEC"), s("FILTRO DE OLEO"));
    EXPECT_EQ(texto(0, "CM_VAL_TOT"), s("51,00"));
    EXPECT_GE(alterou.count(), 1);
    // The box keeps the focus, its text selected for the next product.
    EXPECT_EQ(edt->selectedText(), edt->text());

    // The free grid shows one more row, where a new line is typed.
    EXPECT_EQ(grade()->model()->rowCount(), 2);
}

// A fraction of the stock's thousandths typed in the search box is the line's, shown as kept.
TEST_F(AbaPecasOsTeste, AQuantidadeComMilesimosDoPesquisarFicaEApareceNaLinha)
{
    cria();
    auto* edt = controle<QLineEdit>("EdtPesq");
    edt->setFocus();
    edt->setText(QString());
    QTest::keyClicks(edt, s("0,125 * l10"));
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(texto(0, "CM_QTD_POS"), s("0,125"));
    EXPECT_EQ(texto(0, "CM_VAL_TOT"), s("3,19"));
}

TEST_F(AbaPecasOsTeste, F11AbreOLocalizadorSemTextoEIncluiAsEscolhas)
{
    cria();
    janela = [] { return QVariant::fromValue(QList<TProdutoEscolhido>{{11, s("3")}, {12, s("1")}}); };
    aba->PesquisaGeral();
    ASSERT_EQ(abertas, QStringList{s("TFrmPesqProdGeral")});
    EXPECT_EQ(opcao("sPesq").toString(), QString());
    EXPECT_EQ(opcao("iCodCtrVec").toInt(), 10);
    EXPECT_EQ(linhas(), (QStringList{s("3.00|30.00|90.00|FLUIDO DE FREIO|L11|11|-1"), s("1.00|18.00|18.00|FLUIDO RADIADOR|L12|12|-1")}));
    EXPECT_EQ(grade()->model()->rowCount(), 3);

    // A closed order opens nothing and sends the focus to the number box.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    aba->Recarrega();
    QSignalSpy numero(aba.get(), &TAbaPecasOs::pedeFocoNumero);
    aba->PesquisaGeral();
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(numero.count(), 1);
}

TEST_F(AbaPecasOsTeste, AQuantidadeDigitadaSeSalvaComEnterPassandoPelasChecagens)
{
    linha(1, 11, 2, "FLUIDO DE FREIO", "LT", 30);
    cria();

    // Two decimals on litres: refused, the line stays as typed and the store as it was.
    digita(celula(0, "CM_QTD_POS"), s("1,25"), true);
    EXPECT_TRUE(disse(s("Digite apenas um número apos a vírgula, Registro não foi salvo")));
    EXPECT_EQ(linhas(), QStringList{s("2.00|30.00|60.00|FLUIDO DE FREIO|L11|11|-1")});
    EXPECT_TRUE(aba->Logica().Editando());
    EXPECT_EQ(texto(0, "CM_QTD_POS"), s("1,25"));
    EXPECT_EQ(grade()->currentIndex(), celula(0, "CM_QTD_POS"));

    // One decimal goes through, with its total.
    digita(celula(0, "CM_QTD_POS"), s("1,5"), true);
    EXPECT_EQ(linhas(), QStringList{s("1.50|30.00|45.00|FLUIDO DE FREIO|L11|11|-1")});
    EXPECT_FALSE(aba->Logica().Editando());
    EXPECT_EQ(texto(0, "CM_VAL_TOT"), s("45,00"));
}

TEST_F(AbaPecasOsTeste, SairDaColunaSalvaALinhaMenosComAVirgulaDaQuantidade)
{
    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    linha(2, 11, 2, "FLUIDO DE FREIO", "LT", 30);
    cria();

    // The unit value typed, then the user moves to the description: saved.
    digita(celula(0, "CM_VAL_UNI"), s("27,00"), false);
    grade()->setCurrentIndex(celula(0, "CM_DES_PEC"));
    EXPECT_EQ(linhas().at(0), s("2.00|27.00|54.00|FILTRO DE OLEO|L10|10|-1"));

    // A quantity with a comma is still being typed: leaving its column keeps it in edit; another row
    // saves it.
    digita(celula(1, "CM_QTD_POS"), s("2,5"), false);
    grade()->setCurrentIndex(celula(1, "CM_UNI_PEC"));
    EXPECT_TRUE(aba->Logica().Editando());
    EXPECT_EQ(linhas().at(1), s("2.00|30.00|60.00|FLUIDO DE FREIO|L11|11|-1"));
    grade()->setCurrentIndex(celula(0, "CM_UNI_PEC"));
    EXPECT_EQ(linhas().at(1), s("2.50|30.00|75.00|FLUIDO DE FREIO|L11|11|-1"));
}

TEST_F(AbaPecasOsTeste, AsCelulasDeBuscaPreenchemALinhaComOProdutoEscolhido)
{
    struct Caso {
        const char* campo;
        const char* caixa;
        const char* digitado;
        int linhasNaLista;
        int escolhido; // row picked
        const char* esperado;
    };
    const Caso casos[] = {
        {"CM_COD_PEC", "Dblkcod", "l1", 3, 1, "1.00|30.00|30.00|FLUIDO DE FREIO|L11|11|-1"},
        {"CM_DES_PEC", "Dblookcmbpcos", "fluido r", 1, 0, "1.00|18.00|18.00|FLUIDO RADIADOR|L12|12|-1"},
    };
    cria();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        // On the free grid's last row, where a new line is typed.
        const QModelIndex i = celula(n, c.campo);
        grade()->setFocus();
        grade()->setCurrentIndex(i);
        grade()->edit(i);
        auto* caixa = qobject_cast<TCaixaBuscaProduto*>(grade()->indexWidget(i));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->objectName(), s(c.caixa));
        QTest::keyClicks(caixa->lineEdit(), s(c.digitado));
        EXPECT_EQ(caixa->lineEdit()->text(), s(c.digitado).toUpper());
        ASSERT_EQ(caixa->Lista()->rowCount(), c.linhasNaLista);
        EXPECT_TRUE(aba->Logica().Nova()); // the list dropping down started the line
        // The list shows under the text being typed; the row is chosen in it with Enter.
        QAbstractItemView* lista = caixa->completer()->popup();
        ASSERT_TRUE(lista->isVisible());
        EXPECT_EQ(lista->model()->rowCount(), c.linhasNaLista);
        lista->setCurrentIndex(lista->model()->index(c.escolhido, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        ++n;
        ASSERT_EQ(linhas().size(), n);
        EXPECT_EQ(linhas().last(), s(c.esperado));
        EXPECT_FALSE(aba->Logica().Editando());
        EXPECT_EQ(grade()->model()->rowCount(), n + 1);
    }
}

TEST_F(AbaPecasOsTeste, OCodigoBuscaPeloTipoEscolhidoEmPesquisarNaGrade)
{
    BaseOs::Executa(b, s("UPDATE TAB_CAD_PROD SET CM_COD_ORG = 'M' || CM_COD_EST"));
    cria();
    auto* cmb = controle<QComboBox>("CmbPesquisa");
    EXPECT_EQ(cmb->currentText(), s("Loja"));
    cmb->setCurrentIndex(cmb->findText(s("Montadora")));
    const QModelIndex i = celula(0, "CM_COD_PEC");
    grade()->setCurrentIndex(i);
    grade()->edit(i);
    auto* caixa = qobject_cast<TCaixaBuscaProduto*>(grade()->indexWidget(i));
    ASSERT_NE(caixa, nullptr);
    QTest::keyClicks(caixa->lineEdit(), s("m12-"));
    EXPECT_EQ(caixa->lineEdit()->text(), s("M12-"));
    ASSERT_EQ(caixa->Lista()->rowCount(), 1); // the "-" added nothing to the search
    EXPECT_EQ(caixa->Lista()->Campo(0, s("CM_COD_EST")).toInt(), 12);
    EXPECT_EQ(caixa->Lista()->headerData(0, Qt::Horizontal).toString(), s("Cód Loja"));
}

TEST_F(AbaPecasOsTeste, VendedorEscolhidoNaCelulaEColunaOcultaPorOcultarVendedor)
{
    BaseOs::Funcionario(b, 5, s("JOAO"));
    linha(1, 10, 1, "FILTRO DE OLEO", "UN", 25.50);
    cria();
    const int col = TModeloPecasOs::ColunaDe(s("CM_APL_FUN"));
    EXPECT_EQ(grade()->model()->headerData(col, Qt::Horizontal).toString(), s("Vendedor"));
    EXPECT_FALSE(grade()->isColumnHidden(col));

    const QModelIndex i = celula(0, "CM_APL_FUN");
    grade()->setCurrentIndex(i);
    grade()->edit(i);
    auto* cmb = qobject_cast<QComboBox*>(grade()->indexWidget(i));
    ASSERT_NE(cmb, nullptr);
    EXPECT_EQ(cmb->objectName(), s("DbCmbVendedor"));
    cmb->setCurrentIndex(cmb->findText(s("JOAO")));
    QTest::keyClick(cmb, Qt::Key_Return);
    grade()->setCurrentIndex(celula(0, "CM_VAL_UNI"));
    EXPECT_EQ(linhas(), QStringList{s("1.00|25.50|25.50|FILTRO DE OLEO|L10|10|5")});
    EXPECT_EQ(texto(0, "CM_APL_FUN"), s("JOAO"));

    controle<QCheckBox>("ChkOculta")->click();
    EXPECT_TRUE(grade()->isColumnHidden(col));
    controle<QCheckBox>("ChkOculta")->click();
    EXPECT_FALSE(grade()->isColumnHidden(col));
}

TEST_F(AbaPecasOsTeste, MenuDaGradeSoComLinhasESeusComandos)
{
    cria();
    auto* menu = controle<QMenu>("PopupPecas");
    emit grade()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(menu->isVisible()); // no product line: no menu

    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    linha(2, 11, 1, "FLUIDO DE FREIO", "LT", 30);
    aba->Recarrega();
    emit grade()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QStringList itens;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            itens << a->text();
    EXPECT_EQ(itens, (QStringList{s("Alterar Quantidade"), s("Alterar Valor Unitário"), s("Excluir produto selecionado"),
                                  s("Detalhar produtos"), s("Localização no estoque")}));

    // "Alterar Quantidade": the dialog's quantity saved on the current line.
    grade()->setCurrentIndex(celula(0, "CM_QTD_POS"));
    janela = [] { return QVariant(5.0); };
    controle<QAction>("AlterarQuantidade")->trigger();
    EXPECT_EQ(abertas.last(), s("TFrmQtdPcOS"));
    EXPECT_TRUE(disse(s("Quantidade alterada com sucesso.")));
    EXPECT_EQ(texto(0, "CM_QTD_POS"), s("5"));

    // "Alterar Valor Unitário".
    janela = [] { return QVariant(32.0); };
    grade()->setCurrentIndex(celula(1, "CM_QTD_POS"));
    controle<QAction>("AlterarValorUnitario")->trigger();
    EXPECT_EQ(abertas.last(), s("TFrmAltValPcOS"));
    EXPECT_TRUE(disse(s("Valor unitário alterado com sucesso.")));

    // "Localização no estoque" of the current line.
    controle<QAction>("Localizacaonoestoque")->trigger();
    EXPECT_EQ(b.msg.ditas.last().texto, s("O produto: FLUIDO DE FREIO\rEstá localizado no: PRATELEIRA 11"));
    EXPECT_EQ(controle<QLabel>("LblLocalizacao")->text(), s("PRATELEIRA 11"));

    // "Detalhar produtos" opens the purchase details of the order.
    controle<QAction>("Detalharprodutos")->trigger();
    EXPECT_EQ(abertas.last(), s("TFrmDetPeca"));
    EXPECT_EQ(opcao("iCodOS").toInt(), 1);

    // "Excluir produto selecionado".
    controle<QAction>("Excluirprodutoselecionado")->trigger();
    EXPECT_EQ(linhas(), QStringList{s("5.00|25.50|127.50|FILTRO DE OLEO|L10|10|-1")});
    EXPECT_EQ(grade()->model()->rowCount(), 2);
}

TEST_F(AbaPecasOsTeste, GradeSoDeEstoqueAvisaETomaLinhasSoPeloPesquisar)
{
    config("CM_PEC_EST", "S");
    const QString inicio = s("O programa está configurado para utilizar apenas produtos cadastrados "
                             "no CADASTRO DE PRODUTOS\rNesse caso, "
                             "para inserir produtos na grade, utilize o campo:PESQUISAR.\r\rNOTA: "
                             "Para utilizar produtos que não estão "
                             "cadastrados no CADASTRO DE PRODUTOS, clique na aba: ADMINISTRAÇÃO, ");
    const QString fim = s(" e desmarque a opção: Permitir apenas produtos que "
                          "existem no cadastro.");
    cria();
    auto* estoque = controle<QTableView>("DbGridEstoque");
    EXPECT_TRUE(aba->bPcEstq);
    EXPECT_FALSE(estoque->isHidden());
    EXPECT_TRUE(controle<QTableView>("Dbgridpecas")->isHidden());
    EXPECT_EQ(estoque->model()->rowCount(), 0); // no row for typing a new line

    estoque->setFocus();
    QTest::keyClick(estoque, Qt::Key_A);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, inicio + s("botão: CONFIGURAÇÕES > DO PROGRAMA -") + fim);
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    EXPECT_EQ(QApplication::focusWidget(), controle<QLineEdit>("EdtPesq"));

    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    aba->Recarrega();
    emit estoque->doubleClicked(estoque->model()->index(0, 0));
    EXPECT_EQ(b.msg.ditas.last().texto, inicio + s("abra a janela de CONFIGURAÇÕES") + fim);

    // Only the quantity, seller and unit value are typed; the description is the register's.
    auto* m = estoque->model();
    EXPECT_TRUE(m->flags(m->index(0, TModeloPecasOs::ColunaDe(s("CM_QTD_POS")))) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, TModeloPecasOs::ColunaDe(s("CM_VAL_UNI")))) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, TModeloPecasOs::ColunaDe(s("CM_DES_PEC")))) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, TModeloPecasOs::ColunaDe(s("CM_COD_PEC")))) & Qt::ItemIsEditable);
}

TEST_F(AbaPecasOsTeste, GradeSoDeEstoqueSemDireitosNaoDigitaQuantidadeNemValor)
{
    config("CM_PEC_EST", "S");
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES "
            "(7, 'BALCAO', 'BALCAO')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, "
            "CM_PER_USR) VALUES (101, 7, 81, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, "
            "CM_PER_USR) VALUES (102, 7, 82, 1)"));
    b.dm->iCodLogado = 7;
    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    cria();
    auto* m = grade()->model();
    EXPECT_FALSE(m->flags(celula(0, "CM_QTD_POS")) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(celula(0, "CM_VAL_UNI")) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(celula(0, "CM_APL_FUN")) & Qt::ItemIsEditable);
}

TEST_F(AbaPecasOsTeste, OsBloqueadaPerguntaAoEntrarNaGradeENoPesquisar)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 1"));
    cria();
    ASSERT_TRUE(os.bOSbloq);
    int desbloqueios = 0;
    aba->Logica().DesbloqueiaOS = [&] { ++desbloqueios; };
    QSignalSpy numero(aba.get(), &TAbaPecasOs::pedeFocoNumero);
    const QString pergunta = s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é "
                               "necessário desbloqueá-la.\rDeseja "
                               "desbloquear essa OS?");

    // Showing the page put the focus in the search box already (asked then); counted from here.
    controle<QCheckBox>("ChkOculta")->setFocus();
    b.msg.ditas.clear();
    numero.clear();
    b.msg.respostas = {false};
    controle<QLineEdit>("EdtPesq")->setFocus();
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(disse(pergunta));
    EXPECT_EQ(numero.count(), 1);
    EXPECT_EQ(desbloqueios, 0);

    b.msg.respostas = {true};
    grade()->setFocus();
    EXPECT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(numero.count(), 2);
    EXPECT_EQ(desbloqueios, 1);
}

TEST_F(AbaPecasOsTeste, SairDaGradeApagaAsLinhasEmBranco)
{
    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    BaseOs::Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, "
                         "CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                         "CM_VAL_TOT) VALUES (2, 1, 'OS', -1, '', 0, 0, 0)"));
    cria();
    EXPECT_EQ(grade()->model()->rowCount(), 3);
    grade()->setFocus();
    grade()->setCurrentIndex(celula(0, "CM_QTD_POS"));
    controle<QLineEdit>("EdtPesq")->setFocus(); // the grid is left
    EXPECT_EQ(linhas(), QStringList{s("2.00|25.50|51.00|FILTRO DE OLEO|L10|10|-1")});
    EXPECT_EQ(grade()->model()->rowCount(), 2);
}

TEST_F(AbaPecasOsTeste, TabelaDePrecoDaOsNaCaixaValor)
{
    cria();
    EXPECT_TRUE(controle<QComboBox>("DbCmbValores")->isHidden()); // CM_PED_TIP_VAL off
    EXPECT_TRUE(controle<QLabel>("LblValores")->isHidden());

    config("CM_PED_TIP_VAL", "S");
    aba.reset();
    cria();
    auto* cmb = controle<QComboBox>("DbCmbValores");
    EXPECT_FALSE(cmb->isHidden());
    EXPECT_EQ(cmb->currentText(), s("Venda"));
    cmb->setCurrentIndex(1);
    emit cmb->activated(1);
    EXPECT_EQ(os.Texto(s("CM_TIP_VRJ")),
              s("S")); // the order's save asks about repricing
    EXPECT_TRUE(os.Pendente());
}

TEST_F(AbaPecasOsTeste, TabelaEscolhidaPrecificaNovasLinhasEOSalvarReprecificaAsOutras)
{
    config("CM_PED_TIP_VAL", "S");
    // Keys above the generator's: a line added below comes first.
    linha(901, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    linha(902, 11, 1, "FLUIDO DE FREIO", "LT", 30.00);
    BaseOs::Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, "
                         "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) "
                         "VALUES (903, 1, 50, 'OS', -1, 'PECA AVULSA', 'UN', 1, 50, 50, 50, -1)"));
    cria();
    const QString pergunta = s("O tipo de valor utilizado na OS foi alterado. Deseja ATUALIZAR os valores dos produtos conforme o "
                               "valor atual no cadastro.");
    auto* cmb = controle<QComboBox>("DbCmbValores");
    auto escolhe = [cmb](int i) {
        cmb->setCurrentIndex(i);
        emit cmb->activated(i);
    };

    // "Venda 2" chosen and the order saved with Yes: the registered lines at "Venda 2", the free
    // one as it was, the order's totals over the new prices.
    escolhe(1);
    b.msg.respostas = {true};
    ASSERT_TRUE(os.Salva());
    EXPECT_TRUE(disse(pergunta));
    EXPECT_EQ(linhas(), (QStringList{s("2.00|22.00|44.00|FILTRO DE OLEO|L10|10|-1"), s("1.00|27.00|27.00|FLUIDO DE FREIO|L11|11|-1"),
                                     s("1.00|50.00|50.00|PECA AVULSA|-|-1|-1")}));
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_TIP_VRJ, CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")), QStringList{s("S|121.00")});
    EXPECT_EQ(texto(0, "CM_VAL_UNI"), s("22,00")); // the page shows them

    // Back to "Venda", not saved yet: a product added takes "Venda" at once; the order's totals
    // then ask about the others, and No keeps them.
    escolhe(0);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    auto* edt = controle<QLineEdit>("EdtPesq");
    edt->setText(s("1*L12"));
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_TRUE(disse(pergunta));
    EXPECT_EQ(linhas(), (QStringList{s("1.00|18.00|18.00|FLUIDO RADIADOR|L12|12|-1"), s("2.00|22.00|44.00|FILTRO DE OLEO|L10|10|-1"),
                                     s("1.00|27.00|27.00|FLUIDO DE FREIO|L11|11|-1"), s("1.00|50.00|50.00|PECA AVULSA|-|-1|-1")}));
}

TEST_F(AbaPecasOsTeste, SalvarRecusadoDepoisDeReprecificarDeixaOsPrecosAntigos)
{
    config("CM_PED_TIP_VAL", "S");
    linha(901, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    linha(902, 11, 1, "FLUIDO DE FREIO", "LT", 30.00);
    cria();
    const QStringList antes = linhas();
    auto* cmb = controle<QComboBox>("DbCmbValores");
    cmb->setCurrentIndex(1);
    emit cmb->activated(1);
    // Repriced after Yes, then refused by the dates: the lines keep their prices, in the table
    // and on the page, and the order its table and totals.
    const double pcs = b.Valor(s("SELECT CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble();
    ASSERT_TRUE(os.DefineCampo(s("CM_DAT_ENT"), QDate(2026, 12, 10)));
    ASSERT_TRUE(os.DefineCampo(s("CM_DAT_SAI"), QDate(2026, 12, 9)));
    b.msg.respostas = {true};
    EXPECT_FALSE(os.Salva());
    EXPECT_TRUE(disse(s("A data de entrada não pode ser maior que a data de saída.")));
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(texto(0, "CM_VAL_UNI"), s("25,50"));
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT COALESCE(CM_TIP_VRJ, 'N'), CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")),
              QStringList{s("N|") + QString::number(pcs, 'f', 2)});
}

TEST_F(AbaPecasOsTeste, CadastroSemProdutosAvisaAoAbrirAListaDoCodigo)
{
    BaseOs::Executa(b, s("DELETE FROM TAB_CAD_PROD"));
    const QString aviso = s("O preenchimento do campo CÓDIGO só aceitará produtos cadastradas em estoque. Para cadastrar um produtos "
                            "acesse a aba: PRODUTOS e clique em: CADASTRO DE PRODUTOS.\r\rOBS: OS DEMAIS CAMPOS DA GRADE PODEM SER "
                            "PREENCHIDOS SEM A NECESSIDADE DE UTILIZAR UM PRODUTO CADASTRADO NO ESTOQUE!");
    struct Caso {
        const char* campo;
        int avisos; // as the list drops down
    };
    for (const Caso& c : {Caso{"CM_COD_PEC", 1}, Caso{"CM_DES_PEC", 0}}) {
        SCOPED_TRACE(c.campo);
        aba.reset();
        cria();
        b.msg.ditas.clear();
        const QModelIndex i = celula(0, c.campo);
        grade()->setFocus();
        grade()->setCurrentIndex(i);
        grade()->edit(i);
        auto* caixa = qobject_cast<TCaixaBuscaProduto*>(grade()->indexWidget(i));
        ASSERT_NE(caixa, nullptr);
        // Typing searches without a word.
        QTest::keyClicks(caixa->lineEdit(), s("ab"));
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        caixa->showPopup();
        EXPECT_EQ(b.msg.ditas.size(), c.avisos);
        if (c.avisos) {
            EXPECT_EQ(b.msg.ditas.last().texto, aviso);
            EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
            EXPECT_TRUE(caixa->currentText().isEmpty());
        } else {
            EXPECT_EQ(caixa->currentText(), s("AB"));
        }
        caixa->hidePopup();
        QTest::keyClicks(caixa->lineEdit(), s("c"));
        EXPECT_EQ(b.msg.ditas.size(), c.avisos);
        // The line the list made stays in edit.
        EXPECT_TRUE(aba->Logica().Nova());
    }
}

TEST_F(AbaPecasOsTeste, ConfiguracoesGuardadasVoltamNaProximaAbertura)
{
    cria();
    controle<QComboBox>("CmbPesquisa")->setCurrentIndex(2);
    controle<QComboBox>("DbCmbValores")->setCurrentIndex(1);
    controle<QCheckBox>("ChkOculta")->setChecked(true);
    aba->GravaConfiguracoes();
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_NOM_COMP, CM_TIP_COM, CM_PRO_PIE, "
                                  "CM_VAL_OR FROM TAB_FORM_STORAGE "
                                  "WHERE CM_NOM_FORM = 'frmos' ORDER BY CM_NOM_COMP")),
              (QStringList{s("chkoculta|tcheckbox|Checked|S"), s("cmbpesquisa|tcombobox|ItemIndex|2"),
                           s("dbcmbvalores|tdbcombobox|ItemIndex|1")}));

    aba.reset();
    cria();
    EXPECT_EQ(controle<QComboBox>("CmbPesquisa")->currentIndex(), 0);
    aba->LeConfiguracoes();
    EXPECT_EQ(controle<QComboBox>("CmbPesquisa")->currentText(), s("Montadora"));
    EXPECT_EQ(controle<QComboBox>("DbCmbValores")->currentIndex(), 1);
    EXPECT_TRUE(controle<QCheckBox>("ChkOculta")->isChecked());
    EXPECT_TRUE(grade()->isColumnHidden(TModeloPecasOs::ColunaDe(s("CM_APL_FUN"))));
}


TEST_F(AbaPecasOsTeste, QuantidadePintadaPelaSolicitacaoAoEstoqueETravada)
{
    linha(1, 10, 1, "FILTRO DE OLEO", "UN", 25.50);
    linha(2, 11, 1, "FLUIDO DE FREIO", "LT", 30);
    linha(3, 12, 1, "FLUIDO RADIADOR", "LT", 18);
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (1, 1, 'OS', 50, 1, 'SOLICITADO')"));
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (2, 2, 'OS', 50, 1, 'ENTREGUE')"));
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (3, 3, 'OS', 50, 1, 'DEVOLVIDO')"));
    cria();
    const QColor cores[] = {Qt::yellow, Qt::green, Qt::white};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(celula(i, "CM_QTD_POS").data(Qt::BackgroundRole).value<QColor>(), cores[i]) << i;
        EXPECT_EQ(celula(i, "CM_QTD_POS").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)) << i;
        EXPECT_FALSE(celula(i, "CM_DES_PEC").data(Qt::BackgroundRole).isValid()) << i;
    }
    // A requested line is not typed over.
    digita(celula(0, "CM_QTD_POS"), s("4"), true);
    EXPECT_TRUE(disse(s("Você não pode alterar produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou apague a "
                        "solicitação antes de alterar esse produto.")));
    EXPECT_FALSE(aba->Logica().Editando());
    EXPECT_EQ(texto(0, "CM_QTD_POS"), s("1"));
}

TEST_F(AbaPecasOsTeste, DescricaoDeLinhaDescritaEDigitadaComoTextoLivre)
{
    linha(1, 10, 1, "FILTRO DE OLEO", "UN", 25.50);
    cria();
    const QModelIndex i = celula(0, "CM_DES_PEC");
    grade()->setCurrentIndex(i);
    grade()->edit(i);
    auto* caixa = qobject_cast<TCaixaBuscaProduto*>(grade()->indexWidget(i));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->currentText(), s("FILTRO DE OLEO"));
    caixa->lineEdit()->selectAll();
    QTest::keyClicks(caixa->lineEdit(), s("FILTRO ESPECIAL"));
    EXPECT_EQ(caixa->Lista()->rowCount(), 0); // no list for a described line
    // Leaving the cell: the register's description differs, the user keeps his own text.
    b.msg.respostas = {false};
    grade()->setCurrentIndex(celula(0, "CM_VAL_UNI"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("PERGUNTA"));
    EXPECT_EQ(linhas(), QStringList{s("1.00|25.50|25.50|FILTRO ESPECIAL|-|-1|-1")});
}


TEST_F(AbaPecasOsTeste, LinhaDeOutraEstacaoRecusaANovaLinhaEApareceNaGrade)
{
    cria();
    // Another station adds a line meanwhile.
    linha(1, 10, 1, "FILTRO DE OLEO", "UN", 25.50);
    digita(celula(0, "CM_QTD_POS"), s("2"), true);
    EXPECT_TRUE(disse(s("Essa OS foi alterada em outro computador e será atualizada.")));
    EXPECT_FALSE(aba->Logica().Editando());
    EXPECT_EQ(linhas(), QStringList{s("1.00|25.50|25.50|FILTRO DE OLEO|L10|10|-1")});
    // The lines were read again: the other station's line, then the row for a new one.
    ASSERT_EQ(grade()->model()->rowCount(), 2);
    EXPECT_EQ(texto(0, "CM_DES_PEC"), s("FILTRO DE OLEO"));
}

TEST_F(AbaPecasOsTeste, CelulasDeNumeroLeemOValorComoDigitadoERecusamOQueNaoCabe)
{
    linha(1, 10, 2, "FILTRO DE OLEO", "UN", 25.50);
    cria();
    // No number, or one its column cannot keep: the notice, and the line as stored.
    for (const char* digitado : {"abc", "1e20", "93000000000000000"}) {
        b.msg.ditas.clear();
        digita(celula(0, "CM_VAL_UNI"), s(digitado), true);
        ASSERT_EQ(b.msg.ditas.size(), 1) << digitado;
        EXPECT_EQ(b.msg.ditas.first().titulo, s("Aviso"));
        EXPECT_TRUE(b.msg.ditas.first().texto.contains(s("Valor unitário"))) << b.msg.ditas.first().texto.toStdString();
        EXPECT_EQ(linhas(), QStringList{s("2.00|25.50|51.00|FILTRO DE OLEO|L10|10|-1")});
    }
    // The Brazilian form with thousands is the number it reads as.
    b.msg.ditas.clear();
    digita(celula(0, "CM_VAL_UNI"), s("1.234,56"), true);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(), QStringList{s("2.00|1234.56|2469.12|FILTRO DE OLEO|L10|10|-1")});
    EXPECT_DOUBLE_EQ(os.Valor(s("CM_VAL_PCS")).toDouble(), 2469.12);
}

} // namespace
