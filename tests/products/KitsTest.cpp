// Kits: the register's name rule (held by the database too), the picker's filters, the builder's
// additions by "QTDE * CODIGO" with its quantities and totals in cents, loose items, and the
// deletion of a kit with all that hangs on it.
#include "products/CadKit.h"
#include "products/FrmCadKit.h"
#include "products/FrmNovoMontKit.h"
#include "products/FrmPesqProdGeral.h"
#include "services/FrmPesqServGeral.h"
#include "products/MontKit.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class KitsTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TMontKit mont{*b.dm};

    void SetUp() override
    {
        // F123 is one product's shop code; F12 starts two.
        produto(1, QStringLiteral("FILTRO DE OLEO"), QStringLiteral("F123"), 10.01, QStringLiteral("AT"));
        produto(2, QStringLiteral("FILTRO DE AR"), QStringLiteral("F124"), 20.00, QStringLiteral("AT"));
        produto(3, QStringLiteral("VELA"), QStringLiteral("V1"), 7.50, QStringLiteral("IN"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV, CM_STA_TUS) "
                             "VALUES (1, 'TRO1', 'TROCA DE OLEO', 35.5, 'AT')"));
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_CMP_BUS = 'LOJA'"));
    }
    void produto(int cod, const QString& nome, const QString& loja, double venda, const QString& sta)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_STA_TUS) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {cod, nome, loja, QStringLiteral("FAB") + loja, venda, sta});
    }
    int kit(const QString& nome)
    {
        const int cod = b.dm->Incrementa(QStringLiteral("TAB_CAD_KIT"), QStringLiteral("CM_COD_KIT"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (?, ?)"), {cod, nome});
        return cod;
    }
    // What the search field does with a typed text (one match, as "F123" here).
    bool digita(const QString& texto)
    {
        QString qtd, codigo;
        if (mont.Separa(texto, qtd, codigo) != TMontKit::TSeparacao::Ok)
            return false;
        const QList<int> achados = mont.Produtos(codigo);
        return achados.size() == 1 && mont.IncluiProduto(qtd, achados.first());
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    qint64 somaItens(int iCodKit)
    {
        return TCentavos::DeColuna(b.Valor(QStringLiteral("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_KIT WHERE CM_COD_KIT = ?"), {iCodKit}))
            .Centavos();
    }
};

TEST_F(KitsTeste, QuantidadeDigitadaAntesDoAsterisco)
{
    ASSERT_TRUE(mont.Abre(kit(QStringLiteral("REVISAO"))));
    const struct {
        const char* texto;
        bool incluiu;
        double qtd;       // the item's quantity afterwards
        const char* aviso; // the last notice, empty for none
    } casos[] = {
        {"2*F123", true, 2, ""},
        // The same product again: the quantity is added, the kit's price kept.
        {"2*F123", true, 4, "Esse produto já foi incluído nesse KIT"},
        {"1,5*F123", true, 5.5, "Esse produto já foi incluído nesse KIT"},
        {"1.5*F123", false, 5.5, "Quantidade inválida!"},
        {"*F123", false, 5.5, "Ao usar o \"*\" você deverá digitar antes uma quantidade."},
        {"0*F123", false, 5.5, "Quantidade inválida!"},
        {"-1*F123", false, 5.5, "Quantidade inválida!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        b.msg.ditas.clear();
        EXPECT_EQ(digita(QString::fromUtf8(c.texto)), c.incluiu);
        const QVariantMap item = b.Linha(QStringLiteral("SELECT CM_QTD_PEC, CM_VAL_UNI, CM_COD_PEC, CM_DES_ITE, CM_TIPO_ITE "
                                                        "FROM TAB_ITE_KIT WHERE CM_COD_EST = 1"));
        EXPECT_DOUBLE_EQ(item.value(QStringLiteral("CM_QTD_PEC")).toDouble(), c.qtd);
        EXPECT_EQ(TCentavos::DeColuna(item.value(QStringLiteral("CM_VAL_UNI"))).Centavos(), 1001);
        EXPECT_EQ(item.value(QStringLiteral("CM_COD_PEC")).toString(), QStringLiteral("F123")); // "LOJA": the shop code
        if (*c.aviso)
            EXPECT_TRUE(ultima().startsWith(QString::fromUtf8(c.aviso))) << ultima().toStdString();
        else
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_KIT")).toInt(), 1);
    // 5,5 x 10,01 = 55,055: the half cent away from zero.
    EXPECT_EQ(somaItens(mont.Kit().iCodKit), 5506);
    EXPECT_EQ(mont.Total().Centavos(), 5506);
}

TEST_F(KitsTeste, TotalDoKitEhASomaDosItensEmCentavos)
{
    ASSERT_TRUE(mont.Abre(kit(QStringLiteral("FREIOS"))));
    ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("3"), 1));     // 3 x 10,01 = 30,03
    ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("0,5"), 2));   // 10,00
    ASSERT_TRUE(mont.IncluiServico(QStringLiteral("1,5"), 1));   // 53,25
    ASSERT_TRUE(mont.IncluiAvulso(QStringLiteral("filtro (óleo)"), false));
    // The loose item: cleaned, in capitals, 1 at 0,00 with no code.
    const QVariantMap solto = b.Linha(QStringLiteral("SELECT CM_COD_ITE, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI, CM_COD_EST, CM_COD_PEC "
                                                     "FROM TAB_ITE_KIT WHERE CM_COD_EST IS NULL"));
    EXPECT_EQ(solto.value(QStringLiteral("CM_DES_ITE")).toString(), QString::fromUtf8("FILTRO ÓLEO"));
    EXPECT_DOUBLE_EQ(solto.value(QStringLiteral("CM_QTD_PEC")).toDouble(), 1);
    EXPECT_TRUE(solto.value(QStringLiteral("CM_COD_PEC")).isNull());
    // Its price typed in the list: 2 x 0,335 kept as 0,34 a unit -> 0,68.
    ASSERT_TRUE(mont.AlteraItem(solto.value(QStringLiteral("CM_COD_ITE")).toInt(), 2, TCentavos::DeReais(0.335), QStringLiteral("PRODUTO")));
    EXPECT_EQ(mont.Total().Centavos(), 3003 + 1000 + 5325 + 68);
    EXPECT_EQ(somaItens(mont.Kit().iCodKit), mont.Total().Centavos());
    // Every item's total is its unit price times its quantity, in cents.
    for (const TItemKit& it : mont.Itens())
        EXPECT_EQ(it.valTot.Centavos(), it.valUni.Vezes(it.dQtd).Centavos()) << it.sDescr.toStdString();
    // A registered item keeps its kind; a loose one may change it.
    const int servico = b.Valor(QStringLiteral("SELECT CM_COD_ITE FROM TAB_ITE_KIT WHERE CM_TIPO_ITE <> 'PRODUTO'")).toInt();
    ASSERT_TRUE(mont.AlteraItem(servico, 1, TCentavos::DeReais(35.5), QStringLiteral("PRODUTO")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_TIPO_ITE FROM TAB_ITE_KIT WHERE CM_COD_ITE = ?"), {servico}).toString(), QString::fromUtf8("SERVIÇO"));
}

TEST_F(KitsTeste, AvulsoSemDescricaoESemKitSaoRecusados)
{
    EXPECT_FALSE(mont.IncluiAvulso(QStringLiteral("FILTRO"), false));
    EXPECT_EQ(ultima(), QString::fromUtf8("Você deve selecionar um KIT antes de incluir um produto."));
    ASSERT_TRUE(mont.Abre(kit(QStringLiteral("K"))));
    EXPECT_FALSE(mont.IncluiAvulso(QStringLiteral(" -.;* "), true));
    EXPECT_EQ(ultima(), QString::fromUtf8("Não foi informada uma descrição. Serviço não foi incluído."));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_KIT")).toInt(), 0);
}

TEST_F(KitsTeste, ProdutoInativoEhIncluidoEAtivadoSoComSim)
{
    ASSERT_TRUE(mont.Abre(kit(QStringLiteral("K"))));
    b.msg.respostas = {false};
    ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("1"), 3));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 3")).toString(), QStringLiteral("IN"));
    b.msg.respostas = {true};
    ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("1"), 3));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 3")).toString(), QStringLiteral("AT"));
    EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_QTD_PEC FROM TAB_ITE_KIT WHERE CM_COD_EST = 3")).toDouble(), 2);
}

