// The IPM family: the figures (success text, taker kind, document length, the 149 characters of the
// discrimination, the numbers with the comma), the path reader, the documents escaped once and
// well formed, and the road of an RPS through the upload to "EM", a refusal, a consult and a
// cancel against a loopback upload service that keeps the multipart forms it got.
#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/IpmFrm.h"
#include "fiscal/nfse/IpmNFSe.h"
#include "fiscal/nfse/IpmPrep.h"
#include "context/SenhaInt.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/RelogioDoProcesso.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSoap.h"

#include <QSqlQuery>

#include <QUrlQuery>

namespace {

class Ipm : public TFixturaIpm {
protected:
    Ipm() : TFixturaIpm(true)
    {
        Instalacao::GravaConfig(s("NFSe/IPM/Endereco"), servidor.Endereco());
    }
    // "Sim" to the plain-http question, then to each question after it.
    int novo(TPrepNFSeIpm& p)
    {
        p.iCodOs = kOrdemIpm;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 1000;
        p.dTotDesc = 30;
        p.Abre(-1);
        EXPECT_TRUE(p.Salva());
        return p.CodRps();
    }
    QByteArray caminho() const { return "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php"; }
    // "Cancelar NFS-e" of the list on the RPS k, with that reason, the city answering it cancelled.
    void cancelaPelaLista(int k, const QString& sMotivo)
    {
        TFrmCtrNFSeIPM lista(*banco.dm, nullptr, &caixas);
        lista.Ctr.PedeTexto = [sMotivo](const QString&, const QString&, QString& t) {
            t = sMotivo;
            return true;
        };
        lista.Cliente().CarregaConfiguracoes();
        lista.Filtra();
        ASSERT_EQ(lista.CodRpsAtual(), k);
        servidor.Responde(caminho(), {200, RespostasIpm::Sucesso("345", "Cancelada"), "text/html"});
        banco.msg.respostas = {true, true};
        lista.Cancela();
    }
    TServidorHttp servidor;
};

} // namespace

TEST(IpmFiguras, TextosENumeros)
{
    using namespace FamiliaIpm;
    EXPECT_EQ(TipoPessoa(s("111.444.777-35")), s("F"));
    EXPECT_EQ(TipoPessoa(s("45.678.901/0001-75")), s("J"));
    const struct {
        double d;
        const char* t;
    } numeros[] = {{150, "150"}, {12.5, "12,5"}, {2.5, "2,5"}, {0, "0"}, {1234.56, "1234,56"}, {0.1 + 0.2, "0,3"}};
    for (const auto& n : numeros)
        EXPECT_EQ(FamiliasSimplesNFSe::Numero(n.d), s(n.t)) << n.d;
    EXPECT_EQ(Discriminacao({QString(100, QLatin1Char('A')), QString(100, QLatin1Char('B'))}).size(), 149);
    EXPECT_EQ(Discriminacao({s("ALINHAMENTO"), s("BALANCEAMENTO")}), s("ALINHAMENTO, BALANCEAMENTO"));
    EXPECT_EQ(CodigoItemLista(s("1401")), s("14.01"));
    EXPECT_EQ(FamiliasSimplesNFSe::NomeSeguro(s("../12 3\\x")), s("123x"));
    // The observation: two lines, three with the vehicle's exit.
    EXPECT_EQ(Observacao(s("77"), s("GOL"), s("ABC1D23"), {}).count(QLatin1Char('\r')), 1);
    EXPECT_TRUE(Observacao(s("77"), s("GOL"), s("ABC1D23"), QDate(2026, 12, 30)).endsWith(s("\rDATA DE SAÍDA DO VEÍCULO:30/12/2026")));
}

