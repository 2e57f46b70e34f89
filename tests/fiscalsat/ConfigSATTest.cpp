// The SAT settings on a real database and the simulated device library: a new row's defaults,
// the save's checks in their order, the activation code kept encrypted, the signature pasted, the
// communication test and the association against the simulator, this PC's Bematech set-up bound
// on closing, and the right the window asks for.
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/FrmConfigSAT.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "devices/CaixasSAT.h"
#include "support/Ambiente.h"
#include "support/SimuladorSat.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Used twice: stored as the installation's setting before each test, and expected as the first
// half of the 28 digits sent in the association.
const QString kCnpjSwh = QStringLiteral("16716114000172");

// Joins a temporary database, the simulated device and scripted SAT boxes. Member order matters:
// liga holds on to caixas, so it is declared after it and destroyed before it. The CNPJ is written
// in SetUp because TConfigSAT::Le is expected to return it even when no settings row exists.
class ConfigSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    TSimuladorSat sim;
    TCaixasSATRoteiro caixas;
    TLigaCaixasSAT liga{caixas};
    void SetUp() override { Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), kCnpjSwh); }

    // A row that every check lets through.
    TCfgSAT valida() const
    {
        // Starts from what is stored, or from the defaults when there is no row, and fills the
        // three fields a new row lacks. Each call returns a fresh copy, so a case can spoil one
        // field without affecting the next.
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("1");
        c.sCodAtiv = TSimuladorSat::CodigoAtivacao();
        c.sCaminhoDLL = TSimuladorSat::Biblioteca();
        return c;
    }
    QStringList ditas() const { return b.msg.Textos(); }
};

} // namespace

TEST_F(ConfigSAT, LinhaNovaComOsPadroes)
{
    const TCfgSAT c = TConfigSAT::Le(*b.dm);
    // bNovo marks settings that have no row yet. Reading alone stores nothing: the refused saves
    // further down still find Existe() false.
    EXPECT_TRUE(c.bNovo);
    EXPECT_EQ(c.sRegISSQN, QLatin1String("0"));
    EXPECT_EQ(c.sIndRatISSQN, QLatin1String("N"));
    EXPECT_EQ(c.sNumCaixa, QLatin1String("001"));
    EXPECT_EQ(c.sVersao, QLatin1String("0.06"));
    EXPECT_EQ(c.sModImp, QLatin1String("TINTA"));
    EXPECT_EQ(c.sCnpjSWH, kCnpjSwh);
    TFrmConfigSAT w(*b.dm);
    // With a new row there is something to save from the start; a window opened on a stored row
    // begins with the button disabled.
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    EXPECT_TRUE(w.RbTinta->isChecked());
    // Three characters at most, in line with the save's rule that the register number has exactly
    // three digits.
    EXPECT_EQ(w.CM_NUM_CAIXA->maxLength(), 3);
    EXPECT_EQ(w.CM_COD_ATIV->echoMode(), QLineEdit::Password);
}

