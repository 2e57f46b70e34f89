#pragma once
// The Siappa family's settings row (TAB_CFG_NFSE_SIAPPA, key 1), edited as a copy: a missing row
// is made with the defaults and the company's municipality, an existing one follows the company's
// municipality, and Posta checks before it writes (state, activity, user, password, a lowered RPS
// counter). The password is stored encrypted and never shown; left blank on an existing row, the
// stored one stays. Every save is committed.
//
// The pre-note loader reads the city's file by its tags (any root, order, declaration or
// namespace) and stores each detail whose validation code is not loaded yet, each committed on its
// own; the report numbers the details from 0.
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeSiappa : public TCfgNFSeFamilia {
public:
    TCfgNFSeSiappa(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    // The password typed (kept apart: the row holds it encrypted, and it is never shown); one typed
    // is a change to save.
    void DefineSenha(const QString& sSenha)
    {
        m_bModificado = m_bModificado || sSenha != m_sSenha;
        m_sSenha = sSenha;
    }
    bool TemSenha() const { return !m_sSenhaGuardada.isEmpty(); }

protected:
    void aberta() override;
    bool confere() override;
    QVariant valorGravado(const QString& c) const override;
    QStringList colunasGravadas() const override;
    void gravada() override;

private:
    QString m_sSenha, m_sSenhaGuardada;
};

namespace PreNotasSiappa {

struct TCarga {
    bool bVazio = false;     // the file held nothing but blanks
    int iTotal = 0, iImportados = 0, iIgnorados = 0;
    QStringList relatorio;   // the report's lines, as the loader's memo shows them
    QString sErro;           // a value that did not convert, or a row that could not be stored
};

// The file's text: a byte-order mark picks UTF-8 or UTF-16, else the 8-bit page (Windows-1252).
QString LeArquivo(const QString& sCaminho);
// Loads the text's details; the report ends with the summary unless sErro is set.
TCarga Carrega(TDMPrincipal& principal, const QString& sTexto);

} // namespace PreNotasSiappa