TEST(IpmFiguras, LerCaminho)
{
    using FamiliaIpm::LerCaminhoXMLIPM;
    const QString x = s("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>12</numero_nfse>"
                        "<link_nfse a=\"1\">x</link_nfse><vazio/></retorno>");
    const struct {
        const char* caminho;
        const char* xml;
        const char* valor;
    } casos[] = {{"retorno|codigo", nullptr, "00001 - Sucesso"},
                 {"retorno|numero_nfse", nullptr, "12"},
                 {"retorno|link_nfse", nullptr, ""}, // written with attributes: not found
                 {"retorno|vazio", nullptr, ""},
                 {"retorno|codigo", "<erro><codigo>9</codigo></erro>", ""}, // no retorno: its closing tag is missing
                 {"retorno|codigo", "<retorno><codigo></codigo></retorno>", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(LerCaminhoXMLIPM(s(c.caminho), c.xml ? s(c.xml) : x), s(c.valor)) << c.caminho << " " << (c.xml ? c.xml : "");
}

// The documents: one line, ISO-8859-1, accents replaced, every value escaped once, well formed.
TEST(IpmFiguras, DocumentosBemFormados)
{
    TEmissaoIpm e;
    e.sNumRps = s("7");
    e.sNomeCli = s("JOÃO <&> \"FILHOS\"");
    e.sCpfCnpjCli = s("45678901000175");
    e.dValorSv = 1000;
    e.dAliquota = 2.5;
    e.dDescCond = 10;
    e.dDescIncond = 20.5;
    const QString d = FamiliaIpm::DocumentoEmissao(e, s("2026-12-30"), s("10:11:12"));
    EXPECT_TRUE(d.startsWith(s("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><nfse><rps><nro_recibo_provisorio>7<")));
    EXPECT_FALSE(d.contains(QLatin1Char('\n')));
    for (const char* t : {"<nome_razao_social>JOAO &lt;&amp;&gt; &quot;FILHOS&quot;</nome_razao_social>", "<valor_desconto>30,5</valor_desconto>",
                          "<aliquota_item_lista_servico>2,5</aliquota_item_lista_servico>", "<tipo>J</tipo>", "<valor_total>1000</valor_total>",
                          "<data_emissao_recibo_provisorio>2026-12-30</data_emissao_recibo_provisorio>"})
        EXPECT_TRUE(d.contains(s(t))) << t;
    TCancelamentoIpm c;
    c.sNumNFSe = s("345");
    c.sCpfCnpjCli = s("11144477735");
    c.sMotivo = s("Erro & correção");
    const QString dc = FamiliaIpm::DocumentoCancelamento(c);
    EXPECT_TRUE(dc.contains(s("<nf><numero>345</numero><situacao>C</situacao>")));
    EXPECT_TRUE(dc.contains(s("<tomador><tipo>F</tipo></tomador>")));
    for (const QString& x : {d, dc, FamiliaIpm::DocumentoConsultaCodigo(s("A<1")), FamiliaIpm::DocumentoConsultaNumero(s("1"), s("2"), s("3"))})
        EXPECT_EQ(XmlBemFormado(x.toLatin1()), QString()) << x.toStdString();
}

// The settings keep the password encrypted and read it back; the tax situation 10 fits.
TEST_F(Ipm, SenhaGuardadaCifrada)
{
    const QVariantMap cru = banco.Linha(s("SELECT CM_SENHA, CM_ISS_RET FROM TAB_CFG_NFSE_IPM WHERE CM_COD_CFG_NFSE = 1"));
    EXPECT_TRUE(Instalacao::Cifrado(cru.value("CM_SENHA").toString()));
    EXPECT_EQ(cru.value("CM_ISS_RET").toString(), "10");
    EXPECT_EQ(TCfgNFSeFamilia::Le(*banco.dm, "TAB_CFG_NFSE_IPM").value("CM_SENHA").toString(), s("senha & secreta"));
    // One stored in clear by an older version is still read.
    banco.Sql(s("UPDATE TAB_CFG_NFSE_IPM SET CM_SENHA = 'antiga'"));
    EXPECT_EQ(TCfgNFSeFamilia::Le(*banco.dm, "TAB_CFG_NFSE_IPM").value("CM_SENHA").toString(), s("antiga"));
}

// A new RPS from the order: the values in cents, the discount of the order, the base the services.
TEST_F(Ipm, NovoRpsDaOrdem)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    ASSERT_GT(k, 0);
    const QVariantMap r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "PR");
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_PIS").toDouble(), 6.31); // 0,65 % of what is paid, 970,00
    EXPECT_DOUBLE_EQ(r.value("CM_BC_CALC").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_ISS").toDouble(), 25);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_DES_INCOND").toDouble(), 30);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_LIQ_NFSE").toDouble(), 1000 - 6.31 - 30);
    EXPECT_EQ(r.value("CM_ISS_RET").toString(), "10");
    EXPECT_EQ(r.value("CM_TRIB_MUN_PREST").toString(), "1");
    EXPECT_TRUE(r.value("CM_OBS_RPS").toString().startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ")));
    EXPECT_TRUE(r.value("CM_NUM_RPS").toString().isEmpty());
}

