// The emission module's load on a real installation: the settings row and the company into the
// engine, through the engine's ini file, for this platform's certificate store, services file
// and authorities' chain.
#include "core/Instalacao.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "support/FixturaEmissao.h"
#include "support/PkiFiscal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray statusModuloConfigTest(int cStat)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
           "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
           + QByteArray::number(cStat)
           + "</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
             "<dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"
             "</nfeResultMsg></soap:Body></soap:Envelope>";
}

class ModuloConfig : public TEmissaoNFeTeste {};

} // namespace

TEST_F(ModuloConfig, ALoadedModuleReachesTheAuthorityWithTheStoreCertificate)
{
    autoridade.Servidor().Responde("/sp/NFeStatusServico4.asmx", {200, statusModuloConfigTest(107)});
    TFrmNovoModuloNFE& m = Modulo();
    TZvNFe& e = m.ZvNFe1();
    EXPECT_EQ(e.Configuracoes().Geral().VersaoDF(), TpcnVersaoDF::ve400);
    EXPECT_EQ(e.Configuracoes().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(e.Configuracoes().WebServices().Ambiente(), zvConversao::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(e.Configuracoes().Certificados().NumeroSerie(), FixturaEmissao::SerieCertificado());
    EXPECT_EQ(e.SSL().SSLCryptLib(), cryWinCrypt); // by serial from the store, no PFX named
    TNFeStatusServico& st = e.WebServices().StatusServico();
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.cStat, 107);
    const QList<TServidorSoap::Pedido> pedidos = autoridade.Servidor().Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].clienteCN, QStringLiteral("AUTO MECANICA QUELLOX LTDA:11222333000181"));
    EXPECT_TRUE(msg.ditas.isEmpty());
}

