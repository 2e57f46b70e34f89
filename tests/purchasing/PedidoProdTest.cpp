// Purchase orders: the default purchase unit, the lists handed between windows, the product
// inclusion (new items, repeated products), an item's post (any quantity above 0, the unit
// upper-cased, the totals to the cent), the editor's closing checks and status date, and the
// editor window itself making and cancelling a stock order.
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "purchasing/FrmNovoPedidoProd.h"
#include "purchasing/IncluiProdPedido.h"
#include "purchasing/PedidoProd.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PedidoProdTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void produto(int cod, const char* des, const char* uni, double valCmp, const char* codFor = "F-1")
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_COD_FOR, CM_ENT_EST, "
                "CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (?, ?, ?, 'AT', ?, ?, 0, 0, 0, 0, 0)"),
              {cod, s(des), s(uni), valCmp, s(codFor)});
    }
    void conversao(int cod, int est, const char* uni, const char* fat, double qtd)
    {
        b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (?, ?, ?, ?, ?)"),
              {cod, est, s(uni), s(fat), qtd});
    }
    qint64 centavos(const QString& sql, const QVariantList& v) { return std::llround(b.Valor(sql, v).toDouble() * 100); }
    qint64 totalPedido(int ped) { return centavos(s("SELECT CM_TOT_PED FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped}); }
};

TEST_F(PedidoProdTeste, DefaultUnitIsTheSingleConversionOrTheProductsOwnOrNone)
{
    produto(1, "OLEO", "LT", 10);
    produto(2, "FILTRO", "UN", 10);
    produto(3, "PASTILHA", "JG", 10);
    conversao(1, 1, "CX", "M", 12);
    conversao(2, 3, "CX", "M", 10);
    conversao(3, 3, "PC", "M", 1);
    EXPECT_EQ(PedidoProd::UnidadePadrao(b.dm->DBAUTO(), 1), s("CX"));
    EXPECT_EQ(PedidoProd::UnidadePadrao(b.dm->DBAUTO(), 2), s("UN"));
    EXPECT_EQ(PedidoProd::UnidadePadrao(b.dm->DBAUTO(), 3), QString());
}

TEST(PedidoProdListas, ListsReadAndWriteAsTheWindowsHandThemOver)
{
    EXPECT_EQ(PedidoProd::LeListaInclusao(s("-1;812;;95;x;0;")), (QList<int>{812, 95}));
    EXPECT_EQ(PedidoProd::LeListaInclusao(s("77;")), (QList<int>{77}));
    const QList<PedidoProd::TProdutoLista> g = PedidoProd::LeListaGeracao(s("-1:0;812:2,00;95:1,50;13:abc;0:4"));
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].iCodEst, 812);
    EXPECT_DOUBLE_EQ(g[0].dQtd, 2);
    EXPECT_DOUBLE_EQ(g[1].dQtd, 1.5);
    EXPECT_DOUBLE_EQ(g[2].dQtd, 1); // a quantity that does not read
    EXPECT_EQ(PedidoProd::MontaListaGeracao({{812, 2}, {95, 1.5}}), s("-1:0;812:2,00;95:1,50"));
    EXPECT_EQ(PedidoProd::MontaListaGeracao({}), PedidoProd::ListaVazia());
}

