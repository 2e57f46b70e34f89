// The control lists' consults against the loopback authority: the batch consult by its answers
// (a bounded wait, a batch the authority lost kept until its key is consulted), a send whose
// answer never came settled by its key and sent again only on the user's word, the situation
// consult with the number carried to orders and sales and the print and mail offered, the
// recovery of an unreadable XML (never back to "prepared"), the protocol imported from a file
// (only the stored signed document's, by its digest), the module loaded for each list, the key
// copied and the primary keys shown.
#include "fiscalemis/ConsultaNFeTeste.h"

#include "core/Utf8.h"
#include "fiscal/nfe/controle/ConsultasCtrNF.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/legado/ModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"
#include "support/ListaCtrNFTeste.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kMaisTardeConsultasTest = s("A SEFAZ ainda está processando o lote dessa NF-e. Consulte novamente mais tarde.");
const QString kPerguntaDanfeConsultasTest = s("Uso de NF-e autorizado. Deseja Imprimir o DANFE agora?");
const QString kChaveErradaConsultasTest = s("O XML selecionado não contém a chave de acesso correta.");

class ConsultasDaLista : public TConsultaNFeTeste {
protected:
    TListaCtrNFTeste lista{*banco.dm, msg};
    TConsultasCtrNF consultas{lista};
    int iImpressoes = 0, iEmails = 0;
    QTemporaryDir pasta;

    ConsultasDaLista()
    {
        FixturaNFe::ProdutoEmissao(*banco.dm);
        lista.modulo = &Consultor();
        // A test never sleeps: the waits between rounds and under the notes are taken out.
        consultas.iEsperaLote = 0;
        consultas.iEsperaAutorizada = 0;
        consultas.ImprimeDanfe = [this] { ++iImpressoes; };
        consultas.EnviaEmailDestinatario = [this] { ++iEmails; };
    }
    ~ConsultasDaLista() override { LiberaModuloNFELegado(); }

    QString status(int iCod) { return DocumentoInteiroNFe::Status(banco, iCod); }
    QVariant lote(int iCod, const char* coluna)
    {
        return banco.Valor(s("SELECT %1 FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?").arg(QLatin1String(coluna)), {iCod});
    }
    QString ultima() const { return msg.ditas.isEmpty() ? QString() : msg.ditas.last().texto; }

    // A document of order iCodOS numbered iCodOS, its batch iCodOS sent to the authority as
    // scripted: "EV" with the receipt of an authority that could not decide at once, or as the
    // authority's immediate answer left it.
    int enviada(int iCodOS, const TAutoridadeNFe::Roteiro& r, const QString& sStatus = QStringLiteral("EV"))
    {
        const int i = DocumentoInteiroNFe::DaOrdem(banco, iCodOS);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {iCodOS, i});
        DocumentoInteiroNFe::Lote(banco, i, s("PR"), iCodOS);
        autoridade.Proxima(r);
        FixturaEmissao::Envia(*lista.modulo, QString::number(iCodOS), i);
        EXPECT_EQ(status(i), sStatus);
        msg.ditas.clear();
        retornos.clear();
        return i;
    }
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
};

