#pragma once
// The requisition's prints: the 48-column roll on a Bematech or Daruma thermal printer (through
// the cash desk's drivers) and the page report "ImpReqProd". The requisition window and the
// requisition control print the roll a little differently (TJanela), and each names a product
// without location in its own way.
#include "purchasing/ReqProd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class TRelatorio;
class TDMPrincipal;

namespace ReqProdImp {

// The print kind of requisitions in the receipt-printer tables.
inline const QString kTipoImpressao = QStringLiteral("REQUISIÇÃO DE PRODUTOS");

enum class TJanela { Requisicao, Controle };
// What a product without location prints: "---" from the requisition window, "Nao Definido"
// from the control, "-" in the page report.
QString SemLocal(TJanela janela);
inline const QString kSemLocalRelatorio = QStringLiteral("-");

// The product's location: with CM_TIP_LOCAL "AT" the name of its storage location, otherwise
// its free text; sSemLocal when it has none (or the product is gone).
QString DevolveLocal(TDMPrincipal& principal, int iCodEst, const QString& sSemLocal);

struct TDados {
    ReqProd::TRequisicao req;
    QList<ReqProd::TItem> itens;
    QStringList locais; // of itens[i]
    QDateTime impressao;
    bool bVenda = false;
};
TDados Carrega(TDMPrincipal& principal, int iCodReq, TJanela janela);

// The blocks, each one send to the printer, in program text (the drivers convert them).
QStringList BlocosBematech(const TDados& d, TJanela janela);
QStringList BlocosDaruma(const TDados& d);

// The roll printed; a missing configuration or a printer that does not answer is told, and
// false returned.
bool ImprimeBematech(TDMPrincipal& principal, const TDados& d, TJanela janela, const QString& sNomeCfg);
bool ImprimeDaruma(TDMPrincipal& principal, const TDados& d);
// The page report laid out with the requisition; null when it is gone or the layout could not be
// read (told).
std::unique_ptr<TRelatorio> RelatorioTinta(TDMPrincipal& principal, int iCodReq);
// The page report in its preview; false (told) when it could not be laid out.
bool ImprimeTinta(TDMPrincipal& principal, int iCodReq, QWidget* pai);

} // namespace ReqProdImp
