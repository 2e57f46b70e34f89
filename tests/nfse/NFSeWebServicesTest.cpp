// The NFS-e web-service operations against a loopback provider that demands the client
// certificate: a note of a Ginfes city (Fortaleza, 2304400) through the send, the situation and
// batch consults and the cancellation, with the provider's recorded replies (accepted with a
// protocol, rejected with its message list, "E92" then done, a SOAP fault, a request left
// unanswered), the exchanged files in a folder of the test's own.
#include "NFSeWTeste.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RetCancNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "support/AssinaturasPostadas.h"
#include "support/PkiFiscal.h"
#include "support/RespostasGinfes.h"
#include "support/SchemasPublicados.h"
#include "support/ServidorSoap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <mutex>

using namespace zvnfs;

namespace {

using namespace RespostasGinfes;

constexpr const char* kAbrasf2 = "http://www.abrasf.org.br/nfse.xsd";

class NFSeWebServicesGinfes : public ::testing::Test {
protected:
    NFSeWebServicesGinfes()
        : servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
    {
        servidor.Responde(kCaminho, [this](const TServidorSoap::Pedido& p) { return responde(p); });
        preparaProvedor();
        Configura(nfse);
    }

    // The provider file of the city with its addresses on the loopback server (a city of a
    // provider the city list does not serve gets a list of its own); extra changes a copy of it
    // (the password template of the tests of secrets).
    void preparaProvedor(const std::function<void(QString&)>& extra = {})
    {
        QFile origem(QStringLiteral(":/nfse/") + m_provedor + QStringLiteral(".ini"));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        QString ini = QString::fromLatin1(origem.readAll());
        const QString endereco = servidor.Endereco(kCaminho);
        ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS=)[^\r\n]*")), QStringLiteral("\\1") + endereco);
        if (extra)
            extra(ini);
        QDir().mkpath(pasta.filePath(QStringLiteral("ini")));
        QFile destino(pasta.filePath(QStringLiteral("ini/") + m_provedor + QStringLiteral(".ini")));
        ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
        destino.write(ini.toLatin1());
        if (!m_cidades.isEmpty()) {
            QFile cidades(pasta.filePath(QStringLiteral("ini/Cidades.ini")));
            ASSERT_TRUE(cidades.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cidades.write(m_cidades);
        }
    }

    // Another provider for the tests that follow: its file, and the city list entry that names it.
    void UsaProvedor(const QString& provedor, int cidade, const QByteArray& cidades)
    {
        m_provedor = provedor;
        m_cidade = cidade;
        m_cidades = cidades;
        preparaProvedor();
    }

    void Configura(TZvNFSe& e)
    {
        TConfiguracoesNFSe& c = e.Configuracoes();
        const TPkiFiscal& pki = PkiFiscal();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetDadosPFX(pki.clienteEmpresaPfx);
        c.Certificados().SetSenha(pki.senha);
        e.SSL().ArquivoCertificadosConfiaveis = pki.caPem;
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("docs")));
        const QString schemas = pasta.filePath(QStringLiteral("schemas"));
        ASSERT_TRUE(InstalarSchemasNFSe(schemas));
        c.Arquivos().SetPathSchemas(schemas);
        c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
        c.WebServices().SetTimeOut(1500);
        c.Geral().PathIniProvedor = pasta.filePath(QStringLiteral("ini"));
        c.Geral().Emitente.CNPJ = QStringLiteral("11222333000181");
        c.Geral().Emitente.InscMun = QStringLiteral("24680");
        c.Geral().Emitente.RazSocial = s("Oficina & Filhos Ltda");
        if (!m_cidades.isEmpty())
            c.Geral().PathIniCidades = pasta.filePath(QStringLiteral("ini"));
        c.Geral().SetCodigoMunicipio(m_cidade);
        e.OnGerarLog = [this](const QString& l, bool&) { log << l; };
        e.WebServices().ConsSitLoteRPS().Esperar = [this](int ms) { pausas << ms; };
    }

    NotaFiscal& AdicionaNota()
    {
        NotaFiscal& n = nfse.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        return n;
    }

    // Replies queued per operation, served in turn (the last answers every later request).
    void Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas)
    {
        std::lock_guard<std::mutex> t(m_trava);
        m_filas[operacao] = respostas;
    }

    QList<QByteArray> Operacoes()
    {
        std::lock_guard<std::mutex> t(m_trava);
        return m_operacoes;
    }

    QList<TServidorSoap::Pedido> PedidosDe(const QByteArray& operacao) const
    {
        QList<TServidorSoap::Pedido> r;
        for (const TServidorSoap::Pedido& p : servidor.Pedidos())
            if (OperacaoDe(p.corpo) == operacao)
                r << p;
        return r;
    }

    // Every file under the folder, as paths below it.
    QStringList Arquivos() const
    {
        QStringList r;
        QDirIterator it(pasta.filePath(QStringLiteral("docs")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        r.sort();
        return r;
    }

    static QString Erro(const std::function<void()>& chamada)
    {
        try {
            chamada();
        } catch (const std::exception& e) {
            return TZvDFe::MensagemDe(e);
        }
        return QStringLiteral("(sem erro)");
    }

    TServidorSoap servidor;
    QTemporaryDir pasta;
    TZvNFSe nfse;
    QStringList log;
    QList<int> pausas;

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> t(m_trava);
        const QByteArray op = OperacaoDe(p.corpo);
        m_operacoes << op;
        QList<TServidorSoap::Resposta>& fila = m_filas[op];
        if (fila.isEmpty())
            return {500, "<html><body>Sem resposta gravada para " + op + "</body></html>", "text/html"};
        return fila.size() > 1 ? fila.takeFirst() : fila.first();
    }

    QString m_provedor = QStringLiteral("ISSFortaleza");
    int m_cidade = 2304400;
    QByteArray m_cidades; // empty: the shipped city list
    std::mutex m_trava;
    QHash<QByteArray, QList<TServidorSoap::Resposta>> m_filas;
    QList<QByteArray> m_operacoes;
};

} // namespace

