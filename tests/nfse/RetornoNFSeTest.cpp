// The issued-note list reader over the replies of the providers' families: the reply roots, the
// batch data, the notes read into items (kept as received), cancelled and substituted notes, the
// message lists and faults, the providers' own rules, and the replies that are no reply.
#include "core/Utf8.h"
#include "dfe/nfse/RetornoNFSe.h"

#include <gtest/gtest.h>

using namespace zvnfs;
using P = TnfseProvedor;

namespace {

// One Ginfes note as its consult lists it, prefixed as Ginfes sends it; the address keeps a ":"
// that the cleaning of a reply must not touch in the stored note.
QByteArray NotaGinfes(int numero, const char* extra = "")
{
    // The note's number and its RPS's sit in elements of the same name at different depths; adding
    // 100 to the second makes a mix-up visible, as note 1 has RPS 101. The extra part goes after
    // the Nfse but still inside the CompNfse, where a cancellation or substitution belongs.
    return QByteArray("<ns3:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"n") + QByteArray::number(numero) +
           "\"><ns4:Numero>" + QByteArray::number(numero) +
           "</ns4:Numero><ns4:CodigoVerificacao>CV" + QByteArray::number(numero) +
           "</ns4:CodigoVerificacao><ns4:DataEmissao>2026-12-14T10:30:00</ns4:DataEmissao>"
           "<ns4:IdentificacaoRps><ns4:Numero>" + QByteArray::number(100 + numero) +
           "</ns4:Numero><ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps>"
           "<ns4:Servico><ns4:Valores><ns4:ValorServicos>1500.00</ns4:ValorServicos></ns4:Valores>"
           "<ns4:ItemListaServico>14.01</ns4:ItemListaServico><ns4:Discriminacao>Troca de óleo</ns4:Discriminacao>"
           "<ns4:CodigoMunicipio>2304400</ns4:CodigoMunicipio></ns4:Servico>"
           "<ns4:PrestadorServico><ns4:Endereco><ns4:Endereco>Rua: das Flores</ns4:Endereco></ns4:Endereco>"
           "</ns4:PrestadorServico></ns4:InfNfse></ns4:Nfse>" +
           extra + "</ns3:CompNfse>";
}

QByteArray ConsultaGinfes(const QByteArray& notas)
{
    // The batch number and the protocol stand outside the list, once for the whole reply, and both
    // prefixes are declared on the root alone, so a note cut out of this text carries prefixes
    // without their declarations.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:ConsultarLoteRpsResposta "
           "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_lote_rps_resposta_v03.xsd\" "
           "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"><ns3:NumeroLote>77</ns3:NumeroLote>"
           "<ns3:Protocolo>PROT-9</ns3:Protocolo><ns3:ListaNfse>" +
           notas + "</ns3:ListaNfse></ns3:ConsultarLoteRpsResposta>";
}

bool LeRetornoNFSe(TRetornoNFSe& r, P provedor, const QByteArray& resposta)
{
    // The provider and the operation are set before the reading because LerXml takes nothing as an
    // argument: the provider's rules and the names in the refusal message come from these fields.
    // The tests pass a fresh object for each reply.
    r.Provedor = provedor;
    r.Operacao = s("Consultar Lote");
    r.Leitor.Arquivo = TLeitor::TextoDeArquivo(resposta);
    return r.LerXml();
}

} // namespace

// The edge list, one reply a row: result, notes, messages, batch data and the refusal message.
TEST(RetornoNFSe, CasosDeResposta)
{
    struct TCaso {
        const char* nome;
        P provedor;
        QByteArray resposta;
        // True means the reply was read, not that the provider accepted the request: a rejected
        // sending with two messages gives true. CTA's Sucesso false without a message gives false.
        bool resultado;
        // Notes read before a failure stay in the list: the reply whose second note is unreadable
        // ends with result false and a count of 1.
        int notas;
        // Errors and alerts go into one list, so the ISSNet row with two errors and one alert
        // counts 3. A SOAP fault counts as one message.
        int mensagens;
        // A consult with no protocol expects "0" rather than an empty text, and so does
        // NFSeBrasil's sentence saying that none was generated. In the CTA row the value is the
        // NumeroLote, 5. The sending, the fault and the refused documents leave it empty.
        const char* protocolo;
        // The rows whose root is a known consult reply expect "4", even those that bring just
        // messages or end in a failure, so the value does not prove that notes came.
        const char* situacao;
        // An empty text here demands an empty MsgErro; in this table that goes with the rows whose
        // result is true.
        const char* erro; // part of MsgErro, with the provider and the operation
    };
    // The last rows separate the ways a document can fail to be a reply. Blanks and line ends
    // alone count as empty. The page with an unclosed br is not well formed, so it is refused as
    // no XML. The closed page and RespostaQualquer do parse, and are refused by their root
    // element, which the message names.
    const TCaso casos[] = {
        {"envio rejeitado, duas mensagens", P::proABRASFv1,
         "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já "
         "informado</Mensagem><Correcao>Troque o número</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E11"
         "</Codigo><Mensagem>Outra</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
         true, 0, 2, "", "", ""},
        {"consulta com as mensagens na raiz", P::proABRASFv1,
         "<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Lote "
         "não encontrado</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>",
         true, 0, 1, "0", "4", ""},
        {"três notas", P::proGINFES, ConsultaGinfes(NotaGinfes(1) + NotaGinfes(2) + NotaGinfes(3)), true, 3, 0,
         "PROT-9", "4", ""},
        {"falha SOAP", P::proGINFES,
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
         "<faultcode>soap:Server</faultcode><faultstring>Erro interno</faultstring></soap:Fault></soap:Body>"
         "</soap:Envelope>",
         true, 0, 1, "", "", ""},
        {"dois erros e um alerta", P::proISSNET,
         "<ConsultarNfseResposta><mensagemRetorno><listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>A"
         "</dsMensagem><dsCorrecao>c</dsCorrecao></erro><erro><cdMensagem>2</cdMensagem><dsMensagem>B</dsMensagem>"
         "</erro></listaErros><listaAlertas><alerta><cdMensagem>3</cdMensagem><dsMensagem>C</dsMensagem></alerta>"
         "</listaAlertas></mensagemRetorno></ConsultarNfseResposta>",
         true, 0, 3, "0", "4", ""},
        {"NFSeBrasil sem protocolo gerado", P::proNFSeBrasil,
         "<RespostaLoteRps><Protocolo>Nao foi gerado numero de protocolo para essa transacao.</Protocolo>"
         "<erros><erro>CNPJ inválido</erro></erros></RespostaLoteRps>",
         true, 0, 1, "0", "4", ""},
        {"CTA sem sucesso", P::proCTA,
         "<RetornoConsultaLote><NumeroLote>5</NumeroLote><Sucesso>false</Sucesso></RetornoConsultaLote>", false, 0, 0,
         "5", "4", "não foi aceita"},
        {"São Paulo com alerta e erro", P::proSP,
         "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Alerta><Codigo>203</Codigo><Descricao>"
         "Aviso</Descricao></Alerta><Erro><Codigo>1057</Codigo><Descricao>Assinatura inválida</Descricao><ChaveRPS>"
         "<InscricaoPrestador>24680</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS>"
         "</Erro></RetornoConsulta>",
         true, 0, 2, "0", "4", ""},
        {"nota ilegível por último", P::proGINFES,
         ConsultaGinfes(NotaGinfes(1) + "<ns3:CompNfse><ns4:Outro/></ns3:CompNfse>"), false, 1, 0, "PROT-9", "4",
         "não pôde ser lida"},
        {"resposta vazia", P::proGINFES, "  \r\n", false, 0, 0, "", "", "vazia"},
        {"página HTML", P::proGINFES, "<html><body>Erro 502<br></body></html>", false, 0, 0, "", "", "não é um XML"},
        {"HTML bem formado", P::proGINFES, "<html><body><h1>Bad Gateway</h1></body></html>", false, 0, 0, "", "",
         "o elemento raiz é <html>"},
        {"outra raiz", P::proGINFES, "<?xml version=\"1.0\"?><RespostaQualquer><Valor>1</Valor></RespostaQualquer>",
         false, 0, 0, "", "", "o elemento raiz é <RespostaQualquer>"},
    };
    for (const TCaso& c : casos) {
        // A new object for each row keeps the notes, messages and batch data of one reply out of
        // the counts of the next.
        TRetornoNFSe r;
        EXPECT_EQ(LeRetornoNFSe(r, c.provedor, c.resposta), c.resultado) << c.nome << ": " << r.MsgErro.toStdString();
        EXPECT_EQ(r.ListaNFSe.CompNFSe.Count(), c.notas) << c.nome;
        EXPECT_EQ(r.ListaNFSe.MsgRetorno.Count(), c.mensagens) << c.nome;
        EXPECT_EQ(r.Protocolo.toStdString(), c.protocolo) << c.nome;
        EXPECT_EQ(r.Situacao.toStdString(), c.situacao) << c.nome;
        // The first character decides the branch: it is the terminator when the row expects no
        // error.
        if (*c.erro) {
            EXPECT_TRUE(r.MsgErro.contains(s(c.erro))) << c.nome << ": " << r.MsgErro.toStdString();
            // The refusal must say whose reply it was and during which operation, besides the
            // reason; the operation is the one LeRetornoNFSe sets.
            EXPECT_TRUE(r.MsgErro.contains(ProvedorToName(c.provedor))) << c.nome << ": " << r.MsgErro.toStdString();
            EXPECT_TRUE(r.MsgErro.contains(s("Consultar Lote"))) << c.nome << ": " << r.MsgErro.toStdString();
        } else {
            EXPECT_TRUE(r.MsgErro.isEmpty()) << c.nome << ": " << r.MsgErro.toStdString();
        }
    }
}

// Each note's XML is its CompNfse content exactly as the provider sent it: prefixes, the ":" of
// the address and all; the item carries the reply's batch data and the note's own values.
TEST(RetornoNFSe, NotaGuardadaComoRecebida)
{
    TRetornoNFSe r;
    const QByteArray resposta = ConsultaGinfes(NotaGinfes(1) + NotaGinfes(2));
    ASSERT_TRUE(LeRetornoNFSe(r, P::proGINFES, resposta)) << r.MsgErro.toStdString();
    // The count is asserted, not just expected, since the loop indexes the list and must not run
    // past its end.
    ASSERT_EQ(r.ListaNFSe.CompNFSe.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TNFSe& n = r.ListaNFSe.CompNFSe[i].NFSe;
        const QByteArray nota = NotaGinfes(i + 1);
        // This cuts the outer CompNfse tags off the generated note. The opening tag is 14
        // characters long with its ">" at index 13, so the content starts at 14 and runs up to the
        // last "</", which opens the closing tag.
        const QByteArray conteudo = nota.mid(nota.indexOf('>') + 1, nota.lastIndexOf("</") - nota.indexOf('>') - 1);
        // The expected bytes go through the same TextoDeArquivo as the reply, so both sides were
        // decoded alike and a difference can come just from the reading.
        EXPECT_EQ(n.XML.toStdString(), TLeitor::TextoDeArquivo(conteudo).toStdString());
        EXPECT_TRUE(n.XML.contains("Rua: das Flores"));
        EXPECT_EQ(n.Numero, QString::number(i + 1));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("CV") + QString::number(i + 1));
        // Index 0 holds note 1, whose RPS is 100 + 1, hence 101 + i.
        EXPECT_EQ(n.IdentificacaoRps.Numero, QString::number(101 + i));
        // The protocol and the batch number appear once in the reply and outside the notes, so the
        // reader has to copy them into each item.
        EXPECT_EQ(n.Protocolo, QStringLiteral("PROT-9"));
        EXPECT_EQ(n.NumeroLote, QStringLiteral("77"));
        EXPECT_EQ(n.Servico.Discriminacao, s("Troca de óleo"));
    }
    // The reply itself is not changed by the reading.
    EXPECT_EQ(r.Leitor.Arquivo, TLeitor::TextoDeArquivo(resposta));
}

