// The driver module of the NFS-e engine's cities: the batch consult's waits and question, a reply
// that lists no real note, the cancellation, what the RPS carries per provider, and the small
// rules (item codes, the Infisc key, the batch situations, the plain-text node reader).
#include "FixturaNFSeZv.h"

#include "dfe/core/Decimal4.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/RespostasGinfes.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RespostasGinfes;
using ModuloNFSeGinfes = TFixturaNFSeZv;

namespace {

// The order's RPS sent by "Emitir" (first send: number 1), with the batch consult's replies as given.
int emite(TTesteBanco& banco, TJanelasTeste& janelas, QList<bool> respostas)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {}; // the print offered after "EM" is the preparation tests' matter
    if (!prep.PreparaOrdem(kOrdem) || prep.Abre() <= 0)
        return -1;
    prep.CarregaModuloNFSE();
    banco.msg.respostas = std::move(respostas);
    prep.Emitir();
    return prep.CodRps();
}

} // namespace

// A batch still in process ("E92", never shown): the first failed consult waits without asking,
// the second asks before waiting; the third finds the note.
TEST_F(ModuloNFSeGinfes, ConsultaLoteEsperaEPergunta)
{
    const QByteArray processando = "<ns3:ConsultarLoteRpsResposta "
                                   "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_lote_rps_resposta_v03.xsd\" "
                                   + kTipos + "><ns3:ListaMensagemRetorno>"
                                   + Mensagem("E92", "Lote ainda em processamento.", "")
                                   + "</ns3:ListaMensagemRetorno></ns3:ConsultarLoteRpsResposta>";
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", processando), Ginfes("ConsultarLoteRpsV3", processando),
                                Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida("89", "A1", "1")))});
    emite(banco, janelas, {true, true});
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(Pedidos("ConsultarLoteRpsV3"), 3);
    EXPECT_EQ(Textos(banco.msg).filter("Alguns provedores podem demorar").size(), 1);
    EXPECT_EQ(janelas.esperas, 3 * 26); // after the send, and after each of the two failures
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_FALSE(janelas.retornos[0].paineis.join('|').contains("E92"));

    // Given up at the question: the consult is empty and the row keeps its state.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EV'"));
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", processando)});
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    banco.msg.respostas = {false};
    EXPECT_EQ(modulo.ConsultaLote(Rps(kOrdem).value("CM_COD_RPS_ZV").toInt()), QString());
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EV");
}

// A reply that lists a note without a number (as Governa's reader gives one) is no issued note:
// the row stays "EV", the order has no note number.
TEST_F(ModuloNFSeGinfes, ListaSemNumeroNaoEmite)
{
    QByteArray vazia = NotaEmitida("", "A1", "1");
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(vazia))});
    emite(banco, janelas, {true});
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EV");
    EXPECT_TRUE(Rps(kOrdem).value("CM_XML").isNull() || Rps(kOrdem).value("CM_XML").toByteArray().isEmpty());
    EXPECT_TRUE(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem})
                    .toString()
                    .isEmpty());
}

// An issued note cancelled: the row "CA" at once, the box with the cancellation's date.
TEST_F(ModuloNFSeGinfes, CancelaNotaEmitida)
{
    const int rps = emite(banco, janelas, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");
    Fila("CancelarNfse", {Ginfes("CancelarNfse", CancelamentoAceito())});
    Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", RpsConsultada(NotaEmitida("89", "A1", "1")))});
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    janelas.retornos.clear();
    EXPECT_EQ(modulo.CancelarNFSe(rps, 1, QString()), "CA") << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "CA");
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos[0].sTitulo, "CANCELAMENTO DE NFS-e");
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Situação: NFS-e CANCELADA")));
    EXPECT_TRUE(janelas.retornos[0].paineis.contains("Data/Hora Cancelmento: 30/12/2026 11:00:00"));
}

