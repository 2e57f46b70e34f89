// Loading a city's engine settings: the city list, the provider file and the data file rules
// over small fixture files, then the shipped files themselves.
#include "dfe/nfse/ConfiguracoesNFSe.h"

#include "core/Codificacao.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/IniNFSe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

// Loads a city's settings by its code through SetCodigoMunicipio and compares what comes out,
// first over small fixture files in a temporary folder and then over the shipped data folder. The
// component below supplies the settings object under test. The folder paths must be set before the
// code, because setting the code runs the whole load: the city list gives the provider's name, and
// that name gives the provider file. A failed load arrives as an EZvDFeException, whose text the
// fixture cases compare and the loops over shipped files report as a test failure. Each loop pass
// builds a new component, so nothing loaded for one city can show up in the next.
class TComponenteNFSe : public TZvDFe {
public:
    // The unchecked downcast holds because CriarConfiguracoes below creates exactly this type;
    // changing what it creates means changing this cast too.
    TConfiguracoesNFSe& Conf() { return static_cast<TConfiguracoesNFSe&>(Configuracoes()); }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<TConfiguracoesNFSe>(this); }
};

// Has to return void, since ASSERT_TRUE leaves the function with a bare return. A failed open
// therefore ends this helper alone, and the calling test goes on without the file.
void grava(const QString& arquivo, const QByteArray& bytes)
{
    // The destructor closes the file on return, which flushes the bytes before a load reads them.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A city list of three cities and a provider file of the WebISS form with a few variations.
const char* kCidades =
    "; lista de teste\r\n"
    "[3550308]\r\nNome=S\xE3o Paulo\r\nUF=SP\r\nProvedor=WebISS\r\nNomeURL_P=sp\r\nNomeURL_H=sph\r\n"
    "[2304400]\r\nNome=Fortaleza\r\nUF=CE\r\nProvedor=ISSFortaleza\r\n"
    "[4200000]\r\nNome=Sem Arquivo\r\nUF=SC\r\nProvedor=Betha\r\n"
    "[4300000]\r\nNome=Sem Linha\r\nUF=RS\r\nProvedor=WebISS\r\n"
    "[2307650]\r\nNome=Primeira\r\nUF=CE\r\nProvedor=GINFES\r\n"
    "[2307650]\r\nNome=Segunda\r\nUF=CE\r\nProvedor=SpeedGov\r\n"
    "[5000000]\r\nNome=Desconhecido\r\nUF=MS\r\nProvedor=Quimera\r\n";

// The %NomeURL_P% and %NomeURL_H% markers are filled from the city's section, so for 3550308 they
// become "sp" and "sph". Keys ending in _3550308 apply to that city alone, which is what the case
// of city 4300000 relies on.
const char* kProvedor =
    "[Geral]\r\nVersaoSoap=1.1\r\nPrefixo3= ns3: \r\nIdentificador=Id\r\nUseCertificado=7\r\n"
    "[NameSpace]\r\nProducao=https://%NomeURL_P%.exemplo.com.br/ws\r\nHomologacao=https://h.exemplo.com.br/%NomeURL_H%\r\n"
    "[assinar]\r\nrps=1\r\nLote=0\r\nURI=x\r\n"
    "[XML]\r\nVersaoXML=1.00\r\nNameSpace=http://www.abrasf.org.br/nfse\r\nCabecalho=1\r\nDados=1\r\n"
    "[Schemas]\r\nServicoEnviar=servico_enviar_lote_rps_envio.xsd\r\n"
    "[SoapAction]\r\nRecepcionar=http://tempuri.org/Recepcionar\r\n"
    "[URL_P]\r\nRecepcaoLoteRPS=*******\r\nRecepcaoLoteRPS_3550308=https://p.exemplo.com.br/%NomeURL_P%/ws.svc\r\n"
    "CancelaNFSe_3550308=https://c.exemplo.com.br/%NomeURL_P%\r\n"
    "[URL_H]\r\nRecepcaoLoteRPS=https://h.exemplo.com.br/%NomeURL_H%/ws.svc\r\n"
    "[CabecalhoMsg]\r\nTexto1=FIM\r\nTexto2=nunca\r\n"
    "[Recepcionar]\r\nIncluiEncodingCab=1\r\nTexto1=<S:Envelope>\r\nTexto2=  <S:Body>%DadosMsg%</S:Body>  \r\nTexto3=</S:Envelope>\r\n"
    "[ConsSit]\r\nDadosStr=0\r\nTexto1=a\r\nTexto2=\r\nTexto3=b\r\n"
    "[RetornoNFSe]\r\nTexto1=<CompNfse>%DadosNFSe% %NomeURL_P%</CompNfse>\r\n"
    "[LinkNFSe]\r\nProducao=https://%NomeURL_P%.exemplo.com.br/nota?n=%NumeroNFSe%\r\n"
    "[GrupoMsgRet]\r\nConsNFSeRPS=ConsultarNfsePorRpsResult\r\n";

// The folder and all that was written in it are removed when this object is destroyed, so it has
// to outlive the load that reads from it.
struct TPastas {
    QTemporaryDir dir;
    // The closing slash is needed because callers and expected messages append the file name
    // directly, as in pasta + "Cidades.ini".
    QString Pasta() const { return dir.path() + QLatin1Char('/'); }
};

// Each case writes its files, loads a code and checks what it must.
struct TCasoCarga {
    const char* nome;
    int codigo;
    // Left empty when the standard files are enough. It runs after they are written, so it may add
    // a file or remove one of them.
    std::function<void(const QString& pasta)> arquivos; // after the two standard files
    // Receives the exception's text in erro, or an empty string when the load threw nothing.
    std::function<void(TGeralConfNFSe& g, const QString& pasta, const QString& erro)> confere;
};

// Table-driven: each case names the files it adds, the code to load and a function that checks the
// outcome, and the loop at the end does the steps common to them all.
TEST(ConfiguracoesNFSe, LoadingFollowsTheDataFileRules)
{
    const QString semErro;
    const TCasoCarga casos[] = {
        {"the city's fields and the provider's records", 3550308, {},
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QString());
             EXPECT_EQ(g.xMunicipio(), QStringLiteral("São Paulo"));
             EXPECT_EQ(g.xUF(), QStringLiteral("SP"));
             EXPECT_EQ(g.xProvedor(), QStringLiteral("WebISS"));
             // The file has "Prefixo3= ns3: "; blanks around the value go, the colon stays.
             EXPECT_EQ(g.ConfigGeral().Prefixo3, QStringLiteral("ns3:"));
             EXPECT_TRUE(g.ConfigGeral().UseCertificateHTTP); // any non-zero integer
             // The marker is replaced inside the host name: %NomeURL_P%.exemplo.com.br becomes
             // sp.exemplo.com.br.
             EXPECT_EQ(g.ConfigNameSpace().Producao, QStringLiteral("https://sp.exemplo.com.br/ws"));
             EXPECT_EQ(g.ConfigNameSpace().Homologacao, QStringLiteral("https://h.exemplo.com.br/sph"));
             EXPECT_TRUE(g.ConfigAssinar().RPS); // sections and keys ignore case
             EXPECT_FALSE(g.ConfigAssinar().URI); // no integer: the default
             // Layout is not a key of the file. VersaoXML=1.00 leads to ABRASFv1 here, while the
             // SpeedGov case below, with VersaoXML=2.00, expects ABRASFv2.
             EXPECT_EQ(g.ConfigXML().Layout, QStringLiteral("ABRASFv1"));
             // The [Schemas] section has no such key, so this is the default.
             EXPECT_TRUE(g.ConfigSchemas().Validar);
             EXPECT_EQ(g.ConfigSoapAction().Recepcionar, QStringLiteral("http://tempuri.org/Recepcionar"));
             // An operation missing from [SoapAction] gets "*", not an empty text.
             EXPECT_EQ(g.ConfigSoapAction().Cancelar, QStringLiteral("*"));
             // Per-city production addresses; the others fall back on the reception one.
             EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, QStringLiteral("https://p.exemplo.com.br/sp/ws.svc"));
             EXPECT_EQ(g.ConfigURL().ProCancelaNFSe, QStringLiteral("https://c.exemplo.com.br/sp"));
             // No consultation key exists in [URL_P], so the reception address is taken, with its
             // marker already replaced by "sp".
             EXPECT_EQ(g.ConfigURL().ProConsultaLoteRPS, QStringLiteral("https://p.exemplo.com.br/sp/ws.svc"));
             // [URL_H] has one key without a city suffix, so a plain key serves any city of the
             // provider, and its address also stands in for the missing GerarNFSe one.
             EXPECT_EQ(g.ConfigURL().HomGerarNFSe, QStringLiteral("https://h.exemplo.com.br/sph/ws.svc"));
             EXPECT_EQ(g.ConfigURL().ProConsultaSeqRPS, QString()); // no key feeds it
             // Templates: "FIM" ends one, an empty line ends one, inner blanks stay.
             EXPECT_EQ(g.ConfigEnvelope().CabecalhoMsg, QString());
             // The three TextoN pieces are joined with nothing between them, and the blanks around
             // Texto2 are dropped. %DadosMsg% must survive the load, since it is not one of the
             // city's markers.
             EXPECT_EQ(g.ConfigEnvelope().Recepcionar, QStringLiteral("<S:Envelope><S:Body>%DadosMsg%</S:Body></S:Envelope>"));
             // Texto2 is empty, so reading stops there and the "b" of Texto3 is not reached.
             EXPECT_EQ(g.ConfigEnvelope().ConsSit, QStringLiteral("a"));
             EXPECT_TRUE(g.ConfigEnvelope().Recepcionar_IncluiEncodingCab);
             // A per-operation switch overrides [XML] for that operation only.
             EXPECT_FALSE(g.ConfigEnvelope().ConsSit_DadosStr);
             // [Recepcionar] has no DadosStr, so Dados=1 of [XML] applies, while ConsSit above has
             // its own 0.
             EXPECT_TRUE(g.ConfigEnvelope().Recepcionar_DadosStr);
             // ConsLote has no section at all and still takes Cabecalho=1 from [XML].
             EXPECT_TRUE(g.ConfigEnvelope().ConsLote_CabecalhoStr);
             // The note wrapper keeps its markers, the link gets the city's name.
             EXPECT_EQ(g.ConfigGeral().RetornoNFSe, QStringLiteral("<CompNfse>%DadosNFSe% %NomeURL_P%</CompNfse>"));
             // Only the city's marker is replaced; %NumeroNFSe% stays in the link.
             EXPECT_EQ(g.ConfigGeral().ProLinkNFSe, QStringLiteral("https://sp.exemplo.com.br/nota?n=%NumeroNFSe%"));
             EXPECT_EQ(g.ConfigGrupoMsgRet().ConsNFSeRps, QStringLiteral("ConsultarNfsePorRpsResult"));
         }},
        {"Fortaleza is Ginfes under its own file", 2304400,
         [](const QString& p) { grava(p + "issfortaleza.INI", "[Geral]\r\nVersaoSoap=1.2\r\n"); },
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QString());
             // The list says ISSFortaleza, yet the provider value is the Ginfes one. The name is
             // kept as written, because it also picks the file to read.
             EXPECT_EQ(g.Provedor(), TnfseProvedor::proGINFES);
             EXPECT_EQ(g.xProvedor(), QStringLiteral("ISSFortaleza"));
             EXPECT_EQ(g.ConfigGeral().VersaoSoap, QStringLiteral("1.2")); // the file found ignoring case
         }},
        {"a provider without its file", 4200000, {},
         [](TGeralConfNFSe& g, const QString& p, const QString& erro) {
             // The message carries the folder and the name as the city list spells it.
             EXPECT_EQ(erro, QStringLiteral("Arquivo de Parâmetro não encontrado: ") + p + QStringLiteral("Betha.ini"));
             EXPECT_EQ(g.xProvedor(), QStringLiteral("Betha"));
             // The city's fields are filled before the provider file is looked for, so they remain
             // readable after the load has failed.
             EXPECT_EQ(g.xMunicipio(), QStringLiteral("Sem Arquivo"));
         }},
        {"a per-city provider without the city's line", 4300000, {},
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QString());
             // No key ends in _4300000, so the reception address stays empty, and the operations
             // that fall back on it come out empty as well. This is not an error: the load ends
             // normally.
             EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, QString());
             EXPECT_EQ(g.ConfigURL().ProCancelaNFSe, QString());
             EXPECT_EQ(g.ConfigURL().ProGerarNFSe, QString());
         }},
        {"a repeated section: the last one counts", 2307650,
         [](const QString& p) { grava(p + "SpeedGov.ini", "[XML]\r\nVersaoXML=2.00\r\n"); },
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             // Besides the fields, the empty error shows which section won: GINFES.ini is not
             // among the files written, so following the first section would have ended in a
             // missing file.
             EXPECT_EQ(erro, QString());
             EXPECT_EQ(g.xMunicipio(), QStringLiteral("Segunda"));
             EXPECT_EQ(g.Provedor(), TnfseProvedor::proSpeedGov);
             EXPECT_EQ(g.ConfigXML().Layout, QStringLiteral("ABRASFv2"));
         }},
        {"an unknown provider name", 5000000, {},
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             // The city is in the list here, but a provider name that matches no known provider
             // gives the same message as an unlisted code. The name kept in xProvedor is what
             // tells the two apart.
             EXPECT_EQ(erro, QStringLiteral("Código do Municipio [5000000] não Encontrado."));
             EXPECT_EQ(g.xProvedor(), QStringLiteral("Quimera"));
         }},
        {"a code the list does not have", 1100015, {},
         [](TGeralConfNFSe&, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QStringLiteral("Código do Municipio [1100015] não Encontrado."));
         }},
        {"no city list", 3550308, [](const QString& p) { QFile::remove(p + "Cidades.ini"); },
         [](TGeralConfNFSe&, const QString& p, const QString& erro) {
             EXPECT_EQ(erro, QStringLiteral("Arquivo de Parâmetro não encontrado: ") + p + QStringLiteral("Cidades.ini"));
         }},
        {"a UTF-8 file with its mark, control characters at the ends", 2304400,
         [](const QString& p) {
             // The three leading bytes mark UTF-8, so C3 A7 C3 A3 read as two letters, whereas
             // Cidades.ini has no mark and its single byte E3 reads as "ã". The control characters
             // 01 and 02 are trimmed together with the blanks around key and value. The line
             // holding just a tab and the one starting with ";" are skipped.
             grava(p + "ISSFortaleza.ini", "\xEF\xBB\xBF[Geral]\r\n\x01 Prefixo2 = a\xC3\xA7\xC3\xA3o \x02\r\n\t\r\n;Prefixo4=x\r\n");
         },
         [](TGeralConfNFSe& g, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QString());
             EXPECT_EQ(g.ConfigGeral().Prefixo2, QStringLiteral("ação"));
             EXPECT_EQ(g.ConfigGeral().Prefixo4, QString());
         }},
        {"a provider file with a broken section line", 2304400,
         [](const QString& p) { grava(p + "ISSFortaleza.ini", "[Geral]\r\nVersaoSoap=1.1\r\n[URL_P\r\nRecepcaoLoteRPS=x\r\n"); },
         [](TGeralConfNFSe&, const QString&, const QString& erro) {
             EXPECT_EQ(erro, QStringLiteral("Erro ao carregar a configuração do provedor ISSFortaleza (ISSFortaleza.ini): "
                                            "seção inválida na linha 3: \"[URL_P\"."));
         }},
    };
    for (const TCasoCarga& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new folder for each case keeps a file added by one case, such as SpeedGov.ini, out of
        // the next.
        TPastas dir;
        const QString pasta = dir.Pasta();
        // The standard files go first, so that a case's own step can still remove Cidades.ini.
        grava(pasta + "Cidades.ini", kCidades);
        grava(pasta + "WebISS.ini", kProvedor);
        if (c.arquivos)
            c.arquivos(pasta);
        TComponenteNFSe comp;
        TGeralConfNFSe& g = comp.Conf().Geral();
        // Both paths must be in place before the code is set, because setting it starts the load.
        g.PathIniCidades = pasta;
        g.PathIniProvedor = pasta;
        QString erro;
        try {
            g.SetCodigoMunicipio(c.codigo);
        } catch (const EZvDFeException& e) {
            // Other exception types are not caught and make the test fail.
            erro = e.Mensagem();
        }
        // Holds for the failing cases too: the code is stored even when its load throws.
        EXPECT_EQ(g.CodigoMunicipio(), c.codigo);
        c.confere(g, pasta, erro);
    }
}

