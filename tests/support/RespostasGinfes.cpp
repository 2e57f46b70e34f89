#include "support/RespostasGinfes.h"

namespace RespostasGinfes {

const QByteArray kCaminho = "/grpfor-iss/ServiceGinfesImplService";

// A Ginfes reply: the document escaped inside <return>, in the SOAP 1.1 envelope Ginfes sends.
TServidorSoap::Resposta Ginfes(const QByteArray& operacao, const QByteArray& documento, int status)
{
    QByteArray escapado = documento;
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    TServidorSoap::Resposta r;
    r.status = status;
    r.tipo = "text/xml; charset=utf-8";
    r.corpo = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:" + operacao
              + "Response xmlns:ns2=\"http://homologacao.ginfes.com.br\"><return>" + escapado + "</return></ns2:"
              + operacao + "Response></S:Body></S:Envelope>";
    return r;
}

// An ABRASF v2 reply (GovDigital): the document escaped inside <outputXML> of the operation's response.
TServidorSoap::Resposta Abrasf2(const QByteArray& resposta, QByteArray documento)
{
    documento.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    TServidorSoap::Resposta r;
    r.tipo = "text/xml; charset=utf-8";
    r.corpo = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><" + resposta
              + " xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + documento + "</outputXML></" + resposta
              + "></S:Body></S:Envelope>";
    return r;
}


const QByteArray kTipos = "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"";

QByteArray Mensagem(const char* codigo, const char* texto, const char* correcao)
{
    return QByteArray("<ns4:MensagemRetorno><ns4:Codigo>") + codigo + "</ns4:Codigo><ns4:Mensagem>" + texto
           + "</ns4:Mensagem><ns4:Correcao>" + correcao + "</ns4:Correcao></ns4:MensagemRetorno>";
}

QByteArray EnvioAceito(const char* protocolo)
{
    return QByteArray("<ns3:EnviarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta_v03.xsd\" ")
           + kTipos + "><ns3:NumeroLote>1</ns3:NumeroLote><ns3:DataRecebimento>2026-12-30T10:00:00</ns3:DataRecebimento>"
           + "<ns3:Protocolo>" + protocolo + "</ns3:Protocolo></ns3:EnviarLoteRpsResposta>";
}

QByteArray EnvioRejeitado()
{
    return QByteArray("<ns3:EnviarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta_v03.xsd\" ")
           + kTipos + "><ns3:ListaMensagemRetorno>"
           + Mensagem("E160", "Arquivo em desacordo com o XML Schema.", "Confira o lote.")
           + "</ns3:ListaMensagemRetorno></ns3:EnviarLoteRpsResposta>";
}

QByteArray Situacao(const char* situacao, const QByteArray& mensagens)
{
    return QByteArray("<ns3:ConsultarSituacaoLoteRpsResposta "
                      "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_situacao_lote_rps_resposta_v03.xsd\" ")
           + kTipos + "><ns3:NumeroLote>1</ns3:NumeroLote><ns3:Situacao>" + situacao + "</ns3:Situacao>"
           + (mensagens.isEmpty() ? QByteArray() : "<ns3:ListaMensagemRetorno>" + mensagens + "</ns3:ListaMensagemRetorno>")
           + "</ns3:ConsultarSituacaoLoteRpsResposta>";
}

// The issued note as Ginfes lists it (number, series and RPS number as given).
QByteArray NotaEmitida(const char* numero, const char* serie, const char* rps, const char* valor, const QByteArray& tomador)
{
    return QByteArray("<ns3:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"nfse89\"><ns4:Numero>") + numero
           + "</ns4:Numero><ns4:CodigoVerificacao>ABC123</ns4:CodigoVerificacao>"
             "<ns4:DataEmissao>2026-12-30T10:05:00</ns4:DataEmissao><ns4:IdentificacaoRps><ns4:Numero>" + rps + "</ns4:Numero>"
             "<ns4:Serie>" + serie + "</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps>"
             "<ns4:Servico><ns4:Valores><ns4:ValorServicos>" + QByteArray(valor) + "</ns4:ValorServicos></ns4:Valores>"
             "<ns4:ItemListaServico>14.01</ns4:ItemListaServico><ns4:Discriminacao>Troca de óleo</ns4:Discriminacao>"
             "<ns4:CodigoMunicipio>2304400</ns4:CodigoMunicipio></ns4:Servico><ns4:PrestadorServico>"
             "<ns4:IdentificacaoPrestador><ns4:Cnpj>11222333000181</ns4:Cnpj></ns4:IdentificacaoPrestador>"
             "<ns4:RazaoSocial>Oficina &amp; Filhos</ns4:RazaoSocial></ns4:PrestadorServico>"
           + (tomador.isEmpty() ? QByteArray()
                                : "<ns4:TomadorServico><ns4:IdentificacaoTomador><ns4:CpfCnpj>"
                                      + (tomador.size() == 11 ? "<ns4:Cpf>" + tomador + "</ns4:Cpf>" : "<ns4:Cnpj>" + tomador + "</ns4:Cnpj>")
                                      + "</ns4:CpfCnpj></ns4:IdentificacaoTomador></ns4:TomadorServico>")
           + "</ns4:InfNfse></ns4:Nfse></ns3:CompNfse>";
}

QByteArray LoteConsultado(const QByteArray& notas)
{
    return QByteArray("<ns3:ConsultarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_lote_rps_resposta_v03.xsd\" ")
           + kTipos + "><ns3:ListaNfse>" + notas + "</ns3:ListaNfse></ns3:ConsultarLoteRpsResposta>";
}

QByteArray RpsConsultada(const QByteArray& conteudo)
{
    return QByteArray("<ns3:ConsultarNfseRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_nfse_rps_resposta_v03.xsd\" ")
           + kTipos + ">" + conteudo + "</ns3:ConsultarNfseRpsResposta>";
}

QByteArray CancelamentoAceito()
{
    return "<ns2:CancelarNfseResposta xmlns:ns2=\"http://www.ginfes.com.br/servico_cancelar_nfse_resposta\">"
           "<ns2:Sucesso>true</ns2:Sucesso><ns2:DataHora>2026-12-30T11:00:00</ns2:DataHora></ns2:CancelarNfseResposta>";
}

// The operation a request asks for, by the element Ginfes names it with.
QByteArray OperacaoDe(const QByteArray& corpo)
{
    for (const char* op : {"RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarLoteRpsV3",
                           "ConsultarNfsePorRpsV3", "ConsultarNfseV3", "CancelarNfse", "RecepcionarLoteRpsSincronoRequest",
                           "GerarNfseRequest", "SubstituirNfseRequest", "CancelarNfseRequest",
                           // The families of their own that the same provider test plays.
                           "enviarLoteNotas", "obterCriticaLote", "obterNotasEmLote", "obterNotaFiscal",
                           "cancelarNotaFiscal", "EmitirNfse",
                           // Pública's, which name the ABRASF operations without a version.
                           "RecepcionarLoteRps", "ConsultarSituacaoLoteRps", "ConsultarLoteRps", "ConsultarNfsePorRps",
                           "ConsultarNfse", "GerarNfse"})
        if (corpo.contains(QByteArray(":") + op + " ") || corpo.contains(QByteArray("<") + op + " "))
            return op;
    return "?";
}

// The data message of a recorded Ginfes envelope (the content of arg1, unescaped).
QByteArray DadosDe(const QByteArray& envelope)
{
    QByteArray d = TServidorSoap::Elemento(envelope, "arg1");
    if (d.isEmpty())
        d = TServidorSoap::Elemento(envelope, "nfseDadosMsg");
    if (d.isEmpty())
        d = TServidorSoap::Elemento(envelope, "xml");
    d.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    return d;
}
} // namespace RespostasGinfes