// What the RPS carries, by the city's provider.
TEST_F(ModuloNFSeGinfes, NotaPorProvedor)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int rps = prep.Abre();
    ASSERT_GT(rps, 0);
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    EXPECT_EQ(modulo.sProvedor, "issfortaleza");
    struct TCaso {
        const char* provedor;
        const char* item;
        double aliquota;
        const char* serie;
        const char* municipio;
    } casos[] = {
        {"issfortaleza", "14.01", 5.0, "A1", "2304400"},
        {"abaco", "14.01", 0.05, "A1", "2304400"},
        {"rj", "1401", 5.0, "A1", "2304400"},
        {"coplan", "1401", 0.0, "A1", "2304400"},
        {"issnet", "14.01", 5.0, "8", "999"}, // homologation
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.provedor);
        modulo.sProvedor = QString::fromLatin1(c.provedor);
        zvnfs::TNFSe n;
        modulo.PreencheNota(n, rps, true);
        EXPECT_EQ(n.Servico.ItemListaServico, c.item);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota.ParaDouble(), c.aliquota);
        EXPECT_EQ(n.IdentificacaoRps.Serie, c.serie);
        EXPECT_EQ(n.Servico.CodigoMunicipio, c.municipio);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos.ParaDouble(), 200.0);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.BaseCalculo.ParaDouble(), 190.0);
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "45678901000175");
    }
    // A colon between a label and its value leaves them apart in the description that goes.
    banco.Sql(s("UPDATE TAB_RPS_ZV SET CM_DISCR_SV = 'PLACA:ABC1D23 KM : 5000; OLEO' WHERE CM_COD_RPS_ZV = ?"), {rps});
    zvnfs::TNFSe comPlaca;
    modulo.PreencheNota(comPlaca, rps, true);
    EXPECT_TRUE(comPlaca.Servico.Discriminacao.startsWith(s("PLACA ABC1D23 KM 5000 OLEO"))) << comPlaca.Servico.Discriminacao.toStdString();
    // Without the taker nothing of it goes.
    zvnfs::TNFSe semTomador;
    modulo.sProvedor = QStringLiteral("issfortaleza");
    modulo.PreencheNota(semTomador, rps, false);
    EXPECT_TRUE(semTomador.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty());
    EXPECT_TRUE(semTomador.Tomador.RazaoSocial.isEmpty());
}

// The base the batch declares is the one the ISS was computed on, for every provider of the
// engine: an order of 200,00 with 10,00 of discount at 5 %: unconditional, base 190,00 and ISS
// 9,50; conditional, base 200,00 and ISS 10,00 (the discount does not reduce it).
TEST_F(ModuloNFSeGinfes, BaseDoIssEmTodoProvedor)
{
    const struct {
        const char* tipo;
        double base, iss;
    } casos[] = {{"I", 190.0, 9.5}, {"C", 200.0, 10.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = ?, CM_ALQ_ISS = 5"), {QString::fromLatin1(c.tipo)});
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        const int rps = prep.Abre();
        ASSERT_GT(rps, 0);
        const QVariantMap linha = Rps(kOrdem);
        EXPECT_DOUBLE_EQ(linha.value("CM_BC_CALC").toDouble(), c.base);
        EXPECT_DOUBLE_EQ(linha.value("CM_VAL_ISS").toDouble(), c.iss);
        TFrmModuloNFSe modulo(*banco.dm, janelas);
        ASSERT_TRUE(modulo.CarregarConfiguracoes());
        for (int i = 1; i < zvnfs::kQuantidadeProvedores; ++i) {
            const QString nome = zvnfs::ProvedorToName(static_cast<zvnfs::TnfseProvedor>(i)).toLower();
            SCOPED_TRACE(nome.toStdString());
            modulo.sProvedor = nome;
            zvnfs::TNFSe n;
            modulo.PreencheNota(n, rps, true);
            EXPECT_DOUBLE_EQ(n.Servico.Valores.BaseCalculo.ParaDouble(), c.base);
            EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss.ParaDouble(), c.iss);
        }
    }
}

// An order's description of 2,000 characters with the approximate taxes' line: the note the
// module fills cuts the description to the company's city's own limit (its layout's schema), the
// line kept whole at its end.
TEST_F(ModuloNFSeGinfes, DescricaoLongaCortadaNoLimiteDaCidade)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int rps = prep.Abre();
    ASSERT_GT(rps, 0);
    ExecutaComando(banco.dm->DBAUTO(),
                   QStringLiteral("UPDATE TAB_RPS_ZV SET CM_DISCR_SV = ?, CM_POR_CNT_TRIB = 10, CM_VALOR_TRIB = 20, "
                                  "CM_FONTE_TRIB = 'IBPT' WHERE CM_COD_RPS_ZV = ?"),
                   {QString(2000, QLatin1Char('X')), rps});
    const QString linha = QStringLiteral("\r- Valor aprox. de tributos R$ 20,00 (10,00% fonte IBPT)");
    const struct {
        const char* cidade;
        int tamanho;
    } casos[] = {{"2304400", 2000}, {"4127700", 1024}, {"3509502", 1500}, {"4208203", -1}}; // -1: whole (Itajaí's 10,000)
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cidade);
        ExecutaComando(banco.dm->DBAUTO(), QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?"), {QString::fromLatin1(c.cidade)});
        banco.dm->AbreAut();
        TFrmModuloNFSe modulo(*banco.dm, janelas);
        ASSERT_TRUE(modulo.CarregarConfiguracoes());
        zvnfs::TNFSe n;
        modulo.PreencheNota(n, rps, true);
        EXPECT_EQ(n.Servico.Discriminacao.size(), c.tamanho < 0 ? 2000 + linha.size() : c.tamanho);
        EXPECT_TRUE(n.Servico.Discriminacao.endsWith(linha)) << n.Servico.Discriminacao.right(80).toStdString();
    }
}

