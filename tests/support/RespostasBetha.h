#pragma once
// The replies of a Betha city's provider, as its service sends them (in the SOAP body,
// unprefixed), and the same documents as the Ginfes service of the Betha family's client sends
// them (escaped inside <return>); the replies of SigCorp's plain-http service. Shared by the
// Betha, Ginfes and SigCorp tests, the loopback provider (TProvedorGinfes in Betha mode) and the
// NFS-e families benchmark.
#include "support/ServidorSoap.h"

#include <QByteArray>

namespace RespostasBetha {

// The test environment's path and its four operations (one path each).
inline constexpr const char* kCaminhoTeste = "/e-nota-contribuinte-test-ws/";
inline constexpr const char* kOperacoes[] = {"recepcionarLoteRps", "consultarSituacaoLoteRps", "consultarNfsePorRps", "cancelarNfse"};

QByteArray Envelope(const QByteArray& corpo);
QByteArray LoteAceito(const char* protocolo = "PROT-77");
QByteArray LoteRecusado(const char* codigo, const char* mensagem);
QByteArray Situacao(const char* situacao);
QByteArray NotaEmitida(const char* numero, const char* url, bool bCancelada = false);
// The same note carrying the RPS it was issued from (number, series), its services' value and its
// taker's CNPJ or CPF, as the city keeps them.
struct TNotaBetha {
    QByteArray rps, serie, valor, tomador;
};
QByteArray NotaEmitida(const char* numero, const char* url, bool bCancelada, const TNotaBetha& dados);
// The batch consult's reply listing that note.
QByteArray LoteConsultado(const char* numero, const char* url, bool bCancelada, const TNotaBetha& dados);
QByteArray SoMensagens(const char* codigo, const char* mensagem);
QByteArray CancelamentoAceito();
// A Ginfes reply of operation `op`: the document escaped inside <return>.
TServidorSoap::Resposta Ginfes(const QByteArray& op, const QByteArray& doc);
// The Ginfes operation a request of the Betha family's client asks for ("<hom:Op>").
QByteArray OperacaoGinfes(const QByteArray& corpo);
// The Betha operation of a request's path (its last part, without the query).
QByteArray OperacaoBetha(const QByteArray& caminho);

} // namespace RespostasBetha

namespace RespostasSigCorp {
// GerarNota's reply: the result code and the note number as the service writes them.
QByteArray Retorno(const char* resultado, const char* nota);
} // namespace RespostasSigCorp