TEST_F(KitsTeste, ExcluirKitNaoDeixaNadaDele)
{
    const int k = kit(QStringLiteral("APAGAR"));
    const int outro = kit(QStringLiteral("FICA"));
    for (const int cod : {k, outro}) {
        ASSERT_TRUE(mont.Abre(cod));
        ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("1"), 1));
        ASSERT_TRUE(mont.IncluiAvulso(QStringLiteral("PARAFUSO"), false));
        b.Sql(QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_KIT, CM_COD_EST, CM_COD_SV, CM_COD_MONTADORA, "
                             "CM_COD_MODELO, CM_COD_VERSAO, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_COR, CM_COD_TRANSMISSAO, "
                             "CM_ANO_DE, CM_ANO_ATE) VALUES (?, ?, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0)"),
              {100 + cod, cod});
        b.Sql(QStringLiteral("INSERT INTO TAB_APLICACAO_KIT (CM_COD_APLIC_KIT, CM_COD_KIT, CM_DESCRICAO) VALUES (?, ?, 'GOL 1.0')"),
              {100 + cod, cod});
    }
    const auto resta = [&](int cod) {
        int n = 0;
        for (const char* t : {"TAB_CAD_KIT", "TAB_ITE_KIT", "TAB_APLICACAO", "TAB_APLICACAO_KIT"})
            n += b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_KIT = ?").arg(QLatin1String(t)), {cod}).toInt();
        return n;
    };
    ASSERT_TRUE(mont.Abre(k));
    b.msg.respostas = {true};
    ASSERT_TRUE(mont.ExcluiKit());
    EXPECT_EQ(resta(k), 0);
    EXPECT_EQ(resta(outro), 1 + 2 + 1 + 1);
    // The builder goes on with the kit left.
    EXPECT_EQ(mont.Kit().iCodKit, outro);

    // The register's "Excluir" takes the dependents too.
    TCadKit cad(*b.dm);
    cad.Cadastro().Abre();
    ASSERT_EQ(cad.Cadastro().Chave(), outro);
    b.msg.respostas = {true};
    ASSERT_TRUE(cad.Exclui());
    EXPECT_EQ(resta(outro), 0);
    EXPECT_FALSE(mont.Abre(mont.UltimoKit()));
    b.msg.respostas = {true};
    EXPECT_FALSE(mont.ExcluiKit());
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum KIT selecionado. Selecione um KIT antes de excluir."));
}