// A shop in an Infisc city: the note the module fills, written by its city's version, passes the
// schema of that version (Caxias do Sul's 1.00, Sapucaia do Sul's 1.1): one det carrying the
// note's own values, taxed in the shop's city, and no emission elements for Sapucaia do Sul.
TEST_F(ModuloNFSeGinfes, NotaInfiscPassaNoSchemaDaCidade)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int rps = prep.Abre();
    ASSERT_GT(rps, 0);
    QTemporaryDir schemas;
    ASSERT_TRUE(zvnfs::InstalarSchemasNFSe(schemas.path()));
    // Simples Nacional, as the regime list of the settings stores it.
    ExecutaComando(banco.dm->DBAUTO(), QStringLiteral("UPDATE TAB_RPS_ZV SET CM_REG_ESP = '1', CM_REG_TRIB = '9' WHERE CM_COD_RPS_ZV = ?"),
                   {rps});
    const struct {
        const char* cidade;
        const char* nome;
        const char* provedor;
        zvnfs::TnfseProvedor p;
        zvnfs::TVersaoNFSe versao;
    } casos[] = {{"4305108", "Caxias do Sul", "infisc", zvnfs::TnfseProvedor::proInfisc, zvnfs::TVersaoNFSe::ve100},
                 {"4320008", "Sapucaia do Sul", "infisc-v11", zvnfs::TnfseProvedor::proInfiscv11, zvnfs::TVersaoNFSe::ve110}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.provedor);
        ExecutaComando(banco.dm->DBAUTO(),
                       QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = ?, CM_UF = 'RS', CM_CEP = '93210-000', "
                                      "CM_COD_PAIS = '1058', CM_PAIS = 'BRASIL'"),
                       {QString::fromLatin1(c.cidade), QString::fromLatin1(c.nome)});
        banco.dm->AbreAut();
        TFrmModuloNFSe modulo(*banco.dm, janelas);
        ASSERT_TRUE(modulo.CarregarConfiguracoes());
        EXPECT_EQ(modulo.sProvedor, c.provedor);
        zvnfs::TNFSe n;
        modulo.PreencheNota(n, rps, true);
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        const zvnfs::TItemServicoCollectionItem& item = n.Servico.ItemServico[0];
        EXPECT_EQ(item.ValorServicos.ParaDouble(), n.Servico.Valores.ValorServicos.ParaDouble());
        EXPECT_EQ(item.BaseCalculo.ParaDouble(), n.Servico.Valores.BaseCalculo.ParaDouble());
        EXPECT_EQ(item.ValorIss.ParaDouble(), n.Servico.Valores.ValorIss.ParaDouble());
        EXPECT_EQ(item.CodLCServ, "1401");
        EXPECT_EQ(n.Servico.MunicipioIncidencia, QString::fromLatin1(c.cidade).toInt());

        zvnfs::TNFSeW w(n);
        w.ApplyLayOutXML(zvnfs::ProvedorToLayOutXML(c.p));
        w.NFSeWClass().Provedor = c.p;
        w.NFSeWClass().VersaoNFSe = c.versao;
        w.GerarXml();
        const QByteArray xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        EXPECT_EQ(xml.contains("<ambienteEmi>"), false) << xml.toStdString();
        TDFeSSL ssl;
        ssl.SetSSLXmlSignLib(xsXmlSec);
        QString msg;
        EXPECT_TRUE(zvnfs::ValidarRpsNFSe(ssl, c.p, xml, schemas.path(), msg)) << msg.toStdString() << "\n" << xml.toStdString();
    }
}

