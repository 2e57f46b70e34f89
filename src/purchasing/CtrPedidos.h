#pragma once
// "CONTROLE DE PEDIDO DE PRODUTOS": the orders by period, supplier, status, origin and number
// (one bound statement; orders without a registered supplier never listed), their total in
// cents, an order's items with the extra code the settings choose, and the status change with
// its delivery forecast.
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

struct TFiltroPedidos {
    int iCodFor = 0;      // 0: every supplier
    bool bTodasSit = true; // "Todas" situations
    bool bCriados = true, bEnviados = true, bAguardando = true, bCancelados = true;
    bool bTodasOri = true; // "Todas" origins
    bool bEstoque = true, bServicos = true, bVendas = true;
    QString sNumero;       // "Nº do pedido:"
    bool bTem = false;     // "Tem" instead of "Começa com "
    bool bSemPeriodo = false;
    bool bPrevisao = false; // the period over the forecast instead of the order date
    QDate de, ate;
    enum class TOrdem { DataPed, DataPrev, NumPed, Total, Situacao, Origem, Fornec };
    TOrdem ordem = TOrdem::DataPed;
    bool bOrderDesc = false;
};

namespace CtrPedidos {

// "Todas" switched on when its boxes are all on; all five on, after the notice, when none is.
// sQual: "SITUAÇÃO" or "ORIGEM".
void ConfereCaixas(bool& bTodas, QList<bool*> caixas, const QString& sQual, IMensagens& msg);

QList<QVariantMap> Lista(TDMPrincipal& dm, const TFiltroPedidos& f);
TCentavos Total(TDMPrincipal& dm, const TFiltroPedidos& f);

// CM_INC_COD_AUT: "L" the store code, "F" the supplier's code, other: none.
QString CodigoExtra(TDMPrincipal& dm);
// The order's items whose product still exists, with CODIGOEXTRA and FABRICANTE.
QList<QVariantMap> Itens(TDMPrincipal& dm, int iCodPed);

// "Alterar situação": for "AGUARDANDO ENTREGA" the forecast is asked ("PREVISÃO DE ENTREGA"):
// one before today asks whether to go on; none given keeps the order's forecast, or refuses when
// it has none. False when nothing was changed.
bool AlteraSituacao(TDMPrincipal& dm, int iCodPed, TStatusPedido situacao);

} // namespace CtrPedidos
