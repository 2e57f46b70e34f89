// An EL city (Linhares, 3203205) against the loopback EL provider, which works in sessions: the
// send opens one with the issuer's password, sends the batch with the session's hash and closes it,
// whether the provider took the batch or not; the consults and the cancellation follow.
#include "NFSeWTeste.h"

#include "core/Utf8.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/RespostasGinfes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

// Joins a complete engine to a loopback provider of the EL family, through a provider file written
// for the test. Members are built in declaration order and destroyed in reverse, so the engine
// goes first, then the server it talks to, then the folder holding its files.
class NFSeSessaoEL : public ::testing::Test {
protected:
    NFSeSessaoEL()
        : provedor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem},
                   TProvedorGinfes::TFamilia::EL)
    {
        // Starts from the provider file embedded in the program's resources, so that the settings
        // other than the address are the shipped ones.
        QFile origem(QStringLiteral(":/nfse/EL.ini"));
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
        QString ini = QString::fromLatin1(origem.readAll());
        // Rewrites the value of one key. The captured key name is put back by \1, and the value
        // stops before CR or LF, so the line ending survives.
        ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS_3203205=)[^\r\n]*")),
                    QStringLiteral("\\1") + provedor.Endereco());
        QDir().mkpath(pasta.filePath(QStringLiteral("ini")));
        QFile destino(pasta.filePath(QStringLiteral("ini/EL.ini")));
        EXPECT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
        destino.write(ini.toLatin1());
        // Closed here so that the whole text is on disk before the engine is pointed at the
        // folder.
        destino.close();

        TConfiguracoesNFSe& c = nfse.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
        c.Certificados().SetSenha(PkiFiscal().senha);
        // The loopback server's certificate comes from the test PKI, so its CA has to be the
        // trusted one for the connection to be accepted.
        nfse.SSL().ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("docs")));
        const QString schemas = pasta.filePath(QStringLiteral("schemas"));
        EXPECT_TRUE(InstalarSchemasNFSe(schemas));
        c.Arquivos().SetPathSchemas(schemas);
        c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
        c.WebServices().SetTimeOut(3000);
        c.Geral().PathIniProvedor = pasta.filePath(QStringLiteral("ini"));
        c.Geral().Emitente.CNPJ = QStringLiteral("11222333000181");
        c.Geral().Emitente.InscMun = QStringLiteral("24681357");
        c.Geral().Emitente.RazSocial = s("Oficina & Filhos Ltda");
        c.Geral().SenhaWeb = QStringLiteral("segredo");
        // The city comes after the provider folder, so that its settings are looked up in the
        // rewritten file and the address found is the loopback one.
        c.Geral().SetCodigoMunicipio(3203205);
        // An empty wait keeps the status consults from pausing the test.
        nfse.WebServices().ConsSitLoteRPS().Esperar = [](int) {};
    }

    // Later steps overwrite earlier ones: base note, then the EL layout's own fields, then number,
    // registration and customer. The registration repeats the issuer's, set in the constructor.
    void AdicionaRps(const char* numero)
    {
        NotaFiscal& n = nfse.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        NFSeWTeste::PreencheLayoutProprio(n.NFSe(), TnfseProvedor::proEL);
        n.NFSe().IdentificacaoRps.Numero = QString::fromLatin1(numero);
        n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("24681357");
        // A "&" in a name travels as text through both levels of escaping.
        n.NFSe().Tomador.RazaoSocial = s("Silva & Souza Peças");
        NFSeWTeste::AcrescentaItensOficina(n.NFSe());
    }

    // Turns an exception into its message, so a test can compare with an empty text for success or
    // look for a phrase of the refusal.
    QString Envia(const char* lote)
    {
        try {
            nfse.Enviar(QString::fromLatin1(lote), false);
        } catch (const std::exception& e) {
            return TZvDFe::MensagemDe(e);
        }
        return {};
    }

    // The operations that reached the provider, in order.
    QString Operacoes()
    {
        // The search is for "<name " with the space, so an operation counts when its opening tag
        // is unprefixed and carries an attribute. Going through the requests in the outer loop
        // keeps their order of arrival; a request with none of these names adds nothing.
        QStringList r;
        for (const TServidorSoap::Pedido& p : provedor.Servidor().Pedidos())
            for (const char* op : {"autenticarContribuinte", "EnviarLoteRpsEnvio", "finalizarSessao",
                                   "ConsultarSituacaoLoteRpsEnvio", "CancelarNfseEnvio"})
                if (p.corpo.contains(QByteArray("<") + op + " "))
                    r << QString::fromLatin1(op);
        return r.join(QLatin1Char(' '));
    }

    QTemporaryDir pasta;
    TProvedorGinfes provedor;
    TZvNFSe nfse;
};

