// The kit picker: the name and vehicle filters (the specific one on one and the same application
// row), what a sale or quote is handed of a kit, the loose products refused by the settings, and
// the refresh of a kit's stored values, which needs the kit-assembly right and a Yes.
#include "pickers/AddKit.h"
#include "pickers/DestinoKit.h"
#include "pickers/FrmAddKit.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The document the picker hands items to, writing down each call.
class TDestinoAnotado : public IDestinoKit {
public:
    // `bServicos` is the answer given by AceitaServicos: false plays a sale or quote, true an
    // order that takes services.
    explicit TDestinoAnotado(bool bServicos) : m_servicos(bServicos) {}
    // One text per call, in call order. The tests compare the whole list, so a missing, extra or
    // reordered call shows up.
    QStringList chamadas;
    // Accepts what it is given by returning true, as the other three do, so whatever is left out
    // of a list was held back by the picker and not by the document.
    bool IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos valor) override
    {
        chamadas << QStringLiteral("avulso %1 %2 %3").arg(sQtd, sDescr).arg(valor.Centavos());
        return true;
    }
    bool IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos valor, bool bAtuVal) override
    {
        // The last place holder follows the price without a space, since " atu" brings its own. A
        // call without the flag thus leaves no trailing blank: "produto 1,5 7 2500" against
        // "produto 1,5 7 2500 atu".
        chamadas << QStringLiteral("produto %1 %2 %3%4").arg(sQtd).arg(iCodEst).arg(valor.Centavos()).arg(bAtuVal ? " atu" : "");
        return true;
    }
    bool AceitaServicos() const override { return m_servicos; }
    // The price is not written down for services, so these tests say nothing about the value
    // handed over with one.
    bool IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos) override
    {
        chamadas << QStringLiteral("sv avulso %1 %2").arg(sQtd, sDescr);
        return true;
    }
    bool IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos, bool) override
    {
        chamadas << QStringLiteral("sv %1 %2").arg(sQtd).arg(iCodSv);
        return true;
    }

private:
    bool m_servicos;
};

// Each test gets its own database and picker, plus helpers that write kit rows straight into the
// tables.
class AddKitTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    // Must stay declared after `b`: members are initialised in declaration order and this one
    // takes its data module from `b`.
    TAddKit kit{*b.dm};

    void kitNovo(int cod, const QString& nome)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (?, ?)"), {cod, nome});
    }
    // An application row of the kit: maker, model, year range (others any).
    void aplicacao(int cod, int kit, int montadora, int modelo, int de, int ate)
    {
        // -1 in the five remaining vehicle columns means "any", and a year of 0 leaves that end of
        // the range open. The parameter `kit` is the kit's key and hides the picker member of the
        // same name.
        b.Sql(QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_KIT, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, "
                             "CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_COR, CM_COD_TRANSMISSAO, CM_ANO_DE, CM_ANO_ATE) "
                             "VALUES (?, ?, ?, ?, -1, -1, -1, -1, -1, ?, ?)"),
              {cod, kit, montadora, modelo, de, ate});
    }
    void item(int cod, int kit, const QString& tipo, int est, const QString& descr, double qtd, double valor)
    {
        // The stored total is worked out here as quantity times price, so 1.5 at 25 is stored as
        // 37.5. An `est` of 0 or -1 makes a loose item, one without a catalogue entry.
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, "
                             "CM_VAL_UNI, CM_VAL_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, kit, tipo, est, descr, qtd, valor, qtd * valor});
    }
    // Keeps the order Filtra returns, so the comparisons check the sorting by name as well as the
    // choice of kits.
    QStringList nomes(const TFiltroKit& f)
    {
        QStringList r;
        for (const TKit& k : kit.Filtra(f))
            r << k.sNome;
        return r;
    }
    // Empty when nothing has been said yet, as last() may not be called on an empty list.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(AddKitTeste, FiltroEspecificoNumaMesmaLinhaDeAplicacao)
{
    kitNovo(1, QStringLiteral("A-X 2005+"));   // maker 10 model 100, 2005 to open
    kitNovo(2, QStringLiteral("TODAS"));       // any maker, up to 2010
    kitNovo(3, QStringLiteral("CRUZADO"));     // 10/100 and 20/200 on two rows
    kitNovo(4, QStringLiteral("SEM LINHA"));   // no application row
    aplicacao(1, 1, 10, 100, 2005, 0);
    // The open start lets 1990 match, while the end in 2010 keeps this kit out of a search for
    // 2020.
    aplicacao(2, 2, -1, -1, 0, 2010);
    // The two rows are 10/200 and 20/100. A search that took the maker from one row and the model
    // from another would also find this kit for 20/200 and for 10/100, where the cases below
    // expect it to be absent.
    aplicacao(3, 3, 10, 200, 0, 0);
    aplicacao(4, 3, 20, 100, 0, 0);
    // -1 leaves maker, model or year on "any". The flag stays on even then, and that alone drops
    // SEM LINHA, because the specific filter asks for at least one application row.
    const auto especifico = [](int montadora, int modelo, int ano) {
        TFiltroKit f;
        f.bAplicEspecifica = true;
        f.iMontadora = montadora;
        f.iModelo = modelo;
        f.iAno = ano;
        return f;
    };
    const struct {
        const char* caso;
        TFiltroKit filtro;
        QStringList kits;
    } casos[] = {
        {"no filter", TFiltroKit(), {QStringLiteral("A-X 2005+"), QStringLiteral("CRUZADO"), QStringLiteral("SEM LINHA"), QStringLiteral("TODAS")}},
        {"boxes on 'any': kits without rows go", especifico(-1, -1, -1),
         {QStringLiteral("A-X 2005+"), QStringLiteral("CRUZADO"), QStringLiteral("TODAS")}},
        {"2005 to open holds in 2020", especifico(10, 100, 2020), {QStringLiteral("A-X 2005+")}},
        {"2005 to open not in 2004", especifico(10, 100, 2004), {QStringLiteral("TODAS")}},
        {"open start up to 2010", especifico(30, -1, 1990), {QStringLiteral("TODAS")}},
        {"maker -1 holds for any maker", especifico(99, -1, -1), {QStringLiteral("TODAS")}},
        {"one row must hold maker and model", especifico(10, 200, -1), {QStringLiteral("CRUZADO"), QStringLiteral("TODAS")}},
        {"no row of 20/200", especifico(20, 200, -1), {QStringLiteral("TODAS")}},
    };
    for (const auto& c : casos) {
        // Names the case in a failure message, since every case fails on the same line.
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(nomes(c.filtro), c.kits);
    }
}

