// The card terminal's set-up on a fresh database and installation folder: the shop's data and the
// terminals refused as the rules say, binding and unbinding through the binding file on this PC
// (another PC's binding seen but not undone here), a deletion that is committed at once, the
// terminals' actions waiting for the shop data, and the brand mapping saved; a few through the
// window offscreen.
#include "cash/ConfigTEF.h"
#include "cash/FrmConfigTEF.h"
#include "devices/TerminalTef.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureConfigTEFTest : public ::testing::Test {
protected:
    TTesteBanco b;

    QStringList Terminais()
    {
        return Linhas(b, s("SELECT CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO FROM TAB_TERM_TEF ORDER BY CM_COD_TERM_TEF"));
    }
    QString Ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// The store id needs 8 characters; the first save makes the row, the next changes it.
TEST_F(TFixtureConfigTEFTest, DadosDaEmpresa)
{
    TConfigTEF c(*b.dm);
    c.Abre();
    EXPECT_EQ(c.Empresa.iCod, -1);
    bool bLoja = false;
    EXPECT_FALSE(c.SalvaEmpresa({-1, s(" 1234567 "), s("10.0.0.1"), false}, &bLoja));
    EXPECT_TRUE(bLoja);
    EXPECT_EQ(Ultima(), s("O número da loja deve possuir 8 caracteres."));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CFG_TEF")), 0);
    EXPECT_TRUE(c.SalvaEmpresa({-1, s("12345678"), s("10.0.0.1"), true, false}, &bLoja));
    EXPECT_EQ(Linhas(b, s("SELECT CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF, CM_TRACE_TEF FROM TAB_CFG_TEF")),
              QStringList({s("12345678|10.0.0.1|S|N")}));
    EXPECT_TRUE(c.SalvaEmpresa({-1, s("87654321"), s("sitef:4096"), false, true}, &bLoja));
    EXPECT_EQ(Linhas(b, s("SELECT CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF, CM_TRACE_TEF FROM TAB_CFG_TEF")),
              QStringList({s("87654321|sitef:4096|N|S")}));
    c.Abre();
    EXPECT_TRUE(c.Empresa.bTrace);
}

