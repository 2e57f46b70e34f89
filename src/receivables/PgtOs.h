#pragma once
// What the service-order receipts window (TFrmPgtOs, "RECEBIMENTOS DA OS") does besides editing
// its lists: the received amount and the remaining debt with the order's receipt status, the
// reversals of payments, and the portfolio posting and its reversal.
//
// Every reversal is one unit of work. A reversal of all the rows of a kind asks first and needs
// the reversal right (screen 168), as the other reversals of payments do. A deleted payment takes
// its finance entries with it (the payment table's delete trigger), and a slip the system issued
// its issued-slip and remittance rows, in the same unit of work. A cheque used in a supplier
// payment and an issued slip already settled are never reversed here.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QString>

class TDMPrincipal;
class QWidget;

class TPgtOs {
public:
    TPgtOs(TDMPrincipal& principal, int iCodOS) : m_p(principal), m_iCodOS(iCodOS) {}

    // The control row's customer (the order's when there is no control row); -1 without one.
    int Cliente() const;
    // RecalcDivOS: received (settled cash, slip and portfolio rows; every card and cheque row),
    // remaining debt and the receipt status stored; the warning when received exceeds the total.
    void RecalcDivOS();
    // The warning alone, for a recalculation already stored with its row: "O valor recebido é
    // maior que o valor da OS. ..." (caption "Aviso") while received exceeds the total.
    void AvisaExcesso();

    // The order's control row (its first); iCodCtr -1 when there is none. Money in cents.
    struct TControle {
        int iCodCtr = -1;
        int iCodCli = -1;
        TCentavos iTotal;
        TCentavos iRecebido;
        TCentavos iResto;
        QString sObs;
    };
    TControle Controle() const;
    // "Observações" stored (at most 150 characters) with the receipt status, one unit of work.
    void SalvaObs(const QString& sObs);
    // The open order as the window and the slips show it.
    struct TDadosOs {
        int iNumOs = 0;
        int iCodCli = -1;
        QString sVeiculo;
        QString sPlaca;
    };
    TDadosOs DadosOs() const;

    // "Estornar recebimento": one payment row of the order deleted, with the issued slip of a slip
    // row, and the order recalculated, in one unit of work; then the warning of RecalcDivOS.
    // False when the row is not one of the order's.
    bool EstornaPagamento(int iCodPgt);

    // "Estornar recebimentos em dinheiro/cartão/cheque/boleto": every row of the kind deleted
    // after the question and the right; then RecalcDivOS. The rows deleted, -1 when refused.
    int EstornaTipo(const QString& sTipo);

    // The order's portfolio row: its value in cents and whether it is settled (none: 0, false).
    TCentavos ValorCarteira(bool* bBaixado = nullptr) const;
    // "Estornar   ": the question; Yes deletes the order's "DPL" rows, recalculates the customer's
    // portfolio and the order, and tells so. True when reversed.
    bool EstornaCarteira();
    // "Lançar     ": an existing portfolio row is first reversed, after its question; then the
    // posting dialog TFrmPgtCartOs with the customer and the remaining debt. True when a row was
    // posted.
    bool LancaCarteira(QWidget* pai);

    static QString kMsgEstornoCarteira();
    // The refusal of a reversal of a cheque used in a supplier payment or of a slip the bank paid.
    static QString kMsgPoupado();

    // What the slip-issuing window TFrmEmiteBoleto is opened with: the customer (code, e-mail,
    // name and address edits, tax number), the remaining debt (also as text "#0.00"), today as
    // payment and due date (the payment date shown only with bAltData), the second line and the
    // flags of a service order's slips. bReimpressao: the reprint's e-mail (only the first) and
    // second line.
    Janelas::Propriedades PropriedadesBoleto(bool bReimpressao, bool bAltData) const;
    // "Gerar Boleto": the issuing window, then RecalcDivOS. Its result, -1 when it is not there.
    int GeraBoleto(QWidget* pai, bool bAltData);
    // "Imprimir / e-mail / PDF ": only a slip the system issued (our number filled), else "Só é
    // possivel reimprimir boletos já emitidos." (caption "Aviso") and -1; the issuing window
    // prefilled, the slip of that our number rebuilt (GeraBlt) and the window shown.
    int ReimprimeBoleto(QWidget* pai, const QString& sNosNum, bool bAltData);
    static QString kMsgSoEmitidos();

private:
    void apagaCarteira();
    // The order's rows of kind sTipo (only iCodPgt when above 0) a reversal leaves: cheques used in
    // a supplier payment, slips the system issued that are settled.
    int poupados(const QString& sTipo, int iCodPgt) const;
    // Inside the caller's unit: the issued-slip and remittance rows of the order's slips (all of
    // them, or the one payment's when iCodPgt is above 0), before the payments go. Nothing for
    // another kind or while the database holds neither table.
    void apagaBoletosEmitidos(const QString& sTipo, int iCodPgt);
    TDMPrincipal& m_p;
    int m_iCodOS;
};
