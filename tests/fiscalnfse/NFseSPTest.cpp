// The São Paulo city client: the two signature texts as tables of the city's cases, the messages
// (taker elements, tax burden, escaping), the signed requests checked by xmllint against the
// city's schemas, by xmlsec1 (empty reference) and by openssl (the text signatures), and the five
// calls against a loopback city on HTTPS with the client certificate.
#include "fiscal/nfse/NFse_SP.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "support/AssinaturasPostadas.h"
#include "support/Ambiente.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"
#include "support/SchemasPublicados.h"
#include "support/ServidorSoap.h"
#include "FixturaNFSeZv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kIM = QStringLiteral("24680");

TRpsSP rpsAmostra()
{
    TRpsSP r;
    r.sSerie = QStringLiteral("A");
    r.sNumRPS = QStringLiteral("15");
    r.sTipoRPS = QStringLiteral("RPS");
    r.sTipoTribRPS = QStringLiteral("T");
    r.sValorSV = QStringLiteral("100");
    for (QString* v : {&r.sValorDedu, &r.sValorPIS, &r.sValorCOFINS, &r.sValorINSS, &r.sValorIR, &r.sValorCSLL, &r.sValorAproxTrib,
                       &r.sPorcTrib})
        *v = QStringLiteral("0");
    r.sFontTrib = QStringLiteral("IBPT");
    r.sCodSV = QStringLiteral("7099");
    r.sAlqSV = QStringLiteral("0.05");
    r.sDiscrim = QString::fromUtf8("Instalação de software & suporte");
    return r;
}

TRpsSP comTomador(const QString& sDoc)
{
    TRpsSP r = rpsAmostra();
    r.bConsumidor = true;
    r.sCNPJCli = sDoc;
    r.sRazSocCli = QString::fromUtf8("JOÃO DA SILVA");
    r.sEmailCli = QStringLiteral("joao@mail.com");
    r.sTipoEnd = QStringLiteral("R");
    r.sEnd = QStringLiteral("VERGUEIRO");
    r.sNumEnd = QStringLiteral("100");
    r.sBai = QStringLiteral("LIBERDADE");
    r.sCid = QStringLiteral("3550308");
    r.sUF = QStringLiteral("SP");
    r.sCEP = QStringLiteral("01504001");
    return r;
}

} // namespace

TEST(NFseSPTextos, RpsSignatureText)
{
    struct TCaso {
        const char* nome;
        QString serie, numero, iss, valor, dedu, codigo, tomador;
        QString esperado;
    };
    const QString z14(14, QLatin1Char('0'));
    const QString z15(15, QLatin1Char('0'));
    const QString inicio = QStringLiteral("00024680A    00000000001520261230TN");
    const QList<TCaso> casos = {
        {"no taker", s("A"), s("15"), s("false"), s("100"), s("0"), s("7099"), s(""),
         inicio + s("N000000000010000") + z15 + s("07099") + s("3") + z14},
        {"a CPF taker", s("A"), s("15"), s("true"), s("100.50"), s("0"), s("7099"), s("11144477735"),
         inicio + s("S000000000010050") + z15 + s("07099") + s("1") + s("00011144477735")},
        {"a CNPJ taker", s("A"), s("15"), s("FALSE"), s("0"), s("12.5"), s("1"), s("11222333000181"),
         inicio + s("N") + z15 + s("000000000000125") + s("00001") + s("2") + s("11222333000181")},
        {"an empty flag is withheld", s("A"), s("15"), s(""), s("7"), s("0"), s("7099"), s(""),
         inicio + s("S000000000000700") + z15 + s("07099") + s("3") + z14},
    };
    for (const TCaso& c : casos) {
        const QString t = TFrmNFse_SP::TextoAssinaturaRPS(kIM, c.serie, c.numero, s("20261230"), s("T"), s("N"), c.iss, c.valor,
                                                          c.dedu, c.codigo, c.tomador);
        EXPECT_EQ(t.size(), 86) << c.nome;
        EXPECT_EQ(t, c.esperado) << c.nome;
    }
    EXPECT_EQ(TFrmNFse_SP::TextoAssinaturaCancelamento(kIM, s("89")), s("00024680000000000089"));
    EXPECT_EQ(TFrmNFse_SP::RemoveAcentosSP(QString::fromUtf8("ÁàÂãÉêÍóÔõÚüÇç")), s("AaAaEeIoOoUuCc"));
}

