// The Acessor Público family: MD5 of the password, the envelope with its payload escaped once as
// the text of Webxml (each value escaped once inside it), the time of the first send, every
// service line, the service place; the send of an RPS to "EM" and a refusal back to "PR" against a
// loopback HTTPS service that asks no client certificate.
#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/AcessorFrm.h"
#include "fiscal/nfse/AcessorNFSe.h"
#include "fiscal/nfse/AcessorPrep.h"
#include "context/SenhaInt.h"
#include "support/FixturaNFe.h"
#include "support/SenhasTeste.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/RelogioDoProcesso.h"
#include "support/ServidorSoap.h"

#include <QMenu>
#include <QXmlStreamReader>

namespace {

// The text of the first element of that name, as an XML reader reads it.
QString textoDe(const QByteArray& xml, const QString& nome)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == nome)
            return r.readElementText();
    return {};
}

QByteArray respostaAcessor(const QByteArray& conteudo)
{
    QByteArray e = conteudo;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><Nfse.ExecuteResponse xmlns=\"nfse\"><Xmlretorno>"
           + e + "</Xmlretorno></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class Acessor : public TFixturaIpm {
protected:
    Acessor() : TFixturaIpm(false)
    {
        Instalacao::GravaConfig(s("NFSe/Acessor/Endereco"), s("https://127.0.0.1:%1").arg(servidor.Porta()));
        Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    }
    int novo(TPrepNFSeAcessor& p)
    {
        p.iCodOs = kOrdemIpm;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 1000;
        p.Abre(-1);
        EXPECT_TRUE(p.Salva());
        return p.CodRps();
    }
    TServidorSoap servidor{{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false}};
};

} // namespace