TEST_F(ConsultasDaLista, ConsultaDoLotePelaRespostaDaAutoridade)
{
    enum class Lote { Enviado, ReciboDesconhecido, NuncaEnviado };
    struct Caso {
        const char* nome;
        int cStat, iEmProcessamento;
        Lote lote;
        const char* status; // "(nenhum)": the batch row deleted
        QString aviso;      // the last message (empty: none)
    };
    const Caso casos[] = {
        {"authorised after rounds of processing", 100, 4, Lote::Enviado, "AT", {}},
        {"authorised with alerts", 120, 4, Lote::Enviado, "AT", {}},
        {"still processing past the bound", 100, -1, Lote::Enviado, "EV", kMaisTardeConsultasTest},
        {"denied", 110, 4, Lote::Enviado, "DN", s("Denegado.")},
        // Decided at the send, its receipt answered "in processing" until the receipt is lost.
        {"batch lost, key authorised", 100, -1, Lote::ReciboDesconhecido, "AT", {}},
        {"batch and key unknown", 100, 0, Lote::NuncaEnviado, "(nenhum)", s("Tente enviar a NF-e novamente.")},
    };
    int iCodOS = 7000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++iCodOS;
        int iCod = 0;
        if (c.lote == Lote::NuncaEnviado) {
            iCod = iCodOS;
            Cabecalho(iCod, 2, 1, kChave);
            DocumentoInteiroNFe::Lote(banco, iCod, s("EV"), iCodOS, 351000000099999);
        } else {
            TAutoridadeNFe::Roteiro r;
            r.cStat = c.cStat;
            r.iEmProcessamento = c.iEmProcessamento;
            iCod = enviada(iCodOS, r);
            if (c.lote == Lote::ReciboDesconhecido)
                banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = 351000000099999 WHERE CM_COD_DANFE = ?"), {iCod});
        }
        const QVariant recibo = lote(iCod, "CM_NUM_RCB");
        const int iConsultas = autoridade.Pedidos(s("retAutorizacao"));
        consultas.Notas.clear();
        lista.iAtual = iCod;

        consultas.BtnConsultarClick();

        EXPECT_EQ(status(iCod), QString::fromLatin1(c.status)) << msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(ultima(), c.aviso);
        if (c.lote != Lote::NuncaEnviado)
            EXPECT_EQ(lote(iCod, "CM_NUM_RCB"), recibo); // a receipt is never lost
        if (c.iEmProcessamento < 0 && c.lote == Lote::Enviado) {
            EXPECT_EQ(consultas.Notas.count(s("Aguardando proc. do lote")), 10);
            EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")) - iConsultas, 11);
        }
        if (QByteArray(c.status) == "AT")
            EXPECT_TRUE(consultas.Notas.contains(s("Uso da NFe autorizado...")));
    }
}

// A send whose answer never came ("EV", no receipt): the batch consult asks the key, as there is
// no batch to ask about, and records the authorisation found. Unknown to the authority, the
// situation consult asks before it sends: No sends nothing; Yes sends the very bytes kept, as
// their batch, and records what comes back at once (authorised: "AT", the protocol, the print
// offered). A document never sent is only told so.
TEST_F(ConsultasDaLista, SemRespostaConsultaPelaChaveEPerguntaAntesDeEnviar)
{
    const auto semResposta = [this](int iCodOS, bool bGuarda) {
        const int i = DocumentoInteiroNFe::DaOrdem(banco, iCodOS);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {iCodOS, i});
        DocumentoInteiroNFe::Lote(banco, i, s("PR"), iCodOS);
        TAutoridadeNFe::Roteiro r;
        r.bSegura = true;
        r.bGuarda = bGuarda;
        autoridade.Proxima(r);
        FixturaEmissao::Envia(*lista.modulo, QString::number(iCodOS), i);
        EXPECT_EQ(status(i), s("EV"));
        EXPECT_TRUE(lote(i, "CM_NUM_RCB").isNull());
        msg.ditas.clear();
        retornos.clear();
        return i;
    };
    {
        SCOPED_TRACE("authorised before the link dropped: the batch consult");
        const int iCod = semResposta(7101, true);
        lista.iAtual = iCod;
        const int iLotes = autoridade.Pedidos(s("retAutorizacao"));
        consultas.BtnConsultarClick();
        EXPECT_EQ(status(iCod), s("AT")) << msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(Protocolos(iCod), 1);
        EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")), iLotes);
        EXPECT_EQ(autoridade.Recebidas().size(), 1);
    }
    {
        SCOPED_TRACE("unknown to the authority: the situation consult");
        const int iCod = semResposta(7102, false);
        lista.iAtual = iCod;
        const QList<TAutoridadeNFe::Nota> antes = autoridade.Recebidas();
        const QString kPergunta = s("A SEFAZ não localizou essa NF-e: o envio anterior não chegou até ela.\rDeseja transmitir "
                                    "agora a mesma NF-e, com o XML assinado que foi guardado?");
        msg.respostas = {false};
        consultas.BtnConsultaFazendaClick();
        EXPECT_EQ(msg.Textos(), QStringList{kPergunta});
        EXPECT_EQ(autoridade.Recebidas().size(), antes.size());
        EXPECT_EQ(status(iCod), s("EV"));

        msg.ditas.clear();
        msg.respostas = {true, false};
        consultas.BtnConsultaFazendaClick();
        EXPECT_EQ(status(iCod), s("AT")) << msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(Protocolos(iCod), 1);
        EXPECT_FALSE(Cab(iCod).value("CM_PRT_COL").toString().trimmed().isEmpty());
        // Answered at once, a batch of one: no receipt.
        EXPECT_TRUE(lote(iCod, "CM_NUM_RCB").isNull());
        ASSERT_EQ(autoridade.Recebidas().size(), antes.size() + 1);
        EXPECT_EQ(autoridade.Recebidas().last().xml, antes.last().xml);
        QByteArray idLote;
        for (const TServidorSoap::Pedido& p : autoridade.Servidor().Pedidos())
            if (p.corpo.contains("<enviNFe"))
                idLote = TServidorSoap::Elemento(p.corpo, "idLote");
        EXPECT_EQ(idLote, "7102");
        EXPECT_EQ(msg.Textos().first(), kPergunta);
        EXPECT_TRUE(msg.Textos().contains(kPerguntaDanfeConsultasTest));
    }
    {
        SCOPED_TRACE("never sent");
        Cabecalho(7103, 2, 1, kChave);
        DocumentoInteiroNFe::Lote(banco, 7103, s("PR"), 7103);
        lista.iAtual = 7103;
        msg.ditas.clear();
        msg.respostas.clear();
        const int iEnvios = autoridade.Pedidos(s("autorizacao"));
        consultas.BtnConsultaFazendaClick();
        EXPECT_EQ(msg.Textos(), QStringList{s("A SEFAZ não localizou essa NF-e: ela ainda não foi transmitida. Transmita-a "
                                              "pela janela da NF-e.")});
        EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), iEnvios);
        EXPECT_EQ(status(7103), s("PR"));
    }
}

