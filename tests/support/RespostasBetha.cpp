#include "support/RespostasBetha.h"

#include <QRegularExpression>

namespace RespostasBetha {

QByteArray Envelope(const QByteArray& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           + corpo + "</S:Body></S:Envelope>";
}

QByteArray LoteAceito(const char* protocolo)
{
    return QByteArray("<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                      "<Protocolo>")
           + protocolo + "</Protocolo></EnviarLoteRpsResposta>";
}

QByteArray LoteRecusado(const char* codigo, const char* mensagem)
{
    return QByteArray("<EnviarLoteRpsResposta>") + SoMensagens(codigo, mensagem) + "</EnviarLoteRpsResposta>";
}

QByteArray Situacao(const char* situacao)
{
    return QByteArray("<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>") + situacao
           + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
}

QByteArray NotaEmitida(const char* numero, const char* url, bool bCancelada) { return NotaEmitida(numero, url, bCancelada, {}); }

// The note as both providers' schemas name it in their replies: CompNfse.
QByteArray NotaEmitida(const char* numero, const char* url, bool bCancelada, const TNotaBetha& dados)
{
    QByteArray r = QByteArray("<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>") + numero
                   + "</Numero><CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-30T10:01:00</DataEmissao>";
    if (!dados.rps.isEmpty())
        r += "<IdentificacaoRps><Numero>" + dados.rps + "</Numero><Serie>" + dados.serie + "</Serie><Tipo>1</Tipo></IdentificacaoRps>";
    r += "<OutrasInformacoes>" + QByteArray(url) + "</OutrasInformacoes>";
    if (!dados.valor.isEmpty())
        r += "<Servico><Valores><ValorServicos>" + dados.valor + "</ValorServicos></Valores></Servico>";
    if (!dados.tomador.isEmpty())
        r += "<TomadorServico><IdentificacaoTomador><CpfCnpj>"
             + (dados.tomador.size() == 11 ? "<Cpf>" + dados.tomador + "</Cpf>" : "<Cnpj>" + dados.tomador + "</Cnpj>")
             + "</CpfCnpj></IdentificacaoTomador></TomadorServico>";
    r += "</InfNfse></Nfse>";
    if (bCancelada)
        r += "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2026-12-30T11:00:00"
             "</DataHora></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>";
    return r + "</CompNfse><ListaMensagemRetorno/></ConsultarNfseRpsResposta>";
}

QByteArray LoteConsultado(const char* numero, const char* url, bool bCancelada, const TNotaBetha& dados)
{
    QByteArray r = NotaEmitida(numero, url, bCancelada, dados);
    r.replace("<ConsultarNfseRpsResposta><CompNfse>", "<ConsultarLoteRpsResposta><ListaNfse><CompNfse>");
    r.replace("</CompNfse><ListaMensagemRetorno/></ConsultarNfseRpsResposta>", "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>");
    return r;
}

QByteArray SoMensagens(const char* codigo, const char* mensagem)
{
    return QByteArray("<ListaMensagemRetorno><MensagemRetorno><Codigo>") + codigo + "</Codigo><Mensagem>" + mensagem
           + "</Mensagem><Correcao>Verifique</Correcao></MensagemRetorno></ListaMensagemRetorno>";
}

QByteArray CancelamentoAceito()
{
    return "<CancelarNfseResposta><Cancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
           "<DataHora>2026-12-30T11:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao></Cancelamento>"
           "</CancelarNfseResposta>";
}

TServidorSoap::Resposta Ginfes(const QByteArray& op, const QByteArray& doc)
{
    QByteArray e = doc;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:"
                     + op + "Response xmlns:ns2=\"http://homologacao.ginfes.com.br\"><return>" + e + "</return></ns2:" + op
                     + "Response></S:Body></S:Envelope>"};
}

QByteArray OperacaoGinfes(const QByteArray& corpo)
{
    static const QRegularExpression hom(QStringLiteral("<hom:([A-Za-z0-9]+)>"));
    return hom.match(QString::fromUtf8(corpo)).captured(1).toUtf8();
}

QByteArray OperacaoBetha(const QByteArray& caminho)
{
    QByteArray c = caminho;
    c = c.left(c.indexOf('?') < 0 ? c.size() : c.indexOf('?'));
    return c.mid(c.lastIndexOf('/') + 1);
}

} // namespace RespostasBetha

namespace RespostasSigCorp {

QByteArray Retorno(const char* resultado, const char* nota)
{
    return QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<ns1:GerarNotaResponse><RetornoNota xsi:type=\"tns:tcRetornoNota\"><Resultado xsi:type=\"xsd:int\">")
           + resultado + "</Resultado><Nota xsi:type=\"xsd:int\">" + nota
           + "</Nota><LinkImpressao xsi:type=\"xsd:string\">https://iss.exemplo.gov.br/nota?id=5&amp;c=9</LinkImpressao>"
             "<autenticidade xsi:type=\"xsd:string\">ABC-123</autenticidade><StatusNFe>Ativa</StatusNFe></RetornoNota>"
             "<Mensagens xsi:type=\"tns:tcDescricaoErros\"><item><id>10</id><DescricaoProcesso>Emissao</DescricaoProcesso>"
             "<DescricaoErro>Aviso de teste</DescricaoErro></item></Mensagens></ns1:GerarNotaResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace RespostasSigCorp
