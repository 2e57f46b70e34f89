// The products page of the XML import: the "VALORES" rules as a table of figures, and, through
// the real window offscreen, the new product's panel reaching the staged item and the product
// written at "Concluir", the CFOP of entry refused with its notice, the "!" beside codes already
// in use, the location mode and the product register opened from the page, and "Instruções".
#include "core/Utf8.h"
#include "products/FrmLocEstq.h"
#include "products/FrmNovoCadProd.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "purchasing/FrmImportarXML.h"
#include "purchasing/FrmNovosProd.h"
#include "purchasing/ProdutosXml.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString fixtureProdutosXml(const char* nome)
{
    return s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/") + s(nome);
}

qint64 cProdutosXml(TCentavos v)
{
    return v.Centavos();
}

} // namespace

// Each edit left with a value, then the item's post: the figures in cents, the percentages.
TEST(ProdutosXmlValores, EachEditSetsThePercentagesAndThePostRecomputesTheValues)
{
    struct Caso {
        const char* nome;
        qint64 liquido;          // net value of one stock unit
        double acr, lcr, des;    // percentages before the edit
        TPrecoXml campo;
        double valor;
        qint64 cmp, cust, vnd, vrj;
        double acrDepois, lcrDepois, desDepois;
    };
    const Caso casos[] = {
        {"markup 10 % with margin 50 % and discount 5 %", 1000, 0, 50, 5, TPrecoXml::Acrescimo, 10, 1000, 1100, 1650, 1568, 10,
         50, 5},
        {"a cost typed over the purchase value sets the markup", 1000, 0, 0, 0, TPrecoXml::Custo, 12, 1000, 1200, 1200, 1200,
         20, 0, 0},
        {"a margin", 1600, 0, 0, 0, TPrecoXml::Margem, 25, 1600, 1600, 2000, 2000, 0, 25, 0},
        {"a sale value typed over the cost sets the margin", 1600, 0, 0, 0, TPrecoXml::Venda, 20, 1600, 1600, 2000, 2000, 0, 25,
         0},
        {"a discount", 1000, 10, 50, 0, TPrecoXml::Desconto, 10, 1000, 1100, 1650, 1485, 10, 50, 10},
        {"a second sale value above the sale value: a negative discount", 1500, 0, 0, 0, TPrecoXml::Venda2, 18, 1500, 1500,
         1500, 1800, 0, 0, -20},
        {"a second sale value of 0 is the sale value", 1500, 0, 0, 0, TPrecoXml::Venda2, 0, 1500, 1500, 1500, 1500, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TItemXml it;
        it.dQtd = 1;
        it.iValLiq = TCentavos::DeCentavos(k.liquido);
        it.dAcrCmp = k.acr;
        it.dPorLcr = k.lcr;
        it.dDesVrj = k.des;
        it.Recalcula();
        QString erro;
        ASSERT_TRUE(TProdutosXml::Cadeia(it, k.campo, k.valor, &erro)) << erro.toStdString();
        it.Recalcula();
        EXPECT_EQ(cProdutosXml(it.iValCmp), k.cmp);
        EXPECT_EQ(cProdutosXml(it.iValCust), k.cust);
        EXPECT_EQ(cProdutosXml(it.iValVnd), k.vnd);
        EXPECT_EQ(cProdutosXml(it.iValVrj), k.vrj);
        EXPECT_NEAR(it.dAcrCmp, k.acrDepois, 1e-9);
        EXPECT_NEAR(it.dPorLcr, k.lcrDepois, 1e-9);
        EXPECT_NEAR(it.dDesVrj, k.desDepois, 1e-9);
    }

    // An item of no value (a gift) has no sale value to work a second one from: refused, and
    // the item stays as it was.
    TItemXml brinde;
    brinde.dQtd = 1;
    brinde.Recalcula();
    QString erro;
    EXPECT_FALSE(TProdutosXml::Cadeia(brinde, TPrecoXml::Venda2, 5, &erro));
    EXPECT_EQ(erro, s("Não foi possível recalcular o valor de venda 2."));
    EXPECT_EQ(cProdutosXml(brinde.iValVrj), 0);
    EXPECT_EQ(brinde.dDesVrj, 0);
}

namespace {

class ProdutosXml : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;

    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    QVariant staged(const char* coluna, int linha)
    {
        return b.Valor(s("SELECT %1 FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = ?").arg(s(coluna)),
                       {w->Logica().itens.at(linha).iCodIteXml});
    }
    // The window on the products page of that file, with a new supplier.
    TFrmImportarXML* abre(const char* arquivo = "nfe200_latin1.xml")
    {
        w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
        if (!w)
            return nullptr;
        w->EdtCaminho->setText(fixtureProdutosXml(arquivo));
        w->BtnProc->click();
        w->BtnAvancar1->click();
        w->ChkNovoFornecedor->click();
        w->BtnAvancar2->click();
        EXPECT_EQ(w->iPagina, 3);
        return w;
    }
    void linha(int i) { w->GrdItens->setCurrentCell(i, 0); }
    void escolhe(QComboBox* c, int codigo)
    {
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << c->objectName().toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void digita(QLineEdit* e, const QString& texto)
    {
        DigitaEm(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A signed-in user without the right of that screen, who is not identified by another.
    void semDireito(int tela)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'ANA', 'ANA')"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (900, 3, 56, 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (901, 3, ?, 1)"), {tela});
        b.dm->iCodLogado = 3;
    }

    TFrmImportarXML* w = nullptr;
};

} // namespace

