// The engine settings and the base component: defaults, side effects of the write accessors,
// folders, saved files, schema lookup and the error hook.
#include "support/Ambiente.h"
#include "core/Instalacao.h"
#include "dfe/componente/DFeBase.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray le(const QString& arq)
{
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Configuracoes, BundlesSetTheThreeBackEndsAndAnyOtherMixIsCustom)
{
    TZvDFe dfe;
    TGeralConf& g = dfe.Configuracoes().Geral();
    const struct {
        TSSLLib lib;
        TSSLCryptLib c;
        TSSLHttpLib h;
        TSSLXmlSignLib x;
    } casos[] = {
        {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
        {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
        {libCapicomSoapRunTime, cryCapicom, httpIndy, xsMsXmlCapicom},
        {libWinCrypt, cryWinCrypt, httpWinHttp, xsMsXml},
        {libNone, cryNone, httpNone, xsNone},
    };
    for (const auto& c : casos) {
        g.SetSSLLib(c.lib);
        EXPECT_EQ(g.SSLLib(), c.lib);
        EXPECT_EQ(g.SSLCryptLib(), c.c);
        EXPECT_EQ(g.SSLHttpLib(), c.h);
        EXPECT_EQ(g.SSLXmlSignLib(), c.x);
        EXPECT_EQ(dfe.SSL().SSLHttpLib(), c.h); // the facade follows at once
        EXPECT_EQ(dfe.SSL().SSLCryptLib(), c.c);
        EXPECT_EQ(dfe.SSL().SSLXmlSignLib(), c.x);
    }
    g.SetSSLLib(libWinCrypt);
    g.SetSSLHttpLib(httpWinINet);
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.SetSSLLib(libCustom);
    EXPECT_EQ(g.SSLHttpLib(), httpWinINet);
    g.SetSSLHttpLib(httpWinHttp);
    EXPECT_EQ(g.SSLLib(), libWinCrypt);
}

TEST(Configuracoes, ValuesOutOfRangeAreIgnoredOrRaisedToTheirFloor)
{
    TZvDFe dfe;
    TWebServicesConf& ws = dfe.Configuracoes().WebServices();
    EXPECT_EQ(ws.UF(), "SP");
    EXPECT_EQ(ws.UFCodigo(), 35);
    EXPECT_EQ(ws.AmbienteCodigo(), 2);
    for (const char* uf : {"sp", "XX", ""}) {
        ws.SetUF(QString::fromLatin1(uf));
        EXPECT_EQ(ws.UF(), "SP");
        EXPECT_EQ(ws.UFCodigo(), 35);
    }
    ws.SetUF("MG");
    EXPECT_EQ(ws.UFCodigo(), 31);
    ws.SetAmbiente(TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(ws.AmbienteCodigo(), 1);

    const struct { int dado, lido; } tentativas[] = {{0, 5}, {-3, 5}, {1, 1}, {9, 9}};
    for (const auto& t : tentativas) {
        ws.SetTentativas(t.dado);
        EXPECT_EQ(ws.Tentativas(), t.lido);
    }
    const struct { quint32 dado, lido; } intervalos[] = {{0, 1000}, {500, 1000}, {1000, 1000}, {1001, 1001}};
    for (const auto& i : intervalos) {
        ws.SetIntervaloTentativas(i.dado);
        EXPECT_EQ(ws.IntervaloTentativas(), i.lido);
    }

    TCertificadosConf& c = dfe.Configuracoes().Certificados();
    c.SetNumeroSerie(" 3a 4f  0b9c ");
    EXPECT_EQ(c.NumeroSerie(), "3A4F0B9C");
    EXPECT_EQ(dfe.SSL().NumeroSerie(), "3A4F0B9C");

    TGeralConf& g = dfe.Configuracoes().Geral();
    EXPECT_EQ(g.GetFormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    g.SetFormatoAlerta("sem marcas");
    EXPECT_EQ(g.GetFormatoAlerta(), TGeralConf::FormatoAlertaPadrao());
    g.SetFormatoAlerta("%MSG%!");
    EXPECT_EQ(g.GetFormatoAlerta(), "%MSG%!");
    g.SetFormaEmissao(TpcnTipoEmissao::teSVCAN);
    EXPECT_EQ(g.FormaEmissaoCodigo(), 6);
}

TEST(Configuracoes, TheFacadeGetsTheTransportSettingsAndThePasswordIsNeverHeldInClear)
{
    TZvDFe dfe;
    TWebServicesConf& ws = dfe.Configuracoes().WebServices();
    ws.SetTimeOut(1234);
    ws.SetTempoResposta(4321);
    ws.SetProxyHost("proxy.loja");
    ws.SetProxyPort("3128");
    ws.SetProxyUser("u");
    ws.SetProxyPass("p");
    EXPECT_EQ(dfe.SSL().TimeOut, 1234);
    EXPECT_EQ(dfe.SSL().TempoResposta, 4321);
    EXPECT_EQ(dfe.SSL().ProxyHost, "proxy.loja");
    EXPECT_EQ(dfe.SSL().ProxyPort, "3128");
    EXPECT_EQ(dfe.SSL().ProxyUser, "u");
    EXPECT_EQ(dfe.SSL().ProxyPass, "p");

    const TPkiFiscal& pki = PkiFiscal();
    TCertificadosConf& c = dfe.Configuracoes().Certificados();
    dfe.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    c.SetDadosPFX(pki.clientePfx);
    c.SetSenha(pki.senha);
    EXPECT_EQ(c.GetSenha(), pki.senha);
    EXPECT_FALSE(c.SenhaGuardada().contains(pki.senha));
    EXPECT_EQ(c.SenhaGuardada().size(), pki.senha.size());
    const QByteArray antes = c.SenhaGuardada();
    c.SetSenha(pki.senha); // the same password again changes nothing
    EXPECT_EQ(c.SenhaGuardada(), antes);
    dfe.SSL().CarregarCertificado(); // the facade got the password and the bytes
    EXPECT_TRUE(dfe.SSL().GetCertificadoLido());

    TZvDFe copia;
    copia.Configuracoes().Assign(dfe.Configuracoes());
    EXPECT_EQ(copia.Configuracoes().Certificados().GetSenha(), pki.senha);
    EXPECT_EQ(copia.Configuracoes().WebServices().ProxyHost(), "proxy.loja");
    EXPECT_EQ(copia.SSL().TimeOut, 5000); // the time-out is not copied
}

// Copying settings takes what each group names and leaves the rest as the copy had it.
TEST(Configuracoes, AssignCopiesTheNamedSettingsOnly)
{
    TZvDFe origem;
    TConfiguracoes& o = origem.Configuracoes();
    o.Geral().SetSSLLib(libOpenSSL);
    o.Geral().SetFormaEmissao(TpcnTipoEmissao::teContingencia);
    o.Geral().Salvar = false;
    o.Geral().ExibirErroSchema = false;
    o.Geral().SetFormatoAlerta("sem marcas"); // copied as read: the default template
    o.Geral().RetirarAcentos = false;
    o.Geral().RetirarEspacos = false;
    o.Geral().ValidarDigest = false;
    o.Geral().IdentarXML = true;
    o.WebServices().ResourceName = "ZvNFeServicos";
    o.WebServices().Visualizar = true;
    o.WebServices().SetUF("RS");
    o.WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    o.WebServices().AguardarConsultaRet = 3000;
    o.WebServices().SetTentativas(7);
    o.WebServices().SetIntervaloTentativas(2500);
    o.WebServices().AjustaAguardaConsultaRet = true;
    o.WebServices().Salvar = true;
    o.WebServices().SetParams({"[NFe_RS_P]", "Usar=NFe_SVRS_P"});
    o.WebServices().SetTimeOut(9000);
    o.WebServices().QuebradeLinha = ";";
    o.Certificados().SetNumeroSerie("ab 12");
    o.Certificados().SetArquivoPFX("/certs/loja.pfx");
    o.Certificados().VerificarValidade = false;
    o.Arquivos().SetPathSalvar("/docs/nfe");
    o.Arquivos().SetPathSchemas("/docs/xsd");
    o.Arquivos().SetIniServicos("/docs/servicos.ini");
    o.Arquivos().Salvar = false;
    o.Arquivos().AdicionarLiteral = true;
    o.Arquivos().SepararPorCNPJ = true;
    o.Arquivos().SepararPorModelo = true;
    o.Arquivos().SetSepararPorDia(true);

    TZvDFe destino;
    TConfiguracoes& d = destino.Configuracoes();
    d.Assign(o);
    EXPECT_EQ(d.Geral().SSLLib(), libOpenSSL);
    EXPECT_EQ(d.Geral().SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(destino.SSL().SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(d.Geral().FormaEmissaoCodigo(), 2);
    EXPECT_FALSE(d.Geral().Salvar);
    EXPECT_FALSE(d.Geral().ExibirErroSchema);
    EXPECT_EQ(d.Geral().GetFormatoAlerta(), TGeralConf::FormatoAlertaPadrao());
    EXPECT_FALSE(d.Geral().RetirarAcentos);
    EXPECT_FALSE(d.Geral().RetirarEspacos);
    EXPECT_FALSE(d.Geral().ValidarDigest);
    EXPECT_FALSE(d.Geral().IdentarXML); // not copied
    EXPECT_EQ(d.WebServices().ResourceName, "ZvNFeServicos");
    EXPECT_TRUE(d.WebServices().Visualizar);
    EXPECT_EQ(d.WebServices().UFCodigo(), 43);
    EXPECT_EQ(d.WebServices().AmbienteCodigo(), 1);
    EXPECT_EQ(d.WebServices().AguardarConsultaRet, 3000u);
    EXPECT_EQ(d.WebServices().Tentativas(), 7);
    EXPECT_EQ(d.WebServices().IntervaloTentativas(), 2500u);
    EXPECT_TRUE(d.WebServices().AjustaAguardaConsultaRet);
    EXPECT_TRUE(d.WebServices().Salvar);
    EXPECT_EQ(d.WebServices().Params(), QStringList({"[NFe_RS_P]", "Usar=NFe_SVRS_P"}));
    EXPECT_EQ(d.WebServices().TimeOut(), 5000);       // not copied
    EXPECT_EQ(d.WebServices().QuebradeLinha, "|");    // not copied
    EXPECT_EQ(d.Certificados().NumeroSerie(), "AB12");
    EXPECT_EQ(destino.SSL().NumeroSerie(), "AB12");
    EXPECT_EQ(d.Certificados().ArquivoPFX(), "/certs/loja.pfx");
    EXPECT_TRUE(d.Certificados().VerificarValidade); // not copied
    EXPECT_EQ(d.Arquivos().GetPathSalvar(), "/docs/nfe/");
    EXPECT_EQ(d.Arquivos().GetPathSchemas(), "/docs/xsd/");
    EXPECT_EQ(d.Arquivos().GetIniServicos(), "/docs/servicos.ini");
    EXPECT_FALSE(d.Arquivos().Salvar);
    EXPECT_TRUE(d.Arquivos().AdicionarLiteral);
    EXPECT_TRUE(d.Arquivos().SepararPorCNPJ);
    EXPECT_TRUE(d.Arquivos().SepararPorModelo);
    EXPECT_TRUE(d.Arquivos().SepararPorMes());
    EXPECT_TRUE(d.Arquivos().SepararPorDia());
}

// An installation brought from another computer may name its folders in other capitals: the
// defaults are the folders it has, not new empty ones beside them.
TEST(Configuracoes, TheDefaultsAreTheInstallationsFoldersWhateverTheirCapitals)
{
    TTesteInstalacao inst;
    ASSERT_TRUE(QDir().mkpath(inst.Caminho("SCHEMAS")));
    inst.Escreve("zvservicos.INI");
    TZvDFe dfe;
    EXPECT_EQ(dfe.Configuracoes().Arquivos().GetPathSchemas(), inst.Caminho("SCHEMAS") + "/");
    EXPECT_EQ(dfe.Configuracoes().Arquivos().GetIniServicos(), inst.Caminho("zvservicos.INI"));
}

TEST(Configuracoes, GetPathBuildsTheFoldersItIsAskedFor)
{
    QTemporaryDir dir;
    TZvDFe dfe;
    TArquivosConf& a = dfe.Configuracoes().Arquivos();
    EXPECT_EQ(a.GetPathSalvar(), Instalacao::Pasta() + "/Docs/");
    EXPECT_EQ(a.GetPathSchemas(), Instalacao::Pasta() + "/Schemas/");
    EXPECT_EQ(a.GetIniServicos(), Instalacao::Pasta() + "/ZvServicos.ini");
    a.SetPathSalvar(dir.path() + "  ");
    EXPECT_EQ(a.GetPathSalvar(), dir.path() + "/");

    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    const QDateTime d(QDate(2017, 5, 22), QTime(10, 0));
    EXPECT_EQ(a.GetPath(QString(), QString(), QString(), d), dir.path() + "/201705/22");
    EXPECT_TRUE(QDir(dir.path() + "/201705/22").exists());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    EXPECT_EQ(a.GetPath(QString(), "Inu", "12.345.678/0001-95", d), dir.path() + "/12345678000195/Inu");
    const struct {
        QString pasta, esperada;
    } literais[] = {
        {dir.path() + "/x/Inu", dir.path() + "/x/Inu"},
        {dir.path() + "/x/Inu/", dir.path() + "/x/Inu"},
        {dir.path() + "/x/xInu", dir.path() + "/x/xInu/Inu"}, // a folder that only ends in the same letters
    };
    for (const auto& l : literais)
        EXPECT_EQ(a.GetPath(l.pasta, "Inu", QString(), d), l.esperada) << l.pasta.toStdString();

    // Without a CNPJ the certificate's company names the folder: from the common name's
    // "NAME:CNPJ" form, or from the ICP-Brasil otherName when the common name has none.
    const TPkiFiscal& pki = PkiFiscal();
    dfe.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    dfe.Configuracoes().Certificados().SetSenha(pki.senha);
    dfe.Configuracoes().Certificados().SetDadosPFX(pki.clientePfx);
    EXPECT_EQ(a.GetPath(QString(), "Inu", QString(), d), dir.path() + "/12345678000195/Inu");
    dfe.Configuracoes().Certificados().SetDadosPFX(pki.clienteEstranhoPfx);
    EXPECT_EQ(a.GetPath(QString(), "Inu", QString(), d), dir.path() + "/99999999000191/Inu");
    EXPECT_EQ(a.GetPath(QString(), "Inu", "11.222.333/0001-81", d), dir.path() + "/11222333000181/Inu");
}

TEST(Configuracoes, ParamsFromAMissingFileRaise)
{
    TZvDFe dfe;
    try {
        dfe.Configuracoes().LerParams("/nao/existe.ini");
        FAIL();
    } catch (const EZvDFeException& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Arquivo de Parâmetro não encontrado: /nao/existe.ini"));
    }
}

TEST(ComponenteDFe, GravarWritesUtf8WithOneDeclarationIntoTheSaveFolder)
{
    QTemporaryDir dir;
    TZvDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSalvar(dir.path() + "/Docs");
    const struct {
        const char* nome;
        QByteArray conteudo;
        bool utf8;
        QByteArray esperado;
    } casos[] = {
        {"a.xml", "<a>Ação</a>", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Ação</a>"},
        {"b.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>"},
        {"c.xml", QByteArray("<c>A\xe7\xe3o</c>"), false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c>Ação</c>"},
        {"d.xml", "<d><-><->x</d>", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><d>x</d>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(dfe.Gravar(QString::fromLatin1(c.nome), c.conteudo, QString(), c.utf8));
        EXPECT_EQ(le(dir.path() + "/Docs/" + c.nome), c.esperado);
    }
    EXPECT_TRUE(dfe.Gravar("e.xml", "<e/>", dir.path() + "/outra"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/outra/e.xml"));
}

TEST(ComponenteDFe, ErrorsAreLoggedAndRaisedUnlessTheHookHandlesThem)
{
    TZvDFe dfe;
    QStringList log;
    bool tratar = false;
    dfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = tratar;
    };
    try {
        dfe.Gravar(QString(), "<a/>");
        FAIL();
    } catch (const EZvDFeException& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Erro ao salvar.\r\nNome de arquivo não informado"));
    }
    EXPECT_EQ(log.value(0), QString::fromUtf8("ERRO: Erro ao salvar.\r\nNome de arquivo não informado"));
    tratar = true;
    EXPECT_FALSE(dfe.Gravar(QString(), "<a/>"));
    EXPECT_NO_THROW(dfe.GerarException("qualquer"));
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(dfe.GetAbout(), "ZvDFe Ver: 0.1.0a");
}

TEST(ComponenteDFe, SchemaLookupTakesTheNearestVersionNotAboveTheOneAsked)
{
    QTemporaryDir dir;
    for (const char* n : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "consStatServ_v4.00.xsd", "leiame.txt"}) {
        QFile f(dir.path() + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TZvDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSchemas(dir.path());
    const struct {
        double pedida, achada;
        const char* arquivo;
    } casos[] = {{4.00, 4.00, "nfe_v4.00.xsd"}, {3.50, 3.10, "nfe_v3.10.xsd"}, {3.00, 0, ""}, {5.0, 4.00, "nfe_v4.00.xsd"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedida);
        double v = c.pedida;
        QString arq = "lixo";
        dfe.AchaArquivoSchema("nfe", v, arq);
        EXPECT_DOUBLE_EQ(v, c.achada);
        EXPECT_EQ(arq, *c.arquivo ? dir.path() + "/" + c.arquivo : QString());
    }
    QTemporaryDir vazia;
    TZvDFe outro;
    outro.Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    double v = 4.0;
    QString arq;
    EXPECT_THROW(outro.AchaArquivoSchema("nfe", v, arq), EZvDFeException);
}

} // namespace
