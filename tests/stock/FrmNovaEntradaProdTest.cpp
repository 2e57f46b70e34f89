// The manual purchase entry window driven offscreen: the search text and the picked-products
// list, the unit conversion, an amount spread over the lines to the cent with the stock counters,
// a new entry cancelled, the closing checks in their order, the products' prices after a changed
// cost and the NCM question.
#include "suppliers/FrmSelFornec.h"
#include "pickers/FrmValCmp.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "stock/FrmNovaEntradaProd.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Answers every purchase-value prompt that shows while it lives: the value typed (or the one it
// shows) taken by Enter, with the two boxes as given.
class TRespondeValCmp {
public:
    QString sValor;        // empty: the prompt's own suggestion
    bool bAuto = false;
    bool bMantem = false;
    QStringList sugestoes; // what each prompt showed
    TRespondeValCmp()
    {
        m_t.setInterval(10);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<TFrmValCmp*>(w);
                if (!d || !d->isVisible() || d->property("respondido").toBool())
                    continue;
                d->setProperty("respondido", true);
                sugestoes << d->EdtVal->text();
                d->ChkAuto->setChecked(bAuto);
                d->ChkMantemVenda->setChecked(bMantem);
                if (!sValor.isEmpty())
                    DigitaEm(d->EdtVal, sValor);
                QTest::keyClick(d->EdtVal, Qt::Key_Return);
            }
        });
        m_t.start();
    }

private:
    QTimer m_t;
};

class FrmNovaEntradaProdTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmNovaEntradaProd* f = nullptr;
    TRespondeValCmp valCmp;

    void SetUp() override
    {
        produto(1, "PASTILHA DIANTEIRA", "PD-10", "UN", 10, 50, "87083090");
        produto(2, "FILTRO DE OLEO", "FO-20", "UN", 0, 0, "");
        produto(3, "FILTRO DE AR", "FA-30", "UN", 0, 0, "");
        produto(4, "OLEO 5W30", "OL-40", "LT", 0, 0, "");
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_FOR) "
                "VALUES (7, 'AUTO PECAS SILVA', 'SILVA', '11.222.333/0001-81')"));
    }
    void produto(int cod, const char* des, const char* codFor, const char* uni, double acr, double lcr, const char* ncm)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, "
                "CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_NCM, CM_ENT_EST, CM_SAI_EST, "
                "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (?, ?, ?, ?, 'AT', 0, ?, 0, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0)"),
              {cod, s(des), s(codFor), s(uni), acr, lcr, s(ncm)});
    }
    void abre(int iCodEntrada = -1)
    {
        f = MostraJanela<TFrmNovaEntradaProd>(janela, s("TFrmNovaEntradaProd"), *b.dm, nullptr,
                                              {{"iCodEntrada", iCodEntrada}});
        ASSERT_TRUE(f);
    }
    void pesquisa(const QString& texto)
    {
        DigitaEm(f->EdtPesquisa, texto);
        QTest::keyClick(f->EdtPesquisa, Qt::Key_Return);
    }
    // A line added as the search adds it: the value typed in the prompt, the price update asked
    // and answered No.
    void inclui(int cod, const char* qtd, const char* valor)
    {
        valCmp.sValor = s(valor);
        f->dValorCmp = -1;
        ASSERT_NE(f->PedeValorCmp(cod), -1);
        f->IncluiItem(s(qtd), cod);
    }
    void digitaCelula(int linha, int coluna, const QString& texto)
    {
        f->DBGridItens->setCurrentCell(linha, coluna);
        f->DBGridItens->item(linha, coluna)->setText(texto);
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int linhas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(); }
    qint64 centavos(const QString& sql, const QVariantList& v = {}) { return std::llround(b.Valor(sql, v).toDouble() * 100); }
    qint64 entrou(int cod) { return centavos(s("SELECT CM_ENT_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}); }
    qint64 emEstoque(int cod) { return centavos(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}); }
};

TEST_F(FrmNovaEntradaProdTeste, ANewEntryHasItsOpenHeaderAtOnce)
{
    abre();
    EXPECT_EQ(f->windowTitle(), s("ENTRADA DE PRODUTOS"));
    ASSERT_GT(f->iCodEntrada, 0);
    const QVariantMap cab = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(cab.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
    EXPECT_EQ(cab.value(s("CM_CALC_AUTO")).toString(), s("S"));
    EXPECT_TRUE(cab.value(s("CM_DAT_NF")).toDate().isValid());
    EXPECT_TRUE(cab.value(s("CM_NR_NF")).toString().isEmpty());
    EXPECT_TRUE(f->BtnCancelarEntrada->isVisibleTo(f));
    EXPECT_TRUE(f->ChkCalcAuto->isChecked());

    // The system close only says which buttons end the window.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(ultima(), s("Utilize os botões CANCELAR / CONCLUIR"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FrmNovaEntradaProdTeste, TheSearchTextCases)
{
    abre();
    struct Caso {
        const char* texto;
        QStringList quantidades; // answers of the quantity prompt (a null text cancels it)
        bool asked;              // the quantity prompt showed
        int novas;               // lines added
        double qtd;              // quantity of the last line
        const char* aviso;       // the last thing said, when nothing was added
    };
    const Caso casos[] = {
        {"5*PASTILHA", {}, false, 1, 5, nullptr},
        {"FO-20", {s("3")}, true, 1, 3, nullptr},
        {"*PASTILHA", {}, false, 0, 0, "Ao usar o \"*\" você deverá digitar antes uma quantidade."},
        {"0*PASTILHA", {}, false, 0, 0, nullptr},
        {"FILTRO DE AR", {QString()}, true, 0, 0, nullptr}, // the prompt cancelled is a quantity 0
        {"NAO EXISTE", {}, false, 0, 0, "Nenhum item encontrado."},
    };
    valCmp.sValor = s("12,50");
    for (const Caso& c : casos) {
        const int antes = linhas();
        const int promptsAntes = int(valCmp.sugestoes.size());
        b.msg.ditas.clear();
        b.msg.quantidades = c.quantidades;
        pesquisa(s(c.texto));
        bool perguntou = false;
        for (const auto& d : b.msg.ditas)
            perguntou |= d.titulo == s("QUANTIDADE");
        EXPECT_EQ(perguntou, c.asked) << c.texto;
        EXPECT_EQ(linhas() - antes, c.novas) << c.texto;
        EXPECT_EQ(int(valCmp.sugestoes.size()) - promptsAntes, c.novas) << c.texto;
        if (c.novas > 0) {
            ASSERT_FALSE(f->Entrada().linhas.isEmpty());
            EXPECT_DOUBLE_EQ(f->Entrada().linhas.last().dQtdEntr, c.qtd) << c.texto;
            EXPECT_DOUBLE_EQ(f->Entrada().linhas.last().dValUni, 12.5) << c.texto;
        }
        if (c.aviso)
            EXPECT_EQ(ultima(), s(c.aviso)) << c.texto;
    }
    // The pads' line took the product's data; its stock is in.
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_EST = 1"));
    EXPECT_EQ(l.value(s("CM_COD_PEC")).toString(), s("PD-10"));
    EXPECT_EQ(l.value(s("CM_DES_ITE")).toString(), s("PASTILHA DIANTEIRA"));
    EXPECT_EQ(l.value(s("CM_NCM")).toString(), s("87083090"));
    EXPECT_EQ(l.value(s("CM_FAT_CONV")).toString(), s("M"));
    EXPECT_EQ(l.value(s("CM_COD_NF")).toInt(), f->iCodEntrada);
    EXPECT_EQ(entrou(1), 500);
    EXPECT_EQ(entrou(2), 300);
    EXPECT_EQ(f->DBGridItens->rowCount(), 2);
    // The header follows the lines: 8 × 12,50.
    EXPECT_EQ(centavos(s("SELECT CM_TOT_PROD FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 10000);
    EXPECT_EQ(f->EdtTotal->text(), s("100,00"));

    // The same product again: Yes adds to its line, No makes a new one.
    b.msg.respostas = {true};
    pesquisa(s("2*PASTILHA"));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(entrou(1), 700);
    b.msg.respostas = {false};
    pesquisa(s("1*PASTILHA"));
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(entrou(1), 800);
}

TEST_F(FrmNovaEntradaProdTeste, ListRecordsInactiveProductsAndRecalculation)
{
    abre();
    // Entering the empty grid points to the search.
    f->DBGridItens->setFocus();
    EXPECT_EQ(b.msg.ditas.last().titulo, s("INFORMAÇÃO"));
    EXPECT_EQ(ultima(), s("Para inserir produtos utilize o campo: PESQUISAR."));

    // A quantity that is no number is refused; nothing is written.
    f->AddItemLista({{1, s("A"), TCentavos::DeCentavos(1000)}});
    EXPECT_EQ(ultima(), s("Quantidade inválida!"));
    EXPECT_EQ(linhas(), 0);

    // An inactive product is offered to be activated; either way the line goes in.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_STA_TUS = 'IN' WHERE CM_COD_EST IN (2, 3)"));
    b.msg.respostas = {true, false, false, false};
    f->AddItemLista({{2, s("1"), TCentavos::DeCentavos(350)}, {3, s("2"), TCentavos::DeCentavos(125)}});
    EXPECT_EQ(b.msg.ditas[b.msg.ditas.size() - 4].texto, s("O produto foi ativado."));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")).toString(), s("AT"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 3")).toString(), s("IN"));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(f->Entrada().linhas[1].dValUni, 1.25);
    // The search never finds an inactive product.
    pesquisa(s("1*FILTRO DE AR"));
    EXPECT_EQ(ultima(), s("Nenhum item encontrado."));

    // "Recalcular" asks, then totals the lines again.
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_TOT_PROD = 1, CM_VAL_NF = 1 WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    b.msg.respostas = {false};
    f->BtnRecalcular->click();
    EXPECT_EQ(ultima(), s("Deseja recalcular a entrada?"));
    b.msg.respostas = {true};
    f->BtnRecalcular->click();
    EXPECT_EQ(ultima(), s("A entrada foi recalculada."));
    EXPECT_EQ(centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 600);
    EXPECT_EQ(f->EdtTotal->text(), s("6,00"));
}

TEST_F(FrmNovaEntradaProdTeste, ManyFoundGoToTheFinderAndItsListIsAdded)
{
    // The finder as the opener sees it: what it was given, and the picks it hands back.
    QVariantMap recebido;
    const Janelas::TRegistro finder(s("TFrmPesqProdGeral"), [&recebido](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &recebido] {
            for (const char* n : {"sPesq", "bEntraNF", "bFiltraValor", "sVec"})
                recebido.insert(s(n), d->property(n));
            d->setProperty(Janelas::kPropriedadeEscolha,
                           QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("2"), TCentavos::DeCentavos(750), true, false},
                                                                        {3, s("1"), TCentavos::DeCentavos(425), false, true}}));
            d->accept();
        });
        return d;
    });
    abre();
    b.msg.respostas = {};
    pesquisa(s("9*FILTRO"));
    EXPECT_EQ(recebido.value(s("sPesq")).toString(), s("FILTRO"));
    EXPECT_TRUE(recebido.value(s("bEntraNF")).toBool());
    EXPECT_FALSE(recebido.value(s("bFiltraValor")).toBool());
    // The two picks with their own quantities and values; the typed 9 is not used.
    ASSERT_EQ(f->Entrada().linhas.size(), 2);
    EXPECT_EQ(f->Entrada().linhas[0].iCodEst, 2);
    EXPECT_DOUBLE_EQ(f->Entrada().linhas[0].dQtdEntr, 2);
    EXPECT_DOUBLE_EQ(f->Entrada().linhas[0].dValUni, 7.5);
    EXPECT_EQ(f->Entrada().linhas[1].iCodEst, 3);
    EXPECT_DOUBLE_EQ(f->Entrada().linhas[1].dValUni, 4.25);
    EXPECT_TRUE(f->ChkMantemVenda->isChecked()); // from the last record
    EXPECT_FALSE(f->ChkAuto->isChecked());       // switched off after each update
    EXPECT_EQ(valCmp.sugestoes.size(), 0);
    // The stock of both came in; the prices were asked (the filters have no markup nor profit, so
    // even the automatic option asks) and answered No.
    EXPECT_EQ(entrou(2), 200);
    EXPECT_EQ(entrou(3), 100);
}

