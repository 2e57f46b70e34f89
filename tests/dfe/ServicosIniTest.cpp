// The services ini: URL and version of a service, following the sections' redirections.
#include "dfe/componente/DFeBase.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

const char* const kIni = R"(; teste
[NFe_SP_H]
NfeStatusServico_3.10=https://sp/status310
NfeStatusServico_4.00=https://sp/status400
NfeAutorizacao_3.10=https://sp/aut310
NfeConsultaCadastro=https://sp/cad
RecepcaoEvento_1.00=https://sp/evento
Usar=NFe_AN_H

[nfe_an_h]
RecepcaoEvento_1.00=https://an/evento
NFeDistribuicaoDFe_1.00=https://an/dist

[NFe_MG_H]
Usar=NFe_SVRS_H

[NFe_SVRS_H]
NfeStatusServico_4.00=https://svrs/status400
nfeinutilizacao_4.00=https://svrs/inut

[NFe_XA_H]
Usar=NFe_XB_H
[NFe_XB_H]
Usar=NFe_XA_H

[NFe_ZZ_H]
NfeStatusServico_4.00=https://zz/status
)";

class ServicosIni : public ::testing::Test {
protected:
    ServicosIni() { dfe.Configuracoes().WebServices().SetParams(QString::fromLatin1(kIni).split('\n')); }
    TZvDFe dfe;
};

TEST_F(ServicosIni, ServicesAreFoundInTheirSectionOrThroughItsRedirection)
{
    const struct {
        const char* uf;
        const char* servico;
        double pedida;
        const char* url;
        double versao;
    } casos[] = {
        {"SP", "NfeStatusServico", 4.00, "https://sp/status400", 4.00},
        {"SP", "NfeStatusServico", 3.50, "https://sp/status310", 3.10},
        {"SP", "NfeAutorizacao", 4.00, "https://sp/aut310", 3.10},              // 4.00 asked, only 3.10 listed
        {"SP", "NfeConsultaCadastro", 2.00, "https://sp/cad", 0},               // the key without version
        {"SP", "RecepcaoEvento", 1.00, "https://sp/evento", 1.00},              // own section wins over Usar
        {"SP", "NFeDistribuicaoDFe", 1.00, "https://an/dist", 1.00},            // missing here, found through Usar
        {"sp", "NfeStatusServico", 4.00, "https://sp/status400", 4.00},         // sections ignore letter case
        {"MG", "NfeStatusServico", 4.00, "https://svrs/status400", 4.00},
        {"MG", "NfeInutilizacao", 4.00, "https://svrs/inut", 4.00},             // exact key ignores case
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.servico);
        double v = c.pedida;
        QString url;
        dfe.LerServicoDeParams("NFe", c.uf, TpcnTipoAmbiente::taHomologacao, c.servico, v, url);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(v, c.versao);
    }
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "MG", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), "https://svrs/status400");
    EXPECT_DOUBLE_EQ(dfe.LerVersaoDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 3.9), 3.10);
}

TEST_F(ServicosIni, TheVersionScanComparesTheServicePrefixExactly)
{
    // "nfeinutilizacao_4.00" is spelled in lower case: the exact key is found, the scan is not.
    double v = 4.10;
    QString url;
    dfe.LerServicoChaveDeParams("NFe_SVRS_H", "NfeInutilizacao", v, url);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_DOUBLE_EQ(v, 0);
}

