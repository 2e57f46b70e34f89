#pragma once
// Read-only pages of the order window over the order's lines.
//   - TVisaoGeralOs, on "Visão &Geral" under the header: the product lines (DbGridProdGeral) and
//     every service line, own ones first, then outsourced (DbGridSvGeral). The first click on
//     each grid, once while the window is open, says the grid is only for viewing and where lines
//     are added; a double click asks for that page ("&Produtos", "&Serviços"). The services grid's
//     menu copies the own lines' descriptions.
//   - TDevolucoesOs, the page "Devoluções": "Itens Devolvidos", the lines of the customer returns
//     made from this order; a double click asks for "&Produtos". The returns' tables belong to the
//     counter-sale returns; until the schema has them the grid stays empty.
// The grids show what the tabs' models show (the same columns and formats), never edited here.
#include "orders/PecOs.h"
#include "orders/SvcOs.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableView;
class TDMPrincipal;
class TModeloConsulta;
class TModeloPecasOs;
class TModeloServicosOs;
class TOs;

// A page read only while it is seen: Recarrega reads at once when the page shows, otherwise on
// its next showing. The tabs that enter lines read them anyway; these pages, behind the tab in
// front most of the time, would read them again on every change.
class TPaginaSobDemanda : public QWidget {
public:
    using QWidget::QWidget;
    void Recarrega();

protected:
    virtual void le() = 0;
    void showEvent(QShowEvent* e) override;

private:
    bool m_pendente = true;
};

class TVisaoGeralOs : public TPaginaSobDemanda {
    Q_OBJECT
public:
    TVisaoGeralOs(TDMPrincipal& principal, TOs& os, QWidget* pai = nullptr);

    QLabel* LblProdGeral = nullptr;       // "Produtos"
    QLabel* LblProdVisualizar = nullptr;  // "Apenas para visualização"
    QTableView* DbGridProdGeral = nullptr;
    TModeloPecasOs* QryPecGeral = nullptr;
    QLabel* LblSvGeral = nullptr;         // "Serviços"
    QLabel* LblSvVisualizar = nullptr;    // "Apenas para visualização"
    QTableView* DbGridSvGeral = nullptr;
    TModeloServicosOs* QrySvGeral = nullptr; // own lines, then outsourced, each by key
    QMenu* PopSvGeral = nullptr;
    QAction* CopiarDescricoesGeral = nullptr; // "Copiar para área de transferência (Ctrl+C)"

    // The notice of each grid was given (once while the window is open).
    bool bmsgProd = false;
    bool bmsgSv = false;

signals:
    void pedeProdutos(); // show the page "&Produtos"
    void pedeServicos(); // show the page "&Serviços"

public slots:
    void DbGridProdGeralCellClick();
    void DbGridSvGeralCellClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The order's product and service lines read again.
    void le() override;

private:
    TDMPrincipal& m_p;
    TOs& m_os;
    TPecOs m_pc;
    TSvcOs m_sv;
};

class TDevolucoesOs : public TPaginaSobDemanda {
    Q_OBJECT
public:
    TDevolucoesOs(TDMPrincipal& principal, TOs& os, QWidget* pai = nullptr);

    QLabel* LblItensDev = nullptr; // "Itens Devolvidos"
    QTableView* DbGridItensDev = nullptr;
    TModeloConsulta* QryItensDev = nullptr;

signals:
    void pedeProdutos(); // show the page "&Produtos"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The returned lines of the order shown read again.
    void le() override;

private:
    TDMPrincipal& m_p;
    TOs& m_os;
};
