#pragma once
// The cash screen's work without its widgets (TFrmCaixa shows it): the documents sent to the cash
// (orders, insured orders by their deductible, counter sales, loose receipts), the claim that
// takes one of them away from the other cash PCs, the invoice made of it, its return to its
// origin, the customer named for a counter sale, the portfolio checks and sums, the invoice list
// of a period and its checks. The register it works on, the day check and the register's
// movements are the register's own (TCaixaDoDia, cash/CaixaDoDia.h).
//
// A document waits in the cash while its CM_STA_TUS is "CAIXA". Any cash PC may take it: the
// claim is one conditional update from "CAIXA" with a row-count check, so of two PCs claiming at
// once exactly one wins; "Faturar" claims and writes the invoice and its item in one unit of
// work, so a failure leaves the document in the cash and no invoice behind.
#include "cash/CaixaDoDia.h"
#include "core/Dinheiro.h"
#include "services/SelOS.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TDMPrincipal;
class TModeloConsulta;

// One row of the sent-to-cash list.
struct TEnvioCaixa {
    QString sTipo;     // "OS", "FRANQUIA", "VENDA" or "RECIBO" (trimmed)
    int iCodPK = -1;   // the document's key
    int iCodCli = -1;  // its customer (-1 for a receipt)
    QString sNumero;
    QString sCliente;
    QString sComplemento;
    TCentavos iTotal; // the deductible of an insured order, else the document's total
    QDate data;
    bool Valido() const { return iCodPK > 0 && !sTipo.isEmpty(); }
};

// The invoice tab's filter.
enum class TFiltroFatura { Emitidas, Preparadas, Recebendo, Todas, Corrigindo };

class TCaixa : public TCaixaDoDia {
public:
    explicit TCaixa(TDMPrincipal& principal);
    ~TCaixa();
    TCaixa(const TCaixa&) = delete;
    TCaixa& operator=(const TCaixa&) = delete;

    // ---- the sent-to-cash list -----------------------------------------------------------------
    // The union of the four selects: TIPO, DATA, NUMERO, CLIENTE, TOTAL, COMPLEMENTO, CODPK,
    // CODCLI, in the grid's order.
    static QString SqlEnviados();
    TModeloConsulta& Enviados() { return *m_enviados; }
    void AbreEnviados();
    // The row of the list (an invalid one outside it).
    TEnvioCaixa Envio(int iLinha) const;
    // The row of a document, reading the list on until it is found; -1 when it is not there.
    int LinhaDoEnvio(const QString& sTipo, int iCodPK);
    // "Definir Cliente" shows on a counter sale without its customer only.
    static bool MostraDefinirCliente(const TEnvioCaixa& e);

    // ---- the claim, the invoice, the return ----------------------------------------------------
    // The claim of a document sent to the cash: unless NoDelay.txt, the random wait of 0 to 4
    // seconds behind "Aguarde"; then the conditional update from "CAIXA" to sNovoStatus (for
    // "CARTEIRA" the register and the server's date are marked on orders and sales, else the mark
    // is cleared). A missing document gives its notice; any other status gives false.
    bool VerificaStatusEnvio(const QString& sTipo, const QString& sNovoStatus, int iCodPK);
    // The same claim without the wait and inside the caller's unit of work, from sStatusAtual:
    // "CAIXA" for this screen, "EM ABERTO" for a document sent to the portfolio straight from its
    // own window. The send to the portfolio checks the customer's limit in the same transaction.
    bool Reivindica(const QString& sTipo, const QString& sNovoStatus, int iCodPK, const QString& sStatusAtual);
    // The random wait of the claim (none with NoDelay.txt).
    void EsperaAleatoria() { esperaAleatoria(); }
    // One document as the list reads it while its status is sStatus (invalid when it is not).
    TEnvioCaixa LeEnvio(const QString& sTipo, int iCodPK, const QString& sStatus) const { return leEnvio(sTipo, iCodPK, sStatus); }
    // "Faturar": the claim with "FATURADA", then the invoice ("PR", kind "NORMAL", or none when
    // bSemTipo: the entry mode) and its one item, all in one unit of work. The invoice's key, or
    // -1 after the notice that another cash has it (or its missing notice). bEspera is the random
    // wait that spaces the claims of the cash list; a document this station has just sent from its
    // own window goes without it, since the conditional claim alone decides who takes it.
    int Faturar(const QString& sTipo, int iCodPK, bool bSemTipo = false, bool bEspera = true);
    // "Devolver" after its question: the document from "CAIXA" back to "EM ABERTO", with its
    // notice; one that another PC took or returned meanwhile is told so. True when returned.
    bool Devolver(const TEnvioCaixa& e);
    // "Definir Cliente": the sale, still in the cash, gets the customer. True when named.
    bool DefineCliente(int iCodVnd, int iCodCliSel, const QString& sNomeCli);
    // Why "Enviar para carteira" refuses the row; empty when it may go.
    static QString RecusaCarteira(const TEnvioCaixa& e);
    // Whether the order has an insurer (it goes as "FRANQUIA").
    bool OsComSeguradora(int iCodOs) const;
    // The customer's documents in the portfolio ("CARTEIRA"), orders plus sales, in cents.
    TCentavos TotalCarteira(int iCodCli) const;
    // The empty "PR" invoice of a portfolio receipt of the customer; its key.
    int CriaRecebimentoCarteira(int iCodCli);
    // The newest change record of an invoice (0 when none): what ReceberPrevisto hands on.
    TCentavos TrocoAnterior(int iCodFatura) const;

    // ---- the invoice tab -----------------------------------------------------------------------
    TModeloConsulta& Faturas() { return *m_faturas; }
    TFiltroFatura Filtro = TFiltroFatura::Todas;
    TPeriodo Periodo; // "De" and "Até"
    // The invoices of the period with the filter's status ("Todas": any). Columns: CM_NUM_ERO,
    // SITUACAO, CM_DAT_EMI, CM_TOT_TAL, CLIENTE, CPFCNPJ, then CM_COD_FATURA, CM_STA_TUS,
    // CM_TIPO_FATURA (not shown).
    void FiltraFatura();
    static QString CodigoFiltro(TFiltroFatura f); // "EM", "PR", "RC", "CR"; empty for "Todas"
    static QString Situacao(const QString& sStatus);
    // The row of an invoice in the list, reading on until found; -1 when it is not there.
    int LinhaDaFatura(int iCodFatura);
    // Why "Processar", "Imprimir" and "Visualizar" refuse the row (-1: none); empty when allowed.
    QString RecusaProcessar(int iLinha) const;
    QString RecusaImprimir(int iLinha) const;
    QString RecusaVisualizar(int iLinha) const;
    // The log line of "Processar".
    void RegistraProcessamento(int iLinha);
    QVariant CampoFatura(int iLinha, const QString& sCampo) const;

private:
    void esperaAleatoria();
    bool reivindica(const QString& sTipo, const QString& sNovoStatus, int iCodPK);
    TEnvioCaixa leEnvio(const QString& sTipo, int iCodPK, const QString& sStatus) const;
    std::unique_ptr<TModeloConsulta> m_enviados;
    std::unique_ptr<TModeloConsulta> m_faturas;
};
