#pragma once
// The line protocol between the card library client (CliSiTef) and the TEF gateway: one request
// line, one answer line, each a list of fields separated by blanks, every field percent-encoded
// (8-bit text, blanks and line breaks included, travels unchanged).
//
//   CONFIGURA <store> <terminal> <parameters>        -> RES <result>
//   INICIA <function> <value> <coupon> <date> <time> <operator> <additional>  -> RES <result>
//   CONTINUA <flag> <answer to the last step>        -> PASSO <result> <command> <field id> <min> <max> <text>
//   FINALIZA <1 confirm | 0 undo> <coupon> <date> <time>  -> OK
//   PINPAD                                           -> RES <1 | 0 | -1>
// The gateway simulator also takes control lines from tests (quellox-tefsim).
#include <QByteArray>
#include <QList>
#include <QString>

namespace ProtocoloTef {

// The port of a gateway address given without one.
constexpr quint16 kPortaPadrao = 4096;
constexpr int kEsperaConexaoMs = 5000;
// How long a step may take at the gateway (the customer typing the password) before the link
// counts as lost.
constexpr int kEsperaRespostaMs = 120000;

QByteArray Linha(const QList<QByteArray>& campos);
QList<QByteArray> Campos(const QByteArray& linha);
// "host" or "host:port": false when the host is empty or the port not a number from 1 to 65535.
bool Endereco(const QString& sEndereco, QString& sHost, quint16& iPorta);

} // namespace ProtocoloTef
