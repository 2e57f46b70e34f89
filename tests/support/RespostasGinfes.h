#pragma once
// A Ginfes city's provider (Fortaleza, 2304400) as the loopback SOAP server plays it: its path,
// the replies it sends (escaped inside <return> of the SOAP 1.1 envelope), the documents of its
// send, situation, batch and RPS consults and cancellation, and the reading of what a request
// asked (its operation, its data message).
#include "support/ServidorSoap.h"

#include <QByteArray>

namespace RespostasGinfes {

extern const QByteArray kCaminho; // "/grpfor-iss/ServiceGinfesImplService"
extern const QByteArray kTipos;   // the tipos_v03 declaration of prefix ns4

TServidorSoap::Resposta Ginfes(const QByteArray& operacao, const QByteArray& documento, int status = 200);
// An ABRASF v2 reply (GovDigital): the document escaped inside <outputXML> of the operation's response.
TServidorSoap::Resposta Abrasf2(const QByteArray& resposta, QByteArray documento);
QByteArray Mensagem(const char* codigo, const char* texto, const char* correcao);
QByteArray EnvioAceito(const char* protocolo = "2026000123");
QByteArray EnvioRejeitado();
QByteArray Situacao(const char* situacao, const QByteArray& mensagens = {});
// The issued note number `numero` of RPS `rps`, series `serie`, as Ginfes lists it, with the
// services' value and, when given, the taker's CNPJ or CPF.
QByteArray NotaEmitida(const char* numero = "89", const char* serie = "A1", const char* rps = "123",
                       const char* valor = "200.00", const QByteArray& tomador = {});
QByteArray LoteConsultado(const QByteArray& notas);
QByteArray RpsConsultada(const QByteArray& conteudo);
QByteArray CancelamentoAceito();
// The operation a request asks for, by the element Ginfes (or Infisc, EGoverneISS, Pública) names it with
// ("?" for none known).
QByteArray OperacaoDe(const QByteArray& corpo);
// The data message of a recorded envelope (the content of arg1, nfseDadosMsg or xml, unescaped).
QByteArray DadosDe(const QByteArray& envelope);

} // namespace RespostasGinfes