TEST_F(ProdutosXml, TheNewProductsPanelReachesTheItemAndTheProductWritten)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'BOSCH')"));
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FILTROS')"));
    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (10, 'FILTROS DE ÓLEO', 1)"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (5, 'PRATELEIRA A')"));
    ASSERT_TRUE(abre());
    linha(0);
    ASSERT_TRUE(w->GrpNovoProduto->isVisible());
    EXPECT_FALSE(w->GrpCorrespondente->isVisible());
    EXPECT_TRUE(w->GrpCodigos->isVisible()); // items compared by the supplier's code
    EXPECT_FALSE(w->CmbSubgrupo->isVisible()); // no group yet
    EXPECT_LE(w->minimumSizeHint().height(), 700);
    EXPECT_LE(w->minimumSizeHint().width(), 1024);

    escolhe(w->CmbFabricante, 2);
    escolhe(w->CmbGrupo, 1);
    ASSERT_TRUE(w->CmbSubgrupo->isVisible());
    escolhe(w->CmbSubgrupo, 10);
    w->EdtAplicacao->setPlainText(s("GOL 1.0\nPALIO 1.4"));
    digita(w->EdtCodAut, s("lj-77"));
    digita(w->EdtCodFor, s("F-77"));
    emit w->CmbDestinacao->activated(w->CmbDestinacao->findData(s("INSUMO")));
    QuandoAbrir<TFrmLocEstq>([this](TFrmLocEstq* l) {
        l->GridLocal->selectRow(0);
        b.msg.respostas = {true};
        l->BtnUsar->click();
    });
    w->BtnLocal->click();
    EXPECT_EQ(w->EdtLocal->text(), s("PRATELEIRA A"));

    // A CFOP of entry that does not start with 1, 2 or 3 is refused with its notice and keeps
    // the item's CFOP; a short one only warns.
    const QString cfopAntes = staged("CM_CFOP_ENT_SPED", 0).toString();
    QApplication::setActiveWindow(w);
    DigitaEm(w->EdtCfopNovo, s("5102"));
    w->EdtCodOrg->setFocus(); // leaving it
    QCoreApplication::processEvents();
    EXPECT_EQ(ultima(), s("CFOP de Entrada inválido!"));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(w->focusWidget(), w->EdtCfopNovo); // the edit is not left
    EXPECT_EQ(staged("CM_CFOP_ENT_SPED", 0).toString(), cfopAntes);
    digita(w->EdtCfopNovo, s("140"));
    EXPECT_EQ(ultima(), s("O CFOP de Entrada deve conter 4 caracteres."));
    digita(w->EdtCfopNovo, s("1403"));

    // The other item keeps its own data.
    linha(1);
    EXPECT_EQ(w->EdtCodAut->text(), QString());
    EXPECT_EQ(w->CmbFabricante->currentData().toInt(), 0);
    linha(0);

    EXPECT_EQ(staged("CM_COD_FAB", 0).toInt(), 2);
    EXPECT_EQ(staged("CM_COD_GRP", 0).toInt(), 1);
    EXPECT_EQ(staged("CM_COD_SUB", 0).toInt(), 10);
    EXPECT_EQ(staged("CM_COD_LOC", 0).toInt(), 5);
    EXPECT_EQ(staged("CM_COD_AUT", 0).toString(), s("LJ-77"));
    EXPECT_EQ(staged("CM_DESTINACAO", 0).toString(), s("INSUMO"));
    EXPECT_EQ(staged("CM_CFOP_ENT_SPED", 0).toString(), s("1403"));
    EXPECT_EQ(staged("CM_APL_ICA", 0).toString(), s("GOL 1.0, PALIO 1.4"));

    QList<int> novos;
    QuandoAbrir<TFrmNovosProd>([&novos](TFrmNovosProd* n) {
        novos = n->Produtos();
        n->BtnConcluido->click();
    });
    w->BtnConcluir->click();
    ASSERT_EQ(ultima(), s("Importado com sucesso."));
    const int filtro = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_NUM_ITE_XML = 1")).toInt();
    ASSERT_TRUE(novos.contains(filtro));
    const QVariantMap p = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {filtro});
    EXPECT_EQ(p.value(s("CM_COD_FAB")).toInt(), 2);
    EXPECT_EQ(p.value(s("CM_COD_GRP")).toInt(), 1);
    EXPECT_EQ(p.value(s("CM_COD_SUB")).toInt(), 10);
    EXPECT_EQ(p.value(s("CM_COD_LOC")).toInt(), 5);
    EXPECT_EQ(p.value(s("CM_COD_AUT")).toString(), s("LJ-77"));
    EXPECT_EQ(p.value(s("CM_COD_FOR")).toString(), s("F-77"));
    EXPECT_EQ(p.value(s("CM_DESTINACAO")).toString(), s("INSUMO"));
    EXPECT_EQ(p.value(s("CM_APL_ICA")).toString(), s("GOL 1.0, PALIO 1.4"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = ? AND CM_DESCRICAO = 'GOL 1.0, PALIO 1.4'"),
                      {filtro})
                  .toInt(),
              1);
    EXPECT_EQ(b.Valor(s("SELECT CM_CFOP_ENT_SPED FROM TAB_ITE_NF WHERE CM_NUM_ITE_XML = 1")).toString(), s("1403"));
    // The second item, left as staged, has no maker and no location.
    const int pastilha = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_NUM_ITE_XML = 3")).toInt();
    EXPECT_TRUE(b.Valor(s("SELECT CM_COD_FAB FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {pastilha}).isNull());
    EXPECT_TRUE(b.Valor(s("SELECT CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {pastilha}).toInt() <= 0);
}

TEST_F(ProdutosXml, PriceEditsReachTheStagedItemAndThePreviewFollows)
{
    ASSERT_TRUE(abre());
    linha(0); // 10 filters, net 27,00 with the embedded freight: 2,70 each
    EXPECT_EQ(w->EdtValCmp->text(), s("2,70"));
    digita(w->EdtAcrCmp, s("10,00"));
    EXPECT_EQ(w->EdtValCust->text(), s("2,97"));
    digita(w->EdtValVnd, s("5,94"));
    EXPECT_NEAR(staged("CM_POR_LCR", 0).toDouble(), 100, 1e-9);
    EXPECT_EQ(std::llround(staged("CM_VAL_VND", 0).toDouble() * 100), 594);
    EXPECT_EQ(std::llround(staged("CM_VAL_CUST", 0).toDouble() * 100), 297);
    EXPECT_EQ(w->GrdItens->item(0, 11)->text(), s("2,70")); // the line's unit cost is the invoice's

    // Half a box of ten units: 5 units in stock, each at a tenth of the box's 50,00.
    linha(1);
    w->CmbUniEntr->setCurrentIndex(w->CmbUniEntr->findText(s("UN")));
    emit w->CmbUniEntr->activated(w->CmbUniEntr->currentIndex());
    digita(w->EdtQtdConv, s("10"));
    EXPECT_DOUBLE_EQ(staged("CM_QTD_ENTR", 1).toDouble(), 5);
    EXPECT_EQ(staged("CM_UNI_DAD_ENTR", 1).toString(), s("UN"));
    EXPECT_EQ(std::llround(staged("CM_VAL_CMP", 1).toDouble() * 100), 500);
    EXPECT_EQ(w->GrdItens->item(1, 3)->text(), s("5,00"));
    w->CmbFatConv->setCurrentIndex(1);
    emit w->CmbFatConv->activated(1); // divide: 0,5 box over 10 is 0,05
    EXPECT_DOUBLE_EQ(staged("CM_QTD_ENTR", 1).toDouble(), 0.05);
}

// A sale value typed for a new product is the product's, whatever the margin shown rounds to:
// 270,00 over a cost of 199,99 is a margin of 35,0067%, shown 35,01, which would give 270,01.
// Tabbing through the margin leaves it as it is.
TEST_F(ProdutosXml, ATypedSaleValueIsTheProductsAsTyped)
{
    ASSERT_TRUE(abre());
    linha(0);
    digita(w->EdtValCust, s("199,99"));
    digita(w->EdtValVnd, s("270,00"));
    EXPECT_EQ(w->EdtPorLcr->text(), s("35,01"));
    EXPECT_EQ(w->EdtValVnd->text(), s("270,00"));
    digita(w->EdtPorLcr, s("35,01"));
    EXPECT_EQ(w->EdtValVnd->text(), s("270,00"));
    EXPECT_EQ(std::llround(staged("CM_VAL_VND", 0).toDouble() * 100), 27000);
    // Another change of the item posts it again: the typed value stays.
    digita(w->EdtCodAut, s("LJ-270"));
    EXPECT_EQ(w->EdtValVnd->text(), s("270,00"));
    EXPECT_EQ(std::llround(staged("CM_VAL_VND", 0).toDouble() * 100), 27000);

    QuandoAbrir<TFrmNovosProd>([](TFrmNovosProd* n) { n->BtnConcluido->click(); });
    w->BtnConcluir->click();
    ASSERT_EQ(ultima(), s("Importado com sucesso."));
    const QVariantMap p = b.Linha(s("SELECT P.CM_VAL_VND, P.CM_VAL_VRJ, P.CM_VAL_CUST, P.CM_POR_LCR FROM TAB_CAD_PROD P JOIN "
                                    "TAB_ITE_NF I ON I.CM_COD_EST = P.CM_COD_EST WHERE I.CM_NUM_ITE_XML = 1"));
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_VND")).toDouble() * 100), 27000);
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_VRJ")).toDouble() * 100), 27000);
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_CUST")).toDouble() * 100), 19999);
    EXPECT_EQ(std::llround(p.value(s("CM_POR_LCR")).toDouble() * 100), 3501);

    // Saved again in the register, its stored margin of 35,01 does not reprice it.
    const int produto = b.Valor(s("SELECT CM_COD_EST FROM TAB_ITE_NF WHERE CM_NUM_ITE_XML = 1")).toInt();
    TFrmNovoCadProd cadastro(*b.dm);
    cadastro.setProperty("iCodAbre", produto);
    cadastro.show();
    QApplication::setActiveWindow(&cadastro);
    QCoreApplication::processEvents();
    auto* descricao = cadastro.findChild<QLineEdit*>(s("DbEdtDescricao"));
    ASSERT_TRUE(descricao);
    DigitaEm(descricao, s("FILTRO DE AR"));
    cadastro.BtnPost->click();
    ASSERT_TRUE(cadastro.Cadastro.Navegando()) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {produto}).toString(), s("FILTRO DE AR"));
    EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {produto}).toDouble() * 100),
              27000);
    EXPECT_EQ(cadastro.findChild<QLineEdit*>(s("Dbedtvalvnd"))->text(), s("270,00"));
}

