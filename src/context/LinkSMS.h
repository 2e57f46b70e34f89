#pragma once
// The SMS provider's link, shared by the SMS windows: the text encoding of its requests, one
// request behind the wait window, and the account's balance. The provider's HTTP interface is an
// installation setting: "SMS/Endereco" (scheme and host, http or https) and "SMS/TempoLimite"
// (seconds per request, 20 by default). The account is the first row of TAB_CFG_SMS, its
// password kept encrypted with the installation's key (Instalacao::Cifra).
#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

namespace LinkSMS {

// The text percent-encoded as the provider reads it: letters, digits, "-", "." and "_" as they
// are, a blank "+" in a query (else "%20"), any other UTF-16 unit "%" and its code in upper-case
// hexadecimal of at least two digits ("€" gives "%20AC").
QString TrataTextoSMS(const QString& S, bool InQueryString);

struct TContaSMS {
    int iCodigo = 0;
    QString sUsuario;
    QString sSenha; // in clear only while a request is built
    ~TContaSMS() { sSenha.fill(QLatin1Char('\0')); }
};
// The account row; false when there is none.
bool LeContaSMS(TDMPrincipal& p, TContaSMS& conta);

// One GET of the provider's path with the query pairs in order, every value percent-encoded (the
// "texto" value comes encoded by TrataTextoSMS and goes as it stands), behind the wait window
// showing sMsgSMS ("Aguarde..." when blank). The answer body read as Windows-1252 text, or
// "Falha" when the request could not be made or was not answered in time. The address carries
// the login (the provider reads it from the query only), so it is never logged nor shown, and
// goes over https, the provider's certificate verified; a plain-http address is asked about
// first ("SMS/EnderecoEmClaro" keeps the address the user agreed to), and a no sends nothing.
QString ComunicaSistemaSMS(TDMPrincipal& p, const QString& sMsgSMS, const QString& sCaminho,
                           const QList<QPair<QString, QString>>& query);

// The account's balance as the provider wrote it; empty without an account (nothing asked), after
// a failed request or an invalid login (each with its notice).
QString ConsultaCreditosSMS(TDMPrincipal& p);

} // namespace LinkSMS