// A cancelled and a substituted note come with their cancellation and their substitute.
TEST(RetornoNFSe, CanceladaESubstituida)
{
    // The cancellation is a sibling of the Nfse within the CompNfse, so a reader that stopped at
    // the end of the Nfse would miss it.
    const QByteArray cancelada =
        NotaGinfes(5, "<ns4:NfseCancelamento><ns4:Confirmacao><ns4:Pedido><ns4:InfPedidoCancelamento>"
                      "<ns4:CodigoCancelamento>2</ns4:CodigoCancelamento></ns4:InfPedidoCancelamento></ns4:Pedido>"
                      "<ns4:DataHora>2026-12-15T08:00:00</ns4:DataHora></ns4:Confirmacao></ns4:NfseCancelamento>");
    // Note 6 is the one replaced, and 61 is the number of the note that takes its place.
    const QByteArray substituida = NotaGinfes(
        6, "<ns4:NfseSubstituicao><ns4:SubstituicaoNfse><ns4:NfseSubstituidora>61</ns4:NfseSubstituidora>"
           "</ns4:SubstituicaoNfse></ns4:NfseSubstituicao>");
    TRetornoNFSe r;
    // Both notes travel in one reply, the cancelled one first, so that anything carried over from
    // it into the next note would show.
    ASSERT_TRUE(LeRetornoNFSe(r, P::proGINFES, ConsultaGinfes(cancelada + substituida))) << r.MsgErro.toStdString();
    ASSERT_EQ(r.ListaNFSe.CompNFSe.Count(), 2);
    const TNFSe& c = r.ListaNFSe.CompNFSe[0].NFSe;
    // The note has no flag of its own for this; the state follows from the NfseCancelamento block.
    EXPECT_EQ(c.Cancelada, TnfseSimNao::snSim);
    EXPECT_EQ(c.NfseCancelamento.Pedido.CodigoCancelamento, QStringLiteral("2"));
    // This asks for a moment above zero, not for the precise value of the DataHora sent.
    EXPECT_GT(c.NfseCancelamento.DataHora, 0);
    const TNFSe& n = r.ListaNFSe.CompNFSe[1].NFSe;
    EXPECT_EQ(n.NfseSubstituidora, QStringLiteral("61"));
    // Being substituted does not mark the note as cancelled, nor does the cancelled note before it
    // leave its mark here.
    EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
}