// "!" beside a new product's code that a product of the register or another item already uses;
// with one, "Concluir" writes nothing.
TEST_F(ProdutosXml, TheSignsShowCodesAlreadyInUse)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_COD_AUT, CM_COD_BAR) "
            "VALUES (50, 'VELA', 'PC', 'AT', 'LJ-1', '7890000000017')"));
    ASSERT_TRUE(abre());
    struct Caso {
        const char* nome;
        int linha;
        QLineEdit* TFrmImportarXML::*edit;
        const char* codigo;
        bool aut, fab, bar; // signs of row 0 afterwards
    };
    const Caso casos[] = {
        {"a fresh store code", 0, &TFrmImportarXML::EdtCodAut, "LJ-2", false, false, false},
        {"a store code of the register", 0, &TFrmImportarXML::EdtCodAut, "LJ-1", true, false, false},
        {"a barcode of the register", 0, &TFrmImportarXML::EdtCodBar, "7890000000017", true, false, true},
        {"a maker's code of the other item", 1, &TFrmImportarXML::EdtCodFor, "F-9", true, false, true},
        {"the same maker's code on this item", 0, &TFrmImportarXML::EdtCodFor, "F-9", true, true, true},
        {"the store code changed back to a fresh one", 0, &TFrmImportarXML::EdtCodAut, "LJ-3", false, true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        linha(k.linha);
        digita(w->*k.edit, s(k.codigo));
        linha(0);
        EXPECT_EQ(w->LblSinalAut->isVisible(), k.aut);
        EXPECT_EQ(w->LblSinalFor->isVisible(), k.fab);
        EXPECT_EQ(w->LblSinalBar->isVisible(), k.bar);
    }
    linha(1);
    EXPECT_TRUE(w->LblSinalFor->isVisible()); // the other item's code is shared with this one
    EXPECT_FALSE(w->LblSinalBar->isVisible());

    w->BtnConcluir->click();
    EXPECT_TRUE(ultima().startsWith(s("Existem produtos marcados para serem cadastrados como: NOVOS - porém eles possuem "
                                      "códigos já utilizados em outros produtos do cadastro.")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD")).toInt(), 1);
}

TEST_F(ProdutosXml, TheLocationModeMenuSwitchesTheWholeProgram)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'"));
    ASSERT_TRUE(abre());
    linha(0);
    ASSERT_TRUE(w->EdtLocal->isVisible());
    struct Caso {
        const char* nome;
        QAction* TFrmImportarXML::*acao;
        bool resposta;
        const char* modo;
        const char* confirmacao; // empty: none
    };
    const Caso casos[] = {
        {"manual, answered No", &TFrmImportarXML::AlterarManual1, false, "AT", ""},
        {"manual", &TFrmImportarXML::AlterarManual1, true, "MA", "Configuração alterada com sucesso."},
        {"automatic", &TFrmImportarXML::AlterarAutomatica1, true, "AT", "Configuração alterada com sucesso!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        b.msg.respostas = {k.resposta};
        (w->*k.acao)->trigger();
        EXPECT_EQ(b.Valor(s("SELECT CM_TIP_LOCAL FROM TAB_CON_FIG")).toString().trimmed(), s(k.modo));
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().tipo, TTipoMensagem::Pergunta);
        if (*k.confirmacao) {
            EXPECT_EQ(ultima(), s(k.confirmacao));
            EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
        } else {
            EXPECT_EQ(b.msg.ditas.size(), 1);
        }
        const bool automatico = QString::fromLatin1(k.modo) == QLatin1String("AT");
        EXPECT_EQ(w->EdtLocal->isVisible(), automatico);
        EXPECT_EQ(w->EdtLocEst->isVisible(), !automatico);
    }

    // Manual: the location is a free text of the item.
    b.msg.respostas = {true};
    w->AlterarManual1->trigger();
    digita(w->EdtLocEst, s("CORREDOR 3"));
    EXPECT_EQ(staged("CM_LOC_EST", 0).toString(), s("CORREDOR 3"));

    // Without the right of screen 132 nothing is asked and nothing changes.
    semDireito(132);
    b.msg.ditas.clear();
    w->AlterarAutomatica1->trigger();
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_LOCAL FROM TAB_CON_FIG")).toString().trimmed(), s("MA"));
    for (const auto& d : std::as_const(b.msg.ditas))
        EXPECT_NE(d.tipo, TTipoMensagem::Pergunta);
}

// The eraser clears the location of this item alone.
TEST_F(ProdutosXml, TheEraserClearsOneItemsLocation)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (5, 'PRATELEIRA A')"));
    ASSERT_TRUE(abre());
    for (int i : {0, 1}) {
        linha(i);
        w->Produtos().UsaLocal(w->Logica().itens[i], 5);
    }
    linha(0);
    b.msg.respostas = {false};
    w->BtnLimpaLocal->click();
    EXPECT_EQ(staged("CM_COD_LOC", 0).toInt(), 5);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja apagar a LOCALIZAÇÃO selecionada para esse produto?"));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("PERGUNTA"));
    b.msg.respostas = {true};
    w->BtnLimpaLocal->click();
    EXPECT_TRUE(staged("CM_COD_LOC", 0).toInt() <= 0);
    EXPECT_EQ(w->EdtLocal->text(), QString());
    EXPECT_EQ(staged("CM_COD_LOC", 1).toInt(), 5);
}

