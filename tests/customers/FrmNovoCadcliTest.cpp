// The customer register window driven offscreen: saving and refusing, closing with a refused
// save, the hand-back at closing, navigation, the quick search by plate, the counter customer,
// the satellite windows through the registry, and the customer record sheet (TFrmDMImpCadCli).
#include "customers/FrmDMImpCadCli.h"
#include "customers/FrmNovoCadcli.h"
#include "customers/PainelVeiculosCli.h"
#include "customers/VerificaCadCli.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QString textoPDF(const QString& caminho)
{
    return Pdf::Texto(caminho);
}

class JanelaCadCli : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmNovoCadcli> frm;

    void SetUp() override { b.dm->ClienteAtual.iCodCli = -1; }

    void cliente(int codigo, const char* nome, const char* ativo = "True")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_ATI_VO) VALUES (%1, '%2', 'F', '%3')")
                  .arg(codigo)
                  .arg(QString::fromUtf8(nome), QString::fromLatin1(ativo)));
    }
    void veiculo(int ctr, int cli, const char* placa)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (%1, %2, '%3', 'GOL')")
                  .arg(ctr)
                  .arg(cli)
                  .arg(QString::fromLatin1(placa)));
    }
    // The register as an opener opens it: on that customer when one is named (iCodAbre).
    TFrmNovoCadcli& Abre(std::optional<int> iCodAbre = std::nullopt)
    {
        frm = std::make_unique<TFrmNovoCadcli>(*b.dm);
        if (iCodAbre)
            frm->AbreEm(*iCodAbre);
        frm->show();
        QCoreApplication::processEvents();
        return *frm;
    }
    template <class T>
    T* Acha(const char* nome)
    {
        T* w = frm->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    void clica(const char* nome) { Acha<QPushButton>(nome)->click(); }
    void digita(const char* nome, const QString& texto)
    {
        QLineEdit* e = Acha<QLineEdit>(nome);
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
};

TEST_F(JanelaCadCli, RegistradaComSuasOpcoes)
{
    std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoCadcli"), *b.dm, nullptr));
    ASSERT_NE(qobject_cast<TFrmNovoCadcli*>(j.get()), nullptr);
    EXPECT_TRUE(j->setProperty("bCadFull", true));
    EXPECT_TRUE(j->setProperty("bCriaNovo", true));
    EXPECT_TRUE(static_cast<TFrmNovoCadcli*>(j.get())->bCriaNovo);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("CADASTRO DE CLIENTES"));
}

// An opener names the customer the register shows (iCodAbre), whatever customer is the current
// one; one not above 0 shows the newest, and the current customer follows what is shown.
TEST_F(JanelaCadCli, AbreNoClientePedidoPeloChamador)
{
    cliente(30, "TRINTA");
    cliente(31, "TRINTA E UM");
    cliente(32, "TRINTA E DOIS");
    b.dm->ClienteAtual.iCodCli = 30; // the current customer: the launcher names it, the window does not read it
    struct Caso {
        std::optional<int> iAbre;
        int iMostrado;
    } casos[] = {{31, 31}, {30, 30}, {0, 32}, {-1, 32}, {std::nullopt, 32}};
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoCadcli"), *b.dm, nullptr));
        if (c.iAbre)
            ASSERT_TRUE(j->setProperty("iCodAbre", *c.iAbre));
        j->show();
        QCoreApplication::processEvents();
        auto* cad = static_cast<TFrmNovoCadcli*>(j.get());
        EXPECT_EQ(cad->Cadastro.Codigo(), c.iMostrado) << c.iAbre.value_or(-99);
        EXPECT_EQ(cad->findChild<QLineEdit*>(QStringLiteral("EdtCodigo"))->text(), QString::number(c.iMostrado)) << c.iAbre.value_or(-99);
        EXPECT_EQ(b.dm->ClienteAtual.iCodCli, c.iMostrado) << c.iAbre.value_or(-99); // what is shown becomes the current one
    }
}

