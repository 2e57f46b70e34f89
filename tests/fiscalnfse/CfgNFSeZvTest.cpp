// "CONFIGURAÇÕES NFS-E": the settings row of the engine's cities as the window keeps it: its
// defaults, the company's municipality, the checks in order, the secrets stored only encrypted,
// the logo, and the window's close.
#include "fiscal/nfse/CfgNFSeZv.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CfgNFSeZv : ::testing::Test {
    TTesteBanco b;
    CfgNFSeZv()
    {
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, '3509502', 'CAMPINAS', 'SP') "
                "MATCHING (CM_COD_AUT)"));
    }
    // Every column the checks look at, filled.
    void completa(TCfgNFSeZv& c)
    {
        c.DefineCertificado(s("AB12"), s("01/01/2026"), b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")),
                            s("AC TESTE"), s("0099"));
        c.Define(s("CM_TIP_CERT"), s("A1"));
        c.Define(s("CM_SER_IE"), s("1"));
        c.Define(s("CM_TIP_RPS"), s("1"));
    }
};

} // namespace

TEST_F(CfgNFSeZv, ANewRowHasItsDefaultsAndTheCompanysMunicipality)
{
    TCfgNFSeZv c(*b.dm);
    c.Abre();
    EXPECT_TRUE(c.Inserindo());
    EXPECT_EQ(c.Texto(s("CM_EXIG_ISS")), s("0"));
    EXPECT_EQ(c.Texto(s("CM_AMB_ENT")), s("T"));
    EXPECT_EQ(c.Texto(s("CM_TIP_DES_SV")), s("I"));
    EXPECT_EQ(c.Texto(s("CM_COD_MUN")), s("3509502"));
    EXPECT_EQ(c.Texto(s("CM_CID")), s("CAMPINAS"));
    EXPECT_EQ(c.Texto(s("CM_UF")), s("SP"));
    EXPECT_EQ(c.Provedor(), s("IssDSF"));
    EXPECT_FALSE(c.MostraFrase());
    EXPECT_FALSE(c.MostraExigIss());
    EXPECT_EQ(TCfgNFSeZv::CodCidadeToProvedor(s("2304400")), s("ISSFortaleza"));
    EXPECT_EQ(TCfgNFSeZv::CodCidadeToProvedor(s("1100015")), s("Nenhum"));
    completa(c);
    ASSERT_TRUE(c.Posta());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CFG_ZV FROM TAB_CFG_NFSE_ZV")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_EXIG_ISS FROM TAB_CFG_NFSE_ZV")).toString(), s("0"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CERT_SEL FROM TAB_CFG_NFSE_ZV")).toString(),
              s("AC TESTE - Vencimento: ") + b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")));

    // The company moved: the stored row follows at once (this test had the row take it only when
    // the settings were next opened). A row left in an older city, as before the rows followed the
    // company, takes the company's on opening and counts as modified.
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '4305108', CM_CID = 'CAXIAS DO SUL', CM_UF = 'RS'"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MUN FROM TAB_CFG_NFSE_ZV")).toString().trimmed(), s("4305108"));
    b.Sql(s("UPDATE TAB_CFG_NFSE_ZV SET CM_COD_MUN = '3509502', CM_CID = 'CAMPINAS', CM_UF = 'SP'"));
    TCfgNFSeZv d(*b.dm);
    d.Abre();
    EXPECT_FALSE(d.Inserindo());
    EXPECT_TRUE(d.Modificado());
    EXPECT_EQ(d.Texto(s("CM_UF")), s("RS"));
}

