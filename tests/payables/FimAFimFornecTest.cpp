// A supplier bill paid the way a user pays it, through the windows from the launcher: the product
// entries, an entry of 300,00, "Pagar" → 100,00 in cash and two slips of 100,00 (their editor
// confirmed) → "Concluir Pagamento": the entry "FATURADA" and three ledger rows of kind 3
// "COMPRAS" / "ENTRADA DE PRODUTOS"; both slips settled in the expense window → "QUITADA". The
// controls then show it: the payments control with its total, the purchases control with the
// entry's parts.
#include "finance/FrmSelClassificacao.h"
#include "finance/RecebSeguradora.h"
#include "payables/FrmCtrFornec.h"
#include "payables/FrmDespesa.h"
#include "payables/FrmEdtParcela.h"
#include "payables/FrmPgtFornec.h"
#include "invoicing/FrmAltPgt.h"
#include "ui/Editores.h"
#include "stock/FrmNovaEntradaProd.h"
#include "stock/FrmNovoEntradaProd.h"
#include "finance/FrmCadBcoConta.h"
#include "pickers/FrmValCmp.h"
#include "products/FrmNovoCadProd.h"
#include "suppliers/FrmCadFornec.h"
#include "suppliers/FrmSelFornec.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"
#include "ui/ModeloConsulta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString u8FF(const char* t) { return QString::fromUtf8(t); }

QString statusFF(TTesteBanco& b)
{
    return b.Valor(u8FF("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = 601")).toString().trimmed();
}

