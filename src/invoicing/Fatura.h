#pragma once
// The invoice form's work without its widgets (TFrmFatura shows it): one TAB_FATURA row in "PR"
// with its documents, read in the list order (sales, receipts, orders, deductibles, loose items
// last), its totals kept in cents, documents added from the cash or the portfolio, removed back
// to where they came from, the surcharge and the discount, the walk-in customer, "Cancelar" and
// "Receber".
//
// Each action that writes is one unit of work. A document is taken by TCaixa's claim (one
// conditional update with a row-count check), so a document another station took meanwhile is
// told and left out. A document leaves the invoice through the short status codes ("CAIX",
// "CART"), which the order and sale triggers let through while the item still exists.
//
// Deposits: "Receber" moves a deposit invoice's payments into this invoice, each remembering the
// deposit it came from (CM_COD_FATURA_SINAL); the deposit invoice stays until receiving concludes
// (TSinais, Sinais.h), and "Cancelar" hands the payments back to it. "Cancelar" refuses an invoice
// that has a number, processed payments or payments of its own: their rows are never deleted with
// it.
#include "context/Janelas.h"
#include "core/TipoFatura.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDMPrincipal;
class QSqlDatabase;

struct TDadosFatura {
    int iCod = -1;
    int iNumero = 0;
    QDate emissao;
    QString sStatus; // "PR", "RC", "EM", "CR"
    QString sTipo;   // "NORMAL" (also for an empty kind), "AVULSA", "SINAL"
    int iCodCli = -1;
    QString sNome, sCnpj, sObs;
    TCentavos iSubTotal, iAcrescimo, iDesconto, iTotal;
    bool Existe() const { return iCod > 0; }
    bool Avulsa() const { return sTipo == Codigo(TTipoFatura::Avulsa); }
    bool Cadastrado() const { return iCodCli >= 2; }
    // Who pays, as the prints name him: a registered customer's name and tax number from his
    // register, otherwise the name and number typed on the invoice.
    void Pagador(const QSqlDatabase& db, QString& sNomePagador, QString& sCnpjPagador) const;
};

// One document of the invoice with what the grid shows of it.
struct TItemFatura {
    int iCodItem = -1;
    QString sTipo; // "OS", "FRANQUIA", "VENDA", "RECIBO", "AVULSO"
    int iCodOs = -1, iCodVnd = -1, iCodRec = -1;
    TCentavos iValor;
    QString sDescricao;
    bool bCarteira = false; // it came from the customer's portfolio
    QString sNumero, sData, sDataEntrada, sInfo, sInfoAdicional;
};

// A detail line of an order or a sale.
struct TDetalheFatura {
    double dQtd = 0;
    QString sUnidade, sDescricao;
    TCentavos iUnitario, iTotal;
};

// A document picked in the sent-to-cash or sent-to-portfolio list.
struct TDocumentoFatura {
    QString sTipo; // "OS", "FRANQUIA", "VENDA"
    int iCodPK = -1;
    TCentavos iValor;
    QString sNumero;
};

class TFatura {
public:
    explicit TFatura(TDMPrincipal& principal);

    // The window's way to open another window by class name (the surcharge and discount prompt,
    // invoice receiving, the lists); returns the dialog's result, -1 when the class is not built.
    // By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    // handed on to invoice receiving
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    bool bCaixaAuto = false;
    bool bNovaAvulsa = false;

    TDadosFatura Dados;
    QList<TItemFatura> Itens;

    // A new "PR" invoice with every amount 0: a loose one ("AVULSA") of the customer, or one of
    // nobody without kind. Opened; its key.
    int Novo(bool bAvulsa, int iCodCliente);
    // The row of an empty "PR" invoice of that kind and customer, inside the caller's unit; its key.
    static int InsereVazia(TDMPrincipal& principal, const QVariant& sTipo, int iCodCli);
    // Reads the invoice and its items; false when it is not there (anymore).
    bool Abre(int iCodFatura);
    void Recarrega();

    // The totals rule (TotaisFatura::Recalcula, shared with the loose items): the items' sum,
    // plus the surcharge, minus the discount; joins the caller's unit of work.
    void RecalcFatura();

    // Why "Enviados ao caixa" / "Carteira do Cliente" refuses; empty when allowed.
    QString RecusaAdicionar(bool bCarteira) const;
    // Why "Item Avulso", the surcharge and the discount refuse: an invoice another station
    // concluded meanwhile (it has a number) is changed only by the correction of its receiving.
    // Empty when allowed.
    QString RecusaConcluida() const;
    // Each document claimed from "CAIXA" (or "CARTEIRA") to "FATURADA" and made an item, with the
    // totals, in one unit of work. Documents another station took meanwhile are left out and told.
    // How many were added.
    int AdicionaDocumentos(const QList<TDocumentoFatura>& docs, bool bCarteira);

    // "Remover" of the item at iLinha, with its question and notices. True when removed.
    bool Remove(int iLinha);

    // The "+" buttons: the right (165 surcharge, 164 discount), the prompt "TFrmDefAcreDesc" opened
    // by name with dValorInformado at -1, and the amount it handed back (0 or more) stored in cents
    // in place of the old one. True when changed.
    bool Acrescimo();
    bool Desconto();
    // False, with the notice, when the invoice has a number (see RecusaConcluida).
    bool DefineAcrescimo(TCentavos iCentavos);
    bool DefineDesconto(TCentavos iCentavos);

    // The walk-in customer's name and CPF/CNPJ, and the remarks, as typed.
    void SalvaSacado(const QString& sNome, const QString& sCnpj);
    void SalvaObs(const QString& sObs);
    // Digits only: accents, letters and punctuation removed.
    static QString LimpaDocumento(const QString& sCnpj);

    // "Cancelar": the refusals, the question, the documents back to the cash or the portfolio,
    // the deposits back to their deposit invoices, the items and the row deleted, in one unit of
    // work. True when the invoice is gone.
    bool Cancelar();

    // "Receber": the checks, the deposits moved in, "RC", then invoice receiving opened by name.
    enum class TReceber { Parou, FocaNome, FocaDocumento, Aberto, Concluida };
    TReceber Receber();

    // "Processar" of an invoice already in "RC" (or "CR", bCorrecao: receiving is told by its
    // property "bConfigParaCorrecao" to put itself in correction mode): receiving opened at once.
    // True when the invoice was concluded (or is gone).
    bool AbreRecebimento(bool bCorrecao);

    // The detail lines of the item ("OS" and "VENDA"; none for the others).
    QList<TDetalheFatura> Detalhes(int iLinha) const;
    // Why "Det." shows nothing for the item; empty when it unfolds.
    static QString RecusaDetalhe(const TItemFatura& item);

private:
    bool mudaValor(bool bAcrescimo);
    bool defineValor(bool bAcrescimo, TCentavos iCentavos);
    void devolveDocumento(const TItemFatura& item);
    // Why the invoice can neither be cancelled nor lose a document (a number, payments of its
    // own: the documents would go back to the cash while their payments stay); empty when it can.
    QString recusaPorPagamentos(bool bCancelar) const;
    // The stored invoice has its number: it was concluded, maybe by another station.
    bool temNumero() const;
    QSqlDatabase db() const;
    int abre(const QString& sClasse, const Janelas::Propriedades& props);

    TDMPrincipal& m_p;
};
