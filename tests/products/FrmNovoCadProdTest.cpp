// The product register window driven offscreen: where it opens, the navigation buttons at the
// ends and on an empty catalogue, a product typed and saved through its controls, a refused save
// keeping what was typed, the live price chain, rights 99 and 52, the close questions, the
// "..." buttons that open the small registers, and the entry CFOP of "SPED && SINTEGRA".
#include "products/CadProdRapido.h"
#include "products/FrmNovoCadProd.h"
#include "products/PainelBuscaCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "products/PainelConversoes.h"
#include "ui/Editores.h"
#include "core/Instalacao.h"
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class JanelaCadProd : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmNovoCadProd> frm;

    // Plain "Novo" and "Duplicar" unless a test asks for the destination menus.
    // No camera is looked for.
    void SetUp() override
    {
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'N'"));
        b.dm->bFoto = false;
    }

    void produto(int codigo, const char* descricao, const char* codLoja = nullptr, const char* status = "AT")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_COD_AUT, "
                             "CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, "
                             "CM_DESTINACAO, CM_CFOP_ENT_PDR) VALUES (%1, '%2', 'UN', '%3', %4, 10, 0, 10, 100, 20, 0, 20, "
                             "'VENDA', 'S')")
                  .arg(codigo)
                  .arg(s(descricao), QString::fromLatin1(status),
                       codLoja ? QStringLiteral("'%1'").arg(QString::fromLatin1(codLoja)) : QStringLiteral("NULL")));
    }
    // A signed-in user with the given screens blocked.
    void usuarioSem(std::initializer_list<int> telas)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'VENDEDOR', 'VENDEDOR')"));
        int chave = 7000;
        for (int tela : telas)
            b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, 7, %2, 1)")
                      .arg(++chave)
                      .arg(tela));
        b.dm->iCodLogado = 7;
    }
    // The register as an opener shows it, on the product iCodAbre when above 0.
    TFrmNovoCadProd& Abre(int iCodAbre = 0)
    {
        frm = std::make_unique<TFrmNovoCadProd>(*b.dm);
        if (iCodAbre > 0)
            frm->setProperty("iCodAbre", iCodAbre);
        frm->show();
        frm->activateWindow();
        QApplication::setActiveWindow(frm.get());
        QCoreApplication::processEvents();
        return *frm;
    }
    template <class T>
    T* Acha(const char* nome)
    {
        T* w = frm->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    bool ativo(const char* nome) { return Acha<QPushButton>(nome)->isEnabled(); }
    QString texto(const char* nome) { return Acha<QLineEdit>(nome)->text(); }
    void digita(const char* nome, const QString& t)
    {
        QLineEdit* e = Acha<QLineEdit>(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    QString ditas() const { return b.msg.Textos().join(QLatin1Char('|')); }
};

TEST_F(JanelaCadProd, RegistradaComSeusOitoTabs)
{
    std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoCadProd"), *b.dm, nullptr));
    ASSERT_NE(qobject_cast<TFrmNovoCadProd*>(j.get()), nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("CADASTRO DE PRODUTOS"));
    auto* abas = j->findChild<QTabWidget*>(QStringLiteral("PgCadProd"));
    ASSERT_NE(abas, nullptr);
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
        titulos << abas->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("GERAL"), QStringLiteral("FISCAL"), QStringLiteral("UNIDADES"),
                                    QStringLiteral("FORNECEDORES"), QStringLiteral("SPED && SINTEGRA"), s("ESTATÍSTICAS"),
                                    s("APLICAÇÃO ESPECÍFICA"), QStringLiteral("COMPLEMENTARES")}));
}

TEST_F(JanelaCadProd, AbreNoMaisNovoOuNoPedidoENavegaAteAsPontas)
{
    produto(5, "CINCO");
    produto(7, "SETE");
    produto(9, "NOVE", nullptr, "IN");
    Abre();
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("9"));
    EXPECT_EQ(texto("DbEdtDescricao"), QStringLiteral("NOVE"));
    EXPECT_TRUE(Acha<QCheckBox>("ChkInativo")->isChecked());

    // Each step: the key shown and which of first / prior / next / last are enabled.
    const struct {
        Qt::Key tecla;
        const char* codigo;
        bool primeiro, anterior, proximo, ultimo;
    } passos[] = {{Qt::Key_F2, "5", false, false, true, true}, {Qt::Key_F4, "5", false, false, true, true},
                  {Qt::Key_F5, "7", true, true, true, true},   {Qt::Key_F5, "9", true, true, false, false},
                  {Qt::Key_F5, "9", true, true, false, false}, {Qt::Key_F4, "7", true, true, true, true},
                  {Qt::Key_F3, "9", true, true, false, false}};
    for (const auto& p : passos) {
        QTest::keyClick(frm.get(), p.tecla);
        EXPECT_EQ(texto("DbEdtCodEst"), QString::fromLatin1(p.codigo)) << p.codigo;
        EXPECT_EQ(ativo("btnfirst"), p.primeiro) << p.codigo;
        EXPECT_EQ(ativo("btnPrior"), p.anterior) << p.codigo;
        EXPECT_EQ(ativo("btnNext"), p.proximo) << p.codigo;
        EXPECT_EQ(ativo("BtnLast"), p.ultimo) << p.codigo;
    }
    EXPECT_FALSE(Acha<QCheckBox>("ChkInativo")->isChecked() && texto("DbEdtCodEst") == QLatin1String("7"));

    // Opened by another window on a product.
    Abre(7);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("7"));
    EXPECT_FALSE(Acha<QCheckBox>("ChkInativo")->isChecked());
}

