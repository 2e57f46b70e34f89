// "PREPARAR NFS-e SALVADOR"'s page "Destinatário" and its help menu, as the engine's preparation
// has them: "Seguradora" asks, takes the insurer the picker gives and shows its group, the change
// saved and logged; "Cliente" takes a customer back; each register opened only with its right;
// the three help pages open in the browser.
#include "FixturaSalvador.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds to the shared fixture the three things both tests need: an insurer with an address the page
// can show, the window opened on a saved RPS, and the log lines of a taker change read back. The
// tests click the window's real buttons and then check three places, the RPS row, the visible
// group and the log, since a change has to reach each of them.
class TomadorSalvador : public TFixturaSalvador {
protected:
    TomadorSalvador()
    {
        // The address goes into the insurer's row before a window exists, so that LblSeguradora
        // can later be checked for "AV. SETE, 7, CENTRO", the street, number and district joined
        // by commas.
        banco.Sql(s("UPDATE TAB_CAD_SEG SET CM_END = 'AV. SETE', CM_NUM_END = '7', CM_BAI = 'CENTRO', CM_COD_MUN = '2927408', "
                    "CM_CEP = '40060-000' WHERE CM_COD_SEG = ?"),
                  {FixturaNFe::kSeguradoraOrdem});
    }
    // The order, customer and RPS keys are set before show(), and the pending events are processed
    // before the window is handed back, so callers find it already shown. It is given this
    // fixture's caixas, which is where the help test looks for the pages opened.
    std::unique_ptr<TFrmPrepNFSeSalvador> abre(int iCodRps)
    {
        auto w = std::make_unique<TFrmPrepNFSeSalvador>(*banco.dm, nullptr, &caixas);
        w->iCodOs = kOrdemSalvador;
        w->iCodCli = FixturaNFe::kClienteOrdem;
        w->iCodRps = iCodRps;
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    QStringList log()
    {
        QSqlQuery q(banco.dm->DBLOG());
        // The prefix keeps other log entries out, so a test can compare the whole list, and the
        // order by key makes last() the newest change.
        EXPECT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'ALTEROU DEST' ORDER BY CM_COD_LOG")));
        QStringList l;
        while (q.next())
            l << q.value(0).toString().trimmed();
        return l;
    }
};

} // namespace

TEST_F(TomadorSalvador, SeguradoraEClientePelaPaginaDestinatario)
{
    TPrepNFSeSalvador prep(*banco.dm, caixas);
    // A separate TPrepNFSeSalvador creates and saves the RPS first; the window then receives its
    // key and works through its own Prep.
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    auto w = abre(rps);
    auto* abas = AchaControle<QTabWidget>(w.get(), "PageControl");
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(abas->tabText(0), s("Destinatário"));
    auto* grpCliente = AchaControle<QGroupBox>(w.get(), "GrpCliente");
    auto* grpSeguradora = AchaControle<QGroupBox>(w.get(), "GrpSeguradora");
    // Qt's isVisible() is false for a widget on a page that is not current, so the page is
    // selected before the two groups are compared.
    abas->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grpCliente->isVisible());
    EXPECT_FALSE(grpSeguradora->isVisible());
    EXPECT_TRUE(AchaControle<QLabel>(w.get(), "LblTomador")->text().contains(s("45.678.901/0001-75")));

    Janelas::TEscopo escopo;
    // Stands in for the insurer picker under its registered name. The zero timer fires once an
    // event loop runs, so the choice is stored and the dialog accepted after the factory has
    // returned it; the property is set before accept() so that it is there when the dialog ends.
    Janelas::TRegistro picker(s("TFrmSelSeg"), [](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d] {
            d->setProperty(Janelas::kPropriedadeEscolha, FixturaNFe::kSeguradoraOrdem);
            d->accept();
        });
        return d;
    });
    // "No" leaves the taker as it is.
    banco.msg.respostas = {false};
    AchaControle<QPushButton>(w.get(), "BtnSeguradora")->click();
    EXPECT_EQ(Rps(rps).value("CM_COD_CLI").toInt(), FixturaNFe::kClienteOrdem);
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    AchaControle<QPushButton>(w.get(), "BtnSeguradora")->click();
    EXPECT_EQ(Textos(banco.msg), s("Essa opção vai alterar o destinatário da NFS-e para uma: SEGURADORA.\rDeseja continuar?"));
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value("CM_COD_SEG").toInt(), FixturaNFe::kSeguradoraOrdem);
    // The two keys exclude each other: choosing the insurer puts -1 in the customer's key, and
    // line by line the way back below does the reverse.
    EXPECT_EQ(r.value("CM_COD_CLI").toInt(), -1);
    EXPECT_EQ(r.value("CM_RAZ_SOC").toString().trimmed(), s("SEGURADORA ALFA S.A."));
    EXPECT_FALSE(grpCliente->isVisible());
    EXPECT_TRUE(grpSeguradora->isVisible());
    EXPECT_TRUE(AchaControle<QLabel>(w.get(), "LblSeguradora")->text().contains(s("AV. SETE, 7, CENTRO")));
    EXPECT_EQ(log(), QStringList{s("ALTEROU DEST DA NFSE COD:%1 DO CLIENTE[%2] PARA SEGURADORA[%3]")
                                     .arg(rps)
                                     .arg(FixturaNFe::kClienteOrdem)
                                     .arg(FixturaNFe::kSeguradoraOrdem)});

    // "Cliente" takes the customer the search gives.
    ASSERT_TRUE(w->Prep->TrocaTomador(false, FixturaNFe::kClienteOrdem));
    w->Mostra();
    EXPECT_EQ(Rps(rps).value("CM_COD_SEG").toInt(), -1);
    EXPECT_EQ(Rps(rps).value("CM_COD_CLI").toInt(), FixturaNFe::kClienteOrdem);
    EXPECT_TRUE(grpCliente->isVisible());
    EXPECT_EQ(log().last(), s("ALTEROU DEST DA NFE COD:%1 DA SEGURADORA[%2] PARA CLIENTE[%3]")
                                .arg(rps)
                                .arg(FixturaNFe::kSeguradoraOrdem)
                                .arg(FixturaNFe::kClienteOrdem));
    w->Prep->Cancela();
    w->close();
}

