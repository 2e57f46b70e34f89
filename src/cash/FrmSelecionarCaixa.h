#pragma once
// "SELECIONE O CAIXA": the open registers ("CAIXAS ABERTOS") with "Selecionar" (also a double
// click) and "Abrir outro caixa", which opens TFrmnovoAbreCaixa and reads the list again. The
// choice goes to iCodCxaSel and the window closes with OK; otherwise iCodCxaSel stays. Rules:
// TSelecionarCaixa.
#include "cash/SelecionarCaixa.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

class QPushButton;
class QStandardItemModel;
class QTableView;

// Fills a chooser's grid model with the registers' rows, one column per field name ("Caixa",
// "Restrito", "Aberto por", "Inativo").
void PreencheGradeCaixas(QStandardItemModel& modelo, const QList<TLinhaCaixa>& linhas, const QStringList& colunas);
// A chooser's read-only grid "DBGrid1" over a model of its own; the flag columns show check
// boxes ticked for their value (column index, ticked value).
QTableView* CriaGradeCaixas(QWidget* pai, QStandardItemModel*& modelo, const QList<QPair<int, QString>>& marcas);
// The list read again into the grid, the first row current; the first column kept wide.
void MostraCaixas(TListaCaixas& lista, QTableView& grade, QStandardItemModel& modelo, const QStringList& colunas);
// The grid's current row, -1 when the list is empty.
int LinhaAtualCaixas(const QTableView& grade);

class TFrmSelecionarCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecionarCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelecionarCaixa Selecao;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnAbrirCaixa = nullptr; // "Abrir outro caixa"

public slots:
    void BtnSelecionarClick();
    void BtnAbrirCaixaClick();
    void Le();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
