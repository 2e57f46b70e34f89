// The NF-e engine component and its settings: defaults and setters, folders, the status-code
// lists, which services apply, service lookups, the NFC-e QR code and consult URLs, the
// contingency key and the schema names.
#include "NFeExemplo.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeRegras.h"
#include "dfe/nfe/NFeW.h"
#include "dfe/core/TextoNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversaoNFe::TpcnModeloDF;
using zvConversaoNFe::TpcnVersaoDF;

namespace {

QString erroZvNFeTeste(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

QString pastaSchemasZvNFeTeste()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas");
}

TEST(ConfiguracoesNFe, DefaultsOfANewEngine)
{
    TZvNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDF(), TpcnModeloDF::moNFe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    EXPECT_EQ(c.Geral().VersaoDF(), TpcnVersaoDF::ve400);
    EXPECT_TRUE(c.Geral().IncluirQRCodeXMLNFCe);
    EXPECT_FALSE(c.Geral().AtualizarXMLCancelado);
    EXPECT_TRUE(c.Geral().IdCSC().isEmpty());
    EXPECT_TRUE(c.Geral().CSC().isEmpty());
    EXPECT_EQ(c.WebServices().ResourceName, "ZvNFeServicos");
    EXPECT_FALSE(c.Arquivos().EmissaoPathNFe);
    EXPECT_FALSE(c.Arquivos().SalvarApenasNFeProcessadas);
    EXPECT_TRUE(c.Arquivos().DownloadNFe.PathDownload.isEmpty());
    EXPECT_EQ(nfe.Status(), TStatusZvNFe::stIdle);
    EXPECT_EQ(nfe.GetAbout(), "ZvNFe Ver: 2.0.0a");
    EXPECT_EQ(nfe.GetNameSpaceURI(), "http://www.portalfiscal.inf.br/nfe");
}

TEST(ConfiguracoesNFe, SettersKeepModelCodeIdCSCAndCSCInTheirForm)
{
    TZvNFe nfe;
    TGeralConfNFe& g = nfe.Configuracoes().Geral();
    g.SetModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), "NFCe");
    const struct {
        const char* dado;
        const char* guardado;
    } ids[] = {{"12", "000012"}, {"1", "000001"}, {" 7 ", "000007"}, {"abc", "000000"}, {"000012", "000012"}};
    for (const auto& c : ids) {
        g.SetIdCSC(QString::fromLatin1(c.dado));
        EXPECT_EQ(g.IdCSC(), QString::fromLatin1(c.guardado)) << c.dado;
    }
    g.SetCSC(QStringLiteral("  A1B2C3  "));
    EXPECT_EQ(g.CSC(), "A1B2C3");

    // Another engine takes them with Assign; AtualizarXMLCancelado is not copied.
    g.AtualizarXMLCancelado = true;
    g.IncluirQRCodeXMLNFCe = false;
    nfe.Configuracoes().Arquivos().PathNFe = QStringLiteral("/tmp/x");
    nfe.Configuracoes().Arquivos().DownloadNFe.SepararPorNome = true;
    TZvNFe outra;
    outra.Configuracoes().Assign(nfe.Configuracoes());
    EXPECT_EQ(outra.Configuracoes().Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(outra.Configuracoes().Geral().IdCSC(), "000012");
    EXPECT_EQ(outra.Configuracoes().Geral().CSC(), "A1B2C3");
    EXPECT_FALSE(outra.Configuracoes().Geral().IncluirQRCodeXMLNFCe);
    EXPECT_FALSE(outra.Configuracoes().Geral().AtualizarXMLCancelado);
    EXPECT_EQ(outra.Configuracoes().Arquivos().PathNFe, "/tmp/x");
    EXPECT_TRUE(outra.Configuracoes().Arquivos().DownloadNFe.SepararPorNome);
}