TEST_F(JanelaCadProd, CatalogoVazioAbreSemProdutoENovoFunciona)
{
    Abre();
    EXPECT_TRUE(texto("DbEdtCodEst").isEmpty());
    EXPECT_TRUE(texto("DbEdtDescricao").isEmpty());
    for (Qt::Key t : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        QTest::keyClick(frm.get(), t);
    EXPECT_TRUE(texto("DbEdtCodEst").isEmpty());
    EXPECT_TRUE(frm->Cadastro.Navegando());
    Acha<QCheckBox>("ChkInativo")->click();
    EXPECT_FALSE(Acha<QCheckBox>("ChkInativo")->isChecked());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    QTest::keyClick(frm.get(), Qt::Key_F6);
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_TRUE(ativo("BtnPost"));
    for (const char* b : {"btnfirst", "btnPrior", "btnNext", "BtnLast", "BtnInsert", "btnrefresh"})
        EXPECT_FALSE(ativo(b)) << b;
}

TEST_F(JanelaCadProd, NovoProdutoDigitadoESalvoPelosControles)
{
    produto(3, "JA EXISTE");
    Abre();
    Acha<QPushButton>("BtnInsert")->click();
    EXPECT_EQ(Acha<QComboBox>("cmbBoxUnidades")->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(texto("DbEdtDestinacao"), QStringLiteral("VENDA"));
    EXPECT_EQ(frm->focusWidget(), Acha<QLineEdit>("DbEdtDescricao"));
    digita("DbEdtDescricao", QStringLiteral("filtro de oleo"));
    EXPECT_EQ(texto("DbEdtDescricao"), QStringLiteral("FILTRO DE OLEO"));
    digita("DbEdtCodAut", QStringLiteral("ab-12"));
    digita("Dbedtvalcmpr", QStringLiteral("10,00"));
    digita("Dbedtporclcr", QStringLiteral("50"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    const int chave = texto("DbEdtCodEst").toInt();
    EXPECT_GT(chave, 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_PROD || '|' || CM_COD_AUT || '|' || CM_COD_AUT_LMP || '|' || CM_UNI_DAD "
                                     "FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(chave))
                  .toString(),
              QStringLiteral("FILTRO DE OLEO|AB-12|AB12|UN"));
    EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(chave)).toDouble(), 15.0);
    EXPECT_EQ(texto("Dbedtvalvnd"), QStringLiteral("15,00"));
    EXPECT_TRUE(ativo("BtnInsert"));
    EXPECT_FALSE(ativo("BtnPost"));
    // The other tabs' "PRODUTO" box shows it too.
    EXPECT_EQ(frm->Cabecalhos.first().descricao->text(), QStringLiteral("FILTRO DE OLEO"));
}

TEST_F(JanelaCadProd, SalvamentoRecusadoMantemOQueFoiDigitado)
{
    produto(3, "OUTRO", "X1");
    Abre();
    QTest::keyClick(frm.get(), Qt::Key_F6);
    digita("DbEdtDescricao", QStringLiteral("PASTILHA"));
    digita("DbEdtApelido", QStringLiteral("FREIO"));
    digita("DbEdtCodAut", QStringLiteral("X1"));
    // Leaving the field tells at once, and the focus goes back to it.
    Acha<QLineEdit>("DbEdtApelido")->setFocus();
    EXPECT_EQ(ultima(), s("Código da loja repetido.\rO código da loja não pode repetir"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frm->focusWidget(), Acha<QLineEdit>("DbEdtCodAut"));
    b.msg.ditas.clear();
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_EQ(ultima(), s("Código da LOJA repetido.\rO código da LOJA não pode repetir."));
    EXPECT_EQ(texto("DbEdtDescricao"), QStringLiteral("PASTILHA"));
    EXPECT_EQ(texto("DbEdtApelido"), QStringLiteral("FREIO"));
    EXPECT_EQ(texto("DbEdtCodAut"), QStringLiteral("X1"));
    EXPECT_EQ(frm->focusWidget(), Acha<QLineEdit>("DbEdtCodAut"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD")).toInt(), 1);
    // Corrected, it saves.
    digita("DbEdtCodAut", QStringLiteral("X2"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_AUT = 'X2'")).toInt(), 1);
}

TEST_F(JanelaCadProd, PrecosSeAtualizamAoSairDeCadaCampo)
{
    produto(4, "DISCO");
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PED_TIP_VAL = 'S'"));
    Abre();
    // Field typed, then the values every price field shows once it is left.
    const struct {
        const char* campo;
        const char* valor;
        const char *compra, *acrescimo, *custo, *lucro, *venda, *desconto, *venda2;
    } casos[] = {
        {"Dbedtvalcmpr", "10,00", "10,00", "0,00", "10,00", "100,00", "20,00", "0,00", "20,00"},
        {"DbEdtPorCmp", "15,55", "10,00", "15,55", "11,55", "100,00", "23,10", "0,00", "23,10"},
        {"DbEdtDescVnd", "10", "10,00", "15,55", "11,55", "100,00", "23,10", "10,00", "20,79"},
        {"DbEdtVarejo", "25,41", "10,00", "15,55", "11,55", "100,00", "23,10", "-10,00", "25,41"},
        {"Dbedtvalvnd", "0", "10,00", "15,55", "11,55", "-100,00", "0,00", "-10,00", "0,00"},
    };
    for (const auto& c : casos) {
        digita(c.campo, s(c.valor));
        Acha<QLineEdit>("DbEdtDescricao")->setFocus(); // leaving the field
        const QString onde = QString::fromLatin1(c.campo);
        EXPECT_EQ(texto("Dbedtvalcmpr"), s(c.compra)) << onde.toStdString();
        EXPECT_EQ(texto("DbEdtPorCmp"), s(c.acrescimo)) << onde.toStdString();
        EXPECT_EQ(texto("DbEdtCusto"), s(c.custo)) << onde.toStdString();
        EXPECT_EQ(texto("Dbedtporclcr"), s(c.lucro)) << onde.toStdString();
        EXPECT_EQ(texto("Dbedtvalvnd"), s(c.venda)) << onde.toStdString();
        EXPECT_EQ(texto("DbEdtDescVnd"), s(c.desconto)) << onde.toStdString();
        EXPECT_EQ(texto("DbEdtVarejo"), s(c.venda2)) << onde.toStdString();
    }
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Editando);
}

TEST_F(JanelaCadProd, SemDireito99PrecosSoLeituraESemDireito52CompraEscondida)
{
    produto(4, "DISCO");
    usuarioSem({99, 52});
    Abre();
    for (const char* n : {"Dbedtvalvnd", "Dbedtvalcmpr", "DbEdtCusto"})
        EXPECT_TRUE(Acha<TEditValor>(n)->isReadOnly()) << n;
    for (const char* n : {"Dbedtvalcmpr", "DbEdtPorCmp", "DbEdtCusto", "Dbedtporclcr"})
        EXPECT_FALSE(Acha<QWidget>(n)->isVisibleTo(frm.get())) << n;
    EXPECT_FALSE(Acha<QLabel>("clValorCompra")->isVisibleTo(frm.get()));
    EXPECT_TRUE(Acha<QWidget>("Dbedtvalvnd")->isVisibleTo(frm.get()));
    QTest::mouseClick(Acha<QLineEdit>("Dbedtvalvnd"), Qt::LeftButton);
    EXPECT_EQ(ultima(), s("Esse usuário não tem permissão para alterar os valores dos produtos."));
    // A new product is priced by whoever creates it.
    QTest::keyClick(frm.get(), Qt::Key_F6);
    EXPECT_FALSE(Acha<TEditValor>("Dbedtvalvnd")->isReadOnly());
}

TEST_F(JanelaCadProd, ConfiguracaoEscondeCompraMesmoComDireito52)
{
    produto(4, "DISCO");
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_ESC_VAL_CMP = 'S'"));
    Abre();
    EXPECT_FALSE(Acha<QWidget>("Dbedtvalcmpr")->isVisibleTo(frm.get()));
    EXPECT_FALSE(Acha<TEditValor>("Dbedtvalvnd")->isReadOnly());
    // The second price waits for its own setting.
    EXPECT_FALSE(Acha<QWidget>("DbEdtVarejo")->isVisibleTo(frm.get()));
}

TEST_F(JanelaCadProd, PerguntasAoFechar)
{
    produto(4, "DISCO");
    // No drops the change and closes.
    Abre();
    digita("DbEdtDescricao", QStringLiteral("DISCO DE FREIO"));
    b.msg.respostas = {false};
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(ultima(), s("Deseja salvar as alterações no cadastro de produtos?"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(), QStringLiteral("DISCO"));
    // Yes with a save the rules refuse keeps the window open on what was typed.
    Abre();
    QLineEdit* desc = Acha<QLineEdit>("DbEdtDescricao");
    digita("DbEdtApelido", QStringLiteral("ROTOR"));
    desc->setFocus();
    desc->selectAll();
    QTest::keyClick(desc, Qt::Key_Delete);
    b.msg.respostas = {true};
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(ultima(), s("A descrição do produto deve ser preenchida."));
    EXPECT_EQ(texto("DbEdtApelido"), QStringLiteral("ROTOR"));
    // Yes with a good save stores it and closes.
    digita("DbEdtDescricao", QStringLiteral("ROTOR DE FREIO"));
    b.msg.respostas = {true};
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_PROD || '|' || CM_APL_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(),
              QStringLiteral("ROTOR DE FREIO|ROTOR"));
    // Nothing pending: no question.
    b.msg.ditas.clear();
    Abre();
    frm->reject();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
}

TEST_F(JanelaCadProd, PerdendoOFocoParaOutraJanelaPerguntaUmaVez)
{
    produto(4, "DISCO");
    Abre();
    digita("DbEdtApelido", QStringLiteral("ROTOR"));
    QWidget outra;
    outra.show();
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    QApplication::setActiveWindow(&outra);
    QCoreApplication::processEvents();
    ASSERT_EQ(b.msg.ditas.size(), 1) << ditas().toStdString();
    EXPECT_EQ(ultima(), s("Deseja salvar as alterações no cadastro de produtos?"));
    EXPECT_TRUE(frm->Cadastro.Navegando());
    EXPECT_TRUE(texto("DbEdtApelido").isEmpty());
}

// A small register window standing in for the real one: it records that it opened and how the
// register looked meanwhile, runs what the test gives it, and closes.
struct TJanelaFalsa {
    int aberturas = 0;
    double opacidade = 1;
    std::function<void(QDialog* janela)> durante;
    int resultado = QDialog::Rejected; // how the window closes
    Janelas::Fabrica fabrica()
    {
        return [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [this, d, pai] {
                ++aberturas;
                opacidade = pai ? pai->windowOpacity() : 1;
                try {
                    if (durante)
                        durante(d);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                d->done(resultado);
            });
            return d;
        };
    }
};

TEST_F(JanelaCadProd, BotoesDosCadastrosPequenos)
{
    produto(4, "DISCO");
    TJanelaFalsa fab, grupos;
    Janelas::TEscopo escopo;
    const Janelas::TRegistro r1(QStringLiteral("TFrmCadFab"), fab.fabrica());
    const Janelas::TRegistro r2(QStringLiteral("TFrmCadGrpSubGrp"), grupos.fabrica());
    grupos.durante = [this](QDialog*) { b.Sql(QStringLiteral("UPDATE OR INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (31, 'FREIOS') MATCHING (CM_COD_GRP)")); };
    Abre();
    b.dm->iAlphaBlendValue = 128;

    // The maker's register: pending changes are asked about first; No opens nothing.
    digita("DbEdtApelido", QStringLiteral("X"));
    b.msg.respostas = {false};
    Acha<QPushButton>("BtnAddFab")->click();
    EXPECT_EQ(fab.aberturas, 0);
    EXPECT_EQ(ultima(), s("Para usar essa função é preciso salvar ou cancelar as alterações feitas no cadastro. Deseja salvar agora?"));
    b.msg.respostas = {true};
    Acha<QPushButton>("BtnAddFab")->click();
    EXPECT_EQ(fab.aberturas, 1);
    EXPECT_LT(fab.opacidade, 1.0); // dimmed behind it
    EXPECT_DOUBLE_EQ(frm->windowOpacity(), 1.0);
    EXPECT_TRUE(frm->Cadastro.Navegando());

    // Groups: the list is read again once the register closes.
    Acha<QPushButton>("BtnAddGrupo")->click();
    EXPECT_EQ(grupos.aberturas, 1);
    EXPECT_GE(Acha<QComboBox>("DbLookCmbGrupo")->findText(QStringLiteral("FREIOS")), 0);
    Acha<QPushButton>("BtnaddSubGrp")->click();
    EXPECT_EQ(grupos.aberturas, 2);

    // Units: without the units register the notice says so; with it, the list is read again.
    b.msg.ditas.clear();
    Acha<QPushButton>("btnCadUnidades")->click();
    EXPECT_EQ(ultima(), s("Função não disponível nesta versão do programa."));
    TJanelaFalsa unidades;
    unidades.durante = [this](QDialog*) {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_UNID (CM_COD_UNID, CM_UNID, CM_DESCRICAO) VALUES (900, 'ZZ', 'TESTE')"));
    };
    const Janelas::TRegistro r3(QStringLiteral("TFrmCadUnidades"), unidades.fabrica());
    EXPECT_LT(Acha<QComboBox>("cmbBoxUnidades")->findText(QStringLiteral("ZZ")), 0);
    Acha<QPushButton>("btnCadUnidades")->click();
    EXPECT_EQ(unidades.aberturas, 1);
    EXPECT_GE(Acha<QComboBox>("cmbBoxUnidades")->findText(QStringLiteral("ZZ")), 0);
}

TEST_F(JanelaCadProd, MarkupEPesquisaGeralPelaJanela)
{
    produto(4, "DISCO");
    produto(8, "VELA");
    TJanelaFalsa markup, finder;
    QVariant selecao;
    Janelas::TEscopo escopo;
    const Janelas::TRegistro r1(QStringLiteral("TFrmMarkup"), markup.fabrica());
    finder.durante = [&selecao](QDialog* d) {
        selecao = d->property("bSeleciona");
        d->setProperty(Janelas::kPropriedadeEscolha, 4); // the product chosen in the finder
    };
    finder.resultado = QDialog::Accepted;
    const Janelas::TRegistro r2(QStringLiteral("TFrmPesqProdGeral"), finder.fabrica());
    Abre(4);
    // Mark-up: the bulk prices, then the register goes to the last product.
    Acha<QPushButton>("BtnMarkup")->click();
    EXPECT_EQ(markup.aberturas, 1);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("8"));
    EXPECT_FALSE(ativo("btnNext"));
    // The finder's picture: the product chosen opens, from any tab's "PRODUTO" box.
    frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaFornecedores);
    frm->Cabecalhos[TFrmNovoCadProd::abaFornecedores - 1].pesquisa->click();
    EXPECT_EQ(finder.aberturas, 1);
    EXPECT_TRUE(selecao.toBool());
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("4"));
}

TEST_F(JanelaCadProd, GruposSemDireito21NaoAbre)
{
    produto(4, "DISCO");
    usuarioSem({21});
    TJanelaFalsa grupos;
    Janelas::TEscopo escopo;
    const Janelas::TRegistro r(QStringLiteral("TFrmCadGrpSubGrp"), grupos.fabrica());
    Abre();
    b.msg.tentativasID = {{QString(), QString(), {}, true}}; // "Identifique-se" cancelled
    Acha<QPushButton>("BtnAddGrupo")->click();
    EXPECT_EQ(grupos.aberturas, 0);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID.first().iCodTel, 21);
}

TEST_F(JanelaCadProd, SubgrupoSoComGrupo)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'MOTOR')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (11, 'PISTAO', 1)"));
    produto(4, "ANEL");
    Abre();
    EXPECT_FALSE(Acha<QComboBox>("DbLookCmbSubGrp")->isVisibleTo(frm.get()));
    EXPECT_TRUE(Acha<QLineEdit>("EdtRequerGrupo")->isVisibleTo(frm.get()));
    auto* grupo = Acha<QComboBox>("DbLookCmbGrupo");
    grupo->setCurrentIndex(grupo->findText(QStringLiteral("MOTOR")));
    emit grupo->activated(grupo->currentIndex());
    auto* sub = Acha<QComboBox>("DbLookCmbSubGrp");
    EXPECT_TRUE(sub->isVisibleTo(frm.get()));
    EXPECT_FALSE(Acha<QLineEdit>("EdtRequerGrupo")->isVisibleTo(frm.get()));
    EXPECT_GE(sub->findText(QStringLiteral("PISTAO")), 0);
}