// Supplier 600 with its bank account, and its open entry 601 of `valor` dated today (returned).
QDate entradaFF(TTesteBanco& b, int valor)
{
    b.Sql(u8FF("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (600, 'AUTOPEÇAS SUL LTDA', 'SUL')"));
    b.Sql(u8FF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (600, 'BANCO DO FORNECEDOR', 'BANCO X')"));
    const QDate hoje = b.dm->DataServidor();
    b.Sql(u8FF("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, CM_TOT_PROD, CM_STA_TUS) "
               "VALUES (601, '1001', ?, 600, 'AUTOPEÇAS SUL LTDA', ?, ?, 'EM ABERTO')"),
          {hoje, valor, valor});
    return hoje;
}

// The launcher's button, or its menu's item, clicked with `acao` run in the window it opens,
// closed afterwards if still open; false when no such window opened.
template <class T>
bool peloLancadorFF(TFrmBotoes& botoes, const char* botao, const char* menu, const char* item, const std::function<void(T*)>& acao)
{
    QToolButton* b = botoes.Botao(QString::fromLatin1(botao));
    EXPECT_NE(b, nullptr) << botao;
    if (!b)
        return false;
    EXPECT_TRUE(!b->isHidden() && b->isEnabled()) << botao;
    QAction* a = nullptr;
    if (menu) {
        a = botoes.ItemMenu(QString::fromLatin1(menu), QString::fromLatin1(item));
        EXPECT_NE(a, nullptr) << item;
        if (!a)
            return false;
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << item;
    }
    bool bAbriu = false;
    QuandoAbrir<T>([&](T* w) {
        bAbriu = true;
        QApplication::setActiveWindow(w);
        acao(w);
        if (w->isVisible())
            w->reject();
    });
    if (a)
        a->trigger();
    else
        b->click();
    return bAbriu;
}

// A new installation's first supplier, bank account, product and its open entry of one product
// of 200,00, all through the windows from the launcher; the entry's key (-1 when the road broke).
int entradaPelasJanelasFF(TTesteBanco& b)
{
    TFrmBotoes botoes(*b.dm);
    botoes.AplicaUsuario(); // the built-in user of a new installation
    // "Fornecedores" → "Cadastro": a new installation opens on a new supplier.
    EXPECT_TRUE(peloLancadorFF<TFrmCadFornec>(botoes, "btnCadFornec", nullptr, nullptr,
                                              [&](TFrmCadFornec* w) {
                                                  DigitaEm(w->DbedtRazSoc, u8FF("AUTOPEÇAS SUL LTDA"));
                                                  DigitaEm(w->DbedtFantasia, u8FF("SUL"));
                                                  w->BtnSalvar->click();
                                                  EXPECT_FALSE(w->Fornecedor.Cadastro().Pendente())
                                                      << b.msg.Textos().join(u8FF(" | ")).toStdString();
                                              }));
    // "Financeiro" → "Cadastros" → "Banco/Conta (da empresa)": "Novo" and the name typed in its cell.
    EXPECT_TRUE(peloLancadorFF<TFrmCadBcoConta>(
        botoes, "BtnCadFin", "PopCadFin", "BancoConta1",
        [&](TFrmCadBcoConta* w) {
            w->BtnNovo->click();
            auto* nome = w->Grade->findChild<QLineEdit*>();
            ASSERT_NE(nome, nullptr);
            QTest::keyClicks(nome, u8FF("BANCO DO FORNECEDOR"));
            // Tab to its type, chosen in the list its cell opens.
            QTest::keyClick(nome, Qt::Key_Tab);
            auto* tipo = w->Grade->findChild<QComboBox*>();
            ASSERT_NE(tipo, nullptr);
            const int corrente = tipo->findText(u8FF("Conta Corrente"));
            ASSERT_GE(corrente, 0);
            tipo->setCurrentIndex(corrente);
            w->BtnSalvar->click();
            EXPECT_FALSE(w->Cadastro().Pendente()) << b.msg.Textos().join(u8FF(" | ")).toStdString();
        }));
    // "Produtos" → "Entrada produtos" → "Nova Entrada": the supplier picked, the number typed, the
    // product registered from the entry's "Cadastro de Produtos", searched and its value given.
    int iCodNF = -1;
    EXPECT_TRUE(peloLancadorFF<TFrmNovoEntradaProd>(
        botoes, "btnEtrNF", nullptr, nullptr, [&](TFrmNovoEntradaProd* h) {
            QuandoAbrir<TFrmNovaEntradaProd>([&](TFrmNovaEntradaProd* e) {
                QApplication::setActiveWindow(e);
                iCodNF = e->iCodEntrada;
                // A key typed in "Fornecedor" opens the picker: the name searched, Enter to its
                // list and Enter to choose.
                QuandoAbrir<TFrmSelFornec>([](TFrmSelFornec* sel) {
                    QApplication::setActiveWindow(sel);
                    DigitaEm(sel->EdtPesquisa, u8FF("SUL"));
                    QTest::keyClick(sel->EdtPesquisa, Qt::Key_Return);
                    QTest::keyClick(sel->DBGridFornec, Qt::Key_Return);
                    if (sel->isVisible()) {
                        ADD_FAILURE() << "the supplier picker stayed open";
                        sel->reject();
                    }
                });
                e->EdtFornecedor->setFocus();
                QTest::keyClick(e->EdtFornecedor, Qt::Key_A);
                EXPECT_EQ(e->EdtFornecedor->text(), u8FF("AUTOPEÇAS SUL LTDA"));
                DigitaEm(e->EdtNumero, u8FF("1001"));
                bool bCadastro = false;
                QuandoAbrir<TFrmNovoCadProd>([&](TFrmNovoCadProd* p) {
                    bCadastro = true;
                    QApplication::setActiveWindow(p);
                    p->ProdutoparaVENDA1->trigger(); // "Novo" → "Produto para VENDA"
                    DigitaEm(p->DbEdtDescricao, u8FF("PASTILHA DE FREIO"));
                    DigitaEm(p->DbEdtCodAut, u8FF("PF-1"));
                    p->BtnPost->click();
                    EXPECT_TRUE(p->Cadastro.Navegando()) << b.msg.Textos().join(u8FF(" | ")).toStdString();
                    p->close();
                    if (p->isVisible())
                        p->reject();
                });
                e->BtnCadProd->click();
                EXPECT_TRUE(bCadastro);
                // Its value in the purchase-value prompt; the product's prices then kept.
                b.msg.respostas = {false};
                QuandoAbrir<TFrmValCmp>([](TFrmValCmp* v) {
                    DigitaEm(v->EdtVal, u8FF("200,00"));
                    QTest::keyClick(v->EdtVal, Qt::Key_Return);
                });
                DigitaEm(e->EdtPesquisa, u8FF("1*PF-1"));
                QTest::keyClick(e->EdtPesquisa, Qt::Key_Return);
                EXPECT_EQ(e->DBGridItens->rowCount(), 1);
                EXPECT_EQ(e->EdtTotal->text(), u8FF("200,00"));
                e->BtnConcluir->click();
                if (e->isVisible()) {
                    ADD_FAILURE() << b.msg.Textos().join(u8FF(" | ")).toStdString();
                    e->BtnCancelarEntrada->click();
                }
            });
            h->BtnNovaEntrada->click();
        }));
    return iCodNF;
}

// From the launcher's product entries, the entry chosen and "Pagamento" → "Detalhado": `paga`
// runs in its payment window; true when the window closed by itself (the payment concluded).
bool pagaEntradaFF(TTesteBanco& b, const std::function<void(TFrmPgtFornec*)>& paga, int iCodNF = 601)
{
    TFrmBotoes botoes(*b.dm);
    botoes.AplicaUsuario();
    QToolButton* entradas = botoes.Botao(QStringLiteral("btnEtrNF"));
    EXPECT_NE(entradas, nullptr);
    if (!entradas)
        return false;
    bool bPagou = false;
    QuandoAbrir<TFrmNovoEntradaProd>([&](TFrmNovoEntradaProd* w) {
        w->Filtra();
        for (int i = 0; i < w->QryEntradas->rowCount(); ++i)
            if (w->QryEntradas->Campo(i, QStringLiteral("CM_COD_NF")).toInt() == iCodNF)
                w->DbGridEntradas->setCurrentIndex(w->DbGridEntradas->model()->index(i, 0));
        ASSERT_EQ(w->CodAtual(), iCodNF);
        QuandoAbrir<TFrmPgtFornec>([&](TFrmPgtFornec* pw) {
            paga(pw);
            bPagou = !pw->isVisible();
        });
        QAction* detalhado = nullptr;
        for (QAction* a : w->PopupPagamento->actions())
            if (a->text() == u8FF("Detalhado"))
                detalhado = a;
        ASSERT_NE(detalhado, nullptr);
        detalhado->trigger();
        w->close();
        w->reject();
    });
    entradas->click();
    return bPagou;
}

} // namespace

