// The readers of the send, situation, cancellation, substitution and open-session replies over
// recorded replies of each provider family: the fields each family gives, its messages in
// reading order, and the replies that are no reply (empty, an HTML page, another operation's),
// refused with a message naming the provider and the operation.
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"
#include "dfe/nfse/RetAbrirSessao.h"
#include "dfe/nfse/RetCancNFSe.h"
#include "dfe/nfse/RetEnvLote.h"
#include "dfe/nfse/RetSitLote.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zvnfs;
using P = TnfseProvedor;

namespace {

// "codigo|mensagem|correcao" of each message, joined by ";".
template <class C>
QString Mensagens(const C& lista)
{
    // An absent field keeps its slot, so a message with just the code E2 prints as "E2||", and two
    // messages print as "E1|m1|;E2|m2|". An empty list gives an empty string, which is how the
    // tables say that no message is expected. Because the text is joined in list order, comparing
    // it checks the reading order as well.
    QStringList l;
    for (int i = 0; i < lista.Count(); ++i)
        l << lista[i].Codigo + QLatin1Char('|') + lista[i].Mensagem + QLatin1Char('|') + lista[i].Correcao;
    return l.join(QLatin1Char(';'));
}

// Zero stands for a date that was not read and prints as empty, so an empty date in a table means
// the reader left the field alone. Other values print down to the second, without a time zone.
QString Data(double dias)
{
    return dias == 0 ? QString() : ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Gives the local date at the moment of the check. Callers compare it as a prefix of what Data
// returns, or with T00:00:00 added, since the hour at which a reply was read cannot be written in
// a table.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Works for the five reply readers through what they share by name: a Provedor, a Leitor holding
// the text, and LerXml. The result says whether the text could be read as a reply. The fields, and
// MsgErro on failure, stay in r for the caller to check.
template <class R>
bool LeRetornoOperacao(R& r, P provedor, const QByteArray& resposta)
{
    // Provider and text both have to be in place before LerXml, which takes no arguments: the same
    // text can be read differently, or refused, depending on the provider.
    r.Provedor = provedor;
    r.Leitor.Arquivo = TLeitor::TextoDeArquivo(resposta);
    return r.LerXml();
}

// Shared by the send, situation, cancellation and substitution tables. It gives one message with
// the faultcode as its code, prefix included, the faultstring as its text and no correction:
// "soap:Server|Erro interno|". Reading it succeeds, because a fault is an answer from the service
// and not an unreadable text.
const QByteArray kFault = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Erro interno</faultstring>"
                          "</soap:Fault></soap:Body></soap:Envelope>";

} // namespace

// The send-batch reply of every family: batch, protocol, date, raw success, messages, keys.
TEST(RetornosOperacoes, EnvioDeLote)
{
    // One recorded reply and what the reader must take from it. Expected texts are plain literals
    // turned into QString by s() at the comparison; an empty one means the field must come out
    // empty, not that it goes unchecked.
    struct TCaso {
        const char* nome;
        P provedor;
        QByteArray resposta;
        // What LerXml returns, not whether the provider took the batch: the rejected batches and
        // the SOAP fault in this table also expect true.
        bool resultado;
        const char* lote;
        // Several families give one number for both batch and protocol. ISSDSF, CTA, Infisc and
        // São Paulo repeat the batch number here (4471 in both), while CONAM does the reverse and
        // its protocol C55 also fills the batch.
        const char* protocolo;
        const char* data; // "hoje" for the reading day
        // The text as the provider wrote it, never turned into a yes or no: "true", "True", "100",
        // "V" or "Arquivo Aceito". Families whose reply has no such field leave it empty.
        const char* sucesso;
        // Errors and alerts share one list, in the order the family's reader takes them: ISSDSF
        // puts alerts 203 and 204 before error 301, Equiplano puts errors 1 and 2 before alerts 3
        // and 4. NFSeBrasil's messages have no code and keep a carriage return at the end of the
        // text.
        const char* mensagens;
        // A part the reply lacks stays as an empty slot, so CTA's second key, without a
        // verification code, is "902//16".
        const char* chaves; // "Numero/CodigoVerificacao/NumeroRPS" joined by ";"
    };
    // Some expected values are derived, not copied. Infisc takes the code from the digits of the
    // first word, so "Error123 invalid" gives 123, and adds the CNPJ and the date to the text. EL
    // stops at "E003 -", so E004 after it is not read. Governa's first RPS, flagged F, gives a
    // message but no key although it carries a note number, and the "OK!" of the second gives no
    // message. CTA's error without Descricao takes the loose text beside its code. NFSeBrasil's
    // sentence about no protocol being generated must come out as an empty protocol.
    const TCaso casos[] = {
        {"Ginfes aceito com protocolo", P::proGINFES,
         "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta_v03.xsd\">"
         "<ns3:NumeroLote>1412261</ns3:NumeroLote><ns3:DataRecebimento>2017-05-22T10:11:12</ns3:DataRecebimento>"
         "<ns3:Protocolo>PROT-77</ns3:Protocolo></ns3:EnviarLoteRpsResposta>",
         true, "1412261", "PROT-77", "2017-05-22T10:11:12", "", "", ""},
        {"data de 10 caracteres à meia-noite", P::proABRASFv1,
         "<EnviarLoteRpsResposta><DataRecebimento>2017-05-22</DataRecebimento><Protocolo>9</Protocolo>"
         "</EnviarLoteRpsResposta>",
         true, "", "9", "2017-05-22T00:00:00", "", "", ""},
        {"rejeitado: duas mensagens e um erro de serviço, nessa ordem", P::proBetha,
         "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><IdentificacaoRps><Numero>15</Numero>"
         "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem>"
         "<Correcao>Troque o número</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E11</Codigo>"
         "<Mensagem>CNPJ &amp; IM</Mensagem><Correcao>Veja</Correcao></MensagemRetorno><ErroWebServiceResposta>"
         "<CodigoErro>X1</CodigoErro><MensagemErro>Serviço parado</MensagemErro></ErroWebServiceResposta>"
         "</ListaMensagemRetorno></EnviarLoteRpsResposta>",
         true, "", "", "", "",
         "E10|RPS já informado|Troque o número;E11|CNPJ & IM|Veja;X1|Serviço parado|", ""},
        {"mensagens fora de uma lista", P::proISSNET,
         "<EnviarLoteRpsResposta><MensagemRetorno><Codigo>L000</Codigo><Mensagem>Processado</Mensagem>"
         "</MensagemRetorno><Protocolo>55</Protocolo></EnviarLoteRpsResposta>",
         true, "", "55", "", "", "L000|Processado|", ""},
        {"falha SOAP", P::proGINFES, kFault, true, "", "", "", "", "soap:Server|Erro interno|", ""},
        {"provedor fora da lista lido como ABRASF", P::proTiplan,
         "<EnviarLoteRpsResposta><NumeroLote>3</NumeroLote><Protocolo>P3</Protocolo></EnviarLoteRpsResposta>", true,
         "3", "P3", "", "", "", ""},
        {"resposta dentro de CDATA", P::proISSNET,
         "<RecepcionarLoteRpsResponse><RecepcionarLoteRpsResult><![CDATA[<EnviarLoteRpsResposta><Protocolo>P-CD"
         "</Protocolo></EnviarLoteRpsResposta>]]></RecepcionarLoteRpsResult></RecepcionarLoteRpsResponse>",
         true, "", "P-CD", "", "", "", ""},
        {"entidade externa não é lida", P::proABRASFv1,
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
         "<EnviarLoteRpsResposta><NumeroLote>2</NumeroLote><Protocolo>P&e;</Protocolo></EnviarLoteRpsResposta>",
         true, "2", "P&e;", "", "", "", ""},
        {"ISSDSF aceito", P::proIssDSF,
         "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho><Sucesso>true</Sucesso>"
         "<NumeroLote>4471</NumeroLote><DataEnvioLote>2017-05-22T10:11:12</DataEnvioLote></Cabecalho>"
         "<Alertas><Alerta><Codigo>203</Codigo><Descricao>Alerta um</Descricao></Alerta><Alerta><Codigo>204</Codigo>"
         "<Descricao>Alerta dois</Descricao></Alerta></Alertas><Erros><Erro><Codigo>301</Codigo><Descricao>Erro um"
         "</Descricao></Erro></Erros></ns1:RetornoEnvioLoteRPS>",
         true, "4471", "4471", "2017-05-22T10:11:12", "true", "203|Alerta um|;204|Alerta dois|;301|Erro um|", ""},
        {"ISSDSF com Sucesso \"True\" não lê o lote", P::proIssDSF,
         "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>True</Sucesso><NumeroLote>4471</NumeroLote>"
         "<DataEnvioLote>2017-05-22T10:11:12</DataEnvioLote></Cabecalho></RetornoEnvioLoteRPS>",
         true, "", "", "", "True", "", ""},
        {"CTA com chaves e erro sem descrição", P::proCTA,
         "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>81</NumeroLote></Cabecalho>"
         "<ChavesNFSeRPS><ChaveNFSeRPS><NumeroNFe>901</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao>"
         "<NumeroRPS>15</NumeroRPS></ChaveNFSeRPS><ChaveNFSeRPS><NumeroNFe>902</NumeroNFe><NumeroRPS>16</NumeroRPS>"
         "</ChaveNFSeRPS></ChavesNFSeRPS><Erros><Erro><Codigo>7</Codigo>Série inválida</Erro></Erros>"
         "</RetornoEnvioLoteRPS>",
         true, "81", "81", "", "true", "7|Série inválida|", "901/AB12/15;902//16"},
        {"Equiplano: dois erros e depois dois alertas", P::proEquiplano,
         "<es:esEnviarLoteRpsResposta xmlns:es=\"http://www.equiplano.com.br/esnfs\"><nrLote>12</nrLote>"
         "<dtRecebimento>2017-05-22T10:11:12</dtRecebimento><nrProtocolo>5544</nrProtocolo><mensagemRetorno>"
         "<listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>e1</dsMensagem><dsCorrecao>c1</dsCorrecao></erro>"
         "<erro><cdMensagem>2</cdMensagem><dsMensagem>e2</dsMensagem></erro></listaErros><listaAlertas><alerta>"
         "<cdMensagem>3</cdMensagem><dsMensagem>a1</dsMensagem></alerta><alerta><cdMensagem>4</cdMensagem>"
         "<dsMensagem>a2</dsMensagem></alerta></listaAlertas></mensagemRetorno></es:esEnviarLoteRpsResposta>",
         true, "12", "5544", "2017-05-22T10:11:12", "", "1|e1|c1;2|e2|;3|a1|;4|a2|", ""},
        {"Friburgo: um erro apaga o protocolo", P::proFriburgo,
         "<EnviarLoteRpsResposta><Protocolo>P1</Protocolo><NumeroLote>8</NumeroLote><Erro><ErroID>9</ErroID>"
         "<ErroMensagem>Falhou</ErroMensagem><ErroSolucao>Refaça</ErroSolucao></Erro></EnviarLoteRpsResposta>",
         true, "8", "", "", "", "9|Falhou|Refaça", ""},
        {"Infisc aceito", P::proInfisc,
         "<confirmaLote><sit>100</sit><cLote>321</cLote><dhRecbto>2017-05-22T10:11:12</dhRecbto></confirmaLote>",
         true, "321", "321", "2017-05-22T10:11:12", "100", "", ""},
        {"Infisc recusado: código da primeira palavra", P::proInfiscv11,
         "<confirmaLote><sit>200</sit><mot>Error123 invalid</mot><CNPJ>11222333000181</CNPJ>"
         "<dhRecbto>2017-05-22T10:11:12</dhRecbto></confirmaLote>",
         true, "", "", "", "200", "123|Error123 invalid CNPJ 11222333000181 DATA 2017-05-22T10:11:12|", ""},
        {"EL: mensagens até uma curta", P::proEL,
         "<retorno><numeroLote>5</numeroLote><numeroProtocolo>EL9</numeroProtocolo><mensagens>E001 - Falha"
         "</mensagens><mensagens>E002 - Outra</mensagens><mensagens>E003 -</mensagens><mensagens>E004 - Depois"
         "</mensagens></retorno>",
         true, "5", "EL9", "", "", "E001|Falha|;E002|Outra|", ""},
        {"NFSeBrasil sem protocolo gerado", P::proNFSeBrasil,
         "<RespostaLoteRps><Sucesso>false</Sucesso><NumeroLote>6</NumeroLote><Protocolo>Nao foi gerado numero de "
         "protocolo para essa transacao.</Protocolo><erros><erro>Tomador inválido</erro></erros><confirmacoes>"
         "<confirmacao>Recebido</confirmacao></confirmacoes></RespostaLoteRps>",
         true, "6", "", "", "false", "|Tomador inválido\r|;|Recebido\r|", ""},
        {"Governa: só o segundo RPS volta com nota", P::proGoverna,
         "<RetornoLoteRps><InfRetRps><FlgRet>F</FlgRet><NumNot>1</NumNot><DesOco>RPS recusado</DesOco></InfRetRps>"
         "<InfRetRps><FlgRet>V</FlgRet><NumNot>777</NumNot><CodVer>CV7</CodVer><NumRPS>16</NumRPS><DesOco>OK!</DesOco>"
         "</InfRetRps></RetornoLoteRps>",
         true, "", "0", "hoje", "V", "|RPS recusado|", "777/CV7/16"},
        {"CONAM aceito", P::proCONAM,
         "<Sdt_processarpsout><Retorno><Id>Arquivo Aceito</Id></Retorno><Protocolo>C55</Protocolo><Messages>"
         "<Message><Id>00</Id><Description>Aviso</Description></Message></Messages></Sdt_processarpsout>",
         true, "C55", "C55", "", "Arquivo Aceito", "00|Aviso|", ""},
        {"São Paulo aceito, com chave e alerta", P::proSP,
         "<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\"><Sucesso>true"
         "</Sucesso><InformacoesLote><NumeroLote>2020</NumeroLote><InscricaoPrestador>24680</InscricaoPrestador>"
         "<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><DataEnvioLote>2017-05-22T10:11:12"
         "</DataEnvioLote><QtdNotasProcessadas>1</QtdNotasProcessadas><TempoProcessamento>3</TempoProcessamento>"
         "<ValorTotalServicos>1500.25</ValorTotalServicos></InformacoesLote></Cabecalho><Alerta><Codigo>202"
         "</Codigo><Descricao>Alerta SP</Descricao><ChaveRPS><InscricaoPrestador>24680</InscricaoPrestador>"
         "<SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></Alerta><ChaveNFeRPS><ChaveNFe>"
         "<InscricaoPrestador>24680</InscricaoPrestador><NumeroNFe>89</NumeroNFe><CodigoVerificacao>XYZ"
         "</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>24680</InscricaoPrestador><SerieRPS>A"
         "</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></ChaveNFeRPS></RetornoEnvioLoteRPS>",
         true, "2020", "2020", "2017-05-22T10:11:12", "true", "202|Alerta SP|", "89/XYZ/15"},
    };
    // Each row gets a new reader, so no field or message can pass from one reply to the next. The
    // checks are EXPECT, so a wrong field does not hide the others of that row or the rows after
    // it.
    for (const TCaso& c : casos) {
        // Adds the row's name to any failure below; without it the report would show the values
        // but not the reply they came from.
        SCOPED_TRACE(c.nome);
        TretEnvLote r;
        EXPECT_EQ(LeRetornoOperacao(r, c.provedor, c.resposta), c.resultado) << r.MsgErro.toStdString();
        EXPECT_EQ(r.InfRec.NumeroLote, s(c.lote));
        EXPECT_EQ(r.InfRec.Protocolo, s(c.protocolo));
        // The literal is wrapped in a QByteArray so that == compares the text; between two const
        // char pointers it would compare addresses. Just the day is checked here, because this
        // date comes from the clock and not from the reply.
        if (QByteArray(c.data) == "hoje")
            EXPECT_TRUE(Data(r.InfRec.DataRecebimento).startsWith(Hoje()));
        else
            EXPECT_EQ(Data(r.InfRec.DataRecebimento), s(c.data));
        EXPECT_EQ(r.InfRec.Sucesso, s(c.sucesso));
        EXPECT_EQ(Mensagens(r.InfRec.MsgRetorno), s(c.mensagens));
        QStringList chaves;
        // Flattens each key to one text, so a single comparison covers the number of keys, their
        // order and their parts.
        for (int i = 0; i < r.InfRec.ListaChaveNFeRPS.Count(); ++i) {
            const TChaveNFeRPS& k = r.InfRec.ListaChaveNFeRPS[i].ChaveNFeRPS;
            chaves << k.Numero + QLatin1Char('/') + k.CodigoVerificacao + QLatin1Char('/') + k.NumeroRPS;
        }
        EXPECT_EQ(chaves.join(QLatin1Char(';')), s(c.chaves));
        // What the provider complains about belongs in MsgRetorno; MsgErro is for a reply that
        // could not be read. It must stay empty even for a rejected batch. The check has no
        // condition because every row expects true, so a row expecting false would need the
        // comparison with resultado used in the situation test.
        EXPECT_TRUE(r.MsgErro.isEmpty()) << r.MsgErro.toStdString();
    }
}

// The RPS a message names, the São Paulo batch data and keys of the alert.
TEST(RetornosOperacoes, EnvioDeLoteIdentificaRpsEChaves)
{
    // The joined text of Mensagens leaves out the RPS and the note key a message points to, so
    // they are checked here field by field.
    TretEnvLote r;
    ASSERT_TRUE(LeRetornoOperacao(r, P::proABRASFv2,
                   "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><IdentificacaoRps><Numero>15"
                   "</Numero><Serie>A</Serie><Tipo>2</Tipo></IdentificacaoRps><Codigo>E10</Codigo></MensagemRetorno>"
                   "</ListaMensagemRetorno></EnviarLoteRpsResposta>"));
    // ASSERT, not EXPECT: the lines below index element 0, which must exist.
    ASSERT_EQ(r.InfRec.MsgRetorno.Count(), 1);
    EXPECT_EQ(r.InfRec.MsgRetorno[0].IdentificacaoRps.Numero, s("15"));
    EXPECT_EQ(r.InfRec.MsgRetorno[0].IdentificacaoRps.Serie, s("A"));
    // The Tipo text "2" must arrive as the enum value, not as a number or a text.
    EXPECT_EQ(r.InfRec.MsgRetorno[0].IdentificacaoRps.Tipo, TnfseTipoRPS::trNFConjugada);

    // A refused São Paulo batch still has its batch data read: Sucesso is "false", yet the sender
    // and the total are filled in.
    TretEnvLote sp;
    ASSERT_TRUE(LeRetornoOperacao(sp, P::proSP,
                   "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>7"
                   "</NumeroLote><CPFCNPJRemetente><CPF>11144477735</CPF></CPFCNPJRemetente><ValorTotalServicos>"
                   "1500.2501</ValorTotalServicos></InformacoesLote></Cabecalho><Erro><Codigo>1</Codigo><Descricao>x"
                   "</Descricao><ChaveNFe><NumeroNFe>89</NumeroNFe><CodigoVerificacao>CV</CodigoVerificacao></ChaveNFe>"
                   "</Erro></RetornoEnvioLoteRPS>"));
    EXPECT_EQ(sp.InfRec.Sucesso, s("false"));
    // The sender is identified by a CPF in this reply and by a CNPJ in the table above; one field
    // takes either.
    EXPECT_EQ(sp.InfRec.InformacoesLote.CPFCNPJRemetente, s("11144477735"));
    // Bruto gives the amount as an integer in ten-thousandths: 1500.2501 x 10000 = 15002501.
    // Comparing the integer shows that the fourth decimal survives, with no floating-point
    // rounding in the way.
    EXPECT_EQ(sp.InfRec.InformacoesLote.ValorTotalServico.Bruto(), 15002501);
    ASSERT_EQ(sp.InfRec.MsgRetorno.Count(), 1);
    // The note key written inside the Erro element is kept on that message, so the caller can tell
    // which note the error is about. It does not come from the reply's general list of keys.
    EXPECT_EQ(sp.InfRec.MsgRetorno[0].ChaveNFeRPS.Numero, s("89"));
    EXPECT_EQ(sp.InfRec.MsgRetorno[0].ChaveNFeRPS.CodigoVerificacao, s("CV"));
}

// The situation reply of every family: the code the consult judges, batch, messages.
TEST(RetornosOperacoes, SituacaoDoLote)
{
    // One situation reply and the expected reading. Here a row may expect false, for a provider
    // whose situation reply is not read at all.
    struct TCaso {
        const char* nome;
        P provedor;
        QByteArray resposta;
        bool resultado;
        // CONAM's batch number comes from Protocolo, as in the send reply: C5 fills it. For São
        // Paulo it stays empty even though the reply has a number, which is kept in the batch data
        // and checked after the loop.
        const char* lote;
        // This can differ from the code in the reply. In the ABRASF rows, message E92 turns a 1
        // into 2, still processing, and E4 turns a 2 into "Erro". Infisc's 200 becomes 3 and its
        // 217 becomes 1, and a São Paulo reply with Sucesso false becomes 2. EL and CONAM keep
        // their own code even with messages beside it.
        const char* situacao;
        const char* mensagens;
    };
    // The order of the rows matters: the checks after the loop take casos[7], the Infisc reply
    // with two notes, and casos[11], the São Paulo one, by position. A row inserted before them
    // shifts both. Among the messages, Infisc's "Sem código" has no digits in its first word and
    // so gets an empty code, and CONAM's situation 5 drops its message while situation 3 keeps it.
    const TCaso casos[] = {
        {"Ginfes processado com sucesso", P::proGINFES,
         "<ns3:ConsultarSituacaoLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_situacao_lote_"
         "rps_resposta_v03.xsd\"><ns3:NumeroLote>1412261</ns3:NumeroLote><ns3:Situacao>4</ns3:Situacao>"
         "</ns3:ConsultarSituacaoLoteRpsResposta>",
         true, "1412261", "4", ""},
        {"nomes em minúsculas", P::proABRASFv1,
         "<Consultarsituacaoloterpsresposta><numerolote>5</numerolote><situacao>4</situacao>"
         "</Consultarsituacaoloterpsresposta>",
         true, "5", "4", ""},
        {"E92: ainda em processamento", P::proGINFES,
         "<ConsultarSituacaoLoteRpsResposta><Situacao>1</Situacao><ListaMensagemRetorno><MensagemRetorno><Codigo>E92"
         "</Codigo><Mensagem>Lote em processamento</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
         "</ConsultarSituacaoLoteRpsResposta>",
         true, "", "2", "E92|Lote em processamento|"},
        {"outro código: erro", P::proABRASFv1,
         "<ConsultarSituacaoLoteRpsResposta><Situacao>2</Situacao><ListaMensagemRetorno><MensagemRetorno><Codigo>E4"
         "</Codigo><Mensagem>Lote não encontrado</Mensagem><Correcao>Confira</Correcao></MensagemRetorno>"
         "</ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>",
         true, "", "Erro", "E4|Lote não encontrado|Confira"},
        {"falha SOAP: erro", P::proGINFES, kFault, true, "", "Erro", "soap:Server|Erro interno|"},
        {"Equiplano aguardando", P::proEquiplano,
         "<esConsultarSituacaoLoteRpsResposta><nrLoteRps>12</nrLoteRps><stLote>1</stLote>"
         "</esConsultarSituacaoLoteRpsResposta>",
         true, "12", "1", ""},
        {"EL com mensagem", P::proEL,
         "<retorno><numeroLote>5</numeroLote><situacaoLoteRps>2</situacaoLoteRps><mensagens>E101 - Lote com erro"
         "</mensagens></retorno>",
         true, "5", "2", "E101|Lote com erro|"},
        {"Infisc: a última nota decide", P::proInfisc,
         "<resPedidoStatusLote><cLote>321</cLote><NFSe><chvAcessoNFSe>K1</chvAcessoNFSe><sit>100</sit></NFSe><NFSe>"
         "<chvAcessoNFSe>K2</chvAcessoNFSe><sit>200</sit><motivos><mot>Error45 CNPJ</mot><mot>Sem código</mot>"
         "</motivos></NFSe></resPedidoStatusLote>",
         true, "321", "3", "45|Error45 CNPJ|;|Sem código|"},
        {"Infisc 217 em processamento", P::proInfiscv11,
         "<resPedidoStatusLote><cLote>9</cLote><NFSe><sit>217</sit></NFSe></resPedidoStatusLote>", true, "9", "1",
         ""},
        {"CONAM aceito", P::proCONAM,
         "<Sdt_consultaprotocoloout><PrtXSts>3</PrtXSts><Retorno><Id>Arquivo Aceito</Id></Retorno><Protocolo>C5"
         "</Protocolo><Messages><Message><Id>1</Id><Description>d</Description></Message></Messages>"
         "</Sdt_consultaprotocoloout>",
         true, "C5", "3", "1|d|"},
        {"CONAM 5 sem mensagens", P::proCONAM,
         "<Sdt_consultanotasprotocoloout><PrtXSts>5</PrtXSts><Messages><Message><Id>1</Id></Message></Messages>"
         "</Sdt_consultanotasprotocoloout>",
         true, "", "5", ""},
        {"São Paulo falso: em processamento", P::proSP,
         "<RetornoInformacoesLote><Cabecalho><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>7</NumeroLote>"
         "</InformacoesLote></Cabecalho><Erro><Codigo>1</Codigo><Descricao>d</Descricao></Erro>"
         "</RetornoInformacoesLote>",
         true, "", "2", "1|d|"},
        {"ISSDSF não tem consulta de situação", P::proIssDSF, "<RetornoConsultaLote/>", false, "", "", ""},
    };
    // A new reader for each row again, which matters for Situacao: a code left over from the reply
    // before could pass for this one's.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TretSitLote r;
        EXPECT_EQ(LeRetornoOperacao(r, c.provedor, c.resposta), c.resultado) << r.MsgErro.toStdString();
        EXPECT_EQ(r.InfSit.NumeroLote, s(c.lote));
        EXPECT_EQ(r.InfSit.Situacao, s(c.situacao));
        EXPECT_EQ(Mensagens(r.InfSit.MsgRetorno), s(c.mensagens));
        // MsgErro must be empty exactly when the reading succeeds. The ISSDSF row is the one that
        // tests the other side: a provider without this operation has to say so and not just
        // return false.
        EXPECT_EQ(r.MsgErro.isEmpty(), c.resultado);
    }

