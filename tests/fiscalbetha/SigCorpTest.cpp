// The SigCorp family (Londrina and Bauru): the addresses of TAB_SIGCORP_URL, the two variants'
// requests, the taker types, and the send of an RPS to "EM" against a loopback plain-http
// service (Londrina's test host), with the question before the password goes unencrypted.
#include "FixturaBetha.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/SigCorpPrep.h"
#include "support/FixturaNFe.h"
#include "support/ServidorHttp.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// The loopback service on a thread of its own: the client blocks while it talks to it.
struct TServicoSigCorp {
    QThread thread;
    TServidorHttp* servidor = new TServidorHttp;
    explicit TServicoSigCorp(const QByteArray& resposta)
    {
        servidor->Responde("/ws/v1_03/sigiss_ws.php", {200, resposta});
        servidor->moveToThread(&thread);
        thread.start();
    }
    ~TServicoSigCorp()
    {
        para();
        delete servidor;
    }
    void para()
    {
        thread.quit();
        thread.wait();
    }
};

QByteArray retorno(const char* resultado, const char* nota)
{
    return QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<ns1:GerarNotaResponse><RetornoNota xsi:type=\"tns:tcRetornoNota\"><Resultado xsi:type=\"xsd:int\">")
           + resultado + "</Resultado><Nota xsi:type=\"xsd:int\">" + nota
           + "</Nota><LinkImpressao xsi:type=\"xsd:string\">https://iss.exemplo.gov.br/nota?id=5&amp;c=9</LinkImpressao>"
             "<autenticidade xsi:type=\"xsd:string\">ABC-123</autenticidade><StatusNFe>Ativa</StatusNFe></RetornoNota>"
             "<Mensagens xsi:type=\"tns:tcDescricaoErros\"><item><id>10</id><DescricaoProcesso>Emissao</DescricaoProcesso>"
             "<DescricaoErro>Aviso de teste</DescricaoErro></item></Mensagens></ns1:GerarNotaResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QStringList textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

class SigCorp : public ::testing::Test {
protected:
    SigCorp()
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '4113700', CM_CID = 'Londrina', CM_UF = 'PR', CM_INS_MUN = '24680'"));
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA A', CM_NUM_END = '100', "
                    "CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '86000000', CM_UF_CLI = 'PR', CM_COD_MUN = '4113700', CM_PES_SOA = 'J', "
                    "CM_MAIL_SPED = 'sped@exemplo.com.br', CM_RAZ_SOC = 'OFICINA A&B \"X\"' WHERE CM_COD_CLI = ?"),
                  {FixturaNFe::kClienteOrdem});
        FixturaNFe::Ordem(dm, kOrdemBetha);
        FixturaNFe::ServicoOrdem(dm, 101, kOrdemBetha, FixturaNFe::kServicoOrdem, s("ALN"), 1, 1000, 1000);
        FixturaNFe::FechaOrdem(dm, kOrdemBetha, 0);
        banco.Sql(s("INSERT INTO TAB_CFG_NFSE_SIGCORP (CM_COD_CFG_SIGCORP, CM_SENHA, CM_CPF, CM_NUM_RPS_ATU, CM_ALQ_PIS, CM_ALQ_COFINS, "
                    "CM_ALQ_SIMPLES, CM_COD_SV, CM_AMB_ENT) VALUES (1, ?, '11144477735', 0, 0.65, 3, 2, '1401', 'T')"),
                  {Instalacao::Cifra(s("senha-do-site"))});
    }
    QVariantMap rps(int k) { return banco.Linha(s("SELECT * FROM TAB_RPS_SIGCORP WHERE CM_COD_RPS_SIGCORP = ?"), {k}); }
    int novo(TPrepNFSeSigCorp& p)
    {
        p.iCodOs = kOrdemBetha;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 1000;
        p.Abre(-1);
        EXPECT_TRUE(p.Salva());
        return p.CodRps();
    }
    TTesteBanco banco;
    TCaixasTeste caixas;
};

} // namespace

// The twelve rows: the city, the environment and the operation give the row and its action.
TEST_F(SigCorp, EnderecosPorCidadeAmbienteEOperacao)
{
    TFrmNFse_SigCorp c(*banco.dm, caixas, &banco.msg);
    const struct {
        const char* mun;
        bool teste;
        const char* tipo;
        int linha;
        const char* acao;
        const char* esquema;
    } casos[] = {{"4113700", true, "ENVIO", 1, "GerarNota", "http"},
                 {"4113700", false, "CONSULTA", 5, "ConsultarNfseServicoPrestado", "https"},
                 {"3506003", true, "CONSULTA", 8, "ConsultarNfseServicoPrestado", "https"},
                 {"3506003", false, "CANCELAR", 12, "CancelarNota", "https"}};
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/3506003P"), s("bauru.exemplo"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha);
        c.sCodMunIbge = s(k.mun);
        c.bTeste = k.teste;
        const auto e = c.Endereco(s(k.tipo));
        EXPECT_EQ(e.iLinha, k.linha);
        EXPECT_EQ(e.sAcao, s(k.acao));
        EXPECT_TRUE(e.sUrl.startsWith(s(k.esquema) + s("://")));
    }
    EXPECT_EQ(c.Endereco(s("CANCELAR")).sUrl, s("https://bauru.exemplo/bauru/ws/sigiss_ws.php"));
    c.sCodMunIbge = s("4205407");
    EXPECT_EQ(c.Endereco(s("ENVIO")).iLinha, 0);
}