TEST_F(TomadorSalvador, RegistrosDoTomadorSoComDireitoEAjuda)
{
    TPrepNFSeSalvador prep(*banco.dm, caixas);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    auto w = abre(rps);
    // A user without the customer register's right is told, and no register opens.
    banco.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    // User 5 does have a row for the customer register, with CM_PER_USR 1, and is still expected
    // to be refused: a row in TAB_CAD_PER is not enough by itself.
    banco.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {TomadorRpsNFSe::kTelaCadCli});
    banco.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    banco.dm->iCodLogado = 5;
    banco.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    QStringList abertas;
    Janelas::TEscopo escopo;
    // Records an opening instead of showing the real register, so an empty abertas proves that
    // none was opened. Should one open by mistake, it accepts itself and the test fails rather
    // than hangs.
    Janelas::TRegistro cadastro(s("TFrmNovoCadcli"), [&abertas](TDMPrincipal&, QWidget* pai) -> QDialog* {
        abertas << s("TFrmNovoCadcli");
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    banco.msg.ditas.clear();
    AchaControle<QPushButton>(w.get(), "btnEditaCli")->click();
    EXPECT_TRUE(Textos(banco.msg).endsWith(s("Usuário logado não tem acesso ao cadastro de cliente."))) << Textos(banco.msg).toStdString();
    EXPECT_TRUE(abertas.isEmpty());

    // The site is set before the entries are triggered. The checks below compare path() alone, so
    // they do not depend on the host given here.
    Instalacao::GravaConfig(s("Online/Site"), s("https://www.exemplo.com.br"));
    auto* instrucoes = AchaControle<QToolButton>(w.get(), "BtnInstrucoes");
    ASSERT_NE(instrucoes->menu(), nullptr);
    QStringList entradas;
    // Goes two levels deep: an entry with a submenu is not triggered itself, its children are,
    // under a name such as "Manual passo-a-passo > ...". Names and page openings are thus gathered
    // in the same order.
    for (QAction* a : instrucoes->menu()->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions()) {
                entradas << a->text() + s(" > ") + b->text();
                b->trigger();
            }
        else {
            entradas << a->text();
            a->trigger();
        }
    EXPECT_EQ(entradas, (QStringList{s("Manual passo-a-passo > Alterar destinatário seguradora/cliente "),
                                     s("Manual passo-a-passo > Zerar ISS para emissão da NFS-e"), s("Guia de referência")}));
    // Three entries must give three pages; the assertion also guards the indexes 0 and 2 used
    // next.
    ASSERT_EQ(caixas.navegador.size(), 3);
    EXPECT_EQ(caixas.navegador[0].path(), s("/manual/passo-a-passo.asp"));
    EXPECT_EQ(caixas.navegador[2].path(), s("/video-aula/video-aulas.asp"));
    w->close();
}