// "Cadastrar novo produto com base no selecionado": the register opens on a new product filled
// from the item; once it is saved there, the item is linked to it.
TEST_F(ProdutosXml, TheRegisterOpenedFromTheItemLinksItOnceSaved)
{
    b.Sql(s("UPDATE TAB_CFG_IMP_XML SET CM_COD_PROD = 'CM_COD_AUT'"));
    b.Sql(s("INSERT INTO TAB_COD_IMP_XML (CM_COD_IMP_XML) VALUES ('CM_COD_AUT')"));
    ASSERT_TRUE(abre());
    linha(1); // PASTILHA DE FREIO, half a box at 50,00
    EXPECT_FALSE(w->GrpCodigos->isVisible()); // the XML code went to the store code
    ASSERT_TRUE(w->Logica().itens.at(1).bCadNovo);
    QString descricao, loja, estado;
    QuandoAbrir<TFrmNovoCadProd>([&](TFrmNovoCadProd* r) {
        descricao = r->Cadastro.Texto(s("CM_DES_PROD"));
        loja = r->Cadastro.Texto(s("CM_COD_AUT"));
        estado = r->Cadastro.Estado() == TCadProd::TEstado::Inserindo ? s("inserindo") : s("outro");
        r->BtnPost->click();
        r->accept();
    });
    w->CadastrarComBase1->trigger();
    EXPECT_EQ(estado, s("inserindo"));
    EXPECT_EQ(descricao, s("PASTILHA DE FREIO"));
    EXPECT_EQ(loja, s("PAST-77"));
    const QVariantMap p = b.Linha(s("SELECT CM_COD_EST, CM_VAL_CMP, CM_UNI_DAD FROM TAB_CAD_PROD WHERE CM_COD_AUT = 'PAST-77'"));
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(std::llround(p.value(s("CM_VAL_CMP")).toDouble() * 100), 5000);
    EXPECT_EQ(p.value(s("CM_UNI_DAD")).toString(), s("CX"));
    EXPECT_FALSE(w->Logica().itens.at(1).bCadNovo);
    EXPECT_EQ(w->Logica().itens.at(1).iCodEst, p.value(s("CM_COD_EST")).toInt());
    EXPECT_EQ(staged("CM_CAD_NOVO", 1).toString(), s("N"));
    linha(1);
    EXPECT_TRUE(w->GrpCorrespondente->isVisible());
    EXPECT_LE(w->minimumSizeHint().height(), 700);
    EXPECT_EQ(w->EdtCorrespondente->text(), s("PASTILHA DE FREIO"));
    EXPECT_FALSE(w->BtnSelCorrespond->isEnabled());
    // The linked item's CFOP of entry: refused with the correspondent box's own notice.
    digita(w->EdtCfopCor, s("5102"));
    EXPECT_EQ(ultima(), s("CFOP de Entrada inválido! O CFOP de entrada do SPED deve começar com 1, 2 ou 3."));
    digita(w->EdtCfopCor, s("2102"));
    EXPECT_EQ(staged("CM_CFOP_ENT_SPED", 1).toString(), s("2102"));
    // "Abrir cadastro" just opens the register; nothing else is linked.
    QuandoAbrir<TFrmNovoCadProd>([](TFrmNovoCadProd* r) { r->reject(); });
    w->AbrirCadastro1->trigger();
    EXPECT_TRUE(w->Logica().itens.at(0).bCadNovo);
}

TEST_F(ProdutosXml, InstrucoesTellsWhenNoPageCanBeOpened)
{
    w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(w);
    const QList<QAction*> acoes = w->PopInstrucoes->actions();
    ASSERT_EQ(acoes.size(), 3);
    const char* const avisos[] = {"Não foi possível abrir o manual passo-a-passo.", "Não foi possível abrir o manual passo-a-passo.",
                                  "Não foi possível abrir o browser(navegador) para assistir a video aula."};
    for (int i = 0; i < 3; ++i) {
        acoes.at(i)->trigger();
        EXPECT_EQ(ultima(), s(avisos[i])) << i;
    }
}