// The checks, in order: each refusal tells its text and stores nothing.
TEST_F(CfgNFSeZv, TheChecksInOrder)
{
    const QString hoje = b.dm->DataServidor().toString(s("dd/MM/yyyy"));
    const struct {
        std::function<void(TCfgNFSeZv&)> estraga;
        QList<bool> respostas;
        const char* texto;
        bool posta;
    } casos[] = {
        {[](TCfgNFSeZv& c) { c.Define(s("CM_CERT_SEL"), s("  ")); }, {}, "Necessário selecionar um certificado digital.", false},
        {[](TCfgNFSeZv& c) { c.Define(s("CM_UF"), QString()); }, {}, "Necessário selecionar uma UF.", false},
        // The expiry day itself counts as expired.
        {[&](TCfgNFSeZv& c) { c.DefineCertificado(s("X"), s("01/01/2020"), hoje, s("AC"), s("1")); },
         {false},
         "Certificado selecionado encontra-se vencido. Continuar mesmo assim?",
         false},
        {[&](TCfgNFSeZv& c) { c.DefineCertificado(s("X"), s("01/01/2020"), hoje, s("AC"), s("1")); },
         {true},
         "Certificado selecionado encontra-se vencido. Continuar mesmo assim?",
         true},
        {[](TCfgNFSeZv& c) { c.Define(s("CM_TIP_CERT"), QString()); }, {}, "Selecione o tipo do certificado.", false},
        {[](TCfgNFSeZv& c) { c.Define(s("CM_OPC_SIMPLES"), QString()); }, {}, "Selecione a OPÇÃO DO SIMPLES.", false},
        {[](TCfgNFSeZv& c) { c.Define(s("CM_SER_IE"), s(" ")); }, {}, "Informe a série do RPS.", false},
        {[](TCfgNFSeZv& c) { c.Define(s("CM_TIP_RPS"), QString()); }, {}, "Informe o TIPO do RPS.", false},
    };
    int i = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(i++);
        b.Sql(s("DELETE FROM TAB_CFG_NFSE_ZV"));
        TCfgNFSeZv c(*b.dm);
        c.Abre();
        completa(c);
        caso.estraga(c);
        b.msg.ditas.clear();
        b.msg.respostas = caso.respostas;
        EXPECT_EQ(c.Posta(), caso.posta);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(caso.texto));
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_ZV")).toInt(), caso.posta ? 1 : 0);
        EXPECT_EQ(c.Inserindo(), !caso.posta);
    }
}

// Lowering the RPS number below the one the row held asks; raising it, or a new row, does not.
TEST_F(CfgNFSeZv, LoweringTheRpsNumberAsks)
{
    TCfgNFSeZv c(*b.dm);
    c.Abre();
    completa(c);
    c.Define(s("CM_NUM_RPS_ATU"), 10);
    ASSERT_TRUE(c.Posta());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // outra: the number another station reached while the window was open (0: none). Below it a
    // typed number asks, naming it, and "No" keeps the database's.
    const struct {
        int numero;
        QList<bool> respostas;
        bool pergunta, posta;
        int gravado;
        int outra;
    } casos[] = {{11, {}, false, true, 11, 0},     {9, {false}, true, false, 11, 0}, {9, {true}, true, true, 9, 0},
                 {12, {false}, true, false, 15, 15}, {16, {true}, true, true, 16, 20}, {25, {}, false, true, 25, 22}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        TCfgNFSeZv d(*b.dm);
        d.Abre();
        if (caso.outra > 0)
            b.Sql(s("UPDATE TAB_CFG_NFSE_ZV SET CM_NUM_RPS_ATU = ?"), {caso.outra});
        d.Define(s("CM_NUM_RPS_ATU"), caso.numero);
        b.msg.ditas.clear();
        b.msg.respostas = caso.respostas;
        EXPECT_EQ(d.Posta(), caso.posta);
        ASSERT_EQ(b.msg.ditas.size(), caso.pergunta ? 1 : 0);
        if (caso.pergunta && caso.outra > 0)
            EXPECT_TRUE(b.msg.ditas.first().texto.contains(s("até %1").arg(caso.outra))) << b.msg.ditas.first().texto.toStdString();
        EXPECT_EQ(b.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_ZV")).toInt(), caso.gravado);
    }
}

// The web password and the phrase are stored encrypted; a certificate password an older version
// kept in clear is encrypted at the next save; the driver's loader reads all three back.
TEST_F(CfgNFSeZv, SecretsAreStoredOnlyEncrypted)
{
    const QString senha = SenhasTeste::SenhaTexto("nfse-web");
    const QString frase = SenhasTeste::SenhaTexto("nfse-frase");
    const QString senhaCert = SenhasTeste::SenhaTexto("nfse-cert");
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV, CM_UF, CM_COD_MUN, CM_SENHA_CERT) VALUES (1, 'SP', '3509502', ?)"),
          {senhaCert});
    TCfgNFSeZv c(*b.dm);
    c.Abre();
    completa(c);
    c.DefineSenha(senha);
    c.DefineFrase(frase);
    ASSERT_TRUE(c.Posta());
    const QVariantMap l = b.Linha(s("SELECT CM_SENHA, CM_FRASE, CM_SENHA_CERT FROM TAB_CFG_NFSE_ZV"));
    for (const char* coluna : kSegredosCfgNFSeZv) {
        SCOPED_TRACE(coluna);
        EXPECT_TRUE(Instalacao::Cifrado(l.value(s(coluna)).toString()));
    }
    const TConfigNFSeZv lida = CarregaConfigNFSeZv(b.dm->DBAUTO());
    EXPECT_EQ(lida.sSenha, senha);
    EXPECT_EQ(lida.sFrase, frase);
    EXPECT_EQ(lida.sSenhaCert, senhaCert);
    TCfgNFSeZv d(*b.dm);
    d.Abre();
    EXPECT_EQ(d.Senha(), senha);
    EXPECT_EQ(d.Frase(), frase);
}