TEST_F(ConsultasDaLista, ConsultaDoLoteSoDeEnviada)
{
    Cabecalho(1, 2, 1, kChave);
    lista.iAtual = 1;
    consultas.BtnConsultarClick();
    DocumentoInteiroNFe::Lote(banco, 1, s("AT"), 1, 351000000012345);
    consultas.BtnConsultarClick();
    lista.iAtual = 0;
    consultas.BtnConsultarClick();
    const QString kOutro = s("Essa NF-e está com um status diferente de enviada. Nenhuma consulta a ser feita.");
    EXPECT_EQ(msg.Textos(), (QStringList{kOutro, kOutro, s("Nenhuma NF-e selecionada.")}));
    EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")), 0);
}

// The number goes to the orders and sales of the document that have none; the print and the
// mail follow a Yes.
TEST_F(ConsultasDaLista, AutorizadaLevaONumeroAsOrigensSemNumero)
{
    Cabecalho(1, 2, 1, kChave);
    DocumentoInteiroNFe::Lote(banco, 1, s("EV"), 1, 351000000012345);
    FixturaNFe::Ordem(*banco.dm, 7001);
    FixturaNFe::Ordem(*banco.dm, 7002);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_NFE = 55 WHERE CM_COD_OS = 7002"));
    FixturaNFeVenda::Venda(*banco.dm, 7101, FixturaNFe::kClienteOrdem);
    FixturaNFeVenda::Venda(*banco.dm, 7102, FixturaNFe::kClienteOrdem);
    banco.Sql(s("UPDATE TAB_VND_BAL SET CM_NUM_NFE = 0 WHERE CM_COD_VND = 7102"));
    int iLink = 0;
    for (const auto& [os, vnd] : QList<QPair<int, int>>{{7001, 7101}, {7002, 0}, {0, 7102}, {0, 0}})
        banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND) VALUES (?, 1, ?, ?)"),
                  {++iLink, os, vnd});
    Situacao(100, ProtNFe(100));
    msg.respostas = {true};
    lista.iAtual = 1;

    consultas.BtnConsultaFazendaClick();

    EXPECT_EQ(status(1), s("AT"));
    EXPECT_EQ(Protocolos(1), 1);
    const auto numero = [this](const char* sql) { return banco.Valor(QString::fromLatin1(sql)).toInt(); };
    EXPECT_EQ(numero("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = 7001"), 1234);
    EXPECT_EQ(numero("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = 7002"), 55);
    EXPECT_EQ(numero("SELECT CM_NUM_NFE FROM TAB_VND_BAL WHERE CM_COD_VND = 7101"), 1234);
    EXPECT_EQ(numero("SELECT CM_NUM_NFE FROM TAB_VND_BAL WHERE CM_COD_VND = 7102"), 1234);
    EXPECT_EQ(msg.Textos(), QStringList{kPerguntaDanfeConsultasTest});
    EXPECT_EQ(consultas.Notas, (QStringList{s("Uso da NF-e autorizado..."), s("Preparando DANFE...")}));
    EXPECT_EQ(iImpressoes, 1);
    EXPECT_EQ(iEmails, 1);
    EXPECT_EQ(lista.iFiltra, 1);
}