    // Infisc's refused note is named in its messages; São Paulo's batch data is read.
    TretSitLote infisc;
    // The result is not checked again, since the loop has already asserted it for this same row.
    LeRetornoOperacao(infisc, P::proInfisc, casos[7].resposta);
    // Both messages come from the second note, K2, which has two motives; the accepted note K1
    // adds none. The count is asserted because element 1 is read next.
    ASSERT_EQ(infisc.InfSit.MsgRetorno.Count(), 2);
    EXPECT_EQ(infisc.InfSit.MsgRetorno[1].chvAcessoNFSe, s("K2"));
    // The message keeps the note's own 200, while the batch situation for the same reply is the
    // converted 3.
    EXPECT_EQ(infisc.InfSit.MsgRetorno[1].sit, s("200"));
    TretSitLote sp;
    LeRetornoOperacao(sp, P::proSP, casos[11].resposta);
    // The number 7 is found here and not in InfSit.NumeroLote, which the loop expects empty for
    // this reply.
    EXPECT_EQ(sp.InfSit.InformacoesLote.NumeroLote, s("7"));

    // The code that means "still processing" depends on the provider, so a caller has to compare
    // Situacao with this function and not with a fixed number. It agrees with the table above:
    // Equiplano's waiting batch reads as 1, and Ginfes with E92 reads as 2.
    EXPECT_EQ(SituacaoEmProcessamento(P::proEquiplano), s("1"));
    EXPECT_EQ(SituacaoEmProcessamento(P::proEL), s("1"));
    EXPECT_EQ(SituacaoEmProcessamento(P::proGINFES), s("2"));
}

