// The cash print configuration on a fresh database: which rows a PC prints with (its own, or the
// shared "PADRÃO" ones), what the first check makes for a new PC and for a new document kind,
// stations making their first rows at once, the printer-path lookup with its shared "TODOS" rows,
// the Bematech choice of the documents outside the cash, and the configuration window offscreen.
#include "cash/CfgImpMatricial.h"
#include "cash/ConfigCaixa.h"
#include "cash/FrmCfgImpMatricial.h"
#include "cash/FrmConfigCaixa.h"
#include "orders/BaseOs.h"
#include "platform/Plataforma.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "support/Janela.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureConfigCaixa : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override { b.dm->sNomePC = s("CAIXA1"); }

    // The document's row in a configuration: option|model|copies|Bematech configuration.
    QString LinhaDoc(int cfg, const QString& doc)
    {
        return Linhas(b, s("SELECT c.CM_OPCAO, c.CM_MOD_ELO_IMP, c.CM_QTD_COPIAS, c.CM_COD_CFG_EXT FROM TAB_CTR_IMP_CAIXA c "
                           "JOIN TAB_IMP_CAIXA i ON i.CM_COD_IMP_CAIXA = c.CM_COD_IMP_CAIXA "
                           "WHERE c.CM_COD_CFG_CAIXA = ? AND i.CM_DES_CRI = ?"),
                      {cfg, doc})
            .value(0);
    }
    void DefineDoc(int cfg, const QString& doc, const QString& opcao, const QString& modelo, int copias)
    {
        Executa(b, s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = ?, CM_MOD_ELO_IMP = ?, CM_QTD_COPIAS = ? "
                     "WHERE CM_COD_CFG_CAIXA = ? AND CM_COD_IMP_CAIXA = (SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA "
                     "WHERE CM_DES_CRI = ?)"),
                {opcao, modelo, copias, cfg, doc});
    }
    int CodPC(const QString& pc)
    {
        return Conta(b, s("SELECT CM_COD_CFG_PC_CAIXA FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = ?"), {pc});
    }
    QString Escolha(const QString& doc)
    {
        int copias = -9, ext = -9;
        QString caminho = s("DADO"), opcao, modelo;
        b.dm->SelecionaCtrImpCaixa(doc, copias, caminho, ext, opcao, modelo);
        return QStringList{opcao, modelo, QString::number(copias), QString::number(ext), caminho}.join(QLatin1Char('|'));
    }
};

// A PC new to the cash gets its row using "PADRÃO" at the first check, and "PADRÃO" one row per
// document, made as a new document's: "TINTA", 1 copy, "PERG", no Bematech configuration.
TEST_F(TFixtureConfigCaixa, PrimeiraVerificacaoCriaOPCUsandoOPadrao)
{
    EXPECT_EQ(CodPC(s("CAIXA1")), 0);
    b.dm->VerificaConfigImpCaixa();
    EXPECT_EQ(Linhas(b, s("SELECT CM_USA_PDR, CM_IMP_NFCE FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = 'CAIXA1'")),
              QStringList{s("S|PERG")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = 1")), 12);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA <> 1")), 0);
    EXPECT_EQ(LinhaDoc(1, s("TRANSAÇÕES TEF")), s("PERG|TINTA|1|-1"));
    EXPECT_EQ(Escolha(s("ABERTURA DE CAIXA")), s("PERG|TINTA|1|-1|DADO"));
    // Checking again makes nothing more.
    b.dm->VerificaConfigImpCaixa();
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CFG_PC_CAIXA")), 2);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA")), 12);
}