// The NFC-e list carries no number and offers the mail only when the settings ask for it; a No
// prints nothing.
TEST_F(ConsultasDaLista, NFCeOfereceOEmailPelaConfiguracao)
{
    struct Caso {
        const char* sPergEmail;
        bool bImprime;
        int iEmails;
    };
    const Caso casos[] = {{"S", true, 1}, {"N", true, 0}, {"S", false, 0}};
    TListaCtrNFTeste nfce(*banco.dm, msg, true);
    nfce.modulo = lista.modulo;
    TConsultasCtrNF c(nfce);
    c.iEsperaAutorizada = 0;
    c.ImprimeDanfe = [this] { ++iImpressoes; };
    c.EnviaEmailDestinatario = [this] { ++iEmails; };
    Cabecalho(1, 2, 1, kChave);
    DocumentoInteiroNFe::Lote(banco, 1, s("EV"), 1, 351000000012345);
    FixturaNFe::Ordem(*banco.dm, 7001);
    banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS) VALUES (1, 1, 7001)"));
    Situacao(100, ProtNFe(100));
    nfce.iAtual = 1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.sPergEmail + std::to_string(k.bImprime));
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_PERG_EMAIL_NFCE = ?"), {QString::fromLatin1(k.sPergEmail)});
        iImpressoes = iEmails = 0;
        msg.respostas = {k.bImprime};
        c.BtnConsultaFazendaClick();
        EXPECT_EQ(status(1), s("AT"));
        EXPECT_EQ(iImpressoes, k.bImprime ? 1 : 0);
        EXPECT_EQ(iEmails, k.iEmails);
    }
    EXPECT_TRUE(banco.Valor(s("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = 7001")).isNull());
}

TEST_F(ConsultasDaLista, SituacaoCanceladaDenegadaERepetida)
{
    struct Caso {
        const char* nome;
        std::function<void()> responde;
        const char* status;
        QString aviso;
    };
    const Caso casos[] = {
        {"cancelled", [this] { Situacao(101, ProtNFe(100), Evento("110111", 1, "135240000009999")); }, "CN",
         s("Essa NF-e foi cancelada.")},
        {"denied", [this] { Situacao(110, ProtNFe(110)); }, "DN", s("Denegado.")},
        {"key of another header", [this] { Situacao(100, ProtNFe(100)); }, "EV",
         s("A consulta retornou um numero de chave da NF-e repetido. Favor consultar novamente, caso o problema persista "
           "entre em contato com a ZAVOR.")},
    };
    int iCod = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = NULL"));
        Cabecalho(++iCod, 2, 1, kChave);
        if (QByteArray(c.nome) == "key of another header")
            Cabecalho(100 + iCod, 2, 1, kChave);
        DocumentoInteiroNFe::Lote(banco, iCod, s("EV"), iCod, 351000000012345);
        c.responde();
        lista.iAtual = iCod;
        consultas.BtnConsultaFazendaClick();
        EXPECT_EQ(status(iCod), QString::fromLatin1(c.status));
        EXPECT_EQ(ultima(), c.aviso);
    }
}

