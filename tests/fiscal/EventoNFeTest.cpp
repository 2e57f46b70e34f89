// The event request: identifiers, the correction letter and cancellation against the
// authority's schemas, the batch limit and the minimum justification.
#include "NFeExemplo.h"
#include "fiscal/nfe/EventoNFe.h"

#include "core/Codificacao.h"
#include "fiscal/core/ssl/DFeSSL.h"

#include <gtest/gtest.h>

using zvConversao::TpcnTpEvento;

namespace {

// Event batches are generated with TEventoNFe and checked for identifiers, content, limits and
// file names. eventoNFeItem makes a filled event, the tests append it to the Evento list, and
// GerarXML writes the batch to Gerador.ArquivoFormatoXML, with any complaints in
// Gerador.ListaDeAlertas. eventoNFeValida then holds a piece of that XML against a schema. The
// shared key starts with 43, the value the tests expect for cOrgao when no other organ is given.
const QString kChaveEvento = QStringLiteral("43241111222333000181550010001234561102030402");

class EventoNFe : public TFusoPelaTabelaNFe {};

// Fills the correction text as well as the protocol and justification whatever the type, so one
// helper serves both kinds of event and generation has to pick the details that belong to the
// type.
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

bool eventoNFeValida(const QByteArray& xml, const char* schema, QString& msg)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    // The XML comes in as Windows-1252 and is converted to UTF-8 before validation.
    return ssl.Validar(Codificacao::DeWindows1252(xml).toUtf8(), PastaSchemasNFe() + QLatin1Char('/') + QLatin1String(schema), msg);
}

} // namespace

TEST_F(EventoNFe, IdentifierIsTypeKeyAndTwoDigitSequence)
{
    struct Caso { TpcnTpEvento tipo; int seq; const char* prefixo; const char* sufixo; };
    // Sequence 10 shows that padding only fills up to two digits: 1 gives 01 and 10 stays 10.
    const Caso casos[] = {
        {TpcnTpEvento::teCCe, 1, "ID110110", "01"},
        {TpcnTpEvento::teCCe, 10, "ID110110", "10"},
        {TpcnTpEvento::teCancelamento, 1, "ID110111", "01"},
        {TpcnTpEvento::teManifDestCiencia, 3, "ID210210", "03"},
    };
    for (const Caso& c : casos) {
        const QString id = TEventoNFe::IdDoEvento(eventoNFeItem(c.tipo, c.seq).InfEvento);
        EXPECT_EQ(id, QLatin1String(c.prefixo) + kChaveEvento + QLatin1String(c.sufixo));
        // The length is 2 for ID, 6 for the type, 44 for the key and 2 for the sequence.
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
        ASSERT_TRUE(e.GerarXML()) << e.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray xml = e.Gerador.ArquivoFormatoXML;
        // The test never sets id, so this shows that GerarXML stores the identifier back in the
        // event held by the list.
        EXPECT_EQ(e.Evento[0].InfEvento.id, TEventoNFe::IdDoEvento(e.Evento[0].InfEvento));
        EXPECT_TRUE(xml.contains("<cOrgao>43</cOrgao>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<CNPJ>11222333000181</CNPJ>"));
        // The event was given 10:15 without an offset; the hour must be written unchanged with
        // -03:00 added.
        EXPECT_TRUE(xml.contains("<dhEvento>2024-11-20T10:15:00-03:00</dhEvento>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.campo)) << xml.toStdString();
        // The detail alone is what the type's schema describes.
        const qsizetype ini = xml.indexOf("<detEvento");
        // 12 is the length of the closing tag itself, so the cut includes it.
        const qsizetype fim = xml.indexOf("</detEvento>") + 12;
        QByteArray det = xml.mid(ini, fim - ini);
        // Once cut out, the fragment no longer inherits the namespace of its ancestors, and the
        // schema would not recognise the element without it.
        det.replace("<detEvento ", "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" ");
        QString msg;
        EXPECT_TRUE(eventoNFeValida(det, c.schema, msg)) << msg.toStdString() << det.toStdString();
    }
    TEventoNFe nomes;
    nomes.idLote = 12;
    // The batch number leads the file name, followed by a suffix for the type; a type with no
    // suffix raises.
    EXPECT_EQ(nomes.ObterNomeArquivo(TpcnTpEvento::teCCe), QStringLiteral("12-cce.xml"));
    EXPECT_EQ(nomes.ObterNomeArquivo(TpcnTpEvento::teCancelamento), QStringLiteral("12-can-eve.xml"));
    EXPECT_THROW(nomes.ObterNomeArquivo(TpcnTpEvento::teGTV), EventoException);
}

TEST_F(EventoNFe, LimitsOfTheBatch)
{
    struct Caso { int eventos; int tamanhoJust; bool aceito; const char* alerta; };
    // Each limit is tried on both sides: 20 events pass and 21 fail, while a justification passes
    // with 15 to 255 characters. The row of 21 uses a valid justification, so only the count can
    // be refused.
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
            // The events in a batch are identical, so the accepted row of 20 also shows that
            // repeated identifiers are not refused here.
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
    // With no key there is nothing to take the organ from, so the call raises. An organ given in
    // cOrgaoInformado takes precedence over the key: 91 replaces 43.
    TInfEvento semChave;
    EXPECT_THROW(semChave.cOrgao(), EventoException);
    TInfEvento doRS = eventoNFeItem(TpcnTpEvento::teCCe).InfEvento;
    EXPECT_EQ(doRS.cOrgao(), 43);
    doRS.cOrgaoInformado = 91;
    EXPECT_EQ(doRS.cOrgao(), 91);

    // The same unsupported type is treated in two ways: the static description returns a
    // placeholder text, but DescEvento raises, so that text cannot be taken for a real
    // description.
    TInfEvento gtv;
    gtv.tpEvento = TpcnTpEvento::teGTV;
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(TpcnTpEvento::teGTV), QStringLiteral("Não Definido"));
    EXPECT_THROW(gtv.DescEvento(), EventoException);

    TDetEvento det;
    // An empty text selects the standard conditions of use, while other text is kept as given.
    det.setxCondUso(QString());
    EXPECT_EQ(det.xCondUso(), CondicaoDeUsoCCe());
    det.setxCondUso(QStringLiteral("outra"));
    EXPECT_EQ(det.xCondUso(), QStringLiteral("outra"));
}
