// The counter-sale window's situation buttons, deliverer code, customer-name controls and
// commission summary, driven through its widgets: the register's choice stored and removed, each
// refusal of a deliverer code, the name brought from the register (asked once when the register
// was opened from the sale), and the summary and title order of the commissions.
#include "core/Utf8.h"
#include "sales/FrmNovoVenda.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives one open counter sale through the window's own widgets and checks both the row left in
// TAB_VND_BAL and what the window then shows. SetUp stores customer 20, sale 1 and signed-in user
// 3 first; a test adds the further rows it needs, then abre() builds the window over them. Windows
// that the sale opens by class name are replaced through substitutoFrmNovoVendaControles, whose
// registration each test keeps in a local. Notices and questions are read from b.msg, and the
// answers to questions are put there before the click that asks them.
class FrmNovoVendaControles : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (20, 'OFICINA ALFA')"));
        // The sale keeps the name OFICINA ANTIGA while customer 20 is registered as OFICINA ALFA;
        // the customer-name test lives on that difference. Situation and deliverer start at -1,
        // the value the tests read back when nothing was stored.
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_USR_CLI, CM_COD_FUN, "
                "CM_COD_ENTREGADOR, CM_COD_SITUACAO, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA) "
                "VALUES (1, 40, 'VENDA', 'EM ABERTO', 20, 'OFICINA ANTIGA', -1, -1, -1, -1, 100, 0, 0)"));
        // The signed-in user holds every right (56).
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'CAIXA', 'CAIXA')"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA");
    }
    TFrmNovoVenda* abre()
    {
        // The window belongs to janela, and the returned pointer is only borrowed. Whatever was
        // said while opening is cleared afterwards, so the messages a test counts come from its
        // own actions.
        auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
        b.msg.ditas.clear();
        return frm;
    }
    // Reads the stored row again on every call, so a check on it cannot be satisfied by a widget
    // alone. The column name is spliced into the text because SQL cannot bind an identifier as a
    // parameter.
    QVariant venda(const char* coluna) { return b.Valor(s("SELECT %1 FROM TAB_VND_BAL WHERE CM_COD_VND = 1").arg(QLatin1String(coluna))); }
    // Declared after b because members are destroyed in reverse order: the window goes first,
    // while the database and data module it works on still exist.
    std::unique_ptr<QDialog> janela;
};

// A stand-in for a window opened by class name: it runs `acao` once shown, then closes with `aceita`.
Janelas::TRegistro substitutoFrmNovoVendaControles(const char* classe, bool aceita, std::function<void(QDialog*)> acao)
{
    // Both lambdas capture by value. The factory runs long after this function has returned, so a
    // reference to aceita or acao would dangle by then.
    return Janelas::TRegistro{QLatin1String(classe), [aceita, acao](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  auto* d = new QDialog(pai);
                                  // A zero timer fires only when an event loop runs, so acao finds
                                  // the properties that the caller sets on the dialog after the
                                  // factory has handed it over. With d as context, the call is
                                  // dropped if the dialog is destroyed first.
                                  QTimer::singleShot(0, d, [d, aceita, acao] {
                                      acao(d);
                                      aceita ? d->accept() : d->reject();
                                  });
                                  return d;
                              }};
}