TEST_F(JanelaCadCli, SoOBalcaoAbreEmNovoClienteQueSeSalva)
{
    Abre();
    EXPECT_EQ(frm->Cadastro.Estado(), TCadCli::TEstado::Inserindo);
    EXPECT_TRUE(Acha<QPushButton>("BtnSalvar")->isEnabled());
    EXPECT_FALSE(Acha<QPushButton>("BtnNovo")->isEnabled());
    digita("EdtRazSoc", QStringLiteral("oficina do ze"));
    EXPECT_EQ(Acha<QLineEdit>("EdtRazSoc")->text(), QStringLiteral("OFICINA DO ZE"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Acha<QLineEdit>("EdtCodigo")->text(), QStringLiteral("2"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 2")).toString(), QStringLiteral("OFICINA DO ZE"));
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 2);
    EXPECT_EQ(b.dm->ClienteAtual.sNome, QStringLiteral("OFICINA DO ZE"));
    // Opened for a picker, the register hands that customer back.
    const TClienteEscolhido novo = frm->property(Janelas::kPropriedadeEscolha).value<TClienteEscolhido>();
    EXPECT_EQ(novo.iCodCli, 2);
    EXPECT_EQ(novo.sNome, QStringLiteral("OFICINA DO ZE"));
    EXPECT_TRUE(Acha<QPushButton>("BtnNovo")->isEnabled());
}

TEST_F(JanelaCadCli, FecharComSalvamentoRecusadoMantemAJanelaNoRegistro)
{
    cliente(5, "MARIA");
    Abre(5);
    digita("EdtFanTas", QStringLiteral("MA"));
    QLineEdit* nome = Acha<QLineEdit>("EdtRazSoc");
    nome->setFocus();
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    EXPECT_TRUE(frm->Cadastro.Texto(QStringLiteral("CM_RAZ_SOC")).isEmpty());
    b.msg.respostas = {true}; // save? yes: refused by the rules
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->Cadastro.Navegando());
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_FAN_TAS")), QStringLiteral("MA"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Campo \"CLIENTE\" deve estar preenchido!"));
    EXPECT_EQ(frm->focusWidget(), nome);
    // No drops the changes and closes.
    b.msg.respostas = {false};
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_RAZ_SOC || COALESCE(CM_FAN_TAS, '-') FROM TAB_CAD_CLI WHERE CM_COD_CLI = 5")).toString(),
              QStringLiteral("MARIA-"));
}

TEST_F(JanelaCadCli, DevolucaoAoFechar)
{
    cliente(6, "INATIVO", "False");
    cliente(7, "COM CARRO");
    cliente(8, "SEM CARRO");
    veiculo(70, 7, "AAA1111");
    const struct {
        int cliente;
        double cli, ctr;
    } casos[] = {{6, -1, -1}, {7, 7, 70}, {8, -1, -1}};
    for (const auto& c : casos) {
        Abre(c.cliente);
        frm->accept();
        EXPECT_EQ(b.dm->ClienteAtual.iCodCli, c.cli) << c.cliente;
        EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, c.ctr) << c.cliente;
    }
    EXPECT_EQ(b.dm->ClienteAtual.sNome, QStringLiteral("SEM CARRO"));
}

TEST_F(JanelaCadCli, NavegacaoPelasTeclas)
{
    cliente(2, "DOIS");
    cliente(4, "QUATRO");
    Abre();
    EXPECT_EQ(frm->Cadastro.Codigo(), 4);
    EXPECT_FALSE(Acha<QPushButton>("BtnProximo")->isEnabled());
    EXPECT_FALSE(Acha<QPushButton>("BtnUltimo")->isEnabled());
    QTest::keyClick(frm.get(), Qt::Key_F5); // disabled: nothing
    EXPECT_EQ(frm->Cadastro.Codigo(), 4);
    QTest::keyClick(frm.get(), Qt::Key_F4); // code 3 is gone: an empty window
    EXPECT_FALSE(frm->Cadastro.TemCliente());
    EXPECT_TRUE(Acha<QLineEdit>("EdtRazSoc")->text().isEmpty());
    QTest::keyClick(frm.get(), Qt::Key_F2);
    EXPECT_EQ(frm->Cadastro.Codigo(), 1);
    EXPECT_TRUE(Acha<QLabel>("LblBalcao")->isVisibleTo(frm.get()));
    EXPECT_FALSE(frm->PainelVeiculos->isVisibleTo(frm.get()));
    QTest::keyClick(frm.get(), Qt::Key_F3);
    EXPECT_EQ(frm->Cadastro.Codigo(), 4);
    cliente(9, "OUTRA ESTACAO");
    QTest::keyClick(frm.get(), Qt::Key_F11);
    EXPECT_TRUE(Acha<QPushButton>("BtnProximo")->isEnabled());
}

