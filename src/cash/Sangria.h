#pragma once
// The cash bleed ("SANGRIA DE CAIXA"): cash taken out of an open register during the day and, in
// one go, everything it holds in card receipts and in cheques. The bleed writes its movements
// ("SDIN", "SCAR", "SCHQ"), its row of TAB_CAD_SGR, the settled receivable of the cash on the
// bleed account with the transfer "SGR" of the supply money it takes, and hands the register's
// card and cheque payments to their accounts; then the two-part receipt prints as this PC is set
// to print "SANGRIA DE CAIXA".
//
// The whole bleed is one unit of work. It holds the day open first and reads again what the
// register holds, so two stations bleeding one register at once cannot take more than is there:
// the second is told and writes nothing. The receipt prints after the commit; a printer failure
// leaves the bleed stored.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

// What one bleed books.
struct TDadosSangria {
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TCentavos iDinheiro;   // cash taken ("SDIN", the receivable on the bleed account)
    TCentavos iCartao;     // card receipts taken ("SCAR"; the register's card payments leave it)
    TCentavos iCheque;     // cheques taken ("SCHQ"; the register's cheques go to account 1)
    TCentavos iBoleto;     // bank slips taken ("SBLT"): only the closing takes them
    TCentavos iDinRealCxa; // supply money still in the register: the "SGR" transfer takes at most this
    QString sObsMov;        // remark of the movements
    QString sObs;           // CM_OBS of the bleed row
    QString sObsConta;      // CM_OBS of the receivable
    QString sHistorico;     // history of the transfer
    bool bFechamento = false; // the closing's transfer (CM_FECHAMENTO_CXA "S")
};

// What a bleed wrote.
struct TSangriaLancada {
    int iCodSgr = -1;       // its TAB_CAD_SGR row
    int iCodMovDin = -1;    // its "SDIN" movement (-1 without cash)
    int iCodBco = 1;        // the bleed account the cash went to
    TCentavos iTransferido; // the supply money the "SGR" transfer took back
};

// What the bleed receipt shows: the amounts of the bleed row, the register's description,
// the observation, and the server's date and time when it is made (left invalid until then).
struct TReciboSangria {
    QString sCaixa;
    TCentavos iDinheiro;
    TCentavos iCartao;
    TCentavos iCheque;
    TCentavos iConsignado; // CM_VAL_CSG, added into the total
    QString sObs;
    QDateTime dataHora;
    TCentavos Total() const { return iDinheiro + iCartao + iCheque + iConsignado; }
};

class TSangria {
public:
    explicit TSangria(TDMPrincipal& principal);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int iCodMovSangriaDin = -1; // the "SDIN" movement of the last bleed (-1 without cash)

    // What the register holds on its day (TFrmQuerys1::TotaisEmCaixa).
    TCentavos dTotDinCxa;
    TCentavos dTotCardCxa;
    TCentavos dTotChqCxa;
    TCentavos dDinRealCxa;

    // The register's description (CM_DES_CXA of the open register), upper case; empty without one.
    QString DescricaoCaixa();
    // Reads the four totals again.
    void LeTotais();

    // "Efetuar": the typed cash amount, the two "Sangria total" ticks and the observation. Each
    // refusal has its notice under "Informação" and writes nothing: an amount that is no number,
    // below 0, above the cash the register holds (read again inside the unit of work), nothing to
    // take, screen 2 refused, a day no longer open. Otherwise the bleed is booked, "SANGRIA
    // efetuada com sucesso." told and the receipt printed. True when the bleed was booked; its
    // rows in Lancada(). Throws TErroBanco when the database refuses a statement (nothing stays).
    bool Efetua(const QString& sDinheiro, bool bCartao, bool bCheque, const QString& sObs);
    const TSangriaLancada& Lancada() const { return m_lancada; }

    // Books a bleed. Call within a unit of work: the caller's commit makes it stand (one is opened
    // for a caller that has none). Movements go to the register's day, which must be open. The
    // card payments of the register not yet on an account go to their operator's account (one
    // whose operator names none stays with the register); every cheque of the register goes to
    // account 1. Throws TErroBanco.
    static TSangriaLancada Lanca(TDMPrincipal& principal, const TDadosSangria& dados);
    // The bleed row of TAB_CAD_SGR alone (the amounts, the logged user, the remark cut to its
    // column), within the caller's unit of work, as the closing's total bleed writes it too.
    // Answers its key; throws TErroBanco.
    static int GravaRegistro(TDMPrincipal& principal, int iCodCxa, const QDateTime& quando, TCentavos iDinheiro,
                             TCentavos iCartao, TCentavos iCheque, const QString& sObs);
    // The bleed account of the settings (CM_BCO_CTA_SANGRIA, read again): 1 when it is below 2.
    static int ContaSangria(TDMPrincipal& principal);
    // Holds the register's day open for the caller's unit of work (a no-op update of its row): a
    // station bleeding, supplying or closing it waits until that unit ends. False when not open.
    static bool SeguraDia(TDMPrincipal& principal, int iCodCxa, int iCodDiaCxa);
    // "Sangria de caixa:" + description + " Data:" + the date, the text of the receivable and of
    // the transfer.
    static QString HistoricoSangria(const QString& sCaixa, const QDate& data);

    // The receipt of a bleed row (amounts, register and observation as stored).
    static TReciboSangria ReciboDe(TDMPrincipal& principal, int iCodSgr);
    // The receipt's routines for the print family: roll text, thermal blocks, report.
    static TRotinasRecibo Rotinas(TDMPrincipal& principal, const TReciboSangria& recibo);
    // One copy's roll lines for 32, 40, 48 or 60 columns, the cut included.
    static void EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboSangria& recibo);
    // The Bematech blocks (48 columns, lines ended by a line feed): the bleed, then the register's copy.
    static QStringList BlocosRecibo(const TReciboSangria& recibo);
    // The Daruma blocks: as Bematech, the dashed line after the first total only before an
    // observation, and the cut "\n\n\n<gui></gui>" between the two parts.
    static QStringList BlocosDaruma(const TReciboSangria& recibo);
    // An observation for a thermal printer: each line break and each wrap point at 48 columns
    // (after a blank, a tab or a hyphen) ends a line, CR LF between lines, a line feed after the last.
    static QString Observacao48(const QString& sObs);
    // "####0.00" with the decimal comma.
    static QString Valor(TCentavos valor);

private:
    bool recusa(const QString& sTexto);
    TDMPrincipal& m_p;
    TSangriaLancada m_lancada;
};