// A situation consult of a document the list does not know by its batch: the module records what
// the authority says, no status is written.
TEST_F(ConsultasDaLista, SemLoteGravaSoOQueOModuloGrava)
{
    Cabecalho(1, 2, 1, kChave);
    Situacao(100, ProtNFe(100));
    lista.iAtual = 1;
    consultas.BtnConsultaFazendaClick();
    EXPECT_EQ(status(1), s("(nenhum)"));
    EXPECT_EQ(Protocolos(1), 1);
    EXPECT_EQ(Cab(1).value("CM_PRT_COL").toString().trimmed(), s("135240000001234"));
}

// An authorised production document whose stored XML cannot be read: the portal's file is taken
// only when it holds this document whole, by the key its receipt gives or, without a receipt (a
// synchronous send never has one), by the key the document keeps; the document stays authorised
// and no consult is made in its place.
TEST_F(ConsultasDaLista, RecuperaOXmlIlegivelSemRebaixar)
{
    // Authorised through a receipt (an authority that could not answer at once), which it knows.
    TAutoridadeNFe::Roteiro comRecibo;
    comRecibo.iEmProcessamento = 1;
    const int iCod = enviada(7001, comRecibo, s("AT"));
    const QByteArray xml = Cab(iCod).value("CM_XML_ENTRG").toByteArray();
    ASSERT_TRUE(xml.contains("<protNFe"));
    const QByteArray chave = Cab(iCod).value("CM_CHA_VE_NFE").toString().toLatin1();
    const qsizetype ini = xml.indexOf("<NFe xmlns");
    const QByteArray nfe = xml.mid(ini, xml.indexOf("</NFe>") + 6 - ini);
    const QByteArray prot = xml.mid(xml.indexOf("<protNFe"));
    const QString kSemChave = s("Essa NF-e não tem recibo nem chave de acesso: não foi possível recuperar o XML. Entre em "
                                "contato com a ZAVOR.");
    struct Caso {
        const char* nome;
        bool bRecibo;        // the batch keeps its receipt (else the header keeps the key)
        bool bChaveGuardada; // the header keeps the key
        QByteArray arquivo;  // the file chosen; empty: none is asked
        bool bGrava;
        QString aviso;
    };
    const Caso casos[] = {
        {"the nfeProc downloaded", true, false, xml, true, s("Selecione o arquivo da XML dessa NF-e.")},
        {"without its closing tag", true, false, xml.left(xml.indexOf("</NFe>")), false, kChaveErradaConsultasTest},
        {"the protocol alone, no <NFe xmlns", true, false, prot, false, kChaveErradaConsultasTest},
        {"another document", true, false, QByteArray(xml).replace(chave, kChave), false, kChaveErradaConsultasTest},
        {"no receipt: by the key kept", false, true, xml, true, s("Selecione o arquivo da XML dessa NF-e.")},
        {"no receipt: another document", false, true, QByteArray(xml).replace(chave, kChave), false,
         kChaveErradaConsultasTest},
        {"no receipt nor key", false, false, {}, false, kSemChave},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 1, CM_XML_ENTRG = ?, CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"),
                  {QByteArray("<NFe quebrado"), c.bChaveGuardada ? QVariant(QString::fromLatin1(chave)) : QVariant(QString()), iCod});
        banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?"), {iCod});
        if (!c.bRecibo)
            banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = NULL WHERE CM_COD_DANFE = ?"), {iCod});
        lista.arquivos.clear();
        lista.pedidos.clear();
        if (!c.arquivo.isEmpty())
            lista.arquivos = {arquivo(s("nfe.xml"), c.arquivo)};
        msg.ditas.clear();
        const int iSituacoes = autoridade.Pedidos(s("consultaProtocolo"));
        lista.iAtual = iCod;

        consultas.BtnConsultaFazendaClick();

        EXPECT_EQ(status(iCod), s("AT"));
        EXPECT_TRUE(msg.Textos().contains(s("Problema no XML da NF-e selecionada. O programa irá tentar recuperar o XML.")));
        EXPECT_EQ(Cab(iCod).value("CM_XML_ENTRG").toByteArray(), c.bGrava ? nfe : QByteArray("<NFe quebrado"));
        EXPECT_EQ(Cab(iCod).value("CM_CHA_VE_NFE").toString(), c.bRecibo || c.bChaveGuardada ? QString::fromLatin1(chave) : QString());
        EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")), iSituacoes);
        EXPECT_EQ(ultima(), c.aviso);
        if (c.arquivo.isEmpty()) {
            EXPECT_TRUE(lista.pedidos.isEmpty());
        } else {
            EXPECT_TRUE(msg.Textos().contains(s("Acesse o portal da NF-e e recupere o arquivo XML informando a chave:\r")
                                              + QString::fromLatin1(chave) + s("\rFaça o download do arquivo.")));
            ASSERT_FALSE(lista.pedidos.isEmpty());
            EXPECT_EQ(lista.pedidos.last().sObjeto, s("OpenDlgXML"));
        }
        if (c.bGrava) {
            // The next consult finds it authorised and makes it whole again with its protocol.
            msg.ditas.clear();
            consultas.BtnConsultaFazendaClick();
            const QByteArray depois = Cab(iCod).value("CM_XML_ENTRG").toByteArray();
            EXPECT_TRUE(depois.contains("<protNFe"));
            EXPECT_TRUE(depois.contains(nfe));
        }
    }
}

