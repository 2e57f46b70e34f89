#pragma once
// "TABELA IBPT -  NCM x % APROXIMADA DE TRIBUTOS": the IBPT table in a read-only grid, searched by
// description or NCM (Enter in "Pesquisar"), and replaced by an IBPT CSV file with "Carregar *.csv
// IBPT". The rules are TTabIBPT's.
#include "taxes/TabIBPT.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDMPrincipal;
class TModeloConsulta;

class TFrmTabIBPT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTabIBPT(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableView* DBGrid1 = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QPushButton* BtnCarregar = nullptr;
    QLabel* LblAtencao = nullptr;
    TModeloConsulta* QryIBPT = nullptr;

public slots:
    void Filtra();
    void BtnCarregarClick();
    // The load of a chosen file (what the button does once the file dialog answered).
    bool CarregaArquivo(const QString& sArquivo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TTabIBPT m_tab;
};