TEST_F(JanelaCadProd, ComInsumosNovoOfereceAsDuasDestinacoes)
{
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'S'"));
    Abre();
    EXPECT_EQ(Acha<QPushButton>("BtnInsert")->menu(), frm->PopNovo);
    EXPECT_EQ(Acha<QPushButton>("BtnDuplicar")->menu(), frm->PopDuplicar);
    QTest::keyClick(frm.get(), Qt::Key_F6); // the key does not choose for the user
    EXPECT_TRUE(frm->Cadastro.Navegando());
    frm->ProdutoparaINSUMO1->trigger();
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_EQ(texto("DbEdtDestinacao"), QStringLiteral("INSUMO"));
}

TEST_F(JanelaCadProd, BuscaRapidaAbreOProdutoSemPerderOQueFoiDigitado)
{
    produto(4, "DISCO");
    produto(5, "PASTILHA");
    Abre();
    EXPECT_EQ(frm->focusWidget(), frm->PainelBusca->edtpesq);
    digita("edtpesq", QStringLiteral("DIS"));
    QTest::keyClick(frm->PainelBusca->edtpesq, Qt::Key_Return);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("4")) << ditas().toStdString();
    // A pick while the record is pending asks first: a refused save keeps the record.
    QLineEdit* desc = Acha<QLineEdit>("DbEdtDescricao");
    desc->setFocus();
    desc->selectAll();
    QTest::keyClick(desc, Qt::Key_Delete);
    b.msg.respostas = {true};
    emit frm->PainelBusca->AbreProduto(5);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("4"));
    EXPECT_EQ(ultima(), s("A descrição do produto deve ser preenchida."));
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Editando);
    // No drops the change and opens the pick.
    b.msg.respostas = {false};
    emit frm->PainelBusca->AbreProduto(5);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("5"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(), QStringLiteral("DISCO"));
    // Ctrl+P goes back to the search.
    desc->setFocus();
    QTest::keyClick(frm.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(frm->focusWidget(), frm->PainelBusca->edtpesq);
}

