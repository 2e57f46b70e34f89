// The named Bematech configurations: a delete of one in use first moves every use to the
// replacement chosen in the selection window (or changes nothing without one), a save refuses
// what the printer cannot take, the editor's tests print on a loopback raw printer; and the
// printer paths set on the whole grid at once.
#include "cash/CfgImpMatricial.h"
#include "devices/ConfigsBematech.h"
#include "cash/FrmConfigBematech.h"
#include "cash/FrmConfigsBematech.h"
#include "cash/FrmSelCfgMp.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

class TFixtureConfigsBematech : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa();
    }
    int Nova(const QString& sNome, const QString& sPorta = s("COM1"))
    {
        TCfgImpMp cfg;
        cfg.sNome = sNome;
        cfg.sPorta = sPorta;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        return cfg.iCod;
    }
    // The cash receipt on BEMATECH and the invoice on TINTA with configuration iCfg; the service
    // order's Bematech choice of this PC on it too.
    void Usa(int iCfg)
    {
        DefineImpressaoCaixa(b, s("RECIBO"), s("IMP"), s("BEMATECH"), 1, iCfg);
        DefineImpressaoCaixa(b, s("FATURA"), s("IMP"), s("TINTA"), 1, iCfg);
        const int iCtr = b.dm->DevolveCtrImpMp(s("ORDEM DE SERVIÇO"));
        b.Sql(s("UPDATE TAB_CTR_IMP_MP SET CM_COD_CFG_IMP_MP = ? WHERE CM_COD_CTR_IMP_MP = ?"), {iCfg, iCtr});
    }
    QString Usos()
    {
        return ColunaJuntaCaixa(b, s("SELECT c.CM_COD_CFG_EXT FROM TAB_CTR_IMP_CAIXA c JOIN TAB_IMP_CAIXA i ON "
                                     "i.CM_COD_IMP_CAIXA = c.CM_COD_IMP_CAIXA WHERE c.CM_COD_CFG_CAIXA = 1 AND "
                                     "i.CM_DES_CRI IN ('RECIBO', 'FATURA') ORDER BY i.CM_DES_CRI"))
               + s(";")
               + ColunaJuntaCaixa(b, s("SELECT CM_COD_CFG_IMP_MP FROM TAB_CTR_IMP_MP"));
    }
    // The list window with the row of iCfg current.
    TFrmConfigsBematech* Lista(std::unique_ptr<QDialog>& janela, int iCfg)
    {
        auto* w = MostraJanela<TFrmConfigsBematech>(janela, s("TFrmConfigsBematech"), *b.dm);
        for (int i = 0; w && i < w->DbGridConfigs->rowCount(); ++i)
            if (w->DbGridConfigs->item(i, 0)->data(Qt::UserRole).toInt() == iCfg)
                w->DbGridConfigs->setCurrentCell(i, 0);
        return w;
    }
};

const char* const kEmUsoConfigsBematech =
    "Essa configuração está sendo utilizada. Necessário selecionar uma configuração para substituí-la antes de apagá-la.";

} // namespace

// A configuration used by cash rows and by a per-document choice: the selection window lists the
// others only; the chosen one takes every BEMATECH cash row and every choice, the TINTA row keeps
// its number, and the configuration is gone.
TEST_F(TFixtureConfigsBematech, ApagarEmUsoPassaOsUsosParaASubstituta)
{
    const int iA = Nova(s("OFICINA")), iB = Nova(s("COMPUTADOR CAIXA 1"));
    Usa(iA);
    EXPECT_EQ(ConfigsBematech::Usos(*b.dm, iA), 2);
    std::unique_ptr<QDialog> janela;
    auto* w = Lista(janela, iA);
    ASSERT_NE(w, nullptr);
    QStringList listadas;
    QuandoAbrir<TFrmSelCfgMp>([&](TFrmSelCfgMp* sel) {
        for (int i = 0; i < sel->DbGridConfigs->rowCount(); ++i)
            listadas << sel->DbGridConfigs->item(i, 0)->text();
        sel->BtnSelecionar->click();
    });
    w->BtnApagar->click();
    EXPECT_EQ(listadas, QStringList{s("COMPUTADOR CAIXA 1")});
    EXPECT_EQ(Usos(), QStringLiteral("%1,%2;%2").arg(iA).arg(iB));
    EXPECT_FALSE(ConfigsBematech::Le(*b.dm, iA).has_value());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s(kEmUsoConfigsBematech), s("A configuração foi apagada com sucesso.")}));
    EXPECT_EQ(w->DbGridConfigs->rowCount(), 1);
}