TEST_F(ServicosIni, BadRedirectionsAndMissingSectionsRaise)
{
    const struct {
        const char* modelo;
        const char* uf;
        TpcnTipoAmbiente amb;
        const char* servico;
        const char* erro;
    } casos[] = {
        {"NFe", "XA", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico",
         "Redirecionamento circular detectado: Sessão \"NFe_XA_H\" no arquivo \"ZvServicos\""},
        {"NFe", "SP", TpcnTipoAmbiente::taProducao, "NfeStatusServico", "Sessão \"NFe_SP_P\", não encontrada no arquivo \"ZvServicos\""},
        {"NFe", "ZZ", TpcnTipoAmbiente::taHomologacao, "NfeAutorizacao", "Sessão \"\", não encontrada no arquivo \"ZvServicos\""},
        {"", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", "ModeloDFe não pode ser vazio"},
        {"NFe", "", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", "UF não pode ser vazia"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        double v = 4.0;
        QString url;
        try {
            dfe.LerServicoDeParams(c.modelo, c.uf, c.amb, c.servico, v, url);
            ADD_FAILURE() << "no error";
        } catch (const EZvDFeException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
        }
    }
}

// When the service has a schema, the schema files decide the version the section's URL serves:
// the nearest schema version not above the one asked, or the section's version when none fits.
TEST_F(ServicosIni, TheSchemaFilesDecideTheVersionOfAServiceThatHasOne)
{
    class TComSchema : public TZvDFe {
    public:
        QString NomeServicoToNomeSchema(const QString& servico) const override
        {
            return servico == QLatin1String("NfeStatusServico") ? QStringLiteral("consStatServ") : QString();
        }
    };
    const struct {
        const char* schemas;
        double pedida;
        const char* url;
        double versao;
    } casos[] = {
        {"consStatServ_v3.10.xsd", 4.00, "https://sp/status400", 3.10},
        {"consStatServ_v3.10.xsd consStatServ_v4.00.xsd", 4.00, "https://sp/status400", 4.00},
        {"consStatServ_v3.10.xsd consStatServ_v4.00.xsd", 3.50, "https://sp/status310", 3.10},
        {"consStatServ_v5.00.xsd", 4.00, "https://sp/status400", 4.00}, // no schema fits: the section's version
        {"consStatServ_v2.00.xsd", 3.50, "https://sp/status310", 2.00},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.schemas) + " " + std::to_string(c.pedida));
        QTemporaryDir pasta;
        for (const QString& n : QString::fromLatin1(c.schemas).split(' ')) {
            QFile f(pasta.path() + "/" + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        TComSchema comSchema;
        comSchema.Configuracoes().WebServices().SetParams(QString::fromLatin1(kIni).split('\n'));
        comSchema.Configuracoes().Arquivos().SetPathSchemas(pasta.path());
        double v = c.pedida;
        QString url;
        comSchema.LerServicoDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", v, url);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(v, c.versao);
        // A service without a schema keeps the section's version.
        v = 4.00;
        comSchema.LerServicoDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeAutorizacao", v, url);
        EXPECT_DOUBLE_EQ(v, 3.10);
    }
}

// The program's own services text, with no file beside it.
void carregaEmbutidoServicosIni(TZvDFe& dfe, const QTemporaryDir& dir)
{
    dfe.Configuracoes().WebServices().ResourceName = "ZvNFeServicos";
    dfe.Configuracoes().Arquivos().SetIniServicos(dir.path() + "/nao-existe.ini");
    dfe.CarregarParams();
}

QStringList ufsServicosIni()
{
    return QString("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(' ');
}

TEST(ServicosIniFonte, TheFileOverridesTheEmbeddedResource)
{
    QTemporaryDir dir;
    {
        TZvDFe dfe;
        dfe.Configuracoes().WebServices().ResourceName = "ZvNFeServicos";
        dfe.Configuracoes().Arquivos().SetIniServicos(dir.path() + "/nao-existe.ini");
        // The shipped text: every state without services of its own goes to SVRS, MA to SVAN.
        EXPECT_EQ(dfe.LerURLDeParams("NFe", "SC", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0),
                  "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx");
        EXPECT_EQ(dfe.LerURLDeParams("NFe", "MA", TpcnTipoAmbiente::taProducao, "NfeStatusServico", 4.0),
                  "https://www.sefazvirtual.fazenda.gov.br/NFeStatusServico4/NFeStatusServico4.asmx");
        EXPECT_EQ(dfe.LerURLDeParams("NFCe", "BA", TpcnTipoAmbiente::taHomologacao, "NfeAutorizacao", 4.0),
                  "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx");
    }
    QFile f(dir.path() + "/servicos.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe_SC_H]\r\nNfeStatusServico_4.00=https://127.0.0.1/local\r\n");
    f.close();
    TZvDFe dfe;
    dfe.Configuracoes().WebServices().ResourceName = "ZvNFeServicos";
    dfe.Configuracoes().Arquivos().SetIniServicos(f.fileName());
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "SC", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), "https://127.0.0.1/local");

    // An existing file overrides the embedded text even when it is empty.
    QFile vazio(dir.path() + "/vazio.ini");
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    TZvDFe comVazio;
    comVazio.Configuracoes().WebServices().ResourceName = "ZvNFeServicos";
    comVazio.Configuracoes().Arquivos().SetIniServicos(vazio.fileName());
    EXPECT_THROW(comVazio.LerURLDeParams("NFe", "SC", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0),
                 EZvDFeException);

    TZvDFe semRecurso;
    semRecurso.Configuracoes().WebServices().ResourceName = "NaoExiste";
    semRecurso.Configuracoes().Arquivos().SetIniServicos(dir.path() + "/nao-existe.ini");
    EXPECT_THROW(semRecurso.LerURLDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), EZvDFeException);
}

