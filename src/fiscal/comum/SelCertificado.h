#pragma once
// The certificate picker's work ("SELECIONAR CERTIFICADO DIGITAL"): the store's certificates
// listed, a PFX file the user picks put into the store's folder, and the choice either returned to
// the opener (the row: thumbprint, validity, authority, serial and holder) or, for this computer
// only, written to Cert.ini.
#include "fiscal/comum/CertificadosNFe.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class TDMPrincipal;

class TSelCertificado {
public:
    explicit TSelCertificado(TDMPrincipal& principal);

    // What opens the folder's files and the token (the password the opener was given); never
    // shown or logged.
    void DefineSenha(const QByteArray& senha) { m_senha = senha; }

    // CarregaCert: the list read again under the wait window; with no certificate the notice
    // (and an empty list): the password is wrong when the folder holds files it does not open.
    // A store that cannot be read is told and leaves the list empty.
    void CarregaCert();
    const QList<TLinhaCertificado>& Linhas() const { return m_linhas; }
    // The folder the list reads, and the files of it the password did not open at the last
    // reading ("A senha informada não abre ..."), for the window to show.
    QString TextoPasta() const;

    // A PFX file the user picked, put in the certificates folder (made when missing) so that the
    // store offers it: refused with its notice when it is no PFX; when the password does not
    // open it, its own password is asked (PedeSenhaArquivo) until one opens it or the user gives
    // up, each wrong one told, and the one that opened it is the password from then on (the
    // list is read with it, SenhaTrocada true); with nobody to ask it is refused. A file of that name holding something else is replaced only when the user says so;
    // a certificate the folder already holds is not copied again. The list is read again; the
    // answer is the certificate's row, -1 when refused.
    int AdicionaArquivo(const QString& sArquivo);
    // Asks the password of the named file; false when the user gives up.
    std::function<bool(const QString& sArquivo, QByteArray& senha)> PedeSenhaArquivo;
    // The password a file was opened with, when it was asked (for the opener to keep); the
    // password given otherwise.
    bool SenhaTrocada() const { return m_senhaTrocada; }
    const QByteArray& Senha() const { return m_senha; }

    // The row chosen. bSoEsteComputador (Ctrl held on the button or the double click): asked,
    // then its serial written to Cert.ini; the dialog stays (false). Otherwise the row becomes the
    // choice and the answer is true (the dialog ends with OK). With no row, the notice and false.
    bool Seleciona(int linha, bool bSoEsteComputador);
    // The row chosen; empty until one is.
    std::optional<TLinhaCertificado> Escolha() const { return m_escolha; }
    // The holder ("Emitido Para") of the row chosen, whole (the list shows it cut).
    QString sNomeCert;

private:
    TDMPrincipal& m_p;
    QByteArray m_senha;
    bool m_senhaTrocada = false;
    QList<TLinhaCertificado> m_linhas;
    QStringList m_semSenha;
    std::optional<TLinhaCertificado> m_escolha;
};