// The whole road of a note: sent and accepted with a protocol, the situation asked until the
// batch is done ("E92" then 4), the batch's notes merged into the list; every request the engine
// wrote passes the family's schema.
TEST_F(NFSeWebServicesGinfes, EnviaConsultaSituacaoELote)
{
    nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = true;
    Fila("RecepcionarLoteRpsV3", {Ginfes("RecepcionarLoteRpsV3", EnvioAceito())});
    Fila("ConsultarSituacaoLoteRpsV3",
         {Ginfes("ConsultarSituacaoLoteRpsV3", Situacao("2", Mensagem("E92", "Lote ainda em processamento.", ""))),
          Ginfes("ConsultarSituacaoLoteRpsV3", Situacao("4"))});
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida()))});
    AdicionaNota();

    ASSERT_EQ(Erro([&] { EXPECT_TRUE(nfse.Enviar(QStringLiteral("1"))); }), QStringLiteral("(sem erro)"))
        << log.join('\n').toStdString() << "\n" << nfse.NotasFiscais().XMLLoteOriginal().toStdString();

    EXPECT_EQ(Operacoes(), (QList<QByteArray>{"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3",
                                              "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3"}));
    EXPECT_EQ(pausas, QList<int>{1000});
    const TNFSe& n = nfse.NotasFiscais()[0].NFSe();
    EXPECT_TRUE(nfse.NotasFiscais()[0].Confirmada);
    EXPECT_EQ(n.Protocolo, QStringLiteral("2026000123"));
    EXPECT_EQ(n.Numero, QStringLiteral("89"));
    EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("ABC123"));
    EXPECT_EQ(n.Situacao, QStringLiteral("4"));
    // The note is kept as the provider wrote it: its escaped "&" stays escaped.
    EXPECT_TRUE(nfse.NotasFiscais()[0].XMLNFSe().contains("Oficina &amp; Filhos"))
        << nfse.NotasFiscais()[0].XMLNFSe().toStdString();

    // Each request as sent passes its schema, and its signature holds by xmlsec1 against the test
    // CA: the batch's own (picked by its path, the RPS inside carry theirs) and each consult's.
    const QString pastaGinfes = pasta.filePath(QStringLiteral("schemas/GINFES_V03/"));
    const QString ginfes = QStringLiteral("http://www.ginfes.com.br/");
    const struct {
        const char* op;
        const char* schema;
        const char* assinado; // the signed element, in the request's namespace
    } pedidos[] = {{"RecepcionarLoteRpsV3", "servico_enviar_lote_rps_envio_v03.xsd", "LoteRps"},
                   {"ConsultarSituacaoLoteRpsV3", "servico_consultar_situacao_lote_rps_envio_v03.xsd",
                    "ConsultarSituacaoLoteRpsEnvio"},
                   {"ConsultarLoteRpsV3", "servico_consultar_lote_rps_envio_v03.xsd", "ConsultarLoteRpsEnvio"}};
    for (const auto& p : pedidos) {
        const QList<TServidorSoap::Pedido> ps = PedidosDe(p.op);
        ASSERT_FALSE(ps.isEmpty()) << p.op;
        const QByteArray dados = DadosDe(ps.first().corpo);
        EXPECT_EQ(NFSeWTeste::XmllintRps(dados, pastaGinfes + QLatin1String(p.schema)), QString())
            << p.op << "\n" << dados.toStdString();
        EXPECT_EQ(NFSeWTeste::XmlsecVerifica(dados, QLatin1String(p.assinado),
                                             ginfes + QString::fromLatin1(p.schema).chopped(4) + QStringLiteral(".xsd"),
                                             QStringLiteral("/*/*[local-name()='Signature']")),
                  QString())
            << p.op << "\n" << dados.toStdString();
        EXPECT_EQ(ps.first().cabecalhos.value("content-type").left(8), QByteArray("text/xml")) << p.op;
        // Every signature holds in the bytes the provider received (the lote's and its RPS's).
        EXPECT_EQ(AssinaturasPostadasDizem(ps.first().corpo), QString()) << p.op;
        EXPECT_EQ(AssinaturasPostadas(ps.first().corpo), qstrcmp(p.op, "RecepcionarLoteRpsV3") == 0 ? 2 : 1) << p.op;
    }
    // The RPS inside the batch verify too (xmlsec1 takes the first).
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(DadosDe(PedidosDe("RecepcionarLoteRpsV3").first().corpo), QStringLiteral("InfRps"),
                                         ginfes + QStringLiteral("tipos_v03.xsd")).toStdString(),
              "") << DadosDe(PedidosDe("RecepcionarLoteRpsV3").first().corpo).toStdString();
    EXPECT_TRUE(DadosDe(PedidosDe("ConsultarSituacaoLoteRpsV3").first().corpo).contains("<ns3:Protocolo>2026000123</ns3:Protocolo>"));
    // Nothing asked for the exchanged files: none was saved.
    for (const QString& a : Arquivos())
        EXPECT_FALSE(a.contains(QStringLiteral("env-lot")) || a.contains(QStringLiteral("-soap"))) << a.toStdString();
}

// The provider's refusals reach the caller in its own words, naming nothing that was not said.
TEST_F(NFSeWebServicesGinfes, RecusasDoProvedor)
{
    struct TCaso {
        const char* nome;
        TServidorSoap::Resposta resposta;
        const char* erro;
    };
    TServidorSoap::Resposta falha;
    falha.corpo = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><S:Fault>"
                  "<faultcode>S:Server</faultcode><faultstring>Servico indisponivel</faultstring></S:Fault></S:Body></S:Envelope>";
    falha.tipo = "text/xml";
    TServidorSoap::Resposta html;
    html.corpo = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    html.tipo = "text/html";
    const TCaso casos[] = {
        {"lista de mensagens", Ginfes("RecepcionarLoteRpsV3", EnvioRejeitado()), "Arquivo em desacordo com o XML Schema."},
        {"falha SOAP", falha, "Servico indisponivel"},
        {"página HTML", html, "GINFES"},
        {"resposta vazia", Ginfes("RecepcionarLoteRpsV3", ""), "GINFES"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfse.NotasFiscais().Clear();
        AdicionaNota();
        Fila("RecepcionarLoteRpsV3", {c.resposta});
        const QString erro = Erro([&] { nfse.Enviar(QStringLiteral("1")); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro), Qt::CaseInsensitive)) << erro.toStdString();
        EXPECT_FALSE(nfse.NotasFiscais()[0].Confirmada);
        EXPECT_TRUE(nfse.NotasFiscais()[0].NFSe().Protocolo.isEmpty());
    }
}