// The choice follows the PC's CM_USA_PDR: its own rows with "N", those of "PADRÃO" with "S"; a name
// without a row, a document of no row.
TEST_F(TFixtureConfigCaixa, AEscolhaSegueAsLinhasDoPCOuAsDoPadrao)
{
    TConfigCaixa cfg(*b.dm);
    cfg.Verifica();
    cfg.DefinePadrao(false);
    const int proprio = CodPC(s("CAIXA1"));
    ASSERT_GT(proprio, 1);
    EXPECT_EQ(cfg.CodCfg(), proprio);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ?"), {proprio}), 12);
    DefineDoc(proprio, s("FATURA"), s("IMP"), s("BOB56"), 2);
    DefineDoc(1, s("FATURA"), s("NIMP"), s("TINTA"), 3);

    struct Caso {
        const char* usaPdr;
        const char* documento;
        const char* esperado;
    } casos[] = {
        {"N", "FATURA", "IMP|BOB56|2|-1|NÃO SELECIONADA"},
        {"S", "FATURA", "NIMP|TINTA|3|-1|DADO"},
        {"N", "DOCUMENTO QUE NÃO EXISTE", "||0|-1|DADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usaPdr);
        Executa(b, s("UPDATE TAB_CFG_PC_CAIXA SET CM_USA_PDR = ? WHERE CM_COD_CFG_PC_CAIXA = ?"), {s(c.usaPdr), proprio});
        EXPECT_EQ(Escolha(s(c.documento)), s(c.esperado));
    }
    // Another PC, never checked, prints as its first check will make it print: with "PADRÃO".
    b.dm->sNomePC = s("OUTRO");
    EXPECT_EQ(Escolha(s("FATURA")), s("NIMP|TINTA|3|-1|DADO"));
}

// A document kind a later script adds gets its row in the configuration in force at the next check.
TEST_F(TFixtureConfigCaixa, UmNovoTipoDeDocumentoGanhaSuaLinhaNaProximaVerificacao)
{
    TConfigCaixa cfg(*b.dm);
    cfg.Verifica();
    cfg.DefinePadrao(false);
    const int proprio = CodPC(s("CAIXA1"));
    DefineDoc(proprio, s("RECIBO"), s("IMP"), s("BOB80"), 2);
    Executa(b, s("INSERT INTO TAB_IMP_CAIXA (CM_COD_IMP_CAIXA, CM_DES_CRI) VALUES (13, 'NOVO DOCUMENTO')"));
    b.dm->VerificaConfigImpCaixa();
    EXPECT_EQ(LinhaDoc(proprio, s("NOVO DOCUMENTO")), s("PERG|TINTA|1|-1"));
    EXPECT_EQ(LinhaDoc(proprio, s("RECIBO")), s("IMP|BOB80|2|-1"));
    // "PADRÃO", not in force on this PC, gets it at its own next check.
    EXPECT_EQ(LinhaDoc(1, s("NOVO DOCUMENTO")), s(""));
}

// Stations doing the first check at once, four of one PC and two of another: one row per PC and
// one row per document, nothing refused.
TEST_F(TFixtureConfigCaixa, EstacoesNaPrimeiraVerificacaoJuntasFazemUmaLinhaDeCada)
{
    const std::vector<std::string> erros = EstacoesJuntas(6, [](TDMPrincipal& dm, int i) {
        dm.sNomePC = i < 4 ? s("BALCAO") : s("OFICINA");
        dm.VerificaConfigImpCaixa();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_PC, CM_USA_PDR FROM TAB_CFG_PC_CAIXA ORDER BY CM_NOM_PC")),
              (QStringList{s("BALCAO|S"), s("OFICINA|S"), s("PADRÃO|N")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA")), 12);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(DISTINCT CM_COD_IMP_CAIXA) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = 1")), 12);
}

// The roll-printer path: the PC's own while it uses its own and has one, then the shared "TODOS"
// one; a blank "TODOS" row takes the printer the printing window chose and keeps it; nothing
// anywhere is "NÃO SELECIONADA".
TEST_F(TFixtureConfigCaixa, CaminhoMatricialDoPCDoTodosOuNaoSelecionada)
{
    const QString pc = Plataforma::NomeDoComputador();
    Executa(b, s("INSERT INTO TAB_CFG_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_NOM_PC, CM_USA_PDR) VALUES (2, ?, 'N')"), {pc});
    Executa(b, s("INSERT INTO TAB_CAD_IMP_MTR (CM_COD_IMP_MTR, CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO, "
                 "CM_CMH_IMP) VALUES (100, 2, 1, 'CAIXA>COMPROVANTE', 'BOBINA - 56MM', '/dev/usb/lp0')"));
    Executa(b, s("INSERT INTO TAB_CAD_IMP_MTR (CM_COD_IMP_MTR, CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO, "
                 "CM_CMH_IMP) VALUES (101, 2, 2, 'CAIXA>COMPROVANTE', 'BOBINA - 75MM', '  ')"));
    Executa(b, s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = 'tcp://10.0.0.9:9100' WHERE CM_COD_CFG_IMP_MTR = 1 "
                 "AND CM_JAN_ELA = 'CAIXA>COMPROVANTE'"));
    const QString comprovante = s("CAIXA>COMPROVANTE");

    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(comprovante, s("BOBINA - 56MM")), s("/dev/usb/lp0"));
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(comprovante, s("BOBINA - 75MM")), s("tcp://10.0.0.9:9100"));
    Executa(b, s("UPDATE TAB_CFG_IMP_MTR SET CM_USA_PDR = 'S' WHERE CM_COD_CFG_IMP_MTR = 2"));
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(comprovante, s("BOBINA - 56MM")), s("tcp://10.0.0.9:9100"));

    // A pair no configuration holds, and a blank "TODOS" row with no printer chosen.
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("OFICINA>ORDEM DE SERVIÇO"), s("BOBINA")), s("NÃO SELECIONADA"));
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>FATURA"), s("BOBINA - 80MM")), s("NÃO SELECIONADA"));
    b.dm->sCaminhoAtual = s("/tmp/escolhida");
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>FATURA"), s("BOBINA - 80MM")), s("/tmp/escolhida"));
    b.dm->sCaminhoAtual = s("/tmp/outra");
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>FATURA"), s("BOBINA - 80MM")), s("/tmp/escolhida"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_CMH_IMP FROM TAB_CAD_IMP_MTR WHERE CM_COD_CFG_IMP_MTR = 1 AND CM_JAN_ELA = 'CAIXA>FATURA' "
                          "AND CM_IMP_SAO = 'BOBINA - 80MM'")),
              QStringList{s("/tmp/escolhida")});
}