TEST_F(FrmNovoVendaControles, SituacaoPeloCadastroERemovida)
{
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) VALUES (11, 'AGUARDANDO', 'S', 'S', 'S', 'S')"));
    QString tipo;
    bool aceita = false;
    const auto registro = substitutoFrmNovoVendaControles("TFrmCadSituacoes", true, [&](QDialog* d) {
        tipo = d->property("sTipo").toString();
        b.dm->iCodSituacao = aceita ? 11 : -1;
    });
    TFrmNovoVenda* frm = abre();
    ASSERT_NE(frm, nullptr);

    // Closed without a choice: nothing stored.
    AchaControle<QPushButton>(frm, "BtnSelSituacao")->click();
    EXPECT_EQ(tipo, s("VENDA"));
    EXPECT_EQ(venda("CM_COD_SITUACAO").toInt(), -1);

    aceita = true;
    frm->BtnSelSituacao->click();
    EXPECT_EQ(venda("CM_COD_SITUACAO").toInt(), 11);
    EXPECT_EQ(frm->CmbSituacao->currentText(), s("AGUARDANDO"));
    // A single history row after two openings of the register: the one closed without a choice
    // logged nothing.
    EXPECT_EQ(frm->GrdLogSituacao->rowCount(), 1);

    // Removed with the signed-in user, no right asked.
    AchaControle<QPushButton>(frm, "BtnExcluiSituacao")->click();
    EXPECT_EQ(venda("CM_COD_SITUACAO").toInt(), -1);
    EXPECT_EQ(venda("CM_USR_SITUACAO").toString().trimmed(), s("CAIXA"));
    EXPECT_EQ(frm->CmbSituacao->currentIndex(), -1);
    // The removal is logged as a second row, and the row of the earlier choice stays.
    ASSERT_EQ(frm->GrdLogSituacao->rowCount(), 2);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(FrmNovoVendaControles, EntregadorPeloCodigo)
{
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (4, 'JOAO', 'JOAO', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (5, 'PEDRO', 'PEDRO', 'N')"));
    TFrmNovoVenda* frm = abre();
    ASSERT_NE(frm, nullptr);
    auto* codigo = AchaControle<QLineEdit>(frm, "EdtCodEntregador");
    ASSERT_NE(codigo, nullptr);
    // Each text stops at a different test: not a number, not above zero, not registered, and
    // registered but inactive (5 has CM_ATIVO 'N'). The notices are compared whole, so a change of
    // wording in the window has to be repeated here.
    const QList<QPair<QString, QString>> recusas = {
        {s("X1"), s("Informe apenas números nesse campo.")},
        {s("0"), s("Informe um código maior que zero.")},
        {s("99"), s("Nenhum ENTREGADOR cadastrado com esse código.")},
        {s("5"), s("O código de ENTREGADOR informado se econtra: INATIVO. ENTREGADOR não foi selecionado.")},
    };
    for (const auto& [texto, aviso] : recusas) {
        b.msg.ditas.clear();
        DigitaEm(codigo, texto);
        QTest::keyClick(codigo, Qt::Key_Return);
        // The whole list is compared, so a refusal has to give exactly one notice: "X1" must not
        // go on to say that no deliverer has that code.
        EXPECT_EQ(b.msg.Textos(), QStringList{aviso}) << texto.toStdString();
        EXPECT_EQ(venda("CM_COD_ENTREGADOR").toInt(), -1) << texto.toStdString();
        EXPECT_EQ(codigo->text(), texto); // left to be corrected
    }
    b.msg.ditas.clear();
    // Blanks around the code are tolerated: " 4 " stores 4. Success empties the box, whereas a
    // refusal leaves the text in it.
    DigitaEm(codigo, s(" 4 "));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(venda("CM_COD_ENTREGADOR").toInt(), 4);
    EXPECT_TRUE(codigo->text().isEmpty());
}

TEST_F(FrmNovoVendaControles, NomeDoClienteConformeOCadastro)
{
    TFrmNovoVenda* frm = abre();
    ASSERT_NE(frm, nullptr);
    const QString pergunta = s("Deseja atualizar o nome do cliente na VENDA conforme o cadastro?");

    // No keeps the old name.
    b.msg.respostas = {false};
    AchaControle<QAction>(frm, "Atualizardados1")->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{pergunta});
    EXPECT_EQ(venda("CM_NOM_CLI").toString().trimmed(), s("OFICINA ANTIGA"));

    b.msg.respostas = {true};
    frm->Atualizardados1->trigger();
    EXPECT_EQ(venda("CM_NOM_CLI").toString().trimmed(), s("OFICINA ALFA"));
    EXPECT_EQ(frm->LblCliente->text().trimmed(), s("OFICINA ALFA"));

    // The register opened from the sale renames the customer: one question, and the name follows.
    int codigo = 0;
    // The customer is renamed while the register is open, so on return the sale still says OFICINA
    // ALFA and the register OFICINA BETA. That difference is what raises the question.
    const auto cadastro = substitutoFrmNovoVendaControles("TFrmNovoCadcli", true, [&](QDialog* d) {
        codigo = d->property("iCodAbre").toInt();
        b.Sql(s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'OFICINA BETA' WHERE CM_COD_CLI = 20"));
    });
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    AchaControle<QAction>(frm, "AbrircadastrodoCliente1")->trigger();
    EXPECT_EQ(codigo, 20);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O NOME do cliente na VENDA está diferente do NOME no cadastro.\r"
                                            "Deseja atualizar o NOME do cliente na VENDA?")});
    EXPECT_EQ(venda("CM_NOM_CLI").toString().trimmed(), s("OFICINA BETA"));

    // A customer gone from the register.
    b.Sql(s("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->Atualizardados1->trigger();
    // The question comes before the customer is looked up, so a yes is followed by the notice, and
    // the sale keeps the last name it had.
    EXPECT_EQ(b.msg.Textos(), (QStringList{pergunta, s("Cliente não localizado.")}));
    EXPECT_EQ(venda("CM_NOM_CLI").toString().trimmed(), s("OFICINA BETA"));

    // A click on the name tells how to change it.
    b.msg.ditas.clear();
    QTest::mouseClick(frm->LblCliente, Qt::LeftButton);
    // ASSERT ends the test here when nothing was said, because first() on an empty list is
    // undefined.
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Para alterar o nome do cliente na VENDA.\r1 - Acesse o cadastro")));
}

// The customer's options are one menu, opened only while the sale may change; the pointer resting
// on the name, or a click on its caption, shows the phones; leaving earlier shows nothing.
TEST_F(FrmNovoVendaControles, MenuDoClienteETelefones)
{
    QList<int> telefones;
    // Every opening appends the customer code it was given, so the length of the list also tells
    // how many times the phones were shown.
    const auto info = substitutoFrmNovoVendaControles("TFrmInfoCli", true, [&](QDialog* d) {
        telefones << d->property("iCodCli").toInt();
    });
    TFrmNovoVenda* frm = abre();
    ASSERT_NE(frm, nullptr);
    QStringList entradas;
    for (QAction* a : frm->PopCli->actions())
        entradas << a->text();
    EXPECT_EQ(entradas, (QStringList{s("Atualizar nome do Cliente"), s("Transferir para outro Cliente"),
                                     s("Abrir cadastro do Cliente"), s("Remover cliente da venda")}));
    EXPECT_EQ(frm->BtnAtuDadosCli->toolTip(), s("Opções para cliente da VENDA"));

    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is. Entering starts the timer and leaving stops it before it can open anything.
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    QApplication::sendEvent(frm->LblCliente, &entra);
    EXPECT_TRUE(frm->TimerInfoCli->isActive());
    QApplication::sendEvent(frm->LblCliente, &sai);
    EXPECT_FALSE(frm->TimerInfoCli->isActive());
    EXPECT_TRUE(telefones.isEmpty());
    QApplication::sendEvent(frm->LblCliente, &entra);
    // Changing the interval of a running timer restarts it with the new one, so the phones come at
    // the next turn of the event loop instead of after the real delay. QTRY_COMPARE keeps that
    // loop turning until the list matches.
    frm->TimerInfoCli->setInterval(0);
    QTRY_COMPARE(telefones, QList<int>{20});
    EXPECT_FALSE(frm->TimerInfoCli->isActive());
    QTest::mouseClick(frm->LblTituloCliente, Qt::LeftButton);
    EXPECT_EQ(telefones, (QList<int>{20, 20}));

    // A sale gone to the cash takes no customer change: the notice, and no menu.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 1"));
    // The status was changed in the database only and the window was not refreshed, so the refusal
    // shows that the click goes by the stored status.
    b.msg.ditas.clear();
    frm->BtnAtuDadosCli->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Essa VENDA está marcada como: CAIXA")));
    EXPECT_FALSE(frm->PopCli->isVisible());
}

TEST_F(FrmNovoVendaControles, ResumoEOrdemDasComissoes)
{
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (8, 'BIA', 'S')"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (11, 1, -1, '', 'PECA', 1, 100, 100, 100, 'RS', -1)"));
    // pk ties a commission to its origin: 901 carries 11, the code of the sale line above, while
    // 902 and 903 carry 1, the code of the sale.
    const auto comissao = [&](int cod, int pk, const char* tipo, int fun, double total) {
        b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, "
                "CM_SOBRE_VALOR, CM_TOT_CMS, CM_LINHA_GRADE) VALUES (?, -1, 1, ?, ?, ?, 1, 100, ?, 'N')"),
              {cod, pk, QLatin1String(tipo), fun, total});
    };
    comissao(901, 11, "VPRO", 7, 5);
    comissao(902, 1, "GERV", 8, 2);
    comissao(903, 1, "TVD", 7, 1.5);
    TFrmNovoVenda* frm = abre();
    ASSERT_NE(frm, nullptr);

    auto* resumo = AchaControle<QTabWidget>(frm, "PgcComissoes");
    ASSERT_NE(resumo, nullptr);
    EXPECT_EQ(resumo->tabText(1), s("Resumo das Comissões"));
    auto* porFun = AchaControle<QTableWidget>(frm, "GrdResumoProfissional");
    ASSERT_EQ(porFun->rowCount(), 2);
    QStringList linhas;
    for (int r = 0; r < 2; ++r)
        linhas << porFun->item(r, 0)->text() + QLatin1Char('=') + porFun->item(r, 1)->text();
    // ANA adds up rows 901 and 903, 5 + 1,50 = 6,50, and BIA has 902 alone, 2,00. Together they
    // make the 8,50 of the total, and the three different kinds give three rows in the summary by
    // type.
    EXPECT_EQ(linhas, (QStringList{s("ANA=6,50"), s("BIA=2,00")}));
    EXPECT_EQ(AchaControle<QTableWidget>(frm, "GrdResumoTipo")->rowCount(), 3);
    EXPECT_TRUE(AchaControle<QLabel>(frm, "LblResumoTotal")->text().endsWith(s("8,50")));

    // The general rows come first, by kind; the title "APELIDO" orders them by professional.
    frm->PgcVenda->setCurrentWidget(frm->TabProfissionais);
    // Lets the page just brought forward be laid out, since the clicks below are aimed by the
    // header's section positions and sizes.
    QCoreApplication::processEvents();
    QHeaderView* titulo = frm->GrdComissoes->horizontalHeader();
    const auto clica = [&](int secao) {
        // The middle of the section, in viewport coordinates. The click goes to the viewport
        // because that is the widget through which an item view receives the mouse.
        const QPoint meio(titulo->sectionViewportPosition(secao) + titulo->sectionSize(secao) / 2, titulo->height() / 2);
        QTest::mouseClick(titulo->viewport(), Qt::LeftButton, {}, meio);
    };
    EXPECT_EQ(frm->GrdComissoes->item(0, 1)->text(), s("BIA"));
    clica(1);
    ASSERT_EQ(frm->GrdComissoes->rowCount(), 3);
    // Only the general rows change places: ANA's 903 comes before BIA's 902, and ANA's line row
    // 901 stays last. A plain sort by name would give ANA, ANA, BIA.
    EXPECT_EQ(frm->GrdComissoes->item(0, 1)->text(), s("ANA"));
    EXPECT_EQ(frm->GrdComissoes->item(1, 1)->text(), s("BIA"));
    clica(0);
    EXPECT_EQ(frm->GrdComissoes->item(0, 1)->text(), s("BIA"));
}

} // namespace