// The cancellation reply of every family: accepted by a date or "S", its messages.
TEST(RetornosOperacoes, Cancelamento)
{
    // One cancellation reply with two separate outcomes: whether the text could be read, and
    // whether the note counts as cancelled.
    struct TCaso {
        const char* nome;
        P provedor;
        QByteArray resposta;
        bool resultado;
        // A refusal is a reply read with success, so resultado is true and this is false. Code
        // that looked just at the result of LerXml would take a refused cancellation for a done
        // one.
        bool cancelada;
        // A third form, "meia-noite", asks for the reading day at exactly 00:00:00, which is what
        // ISSDSF gives. Refused replies expect no date even when the text has one: Ginfes with
        // Sucesso false drops its DataHora, because a date counts as acceptance.
        const char* data; // "hoje" for the reading day
        // Mostly the raw text, with exceptions the rows fix: a refused Ginfes reply leaves it
        // empty instead of "false", and EGoverneISS, whose reply says Erro false, gives "true".
        // The ABRASF rows leave it empty, as their replies have no such field.
        const char* sucesso;
        const char* mensagens;
    };
    // The checks after the loop use casos[3], the full ABRASF confirmation, and casos[7], the
    // ISSDSF reply with one note, so new rows belong after those. Texts that merely confirm
    // success are filtered by family: Ginfes drops "NFS-e Cancelada com sucesso" and Governa drops
    // "Nota cancelada", but Governa keeps "Nota ja cancelada" and EL keeps its text. In Governa an
    // already cancelled note counts as cancelled despite the flag F. EGoverneISS without an Erro
    // element counts as refused, with the message code "Erro".
    const TCaso casos[] = {
        {"Ginfes TRUE aceito", P::proGINFES,
         "<ns2:CancelarNfseResposta xmlns:ns2=\"http://www.ginfes.com.br/servico_cancelar_nfse_resposta_v03.xsd\">"
         "<ns2:Sucesso>TRUE</ns2:Sucesso><ns2:DataHora>2017-05-22T10:11:12</ns2:DataHora><ns2:Mensagem>ok"
         "</ns2:Mensagem></ns2:CancelarNfseResposta>",
         true, true, "2017-05-22T10:11:12", "TRUE", ""},
        {"Ginfes recusado com mensagem", P::proGINFES,
         "<CancelarNfseResposta><Sucesso>false</Sucesso><DataHora>2017-05-22T10:11:12</DataHora><MensagemRetorno>"
         "<Codigo>E79</Codigo><Mensagem>Nota já cancelada</Mensagem><Correcao>-</Correcao></MensagemRetorno>"
         "</CancelarNfseResposta>",
         true, false, "", "", "E79|Nota já cancelada|-"},
        {"Ginfes: texto de sucesso não é mensagem", P::proGINFES,
         "<CancelarNfseResposta><Sucesso>true</Sucesso><DataHora>2017-05-22T10:11:12</DataHora><MensagemRetorno>"
         "<Mensagem>NFS-e Cancelada com sucesso</Mensagem></MensagemRetorno></CancelarNfseResposta>",
         true, true, "2017-05-22T10:11:12", "true", ""},
        {"ABRASF com DataHoraCancelamento", P::proBetha,
         "<CancelarNfseResposta><Cancelamento><Confirmacao Id=\"C1\"><Pedido><InfPedidoCancelamento Id=\"P1\">"
         "<IdentificacaoNfse><Numero>89</Numero><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>24680"
         "</InscricaoMunicipal><CodigoMunicipio>2304400</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1"
         "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHoraCancelamento>2017-05-22T10:11:12"
         "</DataHoraCancelamento></Confirmacao></Cancelamento></CancelarNfseResposta>",
         true, true, "2017-05-22T10:11:12", "", ""},
        {"ABRASF recusado, lista fora da raiz", P::proISSNET,
         "<CancelarNfseResponse><ListaMensagemRetorno><MensagemRetorno><Codigo>E78</Codigo><Mensagem>Nota não "
         "encontrada</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResponse>",
         true, false, "", "", "E78|Nota não encontrada|"},
        {"ABRASF recusado na raiz, sem repetir a mensagem", P::proABRASFv2,
         "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>m1</Mensagem>"
         "</MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>m2</Mensagem></MensagemRetorno>"
         "</ListaMensagemRetorno></CancelarNfseResposta>",
         true, false, "", "", "E1|m1|;E2|m2|"},
        {"falha SOAP", P::proGINFES, kFault, true, false, "", "", "soap:Server|Erro interno|"},
        {"ISSDSF S: hoje à meia-noite", P::proIssDSF,
         "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>S</Sucesso></Cabecalho><NotasCanceladas><Nota>"
         "<InscricaoMunicipalPrestador>24680</InscricaoMunicipalPrestador><NumeroNota>89</NumeroNota>"
         "<CodigoVerificacao>CV</CodigoVerificacao></Nota></NotasCanceladas></RetornoCancelamentoNFSe>",
         true, true, "meia-noite", "S", ""},
        {"ISSDSF recusado", P::proCTA,
         "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erros><Erro><Codigo>9</Codigo>"
         "<Descricao>Nota inexistente</Descricao></Erro></Erros></RetornoCancelamentoNFSe>",
         true, false, "", "false", "9|Nota inexistente|"},
        {"Equiplano cancelado", P::proEquiplano,
         "<esCancelarNfseResposta><Sucesso>true</Sucesso><dtCancelamento>2017-05-22T10:11:12</dtCancelamento>"
         "</esCancelarNfseResposta>",
         true, true, "2017-05-22T10:11:12", "true", ""},
        {"Infisc 100", P::proInfisc,
         "<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>K9</chvAcessoNFS-e><dhRecbto>"
         "2017-05-22T10:11:12</dhRecbto></resCancelaNFSe>",
         true, true, "2017-05-22T10:11:12", "100", ""},
        {"Infisc 200", P::proInfisc,
         "<resCancelaNFSe><sit>200</sit><mot>Nota inexistente</mot><CNPJ>1</CNPJ><dhRecbto>x</dhRecbto>"
         "</resCancelaNFSe>",
         true, false, "", "200", "|Nota inexistente CNPJ 1 DATA x|"},
        {"EL C", P::proEL, "<retorno><situacao>C</situacao><mensagens>Nota cancelada</mensagens></retorno>", true,
         true, "hoje", "C", "|Nota cancelada|"},
        {"São Paulo aceito", P::proSP,
         "<RetornoCancelamentoNFe><Cabecalho><Sucesso>true</Sucesso></Cabecalho></RetornoCancelamentoNFe>", true,
         true, "hoje", "true", ""},
        {"São Paulo recusado", P::proSP,
         "<RetornoCancelamentoNFe><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1</Codigo>"
         "<Descricao>x</Descricao></Erro></RetornoCancelamentoNFe>",
         true, false, "", "false", "1|x|"},
        {"CONAM aceito", P::proCONAM, "<Sdt_retornocancelanfe><Retorno>true</Retorno></Sdt_retornocancelanfe>", true,
         true, "hoje", "true", ""},
        {"CONAM recusado não é cancelamento", P::proCONAM,
         "<Sdt_retornocancelanfe><Retorno>false</Retorno><Messages><Message><Id>5</Id><Description>Nota inexistente"
         "</Description></Message></Messages></Sdt_retornocancelanfe>",
         true, false, "", "false", "5|Nota inexistente|"},
        {"EGoverneISS sem Erro", P::proEgoverneISS, "<CancelarResponse><MensagemErro/></CancelarResponse>", true,
         false, "", "", "Erro||"},
        {"EGoverneISS aceito", P::proEgoverneISS, "<CancelarResponse><Erro>false</Erro></CancelarResponse>", true,
         true, "hoje", "true", ""},
        {"Governa: já cancelada conta e é mensagem", P::proGoverna,
         "<RetornoLoteCancelamento><InfRetNotCan><FlgRet>F</FlgRet><DesOco>Nota ja cancelada</DesOco>"
         "</InfRetNotCan></RetornoLoteCancelamento>",
         true, true, "hoje", "F", "|Nota ja cancelada|"},
        {"Governa: cancelada sem já não é mensagem", P::proGoverna,
         "<RetornoLoteCancelamento><InfRetNotCan><FlgRet>V</FlgRet><DesOco>Nota cancelada</DesOco><DesOco>Aviso"
         "</DesOco></InfRetNotCan></RetornoLoteCancelamento>",
         true, true, "hoje", "V", "|Aviso|"},
        {"NFSeBrasil não lê", P::proNFSeBrasil, "<RespostaCancelamento/>", false, false, "", "", ""},
    };
    // A new reader for each row, so that a date from an accepted reply cannot make the next,
    // refused one look cancelled.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TretCancNFSe r;
        EXPECT_EQ(LeRetornoOperacao(r, c.provedor, c.resposta), c.resultado) << r.MsgErro.toStdString();
        // Checked apart from the date and the raw success below, since the providers accept in
        // different ways: a date, an S, a C, a 100, or an Erro that is false.
        EXPECT_EQ(r.Cancelada(), c.cancelada);
        // Held as a QByteArray so that the comparisons with "hoje" and "meia-noite" compare text
        // and not pointers.
        const QByteArray data(c.data);
        if (data == "hoje")
            EXPECT_TRUE(Data(r.InfCanc.DataHora).startsWith(Hoje()));
        else if (data == "meia-noite")
            EXPECT_EQ(Data(r.InfCanc.DataHora), Hoje() + s("T00:00:00"));
        else
            EXPECT_EQ(Data(r.InfCanc.DataHora), s(c.data));
        EXPECT_EQ(r.InfCanc.Sucesso, s(c.sucesso));
        EXPECT_EQ(Mensagens(r.InfCanc.MsgRetorno), s(c.mensagens));
    }

    // The echo of the request, the confirmation and the signature of an ABRASF reply.
    TretCancNFSe r;
    // Reuses the confirmation of casos[3] and puts a signature just before the closing root tag,
    // which occurs once in that text. The replacement works on a copy, so the table row stays as
    // it was. ASSERT, because the checks below mean nothing if the reply was not read.
    ASSERT_TRUE(LeRetornoOperacao(r, P::proBetha,
                   QByteArray(casos[3].resposta).replace("</CancelarNfseResposta>",
                                             "<Signature><SignedInfo><Reference URI=\"#P1\"><DigestValue>DV"
                                             "</DigestValue></Reference></SignedInfo><SignatureValue>SV"
                                             "</SignatureValue></Signature></CancelarNfseResposta>")));
    // Comes from the Id attribute of the Confirmacao element, not from its content; the request's
    // own Id, P1, goes to Pedido.
    EXPECT_EQ(r.InfCanc.Confirmacao, s("C1"));
    EXPECT_EQ(r.InfCanc.Pedido.InfID.ID, s("P1"));
    EXPECT_EQ(r.InfCanc.Pedido.CodigoCancelamento, s("1"));
    EXPECT_EQ(r.InfCanc.Pedido.IdentificacaoNfse.Numero, s("89"));
    EXPECT_EQ(r.InfCanc.Pedido.IdentificacaoNfse.CodigoMunicipio, s("2304400"));
    // The signature sits at the root of the reply but is stored under Pedido. Its URI "#P1" points
    // to the request's Id, so the two checks show that both halves of the reference were read.
    EXPECT_EQ(r.InfCanc.Pedido.signature.URI, s("#P1"));
    EXPECT_EQ(r.InfCanc.Pedido.signature.DigestValue, s("DV"));
    EXPECT_EQ(r.InfCanc.Pedido.signature.SignatureValue, s("SV"));
    TretCancNFSe dsf;
    // The loop has already checked that this reply reads; here the list of cancelled notes
    // matters, which the table has no column for.
    LeRetornoOperacao(dsf, P::proIssDSF, casos[7].resposta);
    // Asserted before element 0 is read, as an empty list would make the next lines index past the
    // end.
    ASSERT_EQ(dsf.InfCanc.NotasCanceladas.Count(), 1);
    EXPECT_EQ(dsf.InfCanc.NotasCanceladas[0].NumeroNota, s("89"));
    EXPECT_EQ(dsf.InfCanc.NotasCanceladas[0].CodigoVerficacao, s("CV"));
    EXPECT_EQ(dsf.InfCanc.NotasCanceladas[0].InscricaoMunicipalPrestador, s("24680"));
}