// A SOAP fault to the situation consult is an error of the batch, not a batch still in process.
TEST_F(NFSeWebServicesGinfes, SituacaoComFalhaSoap)
{
    TServidorSoap::Resposta falha;
    falha.corpo = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><S:Fault>"
                  "<faultcode>S:Server</faultcode><faultstring>Protocolo inexistente</faultstring></S:Fault></S:Body></S:Envelope>";
    falha.tipo = "text/xml";
    Fila("ConsultarSituacaoLoteRpsV3", {falha});
    AdicionaNota();
    const QString erro = Erro([&] { nfse.ConsultarSituacao(QStringLiteral("2026000123"), QStringLiteral("1")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Protocolo inexistente"))) << erro.toStdString();
    EXPECT_EQ(nfse.WebServices().ConsSitLoteRPS().Situacao(), QStringLiteral("Erro"));
    EXPECT_EQ(servidor.Atendidos(kCaminho), 1);
}

// Three retries of a batch the provider keeps processing: four calls, three pauses of at least
// a second each; still in process at the end is a failure.
TEST_F(NFSeWebServicesGinfes, SituacaoRepeteAteAsTentativas)
{
    nfse.Configuracoes().WebServices().SetTentativas(3);
    nfse.Configuracoes().WebServices().SetIntervaloTentativas(500);
    Fila("ConsultarSituacaoLoteRpsV3", {Ginfes("ConsultarSituacaoLoteRpsV3", Situacao("2"))});
    AdicionaNota();
    Erro([&] { nfse.ConsultarSituacao(QStringLiteral("2026000123"), QStringLiteral("1")); });
    EXPECT_EQ(servidor.Atendidos(kCaminho), 4);
    EXPECT_EQ(pausas, (QList<int>{1000, 1000, 1000}));
    EXPECT_EQ(nfse.WebServices().ConsSitLoteRPS().Situacao(), QStringLiteral("2"));
    EXPECT_EQ(nfse.Status(), TStatusZvNFSe::stNFSeIdle);
}

// A send that got no reply is never sent again as new before its RPS was consulted: found
// issued, it is taken as issued and nothing is sent; not found, it goes.
TEST_F(NFSeWebServicesGinfes, SemRespostaConsultaAntesDeReenviar)
{
    struct TCaso {
        const char* nome;
        QByteArray consulta;
        QList<QByteArray> operacoes;
        bool confirmada;
    };
    const TCaso casos[] = {
        {"já emitida", RpsConsultada(NotaEmitida()), {"RecepcionarLoteRpsV3", "ConsultarNfsePorRpsV3"}, true},
        {"não recebida",
         RpsConsultada("<ns3:ListaMensagemRetorno>" + Mensagem("E10", "RPS nao encontrado.", "") + "</ns3:ListaMensagemRetorno>"),
         {"RecepcionarLoteRpsV3", "ConsultarNfsePorRpsV3", "RecepcionarLoteRpsV3"},
         false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZvNFSe outra;
        Configura(outra);
        outra.Configuracoes().WebServices().SetTimeOut(1000);
        // The held reply is given up after a second, as the connection's time.
        outra.Configuracoes().WebServices().SetTempoResposta(1000);
        std::swap(outra.OnGerarLog, nfse.OnGerarLog);
        TServidorSoap::Resposta parada;
        parada.segura = true;
        const int antes = Operacoes().size();
        Fila("RecepcionarLoteRpsV3", {parada, Ginfes("RecepcionarLoteRpsV3", EnvioAceito())});
        Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", c.consulta)});
        NotaFiscal& n = outra.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);

        const QString erro = Erro([&] { outra.Enviar(QStringLiteral("1")); });
        EXPECT_TRUE(erro.contains(s("não respondeu"))) << erro.toStdString();
        EXPECT_EQ(outra.WebServices().RpsSemResposta.size(), 1);

        EXPECT_EQ(Erro([&] { EXPECT_TRUE(outra.Enviar(QStringLiteral("2"))); }), QStringLiteral("(sem erro)"));
        EXPECT_EQ(Operacoes().mid(antes), c.operacoes);
        EXPECT_EQ(outra.NotasFiscais()[0].Confirmada, c.confirmada);
        EXPECT_TRUE(outra.WebServices().RpsSemResposta.isEmpty());
    }
}

// The city accepted the cancellation: it stands, with its date, even when the consult after it
// fails; the consult's failure is told apart.
TEST_F(NFSeWebServicesGinfes, CancelamentoAceitoFicaMesmoSemConsulta)
{
    Fila("CancelarNfse", {Ginfes("CancelarNfse", CancelamentoAceito())});
    NotaFiscal& n = AdicionaNota();
    n.NFSe().Numero = QStringLiteral("89");
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(nfse.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado"))); }),
              QStringLiteral("(sem erro)"));
    EXPECT_EQ(Operacoes(), (QList<QByteArray>{"CancelarNfse", "ConsultarNfsePorRpsV3"}));
    EXPECT_EQ(nfse.NotasFiscais()[0].NFSe().Cancelada, TnfseSimNao::snSim);
    EXPECT_GT(nfse.WebServices().CancNFSe().DataHora, 0);
    EXPECT_FALSE(nfse.WebServices().MsgConsultaAposCancelamento().isEmpty());
    const QByteArray dados = DadosDe(PedidosDe("CancelarNfse").first().corpo);
    EXPECT_TRUE(dados.contains("<NumeroNfse>89</NumeroNfse>")) << dados.toStdString();
    EXPECT_EQ(AssinaturasPostadasDizem(PedidosDe("CancelarNfse").first().corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(PedidosDe("CancelarNfse").first().corpo), 1);
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(dados, QStringLiteral("CancelarNfseEnvio"),
                                         QStringLiteral("http://www.ginfes.com.br/servico_cancelar_nfse_envio")).toStdString(),
              "");
}

// Saving the exchanged files is asked for explicitly; the files are the owner's alone and hold
// no password, which the request itself carries escaped as XML text.
TEST_F(NFSeWebServicesGinfes, ArquivosTrocadosSemSegredos)
{
    preparaProvedor([](QString& ini) {
        ini.replace(QRegularExpression(QStringLiteral("\\[DadosSenha\\](\r?\n)Texto1=")),
                    QStringLiteral("[DadosSenha]\\1Texto1=<Senha>%Senha%</Senha>"));
        ini.replace(QStringLiteral("Texto7=</ns1:RecepcionarLoteRpsV3>"), QStringLiteral("Texto7=%SenhaMsg%</ns1:RecepcionarLoteRpsV3>"));
    });
    TZvNFSe e;
    Configura(e);
    const QString senha = QStringLiteral("s3nh@&<x");
    e.Configuracoes().Geral().SenhaWeb = senha;
    e.Configuracoes().WebServices().Salvar = true;
    Fila("RecepcionarLoteRpsV3", {Ginfes("RecepcionarLoteRpsV3", EnvioAceito("../../2026;123"))});
    NotaFiscal& n = e.NotasFiscais().Add();
    NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
    ASSERT_EQ(Erro([&] { e.Enviar(QStringLiteral("1")); }), QStringLiteral("(sem erro)"));

    const QByteArray enviado = servidor.Pedidos().last().corpo;
    EXPECT_TRUE(enviado.contains("<Senha>s3nh@&amp;&lt;x</Senha>")) << enviado.toStdString();
    const QStringList arquivos = Arquivos();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("docs/1-env-lot-soap.xml"))) << arquivos.join(' ').toStdString();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("docs/1-rec-soap.xml"))) << arquivos.join(' ').toStdString();
    for (const QString& a : arquivos) {
        QFile f(pasta.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_FALSE(conteudo.contains("s3nh@")) << a.toStdString();
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                     | QFileDevice::WriteOther),
                  QFileDevice::Permissions()) << a.toStdString();
    }
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("s3nh@"))) << l.toStdString();
}

// Values of a reply never make a path: a protocol and a note number holding "../" name files made
// of their letters and digits, inside their folders. The issued note is saved as it came, even
// where it holds a text that is also a secret of the settings; the exchanged reply masks it.
TEST_F(NFSeWebServicesGinfes, ValoresDaRespostaNaoViramCaminho)
{
    nfse.Configuracoes().WebServices().Salvar = true;
    nfse.Configuracoes().Geral().SenhaWeb = QStringLiteral("ABC123");
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida("../../89", "A1")))});
    AdicionaNota();
    ASSERT_EQ(Erro([&] { nfse.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("../../x/2026")); }),
              QStringLiteral("(sem erro)"));
    const QString nome = nfse.NotasFiscais()[0].NomeArq();
    EXPECT_TRUE(nome.startsWith(QDir(pasta.path()).absolutePath() + QStringLiteral("/docs/"))) << nome.toStdString();
    EXPECT_FALSE(nome.contains(QStringLiteral(".."))) << nome.toStdString();
    QFile nota(nome);
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_TRUE(nota.readAll().contains("<ns4:CodigoVerificacao>ABC123</ns4:CodigoVerificacao>"));
    QFile troca(pasta.filePath(QStringLiteral("docs/x2026-lista-nfse-soap.xml")));
    ASSERT_TRUE(troca.open(QIODevice::ReadOnly));
    const QByteArray resposta = troca.readAll();
    EXPECT_FALSE(resposta.contains("ABC123"));
    EXPECT_TRUE(resposta.contains("********"));
    const QStringList arquivos = Arquivos();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("docs/x2026-con-lot-soap.xml"))) << arquivos.join(' ').toStdString();
    QDirIterator fora(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (fora.hasNext()) {
        const QString f = QDir(pasta.path()).relativeFilePath(fora.next());
        EXPECT_TRUE(f.startsWith(QStringLiteral("docs/")) || f.startsWith(QStringLiteral("schemas/"))
                    || f.startsWith(QStringLiteral("ini/")))
            << f.toStdString();
    }
}

