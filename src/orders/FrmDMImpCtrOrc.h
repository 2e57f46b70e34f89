#pragma once
// The printed service budget control list (layout ImpCtrOrc): the period, the statuses shown,
// the customer and vehicle chosen, the totals exactly as the list shows them, and one line per
// budget of the list's own statement. Seen in the preview, printed from it, or written as a PDF.
#include "orders/CtrOrcSV.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrOrc {
public:
    explicit TFrmDMImpCtrOrc(TDMPrincipal& principal);

    // Set by the list before printing.
    QString sIni, sFim; // the period, as the pickers show it
    QString sQtd, sPecas, sSv, sPecasDes, sSvDes, sSubtotal, sDesc, sGeral;
    QString sCliente;      // the customer's name, or "TODOS"
    QString sVeiculoPlaca; // the vehicle or plate text the list is filtered by; empty for none
    bool bSemFiltro = false, bEmAberto = false, bCanceladas = false, bTodos = true;
    // The list's statement and its values (the period included unless bSemFiltro).
    TCtrOrcSV::TConsulta QryOS;

    // The maximised preview, from which it can be printed. False (Erro() says why) when the
    // report could not be made.
    bool Imprimir(QWidget* pai = nullptr);
    // The same report as a PDF file; true when the file is in place.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The report with its parameters and rows; null when it could not be made (Erro()).
    std::unique_ptr<TRelatorio> Relatorio();

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