// The description goes without ":" and without gluing the words it parted.
TEST_F(Ipm, DoisPontosDaDescricaoSeparamAsPalavras)
{
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    ASSERT_GT(novo(p), 0);
    p.Altera(s("CM_DISCR_SV"), s("VEICULO: GOL PLACA:ABC1D23\rKM : 5000"));
    EXPECT_EQ(p.ValoresEnvio({}).sDescricao, s("VEICULO GOL PLACA ABC1D23, KM 5000"));
}

// "Emitir": the questions, the number taken, the form of three fields in order, "EM" with the
// note's data, the order's note number, the print page opened; nothing is sent twice.
TEST_F(Ipm, EmissaoAteEmitida)
{
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso(), "text/html; charset=ISO-8859-1"});
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    QStringList paginas;
    p.Cliente().MostraPagina = [&](const QString& u) {
        paginas << u;
        return true;
    };
    const int k = novo(p);
    banco.msg.respostas = {true, true}; // plain http, then "Deseja EMITIR"
    p.Emitir();
    const QVariantMap r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    ASSERT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_RPS").toString(), "1");
    EXPECT_EQ(r.value("CM_NUM_NFSE").toInt(), 345);
    EXPECT_EQ(r.value("CM_COD_VERIF").toString(), "00123ABC");
    EXPECT_EQ(r.value("CM_URL_NFSE").toString(), "https://nfse.exemplo.gov.br/nota?id=345&c=9");
    EXPECT_TRUE(r.value("CM_XML_RET").toString().contains("00001 - Sucesso"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdemIpm}).toString(), "345");
    EXPECT_EQ(paginas, QStringList{"https://nfse.exemplo.gov.br/nota?id=345&c=9"});
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_IPM")).toInt(), 1);

    ASSERT_EQ(servidor.pedidos.size(), 1);
    const TServidorHttp::Pedido& ped = servidor.pedidos[0];
    EXPECT_EQ(ped.caminho.left(ped.caminho.indexOf('?') < 0 ? ped.caminho.size() : ped.caminho.indexOf('?')), caminho());
    EXPECT_EQ(ped.cabecalhos.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(ped.cabecalhos.value("accept"), "text/html, */*");
    const QList<TParteForm> partes = PartesForm(ped);
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0].nome, "login");
    EXPECT_EQ(partes[0].dados, "11222333000181");
    EXPECT_EQ(partes[1].nome, "senha");
    EXPECT_EQ(partes[1].dados, "senha & secreta");
    EXPECT_EQ(partes[2].nome, "f1");
    EXPECT_EQ(partes[2].arquivo, "1-RPS.XML");
    EXPECT_EQ(partes[2].tipo, "plain/text");
    const QByteArray doc = partes[2].dados;
    EXPECT_EQ(XmlBemFormado(doc), QString());
    for (const char* t : {"<nome_razao_social>OFICINA AB &quot;X&quot;</nome_razao_social>", "<tipo>J</tipo>",
                          "<cpfcnpj>45678901000175</cpfcnpj>", "<situacao_tributaria>10</situacao_tributaria>",
                          "<valor_desconto>30</valor_desconto>", "<email>sped@exemplo.com.br</email>",
                          "<cpfcnpj>11222333000181</cpfcnpj>", "<tributa_municipio_prestador>1</tributa_municipio_prestador>"})
        EXPECT_TRUE(doc.contains(t)) << t << "\n" << doc.toStdString();
    // The success box.
    EXPECT_TRUE(caixas.Linhas().contains(s("Situação: NFS-e EMITIDA")));

    // Issued: "Emitir" consults, never sends the RPS again.
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso("345", "Emitida"), "text/html"});
    banco.msg.respostas = {true, false};
    p.Emitir();
    ASSERT_EQ(servidor.pedidos.size(), 2);
    EXPECT_TRUE(PartesForm(servidor.pedidos[1]).value(2).dados.contains("<codigo_autenticidade>00123ABC</codigo_autenticidade>"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "EM");
}

