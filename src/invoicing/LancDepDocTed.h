#pragma once
// A bank deposit or transfer received for the invoice in receiving ("DEPÓSITO DOC. TED.",
// TFrmLancDepDocTed): one "DEP" row on the account credited, settled when "Baixa" is ticked, and
// its finance entry (TFrmQuerys1::LancaRecebimento), written together or not at all. The
// account is the one whose name is exactly the one typed or chosen; a name no account has is
// refused (TAltBcoCtrPgt::Procura) rather than booked to the internal cash, so money is never
// put on an account the user did not mean.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;
class TDMPrincipal;

class TLancDepDocTed {
public:
    explicit TLancDepDocTed(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    bool bPgtFatura = false; // the deposit belongs to the invoice in receiving
    bool bAltData = false;   // the user may change the receiving date
    int iCodCli = -1;        // the invoice's customer: the limit's and the row's
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    int icodFatura = -1;
    TCentavos dValorSugest;

    // The field a refusal concerns, for the window's focus.
    enum class TCampo { Nenhum, Conta, Valor };
    TCampo campoRecusado = TCampo::Nenhum;

    // The drop-down's list: every account's name that is not blank, by its bank's description.
    QStringList Contas();

    // The "Depósito DOC. TED." entry of invoice receiving: the dialog by class name over
    // `janela`. True when a deposit was written.
    static bool Deposito(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCli, int iCodCxa,
                         int iCodDiaCxa, bool bAltData, TCentavos dValorSugest);

    // "Lançar": the refusals in this order, each with its notice: no account named ("O
    // BANCO/CONTA - a ser creditado deve ser informado."), a name no account has ("Banco/Conta não
    // encontrado. Tente novamente."), a value that is no number ("O valor informado está
    // incorreto.") or not above 0 once rounded to the cent ("O valor do recebimento deve ser maior
    // que zero."), the customer's receiving limit for "DEP" not released. Then the row, received
    // on dataPgt, good for bomPara, and its finance entry. The payment's key, -1 after a refusal.
    // Throws TErroBanco; nothing stays then.
    int Lanca(const QString& sConta, const QString& sValor, const QDate& dataPgt, const QDate& bomPara, bool bBaixa);

private:
    TDMPrincipal& m_p;
};