// The notes a batch consult lists stay each a note of its own: those without an RPS (issued on
// the city's site) beside the one of the RPS sent, and two RPS sent, whether the reply gives each
// note its own Id or, as Belo Horizonte does, the same Id="nfse" to every one.
TEST_F(NFSeWebServicesGinfes, NotasSemRpsFicamSeparadas)
{
    const struct {
        const char* nome;
        QStringList rpsEnviadas;
        QByteArray notas;
        QStringList esperadas; // number / RPS of each note of the list after the consult
    } casos[] = {
        {"Ids distintos", {QStringLiteral("123")},
         NotaEmitida("89", "A1", "123") + NotaEmitida("90", "", "").replace("nfse89", "nfse90")
             + NotaEmitida("91", "", "").replace("nfse89", "nfse91"),
         {QStringLiteral("89/123"), QStringLiteral("90/"), QStringLiteral("91/")}},
        {"o mesmo Id em todas", {QStringLiteral("123")},
         NotaEmitida("89", "A1", "123").replace("nfse89", "nfse") + NotaEmitida("90", "", "").replace("nfse89", "nfse")
             + NotaEmitida("91", "", "").replace("nfse89", "nfse"),
         {QStringLiteral("89/123"), QStringLiteral("90/"), QStringLiteral("91/")}},
        {"duas RPS, o mesmo Id", {QStringLiteral("123"), QStringLiteral("124")},
         NotaEmitida("89", "A1", "123").replace("nfse89", "nfse") + NotaEmitida("90", "A1", "124").replace("nfse89", "nfse"),
         {QStringLiteral("89/123"), QStringLiteral("90/124")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfse.NotasFiscais().Clear();
        for (const QString& rps : c.rpsEnviadas)
            AdicionaNota().NFSe().IdentificacaoRps.Numero = rps;
        Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(c.notas))});
        ASSERT_EQ(Erro([&] { nfse.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("2026000123")); }),
                  QStringLiteral("(sem erro)"));
        QStringList numeros;
        for (int i = 0; i < nfse.NotasFiscais().Count(); ++i)
            numeros << nfse.NotasFiscais()[i].NFSe().Numero + QLatin1Char('/') + nfse.NotasFiscais()[i].NFSe().IdentificacaoRps.Numero;
        EXPECT_EQ(numeros, c.esperadas);
    }
}

// A reply whose list is empty and whose messages are none: the provider found nothing, and the
// error says so instead of being empty, in the batch consult and the consult by RPS alike.
TEST_F(NFSeWebServicesGinfes, ListaVaziaDizQueNadaFoiEncontrado)
{
    const QString nada = QString::fromUtf8("O provedor não encontrou nenhuma NFS-e para essa consulta.");
    AdicionaNota().NFSe().IdentificacaoRps.Numero = QStringLiteral("123");
    Fila("ConsultarLoteRpsV3",
         {Ginfes("ConsultarLoteRpsV3", LoteConsultado({}).replace("</ns3:ListaNfse>", "</ns3:ListaNfse><ns3:ListaMensagemRetorno/>"))});
    EXPECT_EQ(Erro([&] { nfse.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("2026000123")); }).trimmed(), nada);
    Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", RpsConsultada("<ns3:ListaNfse/><ns3:ListaMensagemRetorno/>"))});
    EXPECT_EQ(Erro([&] { nfse.ConsultarNFSeporRps(QStringLiteral("123"), QStringLiteral("A1"), QStringLiteral("1")); }).trimmed(),
              nada);
}

// A server whose certificate no trusted authority issued gets no request.
TEST_F(NFSeWebServicesGinfes, CertificadoDoServidorVerificado)
{
    TServidorSoap estranho({PkiFiscal().servidorEstranhoPem, PkiFiscal().servidorEstranhoChave, PkiFiscal().caPem});
    estranho.Responde(kCaminho, Ginfes("RecepcionarLoteRpsV3", EnvioAceito()));
    preparaProvedor([&](QString& ini) { ini.replace(servidor.Endereco(kCaminho), estranho.Endereco(kCaminho)); });
    TZvNFSe e;
    Configura(e);
    NotaFiscal& n = e.NotasFiscais().Add();
    NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
    EXPECT_NE(Erro([&] { e.Enviar(QStringLiteral("1")); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(estranho.Atendidos(kCaminho), 0);
    EXPECT_TRUE(e.WebServices().RpsSemResposta.isEmpty());
}

// A synchronous send is an issue only when the reply brought the note: a protocol with the
// provider's messages and no note is a failure in the provider's words, the RPS not confirmed.
TEST_F(NFSeWebServicesGinfes, SincronoSoComNotaLida)
{
    UsaProvedor(QStringLiteral("GovDigital"), 3170206, "[3170206]\r\nNome=Uberlandia\r\nUF=MG\r\nProvedor=GovDigital\r\n");
    const QByteArray cabeca = "<EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>7</NumeroLote>"
                              "<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>777</Protocolo>";
    const QByteArray nota =
        "<ListaNfse><CompNfse><Nfse versao=\"2.00\"><InfNfse Id=\"n501\"><Numero>501</Numero>"
        "<CodigoVerificacao>XYZ</CodigoVerificacao><DataEmissao>2026-12-30T10:00:00</DataEmissao>"
        "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>123</Numero>"
        "<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-14</DataEmissao><Status>1</Status></Rps>"
        "<Competencia>2026-12-14</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
        "</InfNfse></Nfse></CompNfse></ListaNfse>";
    const QByteArray recusa = "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
                              "<Mensagem>RPS ja informado.</Mensagem><Correcao>Confira o numero.</Correcao>"
                              "</MensagemRetorno></ListaMensagemRetorno>";
    const struct {
        const char* nome;
        QByteArray conteudo;
        bool emitida;
        const char* erro;
    } casos[] = {
        {"nota devolvida", cabeca + nota + "</EnviarLoteRpsSincronoResposta>", true, "(sem erro)"},
        {"protocolo sem nota", cabeca + recusa + "</EnviarLoteRpsSincronoResposta>", false, "RPS ja informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TZvNFSe e;
        Configura(e);
        Fila("RecepcionarLoteRpsSincronoRequest", {Abrasf2("RecepcionarLoteRpsSincronoResponse", c.conteudo)});
        NotaFiscal& n = e.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        const QString erro = Erro([&] { EXPECT_EQ(e.EnviarSincrono(QStringLiteral("7")), c.emitida); });
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
        ASSERT_EQ(e.NotasFiscais().Count(), 1);
        EXPECT_EQ(e.NotasFiscais()[0].Confirmada, c.emitida);
        EXPECT_EQ(e.NotasFiscais()[0].NFSe().Numero, c.emitida ? QStringLiteral("501") : QString());
        EXPECT_EQ(e.NotasFiscais()[0].XMLNFSe().isEmpty(), !c.emitida);
    }
    const QList<TServidorSoap::Pedido> ps = PedidosDe("RecepcionarLoteRpsSincronoRequest");
    ASSERT_FALSE(ps.isEmpty());
    EXPECT_EQ(NFSeWTeste::XmllintRps(DadosDe(ps.first().corpo), pasta.filePath(QStringLiteral("schemas/GOVDIGITAL/nfse.xsd"))),
              QString())
        << DadosDe(ps.first().corpo).toStdString();
    // The batch's signature and the RPS's inside it hold by xmlsec1, and where they travel.
    EXPECT_EQ(AssinaturasPostadasDizem(ps.first().corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(ps.first().corpo), 2);
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(DadosDe(ps.first().corpo), QStringLiteral("LoteRps"), QString::fromLatin1(kAbrasf2),
                                         QStringLiteral("/*/*[local-name()='Signature']")).toStdString(),
              "");
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(DadosDe(ps.first().corpo), QStringLiteral("InfDeclaracaoPrestacaoServico"),
                                         QString::fromLatin1(kAbrasf2)).toStdString(),
              "") << DadosDe(ps.first().corpo).toStdString();
}

// The immediate generation of one note: the request passes its schema, the note the reply brings
// is confirmed; a second RPS is over the provider's limit before anything goes.
TEST_F(NFSeWebServicesGinfes, GeraUmaNota)
{
    UsaProvedor(QStringLiteral("GovDigital"), 3170206, "[3170206]\r\nNome=Uberlandia\r\nUF=MG\r\nProvedor=GovDigital\r\n");
    TZvNFSe e;
    Configura(e);
    QByteArray resposta = "<GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse><Nfse versao=\"2.00\">"
                          "<InfNfse Id=\"n502\"><Numero>502</Numero><CodigoVerificacao>QWE</CodigoVerificacao>"
                          "<DataEmissao>2026-12-30T10:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
                          "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>123</Numero><Serie>A1</Serie>"
                          "<Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-14</DataEmissao><Status>1</Status></Rps>"
                          "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
                          "</ListaNfse></GerarNfseResposta>";
    Fila("GerarNfseRequest", {Abrasf2("GerarNfseResponse", resposta)});
    for (int i = 0; i < 2; ++i)
        NFSeWTeste::PreencheNota(e.NotasFiscais().Add().NFSe(), NFSeWTeste::TVariante::Base);
    EXPECT_EQ(Erro([&] { e.Gerar(123, 1); }),
              s("ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"));
    EXPECT_EQ(servidor.Atendidos(kCaminho), 0);

    e.NotasFiscais().Clear();
    NFSeWTeste::PreencheNota(e.NotasFiscais().Add().NFSe(), NFSeWTeste::TVariante::Base);
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.Gerar(123, 1)); }), QStringLiteral("(sem erro)"));
    ASSERT_EQ(e.NotasFiscais().Count(), 1);
    EXPECT_TRUE(e.NotasFiscais()[0].Confirmada);
    EXPECT_EQ(e.NotasFiscais()[0].NFSe().Numero, QStringLiteral("502"));
    const QList<TServidorSoap::Pedido> ps = PedidosDe("GerarNfseRequest");
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(NFSeWTeste::XmllintRps(DadosDe(ps.first().corpo), pasta.filePath(QStringLiteral("schemas/GOVDIGITAL/nfse.xsd"))),
              QString())
        << DadosDe(ps.first().corpo).toStdString();
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(DadosDe(ps.first().corpo), QStringLiteral("InfDeclaracaoPrestacaoServico"),
                                         QString::fromLatin1(kAbrasf2)).toStdString(),
              "");
}