// The Bematech choice of a document outside the cash on a PC that never asked: its PC row and its
// row with no configuration are made once; a name without a kind counts as kind 0.
TEST_F(TFixtureConfigCaixa, CtrImpMpDeUmPCNovo)
{
    const int os = b.dm->DevolveCtrImpMp(s("ORDEM DE SERVIÇO"));
    ASSERT_GT(os, 0);
    EXPECT_EQ(b.dm->DevolveCtrImpMp(s("ORDEM DE SERVIÇO")), os);
    const int semTipo = b.dm->DevolveCtrImpMp(s("ETIQUETA"));
    EXPECT_GT(semTipo, 0);
    EXPECT_NE(semTipo, os);
    // The NFC-e receipt is a kind of its own.
    const int nfce = b.dm->DevolveCtrImpMp(s("NFCE"));
    EXPECT_GT(nfce, 0);
    EXPECT_NE(nfce, semTipo);
    EXPECT_EQ(Linhas(b, s("SELECT p.CM_NOME_PC, c.CM_COD_IMP_MP, c.CM_COD_CFG_IMP_MP FROM TAB_CTR_IMP_MP c "
                          "JOIN TAB_PC_IMP_MP p ON p.CM_COD_PC_IMP_MP = c.CM_COD_PC_IMP_MP ORDER BY c.CM_COD_IMP_MP")),
              (QStringList{s("CAIXA1|0|-1"), s("CAIXA1|1|-1"), s("CAIXA1|8|-1")}));
}

// ---- the window ----------------------------------------------------------------------------

class TFixtureFrmConfigCaixa : public TFixtureConfigCaixa {
protected:
    std::unique_ptr<QDialog> janela;
    TFrmConfigCaixa* Abre()
    {
        return MostraJanela<TFrmConfigCaixa>(janela, s("TFrmConfigCaixa"), *b.dm);
    }
    // Types into the current document row as the grid's cell editors would.
    static void Digita(TFrmConfigCaixa* w, int linha, const char* campo, const QVariant& valor)
    {
        const int coluna = w->Modelo->ColunaDe(s(campo));
        ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(linha, coluna), valor, Qt::EditRole));
    }
    static QAction* Acao(TFrmConfigCaixa* w, const char* nome)
    {
        return AchaControle<QAction>(w->MnuDefinirTodas, nome);
    }
};