// Setting zero is the one code that loads nothing, so the values of the earlier city stay. The
// second half checks what Assign takes over.
TEST(ConfiguracoesNFSe, ZeroStoresTheCodeAndKeepsWhatWasLoaded)
{
    TPastas dir;
    grava(dir.Pasta() + "Cidades.ini", kCidades);
    grava(dir.Pasta() + "WebISS.ini", kProvedor);
    TComponenteNFSe comp;
    TGeralConfNFSe& g = comp.Conf().Geral();
    g.PathIniCidades = dir.Pasta();
    g.PathIniProvedor = dir.Pasta();
    g.SetCodigoMunicipio(3550308);
    // Were zero looked up like other codes, this call would throw, since the list has no section
    // for it.
    g.SetCodigoMunicipio(0);
    EXPECT_EQ(g.CodigoMunicipio(), 0);
    EXPECT_EQ(g.xProvedor(), QStringLiteral("WebISS"));
    EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, QStringLiteral("https://p.exemplo.com.br/sp/ws.svc"));
    // A copy carries the provider and the issuer, never the code or what it loaded.
    g.Emitente.CNPJ = QStringLiteral("11222333000181");
    TComponenteNFSe outro;
    outro.Conf().Assign(comp.Conf());
    EXPECT_EQ(outro.Conf().Geral().Provedor(), g.Provedor());
    EXPECT_EQ(outro.Conf().Geral().Emitente.CNPJ, QStringLiteral("11222333000181"));
    // The source object does hold this address, so an empty text proves that Assign left the
    // loaded records behind.
    EXPECT_EQ(outro.Conf().Geral().ConfigURL().ProRecepcaoLoteRPS, QString());
    EXPECT_EQ(outro.Conf().WebServices().ResourceName, QStringLiteral("ZvNFSeServicos"));
}