TEST(ConfiguracoesNFe, FoldersOfDocumentsEventsAndDownloads)
{
    QTemporaryDir dir;
    TZvNFe nfe;
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    a.SetPathSalvar(dir.path());
    a.AdicionarLiteral = true;
    const QString raiz = dir.path();

    const struct {
        TpcnModeloDF modeloConfigurado;
        int modelo;
        QString esperado;
    } casos[] = {
        {TpcnModeloDF::moNFe, 0, raiz + "/NFe"},
        {TpcnModeloDF::moNFCe, 0, raiz + "/NFCe"},
        {TpcnModeloDF::moNFCe, 55, raiz + "/NFe"},
        {TpcnModeloDF::moNFe, 65, raiz + "/NFCe"},
        {TpcnModeloDF::moNFe, 57, raiz},
    };
    for (const auto& c : casos) {
        nfe.Configuracoes().Geral().SetModeloDF(c.modeloConfigurado);
        EXPECT_EQ(a.GetPathNFe(QDateTime(), QString(), c.modelo), c.esperado) << c.modelo;
    }

    EXPECT_EQ(a.GetPathInu(), raiz + "/Inu");
    const QString evento = a.GetPathEvento(zvConversao::TpcnTpEvento::teCCe);
    EXPECT_EQ(evento, raiz + "/Evento/" + zvConversao::TpEventoToDesc(zvConversao::TpcnTpEvento::teCCe));
    EXPECT_TRUE(QDir(evento).exists());

    // The download folder takes PathSalvar for good; a name becomes a folder of letters and digits.
    EXPECT_EQ(a.GetPathDownload(), raiz + "/Down");
    EXPECT_EQ(a.DownloadNFe.PathDownload, raiz + "/");
    a.DownloadNFe.SepararPorNome = true;
    EXPECT_EQ(a.GetPathDownload(s("Auto Peças / Silva")), raiz + "/AutoPeasSilva/Down");
    EXPECT_EQ(a.GetPathDownload(QString()), raiz + "/Down");
}

TEST(ZvNFe, StatusCodeListsAndWhetherTheAuthorisationServicesApply)
{
    const struct {
        int cStat;
        bool confirmada, cancelada;
    } codigos[] = {{100, true, false}, {110, true, false}, {150, true, false}, {301, true, false},
                   {302, true, false}, {303, true, false}, {104, false, false}, {101, false, true},
                   {151, false, true}, {155, false, true}, {135, false, false}, {0, false, false}};
    for (const auto& c : codigos) {
        EXPECT_EQ(TZvNFe::CstatConfirmada(c.cStat), c.confirmada) << c.cStat;
        EXPECT_EQ(TZvNFe::CstatProcessado(c.cStat), c.confirmada) << c.cStat;
        EXPECT_EQ(TZvNFe::CstatCancelada(c.cStat), c.cancelada) << c.cStat;
    }

    const struct {
        TpcnVersaoDF versao;
        TpcnModeloDF modelo;
        int uf;
        bool autorizacao;
    } servicos[] = {
        {TpcnVersaoDF::ve200, TpcnModeloDF::moNFCe, 35, true},
        {TpcnVersaoDF::ve400, TpcnModeloDF::moNFCe, 13, true},
        {TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 13, false},
        {TpcnVersaoDF::ve300, TpcnModeloDF::moNFe, 35, false},
        {TpcnVersaoDF::ve200, TpcnModeloDF::moNFe, 35, false},
        {TpcnVersaoDF::ve310, TpcnModeloDF::moNFe, 13, true},
        {TpcnVersaoDF::ve400, TpcnModeloDF::moNFe, 35, true},
    };
    for (const auto& c : servicos)
        EXPECT_EQ(TZvNFe::EhAutorizacao(c.versao, c.modelo, c.uf), c.autorizacao) << c.uf;
}

