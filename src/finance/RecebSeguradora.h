#pragma once
// An insurer receipt without its widgets (TFrmRecebSeguradora shows it): one TAB_RECEB_SEG row
// grouping service orders of one insurer (TAB_CTR_RECEB_OS_SEG) whose insurer share is paid, a
// discount and an addition over the group, and the income entries (TAB_CONTAS rows carrying the
// receipt in CM_COD_RECEB_SEG) in which the money arrives.
//
// Figures, in cents: S the orders' shares (stored as CM_TOTAL by every recalculation), "A
// receber" = addition + S - discount, L the entries' values (settled or not), "Dívida Restante"
// = "A receber" - L. The status is set at the conclusion by TFrmQuerys1::VerificaQuitadosSeguradora.
//
// Each change of the receipt's orders, discount, addition or entries is one unit of work with
// its recalculation, and holds the receipt's row first, so two stations changing one receipt
// wait for each other instead of losing a total. An order is taken by one conditional insert
// (no link to it yet) after its own row is held: of two stations putting one order in two
// receipts only the first gets it, and the other is told.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;
class TDMPrincipal;
class QWidget;

struct TTotaisRecebSeg {
    TCentavos iOs;        // "OS sendo recebidas"
    TCentavos iDesconto;  // "Desconto"
    TCentavos iAcrescimo; // "Acréscimo"
    TCentavos iTotal;     // "A receber" (dTotal)
    TCentavos iLancado;   // "Lançado"
    TCentavos iRestante;  // "Dívida Restante" (dRestante)
};

// An order of the receipt, as its grid shows it.
struct TOrdemRecebSeg {
    int iCodOs = -1;
    QString sNumOs;
    QDate saida;
    TCentavos iValTot; // the order's total
    QString sCliente, sVeiculo, sPlaca, sSinistro, sApolice;
    TCentavos iValor; // the insurer share it was added with
};

// An income entry of the receipt.
struct TEntradaRecebSeg {
    int iCodConta = -1;
    QDate vencimento; // the settlement date of a settled entry, else the due date
    TCentavos iValor;
    QString sDescricao, sCategoria, sConta, sSituacao;
};

// An order the picker offers.
struct TOrdemSeguradora {
    int iCodOs = -1;
    QString sNumOs;
    QDate entrada;
    QString sVeiculo, sPlaca, sApolice, sSinistro;
    TCentavos iFranquia;
    TCentavos iTotSeg;
};

class TRecebSeguradora {
public:
    explicit TRecebSeguradora(TDMPrincipal& principal);

    // The window's way to open another window by class name (the value prompt, the income
    // window, the order picker); its result. By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    int iCodSeg = -1;
    int iCodReceb = -1;
    QString sCodSeg, sNomeSeg, sCnpjSeg;
    QList<TOrdemRecebSeg> Ordens;
    QList<TEntradaRecebSeg> Entradas;
    TTotaisRecebSeg Totais;

    bool Existe() const { return iCodReceb > 0; }

    // Showing the window: the insurer read; a receipt below 1 is made at once ("EM ABERTO", the
    // server's date, every amount 0) for the insurer, with the order iCodOSPagar in it when above
    // 0, in one unit of work; then both grids are read and the figures recalculated. Without an
    // insurer no receipt is made.
    void Abre(int iCodSegurad, int iCodRecebimento, int iCodOSPagar, TCentavos iValorOS);
    void LeSeguradora();
    void LeOrdens();
    void LeEntradas();
    // S stored as CM_TOTAL, then the figures read; joins the caller's unit of work.
    void Recalc();

    // Takes the orders (key and insurer share) into the receipt with the recalculation in one
    // unit of work; an order another receipt holds already, or no longer of this insurer, is
    // left out and told. How many were taken.
    struct TOrdemPedida {
        int iCodOs = -1;
        TCentavos iValor;
        QString sNumOs;
    };
    int IncluiOrdens(const QList<TOrdemPedida>& ordens);

    // "Adicionar" of the orders: the picker with the receipt and the insurer; then both read again.
    void AdicionarOrdens();
    // "Remover" of the order at iLinha: the question, the link deleted with the recalculation,
    // the notice. True when removed.
    bool RemoveOrdem(int iLinha);

    // The "+" buttons: TFrmDefAcreDesc, and a value of 0 or more handed back stored in place of
    // the old one with the recalculation. True when changed.
    bool Desconto();
    bool Acrescimo();
    void DefineDesconto(TCentavos iCentavos);
    void DefineAcrescimo(TCentavos iCentavos);

    // The income entries: "Adicionar" (TFrmReceita for a new entry of the receipt with the debt
    // left), "Alterar" and "Remover" of the entry at iLinha with their notices.
    void AdicionaEntrada();
    bool AlteraEntrada(int iLinha);
    bool RemoveEntrada(int iLinha);

    // "Concluir Recebimento": the recalculation, the refusal without orders, the question when
    // the entries do not match, the status. True when the window may close.
    bool Concluir();
    // "Cancelar Recebimento": refused while entries add up to more than 0; the question; the
    // links and the header deleted in one unit of work. True when the receipt is gone.
    bool Cancelar();

    // The orders the picker offers: of the insurer, with an insurer share, "FATURADA" or
    // "QUITADA", in no receipt; by number.
    static QList<TOrdemSeguradora> OrdensDisponiveis(TDMPrincipal& principal, int iCodSeg);

    // Money as the boxes show it ("#,##0.00").
    static QString Valor(TCentavos iCentavos);

private:
    QSqlDatabase db() const;
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    // The header held for the unit of work; false when the receipt is gone.
    bool prende();
    bool mudaValor(bool bAcrescimo);
    void defineValor(bool bAcrescimo, TCentavos iCentavos);
    bool incluiOrdem(const TOrdemPedida& ordem, QString& sRecusa);

    TDMPrincipal& m_p;
};

// The order picker's work ("RELAÇÃO DE ORDENS DE SERVIÇO - SEGURADORA", TFrmOsSeguradora): the
// orders the receipt may take, their marks and the marked total, and "Concluir".
class TOsSeguradora {
public:
    explicit TOsSeguradora(TDMPrincipal& principal) : m_p(principal) {}

    int iCodReceb = -1;
    int iCodSeg = -1;
    QString sNomeSeg, sCnpjSeg;
    QList<TOrdemSeguradora> Lista;
    QList<bool> Marcadas;

    // The insurer and the orders offered, none marked.
    void Carrega();
    void Marca(int iLinha, bool bMarcada);
    void MarcaTodos(bool bMarcada);
    TCentavos TotalSelecionado() const;
    // The notice without marks; the question; Yes takes the marked orders into the receipt.
    // True when the picker closes with OK.
    bool Concluir();

private:
    TDMPrincipal& m_p;
};