// ---------------------------------------------------------------- the shipped files

// The provider families whose schemas the engine ships, and the provider files that speak them.
const char* const kFamiliasComSchema[][2] = {
    {"ABRASF", "ABRASFv1"}, {"ABRASF", "ABRASFv2"}, {"ABACO", "Abaco"}, {"ACTCON", "Actcon"}, {"BETHA", "Betha"},
    {"BHISS", "BHISS"}, {"CARIOCA", "RJ"}, {"DSF", "ISSDSF"}, {"EGOVERNE", "EGoverneISS"}, {"EL", "EL"},
    {"EQUIPLANO", "Equiplano"}, {"E_RECEITA", "EReceita"}, {"FINTEL", "fintelISS"}, {"FIORILLI", "Fiorilli"},
    {"FISSLEX", "FISSLex"}, {"GIF", "Infisc"}, {"GIF", "Infisc-v11"}, {"GINFES_V03", "GINFES"},
    {"GINFES_V03", "ISSFortaleza"}, {"GINFES_SJP", "SJP"}, {"GOVDIGITAL", "GovDigital"}, {"ISSNET", "ISSNet"},
    {"ISSONLINE4R", "4R"}, {"LEXSOM", "Lexsom"}, {"NATALENSE", "Natal"}, {"PAULISTANA", "SP"},
    {"PRONIN", "Pronim"}, {"PUBLICA", "Publica"}, {"SALVADOR_BA", "Salvador"}, {"SIMPLISS", "SimplISS"},
    {"SISPMJP", "SisPMJP"}, {"TINUS", "Tinus"}, {"TIPLAN", "Tiplan"}, {"VITORIA_ES", "Vitoria"},
    {"WEBISS", "WebISS"},
};