TEST(PedidoProdCambio, GearboxWordsAndAnUnknownCode)
{
    const QList<QPair<const char*, const char*>> casos = {{"MAN", "MANUAL"},   {"AUT", "AUTOMATICO"}, {"TIP", "TIPTRONIC"},
                                                          {"CVT", "CVT"},      {"DUA", "DUALOGIC"},   {"IMO", "I-MOTION"},
                                                          {"ESY", "EASYTRONIC"}, {"XYZ", ""},         {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(PedidoProd::Cambio(s(c.first)), s(c.second)) << c.first;
}

TEST_F(PedidoProdTeste, InclusionAddsNewItemsAndGrowsARepeatedOneOnlyWhenAskedWithAQuantity)
{
    produto(1, "OLEO", "LT", 10.05);
    produto(2, "FILTRO", "UN", 3.33);
    conversao(1, 1, "CX", "M", 12);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    EXPECT_EQ(PedidoProd::IncluirNoPedido(*b.dm, ped, s("-1;1;2;999;"), -1), 2);
    EXPECT_EQ(totalPedido(ped), 1005 + 333);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 1"), {ped});
    EXPECT_EQ(l.value(s("CM_UNI_DAD_ENTR")).toString().trimmed(), s("CX"));
    EXPECT_EQ(l.value(s("CM_COD_PEC")).toString().trimmed(), s("F-1"));
    EXPECT_DOUBLE_EQ(l.value(s("CM_QTD_ORG")).toDouble(), 0);

    // The marked-products buttons leave a product already there alone, and ask nothing.
    EXPECT_EQ(PedidoProd::IncluirNoPedido(*b.dm, ped, s("-1;1;"), -1), 0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // A double click with 2 asks; Yes adds 2 to both quantities.
    b.msg.respostas = {true};
    EXPECT_EQ(PedidoProd::IncluirNoPedido(*b.dm, ped, s("1;"), 2), 1);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Esse produto já existe no pedido.\rDeseja aumentar a quantidade no pedido?"));
    const QVariantMap m = b.Linha(s("SELECT CM_QTD_PEC, CM_QTD_ENTR, CM_VAL_TOT FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 1"), {ped});
    EXPECT_DOUBLE_EQ(m.value(s("CM_QTD_PEC")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(m.value(s("CM_QTD_ENTR")).toDouble(), 3);
    EXPECT_EQ(std::llround(m.value(s("CM_VAL_TOT")).toDouble() * 100), 3015);
    EXPECT_EQ(totalPedido(ped), 3015 + 333);
}

// Answers Yes and notes whether a unit of work was open on the module's connection at the question.
class TMensagensSemTransacaoPedido : public TMensagensRoteiro {
public:
    TDMPrincipal* dm = nullptr;
    QList<bool> abertas;
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        abertas << (dm && TUnitOfWork::Aberta(dm->DBAUTO()));
        TMensagensRoteiro::Pergunta(texto, titulo);
        return true;
    }
};

TEST_F(PedidoProdTeste, InclusionAsksBeforeItWritesAndAProductTwiceInTheListIsAskedAbout)
{
    produto(1, "OLEO", "LT", 10.05);
    produto(2, "FILTRO", "UN", 3.33);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    ASSERT_EQ(PedidoProd::IncluirNoPedido(*b.dm, ped, s("1;"), 1), 1);

    // Another module of the same installation, whose questions see whether a write is pending.
    TMensagensSemTransacaoPedido msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas);
    msg.dm = &dm;
    // 1 is on the order; 2 comes new, then again in the same list.
    EXPECT_EQ(PedidoProd::IncluirNoPedido(dm, ped, s("1;2;2;"), 2), 3);
    EXPECT_EQ(msg.abertas, (QList<bool>{false, false}));
    EXPECT_FALSE(TUnitOfWork::Aberta(dm.DBAUTO()));
    const QVariantMap um = b.Linha(s("SELECT CM_QTD_ENTR, CM_VAL_TOT FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 1"), {ped});
    EXPECT_DOUBLE_EQ(um.value(s("CM_QTD_ENTR")).toDouble(), 3);
    EXPECT_EQ(std::llround(um.value(s("CM_VAL_TOT")).toDouble() * 100), 3015);
    const QVariantMap dois = b.Linha(s("SELECT CM_QTD_ENTR, CM_VAL_TOT, CM_UNI_DAD FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 2"), {ped});
    EXPECT_DOUBLE_EQ(dois.value(s("CM_QTD_ENTR")).toDouble(), 4);
    EXPECT_EQ(std::llround(dois.value(s("CM_VAL_TOT")).toDouble() * 100), 1332);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {ped}).toInt(), 2);
    EXPECT_EQ(totalPedido(ped), 3015 + 1332);
}

TEST_F(PedidoProdTeste, ItemPostTakesAnyQuantityAboveZeroAndUpperCasesTheUnit)
{
    produto(1, "OLEO", "LT", 10);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    PedidoProd::IncluirNoPedido(*b.dm, ped, s("1;"), 1);
    const int ite = b.Valor(s("SELECT CM_COD_ITE_PED FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {ped}).toInt();
    struct Caso {
        double qtd;
        bool aceito;
        qint64 total;
    };
    // 0,5 and 0,3 kg are quantities; 0 and below are refused, leaving the last good post.
    for (const Caso& c : {Caso{0.5, true, 1253}, Caso{0, false, 1253}, Caso{-1, false, 1253}, Caso{0.3, true, 752}, Caso{3, true, 7515}}) {
        b.msg.ditas.clear();
        PedidoProd::TEdicaoItem e{ite, c.qtd, s(" un "), TCentavos::DeCentavos(2505)};
        EXPECT_EQ(PedidoProd::GravaItem(*b.dm, e), c.aceito) << c.qtd;
        EXPECT_EQ(b.msg.ditas.size(), c.aceito ? 0 : 1);
        if (!c.aceito)
            EXPECT_EQ(b.msg.ditas[0].texto, s("A Quantidade deve ser maior que zero."));
        EXPECT_EQ(centavos(s("SELECT CM_VAL_TOT FROM TAB_ITE_PED WHERE CM_COD_ITE_PED = ?"), {ite}), c.total) << c.qtd;
        EXPECT_EQ(totalPedido(ped), c.total);
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_UNI_DAD_ENTR FROM TAB_ITE_PED WHERE CM_COD_ITE_PED = ?"), {ite}).toString(), s("UN"));
    PedidoProd::RemoveItem(*b.dm, ite);
    EXPECT_EQ(totalPedido(ped), 0);
}

TEST_F(PedidoProdTeste, ClosingNeedsASupplierAndATwoLetterUnitOnEveryItem)
{
    produto(1, "OLEO", "LT", 10);
    produto(2, "FILTRO", "U", 10);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    PedidoProd::IncluirNoPedido(*b.dm, ped, s("-1;1;2;"), -1);
    PedidoProd::TFalhaConclusao f = PedidoProd::ConfereConclusao(*b.dm, ped);
    EXPECT_EQ(f.sMensagem, s("Necessário selecionar um FORNECEDOR."));
    EXPECT_TRUE(f.bFornecedor);
    PedidoProd::TCabecalho c = PedidoProd::LeCabecalho(*b.dm, ped);
    c.iCodFor = 7;
    c.sForNec = s("AUTOPEÇAS SUL");
    PedidoProd::GravaCabecalho(*b.dm, c, c.sSituacao);
    f = PedidoProd::ConfereConclusao(*b.dm, ped);
    EXPECT_EQ(f.sMensagem, s("Necessário preencher a unidade de todos os produtos do pedido com no mínimo 2 caracteres."));
    b.Sql(s("UPDATE TAB_ITE_PED SET CM_UNI_DAD_ENTR = 'UN' WHERE CM_COD_PED = ?"), {ped});
    EXPECT_TRUE(PedidoProd::ConfereConclusao(*b.dm, ped).sMensagem.isEmpty());
}

// An order another station deleted or turned into an entry while the editor had it open: each
// change the editor makes is refused with the reason, no line is left without its order, and
// "Concluir" lets the editor close instead of asking for a supplier for an order that is gone.
TEST_F(PedidoProdTeste, AnOrderGoneAtAnotherStationTakesNoChangeAndLetsTheEditorClose)
{
    produto(1, "OLEO", "LT", 10);
    produto(2, "FILTRO", "UN", 10);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    PedidoProd::IncluirNoPedido(*b.dm, ped, s("1;"), 1);
    const int ite = b.Valor(s("SELECT CM_COD_ITE_PED FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {ped}).toInt();
    PedidoProd::TCabecalho c = PedidoProd::LeCabecalho(*b.dm, ped);
    PedidoProd::Exclui(*b.dm, ped); // the other station
    const QString kFoi = s("Esse pedido foi apagado ou efetivado em outra estação; a alteração não foi gravada.");
    auto recusa = [&](const char* nome, const std::function<void()>& f, const QString& texto) {
        try {
            f();
            ADD_FAILURE() << nome << ": taken";
        } catch (const TErroBanco& erro) {
            EXPECT_EQ(erro.Mensagem(), texto) << nome;
        }
    };
    recusa("inclusion", [&] { PedidoProd::IncluirNoPedido(*b.dm, ped, s("-1;2;"), -1); }, kFoi);
    recusa("item", [&] { PedidoProd::GravaItem(*b.dm, PedidoProd::TEdicaoItem{ite, 2, s("UN"), TCentavos::DeCentavos(1000)}); },
           s("Esse produto saiu do pedido em outra estação (o pedido pode ter sido apagado ou efetivado); a alteração não foi "
             "gravada."));
    c.iCodFor = 7;
    c.sForNec = s("AUTOPEÇAS SUL");
    recusa("header", [&] { PedidoProd::GravaCabecalho(*b.dm, c, c.sSituacao); }, kFoi);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED")).toInt(), 0);
    const PedidoProd::TFalhaConclusao f = PedidoProd::ConfereConclusao(*b.dm, ped);
    EXPECT_EQ(f.sMensagem, s("Esse pedido foi apagado ou efetivado em outra estação."));
    EXPECT_FALSE(f.bFornecedor);
    EXPECT_TRUE(f.bApagado);
}

TEST_F(PedidoProdTeste, AStatusChangeInTheEditorDatesIt)
{
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    const QDate antiga(2020, 1, 2);
    b.Sql(s("UPDATE TAB_CAD_PED SET CM_DAT_SITU = ? WHERE CM_COD_PED = ?"), {antiga, ped});
    PedidoProd::TCabecalho c = PedidoProd::LeCabecalho(*b.dm, ped);
    c.sNrPed = s("A-1");
    PedidoProd::GravaCabecalho(*b.dm, c, c.sSituacao);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_SITU FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped}).toDate(), antiga);
    const QString antes = c.sSituacao;
    c.sSituacao = Codigo(TStatusPedido::Enviado);
    PedidoProd::GravaCabecalho(*b.dm, c, antes);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_SITU FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped}).toDate(), b.dm->DataServidor());
    EXPECT_EQ(b.Valor(s("SELECT CM_SIT_CAO FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped}).toString(), s("ENVIADO"));
}

TEST_F(PedidoProdTeste, TheInclusionSearchFiltersByStockTextGroupAndSupplier)
{
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'PASTILHAS', 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (4, 'DISTRIBUIDORA')"));
    struct Prod {
        int cod;
        const char* des;
        double est, min;
        const char* sta;
        int grp, sub;
    };
    for (const Prod& p : {Prod{1, "PASTILHA 50%", 5, 10, "AT", 1, 1}, Prod{2, "DISCO", 0, 0, "AT", 1, 0}, Prod{3, "OLEO", 20, 0, "AT", 0, 0},
                          Prod{4, "PASTILHA VELHA", 2, 0, "IN", 1, 1}}) {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_QTD_EST, CM_QTD_DSP, CM_MIN_EST, CM_COD_GRP, "
                "CM_COD_SUB) VALUES (?, ?, 'UN', ?, ?, ?, ?, ?, ?)"),
              {p.cod, s(p.des), s(p.sta), p.est, p.est, p.min, p.grp > 0 ? QVariant(p.grp) : QVariant(QMetaType(QMetaType::Int)),
               p.sub > 0 ? QVariant(p.sub) : QVariant(QMetaType(QMetaType::Int))});
    }
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 3, 4, 'X')"));
    auto codigos = [&](const TFiltroInclusao& f) {
        QList<int> r;
        for (const QVariantMap& l : IncluiProdPedido::Consulta(*b.dm, f))
            r << l.value(s("CM_COD_EST")).toInt();
        std::sort(r.begin(), r.end());
        return r;
    };
    TFiltroInclusao f;
    EXPECT_EQ(codigos(f), (QList<int>{1, 2, 3}));
    f.bInativos = true;
    EXPECT_EQ(codigos(f), (QList<int>{1, 2, 3, 4}));
    f.bInativos = false;
    f.estoque = TFiltroInclusao::TEstoque::Acabando;
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f.estoque = TFiltroInclusao::TEstoque::EmFalta;
    EXPECT_EQ(codigos(f), (QList<int>{2}));
    f.estoque = TFiltroInclusao::TEstoque::Todos;
    f.sPesquisa = s("PAST");
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f.sPesquisa = s("50%");
    f.bTem = true; // "Tem": the typed "%" is the character
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f.sPesquisa.clear();
    f.iCodGrp = 1;
    EXPECT_EQ(codigos(f), (QList<int>{1, 2}));
    f.iCodSub = 1;
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f = TFiltroInclusao();
    f.iCodFor = 4;
    EXPECT_EQ(codigos(f), (QList<int>{3}));
    f = TFiltroInclusao();
    f.bSoComMinimo = true;
    EXPECT_EQ(codigos(f), (QList<int>{1}));
}

