#pragma once
// The service tabs of the order window: "&Serviços" (the order's own services, done by the shop's
// professionals) and "Serv. de &Terceiros" (outsourced services, bought from a supplier and
// resold). One class serves both; each owns its TSvcOs, which holds every rule. The tab shows
// the lines, turns a cell typed, a look-up picked, a search or a menu item into a call of that
// class, and shows the lines again.
//   - own grid dbgridSvsOS over QrySvsOS: code (DblookCodSv), description (DblookcmbSvs),
//     quantity, unit value, professional (Dblookcmbfunc) and type (Dblookcmbtipsv) are typed or
//     picked; each committed cell posts the line. Insert, or Down on the last row, starts a line.
//   - outsourced grid wwDBGrid3 over QrySvTerc: description, quantity and value are typed; new
//     lines come only from its search box (a typed row or a double click sends the user there).
//   - search boxes EdtPesqSv / EdtPesqSvTerc: "QTDE * CODIGO", Enter searches; several matches
//     open the service finder and its picks are added.
//   - leaving a grid posts what is being typed and removes the order's blank lines.
#include "orders/SvcOs.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TDMPrincipal;
class TOs;

// The lines of one tab as the grid shows them; a cell typed goes to Edita (the tab), which
// answers whether the line took it.
class TModeloServicosOs : public QAbstractTableModel {
    Q_OBJECT
public:
    // A look-up pick: the value is {CM_COD_SV, the picked text}.
    static constexpr int PapelEscolha = Qt::UserRole + 1;

    TModeloServicosOs(bool bTerceiro, QObject* pai = nullptr);

    void Carrega(const QList<TLinhaSvOs>& linhas);
    void Acrescenta(const TLinhaSvOs& linha); // a line not posted yet, at the end
    void Atualiza(int i, const TLinhaSvOs& linha);
    const QList<TLinhaSvOs>& Linhas() const { return m_linhas; }
    TLinhaSvOs Linha(int i) const { return i >= 0 && i < m_linhas.size() ? m_linhas.at(i) : TLinhaSvOs{}; }
    int IndiceDe(int iCodSos) const;
    QString CampoDa(int coluna) const { return coluna >= 0 && coluna < m_campos.size() ? m_campos.at(coluna) : QString(); }
    int ColunaDe(const QString& sCampo) const { return m_campos.indexOf(sCampo); }

    std::function<bool(int linha, const QString& sCampo, const QVariant& valor, int papel)> Edita;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    bool m_bTerceiro;
    QStringList m_campos;
    QStringList m_titulos;
    QStringList m_editaveis;
    QList<TLinhaSvOs> m_linhas;
};

// The editors of the own grid's look-up cells (combos over the catalogue, the professionals and
// the service types); the other cells edit as text.
class TDelegadoServicosOs : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoServicosOs(TSvcOs& logica, const TModeloServicosOs& modelo, QObject* pai = nullptr);
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

private:
    TSvcOs& m_sv;
    const TModeloServicosOs& m_modelo;
};

// A grid whose cell being typed can be committed from outside (leaving the tab).
class TGradeServicosOs : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void ConfirmaEdicao();
};

class TAbaServicosOs : public QWidget {
    Q_OBJECT
public:
    TAbaServicosOs(TDMPrincipal& principal, TOs& os, bool bTerceiro, QWidget* pai = nullptr);
    ~TAbaServicosOs() override;

    TSvcOs& Logica() { return m_sv; }
    bool Terceiro() const { return m_bTerceiro; }
    void Recarrega();
    void FocaPesquisa();
    void PesquisaGeral();
    bool SaiDaGrade();

    // Own tab (null on the outsourced one) and outsourced tab (null on the own one).
    TGradeServicosOs* dbgridSvsOS = nullptr;
    TModeloServicosOs* QrySvsOS = nullptr;
    QLineEdit* EdtPesqSv = nullptr;
    QMenu* PopSvsOS = nullptr;
    QAction* Btndelsvs = nullptr;          // "Excluir serviço selecionado"
    TGradeServicosOs* wwDBGrid3 = nullptr;
    TModeloServicosOs* QrySvTerc = nullptr;
    QLineEdit* EdtPesqSvTerc = nullptr;
    QMenu* PopSvTerc = nullptr;
    QAction* MenuItem1 = nullptr;          // "Excluir serviço selecionado"
    QPushButton* btnCadSv = nullptr;       // "Cad. Serviços"

    TGradeServicosOs* Grade() const { return m_bTerceiro ? wwDBGrid3 : dbgridSvsOS; }
    TModeloServicosOs* Modelo() const { return m_bTerceiro ? QrySvTerc : QrySvsOS; }
    QLineEdit* Pesquisa() const { return m_bTerceiro ? EdtPesqSvTerc : EdtPesqSv; }

signals:
    void alterou();
    void pedeFocoNumero();

public slots:
    void EdtPesqSvReturnPressed();     // PesquisaSV
    void EdtPesqSvTercReturnPressed(); // PesquisaSVTerc
    void BtndelsvsClick();
    void MenuItem1Click();
    void btnCadSvClick();
    void wwDBGrid3DblClick();
    // A new line in the grid: the own grid asks its logic; the outsourced one sends the user to
    // its search box.
    void InsereLinha();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool edita(int linha, const QString& sCampo, const QVariant& valor, int papel);
    void pesquisa();
    void exclui();
    void mudouFoco(QWidget* antes, QWidget* agora);
    bool naGrade(const QWidget* w) const;
    void aposAlterar();

    TDMPrincipal& m_p;
    TOs& m_os;
    bool m_bTerceiro;
    TSvcOs m_sv;
};