TEST(ZvNFe, StatusChangesRaiseTheEventOnce)
{
    TZvNFe nfe;
    QList<TStatusZvNFe> vistos;
    nfe.OnStatusChange = [&](TZvDFe& d) { vistos << static_cast<TZvNFe&>(d).Status(); };
    nfe.SetStatus(TStatusZvNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusZvNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusZvNFe::stIdle);
    EXPECT_EQ(vistos, (QList<TStatusZvNFe>{TStatusZvNFe::stNFeRecepcao, TStatusZvNFe::stIdle}));

    // Mail without a mail component fails, and the engine is idle again.
    vistos.clear();
    EXPECT_EQ(erroZvNFeTeste([&] { nfe.EnviarEmail(QStringLiteral("a@b.test"), QStringLiteral("x")); }),
              s("Componente VAZuDevo não associado"));
    EXPECT_EQ(vistos, (QList<TStatusZvNFe>{TStatusZvNFe::stNFeEmail, TStatusZvNFe::stIdle}));
}

TEST(ZvNFe, ServiceURLAndVersionComeFromTheStateOrTheContingencySection)
{
    TZvNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Arquivos().SetPathSchemas(pastaSchemasZvNFeTeste());
    c.WebServices().SetUF(QStringLiteral("RS"));
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    double versao = 0;
    QString url;
    nfe.LerServicoDeParams(TLayOut::LayNfeStatusServico, versao, url);
    EXPECT_EQ(url, "https://nfe.sefazrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx");
    EXPECT_DOUBLE_EQ(versao, 4.0);
    EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeStatusServico), "4.00");

    c.WebServices().SetUF(QStringLiteral("SP"));
    c.Geral().SetFormaEmissao(TpcnTipoEmissao::teSVCAN);
    nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url);
    EXPECT_EQ(url, "https://www.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx");

    // An Amazonas NFC-e batch of 4.00 goes to the state's authorisation service, the only one it
    // runs for that layout: the reception service it took before has no 4.00 address.
    c.Geral().SetFormaEmissao(TpcnTipoEmissao::teNormal);
    c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    c.WebServices().SetUF(QStringLiteral("AM"));
    const TLayOut lote = TZvNFe::EhAutorizacao(TpcnVersaoDF::ve400, TpcnModeloDF::moNFCe, 13) ? TLayOut::LayNfeAutorizacao
                                                                                               : TLayOut::LayNfeRecepcao;
    url.clear();
    try {
        nfe.LerServicoDeParams(lote, versao, url);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(url, "https://nfce.sefaz.am.gov.br/nfce-services/services/NfeAutorizacao4");
}

// The QR code of one state: the address of the services ini, the code's version 2 and its hash.
class QRCodeNFCe : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_anterior.Assign(zvAuxiliar::TimeZoneConfGlobal());
        zvAuxiliar::TimeZoneConfGlobal().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
        zvAuxiliar::TimeZoneConfGlobal().setTimeZoneStr(QStringLiteral("-03:00"));
        m_nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("000001"));
        m_nfe.Configuracoes().Geral().SetCSC(kCSC);
        m_nfe.Configuracoes().WebServices().SetParams(
            {QStringLiteral("[NFCe_SP_H]"), QStringLiteral("URL-QRCode=https://sp.test/qr"),
             QStringLiteral("URL-ConsultaNFCe=https://sp.test/consulta"), QStringLiteral("[NFCe_SP_P]"),
             QStringLiteral("URL-QRCode=https://www.sp.test/qrcode?"), QStringLiteral("[NFCe_RJ_H]"),
             QStringLiteral("URL-QRCode=https://rj.test/qr?p=1"), QStringLiteral("[NFCe_RJ_P]"),
             QStringLiteral("Usar=NFCe_SVRS_P"), QStringLiteral("[NFCe_SVRS_P]"),
             QStringLiteral("URL-ConsultaNFCe=https://svrs.test/consulta")});
    }
    void TearDown() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_anterior); }

    QString qr(int cUF, const QString& chave, TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taHomologacao)
    {
        return m_nfe.GetURLQRCode(cUF, tpAmb, chave, QDateTime(QDate(2026, 12, 20), QTime(9, 5, 7)),
                                  TDecimal4::DeBruto(78900), kDigest);
    }

    // A normal emission's key (type 1) and an offline one's (type 9), each with its check digit.
    static inline const QString kChave = QStringLiteral("35261211222333000181650010000000011000000010");
    static inline const QString kChaveOffline = QStringLiteral("35261211222333000181650010000000029000000021");
    static inline const QString kCSC = QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6Q7R8");
    // A SHA-1 digest in base64, as the signature's DigestValue carries it.
    static inline const QString kDigest = QStringLiteral("TVnmq3oxdF9xsiX3krk8eqT5TM4=");
    zvAuxiliar::TTimeZoneConf m_anterior;
    TZvNFe m_nfe;
};