TEST_F(JanelaCadCli, BuscaPorPlacaPosicionaOVeiculo)
{
    cliente(10, "PRIMEIRO");
    cliente(11, "DONO");
    veiculo(1, 11, "XABC123");
    veiculo(2, 11, "ABC9Z99");
    veiculo(3, 10, "QQQ0000");
    Abre();
    Acha<QRadioButton>("RadPlaca")->setChecked(true);
    digita("EdtBusca", QStringLiteral("abc"));
    EXPECT_EQ(frm->Cadastro.Codigo(), 11);
    EXPECT_EQ(frm->PainelVeiculos->PlacaAtual(), QStringLiteral("ABC9Z99"));
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 2);
    // Text that would be SQL finds nothing and changes nothing.
    Acha<QLineEdit>("EdtBusca")->clear();
    digita("EdtBusca", QStringLiteral("' OR ''='"));
    EXPECT_EQ(frm->Cadastro.Codigo(), 11);
    EXPECT_EQ(b.msg.ditas.last().texto, s("PLACA não encontrada."));
}

TEST_F(JanelaCadCli, BalcaoOfereceNovoCliente)
{
    cliente(3, "OUTRO");
    Abre(1);
    ASSERT_EQ(frm->Cadastro.Codigo(), 1);
    b.msg.respostas = {true};
    digita("EdtRazSoc", QStringLiteral("X"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_RAZ_SOC")), s("BALCÃO"));
    EXPECT_EQ(Acha<QLineEdit>("EdtRazSoc")->text(), s("BALCÃO"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm->Cadastro.Estado() == TCadCli::TEstado::Inserindo; }));
    // Print and e-mail are refused for it.
    frm->Cadastro.Cancela();
    frm->BtnPrimeiroClick();
    frm->email1Click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Função não disponível para o cliente BALCÃO."));
    frm->ImgMunicipioClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não é possível alterar os dados do cliente balcão."));
}

TEST_F(JanelaCadCli, MunicipioPeloSeletorRegistrado)
{
    cliente(12, "CLIENTE");
    Janelas::TEscopo escopo;
    Abre(12);
    frm->ImgMunicipioClick();
    EXPECT_EQ(b.msg.ditas.last().texto, Janelas::kIndisponivel);
    QString ufPedida;
    Janelas::TRegistro seletor(QStringLiteral("TFrmSelMunicipio"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        d->setProperty("sUF", QString());
        QTimer::singleShot(0, d, [d, &ufPedida] {
            ufPedida = d->property("sUF").toString();
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{QStringLiteral("SP"), QStringLiteral("3550308"), s("SÃO PAULO")}));
            d->accept();
        });
        return d;
    });
    frm->Cadastro.DefineCampo(QStringLiteral("CM_UF_CLI"), QStringLiteral("RJ"));
    frm->ImgMunicipioClick();
    EXPECT_EQ(ufPedida, QStringLiteral("RJ"));
    EXPECT_EQ(Acha<QLineEdit>("EdtMunicipio")->text(), s("SÃO PAULO"));
    frm->BtnSalvarClick();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_UF_CLI || CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = 12")).toString(),
              QStringLiteral("SP3550308"));
}

// The real picker opened by the "Município" button takes what the user types straight away in its
// name box, not in its state box: the name typed, two Enters, and the register shows the town.
TEST_F(JanelaCadCli, MunicipioDigitadoLogoNoNomeDoSeletor)
{
    cliente(12, "CLIENTE");
    Abre(12);
    frm->Cadastro.DefineCampo(QStringLiteral("CM_UF_CLI"), QStringLiteral("SP"));
    QString foco;
    DigitaNoSeletorDeMunicipio(QStringLiteral("campinas"), &foco);
    clica("ImgMunicipio");
    EXPECT_EQ(foco, QStringLiteral("EdtPesq"));
    EXPECT_EQ(Acha<QLineEdit>("EdtMunicipio")->text(), QStringLiteral("CAMPINAS"));
}

