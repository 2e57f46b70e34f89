// "Receber..." of the order window in each cash mode: the manual cash marks the order "CAIXA",
// where the cash screen's list finds it; the automatic cash opens invoice receiving (a stand-in
// here) with the automatic register and day and the order to invoice; an order that may not be
// sent is refused untouched. Then the advance's reversal: it needs its right, and a refund window
// closed without refunding leaves the advance shown.
#include "BaseOs.h"
#include "invoicing/Caixa.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "orders/RecebimentoOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureRecebimentoOsTest : public ::testing::Test {
protected:
    TTesteBanco b;
    TOs os{*b.dm};
    TRecebimentoOs r{*b.dm, os};
    // Every window the order opens stands in: it keeps the properties it was given and closes.
    TJanelasSubstitutas janelas{"TFrmPgtFatura", "TFrmCaixa", "TFrmEnvioParaCarteira", "TFrmPgtDevProdCli", "TFrmSelModoCaixa"};
    QString& sAberta = janelas.sAberta;
    QVariantMap& props = janelas.props;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        Os(b, 10, s("EM ABERTO"), 110, 40);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                     "CM_DAT_ENT = CURRENT_DATE, CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
    }

    // The cash mode and what the order's "Receber..." does in the manual cash (CM_BTN_OS).
    void modo(const char* envCaixa, const char* btnOs = "QUESTIONAR")
    {
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = ?, CM_BTN_OS = ?"), {s(envCaixa), s(btnOs)});
    }
    QString status(int cod = 10)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}).value(0);
    }
    // The automatic register 60 with today's day 61.
    void caixaAutomatico()
    {
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (60, 'AUTOMATICO', 'A', 'A', 'N')"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaAuto = 60;
    }
    // A deposit invoice 90 for the order with one payment.
    void sinal(double valor)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA) VALUES (90, 7, 'RC', 'SINAL')"));
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) VALUES (91, 90, 'OS', 10)"));
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (92, 90, 'DIN', ?)"), {valor});
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = ? WHERE CM_COD_OS = 10"), {valor});
    }
};

// Manual cash, button mode "CAIXA": one click marks the order and the cash screen lists it.
TEST_F(TFixtureRecebimentoOsTest, ManualMarcaCaixaEListaNoCaixa)
{
    modo("QUESTIONAR", "CAIXA");
    ASSERT_TRUE(os.Abre(10));
    EXPECT_EQ(r.Receber(), TRecebimentoOs::TMenu::Nenhum);
    EXPECT_EQ(status(), s("CAIXA"));
    EXPECT_EQ(os.Status(), s("CAIXA"));
    EXPECT_TRUE(b.msg.Textos().contains(s("A ORDEM DE SERVIÇO foi enviada ao CAIXA."))) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_TRUE(sAberta.isEmpty());
    TCaixa caixa(*b.dm);
    caixa.AbreEnviados();
    EXPECT_GE(caixa.LinhaDoEnvio(s("OS"), 10), 0);
}

// Manual cash, "FATURAR": marked, then the cash screen opens on the order to invoice it.
TEST_F(TFixtureRecebimentoOsTest, ManualFaturarAbreOCaixaNaOs)
{
    modo("QUESTIONAR", "FATURAR");
    ASSERT_TRUE(os.Abre(10));
    r.Receber();
    EXPECT_EQ(status(), s("CAIXA"));
    EXPECT_EQ(sAberta, s("TFrmCaixa"));
    EXPECT_EQ(props.value(s("iCodOs")).toInt(), 10);
    EXPECT_TRUE(props.value(s("bFaturar")).toBool());
}