TEST_F(KitsTeste, NomeDoKitNaoSeRepete)
{
    TCadKit cad(*b.dm);
    TCadastro& c = cad.Cadastro();
    c.Abre();
    EXPECT_EQ(cad.SalvoPorUltimo(), -1);
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_NOM_KIT"), QStringLiteral("troca de oleo"));
    c.DefineValor(QStringLiteral("CM_OBS_KIT"), QStringLiteral("com filtro"));
    ASSERT_TRUE(c.Salva());
    const QVariantMap salvo = b.Linha(QStringLiteral("SELECT CM_COD_KIT, CM_NOM_KIT, CM_OBS_KIT FROM TAB_CAD_KIT"));
    EXPECT_EQ(salvo.value(QStringLiteral("CM_NOM_KIT")).toString(), QStringLiteral("TROCA DE OLEO"));
    EXPECT_EQ(salvo.value(QStringLiteral("CM_OBS_KIT")).toString(), QStringLiteral("COM FILTRO"));
    EXPECT_EQ(cad.SalvoPorUltimo(), salvo.value(QStringLiteral("CM_COD_KIT")).toInt());

    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_NOM_KIT"), QStringLiteral("Troca De Oleo"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), QStringLiteral("Ja existe um kit cadastrado com este nome.\rO programa nao permite kit com o nome repetido."));
    c.DefineValor(QStringLiteral("CM_NOM_KIT"), QStringLiteral("FREIOS"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_KIT")).toInt(), 2);

    // FREIOS renamed to the other's name: the rename's wording; to its own name: saved.
    c.DefineValor(QStringLiteral("CM_NOM_KIT"), QStringLiteral("TROCA DE OLEO"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), QStringLiteral("Ja existe um kit cadastrado com este nome.\rO programa nao permite kit com nome repetidos."));
    c.DefineValor(QStringLiteral("CM_NOM_KIT"), QStringLiteral("freios"));
    EXPECT_TRUE(c.Salva());

    // The database holds the rule for any writer, in capitals.
    EXPECT_THROW(b.Sql(QStringLiteral("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (99, 'troca de oleo')")), std::exception);
}

TEST_F(KitsTeste, PesquisaDoSeletorTemOuComecaCom)
{
    kit(QStringLiteral("KIT FREIO DIANTEIRO"));
    kit(QStringLiteral("FREIO TRASEIRO"));
    kit(QStringLiteral("50%_OFF"));
    const auto nomes = [&](const QString& texto, bool bComeca) {
        QStringList r;
        for (const TKit& k : TMontKit::Lista(*b.dm, texto, bComeca))
            r << k.sNome;
        return r;
    };
    EXPECT_EQ(nomes(QStringLiteral("FREIO"), false), (QStringList{QStringLiteral("FREIO TRASEIRO"), QStringLiteral("KIT FREIO DIANTEIRO")}));
    EXPECT_EQ(nomes(QStringLiteral("FREIO"), true), QStringList{QStringLiteral("FREIO TRASEIRO")});
    EXPECT_EQ(nomes(QStringLiteral("%_"), false), QStringList{QStringLiteral("50%_OFF")}); // typed signs stand for themselves
    EXPECT_EQ(nomes(QString(), false).size(), 3);
}

// Deleting a product takes its kit items, never a service item that carries the same number.
TEST_F(KitsTeste, ExcluirProdutoLevaSoOsItensDeProduto)
{
    ASSERT_TRUE(mont.Abre(kit(QStringLiteral("K"))));
    ASSERT_TRUE(mont.IncluiProduto(QStringLiteral("1"), 1));
    ASSERT_TRUE(mont.IncluiServico(QStringLiteral("1"), 1)); // service 1, the same number as product 1
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_TIPO_ITE) FROM TAB_ITE_KIT")).toString(), QString::fromUtf8("SERVIÇO"));
}

// The builder's product field, as typed: one match is added at once; its total shown is the
// items' sum.
TEST_F(KitsTeste, JanelaMontagemSomaQuantidadesNaPesquisa)
{
    const int k = kit(QStringLiteral("REVISAO"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoMontKit>(j, QStringLiteral("TFrmNovoMontKit"), *b.dm);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->Logica.Kit().iCodKit, k);
    for (int i = 0; i < 2; ++i) {
        DigitaEm(w->EdtPesqProd, QStringLiteral("2*F123"));
        QTest::keyClick(w->EdtPesqProd, Qt::Key_Return);
    }
    ASSERT_EQ(w->DbGridItens->rowCount(), 1);
    EXPECT_EQ(w->DbGridItens->item(0, TFrmNovoMontKit::colQtd)->text(), QStringLiteral("4"));
    EXPECT_EQ(w->DbGridItens->item(0, TFrmNovoMontKit::colTotal)->text(), QStringLiteral("40,04"));
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("40,04"));
    DigitaEm(w->EdtPesqProd, QStringLiteral("1.5*F123"));
    QTest::keyClick(w->EdtPesqProd, Qt::Key_Return);
    EXPECT_EQ(ultima(), QString::fromUtf8("Quantidade inválida!"));
    // The quantity typed in the list: the total follows.
    w->DbGridItens->item(0, TFrmNovoMontKit::colQtd)->setText(QStringLiteral("1,5"));
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("15,02"));
    w->reject();
}