TEST_F(JanelaCadProd, ListasSeguemOProdutoEEsperamANovaChave)
{
    produto(4, "CAIXA DE PARAFUSOS");
    b.Sql(QStringLiteral("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) "
                         "VALUES (1, 4, 'CX', 'M', 12)"));
    Abre();
    QAbstractItemModel* conversoes = frm->PainelConversoes->QryFatorConv;
    EXPECT_EQ(conversoes->rowCount(), 1);
    // A new product has no key yet: its lists stay empty until it is saved.
    QTest::keyClick(frm.get(), Qt::Key_F6);
    EXPECT_EQ(conversoes->rowCount(), 0);
    QTest::keyClick(frm.get(), Qt::Key_F8);
    EXPECT_EQ(conversoes->rowCount(), 1);
    // A row typed in a list is asked about before the register moves to another product.
    frm->PainelConversoes->btnNovoConvClick();
    conversoes->setData(conversoes->index(conversoes->rowCount() - 1, 0), QStringLiteral("PC"));
    ASSERT_TRUE(frm->PainelConversoes->Pendente());
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    QTest::keyClick(frm.get(), Qt::Key_F2);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja salvar as alterações no cadastro de conversões do produto?"));
    EXPECT_FALSE(frm->PainelConversoes->Pendente());
}