TEST(NFseSPTextos, TheLotMessage)
{
    const QString ns = s("http://www.prefeitura.sp.gov.br/nfe");
    const QDate d(2026, 12, 30);
    const auto msg = [&](const TRpsSP& r) { return QString::fromUtf8(TFrmNFse_SP::MensagemEnvioLote(ns, s("11222333000181"), kIM, r, d, d, s("QUJD"))); };

    const QString semTomador = msg(rpsAmostra());
    EXPECT_FALSE(semTomador.contains(s("CPFCNPJTomador")));
    EXPECT_TRUE(semTomador.contains(s("<ValorCargaTributaria>0</ValorCargaTributaria><PercentualCargaTributaria>0</PercentualCargaTributaria>"
                                      "<FonteCargaTributaria>IBPT</FonteCargaTributaria>")));
    // Escaped once, where the value is placed.
    EXPECT_TRUE(semTomador.contains(s("<Discriminacao>") + QString::fromUtf8("Instalação de software &amp; suporte") + s("</Discriminacao>")));
    EXPECT_TRUE(semTomador.contains(s("<dtInicio>2026-12-30</dtInicio><dtFim>2026-12-30</dtFim>")));

    TRpsSP r = comTomador(s("11144477735"));
    r.sValorAproxTrib = s("0.00");
    const QString cpf = msg(r);
    EXPECT_TRUE(cpf.contains(s("<CPFCNPJTomador><CPF>11144477735</CPF></CPFCNPJTomador>")));
    EXPECT_FALSE(cpf.contains(s("InscricaoMunicipalTomador")));
    EXPECT_FALSE(cpf.contains(s("InscricaoEstadualTomador")));
    EXPECT_FALSE(cpf.contains(s("ValorCargaTributaria")));
    EXPECT_TRUE(cpf.contains(s("<ComplementoEndereco></ComplementoEndereco>")));

    r = comTomador(s("11222333000181"));
    r.sIMCli = s("1234");
    const QString cnpj = msg(r);
    EXPECT_TRUE(cnpj.contains(s("<CPFCNPJTomador><CNPJ>11222333000181</CNPJ></CPFCNPJTomador><InscricaoMunicipalTomador>1234"
                                "</InscricaoMunicipalTomador><RazaoSocialTomador>")));

    const QByteArray env = TFrmNFse_SP::Envelope(ns, s("EnvioLoteRPSRequest"), "<a x=\"1\">b &amp; c</a>\r\n");
    EXPECT_TRUE(env.contains("<EnvioLoteRPSRequest xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><VersaoSchema>1</VersaoSchema>"
                             "<MensagemXML>&lt;a x=&quot;1&quot;&gt;b &amp;amp; c&lt;/a&gt;</MensagemXML>"));
}

namespace {

// The city on 127.0.0.1: one path, each operation known by its SOAP action.
class NFseSP : public ::testing::Test {
protected:
    TTesteBanco banco;
    TServidorSoap servidor{{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}};
    TJanelasTeste janelas;
    std::unique_ptr<TFrmNFse_SP> cli;
    QHash<QString, QByteArray> respostas; // by the action's last part
    QTemporaryDir copias;