// A substitution: the signed cancellation request with the new RPS, against the schema; the
// provider's messages make it a failure in its words.
TEST_F(NFSeWebServicesGinfes, SubstituiNota)
{
    UsaProvedor(QStringLiteral("GovDigital"), 3170206, "[3170206]\r\nNome=Uberlandia\r\nUF=MG\r\nProvedor=GovDigital\r\n");
    const struct {
        const char* nome;
        QByteArray conteudo;
        const char* erro;
    } casos[] = {
        {"aceita", "<SubstituirNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><RetSubstituicao/></SubstituirNfseResposta>",
         "(sem erro)"},
        {"recusada",
         "<SubstituirNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno><MensagemRetorno>"
         "<Codigo>E79</Codigo><Mensagem>NFS-e ja cancelada.</Mensagem><Correcao></Correcao></MensagemRetorno>"
         "</ListaMensagemRetorno></SubstituirNfseResposta>",
         "NFS-e ja cancelada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TZvNFSe e;
        Configura(e);
        Fila("SubstituirNfseRequest", {Abrasf2("SubstituirNfseResponse", c.conteudo)});
        NFSeWTeste::PreencheNota(e.NotasFiscais().Add().NFSe(), NFSeWTeste::TVariante::Base);
        const QString erro = Erro([&] { e.SubstituirNFSe(QStringLiteral("1"), QStringLiteral("501"), s("Valor errado")); });
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
    const QList<TServidorSoap::Pedido> ps = PedidosDe("SubstituirNfseRequest");
    ASSERT_FALSE(ps.isEmpty());
    const QByteArray dados = DadosDe(ps.first().corpo);
    EXPECT_TRUE(dados.contains("<Numero>501</Numero>")) << dados.toStdString();
    EXPECT_EQ(AssinaturasPostadasDizem(ps.first().corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(ps.first().corpo), 2);
    EXPECT_EQ(NFSeWTeste::XmllintRps(dados, pasta.filePath(QStringLiteral("schemas/GOVDIGITAL/nfse.xsd"))), QString())
        << dados.toStdString();
    // The cancellation's signature and the new RPS's both hold inside the request.
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(dados, QStringLiteral("InfPedidoCancelamento"), QString::fromLatin1(kAbrasf2)).toStdString(),
              "");
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(dados, QStringLiteral("InfDeclaracaoPrestacaoServico"), QString::fromLatin1(kAbrasf2),
                                         QStringLiteral("//*[local-name()='Rps']/*[local-name()='Signature']"))
                  .toStdString(),
              "")
        << dados.toStdString();
}

// An ABRASF v2 cancellation: signed inside its Pedido, as the schema wants it, and judged by the
// date the reply gives.
TEST_F(NFSeWebServicesGinfes, CancelaAbrasfAssinadoNoPedido)
{
    UsaProvedor(QStringLiteral("GovDigital"), 3170206, "[3170206]\r\nNome=Uberlandia\r\nUF=MG\r\nProvedor=GovDigital\r\n");
    TZvNFSe e;
    Configura(e);
    QByteArray conteudo = "<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><RetCancelamento><NfseCancelamento>"
                          "<Confirmacao Id=\"c1\"><DataHora>2026-12-30T11:00:00</DataHora></Confirmacao></NfseCancelamento>"
                          "</RetCancelamento></CancelarNfseResposta>";
    Fila("CancelarNfseRequest", {Abrasf2("CancelarNfseResponse", conteudo)});
    NotaFiscal& n = e.NotasFiscais().Add();
    NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
    n.NFSe().Numero = QStringLiteral("501");
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("501"))); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(e.NotasFiscais()[0].NFSe().Cancelada, TnfseSimNao::snSim);
    const QList<TServidorSoap::Pedido> ps = PedidosDe("CancelarNfseRequest");
    ASSERT_EQ(ps.size(), 1);
    const QByteArray dados = DadosDe(ps.first().corpo);
    EXPECT_TRUE(dados.contains("</Signature></Pedido></CancelarNfseEnvio>")) << dados.toStdString();
    EXPECT_EQ(NFSeWTeste::XmllintRps(dados, pasta.filePath(QStringLiteral("schemas/GOVDIGITAL/nfse.xsd"))), QString())
        << dados.toStdString();
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(dados, QStringLiteral("InfPedidoCancelamento"), QString::fromLatin1(kAbrasf2)).toStdString(), "");
}