// The substitution reply: ABRASF messages; the families without one read nothing.
TEST(RetornosOperacoes, Substituicao)
{
    // One substitution reply. There is no column for a date or a success flag: the checks cover
    // whether the reply is read and which messages it gives.
    struct TCaso {
        const char* nome;
        P provedor;
        QByteArray resposta;
        bool resultado;
        const char* mensagens;
    };
    // CTA is read here in the ABRASF layout, although its cancellation reply follows the ISSDSF
    // one, so the layout is chosen by operation as well as by provider. The ISSDSF and EL rows
    // have a valid ABRASF root and still expect false: the provider decides, not the text.
    const TCaso casos[] = {
        {"aceita, sem mensagens", P::proABRASFv2,
         "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida/></RetSubstituicao></SubstituirNfseResposta>",
         true, ""},
        {"recusada", P::proABRASFv2,
         "<SubstituirNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>m</Mensagem>"
         "<Correcao>c</Correcao></MensagemRetorno></ListaMensagemRetorno></SubstituirNfseResposta>",
         true, "E1|m|c"},
        {"CTA lido como ABRASF", P::proCTA,
         "<SubstituirNfseResponse><ListaMensagemRetorno><MensagemRetorno><Codigo>E2</Codigo></MensagemRetorno>"
         "</ListaMensagemRetorno></SubstituirNfseResponse>",
         true, "E2||"},
        {"falha SOAP", P::proABRASFv2, kFault, true, "soap:Server|Erro interno|"},
        {"ISSDSF não lê", P::proIssDSF, "<SubstituirNfseResposta/>", false, ""},
        {"EL não lê", P::proEL, "<SubstituirNfseResposta/>", false, ""},
    };
    // A message list without entries, together with a true result, is how an accepted substitution
    // shows; the refused rows also read with success and differ just in their messages.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TretSubsNFSe r;
        EXPECT_EQ(LeRetornoOperacao(r, c.provedor, c.resposta), c.resultado) << r.MsgErro.toStdString();
        // The list hangs directly on the reader here, with no inner record as in the other
        // replies.
        EXPECT_EQ(Mensagens(r.MsgRetorno), s(c.mensagens));
    }
}

