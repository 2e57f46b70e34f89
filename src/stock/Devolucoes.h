#pragma once
// Returns of goods to suppliers (TAB_CAD_DEV, TAB_ITE_DEV) and their statuses (TAB_STA_TUS_DEV):
// the rules the return window applies to headers and lines, without widgets. A return moves no
// money; its lines are stock exits, moved by the database's triggers on TAB_ITE_DEV.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

namespace Devolucoes {

// "supplier_key" (supplier 7, key 31: "7_31"), the number of a return made from an entry. The
// column holds 10 characters: a longer pair is numbered by the key alone, which always fits and
// stays unique.
QString NumeroDeEntrada(int iCodFor, int iCodDev);

// A return in the list.
struct TCabecalho {
    int iCodDev = -1;
    QString sNumDev;
    QDate data;
    int iCodFor = -1;
    QString sFornecedor; // the supplier's company name, empty when none
    int iCodStatus = -1; // -1 while no status was chosen
    QString sStatus;
    bool bPresa = false; // one of its NF-e is sent or authorised (TDevolucoes::Presa)
};

// A line of a return.
struct TLinha {
    int iCodIteDev = -1;
    int iCodEst = -1; // -1: an item that is not in the product register
    QString sCodProd, sDesProd, sFabricante;
    double dQtd = 0;
    TCentavos valorUni, valorTot;
};

// Filter of the list: period (unless bSemFiltro), number beginning with or containing sNumero,
// status by its text ("TODOS" or empty: any).
struct TFiltro {
    bool bSemFiltro = true;
    QDate inicio, termino;
    QString sNumero;
    bool bComeca = true;
    QString sStatus;
};

} // namespace Devolucoes

// A return whose NF-e the authority holds (sent, sent or authorised in DPEC, authorised) went out
// as that NF-e says: from then on nothing of it changes, neither its number, date and supplier
// nor its lines (and with them the stock), by any road; its status, the shop's own bookkeeping,
// still does. A prepared, cancelled or denied NF-e binds nothing here. Every write checks it on
// the stored rows in its own transaction (a conditional update and its row count), so a station
// that sent the NF-e meanwhile is seen too; a refusal writes nothing and says why.
class TDevolucoes {
public:
    explicit TDevolucoes(TDMPrincipal& principal);

    static const QString kPresa; // the refusal's notice
    bool Presa(int iCodDev);

    // The returns of the filter, newest first, then by number; Conta counts them under the period
    // and number conditions only, which the counter "Qtde. de Devoluções" shows.
    QList<Devolucoes::TCabecalho> Filtra(const Devolucoes::TFiltro& f);
    int Conta(const Devolucoes::TFiltro& f);

    // The checks of a header before it is saved, in their order: the first failure's notice,
    // empty when it may be saved. A missing supplier answers kSemFornecedor, on which the window
    // opens the supplier picker.
    static const QString kSemFornecedor;
    static QString Confere(const QString& sNumDev, int iCodFor, const QDate& data);
    // Inserts (iCodDev < 1) or updates a return and moves every line's exit date to the return's
    // date, in one unit of work. The key written, or -1 with the notice told (a bound return
    // takes only a new status).
    int Salva(const Devolucoes::TCabecalho& c);

    // The status texts in table order, and the code of the first status of a text (-1: none).
    QStringList Status();
    int CodigoStatus(const QString& sStatus);
    // Whether any return uses the status (which then may not be deleted).
    bool StatusEmUso(int iCodStatus);

    QList<Devolucoes::TLinha> Linhas(int iCodDev);
    // Sum of the line totals of the lines whose quantity is not 0.
    TCentavos Total(int iCodDev);

    // Adds a registered product: a quantity that is no number is refused ("Quantidade
    // inválida!"); an inactive product is offered for activation; a product already in the
    // return adds to its line's quantity and keeps its unit value. True when a line was written.
    bool IncluiItem(int iCodDev, const QString& sQtd, int iCodEst, TCentavos valor);
    // An item that is not in the product register: quantity 1, value 0. The line's key, or -1.
    int IncluiNaoCadastrado(int iCodDev, const QString& sDescricao);
    // Saves a line typed in the grid: the quantity must be above 0 (a return of 0,3 kg is
    // a return); the total follows quantity times unit value and a registered product's
    // description comes back. False with the notice told.
    bool SalvaLinha(const Devolucoes::TLinha& l);
    // Deletes a line without a question; false with the notice told when it may not.
    bool ExcluiLinha(int iCodIteDev);

    // Deletes a return with its lines in one unit of work, unless an NF-e is bound to it that is
    // not cancelled (its link stays). Asks and tells as the window does; true when deleted.
    bool Exclui(int iCodDev);

private:
    // Inside the caller's unit of work: the return taken for a change of its lines, false when it
    // is gone or bound; recusa tells which.
    bool reserva(int iCodDev);
    void recusa(int iCodDev);
    TDMPrincipal& m_p;
};