// Each hash worked out once outside the program: printf '%s' '<text before the hash><CSC>' | sha1sum.
TEST_F(QRCodeNFCe, VersionTwoOnlineAndOfflineWithTheHashOfTheTextAndTheCSC)
{
    const struct {
        const char* nome;
        int cUF;
        QString chave;
        TpcnTipoAmbiente tpAmb;
        const char* idCSC;
        const char* esperado;
    } casos[] = {
        {"online", 35, QStringLiteral("NFe") + kChave, TpcnTipoAmbiente::taHomologacao, "000001",
         "https://sp.test/qr?p=35261211222333000181650010000000011000000010|2|2|1|FC28A71E48C6833D77F7D90A8308DA8C3DE3A708"},
        // The day of issue, the total with a point, the digest's base64 text in hexadecimal.
        {"offline", 35, kChaveOffline, TpcnTipoAmbiente::taHomologacao, "1",
         "https://sp.test/qr?p=35261211222333000181650010000000029000000021|2|2|20|7.89|"
         "54566E6D71336F7864463978736958336B726B3865715435544D343D|1|D939716AF84631BC0BB64CD48790ECABE6843341"},
        // Production; an address already ending in "?" gets no second one.
        {"produção", 35, kChave, TpcnTipoAmbiente::taProducao, "000012",
         "https://www.sp.test/qrcode?p=35261211222333000181650010000000011000000010|2|1|12|"
         "320E04D147B081A3C98F046EE03F519CA9ABDA3D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_nfe.Configuracoes().Geral().SetIdCSC(QString::fromLatin1(c.idCSC));
        EXPECT_EQ(qr(c.cUF, c.chave, c.tpAmb), QString::fromLatin1(c.esperado));
    }
}

// An NFC-e from and to a company with an alphanumeric CNPJ (12.ABC.345/01DE-35), and one
// authorised to download it by a CNPJ of letters and eleven digits: the writer's key keeps the
// issuer's letters in places 7 to 20, the document carries both CNPJs as they are, the QR code's
// text holds the key with its letters (hash worked out outside the program as above), and the
// pre-send rules take the key as the concatenation of the header and the download CNPJ as a CNPJ.
TEST_F(QRCodeNFCe, NFCeDeEParaCnpjAlfanumericoGuardaAsLetrasNaChaveENoQRCode)
{
    const struct {
        const char* nome;
        const char* emitente;
        const char* destinatario;
        const char* chave;
        const char* hash;
    } casos[] = {
        {"do CNPJ alfanumérico", "12ABC34501DE35", "11144477735", "35241112ABC34501DE35650010000012341123456780",
         "3794F92966F5ED5772AB73A9CE4619F22AC3669A"},
        {"para o CNPJ alfanumérico", "11222333000181", "12ABC34501DE35", "35241111222333000181650010000012341123456780",
         "F337786697FC7083B441FDB180DB61C5BA49E5BA"},
        {"de um para outro", "12ABC34501DE35", "ABC12345678923", "35241112ABC34501DE35650010000012341123456780",
         "3794F92966F5ED5772AB73A9CE4619F22AC3669A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe = NFeExemplo(1, 65);
        nfe.Emit.CNPJCPF = QString::fromLatin1(c.emitente);
        nfe.Dest.CNPJCPF = QString::fromLatin1(c.destinatario);
        nfe.autXML.Add().CNPJCPF = QStringLiteral("ABC12345678923");
        TNFeW w(nfe);
        ASSERT_TRUE(w.GerarXml());
        const QString xml = QString::fromUtf8(w.Gerador().ArquivoFormatoXML);
        EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe") + QString::fromLatin1(c.chave));
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe%1\"").arg(QString::fromLatin1(c.chave))));
        EXPECT_TRUE(xml.contains(QStringLiteral("<emit><CNPJ>%1</CNPJ>").arg(QString::fromLatin1(c.emitente))));
        const QString sDest = QString::fromLatin1(c.destinatario);
        const QString sTag = sDest.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
        EXPECT_TRUE(xml.contains(QStringLiteral("<dest><%1>%2</%1>").arg(sTag, sDest)))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<autXML><CNPJ>ABC12345678923</CNPJ></autXML>")));
        EXPECT_TRUE(zvAuxiliar::ChaveAcessoValida(nfe.infNFe.ID));
        EXPECT_EQ(qr(35, nfe.infNFe.ID), QStringLiteral("https://sp.test/qr?p=%1|2|2|1|%2")
                                              .arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.hash)));

        EXPECT_TRUE(ValidarConcatChave(nfe));
        TContextoRegrasNFe ctx;
        ctx.Ambiente = TpcnTipoAmbiente::taProducao;
        ctx.UFCodigo = 35;
        ctx.Agora = ZvUtil::DaysToDateTime(nfe.Ide.dEmi).addSecs(60);
        QString erro;
        EXPECT_TRUE(ValidarRegrasdeNegociosNFe(nfe, ctx, erro)) << erro.toStdString();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
}

