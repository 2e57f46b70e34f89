#pragma once
// The replies of an IPM city's upload service (the document "retorno" with its status text) and of
// an FGMAISS city's SOAP services (an array whose items carry `okk` texts), as the cities send them.
// Shared by the families' tests and the loopback provider (TProvedorGinfes in IPM and FGMAISS modes).
#include <QByteArray>
#include <QList>

namespace RespostasIpm {
// The upload's path (its query left out).
inline const QByteArray kUpload = "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php";

// A note issued (or consulted) in the situation given.
inline QByteArray Sucesso(const char* numero = "345", const char* situacao = "Emitida", const char* codigo = "00123ABC")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>"
                      "<numero_nfse>")
           + numero + "</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>30/12/2026</data_nfse><hora_nfse>10:00:00</hora_nfse>"
                      "<situacao_descricao_nfse>"
           + situacao + "</situacao_descricao_nfse><link_nfse>https://nfse.exemplo.gov.br/nota?id=" + numero
           + "&amp;c=9</link_nfse><cod_verificador_autenticidade>" + codigo + "</cod_verificador_autenticidade></retorno>\n";
}

// A refusal: only the status text.
inline QByteArray Falha(const char* codigo)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><retorno><mensagem><codigo>") + codigo
           + "</codigo></mensagem></retorno>";
}
} // namespace RespostasIpm

namespace RespostasFgMaiss {
// The services' paths.
inline const QByteArray kEnvia = "/issqn/wservice/wsnfeenvia.php";
inline const QByteArray kConsulta = "/issqn/wservice/wsnfeconsulta.php";
inline const QByteArray kCancela = "/issqn/wservice/wsnfecancela.php";

// The array of the service's reply ("EnvNfe", "ConsultaNfe", "CancelaNfe"), one item per text.
inline QByteArray Resposta(const char* operacao, const QList<QByteArray>& okk)
{
    const QByteArray op(operacao);
    QByteArray itens;
    for (const QByteArray& o : okk)
        itens += "<item xsi:type=\"tns:" + op + "\"><okk xsi:type=\"xsd:string\">" + o + "</okk></item>";
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:tns=\"http://issqn.exemplo/issqn/wservice\"><SOAP-ENV:Body><ns1:"
           + op + "Response xmlns:ns1=\"http://issqn.exemplo/issqn/wservice\"><return xsi:type=\"tns:Str" + op
           + "\" SOAP-ENC:arrayType=\"tns:" + op + "[" + QByteArray::number(okk.size()) + "]\">" + itens + "</return></ns1:" + op
           + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}
} // namespace RespostasFgMaiss
