#pragma once
// The certificate an NFS-e family signs with: the one its own settings row chose (by serial number
// or thumbprint; an A1 from the certificates folder, an A3 on the token) opened with the password
// that same row keeps, never the NF-e settings' one: a shop may sign its service notes with
// another file, or issue no NF-e at all. Every family that signs (the engine's cities, Salvador,
// Betha, Ginfes, São Paulo) finds its certificate here, and every settings save of theirs checks
// the password here before it stores it.
#include "fiscal/comum/CertificadosNFe.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

class TDFeSSL;

struct TCertificadoNFSe {
    QString sNumSerie;
    QString sThumb;
    bool bA3 = false;  // the key on a token: the password is its PIN, checked by the token itself
    QByteArray senha;  // held in memory only; never logged or shown

    // From a family's settings row as read (its password already decrypted): CM_NUM_SERIE (when
    // the family keeps it), CM_THU_PRT, CM_TIP_CERT ("A1" a file, anything else a token) and
    // CM_SENHA_CERT.
    static TCertificadoNFSe DaLinha(const QVariantMap& cfg);
    bool Escolhido() const { return !sNumSerie.trimmed().isEmpty() || !sThumb.trimmed().isEmpty(); }
    bool Eh(const TLinhaCertificado& l) const;
};

namespace CertificadoNFSe {

// Why the password does not open the chosen A1 certificate: "Senha do certificado incorreta. A
// senha informada não abre o arquivo ..." when it opens no file of the folder, "Certificado "..."
// não encontrado! A senha informada não abre ..." when it opens others but not the chosen one.
// Empty when it opens the chosen one, when every file of the folder opens with it (a certificate
// the folder lacks is told by Acha at the send) and for a token's certificate. bEnvio: told at a
// send, away from the settings, the first says where the password is typed.
QString SenhaNaoAbre(const TCertificadoNFSe& c, bool bEnvio = false);

// The chosen certificate in this computer's store, read with the row's password; raises
// EZvDFeException naming the password (SenhaNaoAbre at a send) or telling the
// certificate is not on this computer.
TLinhaCertificado Acha(const TCertificadoNFSe& c);

// ssl made ready to sign with the chosen certificate and to show it to the provider: the store
// opened with the row's password, the certificate found (Acha) set by its serial number.
TLinhaCertificado Prepara(TDFeSSL& ssl, const TCertificadoNFSe& c);

} // namespace CertificadoNFSe
