#pragma once
// "MUNICIPÍOS COM NFS-E DISPONÍVEL NO SISTEMA ZAVOR": every municipality of TAB_CAD_MUN_NFSE, by
// state, then name, in a read-only grid (UF, Município, Código IBGE). Shown modally, set nothing.
#include <QDialog>

class QTableWidget;
class TDMPrincipal;

class TFrmListaCidNFSe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListaCidNFSe(TDMPrincipal& principal, QWidget* pai = nullptr);
    QTableWidget* DbGridCid = nullptr;

private:
    TDMPrincipal& m_p;
};
