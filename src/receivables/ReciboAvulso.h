#pragma once
// Loose receipts ("RECIBO AVULSO", TAB_REC_IBO) without their window (TFrmNovoRecAvulso shows
// them): reading and moving between receipts, saving, cancelling, sending to be received,
// reopening, and the payments of the invoice that holds one.
//
// A receipt is edited, cancelled or sent only while it is "EM ABERTO". Every change of status is a
// conditional UPDATE on the status read (with its row-count check), so a receipt another station
// sent, cancelled or received meanwhile is not changed again here and the user is told. Receiving
// itself happens in invoice receiving, which makes an invoice of the receipt (item "RECIBO").
#include "invoicing/PgtFatura.h"
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"
#include "context/Escolha.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDMPrincipal;
class QWidget;

// One receipt as the window edits it; the amount in cents.
struct TDadosReciboAvulso {
    int iCodRec = -1; // -1 while it is new
    QDate data;
    QString sRazao, sCnpj, sIe, sTel, sEmail, sEnd, sNumEnd, sCmpEnd, sProveniente, sExtenso, sObs;
    QString sVeiculo, sPlaca, sCor, sAno;
    TCentavos iValor;
    QString sStatus = Codigo(TStatusDocumento::EmAberto);
    bool Novo() const { return iCodRec < 1; }
};

class TReciboAvulso {
public:
    explicit TReciboAvulso(TDMPrincipal& principal);

    // How another window is opened: by class name with its options; the dialog's result (-1 when
    // the class is not built) and its choice. By default Janelas::AbreEscolhaEsmaecido over `pai`.
    std::function<Janelas::TResposta(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    std::optional<TDadosReciboAvulso> Le(int iCodRec) const;
    int Primeiro() const; // -1 when there is none
    int Ultimo() const;
    int Anterior(int iCodRec) const; // the next lower number, -1 when none
    int Proximo(int iCodRec) const;
    // The stored status ("" when the receipt is gone).
    QString Status(int iCodRec) const;

    // A new receipt: "EM ABERTO", dated with the server's date.
    TDadosReciboAvulso Novo();

    // The edit guard: true when the stored receipt may be changed; otherwise the status notice.
    // A new receipt may always be changed.
    bool PodeEditar(const TDadosReciboAvulso& r);

    // "Salvar": the checks with their notices, the amount rounded and written in words, the new
    // number taken; an existing receipt is written only while it is still "EM ABERTO" (the status
    // notice otherwise). True when stored; r then holds what was stored.
    bool Salva(TDadosReciboAvulso& r);

    // Status-bar "Cancelar" of a stored receipt: only "EM ABERTO", after the question.
    bool Cancela(int iCodRec);

    // "Receber...": the guard and checks, then as the cash mode says: "SELECIONAR" asks for the
    // mode, "QUESTIONAR" sends it to the cash ("CAIXA"), any other opens invoice receiving on the
    // automatic cash (viewing the invoice that already holds the receipt, else making one). True
    // when something may have changed.
    bool Receber(int iCodRec);

    // The picture "Selecionar cliente cadastrado": the question that the receipt stays unlinked,
    // the customer finder, then the customer's texts copied into r and, when the user wants, one
    // of the customer's vehicles chosen in TFrmSelVecCli (nothing stored). True when copied.
    bool CopiaCliente(TDadosReciboAvulso& r);
    // The customer's texts into r; false when there is no such customer.
    bool CopiaDadosCliente(int iCodCli, TDadosReciboAvulso& r) const;
    // The customer vehicle's texts into r (model and version, model year, colour, plate); false
    // when there is no such vehicle.
    bool CopiaDadosVeiculo(int iCodCtr, TDadosReciboAvulso& r) const;
    // The receipt's "Modelo/Versão": the model, a blank and the version, trimmed; a version of
    // exactly "PADRAO" is left out and the text "NAO DEFINIDA" taken out.
    static QString TextoVeiculo(const QString& sModelo, const QString& sVersao);

    // "Reabrir": a cancelled receipt back to "EM ABERTO"; a received one (right 175) after invoice
    // receiving undid and deleted its invoice. True when reopened.
    bool Reabrir(int iCodRec);

    // The invoice holding the receipt (its first item with the receipt's key), -1 when none.
    int FaturaDoRecibo(int iCodRec) const;
    // The payments of that invoice, as the payments tab lists them.
    QList<TPagamentoFatura> Pagamentos(int iCodRec) const;

    // The tab "Recebimentos": the settled flag of one payment of the receipt's invoice ticked or
    // unticked, by the rule every payments grid follows (posting/BaixaPagamento.h). True when the
    // flag changed.
    bool AlteraBaixa(int iCodPgt, bool bBaixa);

    static QString kStatusNaoAltera(const QString& sStatus);

private:
    // Status from sDe to sPara by a conditional update; false (nothing changed) when another
    // station changed it first.
    bool mudaStatus(int iCodRec, const QString& sDe, const QString& sPara);
    Janelas::TResposta abre(const QString& sClasse, const Janelas::Propriedades& props);

    TDMPrincipal& m_p;
};