// The shop's row removed at another station while the set-up was open: the save updates nothing
// and is refused as not saved; the next one makes the row again.
TEST_F(TFixtureConfigTEFTest, DadosDaEmpresaExcluidosEmOutraEstacao)
{
    TConfigTEF c(*b.dm);
    c.Abre();
    ASSERT_TRUE(c.SalvaEmpresa({-1, s("12345678"), s("10.0.0.1"), false, false}));
    b.Sql(s("DELETE FROM TAB_CFG_TEF"));
    b.msg.ditas.clear();
    EXPECT_FALSE(c.SalvaEmpresa({-1, s("87654321"), s("10.0.0.2"), false, false}));
    EXPECT_EQ(Ultima(), s("Não foi possível salvar as configurações de TEF. Tente novamente."));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CFG_TEF")), 0);
    EXPECT_TRUE(c.SalvaEmpresa({-1, s("87654321"), s("10.0.0.2"), false, false}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_ID_LOJA, CM_IP_TEF FROM TAB_CFG_TEF")), QStringList({s("87654321|10.0.0.2")}));
}

// What a terminal save refuses and what it stores.
TEST_F(TFixtureConfigTEFTest, SalvarTerminal)
{
    TConfigTEF c(*b.dm);
    c.Abre();
    TConfigTEF::TTerminal primeiro{-1, s("TERM0001"), s("com2"), false};
    ASSERT_TRUE(c.SalvaTerminal(primeiro));
    const struct {
        const char* id;
        const char* porta;
        const char* aviso; // "" saved
    } casos[] = {
        {"TERM002", "COM1", "O número do terminal deve possuir 8 caracteres."},
        {"TERM0002", " ", "A porta do PINPAD deve ser informada."},
        {"TERM0002", "USB", "A porta do PINPAD informada está incorreta. Valores aceitos [AUTO_USB - COM1..COM15 ]."},
        {"TERM0001", "COM1", "Esse Número de terminal já foi utilizado. O programa não permite terminais com número repetido."},
        {"../../TERM", "COM1", "O número do terminal deve ter apenas letras e números."},
        {"TERM 0002", "COM1", "O número do terminal deve ter apenas letras e números."},
        {"TERM0002", "com16", ""},
        {"TERM0003", "AUTO_USB", ""},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        TConfigTEF::TTerminal t{-1, s(k.id), s(k.porta), false};
        EXPECT_EQ(c.SalvaTerminal(t), *k.aviso == 0) << k.id << " " << k.porta;
        EXPECT_EQ(Ultima(), s(k.aviso)) << k.id << " " << k.porta;
    }
    EXPECT_EQ(Terminais(), QStringList({s("TERM0001|COM2|N"), s("TERM0002|COM16|N"), s("TERM0003|AUTO_USB|N")}));
    // A changed row is compared with the others only.
    TConfigTEF::TTerminal mudado = c.Terminais.at(0);
    mudado.sPorta = s("COM4");
    EXPECT_TRUE(c.SalvaTerminal(mudado));
    mudado.sId = s("TERM0002");
    EXPECT_FALSE(c.SalvaTerminal(mudado));
    EXPECT_EQ(Terminais().first(), s("TERM0001|COM4|N"));
    // A number another station stored with a path in it still names a file of this folder.
    EXPECT_EQ(QFileInfo(TerminalTef::ArquivoVinculo(s("../../TERM0009"))).absolutePath(), QFileInfo(Instalacao::Pasta()).absoluteFilePath());
}

// Binding writes the file with the key and marks the terminal; another PC's terminal shows bound
// and cannot be unbound, deleted or bound here; unbinding removes the file; a free terminal is
// deleted for good at once.
TEST_F(TFixtureConfigTEFTest, VincularDesvincularApagar)
{
    TConfigTEF c(*b.dm);
    c.Abre();
    TConfigTEF::TTerminal a{-1, s("TERM0001"), s("COM1"), false}, outro{-1, s("TERM0002"), s("COM1"), false};
    ASSERT_TRUE(c.SalvaTerminal(a));
    ASSERT_TRUE(c.SalvaTerminal(outro));
    Executa(b, s("UPDATE TAB_TERM_TEF SET CM_VIN_CLO = 'S' WHERE CM_ID_TERM = 'TERM0002'")); // another PC's
    c.AbreTerminais();

    ASSERT_TRUE(c.Vincula(0));
    EXPECT_EQ(Ultima(), s("Terminal vinculado com sucesso a esse computador."));
    QFile f(TerminalTef::ArquivoVinculo(s("TERM0001")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray::number(a.iCod));
    EXPECT_TRUE(c.PodeDesvincular(0));
    EXPECT_FALSE(c.PodeDesvincular(1));
    EXPECT_EQ(TerminalTef::DestePC(b.dm->DBAUTO()).sIdTerm, s("TERM0001"));

    const QString sOutroPC = s("Esse terminal já está vinculado a um computador.\nNecessário acessar o computador "
                               "correspondente e desvincular o terminal.");
    EXPECT_FALSE(c.Vincula(1));
    EXPECT_EQ(Ultima(), sOutroPC);
    EXPECT_FALSE(c.Desvincula(1));
    EXPECT_EQ(Ultima(), s("Terminal selecionado não está vinculado a esse computador."));
    EXPECT_FALSE(c.Apaga(0));
    EXPECT_EQ(Ultima(), s("Esse terminal já está vinculado a um computador.\nNecessário acessar o computador "
                          "correspondente e desvincular o terminal antes de apagá-lo."));

    b.msg.respostas = {false};
    EXPECT_FALSE(c.Desvincula(0)); // answered No
    EXPECT_TRUE(f.exists());
    b.msg.respostas = {true};
    EXPECT_TRUE(c.Desvincula(0));
    EXPECT_FALSE(f.exists());
    EXPECT_FALSE(c.PodeDesvincular(0));

    b.msg.respostas = {true};
    EXPECT_TRUE(c.Apaga(0));
    EXPECT_EQ(Ultima(), s("Terminal apagado com sucesso."));
    // Seen by another station's connection: the deletion was committed.
    EXPECT_EQ(EstacoesJuntas(1,
                             [](TDMPrincipal& dm, int) {
                                 if (LinhaBanco(dm, s("SELECT COUNT(*) N FROM TAB_TERM_TEF")).value(s("N")).toInt() != 1)
                                     throw std::runtime_error("not committed");
                             }),
              std::vector<std::string>({""}));
    EXPECT_EQ(Terminais(), QStringList({s("TERM0002|COM1|S")}));
    EXPECT_FALSE(c.Apaga(-1));
    EXPECT_EQ(Ultima(), s("Nenhum terminal selecionado."));
}

// While the shop data are being edited the terminals wait, each action with its notice; the test
// and the administrative call refuse a terminal not bound here.
TEST_F(TFixtureConfigTEFTest, AcoesEsperamEmpresaETerminalDestePC)
{
    TConfigTEF c(*b.dm);
    c.Abre();
    TConfigTEF::TTerminal t{-1, s("TERM0001"), s("COM1"), false};
    ASSERT_TRUE(c.SalvaTerminal(t));
    c.bEditandoEmpresa = true;
    TConfigTEF::TTerminal novo{-1, s("TERM0009"), s("COM1"), false};
    EXPECT_FALSE(c.SalvaTerminal(novo));
    EXPECT_EQ(Ultima(), s("Salve as alterações nos DADOS DA EMPRESA antes de criar um terminal."));
    EXPECT_FALSE(c.SalvaTerminal(t));
    EXPECT_EQ(Ultima(), s("Salve as alterações nos DADOS DA EMPRESA antes de alterar os dados de um terminal."));
    EXPECT_FALSE(c.Apaga(0));
    EXPECT_EQ(Ultima(), s("Salve as alterações nos DADOS DA EMPRESA antes de apagar um terminal."));
    EXPECT_FALSE(c.Vincula(0));
    EXPECT_EQ(Ultima(), s("Salve as alterações nos DADOS DA EMPRESA antes de criar um terminal."));
    c.bEditandoEmpresa = false;

    for (bool bAdm : {false, true}) {
        EXPECT_FALSE(bAdm ? c.TEFAdm(0) : c.Testa(0));
        EXPECT_EQ(Ultima(), s("Esse terminal não está vinculado portanto não pode ser testado."));
    }
    Executa(b, s("UPDATE TAB_TERM_TEF SET CM_VIN_CLO = 'S'"));
    c.AbreTerminais();
    for (bool bAdm : {false, true}) {
        EXPECT_FALSE(bAdm ? c.TEFAdm(0) : c.Testa(0));
        EXPECT_EQ(Ultima(), s("Terminal selecionado não está vinculado a esse computador. Para efetuar o teste acesse o "
                              "computador ao qual esse terminal está vinculado."));
    }
    EXPECT_EQ(Terminais(), QStringList({s("TERM0001|COM1|S")}));
}

// The window: an empty shop row starts being edited; the mapping grid lists the 24 seeded rows
// with the cards and saves a changed card.
TEST_F(TFixtureConfigTEFTest, Janela)
{
    Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD) VALUES (5, 'ELO', 'CRÉDITO')"));
    TFrmConfigTEF w(*b.dm);
    w.show();
    EXPECT_TRUE(w.BtnSalvarEmpresa->isEnabled());
    w.EdtIdLoja->setText(s("1234"));
    w.BtnSalvarEmpresa->click();
    EXPECT_EQ(Ultima(), s("O número da loja deve possuir 8 caracteres."));
    EXPECT_TRUE(w.BtnSalvarEmpresa->isEnabled());
    w.EdtIdLoja->setText(s("12345678"));
    w.EdtIpTef->setText(s("127.0.0.1"));
    w.BtnSalvarEmpresa->click();
    EXPECT_FALSE(w.BtnSalvarEmpresa->isEnabled());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CFG_TEF WHERE CM_ID_LOJA = '12345678'")), 1);

    ASSERT_EQ(w.DbGridBandeiras->rowCount(), 24);
    auto* cmb = qobject_cast<QComboBox*>(w.DbGridBandeiras->cellWidget(11, 2)); // credit "00002"
    ASSERT_NE(cmb, nullptr);
    EXPECT_FALSE(w.BtnSalvarBandeira->isEnabled());
    cmb->setCurrentIndex(cmb->findData(5));
    EXPECT_TRUE(w.BtnSalvarBandeira->isEnabled());
    w.BtnSalvarBandeira->click();
    EXPECT_EQ(Conta(b, s("SELECT CM_COD_CARD FROM TAB_BND_TEF WHERE CM_COD_BND_TEF = 12")), 5);
}

} // namespace