namespace {

QByteArray leModuloConfigTest(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Which serial the engine gets and which ini file the load writes: this computer's Cert.ini wins
// over the settings row, and moves the ini file to QUELLOX.ini; but a settings row without a
// serial fails the load whatever Cert.ini holds.
TEST_F(ModuloConfig, CertIniChoosesTheSerialAndTheIniFile)
{
    const QString serie = FixturaEmissao::SerieCertificado();
    const QString exeIni = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".ini";
    struct Caso {
        const char* nome;
        const char* certIni; // null: no Cert.ini
        QString serieCfg;
        bool bCarrega;
        QString serieMotor, arquivoIni;
    } casos[] = {
        {"sem Cert.ini", nullptr, serie, true, serie, exeIni},
        {"Cert.ini com outra série", " 5a0099 \r\n", serie, true, "5A0099", "QUELLOX.ini"},
        {"série vazia, com Cert.ini", "5A0099", "", false, "", ""},
        {"série em branco", nullptr, "   ", false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(banco.inst.Caminho("Cert.ini"));
        QFile::remove(banco.inst.Caminho("QUELLOX.ini"));
        QFile::remove(banco.inst.Caminho(exeIni));
        if (c.certIni)
            banco.inst.Escreve("Cert.ini", c.certIni);
        banco.Sql("UPDATE TAB_NFE_CFG SET CM_NUM_SERIE = ?", {c.serieCfg});
        msg.ditas.clear();
        TFrmNovoModuloNFE& m = CriaModuloNFE(*banco.dm, msg);
        EXPECT_EQ(m.CarregarConfiguracoes(), c.bCarrega);
        EXPECT_EQ(m.ZvNFe1().Configuracoes().Certificados().NumeroSerie(), c.serieMotor);
        if (c.bCarrega) {
            EXPECT_TRUE(msg.ditas.isEmpty());
            EXPECT_EQ(QFileInfo(m.ArquivoIni()).fileName(), c.arquivoIni);
            EXPECT_TRUE(banco.inst.Existe(c.arquivoIni));
            EXPECT_TRUE(leModuloConfigTest(m.ArquivoIni()).toUpper().contains("NUMSERIE=" + c.serieMotor.toLatin1() + "\r\n"));
        } else {
            ASSERT_EQ(msg.ditas.size(), 1);
            EXPECT_EQ(msg.ditas[0].tipo, TTipoMensagem::Aviso);
            EXPECT_EQ(msg.ditas[0].titulo, QStringLiteral("Aviso"));
            EXPECT_EQ(msg.ditas[0].texto, QStringLiteral("Necessário selecionar o certificado digital em CONFIGURAÇÕES DA NFE - "
                                                         "DANFE, \"Selecionar certificado\"."));
            // Nothing further loaded: no ini file written.
            EXPECT_FALSE(banco.inst.Existe("QUELLOX.ini"));
            EXPECT_FALSE(banco.inst.Existe(exeIni));
        }
    }
}

// The emission type and state from the company's state and the contingency switch, and the
// environment from the column of the module's model: only "1" is production.
TEST_F(ModuloConfig, StateContingencyAndEnvironment)
{
    using zvConversao::TpcnTipoAmbiente;
    using zvConversao::TpcnTipoEmissao;
    struct Caso {
        const char* nome;
        QString uf, scan, amb, ambNFCe;
        bool bNFCE;
        TpcnTipoEmissao forma;
        QString ufMotor;
        TpcnTipoAmbiente ambiente;
    } casos[] = {
        {"ES em contingência", "ES", "S", "1", "2", false, TpcnTipoEmissao::teSVCRS, "ES", TpcnTipoAmbiente::taProducao},
        {"SP em contingência", "SP", "S", "2", "1", false, TpcnTipoEmissao::teSVCAN, "SP", TpcnTipoAmbiente::taHomologacao},
        {"sem estado, em contingência", "", "S", "", "1", false, TpcnTipoEmissao::teSCAN, "SP",
         TpcnTipoAmbiente::taHomologacao},
        {"estado desconhecido", "XX", "S", "x", "1", false, TpcnTipoEmissao::teSCAN, "SP",
         TpcnTipoAmbiente::taHomologacao},
        {"BA normal", "BA", "N", "1", "2", false, TpcnTipoEmissao::teNormal, "BA", TpcnTipoAmbiente::taProducao},
        {"NFC-e em produção", "SP", "", "2", "1", true, TpcnTipoEmissao::teNormal, "SP", TpcnTipoAmbiente::taProducao},
        {"NFC-e sem ambiente", "SP", "", "1", "", true, TpcnTipoEmissao::teNormal, "SP",
         TpcnTipoAmbiente::taHomologacao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql("UPDATE TAB_CAD_AUT SET CM_UF = ?", {c.uf});
        banco.Sql("UPDATE TAB_NFE_CFG SET CM_EMI_SCAN = ?, CM_TIP_AMB = ?, CM_TIP_AMB_NFCE = ?",
                  {c.scan, c.amb, c.ambNFCe});
        TFrmNovoModuloNFE& m = CriaModuloNFE(*banco.dm, msg);
        m.bNFCE = c.bNFCE;
        ASSERT_TRUE(m.CarregarConfiguracoes());
        const TConfiguracoesNFe& e = m.ZvNFe1().Configuracoes();
        EXPECT_EQ(e.Geral().FormaEmissao(), c.forma);
        EXPECT_EQ(e.Geral().ModeloDF(), c.bNFCE ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        EXPECT_EQ(e.WebServices().UF(), c.ufMotor);
        EXPECT_EQ(e.WebServices().Ambiente(), c.ambiente);
        // The callers read the choice: the document's environment is the index plus one.
        EXPECT_EQ(m.Controles.rgTipoAmb, c.ambiente == TpcnTipoAmbiente::taProducao ? 0 : 1);
        const QByteArray ini = leModuloConfigTest(m.ArquivoIni());
        EXPECT_TRUE(ini.contains("[WebService]\r\nUF=" + (c.ufMotor == c.uf ? c.uf.toLatin1() : QByteArray()) + "\r\n"))
            << ini.toStdString();
    }
}

// The waits of the settings in the engine: below 1000 a value counts as seconds; an empty one
// keeps the engine's value and shows it.
TEST_F(ModuloConfig, WaitsInSecondsOrMilliseconds)
{
    TFrmNovoModuloNFE& m = Modulo();
    TWebServicesConf& ws = m.ZvNFe1().Configuracoes().WebServices();
    EXPECT_EQ(ws.AguardarConsultaRet, 5000u);
    EXPECT_EQ(ws.Tentativas(), 2);
    EXPECT_EQ(ws.IntervaloTentativas(), 3000u);
    struct Caso {
        const char* aguardar;
        const char* tentativas;
        const char* intervalo;
        quint32 msAguardar;
        int iTentativas;
        quint32 msIntervalo;
        const char* mostra; // what the wait's edit shows afterwards
    } casos[] = {
        {"1500", "4", "1000", 1500, 4, 1000, "1500"},
        {"5", "", "2", 5000, 4, 2000, "5"},
        {"", "", "", 5000, 4, 2000, "5000"},
        {"999", "3", "7", 999000, 3, 7000, "999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aguardar);
        m.Controles.edtAguardar = c.aguardar;
        m.Controles.edtTentativas = c.tentativas;
        m.Controles.edtIntervalo = c.intervalo;
        m.GravarConfiguracao();
        m.LerConfiguracao();
        EXPECT_EQ(ws.AguardarConsultaRet, c.msAguardar);
        EXPECT_EQ(ws.Tentativas(), c.iTentativas);
        EXPECT_EQ(ws.IntervaloTentativas(), c.msIntervalo);
        EXPECT_EQ(m.Controles.edtAguardar, QString::fromLatin1(c.mostra));
    }
}

// The certificate password and the CSC reach the engine in memory; the file has neither, and
// the file keeps the Windows program's spelling: sections, "1"/"0", CR LF, lines of other keys.
TEST_F(ModuloConfig, TheIniFileNeverHoldsThePasswordOrTheCsc)
{
    const QByteArray csc = "CSC-SEGREDO-0123456789";
    banco.Sql("UPDATE TAB_NFE_CFG SET CM_ID_CSC = ?, CM_CSC = ?", {"1", Instalacao::Cifra(QString::fromLatin1(csc))});
    TFrmNovoModuloNFE& primeiro = Modulo();
    const QString arquivo = primeiro.ArquivoIni();
    // A key of someone else's survives the next load; a password typed into the file does not.
    QByteArray antes = leModuloConfigTest(arquivo);
    antes.replace("Senha=\r\n", "Senha=digitada\r\n");
    antes += "\r\n[Outro]\r\nChave=valor\r\n";
    banco.inst.Escreve(QFileInfo(arquivo).fileName(), antes);

    TFrmNovoModuloNFE& m = Modulo();
    const QByteArray ini = leModuloConfigTest(arquivo);
    EXPECT_FALSE(ini.contains(csc));
    EXPECT_FALSE(ini.contains(PkiFiscal().senha));
    EXPECT_FALSE(ini.contains("digitada"));
    for (const char* linha : {"[Certificado]\r\nTipoEmissao=1\r\nCaminho=\r\nSenha=\r\nNumSerie=", "\r\nToken=\r\n",
                              "\r\nIdToken=1\r\n", "\r\nVersaoDF=3\r\n", "\r\nExibirErroSchema=1\r\n",
                              "\r\n[WebService]\r\nUF=SP\r\nAmbiente=1\r\n", "\r\nAguardar=5\r\nTentativas=2\r\nIntervalo=3\r\n",
                              "\r\nSepararPorModelo=1\r\n", "[Proxy]\r\nHost=\r\n", "[Emitente]\r\nCNPJ=11222333000181\r\n",
                              "\r\n[DANFE]\r\nTipo=0\r\n", "[Outro]\r\nChave=valor\r\n"})
        EXPECT_TRUE(ini.contains(linha)) << linha << "\n" << ini.toStdString();
    const TConfiguracoesNFe& e = m.ZvNFe1().Configuracoes();
    EXPECT_EQ(e.Geral().CSC(), QString::fromLatin1(csc));
    EXPECT_EQ(e.Geral().IdCSC(), QStringLiteral("000001"));
    EXPECT_EQ(e.Certificados().GetSenha(), PkiFiscal().senha);
    // The folders of the fiscal files, under the installation.
    for (const char* p : {"XML/NFE", "XML/CANCELADAS", "XML/CARTACORRECAO", "XML/INUTILIZACAO", "XML/DPEC", "XML/EVENTOS"})
        EXPECT_TRUE(QFileInfo(banco.inst.Caminho(p)).isDir()) << p;
    EXPECT_EQ(e.Arquivos().PathNFe, banco.inst.Caminho("XML/NFE"));
}