// The two variants' send: values "#0.0" with the comma, zero taxes left out or written empty as
// each variant does, the exemption flag, an invalid e-mail sent empty, every value escaped.
TEST_F(SigCorp, DadosDoEnvioDasDuasVariantes)
{
    TFrmNFse_SigCorp c(*banco.dm, caixas, &banco.msg);
    c.sIMEmpresa = s("24680");
    c.sCNPJEmpresa = s("11222333000181");
    c.sSenha = s("x");
    c.sCPF = s("11144477735");
    TRpsSigCorp r;
    r.dValNF = 1234.56;
    r.dValBase = 1234.56;
    r.sSituacao = s("is");
    r.sEmailCli = s("sem-arroba");
    r.sRazSocCli = s("JOÃO <&> FILHOS");
    c.sCodMunIbge = s("4113700");
    const QString l = c.DadosEnvio(r, 5, 3, 2027);
    for (const char* t : {"<valor>1234,6</valor>", "<aliquota></aliquota>", "<retencao_iss/>", "<incentivo_fiscal>1</incentivo_fiscal>",
                          "<tomador_email/>", "<tomador_razao>JOAO &lt;&amp;&gt; FILHOS</tomador_razao>", "<cpf>11144477735</cpf>",
                          "<rps_num/>"})
        EXPECT_TRUE(l.contains(s(t))) << t;
    EXPECT_FALSE(l.contains(s("<ir>")));
    EXPECT_FALSE(l.contains(s("<pis>")));
    EXPECT_EQ(ValidaXmllint(l.toUtf8(), {}), QString());
    c.sCodMunIbge = s("3506003");
    r.dPis = 0.04;
    const QString b = c.DadosEnvio(r, 5, 3, 2027);
    for (const char* t : {"<aliquota_simples></aliquota_simples>", "<pis>0,0</pis>", "<outro_municipio></outro_municipio>",
                          "<dia_emissao>5</dia_emissao>", "<mes_emissao>3</mes_emissao>"})
        EXPECT_TRUE(b.contains(s(t))) << t;
    EXPECT_FALSE(b.contains(s("<cpf>")));
    EXPECT_FALSE(b.contains(s("incentivo_fiscal")));
    EXPECT_FALSE(b.contains(s("<retencao_iss")));
}

TEST(SigCorpTomador, TiposPelaPessoaEOMunicipio)
{
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("J"), s("3550308"), s("4113700")), s("4"));
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("J"), s("4113700"), s("4113700")), s("3"));
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("F"), s("3550308"), s("4113700")), s("2"));
}

// Londrina's test host: the question before the password goes in clear; on Yes the note comes
// back at once and the row is "EM" with its number, code and link; an issued RPS is not sent
// again. On No nothing is sent.
TEST_F(SigCorp, EmitirEmLondrinaAteEmitida)
{
    TServicoSigCorp servico(retorno("1", "5"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    EXPECT_DOUBLE_EQ(rps(k).value(s("CM_VAL_PIS")).toDouble(), 6.50);
    EXPECT_DOUBLE_EQ(rps(k).value(s("CM_VAL_COFINS")).toDouble(), 30.00);
    EXPECT_EQ(rps(k).value(s("CM_TIP_TOM")).toString(), s("3"));
    banco.msg.respostas = {true, false}; // emit, then no to the password in clear
    prep.Emitir();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("PR"));
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, true, false}; // emit, the password in clear, no print
    prep.Emitir();
    servico.para();
    const QVariantMap r = rps(k);
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("EM")) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_HASH_NFSE")).toString(), s("ABC-123"));
    EXPECT_EQ(r.value(s("CM_URL_NFSE")).toString(), s("https://iss.exemplo.gov.br/nota?id=5&c=9"));
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), s("1"));
    ASSERT_EQ(servico.servidor->pedidos.size(), 1);
    const QByteArray pedido = servico.servidor->pedidos.first().corpo;
    EXPECT_TRUE(pedido.contains("<senha>senha-do-site</senha>"));
    EXPECT_TRUE(pedido.contains("<tomador_razao>OFICINA AB &quot;X&quot;</tomador_razao>"));
    EXPECT_TRUE(pedido.contains("<tomador_email>sped@exemplo.com.br</tomador_email>"));
    EXPECT_EQ(servico.servidor->pedidos.first().cabecalhos.value("soapaction"), "GerarNota");
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.last().paineis.first(), s("Descrição:Aviso de teste"));
    EXPECT_EQ(caixas.retornos.last().paineis.last(), s("NFS-e: EMITIDA"));
    EXPECT_EQ(ValidaXmllint(pedido, {}), QString());
    banco.msg.ditas.clear();
    prep.Emitir();
    EXPECT_EQ(servico.servidor->pedidos.size(), 1);
}

// A success whose number does not read still stores the note (a retry would issue a second one).
TEST_F(SigCorp, NumeroQueNaoConverteGuardaANota)
{
    TServicoSigCorp servico(retorno("1", "X9"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.msg.respostas = {true, true, false};
    prep.Emitir();
    servico.para();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EM"));
    EXPECT_TRUE(rps(k).value(s("CM_NUM_NFSE")).isNull());
    EXPECT_EQ(rps(k).value(s("CM_HASH_NFSE")).toString(), s("ABC-123"));
    EXPECT_TRUE(textos(banco.msg).join(s("|")).contains(s("não pôde ser lido")));
}