TEST(AcessorFiguras, Digestos)
{
    using FamiliaAcessor::CalculaHashTexto;
    EXPECT_EQ(CalculaHashTexto(QString(), false), s("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(CalculaHashTexto(s("abc"), false), s("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(CalculaHashTexto(s("abc"), true), s("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

// Each value escaped once inside the payload, the payload once as Webxml's text: read back, the
// payload is an XML document whose name holds the characters bare; line breaks removed, no blank.
TEST(AcessorFiguras, EnvelopeEscapadoUmaVez)
{
    const QString payload = s("<NFSE><NOMERAZAO>") + s("A&amp;B &lt;&quot;X&quot;&gt;") + s("</NOMERAZAO><OBS>UM\r\nDOIS ção</OBS></NFSE>");
    const QByteArray env = FamiliaAcessor::Envelope(s("1"), s("11222333000181"), QString(), payload);
    EXPECT_EQ(XmlBemFormado(env), QString());
    EXPECT_TRUE(env.endsWith("</soapenv:Envelope>\r\n"));
    EXPECT_EQ(textoDe(env, s("nfse:Senha")), s("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(textoDe(env, s("nfse:Operacao")), s("1"));
    const QString webxml = textoDe(env, s("nfse:Webxml"));
    EXPECT_EQ(XmlBemFormado(webxml.toUtf8()), QString()) << webxml.toStdString();
    EXPECT_EQ(textoDe(webxml.toUtf8(), s("NOMERAZAO")), s("A&B <\"X\">"));
    EXPECT_EQ(textoDe(webxml.toUtf8(), s("OBS")), s("UMDOIS cao"));
}

// The payload of a row: the first send's time, comma numbers, no outside place for "D", all the
// services of the order.
TEST_F(Acessor, PayloadDoRps)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TPrepNFSeAcessor p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_DAT_EMI = '2026-12-30', CM_HOR_EMI = '14:05:09', CM_NUM_RPS = '3', CM_NUM_LOTE = '3', "
                "CM_NUM_SEQUENCIA = '3', CM_VAL_ISS = 12.5 WHERE CM_COD_RPS_ACESSOR = ?"),
              {k});
    TFrmNFseAcessorPublico c(*banco.dm, caixas, &banco.msg);
    const QString x = c.PayloadEnvio(k);
    EXPECT_EQ(XmlBemFormado(x.toUtf8()), QString()) << x.toStdString();
    for (const char* t : {"<MESCOMP>12</MESCOMP><ANOCOMP>2026</ANOCOMP><INSCRICAO> 777</INSCRICAO><VERSAO>2.00</VERSAO>",
                          "<DATAEMISSAO>30/12/2026</DATAEMISSAO><HORAEMISSAO>14:05:09</HORAEMISSAO><LOCAL>D</LOCAL><SITUACAO>1</SITUACAO>",
                          "<ALIQUOTAAPLICADA>2,5</ALIQUOTAAPLICADA>", "<IMPOSTO>12,5</IMPOSTO>", "<ATIVIDADE>4520001</ATIVIDADE>",
                          "<NOMERAZAO>OFICINA A&amp;B &quot;X&quot;</NOMERAZAO>", "<PIS>6,5</PIS>"})
        EXPECT_TRUE(x.contains(s(t))) << t << "\n" << x.toStdString();
    EXPECT_FALSE(x.contains(s("UFFORA")));
    EXPECT_EQ(x.count(s("<SERVICO>")), 3);
    EXPECT_TRUE(x.contains(s("<VALORUNIT>150</VALORUNIT><QUANTIDADE>2</QUANTIDADE>"))) << x.toStdString();
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_SV_PREST_MUN = 'F', CM_SV_FORA_UF = 'SP', CM_SV_FORA_COD_MUN = '3550308' WHERE CM_COD_RPS_ACESSOR = ?"), {k});
    EXPECT_TRUE(c.PayloadEnvio(k).contains(s("<LOCAL>F</LOCAL><UFFORA>SP</UFFORA><MUNICIPIOFORA>3550308</MUNICIPIOFORA><PAISFORA>01058</PAISFORA>")));
}

// "Emitir" to "EM": RPS, lote and sequence one number, the note's data stored, the success read
// from the reply; a refusal gives the RPS back with its numbers and the provider's errors.
TEST_F(Acessor, EnvioAteEmitidoERecusa)
{
    servidor.Responde("/issonline/servlet/anfse",
                      QList<TServidorSoap::Resposta>{{200, respostaAcessor("<RETORNO><ERRO>Aliquota invalida</ERRO></RETORNO>"), "text/xml"},
                                                     {200, respostaAcessor("<RETORNO><PROTOCOLO>P-9</PROTOCOLO><NUMERONOTA>88</NUMERONOTA>"
                                                                           "<CODIGOVERIFICACAO>XYZ</CODIGOVERIFICACAO>"
                                                                           "<LINK>https://acessor.exemplo/nota?n=88&amp;v=XYZ</LINK></RETORNO>"),
                                                      "text/xml"}});
    TPrepNFSeAcessor p(*banco.dm, caixas, &banco.msg);
    QStringList paginas;
    p.MostraPagina = [&](const QString& u) {
        paginas << u;
        return true;
    };
    const int k = novo(p);
    banco.msg.respostas = {true};
    p.Emitir();
    QVariantMap r = Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "PR") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_RPS").toString(), "1");
    EXPECT_EQ(r.value("CM_NUM_LOTE").toString(), "1");
    EXPECT_EQ(r.value("CM_NUM_SEQUENCIA").toString(), "1");
    EXPECT_FALSE(r.value("CM_HOR_EMI").toString().isEmpty());
    EXPECT_TRUE(caixas.Linhas().contains(s("Mensagem de Erro: Aliquota invalida")));
    EXPECT_TRUE(Ditas().contains(s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.")));

    banco.msg.respostas = {true, true};
    p.Emitir();
    r = Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_RPS").toString(), "1");
    EXPECT_EQ(r.value("CM_NUM_NFSE").toInt(), 88);
    EXPECT_EQ(r.value("CM_URL_NFSE").toString(), "https://acessor.exemplo/nota?n=88&v=XYZ");
    EXPECT_EQ(paginas, QStringList{"https://acessor.exemplo/nota?n=88&v=XYZ"});
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdemIpm}).toString(), "88");

    const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].cabecalhos.value("soapaction"), "\"nfseaction/ANFSE.Execute\"");
    EXPECT_EQ(textoDe(pedidos[1].corpo, s("nfse:Senha")), FamiliaAcessor::CalculaHashTexto(s("senha & secreta"), false));
    EXPECT_EQ(textoDe(pedidos[1].corpo, s("nfse:Usuario")), s("11222333000181"));
    EXPECT_EQ(XmlBemFormado(textoDe(pedidos[1].corpo, s("nfse:Webxml")).toUtf8()), QString());

    // Issued: "Emitir" offers the print only.
    banco.msg.respostas = {false};
    p.Emitir();
    EXPECT_EQ(servidor.Pedidos().size(), 2);

    // The list: cancel tells the provider's site, the row stays "EM".
    TFrmCtrNFSeAcessor lista(*banco.dm, nullptr, &caixas);
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_DAT_EMI = CURRENT_DATE"));
    lista.Filtra();
    ASSERT_EQ(lista.CodRpsAtual(), k);
    banco.msg.respostas = {true};
    lista.Cancela();
    EXPECT_EQ(Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k).value("CM_SITU_RPS").toString(), "EM");
    EXPECT_TRUE(Ditas().contains(s("O cancelamento da NFS-e deste provedor é feito no site da prefeitura. A NFS-e continua emitida no sistema.")));

    // Cancelled on the city's site, the note is marked cancelled here, behind the support
    // password, and its order no longer shows its number; the list's menu offers that state alone.
    ASSERT_NE(lista.MenuAdm, nullptr);
    const QList<QAction*> estados = lista.MenuAdm->actions().first()->menu()->actions();
    ASSERT_EQ(estados.size(), 1);
    EXPECT_EQ(estados.first()->text(), s("Cancelado"));
    const QString segredo = SenhasTeste::SenhaTexto("suporte");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    banco.msg.senhasInt = {[segredo](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
    banco.msg.respostas = {true, true};
    lista.Cancela();
    EXPECT_EQ(Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k).value("CM_SITU_RPS").toString(), "CA") << Ditas().join('|').toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT COALESCE(CM_NUM_NF, '') FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdemIpm}).toString().trimmed(), QString());
}