// The messages in their order and with their fields, São Paulo's keys among them.
TEST(RetornoNFSe, MensagensEChaves)
{
    TRetornoNFSe r;
    ASSERT_TRUE(LeRetornoNFSe(r, P::proISSNET,
                   "<ConsultarNfseResposta><mensagemRetorno><listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>A"
                   "</dsMensagem><dsCorrecao>c</dsCorrecao></erro><erro><cdMensagem>2</cdMensagem><dsMensagem>B"
                   "</dsMensagem></erro></listaErros><listaAlertas><alerta><cdMensagem>3</cdMensagem><dsMensagem>C"
                   "</dsMensagem></alerta></listaAlertas></mensagemRetorno></ConsultarNfseResposta>"));
    ASSERT_EQ(r.ListaNFSe.MsgRetorno.Count(), 3);
    // The correction belongs to the first error alone; the second is sent without one.
    EXPECT_EQ(r.ListaNFSe.MsgRetorno[0].Correcao, QStringLiteral("c"));
    EXPECT_EQ(r.ListaNFSe.MsgRetorno[1].Mensagem, QStringLiteral("B"));
    // The alert comes after the errors in the same list, at index 2, with its own code, and
    // nothing checked here tells it from an error.
    EXPECT_EQ(r.ListaNFSe.MsgRetorno[2].Codigo, QStringLiteral("3"));

    // The fault is sent here without prefixes, while the case table sends it with soap: in front;
    // both forms must be recognised.
    TRetornoNFSe f;
    ASSERT_TRUE(LeRetornoNFSe(f, P::proGINFES,
                   "<Envelope><Body><Fault><faultcode>Server</faultcode><faultstring>Erro interno</faultstring>"
                   "</Fault></Body></Envelope>"));
    ASSERT_EQ(f.ListaNFSe.MsgRetorno.Count(), 1);
    // The fault has no fields of the provider's kind, so faultcode becomes the Codigo and
    // faultstring the Mensagem, leaving the Correcao empty.
    EXPECT_EQ(f.ListaNFSe.MsgRetorno[0].Codigo, QStringLiteral("Server"));
    EXPECT_EQ(f.ListaNFSe.MsgRetorno[0].Mensagem, QStringLiteral("Erro interno"));
    EXPECT_TRUE(f.ListaNFSe.MsgRetorno[0].Correcao.isEmpty());

    TRetornoNFSe sp;
    // The error points to an issued note through ChaveNFe, where the row in the case table points
    // to an RPS through ChaveRPS.
    ASSERT_TRUE(LeRetornoNFSe(sp, P::proSP,
                   "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1057</Codigo>"
                   "<Descricao>Assinatura inválida</Descricao><ChaveNFe><InscricaoPrestador>24680</InscricaoPrestador>"
                   "<NumeroNFe>89</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe></Erro>"
                   "</RetornoConsulta>"));
    // The header's flag is kept as the text received, so code that tests it compares strings and
    // not a bool. Its false value does not make the reading fail here, since an error message
    // explains it.
    EXPECT_EQ(sp.ListaNFSe.Sucesso, QStringLiteral("false"));
    ASSERT_EQ(sp.ListaNFSe.MsgRetorno.Count(), 1);
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].Mensagem, s("Assinatura inválida"));
    // NumeroNFe ends up in the plain Numero of ChaveNFeRPS, a structure whose name covers both
    // kinds of key.
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.Numero, QStringLiteral("89"));
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.CodigoVerificacao, QStringLiteral("AB12"));
}