TEST_F(QRCodeNFCe, NoQRCodeWithoutTheTaxpayersSecurityCode)
{
    const QString esperado = s("Informe o identificador (IdCSC) e o Código de Segurança do Contribuinte (CSC) "
                               "nas configurações para emitir a NFC-e.");
    m_nfe.Configuracoes().Geral().SetCSC(QString());
    EXPECT_EQ(erroZvNFeTeste([&] { qr(35, kChave); }), esperado);
    m_nfe.Configuracoes().Geral().SetCSC(QStringLiteral("X"));
    m_nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("0"));
    EXPECT_EQ(erroZvNFeTeste([&] { qr(35, kChave); }), esperado);
    m_nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("2"));
    EXPECT_TRUE(qr(35, kChave).contains("|2|2|2|"));
}

TEST_F(QRCodeNFCe, ConsultPageOfTheStateFollowsRedirectsAndAnUnknownStateFails)
{
    EXPECT_EQ(m_nfe.GetURLConsultaNFCe(35, TpcnTipoAmbiente::taHomologacao), "https://sp.test/consulta");
    EXPECT_EQ(m_nfe.GetURLConsultaNFCe(33, TpcnTipoAmbiente::taProducao), "https://svrs.test/consulta");
    EXPECT_EQ(erroZvNFeTeste([&] { m_nfe.GetURLConsultaNFCe(77, TpcnTipoAmbiente::taProducao); }),
              s("UF não pode ser vazia"));
}

