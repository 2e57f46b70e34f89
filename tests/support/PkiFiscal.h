#pragma once
// A small test PKI made with the openssl command once per build (kept in the build folder for
// every test program; see PkiFiscal.cpp): a trusted CA with a
// server certificate for 127.0.0.1 and an A1 client certificate (PFX, and the same in the legacy
// RC2/3DES form), and a second CA, trusted by nobody, with its own client and server
// certificates.
#include <QByteArray>
#include "support/SenhasTeste.h"
#include <QString>

struct TPkiFiscal {
    QString pasta;
    QString caPem;            // the trusted CA
    QString servidorPem, servidorChave;
    QString servidorEstranhoPem, servidorEstranhoChave; // issued by the untrusted CA
    QByteArray clientePfx;         // issued by the trusted CA
    QByteArray clientePfxLegado;   // the same, RC2/3DES encrypted
    QByteArray clienteEstranhoPfx; // issued by the untrusted CA; CNPJ 99999999000191 in its otherName only
    // Issued by the trusted CA to the NF-e fixtures' company (CNPJ 11222333000181, in its common
    // name and its otherName), so that the documents it signs carry the issuer's own certificate.
    QByteArray clienteEmpresaPfx;
    QByteArray senha = SenhasTeste::Senha("pfx-transporte");
    QString clienteSubject;        // as the server sees it (CN)
};

// Made on first call; fails the test program when openssl is missing.
const TPkiFiscal& PkiFiscal();
