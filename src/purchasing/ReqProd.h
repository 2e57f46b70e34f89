#pragma once
// Product requisitions (TAB_REQ_PROD with its items TAB_ITE_REQ): the stock-room form for the
// parts of one service order, budget or counter sale. A requisition moves no stock; it records
// what was asked for and what was withdrawn, and the withdrawn quantities of a document's
// earlier requisitions limit what the next one may ask for.
//
// Statuses: "AB" open (items and quantities may change), "RQ" printed or marked as requisitioned
// and "BX" written off, both frozen. A document has at most one requisition without a write-off
// date. Every change of an item or the header is refused once the requisition is frozen, checked
// by the statement itself (the row changes only while the header is still "AB"), so a station
// holding an old view of it never changes a frozen one. The write-off is one unit of work that
// takes the requisition by a conditional update from "no write-off date": of two stations one
// writes it off, the other is told.
//
// What may be asked for is worked out per product: the document's lines of the product added
// up, less what earlier requisitions of the document withdrew of it.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class TDMPrincipal;

namespace ReqProd {

inline const QString kAberta = QStringLiteral("AB");
inline const QString kRequisitada = QStringLiteral("RQ");
inline const QString kBaixada = QStringLiteral("BX");
// "EM ABERTO", "REQUISITADO", "BAIXADA" (the list's "Situacao").
QString Situacao(const QString& sStatus);

// The document a requisition belongs to: an order or budget (iCodOS >= 1) or a sale.
struct TDocumento {
    int iCodOS = -1, iNumOS = -1;
    int iCodVnd = -1, iNumVnd = -1;
    int iCodCtrVec = -1;
    QString sVec, sPlaca;
    bool EhOs() const { return iCodOS >= 1; }
};

// One product of the document's lines.
struct TLinhaDoc {
    int iCodEst = 0;
    QString sCodigo, sDescricao, sUnidade;
    double dQtd = 0;      // the document's lines of the product, added up
    double dRetirada = 0; // withdrawn on the document's requisitions
    double Disponivel() const { return dQtd - dRetirada; }
};

struct TItem {
    int iCodIteReq = 0, iCodEst = 0;
    QString sDescricao, sUnidade, sCodigo;
    double dMax = 0, dReq = 0, dBax = 0;
};

struct TRequisicao {
    int iCodReq = 0;
    QDate dataReq;
    int iCodOS = -1, iNumOS = -1, iCodVnd = -1, iNumVnd = -1;
    int iCodUsrReq = 0;
    QString sNomUsrReq, sVec, sPlaca, sObs;
    int iCodUsrBax = 0;
    QString sNomUsrBax;
    QDate dataBax;
    QString sStatus, sRetPor;
    bool EhOs() const { return iCodOS > 0; }
    int Numero() const { return EhOs() ? iNumOS : iNumVnd; }
    bool Congelada() const { return sStatus == kRequisitada || sStatus == kBaixada; }
};

// Notes kept on one line: line feeds dropped, each carriage return ", ".
QString ObsEmUmaLinha(const QString& sObs);

class TReqProd {
public:
    explicit TReqProd(TDMPrincipal& principal);

    QList<TLinhaDoc> LinhasDocumento(int iCodOS, int iCodVnd);
    // The document's requisitions, oldest first.
    QList<int> DoDocumento(int iCodOS, int iCodVnd);
    int NaoBaixadas(int iCodOS, int iCodVnd);
    std::optional<TRequisicao> Le(int iCodReq);
    QList<TItem> Itens(int iCodReq);

    // A new requisition with every product that may still be asked for, header and items in one
    // unit of work; its key, or -1 when it was refused (another not written off) or failed (told).
    int Cria(const TDocumento& doc);
    // "Qtd. Req." of one item; a refusal is told and false returned.
    bool AlteraQtdReq(int iCodIteReq, double dQtd);
    bool AlteraObs(int iCodReq, const QString& sObs);
    // The products given (keys of TAB_CAD_PROD) added to an open requisition, each with what may
    // still be asked for; one already there is told and skipped. How many were added.
    int AdicionaItens(int iCodReq, const QList<int>& produtos);
    bool RemoveItem(int iCodIteReq);
    // The total asked for, and the removal of the items asked for with 0.
    double TotalRequisitado(int iCodReq);
    int RemoveZerados(int iCodReq);
    // "AB" to "RQ" by a conditional update; false when it was no longer open.
    bool MarcaRequisitada(int iCodReq);
    // The write-off: withdrawn quantities (item key to quantity), who withdrew, notes, the
    // signed-in user and the server date, in one unit of work; a refusal is told, false returned.
    bool Baixa(int iCodReq, const QString& sRetPor, const QString& sObs, const QMap<int, double>& retiradas);
    // The withdrawn quantities kept without writing off (the window closed with "Yes").
    bool GravaRetiradas(int iCodReq, const QString& sObs, const QMap<int, double>& retiradas);

    static inline const char* const kCongelada =
        "Essa requisição não pode ser alterada. É necessário dar baixa na requisição e criar uma nova.";
    static inline const char* const kJaBaixada = "Essa requisição já foi baixada.";

private:
    bool insereItem(int iCodReq, int iCodOS, int iCodVnd, const TLinhaDoc& l);
    bool confereRetiradas(int iCodReq, const QMap<int, double>& retiradas);
    TDMPrincipal& m_p;
};

} // namespace ReqProd
