// The situation consult, the voiding of numbers and the registration consult against the
// loopback server: the request as written (no header in 4.00, valid by its schema), the saved
// files and what the reply leaves in the operation and in the loaded document.
#include "NFeExemplo.h"
#include "NFeWSTeste.h"
#include "PkiTeste.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NotasFiscais.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const char* const kCnpjNFeConsultaWS = "12345678000195"; // the test certificate's company

QByteArray protocoloNFeConsultaWS(const QString& chave, const QString& digVal)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>"
           + chave.toLatin1() + "</chNFe><dhRecbto>2017-05-22T10:29:00-03:00</dhRecbto><nProt>135170000000001</nProt>"
           "<digVal>" + digVal.toLatin1() + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
           "</infProt></protNFe>";
}

QByteArray cancelamentoNFeConsultaWS(const QString& chave)
{
    const QByteArray k = chave.toLatin1();
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + k + "01\">"
           "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>" + k + "</chNFe>"
           "<dhEvento>2017-05-23T08:59:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
           "<nProt>135170000000001</nProt><xJust>Venda desfeita pelo cliente</xJust></detEvento></infEvento></evento>"
           "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao>"
           "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + k + "</chNFe>"
           "<tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
           "<dhRegEvento>2017-05-23T09:00:00-03:00</dhRegEvento><nProt>135170000000099</nProt></infEvento></retEvento>"
           "</procEventoNFe>";
}

QByteArray situacaoNFeConsultaWS(int cStat, const char* motivo, const QString& chave, const QByteArray& resto)
{
    return "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo
           + "</xMotivo><cUF>35</cUF><dhRecbto>2017-05-24T10:30:00-03:00</dhRecbto><chNFe>" + chave.toLatin1()
           + "</chNFe>" + resto + "</retConsSitNFe>";
}

class NFeConsultaWS : public TNFeWSTeste {
protected:
    // A signed NF-e of the certificate's company in the engine's list.
    NotaFiscal& notaAssinada()
    {
        NotaFiscal& n = nfe.NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, 55);
        n.NFe().Ide.tpAmb = TpcnTipoAmbiente::taHomologacao;
        n.NFe().Emit.CNPJCPF = QLatin1String(kCnpjNFeConsultaWS);
        n.Assinar();
        return n;
    }
};