class ImportacaoDeProtocolo : public ConsultasDaLista {
protected:
    static inline const QByteArray kDigest = "ZGlnZXN0ZG9lbnZpYWRvPQ==";
    // The protNFe of the portal's file, as the authority wrote it.
    static QByteArray protocolo(const QByteArray& chave, int cStat, const QByteArray& xMotivo, const QByteArray& digVal = kDigest)
    {
        return "<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
               "<verAplic>SP_NFE_PL_008i2</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2017-05-22T10:11:12-03:00</dhRecbto>"
               "<nProt>135170000012345</nProt><digVal>" + digVal + "</digVal><cStat>" + QByteArray::number(cStat)
               + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
    }
    static QByteArray arquivoProtocolo(const QByteArray& chave, int cStat, const QByteArray& xMotivo,
                                       const QByteArray& digVal = kDigest)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + chave + "\"/></NFe>"
               + protocolo(chave, cStat, xMotivo, digVal) + "</nfeProc>";
    }
    // The signed document as this computer sent it, its signature's digest given.
    static QByteArray assinada(const QByteArray& digest = kDigest)
    {
        return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + kChave
               + "\"><ide><cUF>35</cUF></ide></infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                 "<Reference URI=\"#NFe" + kChave + "\"><DigestValue>" + digest + "</DigestValue></Reference></SignedInfo>"
                 "<SignatureValue>c2lnbmF0dXJl</SignatureValue></Signature></NFe>";
    }
    void SetUp() override
    {
        Cabecalho(1, 2, 1, kChave, assinada());
        DocumentoInteiroNFe::Lote(banco, 1, s("EV"), 1, 351000000012345);
        lista.iAtual = 1;
    }
};