TEST_F(ConfigSAT, VerificacoesDoSalvarEmOrdem)
{
    QTemporaryDir pasta;
    // Each case spoils one field of a valid row and names the one notice expected. A blank regime
    // counts as missing, and a signature one character short of 344 is refused. The printer
    // set-up's name is empty by default, which is just what the "bematech" case needs to fail.
    struct Caso {
        const char* nome;
        std::function<void(TCfgSAT&)> muda;
        const char* aviso;
        QString nomeBematech = {};
    } casos[] = {
        {"regime", [](TCfgSAT& c) { c.sRegTri = QStringLiteral(" "); }, "É necessário informar o regime tributário."},
        {"issqn", [](TCfgSAT& c) { c.sRegISSQN.clear(); }, "É necessário informar o regime tributário do ISSQN."},
        {"rateio", [](TCfgSAT& c) { c.sIndRatISSQN.clear(); },
         "É necessário informar o idicador de rateio do desconto - ISSQN."},
        {"caixa 1", [](TCfgSAT& c) { c.sNumCaixa = QStringLiteral("1"); },
         "É necessário informar o número do caixa com 3 digitos. Ex: 001."},
        {"ativacao", [](TCfgSAT& c) { c.sCodAtiv.clear(); }, "É necessário informar o código de ativação."},
        {"dll", [](TCfgSAT& c) { c.sCaminhoDLL.clear(); }, "É necessário informar o caminho da DLL do SAT."},
        {"assinatura 343", [](TCfgSAT& c) { c.sAssSWH = QString(343, QLatin1Char('A')); },
         "A assinatura da software house está incorreta."},
        {"email sem nome", [](TCfgSAT& c) { c.sEmailCopia = QStringLiteral(" @loja.com.br"); },
         "O email de \"Enviar cópia dos SAT...\", quando informado, deve ser uma e-mail válido."},
        {"email sem dominio", [](TCfgSAT& c) { c.sEmailCopia = QStringLiteral("fiscal@"); },
         "O email de \"Enviar cópia dos SAT...\", quando informado, deve ser uma e-mail válido."},
        {"email sem ponto", [](TCfgSAT& c) { c.sEmailCopia = QStringLiteral("fiscal@loja"); },
         "O email de \"Enviar cópia dos SAT...\", quando informado, deve ser uma e-mail válido."},
        {"bobina", [](TCfgSAT& c) { c.sModImp = QStringLiteral("BOB80"); },
         "Quando o modelo de impressão for ESC POS, é necessário informar o caminho da impressora."},
        {"bematech", [](TCfgSAT& c) { c.sModImp = QStringLiteral("BEMATECH"); },
         "Quando o modelo de impressão for bematech, é necessário selecionar uma configuração bematech para esse "
         "computador."},
    };
    // A one-element list is expected, so the first failed check must end the save with a single
    // notice. Existe() then confirms that the refusal wrote no row.
    for (const auto& caso : casos) {
        b.msg.ditas.clear();
        TCfgSAT c = valida();
        caso.muda(c);
        EXPECT_FALSE(TConfigSAT(*b.dm).Salva(c, caso.nomeBematech)) << caso.nome;
        EXPECT_EQ(ditas(), QStringList{s(caso.aviso)}) << caso.nome;
        EXPECT_FALSE(TConfigSAT::Existe(*b.dm)) << caso.nome;
    }
    // "001" goes, with the activation code stored encrypted and read back.
    b.msg.ditas.clear();
    TCfgSAT c = valida();
    c.sAssSWH = QString(344, QLatin1Char('B'));
    ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
    EXPECT_TRUE(ditas().isEmpty());
    const QVariantMap linha = b.Linha(QStringLiteral("SELECT * FROM TAB_CFG_SAT"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_COD_CFG_SAT")).toInt(), 1);
    EXPECT_EQ(linha.value(QStringLiteral("CM_NUM_CAIXA")).toString(), QLatin1String("001"));
    // The column must not contain the code even as a part of it; Le() below gives back the plain
    // text, so encrypting and decrypting stay inside TConfigSAT.
    EXPECT_FALSE(linha.value(QStringLiteral("CM_COD_ATIV")).toString().contains(TSimuladorSat::CodigoAtivacao()));
    const TCfgSAT lida = TConfigSAT::Le(*b.dm);
    EXPECT_FALSE(lida.bNovo);
    EXPECT_EQ(lida.sCodAtiv, TSimuladorSat::CodigoAtivacao());
    EXPECT_EQ(lida.sCnpjSWH, kCnpjSwh);
    // Saved again: still one row.
    TCfgSAT d = lida;
    // Starts from the row just read, with bNovo false, so this save must update the existing row.
    d.sModImp = QStringLiteral("DARUMA");
    ASSERT_TRUE(TConfigSAT(*b.dm).Salva(d, {}));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFG_SAT")).toInt(), 1);
    EXPECT_EQ(TConfigSAT::Le(*b.dm).sModImp, QLatin1String("DARUMA"));
}

TEST_F(ConfigSAT, BibliotecaQueNaoExistePergunta)
{
    TCfgSAT c = valida();
    // A path inside the test's own installation folder at which no file was created. With no
    // answer scripted the question counts as a "no" and nothing is saved; with a "yes" the path is
    // stored as typed, missing or not.
    c.sCaminhoDLL = b.inst.Caminho(QStringLiteral("nao_existe.so"));
    EXPECT_FALSE(TConfigSAT(*b.dm).Salva(c, {}));
    EXPECT_EQ(ditas(), QStringList{s("O arquivo de DLL informado não foi encontrado. Deseja continuar?")});
    EXPECT_FALSE(TConfigSAT::Existe(*b.dm));
    b.msg.respostas = {true};
    EXPECT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
    EXPECT_EQ(TConfigSAT::Le(*b.dm).sCaminhoDLL, c.sCaminhoDLL);
}

TEST_F(ConfigSAT, BibliotecaQueQualquerUmAlteraEhRecusada)
{
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("libsat.so"));
    ASSERT_TRUE(QFile::copy(TSimuladorSat::Biblioteca(), copia));
    // Mode 0666 lets every user write the file. chmod is not subject to the umask, so the mode is
    // exact whatever the machine's settings.
    ASSERT_EQ(::chmod(QFile::encodeName(copia).constData(), 0666), 0);
    TCfgSAT c = valida();
    c.sCaminhoDLL = copia;
    EXPECT_FALSE(TConfigSAT(*b.dm).Salva(c, {}));
    // One message and no question to get past: unlike a missing library, this one is refused
    // outright, and the row is not written.
    ASSERT_EQ(ditas().size(), 1);
    EXPECT_TRUE(ditas()[0].contains(s("qualquer usuário")));
    EXPECT_FALSE(TConfigSAT::Existe(*b.dm));
}

TEST_F(ConfigSAT, EmailSemContaPadrao)
{
    // Without a default mail account there is nothing to send the copies from, which makes an
    // otherwise valid address a problem at saving.
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_PDR"));
    TCfgSAT c = valida();
    c.sEmailCopia = QStringLiteral("fiscal@loja.com.br");
    // Yes: the account's window, then try again.
    int abertas = 0;
    b.msg.respostas = {true};
    // The callback stands for the account's window and counts its openings. Salva returns false
    // even after it has run, so the user has to press save again.
    EXPECT_FALSE(TConfigSAT(*b.dm).Salva(c, {}, [&] { ++abertas; }));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(ditas().last(), s("Tente salvar as configurações novamente."));
    EXPECT_FALSE(TConfigSAT::Existe(*b.dm));
    // No: the address is emptied and the row saved.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    // The "no" empties the address in the caller's own copy as well as in the row, so c and the
    // database agree afterwards. The counter stays at 1, since the account's window is not opened
    // on this path.
    EXPECT_TRUE(TConfigSAT(*b.dm).Salva(c, {}, [&] { ++abertas; }));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(ditas().last(), s("O e-mail informado no campo: \"Enviar cópia dos SAT...\" foi APAGADO."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("ATENÇÃO"));
    EXPECT_TRUE(c.sEmailCopia.isEmpty());
    EXPECT_TRUE(TConfigSAT::Le(*b.dm).sEmailCopia.isEmpty());
}

TEST_F(ConfigSAT, AssinaturaColada)
{
    const QString a = QString(344, QLatin1Char('Z'));
    TConfigSAT cfg(*b.dm);
    // The breaks fall after 100 and 300 characters, leaving pieces of 100, 200 and 44. They are
    // removed before the length is checked, so the text counts as 344 and passes.
    EXPECT_EQ(cfg.AssinaturaColada(a.left(100) + QStringLiteral("\r\n") + a.mid(100, 200) + QStringLiteral("\n") + a.mid(300)), a);
    EXPECT_TRUE(ditas().isEmpty());
    // One below and one above the required length. A null string is the sign of refusal, so the
    // caller can tell it from a text.
    for (int n : {343, 345}) {
        b.msg.ditas.clear();
        EXPECT_TRUE(cfg.AssinaturaColada(QString(n, QLatin1Char('Z'))).isNull()) << n;
        EXPECT_EQ(ditas(), QStringList{s("A assinatura deve possuir 344 caracteres.")}) << n;
    }
    // Through the window: the dialog's text into the read-only box, the row then edited.
    TFrmInformaAssinatura d(*b.dm);
    d.MemoAssinatura->setPlainText(a.left(10) + QStringLiteral("\n") + a.mid(10));
    // The handler is called without running the dialog, so result() shows whether it accepted, and
    // Memo holds the text already stripped of its break.
    d.BtnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Memo, a);
}

TEST_F(ConfigSAT, TesteDeComunicacaoEAssociacao)
{
    TConfigSAT cfg(*b.dm);
    TCfgSAT c = valida();
    EXPECT_TRUE(cfg.TestaComunicacao(c));
    EXPECT_EQ(ditas(), QStringList{s("Comunicação estabelecida.")});
    b.msg.ditas.clear();
    c.sCodAtiv.clear();
    EXPECT_FALSE(cfg.TestaComunicacao(c));
    EXPECT_EQ(ditas(), QStringList{s("Necessário informar o código de ativação.")});
    // The association: the software house's CNPJ then the company's, 28 digits.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CNPJ = '14.200.166/0001-66'"));
    // Restores the activation code cleared above, so that the missing signature is what stops the
    // association.
    c = valida();
    b.msg.ditas.clear();
    EXPECT_FALSE(cfg.Associa(c));
    EXPECT_EQ(ditas(), QStringList{s("Necessário informar a assinatura da software house.")});
    c.sAssSWH = QString(344, QLatin1Char('C'));
    b.msg.ditas.clear();
    EXPECT_TRUE(cfg.Associa(c));
    EXPECT_EQ(ditas(), QStringList{s("O SAT foi associado com sucesso.")});
    // The simulator keeps what it received: 14 digits of the software house followed by 14 of the
    // company, whose punctuation in TAB_CAD_AUT must be gone.
    EXPECT_EQ(sim.Estado(QStringLiteral("associado")), kCnpjSwh + QStringLiteral("14200166000166"));
    // A failing device: its return box, no success notice.
    sim.Cenario({QStringLiteral("ConsultarSAT=erro")});
    b.msg.ditas.clear();
    EXPECT_FALSE(cfg.TestaComunicacao(valida()));
    // A device failure does not go through the message boxes; it is shown in the SAT return box,
    // which caixas records.
    EXPECT_TRUE(ditas().isEmpty());
    ASSERT_FALSE(caixas.retornos.isEmpty());
    const QString ultima = caixas.retornos.last().linhas.last();
    // The start and the end of the line are compared separately, leaving out what lies between the
    // label and the reply's code 08099.
    EXPECT_TRUE(ultima.startsWith(s("Retorno da DLL: "))) << ultima.toStdString();
    EXPECT_TRUE(ultima.endsWith(s("|08099|Erro simulado pelo SAT||"))) << ultima.toStdString();
}

TEST_F(ConfigSAT, JanelaSalvaEAmarraABematechAoFechar)
{
    // Inserted before the window is built, because the list of set-ups is already expected to be
    // filled right after construction.
    b.Sql(QStringLiteral("INSERT INTO TAB_CFG_IMP_MP (CM_COD_CFG_IMP_MP, CM_NOME_CFG) VALUES (901, 'CAIXA SAT')"));
    TFrmConfigSAT w(*b.dm);
    ASSERT_GE(w.CmbBematech->findText(QStringLiteral("CAIXA SAT")), 0);
    w.CM_COD_ATIV->setText(TSimuladorSat::CodigoAtivacao());
    // The library's path is put in sArquivoDLL before the button's handler runs; the saved
    // sCaminhoDLL shows that it went through.
    w.sArquivoDLL = TSimuladorSat::Biblioteca();
    w.BtnDLLClick();
    // Chosen by the stored code and not by the caption, so the test does not depend on the text
    // shown for "3".
    w.CM_REG_TRI->setCurrentIndex(w.CM_REG_TRI->findData(QStringLiteral("3")));
    w.RbBematech->setChecked(true);
    w.CmbBematech->setCurrentIndex(w.CmbBematech->findText(QStringLiteral("CAIXA SAT")));
    b.msg.respostas = {true};
    w.BtnSalvarClick();
    EXPECT_EQ(ditas(), QStringList{s("Deseja salvar as configurações?")});
    const TCfgSAT c = TConfigSAT::Le(*b.dm);
    EXPECT_EQ(c.sModImp, QLatin1String("BEMATECH"));
    EXPECT_EQ(c.sRegTri, QLatin1String("3"));
    EXPECT_EQ(c.sCaminhoDLL, TSimuladorSat::Biblioteca());
    // The link is a row of its own, outside TAB_CFG_SAT, found by the window's iCodCtrImpMP. It
    // must exist after BtnSalvarClick, with no separate call to close the window.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_CFG_IMP_MP FROM TAB_CTR_IMP_MP WHERE CM_COD_CTR_IMP_MP = ?"),
                      {w.iCodCtrImpMP})
                  .toInt(),
              901);
    // Opened again: the row and the set-up as saved, nothing to save yet.
    TFrmConfigSAT w2(*b.dm);
    // Filling the controls from the stored row must not count as an edit; otherwise the button
    // would be enabled as soon as the window opens.
    EXPECT_FALSE(w2.BtnSalvar->isEnabled());
    EXPECT_TRUE(w2.RbBematech->isChecked());
    EXPECT_EQ(w2.CmbBematech->currentText(), QStringLiteral("CAIXA SAT"));
    EXPECT_EQ(w2.CM_COD_ATIV->text(), TSimuladorSat::CodigoAtivacao());
}

TEST_F(ConfigSAT, JanelaPedeODireito)
{
    // The window's screen number has to be registered exactly once, since rights are given by
    // screen number.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_TEL WHERE CM_COD_TEL = ?"), {TConfigSAT::kTela}).toInt(), 1);
    b.dm->iCodLogado = 3;
    EXPECT_FALSE(TConfigSAT::PodeAbrir(*b.dm));
    // The refusal comes after one request for identification, and that request must name this
    // window's screen.
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, TConfigSAT::kTela);
}