TEST_F(FrmNovaEntradaProdTeste, DivideByTwelveMakesTwoStockUnits)
{
    abre();
    inclui(4, "24", "2,50");
    EXPECT_EQ(entrou(4), 2400);
    f->DBGridItens->setCurrentCell(0, TFrmNovaEntradaProd::ColQtdEntr);
    auto* fator = f->DBGridConv->findChild<QComboBox*>(s("CbFator"));
    ASSERT_TRUE(fator);
    fator->setCurrentIndex(1); // "Dividir", still by 1
    f->DBGridConv->item(0, 1)->setText(s("12"));
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(l.value(s("CM_FAT_CONV")).toString(), s("D"));
    EXPECT_EQ(std::llround(l.value(s("CM_QTD_CONV")).toDouble() * 100), 1200);
    EXPECT_EQ(std::llround(l.value(s("CM_QTD_PEC")).toDouble() * 100), 200);
    EXPECT_EQ(std::llround(l.value(s("CM_QTD_ENTR")).toDouble() * 100), 2400);
    // 12 × 2,50 per stock unit.
    EXPECT_EQ(std::llround(l.value(s("CM_CUSTO_UNI")).toDouble() * 100), 3000);
    EXPECT_EQ(std::llround(l.value(s("CM_CUSTO_TOT")).toDouble() * 100), 6000);
    EXPECT_EQ(entrou(4), 200);
    EXPECT_EQ(emEstoque(4), 200);
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdPec)->text(), s("2,00"));
    // The cost changed at each of the two saves: the prompt came with the new cost each time.
    ASSERT_GE(valCmp.sugestoes.size(), 2);
    EXPECT_EQ(valCmp.sugestoes.last(), s("30,00"));

    // A quantity that converts to nothing is refused and the line stays as saved.
    digitaCelula(0, TFrmNovaEntradaProd::ColQtdEntr, s("0"));
    EXPECT_EQ(ultima(), s("A Quantidade deve ser maior que zero."));
    EXPECT_EQ(entrou(4), 200);
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdEntr)->text(), s("24,00"));
}