TEST_F(NFeConsultaWS, AnAuthorisedDocumentBecomesItsNfeProcWithTheSignedBytesAndIsSaved)
{
    NotaFiscal& n = notaAssinada();
    const QString chave = n.NumID();
    const QByteArray assinado = ZvUtil::RemoveXmlDeclaration(n.XMLOriginal());
    Responde("/NFe_SP_H/NfeConsultaProtocolo", "nfeResultMsg",
             situacaoNFeConsultaWS(100, "Autorizado o uso da NF-e", chave,
                                   protocoloNFeConsultaWS(chave, n.NFe().signature.DigestValue)));

    TNFeConsulta op(nfe, nfe.NotasFiscais());
    op.SetNFeChave(chave);
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();

    ASSERT_EQ(Caminhos(), QStringList{"/NFe_SP_H/NfeConsultaProtocolo"});
    const QByteArray envelope = Envelopes().value(0);
    EXPECT_FALSE(envelope.contains("Header"));
    const QByteArray pedido = MensagemDoEnvelope(envelope);
    EXPECT_EQ(pedido, "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                      "<xServ>CONSULTAR</xServ><chNFe>" + chave.toLatin1() + "</chNFe></consSitNFe>");
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(pedido, "consSitNFe_v4.00.xsd", erro)) << erro.toStdString();
    EXPECT_EQ(servidor.Pedidos().value(0).cabecalhos.value("soapaction"),
              "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF\"");

    EXPECT_EQ(op.cStat, 100);
    EXPECT_EQ(op.Protocolo, "135170000000001");
    EXPECT_EQ(op.Msg, "Autorizado o uso da NF-e");
    EXPECT_EQ(n.NFe().procNFe.cStat, 100);
    EXPECT_EQ(n.NFe().procNFe.nProt, "135170000000001");
    EXPECT_TRUE(op.RetNFeDFe.isEmpty());
    // The signed NFe goes into the nfeProc byte for byte, followed by the authority's protocol.
    const QByteArray proc = n.XMLOriginal();
    EXPECT_TRUE(proc.contains("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinado))
        << proc.left(300).toStdString();
    EXPECT_TRUE(proc.contains(assinado + "<protNFe versao=\"4.00\">"));
    EXPECT_TRUE(proc.endsWith("</protNFe></nfeProc>"));

    const QStringList salvos = Salvos();
    EXPECT_TRUE(salvos.contains(chave + "-ped-sit.xml")) << salvos.join(' ').toStdString();
    EXPECT_TRUE(salvos.contains(chave + "-sit.xml"));
    const auto doc = std::find_if(salvos.begin(), salvos.end(), [&](const QString& f) { return f.endsWith(chave + "-nfe.xml"); });
    ASSERT_NE(doc, salvos.end());
    EXPECT_EQ(Salvo(*doc), proc);
    // The signature still holds in the authorised file, by an independent check.
    QByteArray saida;
    EXPECT_EQ(TPkiTeste::Executa("xmlsec1", {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infNFe",
                                             "--trusted-pem", pki.caPem, Pasta() + "/" + *doc},
                                 &saida),
              0)
        << saida.toStdString();
}

// What each answer leaves in the operation and the document, and what is saved.
TEST_F(NFeConsultaWS, CancelledOrUnknownDocumentsAreReportedWithoutTouchingTheSignedText)
{
    const struct {
        const char* nome;
        int cStat;
        bool comEvento;
        bool atualizarCancelado;
        bool jaProcessada;
        bool resultado;
        const char* protocolo;
        bool salvaNFeDFe;
    } casos[] = {
        {"cancelada", 101, true, false, false, true, "135170000000099", false},
        {"cancelada, atualizando o XML", 101, true, true, true, true, "135170000000099", true},
        {"não consta", 217, false, false, false, false, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.NotasFiscais().Clear();
        nfe.Configuracoes().Geral().AtualizarXMLCancelado = c.atualizarCancelado;
        NotaFiscal& n = notaAssinada();
        QDir(Pasta()).removeRecursively(); // the copy signing saved
        const QString chave = n.NumID();
        const QByteArray prot = protocoloNFeConsultaWS(chave, n.NFe().signature.DigestValue);
        if (c.jaProcessada) {
            const QByteArray semDeclaracao = ZvUtil::RemoveXmlDeclaration(n.XMLOriginal());
            n.SetXMLOriginal("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + semDeclaracao
                             + prot + "</nfeProc>");
        }
        const QByteArray antes = n.XMLOriginal();
        Responde("/NFe_SP_H/NfeConsultaProtocolo", "nfeResultMsg",
                 c.cStat == 217 ? situacaoNFeConsultaWS(217, "Rejeição: NF-e não consta na base de dados da SEFAZ", chave, {})
                                : situacaoNFeConsultaWS(c.cStat, "Cancelamento de NF-e homologado", chave,
                                                        prot + cancelamentoNFeConsultaWS(chave)));
        TNFeConsulta op(nfe, nfe.NotasFiscais());
        op.SetNFeChave(chave);
        EXPECT_EQ(op.Executar(), c.resultado);
        EXPECT_EQ(op.Protocolo, QLatin1String(c.protocolo));
        EXPECT_EQ(n.NFe().procNFe.cStat, c.cStat);
        // A signed authorised document is never written again from the model.
        EXPECT_EQ(n.XMLOriginal(), antes);
        EXPECT_EQ(op.procEventoNFe().size(), c.comEvento ? 1u : 0u);
        if (c.comEvento) {
            const TRetEventoNFe& ev = *op.procEventoNFe().front();
            ASSERT_EQ(ev.retEvento.size(), 1);
            EXPECT_EQ(ev.retEvento[0].nProt, "135170000000099");
            EXPECT_EQ(op.Msg, "Evento registrado e vinculado a NF-e");
        }
        const QStringList salvos = Salvos();
        const bool nfeDFe = std::any_of(salvos.begin(), salvos.end(),
                                        [&](const QString& f) { return f.endsWith(chave + "-NFeDFe.xml"); });
        EXPECT_EQ(nfeDFe, c.salvaNFeDFe) << salvos.join(' ').toStdString();
        if (c.salvaNFeDFe) {
            EXPECT_TRUE(op.RetNFeDFe.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\">"));
            EXPECT_TRUE(op.RetNFeDFe.contains("<procEventoNFe versao=\"4.00\"><procEventoNFe versao=\"1.00\">"));
        }
        // Only the exchange itself is kept when nothing is brought up to date.
        if (!c.atualizarCancelado)
            EXPECT_EQ(salvos.join(' ').toStdString(), QStringList({chave + "-ped-sit-soap.xml", chave + "-ped-sit.xml",
                                                                   chave + "-sit-soap.xml", chave + "-sit.xml"})
                                                          .join(' ')
                                                          .toStdString());
    }
}

TEST_F(NFeConsultaWS, ADigestThatDoesNotMatchTheDocumentStopsItsUpdate)
{
    NotaFiscal& n = notaAssinada();
    const QString chave = n.NumID();
    const QByteArray antes = n.XMLOriginal();
    Responde("/NFe_SP_H/NfeConsultaProtocolo", "nfeResultMsg",
             situacaoNFeConsultaWS(100, "Autorizado o uso da NF-e", chave,
                                   protocoloNFeConsultaWS(chave, "AAAAAAAAAAAAAAAAAAAAAAAAAAA=")));
    TNFeConsulta op(nfe, nfe.NotasFiscais());
    op.SetNFeChave(chave);
    const QString erro = ErroDe([&] { op.Executar(); });
    EXPECT_TRUE(erro.endsWith(s("DigestValue do documento ") + chave + s(" não confere."))) << erro.toStdString();
    EXPECT_EQ(n.XMLOriginal(), antes);
    EXPECT_EQ(n.NFe().procNFe.nProt, "");
}

TEST_F(NFeConsultaWS, TheKeyIsKeptAsDigitsAndItsOwnStateAnswersForIt)
{
    QString chave;
    ASSERT_TRUE(zvAuxiliar::MontarChaveNFe(chave, 41, 12345678, 55, 1, 77, 1, QDateTime(QDate(2017, 5, 22), QTime(10, 0)),
                                           QLatin1String(kCnpjNFeConsultaWS)));
    chave = ZvUtil::OnlyDigits(chave);
    TNFeConsulta op(nfe, nfe.NotasFiscais());
    op.SetNFeChave(zvAuxiliar::FormatarChaveDeAcesso(chave));
    EXPECT_EQ(op.NFeChave(), chave);

    QString errada = chave;
    errada[43] = QLatin1Char(chave[43] == QLatin1Char('0') ? '1' : '0');
    EXPECT_EQ(ErroDe([&] { op.SetNFeChave("NFe" + errada); }), s("Chave \"NFe") + errada + s("\" inválida."));
    EXPECT_EQ(op.NFeChave(), chave);

    // Configured in São Paulo, a key of Paraná goes to Paraná; no document loaded: nothing updated.
    Responde("/NFe_PR_H/NfeConsultaProtocolo", "nfeResultMsg",
             situacaoNFeConsultaWS(100, "Autorizado o uso da NF-e", chave, protocoloNFeConsultaWS(chave, "X")));
    EXPECT_TRUE(op.Executar());
    EXPECT_EQ(Caminhos(), QStringList{"/NFe_PR_H/NfeConsultaProtocolo"});
    EXPECT_EQ(op.Protocolo, "135170000000001");
    EXPECT_EQ(Salvos().filter("-nfe.xml"), QStringList());
}

// In contingency the contingency service answers only for the documents it authorised: a key
// issued normally is still its state's, where the contingency service would tell it unknown.
TEST_F(NFeConsultaWS, AKeyIsConsultedWhereItsDocumentWasAuthorised)
{
    const struct {
        const char* nome;
        TpcnTipoEmissao forma;
        int tpEmis;
        const char* caminho;
    } casos[] = {
        {"normal em SVC-AN", TpcnTipoEmissao::teSVCAN, 1, "/NFe_SP_H/NfeConsultaProtocolo"},
        {"SVC-AN em SVC-AN", TpcnTipoEmissao::teSVCAN, 6, "/NFe_SVC-AN_H/NfeConsultaProtocolo"},
        {"SVC-AN depois da contingencia", TpcnTipoEmissao::teNormal, 6, "/NFe_SP_H/NfeConsultaProtocolo"},
        {"normal", TpcnTipoEmissao::teNormal, 1, "/NFe_SP_H/NfeConsultaProtocolo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString chave;
        ASSERT_TRUE(zvAuxiliar::MontarChaveNFe(chave, 35, 12345678, 55, 1, 77, c.tpEmis,
                                               QDateTime(QDate(2017, 5, 22), QTime(10, 0)),
                                               QLatin1String(kCnpjNFeConsultaWS)));
        chave = ZvUtil::OnlyDigits(chave);
        nfe.Configuracoes().Geral().SetFormaEmissao(c.forma);
        Responde(c.caminho, "nfeResultMsg",
                 situacaoNFeConsultaWS(100, "Autorizado o uso da NF-e", chave, protocoloNFeConsultaWS(chave, "X")));
        TNFeConsulta op(nfe, nfe.NotasFiscais());
        op.SetNFeChave(chave);
        EXPECT_TRUE(op.Executar()) << op.Msg.toStdString();
        EXPECT_EQ(servidor.Pedidos().last().caminho, c.caminho);
    }
}

// ---------------------------------------------------------------- number voiding

QByteArray inutilizacaoNFeConsultaWS(int cStat, const char* motivo)
{
    return "<retInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo
           + "</xMotivo><cUF>35</cUF><ano>17</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie>"
           "<nNFIni>10</nNFIni><nNFFin>12</nNFFin><dhRecbto>2017-05-22T10:30:00-03:00</dhRecbto>"
           "<nProt>135170000000555</nProt></infInut></retInutNFe>";
}

class NFeInutilizacaoWS : public TNFeWSTeste {
protected:
    NFeInutilizacaoWS() { nfe.Configuracoes().Arquivos().PathInu = Pasta() + QStringLiteral("/inu"); }
    void preenche(TNFeInutilizacao& op)
    {
        op.CNPJ = QLatin1String(kCnpjNFeConsultaWS);
        op.Modelo = 55;
        op.Serie = 1;
        op.Ano = 17;
        op.NumeroInicial = 10;
        op.NumeroFinal = 12;
        op.SetJustificativa(QStringLiteral("  Numeração pulada  "));
    }
};

TEST_F(NFeInutilizacaoWS, AVoidedOrAlreadyVoidedRangeIsKeptAsItsProcInutNFe)
{
    const struct {
        int cStat;
        const char* motivo;
        bool resultado;
    } casos[] = {{102, "Inutilização de número homologado", true},
                 {563, "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        QDir(Pasta()).removeRecursively();
        Responde("/NFe_SP_H/NfeInutilizacao", "nfeResultMsg", inutilizacaoNFeConsultaWS(c.cStat, c.motivo));
        TNFeInutilizacao op(nfe);
        preenche(op);
        EXPECT_EQ(op.Justificativa(), s("Numeração pulada"));
        EXPECT_EQ(op.Executar(), c.resultado);
        EXPECT_EQ(op.cStat, c.cStat);
        EXPECT_EQ(op.Protocolo, "135170000000555");
        EXPECT_EQ(op.Msg, s(c.motivo));

        const QByteArray pedido = MensagemDoEnvelope(Envelopes().last());
        EXPECT_TRUE(pedido.startsWith("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID"))
            << pedido.left(200).toStdString();
        EXPECT_TRUE(pedido.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
        QString erro;
        EXPECT_TRUE(ValidaNoSchemaWS(pedido, "inutNFe_v4.00.xsd", erro)) << erro.toStdString();

        const QString id = ZvUtil::OnlyDigits(op.ID);
        EXPECT_EQ(id.size(), 41);
        const QStringList salvos = Salvos();
        const auto proc = std::find_if(salvos.begin(), salvos.end(),
                                       [&](const QString& f) { return f.endsWith(id + "-procInutNFe.xml"); });
        ASSERT_NE(proc, salvos.end()) << salvos.join(' ').toStdString();
        EXPECT_EQ(op.NomeArquivo, Pasta() + "/" + *proc);
        const QByteArray arquivo = Salvo(*proc);
        EXPECT_EQ(arquivo, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + pedido + op.RetWS + "</ProcInutNFe>");
        EXPECT_EQ(op.XML_ProcInutNFe().toUtf8(), arquivo);
        EXPECT_TRUE(ValidaNoSchemaWS(arquivo, "procInutNFe_v4.00.xsd", erro)) << erro.toStdString();
        QByteArray saida;
        EXPECT_EQ(TPkiTeste::Executa("xmlsec1", {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infInut",
                                                 "--trusted-pem", pki.caPem, op.NomeArquivo},
                                     &saida),
                  0)
            << saida.toStdString();
        // The exchange is also kept in the voiding folder, under the voiding's Id.
        EXPECT_TRUE(salvos.contains(id + "-ped-inu.xml")) << salvos.join(' ').toStdString();
        EXPECT_TRUE(salvos.contains("inu/" + id + "-ped-inu.xml"));
        EXPECT_TRUE(salvos.contains("inu/" + id + "-inu.xml"));
    }
}

TEST_F(NFeInutilizacaoWS, AReasonShorterThanFifteenCharactersIsRefusedBeforeAnythingIsSent)
{
    TNFeInutilizacao op(nfe);
    EXPECT_EQ(ErroDe([&] { op.SetJustificativa(QStringLiteral("   ")); }),
              s("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    EXPECT_EQ(ErroDe([&] { op.SetJustificativa(QStringLiteral(" 14 caracteres! ")); }),
              s("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"));
    EXPECT_TRUE(op.Justificativa().isEmpty());
    EXPECT_EQ(ErroDe([&] { op.SetJustificativa(QStringLiteral("15 caracteres!!")); }), "(sem erro)");
    EXPECT_EQ(op.Justificativa(), "15 caracteres!!");

    op.Modelo = 57;
    EXPECT_EQ(ErroDe([&] { op.Executar(); }), s("Modelo Inválido: 57"));
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

// ---------------------------------------------------------------- registration

TEST_F(NFeConsultaWS, ARegistrationConsultWithoutStateAsksTheConfiguredOne)
{
    Responde("/NFe_SP_H/NfeConsultaCadastro", "consultaCadastro2Result",
             "<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons>"
             "<verAplic>SP-CAD</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
             "<UF>SP</UF><CNPJ>12345678000195</CNPJ><dhCons>2017-05-22T10:30:00-03:00</dhCons><cUF>35</cUF>"
             "<infCad><IE>110042490114</IE><CNPJ>12345678000195</CNPJ><UF>SP</UF><cSit>1</cSit><xNome>OFICINA TESTE LTDA</xNome>"
             "</infCad></infCons></retConsCad>");
    TNFeConsultaCadastro op(nfe);
    op.SetIE(QStringLiteral("110042490114"));
    op.SetCNPJ(QLatin1String(kCnpjNFeConsultaWS));
    EXPECT_TRUE(op.IE().isEmpty());
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
    EXPECT_EQ(op.UF, "SP");
    EXPECT_EQ(op.cStat, 111);
    EXPECT_EQ(op.RetConsCad().InfCad.Count(), 1);
    EXPECT_EQ(op.RetConsCad().InfCad[0].xNome, "OFICINA TESTE LTDA");
    const QByteArray pedido = MensagemDoEnvelope(Envelopes().value(0));
    EXPECT_TRUE(pedido.contains("<CNPJ>12345678000195</CNPJ>"));
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(pedido, "consCad_v2.00.xsd", erro)) << erro.toStdString() << pedido.toStdString();
    EXPECT_EQ(Caminhos(), QStringList{"/NFe_SP_H/NfeConsultaCadastro"});
}

} // namespace