// "Mala Direta" follows the user's right to the launcher's mailing button; with the right, a
// mailing window not in this program gives the registry's notice.
TEST_F(JanelaCadCli, MalaDiretaSegueODireitoDoBotaoDoLancador)
{
    cliente(15, "CLIENTE");
    Janelas::TEscopo escopo;
    Abre(15);
    frm->BtnMalaDiretaClick(); // the built-in user, nobody registered yet
    EXPECT_EQ(b.msg.ditas.last().texto, Janelas::kIndisponivel);

    // A user whose row for the mailing screen (launcher code 3) denies it.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) "
                         "SELECT 70, 7, CM_COD_TEL, 1 FROM TAB_CAD_TEL WHERE CM_COD_SIS = 3"));
    b.dm->iCodLogado = b.dm->iCodUsr = 7;
    frm->BtnMalaDiretaClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Você não tem acesso a essa função. Verifique com o administrador do sistema."));

    b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_PER = 70"));
    frm->BtnMalaDiretaClick();
    EXPECT_EQ(b.msg.ditas.last().texto, Janelas::kIndisponivel);

    // The window, once in the program, opens with the launcher's codes of the mailing button.
    int iTagBtn = 0, iTagMenu = 0;
    Janelas::TRegistro mala(QStringLiteral("TFrmNovoMalaDirCli"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &p, &iTagBtn, &iTagMenu] {
            iTagBtn = p.iTagBtn;
            iTagMenu = p.iTagMenu;
            d->accept();
        });
        return d;
    });
    const qsizetype ditas = b.msg.ditas.size();
    frm->BtnMalaDiretaClick();
    EXPECT_EQ(b.msg.ditas.size(), ditas);
    EXPECT_EQ(iTagBtn, 3);
    EXPECT_EQ(iTagMenu, -50);
    EXPECT_EQ(b.dm->iTagBtn, -50);
}

TEST_F(JanelaCadCli, CEPDeCidadeForaDaTabelaMantemOCodigoIBGE)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_COD_MUN, CM_CEP_CLI) "
                         "VALUES (13, 'C', 'True', '3304557', '99999000')"));
    TCadCli cad(*b.dm);
    cad.Enderecos.PesquisaCEP = [&](const QString& cep) {
        EXPECT_EQ(cep, QStringLiteral("99999000"));
        return std::optional<TEnderecoCEP>(TEnderecoCEP{QStringLiteral("Avenida Brasil"), QStringLiteral("Centro"), QStringLiteral("Cidade Nova Inexistente"), QStringLiteral("MG")});
    };
    cad.Enderecos.DevolveTipoLogradouro = [](const QString& rua) { return rua.toUpper().startsWith(QLatin1String("AVENIDA ")) ? QStringLiteral("AV") : QString(); };
    cad.Enderecos.LimpaTipoLogradouro = [](const QString& rua) { return rua.toUpper().mid(7); };
    ASSERT_TRUE(cad.Abre(13));
    ASSERT_TRUE(cad.PesquisaCEP());
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_COD_MUN")), QStringLiteral("3304557"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_CID_CLI")), QStringLiteral("CIDADE NOVA INEXISTENTE"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_UF_CLI")), QStringLiteral("MG"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_TIP_END")), QStringLiteral("AV"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_LGR_DRO")), QStringLiteral("BRASIL"));
    EXPECT_EQ(cad.Texto(QStringLiteral("CM_BAI_CLI")), QStringLiteral("CENTRO"));
    EXPECT_EQ(cad.sCampoFoco, QStringLiteral("CM_NUM_END"));
    // A second lookup over a filled address asks first; No keeps it.
    b.msg.respostas = {false};
    EXPECT_FALSE(cad.PesquisaCEP());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("As informações existentes")));
}

