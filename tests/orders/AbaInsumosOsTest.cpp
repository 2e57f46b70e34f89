// The tab "Insumos" of the order window driven offscreen over an order opened on a real
// database: the automatic consumables of a service line shown, the search box, a quantity typed
// in its cell (and the product's stock that follows it), typed rows refused, the free consumable
// through its description dialog, the grid's menu, the read-only cells without the rights, the
// blocked order's question, F11 and the total.
#include "orders/AbaInsumosOs.h"
#include "orders/FrmInfoDescProd.h"
#include "orders/InsumosOs.h"
#include "orders/Os.h"
#include "orders/SvcOs.h"
#include "LinhasOsTeste.h"
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <QMenu>

namespace {

class AbaInsumos : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};
    std::unique_ptr<TAbaInsumosOs> aba;

    void SetUp() override
    {
        produto(1, "OLEO 5W30", "LT", 25, 10);
        produto(2, "ESTOPA BRANCA", "KG", 4, 20);
        produto(3, "ESTOPA COLORIDA", "KG", 3, 50);
        // The oil change lays out one litre of oil and a loose rag per service.
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS) "
                "VALUES (12, 'TRO', 'TROCA DE OLEO', 'N', 35, 'AT')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (1, 12, 1, 1, 'LT', '', '')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (2, 12, 2, -1, 'UN', 'EST', 'PANO')"));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'CUSTO', CM_CMP_BUS = 'LOJA', CM_VND_BAL_PROD_DISP = 'N'"));
        LinhasOsTeste::OsAberta(b, 1, 501);
        ASSERT_TRUE(os.Abre(1));
        TSvcOs sv(*b.dm, os);
        ASSERT_TRUE(sv.AddSvLista({LinhasOsTeste::Escolhido(12, "1", 35)}, false));
    }

    void produto(int cod, const char* descr, const char* unid, double custo, double disponivel)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_CMP, CM_VAL_CUST, "
                "CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_DESTINACAO, CM_STA_TUS) VALUES (%1, '%2', '%3', 'L%1', 'F%1', 1, %4, %5, %5, 0, "
                "'INSUMO', 'AT')")
                  .arg(cod)
                  .arg(s(descr), s(unid))
                  .arg(custo, 0, 'f', 2)
                  .arg(disponivel, 0, 'f', 2));
    }

    // The tab made now (the rights are read as it is made), shown and loaded.
    TAbaInsumosOs& Cria()
    {
        aba = std::make_unique<TAbaInsumosOs>(*b.dm, os);
        aba->resize(900, 500);
        aba->show();
        aba->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(aba.get()));
        aba->Recarrega();
        return *aba;
    }
    template <class T>
    T* Acha(const char* nome)
    {
        return AchaControle<T>(aba.get(), nome);
    }
    QTableView* grade() { return Acha<QTableView>("dbGridInsumos"); }
    // The grid as the user reads it: each row's cells joined by "|".
    QStringList mostrado()
    {
        QAbstractItemModel* m = grade()->model();
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < m->columnCount(); ++j)
                c << m->index(i, j).data().toString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    int linhaDe(const char* descricao)
    {
        QAbstractItemModel* m = grade()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 3).data().toString() == s(descricao))
                return i;
        return -1;
    }
    void pesquisa(const QString& texto)
    {
        auto* e = Acha<QLineEdit>("EdtPesqInsumo");
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The first key opens the cell's editor, the rest go to it.
    void digitaNaCelula(const QString& texto)
    {
        QTest::keyClicks(grade(), texto.left(1));
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    }
    QString total() { return Acha<QLabel>("LblValTotInsumos")->text(); }
    bool disse(const QString& texto) const { return LinhasOsTeste::Disse(b.msg, texto); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    QVariant valor(const QString& sql) { return b.Valor(sql); }
    // A user who lacks the screens given (every other right he holds).
    void semDireitos(std::initializer_list<int> telas)
    {
        int chave = 0;
        for (int t : telas)
            b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, 7, %2, 1)").arg(++chave).arg(t));
        b.dm->iCodLogado = 7;
    }
};