// Closing the selection window without a choice changes nothing; a configuration nobody uses
// goes without asking.
TEST_F(TFixtureConfigsBematech, ApagarSemSubstitutaNaoApaga)
{
    const int iA = Nova(s("OFICINA")), iB = Nova(s("BALCAO"));
    Usa(iA);
    const QString antes = Usos();
    std::unique_ptr<QDialog> janela;
    auto* w = Lista(janela, iA);
    ASSERT_NE(w, nullptr);
    QuandoAbrir<TFrmSelCfgMp>([](TFrmSelCfgMp* sel) { sel->BtnFechar->click(); });
    w->BtnApagar->click();
    EXPECT_EQ(Usos(), antes);
    EXPECT_TRUE(ConfigsBematech::Le(*b.dm, iA).has_value());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s(kEmUsoConfigsBematech),
                                           s("Usuário não selecionou uma configuração substituta. A configuração NÃO "
                                             "foi apagada.")}));

    b.msg.ditas.clear();
    w = Lista(janela, iB);
    w->BtnApagar->click();
    EXPECT_FALSE(ConfigsBematech::Le(*b.dm, iB).has_value());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A configuração foi apagada com sucesso.")});

    // The selection window with nothing to choose tells so.
    b.msg.ditas.clear();
    std::unique_ptr<QDialog> js;
    auto* sel = MostraJanela<TFrmSelCfgMp>(js, s("TFrmSelCfgMp"), *b.dm, nullptr, {{"iCodMp", iA}});
    ASSERT_NE(sel, nullptr);
    sel->BtnSelecionar->click();
    EXPECT_EQ(sel->iSelecionada, -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma configuração na grade para ser selecionada.")});
}

// What a save refuses: no name, a height or margin the printer cannot take while a symbology is
// chosen (any value with "0"), a name another configuration has (compared in upper case).
TEST_F(TFixtureConfigsBematech, SalvarRecusa)
{
    Nova(s("OFICINA"));
    struct Caso {
        const char* nome;
        const char* simbologia;
        int altura, margem;
        const char* erro;
    };
    const Caso casos[] = {
        {"  ", "0", 162, 5, "O NOME da configuração deve ser informado. Ex: COMPUTADOR CAIXA 1, OFICINA etc."},
        {"A", "0", 0, 999, ""},
        {"B", "2", 0, 5, "A ALTURA do código de barras deve ser um valor entre 1 e 255."},
        {"C", "5", 256, 5, "A ALTURA do código de barras deve ser um valor entre 1 e 255."},
        {"D", "2", 255, 576, "A MARGEM do código de barras deve ser um valor entre 0 e 575."},
        {"E", "2", 1, 575, ""},
        {" oficina ", "0", 162, 5,
         "Esse NOME de configuração já foi utilizado. O programa não permite configurações com nomes repetidos."},
    };
    for (const Caso& c : casos) {
        TCfgImpMp cfg;
        cfg.sNome = s(c.nome);
        cfg.sModeloBarra = s(c.simbologia);
        cfg.iAltura = c.altura;
        cfg.iMargem = c.margem;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), s(c.erro)) << c.nome;
        EXPECT_EQ(cfg.iCod > 0, !*c.erro) << c.nome;
    }
    EXPECT_EQ(ColunaJuntaCaixa(b, s("SELECT CM_NOME_CFG FROM TAB_CFG_IMP_MP ORDER BY 1")), s("A,E,OFICINA"));
}

