#pragma once
// The frame every NFS-e control list is built on (TCtrNFSe does the work): "PERÍODO" (TGrupoPeriodo),
// "FILTRO" (order number and taker, Enter filters), the list with its situation column and the
// order of the current row below it, the right-click "Modo administrativo" > "Alterar situação"
// and the e-mail menu. A family's window adds its buttons to PainelBotoes and its own actions.
#include "fiscal/nfse/CtrNFSe.h"
#include "fiscal/nfse/GradeCtrNFSe.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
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
    TGradeCtrNFSe* wwDBGrid1 = nullptr;
    QTableWidget* wwDBGrid2 = nullptr;
    QMenu* PopEmail = nullptr;
    QHBoxLayout* PainelBotoes = nullptr;
    // The families' bar (CriaBarra).
    QPushButton *BtnConfig = nullptr, *BtnImprimir = nullptr, *BtnConsultar = nullptr, *BtnCancelar = nullptr,
                *BtnEmail = nullptr;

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
    // The first show lists the rows, then runs Abre once the window is up.
    void showEvent(QShowEvent* e) override;
    // The family's opening (its checks, settings and client); nothing by default.
    virtual void Abre() {}
    // A family's action on the current row, the list shown again when it returns true (and
    // after a database error, which is told).
    void Age(const std::function<bool()>& acao);
    void mostraDetalhes();
    // "Configurações", "Imprimir", "Consultar situação", "Cancelar NFS-e" and "Enviar por e-mail"
    // (the e-mail menu at the mouse, on the button's release); each action on the current row key,
    // the list shown again when it returns true.
    void CriaBarra(const std::function<void()>& configura, const std::function<bool(int)>& imprime,
                   const std::function<bool(int)>& consulta, const std::function<bool(int)>& cancela);
    TDMPrincipal& m_p;
    const TListaNFSe& m_lista;
    bool m_bMostrada = false;
    // The grid's columns, for a family whose fields need their own text.
    void aplicaColunas(const QList<TColunaGradeNFSe>& colunas);
    // The list being filled: the details wait for its current row.
    bool m_bEnchendo = false;
};