namespace {

// Where the signatures of a message stand against what they sign: each must follow right after
// the element it signs (its previous sibling), its reference "#" + that element's own id, never
// empty, under the attribute `atributo`. Empty when every one does; else what is wrong.
QString AssinaturasAoLadoDoAssinado(const QByteArray& xml, const QString& atributo)
{
    const QString kDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
    struct TElemento { QString nome, id; };
    QList<TElemento> abertos;        // the elements open, outermost first
    QList<TElemento> anteriores{{}}; // per open level, the last child element that ended there
    QStringList erros;
    int nivelAssinatura = -1;        // the level of the Signature being read
    TElemento assinado;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (nivelAssinatura < 0 && r.name() == QLatin1String("Signature") && r.namespaceUri() == kDSig) {
                nivelAssinatura = static_cast<int>(abertos.size());
                assinado = anteriores.last();
            } else if (nivelAssinatura >= 0 && r.name() == QLatin1String("Reference")) {
                const QString uri = r.attributes().value(QStringLiteral("URI")).toString();
                if (assinado.nome.isEmpty())
                    erros << QStringLiteral("assinatura (%1) sem elemento antes dela").arg(uri);
                else if (assinado.id.isEmpty())
                    erros << QStringLiteral("assinatura (%1) depois de %2, que não tem %3").arg(uri, assinado.nome, atributo);
                else if (uri != QLatin1Char('#') + assinado.id)
                    erros << QStringLiteral("assinatura depois de %1 (%2=\"%3\") referencia \"%4\"")
                                 .arg(assinado.nome, atributo, assinado.id, uri);
            }
            abertos << TElemento{r.name().toString(), r.attributes().value(atributo).toString()};
            anteriores << TElemento{};
        } else if (r.isEndElement()) {
            const TElemento fechado = abertos.takeLast();
            anteriores.removeLast();
            anteriores.last() = fechado;
            if (nivelAssinatura == abertos.size())
                nivelAssinatura = -1;
        }
    }
    if (r.hasError())
        erros << r.errorString();
    return erros.join(QLatin1Char('\n'));
}

// A Pública reply: the document, in Pública's namespace, inside the operation's response.
TServidorSoap::Resposta RespostaPublica(const QByteArray& operacao, const QByteArray& resposta, const QByteArray& conteudo)
{
    return Ginfes(operacao, "<" + resposta + " xmlns=\"http://www.publica.inf.br\">" + conteudo + "</" + resposta + ">");
}

} // namespace