    void SetUp() override
    {
        const QString cert = QDir(CertificadosNFe::PastaCertificados()).filePath(s("empresa.pfx"));
        QDir().mkpath(QFileInfo(cert).absolutePath());
        QFile f(cert);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PkiFiscal().clienteEmpresaPfx);
        f.close();
        Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
        Instalacao::GravaConfig(s("NFSeSP/Servico"), servidor.Endereco("/ws/lotenfe.asmx"));
        Instalacao::GravaConfig(s("NFSeSP/PastaTeste"), copias.path());
        servidor.Responde("/ws/lotenfe.asmx", [this](const TServidorSoap::Pedido& p) {
            const QByteArray acao = p.cabecalhos.value("soapaction");
            const QString op = QString::fromUtf8(acao).remove(QLatin1Char('"')).section(QLatin1Char('/'), -1);
            if (!respostas.contains(op))
                return TServidorSoap::Resposta{500, "<html>sem resposta</html>", "text/html"};
            return TServidorSoap::Resposta{200, soap(op, respostas.value(op)), "text/xml; charset=utf-8"};
        });
        cli = std::make_unique<TFrmNFse_SP>(*banco.dm, janelas, &banco.msg);
        cli->sCNPJEmpresa = s("11222333000181");
        cli->sIMEmpresa = kIM;
        cli->senhaCertificado = PkiFiscal().senha;
        cli->sThumbPrint = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha).thumb;
        zvnfs::InstalarSchemasNFSe(zvnfs::PastaSchemasNFSeInstalacao());
    }
    static QByteArray soap(const QString& op, const QByteArray& retorno)
    {
        QByteArray e = retorno;
        e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<soap:Body><"
               + op.toUtf8() + "Response xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>" + e + "</RetornoXML></" + op.toUtf8()
               + "Response></soap:Body></soap:Envelope>";
    }
    // The signed message of the last request, as the city reads it out of MensagemXML.
    QByteArray ultimaMensagem()
    {
        const QList<TServidorSoap::Pedido> l = servidor.Pedidos();
        if (l.isEmpty())
            return {};
        QByteArray m = TServidorSoap::Elemento(l.last().corpo, "MensagemXML");
        return m.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    }
    QString grava(const QByteArray& dados, const QString& nome)
    {
        const QString arq = copias.filePath(nome);
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return arq;
    }
};

const QByteArray kLoteAceito =
    "<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>true</Sucesso>"
    "<InformacoesLote><NumeroLote>3321</NumeroLote><InscricaoPrestador>24680</InscricaoPrestador><CPFCNPJRemetente><CNPJ>"
    "11222333000181</CNPJ></CPFCNPJRemetente><DataEnvioLote>2026-12-30T10:00:00</DataEnvioLote><QtdNotasProcessadas>1"
    "</QtdNotasProcessadas><TempoProcessamento>0</TempoProcessamento><ValorTotalServicos>100</ValorTotalServicos>"
    "</InformacoesLote></Cabecalho><Alerta><Codigo>203</Codigo><Descricao>Aviso &amp; nota</Descricao></Alerta>"
    "</RetornoEnvioLoteRPS>";

const QByteArray kTresErros =
    "<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>false</Sucesso>"
    "</Cabecalho><Erro><Codigo>1</Codigo><Descricao>Um</Descricao></Erro><Erro><Codigo>2</Codigo><Descricao>Dois</Descricao>"
    "</Erro><Erro><Codigo>3</Codigo></Erro></RetornoEnvioLoteRPS>";

QByteArray notaConsultada(const char* numero, const char* codigo)
{
    return QByteArray("<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\">"
                      "<Sucesso>true</Sucesso></Cabecalho><NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>24680</InscricaoPrestador>"
                      "<NumeroNFe>")
           + numero + "</NumeroNFe><CodigoVerificacao>" + codigo + "</CodigoVerificacao></ChaveNFe><StatusNFe>N</StatusNFe></NFe></RetornoConsulta>";
}

} // namespace