// The EL open-session reply: the hash, its messages; other providers read nothing.
TEST(RetornosOperacoes, AbrirSessao)
{
    // The hash is the text of the return element; the prefix on the root must not get in the way.
    TretAbrirSessao ok;
    EXPECT_TRUE(LeRetornoOperacao(ok, P::proEL, "<ns2:autenticarContribuinteResponse xmlns:ns2=\"http://www.el.com.br/nfse/\">"
                                 "<return>ABC123HASH</return></ns2:autenticarContribuinteResponse>"));
    EXPECT_EQ(ok.InfAbrirSessao.HashIdent, s("ABC123HASH"));
    EXPECT_EQ(ok.InfAbrirSessao.MsgRetorno.Count(), 0);

    // A refused login is still a reply that can be read, so the result is true. The empty hash and
    // the message are what tell it from an open session, and a caller has to look at them.
    TretAbrirSessao erro;
    EXPECT_TRUE(LeRetornoOperacao(erro, P::proEL, "<resposta><return/><mensagens>E101 - Sessao invalida</mensagens></resposta>"));
    EXPECT_TRUE(erro.InfAbrirSessao.HashIdent.isEmpty());
    // The text is split at the dash as in EL's other replies: "E101 - Sessao invalida" gives the
    // code E101 and the text after it.
    EXPECT_EQ(Mensagens(erro.InfAbrirSessao.MsgRetorno), s("E101|Sessao invalida|"));

    // The return element holds a value, H, but for Ginfes it must be ignored: the reading fails
    // and the hash stays empty.
    TretAbrirSessao outro;
    EXPECT_FALSE(LeRetornoOperacao(outro, P::proGINFES, "<return>H</return>"));
    EXPECT_TRUE(outro.InfAbrirSessao.HashIdent.isEmpty());
}

