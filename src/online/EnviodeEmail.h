#pragma once
// The send window's work (TFrmEnviodeEmail): the recipient from the customer's or supplier's
// record, the standard subject, copies and message of the kind, the checks of "Enviar" and the
// hand-over to the program's sender, which picks the kind's account and logs what went out.
#include "ui/Email.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;
class TDMPrincipal;

class TEnviodeEmail {
public:
    explicit TEnviodeEmail(TDMPrincipal& principal);

    // What a document window hands the send window in one go.
    struct TPedido {
        TtipoEmails tipoEmail = TtipoEmails::tpOS;
        int iCodCli = 0;
        int iCodFor = 0;
        QString sEmailAvulso, sTextoExtra;
        QString sPara; // the receiver's address when the caller knows it
        QList<QPair<QString, bool>> anexos; // path, fixed (the user cannot remove it)
    };
    // The send window (TFrmEnviodeEmail, found by its registered name) made, filled, shown
    // modally and freed. False, with nothing shown, when the program has no such window.
    static bool AbreJanela(TDMPrincipal& principal, QWidget* pai, const TPedido& pedido);

    // Set by the caller before the window shows.
    TtipoEmails tipoEmail = TtipoEmails::tpOS;
    int iCodCli = 0;          // the customer whose address fills "Para:"; -1 or unknown: none
    int iCodFor = 0;          // above 0: the window works for this supplier instead
    QString sEmailAvulso;     // the walk-in customer's address, for tpSvOrcAvu only
    QString sTextoExtra;      // lines after the standard message; "<br>" breaks a line
    // The account of the kind's standard text (-5 when the kind has none).
    int iCodCtaEmail = kContaEmailUsuario;

    // What the window's boxes hold.
    struct TCampos {
        QString sPara, sCc, sCco, sAssunto, sMsg;
    };
    // The opening: "Para:" from the customer (when his main address passes the check), the
    // supplier or the loose address, then the kind's standard text. False when the address
    // pickers must be hidden (no customer row, or a supplier).
    bool Abre(TCampos& campos);
    void CarregaPadraoEmail(TCampos& campos);
    // After the standard texts were edited: only the account is read again.
    void RecarregaConta();
    // A picked address added to "Para:" (after ";" when it holds text).
    static QString JuntaDestinatario(const QString& sPara, const QString& sNovo);

    enum class TCampo { Nenhum, Para, Assunto };
    // "Enviar": the recipients checked in order (each valid one kept as a known address), the
    // subject, then the send. True once the server took it and the user was told; otherwise
    // nothing is changed in the boxes and pCampo names the box to correct.
    bool Envia(const TCampos& campos, const QStringList& anexos, bool bNotificacao, TCampo* pCampo = nullptr);

private:
    TDMPrincipal& m_p;
};