TEST_F(JanelaCadCli, FichaDoClienteEmPDF)
{
    cliente(14, "AUTO PECAS SILVA");
    veiculo(90, 14, "BRA2E19");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_END_CLI = 'R DAS FLORES', CM_NUM_END = '12' WHERE CM_COD_CLI = 14"));
    TFrmDMImpCadCli ficha(*b.dm);
    ficha.iCodCli = 14;
    const QString caminho = b.inst.Caminho(QStringLiteral("ficha"));
    ASSERT_TRUE(ficha.GerarPDF(caminho)) << ficha.Erro().toStdString();
    ASSERT_TRUE(QFileInfo::exists(caminho + QStringLiteral(".PDF")));
    const QString texto = textoPDF(caminho + QStringLiteral(".PDF"));
    for (const char* esperado : {"CADASTRO DO CLIENTE", "DADOS CADASTRAIS", "AUTO PECAS SILVA", "R DAS FLORES, 12",
                                 "RELAÇÃO DE REPRESENTANTES", "RELAÇÃO DE VEÍCULOS", "BRA2E19"})
        EXPECT_TRUE(texto.contains(s(esperado))) << esperado << "\n" << texto.toStdString();
    // An existing file is replaced only after the question.
    b.msg.respostas = {false};
    EXPECT_FALSE(ficha.GerarPDF(caminho));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"));
    EXPECT_TRUE(QFileInfo::exists(caminho + QStringLiteral(".PDF"))); // the old file stays
    ficha.iCodCli = 999;
    EXPECT_FALSE(ficha.GerarPDF(b.inst.Caminho(QStringLiteral("nenhum"))));
    EXPECT_FALSE(QFileInfo::exists(b.inst.Caminho(QStringLiteral("nenhum.PDF"))));
}

TEST_F(JanelaCadCli, EmailGeraAFichaEAEntregaAJanelaDeEnvio)
{
    cliente(15, "CLIENTE EMAIL");
    Janelas::TEscopo escopo;
    Abre(15);
    frm->email1Click();
    ASSERT_FALSE(frm->sUltimoPDF.isEmpty());
    EXPECT_EQ(QFileInfo(frm->sUltimoPDF).fileName(), QStringLiteral("FICHA_15.PDF"));
    EXPECT_TRUE(QFileInfo::exists(frm->sUltimoPDF));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("O envio de e-mail não está disponível")));
    QString tipo;
    Janelas::TRegistro envio(QStringLiteral("TFrmEnviodeEmail"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &tipo] {
            tipo = d->property("tipoEmail").toString();
            d->accept();
        });
        return d;
    });
    frm->email1Click();
    EXPECT_EQ(tipo, QStringLiteral("tpCadCli"));
    // Unsaved changes first.
    digita("EdtFanTas", QStringLiteral("X"));
    frm->email1Click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve as alterações antes de enviar o CADASTRO DO CLIENTE."));
}