namespace {

struct TCidadeInfisc {
    const char* codigo;
    const char* nome;
    const char* provedor; // its provider file
    const char* versao;
    const char* schema;
};

// A shop of the Infisc city, its provider file sending to the loopback provider.
class TFixturaInfisc : public TFixturaNFSeZv {
protected:
    void cidade(const TCidadeInfisc& c)
    {
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '%1', CM_CID = '%2', CM_UF = 'RS', CM_CEP = '93210-000', "
                                 "CM_COD_PAIS = '1058', CM_PAIS = 'BRASIL'")
                      .arg(QLatin1String(c.codigo), QLatin1String(c.nome)));
        // Simples Nacional, which Sapucaia do Sul's schema wants given.
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_COD_MUN = '%1', CM_REG_ESP = '1', CM_REG_TRIB = '9'")
                      .arg(QLatin1String(c.codigo)));
        QFile origem(QStringLiteral(":/nfse/") + QLatin1String(c.provedor) + QStringLiteral(".ini"));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        QString ini = QString::fromLatin1(origem.readAll());
        ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS=)[^\r\n]*")),
                    QStringLiteral("\\1") + servidor.Endereco(kCaminho));
        QFile destino(Instalacao::Arquivo(QStringLiteral("NFSE/") + QLatin1String(c.provedor) + QStringLiteral(".ini")));
        ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
        destino.write(ini.toLatin1());
        destino.close();
        banco.dm->AbreAut();
    }
};

class ModuloNFSeInfisc : public TFixturaInfisc, public ::testing::WithParamInterface<TCidadeInfisc> {};

} // namespace

// A shop of an Infisc city (a provider without a batch consult), Caxias do Sul in 1.00 and
// Sapucaia do Sul in 1.1: "Emitir" sends the batch, and the consult after the countdown asks the
// note by the RPS's number, series and day; the note read makes the RPS "EM" with the number and
// the note's XML. Every request passes the schema of the city's version.
TEST_P(ModuloNFSeInfisc, EmitePelaConsultaDaNota)
{
    const TCidadeInfisc& c = GetParam();
    cidade(c);
    if (HasFatalFailure())
        return;

    const auto infisc = [](const QByteArray& operacao, const QByteArray& documento) {
        TServidorSoap::Resposta r = Ginfes(operacao, documento);
        r.corpo.replace("http://homologacao.ginfes.com.br", "http://ws.pc.gif.com.br/");
        return r;
    };
    Fila("enviarLoteNotas", {infisc("enviarLoteNotas", "<confirmaLote><cLote>20261231001</cLote><sit>100</sit>"
                                                       "<dhRecbto>2026-12-31 10:31:00</dhRecbto></confirmaLote>")});
    Fila("obterCriticaLote", {infisc("obterCriticaLote", "<resultadoLote><cLote>20261231001</cLote><NFSe><sit>100</sit>"
                                                         "</NFSe></resultadoLote>")});
    Fila("obterNotaFiscal",
         {infisc("obterNotaFiscal",
                 QByteArray("<resPedidoLoteNFSe><NFS-e><infNFSe versao=\"") + c.versao
                     + "\"><Id><cNFS-e>000121846</cNFS-e><natOp>1</natOp>"
                       "<mod>98</mod><serie>A1</serie><nNFS-e>1</nNFS-e><dEmi>2026-12-31</dEmi><hEmi>10:30</hEmi><tpNF>1</tpNF>"
                       "<cMunFG>" + c.codigo + "</cMunFG><refNF>231122233300018198A1001000121846</refNF><tpEmis>N</tpEmis>"
                       "<anulada>N</anulada></Id><emit><CNPJ>11222333000181</CNPJ><xNome>AUTO MECANICA QUELLOX LTDA</xNome>"
                       "<IM>24680</IM></emit><TomS><CNPJ>45678901000175</CNPJ><xNome>AUTO PECAS PAULISTA LTDA</xNome></TomS>"
                       "<det><nItem>1</nItem><serv><cServ>1401</cServ><xServ>Servicos</xServ><qTrib>1.00</qTrib>"
                       "<vUnit>200.000</vUnit><vServ>200.00</vServ><vDesc>10.00</vDesc><vBCISS>190.00</vBCISS>"
                       "<pISS>5.00</pISS><vISS>9.50</vISS></serv></det><total><vServ>200.00</vServ><vDesc>10.00</vDesc>"
                       "<vtLiq>188.70</vtLiq></total></infNFSe></NFS-e></resPedidoLoteNFSe>")});

    const int rps = emite(banco, janelas, {true});
    ASSERT_GT(rps, 0);
    const QVariantMap linha = Rps(kOrdem);
    EXPECT_EQ(linha.value(QStringLiteral("CM_SITU_RPS")).toString().trimmed(), QStringLiteral("EM"))
        << Textos(banco.msg).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha.value(QStringLiteral("CM_NUM_NFSE")).toString().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(linha.value(QStringLiteral("CM_XML")).toByteArray().contains("<nNFS-e>1</nNFS-e>"));
    EXPECT_EQ(Pedidos("enviarLoteNotas"), 1);
    EXPECT_EQ(Pedidos("obterNotasEmLote"), 0);

    QTemporaryDir schemas;
    ASSERT_TRUE(zvnfs::InstalarSchemasNFSe(schemas.path()));
    const QString xsd = schemas.filePath(QStringLiteral("GIF/") + QLatin1String(c.schema));
    int notas = 0;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos()) {
        const QByteArray dados = DadosDe(p.corpo);
        QString msg;
        TDFeSSL ssl;
        ssl.SetSSLXmlSignLib(xsXmlSec);
        EXPECT_TRUE(ssl.Validar(dados, xsd, msg)) << OperacaoDe(p.corpo).toStdString() << ": " << msg.toStdString() << "\n"
                                                  << dados.toStdString();
        if (OperacaoDe(p.corpo) == "enviarLoteNotas")
            EXPECT_TRUE(dados.contains(QByteArray("<infNFSe versao=\"") + c.versao + "\">")) << dados.toStdString();
        if (OperacaoDe(p.corpo) == "obterNotaFiscal") {
            ++notas;
            EXPECT_TRUE(dados.contains("<notaInicial>1</notaInicial><notaFinal>1</notaFinal>")) << dados.toStdString();
        }
    }
    EXPECT_EQ(notas, 1);

    // The issued note cancelled from the stored XML: the key and reason's code go, the row "CA".
    Fila("cancelarNotaFiscal", {infisc("cancelarNotaFiscal", "<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ>"
                                                             "<chvAcessoNFS-e>231122233300018198A1001000121846</chvAcessoNFS-e>"
                                                             "<dhRecbto>2026-12-31 11:00:00</dhRecbto></resCancelaNFSe>")});
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    EXPECT_EQ(modulo.CancelarNFSe(rps, 1, QString::fromUtf8("Erro na emissão")), "CA")
        << Textos(banco.msg).join(QLatin1Char('|')).toStdString() << "\n"
        << Rps(kOrdem).value(QStringLiteral("CM_XML")).toByteArray().toStdString();
    EXPECT_EQ(Rps(kOrdem).value(QStringLiteral("CM_SITU_RPS")).toString().trimmed(), QStringLiteral("CA"));
    for (const TServidorSoap::Pedido& p : servidor.Pedidos())
        if (OperacaoDe(p.corpo) == "cancelarNotaFiscal") {
            const QByteArray dados = DadosDe(p.corpo);
            // 1.1 sends the reason's code; 1.00's annulment request the reason's text.
            const QByteArray motivo = QByteArray(c.versao) == "1.1" ? "<motivo>1</motivo>" : "<motivo>Erro na emissao</motivo>";
            EXPECT_TRUE(dados.contains("<chvAcessoNFS-e>231122233300018198A1001000121846</chvAcessoNFS-e>" + motivo))
                << dados.toStdString();
            QString msg;
            TDFeSSL ssl;
            ssl.SetSSLXmlSignLib(xsXmlSec);
            EXPECT_TRUE(ssl.Validar(dados, xsd, msg)) << msg.toStdString() << "\n" << dados.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Cidades, ModuloNFSeInfisc,
                         ::testing::Values(TCidadeInfisc{"4305108", "Caxias do Sul", "Infisc", "1.00", "NFSe-Infisc-v1.xsd"},
                                           TCidadeInfisc{"4320008", "Sapucaia do Sul", "Infisc-v11", "1.1",
                                                         "NFSe-Infisc-SapucaiaDoSul_RS_v1.xsd"}),
                         [](const ::testing::TestParamInfo<TCidadeInfisc>& i) {
                             return std::string(i.param.versao[2] == '0' ? "V100" : "V11");
                         });