// Imported twice: two protocol rows, the receipt time kept whole, the header's protocol, date
// and time, the batch "AT", the log.
TEST_F(ImportacaoDeProtocolo, ImportadoDuasVezesGuardaDuasLinhas)
{
    const QString sArquivo = arquivo(s("prot.xml"), arquivoProtocolo(kChave, 100, "Autorizado o uso da NF-e"));
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        lista.arquivos = {sArquivo};
        retornos.clear();
        consultas.ImportarProtocolodeAutorizao1Click();
        EXPECT_EQ(ultima(), s("Protocolo importado com sucesso."));
        EXPECT_EQ(Protocolos(1), i);
    }
    const QVariantMap cab = Cab(1);
    EXPECT_EQ(cab.value("CM_PRT_COL").toString().trimmed(), s("135170000012345"));
    EXPECT_EQ(cab.value("CM_DAT_PRT").toDate(), QDate(2017, 5, 22));
    EXPECT_EQ(cab.value("CM_HOR_PRT").toTime(), QTime(10, 11, 12));
    const QVariantMap prot = banco.Linha(s("SELECT FIRST 1 * FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = 1"));
    EXPECT_EQ(prot.value("CM_DAT_HORA_RCB").toString().trimmed(), s("2017-05-22T10:11:12-03:00"));
    EXPECT_EQ(prot.value("CM_NUM_PRT").toString().trimmed(), s("135170000012345"));
    EXPECT_EQ(prot.value("CM_CHA_VE_NFE").toString().trimmed(), QString::fromLatin1(kChave));
    EXPECT_EQ(prot.value("CM_STA_TUS").toString().trimmed(), s("100"));
    EXPECT_EQ(status(1), s("AT"));
    // The stored signed document became the authorised one, with the imported protocol, once.
    const QByteArray xml = cab.value("CM_XML_ENTRG").toByteArray();
    EXPECT_TRUE(xml.contains("<nfeProc"));
    EXPECT_TRUE(xml.contains(assinada() + protocolo(kChave, 100, "Autorizado o uso da NF-e") + "</nfeProc>"));
    EXPECT_EQ(xml.count("<protNFe"), 1);
    QSqlQuery log(banco.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), s("IMPORTOU PROTOCOLO 135170000012345"));
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_EQ(retornos[0].titulo, s("IMPORTAR PROTOCOLO"));
    ASSERT_EQ(retornos[0].paineis.size(), 8);
    EXPECT_EQ(retornos[0].paineis[0], s("Use somente com auxílio do suporte da ZAVOR"));
    EXPECT_TRUE(retornos[0].paineis[1].startsWith(s("Acesse o Portal de NFE [")));
    EXPECT_EQ(retornos[0].paineis[4], QString::fromLatin1(kChave));
    EXPECT_EQ(lista.iSenhas, 2);
}