// The CPF/CNPJ field takes the kind's mask, and only the digits reach the column. An older value
// with other characters is shown as it is, unmasked, so the user sees what to put right.
TEST_F(JanelaCadCli, CPFCNPJComAMascaraDoTipoGuardaSoDigitos)
{
    cliente(17, "PESSOA");
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_ATI_VO, CM_CNPJ_CLI) "
                         "VALUES (18, 'EMPRESA', 'J', 'True', 'ISENTO')"));
    Abre(17);
    QLineEdit* doc = Acha<QLineEdit>("wwDbedtcpfcli");
    EXPECT_EQ(doc->inputMask(), QStringLiteral("999.999.999-99;_"));
    doc->setFocus();
    doc->setCursorPosition(0);
    QTest::keyClicks(doc, QStringLiteral("52998224725"));
    EXPECT_EQ(doc->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("52998224725"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = 17")).toString(),
              QStringLiteral("52998224725"));
    EXPECT_EQ(doc->text(), QStringLiteral("529.982.247-25"));

    frm->BtnProximoClick();
    ASSERT_EQ(frm->Cadastro.Codigo(), 18);
    EXPECT_TRUE(doc->inputMask().isEmpty());
    EXPECT_EQ(doc->text(), QStringLiteral("ISENTO"));
    // Put right, it takes the company's mask.
    doc->setFocus();
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("11222333000181"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = 18")).toString(),
              QStringLiteral("11222333000181"));
    EXPECT_EQ(doc->inputMask(), QStringLiteral(">NN.NNN.NNN/NNNN-99;_"));
    EXPECT_EQ(doc->text(), QStringLiteral("11.222.333/0001-81"));
    // An alphanumeric CNPJ goes through the same mask, its letters typed small and kept as
    // capitals; a letter in the check digits' places is not taken.
    doc->setFocus();
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("12abc34501de35"));
    EXPECT_EQ(doc->text(), QStringLiteral("12.ABC.345/01DE-35"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("12ABC34501DE35"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = 18")).toString(),
              QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(doc->inputMask(), QStringLiteral(">NN.NNN.NNN/NNNN-99;_"));
    EXPECT_EQ(doc->text(), QStringLiteral("12.ABC.345/01DE-35"));
    doc->setFocus();
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("12ABC34501DEAB"));
    EXPECT_EQ(doc->text(), QStringLiteral("12.ABC.345/01DE-"));
}

// Destroyed while open (its owner going away), the window is hidden by QDialog's destructor, after
// its own members are gone: the field losing the focus then reaches none of the window's slots, so
// no check of the document runs on a window that no longer exists.
TEST_F(JanelaCadCli, DestruidaAbertaOCampoQuePerdeOFocoNaoChegaAJanela)
{
    cliente(17, "PESSOA");
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_VAL_CPF = 'True', CM_INF_CPF = 'False'"));
    Abre(17);
    QLineEdit* doc = Acha<QLineEdit>("wwDbedtcpfcli");
    doc->setFocus();
    doc->setCursorPosition(0);
    QTest::keyClicks(doc, QStringLiteral("11111111111"));
    ASSERT_TRUE(doc->hasFocus());
    ASSERT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("11111111111"));
    const qsizetype antes = b.msg.ditas.size();
    frm.reset();
    EXPECT_EQ(b.msg.ditas.size(), antes) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelaCadCli, CaixaClienteInativoInativaEReativa)
{
    cliente(16, "CLIENTE");
    Abre(16);
    auto* caixa = Acha<QCheckBox>("ChkInativo");
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_ATI_VO")), QStringLiteral("False"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = 16")).toString(), QStringLiteral("False"));
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, -1);
    // Unticking it asks first; Yes makes the customer active in that edit.
    b.msg.respostas = {true};
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Cliente inativo. Deseja ativá-lo?"));
    EXPECT_FALSE(caixa->isChecked());
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = 16")).toString(), QStringLiteral("True"));
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 16);
}

TEST_F(JanelaCadCli, CSVDosAtivosPedeODireitoDaTela127)
{
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 127, 1)"));
    b.dm->iCodLogado = 3;
    b.msg.tentativasID = {{.cancela = true}};
    Abre();
    frm->GerarCSV1Click(); // refused: no file dialog, no file
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 127);
}

TEST_F(JanelaCadCli, NovoComVerificacaoDeRepetidos)
{
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_VERIF_CAD_CLI = 'S'"));
    cliente(17, "EXISTENTE");
    Janelas::TEscopo escopo;
    QString resposta = QStringLiteral("novo");
    Janelas::TRegistro verifica(QStringLiteral("TFrmVerificaCadCli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &resposta] {
            TVerificacaoCadCli v;
            if (resposta == QStringLiteral("novo")) {
                v.sNome = QStringLiteral("NOVO NOME");
                v.sCNPJ = QStringLiteral("52998224725");
            } else {
                v.iCodCli = 1;
            }
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(v));
            d->accept();
        });
        return d;
    });
    Abre(17);
    ASSERT_EQ(frm->Cadastro.Codigo(), 17);
    frm->BtnNovoClick();
    EXPECT_EQ(frm->Cadastro.Estado(), TCadCli::TEstado::Inserindo);
    EXPECT_EQ(Acha<QLineEdit>("EdtRazSoc")->text(), QStringLiteral("NOVO NOME"));
    EXPECT_EQ(frm->Cadastro.Texto(QStringLiteral("CM_CNPJ_CLI")), QStringLiteral("52998224725"));
    frm->BtnCancelarClick();
    resposta = QStringLiteral("selecionado"); // the check chose customer 1
    frm->BtnNovoClick();
    EXPECT_TRUE(frm->Cadastro.Navegando());
    EXPECT_EQ(frm->Cadastro.Codigo(), 1);
}