// The shipped text: every state of both models and environments reaches its services, through
// its own section or the shared server it redirects to.
TEST(ServicosIniFonte, TheShippedTextServesEveryStateInBothEnvironments)
{
    QTemporaryDir dir;
    TZvDFe dfe;
    carregaEmbutidoServicosIni(dfe, dir);
    const QStringList ufs = ufsServicosIni();
    const struct {
        const char* modelo;
        QStringList proprios, svan;
        const char* svrs;
    } modelos[] = {
        {"NFe", QString("AM BA GO MG MS MT PE PR RS SP").split(' '), {"MA"}, "NFe_SVRS_"},
        {"NFCe", QString("AM GO MG MS MT PR RS SP").split(' '), {}, "NFCe_SVRS_"},
    };
    for (const auto amb : {TpcnTipoAmbiente::taProducao, TpcnTipoAmbiente::taHomologacao}) {
        const QString sufixo = amb == TpcnTipoAmbiente::taProducao ? "P" : "H";
        for (const auto& m : modelos) {
            const QString svrs = dfe.IniParams().Ler(m.svrs + sufixo, "NfeStatusServico_4.00");
            const QString svan = dfe.IniParams().Ler("NFe_SVAN_" + sufixo, "NfeStatusServico_4.00");
            for (const QString& uf : ufs) {
                SCOPED_TRACE((m.modelo + QString("_") + uf + "_" + sufixo).toStdString());
                double v = 4.0;
                QString url;
                dfe.LerServicoDeParams(m.modelo, uf, amb, "NfeAutorizacao", v, url);
                EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
                EXPECT_DOUBLE_EQ(v, 4.0);
                const QString status = dfe.LerURLDeParams(m.modelo, uf, amb, "NfeStatusServico", 4.0);
                if (m.proprios.contains(uf))
                    EXPECT_TRUE(status != svrs && status != svan) << status.toStdString();
                else
                    EXPECT_EQ(status.toStdString(), (m.svan.contains(uf) ? svan : svrs).toStdString());
                if (QString(m.modelo) == "NFe") // the national services through the state's redirection
                    EXPECT_TRUE(dfe.LerURLDeParams("NFe", uf, amb, "NFeDistribuicaoDFe", 1.0).contains("fazenda.gov.br"));
            }
        }
        // The registration consult of the states SVRS authorises is SVRS's own.
        EXPECT_TRUE(dfe.LerURLDeParams("NFe", "ES", amb, "NfeConsultaCadastro", 4.0).contains("cad")) << sufixo.toStdString();
        for (const char* svc : {"SVC-AN", "SVC-RS"})
            EXPECT_TRUE(dfe.LerURLDeParams("NFe", svc, amb, "NfeAutorizacao", 4.0).startsWith("https://")) << svc;
        for (const char* chave : {"URL-QRCode", "URL-ConsultaNFCe"})
            EXPECT_TRUE(dfe.IniParams().Ler("NFCe_SP_" + sufixo, chave).startsWith("https://")) << chave;
    }
}

