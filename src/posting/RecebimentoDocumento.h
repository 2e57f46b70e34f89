#pragma once
// What receiving an order and receiving a counter sale do alike, by the shop's cash mode
// (CM_ENV_CAIXA): the automatic register's day, the planned receipts of an invoice, the note of
// one payment row and the change handled before an invoice is reopened. The windows of the cash and receiving are opened by class name through the
// caller's opener, so a test can answer them; the document is read again by its caller.
#include "context/Janelas.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

namespace RecebimentoDocumento {

// How a window is opened by class name: its result, -1 when the class is not built.
using Abre = std::function<int(const QString& sClasse, const Janelas::Propriedades& props)>;
// The same for a window that returns its choice: the choice, invalid for none.
using Escolhe = std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)>;

// The cash mode as the settings hold it, upper case ("QUESTIONAR", "SELECIONAR", ...). Throws
// TErroBanco.
QString ModoCaixa(TDMPrincipal& principal);

// The cash mode a receiving action goes on by, in sModo. False after the database's refusal
// ("ERRO"), and while the mode is still to be chosen ("SELECIONAR"): the choice (TFrmSelModoCaixa)
// is opened and sClique tells the user to click again, so nothing is sent in the same click.
bool ModoParaReceber(TDMPrincipal& principal, QString& sModo, const Abre& abre, const QString& sClique, const QString& sTitulo);

// What the manual cash's button setting sColuna (each document has its own: CM_BTN_OS,
// CM_BTN_VND) asks of "Receber...", from the settings ModoCaixa read: "QUESTIONAR" (the menu),
// "CAIXA", "ABRE" or "FATURAR". One never chosen shows the options, the settings window's first
// choice, rather than leaving the click without any effect.
QString BotaoCaixa(TDMPrincipal& principal, const QString& sColuna);

// The automatic register has its day open; otherwise sAviso (each document says it in its own
// words) under sTitulo, or the database's refusal under "ERRO".
bool DiaCaixaAutomaticoOk(TDMPrincipal& principal, const QString& sAviso, const QString& sTitulo);

// The planned receipts of invoice iCodFatura: the cash screen (TFrmCaixa) in the manual cash,
// receiving (TFrmPgtFatura) on the automatic register with the change given last otherwise. The
// no-cash mode too asks for the automatic register's day, and keeps no register afterwards.
void AbrePrevisto(TDMPrincipal& principal, int iCodFatura, const Abre& abre, const QString& sAvisoDia, const QString& sTitulo);

// "Visualizar Fatura" of a document whose invoice is iCodFatura (<= 0: none found): the planned
// receipts when the invoice has any (AbrePrevisto, sAvisoDia), receiving in view mode
// (TFrmPgtFatura) otherwise; true then, and the caller reads its document again. With no invoice,
// "A FATURA não foi encontrada." under sTitulo and false; a document still in one of
// lsStatusDaFatura, the statuses only its invoice gives it (an order "FATURADA"; a sale "FATURADA"
// or "QUITADA", which its invoice's settlement sets), is put back by reabreSemFatura, each
// document on its own table with its own words. A database refusal is shown under "ERRO".
bool VisualizaFatura(TDMPrincipal& principal, int iCodFatura, const QString& sStatus, const QStringList& lsStatusDaFatura,
                     const std::function<void()>& reabreSemFatura, const Abre& abre, const QString& sAvisoDia,
                     const QString& sTitulo);

// What "Alterar observação" of a payment row came to.
enum class TObservacao { Cancelada, Gravada, Falhou };
// The note window (TFrmAltObsCtrPgt) on sObs; saved, the note (254 characters at most; also into
// sGravada when given), the payment's finance entry (LancaRecebimento) and the paid state of
// invoice iCodFatura (VerificaQuitados) in one unit of work. A database refusal is shown under
// "ERRO".
TObservacao AlteraObservacao(TDMPrincipal& principal, int iCodPgt, const QString& sObs, int iCodFatura, const Escolhe& escolhe,
                             QString* sGravada = nullptr);

// Before receiving reopens invoice iCodFatura: the change it gave, when any, dealt with in
// TFrmTrataTroco; cancelled there, "Usuário optou por CANCELAR o processo." and false.
bool TrocoTratado(TDMPrincipal& principal, int iCodFatura, const Abre& abre);

// Whether a cheque received on invoice iCodFatura paid a supplier: then its notice, since such an
// invoice cannot be reopened with all its receipts removed.
bool ChequeRepassado(TDMPrincipal& principal, int iCodFatura);

// The invoice has an NFC-e the authority holds or will hold (authorised, or sent and waiting):
// its goods are declared, and the document reopened and billed again would declare them twice.
// The notice names the NFC-e and where it is cancelled. Throws TErroBanco.
bool NFCeNaAutoridade(TDMPrincipal& principal, int iCodFatura);

} // namespace RecebimentoDocumento