TEST_F(AddKitTeste, TextosDoUsuarioSaoLiterais)
{
    // Stored in mixed case so that the search for "freio" must ignore case. It comes last in the
    // expected lists, since its small letters sort after the capitals of the other two names.
    kitNovo(1, QStringLiteral("Freio 100%"));
    kitNovo(2, QStringLiteral("FREIO D'AGUA"));
    kitNovo(3, QStringLiteral("FREIOX"));
    b.Sql(QStringLiteral("INSERT INTO TAB_APLICACAO_KIT (CM_COD_APLIC_KIT, CM_COD_KIT, CM_DESCRICAO) VALUES (1, 1, 'GOL G5 1.6_8V')"));
    // Differs from the text above only by a blank in place of the underscore. If "_" worked as a
    // wildcard, "1.6_8" would find both kits instead of the first.
    b.Sql(QStringLiteral("INSERT INTO TAB_APLICACAO_KIT (CM_COD_APLIC_KIT, CM_COD_KIT, CM_DESCRICAO) VALUES (2, 2, 'GOL G5 1.6 8V')"));
    const auto nome = [](const char* t) {
        TFiltroKit f;
        f.sNome = QString::fromUtf8(t);
        return f;
    };
    // The application text counts only with its own flag on, so this helper sets both fields; the
    // name helper above leaves that flag at its default.
    const auto aplic = [](const char* t) {
        TFiltroKit f;
        f.bAplicSimples = true;
        f.sAplicSimples = QString::fromUtf8(t);
        return f;
    };
    // Each empty result would be filled if the sign acted as a LIKE wildcard: "FREIO_" would match
    // all three names, and "G5%8V" both application texts. The case with a quote would break a
    // statement that pasted the typed text into its SQL.
    const struct {
        const char* caso;
        TFiltroKit filtro;
        QStringList kits;
    } casos[] = {
        {"name in capitals", nome("freio"), {QStringLiteral("FREIO D'AGUA"), QStringLiteral("FREIOX"), QStringLiteral("Freio 100%")}},
        {"a quote", nome("D'AG"), {QStringLiteral("FREIO D'AGUA")}},
        {"% is a percent sign", nome("0%"), {QStringLiteral("Freio 100%")}},
        {"_ is an underscore in the name", nome("FREIO_"), {}},
        {"_ is an underscore in the application", aplic("1.6_8"), {QStringLiteral("Freio 100%")}},
        {"% in the application", aplic("G5%8V"), {}},
        {"plain application text", aplic("G5 1.6"), {QStringLiteral("FREIO D'AGUA"), QStringLiteral("Freio 100%")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(nomes(c.filtro), c.kits);
    }
}

TEST_F(AddKitTeste, VendaRecebeSoProdutosEAvulsosConformeConfiguracao)
{
    kitNovo(1, QStringLiteral("SO SERVICOS"));
    // Has a catalogue key, yet the kit still counts as having no products: the item's type
    // decides, not the key.
    item(1, 1, QStringLiteral("SERVIÇO"), 5, QStringLiteral("TROCA"), 1, 60);
    kitNovo(2, QStringLiteral("MISTO"));
    // A fractional quantity and a price in reais, to show what the document receives: the text
    // "1,5" with a decimal comma, and 2500 cents.
    item(2, 2, QStringLiteral("PRODUTO"), 7, QStringLiteral("FILTRO"), 1.5, 25);
    item(3, 2, QStringLiteral("PRODUTO"), 0, QStringLiteral("PANO"), 2, 1.5);
    item(4, 2, QStringLiteral("SERVIÇO"), -1, QStringLiteral("LAVAGEM"), 1, 20);
    // The status 'IN' marks product 7 as inactive, which makes the picker ask before handing it
    // over.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (7, 'FILTRO', 'IN')"));

    TDestinoAnotado venda(false);
    // The first flag admits catalogue products only; the second travels on to the document as
    // `bAtuVal`. False comes back because the kit has nothing a sale can take.
    EXPECT_FALSE(kit.IncluiKit(venda, 1, false, false));
    EXPECT_EQ(ultima(), QStringLiteral("O KIT selecionado não possui produtos. Não é possível incluir esse KIT em VENDAS/ORÇAMENTOS."));
    EXPECT_TRUE(venda.chamadas.isEmpty());

    // Services told of and left out; the inactive product asked about; the loose one goes.
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_TRUE(kit.IncluiKit(venda, 2, false, true));
    EXPECT_EQ(b.msg.ditas.first().texto,
              QStringLiteral("Os SERVIÇOS constantes nesse KIT não serão incluídos. Não é possível incluir SERVIÇOS em VENDAS/ORÇAMENTOS."));
    EXPECT_EQ(venda.chamadas, (QStringList{QStringLiteral("produto 1,5 7 2500 atu"), QStringLiteral("avulso 2 PANO 150")}));

    // Only catalogue products: the loose one is left out with the notice, and the picker closes.
    venda.chamadas.clear();
    b.msg.ditas.clear();
    // Only the second answer differs from the run before, and it settles the inactive product:
    // true handed it over, false leaves it out.
    b.msg.respostas = {true, false};
    // True although the document received nothing: the kit does have products, and one was refused
    // by the user and the other by the setting. A kit of services only answers false instead.
    EXPECT_TRUE(kit.IncluiKit(venda, 2, true, false));
    EXPECT_TRUE(venda.chamadas.isEmpty()); // the inactive product refused
    EXPECT_TRUE(ultima().startsWith(QStringLiteral("Seu programa está configurado para aceitar apenas produtos previamente cadastrados")));

    // One service item alone is refused to a sale; an order takes every kind.
    kit.IncluiItem(venda, kit.Itens(2).last(), false, false);
    // The item handed in was the last of kit 2, the service LAVAGEM. That relies on Itens listing
    // items in the order they were written; with another order this would try a product and no
    // such notice would come.
    EXPECT_EQ(ultima(), QStringLiteral("Não é possível incluir serviços na VENDA e ORÇAMENTO DE VENDA."));
    TDestinoAnotado os(true);
    b.msg.respostas = {true, true};
    EXPECT_TRUE(kit.IncluiKit(os, 2, false, false));
    // An order gets the items in the kit's own order. The service without a catalogue key arrives
    // through the loose-service call, and no price flag is passed, so " atu" is missing.
    EXPECT_EQ(os.chamadas, (QStringList{QStringLiteral("produto 1,5 7 2500"), QStringLiteral("avulso 2 PANO 150"),
                                        QStringLiteral("sv avulso 1 LAVAGEM")}));
}

TEST_F(AddKitTeste, AtualizarValoresPedeODireitoEAPergunta)
{
    kitNovo(1, QStringLiteral("REVISAO"));
    item(1, 1, QStringLiteral("PRODUTO"), 7, QStringLiteral("FILTRO"), 2, 25);
    // Product 8 has no catalogue row, so there is no price to take over and this item must keep
    // its 10.00.
    item(2, 1, QStringLiteral("PRODUTO"), 8, QStringLiteral("SUMIU"), 1, 10);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_VAL_VND) VALUES (7, 'FILTRO', 31.5)"));
    // Joins the unit price and total of every item into one text, so a single comparison before
    // and after shows whether anything was written.
    const auto valores = [&] {
        return b.Valor(QStringLiteral("SELECT LIST(CM_VAL_UNI || '/' || CM_VAL_TOT, ' ') FROM TAB_ITE_KIT")).toString();
    };
    const QString antes = valores();

    // Without the kit-assembly right (nobody else identifies) nothing is asked or written.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'ANA', 'ANA')"));
    // A permission for another screen, to show that being a known user with some right is not
    // enough. The row for screen 56 written further down is the one that opens the function.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 12, 1)"));
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_EQ(kit.AtualizaValores(1), -1);
    EXPECT_EQ(valores(), antes);
    EXPECT_EQ(ultima(), QStringLiteral("Você não possui acesso a essa função."));
    // Looks through every message, because a question asked before the refusal would not be the
    // last one.
    for (const auto& d : b.msg.ditas)
        EXPECT_FALSE(d.texto.contains(QStringLiteral("Deseja atualizar"))) << d.texto.toStdString();

    // The first right is withdrawn before the needed one is granted, so the next call can get
    // through on the new row alone.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = 0"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    b.msg.respostas = {false};
    // A No gives the same -1 as a missing right; the difference is the question, which this time
    // was asked.
    EXPECT_EQ(kit.AtualizaValores(1), -1);
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(valores(), antes);

    b.msg.respostas = {true};
    EXPECT_EQ(kit.AtualizaValores(1), 1);
    EXPECT_EQ(ultima(), QStringLiteral("Valores atualizados com sucesso."));
    // Item 1 takes the catalogue price, 31.50, and its total is worked out again for 2 pieces:
    // 63.00. Item 2 is unchanged.
    EXPECT_EQ(valores(), QStringLiteral("31.50/63.00 10.00/10.00"));
    // Key 0 stands for no kit selected: it is told and answers -1, without reaching the prices.
    EXPECT_EQ(kit.AtualizaValores(0), -1);
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum Kit selecionado para atualizar valores."));
}

TEST_F(AddKitTeste, JanelaComOVeiculoDoDocumento)
{
    b.SemMontadorasEBancosIniciais();
    b.Sql(QStringLiteral("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (10, 'VW')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (100, 'GOL', 10)"));
    // The vehicle's model year, 2020, falls inside kit 1's range from 2005 to open, so kit 1
    // passes once the specific filter applies.
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_MONTADORA, CM_COD_MODELO, CM_ANO_MODELO) VALUES (1, 10, 100, 2020)"));
    kitNovo(1, QStringLiteral("GOL"));
    kitNovo(2, QStringLiteral("OUTRO"));
    aplicacao(1, 1, 10, 100, 2005, 0);
    std::unique_ptr<QDialog> j;
    // The vehicle's key is passed as a window property. Maker, model and year are then read from
    // its row and preselected.
    auto* w = MostraJanela<TFrmAddKit>(j, QStringLiteral("TFrmAddKit"), *b.dm, nullptr, {{"iCodCtrVec", 1}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DbCmbMontadora->currentText(), QStringLiteral("VW"));
    EXPECT_EQ(w->DbCmbModelo->currentText(), QStringLiteral("GOL"));
    EXPECT_EQ(w->cmbAno->currentText(), QStringLiteral("2020"));
    EXPECT_EQ(w->DbgridKit->rowCount(), 2); // the simple tab, its filter off
    EXPECT_TRUE(w->Btnkit->isVisible()); // the kit assembly, which the user may open
    // Changing the tab is enough to filter again, no button is pressed. OUTRO has no application
    // row and drops out.
    w->PageAplicacao->setCurrentWidget(w->TabAplicEspecifica);
    ASSERT_EQ(w->DbgridKit->rowCount(), 1);
    EXPECT_EQ(w->DbgridKit->item(0, 0)->text(), QStringLiteral("GOL"));
    // A vehicle no longer there opens on "any".
    auto* w2 = MostraJanela<TFrmAddKit>(j, QStringLiteral("TFrmAddKit"), *b.dm, nullptr, {{"iCodCtrVec", 77}});
    ASSERT_NE(w2, nullptr);
    // The boxes show their "any" entries, feminine for the maker and masculine for the year.
    EXPECT_EQ(w2->DbCmbMontadora->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(w2->cmbAno->currentText(), QStringLiteral("TODOS"));
}

} // namespace