// With no kit yet the builder opens the kit register first and then the kit saved there last,
// however the register was left; a register left without a save gives the builder nothing to open.
TEST_F(KitsTeste, JanelaSemKitAbreOCadastroEDepoisOKitSalvo)
{
    for (const bool bSalva : {true, false}) {
        SCOPED_TRACE(bSalva ? "saved" : "left without a save");
        b.Sql(QStringLiteral("DELETE FROM TAB_CAD_KIT"));
        int abertas = 0;
        const Janelas::TRegistro cadastro(QStringLiteral("TFrmCadKit"), [&, bSalva](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            ++abertas;
            auto* d = new TFrmCadKit(p, pai);
            QTimer::singleShot(0, d, [d, bSalva] {
                TCadastro& c = d->Cadastro();
                if (bSalva) {
                    for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
                        ASSERT_TRUE(c.Novo());
                        c.DefineValor(QStringLiteral("CM_NOM_KIT"), QString::fromLatin1(nome));
                        ASSERT_TRUE(c.Salva());
                    }
                    // The first one touched again: saved last, though not the newest.
                    ASSERT_TRUE(c.Primeiro());
                    ASSERT_TRUE(c.Edita());
                    c.DefineValor(QStringLiteral("CM_OBS_KIT"), QStringLiteral("REVISTO"));
                    ASSERT_TRUE(c.Salva());
                }
                d->reject(); // the close box
            });
            return d;
        });
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmNovoMontKit>(j, QStringLiteral("TFrmNovoMontKit"), *b.dm);
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(abertas, 1);
        if (bSalva) {
            EXPECT_EQ(w->Logica.Kit().iCodKit,
                      b.Valor(QStringLiteral("SELECT CM_COD_KIT FROM TAB_CAD_KIT WHERE CM_NOM_KIT = 'PRIMEIRO'")).toInt());
            EXPECT_EQ(w->DbEdtNomKit->text(), QStringLiteral("PRIMEIRO"));
        } else {
            EXPECT_FALSE(w->Logica.TemKit());
            EXPECT_FALSE(w->BtnSalvar->isEnabled());
        }
        w->reject();
    }
}