TEST(FimAFimFornec, EntryPaidInCashAndTwoSlipsFromTheLauncherThenSettled)
{
    TTesteBanco b;
    const QDate hoje = entradaFF(b, 300);

    // The launcher's items of the supplier controls are shown now that their windows exist.
    for (const auto& [menu, nome] : {std::pair{"PopCtrFornec", "Pagamentos1"}, std::pair{"PopCtrFornec", "Compras1"},
                                     std::pair{"PopCtrFornec", "Crditos1"}, std::pair{"PopControlefin", "BtnCtrRecorrencia"}}) {
        const TAcaoLancamento* a = AcoesLancamento::ProcuraItem(u8FF(menu), u8FF(nome));
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_TRUE(a->Disponivel()) << nome;
    }

    const bool bPagou = pagaEntradaFF(b, [&](TFrmPgtFornec* pw) {
        EXPECT_EQ(pw->EdtRestante->text(), u8FF("300,00"));
        QuandoAbrir<TFrmLancDinFornec>([](TFrmLancDinFornec* d) {
            DigitaEm(d->EdtValor, u8FF("100,00"));
            d->CmbConta->setCurrentText(u8FF("BANCO DO FORNECEDOR"));
            d->BtnLancar->click();
        });
        pw->AbreParte(QStringLiteral("TFrmLancDinFornec"));
        EXPECT_EQ(pw->EdtRestante->text(), u8FF("200,00"));

        bool bEditor = false;
        QuandoAbrir<TFrmLancBltFornec>([&bEditor, hoje](TFrmLancBltFornec* d) {
            DigitaEm(d->EdtParcelas, u8FF("2"));
            DigitaEm(d->EdtTotal, u8FF("200,00"));
            d->EdtBomPara->setDate(hoje.addDays(30));
            DigitaEm(d->EdtNumero, u8FF("5001"));
            d->CmbConta->setCurrentText(u8FF("BANCO DO FORNECEDOR"));
            QuandoAbrir<TFrmedtParcelaBltFornec>([&bEditor](TFrmedtParcelaBltFornec* e) {
                bEditor = e->GrdParcelas->rowCount() == 2 && e->LblFalta->text() == u8FF("0,00");
                e->BtnConfirmar->click();
            });
            d->BtnLancar->click();
        });
        pw->AbreParte(QStringLiteral("TFrmLancBltFornec"));
        EXPECT_TRUE(bEditor);
        EXPECT_EQ(pw->GrdPartes->rowCount(), 3);
        EXPECT_EQ(pw->EdtRestante->text(), u8FF("0,00"));
        pw->BtnConcluir->click();
    });
    ASSERT_TRUE(bPagou);
    EXPECT_EQ(statusFF(b), u8FF("FATURADA"));

    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(u8FF("SELECT C.CM_COD_CONTA, C.CM_COD_TIP_CTA, G.CM_CATEG_CTA, D.CM_DESCR, C.CM_NUM_DOC, C.CM_COD_MEIO_PGT, "
                            "C.CM_STA_TUS FROM TAB_CONTAS C JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                            "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA ORDER BY C.CM_COD_CONTA")));
    QList<int> boletos;
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        EXPECT_EQ(q.value(1).toInt(), 3);
        EXPECT_EQ(q.value(2).toString().trimmed(), u8FF("COMPRAS"));
        EXPECT_EQ(q.value(3).toString().trimmed(), u8FF("ENTRADA DE PRODUTOS"));
        EXPECT_TRUE(q.value(4).toString().startsWith(u8FF("ENTRADAS - "))) << q.value(4).toString().toStdString();
        if (q.value(5).toInt() == 3) {
            boletos << q.value(0).toInt();
            EXPECT_EQ(q.value(6).toString().trimmed(), u8FF("EM ABERTO"));
        }
    }
    EXPECT_EQ(linhas, 3);
    ASSERT_EQ(boletos.size(), 2);

    // Each slip settled in the expense window: the entry follows once both are.
    for (int i = 0; i < boletos.size(); ++i) {
        std::unique_ptr<QDialog> j;
        auto* d = MostraJanela<TFrmDespesa>(j, QStringLiteral("TFrmDespesa"), *b.dm, nullptr, {{"iCodConta", boletos.at(i)}});
        ASSERT_NE(d, nullptr);
        d->ChkPago->click();
        ASSERT_TRUE(d->ChkPago->isChecked());
        d->BtnSalvar->click();
        EXPECT_EQ(b.Valor(u8FF("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {boletos.at(i)}).toString().trimmed(),
                  u8FF("PAGO"));
        EXPECT_EQ(statusFF(b), i == 0 ? u8FF("FATURADA") : u8FF("QUITADA"));
    }

    // The controls show it.
    std::unique_ptr<QDialog> jp;
    auto* cp = MostraJanela<TFrmCtrPgtFornec>(jp, QStringLiteral("TFrmCtrPgtFornec"), *b.dm);
    ASSERT_NE(cp, nullptr);
    ASSERT_EQ(cp->GrdPagamentos->rowCount(), 1);
    EXPECT_EQ(cp->GrdPagamentos->item(0, 3)->text(), u8FF("QUITADA"));
    EXPECT_EQ(cp->EdtTotal->text(), u8FF("300,00"));
    EXPECT_EQ(cp->GrdEntradas->rowCount(), 1);
    EXPECT_EQ(cp->GrdPartes->rowCount(), 3);
    std::unique_ptr<QDialog> jc;
    auto* cc = MostraJanela<TFrmCtrComprasFornec>(jc, QStringLiteral("TFrmCtrComprasFornec"), *b.dm);
    ASSERT_NE(cc, nullptr);
    ASSERT_EQ(cc->dbgridNF->rowCount(), 1);
    EXPECT_EQ(cc->dbgridNF->item(0, 1)->text(), u8FF("QUITADA"));
    EXPECT_EQ(cc->EdtSelecionado->text(), u8FF("300,00"));
    EXPECT_EQ(cc->EdtPendente->text(), u8FF("0,00"));
    EXPECT_EQ(cc->GrdPartes->rowCount(), 3);
}

// From a new installation through the windows only: the supplier, the bank account and the
// entry of one product of 200,00 entered in their windows, then paid by two slips with the parts
// changed from the parts grid's right-click menu before concluding: the first slip's value by
// "Alterar Valor" (150,00, the other slip then 50,00) and its date by "Alterar Bom Para" in its
// window; the ledger rows carry what the menu set.
TEST(FimAFimFornec, APartsValueAndDateChangedFromTheGridsMenuBeforeConcluding)
{
    TTesteBanco b;
    const int iCodNF = entradaPelasJanelasFF(b);
    ASSERT_GT(iCodNF, 0);
    ASSERT_EQ(b.Valor(u8FF("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF}).toString().trimmed(),
              u8FF("EM ABERTO"));
    ASSERT_EQ(TCentavos::DeColuna(b.Valor(u8FF("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF})).Centavos(),
              20000);
    const QDate hoje = b.dm->DataServidor();
    const QDate novoBomPara = hoje.addDays(45);
    const bool bPagou = pagaEntradaFF(b, [&](TFrmPgtFornec* pw) {
        QuandoAbrir<TFrmLancBltFornec>([hoje](TFrmLancBltFornec* d) {
            DigitaEm(d->EdtParcelas, u8FF("2"));
            DigitaEm(d->EdtTotal, u8FF("200,00"));
            d->EdtBomPara->setDate(hoje.addDays(30));
            DigitaEm(d->EdtNumero, u8FF("5001"));
            d->CmbConta->setCurrentText(u8FF("BANCO DO FORNECEDOR"));
            QuandoAbrir<TFrmedtParcelaBltFornec>([](TFrmedtParcelaBltFornec* e) { e->BtnConfirmar->click(); });
            d->BtnLancar->click();
        });
        // "Adicionar" → "Boleto".
        auto* formas = pw->findChild<QMenu*>(QStringLiteral("PopFormas"));
        ASSERT_NE(formas, nullptr);
        pw->BtnAddParte->click();
        EXPECT_TRUE(formas->isVisible());
        QAction* boleto = nullptr;
        for (QAction* a : formas->actions())
            if (a->text() == u8FF("Boleto"))
                boleto = a;
        ASSERT_NE(boleto, nullptr);
        formas->hide();
        boleto->trigger();
        ASSERT_EQ(pw->GrdPartes->rowCount(), 2);
        // A right click on the part's row picks it and pops the menu up; then the item.
        const auto menu = [pw](int linha, const char* item) {
            pw->GrdPartes->setCurrentCell(linha == 0 ? 1 : 0, 0);
            const QRect celula = pw->GrdPartes->visualRect(pw->GrdPartes->model()->index(linha, 0));
            emit pw->GrdPartes->customContextMenuRequested(celula.center());
            EXPECT_EQ(pw->GrdPartes->currentRow(), linha) << item;
            EXPECT_TRUE(pw->PopPartes->isVisible()) << item;
            pw->PopPartes->hide();
            for (QAction* a : pw->PopPartes->actions())
                if (a->text() == u8FF(item)) {
                    a->trigger();
                    return;
                }
            ADD_FAILURE() << "no menu item " << item;
        };
        // The first slip's value, then the second's so nothing is left to pay.
        b.msg.valores = {150.0};
        menu(0, "Alterar Valor");
        b.msg.valores = {50.0};
        menu(1, "Alterar Valor");
        EXPECT_EQ(pw->EdtRestante->text(), u8FF("0,00"));
        // The first slip's good-for date in its window.
        QuandoAbrir<TFrmAltBomParaPgt>([novoBomPara](TFrmAltBomParaPgt* d) {
            d->datapickini->setDate(novoBomPara);
            d->BtnSalvar->click();
        });
        menu(0, "Alterar Bom Para");
        pw->BtnConcluir->click();
    }, iCodNF);
    ASSERT_TRUE(bPagou) << b.msg.Textos().join(u8FF(" | ")).toStdString();
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(u8FF("SELECT P.CM_VAL_PGT, P.CM_BOM_PAR, C.CM_VALOR, C.CM_DAT_VENC FROM TAB_FOR_PGT_FORNEC P "
                            "JOIN TAB_CONTAS C ON C.CM_COD_PGT_FOR = P.CM_COD_FOR_PGT ORDER BY P.CM_COD_FOR_PGT")));
    QStringList partes;
    while (q.next())
        partes << QStringLiteral("%1 %2 %3 %4")
                      .arg(TCentavos::DeColuna(q.value(0)).Centavos())
                      .arg(q.value(1).toDate().toString(Qt::ISODate))
                      .arg(TCentavos::DeColuna(q.value(2)).Centavos())
                      .arg(q.value(3).toDate().toString(Qt::ISODate));
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes.at(0), QStringLiteral("15000 %1 15000 %1").arg(novoBomPara.toString(Qt::ISODate)));
    EXPECT_TRUE(partes.at(1).startsWith(QStringLiteral("5000 "))) << partes.at(1).toStdString();
    EXPECT_EQ(b.Valor(u8FF("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF}).toString().trimmed(),
              u8FF("FATURADA"));
    // The ledger rows name the supplier and the account the windows registered, under purchases.
    EXPECT_EQ(b.Valor(u8FF("SELECT CM_COD_TIP_BCO_CTA FROM TAB_CAD_BCO WHERE CM_NOME_CTA = 'BANCO DO FORNECEDOR'")).toInt(), 1);
    EXPECT_EQ(b.Valor(u8FF("SELECT LIST(F.CM_RAZ_SOC || '/' || B.CM_NOME_CTA || '/' || G.CM_CATEG_CTA || '/' || C.CM_STA_TUS, ';') "
                           "FROM TAB_CONTAS C JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = C.CM_COD_FOR "
                           "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                           "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA"))
                  .toString(),
              u8FF("AUTOPEÇAS SUL LTDA/BANCO DO FORNECEDOR/COMPRAS/EM ABERTO;AUTOPEÇAS SUL LTDA/BANCO DO FORNECEDOR/COMPRAS/EM ABERTO"));
}

// An insurer receipt's "Adicionar" opens the income window with what is still owed; the income
// saved as received makes the receipt "QUITADA", its discount taken into account.
TEST(FimAFimFornec, InsurerReceiptsIncomeOpensTheIncomeWindowAndItsStatusFollows)
{
    TTesteBanco b;
    b.Sql(u8FF("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (70, 'PROTEÇÃO SEGUROS S.A.')"));
    b.Sql(u8FF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (70, 'BANCO DAS SEGURADORAS', 'BANCO S')"));
    b.Sql(u8FF("INSERT INTO TAB_RECEB_SEG (CM_COD_RECEB_SEG, CM_COD_SEG, CM_DATA, CM_TOTAL, CM_ACR_CMO, CM_DES_CNT, CM_STA_TUS) "
               "VALUES (1, 70, CURRENT_DATE, 1500, 0, 100, 'EM ABERTO')"));
    b.Sql(u8FF("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_SEG, CM_COD_OS, CM_VALOR) "
               "VALUES (1, 1, 70, -1, 1500)"));
    TRecebSeguradora r(*b.dm);
    r.Abre(70, 1, -1, TCentavos());
    ASSERT_EQ(r.Totais.iRestante.Centavos(), 140000);
    QString sValorVisto;
    QuandoAbrir<TFrmReceita>([&sValorVisto](TFrmReceita* w) {
        sValorVisto = w->EdtValor->text();
        w->CmbBancoCta->setCurrentIndex(w->CmbBancoCta->findText(u8FF("BANCO DAS SEGURADORAS")));
        w->ChkPago->click();
        w->BtnSalvar->click();
        if (w->isVisible())
            w->reject();
    });
    r.AdicionaEntrada();
    EXPECT_EQ(sValorVisto, u8FF("1.400,00"));
    ASSERT_EQ(r.Entradas.size(), 1);
    EXPECT_EQ(r.Totais.iRestante.Centavos(), 0);
    EXPECT_EQ(b.Valor(u8FF("SELECT CM_STA_TUS FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = 1")).toString().trimmed(), u8FF("QUITADA"));
}

// A new shop's first fixed expense through the windows: the expense window's pickers, each
// with its "Nova", give the kind its first category, description and destination, and the
// entry is saved.
TEST(FimAFimFornec, ANewShopsFirstFixedExpenseThroughThePickersOfTheExpenseWindow)
{
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    auto* d = MostraJanela<TFrmDespesa>(j, QStringLiteral("TFrmDespesa"), *b.dm, nullptr, {{"iTipoDespesa", 2}});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(b.Valor(u8FF("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = 2")).toInt(), 0);
    // "Nova" in the picker that opens, with the text typed and the selection confirmed.
    QStringList titulos;
    const auto nova = [&](QPushButton* botao, const char* texto) {
        bool abriu = false;
        QuandoAbrir<TFrmSelClassificacao>([&abriu, &b, &titulos, texto](TFrmSelClassificacao* s) {
            abriu = true;
            titulos << s->windowTitle();
            s->PedeTexto = [texto](const QString&, QString& t) {
                t = QString::fromUtf8(texto);
                return true;
            };
            b.msg.respostas = {true};
            s->BtnNova->click();
            if (s->isVisible())
                s->reject();
        });
        botao->click();
        EXPECT_TRUE(abriu) << texto;
    };
    nova(d->BtnSelCategoria, "Aluguel");
    EXPECT_EQ(d->CmbCategoria->currentText().trimmed(), u8FF("ALUGUEL"));
    nova(d->BtnSelDescricao, "Loja da frente");
    EXPECT_EQ(d->CmbDescricao->currentText().trimmed(), u8FF("LOJA DA FRENTE"));
    const int outro = d->CmbTipoOrig->findText(u8FF("OUTRO"));
    ASSERT_GE(outro, 0);
    d->CmbTipoOrig->setCurrentIndex(outro);
    emit d->CmbTipoOrig->activated(outro);
    ASSERT_TRUE(d->BtnSelOrigDest->isVisible());
    nova(d->BtnSelOrigDest, "Imobiliária");
    EXPECT_EQ(d->CmbOrigDest->currentText().trimmed(), u8FF("IMOBILIARIA"));
    // An expense's party is its destination: so its picker's caption says.
    EXPECT_EQ(titulos, (QStringList{u8FF("SELECIONAR CATEGORIA"), u8FF("SELECIONAR DESCRIÇÃO"), u8FF("SELECIONAR DESTINO")}));
    DigitaEm(d->EdtValor, u8FF("1.500,00"));
    // The account debited: the first the new installation has (its cash).
    for (int i = 0; i < d->CmbBancoCta->count(); ++i)
        if (d->CmbBancoCta->itemData(i).toInt() > 0) {
            d->CmbBancoCta->setCurrentIndex(i);
            break;
        }
    // The due date typed at the keyboard: one that does not exist keeps the window open, a
    // whole one is taken by the save.
    b.msg.ditas.clear();
    d->EdtVencimento->setFocus();
    QTest::keyClicks(d->EdtVencimento, u8FF("31042027"));
    d->BtnSalvar->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(b.msg.Textos().value(0), u8FF("A data digitada não existe: 31042027")) << b.msg.Textos().join(u8FF(" | ")).toStdString();
    b.msg.ditas.clear();
    d->EdtVencimento->setFocus();
    QTest::keyClicks(d->EdtVencimento, u8FF("15032027"));
    d->BtnSalvar->click();
    EXPECT_FALSE(d->isVisible()) << b.msg.Textos().join(u8FF(" | ")).toStdString();
    EXPECT_EQ(b.Valor(u8FF("SELECT CM_DAT_VENC FROM TAB_CONTAS")).toDate(), QDate(2027, 3, 15));
    const QVariantMap c = b.Linha(u8FF("SELECT C.CM_COD_TIP_CTA, C.CM_VALOR, C.CM_TIP_ORIG_DEST, G.CM_CATEG_CTA, D.CM_DESCR, O.CM_DESCR AS DESTINO "
                                       "FROM TAB_CONTAS C JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                                       "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                                       "JOIN TAB_CAD_ORIG_DEST_CTA O ON O.CM_COD_ORIG_DEST = C.CM_COD_ORIG_DEST"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.value(u8FF("CM_COD_TIP_CTA")).toInt(), 2);
    EXPECT_EQ(TCentavos::DeColuna(c.value(u8FF("CM_VALOR"))).Centavos(), 150000);
    EXPECT_EQ(c.value(u8FF("CM_CATEG_CTA")).toString().trimmed(), u8FF("ALUGUEL"));
    EXPECT_EQ(c.value(u8FF("CM_DESCR")).toString().trimmed(), u8FF("LOJA DA FRENTE"));
    EXPECT_EQ(c.value(u8FF("DESTINO")).toString().trimmed(), u8FF("IMOBILIARIA"));
}
