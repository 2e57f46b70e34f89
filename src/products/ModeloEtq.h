#pragma once
// A label sheet model of TAB_IMP_ETQ (measures in millimetres) and the texts a product's label
// shows, as the single and the batch label windows read them.
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

class TDMPrincipal;

struct TModeloEtq {
    int iCod = -1;
    QString sNome;
    double dTopo = 0, dMargem = 0, dDstHor = 0, dDstVrt = 0, dAltura = 0, dLargura = 0;
    int iQtdCl = 0; // labels in a row (columns of the sheet)
    int iQtdLn = 0; // labels in a column (rows of the sheet)
    int iTamFnt = 0;
    double dAltBar = 0;
    QString sTipBar, sCamPo, sTxtBar;
    bool bDes = false, bCod = false, bCodFab = false, bBar = false, bVal = false, bLoc = false, bAplic = false,
         bFab = false, bCodInt = false;

    int PorFolha() const { return iQtdCl * iQtdLn; }
    // Top left corner of the label of row r and column c (from 0), from the printable area's corner.
    QPointF Posicao(int r, int c) const
    {
        return {dMargem + c * (dLargura + dDstHor), dTopo + r * (dAltura + dDstVrt)};
    }
    // False when there is no such model.
    static bool Le(TDMPrincipal& principal, int iCod, TModeloEtq& modelo);
    // Every model (key, name) in the table's natural order, for the model lists.
    static QList<QPair<int, QString>> Lista(TDMPrincipal& principal);
};

// The texts of one product's label, with the prefixes the label shows them with added later.
struct TTextosEtq {
    QString sDescr, sCodInt, sCod, sCodFab, sFab, sAplic, sLocal, sValor;
    QString sCodBar, sUnidade; // shown by the single label window
    QString sBarras; // the code the barcode is made from (CM_CAM_PO), as stored
    bool bExiste = false;
    // The product iCodEst (empty texts when it does not exist) with its barcode from sCamPo:
    // "BAR" CM_COD_BAR, "LOJA" CM_COD_AUT, "FAB" CM_COD_FOR, "MONT" CM_COD_ORG, none otherwise.
    static TTextosEtq Le(TDMPrincipal& principal, int iCodEst, const QString& sCamPo);
};
