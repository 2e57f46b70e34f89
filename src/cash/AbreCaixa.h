#pragma once
// The cash opening ("ABRIR CAIXA"): a day opened on a closed, active, ordinary register with the
// amounts its last closed day left, optionally restricted to the user who opens it, and the
// opening receipt "ABERTURA DE CAIXA" printed afterwards as this PC is set to.
//
// The opening is one unit of work that first takes the register (F -> A) by a conditional update
// holding only while it is closed, active and not automatic, and only then inserts the day, so
// two stations opening one register at once make one day: the other is told and writes nothing.
// The receipt prints after the commit; a printer failure leaves the opening stored.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

// What the opening receipt shows: the register and the three amounts; the date and time
// are the server's when the receipt is made (dataHora left invalid).
struct TReciboAbertura {
    QString sCaixa;
    TCentavos iDinheiro;
    TCentavos iCartao;
    TCentavos iCheque;
    QDateTime dataHora;
};

// A register's last closed day: the four closing amounts (0 without one).
struct TFechamentoAnterior {
    TCentavos iDinheiro;
    TCentavos iSuprimento;
    TCentavos iCartao;
    TCentavos iCheque;
};

class TAbreCaixa {
public:
    explicit TAbreCaixa(TDMPrincipal& principal);

    // The descriptions offered: closed, active, ordinary registers by description, blanks left out.
    QStringList Caixas();
    // The ordinary register of that description, -1 when there is none.
    int CodigoDe(const QString& sDescricao);
    TFechamentoAnterior UltimoFechamento(int iCodCxa);

    // "Abrir Caixa": each refusal with its notice (automatic mode; no such register; a restricted
    // opening by the built-in user, which unticks bRestringir; a register kept for another user;
    // screen 1 refused; taken by another station meanwhile); otherwise the day opened and the
    // receipt offered. True when the day was opened; its key in UltimoDia().
    bool AbrirCaixa(const QString& sDescricao, bool& bRestringir);
    int UltimoDia() const { return m_ultimoDia; }

    // The receipt's routines for the print family: roll text, the three thermal blocks and the
    // report engine (TFrmDMImpAbreCaixa).
    TRotinasRecibo Rotinas(const TReciboAbertura& recibo);
    // One copy's roll lines for 32, 40, 48 or 60 columns, five line feeds and the cut.
    static void EscreveRecibo(TPrintGNRDialog& imp, int iColunas, const TReciboAbertura& recibo);
    // The Bematech and Daruma text blocks (48 columns, lines ended by a line feed).
    static QStringList BlocosRecibo(const TReciboAbertura& recibo);
    // "####0.00" with the decimal comma.
    static QString Valor(TCentavos valor);

private:
    TDMPrincipal& m_p;
    int m_ultimoDia = -1;
};