// The editor's item grid shows each product's purchase units beside the unit typed, as the
// generation window does: the unit of a line is chosen from them.
TEST_F(PedidoProdTeste, TheEditorShowsEachProductsPurchaseUnits)
{
    produto(1, "FILTRO DE OLEO", "UN", 10.0);
    produto(2, "OLEO 5W30", "LT", 30.0);
    produto(3, "ARRUELA", "UN", 0.5);
    conversao(1, 1, "CX", "M", 12);
    conversao(2, 1, "PC", "D", 2);
    conversao(3, 2, "GL", "M", 5);
    const int ped = PedidoProd::NovoPedidoEstoque(*b.dm);
    {
        TUnitOfWork u(b.dm->DBAUTO());
        for (int est : {1, 2, 3}) {
            PedidoProd::TNovoItem i;
            i.iCodPed = ped;
            i.iCodEst = est;
            i.vDesIte = s("ITEM %1").arg(est);
            i.iValUni = TCentavos::DeReais(1);
            i.sUniDadEntr = s("UN");
            PedidoProd::InsereItem(*b.dm, i);
        }
        u.Confirma();
    }
    std::unique_ptr<QDialog> janela;
    auto* f = MostraJanela<TFrmNovoPedidoProd>(janela, s("TFrmNovoPedidoProd"), *b.dm, nullptr, {{"iCodPedido", ped}});
    ASSERT_NE(f, nullptr);
    int col = -1;
    for (int c = 0; c < f->GridItens->columnCount(); ++c)
        if (f->GridItens->horizontalHeaderItem(c) && f->GridItens->horizontalHeaderItem(c)->text() == s("Unidades"))
            col = c;
    ASSERT_GE(col, 0);
    ASSERT_EQ(f->GridItens->rowCount(), 3);
    QStringList vistas;
    for (int r = 0; r < 3; ++r) {
        vistas << f->GridItens->item(r, col)->text();
        EXPECT_FALSE(f->GridItens->item(r, col)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(vistas, (QStringList{s("CX: 1 para 12; PC: 2 para 1"), s("GL: 1 para 5"), QString()}));
    // The columns typed in still write the line.
    f->GridItens->item(1, 0)->setText(s("3"));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ENTR FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 2"), {ped}).toDouble(), 3.0);
    f->done(QDialog::Rejected);
}

TEST_F(PedidoProdTeste, EditorMakesAStockOrderThatClosesOnlyWithASupplierOrIsCancelled)
{
    // The supplier picker as the editor sees it: it keeps its choice and closes with OK.
    const Janelas::TRegistro picker(s("TFrmSelFornec"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d] {
            d->setProperty("escolha", QVariant::fromValue(TFornecedorEscolhido{7, s("AUTOPEÇAS SUL")}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> janela;
    auto* f = MostraJanela<TFrmNovoPedidoProd>(janela, s("TFrmNovoPedidoProd"), *b.dm, nullptr, {{"iCodPedido", -1}});
    ASSERT_NE(f, nullptr);
    const int ped = f->iCodPedido;
    ASSERT_GT(ped, 0);
    QVariantMap l = b.Linha(s("SELECT * FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped});
    EXPECT_EQ(l.value(s("CM_ORI_GEM")).toString(), s("ESTOQUE"));
    EXPECT_EQ(l.value(s("CM_SIT_CAO")).toString(), s("CRIADO"));
    EXPECT_EQ(l.value(s("CM_COD_FOR")).toInt(), -1);
    EXPECT_FALSE(f->BtnCancel->isHidden());
    // Without a supplier "Concluir" tells, opens the picker and stays.
    f->cxButton8->click();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Necessário selecionar um FORNECEDOR."));
    EXPECT_EQ(f->EdtFornec->text(), s("AUTOPEÇAS SUL"));
    f->cxButton8->click();
    EXPECT_FALSE(f->isVisible());
    l = b.Linha(s("SELECT CM_COD_FOR, CM_FOR_NEC FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped});
    EXPECT_EQ(l.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_EQ(l.value(s("CM_FOR_NEC")).toString(), s("AUTOPEÇAS SUL"));

    // A second new order cancelled is gone.
    auto* g = MostraJanela<TFrmNovoPedidoProd>(janela, s("TFrmNovoPedidoProd"), *b.dm, nullptr, {{"iCodPedido", -1}});
    ASSERT_NE(g, nullptr);
    const int ped2 = g->iCodPedido;
    EXPECT_NE(ped2, ped);
    b.msg.respostas = {true};
    g->BtnCancel->click();
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {ped2}).toInt(), 0);
}

} // namespace