TEST_F(AbaInsumos, MostraOsAutomaticosDoServicoEOTotal)
{
    Cria();
    EXPECT_EQ(Acha<QLineEdit>("EdtPesqInsumo")->text(), s("QTDE * CODIGO"));
    QStringList titulos;
    for (int j = 0; j < grade()->model()->columnCount(); ++j)
        titulos << grade()->model()->headerData(j, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{s("Qtde."), s("Unid."), s("Código"), s("Descrição"), s("Valor Unit."), s("Total")}));
    EXPECT_EQ(mostrado(), (QStringList{s("1,00|LT|L1|OLEO 5W30|25,00|25,00"), s("2,00|UN|EST|PANO|0,00|0,00")}));
    EXPECT_EQ(Acha<QLabel>("LblTotInsumos")->text(), s("Total Insumos:"));
    EXPECT_EQ(total(), s("25,00"));

    // Another order without consumables, then none at all: the grid follows the record.
    LinhasOsTeste::OsAberta(b, 2, 502);
    ASSERT_TRUE(os.Abre(2));
    aba->Recarrega();
    EXPECT_TRUE(mostrado().isEmpty());
    EXPECT_EQ(total(), s("0,00"));
    ASSERT_FALSE(os.Abre(99));
    aba->Recarrega();
    EXPECT_TRUE(mostrado().isEmpty());
}

TEST_F(AbaInsumos, PesquisaComQuantidadeIncluiLinhaManual)
{
    Cria();
    QSignalSpy alterou(aba.get(), &TAbaInsumosOs::alterou);
    pesquisa(s("2 * l3"));
    EXPECT_EQ(mostrado().last(), s("2,00|KG|L3|ESTOPA COLORIDA|3,00|6,00"));
    EXPECT_EQ(total(), s("31,00"));
    EXPECT_EQ(alterou.count(), 1);
    EXPECT_EQ(valor(s("SELECT CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_EST = 3")).toString().trimmed(), s("MANUAL"));

    // The same product again grows its row; a "*" without a quantity adds nothing.
    pesquisa(s("L3"));
    EXPECT_EQ(mostrado().size(), 3);
    EXPECT_EQ(mostrado().last(), s("3,00|KG|L3|ESTOPA COLORIDA|3,00|9,00"));
    pesquisa(s("*L3"));
    EXPECT_EQ(ultima(), s("Ao usar o \"*\" você deverá digitar antes uma quantidade."));
    EXPECT_EQ(mostrado().size(), 3);
}

// Several matches open the finder in inclusion and list mode over the tab's window; its picks
// are added. F11 opens the same finder directly.
TEST_F(AbaInsumos, VariosAchadosEF11AbremOBuscadorEmModoLista)
{
    Cria();
    QVariantMap vistas;
    int abertas = 0;
    Janelas::TRegistro buscador(QStringLiteral("TFrmPesqInsumo"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [&, d] {
            ++abertas;
            vistas.insert(s("bInclusao"), d->property("bInclusao"));
            vistas.insert(s("bLista"), d->property("bLista"));
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("4")}}));
            d->accept();
        });
        return d;
    });
    pesquisa(s("ESTOPA"));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(vistas.value(s("bInclusao")), QVariant(true));
    EXPECT_EQ(vistas.value(s("bLista")), QVariant(true));
    EXPECT_EQ(mostrado().last(), s("4,00|KG|L2|ESTOPA BRANCA|4,00|16,00"));

    aba->PesquisaGeral();
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(mostrado().last(), s("8,00|KG|L2|ESTOPA BRANCA|4,00|32,00"));

    // A closed order opens nothing and sends the focus to the order number.
    QSignalSpy numero(aba.get(), &TAbaInsumosOs::pedeFocoNumero);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    aba->PesquisaGeral();
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(numero.count(), 1);
}