// A reply that is no reply: empty, an HTML error page, a text cut short, another operation's
// reply. Every reader refuses it naming the provider and the operation, and reads nothing.
TEST(RetornosOperacoes, RespostaQueNaoERespostaERecusada)
{
    // Entries 2, 3 and 5 are used by position further down, so their order matters. The two pages
    // differ on purpose: the first has an unclosed br and is not XML, while the second is closed
    // properly and is refused for its root element. The cut reply breaks off inside Protocolo,
    // after the 12.
    const QByteArray respostas[] = {
        "",
        "   \r\n",
        "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway<br></h1></body></html>",
        "<html><body><p>Servi&ccedil;o indispon&iacute;vel</p></body></html>",
        "<EnviarLoteRpsResposta><Protocolo>12",
        "<ConsultarNfseResposta><ListaNfse/></ConsultarNfseResposta>",
    };
    // Not each of these has a substitution or session reply to read, but the refusal must still
    // name the provider and the operation, so the same checks hold for all pairs.
    const P provedores[] = {P::proGINFES, P::proIssDSF, P::proEquiplano, P::proEL, P::proInfisc, P::proSP,
                            P::proCONAM, P::proGoverna, P::proCTA};
    // Nine providers by six texts give 54 pairs, and each pair goes through the five readers, 270
    // readings in all.
    for (const P provedor : provedores)
        for (const QByteArray& resposta : respostas) {
            // The trace carries the reply itself as well as the provider, since these texts have
            // no name of their own. The empty one shows as nothing after the colon.
            SCOPED_TRACE(ProvedorToName(provedor).toStdString() + ": " + resposta.toStdString());
            const QString nome = ProvedorToName(provedor);
            // Generic in the reader's type, so one set of checks serves the five readers. It takes
            // the reader by reference because the caller then looks at its fields to see that
            // nothing was filled in.
            const auto recusada = [&](auto& r, const QString& operacao) {
                EXPECT_FALSE(LeRetornoOperacao(r, provedor, resposta));
                // Just the two names are looked for here, as the rest of the sentence changes with
                // what was wrong; the full wording is checked after the loops.
                EXPECT_TRUE(r.MsgErro.contains(nome)) << r.MsgErro.toStdString();
                EXPECT_TRUE(r.MsgErro.contains(operacao)) << r.MsgErro.toStdString();
            };
            TretEnvLote env;
            recusada(env, s("Enviar Lote"));
            // For the reply cut short this shows that the 12 already seen is not handed over: half
            // a protocol number would look like a real one.
            EXPECT_TRUE(env.InfRec.Protocolo.isEmpty());
            EXPECT_EQ(env.InfRec.MsgRetorno.Count(), 0);
            TretSitLote sit;
            recusada(sit, s("Consultar Situação do Lote"));
            // An empty situation, not "Erro": that word is for a provider that answered with an
            // error, while here there was no answer to judge.
            EXPECT_TRUE(sit.InfSit.Situacao.isEmpty());
            EXPECT_EQ(sit.InfSit.MsgRetorno.Count(), 0);
            TretCancNFSe canc;
            recusada(canc, s("Cancelar NFSe"));
            // The check that matters most here: an error page must never count as a cancelled
            // note.
            EXPECT_FALSE(canc.Cancelada());
            EXPECT_EQ(canc.InfCanc.MsgRetorno.Count(), 0);
            TretSubsNFSe subs;
            recusada(subs, s("Substituir NFSe"));
            EXPECT_EQ(subs.MsgRetorno.Count(), 0);
            // For the providers other than EL this reader refuses any text, so the message has to
            // be right on that path too.
            TretAbrirSessao sessao;
            recusada(sessao, s("Abrir Sessão"));
            EXPECT_TRUE(sessao.InfAbrirSessao.HashIdent.isEmpty());
        }

    // The messages say what was wrong.
    TretEnvLote vazia;
    // The reader is filled in again outside the loops to compare the whole sentence, including the
    // provider's display name.
    LeRetornoOperacao(vazia, P::proGINFES, "");
    EXPECT_EQ(vazia.MsgErro, s("A resposta do provedor Ginfes à operação Enviar Lote veio vazia."));
    TretEnvLote html;
    // The page with the unclosed br. The check covers the start of the message and leaves out what
    // follows it.
    LeRetornoOperacao(html, P::proGINFES, respostas[2]);
    EXPECT_TRUE(html.MsgErro.startsWith(s("A resposta do provedor Ginfes à operação Enviar Lote não é um XML")))
        << html.MsgErro.toStdString();
    TretEnvLote pagina;
    // The well-formed page gets past the parser, so the message names the root element that was
    // found instead of saying that the text is not XML.
    LeRetornoOperacao(pagina, P::proGINFES, respostas[3]);
    EXPECT_EQ(pagina.MsgErro, s("A resposta do provedor Ginfes à operação Enviar Lote não é uma resposta conhecida: "
                                "o elemento raiz é <html>."));
    TretCancNFSe outra;
    // A genuine reply to a different operation. Naming its root shows the user which reply came
    // back in place of the cancellation.
    LeRetornoOperacao(outra, P::proGINFES, respostas[5]);
    EXPECT_EQ(outra.MsgErro, s("A resposta do provedor Ginfes à operação Cancelar NFSe não é uma resposta conhecida: "
                               "o elemento raiz é <ConsultarNfseResposta>."));
    // A date that is no date stops the reading, keeping what came before it.
    TretEnvLote data;
    // Unlike the refusals above, this reply is recognised and fails halfway: nrLote comes before
    // the date, so 4 is already stored when "ontem" stops the reading. A false result therefore
    // does not mean that the fields are empty.
    EXPECT_FALSE(LeRetornoOperacao(data, P::proEquiplano, "<r><nrLote>4</nrLote><dtRecebimento>ontem</dtRecebimento></r>"));
    EXPECT_EQ(data.InfRec.NumeroLote, s("4"));
    EXPECT_TRUE(data.MsgErro.contains(s("Equiplano"))) << data.MsgErro.toStdString();
}

// "L000" and "A0000" report no error; every other code is one.
TEST(RetornosOperacoes, CodigosQueNaoSaoErro)
{
    // Spaces around the code are ignored, the match is on the whole code and not on its start, so
    // "L0001" is an error, and an empty code does not count as free of error.
    const std::pair<const char*, bool> casos[] = {{"L000", true}, {"A0000", true}, {" L000 ", true}, {"E92", false},
                                                  {"E10", false}, {"L0001", false}, {"", false}};
    // The code is added to the failure text because this loop has no trace to tell which pair
    // failed.
    for (const auto& [codigo, semErro] : casos)
        EXPECT_EQ(CodigoSemErro(s(codigo)), semErro) << codigo;
}
