#pragma once
// The user's choice, per server, to send a login over a link without TLS. A password goes only
// inside TLS; a server that offers none is refused before the login, unless the user agreed for
// that server (asked once, the answer kept in the installation's settings as
// "<servico>/EmClaro/<host>_<port>": "Ftp" or "Email").
#include <QString>

class IMensagens;

namespace EnvioEmClaro {

bool Permitido(const QString& sServico, const QString& sHost, int iPorta);
// Asks sPergunta (the server's name and what would go in clear); Yes keeps the choice.
bool Pergunta(IMensagens& msg, const QString& sPergunta, const QString& sServico, const QString& sHost, int iPorta);

} // namespace EnvioEmClaro