// A quantity with a thousandth, from the search and typed in the grid, enters the stock and the
// line's value as typed and is shown so; one without shows two decimals as before.
TEST_F(FrmNovaEntradaProdTeste, ThousandthsOfAUnitEnterAsTyped)
{
    abre();
    inclui(4, "1,255", "10,00");
    const auto milesimos = [this](const char* sql) { return std::llround(b.Valor(s(sql)).toDouble() * 1000); };
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 1255);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_TOT FROM TAB_ITE_NF")), 1255);
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdEntr)->text(), s("1,255"));
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdPec)->text(), s("1,255"));

    digitaCelula(0, TFrmNovaEntradaProd::ColQtdEntr, s("2,125"));
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 2125);
    EXPECT_EQ(milesimos("SELECT CM_QTD_ENTR FROM TAB_ITE_NF"), 2125);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_TOT FROM TAB_ITE_NF")), 2125);
    EXPECT_EQ(centavos(s("SELECT CM_TOT_PROD FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 2125);
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdEntr)->text(), s("2,125"));

    digitaCelula(0, TFrmNovaEntradaProd::ColQtdEntr, s("3"));
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 3000);
    EXPECT_EQ(f->DBGridItens->item(0, TFrmNovaEntradaProd::ColQtdEntr)->text(), s("3,00"));
}