// No path is set, so both files come from the shipped folder.
TEST(ConfiguracoesNFSe, ShippedFortalezaIsGinfes)
{
    TComponenteNFSe comp;
    TGeralConfNFSe& g = comp.Conf().Geral();
    g.SetCodigoMunicipio(2304400);
    EXPECT_EQ(g.Provedor(), TnfseProvedor::proGINFES);
    EXPECT_EQ(g.xProvedor(), QStringLiteral("ISSFortaleza"));
    EXPECT_EQ(g.xMunicipio(), QStringLiteral("Fortaleza"));
    // After the load the city list's path holds the default folder, while the provider path stays
    // empty although the default was used for it too. The tests below rely on this when they set
    // PathIniCidades alone.
    EXPECT_EQ(g.PathIniCidades, TGeralConfNFSe::PastaDadosNFSe()); // stored
    EXPECT_EQ(g.PathIniProvedor, QString());                        // not stored
    EXPECT_FALSE(g.ConfigURL().ProRecepcaoLoteRPS.isEmpty());
    EXPECT_FALSE(g.ConfigEnvelope().Recepcionar.isEmpty());
}

// A production or homologation address: an absolute https URL with a host, nothing left to
// substitute, no blanks.
void confereEndereco(const QString& url, const QString& onde)
{
    SCOPED_TRACE(onde.toStdString());
    // Strict mode matters: the default tolerant mode repairs some malformed addresses, and they
    // would then pass as valid.
    const QUrl u(url, QUrl::StrictMode);
    EXPECT_TRUE(u.isValid()) << url.toStdString();
    EXPECT_EQ(u.scheme(), QStringLiteral("https")) << url.toStdString();
    EXPECT_FALSE(u.host().isEmpty()) << url.toStdString();
    // Catches a leftover marker such as %NomeURL_P%. It also rejects percent-encoded characters,
    // so an address holding %20 would fail here.
    EXPECT_FALSE(url.contains(QLatin1Char('%')) || url.contains(QLatin1Char(' '))) << url.toStdString();
    // Looks at the path alone, because the full address has "//" after the scheme. A doubled slash
    // is what an empty marker between two slashes would leave.
    EXPECT_FALSE(u.path().contains(QStringLiteral("//"))) << url.toStdString();
}