// A code that starts several services or products opens the finder on its pick list: each pick
// confirmed there, with its quantity, becomes an item once the finder is left with Esc.
TEST_F(KitsTeste, JanelaMontagemIncluiOsEscolhidosNaPesquisa)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV, CM_STA_TUS) "
                         "VALUES (2, 'TRO2', 'TROCA DE FILTRO', 20, 'AT')"));
    kit(QStringLiteral("REVISAO"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoMontKit>(j, QStringLiteral("TFrmNovoMontKit"), *b.dm);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    const auto itens = [&] {
        return b.Valor(QStringLiteral("SELECT LIST(CM_TIPO_ITE || ':' || CM_COD_EST || ':' || CAST(CM_QTD_PEC AS INTEGER), ' ') "
                                      "FROM TAB_ITE_KIT"))
            .toString();
    };
    // The user's pick in the finder: the first row with quantity 2, then Esc.
    b.msg.quantidades = {QStringLiteral("2")};
    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<TFrmPesqServGeral*>(QApplication::activeModalWidget());
        ASSERT_NE(finder, nullptr);
        EXPECT_FALSE(finder->bSeleciona);
        EXPECT_EQ(finder->wwDBGrid4->model()->rowCount(), 2);
        finder->wwDBGrid4->setCurrentIndex(finder->wwDBGrid4->model()->index(0, 0));
        finder->wwDBGrid4DblClick();
        if (finder->isVisible())
            finder->reject();
    });
    DigitaEm(w->EdtPesqSv, QStringLiteral("TRO"));
    QTest::keyClick(w->EdtPesqSv, Qt::Key_Return);
    const QString servicos = itens();
    EXPECT_TRUE(servicos == QString::fromUtf8("SERVIÇO:1:2") || servicos == QString::fromUtf8("SERVIÇO:2:2")) << servicos.toStdString();

    // The same for products: "F12" starts two shop codes.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_DESTINACAO = 'VENDA'"));
    b.msg.quantidades = {QStringLiteral("3")};
    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<TFrmPesqProdGeral*>(QApplication::activeModalWidget());
        ASSERT_NE(finder, nullptr);
        EXPECT_FALSE(finder->bSeleciona);
        finder->EdtPesq->setText(QStringLiteral("FILTRO DE OLEO"));
        finder->Filtra();
        if (finder->wwDBGrid4->model()->rowCount() > 0) {
            finder->wwDBGrid4->setCurrentIndex(finder->wwDBGrid4->model()->index(0, 0));
            finder->GradeDblClick(finder->wwDBGrid4);
        } else {
            ADD_FAILURE() << "the product finder listed nothing";
        }
        if (finder->isVisible())
            finder->reject();
    });
    DigitaEm(w->EdtPesqProd, QStringLiteral("F12"));
    QTest::keyClick(w->EdtPesqProd, Qt::Key_Return);
    EXPECT_TRUE(itens().contains(QStringLiteral("PRODUTO:1:3"))) << itens().toStdString();
    w->reject();
}

// Deleting the last kit leaves the window open with no kit; with none open, "Adicionar" of the
// specific applications is refused before its dialog could write rows that name no kit.
TEST_F(KitsTeste, JanelaSemKitRecusaAdicionarAplicacao)
{
    kit(QStringLiteral("UNICO"));
    int abertas = 0;
    const Janelas::TRegistro aplicacao(QStringLiteral("TFrmAddAplicacao"), [&abertas](TDMPrincipal&, QWidget* pai) -> QDialog* {
        ++abertas;
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoMontKit>(j, QStringLiteral("TFrmNovoMontKit"), *b.dm);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    w->BtnAdicionarClick();
    EXPECT_EQ(abertas, 1);
    b.msg.respostas = {true};
    w->BtnExcluirKit->click();
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum KIT cadastrado. Para cadastrar um KIT clique no botão: CRIAR KIT."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->DbEdtNomKit->text().isEmpty());
    w->BtnAdicionarClick();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(ultima(), QStringLiteral("Cadastre um KIT antes de utilizar essa função."));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_KIT")).toInt(), 0);
    w->reject();
}

} // namespace
