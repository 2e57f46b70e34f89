#pragma once
// The frame every NFS-e control list is built on (TCtrNFSe does the work): "PERÍODO" (TGrupoPeriodo),
// "FILTRO" (order number and taker, Enter filters), the list with its situation column and the
// order of the current row below it, the right-click "Modo administrativo" > "Alterar situação"
// (the family's codes written) and the e-mail menu, the bar of the family's buttons (a table of
// them) and the opening once the window shows. A family's window gives its columns, its buttons,
// its opening and its own actions.
#include "fiscal/nfse/comum/CtrNFSe.h"
#include "fiscal/nfse/comum/GradeCtrNFSe.h"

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

// A button of a family's bar: its object name and text, and what it does: an action on the current
// row's key (-1: none; the list read again when it returns true), or a menu shown at the mouse on
// the button's release, or the button's own drop-down menu.
struct TBotaoCtrNFSe {
    const char* sNome;
    const char* sTexto;
    std::function<bool(int iCodRps)> Acao = nullptr;
    QMenu* Menu = nullptr;
    bool bMenuNoBotao = false;
};

// How a family's list opens: during the show or once the window is up, and whether a stopped
// opening closes it or leaves it open without its client.
struct TAberturaCtrNFSe {
    bool bAoMostrar = false;
    bool bFechaSeParar = false;
};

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
    // "Modo administrativo" on the grid's right click (null when the list has none).
    QMenu* MenuAdm = nullptr;
    QHBoxLayout* PainelBotoes = nullptr;
    // The bar's buttons of those names (CriaBotoes).
    QPushButton *BtnConfig = nullptr, *BtnImprimir = nullptr, *BtnConsultar = nullptr, *BtnCancelar = nullptr,
                *BtnEmail = nullptr;

    void Filtra();
    // The key of the current row; -1 when the list is empty.
    int CodRpsAtual() const;
    void AlteraStatusNFE(const QString& sSitu);
    void AlteraStatusNFE(TSituacaoRps situacao);
    // What the e-mail menu's entries send to the address; the link e-mail by default.
    virtual void MandaPorEmail(const QString& sPara);
    // The list's columns (field, title) for a family that shows its own; a money field
    // (CM_VAL_...) is shown as "#,##0.00".
    void DefineColunas(const QList<QPair<QString, QString>>& colunas);

protected:
    // The first show lists the rows, then runs the opening (m_abertura says when and what a stop
    // does); an opening that went through lists the rows again.
    void showEvent(QShowEvent* e) override;
    // The family's opening (the checks, its settings and client): true when the list may serve.
    // The checks alone by default.
    virtual bool Abre() { return Ctr.Abertura(); }
    TAberturaCtrNFSe m_abertura;
    // The family's bar in its order (BtnConfig, BtnImprimir, BtnConsultar, BtnCancelar and
    // BtnEmail by their names), the space after it.
    void CriaBotoes(const QList<TBotaoCtrNFSe>& botoes);
    // A bar's action: the family's settings window, then what follows it (the client made again)
    // and, with bLista, the rows read again.
    std::function<bool(int)> Configuracoes(const std::function<void()>& depois = nullptr, bool bLista = false);
    // A bar's action: a member of the family's window that reads the current row and lists the
    // rows again itself.
    template <class TJanela>
    std::function<bool(int)> Propria(void (TJanela::*acao)())
    {
        auto* w = static_cast<TJanela*>(this);
        return [w, acao](int) {
            (w->*acao)();
            return false;
        };
    }
    // A family's action on the current row, the list shown again when it returns true (and
    // after a database error, which is told).
    void Age(const std::function<bool()>& acao);
    void mostraDetalhes();
    // "Configurações" (the settings window, then what follows it), "Imprimir", "Consultar situação",
    // "Cancelar NFS-e" and "Enviar por e-mail" (the e-mail menu at the mouse, on the button's
    // release); each action on the current row key, the list shown again when it returns true.
    void CriaBarra(const std::function<void()>& aposConfiguracao, const std::function<bool(int)>& imprime,
                   const std::function<bool(int)>& consulta, const std::function<bool(int)>& cancela);
    TDMPrincipal& m_p;
    const TListaNFSe& m_lista;
    bool m_bMostrada = false;
    // The grid's columns, for a family whose fields need their own text.
    void aplicaColunas(const QList<TColunaGradeNFSe>& colunas);
    // The list being filled: the details wait for its current row.
    bool m_bEnchendo = false;

private:
    void abre();
};