// The shipped text against the public address tables (referencia/nfe-enderecos): each state's
// services of both models and environments are its authorizer's, and each state's NFC-e QR code
// and consult page are the ones listed for it.
TEST(ServicosIniFonte, TheShippedTextAgreesWithThePublicAddressTables)
{
    const QString pasta = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-enderecos/");
    const auto json = [&](const char* arquivo) {
        QFile f(pasta + QLatin1String(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        return QJsonDocument::fromJson(f.readAll()).object();
    };
    // {model: {authorizer + ":" + environment + ":" + service: url}}, empty addresses left out.
    const auto enderecos = [&](const char* arquivo) {
        QHash<QString, QString> r;
        QFile f(pasta + QLatin1String(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        QXmlStreamReader x(&f);
        QString sigla, amb;
        while (!x.atEnd()) {
            if (!x.readNextStartElement())
                continue;
            const QString nome = x.name().toString();
            if (nome == QLatin1String("sigla"))
                sigla = x.readElementText().trimmed();
            else if (nome == QLatin1String("producao") || nome == QLatin1String("homologacao"))
                amb = nome;
            else if (nome != QLatin1String("UF") && nome != QLatin1String("WS")) {
                const QString url = x.readElementText().trimmed();
                if (!url.isEmpty())
                    r.insert(sigla + ':' + amb + ':' + nome, url);
            }
        }
        return r;
    };
    const QJsonObject autorizadores = json("autorizadores.json");
    const QJsonObject consultas = json("uri_consulta_nfce.json");
    const QHash<QString, QHash<QString, QString>> tabelas{{"55", enderecos("wsnfe_4.00_mod55.xml")},
                                                         {"65", enderecos("wsnfe_4.00_mod65.xml")}};

    QTemporaryDir dir;
    TZvDFe dfe;
    carregaEmbutidoServicosIni(dfe, dir);
    const QStringList ufs = ufsServicosIni();
    const QStringList servicos{"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao", "NfeConsultaProtocolo",
                               "NfeInutilizacao", "RecepcaoEvento"};
    int conferidos = 0;
    for (const auto& [amb, nomeAmb, tpAmb] : {std::tuple{TpcnTipoAmbiente::taProducao, "producao", "1"},
                                              std::tuple{TpcnTipoAmbiente::taHomologacao, "homologacao", "2"}}) {
        for (const QString& uf : ufs) {
            for (const QString modelo : {"55", "65"}) {
                const QString autorizador = autorizadores.value(modelo).toObject().value(uf).toString();
                const QString secao = modelo == QLatin1String("55") ? "NFe" : "NFCe";
                for (const QString& servico : servicos) {
                    SCOPED_TRACE((secao + " " + uf + " " + nomeAmb + " " + servico).toStdString());
                    const QString esperado = tabelas[modelo].value(autorizador + ':' + nomeAmb + ':' + servico);
                    ASSERT_FALSE(esperado.isEmpty());
                    EXPECT_EQ(dfe.LerURLDeParams(secao, uf, amb, servico, 4.0), esperado);
                    ++conferidos;
                }
            }
            SCOPED_TRACE((uf + " " + nomeAmb).toStdString());
            EXPECT_EQ(dfe.LerURLDeParams("NFCe", uf, amb, "URL-QRCode", 0),
                      tabelas["65"].value(uf + ':' + nomeAmb + ":NfeConsultaQR"));
            EXPECT_EQ(dfe.LerURLDeParams("NFCe", uf, amb, "URL-ConsultaNFCe", 0),
                      consultas.value(tpAmb).toObject().value(uf).toString());
            EXPECT_FALSE(dfe.LerURLDeParams("NFCe", uf, amb, "URL-QRCode", 0).isEmpty());
        }
    }
    EXPECT_EQ(conferidos, 2 * 27 * 2 * 6);
}

TEST(ServicosIniFonte, ChangedParamsAreTakenOnlyWhenReloaded)
{
    TZvDFe dfe;
    TWebServicesConf& ws = dfe.Configuracoes().WebServices();
    ws.SetParams({"[NFe_SP_H]", "NfeStatusServico_4.00=https://a"});
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), "https://a");
    ws.SetParams({"[NFe_SP_H]", "NfeStatusServico_4.00=https://b"});
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), "https://a");
    dfe.CarregarParams(false);
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "SP", TpcnTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0), "https://b");
}

} // namespace
