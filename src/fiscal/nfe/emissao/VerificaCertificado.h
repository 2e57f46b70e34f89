#pragma once
// The set-up check ("Verificando configurações para NF-e"): whether this computer can sign NF-e
// with the certificate its settings name. It tells whether Cert.ini overrides that serial, counts
// the certificates of the store (the folder's files the password opens, and the tokens'), checks
// that the token library answers, and has the emission module find the certificate and sign its
// sample event with it, the signature verified. Every failure is a mark, never an error; nothing
// of the settings changes.
//
// The Windows program also checked the CAPICOM library and offered to register it again, and
// read the Internet options' protocols from the registry. Neither exists here: the engine signs
// through OpenSSL and libxml2 in the program itself, and its transport always asks TLS 1.2 or
// later and checks the server, so those rows and the repair are left out.
#include <QByteArray>
#include <QString>

class TDMPrincipal;

enum class TMarcaVerificacao { Oculta, Ok, Falha };

struct TCertificadoVerificado {
    QString sNumSerie;    // the serial the settings name
    QByteArray senha;     // the certificate's password or the token's PIN; never shown or logged
    bool bA3 = false;     // the settings say the certificate is on a token
};

struct TResultadoVerificacao {
    bool bCertIni = false;   // "ATENÇÃO: CERT.ini localizado"
    QString sNumSerie;       // the serial looked for (Cert.ini's when it is there)
    TMarcaVerificacao selecionado = TMarcaVerificacao::Oculta;  // "Selecionar certificado informado"
    TMarcaVerificacao certificados = TMarcaVerificacao::Oculta; // "Certificados presentes no computador"
    QString sCertificados;   // that row's text, with the count
    TMarcaVerificacao token = TMarcaVerificacao::Oculta;        // the token library (hidden when none is set)
    QString sToken;
    TMarcaVerificacao assinatura = TMarcaVerificacao::Oculta;   // "Teste de assinatura"
    QString sErro;           // what the failed step said (the engine's message)
};

class TVerificaCertificado {
public:
    explicit TVerificaCertificado(TDMPrincipal& principal);
    // Runs every check under the wait window.
    TResultadoVerificacao Verifica(const TCertificadoVerificado& certificado);

private:
    TDMPrincipal& m_p;
};