TEST_F(NFseSP, SendConsultAndCancelAtTheLoopbackCity)
{
    respostas.insert(s("envioLoteRPS"), kLoteAceito);
    ASSERT_TRUE(cli->PedidoEnvioLote(comTomador(s("11222333000181")))) << banco.msg.Textos().join(s("|")).toStdString();
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos.at(0).sTitulo, s("ENVIO DE LOTE - RPS"));
    EXPECT_EQ(janelas.retornos.at(0).paineis,
              (QStringList{s("Informações do Lote "), s("Número do Lote: 3321"), s("Data do Envio: 2026-12-30T10:00:00"),
                           s("Qtde. RPS processados: 1"), s("ALERTA 1"), s("Codigo: 203"), s("Descrição: Aviso & nota")}));
    EXPECT_EQ(janelas.progresso, QStringList{s("ENVIANDO LOTE RPS")});
    const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.at(0).cabecalhos.value("soapaction").replace("\"", ""), QByteArray("http://www.prefeitura.sp.gov.br/nfe/ws/envioLoteRPS"));
    EXPECT_FALSE(pedidos.at(0).clienteCN.isEmpty());
    // The signature over the whole message holds in the bytes the city received.
    EXPECT_EQ(AssinaturasPostadasDizem(pedidos.at(0).corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(pedidos.at(0).corpo), 1);

    // What the city got: valid against its schema, its XML signature over the whole document and
    // the RPS text's signature both verify.
    const QByteArray msg = ultimaMensagem();
    const QString arq = grava(msg, s("lote.xml"));
    QByteArray saida;
    const QString xsd = QDir(SchemasNFSePublicados()).filePath(s("PAULISTANA/PedidoEnvioLoteRPS_v01.xsd"));
    EXPECT_EQ(ExecutaPrograma(s("xmllint"), {s("--noout"), s("--nonet"), s("--schema"), xsd, arq}, &saida), 0) << saida.toStdString();
    EXPECT_TRUE(msg.contains("<Reference URI=\"\">"));
    EXPECT_EQ(ExecutaPrograma(s("xmlsec1"), {s("--verify"), s("--trusted-pem"), PkiFiscal().caPem, arq}, &saida), 0)
        << saida.toStdString();
    EXPECT_TRUE(msg.contains("<Discriminacao>Instalacao de software &amp; suporte</Discriminacao>"));
    const QString texto = TFrmNFse_SP::TextoAssinaturaRPS(kIM, s("A"), s("15"), QDate::currentDate().toString(s("yyyyMMdd")), s("T"),
                                                          s("N"), s("false"), s("100"), s("0"), s("7099"), s("11222333000181"));
    const QByteArray assinatura = QByteArray::fromBase64(TServidorSoap::Elemento(msg, "Assinatura"));
    const QString pfx = grava(PkiFiscal().clienteEmpresaPfx, s("c.pfx"));
    const QString pem = copias.filePath(s("pub.pem"));
    ASSERT_EQ(ExecutaPrograma(s("openssl"), {s("pkcs12"), s("-in"), pfx, s("-nokeys"), s("-clcerts"), s("-passin"),
                                             s("pass:") + QString::fromUtf8(PkiFiscal().senha), s("-out"), copias.filePath(s("c.pem"))},
                              &saida),
              0)
        << saida.toStdString();
    ASSERT_EQ(ExecutaPrograma(s("openssl"), {s("x509"), s("-in"), copias.filePath(s("c.pem")), s("-pubkey"), s("-noout"), s("-out"), pem}, &saida), 0);
    EXPECT_EQ(ExecutaPrograma(s("openssl"), {s("dgst"), s("-sha1"), s("-verify"), pem, s("-signature"), grava(assinatura, s("a.sig")),
                                             grava(texto.toLatin1(), s("a.txt"))},
                              &saida),
              0)
        << saida.toStdString();
    // The copies for inspection, in the folder set for them.
    EXPECT_TRUE(QFile::exists(copias.filePath(s("PEDIDOENVIOLOTE.XML"))));

    // The consult: number and code back; a number alone is not an issued note.
    janelas.retornos.clear();
    respostas.insert(s("consultaNFe"), notaConsultada("89", "ABCD1234"));
    ASSERT_TRUE(cli->ConsultaNFE(s("A"), s("15")));
    EXPECT_EQ(cli->sRetornoNFSE, s("NUMNFSE:89;CODVERIF:ABCD1234;"));
    EXPECT_EQ(janelas.retornos.at(0).paineis.at(1), s("Buscando por RPS de série A com número: 15"));
    const QString c = grava(ultimaMensagem(), s("consulta.xml"));
    EXPECT_EQ(ExecutaPrograma(s("xmllint"), {s("--noout"), s("--nonet"), s("--schema"),
                                             QDir(SchemasNFSePublicados()).filePath(s("PAULISTANA/PedidoConsultaNFe_v01.xsd")), c},
                              &saida),
              0)
        << saida.toStdString();
    respostas.insert(s("consultaNFe"), notaConsultada("90", ""));
    EXPECT_FALSE(cli->ConsultaNFE(s("A"), s("16")));
    EXPECT_EQ(cli->sRetornoNFSE, s("NUMNFSE:89;CODVERIF:ABCD1234;"));

    // The cancel, its text signature under the schema's type.
    janelas.retornos.clear();
    respostas.insert(s("cancelamentoNFe"),
                     "<RetornoCancelamentoNFe xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" xmlns=\"\">"
                     "<Sucesso>true</Sucesso></Cabecalho></RetornoCancelamentoNFe>");
    ASSERT_TRUE(cli->CancelaNFE(s("89"), s("ABCD1234")));
    EXPECT_EQ(janelas.retornos.at(0).paineis, (QStringList{s("Número da NFS-e: 89"), s("Resultado: Cancelada com sucesso")}));
    const QByteArray canc = ultimaMensagem();
    EXPECT_EQ(AssinaturasPostadasDizem(servidor.Pedidos().last().corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(servidor.Pedidos().last().corpo), 1);
    EXPECT_EQ(ExecutaPrograma(s("xmllint"), {s("--noout"), s("--nonet"), s("--schema"),
                                             QDir(SchemasNFSePublicados()).filePath(s("PAULISTANA/PedidoCancelamentoNFe_v01.xsd")),
                                             grava(canc, s("canc.xml"))},
                              &saida),
              0)
        << saida.toStdString();
    EXPECT_EQ(ExecutaPrograma(s("openssl"), {s("dgst"), s("-sha1"), s("-verify"), pem, s("-signature"),
                                             grava(QByteArray::fromBase64(TServidorSoap::Elemento(canc, "AssinaturaCancelamento")), s("c.sig")),
                                             grava("00024680000000000089", s("c.txt"))},
                              &saida),
              0)
        << saida.toStdString();
}

TEST_F(NFseSP, RefusalsSendNothing)
{
    respostas.insert(s("envioLoteRPS"), kLoteAceito);
    // A thumbprint this computer's store does not hold: told, nothing signed or sent.
    const QString certo = cli->sThumbPrint;
    cli->sThumbPrint = s("00112233445566778899AABBCCDDEEFF00112233");
    EXPECT_FALSE(cli->PedidoEnvioLote(rpsAmostra()));
    ASSERT_EQ(banco.msg.ditas.size(), 1);
    EXPECT_TRUE(banco.msg.ditas.at(0).texto.contains(s("não foi encontrado neste computador"))) << banco.msg.ditas.at(0).texto.toStdString();
    EXPECT_EQ(servidor.Pedidos().size(), 0);

    // A message its schema refuses is not sent, the send as well as the test.
    auto novo = std::make_unique<TFrmNFse_SP>(*banco.dm, janelas, &banco.msg);
    novo->sCNPJEmpresa = s("11222333000181");
    novo->sIMEmpresa = kIM;
    novo->senhaCertificado = PkiFiscal().senha;
    novo->sThumbPrint = certo;
    TRpsSP r = rpsAmostra();
    r.sTipoRPS = s("XPTO");
    banco.msg.ditas.clear();
    EXPECT_FALSE(novo->PedidoEnvioLote(r));
    EXPECT_FALSE(novo->TesteEnvioLote(r));
    EXPECT_EQ(servidor.Pedidos().size(), 0);
    ASSERT_EQ(banco.msg.ditas.size(), 2);
    EXPECT_TRUE(banco.msg.ditas.at(0).texto.startsWith(s("A mensagem não confere com o schema")));

    // Three errors: one box, numbered; the send also tells it failed, the test does not.
    respostas.insert(s("envioLoteRPS"), kTresErros);
    respostas.insert(s("testeenvio"), kTresErros);
    banco.msg.ditas.clear();
    EXPECT_FALSE(novo->PedidoEnvioLote(rpsAmostra()));
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos.at(0).paineis,
              (QStringList{s("ERRO NA CONSULTA"), s("ERRO 1"), s("Codigo: 1"), s("Descrição: Um"), s("ERRO 2"), s("Codigo: 2"),
                           s("Descrição: Dois"), s("ERRO 3"), s("Codigo: 3"), s("Descrição: ")}));
    EXPECT_EQ(banco.msg.Textos(), QStringList{s("Não foi possível fazer o ENVIO DE LOTE.")});
    banco.msg.ditas.clear();
    EXPECT_FALSE(novo->TesteEnvioLote(rpsAmostra()));
    EXPECT_EQ(janelas.retornos.at(1).sTitulo, s("TESTE ENVIO DE LOTE - RPS"));
    EXPECT_TRUE(banco.msg.ditas.isEmpty());

    // Success without the lot's information: false, nothing shown.
    respostas.insert(s("envioLoteRPS"), "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso></Cabecalho></RetornoEnvioLoteRPS>");
    janelas.retornos.clear();
    EXPECT_FALSE(novo->PedidoEnvioLote(rpsAmostra()));
    EXPECT_TRUE(janelas.retornos.isEmpty());
}