// A sent RPS whose reply did not issue it: the list's consult asks the lote with the consult's own
// user and password; still in process it stays sent, issued it becomes "EM" with its note.
TEST_F(Acessor, ConsultaDoLoteEnviado)
{
    Instalacao::GravaConfig(s("NFSe/Acessor/UsuarioConsulta"), s("99888777000166"));
    Instalacao::GravaSegredo(s("NFSe/Acessor/SenhaConsulta"), s("abc123456"));
    servidor.Responde("/issonline/servlet/anfse",
                      QList<TServidorSoap::Resposta>{{200, respostaAcessor("<RETORNO><PROTOCOLO>P-9</PROTOCOLO></RETORNO>"), "text/xml"},
                                                     {200, respostaAcessor("<RETORNO><NUMERONOTA>91</NUMERONOTA>"
                                                                           "<LINK>https://acessor.exemplo/nota?n=91</LINK></RETORNO>"),
                                                      "text/xml"}});
    TPrepNFSeAcessor p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_SITU_RPS = 'EV', CM_NUM_RPS = '4', CM_NUM_LOTE = '4', CM_NUM_SEQUENCIA = '4', "
                "CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_ACESSOR = ?"),
              {k});
    TFrmCtrNFSeAcessor lista(*banco.dm, nullptr, &caixas);
    lista.Filtra();
    ASSERT_EQ(lista.CodRpsAtual(), k);
    lista.Consulta();
    EXPECT_EQ(Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k).value("CM_SITU_RPS").toString(), "EV");
    EXPECT_TRUE(Ditas().contains(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente.")));
    lista.Consulta();
    const QVariantMap r = Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM");
    EXPECT_EQ(r.value("CM_NUM_NFSE").toInt(), 91);
    const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(textoDe(pedidos[0].corpo, s("nfse:Operacao")), s("3"));
    EXPECT_EQ(textoDe(pedidos[0].corpo, s("nfse:Usuario")), s("99888777000166"));
    EXPECT_EQ(textoDe(pedidos[0].corpo, s("nfse:Senha")), FamiliaAcessor::CalculaHashTexto(s("abc123456"), false));
    EXPECT_TRUE(textoDe(pedidos[0].corpo, s("nfse:Webxml")).contains(s("<LOTE>4</LOTE><SEQUENCIA>4</SEQUENCIA>")));
}

// The loopback city of the stations benchmark in Acessor's mode, against the client: an RPS issued
// once under a note of its own; one left "EV" whose lote the city never got comes back "PR" by the
// consult ("Lote possui erros") and goes at the next press; an RPS sent again is refused.
TEST_F(Acessor, TheLoopbackCityKeepsWhatItGot)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false},
                           TProvedorGinfes::TFamilia::Acessor);
    Instalacao::GravaConfig(s("NFSe/Acessor/Endereco"), s("https://127.0.0.1:%1").arg(cidade.Porta()));
    TPrepNFSeAcessor p(*banco.dm, caixas, &banco.msg);
    p.MostraPagina = [](const QString&) { return true; };
    const int k = novo(p);
    banco.msg.respostas = {true, false};
    p.Emitir();
    QVariantMap r = Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), "1");
    ASSERT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_EQ(cidade.Aceitos().first().rps.first().numero, "1");

    // Numbered and taken for a send that never reached the city.
    TPrepNFSeAcessor q(*banco.dm, caixas, &banco.msg);
    q.MostraPagina = p.MostraPagina;
    const int k2 = novo(q);
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_SITU_RPS = 'EV', CM_NUM_RPS = 2, CM_NUM_LOTE = 2, CM_NUM_SEQUENCIA = 2 "
                "WHERE CM_COD_RPS_ACESSOR = ?"),
              {k2});
    banco.msg.ditas.clear();
    q.Carrega(k2);
    q.Emitir();
    EXPECT_EQ(Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k2).value("CM_SITU_RPS").toString(), "PR");
    EXPECT_TRUE(Ditas().contains(s("Lote possui erros. Corrigir e enviar novamente."))) << Ditas().join('\n').toStdString();
    banco.msg.respostas = {true, false};
    q.Carrega(k2);
    q.Emitir();
    EXPECT_EQ(Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k2).value("CM_SITU_RPS").toString(), "EM");
    EXPECT_EQ(cidade.Aceitos().size(), 2);

    // The first sent again as if new: refused, nothing issued twice.
    banco.Sql(s("UPDATE TAB_RPS_ACESSOR SET CM_SITU_RPS = 'PR' WHERE CM_COD_RPS_ACESSOR = ?"), {k});
    banco.msg.respostas = {true, false};
    p.Carrega(k);
    p.Emitir();
    EXPECT_EQ(cidade.Aceitos().size(), 2);
    EXPECT_EQ(cidade.Recusados().size(), 1);
}

// Another station records the note while this station's RPS is being taken: the reply's late
// protocol (no note in it) leaves the RPS issued.
TEST_F(Acessor, OProtocoloAtrasadoNaoDesfazAEmissaoDeOutraEstacao)
{
    TPrepNFSeAcessor p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    servidor.Responde("/issonline/servlet/anfse", [&](const TServidorSoap::Pedido&) {
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TUnitOfWork u(dm.DBAUTO());
            ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_RPS_ACESSOR SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = 77 WHERE CM_COD_RPS_ACESSOR = ?"), {k});
            u.Confirma();
        });
        EXPECT_EQ(erros.front(), "");
        return TServidorSoap::Resposta{200, respostaAcessor("<RETORNO><PROTOCOLO>P-10</PROTOCOLO></RETORNO>"), "text/xml"};
    });
    banco.msg.respostas = {true};
    p.Emitir();
    const QVariantMap r = Rps("TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_NFSE").toInt(), 77);
}
