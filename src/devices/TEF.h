#pragma once
// The TEF driver: the one place that talks to the card library (platform/CliSiTef.h). It has no
// screen of its own: a caller creates it, runs one calling order and frees it.
//   card payment:   ConfiguracoesOk, IniciaTEF, ContinuaTEF, CupomImpresso, then FinalizaTEF
//                   (confirm and RegistraTEF, or undo)
//   administrative: ConfiguracoesOk, Administrativo, ContinuaTEF, CancelamentoImpresso, FinalizaTEF
//   start-up:       TransacoesPendentes
// Every started payment has its TAB_TEF row ("PD", "AT", "OK", "CN"), each change committed at
// once so that the last known state survives a stop; while the administrative menu runs nothing
// is written there.
#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class TDMPrincipal;

class TFrmTEF {
public:
    explicit TFrmTEF(TDMPrincipal& principal);
    ~TFrmTEF();
    TFrmTEF(const TFrmTEF&) = delete;
    TFrmTEF& operator=(const TFrmTEF&) = delete;

    // ---- the terminal (what the card library is told and tells) -------------------------------
    bool ConfiguracoesOk();
    bool ConfiguraSiTef();
    // What a payment pays: its origin's kind ("FATURA" an invoice, "OS" a service order's
    // receipts) and key, kept with its TAB_TEF row so a payment finished at the next start is
    // booked into it. Set before IniciaTEF; an invoice by default.
    QString sOrigem = QStringLiteral("FATURA");
    int iCodOrigem = -1;
    bool IniciaTEF(int iFuncao, const QByteArray& sValor, const QByteArray& sCupomFiscal, const QByteArray& sDataFiscal,
                   const QByteArray& sHorarioFiscal, const QByteArray& sOperador, const QByteArray& sParamAdic, int iCodCli,
                   int iCodCxa, int iCodDiaCxa);
    bool ContinuaTEF();
    bool CupomImpresso();
    bool CancelamentoImpresso();
    bool FinalizaTEF(const QByteArray& sNumCupom, const QByteArray& sData, const QByteArray& sHora, bool bConfirma);
    bool Administrativo();
    int StatusPinPad();
    void Imprime(const QString& sTexto);
    void ReImprime();

    // ---- booking and recovery ---------------------------------------------------------------
    void RegistraTEF(int iCodPK, int iCodCli, int iCodCxa, int iCodDiaCxa);
    // Confirms the payment at the gateway and books it in one unit: a booking that does not land
    // leaves the payment authorised for the next start instead of confirmed and never booked.
    // False, the operator told, when it did not land.
    bool ConfirmaERegistraTEF(const QByteArray& sNumCupom, const QByteArray& sData, const QByteArray& sHora, int iCodPK,
                              int iCodCli, int iCodCxa, int iCodDiaCxa);
    void TransacoesPendentes();
    void CalcParcelas(int iParcelas, TCentavos dValor);
    QDateTime RetornaDataParcela(const QString& sReceb, const QDate& Data, int iParc);

    // ---- state ------------------------------------------------------------------------------
    int iResultado = 0;
    int iNumParcelas = 1;
    QByteArray sIpSiTef, sCodEmpresa, sNumTerminal, sOpcao, sParamentros;
    QString sDataHoratransacao, sDataParcelas, sValorParcelas, sRedeAutorizadora, sBandeira, sQtdParcelas,
        sNumAtorizacao, sPrimeiraVia, sSegundaVia, sDataTEF, sHoraTEF;
    TCentavos dValorTEF, dParc, dUltParc;
    bool bEsc = false, bDebito = false, bCredito = false, bAdm = false;
    // The payment's TAB_TEF row (-1 while none).
    int iCodTef = -1;
    // Set by RegistraTEF: its card rows were written. False when the payment was left to be
    // booked by hand (CM_LAN_MANUAL "S" of its TAB_TEF row), the operator told why.
    bool bRegistrado = false;

private:
    TDMPrincipal& m_p;
};