TEST_F(AbaInsumos, QuantidadeDigitadaNaCelulaPostaEMoveOEstoque)
{
    Cria();
    pesquisa(s("2*L3"));
    const double antes = valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 3")).toDouble();
    const int linha = linhaDe("ESTOPA COLORIDA");
    ASSERT_GE(linha, 0);
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(linha, 0));
    digitaNaCelula(s("5,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // Enter posts the cell through a queued call
    EXPECT_EQ(mostrado().at(linha), s("5,50|KG|L3|ESTOPA COLORIDA|3,00|16,50"));
    EXPECT_EQ(valor(s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_EST = 3")).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 3")).toDouble(), antes - 3.5);
    EXPECT_EQ(total(), s("41,50"));

    // The unit value of the automatic oil, typed and left with the tab: posted, and the user told
    // that the service will lay it out again.
    const int oleo = linhaDe("OLEO 5W30");
    grade()->setCurrentIndex(grade()->model()->index(oleo, 4));
    digitaNaCelula(s("30"));
    ASSERT_TRUE(aba->SaiDaGrade());
    EXPECT_TRUE(ultima().startsWith(s("Você alterou um insumo adicionado automaticamente.")));
    EXPECT_EQ(mostrado().at(oleo), s("1,00|LT|L1|OLEO 5W30|30,00|30,00"));

    // An emptied cell keeps its value; a row another station removed is not posted, the cell
    // is not taken as kept, and the grid shows the stored rows again.
    grade()->setCurrentIndex(grade()->model()->index(linha, 0));
    QTest::keyClick(grade(), Qt::Key_F2);
    ASSERT_NE(grade()->indexWidget(grade()->currentIndex()), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // its text was selected
    EXPECT_FALSE(aba->SaiDaGrade());
    EXPECT_EQ(valor(s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_EST = 3")).toDouble(), 5.5);
    b.Sql(s("DELETE FROM TAB_INSUMO_OS WHERE CM_COD_EST = 3"));
    grade()->setCurrentIndex(grade()->model()->index(linha, 0));
    digitaNaCelula(s("8"));
    EXPECT_FALSE(aba->SaiDaGrade());
    QCoreApplication::processEvents();
    EXPECT_EQ(linhaDe("ESTOPA COLORIDA"), -1);
    EXPECT_EQ(total(), s("30,00"));

    // A closed order, and one in correction, give their notices and open no cell.
    for (const char* status : {"CAIXA", "CORRIGINDO"}) {
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = '%1' WHERE CM_COD_OS = 1").arg(s(status)));
        ASSERT_TRUE(os.Abre(1));
        b.msg.ditas.clear();
        grade()->setCurrentIndex(grade()->model()->index(oleo, 0));
        QTest::keyClicks(grade(), s("9"));
        EXPECT_EQ(grade()->indexWidget(grade()->currentIndex()), nullptr) << status; // no cell editor
        EXPECT_EQ(b.msg.ditas.size(), 1) << status;
        EXPECT_EQ(valor(s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_EST = 1")).toDouble(), 1.0);
    }
    EXPECT_TRUE(ultima().startsWith(s("A função CORRIGIR permite alterar")));
}

TEST_F(AbaInsumos, LinhaDigitadaNaGradeERecusada)
{
    const QString aviso = s("Utilize o campo: PESQUISAR - para incluir insumos na OS.");
    Cria();
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(grade()->model()->rowCount() - 1, 0));
    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Insert}) {
        b.msg.ditas.clear();
        QTest::keyClick(grade(), tecla);
        EXPECT_EQ(ultima(), aviso) << tecla;
        EXPECT_EQ(grade()->model()->rowCount(), 2);
    }
    // Down from the first row only moves.
    b.msg.ditas.clear();
    grade()->setCurrentIndex(grade()->model()->index(0, 0));
    QTest::keyClick(grade(), Qt::Key_Down);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(grade()->currentIndex().row(), 1);

    // A double click on an empty list.
    LinhasOsTeste::OsAberta(b, 2, 502);
    ASSERT_TRUE(os.Abre(2));
    aba->Recarrega();
    QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(ultima(), aviso);
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_OS = 2")).toInt(), 0);
}

// The description dialog, typed as the user would, then the quantity and value prompts.
TEST_F(AbaInsumos, InsumoAvulsoPeloDialogoDeDescricao)
{
    Cria();
    const auto responde = [&](const QString& texto, bool ok) {
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<TfrmInfoDescProd*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), s("INFORME A DESCRIÇÃO DO PRODUTO"));
            d->EdtDescricao->insert(texto);
            if (ok)
                QTest::keyClick(d->EdtDescricao, Qt::Key_Return);
            else
                d->BtnCancelar->click();
        });
    };
    responde(s("óleo especial"), false);
    Acha<QPushButton>("btnIncluiInsumoAvulso")->click();
    EXPECT_EQ(mostrado().size(), 2);

    responde(s("óleo, especial"), true);
    b.msg.quantidades = {s("1,5")};
    b.msg.valores = {10};
    Acha<QPushButton>("btnIncluiInsumoAvulso")->click();
    ASSERT_EQ(mostrado().size(), 3);
    EXPECT_EQ(mostrado().last(), s("1,50|UN||OLEO ESPECIAL|10,00|15,00"));
    EXPECT_EQ(total(), s("40,00"));
    EXPECT_EQ(valor(s("SELECT CM_COD_EST FROM TAB_INSUMO_OS WHERE CM_DESCRICAO = 'OLEO ESPECIAL'")).toInt(), -1);
}