// A reply of many notes of each family reads as its notes read one by one: the same notes in the
// same order, each with the values and the stored XML it has in a reply of its own.
TEST(RetornoNFSe, MuitasNotasComoCadaUmaSozinha)
{
    struct TFamiliaLista {
        const char* nome;
        P provedor;
        const char* abre;
        // A marker may appear several times, as the note's number does in the code and the values.
        // It must not be followed directly by a digit, because QString::arg reads markers of up to
        // two digits.
        const char* nota; // %1 the note's number, %2 its RPS's
        const char* fecha;
        bool xml; // the stored XML compared (EL keeps its list's first element whole)
    };
    // The families differ in what the reader must cope with: a prefixed root over plain notes,
    // item lists nested inside a note, keys grouped in blocks, notes placed directly under the
    // root, and decimal commas with day-first dates for CONAM.
    const TFamiliaLista familias[] = {
        {"ABRASF sem prefixo", P::proBetha, "<ConsultarLoteRpsResposta><ListaNfse>",
         "<CompNfse><Nfse><InfNfse><Numero>%1</Numero><CodigoVerificacao>V%1</CodigoVerificacao>"
         "<DataEmissao>2026-12-14T10:30:00</DataEmissao><IdentificacaoRps><Numero>%2</Numero><Serie>A1</Serie>"
         "<Tipo>1</Tipo></IdentificacaoRps><Servico><Valores><ValorServicos>%1.50</ValorServicos></Valores>"
         "<Discriminacao>Troca &amp; ajuste</Discriminacao></Servico></InfNfse></Nfse></CompNfse>",
         "</ListaNfse></ConsultarLoteRpsResposta>", true},
        {"ISSDSF", P::proIssDSF,
         "<ns1:RetornoConsultaLote xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><ListaNFSe>",
         "<ConsultaNFSe><NumeroNFe>%1</NumeroNFe><CodigoVerificao>c%1</CodigoVerificao><NumeroRPS>%2</NumeroRPS>"
         "<SerieRPS>NF</SerieRPS><DataEmissaoRPS>2026-12-14T10:30:00</DataEmissaoRPS><SituacaoRPS>N</SituacaoRPS>"
         "<Tributacao>T</Tributacao><TipoRecolhimento>A</TipoRecolhimento><DescricaoRPS>Troca</DescricaoRPS>"
         "<Itens><Item><DiscriminacaoServico>Troca</DiscriminacaoServico><Quantidade>1</Quantidade>"
         "<ValorUnitario>%1.00</ValorUnitario><ValorTotal>%1.00</ValorTotal><Tributavel>S</Tributavel></Item></Itens>"
         "</ConsultaNFSe>",
         "</ListaNFSe></ns1:RetornoConsultaLote>", true},
        {"Equiplano", P::proEquiplano,
         "<es:esConsultarLoteRpsResposta xmlns:es=\"http://www.equiplano.com.br/esnfs\"><listaNfse>",
         "<nfse><nrNfse>%1</nrNfse><cdAutenticacao>Q%1</cdAutenticacao><dtEmissaoNfs>2026-12-14T10:30:00</dtEmissaoNfs>"
         "<nrRps>%2</nrRps></nfse>",
         "</listaNfse></es:esConsultarLoteRpsResposta>", true},
        {"EL", P::proEL, "<notasFiscais>",
         "<nfeRpsNotaFiscal><numero>%1</numero><idRps>000000000%2A1</idRps><idNota>N%1</idNota>"
         "<rpsNumero>%2</rpsNumero><situacao>A</situacao></nfeRpsNotaFiscal>",
         "</notasFiscais>", false},
        {"São Paulo", P::proSP, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>",
         "<NFe><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>%1</NumeroNFe>"
         "<CodigoVerificacao>S%1</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2026-12-14T10:30:00</DataEmissaoNFe>"
         "<ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A1</SerieRPS><NumeroRPS>%2</NumeroRPS>"
         "</ChaveRPS><StatusNFe>N</StatusNFe><ValorServicos>%1</ValorServicos></NFe>",
         "</RetornoConsulta>", true},
        {"CONAM", P::proCONAM, "<Sdt_consultanotasprotocoloout><XML_Notas><Reg20>",
         "<Reg20Item><NumNf>%1</NumNf><SerNf>A</SerNf><DtEmiNf>14/12/2026</DtEmiNf><NumRps>%2</NumRps>"
         "<SerRps>1</SerRps><CodVernf>X%1</CodVernf><VlNFS>%1,00</VlNFS><VlBasCalc>%1,00</VlBasCalc>"
         "<AlqIss>5,00</AlqIss><VlIss>1,00</VlIss></Reg20Item>",
         "</Reg20></XML_Notas></Sdt_consultanotasprotocoloout>", true},
    };
    constexpr int kNotas = 150;
    // The first arg replaces the lowest marker wherever it occurs and the second the one left, so
    // their order matters. For i = 0 the note is 1000 and its RPS 5000; up to i = 149 the ranges
    // 1000 to 1149 and 5000 to 5149 never meet, so a swapped number can't pass.
    const auto nota = [](const TFamiliaLista& f, int i) {
        return QString::fromUtf8(f.nota).arg(1000 + i).arg(5000 + i).toUtf8();
    };
    for (const TFamiliaLista& f : familias) {
        // Failures inside the loop are reported with the family's name, which the index of the
        // note alone would not give.
        SCOPED_TRACE(f.nome);
        QByteArray todas;
        for (int i = 0; i < kNotas; ++i)
            todas += nota(f, i);
        TRetornoNFSe muitas;
        // The notes are joined with nothing between them, so the end of one touches the start of
        // the next and the reader has to find each boundary by the elements.
        ASSERT_TRUE(LeRetornoNFSe(muitas, f.provedor, f.abre + todas + f.fecha)) << muitas.MsgErro.toStdString();
        ASSERT_EQ(muitas.ListaNFSe.CompNFSe.Count(), kNotas);
        for (int i = 0; i < kNotas; ++i) {
            TRetornoNFSe uma;
            // The single note gets the same opening and closing as the long list, so the two
            // replies differ in the number of notes alone.
            ASSERT_TRUE(LeRetornoNFSe(uma, f.provedor, f.abre + nota(f, i) + f.fecha)) << uma.MsgErro.toStdString();
            ASSERT_EQ(uma.ListaNFSe.CompNFSe.Count(), 1);
            // Both references point into lists owned by the reader objects, and uma lives for one
            // turn of the loop, so b must not be kept beyond it.
            const TNFSe& a = muitas.ListaNFSe.CompNFSe[i].NFSe;
            const TNFSe& b = uma.ListaNFSe.CompNFSe[0].NFSe;
            // The number is checked against the generated value first. Comparing the two readings
            // alone would also pass if both were wrong in the same way or both empty.
            EXPECT_EQ(a.Numero, QString::number(1000 + i)) << "nota " << i;
            EXPECT_EQ(a.Numero, b.Numero) << "nota " << i;
            EXPECT_EQ(a.CodigoVerificacao, b.CodigoVerificacao) << "nota " << i;
            EXPECT_EQ(a.IdentificacaoRps.Numero, b.IdentificacaoRps.Numero) << "nota " << i;
            EXPECT_EQ(a.Servico.Valores.ValorServicos, b.Servico.Valores.ValorServicos) << "nota " << i;
            EXPECT_EQ(a.Status, b.Status) << "nota " << i;
            // EL is left out of this comparison because what it stores depends on the list around
            // the note, so a long reply and a reply of one note need not store the same text.
            if (f.xml)
                EXPECT_EQ(a.XML.toStdString(), b.XML.toStdString()) << "nota " << i;
        }
    }
}
