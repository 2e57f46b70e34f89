/*
 * Declares the window that keeps one product list in memory and offers filters, typed prices and
 * bulk actions over it. Filtra replaces the list, and the other slots work on the copy held here.
 */
#pragma once
// "DEFINIR/AJUSTAR ACRÉSCIMOS E VALORES": the product list under its filters and the menu of the
// seven bulk price operations. Rules and formulas: TMarkup.
#include "products/Markup.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TDMPrincipal;

class TFrmMarkup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMarkup(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The controls are created in the constructor as Qt children of the window, which deletes
    // them.
    QComboBox* CmbPesq = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QComboBox* Cmbfiltra = nullptr;
    QCheckBox* ChkIncluiInat = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QComboBox* CmbSubgrp = nullptr;
    QComboBox* CmbFabri = nullptr;
    QComboBox* cmbValor = nullptr;
    QLineEdit* EdtValor1 = nullptr;
    QLineEdit* EdtValor2 = nullptr;
    QCheckBox* ChkValor = nullptr;
    QTableWidget* dbgridBusca = nullptr;
    QTextEdit* MemoAplicacao = nullptr;
    QLabel* LblGrupo = nullptr;
    QLabel* LblSubgrupo = nullptr;
    QLineEdit* EdtAcrescimo = nullptr;
    QPushButton* BtnAjustar = nullptr;
    QMenu* MenuAjuste = nullptr;
    QPushButton* BtnOpcoes = nullptr;
    QMenu* MenuOpcoes = nullptr;
    QAction* MarcarInativos = nullptr;
    QAction* MarcarAtivos = nullptr;
    QAction* ExcluirProdutos = nullptr;
    QList<QAction*> AcoesAjuste; // in TOperacao order

    // The value limits as last read by Filtra, which happens only while ChkValor is ticked.
    double dValor1 = 0, dValor2 = 0;
    // True while a bulk price operation runs; typed changes are ignored meanwhile.
    bool bRotina = false;
    const QList<Markup::TProduto>& Lista() const { return m_lista; }

public slots:
    void Filtra();
    void CmbGrupoChange();
    void EdtValor2ReturnPressed();
    void dbgridBuscaCurrentChanged();
    void dbgridBuscaItemChanged(QTableWidgetItem* item);
    void BtnAjustarClick();
    void AjusteClick(Markup::TOperacao op);
    void BtnOpcoesClick();
    void MarcarInativosClick();
    void MarcarAtivosClick();
    void ExcluirProdutosClick();

private:
    TDMPrincipal& m_dm;
    TMarkup m_logica;
    // In grid order: row i of dbgridBusca shows m_lista[i], so neither may be sorted or cut
    // without the other.
    QList<Markup::TProduto> m_lista;
    // True while code writes to the grid, so that its change signal is not saved as a typed price.
    bool m_bMostrando = false;
    void mostraLista();
    bool eventFilter(QObject* o, QEvent* e) override;
    void marca(bool bInativo);
    void preencheCombo(QComboBox* cmb, const QString& sql, const QVariantList& binds);
};