TEST(ModuloNFSeRegras, CodigosETextos)
{
    struct {
        const char* item;
        const char* provedor;
        const char* esperado;
    } itens[] = {{"1401", "ginfes", "14.01"}, {"1401", "rj", "1401"},     {"1401", "tiplan", "1401"},
                 {"1401", "isse", "1401"},    {"1401", "coplan", "1401"}, {"14.01", "ginfes", "14.01"},
                 {"701", "ginfes", "701"}};
    for (const auto& c : itens)
        EXPECT_EQ(TFrmModuloNFSe::ItemListaServico(c.item, c.provedor), c.esperado) << c.item << " " << c.provedor;
    EXPECT_EQ(TFrmModuloNFSe::ControleChaveInfisc(15, QDate(2026, 12, 3)), "000121846");
    EXPECT_EQ(TFrmModuloNFSe::DevolveValorNode(
                  "MensagemRetorno|Codigo",
                  "<x><MensagemRetorno><Codigo>E1</Codigo></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo>"
                  "</MensagemRetorno></x>"),
              "E1");
    EXPECT_EQ(TFrmModuloNFSe::DevolveValorNode("Sucesso", "<a><Outro>1</Outro></a>"), "");
}

TEST_F(ModuloNFSeGinfes, SituacoesDoLote)
{
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    EXPECT_EQ(modulo.DevolveSituacaoLote("4"), QString::fromUtf8("Lote Processado com Sucesso."));
    EXPECT_EQ(modulo.DevolveSituacaoLote("2"), QString::fromUtf8("Lote não Processado."));
    EXPECT_EQ(modulo.DevolveSituacaoLote("7"), QString::fromUtf8("Lote não Recebido."));
    EXPECT_EQ(modulo.DevolveSituacaoLote("x"), QString::fromUtf8("Não foi possível definir"));
}