// Opening the window makes the PC's row; "Desse computador" makes its own rows and lists them,
// "Padrão" goes back to the shared ones.
TEST_F(TFixtureFrmConfigCaixa, DesseComputadorCriaAsLinhasDoPC)
{
    TFrmConfigCaixa* w = Abre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->RdbPadrao->isChecked());
    EXPECT_EQ(w->GrpImpressoes->title(), s("IMPRESSÕES DO CAIXA (PADRÃO)"));
    EXPECT_EQ(w->Modelo->rowCount(), 12);
    const int proprio = CodPC(s("CAIXA1"));
    ASSERT_GT(proprio, 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ?"), {proprio}), 0);

    w->RdbDesseComputador->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_USA_PDR FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?"), {proprio}),
              QStringList{s("N")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ?"), {proprio}), 12);
    EXPECT_EQ(w->GrpImpressoes->title(), s("IMPRESSÕES DO CAIXA (DESSE COMPUTADOR)"));
    EXPECT_EQ(w->Config().CodCfg(), proprio);
    EXPECT_EQ(w->Modelo->rowCount(), 12);
    const auto* nomes = qobject_cast<TDelegadoEscolhaGrade*>(w->DbGridImpressoes->itemDelegateForColumn(0));
    ASSERT_NE(nomes, nullptr);
    EXPECT_EQ(nomes->Mostra(w->Modelo->index(0, 0).data(TModeloCadastro::PapelValor)), s("COMPROVANTE"));
    EXPECT_EQ(nomes->Mostra(w->Modelo->index(11, 0).data(TModeloCadastro::PapelValor)), s("TRANSAÇÕES TEF"));

    w->RdbPadrao->click();
    EXPECT_EQ(w->Config().CodCfg(), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_USA_PDR FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?"), {proprio}),
              QStringList{s("S")});
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The checks before a row is saved refuse under "Aviso" and keep the row pending; a good row is
// stored; closing with a pending row asks and, told No, drops it.
TEST_F(TFixtureFrmConfigCaixa, SalvarRecusaBematechSemConfiguracaoECopiasZero)
{
    TFrmConfigCaixa* w = Abre();
    ASSERT_NE(w, nullptr);
    const QString antes = LinhaDoc(1, s("COMPROVANTE"));
    struct Caso {
        const char* modelo;
        int copias;
        const char* aviso;
    } casos[] = {
        {"BEMATECH", 1, "Quando o modelo de impressão for BEMATECH será necessário informar a configuração BEMATECH."},
        {"BOB80", 0, "A quantidade de cópias deve ser maior que zero."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        b.msg.ditas.clear();
        Digita(w, 0, "CM_MOD_ELO_IMP", s(c.modelo));
        Digita(w, 0, "CM_QTD_COPIAS", c.copias);
        EXPECT_TRUE(w->BtnSalvar->isEnabled());
        w->BtnSalvar->click();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
        EXPECT_EQ(b.msg.ditas.at(0).texto, s(c.aviso));
        EXPECT_TRUE(w->Config().CadastroLinhas().Pendente());
        EXPECT_EQ(LinhaDoc(1, s("COMPROVANTE")), antes);
        w->BtnCancelar->click();
    }
    b.msg.ditas.clear();
    Digita(w, 0, "CM_MOD_ELO_IMP", s("BOB89"));
    Digita(w, 0, "CM_QTD_COPIAS", 2);
    Digita(w, 0, "CM_OPCAO", s("IMP"));
    w->BtnSalvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(LinhaDoc(1, s("COMPROVANTE")), s("IMP|BOB89|2|-1"));

    Digita(w, 1, "CM_OPCAO", s("NIMP"));
    w->reject();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("Deseja salvar as alterações na configuração do caixa?"));
    EXPECT_EQ(LinhaDoc(1, s("ABERTURA DE CAIXA")), s("PERG|TINTA|1|-1"));
}

// "Definir todas com..." sets every row of the configuration in force, by its key, and no other:
// "PADRÃO" under a key other than 1 and the PC's own rows alike, for options and models.
TEST_F(TFixtureFrmConfigCaixa, DefinirTodasAlcancaAConfiguracaoEmVigor)
{
    // "PADRÃO" under key 7, and row 1 of another PC's own configuration.
    b.dm->VerificaConfigImpCaixa();
    Executa(b, s("UPDATE TAB_CFG_PC_CAIXA SET CM_COD_CFG_PC_CAIXA = 7 WHERE CM_NOM_PC = 'PADRÃO'"));
    Executa(b, s("UPDATE TAB_CTR_IMP_CAIXA SET CM_COD_CFG_CAIXA = 7 WHERE CM_COD_CFG_CAIXA = 1"));
    Executa(b, s("INSERT INTO TAB_CFG_PC_CAIXA (CM_COD_CFG_PC_CAIXA, CM_NOM_PC, CM_USA_PDR) VALUES (1, 'OUTRO', 'N')"));
    {
        TDMPrincipal& dm = *b.dm;
        const QString nome = dm.sNomePC;
        dm.sNomePC = s("OUTRO");
        dm.VerificaConfigImpCaixa();
        dm.sNomePC = nome;
    }
    ASSERT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = 1")), 12);

    TFrmConfigCaixa* w = Abre();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Config().CodCfg(), 7);
    const auto valores = [&](int cfg) {
        return Linhas(b, s("SELECT DISTINCT CM_OPCAO || '|' || CM_MOD_ELO_IMP FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ?"),
                      {cfg});
    };
    for (const char* acao : {"ActOpcaoNIMP", "ActOpcaoPERG", "ActOpcaoIMP"}) {
        SCOPED_TRACE(acao);
        b.msg.ditas.clear();
        Acao(w, acao)->trigger();
        EXPECT_EQ(valores(7), QStringList{QString::fromLatin1(acao).mid(8) + s("|TINTA")});
        EXPECT_EQ(valores(1), QStringList{s("PERG|TINTA")});
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s("Definido com sucesso."));
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Informação"));
    }
    Acao(w, "ActModeloBOB75")->trigger();
    EXPECT_EQ(valores(7), QStringList{s("IMP|BOB75")});
    EXPECT_EQ(w->Modelo->index(3, w->Modelo->ColunaDe(s("CM_MOD_ELO_IMP"))).data().toString(), s("BOB75"));

    // On this PC's own rows: the shared ones stay as they were.
    w->RdbDesseComputador->click();
    const int proprio = w->Config().CodCfg();
    ASSERT_NE(proprio, 7);
    Acao(w, "ActOpcaoNIMP")->trigger();
    Acao(w, "ActModeloDARUMA")->trigger();
    EXPECT_EQ(valores(proprio), QStringList{s("NIMP|DARUMA")});
    EXPECT_EQ(valores(7), QStringList{s("IMP|BOB75")});
    EXPECT_EQ(valores(1), QStringList{s("PERG|TINTA")});
}