TEST_F(JanelaCadCli, EnderecosDeCobranca)
{
    cliente(18, "COM COBRANCA");
    cliente(19, "SEM COBRANCA");
    b.Sql(QStringLiteral("INSERT INTO TAB_END_CLI_CBR (CM_COD_END, CM_COD_CLI, CM_TIP_END, CM_LGR_DRO, CM_NUM_END) VALUES (1, 18, 'R', 'A', '1')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_END_CLI_CBR (CM_COD_END, CM_COD_CLI, CM_TIP_END, CM_LGR_DRO, CM_NUM_END) VALUES (2, 18, 'AV', 'B', '2')"));
    Abre(18);
    auto* grade = Acha<QTableView>("DBGridEndCobr");
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->currentIndex().row(), 1); // on the last
    EXPECT_EQ(grade->model()->index(1, 1).data().toString(), QStringLiteral("AV B,2"));
    b.msg.respostas = {true};
    clica("BtnExcluirEnd");
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja excluir esse endereço de cobrança?"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_END_CLI_CBR WHERE CM_COD_END = 2")).toInt(), 0);
    EXPECT_EQ(grade->model()->rowCount(), 1);
    clica("BtnProximo");
    EXPECT_EQ(frm->Cadastro.Codigo(), 19);
    clica("BtnProxEnd");
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum endereço de cobrança cadastrado para esse cliente."));
    clica("BtnAlterarEnd");
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum endereço de cobrança selecionado para ser alterado."));
}

TEST_F(JanelaCadCli, LocalizarAbreOClienteEscolhido)
{
    cliente(20, "VINTE");
    cliente(21, "VINTE E UM");
    Janelas::TEscopo escopo;
    bool aceita = false;
    Janelas::TRegistro busca(QStringLiteral("TFrmBuscaCliente"), [&aceita](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &aceita] {
            d->setProperty(Janelas::kPropriedadeEscolha, 21);
            aceita ? d->accept() : d->reject();
        });
        return d;
    });
    Abre(20);
    // Closed without OK, the finder chose nothing: the register stays where it was.
    clica("PNGButton1");
    EXPECT_EQ(frm->Cadastro.Codigo(), 20);
    aceita = true;
    digita("EdtFanTas", QStringLiteral("V"));
    b.msg.respostas = {false}; // the unsaved change is dropped first
    clica("PNGButton1");
    EXPECT_EQ(b.msg.ditas.last().texto, s("Os dados do cadastro foram alterados. Deseja salvá-los?"));
    EXPECT_EQ(frm->Cadastro.Codigo(), 21);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COALESCE(CM_FAN_TAS, '-') FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20")).toString(), QStringLiteral("-"));
}

TEST_F(JanelaCadCli, TabelaVaziaAbreEmNovoCliente)
{
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CLI"));
    Abre();
    EXPECT_EQ(frm->Cadastro.Estado(), TCadCli::TEstado::Inserindo);
    EXPECT_TRUE(Acha<QLineEdit>("EdtCodigo")->text().isEmpty());
}