// A logo: a bitmap named ".BMP" in capitals is a bitmap; a JPEG is converted; a file that is not
// a picture is refused and the logo there stays.
TEST_F(CfgNFSeZv, TheLogo)
{
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir(s("Logos"));
    const QString bmp = pasta.filePath(s("Logos/Oficina.BMP"));
    const QString jpg = pasta.filePath(s("Logos/Oficina.JPEG"));
    const QString falso = pasta.filePath(s("Logos/Texto.bmp"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(bmp, "BMP"));
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(jpg, "JPEG"));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nada de imagem");
    f.close();

    TCfgNFSeZv c(*b.dm);
    ASSERT_TRUE(c.GravaLogo(bmp));
    QImageReader lido(TCfgNFSeZv::CaminhoLogo());
    EXPECT_EQ(lido.format(), QByteArray("bmp"));
    EXPECT_EQ(QImage(TCfgNFSeZv::CaminhoLogo()).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_TRUE(TCfgNFSeZv::CaminhoLogo().endsWith(s("/LOGONFSE.bmp")));

    ASSERT_TRUE(c.GravaLogo(jpg));
    EXPECT_EQ(QImageReader(TCfgNFSeZv::CaminhoLogo()).format(), QByteArray("bmp"));
    EXPECT_GT(QImage(TCfgNFSeZv::CaminhoLogo()).pixelColor(3, 3).blue(), 200);

    b.msg.ditas.clear();
    EXPECT_FALSE(c.GravaLogo(falso));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_GT(QImage(TCfgNFSeZv::CaminhoLogo()).pixelColor(3, 3).blue(), 200);
}

// The window: closing a row never saved asks, No leaves the family not set up (Cancel); saved
// through "&Salvar", it closes with OK and asks nothing.
TEST_F(CfgNFSeZv, TheWindowCloses)
{
    {
        TFrmCfgNFSeZv w(*b.dm);
        EXPECT_EQ(w.windowTitle(), s("CONFIGURAÇÕES NFS-E"));
        EXPECT_TRUE(w.BtnSalva->isEnabled());
        EXPECT_EQ(w.EdtMunicipio->text(), s("CAMPINAS"));
        EXPECT_FALSE(w.EdtFrase->isVisibleTo(&w));
        w.show();
        b.msg.respostas = {false};
        w.reject();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações nas configurações da NFS-e?")});
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_ZV")).toInt(), 0);
    }
    {
        TFrmCfgNFSeZv w(*b.dm);
        completa(w.Config);
        w.show();
        w.BtnSalvaClick();
        EXPECT_FALSE(w.BtnSalva->isEnabled());
        b.msg.ditas.clear();
        w.reject();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_ZV")).toInt(), 1);
    }
    {
        // A change typed in the box reaches the row.
        TFrmCfgNFSeZv w(*b.dm);
        w.show();
        w.EdtSerie->setText(s("A1"));
        emit w.EdtSerie->textEdited(s("A1"));
        w.ChkTestes->setChecked(false);
        EXPECT_TRUE(w.BtnSalva->isEnabled());
        b.msg.respostas = {true};
        w.reject();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(b.Valor(s("SELECT CM_SER_IE FROM TAB_CFG_NFSE_ZV")).toString(), s("A1"));
        EXPECT_EQ(b.Valor(s("SELECT CM_AMB_ENT FROM TAB_CFG_NFSE_ZV")).toString(), s("P"));
    }
}
