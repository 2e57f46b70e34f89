#pragma once
// Paying back a customer return ("PAGAMENTO DA DEVOLUÇÃO", TFrmPgtDevProdCli shows it). A return
// (TAB_DEV_PROD_CLI in "PAGAMENTO") owes the customer dTotDevolucao; each way the money goes back
// is one row of TAB_PGT_DEV_PROD_CLI, in "N" until the conclusion:
// - "ESTORNO": a card, cheque or slip payment of the invoice that paid the goods, reversed for its
//   net value (its share of the invoice's cash change and discount taken off);
// - "DEVOLUÇÃO" "VAL": a purchase voucher issued for the customer (TFrmNovoValeCompra, refund mode);
// - "DEVOLUÇÃO" "CTA": money paid out of a finance account (TFrmPgtDevCtaPagar).
//
// "Concluir" is ONE unit of work, started by taking the return from "PAGAMENTO" to "CONCLUIDA"
// with a conditional update: a return another station (or an earlier run) concluded is refused as
// a whole, so nothing is booked twice. Inside it each row still "N" has its effects: a reversed
// payment leaves the invoice through receiving's own removal (its cash movements undone by
// TMovFatura::AjustaMovimento, its finance entry with it), never a bare delete; a payable books
// its settled ledger line (TAB_CAD_CTA), its change row "NÃO PAGO" and its paid finance entry; a
// voucher its change row. A deposit reversal also sets the document's deposit amount to 0 and
// empties the deposit invoice of its item. A card charge confirmed at the terminal (CM_TEF "S")
// is never reversed here.
//
// The deposit reversal (EstornaSinal) makes the return of the deposit itself: one header and one
// "SINAL" item in one unit of work; a deposit with nothing paid is removed instead.
//
// Sums and comparisons are in cents. Questions and notices go through the main module's messages.
#include "invoicing/PgtFatura.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDMPrincipal;
class QWidget;

// One refund row as the grid shows it.
struct TLinhaPgtDev {
    int iCod = -1;
    int iCodPgt = -1;   // "ESTORNO": the payment; "VAL": the voucher; "CTA": -1
    QString sTipo;      // "ESTORNO": the payment's kind; else "VAL" or "CTA"
    QString sForma;     // "ESTORNO" or "DEVOLUÇÃO"
    TCentavos iValor;
    QDate data;
    int iCodBco = -1;
    bool bProcessado = false;
};

// What a payment counts for in a reversal: its share of the invoice's cash change and discount,
// and the net value left.
struct TLiquidoPgt {
    TCentavos iTroco, iDesconto, iLiquido;
};

class TPgtDevProdCli {
public:
    explicit TPgtDevProdCli(TDMPrincipal& principal);

    // The window's way to open another window by class name; by default
    // Janelas::AbreModalEsmaecido over `pai`. Returns the dialog's result, -1 when not built.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The same for the payable's dialog, which returns its choice (invalid for none); by default
    // Janelas::AbreEscolhaEsmaecido over `pai`. An AbreJanela given alone stands in for it too, and
    // then nothing is chosen.
    std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)> EscolheJanela;
    QWidget* pai = nullptr;

    // ---- set by the opener (a product return) or by EstornaSinal ----
    int iCodFatura = -1;
    int iCodDev = -1;
    TCentavos dTotDevolucao;
    bool bSinal = false;
    QString sTipoOrigem; // deposit reversal: "OS" or "VENDA"
    int iCodPk = -1;     // deposit reversal: the document

    // ---- state ----
    TPgtFatura Recebimento; // the invoice and its payments, as receiving reads them
    TCentavos iTrocoDin;    // the invoice's cash change (CM_TROCO_DIN)
    QList<TLinhaPgtDev> Linhas;
    TCentavos iTotDevolucao, iTotDevolvido, iFalta;

    // The deposit reversal: the return of the deposit invoice's paid total for the document, or,
    // when nothing was paid, the notice and the deposit invoice gone (false). True when the
    // window is ready to show. Throws TErroBanco.
    bool EstornaSinal(int iCodFaturaSinal, int iCodPkOrigem, const QString& sTipo);

    // On show: the invoice, its payments, the refund rows and the totals. Throws TErroBanco.
    void Mostra();
    // The refund rows again, their sum and iFalta.
    void Recarrega();

    // Net value of a payment of the invoice, as its reversal takes it.
    TLiquidoPgt Liquido(const TPagamentoFatura& p) const;
    // "Forma" of the payments grid, and "Tipo de pagamento" of the refund grid.
    static QString TextoForma(const QString& sTipo) { return TPgtFatura::TextoTipo(sTipo); }
    static QString TextoTipoDevolucao(const QString& sTipo);
    // The "Det." line of a payment.
    static QString Detalhe(const TPagamentoFatura& p);
    // The customer area: "DADOS DO CLIENTE" (registered) or "DADOS DO SACADO", name and CPF/CNPJ.
    QString TituloCliente() const;
    QString NomeCliente() const;
    QString CnpjCliente() const;

    // ---- the buttons; each true when it wrote ----
    bool DevolverSelecionado(int iLinha);
    bool AdicionarContaPagar();
    bool GerarValeCompra();
    bool RemoverSelecionado(int iLinha);
    // "Ver Cadastro": refused without the right to the customer register; otherwise it opens on
    // the invoice's customer. True when it opened.
    bool VerCadastro();
    // "Concluir": true when concluded (the window closes with OK).
    bool Concluir();
    // "Cancelar" of a deposit reversal: true when the return went (the window closes).
    bool Cancelar();

private:
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    QVariant escolhe(const QString& sClasse, const Janelas::Propriedades& props);
    void insereLinha(int iCodPgt, const QString& sTipo, TCentavos iValor, const QString& sForma, int iCodBco);
    bool jaDevolvido(int iCodPgt) const;
    void concluiLinha(const TLinhaPgtDev& l, int iNumFatura);
    TDMPrincipal& m_p;
};

// What the payable's dialog returns: the account the refund leaves from and its amount.
struct TEstornoConta {
    int iCodBco = -1;
    TCentavos iValor;
};
Q_DECLARE_METATYPE(TEstornoConta)

// "DEVOLUÇÃO - CONTA À PAGAR" (TFrmPgtDevCtaPagar) without its widgets: the amount and the
// account a payable refund leaves from, returned as its choice. The amount may exceed what is
// still to refund.
class TPgtDevCtaPagar {
public:
    explicit TPgtDevCtaPagar(TDMPrincipal& principal) : m_p(principal) {}
    // The accounts the list offers: the non-blank names, by bank.
    QStringList Contas();
    // "Lançar": "Valor incorreto", "O valor do estorno deve ser maior que zero." or the unknown
    // account's notice refuse; otherwise the account and amount become the choice and true.
    bool Lanca(const QString& sValor, const QString& sConta);
    // The account and amount "Lançar" took; empty until it took them.
    std::optional<TEstornoConta> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    std::optional<TEstornoConta> m_escolha;
};
