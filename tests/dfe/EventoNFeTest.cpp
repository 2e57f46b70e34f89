// The event request: identifiers, the correction letter and cancellation against the
// authority's schemas, the batch limit and the minimum justification.
#include "NFeExemplo.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/CCeNFe.h"

#include "dfe/core/ChaveAcesso.h"

#include "core/Codificacao.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversao::TpcnTpEvento;

namespace {

// The 44 digits start with the state code 43 and carry the issuer's CNPJ and the model 55. The
// tests below rely on that 43 whenever no organ is given.
const QString kChaveEvento = QStringLiteral("43241111222333000181550010001234561102030402");

// Gives the suite its name for TEST_F; the setup comes wholly from the base class.
class EventoNFe : public TFusoPelaTabelaNFe {};

// Fills the details of several event types at once: the correction text, the protocol and the
// justification. The type decides which of them reach the XML, so one item serves many tests. The
// CNPJ is punctuated on purpose, to show that only its digits are written.
TInfEventoCollectionItem eventoNFeItem(TpcnTpEvento tipo, int seq = 1)
{
    TInfEventoCollectionItem item;
    item.InfEvento.tpEvento = tipo;
    item.InfEvento.chNFe = kChaveEvento;
    item.InfEvento.CNPJ = QStringLiteral("11.222.333/0001-81");
    item.InfEvento.nSeqEvento = seq;
    item.InfEvento.dhEvento = QDateTime(QDate(2024, 11, 20), QTime(10, 15));
    item.InfEvento.detEvento.xCorrecao = QStringLiteral("Placa do veiculo corrigida para ABC1D23");
    item.InfEvento.detEvento.nProt = QStringLiteral("143240000000001");
    item.InfEvento.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente");
    return item;
}

// The generator's buffer is in Windows-1252, so it is decoded and encoded again as UTF-8 before
// validation. The library is chosen before Validar is called, and msg receives the text that the
// tests print on failure.
bool eventoNFeValida(const QByteArray& xml, const char* schema, QString& msg)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    return ssl.Validar(Codificacao::DeWindows1252(xml).toUtf8(), PastaSchemasNFe() + QLatin1Char('/') + QLatin1String(schema), msg);
}

// The detail of one event alone (the first by default), as the type's schema describes it.
QByteArray eventoNFeDetalhe(const QByteArray& xml, int evento = 0)
{
    qsizetype ini = xml.indexOf("<detEvento");
    // The search resumes one character past the last hit, otherwise it would find the same tag
    // again. With evento = 1 the loop runs once and stops at the second detail.
    for (int i = 0; i < evento; ++i)
        ini = xml.indexOf("<detEvento", ini + 1);
    // 12 is the length of the closing tag, which has to stay in the cut.
    const qsizetype fim = xml.indexOf("</detEvento>", ini) + 12;
    QByteArray det = xml.mid(ini, fim - ini);
    // Cut out of the batch, the element loses the namespace it inherited from its ancestors. The
    // schema describes elements of that namespace, so it is declared again on the fragment's root.
    det.replace("<detEvento ", "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" ");
    return det;
}

QString eventoNFeChave(int modelo)
{
    QString chave;
    // The key comes back in the first argument. The model is the only input that varies, so the
    // keys for 55 and 65 come from otherwise equal data.
    zvAuxiliar::MontarChaveNFe(chave, 43, 1234, modelo, 1, 77, 4, QDateTime(QDate(2024, 11, 20), QTime(9, 0)),
                               QStringLiteral("11222333000181"));
    return chave.mid(3); // without the Id's "NFe"
}

// The model enters the item only through the key, so whatever differs between the NF-e and the
// NFC-e layouts below is decided from the key.
TInfEventoCollectionItem eventoNFeEpec(int modelo)
{
    TInfEventoCollectionItem item = eventoNFeItem(TpcnTpEvento::teEPECNFe);
    item.InfEvento.chNFe = eventoNFeChave(modelo);
    // Overrides the 43 that would come from the key; the author's state goes separately in
    // cOrgaoAutor.
    item.InfEvento.cOrgaoInformado = 91;
    TDetEvento& det = item.InfEvento.detEvento;
    det.cOrgaoAutor = 43;
    det.verAplic = QStringLiteral("Quellox 1.0");
    det.dhEmi = QDateTime(QDate(2024, 11, 20), QTime(9, 0));
    det.tpNF = zvConversaoNFe::TpcnTipoNFe::tnSaida;
    det.IE = QStringLiteral("0960012345");
    det.dest.UF = QStringLiteral("SP");
    det.dest.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    // DeBruto takes ten-thousandths: 1234500 is 123.45 and 222200 is 22.22.
    det.vNF = TDecimal4::DeBruto(1234500);
    det.vICMS = TDecimal4::DeBruto(222200);
    // A zero here is still written for the NF-e, as 0.00.
    det.vST = TDecimal4::DeBruto(0);
    return item;
}

} // namespace

