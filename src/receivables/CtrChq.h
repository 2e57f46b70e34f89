#pragma once
// The rules of the cheque control ("CONTROLE DE CHEQUES", window TFrmNovoCtrChq) over the "CHQ"
// receivables: the list with its bank, agency, destination, number and account filters and its
// total in cents, and the actions on cheques. Each action on one cheque is one unit of work: the
// cheque row, its expense when passed on (TAB_CAD_CTA and TAB_CONTAS, linked by CM_COD_CHQ) and
// its own finance entry all change or none does.
// - Passing a cheque on ("Destino": a supplier or a typed recipient) takes it only while it lies
//   in the internal cash (account 1) and was used in no supplier payment; an earlier destination
//   goes with its expense, so a cheque has one expense at most.
// - Taking it back ("Retorno (Apagar Destino)"), the deposit and the account change erase the
//   destination the same way; a cheque used in a supplier payment is never touched.
// - The bulk actions treat each cheque in a unit of its own: a refused cheque keeps the others'.
// What the user picks (supplier, recipient, account) comes through the hooks, which the window
// fills with its dialogs.
#include "receivables/CtrRecebimentos.h"
#include "suppliers/Fornecedores.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

struct TFiltroCtrChq : TFiltroRecebimentos {
    QString sBanco;    // empty: "Todos"
    QString sAgencia;  // empty: "Todas"
    QString sDestino;  // contained in CM_DES_TIN
    QString sNumChq;   // contained in CM_NUM_CHQ (a whole number without its leading zeros)
    QString sBcoConta; // empty: "Todas"
};

// What a bulk action needs of a listed cheque.
struct TLinhaCtrChq {
    int iCodPgt = -1;
    bool bBaixado = false;
    bool bChqPgt = false;
    bool bDestino = false;
    bool bCaixaInterno = false;
};

class TCtrChq : public TCtrRecebimentos {
public:
    explicit TCtrChq(TDMPrincipal& principal);

    static constexpr int kCaixaInterno = 1;

    // The choices of "Banco", "Agência" (received cheques' own values) and "Banco/Conta".
    QStringList Bancos();
    QStringList Agencias();
    QStringList Contas();
    // The accounts a deposit may go to, by bank: key and name.
    QList<QPair<int, QString>> ContasDeposito();

    TConsultaRecebimentos Lista(const TFiltroCtrChq& f);
    QSqlQuery AbreLista(const TFiltroCtrChq& f);
    TCentavos Total(const TFiltroCtrChq& f);
    QList<TLinhaCtrChq> Linhas(const TFiltroCtrChq& f);

    // ---- hooks ----
    // The supplier picker: the supplier chosen, nothing when cancelled.
    TEscolheFornecedor EscolheFornecedor;
    // "Informe o destinatário": true with the text typed.
    std::function<bool(QString& sNome)> PedeDestinatario;
    // The account dialog from account iCodBco: the account chosen, empty for none.
    std::function<std::optional<int>(int iCodBco)> EscolheConta;

    // ---- one cheque, one unit of work ----
    // Passed on to sNome (supplier iCodFor, -1 loose), its earlier destination replaced, its
    // expense written. False when the cheque is no longer in the internal cash or was used in a
    // supplier payment (another station's change).
    // With sDestinoLido (the destination the user saw, empty for none), refused when another
    // station changed it meanwhile.
    bool Encaminha(int iCodPgt, const QString& sNome, int iCodFor, bool bHojeBomPara, const QString* sDestinoLido = nullptr);
    // Destination and expense gone, unsettled. False for a cheque used in a supplier payment.
    bool ApagaDestinoCheque(int iCodPgt);
    // Moved to account iCodBco, its destination erased first. False as above.
    bool DepositaCheque(int iCodPgt, int iCodBco);

    // ---- the window's actions, with their questions and notices; iLinhas is the list's size
    // (an empty list is told), a cheque given by its key ----
    // "Destino" ▸ "Fornecedor" / "Avulso". True when the cheque was passed on.
    bool DestinoFornecedor(int iLinhas, int iCodPgt);
    bool DestinoAvulso(int iLinhas, int iCodPgt);
    // "Encaminhar todos os marcados" (bMarcados) / "Encaminhar todos da grade", over those rows.
    void EncaminhaVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados);
    // "Retorno (Apagar Destino)". True when taken back.
    bool Retorno(int iLinhas, int iCodPgt);
    // "Marcar baixa" / "Marcar Lançar no fluxo" over those rows.
    void MarcaBaixaVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados);
    void MarcaFluxoVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados);
    // "Depositar marcados" into account iCodBco. False when nothing was asked to be done.
    bool Deposita(int iLinhas, const QList<TLinhaCtrChq>& linhas, int iCodBco);
    // "Alterar Banco/Conta (Depositar)". True when the account changed.
    bool AlteraBancoConta(int iLinhas, int iCodPgt);

    // The category and description of the last expense written.
    int iCodCateg = -1;
    int iCodDescr = -1;

private:
    bool recusaFornecedor(int iLinhas, int iCodPgt, TLido& l, const char* sRecusa);
};
