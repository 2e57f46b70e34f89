#pragma once
// The mailed copy of a CF-e (TFrmDMSAT's EnvioEmail): "COPIA DE SAT CF-e" to one address with
// "Temp/SAT_CFe_<n>.XML" (the stored XML on one line: the sale's while "EM", the cancellation's
// otherwise) and "Temp/SAT_CFe_<n>.PDF" (the ink extract or the cancellation extract), through
// the default account. Made with the extracts it attaches, in ExtratoSAT.cpp.
#include <QString>

class TDMPrincipal;

namespace EmailSAT {

// The two attachments' paths of CF-e number sNumero, XML first.
QString ArquivoXml(const QString& sNumero);
QString ArquivoPdf(const QString& sNumero);

// True when the server took the message; false (after its notice) when a file could not be
// written or the send failed.
bool EnvioEmail(TDMPrincipal& principal, int iCodSAT, const QString& sMail, const QString& sNumeroSAT);

// After "Transmitir": the copy to the settings' address, when there is one, asking again
// ("... Tentar novamente?") after each failure. True when none was due or it went.
bool EnviaCopiaConfigurada(TDMPrincipal& principal, int iCodSAT);

} // namespace EmailSAT
