#pragma once
// Replies of the two postal-code services as they answer, for the loopback servers of the tests:
// the first service's XML in ISO-8859-1 (an address on Avenida Paulista, Bela Vista, in the city
// and state given; "resultado" 1 found, 0 not), and the second service's SOAP envelope around
// its one return text.
#include <QByteArray>
#include <QString>

inline QByteArray RespostaServico1(const QString& resultado, const QString& cidade = QStringLiteral("São Paulo"),
                                   const QString& uf = QStringLiteral("SP"))
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<webservicecep><uf>%2</uf><cidade>%1</cidade>"
        "<bairro>Bela Vista</bairro><tipo_logradouro>Avenida</tipo_logradouro><logradouro>Paulista</logradouro>"
        "<resultado>%3</resultado><resultado_txt>sucesso - cep completo</resultado_txt></webservicecep>")
                            .arg(cidade, uf, resultado);
    return xml.toLatin1();
}

inline QByteArray RespostaServico2(const QString& retorno)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                           "<ns1:obterLogradouroAuthResponse xmlns:ns1=\"urn:CEPService\"><return>%1</return>"
                           "</ns1:obterLogradouroAuthResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                .arg(retorno))
        .toUtf8();
}