// The note names the place of the service its RPS window shows (here one picked), at its
// emission and at the list's cancel; the provider is the shop's city at both, never the city of a
// taker from elsewhere.
TEST_F(Ipm, LocalDaPrestacaoDoRpsECidadeDoPrestador)
{
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso(), "text/html; charset=ISO-8859-1"});
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    p.Cliente().MostraPagina = [](const QString&) { return true; };
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_COD_MUN = '4205407' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_COD_MUN = '4209102' WHERE CM_COD_RPS_IPM = ?"), {k});
    ASSERT_TRUE(p.Carrega(k));
    banco.msg.respostas = {true, true};
    p.Emitir();
    ASSERT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();

    cancelaPelaLista(k, s("Erro de valor"));
    ASSERT_EQ(servidor.pedidos.size(), 2);
    for (const auto& pedido : servidor.pedidos) {
        const QByteArray doc = PartesForm(pedido).value(2).dados;
        EXPECT_TRUE(doc.contains("<codigo_local_prestacao_servico>4209102</codigo_local_prestacao_servico>")) << doc.toStdString();
        EXPECT_TRUE(doc.contains("<prestador><cpfcnpj>11222333000181</cpfcnpj><cidade>4202404</cidade></prestador>")) << doc.toStdString();
    }
}

// A refusal: the status text shown as it came, the RPS back to "PR" with its number; a document
// of 13 digits stops before anything is numbered or sent.
TEST_F(Ipm, RecusaEDocumentoErrado)
{
    servidor.Responde(caminho(), {200, RespostasIpm::Falha("00048 - Tomador invalido"), "text/html"});
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.msg.respostas = {true, true};
    p.Emitir();
    QVariantMap r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "PR");
    EXPECT_EQ(r.value("CM_NUM_RPS").toString(), "1");
    EXPECT_TRUE(caixas.Linhas().contains(s("Mensagem de Erro: 00048 - Tomador invalido")));
    EXPECT_TRUE(Ditas().contains(s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.")));
    // Sent again: the same number.
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso("346"), "text/html"});
    p.Cliente().MostraPagina = [](const QString&) { return true; };
    banco.msg.respostas = {true, true};
    p.Emitir();
    r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM");
    EXPECT_EQ(r.value("CM_NUM_RPS").toString(), "1");

    // Another RPS, its taker with 13 digits.
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '4567890100017' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    TPrepNFSeIpm p2(*banco.dm, caixas, &banco.msg);
    const int k2 = novo(p2);
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    const int antes = servidor.pedidos.size();
    p2.Emitir();
    EXPECT_TRUE(Ditas().contains(s("Tomador: CPF/CNPJ inválido (4567890100017)."))) << Ditas().join('\n').toStdString();
    EXPECT_EQ(servidor.pedidos.size(), antes);
    EXPECT_TRUE(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k2).value("CM_NUM_RPS").toString().isEmpty());
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_IPM")).toInt(), 1);
}

// The list's consult and cancel: a situation other than the two keeps the state; "Cancelada"
// gives "CA"; the cancel sends the item's description and the reason and stores its date.
TEST_F(Ipm, ConsultaECancelamentoPelaLista)
{
    banco.Sql(s("UPDATE OR INSERT INTO TAB_LC_SV (CM_COD_LC_SV, CM_DES_SV) VALUES ('14.01', 'Lubrificação, limpeza') MATCHING (CM_COD_LC_SV)"));
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EM', CM_NUM_RPS = '5', CM_NUM_NFSE = 345, CM_COD_VERIF = '00123ABC', "
                "CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_IPM = ?"),
              {k});
    TNFSeIpm c(*banco.dm, caixas, &banco.msg);
    c.CarregaConfiguracoes();
    banco.msg.respostas = {true, true, true, true, true};
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso("345", "Substituida"), "text/html"});
    EXPECT_EQ(c.ConsultarNFSeIPM(k, s("345"), s("1"), s("777"), s("00123ABC")), QString());
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "EM");
    // A code of two characters consults by number, series and register.
    servidor.Responde(caminho(), {200, RespostasIpm::Sucesso("345", "Cancelada"), "text/html"});
    EXPECT_EQ(c.ConsultarNFSeIPM(k, s("345"), s("1"), s("777"), s("12")), s("Cancelada"));
    EXPECT_TRUE(PartesForm(servidor.pedidos.last()).value(2).dados.contains("<pesquisa><numero>345</numero><serie>1</serie><cadastro>777</cadastro>"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "CA");

    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EM' WHERE CM_COD_RPS_IPM = ?"), {k});
    cancelaPelaLista(k, s("Serviço não prestado"));
    const QVariantMap r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "CA") << Ditas().join('\n').toStdString();
    EXPECT_TRUE(r.value("CM_DAT_CAN_CEL").toDate().isValid());
    const QByteArray doc = PartesForm(servidor.pedidos.last()).value(2).dados;
    EXPECT_TRUE(doc.contains("<observacao>Servico nao prestado</observacao>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("<descritivo>Lubrificacao, limpeza</descritivo>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("<codigo_local_prestacao_servico>4202404</codigo_local_prestacao_servico>")) << doc.toStdString();
}