TEST_F(NFSeSessaoEL, OLoteVaiNaSessaoAbertaEElaSeFecha)
{
    AdicionaRps("123");
    ASSERT_EQ(Envia("1"), QString());
    // Comparing the whole sequence proves the order and also that nothing was sent twice.
    EXPECT_EQ(Operacoes(), QStringLiteral("autenticarContribuinte EnviarLoteRpsEnvio finalizarSessao"));
    ASSERT_EQ(provedor.Aceitos().size(), 1);
    EXPECT_EQ(provedor.Aceitos()[0].cnpj, QByteArray("11222333000181"));
    // SessoesAbertas counts sessions opened so far, SessoesEmCurso those not yet closed; 1 and 0
    // together mean opened and closed.
    EXPECT_EQ(provedor.SessoesAbertas(), 1);
    EXPECT_EQ(provedor.SessoesEmCurso(), 0);
    EXPECT_EQ(nfse.WebServices().EnviarLoteRPS().Protocolo, QStringLiteral("0000000001"));
    // The batch the provider read passes the family's schema.
    const QByteArray envio = RespostasGinfes::DadosDe(provedor.Servidor().Pedidos()[1].corpo);
    QByteArray arquivo = TServidorSoap::Elemento(envio, "arquivo");
    // "&amp;" is undone last, or text escaped twice would lose both levels at once. The customer's
    // "&" arrives as "&amp;amp;" and becomes "&amp;", still valid XML for xmllint; undone first,
    // an inner "&amp;lt;" would end as a bare "<".
    arquivo.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    TFamiliaSchemaNFSe familia;
    ASSERT_TRUE(FamiliaSchemaNFSe(TnfseProvedor::proEL, familia));
    EXPECT_EQ(NFSeWTeste::XmllintRps(arquivo, pasta.filePath(QStringLiteral("schemas/EL/el-nfse.xsd"))), QString())
        << arquivo.toStdString();

    // The note the batch gave, cancelled by its number.
    nfse.NotasFiscais()[0].NFSe().Numero = QStringLiteral("1");
    bool cancelada = false;
    // Reports the engine's message as a failure instead of letting the exception end the test
    // without it.
    try {
        cancelada = nfse.CancelarNFSe(QStringLiteral("1"), QStringLiteral("1"), s("Serviço não prestado"));
    } catch (const std::exception& e) {
        ADD_FAILURE() << TZvDFe::MensagemDe(e).toStdString();
    }
    EXPECT_TRUE(cancelada);
    EXPECT_EQ(provedor.Cancelados(), QList<QByteArray>{"1"});
}

// Refused at the opening (a wrong password), nothing goes; refused with the session open (an RPS
// sent before), the session is closed all the same.
TEST_F(NFSeSessaoEL, RecusadoOProvedorDizPorQueEASessaoSeFecha)
{
    // Changing the password on the configured engine is enough; the next send uses it, with no
    // need to set the city again.
    nfse.Configuracoes().Geral().SenhaWeb = QStringLiteral("errada");
    AdicionaRps("123");
    const QString recusa = Envia("1");
    EXPECT_TRUE(recusa.contains(s("Prestador ou senha"))) << recusa.toStdString();
    // With the opening refused there is neither a batch nor a closing, as no session exists.
    EXPECT_EQ(Operacoes(), QStringLiteral("autenticarContribuinte"));
    EXPECT_TRUE(provedor.Aceitos().isEmpty());
    EXPECT_EQ(provedor.SessoesAbertas(), 0);

    nfse.Configuracoes().Geral().SenhaWeb = QStringLiteral("segredo");
    ASSERT_EQ(Envia("1"), QString());
    // The list still holds RPS 123, which batch 1 delivered, so batch 2 is refused for repeating
    // it. The totals then read one batch accepted, two sessions opened and none left open.
    const QString erro = Envia("2");
    EXPECT_TRUE(erro.contains(s("informado"))) << erro.toStdString();
    EXPECT_EQ(provedor.Aceitos().size(), 1);
    EXPECT_EQ(provedor.SessoesAbertas(), 2);
    EXPECT_EQ(provedor.SessoesEmCurso(), 0);
}

// A session opened without its hash can carry no batch: the send stops there, saying so.
TEST_F(NFSeSessaoEL, SessaoSemIdentificacaoNaoLevaOLote)
{
    // Status 200 and a well-formed envelope leave the empty return element as the one thing wrong,
    // so the refusal must come from the engine looking at the hash.
    provedor.Servidor().Responde("/el-nfse/services/RpsServiceService",
                                 TServidorSoap::Resposta{200,
                                                         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                                         "<S:Body><ns2:autenticarContribuinteResponse xmlns:ns2=\"http://des.el.com.br\">"
                                                         "<return></return></ns2:autenticarContribuinteResponse></S:Body></S:Envelope>",
                                                         "text/xml; charset=utf-8"});
    AdicionaRps("123");
    const QString erro = Envia("1");
    EXPECT_TRUE(erro.contains(s("sem devolver a sua identificação"))) << erro.toStdString();
    // No closing either, since there is no hash to close with.
    EXPECT_EQ(Operacoes(), QStringLiteral("autenticarContribuinte"));
}

} // namespace