TEST_F(ImportacaoDeProtocolo, ArquivoRecusadoNadaMuda)
{
    const QByteArray outra = "35241111222333000181550010000099991123456780";
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QString aviso;
    };
    const Caso casos[] = {
        {"another key", arquivoProtocolo(outra, 100, "Autorizado o uso da NF-e"),
         s("Chave da NF-e não encontrada no XML selecionado.")},
        {"a denial", arquivoProtocolo(kChave, 110, "Uso Denegado"), s("O XML selecionado não corresponde a uma NF-e autorizada.")},
        {"no protocol", arquivoProtocolo(kChave, 100, "x").left(arquivoProtocolo(kChave, 100, "x").indexOf("<protNFe")), s("O XML selecionado não corresponde a uma NF-e autorizada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista.arquivos = {arquivo(s("prot.xml"), c.conteudo)};
        consultas.ImportarProtocolodeAutorizao1Click();
        EXPECT_EQ(ultima(), c.aviso);
        EXPECT_EQ(Protocolos(1), 0);
        EXPECT_TRUE(Cab(1).value("CM_PRT_COL").isNull());
        EXPECT_EQ(status(1), s("EV"));
    }
    // The support password refused: nothing is asked.
    lista.bSenha = false;
    msg.ditas.clear();
    const int iPedidos = lista.pedidos.size();
    consultas.ImportarProtocolodeAutorizao1Click();
    EXPECT_TRUE(msg.ditas.isEmpty());
    EXPECT_EQ(lista.pedidos.size(), iPedidos);
}

// A protocol whose digest is not the stored signed document's is not this document's
// authorisation: refused with both digests named, nothing recorded; so is any protocol for a
// document with no signed XML kept to compare it with.
TEST_F(ImportacaoDeProtocolo, DigestDiferenteDoXmlGravadoNadaRegistra)
{
    struct Caso {
        const char* nome;
        QByteArray guardado, digVal;
        QString protocolo, gravado; // the digests the notice names
    };
    const QByteArray outro = "b3V0cm9kb2N1bWVudG8=";
    const Caso casos[] = {
        {"the stored document was changed and signed again", assinada(outro), kDigest, QString::fromLatin1(kDigest),
         QString::fromLatin1(outro)},
        {"another document's protocol", assinada(), outro, QString::fromLatin1(outro), QString::fromLatin1(kDigest)},
        {"no signed XML kept", QByteArray(), kDigest, QString::fromLatin1(kDigest), s("(nenhum)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = 1"),
                  {c.guardado.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(c.guardado)});
        lista.arquivos = {arquivo(s("prot.xml"), arquivoProtocolo(kChave, 100, "Autorizado o uso da NF-e", c.digVal))};
        msg.ditas.clear();
        consultas.ImportarProtocolodeAutorizao1Click();
        EXPECT_EQ(ultima(), s("O protocolo selecionado não é o da NF-e gravada neste computador: o DigestValue do protocolo é %1 "
                              "e o do XML assinado gravado é %2. Nada foi registrado, e a NF-e continua como está.\rConfira se "
                              "o arquivo é o XML autorizado dessa chave, baixado do Portal da NF-e, e entre em contato com o "
                              "suporte da ZAVOR.")
                                .arg(c.protocolo, c.gravado));
        EXPECT_FALSE(msg.Textos().contains(s("Protocolo importado com sucesso.")));
        EXPECT_EQ(Protocolos(1), 0);
        EXPECT_TRUE(Cab(1).value("CM_PRT_COL").isNull());
        EXPECT_EQ(Cab(1).value("CM_XML_ENTRG").toByteArray(), c.guardado);
        EXPECT_EQ(status(1), s("EV"));
    }
}

// The NF-e list asks the service status at every load; the NFC-e list only while the flag is
// clear, and sets it.
TEST_F(ConsultasDaLista, CarregaModuloPedeOStatusPorLista)
{
    const auto carrega = [this](IListaCtrNF& l) {
        // The status reply window a fresh module shows is closed as soon as it opens.
        QTimer fecha;
        fecha.setInterval(10);
        QObject::connect(&fecha, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* j = qobject_cast<TFrmMsgRetornoNFE*>(w); j && j->isVisible())
                    j->reject();
        });
        fecha.start();
        const int antes = autoridade.Pedidos(s("status"));
        TFrmNovoModuloNFE* m = TConsultasCtrNF::CarregaModuloNFE(l);
        EXPECT_NE(m, nullptr);
        EXPECT_EQ(m, FrmNovoModuloNFE);
        EXPECT_EQ(m && m->bNFCE, l.bNFCe());
        return autoridade.Pedidos(s("status")) - antes;
    };
    lista.modulo = nullptr;
    TListaCtrNFTeste nfce(*banco.dm, msg, true);
    banco.dm->bConsultaStatus = true;
    banco.dm->bNaoVerificaStatus = false;
    EXPECT_EQ(carrega(nfce), 1);
    EXPECT_TRUE(banco.dm->bNaoVerificaStatus);
    EXPECT_EQ(carrega(nfce), 0);
    EXPECT_EQ(carrega(lista), 1);
    EXPECT_EQ(carrega(lista), 1);
    banco.dm->bNaoVerificaStatus = false; // as the NF-e preparation leaves it
    EXPECT_EQ(carrega(nfce), 1);

    // Settings that cannot load: no module.
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_NUM_SERIE = NULL"));
    EXPECT_EQ(TConsultasCtrNF::CarregaModuloNFE(lista), nullptr);
    EXPECT_EQ(FrmNovoModuloNFE, nullptr);
}

TEST_F(ConsultasDaLista, CopiaAChaveEMostraAsChavesPrimarias)
{
    Cabecalho(1, 2, 1, kChave);
    Cabecalho(2, 2, 1);
    DocumentoInteiroNFe::Lote(banco, 1, s("AT"), 1, 351000000012345);
    const int iLote = lote(1, "CM_COD_LOTE").toInt();
    lista.iAtual = 1;
    consultas.CopiarChavedaNFe1Click();
    EXPECT_EQ(lista.sCopiado, QString::fromLatin1(kChave));
    consultas.DevolverChavePrimaria1Click();
    lista.iAtual = 2;
    lista.sCopiado.clear();
    consultas.CopiarChavedaNFe1Click();
    EXPECT_TRUE(lista.sCopiado.isEmpty());
    consultas.DevolverChavePrimaria1Click();
    EXPECT_EQ(msg.Textos(), (QStringList{s("Chave da NF-e copiada"), s("Danfe: 1\rLote %1").arg(iLote),
                                         s("Chave não preenchida. Clique em Consultar chave da NF-e"), s("Danfe: 2\rLote 0")}));
}

} // namespace
