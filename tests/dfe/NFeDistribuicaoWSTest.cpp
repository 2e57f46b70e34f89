// The national environment's calls against the loopback server: distribution (NSU as 15 digits,
// documents inflated and saved only under a valid key), download (140 saved, 632 not), the CSC
// administration (nothing saved) and the free call.
#include "NFeWSTeste.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeDistribuicao.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray gzipNFeDistribuicaoWS(const QByteArray& dados)
{
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    p.write(dados);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

QString chaveNFeDistribuicaoWS(int numero)
{
    QString chave;
    zvAuxiliar::MontarChaveNFe(chave, 35, 12345678, 55, 1, numero, 1, QDateTime(QDate(2017, 5, 22), QTime(10, 0)),
                               QStringLiteral("11222333000181"));
    return ZvUtil::OnlyDigits(chave);
}

// An authorised NF-e of a supplier as the services deliver it (only what the readers look at).
QByteArray nfeProcNFeDistribuicaoWS(const QByteArray& chave)
{
    return "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" + chave
           + "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>55</mod><dhEmi>2017-05-22T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
             "</ide><emit><CNPJ>11222333000181</CNPJ><xNome>FORNECEDOR DE PECAS</xNome><IE>110042490114</IE></emit>"
             "<total><ICMSTot><vNF>100.00</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt>"
             "<tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2017-05-22T10:01:00-03:00"
             "</dhRecbto><nProt>135170000000001</nProt><digVal>AAAA</digVal><cStat>100</cStat>"
             "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

QByteArray docZipNFeDistribuicaoWS(const char* nsu, const char* schema, const QByteArray& xml)
{
    return "<docZip NSU=\"" + QByteArray(nsu) + "\" schema=\"" + schema + "\">"
           + gzipNFeDistribuicaoWS(xml).toBase64() + "</docZip>";
}

QByteArray distribuicaoNFeDistribuicaoWS()
{
    const QByteArray k1 = chaveNFeDistribuicaoWS(1).toLatin1();
    const QByteArray k2 = chaveNFeDistribuicaoWS(2).toLatin1();
    const QByteArray resumo =
        "<resNFe versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><chNFe>" + k1 + "</chNFe>"
        "<CNPJ>11222333000181</CNPJ><xNome>FORNECEDOR DE PECAS</xNome><IE>110042490114</IE>"
        "<dhEmi>2017-05-22T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>100.00</vNF><digVal>AAAA</digVal>"
        "<dhRecbto>2017-05-22T10:01:00-03:00</dhRecbto><nProt>135170000000002</nProt><cSitNFe>1</cSitNFe></resNFe>";
    // A document whose reply names no key: its text must never become a path.
    QByteArray estranho = nfeProcNFeDistribuicaoWS("../../../../tmp/x");
    const QByteArray evento =
        "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110110" + k2 + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
        "<chNFe>" + k2 + "</chNFe><dhEvento>2017-05-23T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao"
        "</descEvento><xCorrecao>Endereco de entrega corrigido</xCorrecao></detEvento></infEvento></evento>"
        "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
        "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" + k2 + "</chNFe><tpEvento>110110</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2017-05-23T09:01:00-03:00</dhRegEvento><nProt>135170000000003</nProt>"
        "</infEvento></retEvento></procEventoNFe>";
    return "<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
           "<verAplic>1.3.0</verAplic><cStat>138</cStat><xMotivo>Documento(s) localizado(s)</xMotivo>"
           "<dhResp>2017-05-24T10:00:00-03:00</dhResp><ultNSU>000000000000127</ultNSU><maxNSU>000000000000200</maxNSU>"
           "<loteDistDFeInt>"
           + docZipNFeDistribuicaoWS("000000000000124", "resNFe_v1.01.xsd", resumo)
           + docZipNFeDistribuicaoWS("000000000000125", "procNFe_v4.00.xsd", nfeProcNFeDistribuicaoWS(k2))
           + docZipNFeDistribuicaoWS("000000000000126", "procNFe_v4.00.xsd", estranho)
           + docZipNFeDistribuicaoWS("000000000000127", "procEventoNFe_v1.00.xsd", evento)
           + "</loteDistDFeInt></retDistDFeInt>";
}

using NFeDistribuicaoWS = TNFeWSTeste;

TEST_F(NFeDistribuicaoWS, TheDistributionSavesTheNFeAndTheEventAsAskedAndOnlyUnderAValidKey)
{
    const struct {
        const char* nome;
        bool salvar;
        bool salvarEvento;
        bool nfeSalva;
        bool eventoSalvo;
    } casos[] = {
        {"sem eventos", true, false, true, false},
        {"com eventos", true, true, true, true},
        {"sem salvar", false, true, false, false},
    };
    const QString k2 = chaveNFeDistribuicaoWS(2);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(Pasta()).removeRecursively();
        nfe.Configuracoes().Arquivos().Salvar = c.salvar;
        nfe.Configuracoes().Arquivos().SalvarEvento = c.salvarEvento;
        Responde("/NFe_AN_H/NFeDistribuicaoDFe", "nfeDistDFeInteresseResult", distribuicaoNFeDistribuicaoWS());
        const qsizetype antes = servidor.Pedidos().size();
        TDistribuicaoDFe op(nfe);
        op.cUFAutor = 35;
        op.CNPJCPF = QStringLiteral("12345678000195");
        op.ultNSU = QStringLiteral("  123 ");
        ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();

        const QByteArray envelope = Envelopes().value(antes);
        EXPECT_FALSE(envelope.contains("Header"));
        EXPECT_TRUE(envelope.contains("<soap12:Body><nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                      "NFeDistribuicaoDFe\"><nfeDadosMsg><distDFeInt"))
            << envelope.toStdString();
        const QByteArray nfeDadosMsg = MensagemDoEnvelope(envelope);
        QByteArray pedido = nfeDadosMsg;
        pedido.replace("<nfeDadosMsg>", "").replace("</nfeDadosMsg>", "");
        EXPECT_TRUE(pedido.contains("<distNSU><ultNSU>000000000000123</ultNSU></distNSU>")) << pedido.toStdString();
        QString erro;
        EXPECT_TRUE(ValidaNoSchemaWS(pedido, "distDFeInt_v1.01.xsd", erro)) << erro.toStdString();
        EXPECT_EQ(servidor.Pedidos().value(antes).cabecalhos.value("soapaction"),
                  "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe/nfeDistDFeInteresse\"");

        EXPECT_EQ(op.Msg, "Documento(s) localizado(s)");
        EXPECT_EQ(op.retDistDFeInt().ultNSU, "000000000000127");
        EXPECT_EQ(op.retDistDFeInt().maxNSU, "000000000000200");
        EXPECT_EQ(op.retDistDFeInt().docZip.size(), 4);

        const QStringList salvos = Salvos();
        const QStringList nfes = salvos.filter("-nfe.xml");
        const QStringList eventos = salvos.filter("-procEventoNFe.xml");
        EXPECT_EQ(nfes.size(), c.nfeSalva ? 1 : 0) << salvos.join(' ').toStdString();
        if (c.nfeSalva) {
            EXPECT_TRUE(nfes.value(0).endsWith(k2 + "-nfe.xml"));
            EXPECT_TRUE(Salvo(nfes.value(0)).contains(nfeProcNFeDistribuicaoWS(k2.toLatin1())));
        }
        EXPECT_EQ(eventos.size(), c.eventoSalvo ? 1 : 0);
        if (c.eventoSalvo)
            EXPECT_TRUE(eventos.value(0).endsWith("110110" + k2 + "01-procEventoNFe.xml"));
        EXPECT_FALSE(QFile::exists("/tmp/x-nfe.xml"));
        for (const QString& f : salvos)
            EXPECT_FALSE(f.contains("..")) << f.toStdString();
    }
}

TEST_F(NFeDistribuicaoWS, AnNSUThatIsNoFifteenDigitNumberIsNotSent)
{
    for (const char* nsu : {"1234567890123456", "12a"}) {
        SCOPED_TRACE(nsu);
        TDistribuicaoDFe op(nfe);
        op.cUFAutor = 35;
        op.CNPJCPF = QStringLiteral("12345678000195");
        op.NSU = QLatin1String(nsu);
        EXPECT_TRUE(ErroDe([&] { op.Executar(); }).contains(s("NSU inválido")));
    }
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

TEST_F(NFeDistribuicaoWS, ADownloadSavesTheAvailableDocumentEvenWithoutSaving)
{
    nfe.Configuracoes().Arquivos().Salvar = false;
    nfe.Configuracoes().Geral().Salvar = false;
    nfe.Configuracoes().WebServices().Salvar = false;
    const QString k1 = chaveNFeDistribuicaoWS(1);
    const QString k2 = chaveNFeDistribuicaoWS(2);
    Responde("/NFe_AN_H/NfeDownloadNF", "nfeDownloadNFResult",
             "<retDownloadNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
             "<verAplic>AN</verAplic><cStat>139</cStat><xMotivo>Pedido de Download processado</xMotivo>"
             "<dhResp>2017-05-24T10:00:00-03:00</dhResp>"
             "<retNFe><chNFe>" + k2.toLatin1() + "</chNFe><cStat>140</cStat><xMotivo>Download disponibilizado</xMotivo>"
             "<procNFe schema=\"procNFe_v4.00.xsd\">" + nfeProcNFeDistribuicaoWS(k2.toLatin1()) + "</procNFe></retNFe>"
             "<retNFe><chNFe>" + k1.toLatin1() + "</chNFe><cStat>632</cStat><xMotivo>Rejeição: Solicitação fora de prazo"
             "</xMotivo></retNFe></retDownloadNFe>");
    TDownloadNFe pedido;
    pedido.CNPJ = QStringLiteral("12345678000195");
    pedido.Chaves << TChavesCollectionItem{k2} << TChavesCollectionItem{k1};
    TNFeDownloadNFe op(nfe, pedido);
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
    EXPECT_EQ(Caminhos(), QStringList{"/NFe_AN_H/NfeDownloadNF"});
    const QByteArray msg = MensagemDoEnvelope(Envelopes().value(0));
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(msg, "downloadNFe_v1.00.xsd", erro)) << erro.toStdString() << msg.toStdString();
    EXPECT_EQ(op.Msg, "Pedido de Download processado");
    ASSERT_EQ(op.retDownloadNFe().retNFe.size(), 2);
    EXPECT_EQ(op.retDownloadNFe().retNFe[1].cStat, 632);

    const QStringList salvos = Salvos();
    ASSERT_EQ(salvos.size(), 1) << salvos.join(' ').toStdString();
    EXPECT_TRUE(salvos[0].endsWith(k2 + "-nfe.xml"));
    EXPECT_TRUE(salvos[0].contains("11222333000181")) << salvos[0].toStdString();
    EXPECT_EQ(Salvo(salvos[0]), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nfeProcNFeDistribuicaoWS(k2.toLatin1()));
}

TEST_F(NFeDistribuicaoWS, TheIssuedToMeConsultAsksTheNationalEnvironment)
{
    Responde("/NFe_AN_H/NfeConsultaDest", "nfeConsultaNFDestResult",
             "<retConsNFeDest versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
             "<verAplic>AN</verAplic><cStat>137</cStat><xMotivo>Nenhum documento localizado para o destinatario</xMotivo>"
             "<dhResp>2017-05-24T10:00:00-03:00</dhResp><indCont>0</indCont><ultNSU>000000000000123</ultNSU>"
             "</retConsNFeDest>");
    TNFeConsNFeDest op(nfe);
    op.CNPJ = QStringLiteral("12345678000195");
    op.ultNSU = QStringLiteral(" 123 ");
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
    EXPECT_EQ(Caminhos(), QStringList{"/NFe_AN_H/NfeConsultaDest"});
    const QByteArray msg = MensagemDoEnvelope(Envelopes().value(0));
    EXPECT_FALSE(Envelopes().value(0).contains("Header"));
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(msg, "consNFeDest_v1.01.xsd", erro)) << erro.toStdString() << msg.toStdString();
    EXPECT_EQ(op.Msg, "Nenhum documento localizado para o destinatario");
    EXPECT_EQ(op.retConsNFeDest().ultNSU, "000000000000123");
}