// Manual cash: the order's own button setting decides, whatever the counter sale's says; an empty
// one shows the menu, as the settings window's first choice "Mostrar opções" does, instead of a
// click that does nothing.
TEST_F(TFixtureRecebimentoOsTest, ManualSegueOBotaoDaOs)
{
    using M = TRecebimentoOs::TMenu;
    const QVariant nulo(QMetaType::fromType<QString>());
    const struct {
        QVariant btnOs;
        const char* btnVnd;
        M menu;
        const char* status;
        const char* janela;
    } casos[] = {
        {s("CAIXA"), "FATURAR", M::Nenhum, "CAIXA", ""},
        {s("ABRE"), "QUESTIONAR", M::Nenhum, "CAIXA", "TFrmCaixa"},
        {s("FATURAR"), "CAIXA", M::Nenhum, "CAIXA", "TFrmCaixa"},
        {s("QUESTIONAR"), "CAIXA", M::Manual, "EM ABERTO", ""},
        {nulo, "CAIXA", M::Manual, "EM ABERTO", ""},
        {s(""), "FATURAR", M::Manual, "EM ABERTO", ""},
        {s("  "), "ABRE", M::Manual, "EM ABERTO", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(("CM_BTN_OS '" + c.btnOs.toString() + "' CM_BTN_VND " + s(c.btnVnd)).toStdString());
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 10"));
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR', CM_BTN_OS = ?, CM_BTN_VND = ?"), {c.btnOs, s(c.btnVnd)});
        sAberta.clear();
        props.clear();
        ASSERT_TRUE(os.Abre(10));
        EXPECT_EQ(r.Receber(), c.menu);
        EXPECT_EQ(status(), s(c.status));
        EXPECT_EQ(sAberta, s(c.janela));
        EXPECT_EQ(props.value(s("bFaturar")).toBool(), c.btnOs.toString() == s("FATURAR"));
    }
}

// Automatic cash through the window: the menu at the click, "Receber Agora", and receiving opened
// with the automatic register and day, the order and its kind, to make the invoice.
TEST_F(TFixtureRecebimentoOsTest, AutomaticoReceberAgoraAbreRecebimento)
{
    modo("AUTOMATICO");
    caixaAutomatico();
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_TRUE(frm);
    QString menu;
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(m);
        menu = m->objectName();
        for (QAction* a : m->actions())
            if (a->text() == s("Receber Agora"))
                a->trigger();
        m->close();
    });
    frm->BtnEnviaCaixaClick();
    EXPECT_EQ(menu, s("MenuReceberAuto"));
    ASSERT_EQ(sAberta, s("TFrmPgtFatura"));
    EXPECT_EQ(props.value(s("iCodCxa")).toInt(), 60);
    EXPECT_EQ(props.value(s("iCodDiaCxa")).toInt(), 61);
    EXPECT_TRUE(props.value(s("bCaixaAuto")).toBool());
    EXPECT_EQ(props.value(s("iCodPK")).toInt(), 10);
    EXPECT_EQ(props.value(s("sTipo")).toString(), s("OS"));
    EXPECT_TRUE(props.value(s("bCriaFatura")).toBool());
    EXPECT_FALSE(props.value(s("bVisualizar")).toBool());
    EXPECT_EQ(status(), s("EM ABERTO")); // receiving claims it, not the order window
}

// Automatic cash, advance: an order with an insurer is taken as "FRANQUIA" (deductible set); an
// existing deposit invoice is added to instead of a new one.
TEST_F(TFixtureRecebimentoOsTest, AutomaticoSinalFranquiaEFaturaExistente)
{
    modo("AUTOMATICO");
    caixaAutomatico();
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_SEG = 3, CM_FRAN_QUIA = 50 WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_EQ(props.value(s("sTipo")).toString(), s("FRANQUIA"));
    EXPECT_TRUE(props.value(s("bCriaFatura")).toBool());
    EXPECT_TRUE(props.value(s("bCriaSinal")).toBool());

    sinal(20);
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_EQ(props.value(s("icodFatura")).toInt(), 90);
    EXPECT_TRUE(props.value(s("bSinal")).toBool());
    EXPECT_FALSE(props.value(s("bCriaFatura")).toBool());
}

// The cash mode not chosen yet only asks for it; the no-cash mode offers the automatic menu
// without any cash day.
TEST_F(TFixtureRecebimentoOsTest, ModoNaoEscolhidoESemCaixa)
{
    modo("SELECIONAR");
    ASSERT_TRUE(os.Abre(10));
    EXPECT_EQ(r.Receber(), TRecebimentoOs::TMenu::Nenhum);
    EXPECT_EQ(sAberta, s("TFrmSelModoCaixa"));
    EXPECT_EQ(b.msg.Textos().value(0), s("Clique novamente em: RECEBER."));
    EXPECT_EQ(status(), s("EM ABERTO"));

    modo("SEMCAIXA");
    b.dm->bSemCaixa = true;
    EXPECT_EQ(r.Receber(), TRecebimentoOs::TMenu::Automatico);
    EXPECT_EQ(status(), s("EM ABERTO"));
}

// Orders that may not be sent are refused and stay as they were, with nothing opened.
TEST_F(TFixtureRecebimentoOsTest, StatusQueNaoPodeSerEnviadoRecusa)
{
    modo("QUESTIONAR", "CAIXA");
    for (const char* st : {"CAIXA", "FATURADA", "QUITADA", "CARTEIRA", "CANCELADA", "CORRIGINDO"}) {
        SCOPED_TRACE(st);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = 10"), {s(st)});
        b.msg.ditas.clear();
        sAberta.clear();
        ASSERT_TRUE(os.Abre(10));
        EXPECT_EQ(r.Receber(), TRecebimentoOs::TMenu::Nenhum);
        EXPECT_FALSE(r.EnviarAoCaixa());
        EXPECT_EQ(status(), s(st));
        EXPECT_FALSE(b.msg.Textos().contains(s("A ORDEM DE SERVIÇO foi enviada ao CAIXA.")));
        EXPECT_TRUE(sAberta.isEmpty());
    }
}

