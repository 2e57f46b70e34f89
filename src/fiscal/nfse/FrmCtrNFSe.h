#pragma once
// The frame every NFS-e control list is built on (TCtrNFSe does the work): "PERÍODO" (TGrupoPeriodo),
// "FILTRO" (order number and taker, Enter filters), the list with its situation column and the
// order of the current row below it, the right-click "Modo administrativo" > "Alterar situação"
// and the e-mail menu. A family's window adds its buttons to PainelBotoes and its own actions.
#include "fiscal/nfse/CtrNFSe.h"

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCtrNFSe : public QDialog {
    Q_OBJECT
public:
    TFrmCtrNFSe(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai = nullptr);

    TCtrNFSe Ctr;
    TGrupoPeriodo* Periodo = nullptr;
    QLineEdit *EdtNumOS = nullptr, *EdtDest = nullptr;
    QToolButton* btnVideoAula = nullptr;
    QTableWidget *wwDBGrid1 = nullptr, *wwDBGrid2 = nullptr;
    QMenu* PopEmail = nullptr;
    QHBoxLayout* PainelBotoes = nullptr;

    void Filtra();
    // The key of the current row; -1 when the list is empty.
    int CodRpsAtual() const;
    void AlteraStatusNFE(const QString& sSitu);
    // What the e-mail menu's entries send to the address; the link e-mail by default.
    virtual void MandaPorEmail(const QString& sPara);
    // The list's columns (field, title) for a family that shows its own; a money field
    // (CM_VAL_...) is shown as "#,##0.00".
    void DefineColunas(const QList<QPair<QString, QString>>& colunas);

protected:
    void mostraDetalhes();
    TDMPrincipal& m_p;
    const TListaNFSe& m_lista;
    QList<QPair<QString, QString>> m_colunas;
};