TEST_F(EventoNFe, IdentifierIsTypeKeyAndTwoDigitSequence)
{
    struct Caso { TpcnTpEvento tipo; int seq; const char* prefixo; const char* sufixo; };
    const Caso casos[] = {
        {TpcnTpEvento::teCCe, 1, "ID110110", "01"},
        {TpcnTpEvento::teCCe, 10, "ID110110", "10"},
        {TpcnTpEvento::teCancelamento, 1, "ID110111", "01"},
        {TpcnTpEvento::teManifDestCiencia, 3, "ID210210", "03"},
    };
    for (const Caso& c : casos) {
        const QString id = TEventoNFe::IdDoEvento(eventoNFeItem(c.tipo, c.seq).InfEvento);
        EXPECT_EQ(id, QLatin1String(c.prefixo) + kChaveEvento + QLatin1String(c.sufixo));
        // 2 for the letters ID, 6 for the type, 44 for the key and 2 for the sequence make 54, so
        // the sequence has to be padded: 3 becomes 03.
        EXPECT_EQ(id.size(), 54);
    }
}

TEST_F(EventoNFe, CorrectionLetterAndCancellationValidate)
{
    // envEvento of each type is checked against its own schema (the detail's one)
    struct Caso { TpcnTpEvento tipo; const char* schema; const char* campo; };
    const Caso casos[] = {
        {TpcnTpEvento::teCCe, "e110110_v1.00.xsd", "<xCondUso>A Carta de Correcao e disciplinada"},
        {TpcnTpEvento::teCancelamento, "e110111_v1.00.xsd", "<nProt>143240000000001</nProt><xJust>Pedido"},
    };
    for (const Caso& c : casos) {
        TEventoNFe e;
        e.idLote = 12;
        e.Evento.append(eventoNFeItem(c.tipo));
        // The checks that follow read the generated buffer, so a failure stops the test here and
        // prints the generator's alerts.
        ASSERT_TRUE(e.GerarXML()) << e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray xml = e.Gerador.ArquivoFormatoXML;
        // GerarXML stores the identifier in the batch's own item, so it can be read there
        // afterwards.
        EXPECT_EQ(e.Evento[0].InfEvento.id, TEventoNFe::IdDoEvento(e.Evento[0].InfEvento));
        // The item names no organ, so 43 is taken from the key.
        EXPECT_TRUE(xml.contains("<cOrgao>43</cOrgao>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<CNPJ>11222333000181</CNPJ>"));
        // The item's date-time is given without an offset; the writer adds it.
        EXPECT_TRUE(xml.contains("<dhEvento>2024-11-20T10:15:00-03:00</dhEvento>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.campo)) << xml.toStdString();
        // The detail alone is what the type's schema describes.
        const qsizetype ini = xml.indexOf("<detEvento");
        const qsizetype fim = xml.indexOf("</detEvento>") + 12;
        QByteArray det = xml.mid(ini, fim - ini);
        det.replace("<detEvento ", "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" ");
        QString msg;
        EXPECT_TRUE(eventoNFeValida(det, c.schema, msg)) << msg.toStdString() << det.toStdString();
    }
    TEventoNFe nomes;
    nomes.idLote = 12;
    // For these two types the name needs only the batch number, so an empty batch is enough. A
    // type without a file name throws instead of giving a general one.
    EXPECT_EQ(nomes.ObterNomeArquivo(TpcnTpEvento::teCCe), QStringLiteral("12-cce.xml"));
    EXPECT_EQ(nomes.ObterNomeArquivo(TpcnTpEvento::teCancelamento), QStringLiteral("12-can-eve.xml"));
    EXPECT_THROW(nomes.ObterNomeArquivo(TpcnTpEvento::teGTV), EventoException);
}

TEST_F(EventoNFe, LimitsOfTheBatch)
{
    struct Caso { int eventos; int tamanhoJust; bool aceito; const char* alerta; };
    // Rows sit on both sides of each limit: 20 events pass and 21 do not; a justification of 15 to
    // 255 characters passes, 14 and 256 do not. An accepted row has no alert to look for.
    const Caso casos[] = {
        {20, 15, true, nullptr},
        {21, 15, false, "Quantidade atual: 21"},
        {1, 14, false, "xJust"},
        {1, 255, true, nullptr},
        {1, 256, false, "xJust"},
    };
    for (const Caso& c : casos) {
        TEventoNFe e;
        e.idLote = 1;
        for (int i = 0; i < c.eventos; ++i) {
            // Every event has the same key, type and sequence, hence the same identifier. The row
            // of 20 still passes, so GerarXML does not refuse duplicates and only the count
            // matters here.
            TInfEventoCollectionItem item = eventoNFeItem(TpcnTpEvento::teCancelamento, 1);
            item.InfEvento.detEvento.xJust = QString(c.tamanhoJust, QLatin1Char('j'));
            e.Evento.append(item);
        }
        EXPECT_EQ(e.GerarXML(), c.aceito) << c.eventos << " " << c.tamanhoJust;
        if (c.alerta)
            EXPECT_TRUE(e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QLatin1String(c.alerta)))
                << e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(EventoNFe, OrganAndDescriptionRules)
{
    TInfEvento semChave;
    // With neither a key nor an organ given there is nothing to derive the code from, and the call
    // throws instead of returning 0.
    EXPECT_THROW(semChave.cOrgao(), EventoException);
    TInfEvento doRS = eventoNFeItem(TpcnTpEvento::teCCe).InfEvento;
    EXPECT_EQ(doRS.cOrgao(), 43);
    // An organ given explicitly wins over the key's state.
    doRS.cOrgaoInformado = 91;
    EXPECT_EQ(doRS.cOrgao(), 91);

    TInfEvento gtv;
    gtv.tpEvento = TpcnTpEvento::teGTV;
    // The static lookup answers an unknown type with a text, while DescEvento throws for it. Code
    // that only displays the type can use the first; the second is no place for an undefined
    // event.
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(TpcnTpEvento::teGTV), QStringLiteral("Não Definido"));
    EXPECT_THROW(gtv.DescEvento(), EventoException);

    TDetEvento det;
    // Empty text selects the standard condition of use; any other text is kept as given.
    det.setxCondUso(QString());
    EXPECT_EQ(det.xCondUso(), CondicaoDeUsoCCe());
    det.setxCondUso(QStringLiteral("outra"));
    EXPECT_EQ(det.xCondUso(), QStringLiteral("outra"));
}

TEST_F(EventoNFe, EpecOfAnNFeAndOfAnNFCe)
{
    struct Caso { int modelo; const char* uf; const char* estrangeiro; const char* schema; const char* tem; const char* naoTem; };
    // In the NF-e layout the values sit inside dest and include vST. In the NFC-e layout they
    // follow dest, directly in the detail, and vST is left out.
    const Caso casos[] = {
        {55, "SP", "", "e110140NFe_v1.00.xsd",
         "<descEvento>EPEC</descEvento><cOrgaoAutor>43</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>Quellox 1.0</verAplic>"
         "<dhEmi>2024-11-20T09:00:00-03:00</dhEmi><tpNF>1</tpNF><IE>0960012345</IE>"
         "<dest><UF>SP</UF><CNPJ>11444777000161</CNPJ><vNF>123.45</vNF><vICMS>22.22</vICMS><vST>0.00</vST></dest>",
         nullptr},
        {55, "EX", "AB12345", "e110140NFe_v1.00.xsd", "<UF>EX</UF><idEstrangeiro>AB12345</idEstrangeiro>", "<CNPJ>11444777"},
        {65, "SP", "", "e110140NFCe_v1.00.xsd",
         "<dest><UF>SP</UF><CNPJ>11444777000161</CNPJ></dest><vNF>123.45</vNF><vICMS>22.22</vICMS></detEvento>", "<vST>"},
        // An NFC-e to an unnamed consumer: no dest, the values straight in the detail.
        {65, "", "", nullptr, "<IE>0960012345</IE><vNF>123.45</vNF><vICMS>22.22</vICMS></detEvento>", "<dest>"},
    };
    for (const Caso& c : casos) {
        TEventoNFe e;
        e.idLote = 7;
        TInfEventoCollectionItem item = eventoNFeEpec(c.modelo);
        // The CNPJ set by eventoNFeEpec stays in the item for every row. With EX the foreign
        // identifier is written in its place, and in the NFC-e row without a state the whole dest
        // is dropped although the CNPJ is still filled.
        item.InfEvento.detEvento.dest.UF = QLatin1String(c.uf);
        item.InfEvento.detEvento.dest.idEstrangeiro = QLatin1String(c.estrangeiro);
        e.Evento.append(item);
        EXPECT_TRUE(e.GerarXML()) << e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray xml = e.Gerador.ArquivoFormatoXML;
        // The expected text is one unbroken run of elements, so it checks their order as well as
        // their presence.
        EXPECT_TRUE(xml.contains(c.tem)) << c.modelo << xml.toStdString();
        if (c.naoTem)
            EXPECT_FALSE(xml.contains(c.naoTem)) << c.modelo << xml.toStdString();
        // The national organ keeps Brasília's time; the emission the author's state's.
        EXPECT_TRUE(xml.contains("<cOrgao>91</cOrgao>"));
        EXPECT_TRUE(xml.contains("<dhEvento>2024-11-20T10:15:00-03:00</dhEvento>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<cOrgaoAutor>43</cOrgaoAutor><tpAutor>1</tpAutor>")) << xml.toStdString();
        QString msg;
        const QByteArray det = eventoNFeDetalhe(xml);
        // The row without a schema is checked by its text alone.
        if (c.schema)
            EXPECT_TRUE(eventoNFeValida(det, c.schema, msg)) << msg.toStdString() << det.toStdString();
        // This type's file is named after the key, not after the batch number.
        EXPECT_EQ(e.ObterNomeArquivo(TpcnTpEvento::teEPECNFe), item.InfEvento.chNFe + QStringLiteral("-ped-epec.xml"));
    }
}

TEST_F(EventoNFe, ExtensionRequestAndItsCancellation)
{
    TEventoNFe e;
    e.idLote = 3;
    TInfEventoCollectionItem pedido = eventoNFeItem(TpcnTpEvento::tePedProrrog1);
    // In ten-thousandths again: 25000 comes out as 2.50. The item numbers 1 and 3 show that they
    // are written as given and not renumbered.
    pedido.InfEvento.detEvento.itemPedido = {{1, TDecimal4::DeBruto(25000)}, {3, TDecimal4::DeBruto(10000)}};
    e.Evento.append(pedido);
    TInfEventoCollectionItem cancela = eventoNFeItem(TpcnTpEvento::teCanPedProrrog1);
    // The identifier is computed from the content, because append stored a copy and GerarXML will
    // fill the id only in that copy. It must equal the one the batch gives the request.
    cancela.InfEvento.detEvento.idPedidoCancelado = TEventoNFe::IdDoEvento(pedido.InfEvento);
    e.Evento.append(cancela);
    EXPECT_TRUE(e.GerarXML()) << e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QByteArray xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains("<nProt>143240000000001</nProt><itemPedido numItem=\"1\"><qtdeItem>2.50</qtdeItem>"
                             "</itemPedido><itemPedido numItem=\"3\"><qtdeItem>1.00</qtdeItem></itemPedido>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<idPedidoCancelado>ID111500" + kChaveEvento.toLatin1() + "01</idPedidoCancelado>"
                             "<nProt>143240000000001</nProt>"))
        << xml.toStdString();
    QString msg;
    const QByteArray det = eventoNFeDetalhe(xml);
    EXPECT_TRUE(eventoNFeValida(det, "e111500_v1.00.xsd", msg)) << msg.toStdString() << det.toStdString();
    // Index 1 is the cancellation, since the details follow the order in which the events were
    // appended.
    const QByteArray detCancela = eventoNFeDetalhe(xml, 1);
    EXPECT_TRUE(eventoNFeValida(detCancela, "e111502_v1.00.xsd", msg)) << msg.toStdString() << detCancela.toStdString();
    EXPECT_EQ(e.ObterNomeArquivo(TpcnTpEvento::tePedProrrog1), kChaveEvento + QStringLiteral("-ped-prorr.xml"));
    EXPECT_EQ(e.ObterNomeArquivo(TpcnTpEvento::teCanPedProrrog1), kChaveEvento + QStringLiteral("-can-prorr.xml"));
}

TEST_F(EventoNFe, StoredEventReadBackIntoTheBatch)
{
    TEventoNFe origem;
    origem.idLote = 5;
    // Sequence 2 rather than the helper's default of 1, so the value read back must have come from
    // the XML.
    origem.Evento.append(eventoNFeItem(TpcnTpEvento::teCCe, 2));
    ASSERT_TRUE(origem.GerarXML());
    QByteArray evento = origem.Gerador.ArquivoFormatoXML;
    // Keeps the event element alone: from its opening tag up to and including the 9 characters of
    // its closing tag.
    evento = evento.mid(evento.indexOf("<evento "), evento.indexOf("</evento>") + 9 - evento.indexOf("<evento "));
    // The stored form puts the request and the authority's answer side by side under one root.
    const QByteArray proc =
        "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + evento
        + "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>RS1.0</verAplic><cOrgao>43</cOrgao>"
          "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>"
        + kChaveEvento.toLatin1()
        + "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>"
          "<dhRegEvento>2024-11-20T10:16:00-03:00</dhRegEvento><nProt>143240000000031</nProt></infEvento></retEvento>"
          "</procEventoNFe>";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("5-procEventoNFe.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(proc);
    // Closing flushes the content to disk before LerXML opens the file by its path.
    f.close();

    TEventoNFe lido;
    ASSERT_TRUE(lido.LerXML(arquivo));
    ASSERT_EQ(lido.Evento.size(), 1);
    // Refers to an element of lido's list, so lido must not be changed while ev is in use.
    const TInfEvento& ev = lido.Evento[0].InfEvento;
    EXPECT_EQ(ev.id, origem.Evento[0].InfEvento.id);
    EXPECT_EQ(ev.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(ev.nSeqEvento, 2);
    EXPECT_EQ(ev.cOrgao(), 43);
    EXPECT_EQ(ev.detEvento.xCorrecao, QStringLiteral("Placa do veiculo corrigida para ABC1D23"));
    // The answer is kept in RetInfEvento of the same item, apart from the request's own fields.
    EXPECT_EQ(lido.Evento[0].RetInfEvento.cStat, 135);
    EXPECT_EQ(lido.Evento[0].RetInfEvento.nProt, QStringLiteral("143240000000031"));
    EXPECT_EQ(lido.Evento[0].RetInfEvento.tpEvento, TpcnTpEvento::teCCe);

    // The request alone: the event is added, the read is false.
    TEventoNFe soPedido;
    EXPECT_FALSE(soPedido.LerXMLFromString(evento));
    // After a false result the list may still have grown, so a caller that reads again into the
    // same object has to allow for the event already added.
    EXPECT_EQ(soPedido.Evento.size(), 1);
    // Without organ and key the event cannot be placed.
    TEventoNFe semOrgao;
    EXPECT_THROW(semOrgao.LerXMLFromString("<evento><infEvento Id=\"ID1\"><tpEvento>110110</tpEvento></infEvento>"
                                           "</evento>"),
                 EventoException);
    // A file that does not exist throws; it is not reported by a false result.
    EXPECT_THROW(semOrgao.LerXML(pasta.filePath(QStringLiteral("nenhum.xml"))), EventoException);
}

TEST_F(EventoNFe, OlderCorrectionLetterBatch)
{
    TCCeNFe cce;
    cce.idLote = 44;
    // This batch has an item type of its own, in which cOrgao is a plain field to fill and not a
    // value derived from the key.
    zvCCeNFe::TInfEventoCollectionItem item;
    item.InfEvento.cOrgao = 43;
    item.InfEvento.CNPJ = QStringLiteral("11.222.333/0001-81");
    item.InfEvento.chNFe = kChaveEvento;
    item.InfEvento.dhEvento = QDateTime(QDate(2024, 11, 20), QTime(10, 15));
    item.InfEvento.detEvento.xCorrecao = QStringLiteral("Placa do veiculo corrigida para ABC1D23");
    item.InfEvento.detEvento.setxCondUso(QString());
    cce.Evento.append(item);
    ASSERT_TRUE(cce.GerarXML()) << cce.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QByteArray xml = cce.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(cce.Evento[0].InfEvento.id, QStringLiteral("ID110110") + kChaveEvento + QStringLiteral("01"));
    EXPECT_TRUE(xml.contains("<CNPJ>11222333000181</CNPJ>")) << xml.toStdString();
    // The sequence was never set on the item; it is written as 1.
    EXPECT_TRUE(xml.contains("<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"));
    EXPECT_TRUE(xml.contains("<descEvento>Carta de Correcao</descEvento>"));
    EXPECT_TRUE(xml.contains(CondicaoDeUsoCCe().toLatin1()));
    QString msg;
    const QByteArray det = eventoNFeDetalhe(xml);
    EXPECT_TRUE(eventoNFeValida(det, "e110110_v1.00.xsd", msg)) << msg.toStdString() << det.toStdString();
    EXPECT_EQ(cce.ObterNomeArquivo(), QStringLiteral("44-cce.xml"));

    // A key cut short gives a short identifier, refused with the letter's own alert.
    cce.Evento[0].InfEvento.chNFe = kChaveEvento.left(43);
    // With 43 digits in the key the identifier has 53 characters instead of 54, and the correction
    // is one short of 15. Both alerts are expected from one call, so the first problem does not
    // stop the generation.
    cce.Evento[0].InfEvento.detEvento.xCorrecao = QString(14, QLatin1Char('x'));
    EXPECT_FALSE(cce.GerarXML());
    const QString alertas = cce.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertas.contains(QStringLiteral("ID de carta de correção inválido"))) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(QStringLiteral("xCorrecao"))) << alertas.toStdString();

    // The batch limit holds for the older letters too.
    TCCeNFe grande;
    for (int i = 0; i < 21; ++i)
        grande.Evento.append(item);
    EXPECT_FALSE(grande.GerarXML());
    EXPECT_TRUE(grande.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("Quantidade atual: 21")));
    // The same object is generated again and succeeds with 20 events, so the refusal of the
    // previous call does not carry over.
    grande.Evento.removeLast();
    EXPECT_TRUE(grande.GerarXML()) << grande.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
}
