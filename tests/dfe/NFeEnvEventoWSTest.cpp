// The event call against the loopback server: each event signed on its own and the batch valid by
// its schema, replies taken by key, type and sequence, the processed events saved, and a batch the
// schema refuses never sent.
#include "NFeWSTeste.h"
#include "PkiTeste.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFeEnvEvento.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using zvConversao::TpcnTpEvento;

namespace {

QString chaveNFeEnvEventoWS()
{
    QString chave;
    zvAuxiliar::MontarChaveNFe(chave, 35, 12345678, 55, 1, 77, 1, QDateTime(QDate(2017, 5, 22), QTime(10, 0)),
                               QStringLiteral("12345678000195"));
    return ZvUtil::OnlyDigits(chave);
}

TInfEventoCollectionItem eventoNFeEnvEventoWS(TpcnTpEvento tipo, int seq = 1)
{
    TInfEventoCollectionItem item;
    TInfEvento& e = item.InfEvento;
    e.tpAmb = TpcnTipoAmbiente::taHomologacao;
    e.CNPJ = QStringLiteral("12345678000195");
    e.chNFe = chaveNFeEnvEventoWS();
    e.dhEvento = QDateTime(QDate(2017, 5, 23), QTime(9, 0));
    e.tpEvento = tipo;
    e.nSeqEvento = seq;
    if (tipo == TpcnTpEvento::teCCe)
        e.detEvento.xCorrecao = s("Endereço de entrega: Rua das Peças, 100");
    if (tipo == TpcnTpEvento::teCancelamento) {
        e.detEvento.nProt = QStringLiteral("135170000000001");
        e.detEvento.xJust = QStringLiteral("Venda desfeita pelo cliente");
    }
    if (tipo == TpcnTpEvento::teManifDestConfirmacao)
        e.cOrgaoInformado = 91;
    return item;
}

QByteArray registroNFeEnvEventoWS(const char* tipo, int seq, int cStat, const char* nProt)
{
    return "<retEvento versao=\"1.00\"><infEvento Id=\"ID" + QByteArray(nProt) + "\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>" + QByteArray::number(cStat) + "</cStat>"
           "<xMotivo>Evento " + QByteArray::number(cStat) + "</xMotivo><chNFe>" + chaveNFeEnvEventoWS().toLatin1()
           + "</chNFe><tpEvento>" + tipo + "</tpEvento><xEvento>Evento</xEvento><nSeqEvento>" + QByteArray::number(seq)
           + "</nSeqEvento><dhRegEvento>2017-05-23T09:01:00-03:00</dhRegEvento><nProt>" + nProt
           + "</nProt></infEvento></retEvento>";
}

QByteArray loteNFeEnvEventoWS(int cStat, const QByteArray& registros)
{
    return "<retEnvEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>15</idLote>"
           "<tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>" + QByteArray::number(cStat)
           + "</cStat><xMotivo>Lote " + QByteArray::number(cStat) + "</xMotivo>" + registros + "</retEnvEvento>";
}

// The n-th element (from 1) of a text, tags included.
QByteArray elementoNFeEnvEventoWS(const QByteArray& texto, const QByteArray& tag, int n)
{
    qsizetype de = 0;
    for (int i = 1; i <= n; ++i) {
        const qsizetype ini = texto.indexOf("<" + tag + (tag == "infEvento" ? " " : ""), de);
        if (ini < 0)
            return {};
        const qsizetype fim = texto.indexOf("</" + tag + ">", ini) + tag.size() + 3;
        if (i == n)
            return texto.mid(ini, fim - ini);
        de = fim;
    }
    return {};
}

class NFeEnvEventoWS : public TNFeWSTeste {
protected:
    NFeEnvEventoWS() { nfe.Configuracoes().Arquivos().PathEvento = Pasta() + QStringLiteral("/eventos"); }
    TEventoNFe eventos;
};

TEST_F(NFeEnvEventoWS, TwoEventsOfOneKeyEachTakeTheirOwnRegistrationAndFile)
{
    eventos.Evento << eventoNFeEnvEventoWS(TpcnTpEvento::teCCe) << eventoNFeEnvEventoWS(TpcnTpEvento::teCancelamento);
    // The authority answers in an order of its own.
    Responde("/NFe_SP_H/RecepcaoEvento", "nfeResultMsg",
             loteNFeEnvEventoWS(128, registroNFeEnvEventoWS("110111", 1, 135, "135170000000777")
                                         + registroNFeEnvEventoWS("110110", 1, 136, "135170000000666")));
    TNFeEnvEvento op(nfe, eventos);
    op.idLote = 15;
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();

    ASSERT_EQ(Caminhos(), QStringList{"/NFe_SP_H/RecepcaoEvento"});
    const QByteArray envelope = Envelopes().value(0);
    EXPECT_FALSE(envelope.contains("Header"));
    const QByteArray pedido = MensagemDoEnvelope(envelope);
    EXPECT_TRUE(pedido.startsWith("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>15</idLote>"
                                  "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"))
        << pedido.left(200).toStdString();
    EXPECT_EQ(pedido.count("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), 2);
    EXPECT_FALSE(pedido.contains("<?xml"));
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(pedido, "envEvento_v1.00.xsd", erro)) << erro.toStdString();

    const QString cce = eventos.Evento[0].InfEvento.id;
    const QString canc = eventos.Evento[1].InfEvento.id;
    EXPECT_EQ(cce, "ID110110" + chaveNFeEnvEventoWS() + "01");
    EXPECT_EQ(canc, "ID110111" + chaveNFeEnvEventoWS() + "01");
    EXPECT_EQ(eventos.idLote, 15);
    EXPECT_EQ(eventos.Evento[0].RetInfEvento.nProt, "135170000000666");
    EXPECT_EQ(eventos.Evento[1].RetInfEvento.nProt, "135170000000777");

    const struct {
        int indice;
        QString id;
        int cStat;
        const char* nProt;
    } casos[] = {{0, cce, 136, "135170000000666"}, {1, canc, 135, "135170000000777"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        const TRetInfEvento& ret = eventos.Evento[c.indice].RetInfEvento;
        const QString arquivo = "eventos/" + ZvUtil::OnlyDigits(c.id) + "-procEventoNFe.xml";
        EXPECT_EQ(ret.cStat, c.cStat);
        EXPECT_EQ(ret.xMotivo, "Evento " + QString::number(c.cStat));
        EXPECT_EQ(ret.NomeArquivo, Pasta() + "/" + arquivo);
        const QByteArray proc = Salvo(arquivo);
        EXPECT_EQ(ret.XML, proc);
        // Its own request part with its own signature, then its own registration.
        EXPECT_TRUE(proc.contains(elementoNFeEnvEventoWS(pedido, "infEvento", c.indice + 1)));
        EXPECT_TRUE(proc.contains(elementoNFeEnvEventoWS(pedido, "SignatureValue", c.indice + 1)));
        EXPECT_TRUE(proc.contains("<nProt>" + QByteArray(c.nProt) + "</nProt></infEvento></retEvento></procEventoNFe>"));
        EXPECT_TRUE(ValidaNoSchemaWS(proc, "procEventoNFe_v1.00.xsd", erro)) << erro.toStdString();
        // The signature taken into the file still holds over its event, by an independent check.
        QByteArray saida;
        EXPECT_EQ(TPkiTeste::Executa("xmlsec1", {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infEvento",
                                                 "--trusted-pem", pki.caPem, Pasta() + "/" + arquivo},
                                     &saida),
                  0)
            << saida.toStdString();
    }
    // The exchange lies in the event folder under the batch number.
    const QStringList salvos = Salvos();
    for (const char* nome : {"eventos/15-ped-eve.xml", "eventos/15-ped-eve-soap.xml", "eventos/15-eve.xml",
                             "eventos/15-eve-soap.xml"})
        EXPECT_TRUE(salvos.contains(QLatin1String(nome))) << nome << " " << salvos.join(' ').toStdString();
    EXPECT_EQ(salvos.filter(QRegularExpression("^[^/]*$")), QStringList());
}

// A registration that is no registration, and a batch refused whole.
TEST_F(NFeEnvEventoWS, ARefusedEventOrBatchKeepsNoFile)
{
    const struct {
        const char* nome;
        int cStatLote;
        int cStatEvento;
        bool resultado;
    } casos[] = {{"duplicado", 128, 573, true}, {"lote recusado", 489, 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(Pasta()).removeRecursively();
        eventos.Evento.clear();
        eventos.Evento << eventoNFeEnvEventoWS(TpcnTpEvento::teCancelamento);
        Responde("/NFe_SP_H/RecepcaoEvento", "nfeResultMsg",
                 loteNFeEnvEventoWS(c.cStatLote, c.cStatEvento ? registroNFeEnvEventoWS("110111", 1, c.cStatEvento, "")
                                                               : QByteArray()));
        TNFeEnvEvento op(nfe, eventos);
        op.idLote = 15;
        EXPECT_EQ(op.Executar(), c.resultado);
        EXPECT_EQ(op.cStat, c.cStatLote);
        EXPECT_EQ(op.Msg, "Lote " + QString::number(c.cStatLote));
        const TRetInfEvento& ret = eventos.Evento[0].RetInfEvento;
        EXPECT_EQ(ret.cStat, c.cStatEvento);
        // The event's own reason is what the cancellation reports.
        EXPECT_EQ(ret.xMotivo, c.cStatEvento ? "Evento " + QString::number(c.cStatEvento) : QString());
        EXPECT_EQ(op.EventoRetorno().retEvento.size(), c.cStatEvento ? 1 : 0);
        EXPECT_TRUE(ret.NomeArquivo.isEmpty());
        EXPECT_TRUE(ret.XML.isEmpty());
        EXPECT_EQ(Salvos().filter("procEventoNFe"), QStringList());
    }
}

TEST_F(NFeEnvEventoWS, ABatchTheSchemaRefusesIsNotSent)
{
    eventos.Evento << eventoNFeEnvEventoWS(TpcnTpEvento::teCancelamento);
    eventos.Evento[0].InfEvento.CNPJ.clear(); // the author is required
    TNFeEnvEvento op(nfe, eventos);
    op.idLote = 15;
    const QString erro = ErroDe([&] { op.Executar(); });
    EXPECT_TRUE(erro.startsWith(s("Falha na validação dos dados do Envio de Evento: "))) << erro.toStdString();
    EXPECT_FALSE(op.Msg.isEmpty());
    EXPECT_TRUE(erro.endsWith(op.Msg));
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    EXPECT_EQ(op.Status(), zvConversaoNFe::TStatusZvNFe::stNFeEvento);
    EXPECT_EQ(nfe.Status(), zvConversaoNFe::TStatusZvNFe::stIdle);
}

TEST_F(NFeEnvEventoWS, ARecipientsManifestationGoesToTheNationalEnvironment)
{
    eventos.Evento << eventoNFeEnvEventoWS(TpcnTpEvento::teManifDestConfirmacao);
    Responde("/NFe_AN_H/RecepcaoEvento", "nfeResultMsg",
             loteNFeEnvEventoWS(128, registroNFeEnvEventoWS("210200", 1, 135, "891170000000001")));
    TNFeEnvEvento op(nfe, eventos);
    op.idLote = 3;
    ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
    EXPECT_EQ(Caminhos(), QStringList{"/NFe_AN_H/RecepcaoEvento"});
    EXPECT_EQ(op.Layout(), zvConversaoNFe::TLayOut::LayNFeEventoAN);
    EXPECT_EQ(eventos.Evento[0].RetInfEvento.nProt, "891170000000001");
    QString erro;
    EXPECT_TRUE(ValidaNoSchemaWS(MensagemDoEnvelope(Envelopes().value(0)), "envEvento_v1.00.xsd", erro))
        << erro.toStdString();
}

// The event service is the layout's own: from 4.00 the request goes in NFeRecepcaoEvento4's
// namespace with its operation as the action, the states' and the national environment's alike.
TEST_F(NFeEnvEventoWS, TheEventServiceIsTheLayoutsOwn)
{
    const struct {
        const char* nome;
        zvConversaoNFe::TpcnVersaoDF versao;
        TpcnTpEvento tipo;
        const char* caminho;
        const char* registro;
        const char* servico;
        const char* acao;
        TpcnTipoEmissao forma = TpcnTipoEmissao::teNormal;
    } casos[] = {
        {"cancelamento 4.00", zvConversaoNFe::TpcnVersaoDF::ve400, TpcnTpEvento::teCancelamento, "/NFe_SP_H/RecepcaoEvento",
         "110111", "NFeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento"},
        {"carta 4.00", zvConversaoNFe::TpcnVersaoDF::ve400, TpcnTpEvento::teCCe, "/NFe_SP_H/RecepcaoEvento", "110110",
         "NFeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento"},
        {"manifestacao 4.00", zvConversaoNFe::TpcnVersaoDF::ve400, TpcnTpEvento::teManifDestConfirmacao,
         "/NFe_AN_H/RecepcaoEvento", "210200", "NFeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento"},
        // In contingency a document the state authorised is still cancelled at the state: the
        // contingency service holds only its own.
        {"cancelamento de nota normal em SVC-AN", zvConversaoNFe::TpcnVersaoDF::ve400, TpcnTpEvento::teCancelamento,
         "/NFe_SP_H/RecepcaoEvento", "110111", "NFeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento",
         TpcnTipoEmissao::teSVCAN},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.Configuracoes().Geral().SetVersaoDF(c.versao);
        nfe.Configuracoes().Geral().SetFormaEmissao(c.forma);
        eventos.Evento.clear();
        eventos.Evento << eventoNFeEnvEventoWS(c.tipo);
        Responde(c.caminho, "nfeResultMsg", loteNFeEnvEventoWS(128, registroNFeEnvEventoWS(c.registro, 1, 135, "135170000000001")));
        TNFeEnvEvento op(nfe, eventos);
        op.idLote = 4;
        ASSERT_TRUE(op.Executar()) << op.Msg.toStdString();
        const TServidorSoap::Pedido p = servidor.Pedidos().last();
        const QByteArray ns = "http://www.portalfiscal.inf.br/nfe/wsdl/";
        EXPECT_EQ(p.caminho, c.caminho);
        EXPECT_TRUE(p.corpo.contains("<nfeDadosMsg xmlns=\"" + ns + c.servico + "\">")) << p.corpo.left(400).toStdString();
        EXPECT_EQ(p.cabecalhos.value("soapaction"), "\"" + ns + c.acao + "\"");
    }
}

} // namespace
