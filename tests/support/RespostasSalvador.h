#pragma once
// The replies of Salvador's provider as its services send them (the document escaped inside the
// operation's result) and the services' paths. Shared by the Salvador tests and the loopback
// provider (TProvedorGinfes in Salvador mode).
#include "fiscal/nfse/BethaNFSe.h"
#include "support/ServidorSoap.h"

#include <QByteArray>

namespace RespostasSalvador {
// The services' paths (the query left out).
inline const QByteArray kEnvio = "/rps/ENVIOLOTERPS/EnvioLoteRPS.svc";
inline const QByteArray kSituacao = "/rps/CONSULTASITUACAOLOTERPS/ConsultaSituacaoLoteRPS.svc";
inline const QByteArray kLote = "/rps/CONSULTALOTERPS/ConsultaLoteRPS.svc";
inline const QByteArray kNfseRps = "/rps/CONSULTANFSERPS/ConsultaNfseRPS.svc";

// A document of the provider inside the reply of the operation (escaped, as the service sends
// it); a batch accepted; a message list; the batch's situation; the batch's note and the note of
// an RPS; and the message a request carries (the operation's parameter, unescaped).
inline QByteArray Envelope(const char* operacao, const QByteArray& documento)
{
    QByteArray e = documento;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<s:Body><")
           + operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao + "Result>" + e + "</" + operacao + "Result></"
           + operacao + "Response></s:Body></s:Envelope>";
}

inline QByteArray LoteAceito(const char* protocolo = "PROT-2027", const char* lote = "101271")
{
    return QByteArray("<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><NumeroLote>") + lote
           + "</NumeroLote><DataRecebimento>2027-01-01T10:00:00</DataRecebimento><Protocolo>" + protocolo
           + "</Protocolo></EnviarLoteRpsResposta>";
}

inline QByteArray Mensagens(const char* raiz, const char* codigo, const char* mensagem)
{
    return QByteArray("<") + raiz + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + mensagem
           + "</Mensagem><Correcao>Verifique o campo</Correcao></MensagemRetorno></ListaMensagemRetorno></" + raiz + ">";
}

inline QByteArray Situacao(const char* situacao)
{
    return QByteArray("<ConsultarSituacaoLoteRpsResposta><NumeroLote>101271</NumeroLote><Situacao>") + situacao
           + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
}

// What the city's note carries of the RPS it was issued from, when given: its number and series,
// its services' value, its taker's CNPJ or CPF.
struct TDadosNota {
    QByteArray rps, serie, valor, tomador;
};

namespace detalhe {
inline QByteArray comp(const char* numero, const char* url, bool bCancelada, const TDadosNota& d = {})
{
    QByteArray r = QByteArray("<CompNfse><Nfse><InfNfse id=\"N") + numero + "\"><Numero>" + numero
                   + "</Numero><CodigoVerificacao>AB12CD</CodigoVerificacao><DataEmissao>2027-01-01T10:01:00</DataEmissao>";
    if (!d.rps.isEmpty())
        r += "<IdentificacaoRps><Numero>" + d.rps + "</Numero><Serie>" + d.serie + "</Serie><Tipo>1</Tipo></IdentificacaoRps>";
    if (*url)
        r += QByteArray("<OutrasInformacoes>") + url + "</OutrasInformacoes>";
    if (!d.valor.isEmpty())
        r += "<Servico><Valores><ValorServicos>" + d.valor + "</ValorServicos></Valores></Servico>";
    if (!d.tomador.isEmpty())
        r += "<TomadorServico><IdentificacaoTomador><CpfCnpj>"
             + (d.tomador.size() == 11 ? "<Cpf>" + d.tomador + "</Cpf>" : "<Cnpj>" + d.tomador + "</Cnpj>")
             + "</CpfCnpj></IdentificacaoTomador></TomadorServico>";
    r += "</InfNfse></Nfse>";
    if (bCancelada)
        r += "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2</CodigoCancelamento>"
             "</InfPedidoCancelamento></Pedido><DataHoraCancelamento>2027-01-02T09:00:00</DataHoraCancelamento></Confirmacao>"
             "</NfseCancelamento>";
    return r + "</CompNfse>";
}
} // namespace detalhe

inline QByteArray LoteComNota(const char* numero, const char* url = "", bool bCancelada = false, const TDadosNota& d = {})
{
    return "<ConsultarLoteRpsResposta><ListaNfse>" + detalhe::comp(numero, url, bCancelada, d) + "</ListaNfse></ConsultarLoteRpsResposta>";
}

inline QByteArray NotaPorRps(const char* numero, const char* url = "", bool bCancelada = false, const TDadosNota& d = {})
{
    return "<ConsultarNfseRpsResposta>" + detalhe::comp(numero, url, bCancelada, d) + "</ConsultarNfseRpsResposta>";
}

inline QByteArray Mensagem(const QByteArray& corpo)
{
    const QByteArray m = TServidorSoap::Elemento(corpo, "loteXML");
    return FamiliaBetha::Desescapa(QString::fromUtf8(m)).toUtf8();
}

} // namespace RespostasSalvador