// Another station sent the order meanwhile: the conditional mark finds it no longer open.
TEST_F(TFixtureRecebimentoOsTest, OutraEstacaoEnviouAntes)
{
    modo("QUESTIONAR", "QUESTIONAR");
    ASSERT_TRUE(os.Abre(10));
    ASSERT_EQ(r.Receber(), TRecebimentoOs::TMenu::Manual);
    // The row changes under the order as read, before the mark.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CORRIGINDO' WHERE CM_COD_OS = 10"));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.EnviarAoCaixa());
    EXPECT_EQ(status(), s("CORRIGINDO"));
}

// "Estornar sinal" without its right opens no refund; with it, a refund window closed without
// refunding leaves the deposit and the advance the order shows.
TEST_F(TFixtureRecebimentoOsTest, EstornarSinalDireitoEValorLidoDaFatura)
{
    sinal(30);
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 187, 1)"));
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    ASSERT_TRUE(os.Abre(10));
    EXPECT_EQ(r.TotalSinal().Centavos(), 3000);
    b.msg.respostas = {true};
    EXPECT_FALSE(r.EstornarSinal());
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, TRecebimentoOs::kTelaEstornarSinal);
    EXPECT_TRUE(sAberta.isEmpty());

    Executa(b, s("DELETE FROM TAB_CAD_PER"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    b.msg.respostas = {true};
    EXPECT_TRUE(r.EstornarSinal());
    EXPECT_EQ(sAberta, s("TFrmPgtDevProdCli"));
    EXPECT_EQ(props.value(s("iCodFaturaSinal")).toInt(), 90);
    EXPECT_EQ(r.TotalSinal().Centavos(), 3000);
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("30.00")});
}

// The advance group of "Recebimentos" shows what the deposit invoice holds, before and after a
// refund window that refunded nothing.
TEST_F(TFixtureRecebimentoOsTest, GrupoSinalMostraOQueAFaturaGuarda)
{
    sinal(30);
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_TRUE(frm);
    auto* edt = AchaControle<QLineEdit>(frm, "EdtSinal");
    ASSERT_TRUE(edt);
    EXPECT_EQ(edt->text(), s("30,00"));
    b.msg.respostas = {true};
    AchaControle<QPushButton>(frm, "BtnEstornarSinal")->click();
    EXPECT_EQ(sAberta, s("TFrmPgtDevProdCli"));
    EXPECT_EQ(edt->text(), s("30,00"));
    if (const char* pasta = getenv("QUELLOX_TELAS")) {
        frm->PageControl->setCurrentWidget(frm->TabRecebimentos);
        frm->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmOsRecebimentos.png"));
    }
}

// The order's invoice is a normal one: there is no advance to reverse, and a deposit amount the
// order still shows is cleared, in the database and in the order shown.
TEST_F(TFixtureRecebimentoOsTest, EstornarSinalSemFaturaDeSinalZeraOValor)
{
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA) VALUES (95, 7, 'EM', 'NORMAL')"));
    Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) VALUES (96, 95, 'OS', 10)"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = 30 WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    EXPECT_FALSE(r.EstornarSinal());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum sinal lançado para essa OS.")});
    EXPECT_TRUE(sAberta.isEmpty());
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("0.00")});
    EXPECT_EQ(os.Valor(s("CM_VAL_SINAL")).toDouble(), 0.0);
}

} // namespace

// An order of 0,00 is not taken to receipt by any road (the cash, invoicing, the portfolio,
// receiving now): it is told why and stays open, with nothing opened.
TEST_F(TFixtureRecebimentoOsTest, OsDeValorZeroNaoERecebida)
{
    modo("QUESTIONAR", "QUESTIONAR");
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 0, CM_VAL_SVS = 0, CM_VAL_TOT = 0 WHERE CM_COD_OS = 10"));
    const struct {
        const char* via;
        std::function<bool()> envia;
    } vias[] = {{"caixa", [&] { return r.EnviarAoCaixa(); }},        {"caixa aberto", [&] { return r.EnviarEAbrirCaixa(); }},
                {"faturar", [&] { return r.Faturar(); }},             {"carteira", [&] { return r.EnviarParaCarteiraCaixa(); }},
                {"receber agora", [&] { return r.ReceberAgora(); }}, {"carteira automática", [&] { return r.EnviarParaCarteiraAuto(); }}};
    for (const auto& v : vias) {
        SCOPED_TRACE(v.via);
        b.msg.ditas.clear();
        sAberta.clear();
        ASSERT_TRUE(os.Abre(10));
        EXPECT_FALSE(v.envia());
        EXPECT_EQ(status(), s("EM ABERTO"));
        EXPECT_TRUE(sAberta.isEmpty()) << sAberta.toStdString();
        EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('|')).contains(s("valor total de R$ 0,00"))) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    }
}