// The loopback city of the stations benchmark in IPM's mode, against the client: an RPS issued once
// under a note and an authenticity code of its own; "Emitir" again consults by the code and sends
// nothing; the same RPS sent again as if new is refused and goes back to "PR"; the list's cancel
// reaches the city once.
TEST_F(Ipm, TheLoopbackCityKeepsWhatItGot)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false}, TProvedorGinfes::TFamilia::Ipm);
    Instalacao::GravaConfig(s("NFSe/IPM/Endereco"), s("https://127.0.0.1:%1").arg(cidade.Porta()));
    Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    p.Cliente().MostraPagina = [](const QString&) { return true; };
    const int k = novo(p);
    banco.msg.respostas = {true}; // "Deseja EMITIR" (over https nothing is asked before it)
    p.Emitir();
    QVariantMap r = Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k);
    ASSERT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Ditas().join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_NFSE").toInt(), 1);
    EXPECT_EQ(r.value("CM_COD_VERIF").toString(), "CV000001");
    ASSERT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_EQ(cidade.Aceitos().first().rps.first().serie, "A1");
    EXPECT_EQ(cidade.Aceitos().first().rps.first().numero, "1");
    EXPECT_EQ(cidade.Aceitos().first().rps.first().tomador, "45678901000175");

    banco.msg.ditas.clear();
    banco.msg.respostas = {false}; // not printed
    p.Emitir();
    EXPECT_EQ(Ditas(), QStringList{s("Deseja visualizar/imprimir a NFS-e agora?")});
    EXPECT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_TRUE(cidade.Recusados().isEmpty());

    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'PR' WHERE CM_COD_RPS_IPM = ?"), {k});
    banco.msg.respostas = {true};
    p.Carrega(k);
    p.Emitir();
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "PR");
    EXPECT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_EQ(cidade.Recusados().size(), 1);
    EXPECT_TRUE(caixas.Linhas().contains(s("Mensagem de Erro: 00010 - RPS ja informado.")));

    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EM', CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_IPM = ?"), {k});
    banco.Sql(s("UPDATE OR INSERT INTO TAB_LC_SV (CM_COD_LC_SV, CM_DES_SV) VALUES ('14.01', 'Lubrificação') MATCHING (CM_COD_LC_SV)"));
    TFrmCtrNFSeIPM lista(*banco.dm, nullptr, &caixas);
    lista.Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
        t = s("Serviço não prestado");
        return true;
    };
    lista.Cliente().CarregaConfiguracoes();
    lista.Filtra();
    ASSERT_EQ(lista.CodRpsAtual(), k);
    banco.msg.respostas = {true, true};
    lista.Cancela();
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "CA") << Ditas().join('\n').toStdString();
    EXPECT_EQ(cidade.Cancelados(), QList<QByteArray>{"1"});
    // The city says so when asked.
    TNFSeIpm c(*banco.dm, caixas, &banco.msg);
    c.CarregaConfiguracoes();
    EXPECT_EQ(c.ConsultarNFSeIPM(k, s("1"), s("1"), s("777"), s("CV000001")), s("Cancelada"));
}