TEST_F(JanelaCadProd, EscolhasGuardadasAoFechar)
{
    produto(4, "DISCO");
    Abre();
    frm->PainelBusca->RadComeca->setChecked(true);
    Acha<QToolButton>("Image2")->click(); // hides the observations
    frm->reject();
    Abre();
    EXPECT_TRUE(frm->PainelBusca->RadComeca->isChecked());
    EXPECT_FALSE(Acha<QPlainTextEdit>("DbRichObs")->isVisibleTo(frm.get()));
    // Shown again for a user who may see them.
    Acha<QToolButton>("Image2")->click();
    EXPECT_TRUE(Acha<QPlainTextEdit>("DbRichObs")->isVisibleTo(frm.get()));
}

TEST_F(JanelaCadProd, SimilaresConfereAntesDeAbrir)
{
    TJanelaFalsa similar;
    QVariant codigoRecebido;
    Janelas::TEscopo escopo;
    similar.durante = [&codigoRecebido](QDialog* d) { codigoRecebido = d->property("iCodEst"); };
    const Janelas::TRegistro r(QStringLiteral("TFrmCadSimilar"), similar.fabrica());
    Abre(); // empty catalogue
    Acha<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ultima(), s("Cadastre um produto antes de utilizar essa função."));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("AVISO"));
    produto(4, "INATIVO", nullptr, "IN");
    produto(5, "ATIVO");
    Abre(4);
    Acha<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ultima(), s("Esse produto está INATIVO. Para utilizar essa função você deve ativar esse produto desmarcando a "
                          "opção PRODUTO INATIVO."));
    QTest::keyClick(frm.get(), Qt::Key_F3);
    Acha<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(similar.aberturas, 1);
    EXPECT_EQ(codigoRecebido.toInt(), 5);
}

