#pragma once
// The purchase order's spreadsheet ("PEDIDO_" + number + ".xlsx"): the company, the supplier, the
// order's dates and total, and one row per item whose unit value the supplier fills in. The
// total's formula covers every item row written. Written under a temporary name and renamed
// over the target once whole.
#include <QDate>
#include <QList>
#include <QString>

struct TPlanilhaPedido {
    QString sEmpresa, sCnpj, sTelefones, sEmail;            // TAB_CAD_AUT
    QString sFornecedor, sFantasia, sTelFor, sEmailFor;     // TAB_CAD_FOR
    QDate dDatPed, dDatPrev;                                 // dDatPrev invalid: "SEM PREVISÃO"
    // The control window's extra columns: D (the extra code, titled sTituloExtra when given) and
    // H (the maker).
    bool bColunasControle = false;
    QString sTituloExtra;
    struct TItem {
        QString sDescricao, sUnidade, sCodPec, sExtra, sFabricante;
        double dQtd = 0;
    };
    QList<TItem> itens;
};

namespace PlanilhaPedido {
// False with the reason in erro when the file could not be written (nothing left behind then).
bool Grava(const TPlanilhaPedido& p, const QString& sCaminho, QString& erro);
} // namespace PlanilhaPedido