TEST_F(FrmNovaEntradaProdTeste, FreightOverThreeEqualLines)
{
    abre();
    // With no line there is nothing to spread over: said, nothing written.
    DigitaEm(f->EdtFrete, s("10,00"));
    f->BtnDistFrete->click();
    EXPECT_EQ(ultima(), s("Para distribuir o valor, a entrada deve ter produtos e o valor total dos produtos deve ser "
                          "maior que zero."));
    EXPECT_EQ(linhas(), 0);

    inclui(1, "1", "10");
    inclui(2, "1", "10");
    inclui(3, "1", "10");
    const qsizetype prompts = valCmp.sugestoes.size();
    DigitaEm(f->EdtFrete, s("10,00"));
    f->BtnDistFrete->click();
    const QVariantList fretes =
        [&] {
            QVariantList v;
            QSqlQuery q(b.dm->DBAUTO());
            q.exec(s("SELECT CM_TOT_FRETE, CM_CUSTO_UNI FROM TAB_ITE_NF ORDER BY CM_COD_ITE"));
            while (q.next())
                v << std::llround(q.value(0).toDouble() * 100) << std::llround(q.value(1).toDouble() * 100);
            return v;
        }();
    EXPECT_EQ(fretes, (QVariantList{333LL, 1333LL, 333LL, 1333LL, 334LL, 1334LL}));
    // Each line's cost changed: the prompt and the price update came once per line.
    EXPECT_EQ(valCmp.sugestoes.size() - prompts, 3);
    EXPECT_EQ(centavos(s("SELECT CM_TOT_FRETE FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 1000);
    EXPECT_EQ(centavos(s("SELECT CM_DES_PSA FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 1000);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada}), 4000);
    EXPECT_EQ(f->EdtTotal->text(), s("40,00"));
    // The spread moves no stock.
    for (int cod : {1, 2, 3}) {
        EXPECT_EQ(entrou(cod), 100) << cod;
        EXPECT_EQ(emEstoque(cod), 100) << cod;
    }

    // Typed totals: a products total of 0 has nothing to weigh by.
    b.msg.respostas = {true};
    QTest::keyClick(f->EdtProdutos, Qt::Key_0);
    EXPECT_FALSE(f->ChkCalcAuto->isChecked());
    DigitaEm(f->EdtProdutos, s("0"));
    DigitaEm(f->EdtSeguro, s("5,00"));
    f->BtnDistSeguro->click();
    EXPECT_EQ(centavos(s("SELECT SUM(CM_TOT_SEGURO) FROM TAB_ITE_NF")), 0);
}

TEST_F(FrmNovaEntradaProdTeste, TypingTheProductsTotalAsksToSwitchOffTheAutomaticCalculation)
{
    abre();
    inclui(1, "2", "10");
    b.msg.respostas = {false};
    QTest::keyClick(f->EdtProdutos, Qt::Key_5);
    EXPECT_EQ(ultima(), s("Para alterar esse valor é necessário desmarcar a opção: RECÁLCULO AUTOMÁTICO.\rDeseja "
                          "desmarcar a opção?"));
    EXPECT_EQ(f->EdtProdutos->text(), s("20,00"));
    EXPECT_TRUE(f->ChkCalcAuto->isChecked());

    b.msg.respostas = {true};
    DigitaEm(f->EdtProdutos, s("50"));
    EXPECT_FALSE(f->ChkCalcAuto->isChecked());
    QTest::keyClick(f->EdtProdutos, Qt::Key_Return);
    // Without the automatic calculation the total comes from the typed amounts.
    const QVariantMap cab = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(cab.value(s("CM_CALC_AUTO")).toString(), s("N"));
    EXPECT_EQ(std::llround(cab.value(s("CM_TOT_PROD")).toDouble() * 100), 5000);
    EXPECT_EQ(std::llround(cab.value(s("CM_VAL_NF")).toDouble() * 100), 5000);

    // Reopened, the entry is as saved.
    const int cod = f->iCodEntrada;
    janela.reset();
    abre(cod);
    EXPECT_FALSE(f->ChkCalcAuto->isChecked());
    EXPECT_EQ(f->EdtProdutos->text(), s("50,00"));
    EXPECT_EQ(f->DBGridItens->rowCount(), 1);
    EXPECT_FALSE(f->BtnCancelarEntrada->isVisibleTo(f));
}

TEST_F(FrmNovaEntradaProdTeste, CancellingANewEntryLeavesNothing)
{
    abre();
    inclui(1, "3", "10");
    inclui(2, "2", "8");
    const int cod = f->iCodEntrada;
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (1, ?, 46)"), {cod});
    EXPECT_EQ(entrou(1), 300);

    b.msg.respostas = {false};
    f->BtnCancelarEntrada->click();
    EXPECT_EQ(ultima(), s("Ao cancelar essa entrada, todos os produtos e pagamentos serão excluídos.\rDeseja cancelar "
                          "essa entrada?"));
    EXPECT_TRUE(f->isVisible());

    b.msg.respostas = {true};
    f->BtnCancelarEntrada->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(f->bCancela);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 0);
    for (int c : {1, 2}) {
        EXPECT_EQ(entrou(c), 0) << c;
        EXPECT_EQ(emEstoque(c), 0) << c;
    }
}

TEST_F(FrmNovaEntradaProdTeste, ClosingChecksInTheirOrder)
{
    abre();
    inclui(1, "1", "10");
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (1, ?, 10)"), {f->iCodEntrada});

    struct Caso {
        const char* numero;
        bool fornecedor;
        const char* produtos; // typed with the automatic calculation off; null keeps it on
        const char* edit;     // one more amount typed
        const char* valor;
        const char* diz;
    };
    const Caso casos[] = {
        {"", false, nullptr, nullptr, nullptr, "O número da Entrada deve ser preenchido."},
        {"NF 123", false, nullptr, nullptr, nullptr, "O fornecedor deve ser selecionado."},
        {"NF 123", true, "0", nullptr, nullptr,
         "O valor total dos produtos da entrada deve ser maior que zero.\rVocê pode marcar a Opção: RECALCULAR "
         "AUTOMATICAMENTE e clicar no Botão: RECALCULAR.\rDeseja recalcular agora?"},
        {"NF 123", true, "10", "EdtSubTrib", "-1", "O valor da Substituição tributária da entrada deve ser maior ou igual que zero."},
        {"NF 123", true, "10", "EdtOutros", "-1", "O valor OUTROS da entrada deve ser maior ou igual a zero."},
        {"NF 123", true, "10", "EdtDescontos", "-1", "O valor do desconto da entrada deve ser maior ou igual a zero."},
        {"NF 123", true, "10", "EdtFrete", "-1", "O valor do frete da entrada deve ser maior ou igual a zero."},
        {"NF 123", true, "10", "EdtSeguro", "-1", "O valor do seguro da entrada deve ser maior ou igual a zero."},
        {"NF 123", true, "10", "EdtDescontos", "15", "O valor da entrada deve ser maior que zero."},
    };
    bool escolhido = false;
    for (const Caso& c : casos) {
        DigitaEm(f->EdtNumero, s(c.numero));
        if (c.fornecedor && !escolhido) {
            QuandoAbrir<TFrmSelFornec>([](TFrmSelFornec* d) {
                d->DBGridFornec->selectRow(0);
                d->BtnSelecionarClick();
            });
            f->BtnSelecionar->click();
            escolhido = true;
            EXPECT_EQ(f->EdtFornecedor->text(), s("AUTO PECAS SILVA"));
        }
        for (TEditValor* e : {f->EdtSubTrib, f->EdtOutros, f->EdtDescontos, f->EdtFrete, f->EdtSeguro})
            e->DefineValor(0);
        if (c.produtos) {
            f->ChkCalcAuto->setChecked(false);
            DigitaEm(f->EdtProdutos, s(c.produtos));
        }
        if (c.edit)
            DigitaEm(f->findChild<TEditValor*>(s(c.edit)), s(c.valor));
        if (c.produtos)
            QTest::keyClick(f->EdtProdutos, Qt::Key_Return); // the total from the typed amounts
        b.msg.respostas = {false};
        f->BtnConcluir->click();
        EXPECT_EQ(ultima(), s(c.diz)) << c.diz;
        EXPECT_TRUE(f->isVisible()) << c.diz;
    }

    // All filled: the supplier, number and date go into the lines and the bills, and it closes.
    f->EdtDescontos->DefineValor(0);
    f->ChkCalcAuto->setChecked(true);
    f->RecalcEntrada();
    f->EdtData->setDate(QDate(2026, 12, 3));
    f->BtnConcluir->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QVariantMap cab = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(cab.value(s("CM_NR_NF")).toString(), s("NF 123"));
    EXPECT_EQ(cab.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_EQ(cab.value(s("CM_DAT_NF")).toDate(), QDate(2026, 12, 3));
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(l.value(s("CM_DAT_ENT")).toDate(), QDate(2026, 12, 3));
    EXPECT_EQ(l.value(s("CM_FOR_NEC")).toString(), s("AUTO PECAS SILVA"));
    const QVariantMap cta = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"), {f->iCodEntrada});
    EXPECT_EQ(cta.value(s("CM_FOR_NEC")).toString(), s("AUTO PECAS SILVA"));
    EXPECT_EQ(cta.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_EQ(cta.value(s("CM_NUM_NF")).toString(), s("NF 123"));
}

TEST_F(FrmNovaEntradaProdTeste, AChangedCostUpdatesTheProductsPrices)
{
    abre();
    // Purchase 10,00 with markup 10 % and profit 50 %: asked, Yes.
    b.msg.respostas = {true};
    inclui(1, "2", "10");
    const auto precos = [&] {
        const QVariantMap p = b.Linha(s("SELECT CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_POR_LCR FROM TAB_CAD_PROD "
                                        "WHERE CM_COD_EST = 1"));
        QList<qint64> v;
        for (const char* c : {"CM_VAL_CMP", "CM_VAL_CUST", "CM_VAL_VND", "CM_POR_LCR"})
            v << std::llround(p.value(s(c)).toDouble() * 100);
        return v;
    };
    EXPECT_EQ(precos(), (QList<qint64>{1000, 1100, 1650, 5000}));
    EXPECT_TRUE(ultima().contains(s("Novo valor de venda   : 16,50")));

    // The unit value changed in the grid: the prompt comes with the new cost, and its automatic
    // option writes the prices without asking.
    const qsizetype prompts = valCmp.sugestoes.size();
    const qsizetype ditas = b.msg.ditas.size();
    valCmp.sValor = s("99"); // typed there, not used
    valCmp.bAuto = true;
    digitaCelula(0, TFrmNovaEntradaProd::ColUnitario, s("20"));
    ASSERT_EQ(valCmp.sugestoes.size() - prompts, 1);
    EXPECT_EQ(valCmp.sugestoes.last(), s("20,00"));
    EXPECT_EQ(b.msg.ditas.size(), ditas);
    EXPECT_EQ(precos(), (QList<qint64>{2000, 2200, 3300, 5000}));
    EXPECT_FALSE(f->ChkAuto->isChecked());

    // A share typed in the line is cost too: 2,00 of freight on two units, 21,00 each; No keeps
    // the prices.
    valCmp.bAuto = false;
    b.msg.respostas = {false};
    digitaCelula(0, TFrmNovaEntradaProd::ColFrete, s("2"));
    EXPECT_EQ(centavos(s("SELECT CM_CUSTO_UNI FROM TAB_ITE_NF")), 2100);
    EXPECT_TRUE(ultima().contains(s("Novo valor de compra : 21,00")));
    EXPECT_EQ(precos(), (QList<qint64>{2000, 2200, 3300, 5000}));

    // A line deleted leaves the prices it wrote.
    b.msg.respostas = {true};
    f->BtnExcluirProd->click();
    EXPECT_EQ(ultima(), s("Produto excluído da entrada."));
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(entrou(1), 0);
    EXPECT_EQ(precos(), (QList<qint64>{2000, 2200, 3300, 5000}));
    f->BtnExcluirProd->click();
    EXPECT_EQ(ultima(), s("Nenhum produto selecionado para ser excluído."));
}

TEST_F(FrmNovaEntradaProdTeste, TheNcmQuestion)
{
    abre();
    inclui(1, "1", "10");
    struct Caso {
        int coluna;
        const char* texto;
        const char* ncm; // the line's afterwards
        bool resposta;
        bool pergunta;
        const char* fica; // the product's
    };
    const Caso casos[] = {
        {TFrmNovaEntradaProd::ColNcm, "87089990", "87089990", false, true, "87083090"},
        {TFrmNovaEntradaProd::ColNcm, "87089991", "87089991", true, true, "87089991"},
        {TFrmNovaEntradaProd::ColQtdEntr, "2", "87089991", true, false, "87089991"}, // equal to the product's now
        {TFrmNovaEntradaProd::ColNcm, "", "", true, false, "87089991"},              // no NCM on the line: not asked
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = {c.resposta};
        digitaCelula(0, c.coluna, s(c.texto));
        bool perguntou = false;
        for (const auto& d : b.msg.ditas)
            perguntou |= d.texto.startsWith(s("Deseja atualizar o NCM desse produto no cadastro?"));
        EXPECT_EQ(perguntou, c.pergunta) << c.ncm;
        EXPECT_EQ(b.Valor(s("SELECT CM_NCM FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toString(), s(c.fica)) << c.ncm;
        EXPECT_EQ(b.Valor(s("SELECT CM_NCM FROM TAB_ITE_NF")).toString(), s(c.ncm)) << c.ncm;
    }
    EXPECT_EQ(entrou(1), 200);
}

} // namespace