// "Entrada/Saída" hands the product to its entries and exits, where manual entries and exits
// move its counters, and shows the counters as they are afterwards.
TEST_F(JanelaCadProd, EntradaSaidaAbreOsMovimentosDoProdutoELeDeNovo)
{
    TJanelaFalsa movimentos;
    QVariant codigoRecebido;
    Janelas::TEscopo escopo;
    movimentos.durante = [&](QDialog* d) {
        codigoRecebido = d->property("iCodEst");
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE) VALUES (1, 'MA', 5, 3)"));
    };
    const Janelas::TRegistro r(QStringLiteral("TFrmEntradasSaidas"), movimentos.fabrica());
    produto(5, "ATIVO");
    Abre(5);
    Acha<QPushButton>("Btnentrsai")->click();
    EXPECT_EQ(movimentos.aberturas, 1);
    EXPECT_EQ(codigoRecebido.toInt(), 5);
    double dSaidas = 0;
    ASSERT_TRUE(Acha<TEditValor>("DbEdtSaiEst")->LeValor(dSaidas));
    EXPECT_EQ(dSaidas, 3);
}

// A product chosen in the entries and exits window with its finder becomes the register's own.
TEST_F(JanelaCadProd, EntradaSaidaVoltaNoProdutoQueAJanelaMostrouPorUltimo)
{
    TJanelaFalsa movimentos;
    Janelas::TEscopo escopo;
    movimentos.durante = [](QDialog* d) { d->setProperty("iCodEst", 6); };
    const Janelas::TRegistro r(QStringLiteral("TFrmEntradasSaidas"), movimentos.fabrica());
    produto(5, "ATIVO");
    produto(6, "OUTRO");
    Abre(5);
    ASSERT_EQ(frm->Cadastro.Codigo(), 5);
    Acha<QPushButton>("Btnentrsai")->click();
    EXPECT_EQ(movimentos.aberturas, 1);
    EXPECT_EQ(frm->Cadastro.Codigo(), 6);
}

TEST_F(JanelaCadProd, InativarDuplicarEExcluirPelaJanela)
{
    produto(4, "CORREIA", "C1");
    produto(6, "VELA", "V1");
    Abre(4);
    // Inactive: both questions answered Yes; the box ends ticked and the status is stored.
    b.msg.respostas = {true, true};
    Acha<QCheckBox>("ChkInativo")->click();
    EXPECT_TRUE(Acha<QCheckBox>("ChkInativo")->isChecked());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(), QStringLiteral("IN"));
    // An inactive product refuses typing.
    digita("DbEdtApelido", QStringLiteral("X"));
    EXPECT_TRUE(frm->Cadastro.Navegando());
    EXPECT_TRUE(texto("DbEdtApelido").isEmpty());

    // Duplicar: a new key, the description copied, the codes not, saved at once.
    QTest::keyClick(frm.get(), Qt::Key_F3); // VELA
    b.msg.respostas = {true};
    Acha<QPushButton>("BtnDuplicar")->click();
    EXPECT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    const int copia = texto("DbEdtCodEst").toInt();
    EXPECT_TRUE(copia > 0 && copia != 4 && copia != 6) << copia;
    EXPECT_EQ(texto("DbEdtDescricao"), QStringLiteral("VELA"));
    EXPECT_TRUE(texto("DbEdtCodAut").isEmpty());
    EXPECT_EQ(ultima(), QStringLiteral("Produto duplicado."));

    // "Selecionado na janela": the copy goes and the window shows the highest key left.
    b.msg.respostas = {true};
    frm->Selecionadonajanela1->trigger();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(copia)).toInt(), 0);
    EXPECT_EQ(texto("DbEdtCodEst"), QStringLiteral("6"));
    EXPECT_FALSE(ativo("btnNext"));
}