// The consult by RPS finds the note the batch consult did not; the situation consult shows the
// batch's situation and changes nothing.
TEST_F(ModuloNFSeGinfes, ConsultaPorRpsESituacao)
{
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida("", "A1", "1")))});
    const int rps = emite(banco, janelas, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EV");
    Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", RpsConsultada(NotaEmitida("90", "A1", "1")))});
    Fila("ConsultarSituacaoLoteRpsV3", {Ginfes("ConsultarSituacaoLoteRpsV3", Situacao("4"))});
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    janelas.retornos.clear();
    EXPECT_EQ(modulo.ConsultaSituacao(rps), "OK");
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos[0].sTitulo, "CONSULTA DE RPS: NFS-e");
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Situação: Lote Processado com Sucesso.")))
        << janelas.retornos[0].paineis.join('|').toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EV");

    EXPECT_EQ(modulo.ConsultaNFSe(rps), "EM") << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(Rps(kOrdem).value("CM_NUM_NFSE").toString(), "90");
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), "90");
}

// The second reading of a cancel reply: the note the reply lists (inside outputXML, escaped, or
// as the whole reply) marks the RPS "CA" with its box; "speedgov"'s "Sucesso" false and a reply
// that lists no note leave it issued.
TEST_F(ModuloNFSeGinfes, DadosCancelamento)
{
    const QByteArray lista = "<ns3:ListaNfse>" + NotaEmitida("89", "A1", "1") + "</ns3:ListaNfse>";
    const QByteArray resposta = "<?xml version='1.0' encoding='UTF-8'?><ns3:CancelarNfseResposta " + kTipos
                                + " xmlns:ns3=\"http://www.ginfes.com.br/servico_cancelar_nfse_resposta\">";
    QByteArray escapada = resposta + lista + "</ns3:CancelarNfseResposta>";
    escapada.replace("<", "&lt;").replace(">", "&gt;");
    const struct {
        const char* nome;
        QByteArray retorno;
        const char* provedor;
        bool cancela;
    } casos[] = {
        {"dentro de outputXML", "<S:Envelope><S:Body><outputXML>" + escapada + "</outputXML></S:Body></S:Envelope>",
         "issfortaleza", true},
        {"a resposta inteira", resposta + lista + "</ns3:CancelarNfseResposta>", "issfortaleza", true},
        {"speedgov recusou", resposta + "<ns3:Sucesso>false</ns3:Sucesso>" + lista + "</ns3:CancelarNfseResposta>",
         "speedgov", false},
        {"sem nota", resposta + "<ns3:Sucesso>true</ns3:Sucesso></ns3:CancelarNfseResposta>", "issfortaleza", false},
    };
    const int rps = emite(banco, janelas, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");
    TFrmModuloNFSe modulo(*banco.dm, janelas);
    ASSERT_TRUE(modulo.CarregarConfiguracoes());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM'"));
        janelas.retornos.clear();
        banco.msg.ditas.clear();
        auto& op = modulo.ZvNFSe1().WebServices().CancNFSe();
        op.RetornoWS = c.retorno;
        op.MotivoCancelamento = QStringLiteral("Erro de emissão");
        EXPECT_EQ(modulo.DadosCancelamento(rps, QString::fromLatin1(c.provedor)), c.cancela)
            << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), c.cancela ? "CA" : "EM");
        EXPECT_TRUE(banco.msg.ditas.isEmpty()) << Textos(banco.msg).join('\n').toStdString();
        ASSERT_EQ(janelas.retornos.size(), c.cancela ? 1 : 0);
        if (c.cancela) {
            EXPECT_EQ(janelas.retornos[0].sTitulo, "CANCELAMENTO DE NFS-e");
            EXPECT_EQ(janelas.retornos[0].paineis,
                      (QStringList{QString::fromUtf8("Número da NFS-e: 89"), QString::fromUtf8("Situação: NFS-e CANCELADA"),
                                   QStringLiteral("Data/Hora Cancelmento: "),
                                   QString::fromUtf8("Motivo Cancelamento: Erro de emissão")}));
        }
    }
}