// Pública (Itajaí, 4208203): every request as the provider received it passes Pública's published
// schema, carries no empty id, and each of its signatures stands right after the element it
// signs, referencing that element's lowercase id, where the schema places both: the batch's
// LoteRps (the batch's number) and its RPS's InfRps, each consult's Prestador (the batch's number,
// the RPS's, the note's in the consult of a range of numbers), the cancellation's
// InfPedidoCancelamento, the generated note's InfRps. Each one verifies where it travels, with the
// program's verifier and xmlsec1.
TEST_F(NFSeWebServicesGinfes, PublicaAssinaCadaElementoPeloSeuId)
{
    UsaProvedor(QStringLiteral("Publica"), 4208203, {});
    // Its city's own addresses too (the provider file names them by the city's code).
    preparaProvedor([&](QString& ini) {
        ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS_\\d+=)[^\r\n]*")),
                    QStringLiteral("\\1") + servidor.Endereco(kCaminho));
    });
    TZvNFSe e;
    Configura(e);
    const QByteArray mensagem = "<ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo>"
                                "<Mensagem>Nao encontrado.</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
    Fila("RecepcionarLoteRps", {RespostaPublica("RecepcionarLoteRps", "EnviarLoteRpsResposta",
                                                "<NumeroLote>1</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                                "</DataRecebimento><Protocolo>2026000123</Protocolo>")});
    Fila("ConsultarSituacaoLoteRps", {RespostaPublica("ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta",
                                                      "<NumeroLote>1</NumeroLote><Situacao>4</Situacao>")});
    Fila("ConsultarLoteRps", {RespostaPublica("ConsultarLoteRps", "ConsultarLoteRpsResposta", mensagem)});
    Fila("ConsultarNfsePorRps", {RespostaPublica("ConsultarNfsePorRps", "ConsultarNfseRpsResposta", mensagem)});
    Fila("ConsultarNfse", {RespostaPublica("ConsultarNfse", "ConsultarNfseFaixaResposta", mensagem)});
    Fila("CancelarNfse", {RespostaPublica("CancelarNfse", "CancelarNfseResposta", mensagem)});
    Fila("GerarNfse", {RespostaPublica("GerarNfse", "GerarNfseResposta", mensagem)});

    NFSeWTeste::PreencheNota(e.NotasFiscais().Add().NFSe(), NFSeWTeste::TVariante::Base);
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.Enviar(QStringLiteral("1"))); }), QStringLiteral("(sem erro)"));
    Erro([&] { e.ConsultarSituacao(QStringLiteral("2026000123"), QStringLiteral("1")); });
    Erro([&] { e.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("2026000123")); });
    Erro([&] { e.ConsultarNFSeporRps(QStringLiteral("123"), QStringLiteral("A1"), QStringLiteral("1")); });
    const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0));
    Erro([&] { e.ConsultarNFSe(inicio, inicio.addDays(30), QStringLiteral("89")); });
    e.NotasFiscais()[0].NFSe().Numero = QStringLiteral("89");
    Erro([&] { e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado")); });
    e.NotasFiscais().Clear();
    NFSeWTeste::PreencheNota(e.NotasFiscais().Add().NFSe(), NFSeWTeste::TVariante::Base);
    Erro([&] { e.Gerar(123, 1); });

    const QString schema = SchemaPublicadoComAssinatura(pasta.filePath(QStringLiteral("publicados")),
                                                        QStringLiteral("PUBLICA"), QStringLiteral("schema_nfse_v03.xsd"));
    ASSERT_TRUE(QFile::exists(schema)) << schema.toStdString();
    const struct {
        const char* op;
        int assinaturas;
    } pedidos[] = {{"RecepcionarLoteRps", 2}, {"ConsultarSituacaoLoteRps", 1}, {"ConsultarLoteRps", 1},
                   {"ConsultarNfsePorRps", 1}, {"ConsultarNfse", 1}, {"CancelarNfse", 1}, {"GerarNfse", 1}};
    for (const auto& p : pedidos) {
        SCOPED_TRACE(p.op);
        const QList<TServidorSoap::Pedido> ps = PedidosDe(p.op);
        ASSERT_EQ(ps.size(), 1);
        const QByteArray& corpo = ps.first().corpo;
        const QByteArray dados = DadosDe(corpo);
        EXPECT_EQ(NFSeWTeste::XmllintRps(dados, schema), QString()) << dados.toStdString();
        EXPECT_FALSE(corpo.contains(" id=\"\"") || dados.contains(" id=\"\"") || dados.contains(" Id=\"\""))
            << dados.toStdString();
        EXPECT_EQ(AssinaturasAoLadoDoAssinado(dados, QStringLiteral("id")), QString()) << dados.toStdString();
        EXPECT_EQ(AssinaturasPostadasDizem(corpo, QStringLiteral("id")), QString());
        EXPECT_EQ(AssinaturasPostadas(corpo, QStringLiteral("id")), p.assinaturas);
    }
    // The ids are the batch's number and the RPS's, as the engine builds them for the others.
    EXPECT_TRUE(DadosDe(PedidosDe("RecepcionarLoteRps").first().corpo).contains("<LoteRps id=\"1\""));
    EXPECT_TRUE(DadosDe(PedidosDe("ConsultarSituacaoLoteRps").first().corpo).contains("<Prestador id=\"1\">"));
    EXPECT_TRUE(DadosDe(PedidosDe("ConsultarNfsePorRps").first().corpo).contains("<Prestador id=\"123A1\">"));
    EXPECT_TRUE(DadosDe(PedidosDe("ConsultarNfse").first().corpo).contains("<Prestador id=\"89\">"));
}

// Links a reply gives are kept only as http(s) addresses, encoded; anything else is dropped.
TEST(NFSeLinks, SomenteHttpCodificado)
{
    const struct {
        const char* link;
        const char* esperado;
    } casos[] = {
        {"https://nfse.fortaleza.ce.gov.br/nota?n=89&c=ABC 1", "https://nfse.fortaleza.ce.gov.br/nota?n=89&c=ABC%201"},
        {"http://x.gov.br/a", "http://x.gov.br/a"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"\\\\servidor\\share\\x.exe", ""},
        {"/nota/89", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinkNFSeSeguro(QString::fromUtf8(c.link)), QString::fromUtf8(c.esperado)) << c.link;
}

// The batch request of every shipped provider whose family has a schema, built and signed as
// for a send (GerarLote sends nothing) for one of its cities, against that schema.
TEST(NFSeLoteFamilias, LotePassaNoSchemaDaFamilia)
{
    QTemporaryDir pasta;
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    TIniNFSe cidades;
    ASSERT_TRUE(cidades.CarregarArquivo(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini")));
    QFile f(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    static const QRegularExpression secao(QStringLiteral("^\\[(\\d+)\\]"), QRegularExpression::MultilineOption);
    QSet<QString> vistos;
    QStringList resultados;
    for (auto it = secao.globalMatch(texto); it.hasNext();) {
        const int codigo = it.next().captured(1).toInt();
        TZvNFSe e;
        TConfiguracoesNFSe& c = e.Configuracoes();
        NFSeWTeste::ConfiguraEmpresa(c, pasta.path(), schemas, codigo);
        TFamiliaSchemaNFSe familia;
        if (vistos.contains(c.Geral().xProvedor()) || !FamiliaSchemaNFSe(c.Geral().Provedor(), familia))
            continue;
        vistos.insert(c.Geral().xProvedor());
        if (c.Geral().ConfigEnvelope().Recepcionar.isEmpty())
            continue;
        NFSeWTeste::PreencheNotaDaFamilia(e.NotasFiscais().Add().NFSe(), c.Geral().Provedor());
        QString erro;
        try {
            e.GerarLote(QStringLiteral("1"));
            QByteArray lote = e.NotasFiscais().XMLLoteAssinado().isEmpty() ? e.NotasFiscais().XMLLoteOriginal()
                                                                           : e.NotasFiscais().XMLLoteAssinado();
            // EL's batch goes as escaped text inside its request.
            if (c.Geral().Provedor() == TnfseProvedor::proEL) {
                const qsizetype a = lote.indexOf("<arquivo>") + 9;
                lote = lote.mid(a, lote.indexOf("</arquivo>") - a).replace("&lt;", "<").replace("&gt;", ">");
            }
            erro = NFSeWTeste::XmllintRps(lote,
                                          schemas + QLatin1Char('/') + familia.Pasta + QLatin1Char('/')
                                              + c.Geral().ConfigSchemas().ServicoEnviar);
        } catch (const std::exception& ex) {
            erro = TZvDFe::MensagemDe(ex);
        }
        resultados << c.Geral().xProvedor() + QStringLiteral(": ") + (erro.isEmpty() ? QStringLiteral("ok") : erro.right(400));
    }
    for (const QString& r : resultados)
        EXPECT_TRUE(r.endsWith(QStringLiteral(": ok"))) << r.toStdString();
    EXPECT_GE(resultados.size(), 10) << resultados.join(QLatin1Char('\n')).toStdString();
}

namespace {

// An Infisc reply: the document escaped inside <return> of the operation's response.
TServidorSoap::Resposta Infisc(const QByteArray& operacao, const QByteArray& documento)
{
    QByteArray escapado = documento;
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    TServidorSoap::Resposta r;
    r.tipo = "text/xml; charset=utf-8";
    r.corpo = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:" + operacao
              + "Response xmlns:ns2=\"http://ws.pc.gif.com.br/\"><return>" + escapado + "</return></ns2:" + operacao
              + "Response></S:Body></S:Envelope>";
    return r;
}

// The note the provider numbered, as it lists it in a batch (its own NFS-e, version by the city).
QByteArray NotaInfisc(const char* versao, const char* municipio)
{
    return QByteArray("<NFS-e><infNFSe versao=\"") + versao + "\"><Id><cNFS-e>000121846</cNFS-e><natOp>1</natOp><mod>98</mod>"
           "<serie>1</serie><nNFS-e>15</nNFS-e><dEmi>2026-12-14</dEmi><hEmi>10:30</hEmi><tpNF>1</tpNF>"
           "<cMunFG>" + municipio + "</cMunFG><refNF>411226112223330001819800100000000121846</refNF>"
           "<tpEmis>N</tpEmis><anulada>N</anulada></Id><emit><CNPJ>11222333000181</CNPJ>"
           "<xNome>Oficina e Filhos Ltda</xNome><IM>24680</IM></emit><prest><CNPJ>11222333000181</CNPJ>"
           "<xNome>Oficina e Filhos Ltda</xNome><IM>24680</IM></prest><TomS><CPF>11144477735</CPF>"
           "<xNome>Joao da Silva</xNome></TomS><det><nItem>1</nItem><serv><cServ>1</cServ>"
           "<xServ>Troca de oleo</xServ><qTrib>1.00</qTrib><vUnit>1500.000</vUnit><vServ>1500.00</vServ>"
           "<vDesc>0.00</vDesc><vBCISS>1500.00</vBCISS><pISS>5.00</pISS><vISS>75.00</vISS></serv></det>"
           "<total><vServ>1500.00</vServ><vDesc>0.00</vDesc><vtLiq>1500.00</vtLiq><ISS><vBCISS>1500.00</vBCISS>"
           "<vISS>75.00</vISS></ISS></total></infNFSe></NFS-e>";
}

struct TCasoInfisc {
    const char* provedor;
    int cidade;
    TnfseProvedor p;
    const char* versao;
    const char* schema;
};

class NFSeWebServicesInfisc : public NFSeWebServicesGinfes, public ::testing::WithParamInterface<TCasoInfisc> {};

} // namespace

// The Infisc road in both versions, each in its city of the shipped list (Caxias do Sul sends
// 1.00, Sapucaia do Sul 1.1): the batch accepted with its number, its criticism asked and the note
// done, the batch's notes read, as the order's consults ask them; every request as sent passes the schema its city's
// version has, and the batch's signature holds.
TEST_P(NFSeWebServicesInfisc, AteANotaDoLote)
{
    const TCasoInfisc& c = GetParam();
    TZvNFSe e;
    UsaProvedor(QString::fromLatin1(c.provedor), c.cidade, {});
    Configura(e);
    ASSERT_EQ(e.Configuracoes().Geral().Provedor(), c.p);
    const QByteArray cidade = QByteArray::number(c.cidade);
    Fila("enviarLoteNotas", {Infisc("enviarLoteNotas", "<confirmaLote><cLote>20261214001</cLote><sit>100</sit>"
                                                       "<dhRecbto>2026-12-14 10:31:00</dhRecbto></confirmaLote>")});
    Fila("obterCriticaLote", {Infisc("obterCriticaLote", "<resultadoLote><cLote>20261214001</cLote><NFSe>"
                                                         "<chvAcessoNFSe>411226112223330001819800100000000121846</chvAcessoNFSe>"
                                                         "<sit>100</sit></NFSe></resultadoLote>")});
    Fila("obterNotaFiscal",
         {Infisc("obterNotaFiscal", "<resPedidoLoteNFSe>" + NotaInfisc(c.versao, cidade) + "</resPedidoLoteNFSe>")});
    NotaFiscal& n = e.NotasFiscais().Add();
    NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
    n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("24680");
    TItemServicoCollectionItem& item = n.NFSe().Servico.ItemServico.Add();
    item.Descricao = s("Troca de óleo");
    item.Quantidade = TDecimal4::DeDouble(1);
    item.ValorUnitario = TDecimal4::DeDouble(1500.0);
    NFSeWTeste::PreencheLayoutProprio(n.NFSe(), c.p);

    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.Enviar(QStringLiteral("1"), false)); }), QStringLiteral("(sem erro)"))
        << log.join('\n').toStdString() << "\n" << e.NotasFiscais().XMLLoteOriginal().toStdString();
    EXPECT_EQ(e.WebServices().EnviarLoteRPS().Protocolo, QStringLiteral("20261214001"));
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.ConsultarSituacao(QStringLiteral("20261214001"), QStringLiteral("1"))); }),
              QStringLiteral("(sem erro)"));
    EXPECT_EQ(e.WebServices().ConsSitLoteRPS().Situacao(), QStringLiteral("4"));
    // Infisc has no batch consult: the note is asked by its own number, which the shop gave it.
    EXPECT_EQ(Erro([&] { e.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("20261214001")); }),
              QStringLiteral("A funcionalidade [Consultar Lote] não foi disponibilizada pelo provedor: ") + QLatin1String(c.provedor));
    const QDateTime dia(QDate(2026, 12, 14), QTime(0, 0));
    ASSERT_EQ(Erro([&] {
                  EXPECT_TRUE(e.ConsultarNFSe(dia, dia, QStringLiteral("15"), 1, {}, {}, {}, {}, {}, QStringLiteral("1")));
              }),
              QStringLiteral("(sem erro)"));
    EXPECT_EQ(Operacoes(), (QList<QByteArray>{"enviarLoteNotas", "obterCriticaLote", "obterNotaFiscal"}));

    // Each request as sent passes the schema of its city's version; the batch's signature holds.
    const QString schema = pasta.filePath(QStringLiteral("schemas/GIF/")) + QLatin1String(c.schema);
    const QByteArray lote = DadosDe(PedidosDe("enviarLoteNotas").value(0).corpo);
    EXPECT_TRUE(lote.contains(QByteArray("<infNFSe versao=\"") + c.versao + "\">")) << lote.toStdString();
    EXPECT_EQ(NFSeWTeste::XmllintRps(lote, schema), QString()) << lote.toStdString();
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(lote, QStringLiteral("envioLote"), QString(),
                                         QStringLiteral("/*/*[local-name()='Signature']")),
              QString())
        << lote.toStdString();
    const QByteArray critica = DadosDe(PedidosDe("obterCriticaLote").value(0).corpo);
    EXPECT_TRUE(critica.contains("<cLote>20261214001</cLote>")) << critica.toStdString();
    EXPECT_EQ(NFSeWTeste::XmllintRps(critica, schema), QString()) << critica.toStdString();
    const QByteArray pedido = DadosDe(PedidosDe("obterNotaFiscal").value(0).corpo);
    EXPECT_TRUE(pedido.contains("<notaInicial>15</notaInicial><notaFinal>15</notaFinal>")) << pedido.toStdString();
    EXPECT_EQ(NFSeWTeste::XmllintRps(pedido, schema), QString()) << pedido.toStdString();

    ASSERT_GE(e.NotasFiscais().Count(), 1);
    const NotaFiscal& lida = e.NotasFiscais()[e.NotasFiscais().Count() - 1];
    EXPECT_TRUE(lida.Confirmada);
    EXPECT_EQ(lida.NFSe().Numero, QStringLiteral("15"));
    EXPECT_TRUE(lida.XMLNFSe().contains("<nNFS-e>15</nNFS-e>")) << lida.XMLNFSe().toStdString();

    // The cancellation by the note's key, signed, against the version's schema: 1.1's request with
    // the reason's code, 1.00's annulment request with the reason's text.
    const bool v11 = c.p == TnfseProvedor::proInfiscv11;
    Fila("cancelarNotaFiscal", {Infisc("cancelarNotaFiscal", "<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ>"
                                                             "<chvAcessoNFS-e>411226112223330001819800100000000121846"
                                                             "</chvAcessoNFS-e><dhRecbto>2026-12-15 09:00:00</dhRecbto>"
                                                             "</resCancelaNFSe>")});
    // As the order's cancel does: the stored note alone in the list.
    const QByteArray guardada = lida.XMLNFSe();
    e.NotasFiscais().Clear();
    e.NotasFiscais().LoadFromString(guardada);
    ASSERT_EQ(e.NotasFiscais().Count(), 1) << e.NotasFiscais().MsgLeitura().toStdString() << "\n" << guardada.toStdString();
    ASSERT_EQ(Erro([&] { EXPECT_TRUE(e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("Nota em duplicidade"))); }),
              QStringLiteral("(sem erro)"));
    const QByteArray cancela = DadosDe(PedidosDe("cancelarNotaFiscal").value(0).corpo);
    EXPECT_TRUE(cancela.startsWith(v11 ? "<pedCancelaNFSe " : "<pedAnulaNFSe ")) << cancela.toStdString();
    EXPECT_TRUE(cancela.contains(QByteArray("<chvAcessoNFS-e>411226112223330001819800100000000121846</chvAcessoNFS-e>")
                                 + (v11 ? "<motivo>1</motivo>" : "<motivo>Nota em duplicidade</motivo>")))
        << cancela.toStdString();
    EXPECT_EQ(NFSeWTeste::XmllintRps(cancela, schema), QString()) << cancela.toStdString();
    EXPECT_EQ(NFSeWTeste::XmlsecVerifica(cancela, v11 ? QStringLiteral("pedCancelaNFSe") : QStringLiteral("pedAnulaNFSe"), QString(),
                                         QStringLiteral("/*/*[local-name()='Signature']")),
              QString())
        << cancela.toStdString();
    EXPECT_EQ(e.WebServices().CancNFSe().RetCancNFSe()->InfCanc.Sucesso, QStringLiteral("100"));
}

INSTANTIATE_TEST_SUITE_P(Versoes, NFSeWebServicesInfisc,
                         ::testing::Values(TCasoInfisc{"Infisc", 4305108, TnfseProvedor::proInfisc, "1.00", "NFSe-Infisc-v1.xsd"},
                                           TCasoInfisc{"Infisc-v11", 4320008, TnfseProvedor::proInfiscv11, "1.1",
                                                       "NFSe-Infisc-SapucaiaDoSul_RS_v1.xsd"}),
                         [](const ::testing::TestParamInfo<TCasoInfisc>& i) {
                             return i.param.p == TnfseProvedor::proInfisc ? std::string("V100") : std::string("V11");
                         });
