#pragma once
// The standard text of each kind of e-mail (TAB_PDR_EMAIL, one row per kind): subject, copies,
// message and the account its e-mails go out through. The send window loads it; the window
// TFrmCadEnvioEmail edits it, one kind at a time. Rows come with the schema and are only changed.
#include "ui/Email.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

class TCadEnvioEmail {
public:
    explicit TCadEnvioEmail(TDMPrincipal& principal);

    struct TPadrao {
        int iCodigo = 0;
        QString sTipo; // the kind's name ("tpOS" ...)
        QString sAssunto, sCc, sCco, sMsg;
        bool bNotificacao = false, bHtml = false;
        int iCodCta = kContaEmailUsuario;
    };
    // The row of the kind; none when the kind has no row.
    std::optional<TPadrao> Le(const QString& sTipo) const;
    // The account the kind's e-mails go out through: the row's, -5 when there is none.
    int ContaDoTipo(const QString& sTipo) const;

    // Every address the system knows (the view EMAILS), in order: what the copy boxes complete from.
    QStringList EmailsConhecidos() const;

    // "Utilizar e-mail:": (code, name) of the default account, the signed-in user's and each
    // named account.
    QList<QPair<int, QString>> Contas() const;

    // "Tipo de e-mail:": every kind in order with the caption the list shows.
    static QList<QPair<TtipoEmails, QString>> CarregaTiposEmail();

    enum class TCampo { Nenhum, Assunto, Cc, Cco };
    // The checks before storing, in order: the notice and the field it concerns (Nenhum: none).
    static QPair<QString, TCampo> Confere(const TPadrao& padrao);
    // Checks and stores the row (subject in upper case) and commits; false with the notice given
    // (caption "Aviso") when a check refuses it.
    bool Salva(const TPadrao& padrao, TCampo* pCampo = nullptr);

private:
    TDMPrincipal& m_p;
};
