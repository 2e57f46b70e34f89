#pragma once
// The rules of the slip receivables control ("CONTROLE DE BOLETOS", TFrmNovoCtrBlt) over the
// "BLT" receivables of an invoice and an account: the shared customer, status and period filter,
// the account by its exact name, part of an our-number or of a slip number, issued by the
// system or not; the totals (charged, paid, fee, credited) summed over exactly the listed rows;
// settling and reopening one row by hand (BaixaPagamento: reopening asks, needs the right of
// screen 9, then asks whether the paid, discount and fee values go back to 0, and takes back
// every fee and interest row posted for it).
#include "receivables/CtrRecebimentos.h"
#include "context/Janelas.h"

#include <functional>

struct TFiltroCtrBlt : TFiltroRecebimentos {
    QString sBcoConta; // empty: "Todas"
    QString sNossoNum, sNumBlt;
    bool bEmit = true, bManual = true; // "Emitidos pelo sistema", "NÃO emitidos pelo sistema"
};

struct TTotaisCtrBlt {
    TCentavos cobrado, pago, tarifa, creditado;
};

class TCtrBlt : public TCtrRecebimentos {
public:
    explicit TCtrBlt(TDMPrincipal& principal);

    // The sortable columns, as the titles give them.
    static const QStringList& Ordens();
    QStringList Contas() const;
    TConsultaRecebimentos Lista(const TFiltroCtrBlt& f) const;
    QSqlQuery AbreLista(const TFiltroCtrBlt& f) const;
    TTotaisCtrBlt Totais(const TFiltroCtrBlt& f) const;

    // "Baixa" ticked or cleared on a row; true when the flag changed.
    bool AlteraBaixaBlt(int iCodPgt, bool bBaixa, const std::function<int(const QString&, const Janelas::Propriedades&)>& abre);
};