// The editor: a new configuration starts with the usual values and is kept only once saved with a
// name; it cannot close with changes pending; its tests run on the saved row, on a raw printer
// that answers and one that is off.
TEST_F(TFixtureConfigsBematech, EditorNovoETestes)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmConfigBematech>(janela, s("TFrmConfigBematech"), *b.dm, nullptr, {{"iCodMP", -1}});
    ASSERT_NE(w, nullptr);
    const TCfgImpMp novo = w->Atual();
    EXPECT_EQ(std::tuple(novo.iModelo, novo.sPorta, novo.iMilimetros, novo.iLargura, novo.iAltura, novo.iPosicao,
                         novo.iFonte, novo.iMargem, novo.sModeloBarra),
              std::tuple(7, s("COM1"), 76, 1, 162, 2, 0, 5, s("0")));
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    EXPECT_FALSE(w->BtnTesteImpressao->isEnabled());
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve ou Cancele as alterações na configuração antes de fechar a janela.")});

    b.msg.ditas.clear();
    TImpressoraRede impressora(2);
    DigitaEm(w->EdtNome, s("caixa 1"));
    EXPECT_EQ(w->EdtNome->text(), s("CAIXA 1"));
    w->CmbPorta->setEditText(impressora.Caminho());
    w->CmbModeloBarra->setCurrentIndex(w->CmbModeloBarra->findData(s("2")));
    w->EdtPulaLinhas->setValue(2);
    w->BtnSalvar->click();
    EXPECT_FALSE(w->Editando());
    EXPECT_TRUE(w->BtnTesteImpressao->isEnabled());
    ASSERT_EQ(ConfigsBematech::Lista(*b.dm).size(), 1);
    EXPECT_EQ(ConfigsBematech::Lista(*b.dm).at(0).sPorta, impressora.Caminho());

    w->BtnTesteImpressao->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Teste de impressão realizado com sucesso."),
                                           s("Teste de impressão/Cod. Barras realizado com sucesso.")}));
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_TRUE(docs.at(0).contains("TESTE DE IMPRESSAO\n-------------------------\n"));
    EXPECT_TRUE(docs.at(0).endsWith(QByteArray("\n\n\n\x1d\x56\x00", 6)));
    EXPECT_TRUE(docs.at(1).contains("\x1d\x6b\x49\x0b{B123456789"));

    // The printer switched off: both tests fail and say so.
    b.msg.ditas.clear();
    QTcpServer desligada;
    ASSERT_TRUE(desligada.listen(QHostAddress::LocalHost));
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(desligada.serverPort());
    desligada.close();
    w->CmbPorta->setEditText(porta);
    w->BtnSalvar->click();
    w->BtnTesteComunicacao->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.startsWith(
        s("FALHA no Teste de comunicação. Verifique as configurações e tente novamente.")));

    // A network path: the tests are the print manager's.
    b.msg.ditas.clear();
    w->CmbPorta->setEditText(s("\\\\CAIXA1\\BEMATECH"));
    w->BtnSalvar->click();
    w->BtnTesteComunicacao->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Faça o teste no gerenciador de impressões.")});

    // The same name on a second configuration is refused and the name is selected to be changed.
    b.msg.ditas.clear();
    std::unique_ptr<QDialog> j2;
    auto* w2 = MostraJanela<TFrmConfigBematech>(j2, s("TFrmConfigBematech"), *b.dm, nullptr, {{"iCodMP", -1}});
    DigitaEm(w2->EdtNome, s("CAIXA 1"));
    w2->BtnSalvar->click();
    EXPECT_TRUE(w2->Editando());
    EXPECT_EQ(w2->EdtNome->selectedText(), s("CAIXA 1"));
    EXPECT_EQ(ConfigsBematech::Lista(*b.dm).size(), 1);
}

// "Definir todas da grade com...": every row the grid shows, or only those without a path; a
// blank path changes nothing.
TEST_F(TFixtureConfigsBematech, CaminhoEmTodasAsLinhasDaGrade)
{
    TCfgImpMatricial cfg(*b.dm, s("CAIXA>"), true);
    cfg.Verifica();
    const auto caminhos = [&] {
        return ColunaJuntaCaixa(b, s("SELECT DISTINCT COALESCE(CM_CMH_IMP, '-') FROM TAB_CAD_IMP_MTR WHERE "
                                     "CM_COD_CFG_IMP_MTR = %1 AND CM_JAN_ELA STARTING WITH 'CAIXA>' ORDER BY 1")
                                      .arg(cfg.CodCfg()));
    };
    CaminhoBobinaCaixa(b, s("RECIBO"), s("BOB80"), s("/dev/usb/lp1"));
    EXPECT_EQ(cfg.DefineTodas(s("  "), false), 0);
    EXPECT_EQ(caminhos(), s("-,/dev/usb/lp1"));
    EXPECT_EQ(cfg.DefineTodas(s("cups:RECIBOS"), true), 47);
    EXPECT_EQ(caminhos(), s("/dev/usb/lp1,cups:RECIBOS"));
    EXPECT_EQ(cfg.DefineTodas(s("tcp://10.0.0.9:9100"), false), 48);
    EXPECT_EQ(caminhos(), s("tcp://10.0.0.9:9100"));
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>RECIBO"), s("BOBINA - 80MM")), s("tcp://10.0.0.9:9100"));
}