// NFSe/PastaTeste names the folder of a technician's copies: with it, "Emitir" leaves there the
// lote as it was signed and sent and the envelope of each request and reply; without it (or with
// a folder that does not exist) the cancellation leaves nothing there, and no envelope goes to the
// documents' folder either way. No password reaches a copy.
TEST_F(ModuloNFSeGinfes, CopiasNaPastaTeste)
{
    QTemporaryDir copias;
    const auto arquivos = [&] {
        QDir d(copias.path());
        return d.entryList(QDir::Files, QDir::Name);
    };
    const QString senhaWeb = QStringLiteral("Pw&Segreda9");
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_USUARIO = 'usuario', CM_SENHA = ?"), {Instalacao::Cifra(senhaWeb)});
    Instalacao::GravaConfig(QStringLiteral("NFSe/PastaTeste"), copias.path());
    const int rps = emite(banco, janelas, {true});
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
    const QStringList feitas = arquivos();
    const QStringList lotes = feitas.filter(QRegularExpression(QStringLiteral("^\\d+-env-lot\\.xml$")));
    ASSERT_EQ(lotes.size(), 1) << feitas.join(' ').toStdString();
    QFile lote(copias.filePath(lotes.first()));
    ASSERT_TRUE(lote.open(QIODevice::ReadOnly));
    // As signed, with the declaration the envelope leaves out.
    EXPECT_TRUE(lote.readAll().endsWith(DadosDoEnvio(0))) << DadosDoEnvio(0).toStdString();
    for (const char* parte : {"-env-lot-soap.xml", "-rec-soap.xml", "-con-lot-soap.xml", "-lista-nfse-soap.xml"})
        EXPECT_EQ(feitas.filter(QString::fromLatin1(parte)).size(), 1) << parte << ": " << feitas.join(' ').toStdString();
    for (const QString& a : feitas) {
        QFile f(copias.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_FALSE(conteudo.contains(PkiFiscal().senha)) << a.toStdString();
        EXPECT_FALSE(conteudo.contains("Segreda9")) << a.toStdString();
    }

    for (const QString& pasta : {QString(), copias.filePath(QStringLiteral("nenhuma"))}) {
        SCOPED_TRACE(pasta.toStdString());
        Instalacao::GravaConfig(QStringLiteral("NFSe/PastaTeste"), pasta);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM' WHERE CM_COD_RPS_ZV = ?"), {rps});
        Fila("CancelarNfse", {Ginfes("CancelarNfse", CancelamentoAceito())});
        const int antes = Pedidos("CancelarNfse");
        TFrmModuloNFSe modulo(*banco.dm, janelas);
        ASSERT_TRUE(modulo.CarregarConfiguracoes());
        EXPECT_EQ(modulo.CancelarNFSe(rps, 1, QString()), "CA") << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(Pedidos("CancelarNfse"), antes + 1);
        EXPECT_EQ(arquivos(), feitas);
        EXPECT_FALSE(QFileInfo::exists(pasta));
    }
    QDirIterator docs(Instalacao::Arquivo(QStringLiteral("Docs")), {QStringLiteral("*-soap.xml")}, QDir::Files,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(docs.hasNext()) << docs.next().toStdString();
}

// Caxias do Sul (Infisc 1.00) issues for a customer abroad (state "EX", city 9999999, no CPF/CNPJ
// nor CEP, a country of the table): "Emitir" no longer asks for what such a taker has not, and the
// batch the provider gets carries the taker as the provider's own schema takes one.
using ModuloNFSeInfiscExterior = TFixturaInfisc;

TEST_F(ModuloNFSeInfiscExterior, Infisc100EmiteParaUmTomadorNoExterior)
{
    cidade({"4305108", "Caxias do Sul", "Infisc", "1.00", "NFSe-Infisc-v1.xsd"});
    if (HasFatalFailure())
        return;
    banco.Sql(QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_PAIS (CM_COD_IBGE, CM_PAIS) VALUES ('2496', 'ESTADOS UNIDOS') MATCHING (CM_COD_IBGE)"));
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'EX', CM_COD_MUN = '9999999', CM_CID_CLI = 'Miami', CM_COD_PAIS = '2496', "
                             "CM_CNPJ_CLI = NULL, CM_CEP_CLI = NULL WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    Fila("enviarLoteNotas", {Ginfes("enviarLoteNotas", "<confirmaLote><cLote>20261231001</cLote><sit>100</sit>"
                                                       "<dhRecbto>2026-12-31 10:31:00</dhRecbto></confirmaLote>")});
    emite(banco, janelas, {true});
    QByteArray lote;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos())
        if (OperacaoDe(p.corpo) == "enviarLoteNotas")
            lote = DadosDe(p.corpo);
    ASSERT_FALSE(lote.isEmpty()) << Textos(banco.msg).join(QLatin1Char('|')).toStdString();
    for (const char* esperado : {"<CNPJ>00000000000000</CNPJ>", "<cMun>9999999</cMun>", "<xMun>Miami</xMun>", "<UF>EX</UF>",
                                 "<cPais>2496</cPais>", "<xPais>ESTADOS UNIDOS</xPais>"})
        EXPECT_TRUE(lote.contains(esperado)) << esperado << "\n" << lote.toStdString();
    const QString xsd = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-schemas/GIF/NFSe-Infisc-v1.xsd");
    ASSERT_TRUE(QFileInfo::exists(xsd));
    QString msg;
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    EXPECT_TRUE(ssl.Validar(lote, xsd, msg)) << msg.toStdString() << "\n" << lote.toStdString();
}