TEST(ConfiguracoesNFSe, EveryShippedCityLoadsWithWellFormedHosts)
{
    TIniNFSe cidades;
    // This separate read checks the list itself for malformed lines before its cities are loaded
    // one by one.
    ASSERT_TRUE(cidades.CarregarArquivo(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini")));
    EXPECT_TRUE(cidades.LinhasInvalidas().isEmpty());
    QFile f(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = Codificacao::DeWindows1252(f.readAll());
    // With the multiline option "^" matches at the start of each line, so a line such as [3550308]
    // gives "3550308". The optional minus lets negative codes through, which the loop treats
    // apart.
    static const QRegularExpression secao(QStringLiteral("^\\[(-?\\d+)\\]"), QRegularExpression::MultilineOption);
    int cidadesComServico = 0;
    for (auto it = secao.globalMatch(texto); it.hasNext();) {
        const int codigo = it.next().captured(1).toInt();
        TComponenteNFSe comp;
        TGeralConfNFSe& g = comp.Conf().Geral();
        const QString onde = QStringLiteral("cidade %1").arg(codigo);
        try {
            g.SetCodigoMunicipio(codigo);
        } catch (const EZvDFeException& e) {
            // A non-fatal failure, so one bad city is reported and the remaining ones are still
            // checked.
            ADD_FAILURE() << onde.toStdString() << ": " << e.Mensagem().toStdString();
            continue;
        }
        // Even these entries must load without an exception; just the address checks are left out.
        if (codigo < 0) {
            EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, QString()); // XML only, no web service
            continue;
        }
        ++cidadesComServico;
        const TConfigURL& u = g.ConfigURL();
        // Pointers let one loop run over the fields without copying them. Fallbacks have been
        // applied by now, so an empty address here means that the reception one was missing as
        // well.
        for (const QString* url : {&u.ProRecepcaoLoteRPS, &u.ProConsultaLoteRPS, &u.ProConsultaSitLoteRPS,
                                   &u.ProConsultaNFSeRPS, &u.ProConsultaNFSe, &u.ProCancelaNFSe, &u.HomRecepcaoLoteRPS,
                                   &u.HomCancelaNFSe})
            confereEndereco(*url, onde);
        EXPECT_FALSE(g.ConfigEnvelope().Recepcionar.isEmpty()) << onde.toStdString();
        // QString compares a null text equal to an empty one, so this requires some content; the
        // "*" default satisfies it.
        EXPECT_NE(g.ConfigSoapAction().Recepcionar, QString()) << onde.toStdString();
        EXPECT_FALSE(g.ConfigSchemas().ServicoEnviar.isEmpty()) << onde.toStdString();
    }
    // Keeps the loop from passing without having checked anything, for example if the pattern
    // stopped matching the section lines.
    EXPECT_GE(cidadesComServico, 20);
}

// Goes through the table above by its second column, the provider file's name. The first column,
// the schema family, serves just to label failures.
TEST(ConfiguracoesNFSe, EveryFamilyWithASchemaHasAProviderFileThatLoads)
{
    for (const auto& fam : kFamiliasComSchema) {
        const QString provedor = QLatin1String(fam[1]);
        SCOPED_TRACE(std::string(fam[0]) + " / " + fam[1]);
        // Returns the name as it is on disk, which the read below needs where file names are
        // case-sensitive. An empty result means no such file.
        const QString arquivo = AchaArquivoSemCaixa(TGeralConfNFSe::PastaDadosNFSe(), provedor + QStringLiteral(".ini"));
        ASSERT_FALSE(arquivo.isEmpty());
        TIniNFSe ini;
        ASSERT_TRUE(ini.CarregarArquivo(TGeralConfNFSe::PastaDadosNFSe() + arquivo));
        EXPECT_TRUE(ini.LinhasInvalidas().isEmpty());
        // Loaded for a city of its own through a list that names it.
        TPastas dir;
        grava(dir.Pasta() + "Cidades.ini",
              QByteArray("[1234567]\r\nNome=Teste\r\nUF=SP\r\nProvedor=") + fam[1] +
                  "\r\nNomeURL_P=teste\r\nNomeURL_H=teste\r\n");
        TComponenteNFSe comp;
        TGeralConfNFSe& g = comp.Conf().Geral();
        // Only the city list is the test's own; the provider file still comes from the shipped
        // folder.
        g.PathIniCidades = dir.Pasta();
        try {
            g.SetCodigoMunicipio(1234567);
        } catch (const EZvDFeException& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        // The provider's name must be known to the engine as well as having a file.
        EXPECT_NE(g.Provedor(), TnfseProvedor::proNenhum);
        EXPECT_TRUE(g.ConfigSchemas().Validar);
        EXPECT_FALSE(g.ConfigSchemas().ServicoEnviar.isEmpty());
        EXPECT_FALSE(g.ConfigXML().VersaoXML.isEmpty());
        EXPECT_FALSE(g.ConfigXML().NameSpace.isEmpty());
        // What a single-host provider gives is a full address; a per-city one gives none for an
        // unlisted city.
        if (!g.ConfigURL().ProRecepcaoLoteRPS.isEmpty())
            confereEndereco(g.ConfigURL().ProRecepcaoLoteRPS, provedor);
    }
}

} // namespace

namespace {

// One row for the test below: the provider name, which is also its file name, and the values its
// shipped file must give.
struct TProvedorSemServico {
    const char* nome;
    TnfseProvedor provedor;
    const char* prefixo3;
    const char* prefixo4;
    const char* versaoXML;
};

} // namespace

// The provider files of the layouts whose web services no shipped city uses yet: a city listed for
// them gets their layout settings, and no address nor envelope (their services are refused).
TEST(ConfiguracoesNFSe, ProvidersWithoutAServiceGiveTheirLayoutSettings)
{
    const TProvedorSemServico casos[] = {
        {"Agili", TnfseProvedor::proAgili, "", "", "1.00"},
        {"Agiliv2", TnfseProvedor::proAgiliv2, "", "", "2.00"},
        {"Governa", TnfseProvedor::proGoverna, "ts", "tc", "1.00"},
        {"CONAM", TnfseProvedor::proCONAM, "", "", "2.00"},
        {"CTA", TnfseProvedor::proCTA, "", "", "1.00"},
    };
    for (const TProvedorSemServico& c : casos) {
        SCOPED_TRACE(c.nome);
        TIniNFSe ini;
        // Opened by its exact name, without the search that ignores case, so the spelling in the
        // table must match the file on disk.
        ASSERT_TRUE(ini.CarregarArquivo(TGeralConfNFSe::PastaDadosNFSe() + QLatin1String(c.nome) + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.LinhasInvalidas().isEmpty());
        TPastas dir;
        // This city has no NomeURL_P or NomeURL_H, unlike the list written in the previous test.
        grava(dir.Pasta() + "Cidades.ini",
              QByteArray("[3104007]\r\nNome=Teste\r\nUF=MG\r\nProvedor=") + c.nome + "\r\n");
        TComponenteNFSe comp;
        TGeralConfNFSe& g = comp.Conf().Geral();
        g.PathIniCidades = dir.Pasta();
        try {
            g.SetCodigoMunicipio(3104007);
        } catch (const EZvDFeException& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        EXPECT_EQ(g.Provedor(), c.provedor);
        EXPECT_EQ(g.ConfigGeral().Prefixo3, QLatin1String(c.prefixo3));
        EXPECT_EQ(g.ConfigGeral().Prefixo4, QLatin1String(c.prefixo4));
        EXPECT_EQ(g.ConfigXML().VersaoXML, QLatin1String(c.versaoXML));
        // Empty settings are a normal outcome here; the load itself must not throw.
        EXPECT_EQ(g.ConfigURL().ProRecepcaoLoteRPS, QString());
        EXPECT_TRUE(g.ConfigEnvelope().Recepcionar.isEmpty());
    }
}