// A cancel from one station's list and a consult from another's that left before it: the
// consult's reply, made while the note was still issued, comes after the cancel was stored and
// never makes the cancelled RPS issued again.
TEST_F(Ipm, AConsultThatLeftBeforeACancelKeepsItCancelled)
{
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EM', CM_NUM_RPS = '5', CM_NUM_NFSE = 345, CM_COD_VERIF = '00123ABC', "
                "CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_IPM = ?"),
              {k});
    // The city's replies in turn: the cancel's, then the consult's made before the cancel.
    TServidorSoap cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false});
    cidade.Responde(RespostasIpm::kUpload, QList<TServidorSoap::Resposta>{{200, RespostasIpm::Sucesso("345", "Cancelada"), "text/html"},
                                                                          {200, RespostasIpm::Sucesso("345", "Emitida"), "text/html"}});
    Instalacao::GravaConfig(s("NFSe/IPM/Endereco"), s("https://127.0.0.1:%1").arg(cidade.Porta()));
    Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    const auto erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
        TCaixasIpm cx;
        TMensagensRoteiro m;
        TNFSeIpm outra(dm, cx, &m);
        outra.CarregaConfiguracoes();
        TCancelamentoIpm cancela;
        cancela.sNumNFSe = s("345");
        if (!outra.CancelarNFSeIPM(k, cancela))
            throw std::runtime_error("not cancelled");
    });
    ASSERT_EQ(erros.front(), "");
    ASSERT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "CA");

    TNFSeIpm c(*banco.dm, caixas, &banco.msg);
    c.CarregaConfiguracoes();
    c.ConsultarNFSeIPM(k, s("345"), s("1"), s("777"), s("00123ABC"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "CA");
    EXPECT_EQ(cidade.Atendidos(RespostasIpm::kUpload), 2);
    // Any other state takes the reply's.
    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EV' WHERE CM_COD_RPS_IPM = ?"), {k});
    c.ConsultarNFSeIPM(k, s("345"), s("1"), s("777"), s("00123ABC"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "EM");
}

// Two stations numbering RPS at once never share a number.
TEST_F(Ipm, DuasEstacoesNumerosDistintos)
{
    QList<int> rps;
    for (int i = 0; i < 6; ++i) {
        TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
        rps << novo(p);
    }
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TCaixasIpm c;
        TMensagensRoteiro m;
        for (int i = estacao; i < rps.size(); i += 2) {
            struct TNumera : TPrepNFSeIpm {
                using TPrepNFSeIpm::TPrepNFSeIpm;
                bool vai(int k) { return Carrega(k) && numera({QStringLiteral("CM_NUM_RPS")}); }
            } p(dm, c, &m);
            if (!p.vai(rps[i]))
                throw std::runtime_error("not numbered");
        }
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(DISTINCT CM_NUM_RPS) FROM TAB_RPS_IPM")).toInt(), 6);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_IPM")).toInt(), 6);
}

// The administrative menu: the support password before a state or a code changes; the code is the
// provider's text (leading zeros and letters kept); both changes logged.
TEST_F(Ipm, ModoAdministrativo)
{
    const QString segredo = SenhasTeste::SenhaTexto("suporte");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    TPrepNFSeIpm p(*banco.dm, caixas, &banco.msg);
    const int k = novo(p);
    banco.Sql(s("UPDATE TAB_RPS_IPM SET CM_SITU_RPS = 'EM', CM_COD_VERIF = '00123', CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_IPM = ?"), {k});
    TFrmCtrNFSeIPM lista(*banco.dm, nullptr, &caixas);
    lista.Filtra();
    ASSERT_EQ(lista.CodRpsAtual(), k);
    banco.msg.senhasInt = {[](const QString&) { return s("ERRADA00"); }};
    lista.AlteraSituacao(s("CA"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "EM");
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    lista.AlteraSituacao(s("CA"));
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_SITU_RPS").toString(), "CA");
    EXPECT_EQ(lista.wwDBGrid1->Texto(0, 5), s("CANCELADO"));

    lista.Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
        t = s(" 0456A ");
        return true;
    };
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    lista.AlteraCodigo();
    EXPECT_EQ(Rps("TAB_RPS_IPM", "CM_COD_RPS_IPM", k).value("CM_COD_VERIF").toString(), "0456A");
    EXPECT_TRUE(Ditas().contains(s("Número alterado.")));
    banco.dm->ConectaLOG();
    QSqlQuery q(banco.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE' ORDER BY 1")));
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    EXPECT_TRUE(linhas.contains(s("MODO ADM ALTEROU STATUS NFSE IPM PARA:CA CodPK:%1").arg(k))) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(s("MODO ADM ALTEROU CODIGO DE AUTENTICIDADE DA NFSE DE:00123 PARA:0456A"))) << linhas.join('\n').toStdString();
}