// "SPED && SINTEGRA": the box "Usar CFOP Padrão" and the specific entry CFOP, found by name on
// their tab, show the record and drive it; the save's entry-CFOP check refuses a product with the
// box off and no CFOP, and shows the field to fill.
TEST_F(JanelaCadProd, CfopDeEntradaPelosControlesDaAbaSped)
{
    produto(4, "DISCO");
    Abre();
    auto* caixa = Acha<QCheckBox>("chkUsarCFOPEntPadrao");
    auto* cfop = Acha<QLineEdit>("dbEdtCFOPEntEspecifico");
    ASSERT_TRUE(caixa && cfop);
    QWidget* sped = Acha<QWidget>("TabSped");
    EXPECT_TRUE(sped->isAncestorOf(caixa));
    EXPECT_TRUE(sped->isAncestorOf(cfop));
    EXPECT_EQ(caixa->text(), s("Usar CFOP Padrão"));
    EXPECT_EQ(Acha<QGroupBox>("GrpCFOPEntrada")->title(), QStringLiteral("CFOP DE ENTRADA DOS PRODUTOS"));
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_TRUE(cfop->text().isEmpty());
    EXPECT_EQ(cfop->maxLength(), 4);

    // The box off, nothing typed: the save is refused and the specific CFOP gets the focus.
    frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaSped);
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Editando);
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CFOP_ENT_PDR")), QStringLiteral("N"));
    EXPECT_TRUE(ativo("BtnPost"));
    frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaGeral);
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(ultima(), s("O CFOP de Entrada Específico deve ser preenchido!"));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(frm->Cadastro.Estado(), TCadProd::TEstado::Editando);
    EXPECT_EQ(frm->PgCadProd->currentIndex(), TFrmNovoCadProd::abaSped);
    EXPECT_EQ(frm->focusWidget(), cfop);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_ENT_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(), QStringLiteral("S"));

    // A CFOP typed: it saves, the box's state with it.
    digita("dbEdtCFOPEntEspecifico", QStringLiteral("1102"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CFOP_ENT")), QStringLiteral("1102"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_ENT_PDR || '|' || CM_CFOP_ENT FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(),
              QStringLiteral("N|1102"));
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(cfop->text(), QStringLiteral("1102"));

    // An exit CFOP is refused on the same field; Cancel shows the saved one again.
    b.msg.ditas.clear();
    digita("dbEdtCFOPEntEspecifico", QStringLiteral("5102"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(ultima(), s("CFOP de Entrada inválido!"));
    EXPECT_EQ(frm->focusWidget(), cfop);
    QTest::keyClick(frm.get(), Qt::Key_F8);
    EXPECT_TRUE(frm->Cadastro.Navegando());
    EXPECT_EQ(cfop->text(), QStringLiteral("1102"));

    // The box ticked from the keyboard and the CFOP emptied: it saves on the standard one.
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Space);
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CFOP_ENT_PDR")), QStringLiteral("S"));
    cfop->setFocus();
    cfop->selectAll();
    QTest::keyClick(cfop, Qt::Key_Delete);
    b.msg.ditas.clear();
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_ENT_PDR || '|' || COALESCE(CM_CFOP_ENT, '-') FROM TAB_CAD_PROD "
                                     "WHERE CM_COD_EST = 4")).toString(),
              QStringLiteral("S|-"));

    // A new product starts with the box ticked.
    QTest::keyClick(frm.get(), Qt::Key_F6);
    EXPECT_TRUE(caixa->isChecked());
    QTest::keyClick(frm.get(), Qt::Key_F8);
}

