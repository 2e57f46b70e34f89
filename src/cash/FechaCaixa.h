#pragma once
// The closing of a register's cash day ("FECHAMENTO DE CAIXA", TFrmNovoFechaCaixa shows it): the
// amounts the register should hold, the cashier's count per kind with the adjustments the
// difference dialogs recorded (TAB_CTR_PGT_DIF), the differences, and the closing itself: a
// total bleed of the register, the bookkeeping of the bled money and of a cash surplus, the card
// and cheque receipts handed to their accounts, the day and the register closed, and the closing
// receipt "FECHAMENTO DE CAIXA" printed afterwards as this PC is set to.
//
// Money is held in cents. The closing is one unit of work that first takes the day by a
// conditional update holding only while it is "ABERTO", so a closing that fails leaves the day as
// it was and a second closing of a closed day (another station, or a retry) books nothing. The
// amounts are read again once the day is held: a movement written meanwhile stops the closing
// (nothing booked) so that the cashier counts against what the register really holds. The
// receipt prints after the commit; a printer failure leaves the closing stored.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/Dinheiro.h"

#include <array>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

// The four kinds counted, in the order of the window's boxes.
enum TTipoFechamento { FechDinheiro = 0, FechCartao = 1, FechCheque = 2, FechCarteira = 3 };

// What the cashier typed: the four counts and the float, as texts; the closing rewrites the
// counts it read with "#0.00".
struct TContagemFechamento {
    std::array<QString, 4> sContagem{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                     QStringLiteral("0,00")};
    QString sFundo = QStringLiteral("0,00");
};

// What the closing receipt shows.
struct TReciboFechamento {
    QString sCaixa;
    QDate dataAbertura;
    QDate dataFechamento;
    QDateTime emissao;                  // the server's, when the receipt is first made (left invalid)
    std::array<QString, 4> sContagem;   // the count edits as typed ("#0.00")
    std::array<TCentavos, 4> iEsperado{}; // the expected amounts
    std::array<QString, 4> sDiferenca;  // the difference boxes ("#,##0.00")
    std::array<QString, 4> sAjuste;     // the adjustment boxes ("#0.00")
    QString sObs;
    bool TemDiferencas() const;
    bool TemAjustes() const;
};

class TFechaCaixa {
public:
    explicit TFechaCaixa(TDMPrincipal& principal);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int iCodSangria = -1; // the closing's SDIN movement, once closed

    // The register's description (upper case) and the day's date, read by Carrega.
    QString sDesCxa;
    QDate dDia;

    // Expected amounts (TFrmQuerys1::TotaisEmCaixa).
    TCentavos dTotDinCxa, dTotCardCxa, dTotChqCxa, dTotBltCxa, dTotCartCxa;
    TCentavos dTotDinSupriCxa, dTrocoDinExtra, dDinRealCxa;
    // The day's adjustments and the differences (expected minus count plus adjustment; positive
    // a shortage), per kind.
    std::array<TCentavos, 4> iAjuste{};
    std::array<TCentavos, 4> iDiferenca{};
    // Which green arrows show: the cash shortage, any other difference.
    std::array<bool, 4> bSeta{};

    // The show: the day, the register and every amount. False when the day or the register
    // cannot be found.
    bool Carrega();
    // After a difference dialog: cash, card, cheque, bank slip and portfolio again (the three
    // supply amounts keep their values).
    void RecarregaTotais();
    TCentavos Esperado(int iTipo) const;
    // The adjustments of the day (pending and settled rows).
    void CalculaAjustes();
    // Adjustments and differences from the typed counts: an unreadable or negative count is told
    // and taken as 0 (its edit back to "0,00"); the others are rewritten with "#0.00".
    void CalcDif(TContagemFechamento& c);
    // The arrow of a kind: runs CalcDif, then whether its dialog may open (a shortage), or the
    // notice of why not.
    bool PodeResolver(int iTipo, TContagemFechamento& c);

    // "Fechar Caixa": the checks, the questions, the right of screen 4, then the closing in one
    // unit of work and the receipt. True when the day was closed.
    bool FechaCaixa(TContagemFechamento& c, const QString& sObs);
    // The receipt of the last closing (valid after FechaCaixa answered true).
    const TReciboFechamento& Recibo() const { return m_recibo; }

    // One movement of this register and day (the value correction writes its cash with it).
    int GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura);

    // The receipt's routines for the print family: roll text, the thermal blocks and the report.
    TRotinasRecibo Rotinas(const TReciboFechamento& recibo);
    static void EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboFechamento& recibo);
    static QStringList BlocosRecibo(const TReciboFechamento& recibo, bool bDaruma);

    // The texts of the boxes.
    static QString Valor(TCentavos valor);        // "#,##0.00"
    static QString ValorSimples(TCentavos valor); // "#0.00"
    // A money text as typed; false when it is no number.
    static bool LeCentavos(const QString& sTexto, TCentavos& valor);

private:
    void recarrega(bool bSuprimentos);
    void fecha(const std::array<TCentavos, 4>& contagem, TCentavos fundo, const QString& sObs);
    int contaSangria();
    TDMPrincipal& m_p;
    TReciboFechamento m_recibo;
    // The day the closing wrote: the receipt takes it from here, not by a read after the commit
    // that a lost connection would turn into a failure of a day already closed.
    QDate m_dataFechada;
};