TEST(ZvNFe, ContingencyKeyOfThirtySixDigits)
{
    TZvNFe engine;
    const auto dia = [](int d) { return ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, d), QTime(10, 0))); };
    const struct {
        const char* nome;
        QString ufDest;
        TpcnTipoNFe tpNF;
        int cMunDest, cMunEmit;
        const char* documento;
        TpcnTipoEmissao tpEmis;
        qint64 vNF, vICMS, vST; // ten-thousandths
        double dEmi;
        const char* chave;
    } casos[] = {
        {"exterior", "EX", TpcnTipoNFe::tnSaida, 9999999, 3550308, "12345678000195", TpcnTipoEmissao::teFSDA,
         78900, 0, 0, dia(5), "995000000000000000000000000078922058"},
        {"saída", "SP", TpcnTipoNFe::tnSaida, 3550308, 4314902, "11.222.333/0001-81", TpcnTipoEmissao::teNormal,
         12345600, 100000, 50000, dia(20), "350112223330001810000000012345611200"},
        {"entrada", "SP", TpcnTipoNFe::tnEntrada, 3550308, 4314902, "11144477735", TpcnTipoEmissao::teSVCRS,
         50, 0, 0, dia(1), "437000111444777350000000000000122011"},
        // An alphanumeric CNPJ keeps its capitals, each worth its code less that of "0" in the digit.
        {"CNPJ alfanumérico", "SP", TpcnTipoNFe::tnSaida, 3550308, 4314902, "12.abc.345/01DE-35", TpcnTipoEmissao::teFSDA,
         123456700, 10000, 0, dia(5), "35512ABC34501DE350000000123456712059"},
    };
    for (const auto& c : casos) {
        TNFe n;
        n.Dest.EnderDest.UF = c.ufDest;
        n.Dest.EnderDest.cMun = c.cMunDest;
        n.Emit.EnderEmit.cMun = c.cMunEmit;
        n.Ide.tpNF = c.tpNF;
        n.Dest.CNPJCPF = QString::fromUtf8(c.documento);
        n.Ide.tpEmis = c.tpEmis;
        n.Total.ICMSTot.vNF = TDecimal4::DeBruto(c.vNF);
        n.Total.ICMSTot.vICMS = TDecimal4::DeBruto(c.vICMS);
        n.Total.ICMSTot.vST = TDecimal4::DeBruto(c.vST);
        n.Ide.dEmi = c.dEmi;
        EXPECT_EQ(engine.GerarChaveContingencia(n), QString::fromLatin1(c.chave)) << c.nome;
    }

    EXPECT_EQ(NotaUtil::FormatarChaveContigencia(QStringLiteral("35512ABC34501DE350000000123456712059")),
              QStringLiteral("3551 2ABC 3450 1DE3 5000 0000 1234 5671 2059"));

    int digito = 9;
    EXPECT_FALSE(GerarDigitoChaveContingencia(digito, QStringLiteral("12345")));
    EXPECT_EQ(digito, 0);
    EXPECT_TRUE(GerarDigitoChaveContingencia(digito, QStringLiteral("99.5000000000000000000000000078.92.205")));
    EXPECT_EQ(digito, 8);
}

TEST(ZvNFe, SchemaOfAnXmlAndOfAServiceLayout)
{
    TZvNFe nfe;
    const struct {
        const char* xml;
        TSchemaNFe schema;
    } casos[] = {
        {"<NFe><infNFe Id=\"x\"><infEvento/></infNFe></NFe>", TSchemaNFe::schNfe},
        {"<cancNFe><infCanc/>", TSchemaNFe::schcancNFe},
        {"<inutNFe><infInut/>", TSchemaNFe::schInutNFe},
        {"<infEvento><tpEvento> 110111 </tpEvento>", TSchemaNFe::schEnvEventoCancNFe},
        {"<infEvento><tpEvento>210240</tpEvento>", TSchemaNFe::schEnvConfRecebto},
        {"<infEvento><tpEvento>110140</tpEvento>", TSchemaNFe::schEnvEPEC},
        {"<infEvento><tpEvento>110110</tpEvento>", TSchemaNFe::schEnvCCe},
        {"<outra/>", TSchemaNFe::schNfe},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nfe.IdentificaSchema(QString::fromLatin1(c.xml)), c.schema) << c.xml;

    EXPECT_EQ(nfe.NomeServicoToNomeSchema(QStringLiteral("RecepcaoEvento")), "envEvento");
    EXPECT_TRUE(nfe.NomeServicoToNomeSchema(QStringLiteral("URL-QRCode")).isEmpty());

    nfe.Configuracoes().Arquivos().SetPathSchemas(pastaSchemasZvNFeTeste());
    EXPECT_EQ(QFileInfo(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.0)).fileName(), "nfe_v4.00.xsd");
    EXPECT_EQ(QFileInfo(nfe.GerarNomeArqSchema(TLayOut::LayNfeStatusServico, 4.0)).fileName(),
              "consStatServ_v4.00.xsd");

    QTemporaryDir vazia;
    TZvNFe semSchemas;
    semSchemas.Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    EXPECT_TRUE(erroZvNFeTeste([&] { semSchemas.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.0); })
                    .startsWith(s("Nenhum arquivo de Schema encontrado")));
}

} // namespace