TEST_F(AbaInsumos, MenuDaGrade)
{
    Cria();
    auto* menu = Acha<QMenu>("PopupInsumos");
    QStringList itens;
    for (QAction* a : menu->actions())
        itens << a->objectName() + s("=") + a->text();
    EXPECT_EQ(itens, (QStringList{s("Alterarquantidade1=Alterar Quantidade"), s("AlterarValorunitrio1=Alterar Valor unitário"),
                                  s("Apagarinsumo1=Apagar Insumo")}));
    const int pano = linhaDe("PANO");
    grade()->setCurrentIndex(grade()->model()->index(pano, 0));
    b.msg.quantidades = {s("3")};
    Acha<QAction>("Alterarquantidade1")->trigger();
    EXPECT_EQ(ultima(), s("Quantidade alterada com sucesso."));
    EXPECT_EQ(mostrado().at(pano), s("3,00|UN|EST|PANO|0,00|0,00"));
    b.msg.valores = {1.25};
    Acha<QAction>("AlterarValorunitrio1")->trigger();
    EXPECT_EQ(ultima(), s("Valor alterado com sucesso."));
    EXPECT_EQ(mostrado().at(pano), s("3,00|UN|EST|PANO|1,25|3,75"));
    EXPECT_EQ(total(), s("28,75"));

    // Declined, then confirmed.
    b.msg.respostas = {false};
    Acha<QAction>("Apagarinsumo1")->trigger();
    EXPECT_EQ(mostrado().size(), 2);
    b.msg.respostas = {true};
    Acha<QAction>("Apagarinsumo1")->trigger();
    EXPECT_TRUE(disse(s("Deseja remover o insumo:\rPANO?")));
    EXPECT_EQ(ultima(), s("Insumo removido com sucesso."));
    EXPECT_EQ(mostrado(), QStringList{s("1,00|LT|L1|OLEO 5W30|25,00|25,00")});

    // On an empty list each item has its notice.
    LinhasOsTeste::OsAberta(b, 2, 502);
    ASSERT_TRUE(os.Abre(2));
    aba->Recarrega();
    const std::pair<const char*, const char*> vazios[] = {{"Alterarquantidade1", "Nenhum insumo selecionado."},
                                                          {"AlterarValorunitrio1", "Nenhum produto selecionado."},
                                                          {"Apagarinsumo1", "Nenhum insumo para ser removido da OS."}};
    for (const auto& [item, aviso] : vazios) {
        Acha<QAction>(item)->trigger();
        EXPECT_EQ(ultima(), s(aviso)) << item;
    }
}

TEST_F(AbaInsumos, CelulasSomenteLeituraSemOsDireitos)
{
    struct Caso {
        std::initializer_list<int> sem;
        bool qtd, valor;
    } casos[] = {{{}, true, true}, {{240}, false, true}, {{239}, true, false}, {{239, 240}, false, false}};
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_CAD_PER"));
        semDireitos(c.sem);
        Cria();
        const QAbstractItemModel* m = grade()->model();
        const auto editavel = [&](int col) { return bool(m->flags(m->index(0, col)) & Qt::ItemIsEditable); };
        EXPECT_EQ(aba->bAltQtdInsumo, c.qtd);
        EXPECT_EQ(aba->bAltValorInsumo, c.valor);
        EXPECT_EQ(editavel(0), c.qtd);
        EXPECT_EQ(editavel(4), c.valor);
        for (int col : {1, 2, 3, 5})
            EXPECT_FALSE(editavel(col)) << col;
    }
    // A read-only cell opens no editor.
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(0, 0));
    QTest::keyClicks(grade(), s("7"));
    EXPECT_EQ(grade()->indexWidget(grade()->currentIndex()), nullptr); // no cell editor
    EXPECT_EQ(valor(s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_EST = 1")).toDouble(), 1.0);
}

TEST_F(AbaInsumos, PesquisaDeOsBloqueadaPerguntaEVaiAoNumero)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    int desbloqueios = 0;
    os.DesbloqueiaOS = [&] {
        ++desbloqueios;
        return true;
    };
    Cria();
    QSignalSpy numero(aba.get(), &TAbaInsumosOs::pedeFocoNumero);
    b.msg.respostas = {true};
    grade()->setFocus();
    aba->FocaPesquisa();
    QCoreApplication::processEvents();
    EXPECT_EQ(ultima(), s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\r"
                          "Deseja desbloquear essa OS?"));
    EXPECT_EQ(desbloqueios, 1);
    EXPECT_EQ(numero.count(), 1);

    // Not blocked: the box is entered with its text selected.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'N' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    grade()->setFocus();
    b.msg.ditas.clear();
    aba->FocaPesquisa();
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(numero.count(), 1);
    EXPECT_EQ(Acha<QLineEdit>("EdtPesqInsumo")->selectedText(), s("QTDE * CODIGO"));
}

} // namespace