// A birth date in the future typed in its box is told once, by the box's caption, and the box
// goes back to what the customer holds; a date of the past is taken.
TEST_F(JanelaCadCli, NascimentoNoFuturoDigitadoDaUmAvisoEVolta)
{
    cliente(5, "MARIA");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_DAT_NAS = '1980-01-02' WHERE CM_COD_CLI = 5"));
    Abre(5);
    QLineEdit* nasc = Acha<QLineEdit>("EdtDatNas");
    nasc->setFocus();
    nasc->selectAll();
    QTest::keyClicks(nasc, QStringLiteral("01012999"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data 01/01/2999 do campo Nascido em está no futuro. Informe uma data até hoje.")});
    EXPECT_NE(nasc->text(), QStringLiteral("01/01/2999"));
    EXPECT_NE(frm->Cadastro.Valor(s("CM_DAT_NAS")).toDate(), QDate(2999, 1, 1));
    b.msg.ditas.clear();
    nasc->selectAll();
    QTest::keyClicks(nasc, QStringLiteral("15031975"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DAT_NAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = 5")).toDate(), QDate(1975, 3, 15));
}

TEST_F(JanelaCadCli, CaixasTomamNoMaximoOQueSuasColunasGuardam)
{
    cliente(5, "MARIA");
    Abre(5);
    Acha<QTabWidget>("PgContato")->setCurrentIndex(1);
    const struct {
        const char* caixa;
        const char* coluna;
        int tamanho;
    } casos[] = {{"EdtMail", "CM_MAIL_CLI", 150}, {"EdtMail2", "CM_MAIL2_CLI", 150}, {"EdtMailSped", "CM_MAIL_SPED", 200},
                 {"EdtSite", "CM_SIT_CLI", 150},   {"EdtRazSoc", "CM_RAZ_SOC", 150},   {"EdtNumero", "CM_NUM_END", 10}};
    for (const auto& c : casos) {
        digita(c.caixa, QString(c.tamanho + 40, QLatin1Char('a')));
        EXPECT_EQ(Acha<QLineEdit>(c.caixa)->text().size(), c.tamanho) << c.caixa;
        EXPECT_EQ(frm->Cadastro.Texto(s(c.coluna)).size(), c.tamanho) << c.caixa;
    }
    // A character the database cannot keep is told and goes; the name stays as it was.
    b.msg.ditas.clear();
    QLineEdit* nome = Acha<QLineEdit>("EdtRazSoc");
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("ZE"));
    // Typed as a key whose text is the emoji (QTest types only plain letters).
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001F600", 1));
    QApplication::sendEvent(nome, &tecla);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O campo Cliente não aceita o caractere \"") + QString::fromUcs4(U"\U0001F600", 1) +
                                          s("\". Apague-o ou troque-o por outro.")});
    EXPECT_EQ(nome->text(), QStringLiteral("ZE"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CHAR_LENGTH(CM_MAIL_SPED) || ' ' || CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 5")).toString(),
              QStringLiteral("200 ZE"));
    if (const QByteArray pasta = qgetenv("QUELLOX_TELAS"); !pasta.isEmpty())
        frm->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/FrmNovoCadcli_emails.png"));
}

} // namespace

// The launcher makes the register, then names the customer to open from the current one (the one
// the user worked with last), then shows it: the register's own creation does not make the newest
// customer the current one first. Edited and closed without saving, the register opens again on
// that customer, browsing, the edit gone.
TEST_F(JanelaCadCli, OLancadorReabreNoClienteDeTrabalhoNavegando)
{
    cliente(5, "MARIA");
    veiculo(1, 5, "ABC1234");
    cliente(6, "JOSE");
    b.dm->ClienteAtual.iCodCli = 5;
    const auto comoOLancador = [this] {
        frm.reset(static_cast<TFrmNovoCadcli*>(Janelas::Cria(QStringLiteral("TFrmNovoCadcli"), *b.dm, nullptr)));
        EXPECT_NE(frm, nullptr);
        frm->setProperty("bCadFull", true);
        frm->setProperty("iCodAbre", static_cast<int>(b.dm->ClienteAtual.iCodCli));
        frm->show();
        QCoreApplication::processEvents();
    };
    comoOLancador();
    ASSERT_EQ(frm->Cadastro.Codigo(), 5);
    EXPECT_EQ(Acha<QLineEdit>("EdtRazSoc")->text(), QStringLiteral("MARIA"));
    digita("EdtFanTas", QStringLiteral("MA"));
    EXPECT_FALSE(frm->Cadastro.Navegando());
    b.msg.respostas = {false}; // save? no
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    b.dm->ClienteAtual.iCodCli = 5; // the customer worked with, whatever the hand-back on closing said
    comoOLancador();
    EXPECT_EQ(frm->Cadastro.Codigo(), 5);
    EXPECT_TRUE(frm->Cadastro.Navegando());
    EXPECT_FALSE(Acha<QPushButton>("BtnSalvar")->isEnabled());
    EXPECT_TRUE(Acha<QLineEdit>("EdtFanTas")->text().isEmpty());
}
