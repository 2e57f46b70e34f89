#pragma once
// The tab "Insumos" of the order window: the consumables of the order (TInsumosOs does every
// rule) in the grid dbGridInsumos over QryInsumosOS, with the quantity and unit value typed in
// their cells (read-only without the rights 240 and 239, read once when the tab is made), the
// search box EdtPesqInsumo ("QTDE * CODIGO"), "Incluir Insumo Avulso", the grid's menu and the
// total "Total Insumos:". The grid takes no typed rows: they come from the search box.
#include "context/Escolha.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TDMPrincipal;
class TInsumosOs;
class TModeloInsumosOs;
class TOs;

class TAbaInsumosOs : public QWidget {
    Q_OBJECT
public:
    TAbaInsumosOs(TDMPrincipal& principal, TOs& os, QWidget* pai = nullptr);
    ~TAbaInsumosOs() override;

    TInsumosOs& Logica() { return *m_logica; }
    // The order of `os` was opened, read again or closed: its consumables shown again.
    void Recarrega();
    // The tab came to front: the search box focused with its text selected.
    void FocaPesquisa();
    // F11 on this tab: the consumables finder in list mode, its picks added.
    void PesquisaGeral();
    // The window is left or closed: a typed cell is posted. False when its post was refused.
    bool SaiDaGrade();

    bool bAltValorInsumo = false; // right 239, "Alterar valor do insumo"
    bool bAltQtdInsumo = false;   // right 240, "Alterar qtde. do insumo"

    QLineEdit* EdtPesqInsumo = nullptr;
    QPushButton* btnIncluiInsumoAvulso = nullptr; // "Incluir Insumo Avulso"
    QTableView* dbGridInsumos = nullptr;
    TModeloInsumosOs* QryInsumosOS = nullptr;
    QLabel* LblTotInsumos = nullptr;    // "Total Insumos:"
    QLabel* LblValTotInsumos = nullptr; // the total, "#,##0.00"
    QMenu* PopupInsumos = nullptr;
    QAction* Alterarquantidade1 = nullptr;   // "Alterar Quantidade"
    QAction* AlterarValorunitrio1 = nullptr; // "Alterar Valor unitário"
    QAction* Apagarinsumo1 = nullptr;        // "Apagar Insumo"

signals:
    void alterou();
    void pedeFocoNumero();

public slots:
    void PesquisaInsumo(); // Enter in EdtPesqInsumo
    void btnIncluiInsumoAvulsoClick();
    void Alterarquantidade1Click();
    void AlterarValorunitrio1Click();
    void Apagarinsumo1Click();
    void dbGridInsumosContextPopup(const QPoint& pos);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class TModeloInsumosOs;
    // A cell typed in the grid: posted through the logic; false when refused.
    bool postaCelula(int iLinha, bool bQtd, const QString& sTexto);
    int chaveAtual() const; // the current row's key, 0 on an empty list
    void mudou();           // shown again after a change, and told to the window
    // A user action of the logic; what it changed is shown again.
    void executa(const std::function<bool()>& acao);
    Janelas::TResposta abreLista();

    TDMPrincipal& m_p;
    TOs& m_os;
    std::unique_ptr<TInsumosOs> m_logica;
    bool m_bRecusou = false; // the last typed cell was refused
};