// An RPS prepared while PIS and COFINS were withheld (0,98 and 4,50) and dated, at its send, after
// their extinction: refused with its reason before anything goes to the city, for every provider
// of the engine, the row kept prepared under its number; dated the day before, it is sent.
TEST_F(ModuloNFSeGinfes, PisCofinsExtintosRecusadosNoEnvio)
{
    const struct {
        QDate emissao;
        bool recusado;
    } casos[] = {{QDate(2027, 1, 4), true}, {QDate(2026, 12, 31), false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.emissao.toString(Qt::ISODate).toStdString());
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        TPrepNFSeZv prep(*banco.dm, janelas);
        prep.ImprimeNFSe = [](int) {};
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        const int rps = prep.Abre();
        ASSERT_GT(rps, 0);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_NUM_RPS = '7', CM_NUM_LOTE = '3112261', CM_DAT_EMI = ?, "
                                 "CM_HOR_EMI = '10:00:00', CM_VAL_PIS = 0.98, CM_VAL_COFINS = 4.50 WHERE CM_COD_RPS_ZV = ?"),
                  {c.emissao, rps});
        prep.Carrega(rps);
        prep.CarregaModuloNFSE();
        const int antes = Pedidos("RecepcionarLoteRpsV3");
        if (c.recusado) {
            for (int i = 1; i < zvnfs::kQuantidadeProvedores; ++i) {
                const QString nome = zvnfs::ProvedorToName(static_cast<zvnfs::TnfseProvedor>(i)).toLower();
                SCOPED_TRACE(nome.toStdString());
                prep.Modulo().sProvedor = nome;
                try {
                    prep.Modulo().EnviarRPS(rps, true);
                    ADD_FAILURE() << "sent";
                } catch (const std::exception& e) {
                    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("extintas a partir de 01/01/2027"))) << e.what();
                }
            }
            prep.CarregaModuloNFSE();
        }
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3") - antes, c.recusado ? 0 : 1);
        const QString ditas = Textos(banco.msg).join('\n');
        EXPECT_EQ(ditas.contains(QString::fromUtf8("O RPS retém PIS (R$ 0,98) e COFINS (R$ 4,50)")), c.recusado) << ditas.toStdString();
        if (c.recusado) {
            EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
            EXPECT_EQ(Rps(kOrdem).value("CM_NUM_RPS").toString().trimmed(), "7");
        }
    }
}

// An order cancelled after its RPS was prepared: "Emitir" refuses it before a number is taken and
// sends nothing, and the send itself refuses it for every provider of the engine; reopened, the
// order's RPS goes.
TEST_F(ModuloNFSeGinfes, OrdemCanceladaNaoEmiteNFSe)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int rps = prep.Abre();
    ASSERT_GT(rps, 0);
    prep.CarregaModuloNFSE();
    const QString status = banco.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString();
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = ?"), {kOrdem});
    const int numero = NumRpsAtu();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 0);
    EXPECT_EQ(NumRpsAtu(), numero);
    EXPECT_TRUE(Rps(kOrdem).value("CM_NUM_RPS").toString().trimmed().isEmpty());
    EXPECT_TRUE(Textos(banco.msg).join('\n').contains(QString::fromUtf8("deste RPS está CANCELADA"))) << Textos(banco.msg).join('\n').toStdString();
    for (int i = 1; i < zvnfs::kQuantidadeProvedores; ++i) {
        const QString nome = zvnfs::ProvedorToName(static_cast<zvnfs::TnfseProvedor>(i)).toLower();
        SCOPED_TRACE(nome.toStdString());
        prep.Modulo().sProvedor = nome;
        EXPECT_THROW(prep.Modulo().EnviarRPS(rps, true), std::exception);
    }
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 0);

    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {status, kOrdem});
    prep.CarregaModuloNFSE();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);
}
