#pragma once
// What a customer owes, and whether that blocks new business with him. The rules are the two
// rows of TAB_CFG_SALDO_CLI: "DEV" names the payment kinds whose unsettled instalments count as
// overdue once their due date has passed; "ABE" names the kinds that count as open while not yet
// due, and the order and sale statuses whose balance counts as open. Two general settings switch
// the two kinds of block on (CM_BLOQ_CLI overdue, CM_BLOQ_CLI_ABERTO open); a customer whose
// CM_BLOQ_SALDO is "N" is never blocked. Today is the server's date. Nothing here writes.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCliBloq {
public:
    explicit TCliBloq(TDMPrincipal& principal) : m_p(principal) {}

    // The rules as read from the two rows; an absent row ticks nothing.
    struct TRegras {
        QStringList sTiposAtrasados; // payment kinds of "DEV", in the order BLT, PRV, DEP, CHQ, CAR
        QStringList sTiposAbertos;   // payment kinds of "ABE", same order
        QStringList sStatusOS;       // "CAIXA", "CARTEIRA"
        bool bOSAbertoComSaida = false; // orders "EM ABERTO" with an exit date
        bool bOSAbertoSemSaida = false; // orders "EM ABERTO" without one
        QStringList sStatusVenda;    // "CAIXA", "CARTEIRA", "EM ABERTO"
        bool TemPagamentosAtrasados() const { return !sTiposAtrasados.isEmpty(); }
        bool TemPagamentosAbertos() const { return !sTiposAbertos.isEmpty(); }
        bool TemOrdens() const { return !sStatusOS.isEmpty() || bOSAbertoComSaida || bOSAbertoSemSaida; }
        bool TemVendas() const { return !sStatusVenda.isEmpty(); }
    };
    TRegras Regras();

    struct TTotais {
        TCentavos dAtrasado; // "Atrasado:"
        TCentavos dEmAberto; // "Em aberto (sem baixa):"
        TCentavos AReceber() const { return dAtrasado + dEmAberto; } // "A receber:"
    };
    // Every part the rules tick takes part, whatever the two general settings say.
    TTotais Totais(int iCodCli);

    // What the balances window narrows the computation to. The blocking checks use one customer
    // and nothing else.
    struct TFiltro {
        int iCodCli = 0;              // 0: every customer (the counter-sale customer included)
        bool bPeriodo = false;        // the part's date between dataIni and dataFim, inclusive
        QDate dataIni, dataFim;
        QString sVeiculo;             // a substring of the order's vehicle (or plate), as typed
        bool bPlaca = false;
        bool bApenasAtrasados = false; // only the overdue payments
    };
    struct TSaldoCliente {
        int iCodCli = 0;
        QString sRazaoSocial; // at most 150 characters
        QString sFantasia;    // at most 100 characters
        TTotais totais;
    };
    // One row per customer with something counted, by company name or by trade name.
    QList<TSaldoCliente> Saldos(const TFiltro& f, bool bPorFantasia = false);
    TTotais Totais(const TFiltro& f);

    enum class TParte { PagamentoAtrasado = 1, PagamentoAberto, Ordem, Venda };
    struct TItem {
        TParte parte;
        QString sTipo;       // 19 characters, so that the parts line up in one list
        QString sReferencia; // at most 250 characters
        QDate data;
        TCentavos dValor;
        int iChave = -1;     // -1 for payments, the order's CM_COD_OS, the sale's CM_COD_VND
        int iCodCli = 0;
        int iCodPgt = 0;     // the payment's CM_COD_PGT
        QString sNumero, sVeiculo, sPlaca; // of an order (the number also of a sale)
    };
    // Every counted payment, order and sale under the filter, ordered by part and date.
    QList<TItem> Itens(const TFiltro& f);
    // One item per payment, order and sale of the parts the rules tick, but the overdue payments
    // only under CM_BLOQ_CLI and the open parts only under CM_BLOQ_CLI_ABERTO. Ordered by part and
    // date.
    QList<TItem> Lista(int iCodCli);

    // The block decision the document windows ask before new business with the customer.
    bool ClienteBloqueado(int iCodCli);
    bool ClienteDevedor(int iCodCli);  // overdue total above 0
    bool ClienteEmAberto(int iCodCli); // open total above 0

    // "Cliente" and "Nome Fantasia / Apelido" of the window, upper case; customer 1 is "TODOS".
    struct TCliente {
        QString sRazaoSocial;
        QString sFantasia;
    };
    TCliente DadosCliente(int iCodCli);

    // "Desbloquear": screen 176 "Desbloquear cliente" (another user may authorise). Granted (true),
    // the customer is released for the caller's one action.
    bool Desbloquear();

    static QString DescricaoTipoPagamento(const QString& sTipo); // "CAR" "CARTÃO" ...
    static QString TextoTipo(TParte parte);                       // the 19-character TIPO

private:
    struct TConfigBloqueio {
        bool bAtrasado = false; // CM_BLOQ_CLI
        bool bAberto = false;   // CM_BLOQ_CLI_ABERTO
    };
    TConfigBloqueio configuracao();
    struct TPartes {
        bool bAtrasados = true, bAbertos = true, bOrdens = true, bVendas = true;
    };
    QList<TItem> itens(const TFiltro& f, const TPartes& partes);

    TDMPrincipal& m_p;
};
