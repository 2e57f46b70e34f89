#pragma once
// The certificate picker's work ("SELECIONAR CERTIFICADO DIGITAL"): the store's certificates
// listed, and the choice either handed to the opener in the main module's certificate fields
// (sThumb, sEmi, sVenc, sCert, sNumSerie) or, for this computer only, written to Cert.ini.
#include "fiscal/config/CertificadosNFe.h"

#include <QByteArray>
#include <QList>

class TDMPrincipal;

class TSelCertificado {
public:
    explicit TSelCertificado(TDMPrincipal& principal);

    // What opens the folder's files and the token (the settings' certificate password); never
    // shown or logged.
    void DefineSenha(const QByteArray& senha) { m_senha = senha; }

    // CarregaCert: the list read again under the wait window; with no certificate the notice
    // (and an empty list). A store that cannot be read is told and leaves the list empty.
    void CarregaCert();
    const QList<TLinhaCertificado>& Linhas() const { return m_linhas; }

    // The row chosen. bSoEsteComputador (Ctrl held on the button or the double click): asked,
    // then its serial written to Cert.ini; the dialog stays (false). Otherwise the row goes to
    // the main module's fields and the answer is true (the dialog ends with OK). With no row,
    // the notice and false.
    bool Seleciona(int linha, bool bSoEsteComputador);

private:
    TDMPrincipal& m_p;
    QByteArray m_senha;
    QList<TLinhaCertificado> m_linhas;
};