TEST_F(JanelaCadProd, CaixaDoCfopDeEntradaSegueAsRegrasDeEdicao)
{
    produto(4, "ATIVO");
    produto(9, "INATIVO", nullptr, "IN");
    // A product left without the flag reads as "not the standard": the box shows it off, and
    // ticking it is all that saving needs.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_CFOP_ENT_PDR = NULL WHERE CM_COD_EST = 4"));
    Abre(4);
    auto* caixa = Acha<QCheckBox>("chkUsarCFOPEntPadrao");
    frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaSped);
    EXPECT_FALSE(caixa->isChecked());
    QTest::mouseClick(caixa, Qt::LeftButton);
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_ENT_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")).toString(), QStringLiteral("S"));

    // An inactive product changes only through its inactive box: the click is undone.
    QTest::keyClick(frm.get(), Qt::Key_F3);
    ASSERT_EQ(texto("DbEdtCodEst"), QStringLiteral("9"));
    EXPECT_TRUE(caixa->isChecked());
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_EQ(ultima(), s("Esse produto está INATIVO. Para ativar esse produto desmarque a opção PRODUTO INATIVO."));
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_TRUE(frm->Cadastro.Navegando());

    // Without right 123 the edit is refused and the box shows the record again.
    usuarioSem({123});
    QTest::keyClick(frm.get(), Qt::Key_F2);
    ASSERT_EQ(texto("DbEdtCodEst"), QStringLiteral("4"));
    b.msg.tentativasID = {{QString(), QString(), {}, true}}; // "Identifique-se" cancelled
    QTest::mouseClick(caixa, Qt::LeftButton);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID.first().iCodTel, 123);
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_TRUE(frm->Cadastro.Navegando());

    // With no product at all the box stays off.
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_PROD"));
    Abre();
    frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaSped);
    caixa = Acha<QCheckBox>("chkUsarCFOPEntPadrao");
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
}

// A product of the quick register opens in the register with the box ticked and saves a change
// made elsewhere without anything touched on "SPED && SINTEGRA".
TEST_F(JanelaCadProd, ProdutoDoCadastroRapidoSalvaSemMexerNoCfop)
{
    TCadProdRapido rapido{*b.dm};
    ASSERT_TRUE(rapido.Novo());
    rapido.sDescricao = QStringLiteral("AMORTECEDOR");
    rapido.sUnidade = QStringLiteral("PC");
    rapido.sCodAut = QStringLiteral("AM-1");
    ASSERT_TRUE(rapido.Salva());
    Abre();
    ASSERT_EQ(texto("DbEdtCodEst").toInt(), rapido.iCodEst());
    EXPECT_TRUE(Acha<QCheckBox>("chkUsarCFOPEntPadrao")->isChecked());
    digita("DbEdtApelido", QStringLiteral("DIANTEIRO"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_TRUE(frm->Cadastro.Navegando()) << ditas().toStdString();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_APL_PROD || '|' || CM_CFOP_ENT_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = %1")
                          .arg(rapido.iCodEst()))
                  .toString(),
              QStringLiteral("DIANTEIRO|S"));
}

TEST_F(JanelaCadProd, LinhasDoLogDeAbertura)
{
    b.dm->bLogProduto = true;
    Abre();
    QFile f(Instalacao::Arquivo(QStringLiteral("LOGABERTURA.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    QStringList passos;
    for (const QString& linha : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        passos << linha.section(QLatin1Char(';'), 0, 0).trimmed();
    ASSERT_GE(passos.size(), 2);
    EXPECT_EQ(passos.first(), QStringLiteral("VAI DEFINIR ABAS"));
    EXPECT_EQ(passos.last(), QStringLiteral("CARREGOU UNIDADE"));
    EXPECT_TRUE(passos.contains(QStringLiteral("VAI ABRIR QRYPROD CASO bABREPECA TRUE")));
}

} // namespace

namespace {

// Each text box of the register takes at most what its column keeps, the unit's box included.
TEST_F(JanelaCadProd, CaixasDeTextoGuardamNoMaximoOQueAColunaGuarda)
{
    produto(1, "FILTRO");
    Abre();
    const struct {
        const char* caixa;
        const char* coluna;
        int caracteres;
    } casos[] = {
        {"DbEdtDescricao", "CM_DES_PROD", 120}, {"DbEdtApelido", "CM_APL_PROD", 100}, {"DbEdtCodOrg", "CM_COD_ORG", 50},
        {"DbEdtCodAut", "CM_COD_AUT", 50},      {"DbEdtCodBar", "CM_COD_BAR", 254},   {"DbEdtCodProd1", "CM_COD_PROD1", 50},
        {"dbEdtCFOPEntEspecifico", "CM_CFOP_ENT", 4},
    };
    for (const auto& k : casos) {
        QLineEdit* e = Acha<QLineEdit>(k.caixa);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->maxLength(), k.caracteres) << k.caixa;
    }
    QComboBox* unidades = Acha<QComboBox>("cmbBoxUnidades");
    ASSERT_NE(unidades, nullptr);
    ASSERT_NE(unidades->lineEdit(), nullptr);
    unidades->lineEdit()->setFocus();
    unidades->lineEdit()->selectAll();
    QTest::keyClicks(unidades->lineEdit(), QStringLiteral("PCT"));
    EXPECT_EQ(unidades->lineEdit()->text(), QStringLiteral("PC"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_UNI_DAD")), QStringLiteral("PC"));

    // A character the column cannot keep is refused with the notice, and the box shows what is kept.
    b.msg.ditas.clear();
    QLineEdit* descricao = Acha<QLineEdit>("DbEdtDescricao");
    descricao->setFocus();
    descricao->end(false);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xB9"));
    QApplication::sendEvent(descricao, &tecla);
    EXPECT_EQ(ultima(), s("O campo Descrição do Produto não aceita o caractere \"₹\". Apague-o ou troque-o por outro."));
    EXPECT_EQ(descricao->text(), QStringLiteral("FILTRO"));
}

} // namespace