TEST_F(NFeDistribuicaoWS, TheSecurityCodesAreNeverSaved)
{
    Responde("/NFCe_SP_H/AdministrarCSCNFCe", "cscNFCeResult",
             "<retAdmCscNFCe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><indOp>1</indOp>"
             "<cStat>150</cStat><xMotivo>Consulta CSC realizada</xMotivo><dadosCsc><idCsc>000001</idCsc>"
             "<codigoCsc>CODIGO-SECRETO-DO-CSC-0001</codigoCsc></dadosCsc></retAdmCscNFCe>");
    nfe.Configuracoes().Geral().SetModeloDF(zvConversaoNFe::TpcnModeloDF::moNFCe);
    TAdministrarCSCNFCe op(nfe);
    op.RaizCNPJ = QStringLiteral("12345678");
    op.indOP = zvConversao::TpcnIndOperacao::ioConsultaCSC;
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
    EXPECT_EQ(Caminhos(), QStringList{"/NFCe_SP_H/AdministrarCSCNFCe"});
    EXPECT_EQ(op.retAdmCSCNFCe().cStat, 150);
    EXPECT_EQ(op.retAdmCSCNFCe().dadosCsc.value(0).codigoCsc, "CODIGO-SECRETO-DO-CSC-0001");
    EXPECT_EQ(Salvos(), QStringList());
}

TEST_F(NFeDistribuicaoWS, TheFreeCallSendsTheMessageAsItIsAndSavesNothing)
{
    servidor.Responde("/livre", {200, "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                      "<resposta>ok</resposta></soap:Body></soap:Envelope>"});
    TNFeEnvioWebService op(nfe);
    op.XMLEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                 "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    op.URLEnvio = servidor.Endereco("/livre");
    op.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    ASSERT_TRUE(op.Executar());
    EXPECT_EQ(op.Versao(), "4.00");
    EXPECT_EQ(op.RetWS, "<resposta>ok</resposta>");
    EXPECT_EQ(MensagemDoEnvelope(Envelopes().value(0)), op.XMLEnvio.toUtf8());
    EXPECT_EQ(Salvos(), QStringList());

    TNFeEnvioWebService semUrl(nfe);
    semUrl.SoapActionEnvio = op.SoapActionEnvio;
    EXPECT_EQ(ErroDe([&] { semUrl.Executar(); }), s("URL não definida para: TNFeEnvioWebService"));
}

} // namespace