// The NFC-e and SAT CF-e lists store their choice in the configuration in force.
TEST_F(TFixtureFrmConfigCaixa, NFCeESATGuardamAEscolha)
{
    TFrmConfigCaixa* w = Abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CmbNFCe->currentIndex(), -1); // "PADRÃO" starts with nobody's choice
    w->CmbNFCe->setCurrentIndex(w->CmbNFCe->findData(s("NIMP")));
    emit w->CmbNFCe->activated(w->CmbNFCe->currentIndex());
    w->CmbSAT->setCurrentIndex(w->CmbSAT->findData(s("IMP")));
    emit w->CmbSAT->activated(w->CmbSAT->currentIndex());
    EXPECT_EQ(Linhas(b, s("SELECT CM_IMP_NFCE, CM_IMP_SAT FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = 1")),
              QStringList{s("NIMP|IMP")});
}

// The printer paths window on this PC, opened for the cash documents: it makes the PC's
// configuration (using "TODOS") with a row per printable pair, lists the cash pairs only, and a
// path typed on its own rows is the one the cash prints with.
TEST_F(TFixtureFrmConfigCaixa, CaminhosMatriciaisDoPCParaOsDocumentosDoCaixa)
{
    Executa(b, s("INSERT INTO TAB_CAD_IMP_SAO (CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO) VALUES (200, "
                 "'OFICINA>ORDEM DE SERVIÇO', 'IMPRESSÃO MATRICIAL')"));
    std::unique_ptr<QDialog> jm;
    auto* w = MostraJanela<TFrmCfgImpMatricial>(jm, s("TFrmCfgImpMatricial"), *b.dm, nullptr,
                                                 {{"sJanela", s("CAIXA>")}, {"bPadrao", false}});
    ASSERT_NE(w, nullptr);
    const QString nome = TCfgImpMatricial::NomeConfig(Plataforma::NomeDoComputador());
    // [optorc] every printable pair of the database (other windows seed theirs too), not a fixed number
    const int iPares = Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_IMP_SAO"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_USA_PDR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = ?"), {nome}), QStringList{s("S")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_IMP_MTR WHERE CM_COD_CFG_IMP_MTR = ?"), {w->Config()->CodCfg()}), iPares);
    EXPECT_FALSE(w->LblUsandoPadrao->isHidden());
    EXPECT_TRUE(w->DbGridImpressoras->isHidden());

    w->RdbEspecifica->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_USA_PDR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = ?"), {nome}), QStringList{s("N")});
    EXPECT_FALSE(w->DbGridImpressoras->isHidden());
    EXPECT_EQ(w->Modelo->rowCount(), 48);
    w->ChkTodas->click();
    EXPECT_EQ(w->Modelo->rowCount(), iPares);
    w->ChkTodas->click();

    int linha = -1;
    for (int i = 0; i < w->Modelo->rowCount(); ++i)
        if (w->Modelo->index(i, 0).data().toString() == s("CAIXA>FATURA") &&
            w->Modelo->index(i, 1).data().toString() == s("BOBINA - 80MM"))
            linha = i;
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(linha, 2), s("/dev/usb/lp1"), Qt::EditRole));
    EXPECT_FALSE(w->Modelo->flags(w->Modelo->index(linha, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(w->Modelo->flags(w->Modelo->index(linha, 2)).testFlag(Qt::ItemIsEditable));
    w->BtnSalvar->click();
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>FATURA"), s("BOBINA - 80MM")), s("/dev/usb/lp1"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(TCfgImpMatricial::NomeConfig(s("TODOS")), s("TODOS1"));
}

// The shared paths ("Configuração padrão"): the "TODOS" rows, which every PC on the shared paths
// prints with.
TEST_F(TFixtureFrmConfigCaixa, CaminhosMatriciaisPadraoSaoOsDoTodos)
{
    std::unique_ptr<QDialog> jm;
    auto* w = MostraJanela<TFrmCfgImpMatricial>(jm, s("TFrmCfgImpMatricial"), *b.dm, nullptr,
                                                 {{"sJanela", s("CAIXA>RECIBO")}, {"bPadrao", true}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Config()->CodCfg(), 1);
    EXPECT_FALSE(w->RdbPadrao->isVisibleTo(w));
    EXPECT_FALSE(w->BtnConfigPadrao->isVisibleTo(w));
    ASSERT_EQ(w->Modelo->rowCount(), 4);
    ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(0, 2), s("cups:RECIBOS"), Qt::EditRole));
    w->reject();
    ASSERT_EQ(b.msg.ditas.size(), 1); // closing with the typed path pending asks; No drops it
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>RECIBO"), s("BOBINA - 56MM")), s("NÃO SELECIONADA"));
    b.msg.respostas = {true};
    w = MostraJanela<TFrmCfgImpMatricial>(jm, s("TFrmCfgImpMatricial"), *b.dm, nullptr,
                                          {{"sJanela", s("CAIXA>RECIBO")}, {"bPadrao", true}});
    ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(0, 2), s("cups:RECIBOS"), Qt::EditRole));
    w->reject();
    EXPECT_EQ(b.dm->DevolveCaminhoMatricial(s("CAIXA>RECIBO"), s("BOBINA - 56MM")), s("cups:RECIBOS"));
}

} // namespace
